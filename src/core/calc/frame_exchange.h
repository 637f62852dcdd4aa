// SPDX-License-Identifier: MIT
// The exchange with the frame solver: the control and input files it reads, its start, and its output.
#pragma once

#include "core/calc/calc_options.h"
#include "core/design/design_data.h"
#include "core/store/calc_errors.h"
#include "core/store/calc_results.h"

#include <functional>
#include <string>
#include <vector>

namespace ambo {

inline constexpr const char* kFrameSolverName = "trabex";
inline constexpr const char* kFrameControlName = "TrabexCtrl.dat";
inline constexpr const char* kFrameInputName = "TrabexIn.dat";
inline constexpr const char* kFrameOutputName = "TrabexOut.dat";

constexpr int kFrameMembers = 3;
constexpr int kFrameDivisions = 20;
constexpr double kStationOffset = 1e-5;

// The sorted stations of one member: n + 1 equal divisions of length, then each extra within [0, length]
// that no station so far lies within 1e-10 of.
std::vector<double> FrameStations(int divisions, double length, const std::vector<double>& extras);
// One station block: "member count" and the stations as "%10.6e " on one line.
void WriteStations(std::string& out, int member, int divisions, double length, const std::vector<double>& extras);

// The stations of members 1 to 3 for the shear positions of the load record.
std::vector<std::vector<double>> FrameStationLists(const UShapeRecord& uShape, const FrameLoadRecord& loads);

// The text of the input file for one condition, from the derived fields of uShape and the load record.
std::string FrameInputText(const DesignData& design, const FrameLoadRecord& loads, LoadCondition condition);
// Writes FrameInputText into path; false when the file cannot be created or written.
bool WriteFrameInput(const std::string& path, const DesignData& design, const FrameLoadRecord& loads,
                     LoadCondition condition);

enum class FrameOutputStatus { Ok, Malformed, Overflow };

// Reads the output text into results (cleared first): per member "member count" and count lines
// "point x N S M"; N and M of the slab and M of the right wall are negated so that M >= 0 means tension on
// the inner face of every member. Each member must return one point per station. More than the capacity
// of points for a member gives Overflow, with the points read up to the capacity kept.
FrameOutputStatus ReadFrameOutput(const std::string& text, const std::vector<int>& stationCounts,
                                  FrameResultRecord& results);

// Starts the solver on the control file (its full path the only argument) and waits; false when it could
// not be started or did not end with status 0.
using FrameSolverRunner = std::function<bool(const std::string& controlPath)>;
// The runner that starts the solver executable of the program folder.
FrameSolverRunner SolverInProgramFolder(const std::string& programFolder);

// The solver's library in this process: the output text the solver program writes for the same input text,
// or false where the program fails.
bool SolveFrameInProcess(const std::string& input, std::string& output);

// One frame analysis in a fresh private folder under the system's temporary folder, removed afterwards.
// Raises 8001 when the exchange files cannot be written, 8002 when the solver fails or its output is
// missing, short or malformed, 1001 when it returns more points than the record holds. With
// options.keepExchangeDir set, the three files are first copied into its "normal" or "seismic" folder.
// With options.solveFrame set, the input text goes to it instead (no folder, no runner) and its output text
// is read and judged as the output file would be.
void RunFrameSolver(LoadCondition condition, const DesignData& design, const FrameLoadRecord& loads,
                    FrameResultRecord& results, CalcErrors& errors, const CalcOptions& options,
                    const FrameSolverRunner& runner);

}  // namespace ambo
