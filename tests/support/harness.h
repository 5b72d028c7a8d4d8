#pragma once

#include <filesystem>
#include <functional>

#include "engine/engine.h"
#include "engine/host/headless_host.h"
#include "engine/input/controls.h"

/// Runs the engine headless, with a store of its own and a seeded random source, and works it as a player would.
///
/// The test fails if it leaves an engine fault untaken. What a player could not do, such as tapping something that is
/// covered or waiting for something that never comes, throws and so ends the test.
class Harness : public engine::Tracked {
public:
    /// `onStart` runs whenever the engine has started: the place to register components and load the first scene.
    explicit Harness(std::function<void()> onStart = {});
    ~Harness() override;

    engine::HeadlessHost& Host() { return *_host; }
    const std::filesystem::path& DataFolder() const { return _folder.Path(); }
    /// Quits and starts again with the same store.
    void Restart();
    /// The same, but with no chance for the game to tidy up.
    void KillAndRestart();

    // Time
    void RunFrames(int frames = 1);
    /// The next frame takes that long, as on a busy machine.
    void TakeNextFrameSlowly(float seconds) { _nextFrameSeconds = seconds; }
    /// Called after each frame that the harness runs, whoever asked for it: the place to act on a moment that a
    /// longer wait would pass over.
    std::function<void()> afterEachFrame;
    /// Real seconds, so it also runs through a pause.
    void RunSeconds(float seconds);
    /// Returns the seconds that it took.
    float RunUntil(const std::function<bool()>& condition, float timeoutSeconds = 60,
                   const std::string& what = "the condition");

    // Finding things
    /// The active object of that name or "Parent/Child" path.
    static Handle<engine::Object> Find(const std::string& name);
    template <class T>
    static Handle<T> Find(const std::string& name) {
        return Find(name)->GetComponent<T>();
    }
    /// The middle of its rectangle, collider or picture, in screen pixels.
    static Vec2 ScreenPointOf(engine::Object* object);
    /// Why a tap would not reach it; empty when it would.
    static std::string WhyUntappable(engine::Object* object);
    /// Where a tap reaches the object; throws why none does.
    static Vec2 ReachablePointOf(engine::Object* object);

    // The pointer. Each of these runs the few frames that the game needs to notice.
    void Tap(engine::Object* object);
    void Tap(const engine::Component* component) { Tap(component ? component->GetObject() : nullptr); }
    void Tap(const std::string& name) { Tap(Find(name)); }
    void TapAt(Vec2 screenPoint);
    void MovePointer(Vec2 screenPoint);
    /// How many moves, presses and releases of the pointer the test has made.
    int PointerEvents() const { return _pointerEvents; }
    void PressAt(Vec2 screenPoint);
    void Release();
    void Drag(Vec2 from, Vec2 to, float seconds = 0.3f);
    void Drag(engine::Object* from, engine::Object* to, float seconds = 0.3f);
    void Scroll(Vec2 notches);

    // The keyboard
    void PressKey(engine::Key key);
    void HoldKey(engine::Key key, bool down);
    void Type(const std::string& text);

    // The screen
    /// Kept through restarts, as a window keeps its size while the game in it starts again.
    void SetScreenSize(int width, int height);
    engine::Bitmap Draw() { return _host->Draw(); }
    /// Writes screenshots/NAME.png in the build folder, and returns its path.
    std::string Screenshot(const std::string& name);

private:
    void Start();
    void Stop();

    std::function<void()> _onStart;
    engine::TemporaryFolder _folder;
    std::optional<engine::HeadlessHost> _host;
    int _pointerEvents = 0;
    std::optional<std::pair<int, int>> _screenSize;
    float _nextFrameSeconds = engine::HeadlessHost::kFrameSeconds;
};
