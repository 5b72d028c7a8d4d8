#pragma once

#include <functional>
#include <string_view>
#include <vector>

/// Prints "name value".
void Report(std::string_view name, double value);

/// The median time of each job in milliseconds. The jobs take turns, so a busy machine slows them all alike.
std::vector<double> MedianTimes(int runs, const std::vector<std::function<void()>>& jobs);

double Percentile(std::vector<double> samples, double part);
/// Milliseconds on a clock that never jumps.
double NowMs();

// Each of these runs in an engine of its own.
void MeasureDrawing();
void MeasureSaving();
void MeasureLevel();
void MeasureMemory();
/// Starts this program again with kFirstFrameArgument, which makes it DrawFirstFrame and end.
void MeasureStartUp();
void DrawFirstFrame();
inline constexpr const char* kFirstFrameArgument = "--first-frame";
