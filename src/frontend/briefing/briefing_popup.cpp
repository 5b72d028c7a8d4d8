/*
 * Fills and opens the popup that presents a level before it is played. Open looks up the level's
 * row and the player's record and then runs its steps in a fixed order: the parts of the edition,
 * the locks, what the level's type shows, the results of the record, and at the end the
 * adjustments that depend on what is shown by then. The free-to-play switch and the level's type
 * decide most branches. A level without a record gets its locks from an empty one and skips the
 * results.
 */
#include "frontend/briefing/briefing_popup.h"

#include "engine/render/sprite.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/tables/level_sheet.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/purchase_manager.h"
#include "frontend/briefing/briefing_star.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/screen_helpers.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_config.h"

using frontend::SetShown;
using frontend::Translate;

namespace {

constexpr const char* kPreviewFolder = "Art/MinigamePreviews";
constexpr std::string_view kPreviewExtension = ".png";
constexpr int kHardestDifficulty = 2;
/// Between the goals' tray's rim and the words in it.
constexpr float kTrayPadding = 12;

bool IsTimeManagement(const std::string& type) { return type == "TM" || type == "TU"; }

bool IsMultiplayer() { return M::MM()->GameplayType == GameplayType::Multiplayer; }

void ShowEarnedIcon(const BriefingBonus* goal, int value, const Asset<engine::Sprite>& sprite) {
    if (!goal->BonusIcon()) return;
    // A negative value stands for a goal that has not been won; from 0 up it also picks the
    // sprite.
    goal->BonusIcon()->SetActive(value >= 0);
    if (value >= 0) goal->BonusIcon()->sprite = sprite;
}

}  // namespace

void BriefingPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("MLHeader", MLHeader);
    fields("levelNumber", levelNumber);
    fields("contentText", contentText);
    fields("score", score);
    fields("critter", critter);
    fields("diamond", diamond);
    fields("pointsMarker", pointsMarker);
    fields("diamondML", diamondML);
    fields("unlockerIndicator", unlockerIndicator);
    fields("minigamePreview", minigamePreview);
    fields("starsLayout", starsLayout);
    fields("playButton", playButton);
    fields("scorePanel", _score);
    fields("critterMeaning", _critterMeaning, engine::optional);
    fields("goalsMeaning", _goalsMeaning, engine::optional);
    fields("goalsTray", _goalsTray, engine::optional);
    fields("unlockerMeaning", _unlockerMeaning, engine::optional);
    fields("upgradesShopButton", _upgradesShopButton, engine::optional);
    fields("upgradeShopNotification", _upgradeShopNotification, engine::optional);
    fields("multiplayerPlaceForScore", _multiplayerPlaceForScore, engine::optional);
    fields("bonusesLayoutGroup", _bonusesLayoutGroup);
    fields("stars", _stars);
    fields("boostersPanel", _boostersPanel);
    fields("boostersLayout", _boostersLayout);
    fields("boosterContent", _boosterContent, engine::optional);
    fields("boosterButtons", _boosterButtons);
}

void BriefingPopup::Init() {
    Popup::Init();
    RefreshBriefingStars();
}

void BriefingPopup::RefreshBriefingStars() {
    for (const Handle<BriefingStar>& star : _stars) star->Init();
}

Handle<BriefingBonus> BriefingPopup::ObjectiveGoal() const {
    // The objective has two widgets, of which one is in use for a given type. The answer follows
    // _levelType, so that has to be set before this is asked.
    return IsTimeManagement(_levelType) ? diamond : diamondML;
}

