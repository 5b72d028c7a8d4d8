/*
 * Plays a queue of animations and turns the current one into placed sprites. Advance just moves
 * times, switches entries and raises events; Pose works out the whole figure afresh from the rest
 * pose, so nothing computed is kept between frames. Bounds and drawing go through Pose, and each
 * such call pays for a full evaluation. Handlers of Started and Completed may change the track
 * while Advance runs, and _changes is how it notices.
 */
#include "engine/animation/skeleton_player.h"

#include <bit>

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

using Placement = SkeletonData::Placement;
using Property = SkeletonData::Animation::Property;

/// Every bone relative to its parent, and what every slot shows.
struct LocalPose {
    struct Slot {
        // Borrows its text, from the slot's restAttachment to begin with, so a pose must not
        // outlive the data it was made from.
        std::string_view attachment;
        Color color;
    };

    std::vector<Placement> bones;
    std::vector<Slot> slots;

    explicit LocalPose(const SkeletonData& data) {
        bones.reserve(data.bones.size());
        slots.reserve(data.slots.size());
        for (const auto& bone : data.bones) bones.push_back(bone.rest);
        for (const auto& slot : data.slots) slots.push_back({slot.restAttachment, slot.color});
    }

    // Tracks are relative to the rest pose: positions and rotations add to it, scales and colours
    // multiply it. A rest rotation of 10 with a value of 5 gives 15, and a rest scale of 2 with a
    // value of 0.5 gives 1.
    void Apply(const TrackEntry& entry) {
        const float time = entry.AnimationTime();
        for (const auto& [property, target, track] : entry.animation->timelines) {
            const Channels value = track.Sample(time);
            switch (property) {
                case Property::X: bones[target].position.x += value[0]; break;
                case Property::Y: bones[target].position.y += value[0]; break;
                case Property::Position: bones[target].position += Vec2(value[0], value[1]); break;
                case Property::Rotation: bones[target].rotation += value[0]; break;
                case Property::Scale: bones[target].scale *= Vec2(value[0], value[1]); break;
                case Property::ScaleX: bones[target].scale.x *= value[0]; break;
                case Property::ScaleY: bones[target].scale.y *= value[0]; break;
                // The cast compiles just as long as Channels and Color have the same size.
                case Property::Color: slots[target].color = slots[target].color * std::bit_cast<Color>(value); break;
                case Property::Alpha: slots[target].color.a *= value[0]; break;
                case Property::Attachment:
                    // Names cannot be blended, so the key that IndexAt picks for this time is used
                    // as it is.
                    slots[target].attachment = track.Keys()[track.IndexAt(time)].value.AsString();
                    break;
            }
        }
    }

    /// Attachments stay this pose's own.
    void MixFrom(const LocalPose& from, float amount) {
        // An amount of 0 gives the old pose and 1 this one. Both must come from the same data,
        // since they are matched by index.
        for (size_t i = 0; i < bones.size(); ++i) {
            bones[i] = {Lerp(from.bones[i].position, bones[i].position, amount),
                        Lerp(from.bones[i].rotation, bones[i].rotation, amount),
                        Lerp(from.bones[i].scale, bones[i].scale, amount)};
        }
        for (size_t i = 0; i < slots.size(); ++i) slots[i].color = Lerp(from.slots[i].color, slots[i].color, amount);
    }
};

/// The time at which the entry next completes, or last did.
float NextEnd(const TrackEntry& entry) {
    const float duration = entry.Duration();
    // A loop of 2 seconds at time 3 next ends at (1 + 1) * 2 = 4, and at exactly 4 it next ends at
    // 6. The test for a positive duration avoids a division by zero.
    return entry.loop && duration > 0 ? (std::floor(entry.time / duration) + 1) * duration : duration;
}

}  // namespace

float TrackEntry::AnimationTime() const {
    // At time 5 of a 2 second animation, a loop is at 1, while one that does not loop holds its
    // end at 2.
    return loop && Duration() > 0 ? Repeat(time, Duration()) : std::min(time, Duration());
}

void SkeletonPlayer::DescribePlayer(Fields& fields) {
    fields("skeleton", _data);
    fields("skin", _skin);
    fields("animation", startingAnimation);
    fields("loop", startingLoop);
    fields("timeScale", timeScale);
    fields("unscaledTime", unscaledTime);
    fields("mix", defaultMix);
}

void SkeletonPlayer::SetData(Asset<SkeletonData> data) {
    _data = std::move(data);
    // The entries point to animations of the previous data, so they must go.
    ClearTrack();
    SetToSetupPose();
}

void SkeletonPlayer::PlayStartingAnimation() {
    // An animation that is already playing is left alone, so one set before the component's
    // creation step is not overridden.
    if (!_data || Current() || startingAnimation.empty() || SetAnimation(startingAnimation, startingLoop)) return;
    Faults::Report(fmt::format("the skeleton \"{}\" has no animation \"{}\"", _data->path, startingAnimation));
}

