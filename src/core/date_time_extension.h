#pragma once

#include <string>

#include "engine/platform/date_time.h"

/// Dates as they are saved and shown.
class DateTimeExtension {
public:
    /// The saved form, which is the same in every locale.
    static std::string ConvertToString(engine::DateTime dt) { return dt.ToString(); }
    static std::string ConvertToUIString(engine::DateTime dt) { return dt.ToLocalString(); }
    /// The date in the text. The game clock's date stands in for an unreadable one and, if asked, for a future one.
    static engine::DateTime TryExtractingDateFromString(const std::string& date, bool mustBeFromPast);
};
