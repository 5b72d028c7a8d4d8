#include "tutorials/workers_aside.h"

#include <set>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/lookup.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/node.h"
#include "level/world/paths/node_graph.h"
#include "level/world/paths/path_target.h"
#include "level/world/stations/operative_target.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/ui_manager.h"

namespace {

bool HasNothingToDo(const Operative& worker) {
    return worker.IsActive && !worker.IsBusy() && !worker.GetCurrentTarget() && !worker.HasyAnyTargetInSchedule() &&
           worker.Current();
}

bool CoversAny(const engine::Rect& figure, const std::vector<engine::Rect>& shown) {
    return std::ranges::any_of(shown, [&](const engine::Rect& rect) { return figure.Overlaps(rect); });
}

/// The nodes that a walker still passes on its way to its target, the target's own included.
void AddTheWayLeft(const PathWalker& walker, std::set<const Node*>& taken) {
    const Handle<PathTarget> target = walker.GetCurrentTarget();
    if (!target || !target->node) return;
    taken.insert(target->node.Get());
    const auto graph = target->node->GetComponentInParent<NodeGraph>();
    if (!graph) return;
    const std::shared_ptr<const NodeGraph::GuideTree> ways = (*graph)[target->node.Get()];
    Handle<Node> node = walker.GetNextNode();
    // A guide tree holds no loop, but a graph changed meanwhile might: the walk is cut short after as many steps as
    // the tree has nodes.
    for (size_t steps = 0; node && steps <= ways->size(); ++steps) {
        taken.insert(node.Get());
        const auto way = ways->find(node.Get());
        if (way == ways->end() || !way->second) break;
        node = (*node)[way->second->dir];
    }
}

/// Where nobody but `worker` may stop: where someone else stands, or passes on the way to where she is going, such as
/// a guest held by the lesson on her way to her table, and the places of guests and story characters, which are
/// theirs to walk to.
std::set<const Node*> NodesNotFree(const Operative& worker) {
    std::set<const Node*> taken;
    for (const Handle<PathWalker>& walker : engine::FindAllOfType<PathWalker>()) {
        if (walker == &worker) continue;
        taken.insert({walker->Current().Get(), walker->GetNextNode().Get()});
        AddTheWayLeft(*walker, taken);
    }
    for (const Handle<PathTarget>& place : engine::FindAllOfType<PathTarget>()) {
        if (!place.As<OperativeTarget>()) taken.insert(place->node.Get());
    }
    return taken;
}

/// How much farther than the nearest clear place a worker may be sent to stand in sight.
constexpr float kFartherForSight = 3;

/// The guests and their bubbles as the screen shows them. A worker sent to stand among them would be lost from sight
/// behind one, or hide one: she is sent where she stands clear of them if such a place is near enough.
std::vector<engine::Rect> GuestsInSight() {
    std::vector<engine::Rect> guests;
    const Handle<OrderManager> orders = M::OM();
    if (!orders) return guests;
    for (const Handle<Customer>& guest : orders->customers) {
        if (!guest) continue;
        if (const auto figure = DrawnRect(*guest->GetObject())) guests.push_back(*figure);
        const Handle<Bubble> bubble = guest->Bubble();
        if (const auto words = bubble ? DrawnRect(*bubble->GetObject()) : std::nullopt) guests.push_back(*words);
    }
    return guests;
}

/// Whether a third of the figure or more lies behind or over what is in `rects`.
bool MostlyAmong(const engine::Rect& figure, const std::vector<engine::Rect>& rects) {
    const float area = figure.Width() * figure.Height();
    return std::ranges::any_of(rects, [&](const engine::Rect& rect) {
        const Vec2 common = glm::max(figure.Intersection(rect).Size(), Vec2(0));
        return common.x * common.y * 3 >= area;
    });
}

std::optional<engine::Rect> ScreenFace(const engine::Component& character) {
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const std::optional<engine::Rect> face = camera ? FaceAndHatInTheWorld(character) : std::nullopt;
    if (!face) return std::nullopt;
    const Vec2 a = camera->WorldToScreenPoint({face->min, 0});
    const Vec2 b = camera->WorldToScreenPoint({face->max, 0});
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

/// The part of a drawn figure that hides what stands behind it: the middle three fifths of its width, clear of the
/// reach of its arms and tail.
engine::Rect Body(const engine::Rect& figure) {
    return {{figure.min.x + 0.2f * figure.Width(), figure.min.y}, {figure.max.x - 0.2f * figure.Width(), figure.max.y}};
}

/// Somebody else in the room as the screen shows her, and how deep she stands.
struct Someone {
    engine::Rect body;
    std::optional<engine::Rect> face;
    float depth = 0;
};

/// Everybody else in the room: guests, those who come with them, the other workers and the characters of the story.
std::vector<Someone> OthersInSight(const Operative& worker) {
    std::vector<Someone> others;
    for (const Handle<Actor>& actor : engine::FindAllOfType<Actor>()) {
        engine::Object& figure = *actor->GetObject();
        if (&figure == worker.GetObject() || !figure.IsActive()) continue;
        if (const auto drawn = DrawnRect(figure))
            others.push_back({Body(*drawn), ScreenFace(*actor), figure.Position().z});
    }
    return others;
}

/// How much of a face may lie behind somebody else's shoulder, as a hat's brim or an ear does.
constexpr float kFaceCovered = 0.1f;

float AreaOf(const engine::Rect& rect) { return std::max(0.f, rect.Width()) * std::max(0.f, rect.Height()); }

bool Covers(const engine::Rect& body, const engine::Rect& face) {
    return AreaOf(body.Intersection(face)) > kFaceCovered * AreaOf(face);
}

/// Whether a worker whose body and face are drawn there, at that depth, would stand with her face behind somebody
/// nearer the front, or in front of the face of somebody nearer the wall.
bool AmongFaces(const engine::Rect& body, const std::optional<engine::Rect>& face, float depth,
                const std::vector<Someone>& others) {
    return std::ranges::any_of(others, [&](const Someone& other) {
        if (other.depth < depth) return face && Covers(other.body, *face);
        return other.face && Covers(body, *other.face);
    });
}

/// The place where the worker is sent out of the way, made the first time it is needed.
Handle<PathTarget> AsideSpot(Operative& worker) {
    const std::string name = worker.Name() + " Aside";
    const Handle<engine::Object> parent = worker.GetObject()->Parent();
    const Handle<engine::Object> found = parent ? parent->Find(name) : engine::FindByName(name);
    if (const Handle<PathTarget> spot = found ? found->GetComponent<PathTarget>() : nullptr) return spot;
    return engine::Object::Create(name, parent.Get())->AddComponent<PathTarget>();
}

/// The words of the lesson on show, where they stand on the screen.
std::vector<engine::Rect> LessonWords() {
    const Handle<UIManager> ui = M::UI();
    const Handle<BubbleCanvas> canvas = ui ? ui->UITutorialBubbleCanvas.GetHandle() : nullptr;
    return canvas ? canvas->BodiesAtTheirPlaces() : std::vector<engine::Rect>{};
}

/// The node nearest along the walks from where the worker covers nothing shown and stays on the screen, clear of the
/// guests if any such node will do. Her face is not to stand under the lesson's words, as it would just beneath a
/// bubble said over the counter, unless there is nowhere else to go.
Handle<Node> ClearPlace(Operative& worker, const engine::Rect& figure, const std::vector<engine::Rect>& shown,
                        const std::optional<engine::Rect>& face, const std::vector<engine::Rect>& words) {
    const Handle<Node> here = worker.Current();
    const auto graph = here->GetComponentInParent<NodeGraph>();
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    if (!graph || !camera) return nullptr;
    const std::shared_ptr<const NodeGraph::GuideTree> ways = (*graph)[here.Get()];
    const std::set<const Node*> taken = NodesNotFree(worker);
    const engine::Rect screen{{}, engine::Screen::Size()};
    const Vec2 from = Vec2(camera->WorldToScreenPoint({Vec2(worker.Position()), 0}));

    const std::vector<engine::Rect> guests = GuestsInSight();
    const std::vector<Someone> others = OthersInSight(worker);

    // The nearest of all, the nearest that stands clear of the guests, and the nearest of those where her face and
    // everybody else's stay in sight.
    struct Nearest {
        Handle<Node> node;
        float distance = 0;
        void Take(const Handle<Node>& candidate, float candidateDistance) {
            if (node && distance <= candidateDistance) return;
            node = candidate;
            distance = candidateDistance;
        }
    } best, inSight, facesInSight;
    for (const Handle<Node>& node : graph->GetComponentsInChildren<Node>()) {
        const auto way = ways->find(node.Get());
        if (node == here || way == ways->end() || !way->second || taken.contains(node.Get())) continue;
        const Vec2 shift = Vec2(camera->WorldToScreenPoint({Vec2(node->Position()), 0})) - from;
        const engine::Rect there{figure.min + shift, figure.max + shift};
        if (CoversAny(there, shown) || !screen.Contains(there.Center())) continue;
        const std::optional<engine::Rect> faceThere =
            face ? std::optional<engine::Rect>({face->min + shift, face->max + shift}) : std::nullopt;
        if (faceThere && CoversAny(*faceThere, words)) continue;
        const float distance = way->second->distance;
        best.Take(node, distance);
        if (MostlyAmong(there, guests)) continue;
        inSight.Take(node, distance);
        if (!AmongFaces(Body(there), faceThere, node->Position().z, others)) facesInSight.Take(node, distance);
    }
    for (const Nearest* choice : {&facesInSight, &inSight}) {
        if (choice->node && choice->distance <= kFartherForSight * best.distance) return choice->node;
    }
    return best.node;
}

}  // namespace

void SendIdleWorkersOutOf(const std::vector<engine::Rect>& shown) {
    const Handle<LevelManager> level = M::LM();
    if (shown.empty() || !level) return;
    for (const Handle<Operative>& worker : level->operatives) {
        if (!worker || !HasNothingToDo(*worker)) continue;
        const std::optional<engine::Rect> figure = DrawnRect(*worker->GetObject());
        if (!figure || !CoversAny(*figure, shown)) continue;
        const std::vector<engine::Rect> words = LessonWords();
        Handle<Node> place = ClearPlace(*worker, *figure, shown, ScreenFace(*worker), words);
        if (!place && !words.empty()) place = ClearPlace(*worker, *figure, shown, std::nullopt, {});
        if (!place) continue;
        const Handle<PathTarget> spot = AsideSpot(*worker);
        spot->MoveToNode(place.Get());
        worker->StepAside(spot.Get());
    }
}

std::vector<engine::Object*> WorkersOnTheirWayThrough(const std::vector<engine::Rect>& shown) {
    std::vector<engine::Object*> passing;
    const Handle<LevelManager> level = M::LM();
    if (shown.empty() || !level) return passing;
    for (const Handle<Operative>& worker : level->operatives) {
        // One stepping aside is on her way out of the light, and is dimmed with the room.
        if (!worker || !worker->IsActive || HasNothingToDo(*worker) || worker->SteppingAside()) continue;
        const Handle<Movement> movement = worker->GetComponent<Movement>();
        if (!movement || !movement->IsMoving()) continue;
        const std::optional<engine::Rect> figure = DrawnRect(*worker->GetObject());
        if (figure && CoversAny(*figure, shown)) passing.push_back(worker->GetObject());
    }
    return passing;
}

bool RoomAtRest() {
    const Handle<LevelManager> level = M::LM();
    if (!level) return true;
    const bool workersIdle = std::ranges::all_of(level->operatives, [](const Handle<Operative>& worker) {
        return !worker || !worker->IsActive || HasNothingToDo(*worker);
    });
    // Guests come and go all shift long, and are not waited for.
    const auto onAWalk = [](const auto& entry) {
        const Handle<engine::Object>& character = entry.second;
        if (!character || !character->IsActive() || character->GetComponent<Customer>()) return false;
        const Handle<Movement> movement = character->GetComponent<Movement>();
        const Handle<PathWalker> walker = character->GetComponent<PathWalker>();
        return (movement && movement->IsMoving()) || (walker && walker->GetCurrentTarget());
    };
    return workersIdle && std::ranges::none_of(level->spawnedActors, onAWalk);
}
