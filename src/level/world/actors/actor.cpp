/*
 * Plays a figure's skeletal animations, choosing for each request the skeleton that faces the
 * right way, the animation variant and the attachments. Requests come as strings that hold a name
 * and options. The facing is applied first, because the skeleton in use decides which animations
 * can be found; then the name is resolved, the pose reset and dressed, and the track started.
 * These steps share the current skeleton asset, the sorted attachment tags and the facing of the
 * last playback. Failed lookups are reported through the event manager and the log.
 */
#include "level/world/actors/actor.h"

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/bubbles/speech_visualizer.h"
#include "level/world/actors/actor_state_manager.h"
#include "level/world/actors/animation_string.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/path_walker.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/clip_set.h"

namespace {

constexpr const char* kAmbient = "ambient";
constexpr const char* kOutlineSuffix = "_outline";

}  // namespace

void ActorSelfInitializer::Start() { GetComponent<Actor>()->Init("", ""); }

void Actor::Describe(engine::Fields& fields) {
    fields("idleAnimationText", idleAnimationText);
    fields("defaultSkeleton", defaultSkeleton);
    fields("skeletonS", skeletonS);
    fields("skeletonN", skeletonN);
    fields("skeletonE", skeletonE);
    fields("skeletonSit", skeletonSit);
    fields("skeletonBoat", skeletonBoat);
    fields("skeletonAnimation", skeletonAnimation, engine::optional);
    fields("animationAttachments", animationAttachments);
    fields("sitLegs", sitLegs, engine::optional);
}

void Actor::OnCreate() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    // Sorted because GetAnimation appends the tags in this order, and the names of the variants
    // must follow it.
    std::sort(animationAttachments.begin(), animationAttachments.end());
}

void Actor::Init(const std::string& initAnimationName, const std::string& initGenericName) {
    if (M::LM()) M::LM()->ActorNamesValidate(this);
    _speechVisualizer = GetComponent<SpeechVisualizer>();
    // The qualified call runs this class's version even if a subclass overrides it. Running it
    // twice changes nothing: a skeleton already found is kept, and the tags are merely sorted
    // again.
    Actor::OnCreate();  // the object may not have been active yet

    if (skeletonAnimation) {
        SetSkeleton(SkeletonType::Default, false);
        // Read back from the component, so that later comparisons start from the asset it really
        // shows.
        skeletonDataAsset = skeletonAnimation->Data();
        if (!skeletonDataAsset)
            return DebugManager::PromptError("Actor: " + Name() + " has no Skeleton Data Asset assigned");
        skeletonAnimation->ClearTrack();
        // Unsubscribing first keeps a repeated Init from reporting each start twice.
        skeletonAnimation->Started.Unsubscribe(this, &Actor::OnAnimationStarted);
        skeletonAnimation->Started.Subscribe(this, &Actor::OnAnimationStarted);
    }
    if (sitLegs) sitLegs->SetEnabled(false);

    // Comes before the first playback, so that the opening animation is already looked up with
    // this attachment's tag.
    if (const ActorStateManager* states = M::ActorStateManager();
        states->ActorContainsAnimationAttachment(initGenericName)) {
        ToggleAnimationAttachment(states->GetActorsAnimationAttachment(initGenericName));
    }
    if (const auto sounds = GetComponent<ClipSet>()) sounds->Init();
    PlayAnimation(initAnimationName.empty() ? idleAnimationText : initAnimationName, true);
    _movement = GetComponent<Movement>();
}

void Actor::SetPathWalker(PathWalker* walker) { _pathWalker = walker; }

void Actor::OnUpdate() {
    // An inactive walker halts the movement as well; without a walker the movement is updated on
    // its own.
    if (!_movement || (_pathWalker && !_pathWalker->IsActive)) return;
    if (_pathWalker) _pathWalker->OnUpdate();
    _movement->OnUpdate();
}

void Actor::OnPause() {
    if (skeletonAnimation) skeletonAnimation->SetEnabled(false);
}

void Actor::OnResume() {
    if (skeletonAnimation) skeletonAnimation->SetEnabled(true);
}

bool Actor::HasSkeleton() const { return skeletonAnimation && skeletonAnimation->Data(); }

// Facing

