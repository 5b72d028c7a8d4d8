// What the summary's clips call for, rewards aside.

#include "engine/animation/animator.h"

#include "core/c.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/presentation/summary/summary_star.h"
#include "ui/audio/audio_manager.h"

namespace {

// A full star has a trigger of its own, ending in _fill_full, so the partial ones are looked for
// from 1 to 99 percent.
constexpr int kFullPercent = 100;
/// How much of the opening clip has played when the characters come in.
constexpr float kCharactersCue = 0.9f;

// Stars are numbered from 0 in code and from 1 in the animator: star 0 is Star1. The same name
// serves as the prefix of the star's triggers and as the name of its layer.
std::string StarName(int star) { return fmt::format("Star{}", star + 1); }
std::string FillTrigger(const std::string& starName, int percent) {
    // Padded to two digits, so 5 percent of Star1 gives Star1_fill_05. The animator's triggers
    // must be spelled the same way.
    return fmt::format("{}_fill_{:02}", starName, percent);
}

}  // namespace

void SummaryPopup::DescribeAnimationEvents(engine::Fields& fields) {
    // The clips find these methods by the quoted name, so changing a string here means changing
    // the clips that call it.
    fields.Method("Confirmation", this, &SummaryPopup::Confirmation);
    fields.Method("ShowStar1", this, &SummaryPopup::ShowStar1);
    fields.Method("ShowStar2", this, &SummaryPopup::ShowStar2);
    fields.Method("ShowStar3", this, &SummaryPopup::ShowStar3);
    fields.Method("GetFillTriggers", this, &SummaryPopup::GetFillTriggers);
    fields.Method("AnimateFillStar1", this, &SummaryPopup::AnimateFillStar1);
    fields.Method("AnimateFillStar2", this, &SummaryPopup::AnimateFillStar2);
    fields.Method("AnimateFillStar3", this, &SummaryPopup::AnimateFillStar3);
    fields.Method("SetAmountOfStarsOnSummary", this, &SummaryPopup::SetAmountOfStarsOnSummary);
    fields.Method("SetCharactersAnimation", this, &SummaryPopup::SetCharactersAnimation);
    fields.Method("StarAnimationFinished", this, &SummaryPopup::StarAnimationFinished);
    fields.Method("AnimateCritter", this, &SummaryPopup::AnimateCritter);
    fields.Method("AnimateObjective", this, &SummaryPopup::AnimateObjective);
    fields.Method("AnimateDiamond", this, &SummaryPopup::AnimateDiamond);
    fields.Method("AnimateLevelComplete", this, &SummaryPopup::AnimateLevelComplete);
    fields.Method("OnCoinsAnimationFinish", this, &SummaryPopup::OnCoinsAnimationFinish);
    fields.Method("PlayLevelCompleteAnimation", this, &SummaryPopup::PlayLevelCompleteAnimation);
    fields.Method("CoinStar1", this, &SummaryPopup::CoinStar1);
    fields.Method("CoinStar2", this, &SummaryPopup::CoinStar2);
    fields.Method("CoinStar3", this, &SummaryPopup::CoinStar3);
    fields.Method("CoinCritter", this, &SummaryPopup::CoinCritter);
    fields.Method("CoinDiamond", this, &SummaryPopup::CoinDiamond);
    fields.Method("CollectCoin1", this, &SummaryPopup::CollectCoin1);
    fields.Method("CollectCoin2", this, &SummaryPopup::CollectCoin2);
    fields.Method("CollectCoin3", this, &SummaryPopup::CollectCoin3);
    fields.Method("CollectCoin4", this, &SummaryPopup::CollectCoin4);
    fields.Method("CollectCoin5", this, &SummaryPopup::CollectCoin5);
    fields.Method("IncrementCoinCountOnLabel", this, &SummaryPopup::IncrementCoinCountOnLabel);
    fields.Method("PlayCoinFlashAnimation", this, &SummaryPopup::PlayCoinFlashAnimation);
    fields.Method("ShowPremiumCurrencyAnimation", this, &SummaryPopup::ShowPremiumCurrencyAnimation);
    fields.Method("PlaySoundStar1", this, &SummaryPopup::PlaySoundStar1);
    fields.Method("PlaySoundStar2", this, &SummaryPopup::PlaySoundStar2);
    fields.Method("PlaySoundStar3", this, &SummaryPopup::PlaySoundStar3);
    fields.Method("PlaySoundCritter", this, &SummaryPopup::PlaySoundCritter);
    fields.Method("PlaySoundDiamond", this, &SummaryPopup::PlaySoundDiamond);
    fields.Method("PlaySoundCoin", this, &SummaryPopup::PlaySoundCoin);
    fields.Method("PlaySoundLevelComplete", this, &SummaryPopup::PlaySoundLevelComplete);
}

