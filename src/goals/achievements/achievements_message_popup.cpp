#include "goals/achievements/achievements_message_popup.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "goals/achievements/achievements_popup_row.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/summary/summary_popup.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

/// The places of the message, in order of preference: anchor (and pivot) and position. Over a level it keeps to the
/// wall at the top, between the goal on the left and the booster on the right; elsewhere it stands below the bar of
/// currencies.
using Place = std::pair<Vec2, Vec2>;
constexpr Place kOverLevel{{0.5f, 1}, {167, -10}};
constexpr Place kBelowBar{{0.5f, 1}, {0, -84}};
constexpr Place kAtBottom{{0.5f, 0}, {0, 6}};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.Intersection(b);
    return both.Width() > 0 && both.Height() > 0;
}

/// What the message must not hide on the popups that are open under it: their titles and their buttons.
std::vector<engine::Rect> TitlesAndButtonsOfOpenPopups(const Popup& message) {
    std::vector<engine::Rect> parts;
    for (const Handle<Popup>& popup : M::UI()->openPopups) {
        if (!popup || popup.Get() == &message || !popup->GetObject()->IsActive()) continue;
        for (const auto& rect : popup->GetComponentsInChildren<engine::RectTransform>()) {
            const std::string& name = rect->GetObject()->Name();
            if (name == "Ribbon" || name == "Star" || rect->GetComponent<engine::Button>()) {
                parts.push_back(rect->ScreenBounds());
            }
        }
    }
    return parts;
}

/// The notice of a star reached holds the middle of the screen with its rays for a moment: a message waits for it.
bool StarNoticeShows() {
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu;
    return menu && menu->starReachedPopup && menu->starReachedPopup->isOpen;
}

/// The summary after a level fills the screen from its ribbon to the foot of its window, and a message anywhere would
/// cover a part of it: a message waits for it to close, and one showing when it opens makes way and comes back after.
bool SummaryShows() {
    const Handle<SummaryPopup> summary = M::UI()->summaryPopup;
    return summary && summary->isOpen;
}

/// A lesson stands on the screen, of the tutorials table, of a menu or of a level's script. Its words, its light and
/// what it asks for must stay in sight, and a lesson that stops the shift's time would hold the message over them: a
/// message waits for it to go, and one showing when it comes up makes way and comes back after.
bool LessonShows() {
    const Handle<TutorialManager> lessons = M::TutorialManager();
    if (lessons && lessons->LessonOnShow()) return true;
    const Handle<InputManager> input = M::IN();
    if (!input) return false;
    if (std::ranges::any_of(input->UITutorialSequences, [](const auto& sequence) { return bool(sequence); })) {
        return true;
    }
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    input->GetTutorialBlocker(hint, awaited);
    return bool(hint);
}

bool MustWait() { return StarNoticeShows() || SummaryShows() || LessonShows(); }

Place FirstPlace() { return M::MM()->GetContentType() == ContentType::GamePlay ? kOverLevel : kBelowBar; }

/// The rectangle that the plaque rests in.
Handle<engine::RectTransform> PlaceRect(const AchievementsMessagePopup& message) {
    engine::Object* place = message.achievementRow ? message.achievementRow->GetObject()->Parent() : nullptr;
    return place ? engine::RectTransform::Of(place) : nullptr;
}

void MoveTo(engine::RectTransform& rect, const Place& where) {
    rect.SetAnchors(where.first, where.first);
    rect.SetPivot(where.first);
    rect.SetAnchoredPosition(where.second);
}

}  // namespace

void AchievementsMessagePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("achievementRow", achievementRow);
}

void AchievementsMessagePopup::Init() {
    Popup::Init();
    Animator->SetEnabled(true);
}

void AchievementsMessagePopup::Open(bool showOnTop) {
    _showOnTop = showOnTop;
    Open();
}

void AchievementsMessagePopup::Open() {
    if (isOpen || achievements.empty()) return;
    _waiting = MustWait();
    if (_waiting) return;
    Show();
    isOpen = true;
    SetActive(true);
    Animator->SetTrigger(_showOnTop ? "InGameplayState" : "InState");
    M::EM()->OnPopupShow(this);
    M::UI()->RegisterOpenPopup(this);
    PlaceClearOfOpenPopups();

    _shown = achievements.front();
    achievementRow->InitAchievemntUnlockNotification(_shown, _currentRowPopupTitle);
    achievements.pop_front();
    achievementRow->UpdateState(true);
    achievementRow->UpdateIcons();
}

void AchievementsMessagePopup::PlaceClearOfOpenPopups() {
    const Handle<engine::RectTransform> rect = PlaceRect(*this);
    if (!rect) return;
    const Place first = FirstPlace();
    _atLastPlace = true;
    for (const Place& where : {first, kAtBottom}) {
        MoveTo(*rect, where);
        if (!HidesPartOfOpenPopups()) {
            _atLastPlace = where == kAtBottom;
            return;
        }
    }
    // Where every place hides something, the message keeps to the top, where it is looked for.
    MoveTo(*rect, first);
}

bool AchievementsMessagePopup::HidesPartOfOpenPopups() const {
    const Handle<engine::RectTransform> rect = PlaceRect(*this);
    if (!rect) return false;
    const engine::Rect bounds = rect->ScreenBounds();
    return std::ranges::any_of(TitlesAndButtonsOfOpenPopups(*this),
                               [&](const engine::Rect& part) { return Overlap(bounds, part); });
}

void AchievementsMessagePopup::LateUpdate() {
    if (!isOpen) {
        if (_waiting && !MustWait()) Open();
        return;
    }
    if (LessonShows()) return MakeWayAtOnce();
    if (SummaryShows()) {
        if (_shown) achievements.push_front(_shown);
        _shown = nullptr;
        _waiting = true;
        Close();
        return;
    }
    if (_atLastPlace || !HidesPartOfOpenPopups()) return;
    _atLastPlace = true;
    const Handle<engine::RectTransform> rect = PlaceRect(*this);
    MoveTo(*rect, kAtBottom);
    if (HidesPartOfOpenPopups()) return MoveTo(*rect, FirstPlace());
    // It comes in again where it now stands, and is given its time to be read there.
    Animator->SetTrigger(_showOnTop ? "InGameplayState" : "InState");
}

// The lesson may have stopped the shift's time, which would hold the message half way out over it: it goes at once.
void AchievementsMessagePopup::MakeWayAtOnce() {
    if (_shown) achievements.push_front(_shown);
    _shown = nullptr;
    _waiting = true;
    Popup::Close();
    Popup::OnAnimationFinish();
}

void AchievementsMessagePopup::Close() {
    Popup::Close();
    Animator->SetTrigger("Reset");
}

void AchievementsMessagePopup::OnAnimationFinish() {
    Popup::OnAnimationFinish();
    Open();
}
