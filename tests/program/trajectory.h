// Whether one read-back state follows from another under the model, with the keys held phase
// by phase, and after how many frames.
#pragma once

#include <string>
#include <vector>

#include "tests/program/model_step.h"

struct Match {
    int frames = -1;             // -1: no number of frames up to the limit leads there
    std::vector<BirdState> path; // the states after each frame, when found
    std::vector<Keys> keys;      // the keys each of those frames saw
    std::string closest;         // otherwise: the nearest state the model reaches, and how
};

// Frames with the keys of phases[0], then of phases[1], and so on, each phase any number of
// frames long (the first frame of a new phase may also see Z as it was and M as it has
// become: a change between the two queries of one frame). Finds a number of frames that
// turns `from` into `to`, the shortest first phase first.
Match follow(const BirdState& from, const BirdState& to, const std::vector<Keys>& phases,
             int limit);

// The states from the start values, with no key, frame by frame: element k is frame k.
std::vector<BirdState> restingFromStart(int frames);
