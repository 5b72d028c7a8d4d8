/*
 * Puts the question of retrying refused tables to the player through the confirmation popup.
 * AskToRetryTables opens it at once, except on the splash screen, where a routine run by the main
 * manager opens it later. Both paths end in OpenQuestion, which binds the two answers to actions.
 */
#include "data/tables/quota_question.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

void OpenQuestion() {
    const Action retry(M::DM(), [] {
        M::DM()->Reload();
        M::DM()->isReloading = false;
    });
    const Action giveUp(M::MM(), [] { M::MM()->PlayContent(ContentType::MainMenu, ContentType::GamePlay); });
    M::UI()->confirmationPopup->Open(retry, giveUp, M::LANG()->Item("error_generic_title"),
                                     M::LANG()->Item("error_sheet"), M::LANG()->Item("try_again"), "CANCEL", nullptr,
                                     nullptr, Root::ButtonSkinType::confirmation, Root::ButtonSkinType::cancel, true,
                                     false);
}

/// Start-up loads the main tables before the popups and their texts, and its first switch closes whatever is open.
Routine OpenQuestionAfterStartUp() {
    co_await engine::Until([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
    // Leaving the splash screen is not enough: this second wait holds the question back while a
    // scene is still loading.
    co_await engine::While([] { return M::MM()->IsLoadingScene(); });
    OpenQuestion();
}

}  // namespace

void AskToRetryTables() {
    if (M::MM()->GetContentType() != ContentType::SplashScreen) return OpenQuestion();
    M::MM()->StartRoutine(OpenQuestionAfterStartUp());
}
