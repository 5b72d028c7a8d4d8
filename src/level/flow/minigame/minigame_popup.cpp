/*
 * Runs the popup that minigames share: its input, its dimmed backdrop and its reward icons.
 * Opening takes the input and shows the dim; the two ways of closing both give the input back but
 * differ in the callback and in when the dim goes. Because the icons are shared, their sprites are
 * saved before a minigame changes them and restored afterwards.
 */
#include "level/flow/minigame/minigame_popup.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

using IconFieldNames = std::array<std::string_view, 4>;

// The names must come in the order image, background, frame, animator, since they are matched by
// position. All four are optional, so users of an icon test its parts for null.
void DescribeIcon(engine::Fields& fields, const IconFieldNames& names, MinigamePopup::RewardIcon& icon) {
    fields(names[0], icon.image, engine::optional);
    fields(names[1], icon.background, engine::optional);
    fields(names[2], icon.frame, engine::optional);
    fields(names[3], icon.animator, engine::optional);
}

// Switches what belongs to an icon besides its image. The animator is disabled as a component,
// while the background and frame are set inactive.
void ShowSurround(const MinigamePopup::RewardIcon& icon, bool show) {
    if (icon.background) icon.background->SetActive(show);
    if (icon.frame) icon.frame->SetActive(show);
    if (icon.animator) icon.animator->SetEnabled(show);
}

void ShowDim(bool show) {
    if (const Handle<engine::Object> dim = M::UI()->storyPopupDim) dim->SetActive(show);
}

}  // namespace

Handle<engine::RectTransform> MinigamePopup::PictureRect() const {
    const Handle<engine::Object> picture = GetObject()->Child(0);
    return picture ? picture->GetComponent<engine::RectTransform>() : nullptr;
}

// The picture is found by its position among the children and not through a described field, so
// Describe cannot cover it and it is checked here.
void MinigamePopup::ReportBrokenFields() const {
    if (!PictureRect()) engine::ReportBrokenField(*this, "first child", "is missing or has no RectTransform");
}

void MinigamePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("type", type);
    fields("frameObjects", frameObjects);
    fields("redArea", redArea, engine::optional);
    fields("counter", counter, engine::optional);
    fields("counterText", counterText, engine::optional);

    fields("starsObjects", starsObjects);
    fields("progressSlider", progressSlider);
    fields("star1Progress", star1Progress);
    fields("star2Progress", star2Progress);
    fields("star3Progress", star3Progress);
    DescribeIcon(fields, {"star1Image", "star1Background", "star1Frame", "star1Animator"}, stars[0]);
    DescribeIcon(fields, {"star2Image", "star2Background", "star2Frame", "star2Animator"}, stars[1]);
    DescribeIcon(fields, {"star3Image", "star3Background", "star3Frame", "star3Animator"}, stars[2]);
    DescribeIcon(
        fields,
        {"specialCurrency1Image", "specialCurrency1Background", "specialCurrency1Frame", "specialCurrency1Animator"},
        specialCurrencies[0]);
    DescribeIcon(
        fields,
        {"specialCurrency2Image", "specialCurrency2Background", "specialCurrency2Frame", "specialCurrency2Animator"},
        specialCurrencies[1]);
    DescribeIcon(
        fields,
        {"specialCurrency3Image", "specialCurrency3Background", "specialCurrency3Frame", "specialCurrency3Animator"},
        specialCurrencies[2]);

    // A popup may lack any of these pads: HandlersFor leaves missing ones out, and the toggles in
    // Minigame skip them.
    fields("upButton", upButton, engine::optional);
    fields("downButton", downButton, engine::optional);
    fields("rightButton", rightButton, engine::optional);
    fields("leftButton", leftButton, engine::optional);
    fields("rotateRightButton", rotateRightButton, engine::optional);
    fields("rotateLeftButton", rotateLeftButton, engine::optional);
    fields("RestartButton", RestartButton, engine::optional);
    fields("PlayButton", PlayButton, engine::optional);
}

void MinigamePopup::Open(Action callback) {
    _callback = std::move(callback);
    M::IN()->PassInput(this);
    Popup::Open();
    ShowDim(true);
}

void MinigamePopup::Close() {
    // Input is released before the callback runs, so that if the callback hands input to another
    // view, this popup does not take it away again.
    M::IN()->ReleaseInput();
    _callback();
    Popup::Close();
}

// For a minigame that ends the popup itself, as ReleasePopup does. The dim goes at once here,
// while Close leaves it to OnAnimationFinish.
void MinigamePopup::CloseWithoutCallback() {
    M::IN()->ReleaseInput();
    ShowDim(false);
    Popup::Close();
}

void MinigamePopup::OnAnimationFinish() {
    ShowDim(false);
    Popup::OnAnimationFinish();
}

void MinigamePopup::Escape(bool& escapeHandled) {
    const Handle<Minigame> running = M::LM()->CurrGameplay();
    // The popup may be open while another gameplay is current, or none; the key then gets the
    // ordinary popup handling.
    if (!running || running->minigamePopup() != this) return Popup::Escape(escapeHandled);
    // Marked as handled even when the minigame cannot be closed, so that the key does not count as
    // unused.
    escapeHandled = true;
    if (running->isClosable()) running->OnCloseMiniGameByX();
}

void MinigamePopup::SetInitialStarsIcons() {
    ResetToInitialStarsIcons();  // a minigame that was left unfinished has not put them back
    for (const RewardIcon& star : stars) {
        for (const Handle<engine::Image>& image : {star.image, star.background, star.frame}) {
            // The image is kept with its sprite, so restoring needs no knowledge of which star or
            // part it came from.
            if (image) _initialStarSprites.emplace_back(image, image->sprite);
        }
    }
}

void MinigamePopup::ResetToInitialStarsIcons() {
    // The exchange empties the list as it is read, so a second call changes nothing and the next
    // save starts afresh.
    for (const auto& [image, sprite] : std::exchange(_initialStarSprites, {})) image->sprite = sprite;
}

void MinigamePopup::ToggleStars(bool show) {
    for (const RewardIcon& star : stars) {
        if (star.image) star.image->SetActive(show);
        ShowSurround(star, show);
    }
}

// Unlike ToggleStars, this leaves the icons' own images as they are and switches just what
// surrounds them.
void MinigamePopup::ToggleSpecialCurrency(bool show) {
    for (const RewardIcon& currency : specialCurrencies) ShowSurround(currency, show);
}

void MinigamePopup::SetCounterActive(bool active) {
    if (counter) counter->SetActive(active);
}

void MinigamePopup::SetCounterText(const std::string& newText) {
    if (counterText) counterText->SetText(newText);
}
