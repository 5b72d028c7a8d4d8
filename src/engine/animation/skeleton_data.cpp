/*
 * Loads a skeleton from JSON and resolves its names into the indices that the player works with.
 * Load gathers the file and those it extends, merges them into one object and lets SkeletonReader
 * fill the data from that. The reader's order matters: slots need bones, skins need slots, and
 * animations check their targets and attachments against what was read before. A null in an
 * extending file removes an inherited member but stays in the merged object, so that tracks and
 * skins for a removed bone or slot are skipped while names that were not declared fail.
 */
#include "engine/animation/skeleton_data.h"

#include "engine/animation/skeleton_player.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

using Animation = SkeletonData::Animation;
using Property = Animation::Property;

// Cycles are found by depth alone: extends, parents and bases that nest this deep are reported as
// running in a circle, so an honest chain has to stay shorter.
constexpr int kMaxNesting = 16;
constexpr std::pair<std::string_view, Property> kBoneProperties[] = {{"x", Property::X},
                                                                     {"y", Property::Y},
                                                                     {"position", Property::Position},
                                                                     {"rotation", Property::Rotation},
                                                                     {"scale", Property::Scale},
                                                                     {"scale.x", Property::ScaleX},
                                                                     {"scale.y", Property::ScaleY}};
constexpr std::pair<std::string_view, Property> kSlotProperties[] = {
    {"attachment", Property::Attachment}, {"color", Property::Color}, {"alpha", Property::Alpha}};

std::optional<Json> ReadFile(const std::string& path) { return Files::ReadJson("skeletons/" + path + ".json"); }

/// Objects merge member by member; anything else, null included, replaces.
void Merge(Json& into, const Json& over) {
    // A replaced member keeps its old place and a new one goes to the end, so inherited slots keep
    // their drawing order. Nulls are stored, not erased: {"x": 1, "y": 2} under {"y": null}
    // becomes {"x": 1, "y": null}, which lets Declared tell a removed name from an unknown one.
    for (const auto& [key, value] : over.Members()) {
        const auto old = std::find_if(into.Members().begin(), into.Members().end(),
                                      [&key = key](const Json::Member& member) { return member.key == key; });
        if (old == into.Members().end()) {
            into.Members().push_back({key, value});
        } else if (old->value.IsObject() && value.IsObject()) {
            Merge(old->value, value);
        } else {
            old->value = value;
        }
    }
}

/// Lists the file and those it extends, bases first and each once.
void CollectFiles(const std::string& path, const Json& file, OrderedMap<std::string, Json>& files, int depth = 0) {
    for (const std::string& base : ReadNames(file, "extends")) {
        // Skips a base that two files share. It does not stop a cycle, since a file is entered
        // after its bases; the depth check below does that.
        if (files.contains(base)) continue;
        const std::optional<Json> baseFile = ReadFile(base);
        if (!baseFile) file.At("extends").Fail("there is no skeleton \"" + base + "\"");
        if (depth == kMaxNesting) file.At("extends").Fail("\"" + base + "\" extends itself");
        CollectFiles(base, *baseFile, files, depth + 1);
    }
    // Entered after its bases, so that Load merges it over them.
    files[path] = file;
}

/// The members of a section that were not removed with null.
std::vector<Json::Member> MembersOf(const Json& parent, std::string_view section) {
    // Works on a copy, because the merged file must keep its nulls for Declared. A section that is
    // missing or null counts as empty.
    const Json* json = parent.Find(section);
    std::vector<Json::Member> members = json && !json->IsNull() ? json->Members() : std::vector<Json::Member>();
    std::erase_if(members, [](const Json::Member& member) { return member.value.IsNull(); });
    return members;
}

// A null counts as missing, so an extending file can write null to go back to the fallback.
template <class T>
T ValueOr(const Json& parent, std::string_view key, T value) {
    if (const Json* json = parent.Find(key); json && !json->IsNull()) ReadValue(*json, value);
    return value;
}

// Members that the JSON leaves out keep the value passed in, which is how an attachment inherits
// from its slot. A scale may be one number for both axes: 0.5 means (0.5, 0.5).
SkeletonData::Placement ReadPlacement(const Json& json, SkeletonData::Placement placement = {}) {
    placement.position = ValueOr(json, "position", placement.position);
    placement.rotation = ValueOr(json, "rotation", placement.rotation);
    const Json* scale = json.Find("scale");
    placement.scale = scale && scale->IsNumber() ? Vec2(scale->AsFloat()) : ValueOr(json, "scale", placement.scale);
    return placement;
}

