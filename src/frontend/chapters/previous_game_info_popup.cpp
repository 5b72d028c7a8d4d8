/*
 * Fills a popup with a translated description and a chapter icon, and sends the player to a store
 * page when the button is clicked. The store ID given on opening is kept until that click.
 */
#include "frontend/chapters/previous_game_info_popup.h"

#include "engine/platform/platform.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "frontend/screen_helpers.h"

namespace {

constexpr float kBelowScreen = -1000;

}

void PreviousGameInfoPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("descriptionText", _descriptionText);
    fields("chapterIcon", _chapterIcon);
    fields("actionButton", _actionButton);
    fields("contentLayout", contentLayout, engine::optional);
}

void PreviousGameInfoPopup::Init() {
    Popup::Init();
    frontend::SetClickAction(_actionButton, this, &PreviousGameInfoPopup::OnActionButtonClick);
}

void PreviousGameInfoPopup::Open(const std::string& gameOnStoreID, const std::string& description,
                                 const Asset<engine::Sprite>& chapterIcon) {
    _descriptionText->SetText(frontend::Translate(description));
    _chapterIcon->sprite = chapterIcon;
    _storeGameID = gameOnStoreID;
    // Set before the popup opens, so that the content is already out of sight when the opening
    // starts. The layout is an optional field, hence the check.
    if (contentLayout) contentLayout->SetLocalPosition({0, kBelowScreen, 0});
    Popup::Open();
}

// Uses the ID from the latest Open that was given one; the inherited Open leaves it unchanged.
void PreviousGameInfoPopup::OnActionButtonClick() { engine::Platform::OpenStorePage(_storeGameID); }
