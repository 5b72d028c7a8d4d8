#include "engine/render/line_breaks.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace engine {
namespace {

/// May not start a line.
constexpr std::u32string_view kClosing =
    U")]},.:;!?%"
    U"、。，．：；？！‼⁇⁈⁉）］｝〕〉》」』】〙〗〟’”｠»・･ー～〜‥…゠‐–゛゜ゝゞヽヾ々〻％‰℃°′″"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯｰ｡､｣";
/// May not end a line.
constexpr std::u32string_view kOpening = U"([{（［｛〔〈《「『【〘〖〝‘“｟«｢";

bool IsIn(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool IsSmallKatakanaExtension(char32_t c) { return c >= 0x31F0 && c <= 0x31FF; }

/// A word written in katakana is mostly a borrowed one, best kept on one line unless it is too long for that.
constexpr size_t kLongestKeptKatakanaWord = 8;

bool IsKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool IsSpaceless(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) ||                                                                  // kana
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||  // Han
           (c >= 0x0E00 && c <= 0x0E7F) ||                                                                  // Thai
           (c >= 0x0E80 && c <= 0x0EFF) ||                                                                  // Lao
           (c >= 0x1000 && c <= 0x109F) ||                                                                  // Myanmar
           (c >= 0x1780 && c <= 0x17FF);                                                                    // Khmer
}

bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19); }

/// Numbers written in Han characters, as in "九年" or "三杯", in Japanese and in both scripts of Chinese: "两杯" and
/// "兩杯", "一万" and "一萬", "一亿" and "一億".
constexpr std::u32string_view kHanNumerals = U"〇零一二三四五六七八九十百千万萬亿億两兩";

bool IsNumeral(char32_t c) { return IsDigit(c) || IsIn(kHanNumerals, c); }

bool IsHanOrKana(char32_t c) {
    return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

/// Written twice in a row, as one long mark.
constexpr std::u32string_view kDoubled = U"—―";

bool IsLineEnd(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool MustJoin(char32_t before, char32_t after) {
    if (IsLineEnd(before) || IsLineEnd(after) || IsBlank(before)) return false;
    // Korean breaks at blanks only: a number and the counter after it ("7명"), or a name in Latin letters and its
    // ending, are one word.
    const bool korean = (IsHangul(before) || IsHangul(after)) && !IsBlank(after);
    // So are a number and the counter or unit after it in Japanese and Chinese: "2番", "3つ", "12秒", "九年".
    const bool counted = IsNumeral(before) && IsHanOrKana(after);
    const bool doubled = before == after && IsIn(kDoubled, before);
    return IsIn(kClosing, after) || IsSmallKatakanaExtension(after) || IsIn(kOpening, before) || korean || counted ||
           doubled;
}

}  // namespace

std::vector<std::pair<int, int>> UnbreakableSpans(std::string_view text) {
    struct Character {
        char32_t code;
        int begin;
        int end;
    };
    std::vector<Character> characters;
    for (size_t at = 0; at < text.size();) {
        const int begin = int(at);
        const char32_t code = DecodeUtf8(text, at);
        characters.push_back({code, begin, int(at)});
    }

    // joined[i]: no break before character i.
    std::vector<bool> joined(characters.size());
    for (size_t i = 1; i < characters.size(); ++i) joined[i] = MustJoin(characters[i - 1].code, characters[i].code);
    for (size_t start = 0; start < characters.size();) {
        size_t end = start;
        while (end < characters.size() && IsKatakana(characters[end].code)) ++end;
        if (end > start && end - start <= kLongestKeptKatakanaWord)
            std::fill(joined.begin() + start + 1, joined.begin() + end, true);
        start = std::max(end, start + 1);
    }

    std::vector<std::pair<int, int>> spans;
    for (size_t i = 1; i < characters.size(); ++i) {
        if (!joined[i]) continue;
        if (joined[i - 1])
            spans.back().second = characters[i].end;
        else
            spans.emplace_back(characters[i - 1].begin, characters[i].end);
    }
    return spans;
}

bool BalancesLines(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const char32_t c = DecodeUtf8(text, at);
        if (IsSpaceless(c) || IsHangul(c)) return true;
    }
    return false;
}

}  // namespace engine
