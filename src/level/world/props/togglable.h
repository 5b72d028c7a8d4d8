#pragma once

#include "engine/engine.h"

/// A scene object that level scripts switch by name. This kind shows one of its children at a time.
class Togglable : public engine::Component {
public:
    void Init() { Reset(); }

    /// Shows the child of that name, or with no name the next one.
    virtual void Toggle(const std::string& newState);
    virtual void Reset();

    /// The index of the child shown.
    int state = 0;
};

/// Switches its own object: on for any number but 0, over with no state.
class SimpleTogglable : public Togglable {
public:
    void Describe(engine::Fields& fields) override;
    void Toggle(const std::string& newState) override;
    void Reset() override;

    bool initState = true;
};

/// Switches a list of other objects: on for "1", off for any other number.
class ObjectTogglable : public Togglable {
public:
    void Describe(engine::Fields& fields) override;
    void Toggle(const std::string& newState) override;

    std::vector<Handle<engine::Object>> objectsToToggle;
};
