#include "bake/atlas.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "bake/sheet.h"

namespace bake {
namespace {

using engine::Bitmap;

/// Raise this when the same sources should bake to something else.
constexpr std::string_view kFormatVersion = "2";
/// Raise this when the same pictures should be laid out on the pages anew.
constexpr std::string_view kLayoutVersion = "2";
/// Raise this when the index should tell more of the same pictures.
constexpr std::string_view kIndexVersion = "2";
/// Below this alpha a pixel counts as clear: the faint fringe that smoothing leaves around a shape.
constexpr uint32_t kOpaqueAlpha = 8;
/// Large enough that a folder's pieces that are drawn together, such as a character's, share a page and so a draw
/// call; small enough for any graphics card of the last decade.
constexpr int kPageSide = 4096;
/// A sprite with more pixels than this gets a page of its own, so that it is in memory only while it is shown.
constexpr int kLargeSpritePixels = 800 * 800;
/// Each sprite's edge is repeated this far, so that shrinking it never mixes in a neighbour.
constexpr int kGutter = 4;

struct Entry {
    int CellWidth() const { return Padded(bitmap.width); }
    int CellHeight() const { return Padded(bitmap.height); }
    static int Padded(int side) { return (side + 3 * kGutter - 1) / kGutter * kGutter; }
    bool IsLarge() const {
        return bitmap.width * bitmap.height > kLargeSpritePixels || std::max(CellWidth(), CellHeight()) > kPageSide;
    }

    Symbol symbol;
    Bitmap bitmap;
    size_t page = 0;
    int x = 0;
    int y = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

Bitmap DrawOrRecall(const Symbol& symbol, const fs::path& cache) {
    const fs::path file = cache / Hash(fmt::format("{} {} {}", kFormatVersion, symbol.density, symbol.document));
    if (fs::exists(file)) {
        if (auto bitmap = Bitmap::Unpack(ReadFile(file))) return std::move(*bitmap);
    }
    Bitmap bitmap = Rasterize(symbol, symbol.density);
    WriteFile(file, bitmap.Pack());
    return bitmap;
}

/// Puts the entries on shelves, tallest first.
std::vector<PageSize> Pack(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::pair(!a.IsLarge(), a.CellHeight()) > std::pair(!b.IsLarge(), b.CellHeight());
    });
    std::vector<PageSize> pages;
    int x = 0;
    int y = 0;
    for (Entry& entry : entries) {
        if (x + entry.CellWidth() > kPageSide && !pages.empty()) {
            x = 0;
            y = pages.back().height;
        }
        if (pages.empty() || entry.IsLarge() || y + entry.CellHeight() > kPageSide) {
            pages.emplace_back();
            x = y = 0;
        }
        entry.page = pages.size() - 1;
        entry.x = x;
        entry.y = y;
        x += entry.CellWidth();
        pages.back() = {std::max(pages.back().width, x), std::max(pages.back().height, y + entry.CellHeight())};
    }
    return pages;
}

Bitmap ComposePage(size_t index, PageSize size, const std::vector<Entry>& entries) {
    Bitmap page(size.width, size.height);
    for (const Entry& entry : entries) {
        if (entry.page != index) continue;
        const Bitmap& sprite = entry.bitmap;
        for (int y = 0; y < entry.CellHeight(); ++y) {
            const int row = std::clamp(y - kGutter, 0, sprite.height - 1);
            for (int x = 0; x < entry.CellWidth(); ++x) {
                page.At(entry.x + x, entry.y + y) = sprite.At(std::clamp(x - kGutter, 0, sprite.width - 1), row);
            }
        }
    }
    return page;
}

/// The smallest area that holds every pixel of the sprite that shows; an empty one for a wholly clear sprite.
engine::PixelArea OpaqueArea(const Bitmap& bitmap) {
    int left = bitmap.width, top = bitmap.height, right = 0, bottom = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if ((bitmap.At(x, y) >> 24) < kOpaqueAlpha) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right <= left) return {};
    return {left, top, right - left, bottom - top};
}

