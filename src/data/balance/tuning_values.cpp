/*
 * Lets the tuning values be reached by name through a single table that pairs each name with a
 * pointer to its member. `Describe` walks the table to expose the values as fields, and `Find`
 * walks it to give tables and modifiers a pointer they can read or write through.
 */
#include "data/balance/tuning_values.h"

namespace {

// The names are keys that must match the balance table's rows and the modifiers letter for letter,
// so "happyTreshold" has to keep its spelling. A member left out of this list would be neither
// described nor found.
constexpr std::pair<const char*, float TuningValues::*> kValuesByName[] = {
    {"happyTreshold", &TuningValues::happyTreshold},
    {"neutralTreshold", &TuningValues::neutralTreshold},
    {"annoyedTreshold", &TuningValues::annoyedTreshold},
    {"fullOrderBonus", &TuningValues::fullOrderBonus},
    {"quickServiceBonus", &TuningValues::quickServiceBonus},
    {"quickServiceTime", &TuningValues::quickServiceTime},
    {"critterBonus", &TuningValues::critterBonus},
    {"seriesBonusBase", &TuningValues::seriesBonusBase},
    {"seriesBonusIncrement", &TuningValues::seriesBonusIncrement},
    {"cashComboBonus", &TuningValues::cashComboBonus},
    {"allCleanBonus", &TuningValues::allCleanBonus},
    {"multiOrderBonus", &TuningValues::multiOrderBonus},
    {"scorePerHeart", &TuningValues::scorePerHeart},
    {"scorePerItem", &TuningValues::scorePerItem},
    {"scorePerClean", &TuningValues::scorePerClean},
    {"orderSequenceScoreMultiplierIncrement", &TuningValues::orderSequenceScoreMultiplierIncrement},
    {"idleMinTime", &TuningValues::idleMinTime},
    {"idleMaxTime", &TuningValues::idleMaxTime},
    {"cleaningTime", &TuningValues::cleaningTime},
    {"workTime", &TuningValues::workTime},
    {"serveTime", &TuningValues::serveTime},
    {"serveWithTextTime", &TuningValues::serveWithTextTime},
    {"tableEatTime", &TuningValues::tableEatTime},
    {"afterConsumeAnimationTime", &TuningValues::afterConsumeAnimationTime},
    {"thinkTime", &TuningValues::thinkTime},
    {"actionOperativeWorkTime", &TuningValues::actionOperativeWorkTime},
    {"actionOperativePostWorkTime", &TuningValues::actionOperativePostWorkTime},
    {"boatAwayTime", &TuningValues::boatAwayTime},
    {"storyCustomerTableEatTime", &TuningValues::storyCustomerTableEatTime},
    {"checkoutTime", &TuningValues::checkoutTime},
    {"firstCustomerThinkTime", &TuningValues::firstCustomerThinkTime},
    {"simpleServiceRenewDelay", &TuningValues::simpleServiceRenewDelay},
    {"serviceConsumeTime", &TuningValues::serviceConsumeTime},
    {"upgradableStockerInitialCount", &TuningValues::upgradableStockerInitialCount},
    {"satisfactionTable", &TuningValues::satisfactionTable},
    {"satisfactionCash", &TuningValues::satisfactionCash},
    {"satisfactionDropSpeed", &TuningValues::satisfactionDropSpeed},
    {"simpleServiceDropSpeed", &TuningValues::simpleServiceDropSpeed},
    {"critterShowTime", &TuningValues::critterShowTime},
    {"critterHideTime", &TuningValues::critterHideTime},
    {"simpleServiceBubbleDropSpeed", &TuningValues::simpleServiceBubbleDropSpeed},
};

}  // namespace

// `this->*member` is the member itself and not a copy, so the field is bound to this object's own
// number.
void TuningValues::Describe(engine::Fields& fields) {
    for (auto [name, member] : kValuesByName) fields(name, this->*member);
}

// `std::as_const` picks the const overload, without which this would call itself forever. Casting
// the const away again is sound because this object is not const here.
float* TuningValues::Find(std::string_view name) { return const_cast<float*>(std::as_const(*this).Find(name)); }

const float* TuningValues::Find(std::string_view name) const {
    for (auto [valueName, member] : kValuesByName) {
        // The pointer leads into this object and lasts as long as it does. Assigning other tuning
        // values to the object changes the number behind the pointer, not the address.
        if (name == valueName) return &(this->*member);
    }
    return nullptr;
}
