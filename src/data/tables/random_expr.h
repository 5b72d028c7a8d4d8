#pragma once

#include <variant>

#include "engine/engine.h"

/// A node of a weighted tree: either a name, or a group of nodes to draw from.
class RandomExpr {
public:
    using Group = std::vector<RandomExpr>;

    RandomExpr() : RandomExpr(Group(), 1) {}
    RandomExpr(std::variant<Group, std::string> content, float weight);

    float Weight() const { return _weight; }
    float BaseWeight() const { return _baseWeight; }

    /// Adds a member to a group; a name ignores it.
    void Add(RandomExpr re);
    /// Makes the weights in every group add up to 1. `sum` is the total of this node's own group, or 0 at the root.
    void Normalize(float sum);

    /// Draws a name; an empty group gives the empty text.
    std::string Random() const;
    /// The name that `draw` leads to; it is asked for a number from 0 to 1 at each group on the way down.
    std::string Pick(const std::function<float()>& draw) const;
    /// Appends the names that `objects` does not hold yet.
    void GetAll(std::vector<std::string>& objects) const;
    std::string ToString() const;

private:
    std::variant<Group, std::string> _content;
    float _weight;
    float _baseWeight;
};

/// A name with the weight written before it, as in "3*Cafe", "25%Cafe" or plain "Cafe".
struct WeightedName {
    /// Nothing when the weight is malformed or no name follows it.
    static std::optional<WeightedName> Parse(std::string_view token);

    std::string name;
    float weight = 1;
};

/// Reads expressions such as "2*tea (cake 25%*[bun scone])".
class RandomExprParser {
public:
    /// The normalised tree. Throws `std::invalid_argument`, naming the position, when the text is malformed.
    static RandomExpr Parse(std::string_view text);
};
