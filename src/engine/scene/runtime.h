#pragma once

#include <string>

#include "engine/scene/event.h"

namespace engine {

/// One run of the game, from start to exit; there is one at a time. A host makes it and calls Frame. Destroying it
/// destroys every scene and then every service, so the next one starts from nothing.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;

    /// Runs all phases once, then destroys what was marked for it.
    void Frame(float realSeconds);

    // What the host tells the components
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    /// Calls OnQuit, once. Leaving it out before destruction is what a killed process looks like.
    void NotifyQuit();

    /// Asks the host to end the run after this frame.
    static void RequestQuit();
    static bool IsQuitRequested();

    /// Raised by Resources::ReleaseUnused, for caches of decoded data.
    static Event<>& UnusedReleased();
    /// Raised with the text of every reported fault.
    static Event<const std::string&>& FaultReported();
};

}  // namespace engine
