// SPDX-License-Identifier: MIT
// Readers of trabex's control and input files: strict, line by line, with messages that name the line.
#include "solver/frame_model.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace trabex {
namespace {

// Turns input text into a FrameModel and control text into a ControlFile, stopping at the first
// thing refused. ParseFrameInput cuts the whole text into numbered token lines held by a Reader,
// and ParseModel takes them one by one: header, nodes, members, stations, loads. That order
// matters, since later records are checked against counts and coordinates read before them. The
// Reader also holds the error message, which is copied to the caller on failure. ParseControlFile
// works apart from this, on raw lines, so its paths may contain spaces.
struct Line {
    int number = 0;
    std::vector<std::string> tokens;
};

// Blank lines are kept, with no tokens, so that numbers match the text and an empty station list
// still has its line. Splitting on whitespace also drops the '\r' of CRLF endings.
std::vector<Line> SplitLines(const std::string& text)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line line{number, {}};
        std::istringstream fields(raw);
        std::string token;
        while (fields >> token)
            line.tokens.push_back(token);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Plain decimal only: an optional sign, digits with at most one point, an optional exponent. Hexadecimal,
// "inf", "nan" and a NUL byte inside a token are refused, whatever the C library would make of them.
bool IsPlainDecimal(std::string_view token, bool integer)
{
    std::size_t i = 0;
    // Moves i past a run of digits and returns how many there were, possibly 0.
    auto digits = [&] {
        const std::size_t start = i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (!integer && i < token.size() && token[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, while "." and "-" have
    // none and fail.
    if (mantissa == 0)
        return false;
    if (!integer && i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    // Anything left over refuses the token: "0x10" stops at the x with i = 1 of 4, and "3.0" read
    // as an integer stops at the point.
    return i == token.size();
}

// from_chars takes no leading plus.
std::string_view WithoutPlus(std::string_view token) { return token.starts_with('+') ? token.substr(1) : token; }

// Leaves value untouched on failure. The limit of 1000000000 either way lets the cast from long
// fit a 32-bit int, and a number too long even for long is reported through ec.
bool ToInt(const std::string& token, int& value)
{
    if (!IsPlainDecimal(token, true))
        return false;
    const std::string_view s = WithoutPlus(token);
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || v < -1000000000L || v > 1000000000L)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Leaves value untouched on failure. from_chars ignores the locale, so the decimal separator is
// always a point; "1e999" has the right form but is refused as out of range.
bool ToReal(const std::string& token, double& value)
{
    if (!IsPlainDecimal(token, false))
        return false;
    const std::string_view s = WithoutPlus(token);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// A token as the message shows it: control bytes (a NUL, say) written as \xNN so that they can be seen.
std::string Shown(const std::string& token)
{
    std::string shown;
    for (const char c : token) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, and UTF-8 text
        // would be escaped as control bytes.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[(c >> 4) & 0xf];
            shown += kHex[c & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

// A cursor over the split lines plus the error message. Methods that return false have set the
// message first, so callers chain them with || and just return false. Int and Real index the
// tokens unchecked: the line must come from a Next call whose count is above i.
class Reader {
public:
    explicit Reader(const std::string& text) : lines_(SplitLines(text)) {}

    // The next line, which must hold exactly count fields.
    bool Next(std::size_t count, const char* what, Line& line)
    {
        if (pos_ >= lines_.size()) {
            error_ = std::string("line ") + std::to_string(lines_.size() + 1) + ": end of file, expected " + what;
            return false;
        }
        line = lines_[pos_++];
        if (line.tokens.size() != count) {
            Fail(line, std::string("expected ") + what + " with " + std::to_string(count) + " fields, found " +
                           std::to_string(line.tokens.size()));
            return false;
        }
        return true;
    }

    bool Int(const Line& line, std::size_t i, const char* what, int& value)
    {
        if (ToInt(line.tokens[i], value))
            return true;
        Fail(line, std::string(what) + " is not an integer: \"" + Shown(line.tokens[i]) + "\"");
        return false;
    }

    bool Real(const Line& line, std::size_t i, const char* what, double& value)
    {
        if (ToReal(line.tokens[i], value))
            return true;
        Fail(line, std::string(what) + " is not a finite number: \"" + Shown(line.tokens[i]) + "\"");
        return false;
    }

    // Only blank lines may follow the last record.
    bool AtEnd()
    {
        for (; pos_ < lines_.size(); ++pos_) {
            if (!lines_[pos_].tokens.empty()) {
                Fail(lines_[pos_], "unexpected text after the last load record");
                return false;
            }
        }
        return true;
    }

    // Always returns false, so that a caller can report and leave in one return statement.
    bool Fail(const Line& line, const std::string& message)
    {
        error_ = "line " + std::to_string(line.number) + ": " + message;
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    std::vector<Line> lines_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Turns a number counted from 1 in the text into an index from 0, and leaves index alone on
// failure. With count 5, "5" gives 4, while "0" and "6" are refused.
bool ParseIndex(Reader& r, const Line& line, std::size_t i, const char* what, int count, int& index)
{
    int id = 0;
    if (!r.Int(line, i, what, id))
        return false;
    if (id < 1 || id > count)
        return r.Fail(line,
                      std::string(what) + " " + std::to_string(id) + " is not between 1 and " + std::to_string(count));
    index = id - 1;
    return true;
}

// Fills model in place, so after a failure it holds whatever was read up to that point.
bool ParseModel(Reader& r, FrameModel& model)
{
    Line line;
    int nodeCount = 0, memberCount = 0, loadCount = 0;
    if (!r.Next(3, "the header (nodes, members, loads)", line) || !r.Int(line, 0, "node count", nodeCount) ||
        !r.Int(line, 1, "member count", memberCount) || !r.Int(line, 2, "load count", loadCount))
        return false;
    // The counts are checked before any of them sizes a vector; a negative one would convert to a
    // huge size.
    if (nodeCount < 2 || nodeCount > kMaxNodes)
        return r.Fail(line, "node count must be between 2 and " + std::to_string(kMaxNodes));
    if (memberCount < 1 || memberCount > kMaxMembers)
        return r.Fail(line, "member count must be between 1 and " + std::to_string(kMaxMembers));
    if (loadCount < 0 || loadCount > kMaxLoads)
        return r.Fail(line, "load count must be between 0 and " + std::to_string(kMaxLoads));

    model.nodes.assign(nodeCount, Node{});
    // Records may come in any order. With nodeCount records, each number in range and none
    // repeated, every node is filled by the end of the loop.
    std::vector<bool> seen(nodeCount, false);
    for (int k = 0; k < nodeCount; ++k) {
        int index = 0, code = 0;
        double z = 0;
        if (!r.Next(5, "a node (number, support, x, y, 0)", line) ||
            !ParseIndex(r, line, 0, "node number", nodeCount, index) || !r.Int(line, 1, "support code", code))
            return false;
        if (seen[index])
            return r.Fail(line, "node " + std::to_string(index + 1) + " is given twice");
        seen[index] = true;
        Node& node = model.nodes[index];
        if (code != 0 && code != 2 && code != 3)
            return r.Fail(line, "support code " + std::to_string(code) + " is not 0 (free), 2 (pin) or 3 (roller)");
        // The cast is valid because the enumerators have the same values as the codes just
        // checked.
        node.support = static_cast<Support>(code);
        // The fifth field must be a finite number, but its value is dropped.
        if (!r.Real(line, 2, "x", node.x) || !r.Real(line, 3, "y", node.y) || !r.Real(line, 4, "the fifth field", z))
            return false;
    }

    model.members.assign(memberCount, Member{});
    std::vector<bool> memberSeen(memberCount, false);
    for (int k = 0; k < memberCount; ++k) {
        int index = 0, flag = 0;
        if (!r.Next(7, "a member (number, start node, end node, 0, E, A, I)", line) ||
            !ParseIndex(r, line, 0, "member number", memberCount, index))
            return false;
        if (memberSeen[index])
            return r.Fail(line, "member " + std::to_string(index + 1) + " is given twice");
        memberSeen[index] = true;
        Member& m = model.members[index];
        // The fourth field must be an integer, but its value is not kept.
        if (!ParseIndex(r, line, 1, "start node", nodeCount, m.start) ||
            !ParseIndex(r, line, 2, "end node", nodeCount, m.end) || !r.Int(line, 3, "the fourth field", flag) ||
            !r.Real(line, 4, "E", m.E) || !r.Real(line, 5, "A", m.A) || !r.Real(line, 6, "I", m.I))
            return false;
        if (m.E <= 0 || m.A <= 0 || m.I <= 0)
            return r.Fail(line, "E, A and I must be positive");
        const Node& a = model.nodes[m.start];
        const Node& b = model.nodes[m.end];
        // Also catches a member that starts and ends at the same node, where the distance is 0.
        if (std::hypot(b.x - a.x, b.y - a.y) <= 1e-9)
            return r.Fail(line, "the member has no length");
    }

    // Each member has two lines here, a header and its list, and the members may again come in any
    // order.
    std::vector<bool> stationsSeen(memberCount, false);
    for (int k = 0; k < memberCount; ++k) {
        int index = 0, count = 0;
        if (!r.Next(2, "a station header (member, station count)", line) ||
            !ParseIndex(r, line, 0, "member number", memberCount, index) || !r.Int(line, 1, "station count", count))
            return false;
        if (stationsSeen[index])
            return r.Fail(line, "the stations of member " + std::to_string(index + 1) + " are given twice");
        stationsSeen[index] = true;
        if (count < 0 || count > kMaxStations)
            return r.Fail(line, "station count must be between 0 and " + std::to_string(kMaxStations));
        Member& m = model.members[index];
        const double length =
            std::hypot(model.nodes[m.end].x - model.nodes[m.start].x, model.nodes[m.end].y - model.nodes[m.start].y);
        // With a count of 0 this still takes a line, which must be blank; if it were left out, the
        // next header would be read as the list and refused.
        if (!r.Next(static_cast<std::size_t>(count), "the station list", line))
            return false;
        m.stations.resize(count);
        for (int j = 0; j < count; ++j) {
            if (!r.Real(line, j, "station", m.stations[j]))
                return false;
            // The margin admits rounding in the text: on a member of length 5, 5.0000005 passes
            // and is stored as given, not clamped, while 5.00001 is refused.
            if (m.stations[j] < -1e-6 || m.stations[j] > length + 1e-6)
                return r.Fail(line, "station " + line.tokens[j] + " lies outside member " + std::to_string(index + 1));
        }
    }

    model.loads.assign(loadCount, Load{});
    for (Load& load : model.loads) {
        int type = 0;
        double zero = 0;
        if (!r.Next(13, "a load record", line) || !r.Int(line, 0, "load type", type) ||
            !ParseIndex(r, line, 1, "member number", memberCount, load.member))
            return false;
        // Every remaining field must be a number, even those the load type does not use. This is
        // why the ToReal calls below can ignore their results: the same tokens have already
        // converted once.
        for (std::size_t i = 2; i < 13; ++i)
            if (!r.Real(line, i, "field", zero))
                return false;
        switch (type) {
        case 1:
            // p2 and len keep their 0 from Load{}.
            load.type = LoadType::Point;
            ToReal(line.tokens[4], load.p1);
            ToReal(line.tokens[6], load.x1);
            break;
        case 2:
        case 4:
            load.type = static_cast<LoadType>(type);
            ToReal(line.tokens[7], load.p1);
            ToReal(line.tokens[8], load.p2);
            ToReal(line.tokens[9], load.x1);
            ToReal(line.tokens[10], load.len);
            break;
        default:
            return r.Fail(line, "load type " + std::to_string(type) + " is not 1 (point), 2 (transverse) or 4 (axial)");
        }
    }
    return r.AtEnd();
}

}  // namespace

// The model is reset first, so nothing from an earlier parse survives. error is written only on
// failure.
bool ParseFrameInput(const std::string& text, FrameModel& model, std::string& error)
{
    model = FrameModel{};
    Reader reader(text);
    if (ParseModel(reader, model))
        return true;
    error = reader.Error();
    return false;
}

// Only trailing blanks and '\r' are trimmed; spaces at the start or inside a path stay. Lines
// after the second are ignored.
bool ParseControlFile(const std::string& text, ControlFile& control, std::string& error)
{
    std::istringstream in(text);
    std::string* targets[] = {&control.inputPath, &control.outputPath};
    const char* names[] = {"input", "output"};
    for (int i = 0; i < 2; ++i) {
        std::string& path = *targets[i];
        // At the end of the text getline can leave the string as it was, so without the clear a
        // reused control could keep an old path and hide the missing line.
        if (!std::getline(in, path))
            path.clear();
        while (!path.empty() && (path.back() == '\r' || path.back() == ' ' || path.back() == '\t'))
            path.pop_back();
        if (path.empty()) {
            error = "line " + std::to_string(i + 1) + ": the " + names[i] + " file path is missing";
            return false;
        }
    }
    return true;
}

}  // namespace trabex
