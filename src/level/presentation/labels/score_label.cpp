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
/// The room left between a label's top and the top edge of the screen.
constexpr float kTopMargin = 10;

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

    engine::Layout::Rebuild(GetObject());
    // The whole label shows all its life: one that would begin with its top beyond the edge begins below it, and one
    // with no room left to rise above it sinks instead.
    const float top = Top(*canvas);
    const Vec3 rise(0, moveOffsetY, 0);
    startMovementPosition = GetObject()->LocalPosition();
    startMovementPosition.y = std::min(startMovementPosition.y, top);
    GetObject()->SetLocalPosition(startMovementPosition);
    const bool hasRoom = startMovementPosition.y + rise.y <= top;
    endMovementPosition = startMovementPosition + (hasRoom ? rise : -rise);
    DriftToEnd();
}

float ScoreLabel::Top(const ScoreLabelCanvas& canvas) const {
    return canvas.HalfSize().y - M::CM()->GetMinBonusLabelCanvasOffset() - rectTransform()->Size().y / 2 - kTopMargin;
}

void ScoreLabel::SetAmount(const std::string& score, const std::string& textTags) {
    scoreText->SetText(score.empty() ? "" : textTags + "+" + score);
    scoreText->SetActive(!score.empty());
}

Routine ScoreLabel::ShowAmountLater() {
    scoreText->SetActive(false);
    // The amount follows the title after a moment of play. A lesson that stops time meanwhile, as the one on the
    // bonus itself does, would leave the title standing without it, so it comes at once then.
    const double due = engine::Time::Now() + M::CFG()->mainConfig->BonusScoreShowDelay();
    co_await engine::Until([due] { return engine::Time::Now() >= due || engine::Time::Scale() == 0; });
    scoreText->SetActive(true);
}

void ScoreLabel::Move(Vec2 offset, ScoreLabelCanvas* canvas) {
    Tween::Stop(GetObject());
    FadeFrom(scoreText->color.a);

    // Made way for by a newer label: up, or down where its top would leave the screen, and it rises no higher than
    // the top.
    const float top = Top(*canvas);
    const Vec3 position = GetObject()->LocalPosition();
    Vec3 start = position + Vec3(offset, 0);
    if (start.y > top) start.y = position.y - offset.y;
    endMovementPosition += start - startMovementPosition;
    endMovementPosition.y = std::min(endMovementPosition.y, top);
    startMovementPosition = start;
    Tween::MoveLocalTo(this, GetObject(), start, kMakeWaySeconds)
        .WithEase(Ease::Linear)
        .InRealTime()
        .OnComplete(&ScoreLabel::DriftToEnd);
}

void ScoreLabel::FadeFrom(float alpha) {
    Tween::Value(this, alpha, 0, RemainingLife(), &ScoreLabel::UpdateAlpha).WithEase(Ease::InQuart).InRealTime();
}

void ScoreLabel::DriftToEnd() {
    if (RemainingLife() <= 0) return;
    Tween::MoveLocalTo(this, GetObject(), endMovementPosition, RemainingLife()).WithEase(Ease::Linear).InRealTime();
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
