// SPDX-License-Identifier: MIT
// Reading the rebar file into the bar-area table and the steel area per metre.
#include "core/calc/rebar_table.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/numeric/number_text.h"
#include "core/numeric/numeric.h"

namespace ambo {
namespace {

constexpr int kLineBufferSize = 256;
constexpr std::size_t kDiameterFieldMax = 3;
constexpr std::size_t kAreaFieldMax = 11;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// One line as a 256-byte line buffer receives it: at most 255 bytes, up to and including the line feed. A CR
// before the line feed is dropped, as the text-mode reading of the file's home platform does.
bool ReadBufferedLine(std::FILE* file, std::string& line)
{
    line.clear();
    while (line.size() < kLineBufferSize - 1) {
        const int c = std::fgetc(file);
        if (c == EOF)
            break;
        if (c == '\r') {
            const int next = std::fgetc(file);
            if (next == '\n') {
                line.push_back('\n');
                break;
            }
            if (next != EOF)
                std::ungetc(next, file);
        }
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    return !line.empty();
}

}  // namespace

int ReadRebarTable(const std::string& path, RebarTable& table)
{
    table = RebarTable{};
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return -1;

    int rows = 0;
    if (std::fscanf(file.get(), "%d", &rows) != 1)
        rows = 0;

    std::string line, field0, field1, field2;
    for (int i = 0; i < rows; ++i) {
        if (!ReadBufferedLine(file.get(), line))
            break;
        if (!CsvField(line, 0, field0) || field0.empty() || field0.front() != '0')
            continue;
        if (!CsvField(line, 1, field1) || !CsvField(line, 2, field2))
            continue;
        if (field1.size() > kDiameterFieldMax || field2.size() > kAreaFieldMax)
            continue;
        if (table.count >= kRebarTableCapacity)
            continue;
        table.diameters[table.count] = LeadingInt(field1);
        table.areas[table.count] = LeadingReal(field2);
        ++table.count;
    }
    return 0;
}

double RebarAreaPerMetre(int diameter, int pitch, const RebarTable& table)
{
    for (int i = 0; i < table.count; ++i)
        if (table.diameters[i] == diameter)
            return table.areas[i] * SafeDiv(1000, pitch);
    return 0;
}

}  // namespace ambo
