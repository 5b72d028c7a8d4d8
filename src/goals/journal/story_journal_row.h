#pragma once

#include "engine/engine.h"

#include "level/flow/level_types.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SelectableObject;
struct LevelRecord;

/// A level's line in a journal, with a button for each of its two story scenes.
class JournalRow : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The game's own opening and closing scenes have no record.
    void Init(const std::string& levelName, int levelNumber, std::shared_ptr<LevelRecord> level);
    virtual void Refresh() = 0;
    void HandleClick(TimelineType type);
    virtual void PlayTimeline();

    const std::string& LevelName() const { return _levelName; }
    Handle<SelectableObject> ButtonsParent() const { return _buttonsParent; }

    Handle<engine::Button> introButton, outroButton;
    Handle<engine::Object> introButtonText, introEyeIcon, introLockedIcon;
    Handle<engine::Object> outroButtonText, outroEyeIcon, outroLockedIcon;
    Handle<engine::Text> levelNumberText;

protected:
    virtual void BindButtons();
    void ShowIntro(bool unlocked, bool watched) const;
    void ShowOutro(bool unlocked, bool watched) const;

    std::string _levelName;
    int _levelNumber = 0;
    std::shared_ptr<LevelRecord> _levelData;
    TimelineType _clickedTimelineType = TimelineType::None;

private:
    Handle<SelectableObject> _buttonsParent;
};

/// Replays the scenes that the player has seen or skipped; a replay costs and earns nothing.
class StoryJournalRow : public JournalRow {
public:
    void Refresh() override;
    void PlayTimeline() override;

private:
    void BindButtons() override;
    void Bind(engine::Button& button, bool available, TimelineType type);
    bool IsOpening() const;
    bool IsClosing() const;
    /// As the profile records it: not seen, skipped or watched.
    int IntroWatched() const;
    int OutroWatched() const;
    bool IsIntroAvailable() const;
    std::string Caption() const;
};

/// The row of the developers' journal, which plays any scene as a part of its level.
class TestRow : public JournalRow {
public:
    void Refresh() override;
};
