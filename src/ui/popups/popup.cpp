/*
 * Carries a popup through its life. Open resets it with an instant close, turns its canvas on,
 * starts the InState animation and registers it with the UI manager. Close takes it off that
 * register at once but only triggers OutState: the canvas goes off and isOpen clears later, in
 * OnAnimationFinish. The register, openPopups, is shared between popups and decides whether the
 * level may resume, how high SetOnTop must lift a popup and which popups OnClose refreshes.
 */
#include "ui/popups/popup.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "tutorials/hints/hint_manager.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/ui_manager.h"

namespace {

// Close is overloaded, so its address needs a type to pick the form without arguments. Calls
// through the pointer still reach a subclass's override, since Close is virtual.
void (Popup::*const kClose)() = &Popup::Close;

}  // namespace

void Popup::Describe(engine::Fields& fields) {
    InputView::Describe(fields);
    fields("showPopupDim", showPopupDim);
    fields("pauseGame", pauseGame);
    fields("blockGameplayControl", blockGameplayControl);
    fields("playGenericPopupSound", playGenericPopupSound);
    fields("closeOnEscape", closeOnEscape);
    fields("header", header, engine::optional);
    fields("systemMessageText", systemMessageText, engine::optional);
    fields("retrunBtn", _retrunBtn, engine::optional);
    fields("closeButton", closeButton);
    fields("objectsToActivateOnSwitch", objectsToActivateOnSwitch);
    fields.Method("Open", this, &Popup::Open);
    fields.Method("Close", this, kClose);
    fields.Method("Return", this, &Popup::Return);
    fields.Method("OnAnimationFinish", this, &Popup::OnAnimationFinish);
    fields.Method("OnOpenAnimationFinish", this, &Popup::OnOpenAnimationFinish);
    fields.Method("OnPopupClosed", this, &Popup::OnPopupClosed);
    fields.Method("OnPopupShow", this, &Popup::OnPopupShow);
}

void Popup::OnCreate() { FindParts(); }

void Popup::FindParts() {
    // OnCreate, Init, Show and Hide all come through here, and whichever is first does the work.
    // The guard also matters afterwards: a second pass would switch off the canvas of a popup that
    // is already showing.
    if (std::exchange(initialized, true)) return;
    _canvas = GetComponent<engine::Canvas>();
    Animator = GetComponent<engine::Animator>();
    if (_canvas) _canvas->SetEnabled(false);
}

void Popup::Start() { InitCloseButtons(); }

void Popup::InitCloseButtons() {
    for (const auto& button : closeButton) {
        if (button) button->onClick.Subscribe(this, kClose);
    }
    if (_retrunBtn) _retrunBtn->onClick.Subscribe(this, &Popup::Return);
}

void Popup::Init() {
    InputView::Init();
    FindParts();
    isOpen = false;
    if (Animator) {
        // Must be asked before Hide below turns the canvas off, or the animator would never be
        // reset.
        if (IsVisible()) {
            Animator->Rebind();
            Animator->SetTrigger("Reset");
        }
        Animator->SetEnabled(false);
    }
    Hide();
    if (systemMessageText) systemMessageText->SetText("");
    for (const auto& object : objectsToActivateOnSwitch) {
        if (object) object->SetActive(false);
    }
}

void Popup::Open() {
    // Goes through OnAnimationFinish, which clears isOpen, so opening a popup that is already
    // open, or still playing its closing animation, starts it afresh. The full Close would instead
    // run the onNextClose action and refresh the other popups.
    Close(true);
    if (!isOpen) {
        M::HM()->DisableHints();
        isOpen = true;
        Show();
        if (Animator) {
            Animator->SetEnabled(true);
            Animator->Rebind();
            Animator->SetTrigger("InState");
        }
    }
    M::EM()->OnPopupShow(this);
    // The argument tells whether the level runs: false here halts it, true in Close lets it go on.
    if (pauseGame) M::LM()->PauseGame(false);
    M::UI()->RegisterOpenPopup(this);
    if (showPopupDim) ShowPopupDim();
    if (TakesPadInput()) M::IN()->SetView(this);
}

