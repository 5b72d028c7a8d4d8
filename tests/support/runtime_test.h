#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"

/// A fresh engine with no host, stepped by hand. The test fails if it leaves a fault untaken.
/// It is Tracked, so it can own callbacks.
class RuntimeTest : public testing::Test, public engine::Tracked {
protected:
    static constexpr float kStep = 1.f / 60;

    RuntimeTest();
    ~RuntimeTest() override;

    void RunFrames(int frames = 1);
    void RunSeconds(float seconds);

    /// A component on a new, active object.
    template <class T>
    Handle<T> Make(std::string name = "Test") {
        return engine::Object::Create(std::move(name))->AddComponent<T>();
    }
    /// Loads a scene with these objects, given as the elements of a JSON list.
    Handle<engine::Scene> LoadObjects(const std::string& objects);

    engine::Runtime runtime;
};
