/*
 * Checks dates and time spans at their limits and through their text forms, both written and read.
 * Parsing gives an empty optional for bad text, whereas constructing an impossible date throws.
 */
#include "engine/platform/date_time.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::TimeSpan;

TEST(DateTime, SpansTheYears1To9999AndStopsAtBothEnds) {
    EXPECT_EQ(DateTime::MinValue().ToString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 23:59:59");
    // Sums beyond either end stop at that end instead of overflowing, even for 1e30 days.
    EXPECT_EQ(DateTime::MaxValue() + TimeSpan::FromDays(1e30), DateTime::MaxValue());
    EXPECT_EQ(DateTime(1, 1, 2) - TimeSpan::FromDays(3), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 0, 0) + TimeSpan::FromHours(2), DateTime(2024, 2, 29, 1, 0, 0));
    // Characters that are not pattern letters, such as ".csv" here, are copied as they stand.
    EXPECT_EQ(DateTime(2024, 5, 7, 4, 3, 9).ToString("yyMMddHHmmss.csv"), "240507040309.csv");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTime, ReadsTheStoredFormAndIso) {
    const DateTime date(2024, 5, 17, 14, 3, 9);
    for (const char* text :
         {"05/17/2024 14:03:09", "5/17/2024 14:03:09", "2024-05-17T14:03:09", " 2024-05-17 14:03:09\n"}) {
        EXPECT_EQ(DateTime::Parse(text), date) << text;
    }
    // A date without a time means midnight.
    EXPECT_EQ(DateTime::Parse("2024-05-17"), date.Date());
    EXPECT_EQ(DateTime::Parse("2024-05-17T14:03:09.25")->Millisecond(), 250);
    EXPECT_EQ(DateTime::ParseExact("17/05/2024", "dd/MM/yyyy"), date.Date());
    // "dd" and "MM" each demand two digits, though Parse accepts a month of one digit.
    EXPECT_EQ(DateTime::ParseExact("7/5/2024", "dd/MM/yyyy"), std::nullopt);
    EXPECT_EQ(DateTime::ParseLocal(date.ToLocalString()), date);
}

TEST(DateTime, ATextWithAZoneNamesOneMomentHoweverItIsWritten) {
    const DateTime moment = DateTime::FromUnixTime(TimeSpan::FromSeconds(1'715'954'589));
    // The offset is taken away to reach UTC: 16:03:09 less 2:00, and 08:33:09 plus 5:30, are both
    // 14:03:09.
    for (const char* text : {"2024-05-17T14:03:09Z", "2024-05-17T16:03:09+02:00", "2024-05-17T08:33:09-0530",
                             "Fri, 17 May 2024 14:03:09 GMT"}) {
        EXPECT_EQ(DateTime::Parse(text), moment) << text;
    }
}

TEST(DateTime, RefusesWhatIsNoDate) {
    // Slashed dates put the month first, so 17/05 has no valid month. Hour 24, year 0 and trailing
    // words are refused too.
    for (const char* text : {"", "soon", "17/05/2024 14:03:09", "02/30/2024", "05/17/2024 24:00:00", "0000-01-01",
                             "05/17/2024 14:03:09 and more", "<html>2024-05-17</html>", "99999999999999"}) {
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
    }
}

TEST(TimeSpan, IsWrittenAndReadInItsStoredForm) {
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan::FromMinutes(75), "01:15:00"},
        {TimeSpan::FromHours(26) + TimeSpan::FromMilliseconds(5), "1.02:00:00.0050000"},
        {-TimeSpan::FromSeconds(90.5), "-00:01:30.5000000"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.ToString(), text);
        EXPECT_EQ(TimeSpan::Parse(text), span) << text;
    }
    // The clock form drops whole days, leaving 2 of the 26 hours.
    EXPECT_EQ(TimeSpan::FromHours(26).ToClockString(), "02:00:00");
    for (const char* text : {"", "1", "24:00:00", "00:60:00", "9999999.00:00:00", "00:00:00.", "1h"}) {
        EXPECT_EQ(TimeSpan::Parse(text), std::nullopt) << text;
    }
}
