/*
 * Asks the player a question with one or two answers, as a plain message, a report with goals, or
 * an exchange of currencies. The public openers fill in their own widgets and meet in Ask, which
 * resets the shared layout, dresses the buttons and stores the two actions. The buttons are wired
 * once in Start and read whichever actions are stored at the time. A press goes through Answer,
 * which drops both actions before it runs the chosen one and closes the popup.
 */
#include "economy/payment/payment_popup.h"

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "economy/payment/content_bonus.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

/// Narrows the label to leave room for the icon at the button's right end, if there is one, so that a long answer
/// shrinks rather than runs under it.
void ShowCurrencyIcon(engine::Text& label, engine::Image& image, const Asset<engine::Sprite>& icon) {
    image.sprite = icon;
    image.SetActive(icon != nullptr);
    const Handle<engine::RectTransform> rect = label.GetRectTransform();
    // Only the horizontal offsets change. With an image 40 wide the label ends 40 short of its
    // right anchor; without an icon it takes the full width again, undoing an earlier question's
    // narrowing.
    rect->SetOffsets({0, rect->OffsetMin().y}, {icon ? -image.GetRect().Width() : 0, rect->OffsetMax().y});
}

void DressButton(engine::Text& label, engine::Image& image, const PaymentPopup::PaymentButtonData& data) {
    const Asset<engine::Sprite> icon = M::PurchaseManager()->GetSpriteForCurrency(data.priceCurrency);
    ShowCurrencyIcon(label, image, icon);
    // The icon alone stands for a price of one.
    label.SetText(data.price > 1 ? fmt::format("{}   {}", data.message, data.price) : data.message + (icon ? " " : ""));
}

void ShowGoal(ContentBonus& mark, Asset<engine::Sprite> icon, bool reached) {
    mark.SetActive(true);
    mark.BonusIcon()->preserveAspect = true;
    mark.BonusIcon()->sprite = std::move(icon);
    // A reached goal shows its icon and tick, a missed one only the cross on the mark's
    // background.
    mark.BonusIcon()->SetActive(reached);
    mark.BonusTickObject()->SetActive(reached);
    mark.BonusCrossObject()->SetActive(!reached);
}

/// A report of what went wrong says each thing on a line of its own: the text comes down in size, as far as `smallest`,
/// until none of its paragraphs runs onto a second line.
void KeepParagraphsWhole(engine::Text& text, int largest, int smallest) {
    // Text without a line break is one paragraph, and "a\nb" counts as two.
    const auto paragraphs = 1 + std::ranges::count(text.GetText(), '\n');
    for (int size = largest;; --size) {
        text.SetFontSize(size);
        // Lines are counted only after the new size is set, since the wrapping depends on it. At
        // `smallest` the loop ends even if a paragraph still wraps, so very long text can't keep
        // it going.
        if (size <= smallest || std::ssize(text.Lines()) <= paragraphs) return;
    }
}

}  // namespace

void PaymentPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("titleText", titleText);
    fields("descriptionText", descriptionText);
    fields("confirmButton", confirmButton);
    fields("confirmText", confirmText);
    fields("confirmImage", confirmImage);
    fields("cancelButton", cancelButton);
    fields("cancelText", cancelText);
    fields("cancelImage", cancelImage);
    fields("infoPanel", infoPanel);
    fields("infoPanelText", infoPanelText);
    fields("infoPanelImage", infoPanelImage);
    fields("critterGoal", critterGoal);
    fields("objectiveGoal", objectiveGoal);
    fields("exchangePanel", exchangePanel);
    fields("firstHeader", firstHeader);
    fields("secondHeader", secondHeader);
    fields("firstCurrencyImage", firstCurrencyImage);
    fields("firstCurrencyAmmountText", firstCurrencyAmmountText);
    fields("secondCurrency", secondCurrency, engine::optional);
    fields("secondCurrencyImage", secondCurrencyImage, engine::optional);
    fields("secondCurrencyAmmountText", secondCurrencyAmmountText, engine::optional);
}

void PaymentPopup::Start() {
    Popup::Start();
    confirmButton->onClick.Subscribe(this, &PaymentPopup::OnConfirm);
    cancelButton->onClick.Subscribe(this, &PaymentPopup::OnDecline);
}

void PaymentPopup::Open(const std::string& title, const std::string& message, const PaymentButtonData& cancelButtonData,
                        const OptionalButton& confirmButtonData) {
    // Undoes the shrinking that an earlier report may have left on the shared text. The size is
    // zero until the first report has recorded it, and until then there is nothing to undo.
    if (_messageSize > 0) descriptionText->SetFontSize(_messageSize);
    descriptionText->SetText(message);
    Ask(title, false, cancelButtonData, confirmButtonData);
}

