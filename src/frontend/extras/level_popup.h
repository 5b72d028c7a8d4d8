#pragma once

#include "level/flow/level_types.h"
#include "ui/popups/scrollable_popups.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Root {
class SkinableText;
}  // namespace Root

/// One level in the level list, with a button for each way to play it.
class LevelMenuRow : public engine::Component {
public:
    Handle<engine::Button> introButton, playButton, outroButton, lv1Button, lv2Button, lv3Button, replayableButton;
    Handle<engine::Image> star1, star2, star3, racoon, diamond;
    Handle<engine::Text> levelLabel, debugLevelLabel;
    /// Stands in place of the buttons while the level is still ahead.
    Handle<engine::Object> lockedNote;

    void Describe(engine::Fields& fields) override;
    void Init(const std::string& locationName, const std::string& levelID, const std::string& name);
    Handle<engine::RectTransform> ButtonsParent() const { return _buttonsParent; }

    // Each opens the briefing, but for the scene after the shift, which is only watched again.
    void PlayIntro() { Play(RowDifficulty(), TimelineType::Intro); }
    void PlayGameplay() { PlayGameplay(RowDifficulty()); }
    void PlayGameplay(int difficulty) { Play(difficulty, TimelineType::Gameplay); }
    void PlayOutro();

    /// The lowest that has one, in the free-to-play edition; else 0.
    int GetDifficultyWithStory() const;
    int GetDifficultyWithObjective() const;

private:
    void Start() override;
    void OpenOnlyWhatWasReached();
    void ShowAwards();
    int RowDifficulty() const;
    void Play(int difficulty, TimelineType timelineType);

    Handle<engine::RectTransform> _buttonsParent;
    std::string _levelName;
};

/// A scrolling list of every level.
class LevelPopup : public ScrollRectPopup {
public:
    Handle<engine::Object> layoutGroup;
    Handle<LevelMenuRow> rowTemplate;

    void Describe(engine::Fields& fields) override;
    void Open() override;
    using Popup::Close;
    void Close() override;
    void Fill();

private:
    void AddRow(const std::string& level, const std::string& label);

    std::vector<Handle<LevelMenuRow>> _rowList;
};

/// A button's look, put together from the skin's entries for its type and state.
class LevelMenuButtonSkin : public engine::Component {
public:
    Handle<engine::Image> background, frame, shadow, shine, highlight, icon;
    Handle<Root::SkinableText> text;

    void Describe(engine::Fields& fields) override;
    void SetButtonState(const std::string& type, const std::string& state);
    static void SetImageFromArray(const std::string& buttonType, const std::string& buttonElement,
                                  const std::string& buttonState, engine::Image* img);
};
