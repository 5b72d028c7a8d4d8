/*
 * Adds the popups to the small story and reaches them by path. The interface and its texts are set
 * up between the loading of the tables and the making of the profile; from then on lookups start
 * at the object "Screens".
 */
#include "support/game/small_story_screens.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "data/config/config_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/widgets/ui_config.h"

void SmallStoryScreensTest::AfterTables() {
    const auto interface = engine::Instantiate(engine::Templates::Load("small_story/interface"));
    M::CFG()->UIConfig = interface->GetComponent<UIConfig>();
    // Only these two keys get a translation, and the common table stays empty.
    M::LANG()->SetTranslations(LangManager::Table{{"PURCHASE", "Kup"}, {"CANCEL", "Anuluj"}});
    M::LANG()->SetCommonTranslations(LangManager::Table{});
}

// Throws rather than return null, so the callers can use the result unchecked. "Screens" itself
// must be active.
Handle<engine::Object> SmallStoryScreensTest::Part(const std::string& path) {
    const Handle<engine::Object> part = Harness::Find("Screens")->Find(path);
    if (!part) throw std::runtime_error("no screen has the part " + path);
    return part;
}

void SmallStoryScreensTest::Click(engine::Object* button) {
    button->GetComponent<engine::Button>()->Click();
    game->RunFrames();
}

std::string SmallStoryScreensTest::TextOf(const std::string& path) {
    // Takes the first text at or below the part.
    return Part(path)->GetComponentInChildren<engine::Text>()->GetText();
}

bool SmallStoryScreensTest::IsOpen(const std::string& popup) {
    return engine::Contains(M::UI()->openPopups, Part(popup)->GetComponent<Popup>().Get());
}