/// Builds a skeleton from a file that has been merged with its bases.
class SkeletonReader {
public:
    SkeletonReader(const Json& file, std::vector<std::string> spriteFolders, SkeletonData& data)
        : _file(file), _spriteFolders(std::move(spriteFolders)), _data(data) {}

    void Read() {
        _file.AllowOnly({"extends", "sprites", "size", "bones", "slots", "order", "skins", "animations", "variants"});
        // Folders from the path given to Load are already in the list and stay ahead of these, so
        // FindSprite tries them first.
        for (std::string& folder : ReadNames(_file, "sprites")) _spriteFolders.push_back(std::move(folder));
        for (const auto& [name, json] : MembersOf(_file, "bones")) RequireBone(name, json);
        ReadSlots();
        for (const auto& [name, json] : MembersOf(_file, "skins")) ReadSkin(name, json);
        for (const auto& [name, json] : MembersOf(_file, "animations")) {
            _data.animations.push_back(ReadAnimation(name, json));
        }
        ReadVariants();
    }

private:
    // A null pointer means the name was not declared; a pointer to a JSON null means it was
    // declared and then removed. Callers rely on the difference.
    const Json* Declared(std::string_view section, std::string_view name) const {
        const Json* json = _file.Find(section);
        return json ? json->Find(name) : nullptr;
    }

    /// Reads the bone, after its parents, unless that has been done.
    int RequireBone(const std::string& name, const Json& place, int depth = 0) {
        if (const int known = _data.FindBone(name); known >= 0) return known;
        const Json* json = Declared("bones", name);
        // A bone or slot that hangs from a removed bone fails here, whereas a track for a removed
        // bone is dropped. The place serves just to locate the error.
        if (!json || json->IsNull()) place.Fail("there is no bone \"" + name + "\"");
        if (depth == kMaxNesting) place.Fail("the bone \"" + name + "\" is its own parent");
        json->AllowOnly({"parent", "position", "rotation", "scale"});
        const std::string parent = ValueOr<std::string>(*json, "parent", "");
        // The parent is added before the bone itself, whatever the order in the file: if "hand" is
        // listed before its parent "arm", arm gets index 0 and hand index 1. Pose depends on this
        // to compute the bones in one pass.
        const int parentIndex = parent.empty() ? -1 : RequireBone(parent, *json, depth + 1);
        _data.bones.push_back({name, parentIndex, ReadPlacement(*json)});
        return Count(_data.bones) - 1;
    }

    void ReadSlots() {
        // The default skin has to exist before the first ReadSlot, which adds one set of
        // attachments to it per slot.
        _data.skins.push_back({std::string(SkeletonData::kDefaultSkin), {}});
        const Json* order = _file.Find("order");
        if (!order || order->IsNull()) {
            for (const auto& [name, json] : MembersOf(_file, "slots")) ReadSlot(name, json);
            return;
        }
        // With an order, slots missing from it are not read and count as removed. A removed slot
        // may still be listed, so an inherited order need not be rewritten.
        for (const Json& name : order->Items()) {
            const Json* json = Declared("slots", name.AsString());
            if (!json) name.Fail("there is no slot \"" + name.AsString() + "\"");
            if (!json->IsNull()) ReadSlot(name.AsString(), *json);
        }
    }

    void ReadSlot(const std::string& name, const Json& json) {
        json.AllowOnly(
            {"bone", "sprite", "attachments", "attachment", "position", "rotation", "scale", "color", "optional"});
        std::vector<Json::Member> declared = MembersOf(json, "attachments");
        if (const Json* sprite = json.Find("sprite"); sprite && !sprite->IsNull()) {
            // "sprite" is short for an attachment named after the slot. It goes first and so
            // becomes the one shown at rest by default; an entry of the same name under
            // "attachments" is read later and replaces it.
            declared.insert(declared.begin(), {name, *sprite});
        }
        // This set and the slot pushed at the end of the method must get the same index, since
        // attachments are looked up by slot index.
        SkeletonData::Attachments& attachments = _data.skins.front().attachments.emplace_back();
        for (const auto& [key, attachment] : declared) attachments[key] = ReadAttachment(attachment, json);

        // An explicit "" leaves the slot empty at rest. Other names must be among the slot's own
        // attachments, because the skins have not been read yet.
        const std::string rest = ValueOr(json, "attachment", declared.empty() ? "" : declared.front().key);
        if (!rest.empty() && !attachments.contains(rest)) json.Fail("there is no attachment \"" + rest + "\"");
        // Without a "bone", the slot hangs from the bone that shares its name.
        _data.slots.push_back(
            {name, RequireBone(ValueOr(json, "bone", name), json), ValueOr(json, "color", Color()), rest});
    }

