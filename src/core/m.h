#pragma once

#include "engine/engine.h"

class ActorStateManager;
class AssetBundlesManager;
class AudioManager;
class BalanceManager;
class BoosterManager;
class CameraManager;
class ConfigManager;
class DailyTasksManager;
class DebugManager;
class DownloadManager;
class EventManager;
class HintManager;
class InputManager;
class LangManager;
class LanguageManager;
class LevelManager;
class MainManager;
class MaterialManager;
class MinigameManager;
class OperativeActionManager;
class OrderManager;
class PlayerProfile;
class PurchaseManager;
class RewardManager;
class SaveManager;
class ScenesManager;
class StreamingAssetsManager;
class ThemeManager;
class TimeManager;
class TutorialManager;
class UIManager;
class VFXManager;

/// The way to every manager. A scene manager is looked up on first use and again once it has been destroyed; the
/// result is empty while no loaded scene has one.
class M {
public:
    // Application and data
    static Handle<MainManager> MM();
    static Handle<EventManager> EM();
    static Handle<DebugManager> DM();
    static Handle<::ScenesManager> ScenesManager();
    static Handle<ConfigManager> CFG();
    static Handle<BalanceManager> BM();
    static Handle<DownloadManager> DWM();
    static Handle<::StreamingAssetsManager> StreamingAssetsManager();
    static Handle<::AssetBundlesManager> AssetBundlesManager();

    // Profile and economy
    static Handle<::SaveManager> SaveManager();
    static Handle<::TimeManager> TimeManager();
    static Handle<::PurchaseManager> PurchaseManager();
    static Handle<::RewardManager> RewardManager();
    static Handle<::BoosterManager> BoosterManager();
    static Handle<::DailyTasksManager> DailyTasksManager();

    // Interface
    static Handle<UIManager> UI();
    static Handle<InputManager> IN();
    static Handle<LangManager> LANG();
    static Handle<LanguageManager> LGM();
    static Handle<CameraManager> CM();
    static Handle<AudioManager> AM();
    static Handle<ThemeManager> TM();
    static Handle<VFXManager> VFX();

    // The level
    static Handle<LevelManager> LM();
    static Handle<MinigameManager> MGM();
    static Handle<OrderManager> OM();
    static Handle<::OperativeActionManager> OperativeActionManager();
    static Handle<MaterialManager> MAT();
    static Handle<::TutorialManager> TutorialManager();
    static Handle<HintManager> HM();

    /// The player profile, created on first use with its stored slot selected. It needs the main tables.
    static PlayerProfile* PP();
    /// False until the first `PP()` has finished selecting the slot.
    static bool IsPPInitialized();
    static ::ActorStateManager* ActorStateManager();
};
