// SPDX-License-Identifier: MIT
// The error list in which a calculation run collects codes instead of stopping, with the texts of the codes.
#pragma once

#include <string>
#include <vector>

namespace ambo {

// A new code needs an entry in the table of texts in calc_errors.cpp as well.
enum ErrorCode : int {
    kErrorCapacityExceeded = 1001,
    kErrorFrameInput = 8001,
    kErrorFrameSolver = 8002,
    kErrorNonFiniteResult = 8003,
    kErrorRebarFile = 9001,
};

class CalcErrors {
public:
    // The most codes one run keeps; later ones are dropped.
    static constexpr std::size_t kCapacity = 99;

    // A run starts: the codes of the previous one are dropped.
    void Clear() { codes_.clear(); }
    void Add(ErrorCode code)
    {
        if (codes_.size() < kCapacity)
            codes_.push_back(code);
    }
    // Whether the run raised any code.
    bool Failed() const { return !codes_.empty(); }
    const std::vector<ErrorCode>& Codes() const { return codes_; }

private:
    std::vector<ErrorCode> codes_;
};

// The text of a code; "" for a code without one.
std::string ErrorCodeText(int code);
// The message shown after a run that failed: the heading, then one bulleted line per code.
std::string ErrorMessage(const CalcErrors& errors);

}  // namespace ambo
