#pragma once

#include "support/game/player/level_player.h"

class ChapterPopup;
class NavbarPopup;
class NewProfilePopup;

/// Somebody who has just installed the game and plays on from wherever it is, through input alone.
class Newcomer {
public:
    explicit Newcomer(Game& game) : _game(game), _player(game) {}

    /// Throws when a level takes far too long.
    void PlayUntil(const std::function<bool()>& isDone);
    static bool IsOnMap();

private:
    void Step();
    bool Tap(engine::Object* object);
    bool TapField(engine::Component& owner, std::string_view field);
    bool GiveUp();
    /// From the collectibles room or its posters, back towards the map.
    void LeaveRoom();

    void Dismiss(Popup& popup);
    void GiveName(NewProfilePopup& popup);
    void TapCurrentMarker();
    void ChooseLevel(NavbarPopup& bar);
    void ChooseEpisode(ChapterPopup& chapters);
    void SwipeTowards(engine::Component& pages, engine::Component& wanted);

    Game& _game;
    LevelPlayer _player;
    Finger _finger{_game, 0.5f};
};