void SummaryPopup::ShowStar(int star) {
    // Free-to-play shows just the stars that are held; otherwise each star appears, held or not.
    if (!C::IF_ENABLE_FREE_TO_PLAY || IsHeld(star)) PlayAnimation(StarName(star) + "_show");
}

void SummaryPopup::GetFillTriggers(const std::string& starName) {
    for (int percent = 1; Animator && percent < kFullPercent; ++percent) {
        // Asks the animator which percentages it has, as the steps may differ from star to star. A
        // star without partial triggers gets no entry, and GetTriggerForProgress then answers with
        // an empty string.
        if (Animator->HasTrigger(FillTrigger(starName, percent))) _fillTriggers[starName].insert(percent);
    }
}

std::string SummaryPopup::GetTriggerForProgress(const std::string& starName, float progress) const {
    std::string trigger;
    if (const auto found = _fillTriggers.find(starName); found != _fillTriggers.end()) {
        for (const int percent : found->second) {
            // The last match wins, so the percentages must come in ascending order. With triggers
            // at 25, 50 and 75, a progress of 0.6 passes 25 and 50 and yields the one for 50; a
            // progress of 0.1 yields none.
            if (progress * kFullPercent >= float(percent)) trigger = FillTrigger(starName, percent);
        }
    }
    return trigger;
}

void SummaryPopup::AnimateFill(int star) {
    const int score = M::LM()->MainGameplay()->score();
    // Each star fills over the span between the threshold before it and its own. With thresholds
    // of 100 and 200, a score of 150 fills the second star by (150 - 100) / (200 - 100) = 0.5.
    const int from = star == kStar1 ? 0 : Threshold(star - 1);
    const int to = Threshold(star);
    // In free-to-play a star is not earned by its own threshold: the score must reach the third
    // one, and the level's difficulty must be at least the star's index.
    const bool isEarned = C::IF_ENABLE_FREE_TO_PLAY
                              ? score >= Threshold(kStar3) && M::BM()->GetLevelCurrentDifficulty() >= star
                              : score >= to;
    std::string trigger;
    // When a threshold does not exceed the one before it there is no span to divide by, so
    // reaching it fills the star outright. The second test matters in free-to-play alone, since
    // elsewhere such a score already counts as earned.
    if (isEarned || (to <= from && score >= to)) {
        trigger = StarName(star) + "_fill_full";
    } else if (to > from) {
        // A score below the span gives a negative progress, which matches no trigger, so the star
        // stays as it is. In free-to-play the progress can pass 1 without the star being earned,
        // and the highest partial trigger is used.
        trigger = GetTriggerForProgress(StarName(star), float(score - from) / float(to - from));
    }
    if (!trigger.empty()) PlayAnimation(trigger);
}

Routine SummaryPopup::WaitAndHideStars(int starsAmount) {
    if (!Animator || starsAmount < 1) co_return;
    if (starsAmount == 1) {
        // A lone star takes over the place and size of the second one.
        star1->SetPosition(star2->Position());
        star1->GetObject()->SetLocalScale(star2->GetObject()->LocalScale());
    }
    std::vector<std::string> surplus;
    // An amount of 1 leaves Star2 and Star3 to hide. With the full number of stars the list is
    // empty, the wait ends at its first check and nothing is hidden.
    for (int star = starsAmount; star < kStarCount; ++star) surplus.push_back(StarName(star));
    const auto isShowing = [this](const std::string& layer) {
        return Animator->CurrentState(Animator->LayerIndex(layer)).name == "Show";
    };
    // Hides them together, once each surplus layer has arrived in Show. The locals live in the
    // coroutine's frame during the wait, so the condition may hold them by reference.
    co_await engine::Until([&] { return std::ranges::all_of(surplus, isShowing); });
    for (const std::string& layer : surplus) PlayOnLayer(layer, "Hidden");
}