std::string Describe(const Entry& entry) {
    const Symbol& symbol = entry.symbol;
    const engine::PixelArea opaque = OpaqueArea(entry.bitmap);
    return fmt::format(
        R"({}: {{"page": {}, "rect": [{}, {}, {}, {}], "size": [{}, {}], "pivot": [{}], "border": [{}], )"
        R"("inside": [{}], "opaque": [{}, {}, {}, {}]}})",
        JsonString(symbol.id), entry.page, entry.x + kGutter, entry.y + kGutter, entry.bitmap.width,
        entry.bitmap.height, symbol.width, symbol.height, fmt::join(symbol.Pivot(), ", "),
        fmt::join(symbol.border, ", "), fmt::join(symbol.inside, ", "), opaque.x, opaque.y, opaque.width,
        opaque.height);
}

std::string Index(const std::string& stamp, const std::vector<PageSize>& pages, const std::vector<Entry>& entries) {
    std::vector<std::string> sizes;
    for (const PageSize& page : pages) sizes.push_back(fmt::format("[{}, {}]", page.width, page.height));
    std::set<std::string> sprites;
    for (const Entry& entry : entries) sprites.insert(Describe(entry));
    return fmt::format("{{\"stamp\": \"{}\",\n\"pages\": [{}],\n\"sprites\": {{\n{}\n}}}}\n", stamp,
                       fmt::join(sizes, ", "), fmt::join(sprites, ",\n"));
}

void RemoveAtlas(const fs::path& folder) {
    fs::remove(folder / "atlas.json");
    for (size_t page = 0; fs::remove(folder / fmt::format("{}.page", page)); ++page) {
    }
}

}  // namespace

AtlasBaker::AtlasBaker(fs::path artFolder, fs::path outputFolder, fs::path cacheFolder)
    : _art(std::move(artFolder)), _output(std::move(outputFolder)), _cache(std::move(cacheFolder)) {}

std::vector<std::string> AtlasBaker::BakeAll() const {
    std::map<fs::path, std::vector<fs::path>> sheetsByFolder;
    for (const fs::path& file : FindFiles(_art, ".svg")) {
        if (IsSheet(_art, file)) sheetsByFolder[file.parent_path().lexically_relative(_art)].push_back(file);
    }
    for (const fs::path& index : FindFiles(_output, ".json")) {
        if (!sheetsByFolder.contains(index.parent_path().lexically_relative(_output))) RemoveAtlas(index.parent_path());
    }
    std::vector<std::string> errors;
    for (const auto& [folder, sheets] : sheetsByFolder) {
        try {
            BakeFolder(folder, sheets);
        } catch (const std::exception& error) {
            errors.emplace_back(error.what());
        }
    }
    return errors;
}

std::string AtlasBaker::Stamp(const std::vector<fs::path>& sheets) const {
    std::string sources = fmt::format("{} {} {}", kFormatVersion, kLayoutVersion, kIndexVersion);
    for (const fs::path& file : SharedFilesOf(_art, sheets.front())) sources += ReadFile(file);
    for (const fs::path& file : sheets) sources += ReadFile(file);
    return Hash(sources);
}

void AtlasBaker::BakeFolder(const fs::path& folder, const std::vector<fs::path>& sheets) const {
    const std::string stamp = Stamp(sheets);
    const fs::path index = _output / folder / "atlas.json";
    if (fs::exists(index) && ReadFile(index).find(stamp) != std::string::npos) return;

    std::vector<Entry> entries;
    std::set<std::string> ids;
    for (const fs::path& sheet : sheets) {
        for (Symbol& symbol : ReadSheet(_art, sheet)) {
            if (!ids.insert(symbol.id).second) {
                throw std::runtime_error(
                    fmt::format("{}: another sheet of the folder has the symbol \"{}\"", sheet.string(), symbol.id));
            }
            entries.emplace_back().symbol = std::move(symbol);
        }
    }
    InParallel(entries.size(), [&](size_t i) { entries[i].bitmap = DrawOrRecall(entries[i].symbol, _cache); });

    const std::vector<PageSize> pages = Pack(entries);
    RemoveAtlas(_output / folder);
    InParallel(pages.size(), [&](size_t i) {
        WriteFile(_output / folder / fmt::format("{}.page", i), ComposePage(i, pages[i], entries).Pack());
    });
    WriteFile(index, Index(stamp, pages, entries));
}

}  // namespace bake
