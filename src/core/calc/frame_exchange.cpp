// SPDX-License-Identifier: MIT
// The exchange with the frame solver: files in a private temporary folder, the solver started without a shell.
#include "core/calc/frame_exchange.h"

#include "core/numeric/number_text.h"
#include "core/numeric/numeric.h"
#include "core/platform/run_process.h"
#include "core/store/calc_errors.h"
#include "solver/frame_solve.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ambo {
namespace {

namespace fs = std::filesystem;

// The format attribute lets the compiler check the arguments against the format string, which a
// plain variadic function would not get.
[[gnu::format(printf, 2, 3)]] void Append(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    out += VFormatC(format, args);
    va_end(args);
}

// p1 acts at x1 and p2 at x1 + len; the last argument is a length, not an end position. A length
// under 1e-5 is written as record kind 1, which carries only p1 and x1, so p2 is then dropped.
void Transverse(std::vector<std::string>& records, int member, double p1, double p2, double x1, double len)
{
    std::string r;
    if (std::fabs(len) < 1e-5)
        Append(r, "1 %d 0 0.0 %10.6e 0.0 %10.6e 0.0 0.0 0.0 0.0 0.0 0.0\n", member, p1, x1);
    else
        Append(r, "2 %d 0 0.0 0.0 0.0 0.0 %10.6e %10.6e %10.6e %10.6e 0.0 0.0\n", member, p1, p2, x1, len);
    records.push_back(r);
}

// The same arguments for a load along the member. There is no short form here: a zero length is
// written as it is.
void Axial(std::vector<std::string>& records, int member, double p1, double p2, double x1, double len)
{
    std::string r;
    Append(r, "4 %d 0 0.0 0.0 0.0 0.0 %10.6e %10.6e %10.6e %10.6e 0.0 0.0\n", member, p1, p2, x1, len);
    records.push_back(r);
}

// The whole line as integers and reals, or false when a field is not a number or the count differs.
bool Fields(const std::string& line, std::size_t count, std::vector<double>& values)
{
    // Emptied first, so that a caller can reuse one vector for every line. After a false return it
    // may hold the fields read so far.
    values.clear();
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        double v = 0;
        if (!ParseWholeReal(token, v))
            return false;
        values.push_back(v);
    }
    return values.size() == count;
}

// A NaN fails the comparisons, so it is refused like a fraction or a value out of range.
bool IsInteger(double v, double low, double high) { return v >= low && v <= high && v == std::floor(v); }

bool ReadText(const fs::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    // An empty file counts as read and gives an empty text, which ReadFrameOutput then rejects as
    // malformed.
    return !in.bad();
}

bool WriteText(const fs::path& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first so that the file is closed even after a short write. Its result matters
    // too, since buffered data may reach the disk only here.
    return std::fclose(file) == 0 && written;
}

// Copies for inspection; the calculation does not depend on them, so a failed copy is not an error.
void KeepExchangeFiles(const fs::path& folder, LoadCondition condition, const std::string& keepDir)
{
    // Passing an error code keeps the filesystem calls from throwing on a file error; its value is
    // deliberately not looked at.
    std::error_code ec;
    const fs::path target = fs::path(keepDir) / (condition == Seismic ? "seismic" : "normal");
    fs::create_directories(target, ec);
    // The output file is absent when the solver failed before writing it, so each file is tested
    // first.
    for (const char* name : {kFrameControlName, kFrameInputName, kFrameOutputName})
        if (fs::exists(folder / name, ec))
            fs::copy_file(folder / name, target / name, fs::copy_options::overwrite_existing, ec);
}

// The stations just beside the shear check positions, so that the checks find a point on either side.
std::vector<double> StationExtras(const UShapeRecord& u, const FrameLoadRecord& loads, int member)
{
    // The slab (member 2) is checked near both ends, at s and L − s, which makes four stations; a
    // wall is checked only at w, which makes two. FrameStations drops those that fall outside the
    // member.
    const double w = loads.wallShearPos, s = loads.slabShearPos, L = u.frameSpan;
    if (member == 2)
        return {s - kStationOffset, s + kStationOffset, (L - s) + kStationOffset, (L - s) - kStationOffset};
    return {w + kStationOffset, w - kStationOffset};
}

double MemberLength(const UShapeRecord& u, int member) { return member == 2 ? u.frameSpan : u.frameHeight; }

