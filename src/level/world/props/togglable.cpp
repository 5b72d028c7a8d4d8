/*
 * Switches scene objects from a text state in three ways: one child among its siblings, the object
 * itself, or a list of others. An empty text means a step or a flip, while any other text is read
 * as a child's name or as a number. Togglable keeps the index of the shown child in `state`, which
 * Init sets through Reset before the first step.
 */
#include "level/world/props/togglable.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"

namespace {

// Allows one leading sign: "-12" passes, while "+" and "1.5" do not. It only chooses the warning
// for text that ParseInt has rejected.
bool IsWholeNumber(std::string_view text) {
    const std::string number = engine::Trim(text);
    const size_t firstDigit = number.starts_with('-') || number.starts_with('+') ? 1 : 0;
    return number.size() > firstDigit && number.find_first_not_of("0123456789", firstDigit) == std::string::npos;
}

bool ReadSwitchState(const std::string& text) {
    const std::optional<int> state = engine::ParseInt(text);
    if (!state)
        DebugManager::LogTimelineWarning(IsWholeNumber(text) ? "TOGGLE illegal state: " : "TOGGLE cannot find state",
                                         text);
    // An empty optional equals no number, so text that cannot be read switches off.
    return state == 1;
}

}  // namespace

void Togglable::Toggle(const std::string& newState) {
    const std::vector<Handle<engine::Object>> children = GetObject()->Children();
    if (children.empty()) return;

    if (!newState.empty()) {
        for (int i = 0; i < engine::Count(children); ++i) {
            const bool named = children[i]->Name() == newState;
            // A name that no child has hides them all and leaves `state` as it was.
            children[i]->SetActive(named);
            if (named) state = i;
        }
    } else if (state + 1 >= engine::Count(children)) {
        // Wraps at the end: with three children and state 2, 2 + 1 >= 3, so the first child shows
        // again.
        Reset();
    } else {
        children[state]->SetActive(false);
        children[++state]->SetActive(true);
    }
}

void Togglable::Reset() {
    const std::vector<Handle<engine::Object>> children = GetObject()->Children();
    if (children.empty()) return DebugManager::PromptWarning("Use SimpleTogglable Component for this object " + Name());
    for (const auto& child : children) child->SetActive(child == children.front());
    state = 0;
}

void SimpleTogglable::Describe(engine::Fields& fields) { fields("initState", initState); }

void SimpleTogglable::Toggle(const std::string& newState) {
    // Text that is no number counts as 0 and switches the object off.
    SetActive(newState.empty() ? !GetObject()->IsActiveSelf() : engine::ParseInt(newState).value_or(0) != 0);
    M::EM()->OnTogglableEnabled(GetObject());
}

void SimpleTogglable::Reset() { SetActive(initState); }

void ObjectTogglable::Describe(engine::Fields& fields) { fields("objectsToToggle", objectsToToggle); }

void ObjectTogglable::Toggle(const std::string& newState) {
    const bool show = newState.empty() ? !GetObject()->IsActiveSelf() : ReadSwitchState(newState);
    for (const auto& object : objectsToToggle) {
        if (object) {
            object->SetActive(show);
        } else {
            DebugManager::PromptWarning(Name() + " : Objects To Toggle contains null.");
        }
    }
}
