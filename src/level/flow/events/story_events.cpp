/*
 * Puts a script's objectives, rewards and story achievements before the player. Objectives and
 * achievements do their work in Apply, on a panel and a configuration that belong to others. The
 * award has its own Play, because it lasts until its popup calls Finish.
 */
#include "level/flow/events/story_events.h"

#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "debug/debug_manager.h"
#include "goals/achievements/story_achievement.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/timeline_reward_popup.h"
#include "ui/ui_manager.h"

void TimelineEventOBJECTIVE::Init(const std::string& txt, const std::string& arg) {
    _text = txt;
    _params = C::GetTimelineParams(arg, "");
}

void TimelineEventOBJECTIVE::Apply() {
    const Handle<ObjectivesUI> panel = M::UI()->gamePlayMenu->ingameBriefing;
    // An empty text is how a script takes the objective away; the layout is then left as it is.
    if (_text.empty()) return panel->HideObjective();

    panel->body->SetText(M::LANG()->Item(_text));
    panel->ShowObjectives();
    panel->Open(true);

    // The panel is shared, so each row sets all of the layout, whatever the row before it left.
    const bool hasProgress = _params.contains(C::PROGRESS_FRAME_ID);
    panel->progressBar->SetActive(hasProgress);
    panel->iconBackgroundProgress->SetActive(hasProgress);
    panel->iconBackgroundNoProgress->SetActive(!hasProgress);
    if (!hasProgress) return;
    // Clears the progress of an earlier objective before the new frame is set.
    panel->SetProgress(0.f);
    // The value "3" gives frame 3; one that is not a number gives 0.
    panel->HandleProgressFrame(engine::ParseInt(_params.at(C::PROGRESS_FRAME_ID)).value_or(0));
}

void TimelineEventAWARD::Init(std::vector<std::string> itemObtained, const std::string& obtainedItemName) {
    _items = std::move(itemObtained);
    _label = obtainedItemName;
}

void TimelineEventAWARD::Play() {
    TimelineEvent::Play();
    TimelineRewardPopup::Rewards rewards;
    // An item without a picture is reported and left out, and the others still appear, all under
    // the same label.
    for (const std::string& item : _items) {
        const std::string path = fmt::format("{}/{}", C::TIMELINE_EVENT_AWARD_IMAGE_PATH, item);
        if (Asset<engine::Sprite> picture = engine::Resources::Load<engine::Sprite>(path)) {
            rewards.emplace_back(std::move(picture), _label);
        } else {
            DebugManager::LogTimelineError("AWARD has no such picture", item);
        }
    }
    const Handle<TimelineRewardPopup> popup = M::UI()->timelineRewardPopup;
    popup->Init(rewards, {this, &TimelineEvent::Finish});
    popup->AddOnNextCloseAction({this, &TimelineEvent::Finish});  // the back key closes it too
    // The popup opens even when no picture was found, since nothing else here would finish the
    // event. Both ways to Finish are in place before it opens.
    popup->Open(M::LANG()->Item("ui_MLreward_header"), false);
}

void TimelineEventSTORYACHIEVEMENT::Init(const std::string& achievementTitle) {
    const TimelineParams params = C::GetTimelineParams(achievementTitle, "title");
    // The title is required, as `at` throws without it, while the popup is an option of the row.
    _achievementTitle = params.at("title");
    _showPopup = params.contains(C::POPUP_ID);
}

// Without a configuration, or with a title that it does not know, nothing happens and nothing is
// reported.
void TimelineEventSTORYACHIEVEMENT::Apply() {
    const Handle<StoryAchievementsConfig> config = M::CFG()->storyAchievementsConfig;
    if (!config) return;
    if (const auto achievement = config->Find(_achievementTitle)) achievement->Score(1, _showPopup);
}
