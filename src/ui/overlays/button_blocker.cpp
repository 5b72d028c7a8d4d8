#include "ui/overlays/button_blocker.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/widgets/button.h"
#include "engine/widgets/event_system.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "profile/player_profile.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/click_callback.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/input/selection/selectable_widgets.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kFirstEpisodeButton = "TutorialEpisode1Click";
constexpr const char* kFirstEpisode = "episode_1";

bool UsesController() { return M::CFG()->mainConfig->useController; }

bool LessonStillUnread() {
    const Handle<InputManager> input = M::IN();
    return input && input->LessonStillUnread();
}

/// A tap made before the lesson came up was aimed at the room, and its release must not pass the lesson either.
bool PressMadeBeforeLesson() {
    const Handle<InputManager> input = M::IN();
    return input && input->PressMadeBeforeLessonInHand();
}

Vec2 PointerPosition() { return engine::Service<engine::Input>().PointerPosition(); }

bool IsAboveBlocker(const engine::Component* caller) {
    return caller && caller->GetObject()->IsWithin(M::UI()->buttonsAboveButtonBlockerParent->Parent());
}

}  // namespace

void ButtonBlocker::Init() {
    _button = GetComponentInChildren<engine::Button>();
    _button->onClick.Clear();
    _button->onClick.Subscribe(this, &ButtonBlocker::Click);
    Hide();
}

void ButtonBlocker::Show(std::nullptr_t) {
    SetActive(true);
    blockerShown = true;
    _heldOffAnEarlierTap = false;
    // A lesson that stays on the first chapter's page lends it to the pad again in the next frame.
    GivePadBackToTheScreen();
    if (_button) _button->SetInteractable(!LessonStillUnread());
    _exceptionButton = nullptr;
    _exceptionClickCallback = nullptr;
}

void ButtonBlocker::Show(engine::Button* blockerExceptionButton) {
    Show();
    _exceptionButton = blockerExceptionButton;
}

void ButtonBlocker::Show(ClickCallback* blockerExceptionCallback) {
    Show();
    _exceptionClickCallback = blockerExceptionCallback;
}

void ButtonBlocker::Hide() {
    SetActive(false);
    blockerShown = false;
    _exceptionButton = nullptr;
    _exceptionClickCallback = nullptr;
    GivePadBackToTheScreen();
}

void ButtonBlocker::GivePadBackToTheScreen() {
    const auto [lent, page] = std::exchange(_padOnTheFirstEpisode, {});
    if (lent && page) lent->RemoveSlotFromView(page);
    // The chapters may have come to the first chapter's page since they lent it: its card is theirs again then.
    const Handle<ChapterPopup> chapters = M::UI() ? M::UI()->chapterPopup : nullptr;
    if (lent && page && chapters && lent.Get() == chapters.Get()) chapters->OfferPageToGamepad();
    const Handle<InputManager> input = M::IN();
    if (!page || !input) return;
    const auto& controllers = input->GetAllControllers();
    if (controllers.empty() || controllers.front()->CurSelectedObject() != page) return;
    const Handle<InputView> view = input->CurrentView();
    if (view && view->HasSelectableObject(page)) return;
    const Handle<SelectableObject> start = view ? view->GetDefaultSelectableObject() : nullptr;
    if (start) {
        input->SetSelectableObject(0, start);
    } else {
        input->DeselectSelectedObject(0);
    }
}

void ButtonBlocker::Click() {
    // The press went on to the level, for the exception to hear it there; the release is answered here alone.
    M::IN()->SetInputServedUI(GetObject());
    const bool isOver = IsPointerOverException();
    if (!isOver && !UsesController()) {
        if (_exceptionButton || _exceptionClickCallback) M::TutorialManager()->NudgeTowardTarget();
        return;
    }
    if (_exceptionButton) {
        // The first chapter's page is answered where it lies; the pad answers it from the page's own selection.
        if (IsFirstEpisodeException() && !isOver) return;
        PerformExceptionClick();
    } else if (_exceptionClickCallback) {
        _exceptionClickCallback->Click(ActionButtonEventType::ButtonUp, {PointerPosition(), 0});
    }
}

