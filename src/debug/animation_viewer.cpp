/*
 * Shows a scrolling-free set of lists, one for each chosen actor and facing, with a slot for every
 * animation of the skeleton. Populate finds the actor's template, directly or through an asset
 * bundle, and AddList builds the list from it. Each added or removed list rewrites the stored
 * state, from which Start rebuilds the lists. Bundles loaded just for the viewer are kept apart
 * from those of the scene, so that clearing the viewer unloads only its own.
 */
#include "debug/animation_viewer.h"

#include "engine/animation/skeleton_data.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/bundles/asset_bundles_extensions.h"
#include "data/bundles/asset_bundles_manager.h"
#include "debug/animation_viewer_list.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/world/actors/actor.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

// Joins the stored names, so an actor name containing it would be split in two on restoring.
constexpr char kStoredListSeparator = '@';
constexpr const char* kViewerActorsFolder = "Actors";
// Displays are counted from 0, so 1 is the second.
constexpr int kSecondDisplay = 1;
/// What the tools camera fills the second display with, the viewer's own shade.
constexpr Color kSecondDisplayColour = Color::FromBytes(0x4a, 0x2c, 0x2a);

// Only values below Default are facings. An index outside that range, possible with a stored one,
// falls back to S.
Actor::SkeletonType FacingOfIndex(int index) {
    const bool isFacing = index >= 0 && index < static_cast<int>(Actor::SkeletonType::Default);
    return isFacing ? static_cast<Actor::SkeletonType>(index) : Actor::SkeletonType::S;
}

}  // namespace

void AnimationViewer::Describe(engine::Fields& fields) {
    InputView::Describe(fields);
    fields("listTemplate", _listTemplate);
    fields("slotTemplate", _slotTemplate);
    fields("listsParent", _listsParent);
    fields("populateButton", populateButton);
    fields("clearButton", clearButton);
    fields("changeScreenButton", changeScreenButton);
    fields("animationFilter", animationFilter);
    fields("skeletonDropdown", skeletonDropdown);
    fields("actorDropdown", actorDropdown);
}

void AnimationViewer::Start() {
    // Fetched before RestoreLists, because restoring can search these bundles straight away.
    actorsUsedInSceneAssetBundles = M::MM()->ActorsAssetBundles();
    animationFilter->onValueChanged.Subscribe(this, &AnimationViewer::FilterAnimations);
    populateButton->onClick.Subscribe(this,
                                      [this] { Populate(actorDropdown->SelectedText(), skeletonDropdown->Value()); });
    clearButton->onClick.Subscribe(this, &AnimationViewer::Clear);
    changeScreenButton->onClick.Subscribe(this, &AnimationViewer::ChangeScreen);
    for (const auto& actor : engine::Templates::LoadAll(kViewerActorsFolder))
        actorDropdown->AddOptions({actor->Name()});
    RestoreLists();
}

void AnimationViewer::Show() {
    M::IN()->SetView(this);
    SetActive(true);
    M::LM()->PauseGame(false);
}

void AnimationViewer::Hide() {
    M::IN()->ReturnToPreviousView();
    SetActive(false);
    // Show made the opposite call. With a pausing popup still open it is skipped, so that closing
    // the viewer does not set the game going underneath.
    if (!M::UI()->IsAnyPausingPopupOpen()) M::LM()->PauseGame(true);
}

void AnimationViewer::Populate(const std::string& actorName, int skeletonIndex) {
    // The cast to void drops the routine's handle, which lets this void method return in one
    // statement. The list may appear only after the bundle has loaded.
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) return void(StartRoutine(PopulateFromBundle(actorName, skeletonIndex)));
    const std::string path = fmt::format("{}/{}", kViewerActorsFolder, C::GetActorTemplateName(actorName));
    AddList(engine::Templates::Load(path), actorName, skeletonIndex);
}

// Takes the name by value, since the routine can outlive the caller's string while it waits for
// the bundle.
Routine AnimationViewer::PopulateFromBundle(std::string actorName, int skeletonIndex) {
    const std::string name = C::ASSET_BUNDLE_PREFIX + engine::ToLower(C::GetActorTemplateName(actorName));
    // The scene's bundles are tried first, then those the viewer has loaded before, and only then
    // is a new one requested.
    std::shared_ptr<AssetBundle> bundle = AssetBundlesExtensions::GetBundleByName(actorsUsedInSceneAssetBundles, name);
    if (!bundle) bundle = AssetBundlesExtensions::GetBundleByName(actorsUsedInViewerOnlyAssetBundles, name);
    if (!bundle) {
        const Ref<std::shared_ptr<AssetBundle>> loaded;
        co_await M::AssetBundlesManager()->GetBundleAsync(name, loaded);
        bundle = loaded.Value();
        // Only bundles loaded here join this list, as everything in it is unloaded by
        // UnloadAssets.
        if (bundle) actorsUsedInViewerOnlyAssetBundles.push_back(bundle);
    }
    AddList(bundle ? bundle->LoadAsset<engine::Object>(actorName) : nullptr, actorName, skeletonIndex);
}

