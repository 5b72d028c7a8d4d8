/*
 * Builds the events that the game reports, with a static factory for each kind. A factory returns
 * a name and a list of text parameters, which AppEventTracker::trackEvent then hands to the native
 * library. Levels go in as the text from Level::ToString, and numbers and flags are turned into
 * strings as well. Events that take a LevelMoment share AtMoment, so that their parameters have
 * the same names and order.
 */
#pragma once

#include <vector>

#include "publisher/sdk/promotion_event.h"

namespace lssdk {

// Both strings own their text, so an event can outlive the values it was made from.
struct EventParam {
    std::string name, value;
};

/// An event for the publisher's own tracker.
struct AppEvent {
    using Text = const std::string&;

    // With only the name given, the parameter list starts empty. The brace form works as long as
    // AppEvent stays an aggregate, without constructors or private data members.
    static AppEvent AppClosed() { return {"appClose"}; }
    static AppEvent LevelStarted(const Level& level) { return {"levelStart", {{"level", level.ToString()}}}; }
    static AppEvent LevelFailed(const Level& level) { return {"levelFailed", {{"level", level.ToString()}}}; }
    static AppEvent LevelCompleted(const Level& level, int stars, bool mouseFound) {
        // For chapter 2, number 5, type value 1, 3 stars and a found mouse the parameters are
        // level=2_5_bonus, stars=3 and mouse=true.
        return {
            "levelCompleted",
            {{"level", level.ToString()}, {"stars", std::to_string(stars)}, {"mouse", mouseFound ? "true" : "false"}}};
    }
    static AppEvent TutorialStarted() { return {"tutorialStart"}; }
    static AppEvent TutorialCompleted() { return {"tutorialCompleted"}; }
    static AppEvent TutorialSkipped() { return {"tutorialSkipped"}; }
    static AppEvent CinematicsStarted(const Level& level, LevelMoment moment) {
        // The literal becomes a temporary string that lives until AtMoment returns, which is long
        // enough because the event copies it.
        return AtMoment("cinematicsStarted", level, moment);
    }
    static AppEvent CinematicsSkipped(const Level& level, LevelMoment moment) {
        return AtMoment("cinematicsSkipped", level, moment);
    }
    static AppEvent CinematicsCompleted(const Level& level, LevelMoment moment) {
        return AtMoment("cinematicsCompleted", level, moment);
    }
    static AppEvent StoryStarted(const Level& level, LevelMoment moment) {
        return AtMoment("storyStarted", level, moment);
    }
    static AppEvent StorySkipped(const Level& level, LevelMoment moment) {
        return AtMoment("storySkipped", level, moment);
    }
    static AppEvent StoryCompleted(const Level& level, LevelMoment moment) {
        return AtMoment("storyCompleted", level, moment);
    }
    // Without a moment the event keeps the same name but carries only where, not when.
    static AppEvent StorySkipped(const Level& level) { return {"storySkipped", {{"where", level.ToString()}}}; }
    static AppEvent HowToPlayClicked() { return {"howToPlay"}; }
    static AppEvent FacebookLike() { return {"facebookLike"}; }
    static AppEvent FacebookLogin() { return {"facebookLogin"}; }
    static AppEvent FacebookShare(Text what) { return {"facebookShare", {{"what", what}}}; }
    static AppEvent ShopItemPurchased(Text item) { return {"shopItemBought", {{"item", item}}}; }
    static AppEvent AchievementRead(Text item) { return {"achievementRead", {{"id", item}}}; }
    static AppEvent AchievementUnlocked(Text item) { return {"achievementUnlocked", {{"id", item}}}; }
    static AppEvent DiamondAchieved() { return {"diamondAchieved"}; }
    // The name sent differs from the method's, as it does for ShopItemPurchased, so one cannot be
    // inferred from the other.
    static AppEvent SoundMuted() { return {"fxMuted"}; }
    static AppEvent MusicMuted() { return {"musicMuted"}; }
    static AppEvent MoreGamesClicked() { return {"moreGamesClicked"}; }
    static AppEvent MoreGamesGameClicked() { return {"moreGamesGameClicked"}; }
    static AppEvent MoreGamesGamePlayed() { return {"moreGamesGamePlay"}; }
    static AppEvent PlayerNameChanged(Text name) { return {"playerName", {{"name", name}}}; }
    static AppEvent InviteFriend() { return {"inviteFriend"}; }
    static AppEvent FacebookUserData(Text fbId, Text email, Text name) {
        return {"facebookUserData", {{"id", fbId}, {"email", email}, {"name", name}}};
    }
    static AppEvent PlayerId(Text id) { return {"playerId", {{"id", id}}}; }
    static AppEvent DifficultyChanged(LevelDifficulty difficulty);

    std::string name;
    std::vector<EventParam> parameters;

private:
    static AppEvent AtMoment(Text name, const Level& level, LevelMoment moment);
};

}  // namespace lssdk
