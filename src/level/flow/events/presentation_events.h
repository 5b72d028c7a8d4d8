#pragma once

#include "engine/engine.h"

#include "level/flow/timeline/timeline_event.h"

// The events that direct the camera, the sound and the screen.

namespace engine {
class AudioClip;
class VideoPlayer;
struct VideoClip;
}  // namespace engine

/// Moves and zooms the scene camera.
class TimelineEventCAMERA : public TimelineEvent {
public:
    void Init(Vec2 position, float scale, float duration);
    void Play() override;
    void Skip() override;
    void CameraMoveFinished() { Finish(); }

private:
    Vec2 _position;
    float _scale = 1;
    float _duration = 0;
};

/// Changes the music to a named theme, or back to the level's own.
class TimelineEventTHEME : public TimelineEventDummy {
public:
    void Init(const std::string& name, float duration);
    void Skip() override;

private:
    std::string _name;
    float _duration = 0;
};

/// Plays a clip of the level's clip set, or starts or stops the ambient loop.
class TimelineEventSOUND : public TimelineEvent {
public:
    void Init(const std::string& soundName);
    void Play() override;
    void Skip() override;

private:
    Asset<engine::AudioClip> _clip;
    bool _ambient = false;
    bool _stop = false;
};

/// Plays a video in place of the scene and its music, under the interface.
class TimelineEventVIDEO : public TimelineEvent {
public:
    static constexpr const char* FolderName = "VideoClips";

    void Init(const std::string& arg);
    void Play() override;
    void Skip() override;
    void LoopPointReached(engine::VideoPlayer* /*source*/) { Skip(); }

private:
    void OnDisable() override { StopVideo(); }
    /// Gives the scene and the music back, if the video is playing.
    void StopVideo();

    Asset<engine::VideoClip> videoClip;
    std::string _fullPathToVideo;
    Handle<engine::VideoPlayer> videoPlayer;
    uint32_t cullingMaskBeforeVideo = 0;
};

/// Moves the curtain, and lasts as long as that takes.
class FadeTimelineEvent : public TimelineEvent {
public:
    void Init(float duration);
    void Play() override;
    void Skip() override;

private:
    virtual void Fade(float duration) = 0;

    float _duration = 0;
};

class TimelineEventFADEIN : public FadeTimelineEvent {
    void Fade(float duration) override;
};

class TimelineEventFADEOUT : public FadeTimelineEvent {
    void Fade(float duration) override;
};

/// Shows a line of narration, or hides it.
class TimelineEventTEXT : public AnnouncedTimelineEvent {
public:
    void Init(const std::string& /*place*/, const std::string& text) { _text = text; }

private:
    void Apply() override;

    std::string _text;
};

/// Adds a line to the rolling credits.
class TimelineEventCREDITSLINE : public TimelineEvent {
public:
    void Init(const std::string& text);
    void Play() override;

private:
    void AddLine() const;

    std::string _text;
};
