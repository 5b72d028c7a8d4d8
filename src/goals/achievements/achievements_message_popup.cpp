#include "goals/achievements/achievements_message_popup.h"

#include "engine/animation/animator.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "goals/achievements/achievements_popup_row.h"
#include "ui/ui_manager.h"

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
    Show();
    isOpen = true;
    SetActive(true);
    Animator->SetTrigger(_showOnTop ? "InGameplayState" : "InState");
    M::EM()->OnPopupShow(this);
    M::UI()->RegisterOpenPopup(this);

    achievementRow->InitAchievemntUnlockNotification(achievements.front(), _currentRowPopupTitle);
    achievements.pop_front();
    achievementRow->UpdateState(true);
    achievementRow->UpdateIcons();
}

void AchievementsMessagePopup::Close() {
    Popup::Close();
    Animator->SetTrigger("Reset");
}

void AchievementsMessagePopup::OnAnimationFinish() {
    Popup::OnAnimationFinish();
    Open();
}
