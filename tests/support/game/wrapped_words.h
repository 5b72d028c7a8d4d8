#pragma once

#include <string>
#include <vector>

namespace engine {
class Text;
}

/// The lines of a shown text that end inside a word, as "Cloudberr-" does before "y Junction"; a break after a blank
/// or at a hyphen of the text's own is between words.
std::vector<std::string> WordsBrokenIn(engine::Text& text);
