#pragma once

#include "engine/engine.h"
#include "engine/input/controls.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class CustomWebRequest;

enum class SupportedLanguages { en, pl, de, es, fr, it, nl, pt, ru, sv, id, ja, ko, th, vi, zhHant, zhHans, tr };

/// A cell's main value and its named arguments, by name.
using TimelineParams = std::map<std::string, std::string>;

/// The constants, switches and small helpers that the whole game shares.
class C {
public:
    using SupportedLanguages = ::SupportedLanguages;
    using Text = const char* const;

    // The build
    static inline bool IF_LOAD_ASSETS_FROM_BUNDLES = false;  // the bundle variant; set it before the first scene starts
    static constexpr bool IF_FORCE_STREAMING_ASSETS = false;
    static constexpr bool IS_RUNNING_ON_SWITCH = false;
    static constexpr bool FLAG_TAP = true;
    static constexpr bool FLAG_PC = false;
    static constexpr bool FLAG_MOBILE = true;
    static constexpr bool IF_SHOW_TIMELINE_WARNINGS = false;

    // Switches, copied from the main configuration at start-up
    static inline bool IF_ENABLE_FREE_TO_PLAY = false;
    static inline bool IF_DEBUG_MODE = false;   // change it with SetDebugMode
    static inline bool IF_ONLINE_MODE = false;  // change it with SetOnlineMode
    static inline bool IF_ENABLE_ACHIEVEMENTS = false;
    static inline bool IF_ENABLE_COLLECTIBLES = false;
    static inline bool IF_ENABLE_SCENE_PREVIEW = false;
    static inline bool IF_SHOW_ENVIRONMENT = false;
    static inline bool IF_SHOW_ONLY_STORY_JOURNAL = false;
    static inline bool IF_SHOW_SPLASHSCREEN = false;
    static inline bool IF_SHOW_MISSING_TRANSLATION = false;
    static inline bool IF_SHOW_TRANSLATION = false;
    static inline std::string COLLECTIBLES_REQUIRED_LEVEL;
    static inline std::string MISSING_TRANSLATION_SIGN;
    static inline std::string TRANSLATION_SIGN;
    static inline float LOADING_SCREEN_MIN_TIME = 0;
    /// Set while a developer command completes the level, so that rewards do not fly.
    static inline bool RUN_METHOD_FROM_DEBUG = false;

    // These keep the main configuration's own field in step.
    static void SetDebugMode(bool on);
    static void SetOnlineMode(bool on);
    /// Puts every switch, the language and the log's name back to what a fresh process has.
    static void ResetToDefaults();

    // Language
    static constexpr int kLanguageCount = static_cast<int>(SupportedLanguages::tr) + 1;
    static inline SupportedLanguages LANGUAGE = SupportedLanguages::en;  // change it with SetLanguage
    /// Stores the choice and has the translations reloaded.
    static void SetLanguage(SupportedLanguages language);
    /// The language's code, such as "en" or "zh-Hans".
    static std::string GetLanguageName(SupportedLanguages language);
    /// The language of a code, or the configured default.
    static SupportedLanguages GetLanguageByName(const std::string& languageName);

    // Settings in the key-value store
    static constexpr Text LANGUAGE_KEY = "LANGUAGE";
    static constexpr Text PRIVACY_POLICY_KEY = "PRIVACY_POLISY";
    static constexpr Text MUSIC_VOLUME_KEY = "MUSIC_VOLUME_KEY";
    static constexpr Text SOUND_VOLUME_KEY = "SOUND_VOLUME_KEY";
    static constexpr Text FULLSCREEN_KEY = "FULLSCREEN_KEY";
    static constexpr Text FIRST_LAUNCH_KEY = "FIRST_LAUNCH_KEY";
    static constexpr Text CONTINUE_AFTER_RESTART_KEY = "CONTINUE_AFTER_RESTART";
    static constexpr Text CONTINUE_SCENE_NAME_KEY = "CONTINUE_SCENE_NAME";
    static constexpr Text VIEWER_ACTORS_KEY = "VIEWER_ACTORS";
    static constexpr Text VIEWER_SKELETONS_KEY = "VIEWER_SKELETONS";
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
    static constexpr float DEFAULT_SOUND_VOLUME = 0.5f;
    static constexpr Text DEFAULT_PLAYER_NAME = "#blank_slot_name";
    /// Stored for the name that the game offered and the player took without typing: shown in the language of the
    /// moment, as the game's own word that it is.
    static constexpr Text OFFERED_PLAYER_NAME = "#offered_name";