void BriefingPopup::Open(const std::string& levelID, int difficulty, Action onClickCallback, Action onBackCallback) {
    const LevelSheetData* row = frontend::FindLevelRow(levelID);
    // An unknown level ends here, before any member has changed, and the popup does not open.
    if (!row) return DebugManager::PromptWarning("Level " + levelID + " not declared");
    const auto record = M::PP()->GetLevelData(levelID);
    _currentlyShownLevelID = levelID;
    _levelType = row->type;
    _selectedBooster.clear();
    _onBack = std::move(onBackCallback);
    frontend::SetClickAction(playButton, this, [this, onClickCallback] {
        // The caller's action runs before the popup's own.
        onClickCallback();
        OnStartClickCallback();
    });

    // The stars are initialised anew at each opening, before the locks and results of this level
    // are put on them.
    RefreshBriefingStars();
    ShowEditionParts(*row);
    ShowLocks(*row, record ? *record : LevelRecord(), difficulty);
    // Has to come before ShowRecord, which turns on pointsMarker and unlockerIndicator where they
    // are needed; this turns both off.
    ShowPartsForType(*row);
    if (record) ShowRecord(*row, *record, difficulty);
    // The snail icon alone does not tell a newcomer that the level is lost without it.
    SetShown(_critterMeaning, C::IF_ENABLE_FREE_TO_PLAY && !IsMultiplayer() && IsTimeManagement(_levelType) &&
                                  row->HasCritter(difficulty));
    if (!C::IF_ENABLE_FREE_TO_PLAY) {
        // Reads which goals are active, so it has to follow ShowPartsForType and ShowRecord, which
        // decide that.
        HideEmptyGoalsFrame();
        SayPremiumGoals(*row);
    }
    // The order counts: the tray takes its width from the words that have just been shown or
    // hidden, and the unlocker's words then make way for the tray at its new size.
    FitGoalsTray();
    KeepUnlockerWordsOffTheTray();
    ShowUpgradesButton();

    Popup::Open();
    M::IN()->SetView(this);
    M::EM()->OnBriefingPopupOpen(levelID);
}

void BriefingPopup::ShowEditionParts(const LevelSheetData& row) {
    contentText->SetActive(!C::IF_ENABLE_FREE_TO_PLAY);
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        M::UI()->currencyCanvas->HighlightCurrencies({PriceCurrency::Hearts});
        ShowBoosters(_levelType);
        SetAmountOfStarsOnNavbar(row.GetAmountOfStars());
    } else {
        // Only the alpha changes here; the object stays as active as it was.
        if (_boosterContent) _boosterContent->alpha = 0;
        contentText->SetText(Translate("ui_briefing_content_" + row.level));
        HideBoosters();
    }
}

void BriefingPopup::ShowLocks(const LevelSheetData& row, const LevelRecord& record, int difficulty) {
    const bool freeToPlay = C::IF_ENABLE_FREE_TO_PLAY;
    // At difficulty 1 the stars 0 and 1 are open and star 2 is locked. Outside free-to-play no
    // star is.
    for (int i = 0; i < engine::Count(_stars); ++i) _stars[i]->SetLock(freeToPlay && difficulty < i);
    // A critter that has been won stays unlocked even when the present difficulty does not offer
    // one. The objective below follows the same rule.
    SetShown(critter->LockedImage(), freeToPlay && record.critter < 0 && !row.HasCritter(difficulty));
    const bool objectiveLocked = freeToPlay && record.diamond < 0 && !row.HasObjectiveOnDifficulty(difficulty);
    // Both widgets get the same lock, so it does not matter here which of them ShowPartsForType
    // will show.
    SetShown(diamond->LockedImage(), objectiveLocked);
    SetShown(diamondML->LockedImage(), objectiveLocked);
}

void BriefingPopup::ShowPartsForType(const LevelSheetData& row) {
    const bool mystery = _levelType == "ML";
    // Both go off first, so that the one used by a level of another type does not stay behind when
    // the popup is opened again.
    diamond->SetActive(false);
    diamondML->SetActive(false);
    ObjectiveGoal()->SetActive(!IsMultiplayer() && row.LevelHasObjective() && (C::IF_ENABLE_FREE_TO_PLAY || !mystery));
    minigamePreview->SetActive(mystery);
    starsLayout->SetActive(!mystery);
    _score->SetActive(!C::IF_ENABLE_FREE_TO_PLAY &&
                      LevelManager::GetLevelType(row.level) != LevelType::MysteryLocation);
    pointsMarker->SetActive(false);
    unlockerIndicator->SetActive(false);

    // An empty type counts as ordinary here, though IsTimeManagement says no to it: such a level
    // shows its number, but its objective is diamondML.
    const bool ordinary = _levelType.empty() || IsTimeManagement(_levelType);
    levelNumber->SetActive(ordinary);
    MLHeader->SetActive(!ordinary);
    if (ordinary) {
        PrepareUIForTMLevel(row);
    } else {
        PrepareUIForMLLevel(row);
    }
}

