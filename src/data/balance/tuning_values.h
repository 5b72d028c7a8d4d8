/*
 * A plain, copyable set of floats, which is how `BalanceManager` keeps an authored set and a
 * working set and resets one from the other by assignment.
 */
#pragma once

#include "engine/engine.h"

/// The numbers that gameplay is tuned by. Tables and modifiers reach them by name.
struct TuningValues {
    void Describe(engine::Fields& fields);
    /// The value of that name, or null.
    float* Find(std::string_view name);
    const float* Find(std::string_view name) const;

    // A new member also needs an entry in `kValuesByName`, and it has to be a float, as that table
    // holds pointers to float members.
    float happyTreshold = 0;
    float neutralTreshold = 0;
    float annoyedTreshold = 0;
    float fullOrderBonus = 0;
    float quickServiceBonus = 0;
    float quickServiceTime = 0;
    float critterBonus = 0;
    float seriesBonusBase = 0;
    float seriesBonusIncrement = 0;
    float cashComboBonus = 0;
    float allCleanBonus = 0;
    float multiOrderBonus = 0;
    float scorePerHeart = 0;
    float scorePerItem = 0;
    float scorePerClean = 0;
    float orderSequenceScoreMultiplierIncrement = 0;
    float idleMinTime = 0;
    float idleMaxTime = 0;
    float cleaningTime = 0;
    float workTime = 0;
    float serveTime = 0;
    float serveWithTextTime = 0;
    float tableEatTime = 0;
    float afterConsumeAnimationTime = 0;
    float thinkTime = 0;
    float actionOperativeWorkTime = 0;
    float actionOperativePostWorkTime = 0;
    float boatAwayTime = 0;
    float storyCustomerTableEatTime = 0;
    float checkoutTime = 0;
    float firstCustomerThinkTime = 0;
    float simpleServiceRenewDelay = 0;
    float serviceConsumeTime = 0;
    // A count, kept as a float so that it can be reached by name like the rest.
    float upgradableStockerInitialCount = 0;
    // `BalanceManager::Init` takes the values from here to `critterHideTime` from the balance
    // table, where they have rows.
    float satisfactionTable = 0;
    float satisfactionCash = 0;
    float satisfactionDropSpeed = 0;
    float simpleServiceDropSpeed = 0;
    float critterShowTime = 0;
    float critterHideTime = 0;
    float simpleServiceBubbleDropSpeed = 0;
};
