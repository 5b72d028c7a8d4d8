/*
 * Builds the level list, one row for each listed level, and starts a level from the button clicked
 * in its row. Opening the popup fills it from the single-player or multiplayer level sheet, and
 * closing destroys the rows, so each opening shows the current progress. A row keeps only its
 * level's ID and looks up the sheet row and the player's record whenever it needs them. Intro and
 * gameplay go through the briefing, while the outro is loaded directly. The button skin at the end
 * stands apart and dresses a button from the UI manager's sprites and colours.
 */
#include "frontend/extras/level_popup.h"

#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/level_sheet.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/map/map_manager.h"
#include "frontend/screen_helpers.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

using frontend::FindLevelRow;
using frontend::SetClickAction;
using frontend::Translate;

namespace {

// A null sprite hides the image altogether, so callers pass null for "show nothing".
void ShowPicture(engine::Image* image, const Asset<engine::Sprite>& sprite) {
    image->sprite = sprite;
    image->SetActive(sprite != nullptr);
}

}  // namespace

void LevelMenuRow::Describe(engine::Fields& fields) {
    fields("introButton", introButton);
    fields("playButton", playButton);
    fields("outroButton", outroButton);
    fields("lv1Button", lv1Button);
    fields("lv2Button", lv2Button);
    fields("lv3Button", lv3Button);
    fields("replayableButton", replayableButton);
    fields("star1", star1);
    fields("star2", star2);
    fields("star3", star3);
    fields("racoon", racoon);
    fields("diamond", diamond);
    fields("levelLabel", levelLabel);
    fields("debugLevelLabel", debugLevelLabel);
    fields("buttonsParent", _buttonsParent);
    fields("lockedNote", lockedNote, engine::optional);
}

// The handlers read the level's ID when clicked, not here, so they work whichever of Start and
// Init runs first.
void LevelMenuRow::Start() {
    SetClickAction(introButton, this, &LevelMenuRow::PlayIntro);
    SetClickAction(playButton, this, [this] { PlayGameplay(); });
    SetClickAction(outroButton, this, &LevelMenuRow::PlayOutro);
    const std::array byDifficulty{lv1Button, lv2Button, lv3Button, replayableButton};
    // The position in the array is the difficulty: lv1Button plays 0 and replayableButton plays 3.
    // The array's order must therefore match the one in OpenOnlyWhatWasReached, and
    // kReplayDifficulty must stay within its four entries.
    for (int i = 0; i <= frontend::kReplayDifficulty; ++i)
        SetClickAction(byDifficulty[i], this, [this, i] { PlayGameplay(i); });
    debugLevelLabel->SetActive(C::IF_DEBUG_MODE);
}

void LevelMenuRow::Init(const std::string& /*locationName*/, const std::string& levelID, const std::string& name) {
    _levelName = levelID;
    debugLevelLabel->SetText(levelID);
    levelLabel->SetText(name);
    const LevelSheetData* row = FindLevelRow(levelID);
    replayableButton->SetActive(C::IF_ENABLE_FREE_TO_PLAY && row && !row->replayable.empty());
    for (const auto& button : {lv1Button, lv2Button, lv3Button}) button->SetActive(C::IF_ENABLE_FREE_TO_PLAY);
    // A mystery has no scene after it.
    outroButton->SetActive(!row || row->type != C::MYSTERY_LOCATION_TAG);
    // Both calls look the level up by _levelName, so it has to be set before them.
    OpenOnlyWhatWasReached();
    ShowAwards();
}

void LevelMenuRow::OpenOnlyWhatWasReached() {
    // The list plays levels again. A level still ahead offers nothing, so a padlock stands in place of its buttons;
    // of one reached, what is still to be earned carries a padlock: its closing scene until the win, and in the
    // free-to-play edition a difficulty until the stars of those below it are earned.
    const auto record = M::PP()->GetLevelData(_levelName);
    // A level without a record counts as locked. This also guards the outro check below, which
    // reads the record only when unlocked is true.
    const bool unlocked = record && record->unlocked;
    // Outside the free-to-play edition this is 0, which leaves just the first difficulty open.
    const int reached = C::IF_ENABLE_FREE_TO_PLAY ? PlayerProfile::GetDifficultyFromStars(record) : 0;
    _buttonsParent->GetObject()->SetActive(unlocked);
    if (lockedNote) lockedNote->SetActive(!unlocked);
    const auto open = [](const Handle<engine::Button>& button, bool opened) {
        button->SetInteractable(opened);
        // The padlock is optional: a button without a "Lock" descendant only changes whether it
        // can be pressed.
        if (const auto lock = button->GetObject()->FindDescendant("Lock")) lock->SetActive(!opened);
    };
    open(playButton, unlocked);
    open(introButton, unlocked);
    open(outroButton, unlocked && record->completed);
    const std::array byDifficulty{lv1Button, lv2Button, lv3Button, replayableButton};
    // With reached at 1, lv1Button and lv2Button open while lv3Button and replayableButton stay
    // shut.
    for (int i = 0; i <= frontend::kReplayDifficulty; ++i) open(byDifficulty[i], unlocked && i <= reached);
}

