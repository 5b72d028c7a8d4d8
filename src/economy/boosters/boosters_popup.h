#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class CanvasGroup;
}

class BoosterObject;

/// Lets the player pick one of the boosters of a level type, or buy one that has run out.
class BoostersPopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;

    using Popup::Open;
    /// `okTextKey` labels the confirm button.
    void Open(const std::string& boostersLvType, Callback<const std::string&> onConfirm, const std::string& okTextKey);
    using Popup::Close;
    void Close() override;
    void Refresh() override;
    void OnViewReturn() override;

    void ShowBoosters(const std::string& lvType);
    /// Drops a selection of which the player holds none any more.
    void RefreshSelectedBooster();
    void OnBoosterClicked(const std::string& boosterName);
    /// Does not close the popup: make the confirm button a close button as well.
    void OnConfirm();
    void BoosterPurchaseAnimation(const std::string& boosterName);
    Handle<BoosterObject> GetBoosterObjectByName(const std::string& boosterName) const;

    Handle<engine::Text> okText;
    Handle<engine::Button> confirmButton;

private:
    void Start() override;

    void ShowSelection();

    Handle<engine::CanvasGroup> _boostersPanel;
    Handle<BoosterObject> _boosterPrefab;
    Handle<engine::Object> _boostersLayout;
    std::vector<Handle<BoosterObject>> _boosterButtons;
    std::string _selectedBooster;
    Callback<const std::string&> _onConfirm;
};
