// SPDX-License-Identifier: MIT
// DXF R12 ASCII by hand: header, the tables the entities refer to, one block per dimension, entities.
#include "core/dxf/dxf_writer.h"

#include "core/dxf/text_placement.h"
#include "core/numeric/number_text.h"
#include "core/text/cp932.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace ambo {
namespace {

// Turns drawing calls into a list of entities and, at save time, into the text of a DXF file.
// Line, text, arrow and level mark calls append to entities_, while a dimension also appends a
// block with its drawn geometry and a record of where its text may stand. A polyline waits in
// polyline_ until it is ended, which the other drawing calls also do, so the file keeps the order
// of the calls. SaveFile has the texts placed, and only then does Serialise compute the extents
// and write header, tables, blocks and entities. The first failure stays in error_ and blocks
// saving.
constexpr double kPi = 3.14159265358979323846;

struct LineTypeDef {
    const char* name;
    const char* description;
    // A positive length is a dash, a negative one a gap and zero a dot. The lengths are in pattern
    // units and become drawing units through $LTSCALE.
    std::vector<double> pattern;
};

// Index = LineStyleA. Patterns are those of the usual acad.lin, scaled by $LTSCALE.
const std::array<LineTypeDef, 8>& LineTypes()
{
    // The position is the style number: kDxfLineStyleDashed is 1 and kDxfLineStyleCentre is 7, so
    // inserting or reordering rows changes the look of existing calls. The array size is also the
    // upper bound that WriteEntity checks.
    static const std::array<LineTypeDef, 8> types = {{
        {"CONTINUOUS", "Solid line", {}},
        {"DASHED", "__ __ __ __", {0.5, -0.25}},
        {"HIDDEN", "_ _ _ _ _ _", {0.25, -0.125}},
        {"DOT", ". . . . . .", {0.0, -0.25}},
        {"DASHDOT", "__ . __ . __", {0.5, -0.25, 0.0, -0.25}},
        {"DIVIDE", "__ . . __ . .", {0.5, -0.25, 0.0, -0.25, 0.0, -0.25}},
        {"PHANTOM", "____ _ _ ____", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
        {"CENTER", "____ _ ____ _", {1.25, -0.25, 0.25, -0.25}},
    }};
    return types;
}

// Serialise writes one LAYER entry per name here, so a layer name newly given to an entity needs
// an entry too.
const char* const kLayers[] = {"0", "DIM", "TEXT", "SYMBOL", kDxfLeaderLayer};

// Writes six decimals and strips trailing zeros but keeps one digit after the point: 2.5 gives
// "2.500000" and then "2.5", while 3 ends as "3.0".
std::string Number(double v)
{
    // NaN and infinity would print as words, which a reader cannot parse as a number.
    if (!std::isfinite(v))
        v = 0;
    std::string s = FormatC("%.6f", v);
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.')
        s.pop_back();
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is stripped to "-0.0"; the sign
    // is dropped so that zero has one spelling.
    if (s == "-0.0")
        s = "0.0";
    return s;
}

// Builds the file as pairs of lines, a group code and then its value, both ended by CR LF.
class Out {
public:
    void Code(int code, std::string_view value)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%3d\r\n", code);
        text_ += buf;
        text_ += value;
        text_ += "\r\n";
    }
    void Code(int code, double value) { Code(code, Number(value)); }
    // An int handed to Code would convert to double and come out as "1.0", so integer groups must
    // go through here.
    void Int(int code, int value) { Code(code, std::to_string(value)); }
    // Y and Z use the X code plus 10 and plus 20, so code 11 writes groups 11, 21 and 31. Z is 0
    // because the drawing is flat.
    void Point(int code, DxfPoint p)
    {
        Code(code, p.x);
        Code(code + 10, p.y);
        Code(code + 20, 0.0);
    }
    std::string text_;
};

// Texts are at most one line: a line break would end the group value early.
std::string OneLine(std::string_view text)
{
    // Works on UTF-8, before the conversion to code page 932. Bytes of multi-byte characters are
    // 0x80 or higher there, so none can be mistaken for a control character.
    std::string s(text);
    for (char& c : s) {
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    }
    return s;
}

// Moves a by k times b. With a unit vector for b, k is a signed distance, and a negative k goes
// backwards.
DxfPoint Add(DxfPoint a, DxfPoint b, double k) { return {a.x + k * b.x, a.y + k * b.y}; }
double Dot(DxfPoint a, DxfPoint b) { return a.x * b.x + a.y * b.y; }
DxfPoint Sub(DxfPoint a, DxfPoint b) { return {a.x - b.x, a.y - b.y}; }

// Starts inverted, with the minimum at plus infinity and the maximum at minus infinity, so the
// first finite point sets all four sides. The initialisers read minX and therefore depend on the
// order of the members.
struct Bounds {
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    void Add(DxfPoint p)
    {
        // One infinite or NaN coordinate would otherwise spoil the extents of the whole drawing.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    bool Empty() const { return minX > maxX; }
};

// A text covers more than its insertion point, so the four corners of its rotated box are added,
// with the width estimated by DxfTextWidth.
void AddEntityBounds(Bounds& b, const DxfWriter::Entity& e)
{
    for (const auto& p : e.points)
        b.Add(p);
    if (e.kind == DxfWriter::Entity::Kind::Text && !e.points.empty()) {
        const double w = DxfTextWidth(e.text, e.height);
        const double r = e.rotation * kPi / 180.0;
        const DxfPoint u{std::cos(r), std::sin(r)}, n{-std::sin(r), std::cos(r)};
        DxfPoint start = e.points[0];
        // For a centred text the second point is the one that counts; the start is found again by
        // going back half the width along the baseline.
        if (e.hAlign == 1 && e.points.size() > 1)
            start = Add(e.points[1], u, -w / 2);
        b.Add(start);
        b.Add(Add(start, u, w));
        b.Add(Add(Add(start, u, w), n, e.height));
        b.Add(Add(start, n, e.height));
    }
}

// Relies on the number of points per kind without checking it: 2 for a line, 3 for a solid, 4 for
// a dimension, 2 for a centred text, and as many bulges as vertices for a polyline. blockIndex
// matters only for dimensions.
void WriteEntity(Out& out, const DxfWriter::Entity& e, int blockIndex)
{
    using Kind = DxfWriter::Entity::Kind;
    auto common = [&](const char* type) {
        out.Code(0, type);
        out.Code(8, e.layer);
        // Style 0 writes no group 6 and colour 0 no group 62, so the entity takes both from its
        // layer.
        if (e.lineType > 0 && e.lineType < static_cast<int>(LineTypes().size()))
            out.Code(6, LineTypes()[static_cast<std::size_t>(e.lineType)].name);
        if (e.colour > 0 && e.colour < 256)
            out.Int(62, e.colour);
    };
    switch (e.kind) {
    case Kind::Line:
        common("LINE");
        out.Point(10, e.points[0]);
        out.Point(11, e.points[1]);
        break;
    case Kind::Solid:
        common("SOLID");
        out.Point(10, e.points[0]);
        out.Point(11, e.points[1]);
        out.Point(12, e.points[2]);
        // A SOLID has four corners; repeating the third one makes it a triangle.
        out.Point(13, e.points[2]);
        break;
    case Kind::Polyline:
        common("POLYLINE");
        // Group 66 announces that VERTEX entities follow, and they run until SEQEND.
        out.Int(66, 1);
        out.Point(10, {0, 0});
        out.Int(70, e.closed ? 1 : 0);
        for (std::size_t i = 0; i < e.points.size(); ++i) {
            out.Code(0, "VERTEX");
            out.Code(8, e.layer);
            out.Point(10, e.points[i]);
            if (e.bulges[i] != 0)
                out.Code(42, e.bulges[i]);
        }
        out.Code(0, "SEQEND");
        out.Code(8, e.layer);
        break;
    case Kind::Text:
        common("TEXT");
        out.Point(10, e.points[0]);
        out.Code(40, e.height);
        out.Code(1, e.text);
        if (e.rotation != 0)
            out.Code(50, e.rotation);
        out.Code(7, "STANDARD");
        // A centred text is positioned by group 11, its alignment point; group 10 still holds the
        // computed left start.
        if (e.hAlign != 0) {
            out.Int(72, e.hAlign);
            out.Point(11, e.points[1]);
        }
        break;
    case Kind::Dimension:
        common("DIMENSION");
        // Block numbers start at 1, so index 0 refers to "*D1". Serialise builds the block names
        // by the same rule, and the two must stay alike.
        out.Code(2, "*D" + std::to_string(blockIndex + 1));
        out.Code(3, "STANDARD");
        // The points are stored as first measured point, second measured point, end of the
        // dimension line and middle of the text, which go to groups 13, 14, 10 and 11.
        out.Point(10, e.points[2]);
        out.Point(11, e.points[3]);
        // Adding 128 marks the text position as set by the user, which applies when the caller
        // gave textPosition; 0 is a plain linear dimension.
        out.Int(70, e.hAlign == 1 ? 0 : 128);
        out.Code(1, e.text);
        out.Point(13, e.points[0]);
        out.Point(14, e.points[1]);
        out.Code(50, e.dimAngle);
        break;
    }
}

// Opens a table; the caller writes the entries and the closing ENDTAB, and count has to match
// those entries.
void TableHead(Out& out, const char* name, int count)
{
    out.Code(0, "TABLE");
    out.Code(2, name);
    out.Int(70, count);
}

}  // namespace

double DxfTextWidth(std::string_view cp932, double height)
{
    double width = 0;
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto b = static_cast<unsigned char>(cp932[i]);
        // Bytes 0xA1 to 0xDF are half-width katakana, single bytes, so they lie outside the lead
        // ranges. Two digits and one kanji at height 0.09 give (1 + 1 + 1.2) * 0.09 = 0.288.
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        width += lead ? 1.2 : 1.0;
        // The trail byte is skipped because it may itself look like a lead byte or an ASCII
        // letter.
        i += lead ? 1 : 0;
    }
    return width * height;
}

