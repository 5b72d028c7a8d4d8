/*
 * Gives a bubble the look of its type: a component switches the bubble's shared parts on or off,
 * then has the bubble take the size its content needs. SetBubble comes first, because the layout
 * methods use the bubble it stores without a check. SubscribeToEvents ties a component to the
 * bubble for one showing, and OnDisable undoes that. The question type works differently: it
 * measures its buttons and text once in SetBubble, and later updates put that same size back.
 */
#include "level/presentation/bubbles/bubble_component.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "economy/boosters/booster_manager.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

// Covers the three events together, so a subclass may subscribe to any of them without an override
// of its own. A component that was never given a bubble has nothing to undo.
void BubbleComponent::OnDisable() {
    if (!bubble) return;
    bubble->OnSetAlpha.UnsubscribeAll(this);
    bubble->OnSetSprites.UnsubscribeAll(this);
    bubble->OnDeactivate.UnsubscribeAll(this);
}

void BubbleComponentFill::Describe(engine::Fields& fields) { fields("fillColor", fillColor); }

void BubbleComponentFill::SubscribeToEvents() {
    const Handle<BoosterManager> boosters = M::BoosterManager();
    // Without a booster manager the bubble keeps its plain fillColor. That field is left as it is,
    // and the colour in use goes to currentColor.
    const bool slowed = boosters && boosters->IsActive(Parameter::simpleServiceDropSpeed);
    SetFillColor(slowed ? boosters->FillBubbleSlowedColor() : fillColor);
    // The bar opens at the speaker's patience, also while a booster holds its drop and so its updates.
    bubble->UpdateMoodValue();
}

void BubbleComponentFill::SetFillColor(Color fc) {
    currentColor = fc;
    // The new colour takes over the alpha that the image already has, so recolouring does not
    // disturb a fade. A tip may have no fill image, hence the null check.
    for (engine::Image* fill : {bubble->TipMaskImageRI(), bubble->RectangularMaskImageI()}) {
        if (fill) fill->color = fc.WithAlpha(fill->color.a);
    }
}

void BubbleComponentFill::ComponentSpecificUpdate() {
    bubble->TipRT()->SetActive(true);
    bubble->ShowNormalBody();
    bubble->SetDefaultSize();
    // The masks have to be on before UpdateMasksSize, which returns at once while they are off.
    // The sizes come before both, since the masks are cut from the shapes as they stand.
    bubble->EnableMasks(true);
    bubble->UpdateMasksSize();
}

void BubbleComponentSimpleNoTip::ComponentSpecificUpdate() {
    bubble->TipRT()->SetActive(false);
    bubble->ShowNormalBody();
    bubble->SetDefaultSize();
    bubble->EnableMasks(false);
}

void BubbleComponentMind::Describe(engine::Fields& fields) { fields("mindBackground", _mindBackground); }

void BubbleComponentMind::ComponentSpecificUpdate() {
    // FitAround adds the bubble's global margin to this sum, so the cloud gets both margins around
    // its content.
    bubble->FitAround(bubble->ShowContent() + bubble->mindMargin, bubble->mindTipMarginY);
    bubble->RectangularI()->sprite = _mindBackground;
    bubble->RectangularI()->SetActive(true);
    bubble->TipRT()->SetActive(true);
    bubble->EnableMasks(false);
}

void BubbleComponentThought::Describe(engine::Fields& fields) {
    fields("roundedRI", _roundedRI);
    fields("iconRI", _iconRI);
    fields("thoughtBackground", _thoughtBackground);
    fields("thoughtDelayBetweenSprites", _thoughtDelayBetweenSprites);
}

void BubbleComponentThought::OnCreate() {
    if (_thoughtBackground) _roundedRI->sprite = _thoughtBackground;
}

void BubbleComponentThought::SubscribeToEvents() {
    bubble->OnSetAlpha.Subscribe(this, &BubbleComponentThought::OnSetAlpha);
}

void BubbleComponentThought::OnSetAlpha(float alpha) { _roundedRI->SetAlpha(alpha); }

void BubbleComponentThought::ComponentSpecificUpdate() {
    ShowThought(0);
    bubble->EnableMasks(false);
    bubble->TipRT()->SetActive(true);
    // This type draws its own round picture and icon, so the shared text, icon rows and
    // rectangular body must not show through.
    bubble->TextT()->SetActive(false);
    bubble->ItemsRT()->SetActive(false);
    bubble->RectangularI()->SetActive(false);
    const Vec2 body = _roundedRI->sprite ? _roundedRI->sprite->PixelSize() : Vec2();
    // Resize is called directly, so no global margin is added: a picture of 80 by 60 with a tip
    // margin of 10 gives a body of 80 by 60 in a bubble of 80 by 70.
    bubble->Resize(body + Vec2(0, bubble->tipMarginY), body, bubble->tipMarginY);
}

