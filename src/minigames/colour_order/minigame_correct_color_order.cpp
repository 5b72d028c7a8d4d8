/*
 * Turns palette presses into guesses at a colour code and judges each guess when its fourth slot
 * fills. A player's press comes through OnButtonUp and auto play calls HandleButtonInput itself;
 * from there both take the same path through JudgeRow, which finishes the game, opens another row
 * or clears the board. The size of chosenColors is also the index of the next free slot, so it has
 * to be emptied whenever a new row begins. The current rows start as the authored ones and then
 * become copies, which rowsToDelete keeps until the board is cleared.
 */
#include "minigames/colour_order/minigame_correct_color_order.h"

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"

#include "core/m.h"
#include "ui/audio/audio_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kAutoPressInterval = 0.2f;

// Children stay hidden until they are used, so showing one and filling it go together. Index 0 to
// 3 is a colour slot and kRowLength, 4, is the mark of the whole row. The child must carry a
// SpriteRenderer, as the result is dereferenced unchecked.
engine::SpriteRenderer& Reveal(engine::Object& row, int index) {
    const Handle<engine::Object> place = row.Child(index);
    place->SetActive(true);
    return *place->GetComponent<engine::SpriteRenderer>();
}

}  // namespace

void MinigameCorrectColorOrder::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("correctColors", correctColors);
    fields("elementColors", elementColors);
    fields("colorButtons", colorButtons);
    fields("ammountOfCorrectColors", ammountOfCorrectColors);
    fields("ammountOfTries", ammountOfTries);
    fields("timeToFade", timeToFade);
    fields("row", row);
    fields("correctPointsRow", correctPointsRow);
    fields("correctPointSprite", correctPointSprite);
    fields("questionPointSprite", questionPointSprite);
    fields("incorrectPointSprite", incorrectPointSprite);
    fields("distanceBetweenRows", distanceBetweenRows);
    fields("maxRowCountPerColumn", maxRowCountPerColumn);
    fields("distanceToRightColumn", distanceToRightColumn);
    // Only CreateMatrixOfColors reads these two, so a template that already lists its palette can
    // leave them out.
    fields("colorGrid", colorGrid, engine::optional);
    fields("colorButton", colorButton, engine::optional);
}

void MinigameCorrectColorOrder::Init(TimelineEvent* te, const std::vector<std::string>& actors,
                                     const std::string& animaName, const std::string& txt, bool storyPopup,
                                     Action OnFinishActionFail, Action OnFinishActionSuccess,
                                     RewardMinigameType /*rewardMinigameType*/) {
    Minigame::Init(te, actors, animaName, txt, storyPopup, std::move(OnFinishActionFail),
                   std::move(OnFinishActionSuccess), RewardMinigameType::storyBasedMinigame);
}

void MinigameCorrectColorOrder::OnStart() {
    Minigame::OnStart();
    toRestart = false;
    blockInput = false;
    ToggleRestartPad(true);
    for (const ElementColor& entry : elementColors) {
        // Inactive entries are skipped because they need not have a button to look up.
        if (entry.isActive) SetAlphaInstantly(entry.Tr->GetComponent<ColorButton>()->placeHolder, 0);
    }
    chosenPlaceHolders.clear();
    ClearBoard();
    // Checked last, when the board is already in its starting state, because the error path
    // finishes the minigame and that clears the board again. CheckIfWin reads correctColors at
    // positions 0 to 3 and relies on this minimum.
    if (engine::Count(correctColors) < kRowLength) ThereIsNoCorrectColors();
}

void MinigameCorrectColorOrder::ThereIsNoCorrectColors() {
    M::UI()->confirmationPopup->Open(Action(), "Protopype Error",
                                     "There are no correct colors asigned, or its size is lower then 4", "OK", nullptr,
                                     true, false);
    OnMinigameFinish(false);
}

void MinigameCorrectColorOrder::OnMinigameFinish(bool interrupted) {
    // Clears the board before the base class ends the game. After auto play blockInput is still
    // set, so this call returns at once and the solved row stays in view.
    OnMinigameRestart();
    Minigame::OnMinigameFinish(interrupted);
}

