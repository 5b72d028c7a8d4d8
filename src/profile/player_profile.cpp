#include "profile/player_profile.h"

#include "engine/platform/device_clock.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"

#include "core/event_manager.h"
#include "debug/debug_manager.h"
#include "goals/achievements/achievements_config.h"
#include "goals/achievements/story_achievement.h"
#include "profile/game_data.h"
#include "profile/popups/new_profile_popup.h"
#include "tutorials/tutorial_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

using engine::Store;

namespace {

constexpr const char* kVersionKey = "version";
constexpr const char* kSelectedSlotKey = "selectedSlot";

std::string SlotKey(int index) { return fmt::format("PlayerProfile{}", index); }
/// Beside each slot's text the store keeps its last good copy, with the time of the save and a fingerprint of the
/// text, so that damage to either key can be told apart from a good text and the other one can stand in.
std::string CopyKey(int index) { return SlotKey(index) + "Copy"; }

constexpr const char* kCopyTimePattern = "yyyy-MM-ddTHH:mm:ss";

std::string Fingerprint(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char letter : text) hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
    return fmt::format("{:016x}", hash);
}

struct SlotCopy {
    engine::DateTime savedAt;
    std::string text;
    /// Whether the text is the one that was saved.
    bool intact = false;
};

std::string EncodeCopy(const std::string& text) {
    return fmt::format("{} {}\n{}", engine::DeviceClock::Now().ToString(kCopyTimePattern), Fingerprint(text), text);
}

std::optional<SlotCopy> DecodeCopy(const std::string& stored) {
    const std::size_t end = stored.find('\n');
    if (end == std::string::npos) return std::nullopt;
    const std::vector<std::string> header = engine::Split(stored.substr(0, end), " ");
    const auto savedAt = engine::DateTime::ParseExact(header.front(), kCopyTimePattern);
    SlotCopy copy{.savedAt = savedAt.value_or(engine::DateTime()), .text = stored.substr(end + 1)};
    copy.intact = savedAt && header.size() == 2 && header[1] == Fingerprint(copy.text);
    return copy;
}

/// Moves the stored slots up to close any gap, and makes the stored selection one of them. Gives their number.
int TidyStoredSlots() {
    const int storedSelection = Store().GetInt(kSelectedSlotKey);
    int selection = 0;
    int count = 0;
    for (int index = 0; index < PlayerProfile::maxSlots; ++index) {
        std::string text = Store().GetString(SlotKey(index));
        // A text that is gone while its copy stands was lost to damage; the copy brings it back.
        if (text.empty() && !DecodeCopy(Store().GetString(CopyKey(index)))) {
            Store().DeleteKey(CopyKey(index));
            continue;
        }
        if (index == storedSelection) selection = count;
        if (index != count) {
            Store().SetString(SlotKey(count), std::move(text));
            Store().DeleteKey(SlotKey(index));
            if (Store().HasKey(CopyKey(index))) Store().SetString(CopyKey(count), Store().GetString(CopyKey(index)));
            Store().DeleteKey(CopyKey(index));
        }
        ++count;
    }
    if (selection != storedSelection) Store().SetInt(kSelectedSlotKey, selection);
    return count;
}

/// Writes the copy only when the text has changed, so that it tells when the progress in it was made.
void KeepCopy(int index, const std::string& text) {
    const std::optional<SlotCopy> copy = DecodeCopy(Store().GetString(CopyKey(index)));
    if (!copy || !copy->intact || copy->text != text) Store().SetString(CopyKey(index), EncodeCopy(text));
}

/// Tells the player what became of a profile that could not be read.
void TellPlayer(const std::string& textId, const std::string& message,
                std::vector<std::pair<std::string, std::string>> markers) {
    engine::Platform::ShowAlert({.title = "Saved games",
                                 .message = message,
                                 .titleId = "saves_alert_title",
                                 .textId = textId,
                                 .markers = std::move(markers)});
}

/// Keeps a text under a key that no save touches, so that it can still be repaired by hand. Gives that key, or
/// nothing when the text was kept before.
std::optional<std::string> KeepUnreadableText(const std::string& key, const std::string& text) {
    for (int copy = 1;; ++copy) {
        const std::string spareKey = fmt::format("Unreadable{}_{}", key, copy);
        if (Store().GetString(spareKey) == text) return std::nullopt;
        if (Store().HasKey(spareKey)) continue;
        Store().SetString(spareKey, text);
        DebugManager::PromptError(fmt::format("{} cannot be read. Its text is kept under {}.", key, spareKey));
        return spareKey;
    }
}

/// Reads a slot from its text, or from its copy where the text is damaged. A text that neither serves is kept, and
/// the player hears of every slot that was restored or starts blank.
void ReadSlot(ProfileSlot& slot, int index) {
    const std::string key = SlotKey(index);
    const std::string text = Store().GetString(key);
    const std::optional<SlotCopy> copy = DecodeCopy(Store().GetString(CopyKey(index)));
    if (copy && copy->intact && copy->text == text) {
        slot.Decode(text);
        return;
    }
    if (!copy || !copy->intact) {
        // An empty text is read too, for the defaults it gives; it is a loss only where a copy says otherwise.
        const bool read = slot.Decode(text);
        if (text.empty() ? !copy : read) return;
    }
    // Where the text is gone, the copy is what is kept, so that the player hears of it once.
    const std::optional<std::string> keptUnder = KeepUnreadableText(key, text.empty() ? copy->text : text);
    if (copy && slot.Decode(copy->text)) {
        // The restored text stands in the slot's key from now on, so that it is read as good the next time.
        Store().SetString(key, copy->text);
        Store().SetString(CopyKey(index), EncodeCopy(copy->text));
        if (keptUnder) {
            const std::string savedAt = copy->savedAt.ToLocalString();
            const std::string name = PlayerProfile::ShownName(slot.name);
            TellPlayer("saves_profile_restored",
                       fmt::format("{}'s progress could not be read, so it has been restored from the save of {}.",
                                   name, savedAt),
                       {{LangManager::MARKER_PROFILE, name}, {"[date]", savedAt}});
        }
        return;
    }
    if (keptUnder) {
        TellPlayer("saves_profile_lost",
                   fmt::format("A profile could not be read and starts anew. Its text is kept in the saved games under "
                               "{}.",
                               *keptUnder),
                   {{"[key]", *keptUnder}});
    }
}

}  // namespace