void BriefingPopup::PrepareUIForTMLevel(const LevelSheetData& row) {
    levelNumber->SetText(Translate("level") + " " + row.number);
    _bonusesLayoutGroup->GetObject()->Parent()->SetActive(true);
    // In free-to-play the goals are handed to the stars' panels by SetGoalImage, so the group does
    // not arrange them.
    _bonusesLayoutGroup->SetEnabled(!C::IF_ENABLE_FREE_TO_PLAY);
}

void BriefingPopup::PrepareUIForMLLevel(const LevelSheetData& row) {
    critter->SetActive(false);
    // A mystery is a place of its own: its name says more than a number among the mysteries.
    MLHeader->SetText(Translate(PlayerProfile::GetLocationNameFromLevelName(row.level)));
    // With the critter off, the objective is the only goal that could fill the frame.
    _bonusesLayoutGroup->GetObject()->Parent()->SetActive(row.LevelHasObjective());
    _bonusesLayoutGroup->SetEnabled(true);
    minigamePreview->sprite = GetMinigamePreview(M::CFG()->UIConfig->GetMinigamePreviewName(row.level));
    // When no picture was found the image is disabled, so that it does not draw an empty box.
    minigamePreview->SetEnabled(minigamePreview->sprite != nullptr);
}

void BriefingPopup::ShowRecord(const LevelSheetData& row, const LevelRecord& record, int difficulty) {
    // The record and the popup may hold different numbers of stars; only those that both have are
    // filled in.
    for (int i = 0; i < std::min(engine::Count(_stars), engine::Count(record.stars)); ++i) {
        const bool completed = record.stars[i] >= 0;
        _stars[i]->SetCompleted(completed, record.stars[i]);
        // Stars beyond those of the level get no goals.
        if (C::IF_ENABLE_FREE_TO_PLAY && IsTimeManagement(_levelType) && i < row.GetAmountOfStars()) {
            SetGoalImage(i, difficulty, row, completed);
        }
    }
    critter->SetActive(row.LevelHasCritter());
    ShowEarnedIcon(critter, record.critter, M::UI()->GetDifficultyCritterSprite(record.critter, false));
    ShowEarnedIcon(ObjectiveGoal(), record.diamond, M::UI()->GetDifficultyDiamondSprite(record.diamond, false));
    // For the mystery that is next in line, the goals are laid out at once instead of at the next
    // flush, so that they have their places before the indicator is handed to one of them.
    if (_levelType == "ML" && row.level == M::PP()->GetNextLevel()) {
        engine::Layout::Rebuild(_bonusesLayoutGroup->GetObject());
        ObjectiveGoal()->SetUnlockerIndicator(unlockerIndicator->GetObject());
        unlockerIndicator->SetActive(C::IF_ENABLE_FREE_TO_PLAY);
    }
    score->SetText(std::to_string(record.bestScore));

    if (!IsMultiplayer()) return;
    for (const Handle<BriefingStar>& star : _stars) star->MoveToMultiplayerPlace();
    // The parent is moved rather than the text, so whatever stands beside the score goes with it.
    if (_multiplayerPlaceForScore) score->GetObject()->Parent()->SetPosition(_multiplayerPlaceForScore->Position());
}

void BriefingPopup::SayPremiumGoals(const LevelSheetData& row) {
    // Bare icons tell a newcomer nothing: beside them the words say what each is won by, the goal in its own words.
    const auto words = _goalsMeaning ? _goalsMeaning->GetComponent<engine::Text>() : nullptr;
    if (!words || IsMultiplayer() || !IsTimeManagement(_levelType)) return;
    std::vector<std::string> lines;
    if (row.LevelHasCritter()) lines.push_back(Translate("ui_briefing_snail_bonus"));
    if (row.LevelHasObjective()) lines.push_back(Translate("objective_" + row.level));
    words->SetText(engine::Join(lines, "\n"));
    // With neither goal there is nothing to say, and FitGoalsTray passes over hidden words.
    SetShown(_goalsMeaning, !lines.empty());
}

