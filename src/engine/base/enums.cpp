/*
 * Builds the name table of an enum by cutting up the compiler's spelling of its values, then looks
 * up names by value and values by name.
 */
#include "engine/base/enums.h"

#include "engine/base/strings.h"

namespace engine {

EnumTable::EnumTable(std::string_view signature, int firstValue) {
    // "... [Values = <(Mood)-1, Mood::Happy, (Mood)1>]": a value without a name is spelt as a cast.
    const size_t begin = signature.find("= <") + 3;
    int value = firstValue;
    for (const std::string& spelling : Split(signature.substr(begin, signature.rfind('>') - begin), ", ")) {
        // "Mood::Happy" has a colon as its last separator and is kept as "Happy"; "(Mood)-1" has a
        // bracket and is passed over.
        const size_t lastSeparator = spelling.find_last_of(":)");
        if (lastSeparator != std::string::npos && spelling[lastSeparator] == ':') {
            _entries.push_back({spelling.substr(lastSeparator + 1), value});
        }
        // Unnamed values count too, or later names would get too low a number.
        ++value;
    }
}

std::string EnumTable::Name(int value) const {
    for (const Entry& entry : _entries) {
        if (entry.value == value) return entry.name;
    }
    return std::to_string(value);
}

std::optional<int> EnumTable::Parse(std::string_view text, bool ignoreCase) const {
    const std::string name = Trim(text);
    for (const auto* list : {&_entries, &_aliases}) {
        for (const Entry& entry : *list) {
            if (ignoreCase ? EqualsIgnoreCase(entry.name, name) : entry.name == name) return entry.value;
        }
    }
    // Names and aliases go first; a number is taken even if no entry has it.
    return ParseInt(name);
}

}  // namespace engine
