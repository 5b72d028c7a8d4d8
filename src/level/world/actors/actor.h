#pragma once

#include "engine/engine.h"

#include "level/world/paths/node.h"

namespace engine {
class SkeletonAnimation;
class SkeletonData;
class Sprite;
class SpriteRenderer;
class TrackEntry;
}  // namespace engine

class AnimationString;
class Movement;
class PathWalker;
class SpeechVisualizer;

/// The visible side of a character: one skeleton per facing, animated by strings such as "walk(skl=w,spd=3)".
class Actor : public engine::Component {
public:
    enum class SkeletonType { S, E, N, Sit, Boat, Default };

    /// West is the east skeleton, mirrored.
    struct Facing {
        SkeletonType type = SkeletonType::Default;
        bool flip = false;
    };

    static Facing DirectionToSkeletonType(Node::Dir direction);

    void Describe(engine::Fields& fields) override;

    // Life in the level.
    /// `initGenericName` selects the costume that a level script may have stored for this kind of character.
    void Init(const std::string& initAnimationName, const std::string& initGenericName);
    /// Runs the walker and the mover. The main gameplay calls it every frame.
    virtual void OnUpdate();
    void OnPause();
    void OnResume();
    void SetPathWalker(PathWalker* walker);

    // Animations. Asking for the one that already plays changes nothing unless it is forced.
    void PlayAnimation(const std::string& animationString, bool loop, bool flipSkeleton = false, float timescale = 1,
                       bool forceAnimation = false);
    void PlayAnimation(SkeletonType skelType, const std::string& animationString, bool loop, bool flipSkeleton = false,
                       float timescale = 1, bool forceAnimation = false);
    void PlayFacing(Node::Dir direction, const std::string& animationString, bool loop = true, float timescale = 1);
    /// Plays the animations one after another and returns how long they take together.
    float PlaySequence(const std::vector<std::string>& animationNames, bool loopLastAnimation);
    virtual void Idle();
    void ClearAnimation();
    void SetCurrentAnimationTimescale(float timescale);
    /// The name itself or that of its variant for the attachments worn; nothing when there is no such animation.
    std::optional<std::string> GetAnimation(const std::string& animationName) const;
    float GetAnimationDuration(const std::string& animationName) const;
    std::string GetCurrentAnimationName() const;
    const std::string& missingAnimation() const { return _missingAnimation; }
    void SetMissingAnimation(const std::string& name);
    void OnAnimationEnded(const engine::TrackEntry& entry);

    // Facing.
    void SetSkeleton(SkeletonType skelType, bool flip);
    void SetSkeleton(const std::string& skeletonName, bool flip);
    void Face(Node::Dir direction);
    SkeletonType GetCurrentSkeletonType() const;
    Asset<engine::SkeletonData> GetSkeletonDataAsset(SkeletonType skelType) const;
    void EnableSitLegs(Vec3 seatPosition);

    // Looks.
    void SetSkin(const std::string& skinName);
    void ToggleAnimationAttachment(const std::string& attachment);
    void SetAnimationAttachment(const std::string& attachment);
    void ResetAnimationAttachment(const std::string& attachment);
    void SetAttachments();
    Asset<engine::Sprite> GetSpeechVisualsSprite(const std::string& speechVisualsName) const;

    std::string idleAnimationText = "ambient";
    Asset<engine::SkeletonData> defaultSkeleton;
    Asset<engine::SkeletonData> skeletonS;
    Asset<engine::SkeletonData> skeletonN;
    Asset<engine::SkeletonData> skeletonE;
    Asset<engine::SkeletonData> skeletonSit;
    Asset<engine::SkeletonData> skeletonBoat;
    Handle<engine::SkeletonAnimation> skeletonAnimation;
    Asset<engine::SkeletonData> skeletonDataAsset;
    /// Costume tags, sorted.
    std::vector<std::string> animationAttachments;
    Handle<engine::SpriteRenderer> sitLegs;

private:
    using engine::Component::OnPause;
    void OnCreate() override;

    bool HasSkeleton() const;
    /// Selects the skeleton that the string asks for. False when it asks for none.
    bool ApplyFacing(const AnimationString& request);
    /// Resets the attachments to those that the string and the costume ask for.
    void Dress(const AnimationString& request);
    bool AttachWithOutline(const std::string& slot, const std::string& attachment);
    float PlaySkeletonSequence(const std::vector<std::string>& animationNames, bool loopLastAnimation);
    void ReportMissingAnimation(const std::string& name);
    void OnAnimationStarted(const engine::TrackEntry& entry);

    SkeletonType _previousSkeletonType = SkeletonType::S;
    std::string _missingAnimation;
    Handle<Movement> _movement;
    Handle<PathWalker> _pathWalker;
    bool _sitting = false;
    Handle<SpeechVisualizer> _speechVisualizer;
};

/// Initialises the actor on its object, for actors that no level script sets up.
class ActorSelfInitializer : public engine::Component {
private:
    void Start() override;
};
