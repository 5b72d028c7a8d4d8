/*
 * Playing ends in Finish, which runs the end callback that Play(Action) stored; SkeletonCutscene
 * gets there through the skeleton's Completed event.
 */
#include "ui/effects/cutscene.h"

#include "engine/animation/skeleton_animation.h"

void Cutscene::Play(Action onEnd) {
    _onEnd = std::move(onEnd);
    Play();
}

void SkeletonCutscene::Describe(engine::Fields& fields) {
    fields("skeletonAnimation", skeletonAnimation, engine::optional);
}

void SkeletonCutscene::Play() {
    if (!skeletonAnimation) return Cutscene::Play();
    skeletonAnimation->SetActive(true);
    // An animation that could not be set would not complete either, so the cutscene ends here and
    // the callback still comes.
    if (!skeletonAnimation->SetAnimation(skeletonAnimation->startingAnimation, false)) return Finish();
    // Playing again must not leave two subscriptions, or Finish would run twice.
    skeletonAnimation->Completed.UnsubscribeAll(this);
    skeletonAnimation->Completed.Subscribe(this, &SkeletonCutscene::Finish);
}

void SkeletonCutscene::Finish() {
    if (skeletonAnimation) skeletonAnimation->SetActive(false);
    Cutscene::Finish();
}

void CutsceneBackground::Describe(engine::Fields& fields) {
    MenuBackground::Describe(fields);
    fields("cutscenes", cutscenes);
}
