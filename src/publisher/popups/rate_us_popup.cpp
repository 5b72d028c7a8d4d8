/*
 * Asks the store for a review unless no connection is detected, in which case Open returns at
 * once; an error code is only logged.
 */
#include "publisher/popups/rate_us_popup.h"

#include "core/m.h"
#include "data/download/download_manager.h"
#include "debug/debug_manager.h"
#include "publisher/store_review.h"

void RateUsPopup::Open() {
    if (M::DWM()->NoConnectionDetected()) return;
    StartRoutine(RequestStoreReview(
        {this, [](int error) { DebugManager::LogError(fmt::format("Store review error {}", error)); }}));
}

void RateUs::Show() { M::DWM()->NoConnectionDetected(); }
