#pragma once

#include "engine/engine.h"

#include "core/object_pool.h"
#include "level/presentation/labels/score_label.h"

class BubbleSpeaker;

/// Where a character's face is in the world: the top of its figure, less the ears and arms at its sides. None while
/// it is not drawn.
std::optional<engine::Rect> FaceInTheWorld(const engine::Component& character);
/// The face itself as it is drawn, in the world: the head and its eyes, nose and mouth, without the hat and ears above
/// it, which the top of the figure takes in. For a figure drawn without such a head, the face of `FaceInTheWorld`.
std::optional<engine::Rect> DrawnFaceInTheWorld(const engine::Component& character);
/// What words keep off to leave a character's face in sight: the top of the figure, with the hat, and the face as it
/// is drawn, down to the chin, which the top of a tall hat leaves out.
std::optional<engine::Rect> FaceAndHatInTheWorld(const engine::Component& character);

class ScoreLabelPool : public ObjectPool<ScoreLabel> {
    void ClearObject(ScoreLabel*) override {}
};

class BonusLabelPool : public ObjectPool<BonusLabel> {
    void ClearObject(BonusLabel*) override {}
};

/// Shows the floating labels of a level, within the screen and clear of each other.
class ScoreLabelCanvas : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void ShowScoreLabel(Vec3 worldPosition, int score);
    /// A bonus, with `label` as its title. The label that it covers moves away by `extraOffset` more.
    void ShowScoreLabel(BubbleSpeaker* speaker, int score, const std::string& label, float extraOffset = 0);
    /// `label` is a translation key.
    void ShowWarningLabel(BubbleSpeaker* speaker, const std::string& label);

    Vec3 GetLocalPointByWorldPoint(Vec3 point) const;
    Vec2 HalfSize() const;

    /// Those on screen, newest first.
    std::vector<Handle<ScoreLabel>> scoreLabels;
    ScoreLabelPool scoreLabelPool;
    BonusLabelPool bonusLabelPool;
    BonusLabelPool warningLabelPool;

private:
    void Start() override;
    void ShowBonusLabel(BubbleSpeaker* speaker, const std::string& title, const std::string& amount,
                        BonusLabelPool& pool, float extraOffset, bool clearOfStations);
    Vec2 KeptOnCanvas(Vec2 point, Vec2 halfSize) const;
    /// Where the bubbles on show and the stations are drawn, in the canvas's units.
    std::vector<engine::Rect> ShownBubbles() const;
    std::vector<engine::Rect> Stations() const;
    /// Where the faces of the guests and of those who serve them are drawn, in the canvas's units: the middle three
    /// fifths of the top two fifths of each figure.
    std::vector<engine::Rect> Faces() const;
    /// The words and pictures of the notices on show, such as that no more guests are coming, in the canvas's units.
    std::vector<engine::Rect> ShownNotices() const;
    /// The goal's medal beside the HUD, and its description while it is unfolded, in the canvas's units: a label
    /// there would hide what the shift asks for.
    std::vector<engine::Rect> ShownGoal() const;
    /// The canvas's units of a rectangle in the world.
    engine::Rect OnCanvas(const engine::Rect& world) const;
    /// Moves a label off what is shown there, over all the way that it rises as it fades; where it finds no place, it
    /// stays.
    Vec2 ClearOf(const std::vector<engine::Rect>& shown, Vec2 point, Vec2 halfSize, float rise) const;
    /// The same, no further than `reach` up or down, and nothing where that finds no place.
    std::optional<Vec2> ClearPlace(const std::vector<engine::Rect>& shown, Vec2 point, Vec2 halfSize, float rise,
                                   float reach) const;
    /// The canvas less what the HUD takes, in the canvas's units.
    engine::Rect FreeArea() const;
    void Place(ScoreLabel& label, Vec2 point) const;
    void Enlist(ScoreLabel* label, float extraOffset);
    void UpdateScoreLabelPositions(float extraOffset);

    Handle<ScoreLabel> _scoreLabelTemplate;
    Handle<BonusLabel> _bonusLabelTemplate;
    Handle<BonusLabel> _warningLabelTemplate;
};
