#pragma once

#include "ui/popups/popup.h"

/// Stands for the store's review request: opening it shows nothing of the game's own.
class RateUsPopup : public Popup {
public:
    void Open() override;
};

class RateUs {
public:
    void Show();
    void OnConfirm() {}
};
