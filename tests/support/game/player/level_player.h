#pragma once

#include "support/game/game.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/player/finger.h"

class Critter;
class Customer;
class ItemCooker;
class Popup;
class Stocker;

/// How fast somebody plays.
enum class Pace {
    Brisk,  ///< Three taps a second.
    Slow,   ///< A tap every 1.5 seconds.
    /// A tap every 3.5 seconds, from somebody who is still finding their way: sees a new job late, looks away from a
    /// ready oven, refills a stand only once it has stood empty a while, taps the wrong place now and then, sees a
    /// critter 5 to 10 seconds after it peeks out, and none above the floor unless a lesson shows it.
    Newcomer,
    Idle,  ///< Follows the story and the tutorials, and does no work.
};

/// How a play of a level ended.
struct LevelResult {
    bool won = false;
    int score = 0;
    int stars = 0;
    /// False only when the level has one and it was missed.
    bool critter = true;
    bool objective = true;
    /// How far the side objective's count got.
    int objectiveCount = 0;
    int lostOrders = 0;
    int taps = 0;
    /// From the first step of the player to the result, story included.
    float seconds = 0;
};

/// The open popup that is drawn in front, which is not always the latest opened: a new day's gift opens over the level
/// bar that opens after it. Null when none is open.
Handle<Popup> FrontPopup(const std::function<bool(const Popup&)>& skip = nullptr);

/// Plays the running level as a person would, by the pointer alone. It reads the game's state and never changes it.
class LevelPlayer : public engine::Tracked {
public:
    explicit LevelPlayer(Game& game, Pace pace = Pace::Brisk);
    /// Plays with that hand in place of a finger.
    LevelPlayer(Game& game, Hand& hand);

    /// One tap or one moment of waiting, whichever the screen calls for.
    void Step();
    /// Does what a tutorial is pointing at, in a level or a menu. False when none is.
    bool ObeyTutorial();
    /// Answers each lesson that is up, and each that follows it, until none is. Returns how many steps it answered,
    /// and throws if the lessons go on for longer than a player would ever be held.
    int FollowTutorials(float timeoutSeconds = 60);
    /// Steps until the condition holds, and throws if that takes too long.
    void PlayUntil(const std::function<bool()>& condition, float timeoutSeconds = 900);
    /// Until the summary or the question after a defeat is up, or the level has ended without either.
    LevelResult PlayToResult();
    /// Continues from the summary, until the next content has loaded.
    void LeaveSummary();

    /// Whether to say yes when a script offers a tutorial.
    bool takesTutorials = true;
    /// Game seconds that a critter must have been out before it is tapped.
    float critterNoticeSeconds = 0;
    /// Told of each tap before it is made, and called after each step.
    std::function<void(const engine::Object&)> onTap;
    std::function<void()> onStep;

private:
    bool AnswerQuestion();
    bool PlayMinigame();
    bool DismissPopup();
    bool Work();
    bool Tap(engine::Object* object);
    /// Whether a newcomer has seen the job by now; anybody else sees it at once.
    bool HasNoticed(engine::Object* object);
    /// Whether a newcomer has seen that the stand wants refilling: only once it has stood empty a while.
    bool HasSeenEmpty(const Stocker& stand);
    void Read();
    bool IsOver() const;
    void NoteResult();

    Game& _game;
    Pace _pace;
    Hand& TheHand() { return _pad ? *_pad : _finger; }

    Finger _finger;
    Hand* _pad = nullptr;
    MinigamePlayer _minigames{_game};
    LevelResult _result;
    Handle<engine::Object> _lastTapped;
    double _lastTapTime = 0;
    /// A newcomer's view of the café: since when each job has been there, how many taps went to work, and how often
    /// the critter was tapped without being caught.
    struct Sighting {
        double since = 0;
        /// When it was last among the jobs to do.
        double listed = 0;
    };
    std::map<const engine::Object*, Sighting> _seenSince;
    /// Since when each oven has held a finished item.
    std::vector<std::pair<Handle<ItemCooker>, double>> _readySince;
    int _workTaps = 0;
    int _critterTaps = 0;
    /// When each critter that is out was first seen, in game time, and how often one has peeked out.
    std::vector<std::pair<Handle<Critter>, double>> _critterOutSince;
    int _critterPeeks = 0;
    /// The guests to whom a helper has been sent.
    std::vector<Handle<Customer>> _cheered;
    /// Since when each stand has been empty, in game time.
    std::vector<std::pair<Handle<Stocker>, double>> _emptySince;
};

/// When a lesson first comes up in a shift started from the title and played at this pace: the frame counted from the
/// shift's start and the real seconds since then, both -1 if it does not come within the time given.
struct LessonMoment {
    int frame = -1;
    double seconds = -1;
};
LessonMoment WhenTheLessonComesUp(const std::string& level, Pace pace, const std::function<bool()>& lessonUp,
                                  float timeoutSeconds = 300);
