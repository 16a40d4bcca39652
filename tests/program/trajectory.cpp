/*
 * Searches for a run of model frames that joins two states exactly, by trying each split of the
 * frames among the key phases. The search goes depth first and backtracks over one shared path and
 * key list, which must stay the same length. If nothing matches, the closest state met is reported
 * field by field.
 */
#include "tests/program/trajectory.h"

#include <functional>

namespace {
int differing(const BirdState& a, const BirdState& b) {
    return (a.centerx != b.centerx) + (a.centery != b.centery) + (a.Leftwing != b.Leftwing) +
           (a.rightwing != b.rightwing) + (a.leftcount != b.leftcount) +
           (a.rightcount != b.rightcount) + (a.targetcenter != b.targetcenter) +
           (a.targetleft != b.targetleft) + (a.targetright != b.targetright) +
           (a.leftcountt != b.leftcountt) + (a.rightcountt != b.rightcountt) +
           (a.fatigue != b.fatigue);
}
} // namespace

Match follow(const BirdState& from, const BirdState& to, const std::vector<Keys>& phases,
             int limit) {
    Match best;
    // Larger than any count differing can return, so the first state compared becomes the nearest.
    int bestDiff = 1 << 20;
    BirdState nearest;
    int nearestFrames = 0;
    std::vector<BirdState> path;
    std::vector<Keys> keys;

    std::function<bool(const BirdState&, std::size_t)> search = [&](const BirdState& start,
                                                                    std::size_t phase) {
        // The copy matters: start may refer to an element of path, which later push_back calls can
        // reallocate.
        BirdState s = start;
        std::size_t depth = path.size();
        bool last = phase + 1 == phases.size();
        while (true) {
            if (last) {
                if (s == to) {
                    // Copied here because callers still pop from path while unwinding.
                    best.frames = static_cast<int>(path.size());
                    best.path = path;
                    best.keys = keys;
                    return true;
                }
                int d = differing(s, to);
                if (d < bestDiff) {
                    bestDiff = d;
                    nearest = s;
                    nearestFrames = static_cast<int>(path.size());
                }
            } else {
                Keys next = phases[phase + 1];
                // Tried before this phase adds a frame, so a phase may last zero frames.
                if (search(s, phase + 1))
                    return true;
                Keys mixed{phases[phase].z, next.m};
                // True only when both keys change: from Z alone to M alone, the mixed frame holds
                // both.
                bool distinct = (mixed.z != next.z || mixed.m != next.m) &&
                                (mixed.z != phases[phase].z || mixed.m != phases[phase].m);
                if (distinct && static_cast<int>(path.size()) < limit) {
                    path.push_back(step(s, mixed));
                    keys.push_back(mixed);
                    bool found = search(path.back(), phase + 1);
                    path.pop_back();
                    keys.pop_back();
                    if (found)
                        return true;
                }
            }
            // The limit covers the frames of all phases together.
            if (static_cast<int>(path.size()) >= limit)
                break;
            s = step(s, phases[phase]);
            path.push_back(s);
            keys.push_back(phases[phase]);
        }
        // Drops only this call's frames, so the caller's pop_back removes its own mixed frame.
        path.resize(depth);
        keys.resize(depth);
        return false;
    };

    if (!phases.empty() && search(from, 0))
        return best;
    best.closest =
        "nearest after " + std::to_string(nearestFrames) + " frames: " + differences(nearest, to);
    return best;
}

std::vector<BirdState> restingFromStart(int frames) {
    std::vector<BirdState> states{BirdState{}};
    for (int k = 1; k <= frames; ++k)
        states.push_back(step(states.back(), Keys{}));
    return states;
}
