// SPDX-License-Identifier: MIT
// A parameter study: every combination of a few input fields stepped over ranges, each design calculated and
// judged as the calculate command would, written as one CSV row per design.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc/calc_options.h"
#include "core/design/design_data.h"
#include "core/judgement/check_list.h"

namespace ambo {

constexpr std::size_t kMaxSweepDesigns = 10'000'000;

// One varied field: the values from, from + step, … up to to (within 1e-9 of a step), each computed as
// from + i·step and rounded to the decimals written in from and step, so that they are the numbers a user
// would type.
struct SweepAxis {
    std::string field;       // "lShape.heelLength", as the JSON design names it
    std::size_t offset = 0;  // of the field within DesignData
    bool integer = false;    // an int32 field (bar diameter, pitch, …)
    bool shape = false;      // a field of the shape inputs, whose sums and derived levels follow it
    double from = 0, to = 0, step = 0;
    int decimals = 0;
    std::size_t count = 0;

    double Value(std::size_t i) const;
};

// "FIELD=FROM:TO:STEP" for a field of the design; false with a message naming the field or the text.
bool ParseSweepAxis(std::string_view text, const DesignData& design, SweepAxis& axis, std::string& error);

struct DesignSweep {
    DesignData base;
    std::vector<SweepAxis> axes;  // the first varies slowest
    std::vector<Check> columns;   // every check a design of the base's wall type can have, in page order

    std::size_t Count() const;
    // The value of an axis in a row.
    double ValueAt(std::size_t row, std::size_t axis) const;
    // The design of row i: the base with the values of row i, its shape sums and derived levels updated as
    // the shape dialog's OK updates them.
    DesignData DesignAt(std::size_t i) const;
};

// The sweep over the axes; false with a message for a field given twice or more than kMaxSweepDesigns
// designs.
bool MakeDesignSweep(const DesignData& base, std::vector<SweepAxis> axes, DesignSweep& sweep, std::string& error);

// The header row: the varied fields; value, limit and verdict of every column check; the governing check,
// its utilisation and the overall verdict; the status message.
std::string SweepHeader(const DesignSweep& sweep);

// Writes rows [0, Count()) in order through write, calculated by `workers` threads; progress(done) is called
// from the calling thread now and then. False when write fails (it keeps its own message).
using SweepWrite = std::function<bool(std::string_view text)>;
using SweepProgress = std::function<void(std::size_t done)>;
bool RunDesignSweep(const DesignSweep& sweep, const CalcOptions& options, unsigned workers, const SweepWrite& write,
                    const SweepProgress& progress = {});

}  // namespace ambo
