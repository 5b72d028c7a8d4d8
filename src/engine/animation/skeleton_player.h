#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"

namespace engine {

class DrawList;

/// One playing or queued animation.
class TrackEntry {
public:
    /// Keeps `animation` alive.
    Asset<SkeletonData> data;
    const SkeletonData::Animation* animation = nullptr;
    bool loop = false;
    float timeScale = 1;
    /// Seconds over which it takes over from the animation before it.
    float mixDuration = 0;
    /// Seconds played; it goes on counting past the end.
    float time = 0;

    const std::string& Name() const { return animation->name; }
    float Duration() const { return animation->duration; }
    /// The place in the animation: wrapped when it loops, held at the end when not.
    float AnimationTime() const;
};

/// A figure in motion: its data, skin, attachments and one track of animations. The pose is worked out from these
/// whenever it is asked for, so every change shows at once. The base of the two skeleton components.
class SkeletonPlayer {
public:
    /// One sprite of the posed figure.
    struct Piece {
        const Sprite* sprite;
        /// From the sprite's space to the figure's.
        Affine placement;
        Color color;
        /// Its index among the data's slots.
        int slot = 0;
    };

    const Asset<SkeletonData>& Data() const { return _data; }
    /// Clears the track and the attachments. The skin stays if the new data has one of its name.
    void SetData(Asset<SkeletonData> data);

    // The track. Entries stay valid until it next changes; an unknown animation gives null and changes nothing.
    /// Replaces what plays and what is queued.
    TrackEntry* SetAnimation(std::string_view name, bool loop);
    /// Follows the last queued animation when that ends, or ends its lap.
    TrackEntry* AddAnimation(std::string_view name, bool loop);
    TrackEntry* Current() { return _track.empty() ? nullptr : &_track.front(); }
    const TrackEntry* Current() const { return _track.empty() ? nullptr : &_track.front(); }
    void ClearTrack();
    /// Moves time on by hand, as the component does once per frame.
    void Advance(float seconds);

    // Looks. The setters answer false, and change nothing, for an unknown name.
    bool SetSkin(std::string_view name);
    const std::string& SkinName() const { return _skin; }
    bool HasAttachment(std::string_view slot, std::string_view attachment) const;
    /// Shows it while no animation keys that slot; an empty name shows nothing.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    /// Forgets what SetAttachment did.
    void SetToSetupPose() { _attachments.clear(); }

    // The pose, in the figure's own space and world units
    /// Back to front.
    std::vector<Piece> Pose() const;
    Rect PoseBounds() const;
    /// What the pieces hung from the bone or from the bones below it cover, such as a head with its ears and hat;
    /// none when the figure has no such bone or draws nothing there.
    std::optional<Rect> PoseBoundsUnder(std::string_view bone) const;
    /// What the piece that the slot draws covers; none when the figure has no such slot or it draws nothing now.
    std::optional<Rect> PoseBoundsOfSlot(std::string_view slot) const;
    void DrawPose(DrawList& list, const Affine& toWorld, Color tint) const;

    float timeScale = 1;
    bool unscaledTime = false;
    /// The mix duration that new entries get.
    float defaultMix = 0;
    /// The animation that plays from the start, if any, and whether it loops.
    std::string startingAnimation;
    bool startingLoop = true;

    Event<const TrackEntry&> Started;
    /// Raised at the end of an animation, and of each lap of a looping one.
    Event<const TrackEntry&> Completed;

protected:
    void DescribePlayer(Fields& fields);
    /// Does nothing when an animation plays already.
    void PlayStartingAnimation();
    void AdvanceFrame();

private:
    std::optional<TrackEntry> MakeEntry(std::string_view name, bool loop) const;
    void BeginFirstEntry(std::optional<TrackEntry> previous);
    /// The chosen skin, then the default one.
    std::array<const SkeletonData::Skin*, 2> SkinsToSearch() const;
    const SkeletonData::Attachment* FindAttachment(int slot, std::string_view name) const;
    static const SkeletonData::Attachment* FindAttachment(const std::array<const SkeletonData::Skin*, 2>& skins,
                                                          int slot, std::string_view name);

    Asset<SkeletonData> _data;
    std::string _skin{SkeletonData::kDefaultSkin};
    /// What SetAttachment chose, by slot index.
    std::map<int, std::string> _attachments;
    std::deque<TrackEntry> _track;
    std::optional<TrackEntry> _fadingOut;
    float _mixTime = 0;
    /// Counts changes of the playing entry, to notice one that a listener made.
    int _changes = 0;
};

}  // namespace engine
