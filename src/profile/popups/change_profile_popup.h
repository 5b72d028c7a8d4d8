#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"
#include "ui/widgets/skin_types.h"

namespace engine {
class Image;
}
namespace Root {
class SkinableButton;
}

/// Lists the profiles, to select one, delete one or go on to make a new one.
class ChangeProfilePopup : public Popup {
public:
    static constexpr const char* CHECKMARK_NAME = "Checkmark";

    void Describe(engine::Fields& fields) override;
    void Open() override;

    void OnClickProfile(int index);
    void OnClickOkButton();
    /// Asks before deleting the picked profile.
    void OnClickDeleteProfile();
    void OnClickDeleteProfile(int /*index*/) {}
    void OnClickResetButton() { Close(); }
    void ReskinButton(int index, Root::ButtonSkinType skinType);

    /// One row per slot, each with a skinnable button, a text in that button and a child named "Checkmark".
    std::vector<Handle<engine::Object>> profilesLayout;
    Handle<engine::Button> newProfileButton, deleteProfileButton, okButton;
    /// The row that the player has picked.
    int selectedProfileIndex = -1;

private:
    struct Row {
        Handle<Root::SkinableButton> button;
        Handle<engine::Text> name;
        Handle<engine::Image> checkmark;
    };

    void Start() override;

    void FindRows();
    void FillRows();
    void OnClickNewProfile();
    void DeletePickedProfile();

    std::vector<Row> _rows;
};