void DxfWriter::Fail(std::string message)
{
    // Only the first message is kept, and it is never cleared, so one failure makes each later
    // SaveFile return false.
    if (error_.empty())
        error_ = std::move(message);
}

// Area points are not drawn. They widen the extents and, when present, alone decide the drawing
// limits.
void DxfWriter::AddAreaPoint(double x, double y) { area_.push_back({x, y}); }

void DxfWriter::Line(double x1, double y1, double x2, double y2)
{
    EndPolyline();
    Entity e;
    e.kind = Entity::Kind::Line;
    e.layer = "0";
    // The current styles are copied into the entity, so a later setter affects only later lines
    // and polylines.
    e.lineType = lineStyleA_;
    e.colour = lineStyleB_;
    e.points = {{x1, y1}, {x2, y2}};
    entities_.push_back(std::move(e));
}

bool DxfWriter::Label(double x, double y, std::string_view text, std::optional<double> height, DxfPoint point)
{
    if (!Text(x, y, text, height))
        return false;
    // Text has just appended its entity, so back() is that text; after a failure nothing was
    // appended and back() would be another entity.
    entities_.back().leaderTo = point;
    return true;
}

bool DxfWriter::Text(double x, double y, std::string_view text, std::optional<double> height)
{
    EndPolyline();
    auto bytes = ToCp932(OneLine(text));
    if (!bytes) {
        Fail("図の文字列をシフトJISに変換できません: " + std::string(text));
        return false;
    }
    Entity e;
    e.kind = Entity::Kind::Text;
    e.layer = "TEXT";
    e.points = {{x, y}};
    e.text = std::move(*bytes);
    // A missing, zero or negative height falls back to the dimension text height in force at this
    // call.
    e.height = height && *height > 0 ? *height : dimTextHeight_;
    e.rotation = textAngle_;
    entities_.push_back(std::move(e));
    return true;
}

