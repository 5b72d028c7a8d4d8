#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Byte ranges of a text inside which no line may be broken, beyond what the shaper forbids by itself: no line starts
/// with closing punctuation, a small kana, the long-vowel mark or an iteration mark, none ends with an opening bracket
/// or quote, a Korean word, everything between two blanks, is kept whole, and so are a number and its counter in
/// Japanese and Chinese, and a dash written twice. The ranges are sorted and do not overlap.
std::vector<std::pair<int, int>> UnbreakableSpans(std::string_view text);

/// Whether the text is in a script that puts no blanks between words, whose lines read best when they are balanced
/// rather than filled, so that the last line is not a character or two on its own.
bool BalancesLines(std::string_view text);

}  // namespace engine
