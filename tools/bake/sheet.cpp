/*
 * Reads SVG sheets into self-contained symbols and draws these into bitmaps. ReadSheet fills one
 * Library per sheet, with the shared files first and the sheet last; sheets that are linked from
 * there are copied in under prefixed ids. MakeSymbol then gathers what a symbol refers to,
 * directly or through others, into a document of its own and works out its sizes. Rasterize needs
 * only that Symbol, so the Library may be gone by then.
 */
#include "bake/sheet.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include "bake/xml.h"

namespace bake {
namespace {

/// Art is drawn for 720 lines and baked for 1440.
constexpr double kDefaultDensity = 2;
// A data-unit of this value keeps the sizes as drawn. One of 50 doubles them, since the zoom is
// 100 / 50 = 2.
constexpr double kDefaultUnit = 100;
constexpr int kMaxSpriteSide = 8000;

// Reads exactly Count numbers, split by commas or spaces, so "0,0,64 32" passes for four. A
// missing or empty attribute gives nullopt and leaves the fallback to the caller; a wrong count or
// stray text throws.
template <size_t Count>
std::optional<std::array<double, Count>> Numbers(const XmlNode& element, const std::string& attribute) {
    std::string text = element.Attribute(attribute);
    if (text.empty()) return std::nullopt;
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream stream(text);
    std::array<double, Count> numbers{};
    for (double& number : numbers) stream >> number;
    // The first test catches too few numbers or a word among them. Only then does the second look
    // for anything left over, as in "1 2 3" where two are wanted.
    if (std::string rest; !stream || stream >> rest) {
        throw std::runtime_error(fmt::format("{}=\"{}\" of <{} id=\"{}\"> must be {} number(s)", attribute, text,
                                             element.name, element.Attribute("id"), Count));
    }
    return numbers;
}

double Number(const XmlNode& element, const std::string& attribute, double fallback) {
    return Numbers<1>(element, attribute).value_or(std::array{fallback})[0];
}

/// Everything that the symbols of one sheet can refer to. Later files override the ids of earlier ones.
class Library {
public:
    explicit Library(fs::path artFolder) : _artFolder(std::move(artFolder)) {}

    /// Returns the ids of the file's symbols, in order.
    std::vector<std::string> Add(const fs::path& file) {
        std::vector<std::string> symbols;
        try {
            std::set<std::string> seen;
            XmlNode root = XmlNode::Parse(ReadFile(file));
            if (const std::string unit = root.Attribute("data-unit"); !unit.empty()) {
                // try_emplace keeps a data-unit that the child already has, so the root's value is
                // only a default. It reaches the direct children, not deeper elements.
                for (XmlNode& child : root.children) child.attributes.try_emplace("data-unit", unit);
            }
            // Must come before Collect, which stores copies of the elements: links changed later
            // would not reach them.
            ImportLinkedSheets(root, file.parent_path());
            Collect(root, symbols, seen);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", file.filename().string(), error.what()));
        }
        return symbols;
    }

    const XmlNode& Find(const std::string& id) const {
        const auto found = _elements.find(id);
        if (found == _elements.end()) throw std::runtime_error(fmt::format("nothing has the id \"{}\"", id));
        return found->second;
    }

    /// The style sheets, the element and all that those refer to.
    std::string DefinitionsFor(const std::string& id) const {
        // One set serves the whole walk, so an element that both the styles and the symbol use is
        // written once.
        std::set<std::string> done;
        std::string definitions = _styles;
        for (const std::string& used : _usedByStyles) Append(used, done, definitions);
        Append(id, done, definitions);
        return definitions;
    }

private:
    // Finds ids in serialized XML: fill="url(#glow)" gives glow. The first pattern also matches
    // within xlink:href, and it relies on ToString putting values in double quotes.
    static std::vector<std::string> References(const std::string& xml) {
        std::vector<std::string> ids;
        for (const std::string_view opening : {"href=\"#", "url(#"}) {
            for (size_t at = xml.find(opening); at != std::string::npos; at = xml.find(opening, at)) {
                at += opening.size();
                ids.push_back(xml.substr(at, xml.find_first_of("\")", at) - at));
            }
        }
        return ids;
    }

    /// Turns each link into another sheet, "../cafe/room.svg#lamp", into one to a copy of that sheet.
    void ImportLinkedSheets(XmlNode& element, const fs::path& folder) {
        for (XmlNode& child : element.children) ImportLinkedSheets(child, folder);
        const std::string link = element.Attribute("href");
        const size_t hash = link.find('#');
        // A hash at 0 is a link within the same document, and a link without one names no element,
        // so both stay as they are.
        if (element.name != "use" || hash == 0 || hash == std::string::npos) return;
        element.attributes["href"] = "#" + Import(folder / link.substr(0, hash)) + link.substr(hash + 1);
    }