Actor::Facing Actor::DirectionToSkeletonType(Node::Dir direction) {
    switch (direction) {
        case Node::Dir::N: return {SkeletonType::N, false};
        case Node::Dir::E: return {SkeletonType::E, false};
        // West has no skeleton of its own and uses the east one mirrored.
        case Node::Dir::W: return {SkeletonType::E, true};
        default: return {SkeletonType::S, false};
    }
}

Asset<engine::SkeletonData> Actor::GetSkeletonDataAsset(SkeletonType skelType) const {
    switch (skelType) {
        case SkeletonType::S: return skeletonS;
        case SkeletonType::E: return skeletonE;
        case SkeletonType::N: return skeletonN;
        case SkeletonType::Sit: return skeletonSit;
        case SkeletonType::Boat: return skeletonBoat;
        default: return defaultSkeleton;
    }
}

Actor::SkeletonType Actor::GetCurrentSkeletonType() const {
    using enum SkeletonType;
    // Works backwards from the asset, so the order decides when types share one: if the south
    // asset is also the default, the answer is S and not Default. With no asset yet, the answer is
    // Default.
    for (const SkeletonType type : {Boat, Sit, S, E, N}) {
        if (skeletonDataAsset && GetSkeletonDataAsset(type) == skeletonDataAsset) return type;
    }
    return Default;
}

