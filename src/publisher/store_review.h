#pragma once

#include "engine/engine.h"

/// Asks the store for its review flow and launches it. `onError` gets the code of a step that fails.
Routine RequestStoreReview(Callback<int> onError = {});