void DxfWriter::BeginPolyline(int closed)
{
    EndPolyline();
    Entity e;
    e.kind = Entity::Kind::Polyline;
    e.layer = "0";
    e.lineType = lineStyleA_;
    e.colour = lineStyleB_;
    e.closed = closed != 0;
    polyline_ = std::move(e);
}

void DxfWriter::AddVertex(double x, double y, std::optional<double> value, std::optional<bool> last)
{
    if (!polyline_)
        BeginPolyline(0);
    polyline_->points.push_back({x, y});
    // One bulge is stored per vertex, even when it is zero, because WriteEntity reads both lists
    // with the same index.
    polyline_->bulges.push_back(value.value_or(0.0));
    if (last.value_or(false))
        EndPolyline();
}

// A polyline of fewer than two vertices draws nothing, and readers reject it.
void DxfWriter::EndPolyline()
{
    if (!polyline_)
        return;
    if (polyline_->points.size() >= 2)
        entities_.push_back(std::move(*polyline_));
    // A moved-from optional still holds a value, so the reset is what marks the polyline as ended.
    // It also discards one that was too short.
    polyline_.reset();
}

void DxfWriter::AddSolidHead(std::vector<Entity>& into, DxfPoint tip, double dx, double dy) const
{
    // (dx, dy): unit vector in which the head points.
    const double len = arrowLength_, half = arrowWidth_ / 2;
    // The base lies one arrow length behind the tip. With tip (1, 0), direction (1, 0), length
    // 0.09 and width 0.024 the corners are (1, 0), (0.91, 0.012) and (0.91, -0.012).
    const DxfPoint back = Add(tip, {dx, dy}, -len);
    const DxfPoint perp{-dy, dx};
    Entity s;
    s.kind = Entity::Kind::Solid;
    s.layer = "0";
    s.points = {tip, Add(back, perp, half), Add(back, perp, -half)};
    into.push_back(std::move(s));
}

