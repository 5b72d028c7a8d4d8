/*
 * Indexes clips by name; `Init` must run before `GetAudio` can find them, and again after `clips`
 * changes. Among equal names the last wins.
 */
#include "ui/audio/clip_set.h"

void ClipSet::Init() {
    _clipsDictionary.clear();
    for (const auto& clip : clips) {
        if (clip) _clipsDictionary[clip->Name()] = clip;
    }
}

Asset<engine::AudioClip> ClipSet::GetAudio(const std::string& animationName, const std::string& actorName) const {
    const auto found = _clipsDictionary.find(actorName.empty() ? animationName : actorName + "_" + animationName);
    return found == _clipsDictionary.end() ? nullptr : found->second;
}
