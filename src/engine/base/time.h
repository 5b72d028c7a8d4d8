#pragma once

/// Game time runs at the time scale and stands at 0; real time always runs. All in seconds, fixed within a frame.
namespace engine::Time {

inline constexpr float kFixedDelta = 0.02f;

/// Inside FixedUpdate this is kFixedDelta.
float Delta();
double Now();
float RealDelta();
double RealNow();
int Frame();

float Scale();
/// Takes effect with the next frame.
void SetScale(float scale);

}  // namespace engine::Time