bool DxfWriter::Dimension(double x1, double y1, double x2, double y2, double offset,
                          std::optional<std::string_view> text, std::optional<std::string_view> format,
                          std::optional<double> textPosition, std::optional<std::int16_t> angle)
{
    EndPolyline();
    const double theta = angle.value_or(0) * kPi / 180.0;
    // u runs along the measured direction and n is u turned 90 degrees anticlockwise. At angle 90,
    // u is (0, 1) and n is (-1, 0), so a positive offset goes to the left.
    const DxfPoint u{std::cos(theta), std::sin(theta)}, n{-std::sin(theta), std::cos(theta)};
    const DxfPoint p1{x1, y1}, p2{x2, y2};
    const DxfPoint q1 = Add(p1, n, offset);
    // Projects p2 onto the dimension line through q1, so both ends lie on one line even if the
    // points do not. At angle 0 with p1 (0, 0), p2 (5, 1) and offset 2, q1 is (0, 2), q2 is (5, 2)
    // and the measured length is 5.
    const DxfPoint q2 = Add(p2, n, Dot(Sub(q1, p2), n));
    const double measured = std::fabs(Dot(Sub(p2, p1), u));

    std::string label;
    if (text) {
        const std::string pattern(format.value_or("%s"));
        const std::size_t at = pattern.find("%s");
        // Only the first "%s" is replaced, by plain search, so other percent signs stay as they
        // are. "L=%s" with "5.0" gives "L=5.0"; a pattern without "%s" stands alone.
        label = at == std::string::npos ? pattern : pattern.substr(0, at) + std::string(*text) + pattern.substr(at + 2);
    } else {
        label = FormatC("%.3f", measured);
    }
    auto bytes = ToCp932(OneLine(label));
    if (!bytes) {
        Fail("寸法の文字列をシフトJISに変換できません: " + label);
        return false;
    }

    std::vector<Entity> block;
    auto line = [&](DxfPoint a, DxfPoint b) {
        Entity e;
        e.kind = Entity::Kind::Line;
        e.layer = "0";
        e.points = {a, b};
        block.push_back(std::move(e));
    };
    for (const auto& [p, q] : {std::pair{p1, q1}, std::pair{p2, q2}}) {
        const double t = Dot(Sub(q, p), n);
        // The gap is used only if it points from p towards the dimension line and is shorter than
        // the way there; otherwise the line starts at the point. With t = 2 and the default
        // lengths it runs from 0.06 to 2.04.
        const double start = (t * dimLengthB_ > 0 && std::fabs(dimLengthB_) < std::fabs(t)) ? dimLengthB_ : 0.0;
        if (std::fabs(t + dimLengthA_ - start) > 1e-9)
            line(Add(p, n, start), Add(p, n, t + dimLengthA_));
    }
    // Arrowheads point at the extension lines; when they do not fit between them they stand outside.
    const DxfPoint along = Sub(q2, q1);
    const double dist = std::sqrt(Dot(along, along));
    // When both ends coincide there is no direction to normalise, so u is used instead of dividing
    // by zero.
    const DxfPoint dir = dist > 1e-12 ? DxfPoint{along.x / dist, along.y / dist} : u;
    // Two heads need two arrow lengths, and the rest is clearance: at length 0.09 the heads go
    // outside below 0.198.
    const bool outside = dist < 2.2 * std::fabs(arrowLength_);
    if (outside) {
        line(Add(q1, dir, -2 * std::fabs(arrowLength_)), Add(q2, dir, 2 * std::fabs(arrowLength_)));
        AddSolidHead(block, q1, dir.x, dir.y);
        AddSolidHead(block, q2, -dir.x, -dir.y);
    } else {
        line(q1, q2);
        AddSolidHead(block, q1, -dir.x, -dir.y);
        AddSolidHead(block, q2, dir.x, dir.y);
    }

    const double h = dimTextHeight_;
    const double width = DxfTextWidth(*bytes, h);
    // Along-coordinates are projections on u from the origin. textPosition counts from the smaller
    // one, whichever point was given first.
    const double lo = std::min(Dot(q1, u), Dot(q2, u));
    const DxfPoint base = Add(q1, u, -Dot(q1, u));  // the dimension line at along-coordinate 0
    Entity t;
    t.kind = Entity::Kind::Text;
    t.layer = "0";
    t.text = *bytes;
    t.height = h;
    t.rotation = angle.value_or(0);
    DxfPoint middle;
    if (textPosition) {
        const DxfPoint start = Add(Add(base, u, lo + *textPosition), n, dimTextGap_);
        t.points = {start};
        middle = Add(Add(start, u, width / 2), n, h / 2);
    } else {
        const DxfPoint centre = Add(Add(q1, along, 0.5), n, dimTextGap_);
        t.hAlign = 1;
        // Both the left start and the alignment point are stored, as WriteEntity and
        // AddEntityBounds read the second one for centred texts.
        t.points = {Add(centre, u, -width / 2), centre};
        middle = Add(centre, n, h / 2);
    }
    block.push_back(std::move(t));

    Entity d;
    d.kind = Entity::Kind::Dimension;
    d.layer = "DIM";
    d.text = *bytes;
    d.points = {p1, p2, q2, middle};
    d.hAlign = textPosition ? 0 : 1;
    d.dimAngle = angle.value_or(0);
    // The index is taken before the push, so it is that of the block about to be added. The same
    // goes for place.entity and entities_ below.
    d.block = static_cast<int>(blocks_.size());
    blocks_.push_back(std::move(block));
    DimensionText place;
    place.entity = entities_.size();
    place.base = base;
    place.u = u;
    place.n = n;
    place.lo = lo;
    place.hi = std::max(Dot(q1, u), Dot(q2, u));
    place.gap = dimTextGap_;
    // How far the dimension line runs on past lo and hi, which happens only when the heads stand
    // outside.
    place.arrowLength = outside ? 2 * std::fabs(arrowLength_) : 0.0;
    dimensionTexts_.push_back(place);
    entities_.push_back(std::move(d));
    return true;
}