// The words on the goals stand in the goals' tray, right of the icons, so that they read as the tray's and not as a
// star's: the tray reaches out under them while they are shown, and is back to its rest size without them.
void BriefingPopup::FitGoalsTray() {
    if (!_goalsTray) return;
    const Handle<engine::RectTransform> tray = engine::RectTransform::Of(_goalsTray);
    // The rest offsets are taken once, before the tray is first changed. Each fit starts from
    // them, so the widening for one level does not add to that of the last.
    if (!_goalsTrayRest) _goalsTrayRest.emplace(tray->OffsetMin(), tray->OffsetMax());
    auto [min, max] = *_goalsTrayRest;
    for (const Handle<engine::Object>& words : {_critterMeaning, _goalsMeaning}) {
        if (!words || !words->IsActiveSelf()) continue;
        const Handle<engine::RectTransform> rect = engine::RectTransform::Of(words);
        // With the tray at rest from -100 to 100 and words from -20 to 180, the left edge stays at
        // -100 and the right one goes to 192. The offsets are compared as they stand, so the tray
        // and the words need the same parent and anchors.
        min.x = std::min(min.x, rect->OffsetMin().x - kTrayPadding);
        max.x = std::max(max.x, rect->OffsetMax().x + kTrayPadding);
    }
    tray->SetOffsets(min, max);
}

void BriefingPopup::KeepUnlockerWordsOffTheTray() {
    if (!_unlockerMeaning) return;
    const Handle<engine::RectTransform> words = engine::RectTransform::Of(_unlockerMeaning);
    if (!_unlockerMeaningRest) _unlockerMeaningRest = words->AnchoredPosition();
    // Back to the rest place before anything is measured, so that a shift made for an earlier
    // level neither stays nor counts in the bounds.
    words->SetAnchoredPosition(*_unlockerMeaningRest);
    const bool trayShown = _goalsTray && _goalsTray->IsActiveSelf() && _goalsTray->Parent()->IsActiveSelf();
    if (!trayShown || !unlockerIndicator->GetObject()->IsActiveSelf()) return;
    const engine::Rect shown = words->WorldBounds();
    const engine::Rect tray = engine::RectTransform::Of(_goalsTray)->WorldBounds();
    if (!shown.Overlaps(tray)) return;
    // As far left as keeps the tray's padding between them, in the popup's own units.
    const float perUnit = shown.Width() / words->GetRect().Width();
    // World lengths are turned into the words' own units first. If 300 in the world are 200 units,
    // perUnit is 1.5; an overlap of 60 is then 40 units, and with the padding the words move 52 to
    // the left.
    const float aside = (shown.max.x - tray.min.x) / perUnit + kTrayPadding;
    words->SetAnchoredPosition(*_unlockerMeaningRest - Vec2(aside, 0));
}

void BriefingPopup::HideEmptyGoalsFrame() {
    // The goals stand in a row in a frame of their own, which a level without a critter or an objective would leave
    // standing empty.
    const auto frame = _bonusesLayoutGroup->GetObject()->Parent();
    if (!critter->GetObject()->IsActiveSelf() && !ObjectiveGoal()->GetObject()->IsActiveSelf()) frame->SetActive(false);
}

void BriefingPopup::SetGoalImage(int starDifficulty, int currentDifficulty, const LevelSheetData& row, bool completed) {
    std::vector<Handle<engine::Object>> goals;
    if (row.HasCritter(starDifficulty)) goals.push_back(critter->GetObject());
    if (row.HasObjectiveOnDifficulty(starDifficulty)) goals.push_back(ObjectiveGoal()->GetObject());
    // The star about to be played is the current one, except the hardest once it is completed, as
    // nothing harder is left to aim for. Star 1 stays current at difficulty 1 even when completed;
    // star 2 at difficulty 2 does not.
    const bool current = starDifficulty == currentDifficulty && !(starDifficulty == kHardestDifficulty && completed);
    // A current star without goals of its own shows the points marker instead. One marker is
    // enough, since at most one star matches the difficulty.
    if (current && goals.empty()) {
        goals.push_back(pointsMarker->GetObject());
        pointsMarker->SetActive(true);
    }
    if (row.HasUnlockerOnDifficulty(starDifficulty)) {
        _stars[starDifficulty]->SetUnlockerIndicator(unlockerIndicator->GetObject());
        unlockerIndicator->SetActive(true);
    }
    // Runs as a routine, so the panel may go on changing after this returns.
    StartRoutine(_stars[starDifficulty]->SetGoalPanel(current, goals));
}