    /// True as well when the publisher requires no policy.
    static bool PRIVACY_POLICY_ACCEPTED();
    static void SetPrivacyPolicyAccepted(bool accepted);
    static bool GetBoolPlayerPref(const std::string& key);
    static void SetBoolPlayerPref(const std::string& key, bool value);

    // Scenes and resources
    static constexpr Text FirstSceneName = "boot";
    static constexpr Text MainSceneName = "main";
    static constexpr Text SplashScreenSceneName = "splash";
    static constexpr Text SpawnedObjectsSceneName = "spawned_objects";
    static constexpr Text PREMIUM_CURRENCY_IMAGE_NAME = "diamond";
    static constexpr Text VIRTUAL_CURRENCY_IMAGE_NAME = "coin";
    static constexpr Text HEART_IMAGE_PATH = "heart_timer";
    static constexpr Text CURRENCY_IMAGE_PATH = "F2P";
    static constexpr Text TIMELINE_EVENT_AWARD_IMAGE_PATH = "TimelineRewards";
    static constexpr Text SETTINGS_PATH = "Settings";
    static constexpr Text ASSET_BUNDLES_SETTINGS = "AssetBundlesSettings";
    static constexpr Text BUILD_INFO_SETTINGS = "BuildInfo";
    static constexpr std::array<std::string_view, 2> SplashScreenImageFormats = {".png", ".jpg"};
    static constexpr Text ANIMATION_EAT = "eat";
    static constexpr Text ANIMATION_DRINK = "drink";
    static constexpr Text ANIMATION_READ = "read";

    // Asset bundles
    static constexpr Text ASSET_BUNDLE_PREFIX = "ab_";
    static constexpr Text ASSET_BUNDLE_THEME_PREFIX = "ab_theme_";
    static constexpr Text ASSET_BUNDLE_SCENE_PREFIX = "ab_scene_";
    static constexpr Text ASSET_BUNDLE_LANGUAGE_PREFIX = "ab_language_";
    static constexpr Text ASSET_BUNDLE_FONT_PREFIX = "ab_font_";
    static constexpr Text ASSET_BUNDLE_LOADING_NAME = "ab_loading";
    static constexpr Text ASSET_BUNDLES_DIR_PC = "WindowsAssetBundles";
    static constexpr Text ASSET_BUNDLES_DIR_ANDROID = "AndroidAssetBundles";
    static constexpr Text ASSET_BUNDLES_DIR_IOS = "iOSAssetBundles";
    static constexpr Text ASSET_BUNDLES_DIR = ASSET_BUNDLES_DIR_ANDROID;

    // Folders and files
    static std::string RESOURCES_PATH();
    static std::string ASSET_BUNDLES_PATH();
    static std::string ASSET_BUNDLES_PATH_PC();
    static std::string ASSET_BUNDLES_PATH_ANDROID();
    static std::string ASSET_BUNDLES_PATH_IOS();
    static std::string LOG_FILE_DIRECTORY();
    static inline std::string LOG_FILE_NAME;  // empty until start-up names the log
    static std::string BUILD_CONFIG_FILE_DIRECTORY();
    static constexpr Text BUILD_CONFIG_FILE_NAME = "build_config.json";

    /// Writes the text and a line feed, creating the folder and the file as needed. False when that failed.
    static bool WriteToFile(const std::string& text, const std::string& directoryPath, const std::string& fileName,
                            bool append);
    /// Starts reading a local file; poll the request until it is done.
    static std::shared_ptr<CustomWebRequest> ReadFromFile(const std::string& path);
    static std::vector<std::string> ReadLinesFromFile(const std::string& filePath);
    static bool IsValidImageFile(const std::string& fileName);

    // Levels
    static constexpr Text SINGLEPLAYER_LEVEL_TAG = "TM";
    static constexpr Text MULTIPLAYER_LEVEL_TAG = "MP";
    static constexpr Text MYSTERY_LOCATION_TAG = "ML";
    static constexpr Text CUTSCENE_TAG = "CS";
    static constexpr Text TUTORIAL_TAG = "TU";
    static constexpr int EASY_DIFFICULTY = 0;
    static constexpr int MEDIUM_DIFFICULTY = 1;
    static constexpr int HARD_DIFFICULTY = 2;
    static constexpr int REPLAY_DIFFICULTY = 3;
    static constexpr Text INTRO_NUMBER_NAME = "Intro";
    static constexpr Text OUTRO_NUMBER_NAME = "Outro";
    static constexpr Text CREDITS_NUMBER_NAME = "Credits";

