#include "ui/popups/message_popups.h"

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/render/screen.h"
#include "engine/scene/lookup.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/boosters/booster_object.h"
#include "frontend/menus/main_menu.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_maker.h"
#include "profile/player_profile.h"
#include "tutorials/tutorial_point.h"
#include "ui/audio/audio_manager.h"
#include "ui/camera/drawn_rect.h"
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

namespace {

/// An item that a lesson has taught stands in the profile's list of what has been seen, under this prefix.
constexpr std::string_view kKnownItemPrefix = PlayerProfile::kKnownItemPrefix;

/// The room between the line and the bubble's panel, in lines.
constexpr float kGapToThePanel = 0.1f;
/// The room between a line along the screen's foot and the screen's edge, in lines.
constexpr float kGapToTheFoot = 0.3f;
/// How far the line may go from the panel in a crowded frame, in half lines.
constexpr int kFurthestSteps = 12;
/// Folded in two, the line is at least this share of its length in one wide.
constexpr float kFoldedShare = 0.6f;
/// Made smaller to stand in one, the line keeps at least this share of its letters' size.
constexpr float kSmallestShare = 0.7f;
/// The room that the line leaves around a button in sight, in lines: set against it, as beside the briefing's Play,
/// it would read as the button's own words.
constexpr float kGapToButtons = 0.3f;

float Area(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

/// Where the level's HUD stands on the screen while it shows, and the in-level menu's buttons beside it: the pause
/// button, the skip button of a story, and the booster slot that the free-to-play edition slides out under the
/// screen's corner.
std::vector<engine::Rect> ShownHUD() {
    const Handle<IngameMenu> menu = M::UI() ? M::UI()->gamePlayMenu.GetHandle() : nullptr;
    if (!menu || !menu->GetObject()->IsActive()) return {};
    std::vector<engine::Rect> shown;
    const Handle<::BoosterObject> booster = menu->BoosterObject();
    const Handle<engine::Object> parts[] = {menu->currentHUD ? menu->currentHUD->GetObject() : nullptr,
                                            booster ? booster->GetObject() : nullptr,
                                            menu->menuButton ? menu->menuButton->GetObject() : nullptr,
                                            menu->skipButton ? menu->skipButton->GetObject() : nullptr};
    for (const Handle<engine::Object>& part : parts) {
        if (const auto drawn = part ? DrawnRect(*part) : std::nullopt) shown.push_back(*drawn);
    }
    return shown;
}

/// Where a rectangle of an object's own space is drawn on its canvas, in screen pixels.
engine::Rect ScreenRectOf(const engine::Object& object, const engine::Canvas& canvas, const engine::Rect& local) {
    const engine::Rect world = object.LocalToWorld().Bounds(local);
    const Vec2 a = canvas.WorldToScreen(world.min), b = canvas.WorldToScreen(world.max);
    return {glm::min(a, b), glm::max(a, b)};
}

/// The window of the interface's kit ("ui/parts/window") that holds the object, if any: it frames a page.
Handle<engine::Object> WindowAround(const engine::Object& object) {
    for (Handle<engine::Object> at = object.Parent(); at; at = at->Parent()) {
        if (at->Find("Page") && at->GetComponent<engine::Image>()) return at;
    }
    return nullptr;
}

/// Where a sliced panel, such as a frame or a window, is open within its rim on the screen: from the inner edge of
/// the rim that shows, such as a window's wood, which lies nearer the outside than the slicing's border, whose depth
/// also holds the rounded corners.
std::optional<engine::Rect> WithinTheRim(const engine::Image& panel) {
    const Handle<engine::Canvas> canvas = engine::Canvas::RootOf(panel.GetObject());
    if (!canvas || !panel.GetObject()->IsActive()) return std::nullopt;
    engine::Rect open = panel.GetRect();
    if (panel.type == engine::ImageType::Sliced && panel.ShownSprite()) {
        const engine::Border& rim = panel.ShownSprite()->PixelInside();
        open.min += Vec2(rim.left, rim.bottom) * panel.borderScale;
        open.max -= Vec2(rim.right, rim.top) * panel.borderScale;
    }
    return ScreenRectOf(*panel.GetObject(), *canvas, open);
}

/// Where the speaker's frame is open on the screen: the frame that a minigame is played in, or a window's panel, each
/// within its rim. None when the speaker stands in no frame, or beside it, as a point above a minigame's frame does.
std::optional<engine::Rect> InsideOfTheFrame(const BubbleSpeaker& speaker, Vec2 point) {
    std::optional<engine::Rect> inside;
    const Handle<Minigame> minigame = speaker.GetComponentInParent<Minigame>();
    if (const Handle<MinigamePopup> popup = minigame ? minigame->minigamePopup() : nullptr) {
        for (const Handle<engine::Image>& frame : popup->frameObjects) {
            if (frame && !inside) inside = WithinTheRim(*frame);
        }
        const Handle<engine::RectTransform> picture = popup->PictureRect();
        if (!inside && picture) inside = picture->ScreenBounds();
    } else if (const Handle<engine::Object> window = WindowAround(*speaker.GetObject())) {
        inside = WithinTheRim(*window->GetComponent<engine::Image>());
    }
    if (inside && !inside->Contains(point)) return std::nullopt;
    return inside;
}

/// Where the faces beside a lesson's bubble are: the speaker's own, when the speaker is drawn; round the tail's tip,
/// beyond it, when a point speaks for somebody drawn into a picture, such as Pip in the stuck door's backdrop; and
/// the portraits in the speaker's window, such as the host's on a briefing.
std::vector<engine::Rect> FacesBeside(const Bubble& bubble, const engine::Rect& body, float lineHeight, bool inAFrame) {
    std::vector<engine::Rect> faces;
    const Handle<BubbleSpeaker> speaker = bubble.GetCharacter();
    if (!speaker) return faces;
    // A point within a minigame's frame whose tail hangs down points at a part of the minigame, such as the sewing
    // box's hollows, which the line keeps off as it keeps off the minigame's parts, rather than at a face.
    const Handle<TutorialPoint> point = speaker.As<TutorialPoint>();
    const bool atAPart = inAFrame && point && point->tail && point->tipPlace == BubbleTipPlace::Down;
    if (const auto drawn = DrawnRect(*speaker->GetObject())) {
        faces.push_back(*drawn);
    } else if (bubble.GetBubbleType() != BubbleType::SimpleNoTip && !atAPart) {
        const Vec2 tip = DrawnPoint(*speaker->GetObject(), speaker->BubblePoint());
        const Vec2 away = tip - body.Center();
        const Vec2 beyond = glm::length(away) > 0 ? glm::normalize(away) * 1.5f * lineHeight : Vec2(0);
        faces.push_back(engine::Rect::FromCenter(tip + beyond, Vec2(3 * lineHeight)));
    }
    const Handle<engine::Object> window = WindowAround(*speaker->GetObject());
    const Handle<engine::Canvas> canvas = window ? engine::Canvas::RootOf(window) : nullptr;
    if (!canvas) return faces;
    // A figure stands on its rectangle's pivot, as wide and as tall as its skeleton.
    for (const Handle<engine::SkeletonGraphic>& figure : window->GetComponentsInChildren<engine::SkeletonGraphic>()) {
        const Vec2 size = figure->FigureSize();
        if (size.x <= 0 || size.y <= 0 || !figure->IsActiveAndEnabled()) continue;
        faces.push_back(ScreenRectOf(*figure->GetObject(), *canvas, {{-size.x / 2, 0}, {size.x / 2, size.y}}));
    }
    return faces;
}

/// Where the faces of those in the room are drawn, from the top of the hat down to the chin: the workers', the guests'
/// and those of the story, such as Bram beside the inn's spring while its lesson speaks from the porch. Not those that
/// an open minigame's frame stands in front of, which the line there hides no more than the frame does.
std::vector<engine::Rect> FacesInTheRoom() {
    std::optional<engine::Rect> covered;
    const Handle<MinigamePopup> popup = M::UI() ? M::UI()->minigamePopup1024x768.GetHandle() : nullptr;
    if (popup && popup->isOpen) {
        for (const Handle<engine::Image>& frame : popup->frameObjects) {
            if (frame && !covered) covered = DrawnRect(*frame->GetObject());
        }
    }
    std::vector<engine::Rect> faces;
    for (const Handle<Actor>& actor : engine::FindAllOfType<Actor>()) {
        const std::optional<engine::Rect> face = FaceAndHatInTheWorld(*actor);
        if (!face) continue;
        const engine::Object& figure = *actor->GetObject();
        const Vec2 a = DrawnPoint(figure, {face->min, 0}), b = DrawnPoint(figure, {face->max, 0});
        const engine::Rect drawn{glm::min(a, b), glm::max(a, b)};
        if (covered && covered->Intersection(drawn) == drawn) continue;
        faces.push_back(drawn);
    }
    return faces;
}

/// What a window shows on its panel, such as a briefing's stars, goals, best score, boosters and Play, and its title.
/// Not what is not seen, which hides nothing and would leave the line no place on the window's ground: a clear graphic
/// that only takes taps, such as the one over which the chapters' strip is swiped, or a page that a group fades out,
/// such as the chapters' place kept for a previous game.
std::vector<engine::Rect> ShownOnThePage(const engine::Object& window) {
    std::vector<engine::Rect> shown;
    for (const Handle<engine::Graphic>& graphic : window.GetComponentsInChildren<engine::Graphic>()) {
        if (graphic->GetObject() == &window || graphic->GetComponent<engine::SkeletonGraphic>()) continue;
        if (graphic->color.a <= 0 || !Extensions::IsShown(graphic->GetObject())) continue;
        if (const auto drawn = DrawnRect(*graphic->GetObject())) shown.push_back(*drawn);
    }
    return shown;
}

std::vector<engine::Rect> PageBeside(const BubbleSpeaker& speaker) {
    const Handle<engine::Object> window = WindowAround(*speaker.GetObject());
    return window ? ShownOnThePage(*window) : std::vector<engine::Rect>{};
}

/// Where the buttons shown are drawn: those of the speaker's window, such as a briefing's Play, and those among what
/// the lesson keeps in sight.
std::vector<engine::Rect> ButtonsBeside(const BubbleSpeaker* speaker, const std::vector<Handle<engine::Object>>& kept) {
    std::vector<Handle<engine::Button>> buttons;
    if (const Handle<engine::Object> window = speaker ? WindowAround(*speaker->GetObject()) : nullptr) {
        buttons = window->GetComponentsInChildren<engine::Button>();
    }
    for (const Handle<engine::Object>& object : kept) {
        if (const Handle<engine::Button> button = object ? object->GetComponent<engine::Button>() : nullptr) {
            buttons.push_back(button);
        }
    }
    std::vector<engine::Rect> drawn;
    for (const Handle<engine::Button>& button : buttons) {
        if (!Extensions::IsShown(button->GetObject())) continue;
        if (const auto rect = DrawnRect(*button->GetObject())) drawn.push_back(*rect);
    }
    return drawn;
}

/// What the open popups' windows show.
std::vector<engine::Rect> OpenPages() {
    std::vector<engine::Rect> shown;
    const Handle<UIManager> ui = M::UI();
    if (!ui) return shown;
    for (const Handle<Popup>& popup : ui->openPopups) {
        const Handle<engine::Object> page = popup ? popup->GetObject()->FindDescendant("Page") : nullptr;
        const Handle<engine::Object> window = page ? WindowAround(*page) : nullptr;
        if (window && window->IsActive()) std::ranges::copy(ShownOnThePage(*window), std::back_inserter(shown));
    }
    return shown;
}

}  // namespace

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
    Unfold();
    _text->SetActive(false);
    _bubble = nullptr;
    _inSight.clear();
}

