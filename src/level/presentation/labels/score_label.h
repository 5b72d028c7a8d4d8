#pragma once

#include "engine/engine.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class ScoreLabelCanvas;

/// An amount that rises from where it was earned and fades.
class ScoreLabel : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Starts from where it stands. An empty `score` shows no amount.
    void Show(const std::string& score, ScoreLabelCanvas* canvas, bool isBonusScoreLabel, const std::string& textTags);
    void SetAmount(const std::string& score, const std::string& textTags);
    /// Makes way for a newer label, and lives no longer for it.
    void Move(Vec2 offset, ScoreLabelCanvas* canvas);
    /// At 0 the label goes back to its pool.
    virtual void UpdateAlpha(float value);
    virtual void ReturnToPool();

    Handle<engine::RectTransform> rectTransform() const;

    float lifeTime = 1;
    int moveOffsetY = 60;
    Handle<engine::Text> scoreText;
    Vec3 startMovementPosition;
    Vec3 endMovementPosition;
    float elapsedTime = 0;

protected:
    Handle<ScoreLabelCanvas> _canvas;

private:
    /// A label lives in real time: a lesson that stops the game as it rises would otherwise hold it on the screen.
    void Update() override { elapsedTime += engine::Time::RealDelta(); }
    float RemainingLife() const { return std::max(0.f, lifeTime - elapsedTime); }
    void FadeFrom(float alpha);
    void DriftToEnd();
    /// The highest the middle of the label goes on `canvas`.
    float Top(const ScoreLabelCanvas& canvas) const;
    Routine ShowAmountLater();
};

/// A label with a title: a bonus with its amount, or a warning.
class BonusLabel : public ScoreLabel {
public:
    enum class Type { Bonus, Warning };

    void Describe(engine::Fields& fields) override;

    void Show(const std::string& score, ScoreLabelCanvas* canvas, const std::string& textTags) {
        ScoreLabel::Show(score, canvas, true, textTags);
    }
    void SetText(const std::string& text);
    void UpdateAlpha(float value) override;
    void ReturnToPool() override;

    Handle<engine::Text> title;

private:
    Type _type = Type::Bonus;
};
