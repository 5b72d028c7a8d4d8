#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class EpisodePanel;

/// A chapter's title page in the chapter popup.
class ChapterPanel : public engine::Component {
public:
    std::vector<Handle<EpisodePanel>> EpisodePanels;

    void Describe(engine::Fields& fields) override;
    /// The name and the subtitle are translation keys, so that they follow the language.
    void Init(const std::string& id, const std::string& displayName, const std::string& subtitle,
              const Asset<engine::Sprite>& sprite, bool unlocked);
    const std::string& GetId() const { return _id; }

private:
    Handle<engine::Image> _main;
    Handle<engine::Object> _lock;
    Handle<engine::Text> _title, _subtitle;
    std::string _id;
};
