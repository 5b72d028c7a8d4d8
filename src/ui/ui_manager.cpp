/*
 * Runs the interface's shared state: which menu and background are shown, which popups are open,
 * where the dim lies and how dark the curtain is. OnCreate finds the screens and hides the menus;
 * Init then initialises the popups and announces that the interface is ready. Popups are kept
 * oldest first in openPopups, and the dim is placed from that list. Plain and sheet fades both end
 * in Reveal or Cover, which drive one curtain, with a lock that lets a sheet fade shut out the
 * plain ones.
 */
#include "ui/ui_manager.h"

#include "engine/animation/tween.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_object_icon_controller.h"
#include "frontend/menus/menu_background.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/clock.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/effects/flying_canvas.h"
#include "ui/menu.h"
#include "ui/overlays/button_blocker.h"
#include "ui/overlays/notices.h"
#include "ui/popups/alert_popups.h"
#include "ui/popups/popup.h"
#include "ui/widgets/skinable_manager.h"

using engine::Object;
using engine::Tween;

namespace {

// Fetches a base such as Menu or Popup from a screen's object, so the screen's own class need not
// be known here. A null object gives null.
template <class T>
Handle<T> ComponentOf(const Object* screen) {
    return screen ? screen->GetComponent<T>() : nullptr;
}

}  // namespace

void UIManager::ControllerHintSet::Describe(engine::Fields& fields) {
    fields("controllerHintUp", controllerHintUp);
    fields("controllerHintDown", controllerHintDown);
    fields("controllerHintRight", controllerHintRight);
    fields("controllerHintLeft", controllerHintLeft);
    fields("controllerHintAny", controllerHintAny);
}

// The screens' slots are not listed, because screens are found by name under the layers. An
// optional cameraManager is looked up in OnCreate when it is not set.
void UIManager::Describe(engine::Fields& fields) {
    fields("layers", _layers);
    fields("cameraManager", cameraManager, engine::optional);
    fields("UICanvasScaler", UICanvasScaler);
    fields("curtain", curtain);
    fields("flyingCanvas", flyingCanvas);
    fields("flyingCanvasOnTop", flyingCanvasOnTop);
    fields("cursorCanvas", cursorCanvas);
    fields("controllerHintCanvas", controllerHintCanvas);
    fields("buttonBlocker", buttonBlocker);
    fields("buttonsAboveButtonBlockerParent", buttonsAboveButtonBlockerParent);
    fields("loadingDim", loadingDim);
    fields("popupDim", popupDim);
    fields("storyPopupDim", storyPopupDim);
    fields("tutorialLayer", tutorialLayer);
    fields("newItemPopupPrefab", newItemPopupPrefab, engine::optional);
    fields("creditsLinePrefab", creditsLinePrefab, engine::optional);
    fields("BoosterObjectIconController", BoosterObjectIconController, engine::optional);
    fields("controllerHintSets", _controllerHintSets);
}

void UIManager::OnCreate() {
    // The curtain ends up switched off but with its alpha at 1. Fades start from the stored alpha,
    // so a first Reveal runs from 1 to 0.
    ChangeCurtainAlpha(1);
    DeactivateCurtain();
    _skinableManager = GetComponent<::SkinableManager>();
    if (!cameraManager) cameraManager = GetComponentInChildren<CameraManager>();
    FindScreens();
    HideMenus();
    cursorCanvas->SetEnabled(false);
    controllerHintCanvas->SetEnabled(false);
}

void UIManager::Init() {
    cameraManager->Init();
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) M::MM()->LoadAnimatorSkinsAssetBundle();
    for (const NamedScreen& screen : RegisteredPopups()) {
        if (const auto popup = ComponentOf<Popup>(*screen.object)) popup->Init();
    }
    // This popup is not in the group that the loop initialises, so it gets its own call.
    if (minigamePopup1024x768) ComponentOf<Popup>(minigamePopup1024x768.object)->Init();
    buttonBlocker->Init();
    // Set before the waiting alerts and the event, so that whoever reacts to them finds
    // Initialized() true.
    _initialized = true;
    StartRoutine(AlertPopups::ShowWaiting());
    M::EM()->OnUIInitialized();
    // UpdatePopupDim moves the dim between parents, so its place at this point is recorded.
    originalParentPopupDim = popupDim->Parent();
    originalSibilingIndexPopupDim = popupDim->SiblingIndex();
}

