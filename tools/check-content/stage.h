#pragma once

#include "content.h"

/// The objects that a level's rows may name: those of its location's scene and of its level object, inactive ones
/// too, by name. The first of a name counts, as in the game.
class StageObjects {
public:
    void Add(engine::Object* root);
    engine::Object* Find(const std::string& name) const;
    template <class T>
    T* FindWith(const std::string& name) const {
        engine::Object* object = Find(name);
        return object ? object->GetComponent<T>().Get() : nullptr;
    }
    template <class T>
    bool HasTagWith(const std::string& tag) const {
        return std::ranges::any_of(
            _objects, [&](const engine::Object* object) { return object->Tag() == tag && object->GetComponent<T>(); });
    }
    const std::vector<engine::Object*>& All() const { return _objects; }

private:
    std::vector<engine::Object*> _objects;
    std::map<std::string, engine::Object*, std::less<>> _byName;
};

/// The line of a JSON file on which an object of that name is written, or 0.
int LineOfObject(const fs::path& file, const std::string& name);
