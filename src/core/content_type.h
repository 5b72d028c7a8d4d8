#pragma once

/// What the application is showing. It is always in exactly one of these.
enum class ContentType {
    None = -1,
    SplashScreen = 0,
    MainMenu = 1,
    MapMenu = 2,
    GamePlay = 3,
    CutsceneIntro = 4,
    CutsceneOutro = 5,
    CutsceneCredits = 6,
    Collectibles = 7,
    StoryAchievements = 9,
    Episodes = 10,
};

enum class GameplayType { Singleplayer, Multiplayer };
