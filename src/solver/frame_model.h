// SPDX-License-Identifier: MIT
// The plane frame that trabex reads: nodes, members, result stations and loads, with the text readers.
#pragma once

#include <string>
#include <vector>

namespace trabex {

enum class Support { Free = 0, Pin = 2, Roller = 3 };

struct Node {
    Support support = Support::Free;
    double x = 0, y = 0;
};

struct Member {
    int start = 0, end = 0;  // node indices from 0
    double E = 0, A = 0, I = 0;
    std::vector<double> stations;  // distances from the start node where results are wanted
};

enum class LoadType { Point = 1, Transverse = 2, Axial = 4 };

// Transverse loads act towards local -y, axial loads towards the start node; a point load uses p1 and x1 only.
struct Load {
    LoadType type = LoadType::Transverse;
    int member = 0;  // index from 0
    double p1 = 0, p2 = 0, x1 = 0, len = 0;
};

struct FrameModel {
    std::vector<Node> nodes;
    std::vector<Member> members;
    std::vector<Load> loads;
};

// Largest model accepted, so that a damaged header cannot make the solver allocate without bound.
constexpr int kMaxNodes = 1000;
constexpr int kMaxMembers = 1000;
constexpr int kMaxLoads = 10000;
constexpr int kMaxStations = 1000;

// Parses the input file's text. On failure returns false and sets error to a message naming the line.
bool ParseFrameInput(const std::string& text, FrameModel& model, std::string& error);

// The control file: line 1 the input path, line 2 the output path.
struct ControlFile {
    std::string inputPath, outputPath;
};
bool ParseControlFile(const std::string& text, ControlFile& control, std::string& error);

}  // namespace trabex
