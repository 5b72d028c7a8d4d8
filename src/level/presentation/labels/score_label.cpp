#include "level/presentation/labels/score_label.h"

#include "engine/animation/tween.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "ui/camera/camera_manager.h"

using engine::Ease;
using engine::Tween;

namespace {

constexpr float kMakeWaySeconds = 0.2f;
/// How far below the top edge a label that began above it counts as having begun.
constexpr float kStartBelowTop = 300;

}  // namespace

void ScoreLabel::Describe(engine::Fields& fields) {
    fields("lifeTime", lifeTime);
    fields("moveOffsetY", moveOffsetY);
    fields("scoreText", scoreText);
}

Handle<engine::RectTransform> ScoreLabel::rectTransform() const { return engine::RectTransform::Of(GetObject()); }

void ScoreLabel::Show(const std::string& score, ScoreLabelCanvas* canvas, bool isBonusScoreLabel,
                      const std::string& textTags) {
    _canvas = canvas;
    elapsedTime = 0;
    SetAmount(score, textTags);
    UpdateAlpha(1);
    if (isBonusScoreLabel && !score.empty()) StartRoutine(ShowAmountLater());
    FadeFrom(1);

    const float top = canvas->HalfSize().y;
    const Vec3 rise(0, moveOffsetY, 0);
    startMovementPosition = GetObject()->LocalPosition();
    const bool hasRoom = startMovementPosition.y + rise.y <= top - M::CM()->GetMinBonusLabelCanvasOffset();
    endMovementPosition = startMovementPosition + (hasRoom ? rise : -rise);
    if (startMovementPosition.y > top) startMovementPosition.y = top - kStartBelowTop;
    DriftToEnd();
    engine::Layout::Rebuild(GetObject());
}

void ScoreLabel::SetAmount(const std::string& score, const std::string& textTags) {
    scoreText->SetText(score.empty() ? "" : textTags + "+" + score);
    scoreText->SetActive(!score.empty());
}

Routine ScoreLabel::ShowAmountLater() {
    scoreText->SetActive(false);
    co_await engine::Seconds(M::CFG()->mainConfig->BonusScoreShowDelay());
    scoreText->SetActive(true);
}

void ScoreLabel::Move(Vec2 offset, ScoreLabelCanvas* canvas) {
    Tween::Stop(GetObject());
    FadeFrom(scoreText->color.a);

    const Vec3 position = GetObject()->LocalPosition();
    Vec3 start = position + Vec3(offset, 0);
    endMovementPosition += start - startMovementPosition;
    if (start.y > canvas->HalfSize().y) start.y = position.y - offset.y;
    startMovementPosition = start;
    Tween::MoveLocalTo(this, GetObject(), start, kMakeWaySeconds)
        .WithEase(Ease::Linear)
        .OnComplete(&ScoreLabel::DriftToEnd);
}

void ScoreLabel::FadeFrom(float alpha) {
    Tween::Value(this, alpha, 0, RemainingLife(), &ScoreLabel::UpdateAlpha).WithEase(Ease::InQuart);
}

void ScoreLabel::DriftToEnd() {
    if (RemainingLife() <= 0) return;
    Tween::MoveLocalTo(this, GetObject(), endMovementPosition, RemainingLife()).WithEase(Ease::Linear);
}

void ScoreLabel::UpdateAlpha(float value) {
    scoreText->SetAlpha(value);
    if (value > 0) return;
    Tween::Stop(GetObject());
    elapsedTime = 0;
    if (engine::RemoveFirst(_canvas->scoreLabels, this)) ReturnToPool();
}

void ScoreLabel::ReturnToPool() { _canvas->scoreLabelPool.ReturnToPool(this); }

void BonusLabel::Describe(engine::Fields& fields) {
    ScoreLabel::Describe(fields);
    fields("type", _type);
    fields("title", title);
}

void BonusLabel::SetText(const std::string& text) { title->SetText(text); }

void BonusLabel::UpdateAlpha(float value) {
    title->SetAlpha(value);
    ScoreLabel::UpdateAlpha(value);
}

void BonusLabel::ReturnToPool() {
    (_type == Type::Bonus ? _canvas->bonusLabelPool : _canvas->warningLabelPool).ReturnToPool(this);
}
