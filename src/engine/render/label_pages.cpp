#include "engine/render/label_pages.h"

#include "engine/render/texture.h"

namespace engine {
namespace {

/// Each picture has a clear pixel around it, so that drawing it smoothed never takes in a neighbour's edge.
constexpr int kPadding = 1;
/// Shelves are this many pixels apart in height, so that labels of about one size share them.
constexpr int kShelfStep = 8;
/// How much higher than a picture a shelf that is in use may be and still take it.
constexpr int kShelfSlack = 16;

}  // namespace

/// One texture, cut into shelves across its whole width; each shelf knows which stretches of it are free. A shelf
/// that empties joins the empty ones beside it, and an empty shelf is cut to the height that it is taken for, so that
/// labels that come and go in all sizes leave no unusable gaps behind.
class LabelPages::Page {
public:
    Page() : texture(Texture::FromBitmap(Bitmap(kPageSide, kPageSide))) {}

    std::optional<PixelArea> Take(int width, int height) {
        const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
        Shelf* best = nullptr;
        size_t bestSpan = 0;
        for (Shelf& shelf : _shelves) {
            if (shelf.height < height || shelf.height > shelfHeight + kShelfSlack || shelf.IsEmpty()) continue;
            if (best && best->height <= shelf.height) continue;
            for (size_t span = 0; span < shelf.free.size(); ++span) {
                if (shelf.free[span].to - shelf.free[span].from < width) continue;
                best = &shelf;
                bestSpan = span;
                break;
            }
        }
        if (!best) best = EmptyShelf(shelfHeight);
        if (!best) return std::nullopt;
        Span& span = best->free[bestSpan];
        const PixelArea area{span.from, best->y, width, height};
        span.from += width;
        if (span.from == span.to) best->free.erase(best->free.begin() + std::ptrdiff_t(bestSpan));
        ++_slots;
        return area;
    }

    void Give(const PixelArea& area) {
        const auto shelf =
            std::find_if(_shelves.begin(), _shelves.end(), [&](const Shelf& each) { return each.y == area.y; });
        if (shelf == _shelves.end()) return;
        std::vector<Span>& free = shelf->free;
        auto next = std::find_if(free.begin(), free.end(), [&](const Span& span) { return span.from > area.x; });
        next = free.insert(next, {area.x, area.x + area.width});
        if (next + 1 != free.end() && next->to == (next + 1)->from) {
            next->to = (next + 1)->to;
            free.erase(next + 1);
        }
        if (next != free.begin() && (next - 1)->to == next->from) {
            (next - 1)->to = next->to;
            free.erase(next);
        }
        --_slots;
        if (!shelf->IsEmpty()) return;
        auto first = shelf;
        while (first != _shelves.begin() && (first - 1)->IsEmpty()) --first;
        auto last = shelf + 1;
        while (last != _shelves.end() && last->IsEmpty()) ++last;
        first->height = (last - 1)->y + (last - 1)->height - first->y;
        _shelves.erase(first + 1, last);
        if (_shelves.back().IsEmpty()) _shelves.pop_back();
    }

    bool IsEmpty() const { return _slots == 0; }

    Asset<Texture> texture;

private:
    struct Span {
        int from;
        int to;
    };

    struct Shelf {
        bool IsEmpty() const { return free.size() == 1 && free[0].from == 0 && free[0].to == kPageSide; }

        int y;
        int height;
        std::vector<Span> free;
    };

    /// The lowest empty shelf that is high enough, cut down to that height, or a new one below the others.
    Shelf* EmptyShelf(int height) {
        auto best = _shelves.end();
        for (auto shelf = _shelves.begin(); shelf != _shelves.end(); ++shelf) {
            if (shelf->IsEmpty() && shelf->height >= height && (best == _shelves.end() || shelf->height < best->height))
                best = shelf;
        }
        if (best == _shelves.end()) {
            const int bottom = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
            if (bottom + height > kPageSide) return nullptr;
            return &_shelves.emplace_back(Shelf{bottom, height, {{0, kPageSide}}});
        }
        if (best->height > height) {
            const Shelf rest{best->y + height, best->height - height, {{0, kPageSide}}};
            best->height = height;
            best = _shelves.insert(best + 1, rest) - 1;
        }
        return &*best;
    }

    /// From the top down.
    std::vector<Shelf> _shelves;
    int _slots = 0;
};

LabelPages::Slot::Slot(Slot&& other) noexcept
    : _page(std::move(other._page)), _own(std::move(other._own)), _area(other._area) {}

LabelPages::Slot& LabelPages::Slot::operator=(Slot&& other) noexcept {
    if (this != &other) {
        Free();
        _page = std::move(other._page);
        _own = std::move(other._own);
        _area = other._area;
    }
    return *this;
}

LabelPages::Slot::~Slot() { Free(); }

void LabelPages::Slot::Free() {
    if (_page) {
        _page->Give({_area.x - kPadding, _area.y - kPadding, _area.width + 2 * kPadding, _area.height + 2 * kPadding});
    }
    _page.reset();
    _own.reset();
}

Texture* LabelPages::Slot::GetTexture() const { return _page ? _page->texture.get() : _own.get(); }

Rect LabelPages::Slot::Uv() const {
    if (!_page) return {{0, 0}, {1, 1}};
    const Vec2 min(_area.x, _area.y);
    return {min / float(kPageSide), (min + Vec2(_area.width, _area.height)) / float(kPageSide)};
}

void LabelPages::KeepForThisFrame(Slot slot) {
    LetGoOfKept();
    _keptFrame = Time::Frame();
    _kept.push_back(std::move(slot));
}

void LabelPages::LetGoOfKept() {
    if (Time::Frame() != _keptFrame) _kept.clear();
}

LabelPages::Slot LabelPages::Place(const Bitmap& picture) {
    LetGoOfKept();
    Slot slot;
    if (picture.Empty()) return slot;
    if (picture.width > kLargestWidth || picture.height > kLargestHeight) {
        slot._own = Texture::FromBitmap(picture);
        slot._area = {0, 0, picture.width, picture.height};
        return slot;
    }
    // Pages that nothing lies on any more go, but one stays for what comes next.
    for (size_t page = _pages.size(); page-- > 0 && _pages.size() > 1;) {
        if (_pages[page]->IsEmpty()) _pages.erase(_pages.begin() + std::ptrdiff_t(page));
    }

    const int width = picture.width + 2 * kPadding;
    const int height = picture.height + 2 * kPadding;
    std::optional<PixelArea> cell;
    for (const std::shared_ptr<Page>& page : _pages) {
        if ((cell = page->Take(width, height))) {
            slot._page = page;
            break;
        }
    }
    if (!cell) {
        slot._page = _pages.emplace_back(std::make_shared<Page>());
        cell = slot._page->Take(width, height);
    }
    Bitmap padded(width, height);
    for (int row = 0; row < picture.height; ++row) {
        std::copy_n(picture.Row(row), picture.width, padded.Row(kPadding + row, kPadding));
    }
    slot._page->texture->Paste(padded, cell->x, cell->y);
    slot._area = {cell->x + kPadding, cell->y + kPadding, picture.width, picture.height};
    return slot;
}

}  // namespace engine