    /// Returns the prefix that keeps the sheet's ids, and those of the parts beside it, apart from all others.
    std::string Import(const fs::path& sheet) {
        // The prefix is registered before the sheet is read. Two sheets that link to each other
        // therefore find it on the way round instead of importing each other forever. The size is
        // taken before the insertion, so the first sheet gets "s0-" and the next "s1-".
        const auto [known, isNew] =
            _imports.try_emplace(sheet.lexically_normal(), fmt::format("s{}-", _imports.size()));
        // These references stay valid while nested imports add entries, because a std::map does
        // not move its elements.
        const auto& [path, prefix] = *known;
        if (!isNew) return prefix;

        std::vector<fs::path> files = SharedFilesOf(_artFolder, path);
        // ReadSheet has already added style.svg under its plain ids. Leaving it out here keeps its
        // ids out of the set too, so references to them are not prefixed and still find it.
        std::erase(files, _artFolder / "style.svg");
        files.push_back(path);
        std::vector<XmlNode> roots;
        std::set<std::string> ids;
        // Ids are gathered from all the files before any reference is changed, since a sheet may
        // refer to ids in the parts beside it.
        for (const fs::path& file : files) PrefixIds(roots.emplace_back(XmlNode::Parse(ReadFile(file))), prefix, ids);
        for (XmlNode& root : roots) {
            PrefixReferences(root, prefix, ids);
            ImportLinkedSheets(root, path.parent_path());
            std::vector<std::string> symbols;
            std::set<std::string> seen;
            Collect(root, symbols, seen);
        }
        return prefix;
    }

    static void PrefixIds(XmlNode& element, const std::string& prefix, std::set<std::string>& ids) {
        for (XmlNode& child : element.children) PrefixIds(child, prefix, ids);
        const std::string id = element.Attribute("id");
        if (id.empty()) return;
        ids.insert(id);
        element.attributes["id"] = prefix + id;
    }

    static void PrefixReferences(XmlNode& element, const std::string& prefix, const std::set<std::string>& ids) {
        for (XmlNode& child : element.children) PrefixReferences(child, prefix, ids);
        for (auto& [name, value] : element.attributes) {
            // With the prefix "s0-", "#lamp" becomes "#s0-lamp" and "url(#glow)" becomes
            // "url(#s0-glow)". A plain link has no closing bracket, and substr then simply runs to
            // the end of the value.
            const size_t at = name.ends_with("href") && value.starts_with('#') ? 0 : value.find("url(#");
            if (at == std::string::npos) continue;
            const size_t start = value.find('#', at) + 1;
            if (ids.contains(value.substr(start, value.find(')', start) - start))) value.insert(start, prefix);
        }
    }

    // Files every element that has an id, nested ones included, as a copy with its whole subtree.
    // Style elements are gathered whether or not they have an id, because their rules may apply to
    // any symbol. The seen set covers one file, so a repeat within it throws while a later file
    // may replace an id.
    void Collect(const XmlNode& element, std::vector<std::string>& symbols, std::set<std::string>& seen) {
        if (element.name == "style") {
            const std::string xml = element.ToString();
            _styles += xml;
            for (std::string& id : References(xml)) _usedByStyles.insert(std::move(id));
        }
        if (const std::string id = element.Attribute("id"); !id.empty()) {
            if (!seen.insert(id).second) throw std::runtime_error(fmt::format("the id \"{}\" is used twice", id));
            _elements[id] = element;
            if (element.name == "symbol") symbols.push_back(id);
        }
        for (const XmlNode& child : element.children) Collect(child, symbols, seen);
    }

    void Append(const std::string& id, std::set<std::string>& done, std::string& definitions) const {
        // Marking the id before following its references ends the walk when elements refer to each
        // other in a circle.
        if (!done.insert(id).second) return;
        // A copy, as the next step rewrites its <use> elements and the library must keep the
        // originals for other symbols.
        XmlNode element = Find(id);
        KeepOwnCoordinates(element);
        const std::string xml = element.ToString();
        definitions += xml;
        for (const std::string& used : References(xml)) Append(used, done, definitions);
    }

    /// Plain SVG stretches a symbol over the whole picture when its <use> gives no size, which nobody ever wants.
    void KeepOwnCoordinates(XmlNode& element) const {
        for (XmlNode& child : element.children) KeepOwnCoordinates(child);
        if (element.name != "use" || element.attributes.contains("width")) return;
        // Attribute gives an empty string for a missing key, so joining the two spellings yields
        // the one that is present.
        const std::string link = element.Attribute("href") + element.Attribute("xlink:href");
        if (!link.starts_with('#')) return;
        if (const auto box = Numbers<4>(Find(link.substr(1)), "viewBox")) {
            const auto [left, top, width, height] = *box;
            element.attributes["x"] = fmt::to_string(Number(element, "x", 0) + left);
            element.attributes["y"] = fmt::to_string(Number(element, "y", 0) + top);
            element.attributes["width"] = fmt::to_string(width);
            element.attributes["height"] = fmt::to_string(height);
        }
    }