void DxfWriter::Arrow(double x1, double y1, double x2, double y2)
{
    EndPolyline();
    const DxfPoint tail{x1, y1}, tip{x2, y2};
    const DxfPoint v = Sub(tip, tail);
    const double len = std::sqrt(Dot(v, v));
    // Tail and tip practically coincide, so there is no direction and nothing is drawn.
    if (len < 1e-9)
        return;
    const DxfPoint dir{v.x / len, v.y / len};
    if (len > arrowLength_) {
        Entity e;
        e.kind = Entity::Kind::Line;
        e.layer = "SYMBOL";
        // The shaft ends at the base of the head. An arrow no longer than its head gets no shaft.
        e.points = {tail, Add(tip, dir, -arrowLength_)};
        entities_.push_back(std::move(e));
    }
    // AddSolidHead reads its size from the members, so a short arrow shrinks them for one call and
    // they are restored afterwards. With length 0.045 and the defaults the head becomes 0.045 long
    // and 0.012 wide; the width is scaled first because the ratio needs the old length.
    const double keepLength = arrowLength_, keepWidth = arrowWidth_;
    if (len < arrowLength_) {
        arrowWidth_ *= len / arrowLength_;
        arrowLength_ = len;
    }
    AddSolidHead(entities_, tip, dir.x, dir.y);
    entities_.back().layer = "SYMBOL";
    arrowLength_ = keepLength;
    arrowWidth_ = keepWidth;
}

