/*
 * Counts arrivals at alternate ends of a slider and finishes when the count runs out. With 3
 * required, the maximum, the minimum and the maximum again bring it to 0.
 */
#include "minigames/simple/minigame_slide.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/flow/minigame/minigame_popup.h"
#include "ui/ui_manager.h"

void MinigameSlide::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("requiredSlides", requiredSlides);
    fields("counterDisplay", _counterDisplay, engine::optional);
}

void MinigameSlide::OnStart() {
    Minigame::OnStart();
    HidePopup();

    // The count runs down in requiredSlides itself, so the first start keeps the authored number
    // for later ones.
    if (!_authoredSlides) _authoredSlides = requiredSlides;
    requiredSlides = *_authoredSlides;
    _previousExtremumIsMax = false;
    for (const auto& slider : GetComponentsInChildren<engine::Slider>()) {
        slider->SetValueWithoutNotify(slider->MinValue());
    }
    UpdateDisplay();
}

void MinigameSlide::HidePopup() {
    if (minigamePopup()) minigamePopup()->GetComponent<engine::Canvas>()->SetEnabled(false);
    if (const Handle<engine::Object> dim = M::UI()->storyPopupDim) dim->SetActive(false);
}

void MinigameSlide::ReachExtremum(bool isMax) {
    // The same end reported twice in a row counts once. As the flag starts at false, a minimum
    // before the first maximum counts for nothing.
    if (std::exchange(_previousExtremumIsMax, isMax) == isMax) return;
    --requiredSlides;
    onClickEvent.Raise(GetObject());
    CheckCounter();
    UpdateDisplay();
}

void MinigameSlide::CheckCounter() {
    if (requiredSlides <= 0) OnMinigameFinish(false);
}

void MinigameSlide::UpdateDisplay() {
    if (_counterDisplay) _counterDisplay->SetText(fmt::format("x {}", requiredSlides));
}
