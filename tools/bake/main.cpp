/*
 * Runs one of two jobs from the command line: baking a content folder into a data folder, or
 * drawing a contact sheet. Baking gathers the errors of art and tables and prints them together,
 * so bad art does not hide a bad table. Exceptions from either job end in the handler around main,
 * and both kinds of failure exit with EXIT_FAILURE.
 */
#include <cstdlib>
#include <iostream>

#include "bake/atlas.h"
#include "bake/contact_sheet.h"
#include "bake/sheet.h"
#include "bake/tables.h"

namespace {

using namespace bake;

constexpr std::string_view kUsage =
    "usage: bake CONTENT_FOLDER DATA_FOLDER            bakes art and tables\n"
    "       bake look SHEET_OR_FOLDER OUT.png [SCALE]  draws a contact sheet\n";

// The variable wins when it is set; otherwise the cache lies beside the data folder, so out/data
// gives out/bake_cache.
fs::path CacheFolder(const fs::path& data) {
    const char* shared = std::getenv("CLOUDBERRY_BAKE_CACHE");
    return shared ? fs::path(shared) : data.parent_path() / "bake_cache";
}

int Bake(const fs::path& content, const fs::path& data) {
    std::vector<std::string> errors = AtlasBaker(content / "art", data / "sprites", CacheFolder(data)).BakeAll();
    for (std::string& error : BakeTables(content / "tables", data / "GameSheets")) errors.push_back(std::move(error));
    for (const std::string& error : errors) std::cerr << "error: " << error << '\n';
    return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Climbs from the source itself towards the root until a folder holds style.svg. A relative path
// would run out of parents too early, so main passes a canonical one.
fs::path ArtFolderOf(const fs::path& source) {
    for (fs::path folder = source; folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::exists(folder / "style.svg")) return folder;
    }
    throw std::runtime_error(source.string() + ": is not inside an art folder");
}

int Look(const fs::path& source, const fs::path& png, double scale) {
    if (scale <= 0) throw std::runtime_error("the scale must be a number above 0");
    const fs::path art = ArtFolderOf(source);
    std::vector<fs::path> sheets = fs::is_directory(source) ? FindFiles(source, ".svg") : std::vector{source};
    std::erase_if(sheets, [&](const fs::path& file) { return !IsSheet(art, file); });
    WriteContactSheet(art, sheets, scale, png);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if ((words.size() == 3 || words.size() == 4) && words[0] == "look") {
        // canonical throws when the source does not exist. atof gives 0 for text that is no
        // number, which Look then refuses.
        return Look(fs::canonical(words[1]), words[2], words.size() == 4 ? std::atof(words[3].c_str()) : 1);
    }
    if (words.size() == 2) return Bake(words[0], words[1]);
    std::cerr << kUsage;
    return EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return EXIT_FAILURE;
}
