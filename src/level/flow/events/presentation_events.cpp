/*
 * Directs the camera, music, sounds, videos, curtain, narration and credits for a script. An event
 * that takes time calls Finish from a callback or a timer, while the others are done as soon as
 * they have passed their work to a manager. Skip cuts the effect short or jumps to its end, then
 * calls ForceFinish. The video alone borrows shared state, the camera's culling mask and the
 * music, and gives both back in StopVideo, whether it ends, is skipped or is disabled.
 */
#include "level/flow/events/presentation_events.h"

#include "engine/render/camera.h"
#include "engine/video/video_player.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/audio/clip_set.h"
#include "ui/audio/theme_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

void TimelineEventCAMERA::Init(Vec2 position, float scale, float duration) {
    _position = position;
    _scale = scale;
    _duration = duration;
}

void TimelineEventCAMERA::Play() {
    TimelineEvent::Play();
    // The script waits for the move: Finish comes only through this callback.
    M::CM()->MoveSceneCamera(_position, _scale, _duration, {this, &TimelineEventCAMERA::CameraMoveFinished});
}

void TimelineEventCAMERA::Skip() {
    // The same goal with no duration and no callback, since ForceFinish ends the event here.
    M::CM()->MoveSceneCamera(_position, _scale, 0);
    ForceFinish();
}

void TimelineEventTHEME::Init(const std::string& name, float duration) {
    _name = name;
    _duration = duration;
}

// An empty name returns to the level's own theme, and the row's duration then has no effect.
void TimelineEventTHEME::Skip() {
    constexpr float kDefaultCrossFade = -1;
    if (_name.empty()) {
        M::TM()->SetCurrentTheme(kDefaultCrossFade);
    } else {
        M::TM()->SetTheme(_name, _duration);
    }
    M::LM()->themeChanged = true;
    ForceFinish();
}

void TimelineEventSOUND::Init(const std::string& soundName) {
    const Handle<engine::Object> level = M::MM()->levelObject;
    if (!level) return;
    // The second argument names the entry for the clip, which `at` below requires: it throws if
    // the entry is absent.
    const TimelineParams params = C::GetTimelineParams(soundName, "name");
    _ambient = params.contains(C::AMBIENT_ID);
    _stop = params.contains(C::STOP_ID);
    // The flags are read before this, so a row that stops the ambient loop also works in a level
    // without a clip set.
    if (const Handle<ClipSet> clips = level->GetComponentInChildren<ClipSet>())
        _clip = clips->GetAudio(params.at("name"));
}

void TimelineEventSOUND::Play() {
    TimelineEvent::Play();
    const Handle<AudioManager> audio = M::AM();
    // A row with both flags starts the loop, as this test comes first. Either way the event
    // finishes at once and does not wait for the sound to end.
    if (_ambient) {
        audio->ambient->clip = _clip;
        audio->ambient->Play();
    } else if (_stop) {
        audio->ambient->Stop();
    } else {
        audio->PlaySound(_clip);
    }
    Finish();
}

void TimelineEventSOUND::Skip() {
    (_ambient || _stop ? M::AM()->ambient : M::AM()->sound)->Stop();
    ForceFinish();
}

// Looks for the video in two places: for "intro", first the resource "VideoClips/intro", then the
// file "VideoClips/intro.mp4". At most one of the clip and the path is set; if neither is, Play
// finishes at once.
void TimelineEventVIDEO::Init(const std::string& arg) {
    if (arg.empty()) return DebugManager::LogError("Timeline Event VIDEO got empty arg. It should be name of video.");
    const std::string path = fmt::format("{}/{}", FolderName, arg);
    videoClip = engine::Resources::Load<engine::VideoClip>(path);
    if (videoClip) return;
    _fullPathToVideo = engine::Files::Locate(path + ".mp4");
    if (_fullPathToVideo.empty()) {
        engine::Log::Error("Can't find video: " + arg + ".mp4 in Resources/VideoClips and StreamingAssets/VideoClips");
    }
}

