/*
 * Gathers the game-wide switches, the language choice, folder paths and small helpers for files,
 * timeline parameters, object names and visibility on screen. The debug and online switches are
 * copied into the main configuration when there is one, while the language and the privacy answer
 * go to the engine's store. Managers are reached through M, and the remaining helpers mostly work
 * on their arguments alone.
 */
#include "core/c.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/download/custom_web_request.h"
#include "debug/debug_manager.h"
#include "publisher/publishing_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/localisation/language_config.h"

namespace {

std::string InDataFolder(const char* name) { return std::filesystem::path(engine::Files::DataFolder()) / name; }
std::string InPersistentFolder(const char* name) { return engine::Platform::PersistentDataFolder() / name; }

// Keeps the order of WorldCorners, which GetCornersVisibility unpacks as bottom left, top left,
// top right, bottom right. Without a camera the corners are taken to be screen points already.
std::array<Vec2, 4> ScreenCorners(const engine::RectTransform& rect, const engine::Camera* camera) {
    std::array<Vec2, 4> corners;
    std::ranges::transform(rect.WorldCorners(), corners.begin(), [camera](Vec3 corner) {
        return Vec2(camera ? camera->WorldToScreenPoint(corner) : corner);
    });
    return corners;
}

}  // namespace

void C::SetDebugMode(bool on) {
    IF_DEBUG_MODE = on;
    // The configuration may not be there yet; then only the switch changes.
    if (MainManager::Config) MainManager::Config->debugMode = on;
}

void C::SetOnlineMode(bool on) {
    IF_ONLINE_MODE = on;
    if (MainManager::Config) MainManager::Config->onlineMode = on;
}

// Changes the values in memory only: the stored language stays, and the language manager is not
// told. A new switch has to be added to the list by hand to be reset.
void C::ResetToDefaults() {
    for (bool* flag : {&IF_LOAD_ASSETS_FROM_BUNDLES, &IF_ENABLE_FREE_TO_PLAY, &IF_DEBUG_MODE, &IF_ONLINE_MODE,
                       &IF_ENABLE_ACHIEVEMENTS, &IF_ENABLE_COLLECTIBLES, &IF_ENABLE_SCENE_PREVIEW, &IF_SHOW_ENVIRONMENT,
                       &IF_SHOW_ONLY_STORY_JOURNAL, &IF_SHOW_SPLASHSCREEN, &IF_SHOW_MISSING_TRANSLATION,
                       &IF_SHOW_TRANSLATION, &RUN_METHOD_FROM_DEBUG}) {
        *flag = false;
    }
    for (std::string* text :
         {&COLLECTIBLES_REQUIRED_LEVEL, &MISSING_TRANSLATION_SIGN, &TRANSLATION_SIGN, &LOG_FILE_NAME})
        text->clear();
    LOADING_SCREEN_MIN_TIME = 0;
    LANGUAGE = SupportedLanguages::en;
}

void C::SetLanguage(SupportedLanguages language) {
    M::LANG()->isReloadingLanguage = true;
    // The old language is kept because ChangeLanguage needs both, and LANGUAGE already holds the
    // new one by the time it runs.
    const SupportedLanguages old = std::exchange(LANGUAGE, language);
    engine::Store().SetString(LANGUAGE_KEY, GetLanguageName(language));
    M::LANG()->ChangeLanguage(old, language);
}

// These names are what the store holds, so changing one makes a saved choice unreadable. The two
// Chinese variants are spelt out because an enumerator cannot contain a hyphen.
std::string C::GetLanguageName(SupportedLanguages language) {
    if (language == SupportedLanguages::zhHant) return "zh-Hant";
    if (language == SupportedLanguages::zhHans) return "zh-Hans";
    return engine::EnumName(language);
}

// Compares with what GetLanguageName gives, so "zh-Hant" is found but "zhHant" is not. An unknown
// or empty name gives the configured default.
SupportedLanguages C::GetLanguageByName(const std::string& languageName) {
    for (SupportedLanguages language : engine::EnumValues<SupportedLanguages>()) {
        if (GetLanguageName(language) == languageName) return language;
    }
    return M::CFG()->languageConfig->DefaultLanguage();
}