std::optional<TrackEntry> SkeletonPlayer::MakeEntry(std::string_view name, bool loop) const {
    const SkeletonData::Animation* animation = _data ? _data->FindAnimation(name) : nullptr;
    if (!animation) return std::nullopt;
    // The entry stores the data beside the pointer into it, and Pose compares the two to see
    // whether the entry still fits.
    return TrackEntry{.data = _data, .animation = animation, .loop = loop, .mixDuration = defaultMix};
}

TrackEntry* SkeletonPlayer::SetAnimation(std::string_view name, bool loop) {
    const std::optional<TrackEntry> entry = MakeEntry(name, loop);
    if (!entry) return nullptr;
    // Copied before the track is replaced, so the old entry can fade out. An unknown name has
    // returned by now and left the track as it was; a known one also drops whatever was queued.
    const std::optional<TrackEntry> previous = Current() ? std::optional(*Current()) : std::nullopt;
    _track = {*entry};
    BeginFirstEntry(previous);
    // Asked for again, because a handler of Started may have changed the track.
    return Current();
}

TrackEntry* SkeletonPlayer::AddAnimation(std::string_view name, bool loop) {
    // With nothing to wait for, the animation starts at once.
    if (_track.empty()) return SetAnimation(name, loop);
    const std::optional<TrackEntry> entry = MakeEntry(name, loop);
    return entry ? &_track.emplace_back(*entry) : nullptr;
}

void SkeletonPlayer::BeginFirstEntry(std::optional<TrackEntry> previous) {
    _fadingOut = std::move(previous);
    _mixTime = 0;
    // Counted before the event is raised. The event gets a copy of the entry, which stays valid if
    // a handler replaces the track.
    ++_changes;
    Started.Raise(TrackEntry(*Current()));
}

void SkeletonPlayer::ClearTrack() {
    _track.clear();
    _fadingOut.reset();
    ++_changes;
}

void SkeletonPlayer::AdvanceFrame() { Advance(unscaledTime ? Time::RealDelta() : Time::Delta()); }

void SkeletonPlayer::Advance(float seconds) {
    if (_track.empty()) return;
    seconds *= timeScale;
    _mixTime += seconds;
    // The outgoing animation keeps moving while it fades.
    if (_fadingOut) _fadingOut->time += seconds * _fadingOut->timeScale;

    TrackEntry& entry = _track.front();
    // Has to be taken before the time moves; for a loop it would otherwise be the end of the
    // following round.
    const float end = NextEnd(entry);
    const float before = entry.time;
    entry.time += seconds * entry.timeScale;
    // An entry that did not move, with a delta or time scale of 0, completes nothing.
    if (entry.time < end || entry.time == before) return;

    // Handlers may replace the track and leave the reference dangling, so the rest works on a
    // copy.
    const TrackEntry ended = entry;
    const int changes = _changes;
    // False once an entry that does not loop has ended earlier and is merely holding its last
    // pose, so Completed is not repeated. The test for 0 lets an animation without length complete
    // on its first step.
    const bool endedJustNow = before < end || before == 0;
    if (endedJustNow) Completed.Raise(ended);
    // If a handler changed the track, its choice stands. A loop with a successor gives way here at
    // the end of its round.
    if (changes != _changes || _track.size() < 2) return;
    _track.pop_front();
    // Carries the overshoot over. An entry with end 2 and time scale 2 that reached 2.3 ran 0.15
    // seconds too long, so a successor at scale 1 starts at 0.15. One queued after the end starts
    // from its beginning instead. The division is by a nonzero scale, since the entry has moved.
    if (endedJustNow) _track.front().time = (ended.time - end) / ended.timeScale * _track.front().timeScale;
    BeginFirstEntry(ended);
}

bool SkeletonPlayer::SetSkin(std::string_view name) {
    if (!_data || !_data->FindSkin(name)) return false;
    _skin = name;
    return true;
}

std::array<const SkeletonData::Skin*, 2> SkeletonPlayer::SkinsToSearch() const {
    // The chosen skin goes first, so it need hold just the pieces it changes. Callers must have
    // checked that there is data.
    return {_data->FindSkin(_skin), _data->FindSkin(SkeletonData::kDefaultSkin)};
}

const SkeletonData::Attachment* SkeletonPlayer::FindAttachment(int slot, std::string_view name) const {
    return FindAttachment(SkinsToSearch(), slot, name);
}

const SkeletonData::Attachment* SkeletonPlayer::FindAttachment(const std::array<const SkeletonData::Skin*, 2>& skins,
                                                               int slot, std::string_view name) {
    for (const SkeletonData::Skin* skin : skins) {
        if (!skin) continue;
        const auto found = skin->attachments[slot].find(name);
        if (found != skin->attachments[slot].end()) return &found->second;
    }
    return nullptr;
}

