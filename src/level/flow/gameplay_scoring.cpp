// The main gameplay's score, stars and bonuses.

#include <cctype>
#include <map>

#include "engine/widgets/image.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/interaction_type.h"
#include "ui/effects/flying_canvas.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

// CheckStars indexes its thresholds with the count of stars reached, so this must match the number
// of thresholds listed there.
constexpr int kStarCount = 3;

/// Later orders of one visit are worth more than the first.
int OrderValue(const Order& order, int position) {
    int points = 0;
    int tips = 0;
    for (const Handle<Item>& item : order.allItems) {
        if (!item) continue;
        points += M::LM()->GetPointsForItem(item->Name());
        // The cast falls on each item's tip before summing, so fractions are dropped item by item:
        // two tips of 1.5 add 2, not 3.
        tips += static_cast<int>(M::BM()->GetValue("extraTipForItem", item->GetObject()));
    }
    // The multiplier raises the points but not the tips, and position counts from 0, so the first
    // order gets exactly 1. With an increment of 0.25, the third order has position 2 and
    // multiplier 1.5, so 15 points and 4 in tips come to ceil(22.5) + 4 = 27.
    const float multiplier = 1 + static_cast<float>(position) * M::BM()->OrderSequenceScoreMultiplierIncrement();
    return engine::CeilToInt(static_cast<float>(points) * multiplier) + tips;
}

/// A heart that still looks full in the bubble is paid in full.
int HeartsValue(float satisfaction) {
    constexpr float kFullHeart = BubbleComponentHearts::heartMaxThreshold - BubbleComponentHearts::heartMinThreshold;
    const float wholeHearts = std::floor(satisfaction);
    // The remainder is measured against the span between the two heart thresholds, not against a
    // whole unit. With a span of 0.5 and 10 per heart, a satisfaction of 2.25 leaves 0.25, which
    // is half a heart, and pays 20 + 5. At 2.75 the quotient is 1.5, which the clamp cuts to 1, so
    // it pays 30.
    const float lastHeart = engine::Clamp01((satisfaction - wholeHearts) / kFullHeart);
    const float perHeart = M::BM()->ScorePerHeart();
    return static_cast<int>(perHeart * wholeHearts) + static_cast<int>(perHeart * lastHeart);
}

/// The message names a bonus in the log. The player reads it in their own language, with the message's count.
std::string BonusTitle(BonusType type, const std::string& message) {
    static const std::map<BonusType, std::string> kKeys = {{BonusType::Critter, "bonus_critter"},
                                                           {BonusType::AllClean, "bonus_all_clean"},
                                                           {BonusType::FullOrder, "bonus_full_order"},
                                                           {BonusType::Combo, "bonus_combo"},
                                                           {BonusType::QuickService, "bonus_quick_service"},
                                                           {BonusType::InARow, "bonus_in_a_row"},
                                                           {BonusType::TipForOrder, "bonus_tip"}};
    const auto key = kKeys.find(type);
    // A lookup that gives back the key itself counts as having no translation, and the raw message
    // is shown instead.
    if (key == kKeys.end() || M::LANG()->Item(key->second) == key->second) return message;
    std::string count;
    // The count is every digit of the message joined together: "3 in a row" gives "3" and "All
    // Clean" gives an empty string. A message must therefore hold one number at most. The lambda
    // takes unsigned char because isdigit is undefined for negative char values.
    std::ranges::copy_if(message, std::back_inserter(count), [](unsigned char c) { return std::isdigit(c); });
    return M::LANG()->ReplaceInTranslation(key->second, LangManager::MARKER_QUANTITY, count);
}

void FlyCoinToHud(Vec3 from) {
    const Handle<FlyingCanvas> canvas = M::UI()->flyingCanvas;
    canvas->FlyItem(canvas->prefab, FlyingObjectType::Coin, from,
                    M::UI()->gamePlayMenu->currentHUD->GetProgressBarEndPosition(), M::UI()->payoutSpritesFlying());
}

// The star counts from 1, hence the shift by one for the image, and must lie between 1 and 3.
// Lighting the star on the HUD is handed to the canvas as an action rather than done here.
void FlyStarToHud(int star, int difficulty) {
    const Handle<HUD> hud = M::UI()->gamePlayMenu->currentHUD;
    const std::array images = {hud->star1Image, hud->star2Image, hud->star3Image};
    const Handle<FlyingCanvas> canvas = M::UI()->flyingCanvas;
    canvas->FlyItem(canvas->starPrefab, FlyingObjectType::Star, Vec3(), images[star - 1]->Position(),
                    M::UI()->GetDifficultyStarSprite(difficulty, false),
                    Action(hud, [hud, star] { hud->DisplayStar(star); }));
}

void ShowScoreLabel(const engine::Object& source, int amount, bool onBubble) {
    const Handle<BubbleSpeaker> speaker = source.GetComponent<BubbleSpeaker>();
    if (!speaker) return;
    const Handle<Bubble> bubble = onBubble ? speaker->bubble : nullptr;
    // The plain bubble point serves when the label isn't wanted on the bubble, when there is no
    // bubble, or when the bubble has no middle position.
    const Vec3 position =
        bubble && bubble->BubbleMiddlePosition() ? bubble->BubbleMiddlePosition()->Position() : speaker->BubblePoint();
    M::UI()->scoreLabelCanvas->ShowScoreLabel(position, amount);
}

}  // namespace

