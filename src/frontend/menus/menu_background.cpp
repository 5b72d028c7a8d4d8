/*
 * Files a background with the UI manager under its content type and switches it off, or loads the
 * first scene when there is no main manager.
 */
#include "frontend/menus/menu_background.h"

#include "engine/animation/animator.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "frontend/menus/main_menu.h"
#include "ui/ui_manager.h"

void MenuBackground::Describe(engine::Fields& fields) {
    fields("contentType", contentType);
    fields("transitionAnimator", transitionAnimator, engine::optional);
}

void MenuBackground::Start() {
    if (!M::MM()) {
        // The scene was started on its own.
        engine::Scenes::UnloadAsync(GetObject()->GetScene()->Name());
        engine::Scenes::LoadAsync(C::FirstSceneName);
        return;
    }
    M::UI()->AddBackground(contentType, this);
    SetActive(false);
}

void MenuBackground::Init(ContentType) {
    // Without a MainMenu to be found, the trigger is left unset.
    if (transitionAnimator && engine::FindOfType<MainMenu>()) transitionAnimator->SetTrigger("set_scale");
}