void ContinuePopup::Unfold() {
    const Handle<engine::RectTransform> rect = _text->GetRectTransform();
    if (_oneLine) rect->SetSize(*std::exchange(_oneLine, std::nullopt));
    if (_fullSize) _text->SetFontSize(*std::exchange(_fullSize, std::nullopt));
}

// As high as its lines are, so that it takes no more room beside the panel than its letters do.
void ContinuePopup::Fold(float width) {
    const Handle<engine::RectTransform> rect = _text->GetRectTransform();
    if (!_oneLine) _oneLine = rect->Size();
    if (rect->Width() == width) return;
    rect->SetSize({width, 2 * _oneLine->y});
    rect->SetSize(engine::Axis::Vertical, std::max(_oneLine->y, _text->PreferredHeight()));
}

void ContinuePopup::StandBy(Bubble* bubble, std::vector<Handle<engine::Object>> inSight) {
    _bubble = bubble;
    _inSight = std::move(inSight);
    LateUpdate();
}

engine::Rect ContinuePopup::ShownLine() const {
    const Handle<engine::RectTransform> rect = _text->GetRectTransform();
    const engine::Rect line = rect->ScreenBounds();
    const float width = std::min(_text->PreferredWidth(), rect->Width()) * line.Width() / rect->Width();
    return engine::Rect::FromCenter(line.Center(), {width, line.Height()});
}