    SkeletonData::Attachment ReadAttachment(const Json& json, const Json& slot) const {
        if (!json.IsString()) json.AllowOnly({"sprite", "position", "rotation", "scale", "optional"});
        const std::string& piece = json.IsString() ? json.AsString() : json.At("sprite").AsString();
        Asset<Sprite> sprite = FindSprite(piece);
        // The attachment's own "optional" wins over the slot's. An optional piece that is not
        // found keeps a null sprite, which Pose leaves out.
        if (!sprite && !ValueOr(json, "optional", ValueOr(slot, "optional", false))) {
            json.Fail(fmt::format("there is no sprite \"{}\" in {}", piece, Join(_spriteFolders, " or ")));
        }
        // An attachment's placement replaces the slot's member by member and is not added to it:
        // position (1, 2) on the slot and (0, 3) here give (0, 3), while a rotation set on the
        // slot alone still holds.
        return {std::move(sprite), ReadPlacement(json, ReadPlacement(slot)).ToAffine()};
    }

    Asset<Sprite> FindSprite(const std::string& piece) const {
        // A piece with a slash is taken as a whole path, and the folders are not tried.
        if (HasText(piece, "/")) return Resources::Load<Sprite>(piece);
        for (const std::string& folder : _spriteFolders) {
            // A folder that ends in "_" acts as a name prefix: "hero_" and "head" give
            // "hero_head", while "hero" gives "hero/head".
            if (auto sprite = Resources::Load<Sprite>(folder + (folder.ends_with('_') ? "" : "/") + piece))
                return sprite;
        }
        return nullptr;
    }

    void ReadSkin(const std::string& name, const Json& json) {
        // Sized by the slots read so far, so ReadSlots has to be done. Sets left empty are fine:
        // the player falls back to the default skin.
        SkeletonData::Skin skin{name, std::vector<SkeletonData::Attachments>(_data.slots.size())};
        for (const auto& [slotName, attachments] : json.Members()) {
            const Json* slotJson = Declared("slots", slotName);
            if (!slotJson) attachments.Fail("there is no slot \"" + slotName + "\"");
            const int slot = _data.FindSlot(slotName);
            // The slot was declared but then removed or left out of the order, so its pieces are
            // dropped without an error.
            if (slot < 0) continue;
            for (const auto& [key, attachment] : MembersOf(json, slotName)) {
                skin.attachments[slot][key] = ReadAttachment(attachment, *slotJson);
            }
        }
        _data.skins.push_back(std::move(skin));
    }

    Animation ReadAnimation(const std::string& name, const Json& json, int depth = 0) const {
        json.AllowOnly({"base", "length", "ease", "tracks"});
        Animation animation;
        if (const std::string base = ValueOr<std::string>(json, "base", ""); !base.empty()) {
            const Json* baseJson = Declared("animations", base);
            if (!baseJson || baseJson->IsNull()) json.Fail("there is no animation \"" + base + "\"");
            if (depth == kMaxNesting) json.Fail("the animation \"" + name + "\" is its own base");
            // The base is read anew from its JSON, so it may come later in the file. Its duration
            // and timelines are the starting point that this animation's tracks are laid over.
            animation = ReadAnimation(base, *baseJson, depth + 1);
        }
        animation.name = name;
        AddTracks(json, animation);
        return animation;
    }

    void ReadVariants() {
        // Variants are made from this copy, so they do not build on each other and the loop is not
        // disturbed when the list of animations grows.
        const std::vector<Animation> written = _data.animations;
        for (const auto& [suffix, json] : MembersOf(_file, "variants")) {
            json.AllowOnly({"of", "length", "ease", "tracks"});
            const std::vector<std::string> chosen = ReadNames(json, "of");
            for (const std::string& name : chosen) {
                // A removed animation passes this check and simply yields no variant.
                if (!Declared("animations", name)) json.Fail("there is no animation \"" + name + "\"");
            }
            for (Animation variant : written) {
                if (!chosen.empty() && !Contains(chosen, variant.name)) continue;
                variant.name += "_" + suffix;
                // An animation written out under the combined name wins: with the suffix "tired",
                // an existing "walk_tired" is kept and none is derived from "walk".
                if (_data.FindAnimation(variant.name)) continue;
                AddTracks(json, variant);
                _data.animations.push_back(std::move(variant));
            }
        }
    }