// The new total must be set before CheckStars, which compares score() with the thresholds.
// Listeners to OnScoreAdded run last, so they see the stars already updated. Without a source the
// coin starts from a default Vec3 and no label appears.
void MinigameTimeManagement::AddScore(int amount, engine::Object* scoreSource, bool showLabel, bool showScoreOnBubble) {
    M::UI()->AddScore(amount);
    SetScore(score() + amount);
    DebugManager::Log(fmt::format("Added {} score. Total score is {}", amount, score()));
    CheckStars();
    if (_useVFX) FlyCoinToHud(scoreSource ? scoreSource->Position() : Vec3());
    if (showLabel && scoreSource) ShowScoreLabel(*scoreSource, amount, showScoreOnBubble);
    M::EM()->OnScoreAdded(amount);
}

void MinigameTimeManagement::AddScore(Customer* customer, bool showScoreOnBubble) {
    AddScore(GetCustomerValue(customer), customer->GetObject(), true, showScoreOnBubble);
}

// Adds the hearts to the value of each order in sequence. It changes no score, so it can be called
// merely to ask what a customer is worth.
int MinigameTimeManagement::GetCustomerValue(Customer* customer) const {
    int value = HeartsValue(customer->satisfaction);
    for (int position = 0; position < engine::Count(customer->orders); ++position) {
        value += OrderValue(*customer->orders[position], position);
    }
    const Handle<BoosterManager> boosters = M::BoosterManager();
    // The booster applies only while the customer is checking out, and it multiplies the finished
    // sum: hearts and tips as well as item points.
    if (customer->CurrentAction() == Customer::Action::Checkout && boosters &&
        boosters->IsActive(Parameter::checkoutCoinMultiplier)) {
        value *= static_cast<int>(boosters->GetValue("checkoutCoinMultiplier"));
    }
    return value;
}

void MinigameTimeManagement::CheckStars() {
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        // A play of this edition has a single goal, which shows as the last star.
        if (starsReached > 0 || score() < star3Treshold) return;
        // Set to one below the last so that ReachStar raises it to 3, which picks the third star's
        // image and reports star 3. The check above then keeps this from happening twice.
        starsReached = kStarCount - 1;
        return ReachStar();
    }
    // The stars already reached are the index of the next threshold, and ReachStar moves it on.
    // One large gain can earn several: with thresholds 100, 200 and 300, going from 50 to 250
    // gives stars 1 and 2 in one call. The loop tests the count first so that it never reads past
    // the third threshold.
    const std::array thresholds = {star1Treshold, star2Treshold, star3Treshold};
    while (starsReached < kStarCount && score() >= thresholds[starsReached]) ReachStar();
}

void MinigameTimeManagement::ReachStar() {
    // Raised first because the flight and the event both take the star's number counted from 1.
    // The loop in CheckStars also relies on this step to end.
    ++starsReached;
    if (_useVFX) FlyStarToHud(starsReached, currentDifficulty);
    M::EM()->OnStarReached(starsReached);
}

void MinigameTimeManagement::EarnBonus(BonusType bonusType, const std::string& message, int amount, int seriesSize,
                                       engine::Object* bonusSource, float extraOffset) {
    // On a level that may not earn bonuses nothing below happens: no score, no label and no event.
    if (!M::CFG()->mainConfig->CanEarnBonus(M::LM()->LevelID())) return;
    DebugManager::Log(fmt::format("Earned bonus: {} + {}", message, amount));
    // AddScore's own label is turned off because the titled one below already shows the amount.
    AddScore(amount, bonusSource, false, false);
    M::EM()->OnBonusEarned(bonusType, seriesSize, amount);

    // A bonus without a source shows its label at this gameplay's own object.
    const Handle<BubbleSpeaker> speaker = (bonusSource ? bonusSource : GetObject())->GetComponent<BubbleSpeaker>();
    if (_useVFX && speaker) {
        M::UI()->scoreLabelCanvas->ShowScoreLabel(speaker, amount, BonusTitle(bonusType, message), extraOffset);
    }
}

// Starts the count afresh only when the type changes; a repeat of the same type leaves the running
// count alone. CheckSeriesBonus then counts just the type set here.
void MinigameTimeManagement::CheckInteractionSeries(InteractionType interactionType) {
    if (interactionType == _seriesType) return;
    _seriesType = interactionType;
    _seriesCounter = 0;
}

void MinigameTimeManagement::CheckSeriesBonus(InteractionType interactionType, engine::Object* targetObject) {
    if (interactionType != _seriesType) return;
    const int length = ++_seriesCounter;
    const bool earnsBonus = interactionType == InteractionType::Service || interactionType == InteractionType::Cleaning;
    if (earnsBonus && length > 1) {
        // The first interaction pays nothing and the increment starts with the second. With a base
        // of 10 and an increment of 5, a length of 2 pays 15 and a length of 3 pays 20.
        const float bonus =
            M::BM()->SeriesBonusBase() + M::BM()->SeriesBonusIncrement() * static_cast<float>(length - 1);
        EarnBonus(BonusType::InARow, fmt::format("{} in a row", length), static_cast<int>(bonus), 1, targetObject,
                  M::CFG()->mainConfig->InRowComboExtraOffset());
    }
    // Sent for each counted interaction, including the first and those of types that earn no
    // bonus.
    M::EM()->OnInteractionSeries(interactionType, length);
}

void MinigameTimeManagement::CheckEndBonuses() {
    DebugManager::Log("Rechecking End BOnuses");
    const auto spoilsBonus = [](const Handle<OrderTarget>& target) {
        return target && target->NeedsCleaning() && !target->ignoreByAllCleanBonus;
    };
    // A level where nothing was cleaned earns no bonus, even if no spot is dirty. Empty slots and
    // spots marked to be ignored don't stand in the way.
    if (_anythingWasCleaned && std::ranges::none_of(M::OM()->orderPoints, spoilsBonus)) {
        EarnBonus(BonusType::AllClean, "All Clean", static_cast<int>(M::BM()->AllCleanBonus()));
    }
}
