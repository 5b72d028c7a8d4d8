/*
 * Names the fields of an override entry for the engine and finds an entry by its sequence id.
 */
#include "tutorials/sequences/ui_tutorial_config.h"

void UITutorialConfig::SequenceParams::Describe(engine::Fields& fields) {
    fields("sequenceID", _sequenceID);
    fields("overrideTriggerEvent", _overrideTriggerEvent);
    fields("triggerEvent", triggerEvent);
    fields("overrideTriggerConditions", _overrideTriggerConditions);
    fields("triggerConditions", triggerConditions);
    fields("overrideTutorialEvents", _overrideTutorialEvents);
    fields("tutorialEvents", tutorialEvents);
}

const UITutorialConfig::SequenceParams* UITutorialConfig::GetSequenceParams(const std::string& sequenceID) const {
    // The result points into the array, so it must not be kept across a change to
    // sequenceParamsArray.
    const auto found = std::ranges::find(sequenceParamsArray, sequenceID, &SequenceParams::SequenceID);
    return found == sequenceParamsArray.end() ? nullptr : &*found;
}
