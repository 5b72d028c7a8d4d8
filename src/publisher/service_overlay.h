#pragma once

#include "engine/engine.h"

namespace engine {
class Text;
}

/// Stands for an advertisement or a promotion page: it covers the game and takes all input until it is closed, by its
/// close button or by the back key or a pad's Start, as a page of its own would be.
class ServiceOverlay : public engine::Component {
public:
    /// With no overlay in the scene it counts as closed at once.
    static void Present(const std::string& caption, void (*closed)());

    void Describe(engine::Fields& fields) override;
    void Close();

private:
    void Update() override;

    Handle<engine::Text> _caption;
    std::vector<void (*)()> _waiting;
    bool _leaving = false;
};
