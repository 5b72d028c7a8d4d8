/*
 * Builds live objects from blueprints in two passes. Build first creates every object and
 * component and queues the components in `_unread`; ReadFields then fills their fields, because a
 * reference may lead to anything in the tree, including what is built last. While a field is read,
 * `_holder` and `_scope` say whose it is and which file wrote it, and the Resolve methods that the
 * field types call back depend on both.
 */
#include "engine/scene/loading/tree_loader.h"

#include <fmt/core.h>

#include "engine/base/service.h"
#include "engine/scene/field_codecs.h"
#include "engine/scene/loading/template_cache.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// "CircleCollider#2" is the second of its class.
std::pair<std::string, int> ClassAndOrdinal(std::string_view key) {
    const std::vector<std::string> pieces = Split(key, '#');
    // Without a number, or with one that does not parse, the first is meant.
    return {pieces[0], pieces.size() > 1 ? ParseInt(pieces[1]).value_or(1) : 1};
}

template <class T>
T As(const Json& json) {
    T value{};
    ReadValue(json, value);
    return value;
}

void SetProperty(Object& object, std::string_view name, const Json& value) {
    if (name == "tag") {
        object.SetTag(value.AsString());
    } else if (name == "layer") {
        const int layer = value.IsString() ? Layers::FromName(value.AsString()) : value.AsInt();
        if (Layers::Mask(layer) == 0) value.Fail("there is no layer " + value.Dump());
        object.SetLayer(layer);
    } else if (name == "active") {
        Service<World>().SetActiveWhileAsleep(object, value.AsBool());
    } else if (name == "position") {
        object.SetLocalPosition(As<Vec3>(value));
    } else if (name == "rotation") {
        object.SetLocalRotation(value.AsFloat());
    } else {
        // Whatever name has no branch above ends up here, so a new entry in kProperties needs a
        // branch of its own. A single number stands in for the list of two.
        object.SetLocalScale(value.IsNumber() ? Vec2(value.AsFloat()) : As<Vec2>(value));
    }
}

// Held as a service and not in the loader, so that the static setter reaches loaders created
// later.
struct BrokenFieldsOnLoad {
    bool report = false;
};

Object* NamedIn(Object* root, const std::string& name) {
    if (!root) return nullptr;
    Object* below = root->FindDescendant(name);
    // A descendant of that name wins over the root; the root is the answer only when nothing below
    // it matches.
    return below || root->Name() != name ? below : root;
}

}  // namespace

Scene* TreeLoader::LoadScene(std::string name, const std::string& file) {
    Blueprint* blueprint = _reader.ReadScene(file);
    if (!blueprint) return nullptr;
    Scene* scene = Service<World>().AddScene(std::move(name));
    // The blueprint of the scene itself gets no object; it only holds the roots. They are not
    // woken here, as those of a template are.
    for (Blueprint* root : blueprint->children) _roots.push_back(Build(*root, nullptr, scene));
    ReadFields();
    return scene;
}

Object* TreeLoader::LoadTemplate(const std::string& path) {
    Blueprint* blueprint = _reader.ReadTemplate(path);
    if (!blueprint) return nullptr;
    _roots = {Build(*blueprint, nullptr, nullptr)};
    // Must come before ReadFields: a template that refers to itself, or to one that refers back,
    // finds this root in the cache instead of loading the file again without end.
    Service<TemplateCache>().Adopt(path, _roots.front());
    ReadFields();
    Service<World>().Wake(_roots);
    return _roots.front();
}

Object* TreeLoader::Build(Blueprint& blueprint, Object* parent, Scene* scene) {
    World& world = Service<World>();
    // `built` is what later leads "~" and "#name" from a file's scope to the live object.
    Object* object = blueprint.built = world.AddObject(blueprint.name, parent, scene);
    for (const auto& property : blueprint.properties) {
        InFile(*property.second.scope, [&] { SetProperty(*object, property.first, *property.second.json); });
    }
    for (const Blueprint::Component& component : blueprint.components) {
        InFile(*component.origin.scope, [&] {
            const ComponentFactory factory = Service<Registry>().Find(ClassAndOrdinal(component.key).first);
            if (!factory) component.origin.json->Fail(fmt::format("unknown component \"{}\"", component.key));
            // Stores a pointer into the blueprint, so its component list must not change after
            // Build.
            _unread.push_back({world.AddComponent(*object, factory), &component});
        });
    }
    for (Blueprint* child : blueprint.children) Build(*child, object, nullptr);
    return object;
}

void TreeLoader::ReportBrokenFieldsOnLoad(bool report) { Service<BrokenFieldsOnLoad>().report = report; }

void TreeLoader::ReadFields() {
    // A reference to another template may start a load in the middle of this loop. That one uses a
    // TreeLoader of its own and leaves this `_unread` alone.
    for (const auto& [component, blueprint] : _unread) ReadFields(*component, *blueprint);
    if (Service<BrokenFieldsOnLoad>().report) ReportBrokenFields();
}

