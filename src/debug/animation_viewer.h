#pragma once

#include "ui/input/input_view.h"

class AnimationViewerList;
class AnimationViewerSlot;
class AssetBundle;

namespace engine {
class Button;
class Dropdown;
class InputField;
}  // namespace engine

/// The developers' screen for looking through the actors' animations. While it is shown the game is paused and taps do
/// not reach the level. Its lists come back after a restart.
class AnimationViewer : public InputView {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();

    /// Adds a list of all animations of that facing of the actor.
    void Populate(const std::string& actorName, int skeletonIndex);
    void FilterAnimations();
    void DestroyViewerList(AnimationViewerList* list);
    void Clear();
    void UnloadAssets();
    /// Sends the tools camera to a second display, where the device has one.
    void ChangeScreen();

    Handle<engine::Button> populateButton, clearButton, changeScreenButton;
    Handle<engine::InputField> animationFilter;
    Handle<engine::Dropdown> skeletonDropdown, actorDropdown;
    std::vector<Handle<AnimationViewerList>> horizontalLists;

private:
    using Bundles = std::vector<std::shared_ptr<AssetBundle>>;

    void OnCreate() override { SetActive(false); }
    void Start() override;

    Routine PopulateFromBundle(std::string actorName, int skeletonIndex);
    void AddList(const engine::Object* actorTemplate, const std::string& actorName, int skeletonIndex);
    void RestoreLists();
    void StoreLists() const;

    Handle<AnimationViewerList> _listTemplate;
    Handle<AnimationViewerSlot> _slotTemplate;
    Handle<engine::Object> _listsParent;
    Bundles actorsUsedInViewerOnlyAssetBundles, actorsUsedInSceneAssetBundles;
};
