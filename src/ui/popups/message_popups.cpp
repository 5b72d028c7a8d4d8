#include "ui/popups/message_popups.h"

#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "frontend/menus/main_menu.h"
#include "level/presentation/bubbles/bubble.h"
#include "profile/player_profile.h"
#include "ui/audio/audio_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

void AreYouSurePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("profileLabel", profileLabel);
    fields("titleLabel", titleLabel);
    fields("yesButton", yesButton);
    fields("noButton", noButton);
}

void AreYouSurePopup::Start() {
    Popup::Start();
    yesButton->onClick.Subscribe(this, &AreYouSurePopup::OnClickYes);
    noButton->onClick.Subscribe(this, &AreYouSurePopup::OnClickNo);
}

void AreYouSurePopup::Open(InfoType type, int slotIndex) {
    const bool isSingle = type == InfoType::Single;
    const std::vector<std::string> names = M::PP()->GetSlotsNames();
    // Asked about a slot that does not exist, a yes would delete the wrong one or none.
    if (isSingle && !engine::IsIndexOf(names, slotIndex))
        return engine::ReportBrokenField(*this, "slotIndex", fmt::format("{} is no profile slot", slotIndex));
    _type = type;
    _slotIndex = slotIndex;
    titleLabel->SetText(isSingle ? "Are you sure you want to delete profile:"
                                 : "Are you sure you want to reset all the profiles");
    titleLabel->SetAlignment(isSingle ? engine::TextAnchor::UpperCenter : engine::TextAnchor::MiddleCenter);
    profileLabel->SetActive(isSingle);
    if (isSingle) profileLabel->SetText(PlayerProfile::ShownName(names[slotIndex]));
    Popup::Open();
}

void AreYouSurePopup::OnClickYes() {
    if (_type == InfoType::All) {
        M::PP()->ResetAll();
    } else {
        M::PP()->DeleteSlot(_slotIndex);
    }
    M::UI()->mainMenu->UpdateProfile();
    M::UI()->changeProfilePopup->Open();
    M::UI()->buttonBlocker->Hide();
}

void AreYouSurePopup::OnClickNo() { M::UI()->changeProfilePopup->Open(); }

void ContinuePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("text", _text);
    fields("switchContinueGO", _switchContinueGO, engine::optional);
}

void ContinuePopup::Open() {
    Popup::Open();
    if (_switchContinueGO) _switchContinueGO->SetActive(false);
    _text->SetActive(true);
}

void ContinuePopup::Close() {
    Popup::Close();
    _text->SetActive(false);
    _bubble = nullptr;
}

void ContinuePopup::StandAbove(Bubble* bubble) {
    _bubble = bubble;
    LateUpdate();
}

engine::Rect ContinuePopup::ShownLine() const {
    const Handle<engine::RectTransform> rect = _text->GetRectTransform();
    const engine::Rect line = rect->ScreenBounds();
    const float width = std::min(_text->PreferredWidth(), rect->Width()) * line.Width() / rect->Width();
    return engine::Rect::FromCenter(line.Center(), {width, line.Height()});
}

void ContinuePopup::LateUpdate() {
    if (!isOpen || !_bubble) return;
    GetObject()->SetPositionXY(_bubble->TopPosition());
    const engine::Rect screen{{}, engine::Screen::Size()};
    const engine::Rect body = _bubble->BackgroundsRT()->ScreenBounds();
    const engine::Rect line = ShownLine();
    Vec2 to = line.Center();
    // A bubble at the top edge leaves no room above it, and under it stands what the lesson is about: the line goes
    // beside the body, on the right where it fits.
    if (line.max.y > screen.max.y) {
        const float gap = line.min.y - body.max.y, half = line.Width() / 2;
        to = {body.max.x + gap + half, body.Center().y};
        if (to.x + half > screen.max.x) to.x = body.min.x - gap - half;
    }
    to.x = std::clamp(to.x, screen.min.x + line.Width() / 2, screen.max.x - line.Width() / 2);
    if (to == line.Center()) return;
    const Handle<engine::Canvas> canvas = engine::Canvas::RootOf(GetObject());
    const Vec2 moved = canvas->ScreenToWorld(to) - canvas->ScreenToWorld(line.Center());
    GetObject()->SetPositionXY(Vec2(GetObject()->Position()) + moved);
}

void LastCustomerPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields.Method("PlayLastCustomerSound", this, &LastCustomerPopup::PlayLastCustomerSound);
}

void LastCustomerPopup::PlayLastCustomerSound() {
    M::AM()->PlaySound(UISoundMarker::lastCustomer, M::AM()->GetObject());
}

void StoryTextPopup::Open(const std::string& text) {
    header->SetText(text);
    Open();
}

void NewItemPopup::Describe(engine::Fields& fields) {
    fields.Method("OnShowAnimationEnd", this, &NewItemPopup::OnShowAnimationEnd);
}
