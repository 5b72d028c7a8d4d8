/*
 * Prepares the engine for a test and steps it by hand, with a fixed seed so that random choices
 * repeat from run to run.
 */
#include "support/runtime_test.h"

RuntimeTest::RuntimeTest() {
    engine::Random::Seed(1);
    engine::Files::AddRoot(engine::Files::DataFolder() + "/../test_content");
}

RuntimeTest::~RuntimeTest() {
    for (const std::string& fault : engine::Faults::Take()) ADD_FAILURE() << "fault: " << fault;
}

void RuntimeTest::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) runtime.Frame(kStep);
}

// Rounds to whole frames: 0.5 seconds is 30 of them.
void RuntimeTest::RunSeconds(float seconds) { RunFrames(engine::RoundToInt(seconds / kStep)); }

Handle<engine::Scene> RuntimeTest::LoadObjects(const std::string& objects) {
    engine::Files::Override("scenes/test.json", "{\"objects\": [" + objects + "]}");
    return engine::Scenes::Load("test");
}
