#include "playthrough/own_script.h"

#include "level/flow/level_manager.h"

void StartOwnScript(Game& game, const std::string& location, const std::string& level,
                    const std::vector<std::string>& rows, const std::string& cast) {
    const std::string header = "#event|#delay|#actor|#place|#arg";
    const std::string key = level.substr(level.find('_') + 1);
    std::vector<std::string> script = {header, "INIT_PC||Odile||", "INVENTORY||Odile||3"};
    script.insert(script.end(), rows.begin(), rows.end());
    script.push_back("ENDLEVEL|600|||");
    OverrideSheet(location + "Gameplay", key, script);
    OverrideSheet(location + "Story", "Intro " + key, {header, cast});
    game.StartLevel(level, 0, TimelineType::Intro);
    game.RunUntil([] { return M::LM()->GetMainOperative(); });
    game.RunSeconds(1);
}
