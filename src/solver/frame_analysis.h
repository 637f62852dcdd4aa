// SPDX-License-Identifier: MIT
// Direct-stiffness analysis of a plane frame of Euler-Bernoulli members and its member forces at the stations.
#pragma once

#include "solver/frame_model.h"

#include <string>
#include <vector>

namespace trabex {

// N positive in tension; M positive with the local -y face in tension; S = dM/dx, taken just before a point
// load that sits on the station.
struct StationResult {
    double x = 0, N = 0, S = 0, M = 0;
};

struct MemberResult {
    std::vector<StationResult> points;
};

// Fails (with a message) when the supports leave the frame free to move.
bool AnalyseFrame(const FrameModel& model, std::vector<MemberResult>& results, std::string& error);

// The output file's text: per member "member count", then "point x N S M" lines.
std::string FormatFrameOutput(const std::vector<MemberResult>& results);

}  // namespace trabex
