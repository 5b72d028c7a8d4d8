/*
 * Turns text into a tree of weighted names and groups, and draws names from it.
 * RandomExprParser::Parse lets an ExpressionReader eat the text from the front by recursive
 * descent, then normalises the tree so that Pick can compare each draw with running sums of
 * shares. A malformed expression throws, while WeightedName::Parse, which shares the weight
 * reader, returns nothing. Add leaves the shares as they are, so Normalize must run again after
 * it.
 */
#include "data/tables/random_expr.h"

#include <cctype>

namespace {

constexpr std::string_view kDigits = "0123456789";
// A bracket and its partner in kClosingBrackets stand at the same position, which is how
// ReadMember knows what must close a group.
constexpr std::string_view kOpeningBrackets = "([{";
constexpr std::string_view kClosingBrackets = ")]}";
// Bounds the recursion on hostile or broken text: 64 brackets inside one another are read, the
// 65th fails.
constexpr int kMaxNesting = 64;

bool Take(std::string_view& text, char expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(1);
    return true;
}

size_t TakeDigits(std::string_view& text) {
    const size_t count = std::min(text.find_first_not_of(kDigits), text.size());
    text.remove_prefix(count);
    return count;
}

/// Takes "3", "0.5*" or "25%" from the front of `text`. No number means 1; a malformed one gives nothing.
std::optional<float> TakeWeight(std::string_view& text, bool allowFloatSuffix) {
    const std::string_view start = text;
    const size_t wholeDigits = TakeDigits(text);
    // A dot needs a digit on at least one side, so "." alone is malformed while ".5" passes.
    if (Take(text, '.') && TakeDigits(text) + wholeDigits == 0) return std::nullopt;
    if (text.size() == start.size()) return 1;

    // The number is whatever has been consumed so far; the suffixes are taken afterwards and stay
    // out of it. "25%*" thus parses "25" and gives 0.25.
    std::optional<float> weight = engine::ParseFloat(start.substr(0, start.size() - text.size()));
    if (allowFloatSuffix) Take(text, 'f');
    if (Take(text, '%') && weight) *weight /= 100;
    Take(text, '*');
    return weight;
}

class ExpressionReader {
public:
    explicit ExpressionReader(std::string_view text) : _length(text.size()), _rest(text) {}

    RandomExpr ReadAll() {
        RandomExpr root(ReadList(0), 1);
        // ReadList also stops at a closing bracket, so text left over here means one that was
        // never opened.
        if (!_rest.empty()) Fail("Unmatched bracket");
        return root;
    }

private:
    RandomExpr::Group ReadList(int depth) {
        if (depth > kMaxNesting) Fail("Too many brackets");
        RandomExpr::Group members;
        while (SkipBlanks(), !_rest.empty() && !engine::Contains(kClosingBrackets, _rest.front())) {
            members.push_back(ReadMember(depth));
        }
        if (members.empty()) Fail("Empty expression");
        return members;
    }

    // No blank may stand between a weight and its member: "2* tea" fails, because the word after
    // the weight is empty.
    RandomExpr ReadMember(int depth) {
        const std::optional<float> weight = TakeWeight(_rest, true);
        if (!weight) Fail("Malformed weight");
        const int bracket = _rest.empty() ? -1 : engine::IndexOf(kOpeningBrackets, _rest.front());
        if (bracket < 0) return {ReadWord(), *weight};

        _rest.remove_prefix(1);
        RandomExpr::Group members = ReadList(depth + 1);
        if (!Take(_rest, kClosingBrackets[bracket])) Fail("Unmatched bracket");
        return {std::move(members), *weight};
    }

    // Stops at the first character that is neither a letter nor an underscore. Members need no
    // blank between them, so "tea2cake" reads as tea and a cake of weight 2.
    std::string ReadWord() {
        const auto end = std::ranges::find_if_not(_rest, [](unsigned char c) { return std::isalpha(c) || c == '_'; });
        const std::string word(_rest.begin(), end);
        if (word.empty()) Fail("Empty expression");
        _rest.remove_prefix(word.size());
        return word;
    }

    void SkipBlanks() {
        while (Take(_rest, ' ')) {
        }
    }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw std::invalid_argument(fmt::format("{} at position {}", problem, _length - _rest.size()));
    }

    size_t _length;
    std::string_view _rest;
};

}  // namespace

RandomExpr::RandomExpr(std::variant<Group, std::string> content, float weight)
    : _content(std::move(content)), _weight(weight), _baseWeight(weight) {}

void RandomExpr::Add(RandomExpr re) {
    if (Group* members = std::get_if<Group>(&_content)) members->push_back(std::move(re));
}

// Shares are computed from the base weights, so repeated calls do not compound. For "2*tea cake"
// the total is 3, giving 2/3 and 1/3; a total of 0 leaves the weights unchanged.
void RandomExpr::Normalize(float sum) {
    if (sum != 0) _weight = _baseWeight / sum;
    Group* members = std::get_if<Group>(&_content);
    if (!members) return;
    float total = 0;
    for (const RandomExpr& member : *members) total += member._baseWeight;
    for (RandomExpr& member : *members) member.Normalize(total);
}

std::string RandomExpr::Random() const { return Pick(engine::Random::Value); }

std::string RandomExpr::Pick(const std::function<float()>& draw) const {
    const Group* members = std::get_if<Group>(&_content);
    if (!members) return std::get<std::string>(_content);
    if (members->empty()) return {};

    const float drawn = draw();
    float sum = 0;
    for (const RandomExpr& member : *members) {
        sum += member._weight;
        // With shares 2/3 and 1/3, a draw of 0.7 passes the first member and stops at the second,
        // where the sum reaches 1.
        if (drawn <= sum) return member.Pick(draw);
    }
    // Rounding can leave the sum just below a draw near 1; the last member takes that remainder.
    return members->back().Pick(draw);
}

void RandomExpr::GetAll(std::vector<std::string>& objects) const {
    if (const Group* members = std::get_if<Group>(&_content)) {
        for (const RandomExpr& member : *members) member.GetAll(objects);
    } else if (const auto& name = std::get<std::string>(_content); !engine::Contains(objects, name)) {
        objects.push_back(name);
    }
}

std::string RandomExpr::ToString() const {
    const std::string prefix = _weight == 1 ? "" : engine::FormatFloat(_weight) + "*";
    const Group* members = std::get_if<Group>(&_content);
    if (!members) return prefix + std::get<std::string>(_content);
    std::vector<std::string> texts;
    for (const RandomExpr& member : *members) texts.push_back(member.ToString());
    return prefix + "(" + engine::Join(texts, " ") + ")";
}

std::optional<WeightedName> WeightedName::Parse(std::string_view token) {
    // The float suffix is off, so "2fish" keeps its whole name, "fish".
    const std::optional<float> weight = TakeWeight(token, false);
    if (!weight || token.empty()) return std::nullopt;
    return WeightedName{std::string(token), *weight};
}

RandomExpr RandomExprParser::Parse(std::string_view text) {
    RandomExpr root = ExpressionReader(text).ReadAll();
    root.Normalize(0);
    return root;
}
