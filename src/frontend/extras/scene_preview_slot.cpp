/*
 * Fills one level's pair of cutscene thumbnails and replays the scene behind the one that is
 * clicked. Init stores the level name and wires both buttons; UpdateState then finds the level's
 * row and watched counts by that name, so it needs Init to have run. The counts go to Side::Show,
 * which switches widgets on and off, while WriteTitles fills in the texts. A click goes through
 * HandleClick, which stores the chosen scene type, to PlayTimeline, which reads it back.
 */
#include "frontend/extras/scene_preview_slot.h"

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/level_sheet.h"
#include "frontend/extras/scene_preview_popup.h"
#include "frontend/screen_helpers.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "ui/popups/popup.h"

using frontend::Translate;

void ScenePreviewSlot::Side::Describe(engine::Fields& fields) {
    fields("button", button);
    fields("background", background);
    fields("curtainTm", curtainTm);
    fields("curtainMl", curtainMl);
    fields("lockIcon", lockIcon);
    fields("movieIcon", movieIcon);
    fields("watchedIcon", watchedIcon);
    fields("title", title);
    fields("mysteryTitle", mysteryTitle);
    fields("mysteryNumber", mysteryNumber);
}

// At 0 the curtain and lock are up, at 1 they give way to the movie icon and a title, and 2 adds
// the watched mark. An unseen "ML" level has both curtains up, an unseen "TM" level only
// curtainTm.
void ScenePreviewSlot::Side::Show(int watched, const std::string& levelType,
                                  const Asset<engine::Sprite>& picture) const {
    const bool seen = watched > 0;
    // Depends on the picture alone: a level with no "_Outro" sprite gets no outro button, whatever
    // its count.
    button->SetActive(picture != nullptr);
    button->SetInteractable(seen);
    background->sprite = picture;
    movieIcon->SetActive(seen);
    title->SetActive(seen);
    curtainTm->SetActive(!seen);
    curtainMl->SetActive(!seen && levelType != "TM");
    mysteryTitle->SetActive(seen && levelType == "ML");
    mysteryNumber->SetActive(seen && levelType == "ML");
    lockIcon->SetActive(!seen);
    watchedIcon->SetActive(watched > 1);
}

void ScenePreviewSlot::Side::Write(const std::string& titleText, const std::string& mysteryText,
                                   const std::string& number) const {
    title->SetText(titleText);
    mysteryTitle->SetText(mysteryText);
    mysteryNumber->SetText(number);
}

void ScenePreviewSlot::Describe(engine::Fields& fields) {
    fields("intro", intro);
    fields("outro", outro);
    fields("clickedTimelineType", _clickedTimelineType);
    fields.Method("PlayTimeline", this, &ScenePreviewSlot::PlayTimeline);
}

void ScenePreviewSlot::Init(const std::string& levelName) {
    _levelName = levelName;
    // The type captured here is what later tells the two sides apart; the handler itself is
    // shared.
    frontend::SetClickAction(intro.button, this, [this] { HandleClick(intro.button, TimelineType::Intro); });
    frontend::SetClickAction(outro.button, this, [this] { HandleClick(outro.button, TimelineType::Outro); });
}

void ScenePreviewSlot::UpdateState(const Sprites& sceneMiniatures) {
    const LevelSheetData* row = frontend::FindLevelRow(_levelName);
    if (!row) return;
    // A level without a record keeps these zeros and so shows both sides locked.
    int introWatched = 0, outroWatched = 0;
    // These two levels take their count from the selected save slot and show their one scene on
    // the intro side; the outro count stays 0.
    if (_levelName == M::MM()->IntroLevel()) {
        introWatched = M::PP()->GetSelectedSlot()->introIsWatched;
    } else if (_levelName == M::MM()->OutroLevel()) {
        // The closing cutscene never shows the watched mark.
        introWatched = std::min(M::PP()->GetSelectedSlot()->outroIsWatched, 1);
    } else if (const auto record = M::PP()->GetLevelData(_levelName)) {
        introWatched = record->introWatched;
        outroWatched = record->outroWatched;
    }
    intro.Show(introWatched, row->type, GetSceneMiniature(sceneMiniatures, _levelName + "_Intro"));
    outro.Show(outroWatched, row->type, GetSceneMiniature(sceneMiniatures, _levelName + "_Outro"));
    WriteTitles(row->type, row->number);
}

void ScenePreviewSlot::WriteTitles(const std::string& levelType, const std::string& number) {
    // The first shift, which teaches, is numbered like the others.
    if (levelType.empty() || levelType == "TM" || levelType == "TU") {
        // The trailing space lets the scene's own word follow: number "3" gives "level 3 intro"
        // and "level 3 outro", each word translated.
        const std::string level = fmt::format("{} {} ", Translate("level"), number);
        intro.Write(level + Translate("intro"), "", "");
        outro.Write(level + Translate("outro"), "", "");
    } else if (levelType == "ML") {
        // Show activates the plain title for a seen mystery too, so it is blanked here and the two
        // mystery labels carry the text.
        intro.Write("", Translate("mysteryLocation"), number);
        outro.Write("", Translate("mysteryLocation"), number);
    } else {
        // Only the intro side can get a title here, and a level that is neither of the two gets
        // blank ones.
        intro.Write(_levelName == M::MM()->IntroLevel()   ? Translate("prologue")
                    : _levelName == M::MM()->OutroLevel() ? Translate("epilogue")
                                                          : "",
                    "", "");
        outro.Write("", "", "");
    }
}

Asset<engine::Sprite> ScenePreviewSlot::GetSceneMiniature(const Sprites& sprites, const std::string& timelineName) {
    // The first match wins. Each sprite is dereferenced, so the list must hold no null entries.
    const auto found = std::ranges::find_if(
        sprites, [&](const auto& sprite) { return engine::EqualsIgnoreCase(sprite->Name(), timelineName); });
    return found == sprites.end() ? nullptr : *found;
}

void ScenePreviewSlot::HandleClick(engine::Button* clickedButton, TimelineType type) {
    if (!clickedButton->Interactable()) return;
    // Has to be set before the call, because PlayTimeline takes no argument and plays whatever
    // type was stored last.
    _clickedTimelineType = type;
    PlayTimeline();
}

void ScenePreviewSlot::PlayTimeline() {
    // A click during loading is dropped before the event goes out or the replay is set up.
    if (M::MM()->IsLoadingScene()) return;
    M::EM()->OnScenePlayedFromPreviewPopup(_levelName, _clickedTimelineType);
    M::LM()->targetTimelineType = _clickedTimelineType;
    // Watched again, as from the journal: a scene after the shift must not play the shift out and pay for it.
    M::LM()->ReplayCutsceneFrom(GetComponentInParent<Popup>());
    if (const auto gallery = GetComponentInParent<ScenePreviewPopup>()) gallery->RememberPlayedSlot(_levelName);
    M::MM()->PlayLevel(_levelName, _clickedTimelineType, false);
}
