/*
 * Finds the managers and hands them out, keeping what it found in engine services. Scene managers
 * go through `Find`, which holds a handle for each type and searches again when that handle is
 * empty. The player profile and the actor state manager are plain objects instead, built on first
 * request and owned here. For both of these, and for the reward manager, the object is stored
 * before its set-up runs, so set-up code that asks for it again gets the same object rather than
 * starting over.
 */
#include "core/m.h"

#include "engine/platform/key_value_store.h"

#include "core/event_manager.h"
#include "core/main_manager.h"
#include "core/scenes_manager.h"
#include "data/balance/balance_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/config/config_manager.h"
#include "data/download/download_manager.h"
#include "data/download/streaming_assets_manager.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/purchase_manager.h"
#include "economy/rewards/reward_manager.h"
#include "goals/daily/daily_tasks_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_manager.h"
#include "level/world/actors/actor_state_manager.h"
#include "level/world/actors/material_manager.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative_action_manager.h"
#include "profile/player_profile.h"
#include "profile/save_manager.h"
#include "profile/time_manager.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/theme_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/effects/vfx_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/language_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kSelectedSlotKey = "selectedSlot";

// Being a template, it gives each manager type a service entry of its own, so the handles cannot
// overwrite one another.
template <class T>
struct Kept {
    Handle<T> manager;
};

// Owns its objects; callers receive bare pointers and must not delete them. The flag is separate
// from the profile pointer because that pointer is already set while the slot is still being
// selected.
struct Created {
    std::unique_ptr<PlayerProfile> profile;
    bool isProfileReady = false;
    std::unique_ptr<ActorStateManager> actorStates;
};

template <class T>
Handle<T> Find() {
    // Taken by reference, so the assignment below updates the kept handle. A failed search leaves
    // it empty, which means that every call searches again until a manager turns up.
    Handle<T>& manager = engine::Service<Kept<T>>().manager;
    if (!manager) manager = engine::FindOfType<T>();
    return manager;
}

}  // namespace

Handle<MainManager> M::MM() { return Find<MainManager>(); }
Handle<EventManager> M::EM() { return Find<EventManager>(); }
Handle<DebugManager> M::DM() { return Find<DebugManager>(); }
// The leading `::` names the class; inside a member of `M`, the bare name would mean this
// function.
Handle<ScenesManager> M::ScenesManager() { return Find<::ScenesManager>(); }
Handle<ConfigManager> M::CFG() { return Find<ConfigManager>(); }
Handle<BalanceManager> M::BM() { return Find<BalanceManager>(); }
Handle<DownloadManager> M::DWM() { return Find<DownloadManager>(); }
Handle<StreamingAssetsManager> M::StreamingAssetsManager() { return Find<::StreamingAssetsManager>(); }
Handle<AssetBundlesManager> M::AssetBundlesManager() { return Find<::AssetBundlesManager>(); }
Handle<SaveManager> M::SaveManager() { return Find<::SaveManager>(); }
Handle<TimeManager> M::TimeManager() { return Find<::TimeManager>(); }
Handle<PurchaseManager> M::PurchaseManager() { return Find<::PurchaseManager>(); }
Handle<BoosterManager> M::BoosterManager() { return Find<::BoosterManager>(); }
Handle<DailyTasksManager> M::DailyTasksManager() { return Find<::DailyTasksManager>(); }
Handle<UIManager> M::UI() { return Find<UIManager>(); }
Handle<InputManager> M::IN() { return Find<InputManager>(); }
Handle<LangManager> M::LANG() { return Find<LangManager>(); }
Handle<LanguageManager> M::LGM() { return Find<LanguageManager>(); }
Handle<CameraManager> M::CM() { return Find<CameraManager>(); }
Handle<AudioManager> M::AM() { return Find<AudioManager>(); }
Handle<ThemeManager> M::TM() { return Find<ThemeManager>(); }
Handle<VFXManager> M::VFX() { return Find<VFXManager>(); }
Handle<LevelManager> M::LM() { return Find<LevelManager>(); }
Handle<MinigameManager> M::MGM() { return Find<MinigameManager>(); }
Handle<OrderManager> M::OM() { return Find<OrderManager>(); }
Handle<OperativeActionManager> M::OperativeActionManager() { return Find<::OperativeActionManager>(); }
Handle<MaterialManager> M::MAT() { return Find<MaterialManager>(); }
Handle<TutorialManager> M::TutorialManager() { return Find<::TutorialManager>(); }
Handle<HintManager> M::HM() { return Find<HintManager>(); }

Handle<RewardManager> M::RewardManager() {
    // Must be read before `Find`, which fills the same handle and would make every manager look
    // already known.
    const bool wasKept = engine::Service<Kept<::RewardManager>>().manager != nullptr;
    const Handle<::RewardManager> manager = Find<::RewardManager>();
    // Runs once for each manager found: later calls skip it, and a new manager that replaces a
    // destroyed one is initialised in its turn.
    if (manager && !wasKept) manager->Init();
    return manager;
}

PlayerProfile* M::PP() {
    Created& created = engine::Service<Created>();
    if (!created.profile) {
        // It is kept before its slot is selected, since selecting runs code that asks for it.
        created.profile = std::make_unique<PlayerProfile>();
        created.profile->SelectSlot(engine::Store().GetInt(kSelectedSlotKey));
        // Set last, so code that runs during the selection can already get the profile from `PP()`
        // while `IsPPInitialized()` still answers false.
        created.isProfileReady = true;
    }
    return created.profile.get();
}

// Asking does not create the profile, so this can be called before the tables that `PP()` needs
// are loaded.
bool M::IsPPInitialized() { return engine::Service<Created>().isProfileReady; }

ActorStateManager* M::ActorStateManager() {
    Created& created = engine::Service<Created>();
    if (!created.actorStates) {
        created.actorStates = std::make_unique<::ActorStateManager>();
        // Comes after the pointer is stored; a nested request during `Init` then finds it set and
        // does not build a second manager.
        created.actorStates->Init();
    }
    return created.actorStates.get();
}
