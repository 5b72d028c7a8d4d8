#pragma once

#include "engine/engine.h"

#include "economy/purchase_manager.h"
#include "ui/popups/popup.h"

namespace engine {
class Image;
}

class ContentBonus;

/// A question whose two answers have a price. It only asks: the answers' actions do the paying.
class PaymentPopup : public Popup {
public:
    enum class Goal { None, Critter, Objective };
    /// Whether each was reached.
    using Goals = engine::OrderedMap<Goal, bool>;

    struct PaymentButtonData {
        /// Already translated.
        std::string message;
        Action onClick;
        int price = 0;
        PriceCurrency priceCurrency = PriceCurrency::None;
    };
    using OptionalButton = std::optional<PaymentButtonData>;

    void Describe(engine::Fields& fields) override;

    using Popup::Open;
    void Open(const std::string& title, const std::string& message, const PaymentButtonData& cancelButtonData,
              const OptionalButton& confirmButtonData);
    void Open(const std::string& title, const std::string& message, const PaymentButtonData& cancelButtonData,
              const OptionalButton& confirmButtonData, const std::string& infoPanelmessage,
              Asset<engine::Sprite> infoPanelSprite, const Goals& goals, Asset<engine::Sprite> objectiveIcon = nullptr);
    /// Reads "spend [icon] amount and [icon] price", the price being the confirm button's, which it then asks for.
    void OpenExchangeOperation(const std::string& title, const std::string& firstHeaderMessage,
                               const std::string& secondHeaderMessage, Asset<engine::Sprite> payCurrencyIcon,
                               int payCurrencyAmmount, const PaymentButtonData& cancelButtonData,
                               const OptionalButton& confirmButtonData);
    /// Giving up a tutorial costs nothing, so its button shows no price.
    void SetCancelButtonForTutorial();

    // An answer without an action leaves the popup open, unless its button is one of the close buttons.
    void OnConfirm();
    void OnDecline();

    Handle<engine::Text> titleText, descriptionText;
    Handle<engine::Button> confirmButton, cancelButton;
    Handle<engine::Text> confirmText, cancelText;
    Handle<engine::Image> confirmImage, cancelImage;

    Handle<engine::Object> infoPanel;
    Handle<engine::Text> infoPanelText;
    Handle<engine::Image> infoPanelImage;
    Handle<ContentBonus> critterGoal, objectiveGoal;

    Handle<engine::Object> exchangePanel;
    Handle<engine::Text> firstHeader, secondHeader, firstCurrencyAmmountText;
    Handle<engine::Image> firstCurrencyImage;
    /// What the confirm button pays besides, so that the sentence ends on an amount.
    Handle<engine::Object> secondCurrency;
    Handle<engine::Text> secondCurrencyAmmountText;
    Handle<engine::Image> secondCurrencyImage;

private:
    void Start() override;

    /// The objective mark's own picture, for a question that brings none of its goal.
    Asset<engine::Sprite> _objectiveOutline;
    /// The message's own size, which a report of what went wrong may lower.
    int _messageSize = 0;

    void Ask(const std::string& title, bool isExchange, const PaymentButtonData& cancel, const OptionalButton& confirm);
    void Answer(Action& pending);

    Action _onConfirm, _onDecline;
};
