#include "ui/input/player_controller_applet.h"

#include "engine/input/input.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kAppletStepTime = 0.1f;

struct CurrentApplet {
    Handle<PlayerControllerApplet> instance;
};

}  // namespace

Handle<PlayerControllerApplet> PlayerControllerApplet::Instance() { return engine::Service<CurrentApplet>().instance; }

void PlayerControllerApplet::OnCreate() {
    if (Instance()) return engine::Destroy(GetObject());
    engine::Service<CurrentApplet>().instance = this;
    engine::Service<engine::Input>().ControllerDisconnected.Subscribe(
        this, &PlayerControllerApplet::OnControllerDisconnected);
}

// A level that loses its pad stops as it does when the window loses the focus, until the player closes the pause menu
// with the pad plugged in again (or with the mouse).
void PlayerControllerApplet::OnControllerDisconnected(int /*playerId*/) {
    CallApplet(minNumberOfPlayers, maxNumberOfPlayers);
    if (const auto ui = M::UI(); ui && ui->Initialized()) ui->PauseGame();
}

void PlayerControllerApplet::CallApplet(int, int, const Action&, const Action&) {
    const auto applet = Instance();
    if (!applet) return;
    applet->_currentPlayersCount = 0;
    if (!applet->controllerAppletRunning) applet->StartRoutine(applet->ShowControllerAppletSoon());
}

Routine PlayerControllerApplet::ShowControllerAppletSoon() {
    const bool multiplayer = M::MM()->GameplayType == GameplayType::Multiplayer;
    controllerAppletRunning = true;
    co_await engine::RealSeconds(kAppletStepTime);
    minNumberOfPlayers = multiplayer ? 2 : 0;
    maxNumberOfPlayers = multiplayer ? 2 : 1;
    co_await engine::RealSeconds(kAppletStepTime);
    controllerAppletRunning = false;
}
