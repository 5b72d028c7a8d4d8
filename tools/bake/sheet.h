#pragma once

#include <array>
#include <optional>

#include "engine/render/bitmap.h"

#include "bake/files.h"

namespace bake {

/// One sprite of a sheet. Lengths are in SVG pixels.
struct Symbol {
    /// The pivot from the lower left corner, as a part of the size.
    std::array<double, 2> Pivot() const;

    std::string id;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::array<double, 4> border{};  ///< Left, top, right, bottom.
    /// Where the picture's own ground begins within the border, such as the page within a window's wood: the border's
    /// depth also holds the rounding of the corners. Left, top, right, bottom; the border itself when not given.
    std::array<double, 4> inside{};
    double density = 0;  ///< Baked pixels per SVG pixel.
    /// A whole SVG document that holds the symbol and only what it uses, so its hash changes only when its look may.
    std::string document;
};

/// The sprites of a sheet, which may use the art folder's style.svg and the "_*.svg" files beside it.
std::vector<Symbol> ReadSheet(const fs::path& artFolder, const fs::path& sheet);

/// False for the files that only hold things for sheets to use.
bool IsSheet(const fs::path& artFolder, const fs::path& file);
/// The files whose contents a sheet may use.
std::vector<fs::path> SharedFilesOf(const fs::path& artFolder, const fs::path& sheet);

engine::Bitmap Rasterize(const Symbol& symbol, double density);

}  // namespace bake