float UIManager::ReferenceWidth() const { return UICanvasScaler->referenceResolution.x; }

float UIManager::ReferenceHeight() const { return UICanvasScaler->referenceResolution.y; }

void UIManager::HideMenus() {
    for (const NamedScreen& screen : Menus()) {
        if (const auto menu = ComponentOf<Menu>(*screen.object)) menu->Disable();
    }
    currentMenu = nullptr;
}

// Gameplay and the cutscenes share one menu. Other content types give null, which ShowMenu logs.
Handle<Menu> UIManager::MenuFor(ContentType contentType) const {
    switch (contentType) {
        case ContentType::MainMenu: return ComponentOf<Menu>(mainMenu.object);
        case ContentType::MapMenu: return ComponentOf<Menu>(mapMenu.object);
        case ContentType::Collectibles: return ComponentOf<Menu>(collectiblesMenu.object);
        case ContentType::StoryAchievements: return ComponentOf<Menu>(storyAchievementsMenu.object);
        case ContentType::GamePlay:
        case ContentType::CutsceneIntro:
        case ContentType::CutsceneOutro:
        case ContentType::CutsceneCredits: return ComponentOf<Menu>(gamePlayMenu.object);
        default: return nullptr;
    }
}

void UIManager::ShowMenu(ContentType contentType, ContentType) {
    // Hiding comes first, so a content type without a menu leaves none shown and currentMenu null.
    HideMenus();
    currentMenu = MenuFor(contentType);
    if (!currentMenu) return DebugManager::Log("content type to load not set or menu not found");
    currentMenu->Enable();
    M::EM()->OnMenuShown(currentMenu, contentType);
}

void UIManager::AddBackground(ContentType contentType, MenuBackground* background) {
    _backgrounds[contentType] = background;
}

Handle<MenuBackground> UIManager::GetBackground(ContentType contentType) const {
    const auto found = _backgrounds.Find(contentType);
    return found ? *found : nullptr;
}

void UIManager::ShowBackground(ContentType contentType, ContentType sourceContent) {
    // The loop walks a copy, because Init and the event may lead to code that changes
    // _backgrounds.
    for (const auto& [type, background] : engine::Snapshot(_backgrounds)) {
        if (!background) continue;
        background->SetActive(type == contentType);
        if (type != contentType) continue;
        background->Init(sourceContent);
        M::EM()->OnMenuBackgroundShown(background, contentType, sourceContent);
    }
    // The exchange empties the field before Open runs, so the popup reopens once even if Open
    // leads back here.
    if (preservedPopup && contentType == preservedPopupContent) std::exchange(preservedPopup, nullptr)->Open();
}

void UIManager::PreservePopup(Popup* popup) {
    // There is room for one popup; a later call replaces the earlier one.
    preservedPopup = popup;
    preservedPopupContent = M::MM()->GetContentType();
}

void UIManager::RegisterOpenPopup(Popup* popup) {
    // Reopening moves a popup to the top instead of listing it twice: A, B and then A again gives
    // B, A.
    engine::RemoveFirst(openPopups, popup);
    openPopups.push_back(popup);
}

void UIManager::CloseOpenPopups() {
    std::erase(openPopups, nullptr);
    // Close may change openPopups, so a copy is walked. The null test covers a popup destroyed by
    // an earlier Close.
    for (const Handle<Popup>& popup : engine::Snapshot(openPopups)) {
        if (popup) popup->Close();
    }
}

void UIManager::UpdatePopupDim() {
    // The search runs from the newest back and passes over popups that want no dim.
    const auto newest = std::find_if(openPopups.rbegin(), openPopups.rend(),
                                     [](const Popup* popup) { return popup && popup->showPopupDim; });
    if (newest == openPopups.rend()) {
        popupDim->SetActive(false);
    } else {
        const Object* popup = (*newest)->GetObject();
        if (popupDim->Parent() != popup->Parent()) popupDim->SetParent(popup->Parent(), false);
        // Taking the dim out from below shifts the popup down by one. With the dim at 1 and the
        // popup at 4, the popup drops to 3, so the dim goes to 3 and pushes it back to 4. From 6
        // the dim goes straight to 4 and the popup moves to 5.
        const bool comesFromBelow = popupDim->SiblingIndex() < popup->SiblingIndex();
        popupDim->SetSiblingIndex(popup->SiblingIndex() - (comesFromBelow ? 1 : 0));
    }
    // Runs last, as it compares the popups with the dim's new place.
    CoverPopupsBelowDim(newest != openPopups.rend());
}

