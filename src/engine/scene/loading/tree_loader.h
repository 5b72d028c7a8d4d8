#pragma once

#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/loading/blueprint.h"

namespace engine {

class Scene;

/// Builds the objects of one scene or template. All objects and components exist before any field is read, so
/// references can point anywhere. Mistakes are reported as faults, and the rest is still built.
class TreeLoader final : private FieldReader {
public:
    /// For tools that check content: from then on, every component that is loaded reports its broken fields
    /// (Component::ReportBrokenFields) as faults at the place where it is written, before its scene wakes.
    static void ReportBrokenFieldsOnLoad(bool report);

    /// The scene's objects are left asleep. Null when the file cannot be read.
    Scene* LoadScene(std::string name, const std::string& file);
    Object* LoadTemplate(const std::string& path);

private:
    struct Unread {
        Component* component;
        const Blueprint::Component* blueprint;
    };

    Object* Build(Blueprint& blueprint, Object* parent, Scene* scene);
    void ReadFields();
    void ReadFields(Component& component, const Blueprint::Component& blueprint);
    void ReportBrokenFields() const;

    Object* ResolveObject(const Json& reference) override;
    Component* ResolveComponent(const Json& reference, Caster cast, const std::type_info& type) override;
    Object* Follow(const std::string& path);
    Object* FindNamed(const std::string& name) const;

    BlueprintReader _reader;
    std::vector<Object*> _roots;
    std::vector<Unread> _unread;

    // Where the field that is being read stands
    Object* _holder = nullptr;
    const FileScope* _scope = nullptr;
};

}  // namespace engine