void LevelMenuRow::ShowAwards() {
    const UIManager& ui = *M::UI();
    const auto record = M::PP()->GetLevelData(_levelName);
    // Without a record, a default one stands in. The conditional yields a temporary, which the
    // const reference keeps alive to the end of the method.
    const LevelRecord& awards = record ? *record : LevelRecord();
    // Nothing shows for what is not earned: the free-to-play edition has one picture for every difficulty.
    const auto show = [](engine::Image* image, int earned, const Asset<engine::Sprite>& sprite) {
        ShowPicture(image, earned == LevelRecord::kNotEarned ? nullptr : sprite);
    };
    const std::array stars{star1, star2, star3};
    for (size_t i = 0; i < stars.size(); ++i)
        show(stars[i], awards.stars.at(i), ui.GetDifficultyStarSprite(awards.stars.at(i)));
    show(racoon, awards.critter, ui.GetDifficultyCritterSprite(awards.critter));
    show(diamond, awards.diamond, ui.GetDifficultyDiamondSprite(awards.diamond));
    // A slot stands for something the level offers: a shift with no critter or no side goal shows no empty shape.
    const LevelSheetData* row = FindLevelRow(_levelName);
    const bool multiplayer = M::MM()->GameplayType == GameplayType::Multiplayer;
    // The parent is the slot and the image is the award inside it, so an award on offer but not
    // yet earned shows as an empty slot. Multiplayer hides both slots.
    racoon->GetObject()->Parent()->SetActive(!multiplayer && row && row->LevelHasCritter());
    diamond->GetObject()->Parent()->SetActive(!multiplayer && row && row->LevelHasObjective());
}

int LevelMenuRow::GetDifficultyWithStory() const {
    const LevelSheetData* row = FindLevelRow(_levelName);
    // A negative level from the sheet is raised to 0, so the result can be used as a difficulty as
    // it is.
    return C::IF_ENABLE_FREE_TO_PLAY && row ? std::max(row->GetStoryUnlockDifficultyLevel(), 0) : 0;
}

int LevelMenuRow::GetDifficultyWithObjective() const {
    const LevelSheetData* row = FindLevelRow(_levelName);
    return C::IF_ENABLE_FREE_TO_PLAY && row ? std::max(row->GetObjectiveUnlockDifficultyLevel(), 0) : 0;
}

int LevelMenuRow::RowDifficulty() const {
    // Free-to-play has a button for each difficulty, so the general buttons take the lowest one
    // with a story; otherwise the profile's current difficulty applies.
    return C::IF_ENABLE_FREE_TO_PLAY ? GetDifficultyWithStory() : M::PP()->GetCurrentDifficulty();
}

void LevelMenuRow::PlayOutro() {
    // Played on from there, the shift would be won without being played.
    if (M::MM()->IsLoadingScene()) return;
    // The target timeline and the popup to replay from are handed over before PlayLevel starts the
    // level.
    M::LM()->targetTimelineType = TimelineType::Outro;
    M::LM()->ReplayCutsceneFrom(GetComponentInParent<Popup>());
    M::MM()->PlayLevel(_levelName, TimelineType::Outro, false);
}

void LevelMenuRow::Play(int difficulty, TimelineType timelineType) {
    // Holds for the intro as well as for gameplay, since both come through here. The outro
    // doesn't, so it can be watched without lives.
    if (frontend::IsOutOfLives()) return M::UI()->shopPopup->OpenLifesShop();
    // Owned by the briefing: this row is gone once the list closes.
    BriefingPopup* briefing = M::UI()->briefingPopup;
    // The level's ID is copied into the callback along with the difficulty and timeline, so
    // nothing in it refers back to the row.
    briefing->Open(_levelName, difficulty, {briefing, [=, level = _levelName] {
                                                MapManager::OnPlayClick(level, difficulty, timelineType, false);
                                            }});
}

void LevelPopup::Describe(engine::Fields& fields) {
    ScrollRectPopup::Describe(fields);
    fields("layoutGroup", layoutGroup);
    fields("rowTemplate", rowTemplate);
}

