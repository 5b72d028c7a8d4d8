/*
 * Builds named colours whose alpha is forced to 1 whatever the input carries: GREY, for example,
 * comes out as {0.5, 0.5, 0.5, 1}.
 */
#pragma once

#include "engine/engine.h"

/// The plain, opaque colours of debug drawing.
class MaterialManager : public engine::Component {
public:
    static Color InitMaterial(Color color) { return {color.r, color.g, color.b, 1}; }

    static Color BLACK() { return InitMaterial({0, 0, 0}); }
    static Color GREY() { return InitMaterial({0.5f, 0.5f, 0.5f}); }
    static Color WHITE() { return InitMaterial({1, 1, 1}); }
    static Color RED() { return InitMaterial({1, 0, 0}); }
    static Color GREEN() { return InitMaterial({0, 1, 0}); }
    static Color BLUE() { return InitMaterial({0, 0, 1}); }
};
