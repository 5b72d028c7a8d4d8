#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class Image;
}

class ProfileSlot;

/// Sums up one save: how far it has come and what it owns.
class SaveInfoPanel : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void ShowCurrencyIcons();
    void Set(int levelNumber, int premiumCurrencyCount, int virtualCurrencyCount);

    Handle<engine::Text> levelText, premiumCurrencyText, virtualCurrencyText;
    Handle<engine::Image> premiumCurrencyImage, virtualCurrencyImage;
};

/// Lets the player choose between the save on the device and one from the cloud. It does not close by itself.
class SaveChoicePopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    using Popup::Open;
    void Open(const ProfileSlot& deviceSaveData, const ProfileSlot& cloudSaveData, Action onDeviceChosen,
              Action onCloudChosen);

    Handle<SaveInfoPanel> deviceSaveInfoPanel, cloudSaveInfoPanel;
    Handle<engine::Button> deviceButton, cloudButton;
};
