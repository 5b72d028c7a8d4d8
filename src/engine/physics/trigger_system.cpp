/*
 * Finds in the physics phase what each trigger touches, and compares that with the contacts of the
 * phase before. Contacts that are gone raise exits first, then new ones raise entries. Colliders
 * join through Watch and are dropped at the start of a phase.
 */
#include "engine/physics/trigger_system.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

void RaiseOnBoth(Event<Collider*> Collider::*event, Collider* first, Collider* second) {
    // A contact from the phase before may name a collider that has since been destroyed.
    if (!first || !second) return;
    Guarded(first, "a trigger event", [&] { (first->*event).Raise(second); });
    Guarded(second, "a trigger event", [&] { (second->*event).Raise(first); });
}

}  // namespace

void TriggerSystem::Watch(Collider* trigger) {
    if (!Contains(_triggers, trigger)) _triggers.push_back(trigger);
}

void TriggerSystem::OnPhase(Phase phase) {
    if (phase != Phase::Physics) return;
    std::erase_if(_triggers, [](Collider* each) { return !each || !each->IsActiveAndEnabled() || !each->IsTrigger(); });

    // The new list is in place before any event goes out. A handler that enables a trigger only
    // adds to the watched ones, and its contacts are found in the next phase.
    const std::vector<Contact> before = std::exchange(_contacts, FindContacts());
    for (const Contact& contact : before) {
        if (!Contains(_contacts, contact)) RaiseOnBoth(&Collider::TriggerExited, contact.first, contact.second);
    }
    for (const Contact& contact : _contacts) {
        if (!Contains(before, contact)) RaiseOnBoth(&Collider::TriggerEntered, contact.first, contact.second);
    }
}

std::vector<TriggerSystem::Contact> TriggerSystem::FindContacts() const {
    std::vector<Contact> contacts;
    for (const Handle<Collider>& trigger : _triggers) {
        for (const Handle<Collider>& other : Physics::Overlap(trigger->WorldShape())) {
            // This also leaves out the trigger itself, which overlaps its own shape.
            if (other->GetObject() == trigger->GetObject()) continue;
            // If triggers 7 and 5 find each other, both give the pair (7, 5), and the second is
            // dropped.
            const Contact contact =
                trigger->InstanceId() > other->InstanceId() ? Contact(trigger, other) : Contact(other, trigger);
            if (!Contains(contacts, contact)) contacts.push_back(contact);
        }
    }
    return contacts;
}

}  // namespace engine
