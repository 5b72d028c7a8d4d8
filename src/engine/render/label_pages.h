#pragma once

#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace engine {

class Texture;

/// Shared textures that the pictures of text labels are packed into, so that labels drawn one after another are one
/// batch, and so are labels between which other things are drawn that they do not overlap. A picture keeps its place
/// for as long as its slot lives, and the space is used again once the slot is gone.
class LabelPages {
public:
    static constexpr int kPageSide = 1024;
    /// Larger pictures have a texture of their own.
    static constexpr int kLargestWidth = kPageSide / 2;
    static constexpr int kLargestHeight = kPageSide / 4;

    class Page;

    /// Where one picture lies. Moving it moves the place; dropping it frees the place.
    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&& other) noexcept;
        ~Slot();

        explicit operator bool() const { return GetTexture() != nullptr; }
        Texture* GetTexture() const;
        /// The picture's part of the texture, v from the top row.
        Rect Uv() const;
        /// In pixels of the texture.
        const PixelArea& Area() const { return _area; }

    private:
        friend class LabelPages;
        void Free();

        std::shared_ptr<Page> _page;
        Asset<Texture> _own;
        PixelArea _area;
    };

    Slot Place(const Bitmap& picture);
    /// Holds on to a place that is let go of while a list of this frame still draws from it, until a later frame.
    void KeepForThisFrame(Slot slot);
    /// How many pages are in use.
    int PageCount() const { return Count(_pages); }

private:
    void LetGoOfKept();

    std::vector<std::shared_ptr<Page>> _pages;
    std::vector<Slot> _kept;
    int _keptFrame = 0;
};

}  // namespace engine
