#pragma once

#include "profile/save/converter_manager.h"

/// Unlocks levels that were added behind the player's back, and recounts the crowns.
class ConvertV1 : public BaseConverter {
public:
    std::string Version() const override { return SaveVersions::SAVE_VERSION_0_1; }
    void Convert(ProfileSlot& save) override;
    /// The crowns held: those earned since the latest episode that the slot has reached began, as reaching an episode
    /// spends the crowns of the one before.
    static void CountObtainedCrowns(ProfileSlot& save);

private:
    static void UnlockNewLevels(ProfileSlot& save);
};
