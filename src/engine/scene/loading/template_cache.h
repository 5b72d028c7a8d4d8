#pragma once

#include <map>
#include <string>

#include "engine/scene/object.h"

namespace engine {

/// Owns the loaded templates.
class TemplateCache {
public:
    static std::string FileOf(std::string_view path);

    Object* Load(std::string_view path);
    /// Called by the loader before it reads fields, so that templates can refer to each other.
    void Adopt(std::string_view path, Object* root);
    void Keep(const Object* partOfTemplate);

    void ReleaseUnkept() { Release(false); }
    void ReleaseAll() { Release(true); }

private:
    struct Entry {
        Handle<Object> root;
        bool kept = false;
    };

    void Release(bool keptOnesToo);

    std::map<std::string, Entry, std::less<>> _templates;
};

}  // namespace engine
