/*
 * Rewrites rectangles sideways in four passes until bubbles that overlapped stand apart, or nearer
 * to it. Adding a bubble fits it to the canvas, and one that had to be shifted in from a side can
 * no longer be pushed, so it is an obstacle from the start. The first three passes move only free
 * bubbles and settle those they deal with; the last ignores `settled` and looks at `canBePushed`
 * alone. These flags are not reset, so each layout needs a new instance, with every bubble added
 * before Resolve.
 */
#include "level/presentation/bubbles/bubble_alignment.h"

using engine::Rect;

void BubbleAlignment::Participant::PutLeftEdgeAt(float x) { rect = {{x, rect.min.y}, {x + rect.Width(), rect.max.y}}; }
void BubbleAlignment::Participant::PutRightEdgeAt(float x) { rect = {{x - rect.Width(), rect.min.y}, {x, rect.max.y}}; }

void BubbleAlignment::Add(const Rect& rect) {
    // The speaker's x is taken before the fit, so it stays on the speaker when the canvas edge
    // shifts the rectangle.
    _participants.push_back({rect, rect.Center().x});
    FitToCanvas(_participants.back());
}

std::vector<Vec2> BubbleAlignment::Resolve() {
    SeparateBackwards();
    PushFromFixed();
    YieldToFixed();
    SeparateTheRest();
    std::vector<Vec2> positions;
    for (const Participant& bubble : _participants) positions.push_back(bubble.rect.Center());
    return positions;
}

bool BubbleAlignment::Intersects(const Rect& r1, const Rect& r2, Rect& area) {
    const auto upright = [](const Rect& rect) { return Rect{rect.min, rect.min}.Including(rect.max); };
    area = upright(r1).Intersection(upright(r2));
    if (area.Width() > 0 && area.Height() > 0) return true;
    area = {};
    return false;
}

// "First" is by order of adding, not by distance. The result points into `_participants`, so
// nothing may be added while it is in use.
BubbleAlignment::Participant* BubbleAlignment::FirstOverlapping(int index, int step) {
    Rect area;
    for (int other = index + step; engine::IsIndexOf(_participants, other); other += step) {
        if (Intersects(_participants[index].rect, _participants[other].rect, area)) return &_participants[other];
    }
    return nullptr;
}

void BubbleAlignment::SeparateBackwards() {
    for (int i = engine::Count(_participants) - 1; i >= 0; --i) {
        Participant& newer = _participants[i];
        Participant* older = newer.IsFree() ? FirstOverlapping(i, -1) : nullptr;
        if (!older) continue;
        if (older->IsFree()) {
            SplitAtOverlap(*older, newer);
            FitToCanvas(*older);
        } else {
            ConstrictRect(newer, *older);
        }
        FitToCanvas(newer);
        // Settling both keeps a bubble from being split twice: if 2 pairs with 1, then 1 is
        // skipped on its own turn, and 0, if it overlaps 1, yields to it in a later pass.
        newer.settled = older->settled = true;
    }
}

void BubbleAlignment::PushFromFixed() {
    for (int i = 0; i < engine::Count(_participants); ++i) {
        Participant* newer = _participants[i].IsFree() ? nullptr : FirstOverlapping(i, 1);
        if (!newer) continue;
        if (newer->IsFree()) {
            ConstrictRect(*newer, _participants[i]);
            FitToCanvas(*newer);
        }
        newer->settled = true;
    }
}

void BubbleAlignment::YieldToFixed() {
    for (int i = 0; i < engine::Count(_participants); ++i) {
        Participant& older = _participants[i];
        const Participant* newer = older.IsFree() ? FirstOverlapping(i, 1) : nullptr;
        if (!newer) continue;
        if (!newer->IsFree()) {
            ConstrictRect(older, *newer);
            FitToCanvas(older);
        }
        // The last pass will now leave this bubble in place and move the newer one beside it,
        // rather than split the two.
        older.canBePushed = false;
        older.settled = true;
    }
}

void BubbleAlignment::SeparateTheRest() {
    for (int i = 0; i < engine::Count(_participants); ++i) {
        Participant& older = _participants[i];
        Participant* newer = FirstOverlapping(i, 1);
        if (!newer) continue;
        if (older.canBePushed) {
            SplitAtOverlap(*newer, older);
        } else {
            const bool onTheLeft = older.rect.Center().x > newer->rect.Center().x;
            onTheLeft ? newer->PutRightEdgeAt(older.rect.min.x) : newer->PutLeftEdgeAt(older.rect.max.x);
            // The moved bubble becomes an obstacle in its turn, so a push carries on outwards
            // through the later ones.
            newer->canBePushed = false;
        }
        FitToCanvas(older);
    }
}

void BubbleAlignment::FitToCanvas(Participant& bubble) const {
    Rect& rect = bubble.rect;
    if (rect.min.x < _canvas.min.x) {
        bubble.PutLeftEdgeAt(_canvas.min.x);
        bubble.canBePushed = false;
    } else if (rect.max.x > _canvas.max.x) {
        bubble.PutRightEdgeAt(_canvas.max.x);
        bubble.canBePushed = false;
    }
    // The body that is drawn stands on the rectangle's centre.
    const float foot = rect.Center().y;
    // The body reaches a full height above the centre: with the canvas top at 300 and a height of
    // 100, a centre at 250 comes down to 200.
    const Vec2 rise(0, engine::Clamp(foot, _canvas.min.y, _canvas.max.y - rect.Height()) - foot);
    rect = {rect.min + rise, rect.max + rise};
}

// An edge on its own speaker's point is as far as a bubble can go with its tip still reaching the speaker.
void BubbleAlignment::ConstrictRect(Participant& moved, const Participant& fixed) {
    // Against a fixed 100 to 200, a bubble at 40 to 120 has its centre outside and moves clear, to
    // 20 to 100. One at 80 to 160 with its speaker at 120 stops at 40 to 120, still overlapping by
    // 20.
    const float centre = moved.rect.Center().x;
    if (moved.rect.max.x <= fixed.rect.max.x) {
        moved.PutRightEdgeAt(centre > fixed.rect.min.x ? moved.speakerX : fixed.rect.min.x);
    } else {
        moved.PutLeftEdgeAt(centre < fixed.rect.max.x ? moved.speakerX : fixed.rect.max.x);
    }
}

// Which one goes left is told by the centres: a narrow bubble lies wholly inside a wide one's overlap, whose middle is
// then its own centre and says nothing of its side.
void BubbleAlignment::SplitAtOverlap(Participant& judged, Participant& other) {
    // Middle and sides are read before either rectangle moves. Spans 0 to 100 and 60 to 160 meet
    // at 80, becoming -20 to 80 and 80 to 180. With equal centres, `judged` goes right.
    const float middle = judged.rect.Intersection(other.rect).Center().x;
    const bool judgedIsLeft = judged.rect.Center().x < other.rect.Center().x;
    (judgedIsLeft ? judged : other).PutRightEdgeAt(middle);
    (judgedIsLeft ? other : judged).PutLeftEdgeAt(middle);
}
