/*
 * Fills a chapter's title page and works out, from the chapter's distance to the one holding the
 * player's last level, whether to show its subtitle and lock.
 */
#include "frontend/chapters/chapter_panel.h"

#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "data/config/chapter_data.h"
#include "frontend/screen_helpers.h"
#include "profile/player_profile.h"

void ChapterPanel::Describe(engine::Fields& fields) {
    fields("main", _main);
    fields("lock", _lock);
    fields("title", _title);
    fields("subtitle", _subtitle);
}

void ChapterPanel::Init(const std::string& id, const std::string& displayName, const std::string& subtitle,
                        const Asset<engine::Sprite>& sprite, bool unlocked) {
    _id = id;
    const std::shared_ptr<ChapterData> lastChapter = M::PP()->GetChapterDataByLevelName(M::PP()->GetLastLevel());
    const int number = PlayerProfile::GetChapterNumberFromName(id);
    // If the last level is in chapter 3, chapter 4 gives 1 and chapter 5 gives 2. With no last
    // chapter it stays 0, and the lock then follows unlocked alone.
    const int beyondLast = lastChapter ? number - PlayerProfile::GetChapterNumberFromName(lastChapter->Id()) : 0;
    frontend::ShowTranslation(_title, displayName);
    frontend::ShowTranslation(_subtitle, beyondLast == 1 ? "" : subtitle);
    _main->sprite = sprite;
    _main->SetEnabled(sprite != nullptr);
    _lock->SetActive(!unlocked && beyondLast <= 0);
}