// Above the bubble the line lay over the room, the counter and its stands. It goes where it hides least of what the
// lesson is about, of the guests' orders and hearts, of the stands and of the points just earned: under the panel,
// which a guide point leaves clear; beside it, level with its lower edge, when a character speaks from under it or a
// guest's bubble or the taught thing lies there; beside it level with its upper edge, as when the panel stands over
// the top of a minigame's frame, whose rim and corners the line would cross lower down; above it only when nothing
// else fits. It keeps off the HUD, whose
// stars, score and clock a lesson beside it would cover, and off the pause, skip and booster buttons, as it keeps on
// the screen, unless every place is over them; so it keeps off faces, such as Pip's beside the stuck door, the host's
// portrait on a briefing or those of anybody in the room, as Bram's under the inn's porch, which a newcomer would read
// it across. Said within a frame, it keeps inside the rim.
void ContinuePopup::LateUpdate() {
    if (!isOpen) return;
    if (!_bubble) {
        Unfold();
        return KeepAlongTheFoot();
    }
    GetObject()->SetPositionXY(_bubble->TopPosition());
    // Measured at its own size, though it stood smaller in an earlier frame.
    if (_fullSize) _text->SetFontSize(*std::exchange(_fullSize, std::nullopt));
    const engine::Rect screen{{}, engine::Screen::Size()};
    const engine::Rect body = _bubble->BackgroundsRT()->ScreenBounds();
    // The line in one, though it stands folded from an earlier frame.
    const Handle<engine::RectTransform> rect = _text->GetRectTransform();
    const float perUnit = rect->ScreenBounds().Width() / rect->Width();
    const Vec2 box = _oneLine.value_or(rect->Size());
    const engine::Rect line =
        engine::Rect::FromCenter(ShownLine().Center(), Vec2(std::min(_text->PreferredWidth(), box.x), box.y) * perUnit);

    std::vector<engine::Rect> inSight;
    for (const Handle<engine::Object>& object : _inSight) {
        if (const auto drawn = object ? DrawnRect(*object) : std::nullopt) inSight.push_back(*drawn);
    }
    std::optional<engine::Rect> frame;
    if (const Handle<BubbleSpeaker> speaker = _bubble->GetCharacter()) {
        std::ranges::copy(PageBeside(*speaker), std::back_inserter(inSight));
        frame = InsideOfTheFrame(*speaker, DrawnPoint(*speaker->GetObject(), speaker->BubblePoint()));
    }
    // Said within a frame, the line stands on the frame's own ground, which hides nothing there.
    if (frame) std::erase_if(inSight, [&](const engine::Rect& kept) { return kept.Intersection(*frame) == *frame; });
    std::vector<engine::Rect> faces = FacesBeside(*_bubble, body, line.Height(), frame.has_value());
    // Said within a frame, the line hides nothing of the room behind it.
    if (!frame) std::ranges::copy(FacesInTheRoom(), std::back_inserter(faces));
    std::vector<engine::Rect> buttons = ButtonsBeside(_bubble->GetCharacter().Get(), _inSight);
    for (engine::Rect& button : buttons)
        button = {button.min - kGapToButtons * line.Height(), button.max + kGapToButtons * line.Height()};
    if (const Handle<BubbleCanvas> guests = M::UI() ? M::UI()->bubbleCanvas.GetHandle() : nullptr) {
        std::ranges::copy(guests->ShownBubbleBounds(), std::back_inserter(inSight));
    }
    // The stands of the room and what they hold, as the urn, the pot and the sandwiches on a counter; not those that
    // the speaker's frame stands in front of, which the line there hides no more than the frame does.
    for (const Handle<ItemMaker>& stand : engine::FindAllOfType<ItemMaker>()) {
        const auto drawn = DrawnRect(*stand->GetObject());
        if (drawn && !(frame && drawn->Intersection(*frame) == *drawn)) inSight.push_back(*drawn);
    }
    // The points and bonuses just earned, which stand still with the shift's time under a lesson that stops it.
    if (const Handle<ScoreLabelCanvas> labels = M::UI() ? M::UI()->scoreLabelCanvas.GetHandle() : nullptr) {
        for (const Handle<ScoreLabel>& label : labels->scoreLabels) {
            if (const auto drawn = label ? DrawnRect(*label->GetObject()) : std::nullopt) inSight.push_back(*drawn);
        }
    }
    const std::vector<engine::Rect> hud = ShownHUD();
    // A face or the HUD under the line weighs as the whole screen, so that any place clear of them wins.
    const auto hidden = [&](const engine::Rect& place) {
        float area = 0;
        for (const engine::Rect& kept : inSight) area += Area(place.Intersection(kept));
        for (const engine::Rect& button : buttons) area += Area(place.Intersection(button));
        for (const engine::Rect& part : hud) {
            if (Area(place.Intersection(part)) > 0) area += Area(screen);
        }
        for (const engine::Rect& face : faces) {
            if (Area(place.Intersection(face)) > 0) area += Area(screen);
        }
        return area;
    };
    // Where the line of that size hides least, and how much it hides there.
    const auto bestPlace = [&](Vec2 size, bool aboveToo) {
        const Vec2 half = size / 2.f;
        const float gap = kGapToThePanel * line.Height();
        const float level = body.min.y + half.y;
        const float levelWithTop = body.max.y - gap - half.y;
        const float under = body.min.y - gap - half.y, over = body.max.y + gap + half.y;
        // Each place beside the panel, and the way that leads away from the panel from there.
        std::vector<std::pair<Vec2, Vec2>> places = {{{body.Center().x, under}, {0, -1}},
                                                     {{body.max.x + gap + half.x, level}, {1, 0}},
                                                     {{body.min.x - gap - half.x, level}, {-1, 0}},
                                                     {{body.max.x + gap + half.x, levelWithTop}, {1, 0}},
                                                     {{body.min.x - gap - half.x, levelWithTop}, {-1, 0}}};
        // Under the panel and above it, slid along its edge half a line's height at a time, as far as the line
        // reaches past the panel's end: a line longer than the room beside a panel that stands low in a frame, such
        // as Pip's beside the stuck door, finds the wall between the door and the frame's rim there.
        const auto alongTheEdge = [&](float y, Vec2 away) {
            const float slide = std::max(half.y, 1.f);
            for (int step = 1; float(step) * slide <= body.Width() / 2 + half.x; ++step) {
                for (const float side : {1.f, -1.f}) {
                    places.push_back({{body.Center().x + side * float(step) * slide, y}, away});
                }
            }
        };
        // Those beside the panel and straight above or under it, from which a crowded frame's line goes further.
        std::vector<std::pair<Vec2, Vec2>> nearest = places;
        alongTheEdge(under, {0, -1});
        const size_t besideAndUnder = places.size();
        places.push_back({{body.Center().x, over}, {0, 1}});
        if (aboveToo) nearest.push_back(places.back());
        alongTheEdge(over, {0, 1});
        // Within the speaker's frame, where one fits there: over its rim the line would stand on the room or the map.
        const engine::Rect within =
            frame && frame->Width() >= size.x && frame->Height() >= size.y ? frame->Intersection(screen) : screen;
        Vec2 to = places[0].first;
        float least = std::numeric_limits<float>::infinity();
        const auto tryPlace = [&](Vec2 place, const engine::Rect& bounds) {
            const engine::Rect shown = engine::Rect::FromCenter(place, size);
            if (shown.Intersection(bounds) != shown) return;
            if (const float covered = hidden(shown); covered < least) {
                least = covered;
                to = place;
            }
        };
        const std::span<const std::pair<Vec2, Vec2>> tried(places.data(), aboveToo ? places.size() : besideAndUnder);
        for (const engine::Rect& bounds : {within, screen}) {
            for (const auto& [place, away] : tried) {
                if (least > 0) tryPlace(place, bounds);
            }
            if (least < std::numeric_limits<float>::infinity()) break;
        }
        // In a frame crowded all round the panel, such as a briefing whose page fills the room beside the host's
        // portrait, the line goes further away from the panel, half a line at a time, to where it hides least, the
        // nearest such place first: under the portrait.
        for (int step = 1; frame && least > 0 && step <= kFurthestSteps; ++step) {
            for (const auto& [place, away] : nearest) {
                if (least > 0) tryPlace(place + away * (float(step) * half.y), within);
            }
        }
        to.x = std::clamp(to.x, screen.min.x + half.x, screen.max.x - half.x);
        return std::pair{to, least};
    };
    auto [to, least] = bestPlace(line.Size(), true);
    // A language whose words run long, as Russian's, may find no clear place for the line in one beside a panel that
    // stands low in a frame, as Pip's beside the stuck door, where a shorter one stands on the wall beside the door: a
    // little smaller, though never much smaller than in the other languages, it stands there in one rather than fold.
    if (least > 0) {
        const int full = _fullSize.value_or(_text->FontSize());
        _fullSize = full;
        for (int size = full - 1; least > 0 && float(size) >= kSmallestShare * float(full); --size) {
            _text->SetFontSize(size);
            const auto [smallerTo, smallerLeast] =
                bestPlace({std::min(_text->PreferredWidth(), box.x) * perUnit, line.Height()}, true);
            if (smallerLeast == 0) std::tie(to, least) = std::pair{smallerTo, smallerLeast};
        }
        if (least > 0) _text->SetFontSize(full);
    }
    // Beside a narrow panel, such as the trolley's beside its floor, a language whose words run long leaves no place
    // for the line in one that hides nothing: folded in two, as wide as the panel, it may find one under or beside the
    // panel, though never above it, where the line in one stands only when nothing else fits.
    const float foldedWidth = std::max(body.Width(), kFoldedShare * line.Width());
    bool folded = false;
    if (least > 0 && foldedWidth < line.Width()) {
        Fold(foldedWidth / perUnit);
        const auto [foldedTo, foldedLeast] = bestPlace(ShownLine().Size(), false);
        if (foldedLeast < least) {
            folded = true;
            to = foldedTo;
        }
    }
    if (!folded && _oneLine) rect->SetSize(*std::exchange(_oneLine, std::nullopt));
    const engine::Rect shown = ShownLine();
    if (to == shown.Center()) return;
    const Handle<engine::Canvas> canvas = engine::Canvas::RootOf(GetObject());
    const Vec2 moved = canvas->ScreenToWorld(to) - canvas->ScreenToWorld(shown.Center());
    GetObject()->SetPositionXY(Vec2(GetObject()->Position()) + moved);
}

