#pragma once

#include "engine/engine.h"

#include "level/world/stations/service_point.h"

/// The station of a simple spot: being there for a while is the whole service.
class SimpleServicePoint : public ServicePoint {
public:
    Routine Interaction(Handle<Operative> worker, Action onFinish, Handle<Mechanics> mechanics) override;
    Routine UnlockNextTarget() override;

private:
    void ShowOwnSprite(bool show);
};
