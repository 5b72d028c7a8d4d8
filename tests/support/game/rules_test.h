#pragma once

#include "core/c.h"
#include "debug/debug_manager.h"
#include "support/game/sheet_text.h"
#include "support/runtime_test.h"

/// For rules that need no scene but a debug manager, whose lists show what they reported. `C` may be changed freely.
class RulesTest : public RuntimeTest {
protected:
    using Texts = std::vector<std::string>;

    ~RulesTest() override { C::ResetToDefaults(); }

    Texts TakeErrors() { return std::exchange(debug->errorLog, {}); }
    Texts TakeWarnings() { return std::exchange(debug->warningLog, {}); }

    Handle<DebugManager> debug = Make<DebugManager>();
};