Routine SummaryPopup::WaitAndSetCharactersAnimation(int starsAmount) {
    if (!Animator) co_return;
    co_await engine::Until([this] {
        const engine::Animator::StateInfo state = Animator->CurrentState();
        // Both tests are needed: the time alone could belong to another state, and the state alone
        // would bring the characters in as soon as the menu starts moving.
        return state.name == "MenuIn" && state.normalizedTime > kCharactersCue;
    });
    if (const std::string state = CharactersState(starsAmount); !state.empty()) PlayOnLayer("Characters2", state);
}

// They cheer most for all the stars that the level has, and not at all for a record with a gap in it.
std::string SummaryPopup::CharactersState(int starsAmount) const {
    // Free-to-play levels may offer fewer stars, and an amount outside the range is pulled into
    // it, so at least one star is expected.
    const int offered = C::IF_ENABLE_FREE_TO_PLAY ? engine::Clamp(starsAmount, 1, kStarCount) : kStarCount;
    int held = 0;
    for (int star = 0; star < offered; ++star) {
        if (!IsHeld(star)) continue;
        // While the record has no gap, the stars counted equal the index. With the first and third
        // held, index 2 meets a count of 1, and no state is returned.
        if (held != star) return {};
        ++held;
    }
    // Holding all that is offered earns the top state even on a level with fewer stars: 2 of 2
    // gives the same state as a full record, while 2 of 3 gives Characters2.
    return held == 0 ? "" : fmt::format("Characters{}", held == offered ? kStarCount : held);
}

void SummaryPopup::PlayOnLayer(const std::string& layer, const std::string& state) {
    // Jumps straight to the state on that layer, without a trigger or its transition.
    if (Animator) Animator->Play(state, Animator->LayerIndex(layer));
}

void SummaryPopup::StarAnimationFinished(const std::string& name) {
    DebugManager::Log("----------------------------------" + name);
}

void SummaryPopup::AnimateCritter() {
    if (!_critterFound) return;
    PlayAnimation("Critter");
    PlaySoundCritter();
}

void SummaryPopup::AnimateObjective() {
    PlayAnimation("Crown");
    PlaySoundDiamond();
}

void SummaryPopup::AnimateDiamond() {
    if (!_diamondWon) return;
    PlayAnimation("Diamond");
    PlaySoundDiamond();
}

// The stars and prizes have been counted; what follows shows the currencies they bring, and the buttons wait for it.
void SummaryPopup::AnimateLevelComplete() {
    // Free-to-play goes directly to counting the score into coins, except in mystery locations,
    // which play the closing clip as the other mode does.
    if (C::IF_ENABLE_FREE_TO_PLAY && !IsMysteryLocation()) {
        CollectVirtualCurrency();
    } else {
        PlayLevelCompleteAnimation();
    }
    // Started in both branches, since the condition itself looks at gems and coins and skips a
    // counter that does not apply.
    StartRoutine(LetButtonsAnswerOnceCounted());
}

void SummaryPopup::PlayLevelCompleteAnimation() {
    // Clips and routines can call this after the popup has closed, when the trigger must not be
    // set.
    if (isOpen) PlayAnimation(IsMultiplayer() ? "LevelCompleteMultiplayer" : "LevelComplete");
}

// Played on the audio manager's object and not on the popup's own.
void SummaryPopup::PlaySound(UISoundMarker marker) { M::AM()->PlaySound(marker, M::AM()->GetObject()); }
void SummaryPopup::PlaySoundStar1() { PlaySound(UISoundMarker::summaryStar1); }
void SummaryPopup::PlaySoundStar2() { PlaySound(UISoundMarker::summaryStar2); }
void SummaryPopup::PlaySoundStar3() { PlaySound(UISoundMarker::summaryStar3); }
void SummaryPopup::PlaySoundCritter() { PlaySound(UISoundMarker::summaryCritter); }
void SummaryPopup::PlaySoundDiamond() { PlaySound(UISoundMarker::summaryDiamond); }
void SummaryPopup::PlaySoundCoin() { PlaySound(UISoundMarker::summaryCoin); }
void SummaryPopup::PlaySoundLevelComplete() { PlaySound(UISoundMarker::summaryLevelComplete); }
