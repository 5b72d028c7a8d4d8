#pragma once

// One function for each kind of minigame. Each makes the next move towards a win, or none while it has to wait.
// minigame_player.cpp lists them.

#include "minigames/aim/minigame_aim.h"
#include "minigames/colour_order/minigame_correct_color_order.h"
#include "minigames/drag_and_drop/minigame_drag_and_drop.h"
#include "minigames/gears/minigame_gears.h"
#include "minigames/rotate_puzzle/minigame_rotate_puzzle.h"
#include "minigames/slider/minigame_slider.h"

class MinigamePlayer;
class VirtualPad;

// puzzle_solvers.cpp
void PlayAim(MinigamePlayer& player, MinigameAim& minigame);
void PlayColourOrder(MinigamePlayer& player, MinigameCorrectColorOrder& minigame);
void PlayDragAndDrop(MinigamePlayer& player, MinigameDRAGANDDROP& minigame);
void PlayGears(MinigamePlayer& player, MinigameGears& minigame);
void PlayRotatePuzzle(MinigamePlayer& player, MinigameRotatePuzzle& minigame);
void PlaySlider(MinigamePlayer& player, MinigameSlider& minigame);

// The games of speed and search
class MinigameHackNSlash;
class MinigameButtonSequence;
class MinigameSearchDifferences;
class MinigameGoTo;
class MinigameSORTITEMS;
class MinigameQTE;
class MinigameBuildPath;
class MinigameSlide;
class MinigameSTRUGGLE;
class Minigame;

/// Taps the nearest enemy on screen, which walks the operative up to it and swings; with none left in the room, holds
/// the pointer ahead to walk on.
void FightEnemiesByPointer(MinigamePlayer& player, MinigameHackNSlash& minigame);
/// Heads for the nearest enemy, and swings once it is in range, by the arrow keys and Space.
void FightEnemiesByKeys(MinigamePlayer& player, MinigameHackNSlash& minigame);
/// The same moves, by the stick and the attack button.
void FightEnemiesByPad(VirtualPad& pad, MinigameHackNSlash& minigame);
void PressNextButton(MinigamePlayer& player, MinigameButtonSequence& minigame);
void FindSpot(MinigamePlayer& player, MinigameSearchDifferences& minigame);
void VisitPlace(MinigamePlayer& player, MinigameGoTo& minigame);
void SortNextItem(MinigamePlayer& player, MinigameSORTITEMS& minigame);
void PressLitButton(MinigamePlayer& player, MinigameQTE& minigame);
void TurnTile(MinigamePlayer& player, MinigameBuildPath& minigame);
void PressOnlyButton(MinigamePlayer& player, Minigame& minigame);
void SlideToAndFro(MinigamePlayer& player, MinigameSlide& minigame);
void Tug(MinigamePlayer& player, MinigameSTRUGGLE& minigame);