    void AddTracks(const Json& json, Animation& animation) const {
        std::vector<Track> tracks;
        ReadTracks(json, tracks);
        for (Track& track : tracks) {
            // Read before the track is moved away. A track counts towards the duration even if its
            // target has been removed.
            animation.duration = std::max(animation.duration, track.End());
            std::optional<Animation::Timeline> timeline = ReadTimeline(std::move(track));
            if (!timeline) continue;
            // A new timeline replaces the whole inherited one for the same property and target;
            // keys are not merged. X and Position are different properties, so both stay and their
            // offsets add up.
            std::erase_if(animation.timelines, [&](const Animation::Timeline& other) {
                return other.property == timeline->property && other.target == timeline->target;
            });
            animation.timelines.push_back(std::move(*timeline));
        }
        // An explicit length has the last word: an inherited duration of 1 and a track that ends
        // at 1.5 give 1.5, but "length": 1.2 makes it 1.2.
        animation.duration = ValueOr(json, "length", animation.duration);
    }

    /// Nothing when its bone or slot has been removed.
    std::optional<Animation::Timeline> ReadTimeline(Track track) const {
        // The property decides whether the target is a bone or a slot, which works because the two
        // tables share no name.
        for (const auto& [name, property] : kBoneProperties) {
            if (name == track.Property()) return MakeTimeline(property, "bones", _data.FindBone(track.Target()), track);
        }
        for (const auto& [name, property] : kSlotProperties) {
            if (name == track.Property()) return MakeTimeline(property, "slots", _data.FindSlot(track.Target()), track);
        }
        track.Fail("bones and slots have no such property");
    }

    std::optional<Animation::Timeline> MakeTimeline(Property property, const std::string& section, int target,
                                                    const Track& track) const {
        // This has to come before the index test, which cannot tell a misspelt target from a
        // removed one.
        if (!Declared(section, track.Target())) track.Fail("the target is none of the " + section);
        if (target < 0) return std::nullopt;
        if (property == Property::Attachment) {
            RequireAttachments(track, target);
        } else {
            track.RequireNumbers();
        }
        return Animation::Timeline{property, target, track};
    }

    void RequireAttachments(const Track& track, int slot) const {
        for (const Track::Key& key : track.Keys()) {
            const std::string& name = key.value.AsString();
            const auto hasIt = [&](const SkeletonData::Skin& skin) { return skin.attachments[slot].contains(name); };
            // An empty name hides the slot and needs no attachment. Otherwise one skin that has it
            // is enough; under a skin without it, and with none in the default skin, the slot
            // shows nothing.
            if (!name.empty() && std::none_of(_data.skins.begin(), _data.skins.end(), hasIt)) {
                track.Fail("there is no attachment \"" + name + "\"");
            }
        }
    }

    // Held by reference, as is the data, so both must outlive the reader.
    const Json& _file;
    std::vector<std::string> _spriteFolders;
    SkeletonData& _data;
};

// Measures the figure with a temporary player that has no animation on its track. It needs the
// bones, slots and skins in place.
Vec2 RestSize(const Asset<SkeletonData>& data) {
    SkeletonPlayer player;
    player.SetData(data);
    return player.PoseBounds().Size();
}

}  // namespace

Asset<SkeletonData> SkeletonData::Load(const std::string& path) {
    // "hero:knight" reads skeletons/hero.json and looks for its sprites in the folder "knight"
    // first.
    const std::vector<std::string> parts = Split(path, ':');
    const std::optional<Json> file = ReadFile(parts.front());
    // Null is the answer just for the named file itself; a missing base fails inside CollectFiles.
    if (!file) return nullptr;

    OrderedMap<std::string, Json> files;
    CollectFiles(parts.front(), *file, files);
    Json merged = Json::Object();
    for (const auto& [name, each] : files) Merge(merged, each);

    auto data = std::make_shared<SkeletonData>();
    data->path = path;
    SkeletonReader(merged, SplitNonEmpty(parts.size() > 1 ? parts[1] : "", ", "), *data).Read();
    // The fallback is an argument, so the rest pose is measured even when the file gives a size.
    data->size = ValueOr(merged, "size", RestSize(data));
    return data;
}

// The pointer leads into the animations vector, so it holds as long as the data lives and that
// vector is left unchanged.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    const int index = IndexOfName(animations, name);
    return index < 0 ? nullptr : &animations[index];
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view name) const {
    const int index = IndexOfName(skins, name);
    return index < 0 ? nullptr : &skins[index];
}

int SkeletonData::FindBone(std::string_view name) const { return IndexOfName(bones, name); }

int SkeletonData::FindSlot(std::string_view name) const { return IndexOfName(slots, name); }

}  // namespace engine