void MinigameCorrectColorOrder::OnMinigameRestart() {
    if (blockInput) return;
    RestartPlaceHolders();
    ClearBoard();
    Minigame::OnMinigameRestart();
}

void MinigameCorrectColorOrder::ClearBoard() {
    RestartResultRows();
    chosenColors.clear();
    currentTry = 0;
}

Routine MinigameCorrectColorOrder::AutoPlayToFinish() {
    // The restart must come before blockInput is set, since OnMinigameRestart does nothing while
    // input is blocked. It also drops a half-made guess, so that the code starts at slot 0.
    OnMinigameRestart();
    blockInput = true;
    for (const ElementColor& colour : correctColors) {
        co_await engine::Seconds(kAutoPressInterval);
        // Goes past OnButtonUp, which would refuse the press now. A colour without a button yields
        // null and is passed over.
        HandleButtonInput(GetButtonByColorType(colour.colorType));
    }
}

void MinigameCorrectColorOrder::OnButtonUp(MinigameElementButton* button) {
    if (button && !blockInput) HandleButtonInput(button);
}

void MinigameCorrectColorOrder::HandleButtonInput(MinigameElementButton* button) {
    ElementColor* entry = button ? GetElement(button->GetObject()) : nullptr;
    if (!entry) return;
    onClickEvent.Raise(button->GetObject());
    M::AM()->PlaySound(MinigameSoundMarker::colorPick, button->GetObject());
    // A full row takes no more colours, though the press still gives its event and sound. This
    // holds after a win, when chosenColors is kept until the delayed finish. The limit should
    // equal kRowLength: with a lower one the fourth colour, which starts the judging, could not be
    // picked.
    if (engine::Count(chosenColors) >= ammountOfCorrectColors) return;

    // The count is read before the push, so the first colour goes to slot 0 and the fourth to slot
    // 3.
    Reveal(*currentRow, engine::Count(chosenColors)).color = entry->GetColor();
    chosenColors.push_back(*entry);
    ShowPlaceHolder(button->GetComponent<ColorButton>()->placeHolder);
    if (engine::Count(chosenColors) == kRowLength) JudgeRow();
}

void MinigameCorrectColorOrder::JudgeRow() {
    // Counted before anything else, since both the check for remaining tries and CopyRow need the
    // number of rows already judged. With 8 tries, the eighth miss makes it 8, which is not below
    // 8, and the board is cleared.
    ++currentTry;
    const bool won = CheckIfWin();
    Reveal(*currentRow, kRowLength).sprite = won ? correctPointSprite : incorrectPointSprite;
    if (won) {
        PlayMinigameSound(MinigameSoundMarker::mastermindComplete);
        StartRoutine(OnMinigameFinishWithDelay());
    } else if (currentTry < ammountOfTries) {
        CreateNewRow();
        CreateNewCorrectPointsRow();
        chosenColors.clear();
        // The fourth marker has only begun to fade in, so the fade-out waits for a fade to
        // complete instead of cutting it off.
        toRestart = true;
    } else {
        OnMinigameRestart();
    }
}

// Judges every position by itself. For the code Red, Blue, Green, Black, the guess Blue, Blue,
// Red, Grey gets question, correct, question, incorrect: the first Blue is marked although the
// code's only Blue is matched by the second. That is one correct position out of four, so no win.
bool MinigameCorrectColorOrder::CheckIfWin() {
    int correct = 0;
    for (int position = 0; position < engine::Count(chosenColors); ++position) {
        const std::string& name = chosenColors[position].colorType;
        const bool inPlace = name == correctColors.at(position).colorType;
        const bool inCode = std::ranges::count(correctColors, name, &ElementColor::colorType) > 0;
        Reveal(*currentCorrectPointsRow, position).sprite = inPlace  ? correctPointSprite
                                                            : inCode ? questionPointSprite
                                                                     : incorrectPointSprite;
        correct += inPlace;
    }
    return correct == ammountOfCorrectColors;
}