PlayerProfile::PlayerProfile() {
    InitSlots();
    firstLaunch = Store().GetInt(C::FIRST_LAUNCH_KEY, 1) == 1;
    PrepareSlots();
}

void PlayerProfile::InitSlots() {
    slots = {std::make_shared<Slot>()};
    selectedSlot = 0;
}

void PlayerProfile::PrepareSlots() {
    const int count = std::max(TidyStoredSlots(), 1);
    for (int index = 0; index < count; ++index) {
        if (index == GetSlotsCount()) slots.push_back(std::make_shared<Slot>());
        ReadSlot(*slots[index], index);
    }
}

void PlayerProfile::RebuildSlots() {
    const int selection = selectedSlot;
    Save();
    InitSlots();
    PrepareSlots();
    SelectSlot(selection);
}

void PlayerProfile::SelectSlot(int slotIndex) {
    if (!engine::IsIndexOf(slots, slotIndex)) return;
    ReadSlot(*slots[slotIndex], slotIndex);
    selectedSlot = slotIndex;
    PrepareSelectedSlot();
    M::EM()->OnPlayerProfileSelected(GetCurrentName());
}

void PlayerProfile::PrepareSelectedSlot() {
    StartUnstampedTimers();
    LoadAchievements();
    if (const auto tutorials = M::TutorialManager()) tutorials->ResetTutorials();
    if (const auto ui = M::UI(); ui && ui->buttonBlocker) ui->buttonBlocker->Hide();
}

void PlayerProfile::LoadAchievements() {
    if (const auto config = M::CFG()->achievementConfig; config && config->Initialized()) config->LoadAchievements();
    if (const auto story = M::CFG()->storyAchievementsConfig; story && story->Initialized()) story->LoadAchievements();
}

void PlayerProfile::AddSlot(const std::string& name) {
    if (AvailableSlots()) slots.push_back(std::make_shared<Slot>(name));
}

void PlayerProfile::DeleteSlot(int slotIndex) {
    const engine::SavedTogether together;
    if (GetSlotsCount() == 1) {
        AddSlot(C::DEFAULT_PLAYER_NAME);
        DeleteSlot(0);
        M::UI()->changeProfilePopup->Close();
        M::UI()->newProfilePopup->Open();
        return;
    }
    if (!engine::IsIndexOf(slots, slotIndex)) return;

    const bool wasCurrent = slotIndex == selectedSlot;
    slots.erase(slots.begin() + slotIndex);
    if (slotIndex < selectedSlot || selectedSlot == GetSlotsCount()) --selectedSlot;
    Save();
    if (wasCurrent) SelectSlot(selectedSlot);
}

void PlayerProfile::ResetAll() {
    InitSlots();
    Save(true);
    SelectSlot(0);
}

void PlayerProfile::Save(bool cleanFirst) {
    engine::KeyValueStore& store = Store();
    if (cleanFirst) store.DeleteAll();
    store.SetString(kVersionKey, version);
    store.SetInt(kSelectedSlotKey, selectedSlot);
    store.SetInt(C::FIRST_LAUNCH_KEY, firstLaunch ? 1 : 0);
    for (int index = 0; index < GetSlotsCount(); ++index) {
        std::string text = slots[index]->Encode();
        KeepCopy(index, text);
        store.SetString(SlotKey(index), std::move(text));
    }
    for (int index = GetSlotsCount(); index < maxSlots; ++index) {
        store.DeleteKey(SlotKey(index));
        store.DeleteKey(CopyKey(index));
    }
    store.Save();
}

std::string PlayerProfile::ShownName(const std::string& storedName) {
    const bool blank = storedName == C::DEFAULT_PLAYER_NAME;
    if (!blank && storedName != C::OFFERED_PLAYER_NAME) return storedName;
    const Handle<LangManager> lang = M::LANG();
    return lang ? lang->Item(blank ? "default_player_name" : "ui_default_profile_name") : storedName;
}

std::vector<std::string> PlayerProfile::GetSlotsNames() const {
    std::vector<std::string> names;
    for (const auto& slot : slots) names.push_back(slot->name);
    return names;
}

bool PlayerProfile::GetCurrentShowTutorial(bool& showTutorial) const {
    showTutorial = Current().showTutorial;
    return Current().showTutorialAnswered;
}

void PlayerProfile::SetCurrentShowTutorial(bool showTutorial) {
    Current().showTutorial = showTutorial;
    Current().showTutorialAnswered = true;
}

void PlayerProfile::AddAndSave(Names& names, const std::string& name) {
    names.insert(name);
    Save();
}