bool ButtonBlocker::AnswerPadPress(const SelectableObject* selected, ActionButtonType button) {
    if (!UsesController() || !IsFirstEpisodeException() || !selected || selected != SelectableForPad()) return false;
    // Whatever press would have chosen the page chooses it for the lesson.
    const auto page = dynamic_cast<const SelectableButton*>(selected);
    if (!page || !engine::Contains(page->interactionButtons, button)) return false;
    PerformExceptionClick();
    return true;
}

void ButtonBlocker::PerformExceptionClick() {
    const Handle<engine::Button> button = _exceptionButton;
    if (IsFirstEpisodeException()) {
        M::UI()->chapterPopup->OnEpisodeClick(PlayerProfile::GetEpisodeData(kFirstEpisode));
    }
    button->onClick.Raise();
}

bool ButtonBlocker::IsFirstEpisodeException() const {
    return _exceptionButton && _exceptionButton->Name() == kFirstEpisodeButton;
}

// The button under the strip that takes the tap on the first chapter's page is no place for the pad to stop at: the
// pad stands on the page itself, where its frame shows the player what the lesson asks for.
Handle<SelectableObject> ButtonBlocker::SelectableForPad() const {
    if (!IsFirstEpisodeException()) return _exceptionButton->GetComponent<SelectableObject>();
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;
    const Handle<EpisodePanel> page = popup ? popup->FindPanel(kFirstEpisode) : nullptr;
    const Handle<engine::Button> card = page ? page->ChapterButton() : nullptr;
    return card ? card->GetComponent<SelectableObject>() : nullptr;
}

bool ButtonBlocker::IsExceptionButton(const engine::Button* buttonToTest) const {
    return buttonToTest && _exceptionButton == buttonToTest;
}

Handle<engine::Button> ButtonBlocker::GetButtonByCaller(engine::Button* callerButton) const {
    return IsExceptionButton(callerButton) || IsAboveBlocker(callerButton) ? callerButton : _button.Get();
}

Handle<ClickCallback> ButtonBlocker::GetCallbackByCaller(ClickCallback* callerCallback) const {
    return callerCallback == _exceptionClickCallback || IsAboveBlocker(callerCallback) ? callerCallback : nullptr;
}

void ButtonBlocker::Update() {
    if (_button && PressMadeBeforeLesson()) {
        if (_button->IsInteractable()) _heldOffAnEarlierTap = true;
        _button->SetInteractable(false);
    } else if (_button && std::exchange(_heldOffAnEarlierTap, false)) {
        _button->SetInteractable(true);
    } else if (_button && !_button->IsInteractable() && !LessonStillUnread()) {
        _button->SetInteractable(true);
    }
    if (!_exceptionButton) return;
    const bool isSelected = UsesController() || IsPointerOverException();
    engine::EventSystem::Current()->SetSelected(isSelected ? _exceptionButton->GetObject() : nullptr);
    if (UsesController()) OfferExceptionToGamepad();
}

// The pad's frame goes where the lesson points, whatever the screen offered it first: nothing else answers there.
// The chapters take no part in the pad's walk of the map beneath them, so the first chapter's page joins the screen's
// selectables while the lesson waits on it, and leaves them, the pad given back to the screen, when the lesson goes.
void ButtonBlocker::OfferExceptionToGamepad() {
    const Handle<InputView> view = M::IN()->CurrentView();
    const Handle<SelectableObject> selectable = SelectableForPad();
    if (!view || !selectable || !selectable->CanBeSelected()) return;
    if (IsFirstEpisodeException() && !view->HasSelectableObject(selectable)) {
        GivePadBackToTheScreen();
        view->AddSlotToView(selectable);
        _padOnTheFirstEpisode = {view, selectable};
    }
    if (!view->HasSelectableObject(selectable)) return;
    const auto& controllers = M::IN()->GetAllControllers();
    if (!controllers.empty() && controllers.front()->CurSelectedObject() != selectable) {
        M::IN()->SetSelectableObject(0, selectable);
    }
}

// Measured anew each time, since the exception is often in a popup that is still springing open when it is set.
bool ButtonBlocker::IsPointerOverException() const {
    if (_exceptionButton) return _exceptionButton->GetRectTransform()->ContainsScreenPoint(PointerPosition());
    if (!_exceptionClickCallback) return false;
    const auto collider = _exceptionClickCallback->GetComponent<engine::Collider>();
    return collider && collider->Bounds().Contains(M::IN()->MousePosition());
}
