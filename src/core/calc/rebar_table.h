// SPDX-License-Identifier: MIT
// The table of bar areas read from the rebar file at the start of every calculation run.
#pragma once

#include <cstdint>
#include <string>

namespace ambo {

constexpr int kRebarTableCapacity = 15;

struct RebarTable {
    std::int32_t count = 0;
    std::int32_t diameters[kRebarTableCapacity] = {};
    double areas[kRebarTableCapacity] = {};  // one bar, mm²
};

// 0 when read, -1 when the file cannot be opened (the table is then empty).
int ReadRebarTable(const std::string& path, RebarTable& table);
// Area of one bar times 1000 / pitch, mm² per metre; 0 for an unknown diameter or a zero pitch.
double RebarAreaPerMetre(int diameter, int pitch, const RebarTable& table);

}  // namespace ambo
