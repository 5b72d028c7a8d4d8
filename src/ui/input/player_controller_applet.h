#pragma once

#include "engine/engine.h"

/// Records how many players are wanted when play starts or a controller drops out, and pauses a level when one drops
/// out. It shows no dialog.
class PlayerControllerApplet : public engine::Component {
public:
    int minNumberOfPlayers = 0;
    int maxNumberOfPlayers = 0;
    bool controllerAppletRunning = false;

    /// The one applet of the run, if the scenes have one.
    static Handle<PlayerControllerApplet> Instance();

    /// The range comes from the gameplay type, not from the arguments, and the callbacks are never run.
    static void CallApplet(int minPlayers, int maxPlayers, const Action& true_action = {},
                           const Action& false_action = {});
    int currentPlayersCount() const { return _currentPlayersCount; }
    void SetCurrentPlayersCount(int count) { _currentPlayersCount = count; }

private:
    void OnCreate() override;
    void OnControllerDisconnected(int playerId);
    Routine ShowControllerAppletSoon();

    int _currentPlayersCount = 0;
};

/// Marks the object that a platform's own controls attach to.
class PlayerControlsHandler : public engine::Component {};

/// Marks the object that a console's own services attach to.
class NintendoSwitchManager : public engine::Component {};