    /// The location of a level id with at least two digits: "7_3" gives "07".
    static std::string GetLocationNumber(const std::string& levelName);

    // Layout and timing
    static constexpr int PIXEL_PER_UNIT = 100;
    static constexpr int BASE_SCENE_SIZE_X = 2048;
    static constexpr int BASE_SCENE_SIZE_Y = 1024;
    static constexpr int MIN_SCENE_SIZE_X = 1885;
    static constexpr int MIN_SCENE_SIZE_Y = 950;
    static constexpr int HUD_VERTICAL_SIZE_X = 106;
    static constexpr int MAX_HUD_HORRIZONTAL_SIZE_Y = 160;
    static constexpr int MIN_HUD_HORRIZONTAL_SIZE_Y = 108;
    static constexpr int REFERENCE_RESOLUTION_SIZE_X = 2048;
    static constexpr int REFERENCE_RESOLUTION_SIZE_Y = 1152;
    static constexpr float MIN_SUPPORTED_ASPECT = 1.25f;
    static constexpr float CUTSCENE_ZOOM_TIME = 1;
    static constexpr float FADE_TIME = 0.1f;
    static constexpr int RAYCAST_ACCESSOR_LAYER_INDEX = 12;

    // The back key
    static constexpr engine::Key escapeKeyCode = engine::Key::Escape;
    static void EscapeContent();

    // Arguments in the cells of scripts
    static constexpr char TIMELINE_SHEET_SEPARATOR = '@';
    static constexpr char ORDER_SEQUENCE_SEPARATOR = '&';
    static constexpr char CSV_SEPARATOR = ';';
    static constexpr Text SKELETON_ID = "skl";
    static constexpr Text SKIN_ID = "skn";
    static constexpr Text SPEED_ID = "spd";
    static constexpr Text BUBBLE_ID = "bbl";
    static constexpr Text BUBBLE_TIP_ID = "btp";
    static constexpr Text SLOT_ID = "slt";
    static constexpr Text ATTACHMENT_ID = "atc";
    static constexpr Text FLIP_ID = "flp";
    static constexpr Text DONT_LOOP_ID = "dlp";
    static constexpr Text AMBIENT_ID = "amb";
    static constexpr Text STOP_ID = "stp";
    static constexpr Text POPUP_ID = "pop";
    static constexpr Text DIRECTION_ID = "dir";
    static constexpr Text AUTOCLOSE_BUBBLE_ID = "acb";
    static constexpr Text PROGRESS_FRAME_ID = "pgf";
    static constexpr Text SPEECH_VISUALS_ID = "vsl";
    static constexpr Text KEY_ID = "key";
    static constexpr Text TARGET_ID = "tgt";
    static constexpr Text RENEWABLE_ID = "rnw";
    static constexpr Text DIALOG_ID = "dlg";
    static constexpr Text FACTORY_ID = "fac";
    static constexpr Text ORDER_BUBBLE_TYPE_ID = "obt";
    static constexpr Text HINT_MANAGER_IGNORE = "igh";
    static constexpr Text IDLE_ANIMATION_IGNORE = "igi";
    static constexpr Text IGNORE_CLICKS_IN_MOVEMENT = "igc";
    static constexpr Text ROTATION_ID = "rot";
    static constexpr Text DONT_USE_BUBBLE_TIP_ID = "dtp";
    static constexpr Text ARROW_POINT_ID = "apt";
    static constexpr Text AWAITED_OBJECT_ID = "obj";
    /// The arguments above, each of which one event or another reads.
    static constexpr Text TIMELINE_ARGUMENT_IDS[] = {SKELETON_ID,
                                                     SKIN_ID,
                                                     SPEED_ID,
                                                     BUBBLE_ID,
                                                     BUBBLE_TIP_ID,
                                                     SLOT_ID,
                                                     ATTACHMENT_ID,
                                                     FLIP_ID,
                                                     DONT_LOOP_ID,
                                                     AMBIENT_ID,
                                                     STOP_ID,
                                                     POPUP_ID,
                                                     DIRECTION_ID,
                                                     AUTOCLOSE_BUBBLE_ID,
                                                     PROGRESS_FRAME_ID,
                                                     SPEECH_VISUALS_ID,
                                                     KEY_ID,
                                                     TARGET_ID,
                                                     RENEWABLE_ID,
                                                     DIALOG_ID,
                                                     FACTORY_ID,
                                                     ORDER_BUBBLE_TYPE_ID,
                                                     HINT_MANAGER_IGNORE,
                                                     IDLE_ANIMATION_IGNORE,
                                                     IGNORE_CLICKS_IN_MOVEMENT,
                                                     ROTATION_ID,
                                                     DONT_USE_BUBBLE_TIP_ID,
                                                     ARROW_POINT_ID,
                                                     AWAITED_OBJECT_ID};