void BriefingPopup::SetAmountOfStarsOnNavbar(int starsAmount) {
    frontend::ShowStars(_stars, starsAmount);
    // A lone first star stands in the second's place; its goals go to the tray there, as the second's would.
    if (starsAmount == 1) _stars[0]->PlaceSlotsLike(*_stars[1]);
}

void BriefingPopup::ShowUpgradesButton() {
    const NavbarPopup& bar = *M::UI()->navbarPopup;
    const bool shown = C::IF_ENABLE_FREE_TO_PLAY && bar.CanOpenUpgradesShop();
    SetShown(_upgradesShopButton, shown);
    // A hidden button needs neither a click action nor a notification.
    if (!shown) return;
    frontend::SetClickAction(_upgradesShopButton, this, &BriefingPopup::OnUpgradesShopClick);
    frontend::FireTrigger(_upgradesShopButton, "notify");
    SetShown(_upgradeShopNotification, bar.UpgradeShopNotificationActive());
}

void BriefingPopup::OnUpgradesShopClick() {
    M::UI()->navbarPopup->OpenUpgradesShop(this);
    // Goes out as soon as the shop is visited; the next opening asks the bar again.
    SetShown(_upgradeShopNotification, false);
}

void BriefingPopup::Close() {
    Popup::Close();
    // Follows on ShowEditionParts, which highlighted the hearts alone while the popup was open.
    if (C::IF_ENABLE_FREE_TO_PLAY) M::UI()->currencyCanvas->Show(true, true);
}

void BriefingPopup::Return() {
    Popup::Return();
    // Taken out before it is called, so that a callback which opens this popup again can store a
    // new _onBack without losing it afterwards.
    std::exchange(_onBack, nullptr)();
}

void BriefingPopup::Refresh() {
    M::UI()->currencyCanvas->OnCurrencyChange();
    for (const Handle<BoosterObject>& button : _boosterButtons) button->Refresh();
}

void BriefingPopup::OnViewReturn() {
    Popup::OnViewReturn();
    // What was done in the view on top may have changed the currencies and boosters shown here.
    Refresh();
}

Asset<engine::Sprite> BriefingPopup::GetMinigamePreview(const std::string& fileName) {
    // A blank name gives no sprite, on which PrepareUIForMLLevel disables the image.
    if (engine::Trim(fileName).empty()) return nullptr;
    // A file in the folder goes before a sprite of the same name: "cave.png" is read from there if
    // it exists, else the sprite "cave" is loaded. A file that can be read but not decoded does
    // not lead on to the sprite.
    if (const auto bytes = engine::Files::Read(fmt::format("{}/{}", kPreviewFolder, fileName)))
        return engine::Sprite::Decode(*bytes);
    // One that is drawn with the rest of the art is named by its sprite.
    return engine::Resources::Load<engine::Sprite>(engine::ReplaceAll(fileName, kPreviewExtension, ""));
}

std::vector<std::string> BriefingPopup::GetMinigamePreviewImagesPaths() {
    std::vector<std::string> paths = engine::Files::List(kPreviewFolder, kPreviewExtension);
    // Each entry comes in as a bare name and goes out as a located path: "cave" becomes the place
    // of "cave.png" in the folder. The sorting comes after this, so it compares whole paths.
    for (std::string& path : paths)
        path = engine::Files::Locate(fmt::format("{}/{}{}", kPreviewFolder, path, kPreviewExtension));
    std::ranges::sort(paths, frontend::ComesBeforeAsText);
    return paths;
}
