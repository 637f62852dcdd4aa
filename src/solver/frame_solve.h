// SPDX-License-Identifier: MIT
// One solver run on text, the input file's text in and the output file's text out, for trabex and for callers
// that solve in their own process.
#pragma once

#include <string>

namespace trabex {

enum class SolveStatus { Solved, Malformed, Unstable };

// Parses the input text, analyses the frame and sets output to the output file's text. Malformed: the input
// text is not a frame; Unstable: the supports leave the frame free to move. On failure error says why (naming
// the line for Malformed) and output is empty.
SolveStatus SolveFrameText(const std::string& input, std::string& output, std::string& error);

}  // namespace trabex
