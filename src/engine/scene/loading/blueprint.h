#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace engine {

class Object;
struct Blueprint;

/// One use of one file. References and messages are relative to it.
struct FileScope {
    std::string file;
    /// Null for a scene.
    Blueprint* root = nullptr;
    const FileScope* user = nullptr;
};

/// A value, with the file that it was written in.
struct Written {
    const Json* json = nullptr;
    const FileScope* scope = nullptr;
};

/// What an object is to be once its templates and overrides are merged: of each key and field, the last value written.
struct Blueprint {
    struct Component {
        /// The registered name, perhaps with "#2" after it.
        std::string key;
        Written origin;
        std::vector<std::pair<std::string, Written>> fields;
    };

    std::string name;
    std::vector<std::pair<std::string, Written>> properties;
    std::vector<Component> components;
    std::vector<Blueprint*> children;
    Blueprint* parent = nullptr;
    Object* built = nullptr;
};

/// Merges scene and template files into blueprints, which live as long as it does. Mistakes are reported as faults.
class BlueprintReader {
public:
    /// The scene's roots are the children of the result. Null when the file cannot be read.
    Blueprint* ReadScene(const std::string& file);
    /// Null when the file cannot be read or is abstract.
    Blueprint* ReadTemplate(const std::string& path);

private:
    void Apply(Blueprint& blueprint, const Json& json, const FileScope& scope);
    void ApplyKey(Blueprint& blueprint, const std::string& key, const Json& value, const FileScope& scope);
    void ApplyTemplate(Blueprint& blueprint, const Json& path, const Json* arguments, const FileScope* user);
    void ApplyComponent(Blueprint& blueprint, const std::string& key, const Json& fields, const FileScope& scope);
    void ApplyOverride(Blueprint& blueprint, const std::string& path, const Json& change, const FileScope& scope);
    void AddChildren(Blueprint& parent, const Json& children, const FileScope& scope);
    const Json* Document(const std::string& file);

    std::deque<Blueprint> _blueprints;
    std::deque<FileScope> _scopes;
    std::map<std::string, std::optional<Json>> _documents;
    std::deque<Json> _filledIn;
};

void ReportContentError(const ContentError& error, const FileScope& scope);

/// Runs `step`, and reports a ContentError out of it as a fault in that file. Tells whether it went well.
template <class Step>
bool InFile(const FileScope& scope, const Step& step) {
    try {
        step();
        return true;
    } catch (const ContentError& error) {
        ReportContentError(error, scope);
        return false;
    }
}

}  // namespace engine