// The solver's answer, however it came: 8002 when it failed or its output is malformed, 1001 on overflow.
void TakeFrameOutput(bool solved, const std::string& text, const DesignData& design, const FrameLoadRecord& loads,
                     FrameResultRecord& results, CalcErrors& errors)
{
    if (!solved) {
        errors.Add(kErrorFrameSolver);
        return;
    }
    // The expected counts come from the same lists that FrameInputText writes, so an answer with a
    // different number of points is recognised as malformed.
    std::vector<int> counts;
    for (const auto& stations : FrameStationLists(design.uShape, loads))
        counts.push_back(static_cast<int>(stations.size()));
    switch (ReadFrameOutput(text, counts, results)) {
    case FrameOutputStatus::Ok: break;
    case FrameOutputStatus::Malformed:
        // ReadFrameOutput may have stored some points before the bad line; they are discarded.
        // After an overflow the points that fitted are kept.
        results = FrameResultRecord{};
        errors.Add(kErrorFrameSolver);
        break;
    case FrameOutputStatus::Overflow: errors.Add(kErrorCapacityExceeded); break;
    }
}

}  // namespace

std::vector<double> FrameStations(int divisions, double length, const std::vector<double>& extras)
{
    const double step = SafeDiv(length, divisions);
    std::vector<double> stations;
    for (int j = 0; j <= divisions; ++j)
        stations.push_back(j * step);
    for (double e : extras) {
        // The search covers extras accepted earlier as well, so two equal extras give one station.
        if (e < 0 || e > length || FindNear(stations.data(), static_cast<int>(stations.size()), e, 1e-10) >= 0)
            continue;
        stations.push_back(e);
    }
    std::sort(stations.begin(), stations.end());
    return stations;
}

void WriteStations(std::string& out, int member, int divisions, double length, const std::vector<double>& extras)
{
    // The list is built before the header is written, because the count must be the one left after
    // duplicates and outside points are dropped.
    const std::vector<double> stations = FrameStations(divisions, length, extras);
    Append(out, "%d %d\n", member, static_cast<int>(stations.size()));
    for (double s : stations)
        Append(out, "%10.6e ", s);
    out += '\n';
}

std::vector<std::vector<double>> FrameStationLists(const UShapeRecord& u, const FrameLoadRecord& loads)
{
    std::vector<std::vector<double>> lists;
    // Must use the same divisions, lengths and extras as FrameInputText; a difference would make
    // valid solver output fail the count comparison.
    for (int member = 1; member <= kFrameMembers; ++member)
        lists.push_back(FrameStations(kFrameDivisions, MemberLength(u, member), StationExtras(u, loads, member)));
    return lists;
}

