// Making the palette and the code of a colour-order minigame from code, in place of writing them into its template.

#include "engine/render/sprite_renderer.h"

#include "debug/debug_manager.h"
#include "minigames/colour_order/minigame_correct_color_order.h"

namespace {

constexpr int kButtonsPerRow = 4;
constexpr float kButtonDepth = -3;

}  // namespace

std::vector<std::string> MinigameCorrectColorOrder::GetColorTypes() {
    return {"Black", "Blue", "Green", "Red", "Yellow", "Brown", "Magenta", "Grey", "Cyan", "Purple"};
}

void MinigameCorrectColorOrder::CreateElementColors() {
    elementColors.clear();
    // Entries start inactive, so CreateMatrixOfColors makes no buttons until some have been
    // activated and given a colour.
    for (const std::string& name : GetColorTypes()) elementColors.push_back({.isActive = false, .colorType = name});
}

void MinigameCorrectColorOrder::CreateMatrixOfColors() {
    ClearMatrixOfColors();
    for (ElementColor& entry : elementColors) {
        if (!entry.isActive) continue;
        // Counts the buttons made so far, not the entries, so inactive colours leave no gaps. The
        // sixth button has index 5 and lands in column 1, one row down, at (+1, -1) from the grid.
        const int index = engine::Count(colorButtons);
        const Vec2 place = Vec2(colorGrid->Position()) + Vec2(index % kButtonsPerRow, -(index / kButtonsPerRow));
        const Handle<ColorButton> button = engine::Instantiate(colorButton, {place, kButtonDepth}, GetObject());
        button->GetComponent<engine::SpriteRenderer>()->color = entry.GetColor();
        // GetElement finds an entry by this link; without it a press on the button would be
        // ignored.
        entry.SetTransform(button->GetObject());
        colorButtons.emplace_back(button);
    }
}

void MinigameCorrectColorOrder::ClearMatrixOfColors() {
    for (const auto& button : std::exchange(colorButtons, {})) engine::Destroy(button->GetObject());
}

// Gives each palette index one position at most. Adding 2, 5 and 2 again puts them at positions 0
// and 1, and the third call only renews the copy at 0. Once the code is full, new indices are
// ignored.
void MinigameCorrectColorOrder::AddACorrectColor(int index) {
    const ElementColor& entry = elementColors.at(index);
    if (!entry.isActive) return;
    const auto recorded = std::ranges::find(_codePositions, index, &MyDictionary::TKey);
    if (recorded != _codePositions.end()) {
        correctColors.at(recorded->TValue) = entry;
    } else if (engine::Count(correctColors) < ammountOfCorrectColors) {
        // Recorded before the push, while the count is still the position that the colour will
        // get.
        _codePositions.push_back({index, engine::Count(correctColors)});
        correctColors.push_back(entry);
    }
}

// The code holds copies, so later changes to palette entries reach it only through here, and only
// for positions recorded by AddACorrectColor.
void MinigameCorrectColorOrder::RefreshCorrectColors() {
    for (const auto& [index, position] : _codePositions) {
        correctColors.at(position) = elementColors.at(index);
        DebugManager::Log(correctColors[position].colorType);
    }
}
