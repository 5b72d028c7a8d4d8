#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/track.h"
#include "engine/base/math.h"
#include "engine/base/resources.h"

namespace engine {

class Sprite;

/// The bones, slots, skins and animations of a cut-out figure. Its path names a file in "skeletons/", optionally
/// followed by ":" and the folders that hold the figure's sprites. See docs/animation.md.
class SkeletonData {
public:
    static constexpr std::string_view kDefaultSkin = "default";

    struct Placement {
        Vec2 position{0, 0};
        float rotation = 0;
        Vec2 scale{1, 1};

        Affine ToAffine() const { return Affine::From(position, rotation, scale); }
    };

    struct Bone {
        std::string name;
        /// Earlier in the list than this one, or -1.
        int parent = -1;
        Placement rest;
    };

    struct Attachment {
        /// Null for an optional piece that this figure lacks.
        Asset<Sprite> sprite;
        Affine placement;
    };
    using Attachments = std::map<std::string, Attachment, std::less<>>;

    struct Slot {
        std::string name;
        int bone = 0;
        Color color;
        std::string restAttachment;
    };

    struct Skin {
        std::string name;
        /// By slot index.
        std::vector<Attachments> attachments;
    };

    struct Animation {
        enum class Property { X, Y, Position, Rotation, Scale, ScaleX, ScaleY, Attachment, Color, Alpha };
        struct Timeline {
            Property property;
            /// The index of the bone or slot.
            int target;
            Track track;
        };

        std::string name;
        float duration = 0;
        std::vector<Timeline> timelines;
    };

    static Asset<SkeletonData> Load(const std::string& path);

    // These give null or -1 for an unknown name.
    const Animation* FindAnimation(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;

    std::string path;
    /// In world units.
    Vec2 size{0, 0};
    std::vector<Bone> bones;
    /// Back to front.
    std::vector<Slot> slots;
    /// The first is the default skin.
    std::vector<Skin> skins;
    std::vector<Animation> animations;
};

}  // namespace engine
