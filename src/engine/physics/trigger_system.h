#pragma once

#include <vector>

#include "engine/base/service.h"
#include "engine/physics/collider.h"

namespace engine {

/// Compares, once per frame, what each trigger touches with what it touched before, and raises the colliders' events.
class TriggerSystem final : public System {
public:
    /// Until it is disabled or is a trigger no more.
    void Watch(Collider* trigger);
    void OnPhase(Phase phase) override;

private:
    /// In order of instance id, so that two triggers make one contact.
    using Contact = std::pair<Handle<Collider>, Handle<Collider>>;

    std::vector<Contact> FindContacts() const;

    std::vector<Handle<Collider>> _triggers;
    std::vector<Contact> _contacts;
};

}  // namespace engine