void TimelineEventVIDEO::Play() {
    TimelineEvent::Play();
    // This must come before the mask and the music are touched, as no end of a video would follow
    // to restore them.
    if (!videoClip && _fullPathToVideo.empty()) return Finish();

    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    videoPlayer = camera->GetComponent<engine::VideoPlayer>();
    // The player stays on the camera's object after the video, merely disabled, and the next video
    // uses it again.
    if (!videoPlayer) videoPlayer = camera->GetObject()->AddComponent<engine::VideoPlayer>();
    // Hides the scene by leaving only the interface layer to draw. The old mask is saved in the
    // same step, so StopVideo has to run before this is done again, or the saved mask would be the
    // interface's own.
    cullingMaskBeforeVideo = std::exchange(camera->cullingMask, engine::Layers::Mask(engine::Layers::FromName("UI")));
    M::AM()->SetMusicMuted(true);

    videoPlayer->playOnEnable = false;
    videoPlayer->loop = false;
    // Both sources are written, the unused one as empty, which also clears what an earlier video
    // left in a shared player.
    videoPlayer->clip = videoClip;
    videoPlayer->url = _fullPathToVideo;
    videoPlayer->SetEnabled(true);
    // The end of the video leads to Skip, so playing to the end and skipping restore the scene
    // along one path.
    videoPlayer->LoopPointReached.Subscribe(this, &TimelineEventVIDEO::LoopPointReached);
    videoPlayer->Prepare();
    videoPlayer->SetVolume(M::AM()->SoundVolume());
    videoPlayer->Play();
}

void TimelineEventVIDEO::Skip() {
    StopVideo();
    ForceFinish();
    // Comes after StopVideo, which has taken the mute off the music by then.
    M::AM()->RestartMusic();
}

void TimelineEventVIDEO::StopVideo() {
    // Emptying the handle first makes a second call harmless: OnDisable may follow Skip, and must
    // not write the old mask over one that the camera has been given since.
    const Handle<engine::VideoPlayer> player = std::exchange(videoPlayer, nullptr);
    if (!player) return;
    player->LoopPointReached.UnsubscribeAll(this);
    player->SetEnabled(false);
    if (const auto camera = player->GetComponent<engine::Camera>()) camera->cullingMask = cullingMaskBeforeVideo;
    if (const Handle<AudioManager> audio = M::AM()) audio->SetMusicMuted(false);
}

void FadeTimelineEvent::Init(float duration) {
    constexpr float kDefaultDuration = 0.5f;
    // A negative duration stands for the default, so -1 gives 0.5, while 0 is kept and moves the
    // curtain at once.
    _duration = duration < 0 ? kDefaultDuration : duration;
}

void FadeTimelineEvent::Play() {
    TimelineEvent::Play();
    Fade(_duration);
    // The event keeps its own time and gets no word from the curtain, so both must be given the
    // same duration.
    CallAfter(_duration, &TimelineEvent::Finish);
}

void FadeTimelineEvent::Skip() {
    // An intro that is skipped from the start passes behind the loading curtain, which must stay down.
    if (!M::LM()->OnCutsceneSkip()) Fade(0);
    ForceFinish();
}

void TimelineEventFADEIN::Fade(float duration) { M::UI()->SheetFadeIn(duration); }

void TimelineEventFADEOUT::Fade(float duration) { M::UI()->SheetFadeOut(duration); }

void TimelineEventTEXT::Apply() {
    // An empty text is how a script takes the narration away.
    if (_text.empty()) {
        M::UI()->storyTextPopup->Close();
    } else {
        M::UI()->storyTextPopup->Open(_text);
    }
}

// The text is translated here and not in Play, so the language at the time of Init counts.
void TimelineEventCREDITSLINE::Init(const std::string& text) { _text = M::LANG()->Item(text); }

void TimelineEventCREDITSLINE::Play() {
    TimelineEvent::Play();
    // Without a prefab the row adds nothing, but it still finishes and the script goes on.
    if (M::UI()->creditsLinePrefab) AddLine();
    Finish();
}

void TimelineEventCREDITSLINE::AddLine() const {
    // The parent is looked up by its tag for each line, and none is kept between rows.
    const Handle<engine::Object> parent = engine::FindByTag("CreditsParent");
    if (!parent) return DebugManager::PromptWarning("Credits parent not found");
    const Handle<engine::Object> line = engine::Instantiate(M::UI()->creditsLinePrefab.Get(), parent);
    if (const auto label = line->GetComponentInChildren<engine::Text>()) label->SetText(_text);
}
