/*
 * Replaces a level's gameplay and intro sheets with rows given by the caller, starts the level
 * from its intro, and then waits for guests to settle in named lines.
 */
#include "playthrough/own_script.h"

#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/paths/customer_target.h"
#include "level/world/paths/movement.h"

void StartOwnScript(Game& game, const std::string& location, const std::string& level,
                    const std::vector<std::string>& rows, const std::string& cast) {
    const std::string header = "#event|#delay|#actor|#place|#arg";
    // The part after the underscore names the row set: "2_6" gives "6", and an id without an
    // underscore is kept whole.
    const std::string key = level.substr(level.find('_') + 1);
    std::vector<std::string> script = {header, "INIT_PC||Odile||", "INVENTORY||Odile||3"};
    script.insert(script.end(), rows.begin(), rows.end());
    script.push_back("ENDLEVEL|600|||");
    // Both sheets must be replaced before StartLevel, so that the level starts on these rows.
    OverrideSheet(location + "Gameplay", key, script);
    OverrideSheet(location + "Story", "Intro " + key, {header, cast});
    game.StartLevel(level, 0, TimelineType::Intro);
    game.RunUntil([] { return M::LM()->GetMainOperative(); });
    game.RunSeconds(1);
}

std::vector<std::pair<std::string, Handle<engine::Object>>> RunUntilTheLinesAreFull(
    Game& game, const std::vector<std::string>& lines) {
    // A walker without a Movement counts as standing still.
    const auto still = [](const engine::Component& walker) {
        const Handle<Movement> movement = walker.GetComponent<Movement>();
        return !movement || !movement->IsMoving();
    };
    std::vector<std::pair<std::string, Handle<engine::Object>>> waiting;
    game.RunUntil(
        [&] {
            // The check runs repeatedly and may give up halfway, so guests gathered by a failed
            // attempt must be dropped or they would be listed twice.
            waiting.clear();
            for (const std::string& line : lines) {
                const Handle<Customer> guest = Harness::Find<CustomerTarget>(line)->customer;
                if (!guest || !still(*guest)) return false;
                waiting.emplace_back(line, guest->GetObject());
                for (const Handle<Follower>& mate : guest->followers) {
                    if (!mate || !still(*mate)) return false;
                    waiting.emplace_back(line, mate->GetObject());
                }
            }
            return true;
        },
        60, "every line full");
    return waiting;
}