void Actor::SetSkeleton(SkeletonType skelType, bool flip) {
    if (!skeletonAnimation) return;
    const Vec2 scale = GetObject()->LocalScale();
    // A negative x scale is how mirroring is stored, so the present state is read from its sign.
    const bool mirroringChanges = flip != (scale.x < 0);
    if (skeletonDataAsset && skelType == GetCurrentSkeletonType() && !mirroringChanges) return;

    _sitting = skelType == SkeletonType::Sit;
    if (sitLegs) sitLegs->SetEnabled(_sitting);

    // A figure that lacks this facing stays visible in its default one.
    Asset<engine::SkeletonData> data = GetSkeletonDataAsset(skelType);
    if (!data) data = defaultSkeleton ? defaultSkeleton : skeletonAnimation->Data();
    // The fallback, or an asset shared by two types, can lead back to the one in use. Setting it
    // again would empty the track and cut off the running animation.
    if (data == skeletonDataAsset && !mirroringChanges) return;

    skeletonDataAsset = data;
    // The sign is set outright and not toggled: an x scale of -1.5 stays -1.5 when flipped again
    // and becomes 1.5 when not, so the size is kept.
    GetObject()->SetLocalScale({flip ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
    skeletonAnimation->SetData(data);
}

void Actor::SetSkeleton(const std::string& skeletonName, bool flip) {
    // West is no skeleton type, so it is caught before parsing and is mirrored whatever the flip
    // argument says. A name that does not parse falls back to Default.
    if (engine::EqualsIgnoreCase(skeletonName, "w")) return SetSkeleton(SkeletonType::E, true);
    SetSkeleton(engine::ParseEnum<SkeletonType>(skeletonName, true).value_or(SkeletonType::Default), flip);
}

void Actor::Face(Node::Dir direction) {
    const Facing facing = DirectionToSkeletonType(direction);
    SetSkeleton(facing.type, facing.flip);
}

bool Actor::ApplyFacing(const AnimationString& request) {
    // The flip option counts by its presence and works only together with a skeleton option. The
    // result tells callers whether the string chose the facing, so that they apply their own only
    // when it did not.
    if (request.Has("skl")) SetSkeleton(request.Get("skl"), request.Has("flp"));
    return request.Has("skl");
}

void Actor::EnableSitLegs(Vec3 seatPosition) {
    if (!sitLegs) return;
    _sitting = true;
    sitLegs->SetEnabled(true);
    // Takes just the depth from the seat; the legs keep their place in x and y.
    sitLegs->SetPosition({Vec2(sitLegs->Position()), seatPosition.z});
}

// Animations

std::optional<std::string> Actor::GetAnimation(const std::string& animationName) const {
    if (!HasSkeleton() || !skeletonAnimation->Data()->FindAnimation(animationName)) return std::nullopt;
    std::string name = animationName;
    for (const std::string& tag : animationAttachments) {
        // The name grows with each tag that fits. With the tags hat and umbrella, walk becomes
        // walk_hat if that exists, then walk_hat_umbrella if that does; a tag without a variant is
        // passed over. The plain animation must exist, or the variants are never tried.
        if (std::string variant = name + "_" + tag; skeletonAnimation->Data()->FindAnimation(variant)) name = variant;
    }
    return name;
}

float Actor::GetAnimationDuration(const std::string& animationName) const {
    const auto name = GetAnimation(animationName);
    return name ? skeletonAnimation->Data()->FindAnimation(*name)->duration : 0;
}

std::string Actor::GetCurrentAnimationName() const {
    const engine::TrackEntry* current = skeletonAnimation ? skeletonAnimation->Current() : nullptr;
    return current ? current->Name() : "";
}

void Actor::PlayAnimation(const std::string& animationString, bool loop, bool /*flipSkeleton*/, float timescale,
                          bool forceAnimation) {
    if (!HasSkeleton()) return;
    const AnimationString request(animationString);
    // The facing must be set before the lookup, which searches the skeleton then in use.
    ApplyFacing(request);
    if (request.Has("skn")) SetSkin(request.Get("skn"));

    std::optional<std::string> found = GetAnimation(request.Name());
    // A name that was not found never equals the current one, so it goes on to the fallback. One
    // already running on the same facing is left alone, so repeated calls do not restart it; a new
    // timescale does not reach it either, unless the playback is forced.
    const bool isPlaying = found == GetCurrentAnimationName() && GetCurrentSkeletonType() == _previousSkeletonType;
    if (isPlaying && !forceAnimation) return;

    _previousSkeletonType = GetCurrentSkeletonType();
    // The base name is the second try. If that fails too, the request is reported and no new
    // animation is set.
    if (!found) found = GetAnimation(BaseAnimationName(request.Name()));
    if (!found) return ReportMissingAnimation(request.Name());

    // Precedes the new animation, as it returns the skeleton to its setup pose and puts the
    // attachments on again.
    Dress(request);
    skeletonAnimation->SetAnimation(*found, loop);
    if (engine::TrackEntry* entry = skeletonAnimation->Current()) {
        entry->timeScale = timescale;
        // No blending: the new animation cuts in at once.
        entry->mixDuration = 0;
    }
}

void Actor::PlayAnimation(SkeletonType skelType, const std::string& animationString, bool loop, bool flipSkeleton,
                          float timescale, bool forceAnimation) {
    // A facing named in the string wins over the arguments. The call below parses the string
    // again, but its facing is then already in place.
    if (!ApplyFacing(AnimationString(animationString))) SetSkeleton(skelType, flipSkeleton);
    PlayAnimation(animationString, loop, flipSkeleton, timescale, forceAnimation);
}

void Actor::PlayFacing(Node::Dir direction, const std::string& animationString, bool loop, float timescale) {
    const Facing facing = DirectionToSkeletonType(direction);
    PlayAnimation(facing.type, animationString, loop, facing.flip, timescale);
}

float Actor::PlaySequence(const std::vector<std::string>& animationNames, bool loopLastAnimation) {
    if (animationNames.empty()) return 0;
    if (const auto animator = GetComponent<engine::Animator>()) {
        // An animator gets the last name alone as its trigger, and the result is 0, so callers
        // learn no length from this branch.
        animator->SetTrigger(animationNames.back());
        M::AM()->OnPlayAnimationSoundDelegate(animationNames.back(), this);
        return 0;
    }
    if (HasSkeleton()) return PlaySkeletonSequence(animationNames, loopLastAnimation);
    DebugManager::PromptWarning("Actor " + Name() + " has neither an animator nor a skeletal animation");
    return 0;
}

float Actor::PlaySkeletonSequence(const std::vector<std::string>& animationNames, bool loopLastAnimation) {
    float duration = 0;
    bool isFirst = true;
    for (const std::string& text : animationNames) {
        const AnimationString request(text);
        if (!ApplyFacing(request)) SetSkeleton(SkeletonType::Default, false);
        if (request.Has("skn")) SetSkin(request.Get("skn"));

        std::optional<std::string> found = GetAnimation(request.Name());
        if (found) {
            SetMissingAnimation("");
        } else {
            ReportMissingAnimation(request.Name());
            // The ambient animation fills the gap left by a missing one; an entry is skipped only
            // if the skeleton lacks that too.
            found = GetAnimation(kAmbient);
        }
        if (!found) continue;

        // Compares addresses, not texts, so an earlier entry with the same name as the last does
        // not loop. The dlp option keeps even the last one from looping.
        const bool loop = loopLastAnimation && &text == &animationNames.back() && !request.Has("dlp");
        // A change of facing has emptied the track, so that there is nothing to queue behind.
        if (std::exchange(isFirst, false) || !skeletonAnimation->Current()) {
            Dress(request);
            skeletonAnimation->SetAnimation(*found, loop);
        } else {
            skeletonAnimation->AddAnimation(*found, loop);
        }
        // Each entry counts for one pass, a looping one too: 1.5 and 2 seconds return 3.5.
        // Timescales are not considered.
        duration += skeletonAnimation->Data()->FindAnimation(*found)->duration;
    }
    return duration;
}

void Actor::Idle() { PlayAnimation(SkeletonType::Default, kAmbient, true); }

void Actor::ClearAnimation() {
    SetSkeleton(SkeletonType::Default, false);
    if (skeletonAnimation) skeletonAnimation->ClearTrack();
}

void Actor::SetCurrentAnimationTimescale(float timescale) {
    if (engine::TrackEntry* current = skeletonAnimation ? skeletonAnimation->Current() : nullptr) {
        current->timeScale = timescale;
    }
}

void Actor::SetMissingAnimation(const std::string& name) {
    _missingAnimation = name;
    // The name is recorded for any actor, but the error is logged only for one with a
    // BubbleSpeaker.
    if (!name.empty() && GetComponent<BubbleSpeaker>())
        engine::Log::Error("Missing animation " + name + " on " + Name());
}

void Actor::ReportMissingAnimation(const std::string& name) {
    SetMissingAnimation(name);
    M::EM()->OnAnimationMissing(this, name);
    DebugManager::Log("Missing animation - " + Name() + ": " + name);
}

void Actor::OnAnimationStarted(const engine::TrackEntry& entry) { M::EM()->OnAnimationStarted(this, entry); }

void Actor::OnAnimationEnded(const engine::TrackEntry& entry) { M::EM()->OnAnimationEnded(this, entry); }

// Looks

void Actor::SetSkin(const std::string& skinName) {
    // A skin that the skeleton lacks is replaced by the default one, so the skin set before does
    // not linger.
    if (HasSkeleton() && !skeletonAnimation->SetSkin(skinName)) {
        skeletonAnimation->SetSkin(engine::SkeletonData::kDefaultSkin);
    }
}

void Actor::ToggleAnimationAttachment(const std::string& attachment) {
    if (engine::Contains(animationAttachments, attachment)) {
        ResetAnimationAttachment(attachment);
    } else {
        SetAnimationAttachment(attachment);
    }
}

void Actor::SetAnimationAttachment(const std::string& attachment) {
    animationAttachments.push_back(attachment);
    // Sorted again after each addition to keep the order that GetAnimation builds names in;
    // removing a tag cannot disturb it.
    std::sort(animationAttachments.begin(), animationAttachments.end());
}

void Actor::ResetAnimationAttachment(const std::string& attachment) { std::erase(animationAttachments, attachment); }

void Actor::SetAttachments() {
    if (!HasSkeleton()) return;
    for (const std::string& tag : animationAttachments) AttachWithOutline(tag, tag);
}

void Actor::Dress(const AnimationString& request) {
    // Must come first, since the setup pose would undo the attachments set below.
    skeletonAnimation->SetToSetupPose();
    if (request.Has("slt") && request.Has("atc") && !AttachWithOutline(request.Get("slt"), request.Get("atc"))) {
        DebugManager::LogTimelineWarning("Attachment not found: " + request.Get("atc") + ", for slot",
                                         request.Get("slt"));
    }
    // The lasting attachments go on after the requested one, so they win if both use the same
    // slot.
    SetAttachments();
}

bool Actor::AttachWithOutline(const std::string& slot, const std::string& attachment) {
    // The outline's result is ignored, so an attachment without an outline still counts as found.
    // A tag hat fills the slots hat_outline and hat.
    skeletonAnimation->SetAttachment(slot + kOutlineSuffix, attachment + kOutlineSuffix);
    return skeletonAnimation->SetAttachment(slot, attachment);
}

Asset<engine::Sprite> Actor::GetSpeechVisualsSprite(const std::string& speechVisualsName) const {
    return _speechVisualizer ? _speechVisualizer->GetSpeechVisualSprite(speechVisualsName) : nullptr;
}
