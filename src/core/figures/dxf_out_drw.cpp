// SPDX-License-Identifier: MIT
// CDxfOutDrw: defaults of a new figure, restored line and dimension settings, text anchors by byte length.
#include "core/figures/dxf_out_drw.h"

#include "core/numeric/number_text.h"
#include "core/text/cp932.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

namespace ambo {

// Draws figures by passing each call to one DxfWriter, which Create makes and SaveAndClose writes
// out and releases. The drawing calls and most settings fetch it through Writer(), which hands out
// null once error_ is set, so after a failure they fall through without effect. Results that the
// writer reports go through Check, which keeps the first message until the next Create. Most
// settings live in the writer, but the text height is kept here. Anchors and dimension texts are
// positioned by byte length times text height, so both depend on the heights set beforehand.
int Cp932Length(std::string_view utf8) { return static_cast<int>(ToCp932Lossy(utf8).size()); }

// The text is converted before it is measured, so DxfTextWidth counts code page 932 bytes and not
// UTF-8 ones.
double TextWidth(std::string_view utf8, double height) { return DxfTextWidth(ToCp932Lossy(utf8), height); }

// Scans the pattern as printf would and accepts it only with one real conversion and fewer than 64
// bytes. "%5.1f%%" passes; "%d", "%*f", "100%%" (no conversion) and "%f %f" (two) all fall back to
// "%.3f".
std::string FormatValue(std::string_view pattern, double value)
{
    int conversions = 0;
    bool valid = true;
    for (std::size_t i = 0; i < pattern.size() && valid; ++i) {
        if (pattern[i] != '%')
            continue;
        // A doubled percent sign prints a literal one and takes no argument, so it is stepped over
        // without being counted.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        ++i;
        while (i < pattern.size() && std::string_view("-+ #0").find(pattern[i]) != std::string_view::npos)
            ++i;
        // The cast matters because isdigit is undefined for negative values, which bytes of
        // non-ASCII text can be where char is signed.
        while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i])))
            ++i;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i])))
                ++i;
        }
        // One l is harmless before a real conversion: "%lf" reads the same double as "%f".
        if (i < pattern.size() && pattern[i] == 'l')
            ++i;
        // A pattern that ends inside a conversion, such as "%" or "%.2", is invalid too. Otherwise
        // i stays on the conversion letter and the loop's own step moves past it.
        valid = i < pattern.size() && std::string_view("fFeEgG").find(pattern[i]) != std::string_view::npos;
        ++conversions;
    }
    const std::string format = valid && conversions == 1 && pattern.size() < 64 ? std::string(pattern) : "%.3f";
    return FormatC(format.c_str(), value);
}

DxfWriter* CDxfOutDrw::Writer()
{
    // An earlier error is tested first, so the message about a missing writer cannot replace the
    // one that stopped the figure.
    if (!error_.empty())
        return nullptr;
    if (!writer_) {
        error_ = "図の出力先がありません (DXF ライタが作成されていません)。";
        return nullptr;
    }
    return writer_.get();
}

void CDxfOutDrw::Check(bool ok)
{
    if (!ok && error_.empty() && writer_)
        error_ = writer_->error();
}

// The writer must exist and the old error be cleared before the defaults are set, since those
// setters go through Writer() too. Without defaults, the text height of the previous figure stays
// in force; the text log is kept either way.
void CDxfOutDrw::Create(bool withDefaults)
{
    writer_ = std::make_unique<DxfWriter>();
    error_.clear();
    if (!withDefaults)
        return;
    SetLineStyleB(0);
    SetLineStyleA(0);
    SetTextAngle(0);
    SetDimLengthA(0.04);
    SetDimLengthB(0.06);
    SetArrowLength(0.09);
    SetArrowWidth(0.024);
    SetDimTextGap(0.04);
    SetDimTextHeight(0.09);
    SetTextHeight(0.12);
}

bool CDxfOutDrw::SaveAndClose(const std::string& path)
{
    bool ok = false;
    if (DxfWriter* w = Writer()) {
        ok = w->SaveFile(path);
        // Must come before the reset, because the message is read from the writer.
        Check(ok);
    }
    // The writer is released whether or not the save succeeded, so the next figure needs a new
    // Create. error_ stays readable after this.
    writer_.reset();
    return ok;
}

void CDxfOutDrw::SetArea(double x1, double y1, double x2, double y2)
{
    if (DxfWriter* w = Writer()) {
        w->AddAreaPoint(x1, y1);
        w->AddAreaPoint(x2, y2);
    }
}

