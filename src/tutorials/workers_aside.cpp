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
#include "level/world/customers/customer.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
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

/// Where nobody but `worker` may stop: where someone else stands or is going, and the places of guests and story
/// characters, which are theirs to walk to.
std::set<const Node*> NodesNotFree(const Operative& worker) {
    std::set<const Node*> taken;
    for (const Handle<PathWalker>& walker : engine::FindAllOfType<PathWalker>()) {
        if (walker == &worker) continue;
        taken.insert({walker->Current().Get(), walker->GetNextNode().Get()});
        if (const Handle<PathTarget> target = walker->GetCurrentTarget()) taken.insert(target->node.Get());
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

    // The nearest of all, and the nearest that stands clear of the guests.
    Handle<Node> best, bestInSight;
    float bestDistance = 0, bestInSightDistance = 0;
    for (const Handle<Node>& node : graph->GetComponentsInChildren<Node>()) {
        const auto way = ways->find(node.Get());
        if (node == here || way == ways->end() || !way->second || taken.contains(node.Get())) continue;
        const Vec2 shift = Vec2(camera->WorldToScreenPoint({Vec2(node->Position()), 0})) - from;
        const engine::Rect there{figure.min + shift, figure.max + shift};
        if (CoversAny(there, shown) || !screen.Contains(there.Center())) continue;
        if (face && CoversAny({face->min + shift, face->max + shift}, words)) continue;
        const float distance = way->second->distance;
        if (!best || distance < bestDistance) {
            best = node;
            bestDistance = distance;
        }
        if (!MostlyAmong(there, guests) && (!bestInSight || distance < bestInSightDistance)) {
            bestInSight = node;
            bestInSightDistance = distance;
        }
    }
    return bestInSight && bestInSightDistance <= kFartherForSight * bestDistance ? bestInSight : best;
}

std::optional<engine::Rect> ScreenFace(const Operative& worker) {
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const std::optional<engine::Rect> face = camera ? FaceAndHatInTheWorld(worker) : std::nullopt;
    if (!face) return std::nullopt;
    const Vec2 a = camera->WorldToScreenPoint({face->min, 0});
    const Vec2 b = camera->WorldToScreenPoint({face->max, 0});
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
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
