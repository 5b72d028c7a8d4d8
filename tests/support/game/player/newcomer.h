#pragma once

#include "support/game/player/level_player.h"

class BriefingPopup;
class ChapterPopup;
class NavbarPopup;
class NewProfilePopup;

struct NewcomerHabits {
    /// Puts back the booster that a briefing's lesson had them take, and starts with none.
    bool keepsBoosters = false;
    /// Leaves the first shift started from the map by its menu, a while into it, which costs a life in the
    /// free-to-play edition.
    bool leavesAShift = false;
    /// Wonders where the journey goes, and opens the chapters once from the map while the first chapter is under way,
    /// past its first shift.
    bool looksAtTheChapters = false;
};

/// Somebody who has just installed the game and plays on from wherever it is, through input alone.
class Newcomer {
public:
    explicit Newcomer(Game& game, NewcomerHabits habits = {}) : _game(game), _habits(habits), _player(game) {
        // Somebody new to the game takes a moment to notice a snail that has just peeked out.
        _player.critterNoticeSeconds = 1;
    }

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

    void Start(BriefingPopup& briefing);
    void Dismiss(Popup& popup);
    void GiveName(NewProfilePopup& popup);
    void TapCurrentMarker();
    void ChooseLevel(NavbarPopup& bar);
    void ChooseEpisode(ChapterPopup& chapters);
    void SwipeTowards(engine::Component& pages, engine::Component& wanted);
    /// Whether this step left the shift, as the habit has them do once.
    bool LeaveTheShift();
    /// Whether this step opened the chapters, as the habit has them do once.
    bool LookAtTheChapters();

    Game& _game;
    NewcomerHabits _habits;
    LevelPlayer _player;
    Finger _finger{_game, 0.5f};
    bool _sawTheMap = false, _leftAShift = false, _lookedAtTheChapters = false;
    /// Game time when the shift to leave was first seen under way.
    double _workingSince = 0;
};