void LevelPopup::Open() {
    Popup::Open();
    Fill();
    // The view is set after Fill, when the rows and the start slot exist.
    M::IN()->SetView(this);
}

void LevelPopup::Close() {
    Popup::Close();
    C::DestroyChildrenInParent(layoutGroup);
}

void LevelPopup::Fill() {
    layoutGroup->SetLocalPosition({0, 0, 0});
    // Drops only the handles. The objects of an earlier opening are destroyed in Close, so calling
    // Fill twice without closing would add a second set of rows.
    _rowList.clear();
    const bool multiplayer = M::MM()->GameplayType == GameplayType::Multiplayer;
    for (const auto& [level, row] :
         multiplayer ? M::MM()->GetMultiplayerLevelsSheetData() : M::MM()->GetSingleplayerLevelsSheetData()) {
        // Rows of type "CS" get no entry in the list.
        if (row.type == "CS") continue;
        // Numbered as the level bar and the briefing number them.
        const bool plain = row.type.empty() || row.type == "TM" || row.type == "TU" || row.type == "MP";
        // Type "TM" with number 7 gives the translated "level" followed by 7, and "ML" uses the
        // mystery location's word instead. Other types get an empty label but still a row.
        AddRow(level, plain              ? fmt::format("{} {}", Translate("level"), row.number)
                      : row.type == "ML" ? fmt::format("{} {}", Translate("mysteryLocation"), row.number)
                                         : "");
    }
    // Cleared before collecting, so that the selection is built from the rows just made.
    ClearView();
    CollectSelectableObjectsFromChildren();
    // An empty list has no front element to read, so the start slot is then left alone.
    if (!_rowList.empty()) OverrideStartSlot(_rowList.front()->ButtonsParent()->GetComponent<SelectableObject>());
    ResetScrollRect();
}

void LevelPopup::AddRow(const std::string& level, const std::string& label) {
    const Handle<LevelMenuRow> row = _rowList.emplace_back(engine::Instantiate(rowTemplate, layoutGroup));
    // The row is already in the list here, so the names start at LevelRow_1.
    row->GetObject()->SetName(fmt::format("LevelRow_{}", _rowList.size()));
    row->Init(PlayerProfile::GetLocationNameFromLevelName(level), level, label);
    if (const auto selectable = row->ButtonsParent()->GetComponent<SelectableObject>()) {
        // Scrolls the list to the row under the selection. The handle is captured by value, as the
        // local one ends with this method.
        selectable->onHover.Subscribe(
            this, [this, row] { ChangeScrollRectVerticalValue(engine::RectTransform::Of(row->GetObject())); });
    }
}

void LevelMenuButtonSkin::Describe(engine::Fields& fields) {
    fields("background", background, engine::optional);
    fields("frame", frame, engine::optional);
    fields("shadow", shadow, engine::optional);
    fields("shine", shine, engine::optional);
    fields("highlight", highlight, engine::optional);
    fields("icon", icon, engine::optional);
    fields("text", text);
}

void LevelMenuButtonSkin::SetButtonState(const std::string& type, const std::string& state) {
    const std::pair<const char*, engine::Image*> elements[] = {{"Background", background}, {"Frame", frame},
                                                               {"Shadow", shadow},         {"Shine", shine},
                                                               {"Highlight", highlight},   {"Icon", icon}};
    for (const auto& [element, image] : elements) SetImageFromArray(type, element, state, image);
    // The name is joined from three parts: type "Play" and state "On" give "PlayTextOn".
    text->skinType = UIManager::GetTextSkinType(type + "Text" + state);
    text->UIGameSkin();
}

void LevelMenuButtonSkin::SetImageFromArray(const std::string& buttonType, const std::string& buttonElement,
                                            const std::string& buttonState, engine::Image* img) {
    if (!img) return;
    bool hasSprite = false, hasColor = false;
    const Asset<engine::Sprite> sprite = M::UI()->GetButtonSprites(buttonType, buttonElement, buttonState, hasSprite);
    const Color color = M::UI()->GetButtonColors(buttonType, buttonElement, buttonState, hasColor);
    // Colour and sprite are applied separately, and whichever the skin lacks stays as it was on
    // the image.
    if (hasColor) img->color = color;
    if (hasSprite) img->sprite = sprite;
    // Follows the sprite's assignment, so that the size is taken from the new picture.
    img->SetNativeSize();
    // Judged by the sprite the image now holds, so one kept from an earlier state still shows.
    img->SetActive(img->sprite != nullptr);
}
