#pragma once

#include <array>

/// Which awards the level just played earned for the first time. Its button on the map animates those.
struct CurrentLevelScoreAnimationData {
    /// Both ignore an index that is not 0, 1 or 2.
    void AnimateStarByIndex(int index) {
        if (IsStar(index)) _stars[index] = true;
    }
    bool AnimatingStar(int index) const { return IsStar(index) && _stars[index]; }

    void AnimateStar1(bool animate) { _stars[0] = animate; }
    void AnimateStar2(bool animate) { _stars[1] = animate; }
    void AnimateStar3(bool animate) { _stars[2] = animate; }
    void AnimateDiamond(bool animate) { _diamond = animate; }
    void AnimateCritter(bool animate) { _critter = animate; }
    void Reset() { *this = {}; }

    bool AnimatingStar1() const { return _stars[0]; }
    bool AnimatingStar2() const { return _stars[1]; }
    bool AnimatingStar3() const { return _stars[2]; }
    bool AnimatingDiamond() const { return _diamond; }
    bool AnimatingCritter() const { return _critter; }

private:
    bool IsStar(int index) const { return index >= 0 && index < static_cast<int>(_stars.size()); }

    std::array<bool, 3> _stars{};
    bool _diamond = false;
    bool _critter = false;
};
