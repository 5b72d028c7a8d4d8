/*
 * Keeps a board's cells in a list, finds a cell's index from its object or position, and helps to
 * lay the board out. OnCreate fills the list from the children of one object, in their order, and
 * the look-ups depend on it. Whether a cell is a wall is settled there by its having a collider;
 * switching that collider off later doesn't change it.
 */
#include "minigames/slider/grid_builder.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

#include "debug/debug_manager.h"

namespace {

constexpr float kLabelSize = 70;
constexpr float kLabelDepth = -1;

/// The kinds that the engine does not have are boxes.
void AddCollider(engine::Object& cell, TwoDColliderType type) {
    if (type == TwoDColliderType::Circle) {
        cell.AddComponent<engine::CircleCollider>();
    } else {
        cell.AddComponent<engine::BoxCollider>();
    }
}

Handle<engine::WorldText> MakeLabel(engine::Object& object) {
    const Handle<engine::WorldText> label = object.AddComponent<engine::WorldText>();
    label->style.size = kLabelSize;
    // The label takes its parent's x and y but a fixed depth in the world, whatever the parent's
    // depth, so the object needs a parent.
    object.SetPosition({Vec2(object.Parent()->Position()), kLabelDepth});
    return label;
}

template <class Matches>
int IndexOfCell(const std::vector<GridElement>& cells, Matches matches) {
    const auto found = std::ranges::find_if(cells, matches);
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
}

}  // namespace

void GridElement::ShowCollider(bool show) const {
    if (const auto collider = parentObj->GetComponent<engine::Collider>()) collider->SetEnabled(show);
}

void GridElement::ChangeElement(const std::vector<Handle<engine::Object>>& cellTemplates) {
    // When no template has a sprite, the cell keeps its look.
    for (const Handle<engine::Object>& original : cellTemplates) {
        const auto look = original->GetComponent<engine::SpriteRenderer>();
        if (!look || !look->sprite) continue;
        const auto renderer = parentObj->GetComponent<engine::SpriteRenderer>();
        renderer->sprite = look->sprite;
        renderer->color = look->color;
        break;
    }
    const Handle<engine::Collider> collider = parentObj->GetComponent<engine::Collider>();
    // A collider of the right kind is kept. A cell that should have none keeps its old one too,
    // switched off by the last line.
    if (hasCollider && (!collider || colliderType != initialColliderType)) {
        engine::Destroy(collider.Get());
        AddCollider(*parentObj, colliderType);
        initialColliderType = colliderType;
    }
    ShowCollider(hasCollider);
}

void GridBuilder::Describe(engine::Fields& fields) {
    MinigameElement::Describe(fields);
    fields("X", X);
    fields("Y", Y);
    fields("cells", _cells);
}

void GridBuilder::OnCreate() {
    for (const Handle<engine::Object>& cell : _cells->Children()) {
        const auto kind =
            cell->GetComponent<engine::CircleCollider>() ? TwoDColliderType::Circle : TwoDColliderType::Box;
        elements.push_back({cell, cell->Position(), cell->GetComponent<engine::Collider>() != nullptr, kind, kind});
    }
    // Indexes are worked out with Y, so the count has to fit: 3 by 4 needs 12 cells, with column
    // 2, row 1 at index 9. A mismatch is only logged, and the list stays as found.
    if (engine::Count(elements) != X * Y) {
        DebugManager::LogError(fmt::format("{} has {} cells, not {} by {}", Name(), elements.size(), X, Y));
    }
}

int GridBuilder::GetElementIndexPosition(const engine::Object* object) const {
    return IndexOfCell(elements, [object](const GridElement& cell) { return cell.parentObj.Get() == object; });
}

int GridBuilder::GetElementIndexByPosition(Vec2 exactPosition) const {
    // Compares x and y exactly, without depth or tolerance, so the position should be one taken
    // from a cell.
    return IndexOfCell(elements,
                       [&](const GridElement& cell) { return Vec2(cell.parentObj->Position()) == exactPosition; });
}

std::vector<Handle<engine::Object>> GridBuilder::GetObjectsWithColliders() const {
    std::vector<Handle<engine::Object>> walls;
    for (const GridElement& cell : elements) {
        if (cell.hasCollider) walls.push_back(cell.parentObj);
    }
    return walls;
}

void GridBuilder::SetNumbersActive(bool flag) {
    for (const GridElement& cell : elements) {
        if (const auto label = cell.parentObj->Child(0)) label->SetActive(flag);
    }
}

void GridBuilder::AddNumberToTheObject(engine::Object* object, int number) {
    // An object with several children among which no WorldText is found is left as it is.
    if (object->ChildCount() == 1) {
        MakeLabel(*object->Child(0))->SetText(std::to_string(number));
    } else if (object->ChildCount() == 0 || object->GetComponentInChildren<engine::WorldText>()) {
        CreateChildWithTextMesh(object)->SetText(std::to_string(number));
    }
}

Handle<engine::WorldText> GridBuilder::CreateChildWithTextMesh(engine::Object* parent) {
    const Handle<engine::Object> child = engine::Object::Create("Number", parent);
    // With its parent's layer, the label is treated like the cell by whatever selects objects by
    // layer.
    child->SetLayer(parent->Layer());
    return MakeLabel(*child);
}