// Writes the counts, then nodes, members, stations and load records. The loads are gathered first
// because the opening line already states how many there are. Both walls run from the slab
// upwards, so a position of 0 on members 1 and 3 is the bottom.
std::string FrameInputText(const DesignData& design, const FrameLoadRecord& loads, LoadCondition condition)
{
    const UShapeRecord& u = design.uShape;
    const double E = u.youngModulusWork * 10000000.0;
    const double Hf = u.frameHeight, L = u.frameSpan, t3 = u.wallThickness, C = u.baseThickness;
    const double gammaC = design.spec.unitWeightConcrete;
    const bool seismic = condition == Seismic;
    // hF is the height of the outer water on the wall and hTop the part of the wall above it;
    // which pair applies depends on the load condition.
    const double hTop = seismic ? u.backWaterFromTopSeismic : u.backWaterFromTopNormal;
    const double hF = seismic ? u.frameBackWaterSeismic : u.frameBackWaterNormal;
    const double innerDepth = seismic ? u.innerWaterSeismic : u.innerWaterNormal;

    std::vector<std::string> records;
    // The weight of the walls acts along their axis, evenly over the full height.
    Axial(records, 1, gammaC * t3, gammaC * t3, 0, Hf);
    Axial(records, 3, gammaC * t3, gammaC * t3, 0, Hf);
    // The uplift joins the slab load only when the design asks for it; the other two parts always
    // count.
    const double w = design.condition.uUpliftInFrame == 1
                         ? -(loads.pUplift + loads.innerWaterLoad + loads.sideWallReaction)
                         : -(loads.innerWaterLoad + loads.sideWallReaction);
    Transverse(records, 2, w, w, 0, L);

    const double p0 = loads.pCover + loads.pSurcharge;
    // Three outer pressure diagrams: water part of the way up, no water, and otherwise water over
    // the full height. The last branch is also taken when hTop is practically 0, whatever hF is.
    if (std::fabs(hTop) >= 1e-10 && std::fabs(hF) >= 1e-10) {
        // The pressure grows downwards from p0 at the top to ps at the water surface and pb at the
        // bottom: p0 = 5, pSoil = 10 and pSubmerged = 6 give 5, 15 and 21. The water pressure is a
        // separate triangle, from pWater at the bottom to 0 at hF.
        const double ps = p0 + loads.pSoil;
        const double pb = ps + loads.pSubmerged;
        Transverse(records, 1, pb, ps, 0, hF);
        Transverse(records, 1, ps, p0, hF, hTop);
        Transverse(records, 1, loads.pWater, 0, 0, hF);
        // The right wall gets the same diagram with the sign turned, because both walls have the
        // same local direction while the soil pushes them towards each other.
        Transverse(records, 3, -pb, -ps, 0, hF);
        Transverse(records, 3, -ps, -p0, hF, hTop);
        Transverse(records, 3, -loads.pWater, 0, 0, hF);
    } else if (std::fabs(hTop) >= 1e-10) {
        const double pb = p0 + loads.pAxisDry;
        Transverse(records, 1, pb, p0, 0, Hf);
        Transverse(records, 3, -pb, -p0, 0, Hf);
    } else {
        const double pb = p0 + loads.pSubmerged;
        Transverse(records, 1, pb, p0, 0, Hf);
        Transverse(records, 1, loads.pWater, 0, 0, Hf);
        Transverse(records, 3, -pb, -p0, 0, Hf);
        Transverse(records, 3, -loads.pWater, 0, 0, Hf);
    }

    if (seismic) {
        if (loads.wallInertiaLoad > 1e-10) {
            // Inertia pushes both walls the same way, so unlike the earth pressure the sign is
            // equal on members 1 and 3.
            Transverse(records, 1, loads.wallInertiaLoad, loads.wallInertiaLoad, 0, Hf);
            Transverse(records, 3, loads.wallInertiaLoad, loads.wallInertiaLoad, 0, Hf);
        }
        // The horizontal force on the slab acts along its axis, hence an axial record.
        if (loads.slabInertiaLoad > 1e-10)
            Axial(records, 2, loads.slabInertiaLoad, loads.slabInertiaLoad, 0, L);
    }
    if (innerDepth > 1e-10) {
        // The member axis lies at mid-thickness of the slab, so the inner water begins C / 2 above
        // it. Its signs are opposite to the outer pressure.
        Transverse(records, 1, -loads.pInner, 0, C / 2, innerDepth);
        Transverse(records, 3, loads.pInner, 0, C / 2, innerDepth);
    }
    // The pressure acts only between the inner wall faces: with L = 5 and t3 = 0.4 it starts at
    // 0.2 and is 4.6 long. This record is written whatever innerDepth is.
    Transverse(records, 2, loads.pInner, loads.pInner, t3 / 2, L - t3);

    std::string out;
    // Four nodes, three members and the number of load records that close the text; a new load has
    // to be added to records before this point.
    Append(out, "4 3 %d\n", static_cast<int>(records.size()));
    Append(out, "1 0 %10.6e %10.6e 0.0\n", 0.0, Hf);
    Append(out, "2 2 %10.6e %10.6e 0.0\n", 0.0, 0.0);
    Append(out, "3 3 %10.6e %10.6e 0.0\n", L, 0.0);
    Append(out, "4 0 %10.6e %10.6e 0.0\n", L, Hf);
    // The node pairs set the direction of each member: 2 to 1 and 3 to 4 go up the walls, 2 to 3
    // goes from left to right. Turning a pair round would change the meaning of its load positions
    // and signs.
    Append(out, "1  2 1 0 %10.6e %10.6e %10.6e\n", E, t3, u.wallInertia);
    Append(out, "2  2 3 0 %10.6e %10.6e %10.6e\n", E, C, u.baseInertia);
    Append(out, "3  3 4 0 %10.6e %10.6e %10.6e\n", E, t3, u.wallInertia);
    for (int member = 1; member <= kFrameMembers; ++member)
        WriteStations(out, member, kFrameDivisions, MemberLength(u, member), StationExtras(u, loads, member));
    for (const std::string& r : records)
        out += r;
    return out;
}

bool WriteFrameInput(const std::string& path, const DesignData& design, const FrameLoadRecord& loads,
                     LoadCondition condition)
{
    return WriteText(path, FrameInputText(design, loads, condition));
}