void TreeLoader::ReportBrokenFields() const {
    for (const auto& [component, blueprint] : _unread) {
        ReportBrokenFieldsTo(*component, [blueprint](std::string message) {
            ReportContentError(ContentError(std::move(message), blueprint->origin.json->Line()),
                               *blueprint->origin.scope);
        });
    }
}

void TreeLoader::ReadFields(Component& component, const Blueprint::Component& blueprint) {
    Fields fields;
    component.Describe(fields);
    _holder = component.GetObject();

    bool allRead = true;
    for (const auto& entry : blueprint.fields) {
        const std::string& name = entry.first;
        const Json& value = *entry.second.json;
        // Set for each field, since the merged fields of one component may come from several
        // files, and references are relative to the file that wrote them.
        _scope = entry.second.scope;
        allRead &= InFile(*_scope, [&] {
            if (const Field field = fields.Find(name)) return field.type->read(field.value, value, *this);
            // "enabled" is not a described field, so it is handled only after the lookup has
            // failed.
            if (name != "enabled") value.Fail(fmt::format("{} has no field \"{}\"", blueprint.key, name));
            Service<World>().SetEnabledWhileAsleep(component, value.AsBool());
        });
    }
    // A reference that failed to resolve is still empty and would be reported a second time below.
    if (!allRead) return;

    std::vector<std::string> unset;
    for (const Field& field : fields.All()) {
        if (!field.isOptional && field.type->isEmptyReference(field.value)) unset.emplace_back(field.name);
    }
    if (unset.empty()) return;
    const std::string message = fmt::format("{} on {} needs {}", blueprint.key, _holder->Path(), Join(unset, ", "));
    ReportContentError(ContentError(message, blueprint.origin.json->Line()), *blueprint.origin.scope);
}

Object* TreeLoader::ResolveObject(const Json& reference) {
    const std::string& text = reference.AsString();
    // In "../Door:Lock" the part before the colon leads to the object. Without a colon, find gives
    // npos and the whole text is used.
    Object* object = Follow(text.substr(0, text.find(':')));
    if (!object) reference.Fail(fmt::format("the reference \"{}\" on {} leads nowhere", text, _holder->Path()));
    return object;
}

Component* TreeLoader::ResolveComponent(const Json& reference, Caster cast, const std::type_info& type) {
    const Object* object = ResolveObject(reference);
    const std::string& text = reference.AsString();
    const size_t colon = text.find(':');
    // With no class name, any component that passes the cast will do, and the first is taken.
    auto [className, ordinal] = ClassAndOrdinal(colon == text.npos ? "" : text.substr(colon + 1));

    for (Component* component : World::ComponentsOf(*object)) {
        const bool isNamed = className.empty() || Service<Registry>().NameOf(*component) == className;
        // The count goes down only for components that match: for "CircleCollider#2" the first
        // match makes it 1, the second makes it 0 and is returned.
        if (isNamed && cast(component) && --ordinal == 0) return component;
    }
    reference.Fail(fmt::format("\"{}\" on {} leads to no {}", text, _holder->Path(), ClassName(type)));
}

Object* TreeLoader::Follow(const std::string& path) {
    if (path.starts_with('@')) {
        TemplateCache& templates = Service<TemplateCache>();
        Object* root = templates.Load(path.substr(1));
        // A template that content refers to must survive ReleaseUnkept, or the reference would
        // turn null.
        templates.Keep(root);
        return root;
    }

    // The search starts at 1 so that a leading slash stays with the root's name: "/Room/Door"
    // splits into "/Room" and "/Door".
    const size_t slash = std::min(path.find('/', 1), path.size());
    const std::string first = path.substr(0, slash);
    Object* start = nullptr;
    if (first == "." || first == "..") {
        start = _holder->Find(first);
    } else if (first == "~") {
        // The root of the template use that wrote the value, so each use finds its own parts. A
        // scene file has no such root, and the reference leads nowhere.
        start = _scope->root ? _scope->root->built : nullptr;
    } else if (first.starts_with('#')) {
        start = FindNamed(first.substr(1));
    } else if (first.starts_with('/')) {
        // Only roots built by this loader are candidates.
        const auto root =
            std::find_if(_roots.begin(), _roots.end(), [&](Object* each) { return '/' + each->Name() == first; });
        start = root == _roots.end() ? nullptr : *root;
    }
    return start ? start->Find(path.substr(slash)).Get() : nullptr;
}

Object* TreeLoader::FindNamed(const std::string& name) const {
    // Looks in the innermost template first and then in those that use it, so a name inside a
    // template is preferred to the same name elsewhere. The scene's scope has no root and ends the
    // loop; the search then goes on through all roots.
    for (const FileScope* scope = _scope; scope && scope->root; scope = scope->user) {
        if (Object* found = NamedIn(scope->root->built, name)) return found;
    }
    for (Object* root : _roots) {
        if (root->Name() == name) return root;
        if (Object* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
}

}  // namespace engine
