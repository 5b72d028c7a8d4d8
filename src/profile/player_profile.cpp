#include "profile/player_profile.h"

#include "engine/platform/key_value_store.h"

#include "core/event_manager.h"
#include "debug/debug_manager.h"
#include "goals/achievements/achievements_config.h"
#include "goals/achievements/story_achievement.h"
#include "profile/game_data.h"
#include "profile/popups/new_profile_popup.h"
#include "tutorials/tutorial_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

using engine::Store;

namespace {

constexpr const char* kVersionKey = "version";
constexpr const char* kSelectedSlotKey = "selectedSlot";

std::string SlotKey(int index) { return fmt::format("PlayerProfile{}", index); }

/// Moves the stored slots up to close any gap, and makes the stored selection one of them. Gives their number.
int TidyStoredSlots() {
    const int storedSelection = Store().GetInt(kSelectedSlotKey);
    int selection = 0;
    int count = 0;
    for (int index = 0; index < PlayerProfile::maxSlots; ++index) {
        std::string text = Store().GetString(SlotKey(index));
        if (text.empty()) continue;
        if (index == storedSelection) selection = count;
        if (index != count) {
            Store().SetString(SlotKey(count), std::move(text));
            Store().DeleteKey(SlotKey(index));
        }
        ++count;
    }
    if (selection != storedSelection) Store().SetInt(kSelectedSlotKey, selection);
    return count;
}

/// Keeps a text under a key that no save touches, so that it can still be repaired by hand.
void KeepUnreadableText(const std::string& key, const std::string& text) {
    for (int copy = 1;; ++copy) {
        const std::string spareKey = fmt::format("Unreadable{}_{}", key, copy);
        if (Store().GetString(spareKey) == text) return;
        if (Store().HasKey(spareKey)) continue;
        Store().SetString(spareKey, text);
        DebugManager::PromptError(fmt::format("{} cannot be read. Its text is kept under {}.", key, spareKey));
        return;
    }
}

void ReadSlot(ProfileSlot& slot, int index) {
    const std::string text = Store().GetString(SlotKey(index));
    if (!slot.Decode(text) && !text.empty()) KeepUnreadableText(SlotKey(index), text);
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
    for (int index = 0; index < GetSlotsCount(); ++index) store.SetString(SlotKey(index), slots[index]->Encode());
    for (int index = GetSlotsCount(); index < maxSlots; ++index) store.DeleteKey(SlotKey(index));
    store.Save();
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
