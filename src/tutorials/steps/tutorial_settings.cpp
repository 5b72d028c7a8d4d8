/*
 * Turns one row of the tutorials sheet into the settings that a step is set up with. Parse copies
 * the plain columns, then hands the step, trigger and object cells to helpers that split the name
 * before the parenthesis from the options after it, all writing into the same settings. Bad input
 * is not reported here: a number that can't be read becomes 0, and an entry that yields no
 * condition is left out.
 */
#include "tutorials/steps/tutorial_settings.h"

#include "core/c.h"
#include "tutorials/tutorials_sheet.h"

namespace {

// A cell without a parenthesis comes back whole, since find then gives npos.
std::string BeforeParenthesis(const std::string& cell) { return cell.substr(0, cell.find('(')); }

float Number(const std::string& text) { return engine::ParseFloat(text).value_or(0); }

void ReadKind(const std::string& cell, TutorialSettings& settings) {
    settings.tutorialId = cell;
    // CreateTutorial compares the kind exactly, so the options have to go:
    // "tut_ShowOnPopup(noPointer)" gives "tut_ShowOnPopup".
    settings.kind = BeforeParenthesis(cell);
    settings.clickToContinue = engine::HasText(cell, "skipClick");
    settings.blockTimeline = engine::HasText(cell, "blockTimeline");
    settings.waitsForIdleWorkers = engine::HasText(cell, "afterWork");
    settings.blockMovement = engine::HasText(cell, "blockMovement");
    settings.boosterIsActiveCondition = engine::HasText(cell, "BoosterIsActive");
    settings.noPointer = engine::HasText(cell, "noPointer");
    settings.startsChain = engine::HasText(cell, "startTutorialChain");
    settings.finishesChain = engine::HasText(cell, "finishTutorialChain");
}

void ReadTrigger(const std::string& cell, TutorialSettings& settings) {
    TimelineParams params = C::GetTimelineParams(cell, "triggerEvent");
    settings.triggerEvent = BeforeParenthesis(cell);
    settings.triggerDelay = Number(params["delay"]);
    settings.finishedUniqueId = params["tutr"];
    settings.eventParam = params["param"];
    settings.eventValue = params["value"];
}

// Adds exactly one name and one spot per entry, so both lists share their indexes.
void ReadObject(const std::string& entry, TutorialSettings& settings) {
    TimelineParams params = C::GetTimelineParams(entry, "objectToSelect");
    const std::string name = BeforeParenthesis(entry);
    const bool isCopy = engine::HasText(entry.substr(name.size()), "Clone");
    settings.objectsToSelectNames.push_back(isCopy ? entry + "(Clone)" : name);
    // The presence of "whole" is enough, whatever its value.
    settings.spots.push_back(
        {{Number(params["moveX"]), Number(params["moveY"])}, Number(params["radius"]), params.contains("whole")});
}

}  // namespace

TutorialSettings TutorialSettings::Parse(const TutorialsSheetData& row) {
    TutorialSettings settings;
    settings.uniqueId = row.uniqueId;
    settings.parameter = row.parameter;
    settings.message = row.message;
    settings.bubbleSpeakerId = row.bubbleSpeakerId;
    ReadKind(row.tutorialId, settings);
    ReadTrigger(row.triggerEvent, settings);
    for (const std::string& entry : row.objectsToSelect) ReadObject(entry, settings);
    for (const std::string& entry : row.conditions) {
        if (const auto condition = TutorialCondition::Parse(entry)) settings.conditions.push_back(*condition);
    }
    return settings;
}
