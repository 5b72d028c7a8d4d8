#pragma once

#include <memory>

/// The place where a routine leaves its result. Copies share the value, so pass it like any routine parameter.
template <class T>
class Ref {
public:
    explicit Ref(T reference = T()) : _value(std::make_shared<T>(std::move(reference))) {}

    T& Value() const { return *_value; }
    void SetValue(T value) const { *_value = std::move(value); }

private:
    std::shared_ptr<T> _value;
};
