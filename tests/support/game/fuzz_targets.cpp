/*
 * Pairs each reader of outside text with sample inputs and a plain function that runs it, in one
 * table shared by all callers. A caller takes an entry, asks it for seeds to start from and passes
 * inputs to Feed. The readers drop what they read, since a run is judged only by whether it gets
 * through. Feed then empties the fault and debug stores, so one input's reports do not reach the
 * next.
 */
#include "support/game/fuzz_targets.h"

#include "engine/render/text_label.h"

#include "core/c.h"
#include "core/m.h"
#include "data/tables/balance_sheet.h"
#include "data/tables/chance_sheet.h"
#include "data/tables/chapter_sheet.h"
#include "data/tables/daily_tasks_sheet.h"
#include "data/tables/level_object_sheets.h"
#include "data/tables/level_sheet.h"
#include "data/tables/timeline_sheet.h"
#include "data/tables/upgrades_sheet.h"
#include "debug/debug_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "profile/player_profile.h"
#include "tutorials/tutorials_sheet.h"

namespace {

using Seeds = std::vector<std::string>;

Seeds FilesIn(const std::string& folder) {
    Seeds seeds;
    // The names come back without their extension, so it is put on again: "a" is read from
    // folder/a.json.
    for (const std::string& name : engine::Files::List(folder, ".json"))
        seeds.push_back(*engine::Files::Read(folder + "/" + name + ".json"));
    return seeds;
}

Seeds TableSeeds() {
    Seeds seeds = FilesIn("GameSheets/MainDocument");
    for (std::string& seed : FilesIn("GameSheets/CafeGameplay")) seeds.push_back(std::move(seed));
    return seeds;
}

void ReadSave(const std::string& input) {
    // A save that decodes is also written out again, so values the decoder lets in meet the
    // encoder too. One that it refuses ends here.
    ProfileSlot slot;
    if (slot.Decode(input)) slot.TranslateToJSON();
}

// The fold builds a temporary of each sheet type from left to right and drops it at once; the
// constructor does the reading.
template <class... Sheets>
void ReadAsEach(const std::string& input, const std::string& name) {
    (Sheets(input, name), ...);
}

void ReadTable(const std::string& input) {
    ReadAsEach<LevelSheet, ChapterSheet, BalanceSheet, UpgradesSheet, UpgradesBalanceSheet, DailyTasksSheet,
               InGamePurchasesSheet, TutorialsSheet, OrderTargetsSheet, CritterSheet, LevelModifiersSheet>(input, "1");
    // These two take a third argument, so they cannot go through the fold above.
    OrdersSheet(input, "1", "Orders");
    CustomerSheet(input, "1", "Customers");
    TimelineSheet script;
    SheetReader::LoadSheet(input, script);
}

void ReadTimelineCell(const std::string& input) {
    C::GetTimelineParams(input, "animation");
    Vec3 place;
    TimelineSheet::TryParseLocation(input, place);
    TimelineSheet::AnyEventConditionMet({input});
}

void ReadTemplate(const std::string& input) {
    // The override must stand before the load, which asks for the template by its bare name.
    engine::Files::Override("templates/fuzzed.json", input);
    engine::Templates::Load("fuzzed");
    engine::Resources::ReleaseUnused();
}

void ReadRichText(const std::string& input) {
    engine::TextLabel label;
    label.SetStyle({.shrinkToFit = true, .outlineWidth = 2});
    label.SetText(input);
    label.Bounds({{0, 0}, {300, 100}});
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTarget::All() {
    // Built at the first call and kept. The lambdas capture nothing, as they must to become plain
    // function pointers. Seeds are made only when asked for, which "save" needs: it reads the slot
    // selected at that moment.
    static const std::vector<FuzzTarget> kTargets = {
        {"save", [] { return Seeds{M::PP()->GetSelectedSlot()->TranslateToJSON()}; }, ReadSave},
        {"table", TableSeeds, ReadTable},
        {"timeline",
         [] {
             return Seeds{"walk(skl=w,spd=3)", "walk@spd:2", "M20+(25:-10:1.5)", "diff(e,f2p)", "TABLE(rnw=3,igh)"};
         },
         ReadTimelineCell},
        {"scene", [] { return FilesIn("templates/world"); }, ReadTemplate},
        {"text",
         [] {
             return Seeds{"<b>Tea</b> <color=#e2574c80>и <size=40>お茶</size> น้ำชา\n<i><u>차", "<color=red>a < b & c"};
         },
         ReadRichText},
    };
    return kTargets;
}

void FuzzTarget::Feed(const std::string& input) const {
    C::LOG_FILE_NAME.clear();
    read(input);
    engine::Faults::Take();
    M::DM()->Clean();
}
