#pragma once

#include <string>
#include <vector>

/// A reader of outside text that must survive anything: no crash, no hang and no exception.
/// Both operations need a game that has reached its main menu.
struct FuzzTarget {
    static const std::vector<FuzzTarget>& All();
    /// Reads the input, and forgets what the game had to say about it.
    void Feed(const std::string& input) const;

    const char* name;
    std::vector<std::string> (*seeds)();
    void (*read)(const std::string& input);
};