void DxfWriter::LevelMark(double x, double y, std::optional<double> width, std::optional<double> height)
{
    EndPolyline();
    const double w = width.value_or(dimTextHeight_), h = height.value_or(dimTextHeight_);
    Entity tri;
    tri.kind = Entity::Kind::Polyline;
    tri.layer = "SYMBOL";
    tri.closed = true;
    tri.points = {{x, y}, {x + w / 2, y + h}, {x - w / 2, y + h}};
    tri.bulges.assign(3, 0.0);
    entities_.push_back(std::move(tri));
    auto line = [&](double half, double dy) {
        Entity e;
        e.kind = Entity::Kind::Line;
        e.layer = "SYMBOL";
        e.points = {{x - half, y - dy}, {x + half, y - dy}};
        entities_.push_back(std::move(e));
    };
    // Three lines shrink downwards from the tip. With w = h = 0.09 their half-lengths are 0.09,
    // 0.054 and 0.027 at depths 0, 0.03 and 0.06.
    line(w, 0);
    line(0.6 * w, h / 3);
    line(0.3 * w, 2 * h / 3);
}

// Writes only finished entities; a polyline still in polyline_ is not included, so SaveFile ends
// it first.
std::string DxfWriter::Serialise() const
{
    Bounds all;
    for (const auto& p : area_)
        all.Add(p);
    for (const auto& e : entities_)
        AddEntityBounds(all, e);
    for (const auto& block : blocks_) {
        for (const auto& e : block)
            AddEntityBounds(all, e);
    }
    // An empty drawing gets a unit square, since the infinities in Bounds would be written as
    // zeros.
    if (all.Empty()) {
        all.Add({0, 0});
        all.Add({1, 1});
    }
    Bounds limits;
    for (const auto& p : area_)
        limits.Add(p);
    if (limits.Empty())
        limits = all;
    // The lower bound keeps the line type scale above zero when the drawing is a single point.
    const double size = std::max({all.maxX - all.minX, all.maxY - all.minY, 1e-3});

    Out out;
    out.Code(0, "SECTION");
    out.Code(2, "HEADER");
    out.Code(9, "$ACADVER");
    out.Code(1, "AC1009");
    out.Code(9, "$DWGCODEPAGE");
    out.Code(3, "ANSI_932");
    out.Code(9, "$INSBASE");
    out.Point(10, {0, 0});
    out.Code(9, "$EXTMIN");
    out.Point(10, {all.minX, all.minY});
    out.Code(9, "$EXTMAX");
    out.Point(10, {all.maxX, all.maxY});
    out.Code(9, "$LIMMIN");
    out.Code(10, limits.minX);
    out.Code(20, limits.minY);
    out.Code(9, "$LIMMAX");
    out.Code(10, limits.maxX);
    out.Code(20, limits.maxY);
    out.Code(9, "$LTSCALE");
    // Ties dash lengths to the size of the drawing: at size 20 the scale is 0.5, and the 0.5 dash
    // of DASHED becomes 0.25 units long.
    out.Code(40, size / 40);
    out.Code(9, "$TEXTSTYLE");
    out.Code(7, "STANDARD");
    out.Code(9, "$DIMSTYLE");
    out.Code(2, "STANDARD");
    out.Code(9, "$DIMTXT");
    out.Code(40, dimTextHeight_);
    out.Code(9, "$DIMASZ");
    out.Code(40, arrowLength_);
    out.Code(0, "ENDSEC");

    out.Code(0, "SECTION");
    out.Code(2, "TABLES");
    TableHead(out, "LTYPE", static_cast<int>(LineTypes().size()));
    for (const auto& lt : LineTypes()) {
        out.Code(0, "LTYPE");
        out.Code(2, lt.name);
        out.Int(70, 0);
        out.Code(3, lt.description);
        out.Int(72, 65);
        out.Int(73, static_cast<int>(lt.pattern.size()));
        double total = 0;
        for (double v : lt.pattern)
            total += std::fabs(v);
        // The length of one repeat, gaps counted as positive: DASHDOT gives 0.5 + 0.25 + 0 + 0.25
        // = 1.
        out.Code(40, total);
        for (double v : lt.pattern)
            out.Code(49, v);
    }
    out.Code(0, "ENDTAB");
    TableHead(out, "LAYER", static_cast<int>(std::size(kLayers)));
    for (const char* name : kLayers) {
        out.Code(0, "LAYER");
        out.Code(2, name);
        out.Int(70, 0);
        out.Int(62, 7);
        out.Code(6, "CONTINUOUS");
    }
    out.Code(0, "ENDTAB");
    TableHead(out, "STYLE", 1);
    out.Code(0, "STYLE");
    out.Code(2, "STANDARD");
    out.Int(70, 0);
    // A style height of 0 means not fixed, so each text keeps the height in its own group 40.
    out.Code(40, 0.0);
    out.Code(41, 1.0);
    out.Code(50, 0.0);
    out.Int(71, 0);
    out.Code(42, dimTextHeight_);
    out.Code(3, "txt");
    out.Code(4, "bigfont.shx");
    out.Code(0, "ENDTAB");
    TableHead(out, "APPID", 1);
    out.Code(0, "APPID");
    out.Code(2, "ACAD");
    out.Int(70, 0);
    out.Code(0, "ENDTAB");
    TableHead(out, "DIMSTYLE", 1);
    out.Code(0, "DIMSTYLE");
    out.Code(2, "STANDARD");
    out.Int(70, 0);
    out.Code(41, arrowLength_);
    // The members carry a sign for the side they point to, but the style holds plain distances.
    out.Code(42, std::fabs(dimLengthB_));
    out.Code(44, std::fabs(dimLengthA_));
    out.Code(140, dimTextHeight_);
    out.Code(147, std::fabs(dimTextGap_));
    out.Int(77, 1);
    out.Code(0, "ENDTAB");
    out.Code(0, "ENDSEC");

    out.Code(0, "SECTION");
    out.Code(2, "BLOCKS");
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const std::string name = "*D" + std::to_string(i + 1);
        out.Code(0, "BLOCK");
        out.Code(8, "0");
        out.Code(2, name);
        out.Int(70, 1);
        // Block geometry is already in drawing coordinates, so the base point stays at the origin
        // and nothing is shifted.
        out.Point(10, {0, 0});
        out.Code(3, name);
        for (const auto& e : blocks_[i])
            WriteEntity(out, e, -1);
        out.Code(0, "ENDBLK");
        out.Code(8, "0");
    }
    out.Code(0, "ENDSEC");

    out.Code(0, "SECTION");
    out.Code(2, "ENTITIES");
    for (const auto& e : entities_)
        WriteEntity(out, e, e.block);
    out.Code(0, "ENDSEC");
    out.Code(0, "EOF");
    // text_ is a member of a local, so it would be copied without the explicit move.
    return std::move(out.text_);
}

bool DxfWriter::SaveFile(const std::string& fileName)
{
    EndPolyline();
    if (!error_.empty())
        return false;
    // Placement may change entities and blocks, so it has to come before Serialise computes the
    // extents. The stored indexes refer to entities_ as the drawing calls left it.
    PlaceTexts(entities_, blocks_, dimensionTexts_);
    dimensionTexts_.clear();
    const std::string data = Serialise();
    // Written beside the target and renamed over it, so a failed write never leaves half a figure.
    const std::filesystem::path target(fileName);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) {
            Fail("図のファイルを作成できません: " + fileName);
            return false;
        }
        file.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Closing flushes the buffered data, so a full disk shows up in the check that follows.
        // The file must also be closed before it can be renamed on Windows.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            Fail("図のファイルを書き込めません: " + fileName);
            return false;
        }
    }
    std::error_code ec;
    // The temporary file is in the same directory as the target, so this is a rename within one
    // volume and replaces an existing file.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        Fail("図のファイルを書き込めません: " + fileName);
        return false;
    }
    return true;
}

}  // namespace ambo
