#pragma once

#include "level/presentation/summary/summary_popup_base.h"

/// A summary for mystery locations that the level flow never opens, as SummaryPopup serves those too. Tutorials and
/// the autoplay know it by name. It raises no SummaryPopupClosed, so no advertisement follows it.
class SummaryPopupML : public SummaryPopupBase {
public:
    virtual void OpenArt(int difficulty, const std::string& levelId) {}
    virtual void OpenAnimation(int score, bool critterFound, bool diamondWon) {}
};
