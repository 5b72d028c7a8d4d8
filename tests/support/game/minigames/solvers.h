#pragma once

// One function for each kind of minigame. Each makes the next move towards a win, or none while it has to wait.
// minigame_player.cpp lists them.

class MinigamePlayer;
