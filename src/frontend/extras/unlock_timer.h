#pragma once

#include "engine/engine.h"
#include "engine/platform/date_time.h"

namespace engine {
class Text;
}  // namespace engine

/// A label that counts down in whole seconds of game time.
class UnlockTimer : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Init(engine::TimeSpan timeSpan, Action onFinishCount = {});
    /// Takes a second off and shows what is left.
    void Refresh();

private:
    Routine Loop(Action onFinishCount);

    Handle<engine::Text> _label;
    engine::TimeSpan _currentTime;
};
