/*
 * Keeps load requests until the next Loading phase and then runs those whose operation allows
 * activation.
 */
#include "engine/scene/loading/load_queue.h"

namespace engine {

Operation LoadQueue::Add(std::function<bool()> load) {
    _requests.push_back({std::make_shared<AsyncOperation>(), std::move(load)});
    return _requests.back().operation;
}

void LoadQueue::OnPhase(Phase phase) {
    if (phase != Phase::Loading) return;
    // The list is emptied first, so a load may call Add while this loop runs; its request waits
    // for the next Loading phase.
    for (Request& request : std::exchange(_requests, {})) {
        if (request.operation->allowActivation) {
            request.operation->Finish(request.load());
        } else {
            request.operation->SetProgress(AsyncOperation::kReadyToActivate);
            _requests.push_back(std::move(request));
        }
    }
}

}  // namespace engine
