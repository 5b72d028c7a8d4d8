#pragma once

#include <string>
#include <string_view>

/// A level id such as "12_3b", taken apart.
struct LevelId {
    /// A text of any other shape gives an id that is not valid.
    static LevelId Parse(std::string_view text);
    /// The number in a location name such as "12_Harbour", or -1.
    static int LocationOfName(std::string_view locationName);
    /// Additional levels carry a lower-case letter. Only the free-to-play edition has them.
    static bool IsAdditional(std::string_view text);

    bool IsValid() const { return location >= 0; }
    int Number() const;
    /// What names the level within its location's documents: "3b".
    std::string Key() const { return number + letter; }

    int location = -1;
    std::string number;  // as written, with any leading zeros
    std::string letter;
};
