/*
 * Resolves the calls that scenes bind to events, and stores and runs the subscribers that code
 * adds. Reading looks up each target once and keeps it as a handle, copying redirects those
 * handles to the copied objects, and raising runs the bound calls before the subscribers. The two
 * lists are separate, so reading or copying an event leaves its subscribers as they are.
 */
#include "engine/scene/event.h"

#include <fmt/core.h>

#include "engine/scene/field_codecs.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr std::string_view kSetActive = "SetActive";
constexpr std::string_view kSetEnabled = "SetEnabled";

// A target with ":" names one component, which must have the method unless it is SetEnabled. A
// plain object target takes its first component that describes the method, so there SetEnabled
// gets no special treatment.
Component* ComponentToCall(const Json& target, const Json& call, FieldReader& reader) {
    const std::string& method = call.AsString();
    if (HasText(target.AsString(), ":")) {
        Component* named = reader.ResolveComponent(target, &CastTo<Component>, typeid(Component));
        if (method == kSetEnabled || named->FindMethod(method)) return named;
    } else {
        for (Component* component : World::ComponentsOf(*reader.ResolveObject(target))) {
            if (component->FindMethod(method)) return component;
        }
    }
    call.Fail(fmt::format("\"{}\" has no method \"{}\"", target.AsString(), method));
}

BoundCall ReadBoundCall(const Json& json, FieldReader& reader) {
    json.AllowOnly({"target", "call", "argument", "object"});
    const Json target = json.Find("target") ? json.At("target") : Json(".");

    BoundCall call{.method = json.At("call").AsString()};
    // SetActive fills only `object` and everything else only `component`; BoundCall::Call tells
    // the two cases apart by which handle is set.
    if (call.method == kSetActive) {
        call.object = reader.ResolveObject(target);
    } else {
        call.component = ComponentToCall(target, json.At("call"), reader);
    }
    if (const Json* argument = json.Find("argument")) call.argument = *argument;
    if (const Json* object = json.Find("object")) call.objectArgument = reader.ResolveObject(*object);
    return call;
}

}  // namespace

void BoundCall::Call(const Json& eventArgument) const {
    // An argument written in the scene wins: with `true` bound, an event raised with 0.5 still
    // passes true. Without one, or with null, the method gets the 0.5.
    const Json& value = argument.IsNull() ? eventArgument : argument;
    if (object) return object->SetActive(value.AsBool());
    if (!component) return;
    if (const DescribedMethod described = component->FindMethod(method)) return described({value, objectArgument});
    // Reached when no described method matches, which ReadBoundCall lets through only for
    // SetEnabled. A component that describes its own SetEnabled therefore gets that one called
    // instead.
    component->SetEnabled(value.AsBool());
}

void EventBase::Add(const CallbackBase& callback) {
    // Drops subscribers whose owner is gone, so they do not pile up in a long-lived event. Equal
    // subscriptions are kept, and each one runs.
    std::erase_if(_subscribers, [](const CallbackBase& subscriber) { return !subscriber; });
    if (callback) _subscribers.push_back(callback);
}

void EventBase::RemoveLast(const CallbackBase& callback) {
    const auto last = std::find(_subscribers.rbegin(), _subscribers.rend(), callback);
    // A reverse iterator's base is one past its element, hence the step back. Removing A from [A,
    // B, A] erases index 2 and leaves [A, B].
    if (last != _subscribers.rend()) _subscribers.erase(std::prev(last.base()));
}

void EventBase::UnsubscribeAll(const Tracked* owner) {
    std::erase_if(_subscribers, [owner](const CallbackBase& subscriber) { return subscriber.IsOwnedBy(owner); });
}

void EventBase::Clear() { _subscribers.clear(); }

bool EventBase::HasSubscribers() const {
    return std::any_of(_subscribers.begin(), _subscribers.end(),
                       [](const auto& subscriber) { return bool(subscriber); });
}

void EventBase::Run(const void* const* arguments, const Json& boundArgument) const {
    // Copied before the bound calls run, so a subscriber that one of them adds waits for the next
    // raise. Both loops go over copies, since a callee may change either list.
    const std::vector<CallbackBase> subscribers = _subscribers;
    for (const BoundCall& call : std::vector(_boundCalls)) call.Call(boundArgument);
    for (const CallbackBase& subscriber : subscribers) subscriber.Call(arguments);
}

void Codec<EventBase>::Read(EventBase& event, const Json& json, FieldReader& reader) {
    event.BoundCalls().clear();
    for (const Json& call : json.Items()) event.BoundCalls().push_back(ReadBoundCall(call, reader));
}

void Codec<EventBase>::Copy(EventBase& to, const EventBase& from, const Copies& copies) {
    to.BoundCalls().clear();
    for (const BoundCall& original : from.BoundCalls()) {
        // Copies the whole call first, then redirects its three handles; those that point outside
        // the copied objects stay as they were.
        BoundCall& copy = to.BoundCalls().emplace_back(original);
        CopyField(copy.component, original.component, copies);
        CopyField(copy.object, original.object, copies);
        CopyField(copy.objectArgument, original.objectArgument, copies);
    }
}

}  // namespace engine
