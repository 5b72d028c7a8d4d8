/*
 * Lays out the sprites of several sheets in rows on one page of fixed width and writes it as a
 * PNG. Symbols are read first, then rasterized in parallel, and only then arranged, because the
 * layout needs the finished bitmap sizes and gives the page its height. Drawing comes last and
 * uses the positions that the layout stored in the tiles.
 */
#include "bake/contact_sheet.h"

#include <algorithm>
#include <memory>
#include <numbers>

#include <cairo.h>

#include "bake/sheet.h"

namespace bake {
namespace {

constexpr int kWidth = 1600;
constexpr int kGap = 12;
constexpr int kCaptionHeight = 16;
constexpr int kCaptionSize = 12;
// An estimate per byte of the name, used for spacing only: a name of 10 letters reserves 70
// pixels, even under a sprite 30 wide.
constexpr int kCaptionLetterWidth = 7;
constexpr double kPivotRadius = 2.5;

struct Tile {
    Symbol symbol;
    engine::Bitmap bitmap;
    int x = 0;
    int y = 0;
};

/// Returns the height that the tiles take up.
int Arrange(std::vector<Tile>& tiles) {
    int x = kGap;
    int y = kGap;
    int bottom = kGap;
    for (Tile& tile : tiles) {
        const int width = std::max(tile.bitmap.width, int(tile.symbol.id.size()) * kCaptionLetterWidth);
        if (x + width + kGap > kWidth) {
            x = kGap;
            // The next row starts below the tallest tile so far, caption and gap included. A first
            // tile 100 high gives 12 + 100 + 16 + 12 = 140.
            y = bottom;
        }
        tile.x = x;
        tile.y = y;
        x += width + kGap;
        bottom = std::max(bottom, y + tile.bitmap.height + kCaptionHeight + kGap);
    }
    return bottom;
}

void DrawTile(cairo_t* cairo, Tile& tile) {
    engine::Bitmap& bitmap = tile.bitmap;
    cairo_set_source_rgb(cairo, 0.80, 0.76, 0.70);
    cairo_rectangle(cairo, tile.x, tile.y, bitmap.width, bitmap.height);
    cairo_fill(cairo);

    // The surface borrows the bitmap's pixels without copying them, so the tile must outlive its
    // use as a source. Destroying it below gives up just this reference; the context keeps its
    // own.
    cairo_surface_t* picture =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32,
                                            bitmap.width, bitmap.height, bitmap.width * 4);
    cairo_set_source_surface(cairo, picture, tile.x, tile.y);
    cairo_paint(cairo);
    cairo_surface_destroy(picture);

    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_move_to(cairo, tile.x, tile.y + bitmap.height + kCaptionSize);
    cairo_show_text(cairo, tile.symbol.id.c_str());

    // A pivot in the centre is the ordinary case and gets no dot. Pivots count y from the bottom,
    // the page from the top: (0.5, 0) lands on the middle of the lower edge.
    if (const auto [x, y] = tile.symbol.Pivot(); x != 0.5 || y != 0.5) {
        cairo_set_source_rgb(cairo, 1, 0, 1);
        // The caption leaves a current point behind, from which cairo_arc would add a line to the
        // circle.
        cairo_new_path(cairo);
        cairo_arc(cairo, tile.x + x * bitmap.width, tile.y + (1 - y) * bitmap.height, kPivotRadius, 0,
                  2 * std::numbers::pi);
        cairo_fill(cairo);
    }
}

}  // namespace

void WriteContactSheet(const fs::path& artFolder, const std::vector<fs::path>& sheets, double scale,
                       const fs::path& png) {
    std::vector<Tile> tiles;
    for (const fs::path& sheet : sheets) {
        for (Symbol& symbol : ReadSheet(artFolder, sheet)) tiles.emplace_back().symbol = std::move(symbol);
    }
    InParallel(tiles.size(), [&](size_t i) {
        const Symbol& symbol = tiles[i].symbol;
        // Limits a wide sprite to 1575 pixels: one 800 wide at scale 4 is drawn at about 1.97. The
        // spare pixel means that a width of 1576 still fits the row exactly.
        tiles[i].bitmap = Rasterize(symbol, std::min(scale, (kWidth - 2 * kGap - 1) / symbol.width));
    });

    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, Arrange(tiles)), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cairo.get(), 0.88, 0.85, 0.80);
    cairo_paint(cairo.get());
    cairo_set_font_size(cairo.get(), kCaptionSize);
    for (Tile& tile : tiles) DrawTile(cairo.get(), tile);
    if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(png.string() + ": cannot be written");
    }
}

}  // namespace bake