void BubbleComponentThought::Update() {
    // The check for an empty list also keeps the remainder below from dividing by zero.
    if (!bubble || bubble->GetSprites().empty() || engine::Time::Now() < _nextChangeTime) return;
    // With three icons, index 2 is followed by (2 + 1) % 3 = 0. A change that falls due during a
    // minigame waits until it is over, and the next delay counts from then.
    if (!M::LM()->MinigameIsActive()) ShowThought((_thoughtIndex + 1) % engine::Count(bubble->GetSprites()));
}

void BubbleComponentThought::ShowThought(int index) {
    _thoughtIndex = index;
    _nextChangeTime = engine::Time::Now() + _thoughtDelayBetweenSprites;
    // An index outside the list, as when the bubble has no icons, clears the picture, and the
    // alpha of 0 keeps the empty image unseen.
    _iconRI->sprite = engine::IsIndexOf(bubble->GetSprites(), index) ? bubble->GetSprites()[index] : nullptr;
    _iconRI->SetAlpha(_iconRI->sprite ? 1 : 0);
}

void BubbleComponentTutorialQuestion::Describe(engine::Fields& fields) {
    fields("tutorialButtonsContainerRT", _tutorialButtonsContainerRT);
    fields("tutorialButtonYes", _tutorialButtonYes);
    fields("tutorialButtonNo", _tutorialButtonNo);
}

// The bubble must already hold the question, because ShowContent measures it here.
void BubbleComponentTutorialQuestion::SetBubble(Bubble* newBubble) {
    BubbleComponent::SetBubble(newBubble);
    _tutorialButtonYes->onClick.Subscribe(this, &BubbleComponentTutorialQuestion::OnYes);
    _tutorialButtonNo->onClick.Subscribe(this, &BubbleComponentTutorialQuestion::OnNo);
    _tutorialButtonsContainerRT->SetActive(true);

    const float buttonsHeight = _tutorialButtonYes->GetComponentInChildren<engine::Text>()->PreferredHeight();
    // A short question, or one whose lines are balanced, still has room for both answers side by side.
    float answersWidth = 0;
    for (const Handle<engine::Button>& answer : {_tutorialButtonYes, _tutorialButtonNo}) {
        const engine::RectTransform& rect = *engine::RectTransform::Of(answer->GetObject());
        // Twice the distance from the centre to a button's outer edge, for the farther one. A
        // button 60 wide at x = -40 needs 2 * (40 + 30) = 140.
        answersWidth = std::max(answersWidth, 2 * (std::abs(rect.AnchoredPosition().x) + rect.Width() / 2));
    }
    Vec2 content = bubble->ShowContent();
    // The margin is taken off because the next line adds it again. With answers 140 wide, a margin
    // of 20 and text 90 wide, the content becomes 120, and the body 140 plus the global margin.
    content.x = std::max(content.x, answersWidth - bubble->mindMargin.x);
    const Vec2 body = content + bubble->globalMargin + bubble->mindMargin + Vec2(0, buttonsHeight);
    bubble->Resize(body + Vec2(bubble->globalWidthOffset, 0), body, bubble->tipMarginY);
    // Moves the text up by half of the added height, which leaves the strip for the buttons below
    // it. The shift is relative, so a second call would raise the text again.
    bubble->TextRT()->SetAnchoredPosition(bubble->TextRT()->AnchoredPosition() + Vec2(0, buttonsHeight / 2));
}

void BubbleComponentTutorialQuestion::ComponentSpecificUpdate() {
    // This is the step in which the variant without a tip differs.
    ManageTips();
    // Each showing puts the body back where the lowest of tips would have it.
    bubble->Resize(bubble->GetSize(), bubble->BackgroundsRT()->Size(), bubble->tipMarginY);
    bubble->ShowNormalBody();
    bubble->EnableMasks(false);
    bubble->Init();
    M::IN()->SetView(bubble);
    // The yes button starts out selected; OnYes later returns the bubble to the view before it.
    M::IN()->SetSelectableObject(_tutorialButtonYes->GetComponent<SelectableObject>());
    engine::Layout::Flush();
}

// A tap of the talk or the shift that lands on an answer as the question comes up was never meant for it.
void BubbleComponentTutorialQuestion::OnYes() {
    if (M::IN()->LessonStillUnread()) return;
    M::UI()->bubbleCanvas->TutorialYes();
    bubble->ReturnToPreviousView();
}

void BubbleComponentTutorialQuestion::OnNo() {
    if (!M::IN()->LessonStillUnread()) M::UI()->bubbleCanvas->TutorialNo();
}

void BubbleComponentTutorialQuestion::ManageTips() {
    bubble->TipRT()->SetActive(false);
    bubble->TipSimpleRT()->SetActive(true);
}

void BubbleComponentTutorialQuestionNoTip::ManageTips() { bubble->TipRT()->SetActive(false); }