bool C::PRIVACY_POLICY_ACCEPTED() {
    // Where no policy is required this is true whatever the player has stored.
    return !M::CFG()->publishingManager->IfRequirePrivacyPolicy() || GetBoolPlayerPref(PRIVACY_POLICY_KEY);
}

void C::SetPrivacyPolicyAccepted(bool accepted) { SetBoolPlayerPref(PRIVACY_POLICY_KEY, accepted); }
// Only 1 counts as true; any other stored number reads as false.
bool C::GetBoolPlayerPref(const std::string& key) { return engine::Store().GetInt(key) == 1; }
void C::SetBoolPlayerPref(const std::string& key, bool value) { engine::Store().SetInt(key, value ? 1 : 0); }

std::string C::RESOURCES_PATH() { return InDataFolder("Resources"); }
std::string C::ASSET_BUNDLES_PATH() { return InDataFolder(ASSET_BUNDLES_DIR); }
std::string C::ASSET_BUNDLES_PATH_PC() { return InDataFolder(ASSET_BUNDLES_DIR_PC); }
std::string C::ASSET_BUNDLES_PATH_ANDROID() { return InDataFolder(ASSET_BUNDLES_DIR_ANDROID); }
// Unlike the other bundle folders, this one lies in the persistent folder.
std::string C::ASSET_BUNDLES_PATH_IOS() { return InPersistentFolder(ASSET_BUNDLES_DIR_IOS); }
std::string C::LOG_FILE_DIRECTORY() { return InPersistentFolder("log"); }
std::string C::BUILD_CONFIG_FILE_DIRECTORY() { return InPersistentFolder("config"); }

bool C::WriteToFile(const std::string& text, const std::string& directoryPath, const std::string& fileName,
                    bool append) {
    // Not looked at: if the folder cannot be made, the file does not open and the result is false.
    std::error_code seenOnOpening;
    std::filesystem::create_directories(directoryPath, seenOnOpening);
    std::ofstream file(std::filesystem::path(directoryPath) / fileName,
                       std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    // Flushed before the check, so that an error in writing out the buffer shows in the result.
    file << text << '\n' << std::flush;
    return file.good();
}

std::shared_ptr<CustomWebRequest> C::ReadFromFile(const std::string& path) {
    auto request = std::make_shared<CustomWebRequest>();
    request->Load(path, false);
    return request;
}

std::vector<std::string> C::ReadLinesFromFile(const std::string& filePath) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + filePath);
    // Read as binary and split at the line feed alone, so lines that end in a carriage return and
    // line feed keep the carriage return.
    return engine::Split(std::string(std::istreambuf_iterator(file), {}), '\n');
}

bool C::IsValidImageFile(const std::string& fileName) {
    // Endings are compared exactly, upper and lower case included.
    return std::ranges::any_of(SplashScreenImageFormats,
                               [&](std::string_view ending) { return fileName.ends_with(ending); });
}

std::string C::GetLocationNumber(const std::string& levelName) {
    // The part before the first underscore, padded to two digits: "3_forest" gives "03" and
    // "12_forest" gives "12". A part that is no number gives "00".
    return fmt::format("{:02}", engine::ParseInt(engine::Split(levelName, '_').front()).value_or(0));
}

void C::EscapeContent() { M::MM()->EscapeContent(); }