void AnimationViewer::AddList(const engine::Object* actorTemplate, const std::string& actorName, int skeletonIndex) {
    // A missing template, a missing Actor and a missing skeleton all end in the one warning below,
    // before any list is made or stored.
    const Handle<Actor> actor = actorTemplate ? actorTemplate->GetComponent<Actor>() : nullptr;
    const auto skeleton = actor ? actor->GetSkeletonDataAsset(FacingOfIndex(skeletonIndex)) : nullptr;
    if (!skeleton) return DebugManager::LogWarning("No such skeleton for " + actorName);

    const Handle<AnimationViewerList> list = engine::Instantiate(_listTemplate, _listsParent);
    list->actorName = actorName;
    // Holds the index as text, because RestoreLists parses it back into a number.
    list->skeletonName = std::to_string(skeletonIndex);
    horizontalLists.push_back(list);
    for (const auto& animation : skeleton->animations) {
        const Handle<AnimationViewerSlot> slot = engine::Instantiate(_slotTemplate, list->contentTransform);
        slot->SetAnimation(skeleton, animation.name);
        slot->MeasureViewport();
        list->slots.push_back(slot);
    }
    StoreLists();
}

void AnimationViewer::FilterAnimations() {
    const std::string filter = engine::ToLower(animationFilter->GetText());
    for (const auto& list : horizontalLists) {
        // Slots are hidden and not removed, so a changed filter can bring them back. Both sides
        // are lower-cased, so case does not matter.
        for (const auto& slot : list->slots)
            slot->SetActive(engine::HasText(engine::ToLower(slot->animationName->GetText()), filter));
    }
}

// The list leaves horizontalLists before the store is written, or it would come back after a
// restart. Destroying comes last, while the pointer is still needed.
void AnimationViewer::DestroyViewerList(AnimationViewerList* list) {
    engine::RemoveFirst(horizontalLists, list);
    StoreLists();
    engine::Destroy(list->GetObject());
}

// Each call shortens horizontalLists, which ends the loop and leaves empty strings in the store.
void AnimationViewer::Clear() {
    while (!horizontalLists.empty()) DestroyViewerList(horizontalLists.back());
    // Comes after the lists are gone, as their slots show skeletons that may belong to these
    // bundles.
    UnloadAssets();
}

void AnimationViewer::UnloadAssets() {
    AssetBundlesExtensions::UnloadAssetBundlesFromList(actorsUsedInViewerOnlyAssetBundles);
}

// The checks come before the camera is touched, so a failure leaves it as it was. After a success
// the button is hidden, and nothing here switches back.
void AnimationViewer::ChangeScreen() {
    if (engine::Screen::DisplayCount() <= kSecondDisplay) return;
    const Handle<engine::Camera> toolsCamera = M::CM()->toolsCamera;
    if (!toolsCamera) return DebugManager::LogWarning("There is no tools camera to send to the second display");
    if (!engine::Screen::ActivateDisplay(kSecondDisplay))
        return DebugManager::LogWarning("The second display cannot be shown on");
    toolsCamera->targetDisplay = kSecondDisplay;
    toolsCamera->backgroundColor = kSecondDisplayColour;
    changeScreenButton->GetObject()->SetActive(false);
    DebugManager::Log("The tools camera shows on the second display");
}

void AnimationViewer::RestoreLists() {
    // Both strings are read before the first Populate, because adding a list overwrites them in
    // the store.
    const auto actors = engine::Split(engine::Store().GetString(C::VIEWER_ACTORS_KEY), kStoredListSeparator);
    const auto skeletons = engine::Split(engine::Store().GetString(C::VIEWER_SKELETONS_KEY), kStoredListSeparator);
    // Stops at the shorter of the two, so an actor without a matching index is ignored.
    for (size_t i = 0; i < std::min(actors.size(), skeletons.size()); ++i) {
        const std::optional<int> skeleton = engine::ParseInt(skeletons[i]);
        // Skips empty parts, such as one after a closing separator, and indices that are not
        // numbers.
        if (!actors[i].empty() && skeleton) Populate(actors[i], *skeleton);
    }
}

// Writes two parallel strings in the same order. Lists for actors Ann and Bob with indices 0 and 2
// become "Ann@Bob@" and "0@2@".
void AnimationViewer::StoreLists() const {
    std::string actors, skeletons;
    for (const auto& list : horizontalLists) {
        actors += list->actorName + kStoredListSeparator;
        skeletons += list->skeletonName + kStoredListSeparator;
    }
    engine::Store().SetString(C::VIEWER_ACTORS_KEY, actors);
    engine::Store().SetString(C::VIEWER_SKELETONS_KEY, skeletons);
}
