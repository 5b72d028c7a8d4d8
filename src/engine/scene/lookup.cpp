/*
 * Searches the loaded scenes by name, tag or type. Searches by name and tag share one depth-first
 * walk from the roots of each scene, where the visitor's return value decides whether to go on;
 * the search by type is handed to World.
 */
#include "engine/scene/lookup.h"

#include "engine/base/service.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// An inactive object is skipped with everything below it. True means that the visitor has stopped
// the walk, and it passes up through every level.
template <class Visitor>
bool VisitActive(const std::vector<Object*>& objects, const Visitor& visit) {
    for (Object* object : objects) {
        if (object->IsActive() && (visit(object) || VisitActive(object->ChildrenView(), visit))) return true;
    }
    return false;
}

/// Visits every active object until the visitor returns true.
template <class Visitor>
void VisitAllActive(const Visitor& visit, const Scene* leftOut = nullptr) {
    for (const auto& scene : Service<World>().AllScenes()) {
        if (&*scene != leftOut && VisitActive(scene->RootsView(), visit)) return;
    }
}

}  // namespace

std::vector<Component*> detail::FindAll(const std::type_info& type, Caster cast, Inactive inactive) {
    return Service<World>().FindAll(type, cast, inactive);
}

Handle<Object> FindByName(std::string_view name) { return FindByNameOutside(nullptr, name); }

Handle<Object> FindByNameOutside(const Scene* scene, std::string_view name) {
    const size_t slash = name.find('/');
    Handle<Object> found;
    VisitAllActive(
        [&](Object* object) {
            // For "Panel/Title", slash is 5: the object must be named "Panel" and Find gets
            // "Title". Without a slash, substr takes the whole name.
            if (object->Name() != name.substr(0, slash)) return false;
            Object* candidate = slash == name.npos ? object : object->Find(name.substr(slash + 1)).Get();
            // Find also goes through inactive objects, so the result is checked again. If it
            // fails, the walk goes on to the next object of that name.
            if (candidate && candidate->IsActive()) found = candidate;
            return found != nullptr;
        },
        scene);
    return found;
}

Handle<Object> FindByTag(std::string_view tag) {
    const std::vector<Handle<Object>> all = FindAllByTag(tag);
    return all.empty() ? Handle<Object>() : all.front();
}

std::vector<Handle<Object>> FindAllByTag(std::string_view tag) {
    std::vector<Handle<Object>> found;
    VisitAllActive([&](Object* object) {
        if (object->Tag() == tag) found.push_back(object);
        return false;
    });
    return found;
}

}  // namespace engine
