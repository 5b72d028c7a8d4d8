#pragma once

#include <functional>
#include <vector>

#include "engine/base/service.h"
#include "engine/routine/async_operation.h"

namespace engine {

/// Runs asynchronous loads at the start of a later frame, in the order they were asked for. A held one waits without
/// keeping the others back.
class LoadQueue final : public System {
public:
    /// `load` tells whether it succeeded.
    Operation Add(std::function<bool()> load);
    void OnPhase(Phase phase) override;

private:
    struct Request {
        Operation operation;
        std::function<bool()> load;
    };

    std::vector<Request> _requests;
};

}  // namespace engine
