/*
 * Turns scene and template files into a tree of blueprints in which later writes replace earlier
 * ones. Apply merges one JSON object into a blueprint: its template first, which comes back to
 * Apply for the template's own document, then its own keys, then its overrides. Blueprints don't
 * copy values but point to the JSON and to the FileScope it came from, so documents, filled-in
 * copies and scopes stay in containers that never move their elements. Most steps run in an InFile
 * of their own, so a mistake costs that step and not the whole tree.
 */
#include "engine/scene/loading/blueprint.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/base/lists.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "engine/scene/loading/template_cache.h"

namespace engine {
namespace {

constexpr std::string_view kProperties[] = {"tag", "layer", "active", "position", "rotation", "scale"};
/// Read before the others, or not about the object at all.
constexpr std::string_view kHandledApart[] = {"template", "with", "parameters", "abstract", "overrides"};

// The new value goes to the end, so the list is ordered by the last write of each name.
void Write(std::vector<std::pair<std::string, Written>>& values, const std::string& name, Written value) {
    std::erase_if(values, [&](const auto& earlier) { return earlier.first == name; });
    values.emplace_back(name, value);
}

std::string Interpolate(std::string text, const Json& parameters) {
    if (!HasText(text, "${")) return text;
    for (const auto& [name, value] : parameters.Members()) {
        // Values that are not text go in as JSON: with count = 3, "Wave ${count}" becomes "Wave
        // 3". Parameters are replaced one after another, so a value that itself holds "${other}"
        // is filled in only if `other` comes later.
        text = ReplaceAll(text, "${" + name + "}", value.IsString() ? value.AsString() : value.Dump());
    }
    return text;
}

void FillIn(Json& json, const Json& parameters) {
    if (json.IsArray()) {
        for (Json& item : json.Items()) FillIn(item, parameters);
    } else if (json.IsObject()) {
        for (auto& [key, value] : json.Members()) {
            key = Interpolate(key, parameters);
            FillIn(value, parameters);
        }
    } else if (json.IsString() && HasText(json.AsString(), "$")) {
        // A copy, because `json` is overwritten below.
        const std::string text = json.AsString();
        const int line = json.Line();
        // A text that is nothing but "$speed" takes over the parameter with its type, so 3 stays a
        // number and a list stays a list. "${speed}" finds no parameter named "{speed}" here and
        // is interpolated into the text "3".
        const Json* whole = text.starts_with('$') ? parameters.Find(text.substr(1)) : nullptr;
        json = whole ? *whole : Json(Interpolate(text, parameters));
        // Keeps the line of the place that uses the parameter, so that errors point there and not
        // to where the value was defined.
        json.SetLine(line);
    }
}

Json Parameters(const Json& document, const Json* arguments) {
    // The document's own "parameters" serve both as the defaults and as the list of names that
    // arguments may set.
    Json parameters = document.Find("parameters") ? document.At("parameters") : Json::Object();
    if (!arguments) return parameters;
    for (const auto& [name, value] : arguments->Members()) {
        if (!parameters.Find(name)) value.Fail(fmt::format("the template has no parameter \"{}\"", name));
        parameters.Set(name, value);
    }
    return parameters;
}

// Depth first: with `atAnyDepth`, everything below one child is searched before the next child is
// looked at.
Blueprint* FindBelow(const Blueprint& blueprint, std::string_view name, bool atAnyDepth) {
    for (Blueprint* child : blueprint.children) {
        if (child->name == name) return child;
        if (Blueprint* found = atAnyDepth ? FindBelow(*child, name, true) : nullptr) return found;
    }
    return nullptr;
}

}  // namespace

void ReportContentError(const ContentError& error, const FileScope& scope) {
    std::string message = error.In(scope.file);
    // Walks outwards through the uses, so the message ends with the outermost file.
    for (const FileScope* user = scope.user; user; user = user->user) message += ", used by " + user->file;
    Faults::Report(std::move(message));
}

const Json* BlueprintReader::Document(const std::string& file) {
    // A file that could not be read stays in the map as an empty optional, so it is neither read
    // nor reported again. Map nodes don't move, so the returned pointer outlasts later insertions.
    const auto [document, isNew] = _documents.try_emplace(file);
    if (isNew) {
        InFile({file}, [&, &parsed = document->second] {
            std::optional<Json> json = Files::ReadJson(file);
            if (json && !json->IsObject()) json->Fail("expected an object");
            parsed = std::move(json);
        });
    }
    return document->second ? &*document->second : nullptr;
}

Blueprint* BlueprintReader::ReadScene(const std::string& file) {
    if (!Files::Exists(file)) Faults::Report(file + ": there is no such scene");
    const Json* document = Document(file);
    if (!document) return nullptr;
    const FileScope& scope = _scopes.emplace_back(FileScope{file});
    Blueprint& scene = _blueprints.emplace_back();
    // Only a mistake in the outer structure makes this false. AddChildren catches those within
    // each child, and the scene is still returned.
    const bool isScene = InFile(scope, [&] {
        document->AllowOnly({"objects"});
        AddChildren(scene, document->At("objects"), scope);
    });
    return isScene ? &scene : nullptr;
}

Blueprint* BlueprintReader::ReadTemplate(const std::string& path) {
    const std::string file = TemplateCache::FileOf(path);
    const Json* document = Document(file);
    // The mere presence of "abstract" counts, whatever its value. ApplyTemplate does not look at
    // it, so such a template can still serve as the base of others.
    if (!document || document->Find("abstract")) return nullptr;
    Blueprint& root = _blueprints.emplace_back();
    if (!InFile({file}, [&] { ApplyTemplate(root, path, nullptr, nullptr); })) return nullptr;
    return &root;
}

void BlueprintReader::Apply(Blueprint& blueprint, const Json& json, const FileScope& scope) {
    const std::vector<Json::Member>& keys = json.Members();
    // The order matters because the last write wins: the template lays the ground, the object's
    // own keys replace parts of it, and overrides come last since they need the children that both
    // have added.
    if (const Json* base = json.Find("template")) {
        InFile(scope, [&] { ApplyTemplate(blueprint, *base, json.Find("with"), &scope); });
    }
    for (const Json::Member& member : keys) {
        if (!Contains(kHandledApart, member.key))
            InFile(scope, [&] { ApplyKey(blueprint, member.key, member.value, scope); });
    }
    if (const Json* overrides = json.Find("overrides")) {
        for (const Json::Member& member : overrides->Members()) {
            InFile(scope, [&] { ApplyOverride(blueprint, member.key, member.value, scope); });
        }
    }
}

void BlueprintReader::ApplyKey(Blueprint& blueprint, const std::string& key, const Json& value,
                               const FileScope& scope) {
    if (key == "name") {
        blueprint.name = value.AsString();
    } else if (Contains(kProperties, key)) {
        Write(blueprint.properties, key, {&value, &scope});
    } else if (key == "rect") {
        ApplyComponent(blueprint, "RectTransform", value, scope);
    } else if (key == "components") {
        for (const auto& [type, fields] : value.Members()) ApplyComponent(blueprint, type, fields, scope);
    } else if (key == "children") {
        AddChildren(blueprint, value, scope);
    } else if (key == "index" && blueprint.parent) {
        // The blueprint leaves the list before the index is clamped, so the index counts the other
        // siblings. Of four children, one with index 9 is put at 3, the end of the remaining
        // three.
        std::vector<Blueprint*>& siblings = blueprint.parent->children;
        const int index = value.AsInt();
        RemoveFirst(siblings, &blueprint);
        siblings.insert(siblings.begin() + Clamp(index, 0, Count(siblings)), &blueprint);
    } else {
        value.Fail(fmt::format("unknown key \"{}\"", key));
    }
}

void BlueprintReader::ApplyTemplate(Blueprint& blueprint, const Json& path, const Json* arguments,
                                    const FileScope* user) {
    const std::string& name = path.AsString();
    const std::string file = TemplateCache::FileOf(name);
    // Follows the chain of uses outwards. A file that is already being applied further out would
    // otherwise be expanded without end.
    for (const FileScope* outer = user; outer; outer = outer->user) {
        if (outer->file == file) path.Fail(fmt::format("the template \"{}\" contains itself", name));
    }

    const Json* document = Document(file);
    if (!document) path.Fail(fmt::format("there is no readable template \"{}\"", name));
    if (const Json parameters = Parameters(*document, arguments); !parameters.Members().empty()) {
        // Filling in changes the JSON, so each use with parameters gets its own copy, and the
        // cached document stays ready for other arguments.
        FillIn(_filledIn.emplace_back(*document), parameters);
        document = &_filledIn.back();
    }

    // Every use gets its own scope, even of the same file, because `root` ties references such as
    // "~" to this one object. From here on mistakes are reported in the template's file; those
    // above belong to its user.
    const FileScope& scope = _scopes.emplace_back(FileScope{file, &blueprint, user});
    InFile(scope, [&] { Apply(blueprint, *document, scope); });
    // "enemies/bat" names the object "bat"; without a slash, npos + 1 is 0 and the whole path is
    // the name. This replaces a name inherited from a base template, while a "name" beside the
    // "template" key is applied later and wins.
    if (!document->Find("name")) blueprint.name = name.substr(name.rfind('/') + 1);
}

void BlueprintReader::ApplyComponent(Blueprint& blueprint, const std::string& key, const Json& fields,
                                     const FileScope& scope) {
    auto& components = blueprint.components;
    const auto isIt = [&](const Blueprint::Component& component) { return component.key == key; };
    // Null takes away a component that a template brought in.
    if (fields.IsNull()) return void(std::erase_if(components, isIt));

    auto component = std::find_if(components.begin(), components.end(), isIt);
    if (component == components.end()) component = components.insert(components.end(), {key});
    // The latest file to mention the component becomes its origin, and faults about the component
    // as a whole are reported there. Fields keep scopes of their own.
    component->origin = {&fields, &scope};
    for (const auto& [name, value] : fields.Members()) Write(component->fields, name, {&value, &scope});
}

void BlueprintReader::ApplyOverride(Blueprint& blueprint, const std::string& path, const Json& change,
                                    const FileScope& scope) {
    Blueprint* target = &blueprint;
    // "body/#lamp" goes to the direct child "body" and then to the first "lamp" at any depth below
    // it. substr skips the one character "#" when there is one.
    for (const std::string& step : Split(path, '/')) {
        const bool atAnyDepth = step.starts_with('#');
        target = FindBelow(*target, step.substr(atAnyDepth), atAnyDepth);
        if (!target) change.Fail(fmt::format("there is no \"{}\" to override", path));
    }
    if (change.IsNull()) {
        // Only the link from the parent goes; the blueprint itself remains in `_blueprints`.
        RemoveFirst(target->parent->children, target);
    } else {
        Apply(*target, change, scope);
    }
}

void BlueprintReader::AddChildren(Blueprint& parent, const Json& children, const FileScope& scope) {
    for (const Json& json : children.Items()) {
        Blueprint& child = _blueprints.emplace_back();
        // The child must be in its parent's list before Apply, since an "index" key moves it
        // within that list.
        child.parent = &parent;
        parent.children.push_back(&child);
        InFile(scope, [&] { Apply(child, json, scope); });
    }
}

}  // namespace engine
