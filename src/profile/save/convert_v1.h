#pragma once

#include "profile/save/converter_manager.h"

/// Unlocks levels that were added behind the player's back, and recounts the crowns.
class ConvertV1 : public BaseConverter {
public:
    std::string Version() const override { return SaveVersions::SAVE_VERSION_0_1; }
    void Convert(ProfileSlot& save) override;

private:
    static void UnlockNewLevels(ProfileSlot& save);
    static void CountObtainedCrowns(ProfileSlot& save);
};
