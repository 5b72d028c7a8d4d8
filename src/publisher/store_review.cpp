/*
 * Runs the two review steps in order through one shared error code; a failed request skips the
 * launch.
 */
#include "publisher/store_review.h"

#include "services/platform/reporting.h"

Routine RequestStoreReview(Callback<int> onError) {
    const auto error = std::make_shared<int>();
    co_await services::ReviewClient::RequestReviewFlow(error);
    if (*error == 0) co_await services::ReviewClient::LaunchReviewFlow(error);
    if (*error != 0) onError(*error);
}
