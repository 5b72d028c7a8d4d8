#pragma once

#include "engine/engine.h"

#include "tutorials/tutorial_condition.h"

struct TutorialsSheetData;

/// All that a row of the tutorials table says about its step.
struct TutorialSettings {
    /// Where the light falls on one of the objects pointed at.
    struct Spot {
        Vec2 offset{0, 0};
        /// 0 or less means the default.
        float radius = 0;
        /// The light takes the shape of the element of the interface it falls on, and of all that the element holds,
        /// as far as the screen goes: for a long element, such as the star bar, that one round light would cut.
        bool whole = false;
    };

    static TutorialSettings Parse(const TutorialsSheetData& row);

    std::string uniqueId;
    /// The kind cell, whole, and the id at its start.
    std::string tutorialId;
    std::string kind;
    /// Its meaning depends on the kind.
    std::string parameter;

    // When it shows.
    std::string triggerEvent;
    std::string eventParam;
    std::string eventValue;
    /// The step whose finish triggers this one.
    std::string finishedUniqueId;
    float triggerDelay = 0;
    std::vector<TutorialCondition> conditions;
    bool boosterIsActiveCondition = false;

    // What it shows. Only the first message key and the first speaker are used.
    std::vector<std::string> message;
    std::vector<std::string> bubbleSpeakerId;
    std::vector<std::string> objectsToSelectNames;
    std::vector<Spot> spots;
    bool noPointer = false;

    // What it does to play.
    /// Game time stands still while it shows.
    bool blockTimeline = false;
    /// It comes only once the player's workers have nothing left to do, so that the time it stops holds nobody halfway
    /// through a walk or a job.
    bool waitsForIdleWorkers = false;
    /// Taps on the level stay blocked after it has finished.
    bool blockMovement = false;
    /// A tap anywhere finishes it.
    bool clickToContinue = false;
    bool startsChain = false;
    bool finishesChain = false;
};
