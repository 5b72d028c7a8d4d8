#pragma once

#include "engine/engine.h"

#include "level/flow/minigame/minigame_element.h"

/// Cyan and Purple share a value, so a palette goes by the names.
enum class ColorType { Black, Blue, Green, Red, Yellow, Brown, Magenta, Grey, Cyan, Purple = Cyan };

/// A colour of the palette or of the code.
struct ElementColor {
    void Describe(engine::Fields& fields) {
        fields("isActive", isActive);
        fields("colorType", colorType);
        fields("testColor", testColor);
        fields("Tr", Tr, engine::optional);
    }

    Color GetColor() { return testColor = testColor.WithAlpha(1); }
    void SetColor(Color color) { testColor = color.WithAlpha(1); }
    void SetTransform(engine::Object* tr) { Tr = tr; }

    /// In the palette.
    bool isActive = true;
    /// The name of a ColorType, by which colours are compared.
    std::string colorType;
    Color testColor;
    /// Its palette button.
    Handle<engine::Object> Tr;
};

/// A button of the palette.
class ColorButton : public MinigameElementButton {
public:
    void Describe(engine::Fields& fields) override {
        MinigameElementButton::Describe(fields);
        fields("placeHolder", placeHolder);
    }

    void SpawnObject() { placeHolder->SetActive(true); }
    void HideObject() { placeHolder->SetActive(false); }

    /// Fades in while the colour is used in the current row.
    Handle<engine::Object> placeHolder;
};

/// A palette index and the position that it has in the code.
struct MyDictionary {
    int TKey = 0;
    int TValue = 0;
};
