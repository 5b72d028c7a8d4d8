/*
 * Replaces the cafe scene, its level and its script sheets in memory, then drives the running game
 * through them. Open has to come first: it writes the overrides before the level starts and only
 * then fills odile, which the sending, waiting and tray-reading methods dereference. Send merely
 * queues a visit; game time passes in the Run methods and in Visit, which ends with one.
 */
#include "level/world/shift.h"

#include "level/world/items/inventory_view.h"
#include "level/world/surroundings.h"

namespace {

constexpr const char* kTables = "CafeGameplay";
/// An item takes this long at most to fly from a station into the tray.
constexpr float kLandingTime = 0.6f;

void OverrideLevel(const std::vector<std::string>& rows, const std::string& overrides) {
    engine::Files::Override("scenes/cafe.json",
                            R"({ "objects": [{ "template": "world_sampler", "overrides": )" + overrides + " }] }");
    engine::Files::Override("templates/Level/1_2.json", R"({ "name": "1_2" })");

    std::vector<std::string> script = {"#event|#delay|#actor|#place|#arg", "SPAWN||Odile|Oven|", "INIT_PC||Odile||",
                                       "INVENTORY||Odile||3"};
    // Test rows use commas for the sheet's column mark: "ORDER,,Otter,Table1,Song" becomes
    // "ORDER||Otter|Table1|Song", with an empty delay.
    for (const std::string& row : rows) script.push_back(engine::ReplaceAll(row, ",", "|"));
    script.push_back("ENDLEVEL|600|||");
    OverrideSheet(kTables, "2", script);

    // Headers without rows leave these tables empty, so the script above is what brings customers
    // and orders.
    for (const char* table : {"Orders", "Customers", "OrderTargets", "Critter"})
        OverrideSheet(kTables, table, {"#object|#2"});
    OverrideSheet(kTables, "LevelModifiers", {"#modifier|#2"});
    for (const char* story : {"Intro 2", "Outro 2"}) OverrideSheet("CafeStory", story, {"#event"});
}

}  // namespace

Shift::Shift() {
    OverrideSheet(
        "MainDocument", "Tutorials",
        {"#uniqueId|#tutorialId|#triggerEvent|#objectToSelect|#conditions|#message|#bubbleSpeakerId|#parameter"});
}

void Shift::Open(const std::vector<std::string>& rows, const std::string& overrides) {
    OverrideLevel(rows, overrides);
    game.StartLevel("1_2");
    game.RunUntil([] { return world::Tray() && world::Tray()->activated; }, 10, "the tray");
    game.RunFrames(engine::Count(rows) + 1);  // the rows that do not wait, one per frame
    odile = M::LM()->GetMainOperative();
    // Subscribed once the opening rows have run, so bonuses holds what is earned from here on.
    M::EM()->BonusEarned.Subscribe(&game, [this](BonusType type, int, int) { bonuses.push_back(type); });
}

void Shift::Send(const std::string& station) { odile->AddTarget(Find<OperativeTarget>(station)); }

void Shift::Visit(const std::vector<std::string>& stations) {
    for (const std::string& station : stations) Send(station);
    RunUntilIdle();
}

void Shift::RunUntilIdle() {
    game.RunUntil([this] { return !odile->IsBusy(); }, 60, "an idle operative");
    game.RunSeconds(kLandingTime);
}

Handle<Customer> Shift::RunUntilOrdering(const std::string& spot) {
    const Handle<OrderTarget> target = Find<OrderTarget>(spot);
    // The spot has no customer until somebody takes it, so the handle is tested before it is
    // followed.
    game.RunUntil([&] { return target->customer && target->customer->IsOrdering(); }, 60, "an order at " + spot);
    return target->customer;
}

void Shift::RunUntilStep(const Handle<Customer>& customer, Customer::Action step) {
    game.RunUntil([&] { return customer->CurrentAction() == step; }, 60, "the step " + engine::EnumName(step));
}

std::string Shift::Tray() const {
    std::vector<std::string> names;
    bool isGhost = false;
    bool isUnderRemove = false;
    float timeLeft = 0;
    // The number of names so far is also the next index to ask for, so the loop reads 0, 1, 2 and
    // stops at the first empty handle.
    while (const Handle<Item> item = odile->GetItemData(engine::Count(names), isGhost, isUnderRemove, timeLeft)) {
        names.push_back(isGhost ? "(" + item->Name() + ")" : item->Name());
    }
    return engine::Join(names, " ");
}