void PaymentPopup::Open(const std::string& title, const std::string& message, const PaymentButtonData& cancelButtonData,
                        const OptionalButton& confirmButtonData, const std::string& infoPanelmessage,
                        Asset<engine::Sprite> infoPanelSprite, const Goals& goals,
                        Asset<engine::Sprite> objectiveIcon) {
    // Goes first because Ask hides the info panel and both goals; turned on any earlier, they
    // would be hidden again.
    Open(title, message, cancelButtonData, confirmButtonData);
    // Recorded only once, before the first shrinking, so later reports start from the full size
    // and not from a reduced one.
    if (_messageSize == 0) _messageSize = descriptionText->FontSize();
    // Integer arithmetic rounds the lower limit down: a size of 30 may shrink to 22.
    KeepParagraphsWhole(*descriptionText, _messageSize, _messageSize * 3 / 4);
    infoPanel->SetActive(true);
    infoPanelText->SetActive(true);
    infoPanelText->SetText(infoPanelmessage);
    infoPanelImage->SetActive(infoPanelSprite != nullptr);
    infoPanelImage->sprite = std::move(infoPanelSprite);

    // Find tells three cases apart: null leaves the mark hidden, false shows the cross, and true
    // shows the icon and tick.
    if (const bool* reached = goals.Find(Goal::Critter)) {
        ShowGoal(*critterGoal, M::UI()->GetDifficultyCritterSprite(C::MEDIUM_DIFFICULTY), *reached);
    }
    if (const bool* reached = goals.Find(Goal::Objective)) {
        // The goal looks as the shift showed it, missed or reached; a question with no such picture keeps the crown.
        const Handle<engine::Image> outline = objectiveGoal->GetComponent<engine::Image>();
        // The original sprite is saved before the first overwrite, so that a later question
        // without `objectiveIcon` can put it back.
        if (!_objectiveOutline) _objectiveOutline = outline->sprite;
        outline->sprite = objectiveIcon ? objectiveIcon : _objectiveOutline;
        outline->preserveAspect = true;
        ShowGoal(*objectiveGoal,
                 objectiveIcon ? objectiveIcon : M::UI()->GetDifficultyDiamondSprite(C::MEDIUM_DIFFICULTY), *reached);
    }
}

void PaymentPopup::OpenExchangeOperation(const std::string& title, const std::string& firstHeaderMessage,
                                         const std::string& secondHeaderMessage, Asset<engine::Sprite> payCurrencyIcon,
                                         int payCurrencyAmmount, const PaymentButtonData& cancelButtonData,
                                         const OptionalButton& confirmButtonData) {
    firstHeader->SetText(firstHeaderMessage);
    secondHeader->SetText(secondHeaderMessage);
    firstCurrencyImage->sprite = std::move(payCurrencyIcon);
    firstCurrencyAmmountText->SetText(std::to_string(payCurrencyAmmount));
    // The second currency's widgets are optional in the layout, so they are touched only if the
    // panel is there.
    if (secondCurrency) {
        const Asset<engine::Sprite> icon =
            confirmButtonData ? M::PurchaseManager()->GetSpriteForCurrency(confirmButtonData->priceCurrency) : nullptr;
        secondCurrency->SetActive(icon != nullptr);
        // An icon can only come from `confirmButtonData`, so inside this branch its price can be
        // read without another check.
        if (icon) {
            secondCurrencyImage->sprite = icon;
            secondCurrencyAmmountText->SetText(std::to_string(confirmButtonData->price));
        }
    }
    // The message text isn't set for an exchange, since Ask hides it when `isExchange` is true.
    Ask(title, true, cancelButtonData, confirmButtonData);
}

void PaymentPopup::Ask(const std::string& title, bool isExchange, const PaymentButtonData& cancel,
                       const OptionalButton& confirm) {
    titleText->SetText(title);
    descriptionText->SetActive(!isExchange);
    exchangePanel->SetActive(isExchange);
    // The popup is reused, so whatever the last question turned on is turned off here; the opener
    // with goals shows its parts again afterwards.
    infoPanel->SetActive(false);
    critterGoal->SetActive(false);
    objectiveGoal->SetActive(false);
    if (_retrunBtn) _retrunBtn->SetActive(false);

    cancelButton->SetActive(true);
    DressButton(*cancelText, *cancelImage, cancel);
    _onDecline = cancel.onClick;
    confirmButton->SetActive(confirm.has_value());
    if (confirm) DressButton(*confirmText, *confirmImage, *confirm);
    // Without a confirm button the action is emptied, so that one left from an earlier question
    // can't run.
    _onConfirm = confirm ? confirm->onClick : Action();

    Popup::Open();
    confirmButton->SetInteractable(true);
    cancelButton->SetInteractable(true);
    SetOnTop();
    M::IN()->SetView(this);
}

// Takes the price icon off the cancel button and gives its label the full width; the text set by
// DressButton stays.
void PaymentPopup::SetCancelButtonForTutorial() { ShowCurrencyIcon(*cancelText, *cancelImage, nullptr); }

void PaymentPopup::OnConfirm() { Answer(_onConfirm); }

void PaymentPopup::OnDecline() {
    Answer(_onDecline);
    // Runs after each press of cancel, even when Answer found no action left to run.
    ReturnToPreviousView();
}

void PaymentPopup::Answer(Action& pending) {
    // A copy is needed because `pending` refers to one of the two members that are emptied next;
    // without it the chosen action would be lost before it could run.
    const Action answer = pending;
    // Only one answer counts, although both buttons stay in reach while the popup slides away.
    _onConfirm = _onDecline = {};
    // A second press, on either button, finds its action empty and ends here, without running
    // anything or closing again.
    if (!answer) return;
    answer();
    Close();
}
