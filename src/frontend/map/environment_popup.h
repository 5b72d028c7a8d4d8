#pragma once

#include "ui/popups/popup.h"

class LevelMenuEnvironment;

/// The sign on the map that names its environment, with a wheel that turns to it.
class EnvironmentPopup : public Popup {
public:
    Handle<engine::Object> enviroWheel;
    Handle<engine::Text> enviroLabel;
    Handle<engine::Object> ChaptersPanelObject;

    void Describe(engine::Fields& fields) override;

    /// Without an environment only the label changes.
    void DisplayEnvironement(LevelMenuEnvironment* environment, float rotationTime, const std::string& label,
                             bool instant);
    void DisplayOnlyStoryJournal();
    void SetRotation(float angle) { enviroWheel->SetLocalRotation(angle); }
    /// Always clockwise.
    Routine RotateWheel(float targetRotation, float rotationTime);

private:
    engine::RoutineHandle _rotation;
};
