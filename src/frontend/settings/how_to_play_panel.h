#pragma once

#include "data/config/main_config.h"

/// The list of illustrated hints in the settings popup.
class HowToPlayPanel : public engine::Component {
public:
    using HowToPlayHint = ::HowToPlayHint;

    void Describe(engine::Fields& fields) override;
    /// Makes a row for each configured hint and hides the panel.
    void Init();

private:
    void AddRow(const HowToPlayHint& hint);

    /// Holds a text, with a translator, and an image; of several images, the one named "Image" takes the picture.
    Handle<engine::Object> _hintTemplate;
    Handle<engine::Object> _hintsParent;
};