// A window in front hides the middle of the one behind it, but the ribbon and the close button of that one stand out
// above it, where they read as a second title and a second way out. They come back when the dim leaves their popup.
void UIManager::CoverPopupsBelowDim(bool dimmed) {
    std::vector<Handle<Object>> covered;
    for (const Popup* popup : openPopups) {
        if (!dimmed || !popup || !popup->isOpen) continue;
        const Object* object = popup->GetObject();
        // Sibling indexes can be compared only under the same parent.
        if (object->Parent() != popupDim->Parent() || object->SiblingIndex() >= popupDim->SiblingIndex()) continue;
        for (Object* part : popup->PartsAboveWindow()) {
            // A part hidden by an earlier pass is inactive too, so the list tells it from one that
            // its popup hid. Without this, it would drop out of the new list and be shown again
            // below.
            const bool ours = engine::Contains(_coveredParts, Handle<Object>(part));
            if (!ours && !part->IsActiveSelf()) continue;  // hidden by the popup itself
            part->SetActive(false);
            covered.emplace_back(part);
        }
    }
    // Parts that are no longer covered come back. When nothing is dimmed the new list is empty, so
    // all that still exist return.
    for (const Handle<Object>& part : _coveredParts) {
        if (part && !engine::Contains(covered, part)) part->SetActive(true);
    }
    _coveredParts = std::move(covered);
}

bool UIManager::IsAnyPausingPopupOpen() {
    return std::ranges::any_of(RegisteredPopups(), [](const NamedScreen& screen) {
        const auto popup = ComponentOf<Popup>(*screen.object);
        return popup && popup->isOpen && popup->pauseGame;
    });
}

Handle<Popup> UIManager::GetPopupByName(const std::string& name) {
    for (const auto& screens : {RegisteredPopups(), OtherPopups()}) {
        // The match is exact, letter case included.
        const auto found = std::ranges::find(screens, name, &NamedScreen::name);
        if (found != screens.end()) return ComponentOf<Popup>(*found->object);
    }
    return nullptr;
}

Handle<engine::Camera> UIManager::GetMinigamePopupCamera(MinigamePopup* minigamePopup) const {
    const bool hasCamera = minigamePopup && minigamePopup->type == MinigamePopup::PopupType::Popup1024x768;
    return hasCamera ? cameraManager->minigamePopupCamera1024x768 : nullptr;
}

void UIManager::OnFocus(bool focused) {
    // Regaining focus does nothing, so the popup opened by PauseGame stays until something closes
    // it.
    if (focused) return;
    DebugManager::Log("OnFocus: false");
    PauseGame();
}

void UIManager::OnPause(bool paused) {
    if (!paused) return;
    DebugManager::Log("OnPause: true");
    PauseGame();
}

void UIManager::PauseGame() {
    if (M::MM()->GetContentType() != ContentType::GamePlay || M::MM()->IsLoadingScene()) return;
    if (!settingsPopup || settingsPopup->IsHalfOpen() || IsAnyPausingPopupOpen()) return;
    if (buttonBlocker->blockerShown || M::TutorialManager()->TutorialChainActive) return;
    DebugManager::Log("PauseGame");
    settingsPopup->Open();
}

void UIManager::OnLoadGameContent() {
    if (clickToContinuePopup) clickToContinuePopup->Close(true);
    if (clickToContinueTutorialPopup) clickToContinueTutorialPopup->Close(true);
}

void UIManager::Clear() {
    // GetBackground returns null after this until AddBackground is called again.
    _backgrounds.clear();
    if (minigamePopup1024x768) ComponentOf<Popup>(minigamePopup1024x768.object)->Close(true);
    if (bubbleCanvas) bubbleCanvas->DestroyAllBubbles();
    C::DestroyChildrenInParent(flyingCanvas->GetObject());
}

void UIManager::FadeIn(float duration) {
    if (!_curtainSheetLock) Reveal(duration);
}

void UIManager::FadeOut(float duration, float intencity) {
    if (!_curtainSheetLock) Cover(duration, intencity);
}

Routine UIManager::FadeInWithDelay(float delay, float duration) {
    DebugManager::Log("Starting FadeIN with delay - " + engine::FormatFloat(delay));
    // The lock is tested in FadeIn, after the wait, so a sheet fade that starts meanwhile still
    // wins.
    co_await engine::RealSeconds(delay);
    FadeIn(duration);
}

