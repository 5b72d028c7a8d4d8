/*
 * Parses date text in two attempts, first with Parse and then with ParseLocal.
 */
#include "core/date_time_extension.h"

#include "core/m.h"
#include "profile/time_manager.h"

engine::DateTime DateTimeExtension::TryExtractingDateFromString(const std::string& date, bool mustBeFromPast) {
    // Read once, so the comparison and the fallback use the same instant.
    const engine::DateTime now = M::TimeManager()->CurrentDateTime();
    std::optional<engine::DateTime> parsed = engine::DateTime::Parse(date);
    if (!parsed) parsed = engine::DateTime::ParseLocal(date);
    return !parsed || (mustBeFromPast && *parsed > now) ? now : *parsed;
}
