/*
 * Loads language sprites, fonts, miniatures, the loading character and animator controllers. With
 * C::IF_LOAD_ASSETS_FROM_BUNDLES set, the bundle has to be open before its assets are loaded;
 * otherwise they come straight from the resources. The language and font routines move the old
 * bundle to a "previous" slot before opening the new one, so the old assets stay available until
 * the matching unload method is called.
 */
#include "engine/animation/animator_controller.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/config/config_manager.h"
#include "ui/effects/animator_helpers.h"
#include "ui/localisation/language_config.h"
#include "ui/localisation/language_manager.h"

namespace {

const std::string kLocalizationFolder = "Localization/";
constexpr const char* kMiniaturesFolder = "SceneMiniatures";
constexpr const char* kLoadingCharacter = "LoadingScreen/LoadingCharacter";
constexpr const char* kAnimatorsBundle = "ab_animators";

// The name is taken by value because the routine outlives the call that starts it. The slot must
// outlive the routine too: callers pass a member or a local of the routine that awaits this one.
// It is written only when the request has finished, and is overwritten even if no bundle came.
Routine OpenBundle(std::string bundleName, MainManager::Bundle* slot) {
    const Ref<MainManager::Bundle> bundle;
    co_await M::AssetBundlesManager()->RequestAssetBundle(bundleName, bundle);
    *slot = bundle.Value();
}

/// In the bundle variant there are none unless their bundle is open.
MainManager::Sprites LoadSprites(const std::string& folder, const MainManager::Bundle& bundle) {
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES && !bundle) return {};
    return engine::Resources::LoadAll<engine::Sprite>(folder);
}

void UnloadReplaced(MainManager::Bundle& previous, const MainManager::Bundle& current) {
    // If a switch ended on the same bundle, previous equals current and unloading it would take
    // away assets in use. The slot is cleared either way, so a second call does nothing.
    if (previous && previous != current) M::AssetBundlesManager()->UnloadAssetBundle(previous);
    previous = nullptr;
}

}  // namespace

Routine MainManager::RequestBundle(std::string bundleName, std::vector<Bundle>* keptIn) {
    // Opened into a local first, because the vector may grow during the wait and a pointer to one
    // of its elements would then dangle.
    Bundle bundle;
    co_await OpenBundle(bundleName, &bundle);
    if (bundle) keptIn->push_back(bundle);
}

Routine MainManager::GetLanguageSpritesRoutine(std::string languageName, Callback<Sprites> languageSpritesSetter) {
    // The lower-case name serves both the bundle name and the folder: "French" is loaded from
    // "Localization/french".
    const std::string language = engine::ToLower(languageName);
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) {
        // Must come before OpenBundle, which overwrites the slot. There is room for one old
        // bundle, so UnloadLanguageAssetBundle belongs between two switches.
        _previousLanguageAssetBundle = _languageAssetBundle;
        co_await OpenBundle(C::ASSET_BUNDLE_LANGUAGE_PREFIX + language, &_languageAssetBundle);
    }
    languageSpritesSetter(LoadSprites(kLocalizationFolder + language, _languageAssetBundle));
}

Routine MainManager::GetLanguageFontRoutine(SupportedLanguages language,
                                            Callback<Asset<engine::Font>> languageFontSetter) {
    const std::string fontName = M::CFG()->languageConfig->GetFontNameByLanguage(language);
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) {
        const std::string bundleName = engine::ToLower(C::ASSET_BUNDLE_FONT_PREFIX + fontName);
        _previousFontAssetBundle = _fontAssetBundle;
        if (fontName.empty()) {
            // Three cases: a language without a font name drops the bundle, one whose font is
            // already open keeps it, and any other opens a new one. In the second case previous
            // and current are the same bundle, which UnloadReplaced leaves open.
            _fontAssetBundle = nullptr;
        } else if (!_fontAssetBundle || _fontAssetBundle->Name() != bundleName) {
            co_await OpenBundle(bundleName, &_fontAssetBundle);
        }
    }
    // Without a font name the path below would be the bare localization folder, so nothing is
    // loaded and the setter receives null.
    const bool hasFont = C::IF_LOAD_ASSETS_FROM_BUNDLES ? _fontAssetBundle != nullptr : !fontName.empty();
    std::vector<Asset<engine::Font>> fonts;
    if (hasFont) fonts = engine::Resources::LoadAll<engine::Font>(kLocalizationFolder + fontName);
    languageFontSetter(fonts.empty() ? nullptr : fonts.front());
}

Routine MainManager::LoadLevelMiniaturesRoutine(Callback<Sprites> timelineSpritesSetter) {
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) {
        co_await OpenBundle(fmt::format("{}miniatures", C::ASSET_BUNDLE_SCENE_PREFIX), &_miniaturesAssetBundle);
    }
    timelineSpritesSetter(LoadSprites(kMiniaturesFolder, _miniaturesAssetBundle));
}

Routine MainManager::GetLoadingCharacterTemplate(Ref<Handle<engine::Object>> templateSetter) {
    Handle<engine::Object> character;
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) {
        Bundle bundle;
        co_await OpenBundle(C::ASSET_BUNDLE_LOADING_NAME, &bundle);
        if (bundle) character = bundle->LoadAsset<engine::Object>("loadingCharacter");
    } else {
        character = engine::Templates::Load(kLoadingCharacter);
    }
    // On failure the Ref keeps the value the caller gave it, so the caller has to check it.
    if (!character) co_return;
    engine::Templates::Keep(character);
    templateSetter.SetValue(character);
}

Asset<engine::AnimatorController> MainManager::GetAnimatorController(AnimatorSkinType skinType) {
    // LoadAnimatorSkinsAssetBundle only starts its routine and does not wait, so null is a normal
    // answer until the bundle has arrived.
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES && !_animatorSkinsAssetBundle) return nullptr;
    return engine::Resources::Load<engine::AnimatorController>(M::CFG()->animatorConfig->animatorSkins.at(skinType));
}

void MainManager::LoadAnimatorSkinsAssetBundle() {
    StartRoutine(OpenBundle(kAnimatorsBundle, &_animatorSkinsAssetBundle));
}
void MainManager::UnloadLanguageAssetBundle() { UnloadReplaced(_previousLanguageAssetBundle, _languageAssetBundle); }
void MainManager::UnloadFontAssetBundle() { UnloadReplaced(_previousFontAssetBundle, _fontAssetBundle); }
// Miniatures have no "previous" slot; comparing with null means that whichever bundle is held gets
// unloaded.
void MainManager::UnloadLevelMiniaturesAssetBundle() { UnloadReplaced(_miniaturesAssetBundle, nullptr); }
