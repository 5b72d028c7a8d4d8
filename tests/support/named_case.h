#pragma once

#include <concepts>
#include <ostream>
#include <string>

/// A case of a table of test cases known by its name, which names the test and stands for the case in a failure.
struct NamedCase {
    const char* name;
};

template <std::derived_from<NamedCase> Case>
void PrintTo(const Case& shown, std::ostream* out) {
    *out << shown.name;
}

/// The test's name for a case of the table, for `INSTANTIATE_TEST_SUITE_P`.
inline constexpr auto ByCaseName = [](const auto& info) { return std::string(info.param.name); };
