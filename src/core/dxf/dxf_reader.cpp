// SPDX-License-Identifier: MIT
// DXF R12 ASCII reader: group pairs, then sections; every malformed input ends in a message, never a crash.
#include "core/dxf/dxf_reader.h"

#include "core/numeric/number_text.h"
#include "core/text/cp932.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ambo {
namespace {

// Reads an ASCII DXF into a drawing and can flatten its blocks into plain entities. ReadDxf cuts
// the bytes into pairs of group code and value, and Parser walks these once, front to back, with
// one cursor that its section readers share. The first failure stores a message and travels up as
// false, and ReadDxf then empties the drawing. ExpandBlocks is a separate step on a finished
// drawing, which replaces inserts and dimensions by the transformed contents of their blocks.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
// Ends the recursion of Expand when a block inserts itself, directly or through others.
constexpr int kMaxBlockDepth = 8;
constexpr double kPi = 3.14159265358979323846;

// One pair of lines in the file. The value stays text here; Fill converts it once the code tells
// its type.
struct Group {
    int code = 0;
    std::string value;
    std::size_t line = 0;  // of the code, 1-based
};

// Decides which values Fill insists on reading as a real. The ranges do not overlap those of
// IsIntCode; a code in neither, such as 8, stays text.
bool IsRealCode(int c)
{
    return (c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 1010 && c <= 1059);
}
bool IsIntCode(int c)
{
    return (c >= 60 && c <= 79) || (c >= 90 && c <= 99) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) ||
           (c >= 370 && c <= 389) || (c >= 400 && c <= 409) || (c >= 1060 && c <= 1071);
}

// Strips spaces and tabs only; a trailing carriage return is already gone when ReadDxf calls this.
std::string Trim(std::string_view s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return std::string(s.substr(a, b - a));
}

