/*
 * Walks through the lines into which a text was wrapped and reports each break that follows
 * neither a blank nor a hyphen.
 */
#include "support/game/wrapped_words.h"

#include "engine/widgets/text.h"

std::vector<std::string> WordsBrokenIn(engine::Text& text) {
    const std::vector<std::string> lines = text.Lines();
    std::vector<std::string> broken;
    // The last line is left out, as no break follows it; adding one rather than subtracting also
    // keeps an empty list from wrapping around.
    for (size_t line = 0; line + 1 < lines.size(); ++line) {
        if (!lines[line].ends_with(' ') && !lines[line].ends_with('-'))
            broken.push_back(text.GetObject()->Path() + ": " + engine::Join(lines, " / "));
    }
    return broken;
}
