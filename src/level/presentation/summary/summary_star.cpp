/*
 * Binds the reward marker and threshold label on top of the briefing star's own parts; the label
 * may be missing.
 */
#include "level/presentation/summary/summary_star.h"

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

void SummaryStar::Describe(engine::Fields& fields) {
    BriefingStar::Describe(fields);
    fields("diamondMarker", _diamondMarker);
    fields("diamondMarkerIcon", _diamondMarkerIcon);
    fields("tresholdText", _tresholdText, engine::optional);
}