    fs::path _artFolder;
    std::map<fs::path, std::string> _imports;
    std::map<std::string, XmlNode> _elements;
    // Symbols are clipped to their viewBox by default; this rule lets strokes and shadows reach
    // past it.
    std::string _styles = "<style>symbol{overflow:visible}</style>";
    std::set<std::string> _usedByStyles;
};

Symbol MakeSymbol(const Library& library, const std::string& id) {
    const XmlNode& element = library.Find(id);
    const auto box = Numbers<4>(element, "viewBox");
    if (!box || (*box)[2] <= 0 || (*box)[3] <= 0) throw std::runtime_error("it needs a viewBox with a size");
    const auto [left, top, width, height] = *box;
    const double density = Number(element, "data-density", kDefaultDensity);
    // The longer side decides: 4000 at density 2 makes exactly 8000 pixels and still passes.
    if (density <= 0 || std::max(width, height) * density > kMaxSpriteSide) {
        throw std::runtime_error(fmt::format("it must bake to between 1 and {} pixels a side", kMaxSpriteSide));
    }
    // The outer viewBox starts at 0 0 because the symbol's own viewBox already shifts its corner
    // there. Without an aspect ratio to keep, the picture fills a bitmap whose sides were rounded
    // up, with no empty strip.
    std::string document = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 {0} {1}" )"
        R"(preserveAspectRatio="none"><defs>{2}</defs><use href="#{3}" width="{0}" height="{1}"/></svg>)",
        width, height, library.DefinitionsFor(id), id);
    // The zoom changes lengths but not the pixel count. A data-unit of 50 turns a width of 40 into
    // 80 and a density of 2 into 1, which is 80 pixels either way.
    const double zoom = kDefaultUnit / Number(element, "data-unit", kDefaultUnit);
    // A data-unit of 0 makes the division infinite, which the isfinite test catches.
    if (!std::isfinite(zoom) || zoom <= 0) throw std::runtime_error("data-unit must be above 0");
    auto border = Numbers<4>(element, "data-border").value_or(std::array<double, 4>{});
    // Falls back to the border before either is zoomed, so both are scaled once.
    auto inside = Numbers<4>(element, "data-inside").value_or(border);
    for (double& side : border) side *= zoom;
    for (double& side : inside) side *= zoom;
    return {id,     left * zoom, top * zoom,     width * zoom,       height * zoom,
            border, inside,      density / zoom, std::move(document)};
}

}  // namespace

// The pivot is the drawing's origin when the box reaches left of it or above it, and the middle
// otherwise. SVG counts downwards, so the height is taken from the lower edge: left -16, top -48
// and size 32 by 64 give 16 / 32 = 0.5 and 16 / 64 = 0.25.
std::array<double, 2> Symbol::Pivot() const {
    if (left >= 0 && top >= 0) return {0.5, 0.5};
    return {-left / width, (top + height) / height};
}

bool IsSheet(const fs::path& artFolder, const fs::path& file) {
    return !fs::equivalent(file.parent_path(), artFolder) && !file.filename().string().starts_with('_');
}

std::vector<fs::path> SharedFilesOf(const fs::path& artFolder, const fs::path& sheet) {
    std::vector<fs::path> files;
    if (fs::exists(artFolder / "style.svg")) files.push_back(artFolder / "style.svg");
    for (const fs::path& file : FindFiles(sheet.parent_path(), ".svg")) {
        // FindFiles also descends into subfolders, whose parts do not belong to this sheet.
        if (file.parent_path() == sheet.parent_path() && !IsSheet(artFolder, file)) files.push_back(file);
    }
    return files;
}

std::vector<Symbol> ReadSheet(const fs::path& artFolder, const fs::path& sheet) {
    // Follows the work from the sheet to the symbol at hand, so the handler below can name where
    // an error arose.
    std::string place = sheet.string();
    try {
        Library library(artFolder);
        // The order decides whose ids win: the sheet is added last and can override the style file
        // and the parts.
        for (const fs::path& file : SharedFilesOf(artFolder, sheet)) library.Add(file);
        std::vector<Symbol> symbols;
        for (const std::string& id : library.Add(sheet)) {
            place = fmt::format("{}: symbol \"{}\"", sheet.string(), id);
            // A symbol whose id starts with an underscore becomes no sprite, but others can still
            // use it.
            if (!id.starts_with('_')) symbols.push_back(MakeSymbol(library, id));
        }
        return symbols;
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", place, error.what()));
    }
}

engine::Bitmap Rasterize(const Symbol& symbol, double density) {
    // Rounding up keeps a part of a pixel: a width of 33.5 at density 1 takes 34 pixels.
    engine::Bitmap bitmap(int(std::ceil(symbol.width * density)), int(std::ceil(symbol.height * density)));
    g_autoptr(GError) error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(symbol.document.data()),
                                                   symbol.document.size(), &error);
    if (handle) {
        // Cairo draws straight into the bitmap's memory without owning it, so the surface has to
        // be gone before the bitmap is handed on.
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                                CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
        cairo_t* cairo = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, double(bitmap.width), double(bitmap.height)};
        rsvg_handle_render_document(handle, cairo, &viewport, &error);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        g_object_unref(handle);
    }
    // Covers both a document that did not parse, for which the handle is null, and a failed
    // drawing. Throwing only here lets the cairo objects and the handle be released first.
    if (error) throw std::runtime_error(fmt::format("symbol \"{}\": {}", symbol.id, error->message));
    return bitmap;
}

}  // namespace bake