    /// Reads "main(key=value, flag)", or the obsolete "main@key:value@flag". The main value is stored under
    /// `mainParamName`; of two arguments of one name the first counts.
    static TimelineParams GetTimelineParams(const std::string& argString, const std::string& mainParamName);

    // Tolerant readers of saved JSON. A missing member gives the default silently, one of the wrong kind with a log.
    /// The text's top-level object, or a null value when it is anything else.
    static engine::Json DeserializeJson(const std::string& json);
    /// T is bool, int, std::string or, for an object, engine::Json.
    template <class T>
    static T GetValue(const engine::Json& json, const std::string& value, T defaultValue = T());
    /// T is int or std::string. One item of the wrong kind empties the list.
    template <class T>
    static std::vector<T> GetListWhithValuesOf(const engine::Json& json, const std::string& value);

    static std::string EncodeParam(const std::string& paramName, const std::string& paramValue);
    static std::string EncodeBuildConfig();
    static std::string ConcatStrings(const std::vector<std::string>& strings);

    // Names that tell the copies of a template apart
    static std::string GetID(const engine::Object* obj);
    static std::string GetID(const engine::Component* obj);
    /// Renames the object, unless `name` is empty, and appends its id.
    static void CustomizeName(engine::Object* go, const std::string& name = {});
    static std::string GetDecustomizedName(const engine::Object* go);
    /// "Chef_2" gives "Chef".
    static std::string GetActorTemplateName(const std::string& name);

    // Lists and hierarchies
    template <class T>
    static Handle<T> FindActiveListElement(std::vector<Handle<T>>& list, bool clearNulls = false) {
        if (clearNulls) std::erase_if(list, [](const Handle<T>& element) { return !element; });
        return FindFirst(list, [](const T& element) { return element.GetObject()->IsActive(); });
    }
    template <class T>
    static Handle<T> FindActiveListElementByName(const std::vector<Handle<T>>& list, const std::string& name) {
        return FindFirst(list,
                         [&](const T& element) { return element.Name() == name && element.GetObject()->IsActive(); });
    }
    template <class T>
    static Handle<T> FindListElementByName(const std::vector<Handle<T>>& list, const std::string& name) {
        return FindFirst(list, [&](const T& element) { return element.Name() == name; });
    }
    template <class T>
    static Handle<T> GetEnabledComponent(engine::Object* go) {
        return FindFirst(go->GetComponents<T>(), [](const T& component) { return component.IsEnabled(); });
    }
    /// The key's position in an ordered dictionary, or -1.
    template <class Dictionary, class Key>
    static int IndexOfKey(const Dictionary& dictionary, const Key& key) {
        int index = 0;
        for (const auto& entry : dictionary) {
            if (entry.first == key) return index;
            ++index;
        }
        return -1;
    }
    static void DestroyChildrenInParent(engine::Object* parentTransform);

    // Whether a rectangle's corners are inside `containerRect`, or on the screen when that is null.
    static std::array<bool, 4> GetCornersVisibility(engine::RectTransform* rectTransform, engine::Camera* camera,
                                                    engine::RectTransform* containerRect = nullptr);
    static bool IsFullyVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera,
                                   engine::RectTransform* containerRect = nullptr);
    static bool IsVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera,
                              engine::RectTransform* containerRect = nullptr);

private:
    template <class T, class Test>
    static Handle<T> FindFirst(const std::vector<Handle<T>>& list, Test test) {
        for (const Handle<T>& element : list) {
            if (element && test(*element)) return element;
        }
        return {};
    }
};