// Along the foot of the screen stand the room's front stations, such as the tailor's scales, what the room marks to be
// kept in sight, such as the café's desk with the till's drawers, and those in the story whom the camera comes close
// to: the line goes from the middle to either side, a line's width at a time, then half its height at a time, to where
// it hides least of them, and keeps off the in-level menu's buttons there, and off what an open window shows, such as a
// briefing's best score. It stands at the foot even when it stood beside a bubble before, as a lesson's line does until
// its bubble goes.
void ContinuePopup::KeepAlongTheFoot() {
    const engine::Rect screen{{}, engine::Screen::Size()};
    const engine::Rect line = ShownLine();
    if (line.Width() <= 0) return;
    std::vector<engine::Rect> stations = DrawnStations();
    std::ranges::copy(DrawnMarks(), std::back_inserter(stations));
    // Nor on anybody in the room, as Bram, whom the camera brings down to the screen's foot at the inn's graveside.
    for (const Handle<Actor>& somebody : engine::FindAllOfType<Actor>()) {
        if (const auto drawn = DrawnRect(*somebody->GetObject())) stations.push_back(*drawn);
    }
    std::vector<engine::Rect> kept = ShownHUD();
    std::ranges::copy(OpenPages(), std::back_inserter(kept));
    const auto hidden = [&](const engine::Rect& place) {
        float area = 0;
        for (const engine::Rect& station : stations) area += Area(place.Intersection(station));
        for (const engine::Rect& part : kept) {
            if (Area(place.Intersection(part)) > 0) area += Area(screen);
        }
        return area;
    };
    const float middle = screen.Center().x;
    const float foot = screen.min.y + (kGapToTheFoot + 0.5f) * line.Height();
    // A line's width at a time first, then half its height at a time, for a gap that those steps pass over.
    std::vector<float> xs = {middle};
    for (const float step : {line.Width(), std::max(line.Height() / 2, 1.f)}) {
        for (int away = 1; float(away) * step <= screen.Width() / 2; ++away) {
            for (const float side : {-1.f, 1.f}) xs.push_back(middle + side * float(away) * step);
        }
    }
    // Where a line of that size hides least, and how much it hides there.
    const auto bestPlace = [&](Vec2 size) {
        float to = middle;
        float least = std::numeric_limits<float>::infinity();
        for (const float x : xs) {
            const engine::Rect shown = engine::Rect::FromCenter({x, foot}, size);
            if (shown.Intersection(screen) != shown) continue;
            if (const float covered = hidden(shown); covered < least) {
                least = covered;
                to = x;
            }
            if (least == 0) break;
        }
        return std::pair{to, least};
    };
    auto [to, least] = bestPlace(line.Size());
    // A language whose words run long, as Polish or Russian, may find no gap between the room's tables that holds the
    // line: a little smaller, as long as it finds one, though never much smaller than in the other languages.
    if (least > 0) {
        const Handle<engine::RectTransform> rect = _text->GetRectTransform();
        const float perUnit = rect->ScreenBounds().Width() / rect->Width();
        const int full = _text->FontSize();
        for (int size = full - 1; least > 0 && float(size) >= kSmallestShare * float(full); --size) {
            _text->SetFontSize(size);
            const auto [smallerTo, smallerLeast] =
                bestPlace({std::min(_text->PreferredWidth(), rect->Width()) * perUnit, line.Height()});
            if (smallerLeast == 0) {
                std::tie(to, least) = std::pair{smallerTo, smallerLeast};
                _fullSize = full;
            }
        }
        if (least > 0) _text->SetFontSize(full);
    }
    if (Vec2(to, foot) == line.Center()) return;
    const Handle<engine::Canvas> canvas = engine::Canvas::RootOf(GetObject());
    const Vec2 moved = canvas->ScreenToWorld({to, foot}) - canvas->ScreenToWorld(line.Center());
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

void NewItemPopup::Update() {
    if (M::MM()->GetContentType() != ContentType::GamePlay) return;
    const Handle<UIManager> ui = M::UI();
    const Handle<ObjectivesUI> goal = ui->gamePlayMenu ? ui->gamePlayMenu->objectives : nullptr;
    const bool covered = (ui->curtain && ui->curtain->GetObject()->IsActive()) ||
                         (ui->bubbleCanvas && ui->bubbleCanvas->Asking()) || engine::Time::Scale() == 0 ||
                         (goal && goal->GetObject()->IsActive() && goal->IsOpen());
    const Handle<engine::Animator> animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // Held at the start of its show, where it has no size yet.
    animator->SetSpeed(covered ? 0 : 1);
    if (covered) animator->Play("Show");
}

std::vector<std::string> NewItemPopup::ClearOff(engine::Object& lit) {
    // What the lesson lights is taught, whether its tag still stands or has gone by itself.
    std::vector<std::string> taught;
    const auto teach = [&taught](const std::string& item) {
        if (!engine::Contains(taught, item)) taught.push_back(item);
    };
    for (const Handle<Item>& item : lit.GetComponentsInChildren<Item>(engine::Inactive::Include)) {
        if (engine::Contains(M::LM()->newItems, item->Name())) teach(item->Name());
    }
    const std::optional<engine::Rect> target = DrawnRect(lit);
    if (!target) return taught;
    for (const Handle<NewItemPopup>& label : engine::FindAllOfType<NewItemPopup>()) {
        const std::optional<engine::Rect> drawn = DrawnRect(*label->GetObject());
        // A label that waits at the start of its show has no size yet, but already stands where it will unfold: it
        // goes too, or it would unfold over the thing just taught as soon as the lesson lets time run.
        if (!drawn || (Area(drawn->Intersection(*target)) <= 0 && !target->Contains(drawn->Center()))) continue;
        for (const std::string& item : label->items) teach(item);
        engine::Destroy(label->GetObject());
    }
    return taught;
}

void NewItemPopup::Learn(const std::vector<std::string>& items) {
    for (const std::string& item : items) M::PP()->SetSeenUITutorial(std::string(kKnownItemPrefix) + item);
}

bool NewItemPopup::Known(const std::string& item) {
    return engine::Contains(M::PP()->GetSeenUITutorials(), std::string(kKnownItemPrefix) + item);
}
