#pragma once

#include "level/presentation/bubbles/bubble_component.h"

namespace engine {
class Text;
}

/// The recipe that an operative is putting together: each ingredient flies into the result so far and changes it.
class BubbleComponentCompound : public BubbleComponent {
public:
    void Describe(engine::Fields& fields) override;
    void SetBubble(Bubble* newBubble) override;
    void ComponentSpecificUpdate() override;
    void SubscribeToEvents() override;

    void ResetSign();
    void AddCompoundItem(const Asset<engine::Sprite>& AddedItem, const Asset<engine::Sprite>& NewUpdatedItem,
                         bool closeAfterCombine);
    /// The ingredient has reached the result.
    void SetUpdatedItem();
    void SetItemAlpha(float newValue);
    void SetWidth(float newWidth);
    void SetHeight(float newHeight);

    void OnSetAlpha(float alpha);
    void OnDeactivate();

private:
    void OnCreate() override;
    void Relayout();
    void StopIconAnimations();
    void GrowToNewSize();

    Handle<engine::RectTransform> _compoundItemsRT;
    Handle<engine::Image> _leftItemRI;
    Handle<engine::Image> _rightItemRI;
    Handle<engine::Text> _signT;
    Vec3 _rightItemOriginalPosition;
    Asset<engine::Sprite> _updatedItem;
    std::string _signSymbol;
    bool _closeAfterCombine = false;
};