// Reads a name with parameters in brackets, and still takes the older form of parts split by a
// separator, with a warning for each. With the main parameter "clip", "Walk(speed=2, loop)" gives
// clip "Walk", speed "2" and loop as an empty text.
TimelineParams C::GetTimelineParams(const std::string& argString, const std::string& mainParamName) {
    const std::vector<std::string> obsoleteParts = engine::Split(argString, TIMELINE_SHEET_SEPARATOR);
    TimelineParams params{{mainParamName, obsoleteParts.front()}};
    for (const std::string& part : std::span(obsoleteParts).subspan(1)) {
        DebugManager::LogTimelineWarning("You are using obsolete way of setting timeline params: ",
                                         TIMELINE_SHEET_SEPARATOR + part);
        const std::vector<std::string> pair = engine::Split(part, ':');
        params.emplace(pair[0], pair.size() > 1 ? pair[1] : "");
    }

    // With both brackets made the same, one split yields the name, the inside and whatever
    // follows, which is ignored. A single piece means that there were no brackets, and the result
    // of the older form stands.
    const std::vector<std::string> pieces = engine::Split(engine::ReplaceAll(argString, ")", "("), '(');
    if (pieces.size() == 1) return params;
    // Replaces the value set at the start, which still had the brackets in it.
    params[mainParamName] = pieces[0];
    for (const std::string& entry : engine::Split(pieces[1], ',')) {
        const std::vector<std::string> pair = engine::Split(entry, '=');
        params.emplace(engine::Trim(pair[0]), pair.size() > 1 ? engine::Trim(pair[1]) : "");
    }
    return params;
}

// The value goes in as it stands, so a text must bring its own quotation marks.
std::string C::EncodeParam(const std::string& paramName, const std::string& paramValue) {
    return fmt::format("\"{}\": {},", paramName, paramValue);
}

std::string C::EncodeBuildConfig() {
    return "{" + EncodeParam("online", IF_ONLINE_MODE ? "true" : "false") +
           EncodeParam("debug", IF_DEBUG_MODE ? "true" : "false") + "}";
}

std::string C::ConcatStrings(const std::vector<std::string>& strings) { return engine::Join(strings, ""); }

std::string C::GetID(const engine::Object* obj) { return std::to_string(obj->InstanceId()); }
std::string C::GetID(const engine::Component* obj) { return std::to_string(obj->InstanceId()); }

// An empty name keeps the present one. With id 42, "Tree" becomes "Tree42", and
// GetDecustomizedName gives "Tree" again.
void C::CustomizeName(engine::Object* go, const std::string& name) {
    go->SetName((name.empty() ? go->Name() : name) + GetID(go));
}

std::string C::GetDecustomizedName(const engine::Object* go) {
    const std::string& name = go->Name();
    const std::string id = GetID(go);
    return name.ends_with(id) ? name.substr(0, name.size() - id.size()) : name;
}

// "Bear_02" gives "Bear"; a name without an underscore comes back whole.
std::string C::GetActorTemplateName(const std::string& name) { return name.substr(0, name.find('_')); }

void C::DestroyChildrenInParent(engine::Object* parentTransform) {
    // From last to first, so that the indexes still to come hold even if a child leaves the list
    // at once.
    for (int i = parentTransform->ChildCount() - 1; i >= 0; --i) engine::Destroy(parentTransform->Child(i));
}

// One answer for each corner, in the order of ScreenCorners. The area is the container if one is
// given, otherwise the whole screen.
std::array<bool, 4> C::GetCornersVisibility(engine::RectTransform* rectTransform, engine::Camera* camera,
                                            engine::RectTransform* containerRect) {
    engine::Rect area{{0, 0}, engine::Screen::Size()};
    if (containerRect) {
        const auto [bottomLeft, topLeft, topRight, bottomRight] = ScreenCorners(*containerRect, camera);
        // Two opposite corners describe the area, which takes the container to be upright on
        // screen.
        area = {bottomLeft, topRight};
    }
    std::array<bool, 4> visible{};
    std::ranges::transform(ScreenCorners(*rectTransform, camera), visible.begin(), [&](Vec2 point) {
        // The lower edges belong to the area and the upper ones do not: on a screen 1920 wide, x =
        // 0 is inside and x = 1920 is outside.
        return point.x >= area.min.x && point.x < area.max.x && point.y >= area.min.y && point.y < area.max.y;
    });
    return visible;
}

bool C::IsFullyVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera,
                           engine::RectTransform* containerRect) {
    return !engine::Contains(GetCornersVisibility(rectTransform, camera, containerRect), false);
}

// One corner inside is enough. Only corners are looked at, so a rectangle that reaches past the
// area on all sides does not count as visible.
bool C::IsVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera,
                      engine::RectTransform* containerRect) {
    return engine::Contains(GetCornersVisibility(rectTransform, camera, containerRect), true);
}