void Popup::Close() {
    // isOpen is left set here; OnAnimationFinish clears it once OutState has played.
    if (isOpen) {
        M::HM()->EnableHints();
        if (Animator) Animator->SetTrigger("OutState");
    }
    M::EM()->OnPopupHide(this);
    // With two pausing popups open, closing the first leaves the level halted and closing the
    // second resumes it. This popup is still registered at this point, so the check has to leave
    // it out.
    if (pauseGame && !IsAnotherPausingPopupOpen()) M::LM()->PauseGame(true);
    RemoveFromOpenPopups();
    // Comes after the removal, so the dim is worked out from the popups that remain.
    M::UI()->UpdatePopupDim();
    // Whatever has become of its selection since it opened, a closed popup takes no more input.
    GiveUpInput();
    OnClose();
}

void Popup::Close(bool instant) { instant ? OnAnimationFinish() : Close(); }

void Popup::Return() {
    Close();
    ReturnToPreviousView();
}

void Popup::Escape(bool& escapeHandled) {
    // Leaves escapeHandled as it was, so the caller can offer the key to something else.
    if (!closeOnEscape) return;
    escapeHandled = true;
    Close();
}

bool Popup::TakesPadInput() const {
    return PlayerController::IfUseController() && Control != ControlType::None && StartSlot;
}

bool Popup::IsVisible() const { return _canvas && _canvas->IsEnabled(); }

void Popup::Show() {
    FindParts();
    if (_canvas) _canvas->SetEnabled(true);
    M::HM()->DisableHints();
    for (const auto& sequence : GetComponents<UITutorialSequence>()) {
        // Only enabled sequences start with the popup, whereas Hide disables them whatever their
        // state.
        if (sequence->IsEnabled()) sequence->Initialize();
    }
}

void Popup::Hide() {
    FindParts();
    M::HM()->EnableHints();
    if (_canvas) _canvas->SetEnabled(false);
    for (const auto& sequence : GetComponents<UITutorialSequence>()) sequence->Disable();
}

void Popup::ShowPopupDim() {
    M::UI()->UpdatePopupDim();
    M::UI()->popupDim->SetActive(true);
}

void Popup::SetOnTop() {
    int highest = 0;
    for (const Popup* popup : M::UI()->openPopups) {
        if (popup) highest = std::max(highest, popup->GetObject()->SiblingIndex());
    }
    // With open popups at sibling indices 2, 5 and 7, the one at 2 moves to 7, while the one at 7
    // stays put. The indices are comparable only between popups under the same parent.
    if (highest > GetObject()->SiblingIndex()) GetObject()->SetSiblingIndex(highest);
}

namespace {

// The kit's window ("ui/parts/window") has its ribbon and its close button at its top edge, beside its page.
void CollectPartsAboveWindows(engine::Object* object, std::vector<engine::Object*>& parts) {
    // An object counts as a window when a direct child is named "Page"; a ribbon under any other
    // parent is not collected.
    const bool window = std::ranges::any_of(object->ChildrenView(),
                                            [](const engine::Object* child) { return child->Name() == "Page"; });
    for (engine::Object* child : object->ChildrenView()) {
        if (window && (child->Name() == "Ribbon" || child->Name() == "Return")) {
            parts.push_back(child);
        } else {
            // The search goes on into the page and the other children, so a window nested in
            // another gives up its parts too. Collected parts are not searched further.
            CollectPartsAboveWindows(child, parts);
        }
    }
}

}  // namespace

std::vector<engine::Object*> Popup::PartsAboveWindow() const {
    std::vector<engine::Object*> parts;
    CollectPartsAboveWindows(GetObject(), parts);
    return parts;
}

void Popup::RemoveFromOpenPopups() { engine::RemoveFirst(M::UI()->openPopups, this); }

void Popup::OnAnimationFinish() {
    isOpen = false;
    Hide();
}

void Popup::OnPopupClosed() {
    if (Animator) Animator->SetEnabled(false);
}

void Popup::OnClose() {
    // The action is taken out before it runs, so it runs for one close only, and it may set a new
    // one for the next close without losing it.
    std::exchange(onNextClose, nullptr)();
    // A Refresh may open, close or destroy popups, so the loop walks a copy of the list and skips
    // handles that have become empty. Close has already unregistered this popup.
    for (const Handle<Popup>& popup : engine::Snapshot(M::UI()->openPopups)) {
        if (popup) popup->Refresh();
    }
}

void Popup::OnViewReturn() { M::UI()->UpdatePopupDim(); }

bool Popup::IsAnotherPausingPopupOpen() const {
    return std::ranges::any_of(M::UI()->openPopups,
                               [this](const Popup* popup) { return popup && popup != this && popup->pauseGame; });
}
