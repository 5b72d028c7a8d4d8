#pragma once

#include "engine/engine.h"

#include "level/flow/level_types.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

/// One level in the scene preview: a thumbnail of its intro and one of its outro, locked until they have been seen.
class ScenePreviewSlot : public engine::Component {
public:
    using Sprites = std::vector<Asset<engine::Sprite>>;

    /// The widgets of one of the two thumbnails.
    struct Side {
        Handle<engine::Button> button;
        Handle<engine::Image> background;
        Handle<engine::Object> curtainTm, curtainMl, lockIcon, movieIcon, watchedIcon;
        Handle<engine::Text> title, mysteryTitle, mysteryNumber;

        void Describe(engine::Fields& fields);
        /// `watched` is 0 for unseen, 1 for skipped and 2 for watched.
        void Show(int watched, const std::string& levelType, const Asset<engine::Sprite>& picture) const;
        void Write(const std::string& titleText, const std::string& mysteryText, const std::string& number) const;
    };

    Side intro, outro;

    void Describe(engine::Fields& fields) override;
    void Init(const std::string& levelName);
    const std::string& LevelName() const { return _levelName; }
    void UpdateState(const Sprites& sceneMiniatures);
    /// Ignores letter case.
    static Asset<engine::Sprite> GetSceneMiniature(const Sprites& sprites, const std::string& timelineName);

    void PlayTimeline();
    /// Plays the scene on that thumbnail again.
    void HandleClick(engine::Button* clickedButton, TimelineType type);
    void OnClickEffectComplete() {}

private:
    void WriteTitles(const std::string& levelType, const std::string& number);

    TimelineType _clickedTimelineType = TimelineType::None;
    std::string _levelName;
};
