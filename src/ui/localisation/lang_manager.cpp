/*
 * Looks keys up in the loaded tables and follows conditional texts, link by link, until one yields
 * plain text. Changing the language starts a routine that reloads the tables, waits a frame and
 * then announces the change; a newer change stops the routine before it.
 */
#include "ui/localisation/lang_manager.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"

namespace {

constexpr std::string_view kFlagPrefix = "FLAG_";
constexpr const char* kInvalidFormat = "ERROR: INVALID FLAG PARSING FORMAT";
constexpr const char* kUnknownFlag = "ERROR: UNKNOWN FLAG";
constexpr const char* kInvalidLength = "ERROR: INVALID LENGTH WHILE PARSING FLAG";
/// Ends a chain of conditional texts that leads back to itself.
constexpr int kLongestChain = 16;

// Positions after splitting at spaces: "FLAG_PC ? a : b" gives five pieces, with "a" at 2 and "b"
// at 4.
enum Piece : size_t { kFlag, kQuestionMark, kKeyIfSet, kColon, kKeyIfClear, kPieceCount };

// An empty result means an unknown name, which ChosenKey must tell apart from a flag that is off.
std::optional<bool> FlagValue(std::string_view flag) {
    if (flag == "FLAG_TAP") return C::FLAG_TAP;
    if (flag == "FLAG_PC") return C::FLAG_PC;
    if (flag == "FLAG_MOBILE") return C::FLAG_MOBILE;
    if (flag == "FLAG_F2P") return C::IF_ENABLE_FREE_TO_PLAY;
    if (flag == "FLAG_F2P_MOBILE") return C::FLAG_MOBILE && C::IF_ENABLE_FREE_TO_PLAY;
    if (flag == "FLAG_PREMIUM_MOBILE") return C::FLAG_MOBILE && !C::IF_ENABLE_FREE_TO_PLAY;
    return std::nullopt;
}

std::string ErrorText(const char* text) { return C::IF_DEBUG_MODE ? text : ""; }

std::string ChosenKey(const std::vector<std::string>& pieces) {
    // The sizes are checked before the pieces are indexed, as the text may have been cut short
    // anywhere.
    if (pieces.size() <= kQuestionMark) return ErrorText(kInvalidLength);
    const bool asks = pieces[kQuestionMark] == "?";
    if (asks && pieces.size() <= kColon) return ErrorText(kInvalidLength);

    if (const std::optional<bool> holds = FlagValue(pieces[kFlag])) {
        const size_t chosen = *holds ? kKeyIfSet : kKeyIfClear;
        // "FLAG_PC ? a :" has four pieces: it yields "a" when the flag is set, but a length error
        // when it is clear, because index 4 does not exist.
        return chosen < pieces.size() ? pieces[chosen] : ErrorText(kInvalidLength);
    }
    if (!asks || pieces[kColon] != ":") return ErrorText(kInvalidFormat);
    // With all five pieces in place, only the flag's name can be at fault.
    return ErrorText(pieces.size() == kPieceCount ? kUnknownFlag : kInvalidLength);
}

}  // namespace

std::string LangManager::Item(std::string_view id) const {
    const bool hasTables = _translations || _commonTranslations;
    std::string key = engine::Trim(id);
    for (int link = 0; link < kLongestChain && !key.empty(); ++link) {
        const std::string* text = Find(key);
        // Once a table is set, a key found in neither is missing. Before that, the key itself is
        // still checked for flags, so a conditional id narrows down to one of its keys.
        if (!text && hasTables) break;
        std::string chosen;
        if (CheckForFlags(text ? *text : key, chosen)) {
            // If "a" has the text "FLAG_PC ? b : c" and the flag is set, the next round looks up
            // "b".
            key = engine::Trim(chosen);
        } else if (text) {
            return AddTranslationSigns(*text, C::IF_SHOW_TRANSLATION, C::TRANSLATION_SIGN);
        } else {
            break;
        }
    }
    // Reached by a missing or empty key and by a chain that used up its 16 links; the last key
    // reached stands in for the text.
    return AddTranslationSigns(key, !key.empty() && C::IF_SHOW_MISSING_TRANSLATION, C::MISSING_TRANSLATION_SIGN);
}

std::string LangManager::ReplaceInTranslation(std::string_view id, std::string_view marker,
                                              std::string_view newText) const {
    return ReplaceInText(Item(id), marker, newText);
}

std::string LangManager::ReplaceInText(std::string_view source, std::string_view marker, std::string_view newText) {
    return marker.empty() ? std::string(source) : engine::ReplaceAll(source, marker, newText);
}

std::string LangManager::AddTranslationSigns(const std::string& text, bool condition, const std::string& sign) {
    return condition ? sign + text + sign : text;
}

bool LangManager::CheckForFlags(const std::string& id, std::string& value) {
    const bool isConditional = id.starts_with(kFlagPrefix);
    value = isConditional ? ChosenKey(engine::Split(id, ' ')) : id;
    return isConditional;
}

void LangManager::ChangeLanguage(SupportedLanguages oldLanguage, SupportedLanguages newLanguage) {
    _change.Stop();
    _change = StartRoutine(Reload(oldLanguage, newLanguage));
}

const std::string* LangManager::Find(const std::string& key) const {
    // The pointer leads into a table and is invalid once that table is set again, so Item copies
    // the text at once.
    for (const std::optional<Table>* table : {&_translations, &_commonTranslations}) {
        if (!*table) continue;
        if (const auto found = (*table)->find(key); found != (*table)->end()) return &found->second;
    }
    return nullptr;
}

Routine LangManager::Reload(SupportedLanguages oldLanguage, SupportedLanguages newLanguage) {
    co_await M::MM()->LoadLangSheets();
    // Even when the tables were at hand, so that a change that is overtaken at once is never announced.
    co_await engine::NextFrame();
    // The flag is cleared only afterwards, so it is still set while the change is being announced.
    M::EM()->OnLanguageChanged(oldLanguage, newLanguage);
    isReloadingLanguage = false;
}
