/*
 * Keeps one loaded object tree per template path, loads missing ones through a TreeLoader, and
 * destroys them on release.
 */
#include "engine/scene/loading/template_cache.h"

#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/base/service.h"
#include "engine/scene/loading/tree_loader.h"
#include "engine/scene/world.h"

namespace engine {

std::string TemplateCache::FileOf(std::string_view path) { return fmt::format("templates/{}.json", path); }

Object* TemplateCache::Load(std::string_view path) {
    const auto found = _templates.find(path);
    // A root that has been destroyed reads as null, and its template is then loaded anew.
    if (found != _templates.end() && found->second.root) return found->second.root;
    // The loader calls Adopt itself, so nothing is stored here.
    return Files::Exists(FileOf(path)) ? TreeLoader().LoadTemplate(std::string(path)) : nullptr;
}

// An entry that exists already retains its `kept` mark.
void TemplateCache::Adopt(std::string_view path, Object* root) { _templates[std::string(path)].root = root; }

void TemplateCache::Keep(const Object* partOfTemplate) {
    if (!partOfTemplate) return;
    // Any object inside a template marks the whole template.
    for (auto& [path, entry] : _templates) entry.kept |= partOfTemplate->IsWithin(entry.root);
}

void TemplateCache::Release(bool keptOnesToo) {
    std::erase_if(_templates, [keptOnesToo](const auto& named) {
        const Entry& entry = named.second;
        if (entry.kept && !keptOnesToo) return false;
        if (entry.root) Service<World>().DestroyAsleep(*entry.root);
        return true;
    });
}

}  // namespace engine
