/*
 * Keeps the signature-free half of a callback: the owner's life, the method key and the shared
 * body that unpacks the arguments.
 */
#include "engine/scene/callback.h"

namespace engine {

CallbackBase::CallbackBase() = default;
CallbackBase::CallbackBase(const CallbackBase&) = default;
CallbackBase& CallbackBase::operator=(const CallbackBase&) = default;
CallbackBase::~CallbackBase() = default;

bool CallbackBase::operator==(const CallbackBase& other) const {
    // Lambdas have an all-zero key, so two of them are equal only when they share one body.
    return _owner == other._owner && (_body == other._body || (_key != MethodKey{} && _key == other._key));
}

void CallbackBase::Bind(const Life& owner, const MethodKey& key, Body* body) {
    _owner = owner;
    _key = key;
    _body.reset(body);
}

void CallbackBase::Call(const void* const* arguments) const {
    if (!_owner.IsAlive()) return;
    // The running function may reset _body, and this second reference keeps it from being deleted
    // mid-call.
    const std::shared_ptr<Body> keptAlive = _body;
    keptAlive->Call(arguments);
}

}  // namespace engine
