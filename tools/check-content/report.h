#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

/// The mistakes found, each as "file:line: what", in the order in which they were found.
class Report {
public:
    /// `line` is the line in the file as an author sees it, from 1; 0 when the mistake is the file's as a whole.
    void Add(const fs::path& file, int line, const std::string& what);

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
};

/// What the game has reported since the last call: its errors and warnings about content, and faults.
std::vector<std::string> TakeGameMessages();
