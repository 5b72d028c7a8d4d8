/*
 * Runs a headless engine frame by frame and feeds it input as a player would. Input is posted as
 * reports, after which frames run so that the game takes notice; waiting goes through the same
 * `RunFrames`. To tap an object, its point on the screen is found through its canvas or a camera,
 * a raycast checks what lies there, and only then is the pointer pressed and released.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"

namespace {

using namespace engine;

constexpr float kFrameSeconds = HeadlessHost::kFrameSeconds;

/// Where an object is on the screen, and the widget that a pointer there should meet, if any.
struct Place {
    Vec2 point;
    // The object itself on a canvas, the image that displays a camera's texture, or null when a
    // camera draws straight to the screen.
    Handle<Object> widget;
};

void Post(input::Report report) { Service<Input>().Post(std::move(report)); }

// The first collider in use decides, then the first renderer, and the object's position if it has
// neither.
Vec2 WorldMiddleOf(const Object& object) {
    for (const Handle<Collider>& collider : object.GetComponentsInChildren<Collider>()) {
        if (collider->IsActiveAndEnabled()) return collider->Bounds().Center();
    }
    const Handle<Renderer> renderer = object.GetComponentInChildren<Renderer>();
    return renderer ? renderer->Bounds().Center() : Vec2(object.Position());
}

// A camera that draws into a texture is visible only through an image showing that texture. The
// viewport point is scaled into the image: with the image from (100, 50) to (500, 250), the
// viewport point (0.25, 0.5) lands on (200, 150). Without such an image there is no place.
std::optional<Place> PlaceThrough(const Camera& camera, Vec2 world) {
    if (!camera.targetTexture) return Place{camera.WorldToScreenPoint({world, 0}), nullptr};
    for (const Handle<RawImage>& image : FindAllOfType<RawImage>()) {
        if (image->texture != camera.targetTexture) continue;
        const Rect shown = image->GetRectTransform()->ScreenBounds();
        return Place{shown.min + shown.Size() * Vec2(camera.WorldToViewportPoint({world, 0})), image->GetObject()};
    }
    return std::nullopt;
}

/// Nothing when no camera shows it, as for a minigame whose frame is closed.
std::optional<Place> FindPlace(Object& object) {
    if (const auto rect = object.GetComponent<RectTransform>(); rect && Canvas::RootOf(&object)) {
        return Place{rect->ScreenBounds().Center(), &object};
    }
    std::vector<Camera*> cameras = Service<RenderSystem>().Cameras();
    // The main camera is tried first, so it wins when several see the layer.
    if (const Handle<Camera> main = Camera::Main()) cameras.insert(cameras.begin(), main);
    for (const Camera* camera : cameras) {
        if (!camera->SeesLayer(object.Layer())) continue;
        if (const auto place = PlaceThrough(*camera, WorldMiddleOf(object))) return place;
    }
    return std::nullopt;
}

Place PlaceOf(Object* object) {
    if (!object) throw std::runtime_error("the object to be found on the screen does not exist");
    if (const std::optional<Place> place = FindPlace(*object)) return *place;
    throw std::runtime_error("no camera shows " + object->Path());
}

/// A part of a control counts as the control, and so does the picture behind its label.
bool Reaches(Object* hit, Object* widget) {
    // The check for null matters: two objects without any handler would otherwise count as the
    // same control.
    const Handle<Object> control = FindHandler<PointerHandler>(hit);
    return hit->IsWithin(widget) || (control && control == FindHandler<PointerHandler>(widget));
}

}  // namespace

Harness::Harness(std::function<void()> onStart) : _onStart(std::move(onStart)) { Start(); }

Harness::~Harness() { Stop(); }

// Each start makes a new host on the same folder, which is how the store outlives a restart. The
// callback comes last, when the screen size and the test content are in place.
void Harness::Start() {
    _host.emplace(_folder.Path());
    if (_screenSize) Screen::SetResolution(_screenSize->first, _screenSize->second, false);
    Files::AddRoot(Files::DataFolder() + "/../test_content");
    if (_onStart) _onStart();
}

void Harness::Stop() {
    // Records a failure without throwing, so it can also run from the destructor.
    const auto fail = [](const std::string& fault) { ADD_FAILURE() << "fault: " << fault; };
    for (const std::string& fault : Faults::Take()) fail(fault);
    // The list of faults goes with the engine, so those of the shutdown are caught as they happen.
    Runtime::FaultReported().Subscribe(this, fail);
    _host.reset();
}

void Harness::Restart() {
    // Tells the game that it is quitting while it still runs; `KillAndRestart` alone leaves this
    // out.
    _host->GetRuntime().NotifyQuit();
    KillAndRestart();
}

void Harness::KillAndRestart() {
    Stop();
    Start();
}

void Harness::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A slow frame is used once, and the exchange puts the normal length back for the next.
        _host->Frame(std::exchange(_nextFrameSeconds, kFrameSeconds));
        if (afterEachFrame) afterEachFrame();
    }
}

// Rounds to whole frames, so less than half a frame runs none.
void Harness::RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / kFrameSeconds)); }

float Harness::RunUntil(const std::function<bool()>& condition, float timeoutSeconds, const std::string& what) {
    // The condition is tested before the first frame, so one that already holds returns 0 and runs
    // nothing, and once more at the deadline before it throws. Time is counted in frames of normal
    // length, so a slowed frame counts like any other.
    for (int frames = 0;; ++frames) {
        const float seconds = float(frames) * kFrameSeconds;
        if (condition()) return seconds;
        if (seconds >= timeoutSeconds)
            throw std::runtime_error(fmt::format("waited {} s for {}", timeoutSeconds, what));
        RunFrames();
    }
}

Handle<Object> Harness::Find(const std::string& name) {
    const Handle<Object> object = FindByName(name);
    if (!object) throw std::runtime_error("no active object is named " + name);
    return object;
}

Vec2 Harness::ScreenPointOf(Object* object) { return PlaceOf(object).point; }

std::string Harness::WhyUntappable(Object* object) {
    if (!object) return "it does not exist";
    if (!object->IsActive()) return "it is not active";
    const std::optional<Place> place = FindPlace(*object);
    if (!place) return "no camera shows it";
    // Only the middle point is judged, so an object partly on the screen can still fail.
    if (!Rect{{}, Screen::Size()}.Contains(place->point)) return "it is off the screen";
    const Handle<Object> hit = EventSystem::Raycast(place->point);
    if (hit) return place->widget && Reaches(hit, place->widget) ? "" : "it is covered by " + hit->Path();
    // Nothing was hit. That rules out a canvas object that handles the pointer, but not a plain
    // picture or something seen through a camera, which need not take hits.
    const bool isControl = place->widget == object && FindHandler<PointerHandler>(object);
    return isControl ? "it is hidden or takes no hits" : "";
}

Vec2 Harness::ReachablePointOf(Object* object) {
    if (const std::string reason = WhyUntappable(object); !reason.empty()) {
        throw std::runtime_error(fmt::format("cannot tap {}: {}", object ? object->Path() : "the object", reason));
    }
    return ScreenPointOf(object);
}

void Harness::Tap(Object* object) { TapAt(ReachablePointOf(object)); }

// The press waits until it is noticed before the release is posted, so the two never fall into one
// frame.
void Harness::TapAt(Vec2 screenPoint) {
    PressAt(screenPoint);
    Release();
}

void Harness::MovePointer(Vec2 screenPoint) {
    ++_pointerEvents;
    Post(input::PointerMove{screenPoint});
    RunFrames();
}

void Harness::PressAt(Vec2 screenPoint) {
    ++_pointerEvents;
    // The move comes first, so that the press lands on this point and not where the pointer was.
    // Both reports count as one pointer event.
    Post(input::PointerMove{screenPoint});
    Post(input::PointerButton{true});
    // Runs frames until the engine reports the button as held; if it already is, none runs.
    RunUntil([] { return Service<Input>().Mouse().held; });
}

void Harness::Release() {
    ++_pointerEvents;
    Post(input::PointerButton{false});
    RunFrames();
}

void Harness::Drag(Vec2 from, Vec2 to, float seconds) {
    PressAt(from);
    // At least one move is made even for 0 seconds. The last step has the fraction 1, so the drag
    // ends exactly at `to`.
    const int steps = std::max(1, RoundToInt(seconds / kFrameSeconds));
    for (int step = 1; step <= steps; ++step) MovePointer(Lerp(from, to, float(step) / float(steps)));
    Release();
}

void Harness::Drag(Object* from, Object* to, float seconds) {
    // Only the start has to be reachable; the target may be covered, but some camera or canvas
    // must show it.
    Drag(ReachablePointOf(from), ScreenPointOf(to), seconds);
}

void Harness::Scroll(Vec2 notches) {
    ++_pointerEvents;
    Post(input::Scroll{notches});
    RunFrames();
}

// Down and up get a frame each, so the game can see the key held.
void Harness::PressKey(Key key) {
    HoldKey(key, true);
    HoldKey(key, false);
}

void Harness::HoldKey(Key key, bool down) {
    Post(input::KeyChange{key, down});
    RunFrames();
}

void Harness::Type(const std::string& text) {
    Post(input::Text{text});
    RunFrames();
}

void Harness::SetScreenSize(int width, int height) {
    // Remembered for `Start`, since a new host knows nothing of the size set on the old one.
    _screenSize.emplace(width, height);
    Screen::SetResolution(width, height, false);
    RunFrames();
}

std::string Harness::Screenshot(const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::weakly_canonical(Files::DataFolder()).parent_path() / "screenshots" / (name + ".png");
    // Made from the file's own parent, so a name such as "shop/open" gets its subfolder too.
    std::filesystem::create_directories(file.parent_path());
    SavePng(Draw(), file);
    return file;
}