void UIManager::SheetFadeOut(float duration) {
    _curtainSheetLock = true;
    // Calls Cover directly, since FadeOut would be refused by the lock just set.
    Cover(duration, 1);
}

void UIManager::SheetFadeIn(float duration) {
    _curtainSheetLock = false;
    Reveal(duration);
}

void UIManager::Reveal(float duration) {
    // The running fade is stopped first, or two would write the alpha in turn. The new one starts
    // from the current alpha: interrupted at 0.3, it goes from 0.3 to 0 over the full duration.
    Tween::Stop(GetObject(), Tween::Kind::Value);
    _curtainLifting = true;
    curtain->SetActive(duration != 0);
    if (duration == 0) return ChangeCurtainAlpha(0);
    Tween::Value(this, curtain->color.a, 0, duration, &UIManager::ChangeCurtainAlpha)
        .InRealTime()
        .OnComplete(&UIManager::DeactivateCurtain);
}

void UIManager::Cover(float duration, float alpha) {
    // A Reveal left running would switch the curtain off on completion, in the midst of this fade.
    Tween::Stop(GetObject(), Tween::Kind::Value);
    _curtainLifting = false;
    // An earlier Reveal may have let taps through; they are held from the start, before the first
    // step of the fade.
    curtain->raycastTarget = true;
    curtain->SetActive(true);
    if (duration == 0) return ChangeCurtainAlpha(alpha);
    Tween::Value(this, curtain->color.a, alpha, duration, &UIManager::ChangeCurtainAlpha).InRealTime();
}

void UIManager::ChangeCurtainAlpha(float value) {
    curtain->color = Color::Black().WithAlpha(value);
    // A curtain that falls holds every tap; one that lifts lets a tap through to what the player can already see, as
    // the privacy question as the title first fades in.
    constexpr float kSeenThrough = 0.5f;
    // While lifting, an alpha of 0.6 still holds taps and 0.5 already lets them through.
    curtain->raycastTarget = !_curtainLifting || value > kSeenThrough;
}

void UIManager::DeactivateCurtain() { curtain->SetActive(false); }

void UIManager::AddScore(int score) {
    if (!gamePlayMenu) return;
    for (HUD* hud : {gamePlayMenu->hudHorizontal, gamePlayMenu->hudVertical}) {
        // The first active HUD takes the score and ends the loop, whereas CatchUpScore updates
        // each one that is showing.
        if (hud && hud->GetObject()->IsActiveSelf()) return hud->UpdateScoreLabel(score);
    }
}

void UIManager::CatchUpScore() {
    if (!gamePlayMenu) return;
    // A hidden one reads the score again when it shows.
    for (HUD* hud : {gamePlayMenu->hudHorizontal, gamePlayMenu->hudVertical}) {
        if (hud && hud->IsActiveAndEnabled()) hud->CatchUpScore();
    }
}

// Null without a gameplay menu or a current HUD, which makes StopClock and StartClock do nothing.
Handle<Clock> UIManager::CurrentClock() const {
    return gamePlayMenu && gamePlayMenu->currentHUD ? gamePlayMenu->currentHUD->Clock() : nullptr;
}

void UIManager::StopClock() {
    if (const auto clock = CurrentClock()) clock->StopClock();
}

void UIManager::StartClock() {
    if (const auto clock = CurrentClock()) clock->StartClock();
}

Handle<BoosterObjectIconController> UIManager::CreateBoosterIcon() {
    // The field has the same name as the class and hides it here, hence the leading colons on the
    // type.
    return engine::Instantiate(BoosterObjectIconController.Get())->GetComponent<::BoosterObjectIconController>();
}

void UIManager::HideAllHints() {
    for (int player = 0; player < engine::Count(_controllerHintSets); ++player) HideAllHintsForPlayer(player);
}

void UIManager::HideAllHintsForPlayer(int playerId) {
    // A player without a hint set is ignored.
    if (!engine::IsIndexOf(_controllerHintSets, playerId)) return;
    const ControllerHintSet& set = _controllerHintSets[playerId];
    // The hints are used without a null test, so a set needs all five.
    for (const auto& hint : {set.controllerHintUp, set.controllerHintDown, set.controllerHintRight,
                             set.controllerHintLeft, set.controllerHintAny}) {
        hint->SetActive(false);
    }
}
