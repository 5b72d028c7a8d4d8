/*
 * Showing a menu activates it, initialises it anew each time, camera included, and then hands it
 * the input.
 */
#include "ui/menu.h"

#include "core/m.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/input_manager.h"

void Menu::Init() {
    InputView::Init();
    InitCamera();
}

void Menu::InitCamera() { M::CM()->InitMenuCalculation(true); }

void Menu::Enable() {
    SetActive(true);
    Init();
    M::IN()->SetView(this);
}

void Menu::Disable(Action onFinish) {
    SetActive(false);
    onFinish();
}