// Expects, for each member in order, a line with its number and point count, then one line per
// point with a running number from 1, x, N, S and M. Text after the last member is not looked at.
FrameOutputStatus ReadFrameOutput(const std::string& text, const std::vector<int>& stationCounts,
                                  FrameResultRecord& results)
{
    results = FrameResultRecord{};
    std::istringstream in(text);
    std::string line;
    std::vector<double> f;
    for (int member = 1; member <= kFrameMembers; ++member) {
        // The upper limit keeps the conversion to int below within range.
        if (!std::getline(in, line) || !Fields(line, 2, f) || f[0] != member || !IsInteger(f[1], 0, 1e9))
            return FrameOutputStatus::Malformed;
        const int count = static_cast<int>(f[1]);
        const int slot = member - 1;
        const bool overflow = count > kFramePointCapacity;
        // A count above the capacity skips this comparison, so that it is reported as an overflow
        // and not as malformed. stationCounts needs an entry for each member, since at throws
        // otherwise.
        if (!overflow && count != stationCounts.at(slot))
            return FrameOutputStatus::Malformed;
        const int kept = overflow ? kFramePointCapacity : count;
        for (int i = 0; i < kept; ++i) {
            if (!std::getline(in, line) || !Fields(line, 5, f) || f[0] != i + 1)
                return FrameOutputStatus::Malformed;
            const bool slab = slot == FrameResultRecord::BaseSlab, rightWall = slot == FrameResultRecord::RightWall;
            results.x[slot][i] = f[1];
            results.N[slot][i] = slab ? -f[2] : f[2];
            results.S[slot][i] = f[3];
            results.M[slot][i] = slab || rightWall ? -f[4] : f[4];
            // Raised with each point, so the count matches the points stored even if the next line
            // is bad.
            results.pointCount[slot] = i + 1;
        }
        // Stops here because the unread points of this member would be taken for the header of the
        // next one.
        if (overflow)
            return FrameOutputStatus::Overflow;
    }
    return FrameOutputStatus::Ok;
}

FrameSolverRunner SolverInProgramFolder(const std::string& programFolder)
{
    const std::string solver = (fs::path(programFolder) / kFrameSolverName).string();
    // The path is captured by value, so the runner stays usable after this function has returned.
    return [solver](const std::string& controlPath) { return RunProcessAndWait(solver, {controlPath}); };
}

// The solver's message is dropped; RunFrameSolver turns false into code 8002.
bool SolveFrameInProcess(const std::string& input, std::string& output)
{
    std::string error;
    return trabex::SolveFrameText(input, output, error) == trabex::SolveStatus::Solved;
}

void RunFrameSolver(LoadCondition condition, const DesignData& design, const FrameLoadRecord& loads,
                    FrameResultRecord& results, CalcErrors& errors, const CalcOptions& options,
                    const FrameSolverRunner& runner)
{
    // Cleared before anything can fail, so an early return leaves no results of a previous run.
    results = FrameResultRecord{};
    // This way creates no files, and keepExchangeDir has no effect on it.
    if (options.solveFrame) {
        std::string text;
        const bool solved = options.solveFrame(FrameInputText(design, loads, condition), text);
        TakeFrameOutput(solved, text, design, loads, results, errors);
        return;
    }
    std::error_code ec;
    // Absolute even when TMPDIR is not, so that the solver gets full paths.
    fs::path temporary = fs::temp_directory_path(ec);
    if (!ec)
        temporary = fs::absolute(temporary, ec);
    // mkdtemp replaces the six X characters in place, so after the call pattern holds the name of
    // a new folder that only this user can enter.
    std::string pattern = (temporary / "ambo-frame-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        errors.Add(kErrorFrameInput);
        return;
    }
    const fs::path folder = pattern;
    const fs::path control = folder / kFrameControlName;
    const fs::path input = folder / kFrameInputName;
    const fs::path output = folder / kFrameOutputName;

    // The control file holds two lines, the full paths of the input and the output file; its own
    // path is all the runner receives. A failed write gives 8001 and still goes on to the clean-up
    // below.
    if (!WriteText(control, input.string() + "\n" + output.string() + "\n") ||
        !WriteFrameInput(input.string(), design, loads, condition)) {
        errors.Add(kErrorFrameInput);
    } else {
        const bool ran = runner(control.string());
        std::string text;
        // The output is read only when the solver reported success; a missing file counts as a
        // solver failure.
        const bool solved = ran && ReadText(output, text);
        TakeFrameOutput(solved, text, design, loads, results, errors);
    }
    // Must come before the folder is removed. It also runs after a failure, when the exchange
    // files are the most useful.
    if (!options.keepExchangeDir.empty())
        KeepExchangeFiles(folder, condition, options.keepExchangeDir);
    // The error code form does not throw on a file error, so a folder that cannot be deleted does
    // not spoil a finished calculation.
    fs::remove_all(folder, ec);
}

}  // namespace ambo
