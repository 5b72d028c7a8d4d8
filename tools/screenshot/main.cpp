/*
 * Turns a command line of steps into PNG pictures of a scene, running the engine without a window.
 * main walks the words in order and hands them to one Studio, so every step acts on the state the
 * earlier ones left behind: loaded scenes, screen size, elapsed frames. Frames advance only inside
 * steps that run them, namely waiting, clicking and saving. A step that cannot be carried out
 * throws, which ends the run with an error, while pictures saved before it stay.
 */
#include <cstdlib>
#include <iostream>

#include "engine/engine.h"
#include "engine/host/headless_host.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/widgets/canvas.h"

#include "app/register_components.h"

namespace {

using namespace engine;

constexpr std::string_view kUsage = R"(usage: screenshot STEP...
Runs the steps in order, with no window and an empty store. Faults are printed, and make it fail in the end.
  size WIDTHxHEIGHT   the screen's size; 1280x720 at first
  scene NAME          loads a scene; "scene boot" starts the game
  template PATH       copies a template, onto a canvas if it is a widget
  wait SECONDS
  click X,Y           in the picture's pixels, from its upper left corner
  show NAME           activates the first object of that name, or
  hide NAME           deactivates it
  call NAME:METHOD    calls a described method there; NAME:METHOD:TEXT hands it a text
  FILE.png            draws the screen, through a plain camera if there is none
)";

constexpr Color kBackdrop = Color::FromBytes(204, 194, 178);
constexpr int kSettlingFrames = 2;

// "1280x720" split at 'x' gives (1280, 720). Checking the count as well as both numbers rejects
// "5", where front and back are the same part, and "1x2x3", whose middle part would otherwise be
// dropped silently.
Vec2 ReadPair(const std::string& text, char separator) {
    const std::vector<std::string> parts = Split(text, separator);
    const std::optional<int> first = ParseInt(parts.front());
    const std::optional<int> second = ParseInt(parts.back());
    if (parts.size() != 2 || !first || !second) throw std::runtime_error("cannot read " + text);
    return Vec2(*first, *second);
}

// Returns the first match, scene by scene and root by root, testing a root before its descendants.
// Throws rather than returning an empty handle, so callers use the result unchecked.
Handle<Object> FindAnywhere(const std::string& name) {
    for (const Handle<Scene>& scene : Scenes::All()) {
        for (const Handle<Object>& root : scene->Roots()) {
            if (const Handle<Object> found = root->Name() == name ? root : root->FindDescendant(name)) return found;
        }
    }
    throw std::runtime_error("no object is named " + name);
}

class Studio {
public:
    Studio() { RegisterGameComponents(Service<Registry>()); }

    void Do(const std::string& step, const std::string& value) {
        if (step == "size") {
            const Vec2 size = ReadPair(value, 'x');
            Screen::SetResolution(int(size.x), int(size.y), false);
        } else if (step == "scene") {
            if (!Scenes::Load(value)) throw std::runtime_error("there is no scene " + value);
        } else if (step == "template") {
            Copy(value);
        } else if (step == "wait") {
            const std::optional<float> seconds = ParseFloat(value);
            if (!seconds) throw std::runtime_error("cannot read " + value);
            // Time passes in whole frames of fixed length, so the wait is rounded to a frame
            // count; zero or a negative number runs none.
            Run(RoundToInt(*seconds / HeadlessHost::kFrameSeconds));
        } else if (step == "click") {
            Click(ReadPair(value, ','));
        } else if (step == "show" || step == "hide") {
            FindAnywhere(value)->SetActive(step == "show");
        } else if (step == "call") {
            Call(Split(value, ':'));
        } else {
            throw std::runtime_error("there is no step " + step);
        }
    }

    void Save(const std::string& file) {
        // A camera made here stays in the scene, so later pictures in the same run reuse it.
        if (!FindOfType<Camera>()) {
            const Handle<Object> camera = Object::Create("Camera");
            camera->SetTag("MainCamera");
            camera->SetPosition({0, 0, -10});
            camera->AddComponent<Camera>()->backgroundColor = kBackdrop;
        }
        Run(kSettlingFrames);
        SavePng(_host.Draw(), file);
    }

private:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _host.Frame();
    }

    static void Copy(const std::string& path) {
        const Handle<Object> original = Templates::Load(path);
        if (!original) throw std::runtime_error("there is no template " + path);
        if (!Scenes::Active()) Scenes::CreateEmpty("screenshot");
        // Stays empty for a template without a RectTransform, which then becomes a root.
        Handle<Object> parent;
        if (original->GetComponent<RectTransform>()) {
            parent = Object::Create("Canvas");
            parent->AddComponent<CanvasScaler>();
            parent->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
        }
        const Handle<Object> copy = Instantiate(original, parent);
        // Keeps the template's own name on the copy, so that later show, hide and call steps can
        // find it by that name.
        copy->SetName(original->Name());
        copy->SetActive(true);
    }

    void Click(Vec2 pixel) {
        Input& devices = Service<Input>();
        // Flips y, since input counts from the bottom edge: on a 720 high screen, 100,20 is posted
        // as (100, 700). The height is the current one, so a size step must come before the clicks
        // that rely on it.
        devices.Post(input::PointerMove{{pixel.x, Screen::Size().y - pixel.y}});
        devices.Post(input::PointerButton{true});
        devices.Post(input::PointerButton{false});
        while (devices.HasPendingReports()) _host.Frame();
    }

    static void Call(const std::vector<std::string>& parts) {
        const Argument argument{parts.size() > 2 ? Json(parts[2]) : Json(), nullptr};
        // The count is tested first, so a value without a colon never reaches parts[1].
        if (parts.size() < 2 || !FindAnywhere(parts[0])->CallMethod(parts[1], argument)) {
            throw std::runtime_error("there is no method " + Join(parts, ":"));
        }
    }

    // Must be declared before _host, which is built from its path and, being destroyed first,
    // never outlives the folder.
    TemporaryFolder _store;
    HeadlessHost _host{_store.Path()};
};

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || !words.back().ends_with(".png")) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    Studio studio;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].ends_with(".png")) {
            studio.Save(words[i]);
        } else {
            // The last word is known to end in .png, so any other word has a successor and i + 1
            // stays in range.
            studio.Do(words[i], words[i + 1]);
            ++i;
        }
    }
    // Faults gathered along the way don't stop the steps, but they turn the exit code into a
    // failure even when all pictures were written.
    return Faults::Take().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return EXIT_FAILURE;
}
