#pragma once

#include "ui/popups/popup.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// Tells of the series' previous game and leads to its store page.
class PreviousGameInfoPopup : public Popup {
public:
    /// Put below the screen on opening, for the opening animation to bring up. Leave it out otherwise.
    Handle<engine::Object> contentLayout;

    void Describe(engine::Fields& fields) override;
    void Init() override;

    using Popup::Open;
    void Open(const std::string& gameOnStoreID, const std::string& description,
              const Asset<engine::Sprite>& chapterIcon);
    void OnActionButtonClick();

private:
    Handle<engine::Text> _descriptionText;
    Handle<engine::Image> _chapterIcon;
    Handle<engine::Button> _actionButton;
    std::string _storeGameID;
};
