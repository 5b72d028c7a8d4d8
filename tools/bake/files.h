#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path);
/// Creates the folder if need be. A reader sees the old bytes or the new ones, never a part.
void WriteFile(const fs::path& path, std::string_view bytes);
void WriteFileIfChanged(const fs::path& path, std::string_view bytes);

/// The files with the extension in the folder and all below it, sorted. A missing folder has none.
std::vector<fs::path> FindFiles(const fs::path& folder, std::string_view extension);

std::string Hash(std::string_view bytes);
std::string JsonString(std::string_view text);

/// Runs job(0) to job(count - 1) on a few threads, then throws the first error if there was one.
void InParallel(size_t count, const std::function<void(size_t)>& job);

}  // namespace bake
