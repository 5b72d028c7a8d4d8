/*
 * File, hashing, JSON and threading helpers for the bake tools. Failures surface as exceptions,
 * also from the worker threads, and files are replaced whole rather than rewritten in place.
 */
#include "bake/files.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <glib.h>

namespace bake {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // An empty file is no error and gives an empty string.
    return std::move(bytes).str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    constexpr int kMode = 0666;
    // The draft lies beside its target, so the rename stays on one file system and readers see the
    // old file or the complete new one. The random suffix keeps parallel writers of one path
    // apart.
    const fs::path draft = fmt::format("{}.{:08x}", path.string(), g_random_int());
    g_autoptr(GError) error = nullptr;
    if (!g_file_set_contents_full(draft.c_str(), bytes.data(), gssize(bytes.size()), G_FILE_SET_CONTENTS_NONE, kMode,
                                  &error)) {
        throw std::runtime_error(error->message);
    }
    fs::rename(draft, path);
}

void WriteFileIfChanged(const fs::path& path, std::string_view bytes) {
    // Leaves an unchanged file's modification time alone.
    if (!fs::exists(path) || ReadFile(path) != bytes) WriteFile(path, bytes);
}

std::vector<fs::path> FindFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    // Directory order is unspecified, and the atlas stamp hashes the sheets in this order.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Hash(std::string_view bytes) {
    g_autofree char* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA1, bytes.data(), gssize(bytes.size()));
    return digest;
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += {'\\', c};
        } else if (static_cast<unsigned char>(c) < ' ') {
            json += fmt::format("\\u{:04x}", int(c));
        } else {
            json += c;
        }
    }
    return json + '"';
}

void InParallel(size_t count, const std::function<void(size_t)>& job) {
    constexpr unsigned kMaxThreads = 4;
    std::atomic<size_t> next = 0;
    // hardware_concurrency may return 0, hence the lower bound.
    std::vector<std::future<void>> workers(std::clamp(std::thread::hardware_concurrency(), 1U, kMaxThreads));
    for (auto& worker : workers) {
        worker = std::async(std::launch::async, [&] {
            // The shared counter gives each index to one worker, so jobs need no lock if each
            // touches its own element only.
            for (size_t i = next++; i < count; i = next++) job(i);
        });
    }
    // Rethrows a job's exception. The remaining futures still wait for their threads when
    // destroyed, so the captured locals stay valid.
    for (auto& worker : workers) worker.get();
}

}  // namespace bake
