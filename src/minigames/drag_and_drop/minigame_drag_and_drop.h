#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame.h"

class ClickCallback;

/// Drag each element into the slot of the same index. Elements beyond the last slot are decoys. It is always a story
/// minigame.
class MinigameDRAGANDDROP : public Minigame {
public:
    /// Which elements go home after a release that places nothing.
    enum class ResetPositionMode { None, ElementsWithoutSlots, ElementsWithSlots, AllAlements };
    /// A board with decoys can only be won by filling all slots.
    enum class VictoryCondition { PlaceAllElements, FillAllSlots };
    /// The element jumps to the pointer, or keeps its distance from it.
    enum class DragType { Pivot, Offset };
    using OnFailedAttempt = Event<engine::Object*>;

    struct Slot {
        Handle<engine::Object> slotGO;
        Handle<engine::Object> elementPivotTransform;
        Handle<engine::Object> highlightGO;
        bool filled = false;
    };

    struct Element {
        Handle<MinigameElementButton> button;
        Handle<engine::Object> transform;
        Vec3 originPosition;
        /// Null for a decoy.
        std::shared_ptr<Slot> slot;
        bool placed = false;
    };

    void Describe(engine::Fields& fields) override;

    using Minigame::Init;
    void Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
              const std::string& txt, bool storyPopup, Action OnFinishActionFail, Action OnFinishActionSuccess,
              RewardMinigameType rewardMinigameType) override;
    Routine AutoPlayToFinish() override;

    // The pointer, on an element or on the area behind them
    void OnButtonDown(MinigameElementButton* button) override;
    void OnButtonHold(MinigameElementButton* button) override;
    void OnButtonUp(MinigameElementButton* /*button*/) override { OnAreaUp(); }
    void OnAreaHold();
    void OnAreaUp();

    // Dragging
    void MoveActiveElement(float x, float y);
    void ScaleActiveElement(float scale);
    /// Brings it in front of the others.
    void ShiftElements(const std::shared_ptr<Element>& element);
    /// Shows whether the element is over its own slot.
    void CheckPlaceItem();
    /// The first slot within reach, filled or not.
    std::shared_ptr<Slot> GetMatchSlot(const Element& element) const;
    static void ShowSlotHiglight(const Slot& slot, bool show);
    void CheckFinishGame();
    bool IsFilled(int slotIndex) const { return _slots.at(slotIndex)->filled; }

    // For binding to onFailedAttempt
    void HideActiveElement(engine::Object* go) { go->SetActive(false); }
    void ShowActiveElementWithDelay(engine::Object* go) { StartRoutine(ShowAfterDelay(go)); }

    std::vector<Handle<MinigameElementButton>> elementButtons;
    /// Each may have the children "ElementPivot", where its element comes to lie, and "Highlight".
    std::vector<Handle<engine::Object>> slots;
    float acceptanceAreaRadius = 0.1f;
    float failedAttemptDelay = 1;
    float originalScale = 1;
    /// The scale of an element that is being carried.
    float upScale = 1;
    /// Kept between an element and the edges of the view.
    float padding = 0.1f;
    float zShift = -0.01f;
    ResetPositionMode resetPositionMode = ResetPositionMode::None;
    VictoryCondition victoryCondition = VictoryCondition::PlaceAllElements;
    DragType dragType = DragType::Pivot;
    /// Raised with an element that is released over a wrong slot.
    OnFailedAttempt onFailedAttempt;

private:
    void RecordBoard();
    void RestoreBoard();
    void DragTo(Vec2 pointer);
    void Place(Element& element);
    void ReportFailedAttempt(engine::Object* element);
    bool GoesHome(const Element& element) const;
    Routine ShowAfterDelay(Handle<engine::Object> go);

    Handle<ClickCallback> areaClickCallback;
    /// From back to front.
    std::vector<std::shared_ptr<Element>> _elements;
    std::vector<std::shared_ptr<Slot>> _slots;
    std::shared_ptr<Element> activeElement;
    Vec2 _previousMousePosition;
};
