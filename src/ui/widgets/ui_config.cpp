/*
 * Stores the skin records by type and looks up the interface's icons and preview names. Init
 * registers this object as the game skin, has the skin templates it finds initialize themselves,
 * and refreshes them whenever the language sprites are loaded. The record getters all go through
 * Lookup, which either reports a gap as null or fills it with an empty record.
 */
#include "ui/widgets/ui_config.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skin_templates.h"
#include "ui/widgets/skins.h"

namespace {

// The returned pointer shares the record in the map, so whoever fills it changes what later
// callers and present holders see. Asking without `forceCreate` never adds an entry, so a null
// answer leaves the map as it was.
template <class Type, class Record>
std::shared_ptr<Record> Lookup(std::map<Type, std::shared_ptr<Record>>& records, Type type, bool forceCreate) {
    if (const auto found = records.find(type); found != records.end()) return found->second;
    return forceCreate ? records[type] = std::make_shared<Record>() : nullptr;
}

}  // namespace

void MinigamePreview::Describe(engine::Fields& fields) {
    fields("levelID", levelID);
    fields("imageName", imageName);
}

void UIConfig::UpgradeShopIcons::Describe(engine::Fields& fields) {
    fields("uniqueId", uniqueId);
    fields("basicIcon", basicIcon);
    fields("iconsForLevels", iconsForLevels);
}

// The record maps and `skinTemplates` are not listed, as they are filled at run time.
void UIConfig::Describe(engine::Fields& fields) {
    fields("clockType", clockType);
    fields("levelButtonsDefaultScale", _levelButtonsDefaultScale);
    fields("defaultLocationMarkerScale", _defaultLocationMarkerScale);
    fields("selectedLocationMarkerScale", _selectedLocationMarkerScale);
    fields("currentLocationMarkerScale", _currentLocationMarkerScale);
    fields("lockedLocationMarkerScale", _lockedLocationMarkerScale);
    fields("unlockedLocationMarkerScale", _unlockedLocationMarkerScale);
    fields("boosterDefaultLockSprite", boosterDefaultLockSprite);
    fields("boosterShopGameplayIcon", boosterShopGameplayIcon);
    fields("upgradeShopIcons", upgradeShopIcons);
    fields("minigamePreviews", minigamePreviews);
    fields("payoutSpritesFlying", payoutSpritesFlying);
}

void UIConfig::Init() {
    // Must come before the templates' Init, so that the game skin is already known to the
    // interface while they run.
    M::UI()->SetGameSkin(this);
    // The search happens once; a template created later is not in the list and gets no refresh
    // from here.
    skinTemplates = engine::FindAllOfType<Root::SkinTemplate>();
    for (const auto& skinTemplate : skinTemplates) skinTemplate->Init();
    M::EM()->LanguageSpritesLoaded.Subscribe(this, &UIConfig::RefreshTemplates);
}

void UIConfig::RefreshTemplates() {
    for (const auto& skinTemplate : skinTemplates) {
        // The list dates from Init, and a template may have gone since then.
        if (skinTemplate) skinTemplate->Refresh();
    }
}

std::shared_ptr<Root::ButtonSkin> UIConfig::GetButtonSkin(Root::ButtonSkinType type, bool forceCreate) {
    return Lookup(_buttonSkin, type, forceCreate);
}

std::shared_ptr<Root::TextSkin> UIConfig::GetTextSkin(Root::TextSkinType type, bool forceCreate) {
    return Lookup(_textSkin, type, forceCreate);
}

std::shared_ptr<Root::ImageSkin> UIConfig::GetImageSkin(Root::ImageSkinType type, bool forceCreate) {
    return Lookup(_imageSkin, type, forceCreate);
}

std::shared_ptr<Root::PanelSkin> UIConfig::GetPanelSkin(Root::PanelSkinType type, bool forceCreate) {
    return Lookup(_panelSkin, type, forceCreate);
}

std::shared_ptr<Root::SliderSkin> UIConfig::GetSliderSkin(Root::SliderSkinType type, bool forceCreate) {
    return Lookup(_sliderSkin, type, forceCreate);
}

std::shared_ptr<Root::ScrollbarSkin> UIConfig::GetScrollbarkin(Root::ScrollbarSkinType type, bool forceCreate) {
    return Lookup(_scrollbarSkin, type, forceCreate);
}

std::shared_ptr<Root::CheckboxSkin> UIConfig::GetCheckboxSkin(Root::CheckboxSkinType type, bool forceCreate) {
    return Lookup(_checkboxSkin, type, forceCreate);
}

// The record here is the frame list itself, so `forceCreate` makes an empty list.
std::shared_ptr<UIConfig::Sprites> UIConfig::GetAnimationSkin(Root::AnimationSkinType type, bool forceCreate) {
    return Lookup(_animationSkin, type, forceCreate);
}

Asset<engine::Sprite> UIConfig::GetIconForUpgrade(const std::string& uniqueId, int levelIndex) const {
    // The first entry with the id wins if there are several.
    const auto icons = std::ranges::find(upgradeShopIcons, uniqueId, &UpgradeShopIcons::UniqueId);
    if (icons == upgradeShopIcons.end()) {
        DebugManager::LogError("Couldn't find upgrade id " + uniqueId + " in UIConfig: Upgrade Shop Icons");
        return nullptr;
    }
    const Sprites& forLevels = icons->IconsForLevels();
    // `levelIndex` counts from 0. With three icons, 1 gives the second icon, while 3 gives null
    // and is logged as level 4.
    if (engine::IsIndexOf(forLevels, levelIndex)) return forLevels[levelIndex];
    // -1 gives the basic icon; if there is none, the error names the level "Basic".
    if (levelIndex < 0 && icons->BasicIcon()) return icons->BasicIcon();
    DebugManager::LogError(fmt::format("(UIConfig: Upgrade Shop Icons) Upgrade {} doesn't have sprite for level: {}",
                                       uniqueId, levelIndex < 0 ? "Basic" : std::to_string(levelIndex + 1)));
    return nullptr;
}

std::string UIConfig::GetMinigamePreviewName(const std::string& levelID) const {
    const auto preview = std::ranges::find(minigamePreviews, levelID, &MinigamePreview::levelID);
    // An `imageName` of "maze" gives "maze.png", so the stored name must come without its
    // extension. An unknown level gives an empty string, not a bare extension.
    return preview == minigamePreviews.end() ? std::string() : preview->imageName + MINIGAME_PREVIEW_FILE_EXTENSION;
}
