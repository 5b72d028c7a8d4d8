#pragma once

#include "engine/base/math.h"

namespace engine {

/// An offset laid over a value that others may set too, a layout say: what they set becomes the new resting value.
class Nudge {
public:
    const Vec3& Offset() const { return _offset; }

    template <class Get, class Set>
    void Apply(Vec3 offset, Get get, Set set) {
        if (!_applied || get() != _written) _rest = get();
        set(_rest + offset);
        _written = get();
        _offset = offset;
        _applied = true;
    }

private:
    Vec3 _rest{0}, _offset{0}, _written{0};
    bool _applied = false;
};

}  // namespace engine
