/*
 * Declares the skin that widgets and SkinableManager ask for records, together with the settings
 * for shop icons, minigame previews and map scales. Records are kept in one map for each kind and
 * handed out as shared pointers, so users of a type work on the same object. UILocationConfig adds
 * no members: a location skin answers the same calls, and the order in which callers ask the two
 * skins is what makes it an override.
 */
#pragma once

#include "engine/engine.h"

#include "ui/widgets/skin_types.h"

namespace engine {
class Sprite;
}
namespace Root {
// The records are only named here, which shared pointers allow; code that reads a record's fields
// must include skins.h as well.
class SkinTemplate;
struct ButtonSkin;
struct CheckboxSkin;
struct ImageSkin;
struct PanelSkin;
struct ScrollbarSkin;
struct SliderSkin;
struct TextSkin;
}  // namespace Root

enum class ClockType { Clock, Hourglass };

struct MinigamePreview {
    std::string levelID;
    // Without the extension, which GetMinigamePreviewName appends.
    std::string imageName;

    void Describe(engine::Fields& fields);
};

/// The game skin: the records that the skin templates fill, and the interface's constants.
class UIConfig : public engine::Component {
public:
    using Sprites = std::vector<Asset<engine::Sprite>>;

    struct UpgradeShopIcons {
        std::string uniqueId;
        // Stands for the state before the first upgrade, asked for with a negative level.
        Asset<engine::Sprite> basicIcon;
        // Index 0 is level 1.
        Sprites iconsForLevels;

        void Describe(engine::Fields& fields);
        // Serves as the key by which GetIconForUpgrade searches the list.
        const std::string& UniqueId() const { return uniqueId; }
        const Asset<engine::Sprite>& BasicIcon() const { return basicIcon; }
        const Sprites& IconsForLevels() const { return iconsForLevels; }
    };

    static constexpr const char* MINIGAME_PREVIEW_FILE_EXTENSION = ".png";

    ClockType clockType = ClockType::Clock;
    Asset<engine::Sprite> boosterDefaultLockSprite, boosterShopGameplayIcon;
    std::vector<UpgradeShopIcons> upgradeShopIcons;
    std::vector<MinigamePreview> minigamePreviews;
    // Filled by Init. Entries can turn null when a template goes away, so check each before use.
    std::vector<Handle<Root::SkinTemplate>> skinTemplates;
    Sprites payoutSpritesFlying;

    void Describe(engine::Fields& fields) override;
    /// Makes this the game skin and lets every active skin template fill it.
    void Init();
    // Runs each time the language sprites are loaded, once Init has subscribed it; it skips
    // templates that are gone.
    void RefreshTemplates();

    // A missing record is null, unless `forceCreate` makes an empty one.
    std::shared_ptr<Root::ButtonSkin> GetButtonSkin(Root::ButtonSkinType type, bool forceCreate = false);
    std::shared_ptr<Root::TextSkin> GetTextSkin(Root::TextSkinType type, bool forceCreate = false);
    std::shared_ptr<Root::ImageSkin> GetImageSkin(Root::ImageSkinType type, bool forceCreate = false);
    std::shared_ptr<Root::PanelSkin> GetPanelSkin(Root::PanelSkinType type, bool forceCreate = false);
    std::shared_ptr<Root::SliderSkin> GetSliderSkin(Root::SliderSkinType type, bool forceCreate = false);
    std::shared_ptr<Root::ScrollbarSkin> GetScrollbarkin(Root::ScrollbarSkinType type, bool forceCreate = false);
    std::shared_ptr<Root::CheckboxSkin> GetCheckboxSkin(Root::CheckboxSkinType type, bool forceCreate = false);
    // An empty list is still a record: SkinableManager returns it and looks no further. Create one
    // only if it will be filled.
    std::shared_ptr<Sprites> GetAnimationSkin(Root::AnimationSkinType type, bool forceCreate = false);

    // Pictures
    /// A negative level asks for the icon before any upgrade. A missing icon is logged.
    Asset<engine::Sprite> GetIconForUpgrade(const std::string& uniqueId, int levelIndex) const;
    Asset<engine::Sprite> GetBoosterDefaultLockSprite() const { return boosterDefaultLockSprite; }
    Asset<engine::Sprite> GetBoosterShopGameplayIcon() const { return boosterShopGameplayIcon; }
    const Sprites& PayoutSpritesFlying() const { return payoutSpritesFlying; }
    /// A file name; empty when the level has no preview.
    std::string GetMinigamePreviewName(const std::string& levelID) const;

    // Scales on the world map
    float LevelButtonsDefaultScale() const { return _levelButtonsDefaultScale; }
    float DefaultLocationMarkerScale() const { return _defaultLocationMarkerScale; }
    float SelectedLocationMarkerScale() const { return _selectedLocationMarkerScale; }
    float CurrentLocationMarkerScale() const { return _currentLocationMarkerScale; }
    float LockedLocationMarkerScale() const { return _lockedLocationMarkerScale; }
    float UnlockedLocationMarkerScale() const { return _unlockedLocationMarkerScale; }

private:
    // Shared pointers let a widget keep its record and see later changes to it. Replacing a map
    // entry instead of changing the record would leave such widgets with the old one.
    template <class Type, class Record>
    using Records = std::map<Type, std::shared_ptr<Record>>;

    // The values here are defaults; Describe exposes the scales under the same names without the
    // underscore.
    float _levelButtonsDefaultScale = 0.8f;
    float _defaultLocationMarkerScale = 1;
    float _selectedLocationMarkerScale = 1;
    float _currentLocationMarkerScale = 1;
    float _lockedLocationMarkerScale = 1;
    float _unlockedLocationMarkerScale = 1;

    // Each kind has its own key type, so a button's type cannot be looked up among the panels by
    // mistake. A new kind needs a map here and a getter that calls Lookup.
    Records<Root::ButtonSkinType, Root::ButtonSkin> _buttonSkin;
    Records<Root::TextSkinType, Root::TextSkin> _textSkin;
    Records<Root::ImageSkinType, Root::ImageSkin> _imageSkin;
    Records<Root::PanelSkinType, Root::PanelSkin> _panelSkin;
    Records<Root::SliderSkinType, Root::SliderSkin> _sliderSkin;
    Records<Root::ScrollbarSkinType, Root::ScrollbarSkin> _scrollbarSkin;
    Records<Root::CheckboxSkinType, Root::CheckboxSkin> _checkboxSkin;
    // Maps to plain sprite lists, with no change flags: a record that exists always applies.
    Records<Root::AnimationSkinType, Sprites> _animationSkin;
};

/// A location's own skin, which overrides the game skin record by record.
class UILocationConfig : public UIConfig {};