void CDxfOutDrw::DrawLine(double x1, double y1, double x2, double y2, int styleA, int styleB)
{
    // The styles given apply to this line alone: the current ones are saved here and put back
    // after drawing. A negative argument leaves that style as it is.
    const std::uint8_t keepA = LineStyleA(), keepB = LineStyleB();
    if (styleA > -1)
        SetLineStyleA(static_cast<std::uint8_t>(styleA));
    if (styleB > -1)
        SetLineStyleB(static_cast<std::uint8_t>(styleB));
    if (DxfWriter* w = Writer())
        w->Line(x1, y1, x2, y2);
    SetLineStyleA(keepA);
    SetLineStyleB(keepB);
}

void CDxfOutDrw::DrawPolyline(const DxfPoint* points, int count, int closed)
{
    DxfWriter* w = Writer();
    if (!w)
        return;
    w->BeginPolyline(closed);
    // The last vertex is flagged to the writer as the end of the polyline.
    for (int i = 0; i < count; ++i)
        w->AddVertex(points[i].x, points[i].y, 0.0, i == count - 1);
}

void CDxfOutDrw::DrawText(double x, double y, std::string_view text, double height)
{
    if (DxfWriter* w = Writer()) {
        Check(w->Text(x, y, text, height > 0 ? height : textHeight_));
        if (textLog_)
            textLog_->emplace_back(text);
    }
}

void CDxfOutDrw::DrawLabel(double x, double y, std::string_view text, DxfPoint point, double height)
{
    if (DxfWriter* w = Writer()) {
        Check(w->Label(x, y, text, height > 0 ? height : textHeight_, point));
        if (textLog_)
            textLog_->emplace_back(text);
    }
}

// Takes the text as n * h wide, not as TextWidth measures it, and returns the move from the anchor
// to the lower left corner. With h = 0.2 and three bytes, MiddleRight gives (-0.6, -0.1).
DxfPoint CDxfOutDrw::AnchorShift(std::string_view text, TextAnchor anchor) const
{
    const double h = textHeight_, n = Cp932Length(text);
    switch (anchor) {
    case TextAnchor::TopLeft: return {0, -h};
    case TextAnchor::TopCentre: return {-n * h / 2, -h};
    case TextAnchor::TopRight: return {-n * h, -h};
    case TextAnchor::MiddleLeft: return {0, -h / 2};
    case TextAnchor::MiddleCentre: return {-n * h / 2, -h / 2};
    case TextAnchor::MiddleRight: return {-n * h, -h / 2};
    case TextAnchor::BottomLeft: return {0, 0};
    case TextAnchor::BottomCentre: return {-n * h / 2, 0};
    case TextAnchor::BottomRight: return {-n * h, 0};
    }
    return {0, 0};
}

void CDxfOutDrw::DrawAnchoredText(double x, double y, std::string_view text, TextAnchor anchor)
{
    const DxfPoint d = AnchorShift(text, anchor);
    // No height is passed, so the text is drawn at textHeight_, the height the shift was computed
    // with.
    DrawText(x + d.x, y + d.y, text);
}

void CDxfOutDrw::DrawAnchoredLabel(double x, double y, std::string_view text, TextAnchor anchor)
{
    const DxfPoint d = AnchorShift(text, anchor);
    // The leader's target is the unshifted point, not the corner where the text starts.
    DrawLabel(x + d.x, y + d.y, text, {x, y});
}