// %%d, %%c, %%p and %%% are the R12 control codes for degree, diameter, plus-minus and percent.
std::string DecodeText(const std::string& raw)
{
    std::string s = FromCp932Lossy(raw);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A character must follow the two percent signs, so a text ending in "%%" keeps them as
        // they are.
        if (s.compare(i, 2, "%%") == 0 && i + 2 < s.size()) {
            const char c = s[i + 2];
            const char* rep = c == 'd' || c == 'D'   ? "\u00B0"
                              : c == 'c' || c == 'C' ? "\u2300"
                              : c == 'p' || c == 'P' ? "\u00B1"
                              : c == '%'             ? "%"
                                                     : nullptr;
            // "%%c13" becomes the diameter sign and 13, and "100%%%" becomes "100%". After an
            // unknown letter nothing is replaced and the signs are copied through.
            if (rep) {
                out += rep;
                // Two here and one from the loop step over the whole three-character code.
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

class Parser {
public:
    explicit Parser(std::vector<Group> groups) : g_(std::move(groups)) {}

    // Succeeds only at an explicit EOF group. Sections may come in any order.
    bool Run(DxfDrawing& d)
    {
        while (true) {
            if (pos_ >= g_.size())
                return Fail("ファイルの終わり (EOF) がありません。");
            const Group& head = g_[pos_];
            if (head.code != 0)
                return Fail("セクションの外に値があります", head);
            if (head.value == "EOF")
                return true;
            if (head.value != "SECTION")
                return Fail("SECTION がありません", head);
            ++pos_;
            if (pos_ >= g_.size() || g_[pos_].code != 2)
                return Fail("セクション名がありません", head);
            const std::string name = g_[pos_++].value;
            // A reader starts just behind the section name and is expected to stop on ENDSEC
            // without consuming it. Sections of other names are passed over.
            bool ok = name == "HEADER"     ? Header(d)
                      : name == "TABLES"   ? Tables(d)
                      : name == "BLOCKS"   ? Blocks(d)
                      : name == "ENTITIES" ? Entities(d.entities, "ENDSEC")
                                           : Skip();
            if (!ok)
                return false;
            // Catches a reader that stopped early, at another object or at the end of the groups.
            if (pos_ >= g_.size() || g_[pos_].code != 0 || g_[pos_].value != "ENDSEC")
                return Fail("セクション " + name + " が ENDSEC で終わっていません。");
            ++pos_;
        }
    }

    const std::string& message() const { return message_; }

private:
    // Returns false so that a caller can report and leave in one statement.
    bool Fail(std::string text)
    {
        message_ = std::move(text);
        return false;
    }
    bool Fail(const std::string& text, const Group& at)
    {
        return Fail(text + " (" + std::to_string(at.line) + " 行目)。");
    }

    // Also false at the end of the groups, so a loop on it ends there, and a value may be read
    // after it without a further bounds check.
    bool AtZero() const { return pos_ < g_.size() && g_[pos_].code == 0; }

    // Moves to the next group with code 0.
    void NextObject()
    {
        while (pos_ < g_.size() && g_[pos_].code != 0)
            ++pos_;
    }

    bool Skip()
    {
        // Stops at EOF too, so that a section without ENDSEC is reported by Run instead of
        // swallowing the rest.
        while (pos_ < g_.size() && !(g_[pos_].code == 0 && (g_[pos_].value == "ENDSEC" || g_[pos_].value == "EOF")))
            ++pos_;
        return true;
    }

    bool Header(DxfDrawing& d)
    {
        while (pos_ < g_.size() && !AtZero()) {
            const Group& var = g_[pos_++];
            if (var.code != 9)
                continue;
            const std::size_t start = pos_;
            // A variable's values run up to the next variable name (code 9) or the next object
            // (code 0).
            while (pos_ < g_.size() && g_[pos_].code != 9 && g_[pos_].code != 0)
                ++pos_;
            // Looks only at the current variable's own groups, because the same codes 10, 20 and
            // 40 recur under other variables.
            auto find = [&](int code, double& out) {
                for (std::size_t i = start; i < pos_; ++i) {
                    if (g_[i].code == code)
                        ParseWholeReal(g_[i].value, out);
                }
            };
            if (var.value == "$DWGCODEPAGE" && start < pos_) {
                d.codePage = g_[start].value;
            } else if (var.value == "$EXTMIN") {
                find(10, d.extMin.x);
                find(20, d.extMin.y);
                d.hasExtents = true;
            } else if (var.value == "$EXTMAX") {
                find(10, d.extMax.x);
                find(20, d.extMax.y);
            } else if (var.value == "$LTSCALE") {
                find(40, d.lineTypeScale);
            }
        }
        return true;
    }

    bool Tables(DxfDrawing& d)
    {
        // Goes through the section as a flat run of objects. TABLE and ENDTAB are passed over like
        // other entries, and only layers and line types are kept.
        while (AtZero() && g_[pos_].value != "ENDSEC") {
            const Group& head = g_[pos_++];
            const std::size_t start = pos_;
            // Moving on first makes start to pos_ exactly the groups of this object.
            NextObject();
            if (head.value == "LAYER") {
                DxfLayer layer;
                for (std::size_t i = start; i < pos_; ++i) {
                    long v = 0;
                    if (g_[i].code == 2)
                        layer.name = g_[i].value;
                    else if (g_[i].code == 62 && ParseWholeInt(g_[i].value, v))
                        layer.colour = static_cast<int>(v);
                    else if (g_[i].code == 6)
                        layer.lineType = g_[i].value;
                }
                d.layers.push_back(std::move(layer));
            } else if (head.value == "LTYPE") {
                DxfLineType lt;
                for (std::size_t i = start; i < pos_; ++i) {
                    // Code 49 repeats once per dash or gap, so the pattern grows in file order.
                    double v = 0;
                    if (g_[i].code == 2)
                        lt.name = g_[i].value;
                    else if (g_[i].code == 49 && ParseWholeReal(g_[i].value, v))
                        lt.pattern.push_back(v);
                }
                d.lineTypes.push_back(std::move(lt));
            }
        }
        return true;
    }

    bool Blocks(DxfDrawing& d)
    {
        while (AtZero() && g_[pos_].value != "ENDSEC") {
            const Group& head = g_[pos_];
            if (head.value != "BLOCK")
                return Fail("BLOCKS セクションに BLOCK 以外のものがあります", head);
            ++pos_;
            std::string name;
            DxfReadPoint base;
            for (; pos_ < g_.size() && g_[pos_].code != 0; ++pos_) {
                if (g_[pos_].code == 2)
                    name = g_[pos_].value;
                else if (g_[pos_].code == 10)
                    ParseWholeReal(g_[pos_].value, base.x);
                else if (g_[pos_].code == 20)
                    ParseWholeReal(g_[pos_].value, base.y);
            }
            // The name is the key by which inserts and dimensions find the block.
            if (name.empty())
                return Fail("名前のないブロックがあります", head);
            std::vector<DxfRecord> records;
            // Entities also stops at ENDSEC, so the test after it tells a closed block from one
            // that ran into the end of the section.
            if (!Entities(records, "ENDBLK"))
                return false;
            if (!AtZero() || g_[pos_].value != "ENDBLK")
                return Fail("ブロック " + name + " が ENDBLK で終わっていません", head);
            ++pos_;
            // ENDBLK can carry groups of its own, such as a layer; they are skipped to reach the
            // next BLOCK.
            NextObject();
            // Both maps are filled together under the same name, which Expand relies on when it
            // looks up a base point. A repeated name replaces the earlier block.
            d.blocks[name] = std::move(records);
            d.blockBases[name] = base;
        }
        return true;
    }

    // Serves the ENTITIES section and the body of a block alike, and leaves the cursor on the
    // terminator for the caller to check.
    bool Entities(std::vector<DxfRecord>& into, const char* terminator)
    {
        while (AtZero() && g_[pos_].value != terminator && g_[pos_].value != "ENDSEC") {
            const Group& head = g_[pos_++];
            const std::size_t start = pos_;
            NextObject();
            // The vertices of a polyline are consumed in its own loop below, so one met here has
            // no owner.
            if (head.value == "VERTEX")
                return Fail("VERTEX が POLYLINE の外にあります", head);
            // The attributes of an insert end with SEQEND too; both are skipped.
            if (head.value == "SEQEND")
                continue;
            DxfRecord r;
            // Fill also sets known_, which is read further down; the vertex loop does not call
            // Fill and so leaves it alone.
            if (!Fill(r, head.value, start, pos_))
                return false;
            if (head.value == "POLYLINE") {
                while (AtZero() && g_[pos_].value == "VERTEX") {
                    const std::size_t vs = ++pos_;
                    NextObject();
                    DxfReadPoint p;
                    for (std::size_t i = vs; i < pos_; ++i) {
                        if (g_[i].code == 10)
                            ParseWholeReal(g_[i].value, p.x);
                        else if (g_[i].code == 20)
                            ParseWholeReal(g_[i].value, p.y);
                    }
                    r.points.push_back(p);
                }
                // Also reached when something other than a VERTEX stands between the vertices.
                if (!AtZero() || g_[pos_].value != "SEQEND")
                    return Fail("POLYLINE が SEQEND で終わっていません", head);
                ++pos_;
                NextObject();
            }
            // Types that are not drawn are dropped only now, so an unreadable number inside one
            // still fails the file.
            if (known_)
                into.push_back(std::move(r));
        }
        return true;
    }

    // Reads the groups from up to but not including to. The kind is settled before the groups,
    // since codes 40, 41, 42, 50 and 70 depend on it.
    bool Fill(DxfRecord& r, const std::string& type, std::size_t from, std::size_t to)
    {
        using Kind = DxfRecord::Kind;
        known_ = true;
        if (type == "LINE")
            r.kind = Kind::Line;
        else if (type == "POLYLINE")
            r.kind = Kind::Polyline;
        else if (type == "TEXT")
            r.kind = Kind::Text;
        else if (type == "SOLID")
            r.kind = Kind::Solid;
        else if (type == "DIMENSION")
            r.kind = Kind::Dimension;
        else if (type == "INSERT")
            r.kind = Kind::Insert;
        else if (type == "CIRCLE")
            r.kind = Kind::Circle;
        else if (type == "ARC")
            r.kind = Kind::Arc;
        else
            known_ = false;

        // Point slots by the first digit of the code: 10, 11, 12, 13, 14.
        DxfReadPoint pts[5];
        // Records which points occurred, as 0,0 is a valid position and cannot stand for a missing
        // one.
        bool has[5] = {};
        for (std::size_t i = from; i < to; ++i) {
            const Group& grp = g_[i];
            double real = 0;
            long integer = 0;
            if (IsRealCode(grp.code) && !ParseWholeReal(grp.value, real))
                return Fail("数値として読めない値 \"" + grp.value + "\" があります", grp);
            if (IsIntCode(grp.code) && !ParseWholeInt(grp.value, integer))
                return Fail("整数として読めない値 \"" + grp.value + "\" があります", grp);
            const int c = grp.code;
            // The tens digit picks x or y and the last digit the slot: code 21 sets the y of
            // pts[1].
            if (c >= 10 && c <= 14) {
                pts[c - 10].x = real;
                has[c - 10] = true;
            } else if (c >= 20 && c <= 24) {
                pts[c - 20].y = real;
                has[c - 20] = true;
            }
            switch (c) {
            case 1: r.text = DecodeText(grp.value); break;
            case 2: r.block = grp.value; break;
            case 6: r.lineType = grp.value; break;
            case 8: r.layer = grp.value; break;
            case 40:
                if (r.kind == Kind::Text)
                    r.height = real;
                else
                    r.radius = real;
                break;
            case 41:
                if (r.kind == Kind::Text)
                    r.widthFactor = real;
                else
                    r.scaleX = real;
                break;
            case 42:
                if (r.kind == Kind::Insert)
                    r.scaleY = real;
                break;
            case 50:
                if (r.kind == Kind::Arc)
                    r.startAngle = real;
                else
                    r.rotation = real;
                break;
            case 51: r.endAngle = real; break;
            case 62: r.colour = static_cast<int>(integer); break;
            case 70:
                // Only the lowest bit means closed; a value of 129 is closed, 128 is not.
                if (r.kind == Kind::Polyline)
                    r.closed = (integer & 1) != 0;
                break;
            case 72: r.hAlign = static_cast<int>(integer); break;
            case 73: r.vAlign = static_cast<int>(integer); break;
            default: break;
            }
        }
        switch (r.kind) {
        case Kind::Line: r.points = {pts[0], pts[1]}; break;
        case Kind::Polyline: break;
        case Kind::Text:
            r.points = {pts[0]};
            // An aligned text is placed by its second point (code 11), which is kept only if the
            // text is aligned and the point was given.
            if ((r.hAlign != 0 || r.vAlign != 0) && has[1])
                r.points.push_back(pts[1]);
            break;
        // A triangle may leave out the fourth corner; the third is then repeated so that a solid
        // has four points.
        case Kind::Solid: r.points = {pts[0], pts[1], pts[2], has[3] ? pts[3] : pts[2]}; break;
        // The order is that of codes 13, 14, 10 and 11, not ascending; users of a dimension's
        // points must index them accordingly.
        case Kind::Dimension: r.points = {pts[3], pts[4], pts[0], pts[1]}; break;
        case Kind::Insert:
        case Kind::Circle:
        case Kind::Arc: r.points = {pts[0]}; break;
        }
        return true;
    }

    // Not changed after construction, so references to a group stay valid while the cursor moves.
    std::vector<Group> g_;
    std::size_t pos_ = 0;
    // Whether the last Fill recognised its entity type.
    bool known_ = true;
    std::string message_;
};

// Where a block's contents go. The default values leave a point unchanged, which the top level of
// Expand uses.
struct Placement {
    DxfReadPoint base, at;
    double sx = 1, sy = 1, rotation = 0;
    DxfReadPoint Apply(DxfReadPoint p) const
    {
        // The order matters: shift by the base, scale, rotate, then move. With base (1,0), at
        // (10,5), sx 2 and 90 degrees, the point (2,0) becomes (2,0) after scaling and ends at
        // (10,7).
        const double x = (p.x - base.x) * sx, y = (p.y - base.y) * sy;
        const double r = rotation * kPi / 180.0;
        return {at.x + x * std::cos(r) - y * std::sin(r), at.y + x * std::sin(r) + y * std::cos(r)};
    }
};

// Appends copies of the records, moved by place, to out. A reference to a block is replaced by the
// block's contents, which the recursive call first brings into the coordinates of the records at
// hand.
void Expand(const DxfDrawing& d, const std::vector<DxfRecord>& records, const Placement& place, int depth,
            std::vector<DxfRecord>& out)
{
    for (const auto& r : records) {
        if (r.kind == DxfRecord::Kind::Dimension || r.kind == DxfRecord::Kind::Insert) {
            const auto block = d.blocks.find(r.block);
            // An unknown block or one nested too deeply vanishes without an error. The top level
            // has depth 0, so eight levels of blocks are expanded.
            if (block == d.blocks.end() || depth >= kMaxBlockDepth)
                continue;
            Placement inner;
            // A dimension keeps the default placement, so its block's coordinates are used as they
            // are.
            if (r.kind == DxfRecord::Kind::Insert) {
                inner.base = d.blockBases.at(r.block);
                inner.at = r.points.empty() ? DxfReadPoint{} : r.points[0];
                inner.sx = r.scaleX;
                inner.sy = r.scaleY;
                inner.rotation = r.rotation;
            }
            std::vector<DxfRecord> local;
            // Collected apart from out, because these records still need this level's own
            // transformation, while those already in out must not get it again.
            Expand(d, block->second, inner, depth + 1, local);
            for (auto& e : local) {
                for (auto& p : e.points)
                    p = place.Apply(p);
                e.rotation += place.rotation;
                // A negative scale mirrors the points but must not turn a size negative: height
                // 2.5 at sy -2 becomes 5.
                e.height *= std::fabs(place.sy);
                e.radius *= std::fabs(place.sx);
                // Contents on layer "0" take the layer of the insert or dimension. If that is "0"
                // as well, the next level up decides.
                if (e.layer == "0")
                    e.layer = r.layer;
                out.push_back(std::move(e));
            }
            continue;
        }
        DxfRecord e = r;
        for (auto& p : e.points)
            p = place.Apply(p);
        e.rotation += place.rotation;
        e.height *= std::fabs(place.sy);
        e.radius *= std::fabs(place.sx);
        out.push_back(std::move(e));
    }
}

}  // namespace

DxfReadResult ReadDxf(std::string_view bytes)
{
    DxfReadResult result;
    if (bytes.size() > kMaxFileBytes) {
        result.message = "DXF ファイルが大きすぎます。";
        return result;
    }
    // The binary form opens with this 18-character mark and would otherwise fail with a misleading
    // message about a group code.
    if (bytes.substr(0, 18) == "AutoCAD Binary DXF") {
        result.message = "バイナリ形式の DXF ファイルは読めません。";
        return result;
    }
    std::vector<Group> groups;
    std::size_t pos = 0, lineNo = 0;
    // Accepts LF and CRLF, and a last line without a line end. The count it keeps is the line
    // number shown in messages.
    auto nextLine = [&](std::string& line) {
        if (pos >= bytes.size())
            return false;
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        line.assign(bytes.substr(pos, end - pos));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        pos = end + 1;
        ++lineNo;
        return true;
    };
    std::string codeLine, valueLine;
    while (nextLine(codeLine)) {
        Group g;
        g.line = lineNo;
        long code = 0;
        // The range is tested while the code is still a long, before it is narrowed to int.
        if (!ParseWholeInt(Trim(codeLine), code) || code < 0 || code > 1071) {
            result.message = "DXF のグループコードとして読めない行があります (" + std::to_string(lineNo) + " 行目)。";
            return result;
        }
        if (!nextLine(valueLine)) {
            result.message = "値のないグループコードでファイルが終わっています (" + std::to_string(lineNo) + " 行目)。";
            return result;
        }
        g.code = static_cast<int>(code);
        // Names and numbers carry no meaningful padding; texts (code 1) keep theirs.
        g.value = g.code == 1 ? valueLine : Trim(valueLine);
        groups.push_back(std::move(g));
    }
    // Given its own message; Run would only complain about a missing EOF.
    if (groups.empty()) {
        result.message = "DXF ファイルが空です。";
        return result;
    }
    Parser parser(std::move(groups));
    if (!parser.Run(result.drawing)) {
        result.message = "DXF ファイルを読めません: " + parser.message();
        // What was read before the failure is thrown away, so a caller does not get half a
        // drawing.
        result.drawing = {};
        return result;
    }
    result.ok = true;
    return result;
}

DxfReadResult ReadDxfFile(const std::string& path)
{
    // With an error code file_size reports a missing file instead of throwing; the failure is
    // handled together with that of opening.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Tested before reading, so that an oversized file is not loaded into memory first.
    if (!ec && size > kMaxFileBytes) {
        DxfReadResult result;
        result.message = "DXF ファイルが大きすぎます: " + path;
        return result;
    }
    // Binary mode keeps the bytes as they are; ReadDxf deals with the line ends itself.
    std::ifstream file(path, std::ios::binary);
    if (ec || !file) {
        DxfReadResult result;
        result.message = "DXF ファイルを開けません: " + path;
        return result;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    return ReadDxf(buffer.str());
}

std::vector<DxfRecord> ExpandBlocks(const DxfDrawing& drawing)
{
    // The result holds no inserts or dimensions, and the drawing itself is not changed.
    std::vector<DxfRecord> out;
    Expand(drawing, drawing.entities, Placement{}, 0, out);
    return out;
}

}  // namespace ambo