bool SkeletonPlayer::HasAttachment(std::string_view slot, std::string_view attachment) const {
    const int index = _data ? _data->FindSlot(slot) : -1;
    return index >= 0 && FindAttachment(index, attachment);
}

bool SkeletonPlayer::SetAttachment(std::string_view slot, std::string_view attachment) {
    const int index = _data ? _data->FindSlot(slot) : -1;
    // An empty name is allowed and hides the slot.
    if (index < 0 || (!attachment.empty() && !FindAttachment(index, attachment))) return false;
    // Stores the name, not the piece. Pose looks it up again, so after a change of skin the same
    // name can show the new skin's piece.
    _attachments[index] = attachment;
    return true;
}

std::vector<SkeletonPlayer::Piece> SkeletonPlayer::Pose() const {
    if (!_data) return {};
    LocalPose pose(*_data);
    // Applied before the animation, so an attachment track on the same slot wins. The index is
    // checked because the data may have been exchanged for some with fewer slots.
    for (const auto& [slot, attachment] : _attachments) {
        if (IsIndexOf(pose.slots, slot)) pose.slots[slot].attachment = attachment;
    }
    // A scene or an animator can set the data behind SetData's back.
    if (const TrackEntry* entry = Current(); entry && entry->data == _data) {
        pose.Apply(*entry);
        if (_fadingOut && _fadingOut->data == _data && _mixTime < entry->mixDuration) {
            // Starts from the plain rest pose without the attachments set by hand, since MixFrom
            // takes just placements and colours from it.
            LocalPose before(*_data);
            before.Apply(*_fadingOut);
            // 0.1 seconds into a mix of 0.4 the amount is 0.25: a quarter new pose, three quarters
            // old.
            pose.MixFrom(before, _mixTime / entry->mixDuration);
        }
    }

    std::vector<Affine> bones(pose.bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const int parent = _data->bones[i].parent;
        // The parent's transform is ready because parents come earlier in the list.
        bones[i] = parent < 0 ? pose.bones[i].ToAffine() : bones[parent] * pose.bones[i].ToAffine();
    }
    std::vector<Piece> pieces;
    pieces.reserve(pose.slots.size());
    const auto skins = SkinsToSearch();
    for (int i = 0; i < Count(pose.slots); ++i) {
        const SkeletonData::Attachment* attachment = FindAttachment(skins, i, pose.slots[i].attachment);
        // The slot shows nothing: its name is empty or in neither skin, or the optional sprite is
        // missing.
        if (!attachment || !attachment->sprite) continue;
        pieces.push_back(
            {attachment->sprite.get(), bones[_data->slots[i].bone] * attachment->placement, pose.slots[i].color, i});
    }
    return pieces;
}

Rect SkeletonPlayer::PoseBounds() const {
    // Starts without a rectangle, because an empty one would pull the origin into the bounds.
    std::optional<Rect> bounds;
    for (const Piece& piece : Pose()) {
        const Rect rect = piece.placement.Bounds(piece.sprite->Bounds());
        bounds = bounds ? bounds->Including(rect.min).Including(rect.max) : rect;
    }
    return bounds.value_or(Rect{});
}

std::optional<Rect> SkeletonPlayer::PoseBoundsUnder(std::string_view bone) const {
    const int root = _data ? _data->FindBone(bone) : -1;
    if (root < 0) return std::nullopt;
    // Climbs from the piece's bone to the top, so the named bone itself counts as well as those
    // below it.
    const auto hangsFromRoot = [&](int index) {
        for (; index >= 0; index = _data->bones[index].parent) {
            if (index == root) return true;
        }
        return false;
    };
    std::optional<Rect> bounds;
    for (const Piece& piece : Pose()) {
        if (!hangsFromRoot(_data->slots[piece.slot].bone)) continue;
        const Rect rect = piece.placement.Bounds(piece.sprite->Bounds());
        bounds = bounds ? bounds->Including(rect.min).Including(rect.max) : rect;
    }
    return bounds;
}

std::optional<Rect> SkeletonPlayer::PoseBoundsOfSlot(std::string_view slot) const {
    const int index = _data ? _data->FindSlot(slot) : -1;
    if (index < 0) return std::nullopt;
    for (const Piece& piece : Pose()) {
        if (piece.slot == index) return piece.placement.Bounds(piece.sprite->Bounds());
    }
    // The slot exists but shows no piece in this pose.
    return std::nullopt;
}

void SkeletonPlayer::DrawPose(DrawList& list, const Affine& toWorld, Color tint) const {
    // Pieces come in slot order, back to front, so later ones are added over earlier ones.
    for (const Piece& piece : Pose()) list.AddSprite(*piece.sprite, toWorld * piece.placement, piece.color * tint);
}

}  // namespace engine
