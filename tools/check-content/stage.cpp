/*
 * Gathers object trees depth first into a list and a name index, where try_emplace keeps the first
 * object of a name, and finds the line on which a JSON file writes a name.
 */
#include "stage.h"

#include "bake/files.h"

void StageObjects::Add(engine::Object* root) {
    if (!root) return;
    _objects.push_back(root);
    _byName.try_emplace(root->Name(), root);
    for (int child = 0; child < root->ChildCount(); ++child) Add(root->Child(child).Get());
}

engine::Object* StageObjects::Find(const std::string& name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
}

int LineOfObject(const fs::path& file, const std::string& name) {
    if (!fs::exists(file)) return 0;
    const std::string text = bake::ReadFile(file);
    // The name field goes first, so that a bare mention higher up doesn't win.
    for (const std::string& written : {fmt::format("\"name\": \"{}\"", name), fmt::format("\"{}\"", name)}) {
        if (const size_t at = text.find(written); at != std::string::npos) {
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        }
    }
    return 0;
}