void CDxfOutDrw::DrawDimension(double x1, double y1, double x2, double y2, double offset, std::string_view text,
                               DimensionSide side, TextPlacement placement)
{
    if (!Writer())
        return;
    const double keepB = DimLengthB(), keepA = DimLengthA(), keepGap = DimTextGap(), h = DimTextHeight();
    constexpr double kMin = 1e-6;
    double passed = offset, measured = 0;
    std::int16_t angle = 0;
    switch (side) {
    case DimensionSide::Above:
        // Points that coincide along the measured direction give no dimension and no log entry.
        // These returns come before any setting is changed, so nothing has to be restored.
        if (std::fabs(x1 - x2) < kMin)
            return;
        // The caller's offset counts from the outermost of the two points, while passed counts
        // from the first. With y1 = 0, y2 = 2 and offset 0.5, passed is 2.5.
        passed = y2 > y1 ? offset + (y2 - y1) : offset;
        measured = std::fabs(x1 - x2);
        break;
    case DimensionSide::Below:
        if (std::fabs(x1 - x2) < kMin)
            return;
        // Below and Right lie on the negative side of the measured direction, so both lengths
        // change sign along with the offset.
        SetDimLengthB(-keepB);
        SetDimLengthA(-keepA);
        passed = y1 > y2 ? -offset - (y1 - y2) : -offset;
        measured = std::fabs(x1 - x2);
        break;
    case DimensionSide::Left:
        if (std::fabs(y1 - y2) < kMin)
            return;
        // At 90 degrees the positive side points left, so Left adds the distance by which the
        // second point lies further left, and Right mirrors this with negative values.
        passed = x2 < x1 ? offset + (x1 - x2) : offset;
        measured = std::fabs(y1 - y2);
        angle = 90;
        break;
    case DimensionSide::Right:
        if (std::fabs(y1 - y2) < kMin)
            return;
        SetDimLengthB(-keepB);
        SetDimLengthA(-keepA);
        passed = x2 > x1 ? -offset - (x2 - x1) : -offset;
        measured = std::fabs(y1 - y2);
        angle = 90;
        break;
    default: return;
    }
    const double n = Cp932Length(text);
    // Start of the text along the dimension line, left empty for the centred placements. With
    // three bytes and h = 0.09, BeforeStart gives -0.315, so the text ends at -0.045, half a
    // height before the line begins.
    std::optional<double> position;
    switch (placement) {
    case TextPlacement::Centred:
    case TextPlacement::CentredOpposite: break;
    case TextPlacement::BeforeStart:
    case TextPlacement::BeforeStartOpposite: position = -(n + 0.5) * h; break;
    case TextPlacement::AfterEnd:
    case TextPlacement::AfterEndOpposite: position = measured + 0.5 * h; break;
    }
    // The gap runs from the line to the text's lower edge, so the other side needs the text height
    // as well: 0.04 with h = 0.09 becomes -0.13, which leaves the top edge 0.04 from the line.
    if (placement == TextPlacement::CentredOpposite || placement == TextPlacement::BeforeStartOpposite ||
        placement == TextPlacement::AfterEndOpposite)
        SetDimTextGap(-keepGap - h);
    if (DxfWriter* w = Writer()) {
        Check(w->Dimension(x1, y1, x2, y2, passed, text, "%s", position, angle));
        if (textLog_)
            textLog_->emplace_back(text);
    }
    SetDimLengthB(keepB);
    SetDimLengthA(keepA);
    SetDimTextGap(keepGap);
}

void CDxfOutDrw::DrawValueDimension(double x1, double y1, double x2, double y2, double offset, double value,
                                    std::string_view format, DimensionSide side, TextPlacement placement)
{
    // The value is formatted first, so the placement and the log work with the final text.
    DrawDimension(x1, y1, x2, y2, offset, FormatValue(format, value), side, placement);
}

void CDxfOutDrw::DrawArrow(double x1, double y1, double x2, double y2)
{
    if (DxfWriter* w = Writer())
        w->Arrow(x1, y1, x2, y2);
}

void CDxfOutDrw::DrawLevelMark(double x, double y, double width, double height)
{
    DxfWriter* w = Writer();
    if (!w)
        return;
    // Both sizes must be positive; otherwise the writer's overload without sizes is used.
    if (width > 1e-9 && height > 1e-9)
        w->LevelMark(x, y, width, height);
    else
        w->LevelMark(x, y);
}

// Each use defines a getter and a setter that forward to the writer's methods of the same name.
// Without a usable writer both return zero and the setter changes nothing, so code that saves and
// restores a setting needs no check of its own.
#define AMBO_SETTING(Type, Name)                                                                                       \
    Type CDxfOutDrw::Name()                                                                                            \
    {                                                                                                                  \
        DxfWriter* w = Writer();                                                                                       \
        return w ? w->Name() : Type{};                                                                                 \
    }                                                                                                                  \
    Type CDxfOutDrw::Set##Name(Type v)                                                                                 \
    {                                                                                                                  \
        DxfWriter* w = Writer();                                                                                       \
        if (!w)                                                                                                        \
            return Type{};                                                                                             \
        const Type old = w->Name();                                                                                    \
        w->Set##Name(v);                                                                                               \
        return old;                                                                                                    \
    }

AMBO_SETTING(std::uint8_t, LineStyleA)
AMBO_SETTING(std::uint8_t, LineStyleB)
AMBO_SETTING(double, TextAngle)
AMBO_SETTING(double, DimLengthA)
AMBO_SETTING(double, DimLengthB)
AMBO_SETTING(double, ArrowLength)
AMBO_SETTING(double, ArrowWidth)
AMBO_SETTING(double, DimTextGap)
AMBO_SETTING(double, DimTextHeight)

#undef AMBO_SETTING

double CDxfOutDrw::SetTextHeight(double v)
{
    // Needs no writer, so it also works before Create, though Create with defaults then overwrites
    // the value with 0.12.
    const double old = textHeight_;
    textHeight_ = v;
    return old;
}

}  // namespace ambo
