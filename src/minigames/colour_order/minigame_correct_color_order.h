#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame.h"
#include "minigames/colour_order/element_color.h"

/// Guess a code of four colours, row by row, from the marks that each guess gets. Running out of tries only clears the
/// board. It is always a story minigame.
class MinigameCorrectColorOrder : public Minigame {
public:
    static constexpr int kRowLength = 4;

    void Describe(engine::Fields& fields) override;

    using Minigame::Init;
    void Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
              const std::string& txt, bool storyPopup, Action OnFinishActionFail, Action OnFinishActionSuccess,
              RewardMinigameType rewardMinigameType) override;
    void OnStart() override;
    void OnMinigameFinish(bool interrupted) override;
    void OnMinigameRestart() override;
    Routine AutoPlayToFinish() override;
    void OnButtonUp(MinigameElementButton* button) override;

    // Guessing
    void HandleButtonInput(MinigameElementButton* button);
    /// Marks each position of the current row.
    bool CheckIfWin();
    const std::vector<ElementColor>& ChosenColors() const { return chosenColors; }
    /// The palette entry of that button, or null.
    ElementColor* GetElement(const engine::Object* tr);
    Handle<MinigameElementButton> GetButtonByColorType(const std::string& colorType);
    void ThereIsNoCorrectColors();

    // The rows
    void CreateNewRow() { currentRow = CopyRow(currentRow, row); }
    void CreateNewCorrectPointsRow() { currentCorrectPointsRow = CopyRow(currentCorrectPointsRow, correctPointsRow); }
    static void RefreshRow(engine::Object* anyRow);
    void RestartResultRows();

    // The markers of used colours
    void ShowPlaceHolder(engine::Object* placeHolder);
    void RestartPlaceHolders();
    void SetAlpha(engine::Object* gameObject, float alpha, float overtime);
    static void SetAlphaInstantly(engine::Object* gameObject, float alpha);

    // Authoring; play needs none of these
    static std::vector<std::string> GetColorTypes();
    void CreateElementColors();
    void CreateMatrixOfColors();
    void ClearMatrixOfColors();
    void AddACorrectColor(int index);
    void RefreshCorrectColors();

    std::vector<ElementColor> correctColors;
    std::vector<ElementColor> elementColors;
    std::vector<Handle<MinigameElementButton>> colorButtons;
    int ammountOfCorrectColors = kRowLength;
    int ammountOfTries = 8;
    float timeToFade = 0.7f;

    /// Its children are the four colour slots and then the mark of the whole row.
    Handle<engine::Object> row;
    /// Its children are the marks of the four positions.
    Handle<engine::Object> correctPointsRow;
    Asset<engine::Sprite> correctPointSprite;
    Asset<engine::Sprite> questionPointSprite;
    Asset<engine::Sprite> incorrectPointSprite;
    float distanceBetweenRows = 1;
    /// After this many tries the rows go on in a second column.
    float maxRowCountPerColumn = 0;
    float distanceToRightColumn = 0;

    /// Where and from what CreateMatrixOfColors makes the palette.
    Handle<engine::Object> colorGrid;
    Handle<ColorButton> colorButton;

private:
    void JudgeRow();
    void ClearBoard();
    Handle<engine::Object> CopyRow(engine::Object* current, const engine::Object* first);

    Handle<engine::Object> currentRow;
    Handle<engine::Object> currentCorrectPointsRow;
    std::vector<ElementColor> chosenColors;
    std::vector<Handle<engine::Object>> chosenPlaceHolders;
    std::vector<Handle<engine::Object>> rowsToDelete;
    std::vector<MyDictionary> _codePositions;
    int currentTry = 0;
    /// The markers fade out when the running fade has ended.
    bool toRestart = false;
    bool blockInput = false;
};
