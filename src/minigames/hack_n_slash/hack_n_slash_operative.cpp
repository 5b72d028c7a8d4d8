#include "minigames/hack_n_slash/hack_n_slash_operative.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "minigames/hack_n_slash/hack_n_slash_room.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "ui/camera/camera_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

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
    return {_player->Axis("Move Horizontal"), vertical, vertical};
}

bool HackNSlashOperative::PositionIsValid(Vec2 position) const {
    const auto [left, right, bottom, top] = M::CM()->GetCameraConstraints(minigame->camera);
    return left < position.x && position.x < right && bottom < position.y && position.y < top;
}

bool HackNSlashOperative::CanAttack(const HackNSlashCharacter* target) const {
    return HackNSlashCharacter::CanAttack(target) && _player->Button("Attack").held;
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
