/*
 * Holds a list of overrides for UI tutorial sequences, looked up by sequence id. The class only
 * stores them: a caller gets an entry from GetSequenceParams, reads its flags and applies the
 * values itself.
 */
#pragma once

#include "tutorials/sequences/ui_tutorial_sequence.h"

/// Replaces the trigger, the conditions or the events of UI tutorial sequences, by their ids.
class UITutorialConfig : public engine::Component {
public:
    class SequenceParams {
    public:
        UITutorialSequence::EventType triggerEvent = UITutorialSequence::EventType::None;
        std::vector<UITutorialCondition> triggerConditions;
        std::vector<UITutorialEvent> tutorialEvents;

        void Describe(engine::Fields& fields);
        const std::string& SequenceID() const { return _sequenceID; }
        bool OverrideTriggerEvent() const { return _overrideTriggerEvent; }
        bool OverrideTriggerConditions() const { return _overrideTriggerConditions; }
        bool OverrideTutorialEvents() const { return _overrideTutorialEvents; }

    private:
        std::string _sequenceID;
        // The flags tell a value left alone from one replaced by None or by an empty list, which
        // the value by itself could not show.
        bool _overrideTriggerEvent = false;
        bool _overrideTriggerConditions = false;
        bool _overrideTutorialEvents = false;
    };

    std::vector<SequenceParams> sequenceParamsArray;

    void Describe(engine::Fields& fields) override { fields("sequenceParamsArray", sequenceParamsArray); }
    // Only marks the config as ready; GetSequenceParams works without it.
    void Init() { _initialized = true; }
    bool Initialized() const { return _initialized; }

    /// The first entry for that id, or null.
    const SequenceParams* GetSequenceParams(const std::string& sequenceID) const;

private:
    bool _initialized = false;
};
