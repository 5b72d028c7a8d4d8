#include <cstdlib>

#include "engine/engine.h"
#include "engine/host/desktop_host.h"

namespace {

using namespace engine;

/// What the showcase scene cannot do with the engine's own components.
class Stagehand : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Method("SetTimeScale", this, &Stagehand::SetTimeScale);
        fields.Method("Say", this, &Stagehand::Say);
    }

private:
    void SetTimeScale(float scale) { Time::SetScale(scale); }
    void Say(const std::string& news) { Log::Info(fmt::format("{} at time scale {}", news, Time::Scale())); }
};

}  // namespace

/// Shows most of what the engine can do on one screen, without the game.
int main() try {
    RunOnDesktop("Engine showcase", [] {
        Service<Registry>().Add<Stagehand>("Stagehand");
        Files::AddRoot(Files::DataFolder() + "/../test_content");
        if (!Scenes::Load("showcase")) throw std::runtime_error("the showcase scene is missing or broken");
    });
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    Log::Error(error.what());
    return EXIT_FAILURE;
}