// The result points into elementColors, so it must not be kept across a change to that vector.
ElementColor* MinigameCorrectColorOrder::GetElement(const engine::Object* tr) {
    const auto entry = std::ranges::find_if(elementColors, [tr](const ElementColor& e) { return e.Tr.Get() == tr; });
    return entry == elementColors.end() ? nullptr : &*entry;
}

Handle<MinigameElementButton> MinigameCorrectColorOrder::GetButtonByColorType(const std::string& colorType) {
    for (const Handle<MinigameElementButton>& button : colorButtons) {
        const ElementColor* entry = GetElement(button->GetObject());
        if (entry && entry->colorType == colorType) return button;
    }
    return nullptr;
}

// Places the next row below the current one, or at the top of the second column. With 4 rows per
// column, a distance of 1 and the first row at y 3, the rows lie at 3, 2, 1 and 0; the fourth miss
// puts the fifth row at y 3, shifted right, and the sixth follows at 2. The equality holds for one
// try at most, so there is a single break, and the default of 0 gives none because currentTry is
// at least 1 here.
Handle<engine::Object> MinigameCorrectColorOrder::CopyRow(engine::Object* current, const engine::Object* first) {
    const Vec3 at = current->Position();
    const bool startsColumn = maxRowCountPerColumn == static_cast<float>(currentTry);
    const Vec3 place = startsColumn ? Vec3(at.x + distanceToRightColumn, first->Position().y, at.z)
                                    : Vec3(at.x, at.y - distanceBetweenRows, at.z);
    const Handle<engine::Object> copy = engine::Instantiate(current, place, current->Parent());
    rowsToDelete.push_back(copy);
    // The copy is made from a row whose slots were just revealed, so they have to be hidden again.
    RefreshRow(copy);
    return copy;
}

void MinigameCorrectColorOrder::RefreshRow(engine::Object* anyRow) {
    for (const Handle<engine::Object>& place : anyRow->Children()) place->SetActive(false);
}

void MinigameCorrectColorOrder::RestartResultRows() {
    for (const Handle<engine::Object>& copy : std::exchange(rowsToDelete, {})) engine::Destroy(copy);
    // Back to the authored rows, so that no handle to a destroyed copy stays in use. Those two are
    // never in rowsToDelete and are only hidden.
    currentRow = row;
    currentCorrectPointsRow = correctPointsRow;
    RefreshRow(row);
    RefreshRow(correctPointsRow);
}

void MinigameCorrectColorOrder::ShowPlaceHolder(engine::Object* placeHolder) {
    SetAlpha(placeHolder, 1, timeToFade);
    chosenPlaceHolders.emplace_back(placeHolder);
}

void MinigameCorrectColorOrder::RestartPlaceHolders() {
    // Reset first, because the fades started below run the same completion callback and would
    // otherwise come back here.
    toRestart = false;
    for (const Handle<engine::Object>& marker : std::exchange(chosenPlaceHolders, {})) SetAlpha(marker, 0, timeToFade);
}

void MinigameCorrectColorOrder::SetAlpha(engine::Object* gameObject, float alpha, float overtime) {
    const Handle<engine::SpriteRenderer> sprite = gameObject->GetComponent<engine::SpriteRenderer>();
    // Ends a fade still running on this object, so that two of them never write the same alpha.
    // The new one starts from the alpha reached so far, which avoids a jump.
    engine::Tween::Stop(gameObject);
    engine::Tween::Value(this, sprite->color.a, alpha, overtime, [sprite](float value) { sprite->color.a = value; })
        .On(gameObject)
        .InRealTime()
        .OnComplete([this] {
            if (toRestart) RestartPlaceHolders();
        });
}

void MinigameCorrectColorOrder::SetAlphaInstantly(engine::Object* gameObject, float alpha) {
    engine::Tween::Stop(gameObject);
    gameObject->GetComponent<engine::SpriteRenderer>()->color.a = alpha;
}
