/*
 * Describes moments for the publisher through factory functions, which fill the fields in
 * declaration order by brace initialisation. The two level-end factories set a status and a level;
 * the others keep both defaults, so a reader should look at the type before using either.
 */
#pragma once

#include <string>

namespace lssdk {

enum class LevelType { kLevelStory, kLevelBonus, kLevelChallenge, kLevelUnknown };
enum class LevelMoment { kLevelBefore, kLevelAfter };
enum class LevelDifficulty { kLevelEasy, kLevelMedium, kLevelHard };

/// A level as the publisher counts them.
struct Level {
    /// "3_7_story".
    std::string ToString() const;

    int chapter = 0;
    int number = 0;
    LevelType type = LevelType::kLevelUnknown;
};

/// A moment at which the publisher may show a page.
struct PromotionEvent {
    // The explicit 3 leaves 2 unused and makes kMainMenu 4 and kMapScene 5. A new entry placed
    // before the end would shift the values after it.
    enum class PromotionEventType { kGameEndPreCredits, kGameEndPostCredits, kEndOfLevel = 3, kMainMenu, kMapScene };
    enum class LevelStatus { kLevelWon, kLevelLost, kLevelUnknown };

    static PromotionEvent GameEndPreCredits() { return {PromotionEventType::kGameEndPreCredits}; }
    static PromotionEvent GameEndPostCredits() { return {PromotionEventType::kGameEndPostCredits}; }
    static PromotionEvent MainMenu() { return {PromotionEventType::kMainMenu}; }
    static PromotionEvent MapScene() { return {PromotionEventType::kMapScene}; }
    static PromotionEvent LevelEndWon(Level level) {
        return {PromotionEventType::kEndOfLevel, LevelStatus::kLevelWon, level};
    }
    static PromotionEvent LevelEndLost(Level level) {
        return {PromotionEventType::kEndOfLevel, LevelStatus::kLevelLost, level};
    }

    PromotionEventType type;
    LevelStatus status = LevelStatus::kLevelUnknown;
    Level level;
};

}  // namespace lssdk
