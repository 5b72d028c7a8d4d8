#include "minigames/hack_n_slash/hack_n_slash_operative.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/widgets/event_system.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "minigames/hack_n_slash/hack_n_slash_enemy.h"
#include "minigames/hack_n_slash/hack_n_slash_room.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "ui/camera/camera_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

// Where on an enemy a press picks it out, in world units from its feet at a scale of 1: its body stands about as tall
// as the space up to its speech bubble.
constexpr float kBodyMiddle = 1.0f;
constexpr Vec2 kBodyHalfSize{0.9f, 1.3f};
/// How far inside the camera's view a press on the ground sends it, since the edge itself is out of bounds.
constexpr float kViewMargin = 0.3f;

}  // namespace

void HackNSlashOperative::Describe(engine::Fields& fields) {
    HackNSlashCharacter::Describe(fields);
    fields("playerId", playerId);
}

void HackNSlashOperative::Init() {
    HackNSlashCharacter::Init();
    _player = &engine::Service<engine::Input>().Player(playerId);
}

Vec3 HackNSlashOperative::GetMovementDirection() const {
    const float vertical = _player->Axis("Move Vertical");
    const Vec3 keys{_player->Axis("Move Horizontal"), vertical, vertical};
    if (keys != Vec3(0)) return keys;
    if (_quarry) return QuarryInRange() ? Vec3(0) : Towards(_quarry->Position());
    return _goal ? Towards(*_goal) : Vec3(0);
}

void HackNSlashOperative::Update() {
    if (active && engine::Time::Delta() != 0) ReadPointer();
    HackNSlashCharacter::Update();
}

void HackNSlashOperative::ReadPointer() {
    // Keys and stick take over.
    if (_player->Axis("Move Horizontal") != 0 || _player->Axis("Move Vertical") != 0) {
        _goal.reset();
        _quarry = nullptr;
        _pointerHeld = _strikeOwed = false;
    }

    const engine::Input& input = engine::Service<engine::Input>();
    const engine::ButtonState press = input.Mouse();
    const Vec2 screenPoint = input.PointerPosition();
    if (press.pressed) {
        // A press on the interface, such as the pause button or a lesson waiting for a tap, is its own.
        _pointerHeld = !engine::EventSystem::Raycast(screenPoint);
        if (_pointerHeld) {
            const Vec2 point = minigame->camera->ScreenToWorldPoint(screenPoint);
            _quarry = EnemyAt(point);
            _strikeOwed = _quarry != nullptr;
            _goal = _quarry ? std::nullopt : std::optional(InsideView(point));
        }
    } else if (_pointerHeld && press.held) {
        if (_quarry) {
            _strikeOwed = true;
        } else {
            _goal = InsideView(minigame->camera->ScreenToWorldPoint(screenPoint));
        }
    }
    if (!press.held) _pointerHeld = false;

    if (_quarry && (!_quarry->active || _quarry->health <= 0)) {
        _quarry = nullptr;
        _strikeOwed = false;
    }
    // Within a step it has arrived, and would only tread to and fro.
    if (_goal && glm::distance(*_goal, Vec2(Position())) <= movementSpeed * engine::Time::Delta()) _goal.reset();
}

Vec2 HackNSlashOperative::InsideView(Vec2 point) const {
    const auto [left, right, bottom, top] = M::CM()->GetCameraConstraints(minigame->camera);
    return {std::clamp(point.x, left + kViewMargin, std::max(left + kViewMargin, right - kViewMargin)),
            std::clamp(point.y, bottom + kViewMargin, std::max(bottom + kViewMargin, top - kViewMargin))};
}

Handle<HackNSlashCharacter> HackNSlashOperative::EnemyAt(Vec2 point) const {
    Handle<HackNSlashCharacter> nearest;
    float nearestDistance = 0;
    for (const Handle<HackNSlashRoom>& room : minigame->rooms) {
        if (!room) continue;
        for (const HackNSlashRoom::EnemyWave& wave : room->enemyWaves) {
            for (const Handle<HackNSlashEnemy>& enemy : wave.enemies) {
                if (!enemy || !enemy->active || !enemy->GetObject()->IsActive()) continue;
                const Vec2 scale = glm::abs(enemy->GetObject()->LocalScale());
                const Vec2 middle = Vec2(enemy->Position()) + Vec2(0, kBodyMiddle * scale.y);
                const Vec2 offset = glm::abs(point - middle) / (kBodyHalfSize * scale);
                if (offset.x > 1 || offset.y > 1) continue;
                const float distance = glm::length(offset);
                if (!nearest || distance < nearestDistance) {
                    nearest = enemy;
                    nearestDistance = distance;
                }
            }
        }
    }
    return nearest;
}

Vec3 HackNSlashOperative::Towards(Vec2 point) const {
    const Vec2 way = point - Vec2(Position());
    return {way, way.y};
}

bool HackNSlashOperative::QuarryInRange() const { return IsInRange(_quarry); }

bool HackNSlashOperative::PositionIsValid(Vec2 position) const {
    const auto [left, right, bottom, top] = M::CM()->GetCameraConstraints(minigame->camera);
    return left < position.x && position.x < right && bottom < position.y && position.y < top;
}

bool HackNSlashOperative::CanAttack(const HackNSlashCharacter* target) const {
    const bool pointerStrikes = _strikeOwed && QuarryInRange();
    return HackNSlashCharacter::CanAttack(target) && (_player->Button("Attack").held || pointerStrikes);
}

Routine HackNSlashOperative::Attack(Handle<HackNSlashCharacter> target) {
    if (_strikeOwed && QuarryInRange()) {
        _strikeOwed = false;
        Face(_quarry->Position());
        // The swing lands on the enemy that was picked out, not on whoever else stands in range.
        target = _quarry;
    }
    return HackNSlashCharacter::Attack(target);
}

void HackNSlashOperative::Die() {
    Deactivate();
    const auto replay = [] { M::MM()->ReplayContent(); };
    const auto leave = [] { M::MM()->PlayContent(ContentType::MapMenu, ContentType::GamePlay, true); };
    // The waves shed their enemies as they are beaten; those of the rooms ahead are still to come.
    int left = 0;
    for (const Handle<HackNSlashRoom>& room : minigame->rooms) {
        for (const HackNSlashRoom::EnemyWave& wave : room->enemyWaves) left += engine::Count(wave.enemies);
    }
    const Handle<LangManager> lang = M::LANG();
    const std::string message =
        lang->ReplaceInTranslation("ui_fight_lost", LangManager::MARKER_QUANTITY, std::to_string(left)) + "\n" +
        lang->Item("ui_try_again");
    M::UI()->confirmationPopup->Open({this, replay}, {this, leave}, "ui_level_failed", message, "ui_yes", "ui_no",
                                     nullptr, nullptr, Root::ButtonSkinType::confirmation, Root::ButtonSkinType::cancel,
                                     true);
}
