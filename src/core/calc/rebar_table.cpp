// SPDX-License-Identifier: MIT
// Reading the rebar file and the bar area per metre.
#include "core/calc/rebar_table.h"

#include "core/numeric/numeric.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace ambo {

int ReadRebarTable(const std::string& path, RebarTable& table)
{
    table = RebarTable{};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    int n = 0;
    in >> n;
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); ++i) {
        line += '\n';
        std::string kind, diameter, area;
        if (!CsvField(line, 0, kind) || kind.empty() || kind[0] != '0')
            continue;
        if (table.count >= kRebarTableCapacity || !CsvField(line, 1, diameter) || !CsvField(line, 2, area))
            continue;
        table.diameters[table.count] = std::atoi(diameter.substr(0, 3).c_str());
        table.areas[table.count] = std::atof(area.substr(0, 11).c_str());
        ++table.count;
    }
    return 0;
}

double RebarAreaPerMetre(int diameter, int pitch, const RebarTable& table)
{
    for (int i = 0; i < table.count && i < kRebarTableCapacity; ++i)
        if (table.diameters[i] == diameter)
            return table.areas[i] * SafeDiv(1000, pitch);
    return 0;
}

}  // namespace ambo
