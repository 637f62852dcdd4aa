// SPDX-License-Identifier: MIT
// The entry table, the shape checks and the further rules of a design's inputs.
#include "core/design/design_check.h"

#include "core/messages/messages.h"
#include "core/numeric/number_text.h"
#include "core/store/record_fields.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace ambo {

namespace {

// Checks a design's inputs against tables and gathers every finding as an issue that names the
// field. Entries give numeric ranges, choices give permitted codes and shape rules tie dimensions
// to each other; CheckDesign runs them in dialog order and ends with a sweep for non-finite
// numbers. Field names such as "spec.cohesion" are the link between the parts: they suppress a
// second issue for the same field, find its range and pick the dialog that holds it. The
// single-shape functions reuse the shape rules but stop at the first failure.
constexpr double kTolerance = 1e-9;
// The entry fields' own margin at their range ends.
constexpr double kRangeTolerance = 1e-10;

// A NaN is not missing by this test, since the comparison is false; callers that care test
// isfinite as well.
bool IsMissing(double x) { return std::fabs(x) <= kTolerance; }
// Both ends are widened by the tolerance: with a top of 5, a level of 5.0000000005 passes and
// 5.001 does not. A NaN is never within.
bool IsWithin(double x, double top) { return -kTolerance <= x && x <= top + kTolerance; }

// Which designs use an entry: the others keep whatever the file holds.
enum class Use { Always, LType, UType, UUserShearPosition };

constexpr std::int32_t kUserShearPosition = 2;

// An entry that the wall type does not use is skipped, so leftover values of the other type raise
// no range or choice issue.
bool Uses(const DesignData& d, Use use)
{
    switch (use) {
    case Use::Always: return true;
    case Use::LType: return !IsUType(d);
    case Use::UType: return IsUType(d);
    // The free offsets count only while the user-defined shear position is selected.
    case Use::UUserShearPosition: return IsUType(d) && d.condition.uShearPosition == kUserShearPosition;
    }
    return true;
}

using Value = double (*)(const DesignData&);

// One row of the entry tables. The value is read through a plain function pointer that widens
// integer fields to double, so a single range test serves reals and whole millimetres.
struct Entry {
    const char* field;
    Value value;
    const char* label;
    Use use;
    EntryRange si, conventional;
};

// The field's name and how to read it, from one spelling.
#define AMBO_FIELD(record, name) #record "." #name, [](const DesignData& d) { return double(d.record.name); }

// The format also sets the decimals of the range message: the 3 after the point makes this range
// read 0.000 to 99.999. Changing the format therefore changes the message.
constexpr EntryRange kShapeCell{"+6.3f", 0, 99.999};
constexpr EntryRange kWeightSi{"%6.2lf", 0, 999.99};
constexpr EntryRange kWeightConventional{"%6.3lf", 0, 99.999};
constexpr EntryRange kBearingSi{"%6.1lf", 0, 9999.9};
constexpr EntryRange kBearingConventional{"%5.1lf", 0, 999.9};
constexpr EntryRange kCoefficient{"%5.2lf", 0, 99.99};
constexpr EntryRange kSliding{"%3.1lf", 0, 9.9};
constexpr EntryRange kCompression{"%5.1lf", 0, 999.9};
constexpr EntryRange kShear{"%5.2lf", 0, 99.99};
constexpr EntryRange kTension{"%6.1lf", 0, 9999.9};
// Without a decimal point in the format, the message shows whole numbers, 0 to 999.
constexpr EntryRange kMillimetres{"%3d", 0, 999};
constexpr EntryRange kOffset{"%5.3f", 0, 9.999};
// The shape dialog's surcharge entries take the "%f" form of the entry fields.
constexpr EntryRange kSurchargeSi{"%6.2f", 0, 999.99};
constexpr EntryRange kSurchargeConventional{"%6.3f", 0, 99.999};

// In the order of the dialogs and their controls: the shape dialog's first, whose own checks follow them.
const Entry kShapeEntries[] = {
    {AMBO_FIELD(lShape, totalHeight), "全高", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, wallHeight), "壁高", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, baseThickness), "底版高", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, baseWidth), "底版幅", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, wallThickness), "たて壁厚", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, heelLength), "かかと長", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, toeLength), "つま先長", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, frontWaterNormal), "前面水深（常時）", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, frontWaterSeismic), "前面水深（地震時）", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, backWaterNormal), "背面水深（常時）", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(lShape, backWaterSeismic), "背面水深（地震時）", Use::LType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, totalHeight), "全高", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, wallHeight), "壁高", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, baseThickness), "底版高", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, baseWidth), "底版幅", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, wallThickness), "たて壁厚", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, haunch), "ハンチ", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, backWaterNormal), "背面水位（常時）", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, backWaterSeismic), "背面水位（地震時）", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, innerWaterNormal), "内水位（常時）", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, innerWaterSeismic), "内水位（地震時）", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(uShape, earthCover), "土被り", Use::UType, kShapeCell, kShapeCell},
    {AMBO_FIELD(spec, surchargeNormal), "上載荷重（常時）", Use::Always, kSurchargeSi, kSurchargeConventional},
    {AMBO_FIELD(spec, surchargeSeismic), "上載荷重（地震時）", Use::Always, kSurchargeSi, kSurchargeConventional},
};

// Kept apart from the shape entries because CheckDesign runs the shape rules between the two
// tables, and issues are listed in the order they are found.
const Entry kOtherEntries[] = {
    {AMBO_FIELD(spec, unitWeightConcrete), "鉄筋コンクリートの単位体積重量", Use::Always, kWeightSi,
     kWeightConventional},
    {AMBO_FIELD(spec, unitWeightSoilWet), "土（湿潤）の単位体積重量", Use::Always, kWeightSi, kWeightConventional},
    {AMBO_FIELD(spec, unitWeightSoilSat), "土（飽和）の単位体積重量", Use::Always, kWeightSi, kWeightConventional},
    {AMBO_FIELD(spec, unitWeightWater), "水の単位体積重量", Use::Always, kWeightSi, kWeightConventional},
    {AMBO_FIELD(rebarWall, pitch), "たて壁の鉄筋間隔", Use::Always, kMillimetres, kMillimetres},
    {AMBO_FIELD(rebarWall, cover), "たて壁のかぶり", Use::Always, kMillimetres, kMillimetres},
    {AMBO_FIELD(rebarBaseTop, pitch), "底版(上面)の鉄筋間隔", Use::Always, kMillimetres, kMillimetres},
    {AMBO_FIELD(rebarBaseTop, cover), "底版(上面)のかぶり", Use::Always, kMillimetres, kMillimetres},
    {AMBO_FIELD(rebarBaseBottom, pitch), "底版(下面)の鉄筋間隔", Use::Always, kMillimetres, kMillimetres},
    {AMBO_FIELD(rebarBaseBottom, cover), "底版(下面)のかぶり", Use::Always, kMillimetres, kMillimetres},
    {AMBO_FIELD(spec, earthPressureAtRest), "静止土圧係数", Use::Always, kCoefficient, kCoefficient},
    {AMBO_FIELD(spec, frictionAngle), "内部摩擦角", Use::Always, {"%2.0lf", 0, 99}, {"%2.0lf", 0, 99}},
    {AMBO_FIELD(spec, cohesion), "粘着力", Use::LType, kWeightSi, kWeightConventional},
    {AMBO_FIELD(spec, baseFriction), "底版の摩擦係数", Use::LType, {"%4.2lf", 0, 9.99}, {"%4.2lf", 0, 9.99}},
    {AMBO_FIELD(spec, seismicCoefAir), "設計水平震度（空中）", Use::Always, kCoefficient, kCoefficient},
    {AMBO_FIELD(spec, seismicCoefWater), "設計水平震度（水中）", Use::Always, kCoefficient, kCoefficient},
    {AMBO_FIELD(allowNormal, slidingSafety), "滑動の安全率（常時・浮力無し）", Use::LType, kSliding, kSliding},
    {AMBO_FIELD(allowNormal, slidingSafetyBuoyant), "滑動の安全率（常時・浮力考慮）", Use::LType, kSliding, kSliding},
    {AMBO_FIELD(allowSeismic, slidingSafety), "滑動の安全率（地震時）", Use::LType, kSliding, kSliding},
    {AMBO_FIELD(allowNormal, allowBearing), "許容支持力（常時）", Use::LType, kBearingSi, kBearingConventional},
    {AMBO_FIELD(allowSeismic, allowBearing), "許容支持力（地震時）", Use::LType, kBearingSi, kBearingConventional},
    {AMBO_FIELD(spec, youngModulus),
     "コンクリートのヤング係数",
     Use::Always,
     {"%6.2lf", 0.1, 9.99},
     {"%6.2lf", 0.1, 9.99}},
    {AMBO_FIELD(allowNormal, allowCompression), "許容圧縮応力度 σca（常時）", Use::Always, kCompression, kCompression},
    {AMBO_FIELD(allowSeismic, allowCompression), "許容圧縮応力度 σca（地震時）", Use::Always, kCompression,
     kCompression},
    {AMBO_FIELD(allowNormal, allowShear), "許容せん断応力度 τca（常時）", Use::Always, kShear, kShear},
    {AMBO_FIELD(allowSeismic, allowShear), "許容せん断応力度 τca（地震時）", Use::Always, kShear, kShear},
    {AMBO_FIELD(allowNormal, allowTension), "許容引張応力度 σsa（常時）", Use::Always, kTension, kTension},
    {AMBO_FIELD(allowSeismic, allowTension), "許容引張応力度 σsa（地震時）", Use::Always, kTension, kTension},

    {AMBO_FIELD(condition, uShearOffsetWall), "せん断照査位置（たて壁付根から）", Use::UUserShearPosition, kOffset,
     kOffset},
    {AMBO_FIELD(condition, uShearOffsetBase), "せん断照査位置（底版付根から）", Use::UUserShearPosition, kOffset,
     kOffset},
};

// The lookups by name and the full listing go through both tables in this order. An entry table
// left out here would be unknown to EntryRangeOf.
const std::span<const Entry> kEntryTables[] = {kShapeEntries, kOtherEntries};

// RebarDiameters hands out this same list. The text of the diameter choices repeats the numbers by
// hand, so a change here needs the same change there.
constexpr std::array kDiameters = {13, 16, 19, 22, 25, 29, 32};
constexpr std::array kTwoChoices = {0, 1};
constexpr std::array kThreeChoices = {0, 1, 2};
constexpr std::array kFourChoices = {0, 1, 2, 3};

// A field that holds one of a few codes; the controls (radio buttons, lists) offer no other.
struct Choice {
    const char* field;
    Value value;
    const char* label;
    Use use;
    // A view of one of the constant arrays above, which must outlive the choice.
    std::span<const int> values;
    // The codes as the message shows them; nothing ties this text to values, so keep the two in
    // step.
    const char* offered;
};

// This choice and the next stand outside kChoices because they are checked first, before anything
// that depends on them.
const Choice kWallTypeChoice{AMBO_FIELD(general, wallType), "翼壁タイプ", Use::Always, kTwoChoices,
                             "0（Ｌ型翼壁）、1（Ｕ型翼壁）"};
const Choice kUnitSystemChoice{AMBO_FIELD(condition, unitSystem), "単位系", Use::Always, kTwoChoices,
                               "0（SI単位）、1（従来単位）"};

const Choice kChoices[] = {
    {AMBO_FIELD(rebarWall, diameter), "たて壁の鉄筋径", Use::Always, kDiameters, "13, 16, 19, 22, 25, 29, 32"},
    {AMBO_FIELD(rebarBaseTop, diameter), "底版(上面)の鉄筋径", Use::Always, kDiameters, "13, 16, 19, 22, 25, 29, 32"},
    {AMBO_FIELD(rebarBaseBottom, diameter), "底版(下面)の鉄筋径", Use::Always, kDiameters,
     "13, 16, 19, 22, 25, 29, 32"},
    {AMBO_FIELD(condition, sectionMethod), "断面計算", Use::Always, kTwoChoices, "0（RC断面計算）、1（ノモグラム）"},
    {AMBO_FIELD(condition, apparentSeismicFormula), "水中の見かけの震度", Use::Always, kTwoChoices,
     "0（柔構造樋門設計の手引きの式）、1（一般の見かけ震度の式）"},
    {AMBO_FIELD(condition, lStabilityLoadStart), "L型安定照査の荷重載荷開始位置", Use::LType, kThreeChoices,
     "0（仮想背面）、1（竪壁背面）、2（竪壁前面）"},
    {AMBO_FIELD(condition, lMemberLoadStart), "L型部材設計の荷重載荷開始位置", Use::LType, kThreeChoices,
     "0（仮想背面）、1（竪壁背面）、2（竪壁前面）"},
    {AMBO_FIELD(condition, uShearPosition), "Ｕ型のせん断照査位置", Use::UType, kFourChoices,
     "0（軸線から 2×有効高 の位置）、1（付根から 部材高／2 の位置）、2（任意入力）、3（隅角部）"},
};

#undef AMBO_FIELD

// The shape dialog's checks: a dimension that must be set, or a water level below a bound.
template <class Record> struct ShapeRule {
    const char* field;
    // Pointers to members let a rule name its value and its bound without an object; both are read
    // from whichever record is being checked.
    double Record::*value;
    double Record::*bound;  // none: the value must not be zero
    const char* message;
};

using L = LShapeRecord;
using U = UShapeRecord;

// The order matters: LShapeInputError reports only the first rule that fails, so the dimensions
// are asked for before the water levels that are bounded by totalHeight.
const ShapeRule<L> kLShapeRules[] = {
    {"lShape.totalHeight", &L::totalHeight, nullptr, "翼壁全高を設定してください。"},
    {"lShape.baseThickness", &L::baseThickness, nullptr, "底版高を設定してください。"},
    {"lShape.wallHeight", &L::wallHeight, nullptr, "翼壁壁高を設定してください。"},
    {"lShape.wallThickness", &L::wallThickness, nullptr, "翼壁厚を設定してください。"},
    {"lShape.baseWidth", &L::baseWidth, nullptr, "底版幅を設定してください。"},
    {"lShape.frontWaterNormal", &L::frontWaterNormal, &L::totalHeight,
     "翼壁全高以内で前面水位（常時）を設定してください。"},
    {"lShape.frontWaterSeismic", &L::frontWaterSeismic, &L::totalHeight,
     "翼壁全高以内で前面水位（地震時）を設定してください。"},
    {"lShape.backWaterNormal", &L::backWaterNormal, &L::totalHeight,
     "翼壁全高以内で背面水位（常時）を設定してください。"},
    {"lShape.backWaterSeismic", &L::backWaterSeismic, &L::totalHeight,
     "翼壁全高以内で背面水位（地震時）を設定してください。"},
};

// The back water is measured from the underside of the slab, so the whole height is its bound.
const ShapeRule<U> kUShapeRules[] = {
    {"uShape.totalHeight", &U::totalHeight, nullptr, "翼壁全高を設定してください。"},
    {"uShape.baseThickness", &U::baseThickness, nullptr, "底版高を設定してください。"},
    {"uShape.wallHeight", &U::wallHeight, nullptr, "翼壁壁高を設定してください。"},
    {"uShape.baseWidth", &U::baseWidth, nullptr, "底版幅を設定してください。"},
    {"uShape.wallThickness", &U::wallThickness, nullptr, "翼壁厚を設定してください。"},
    {"uShape.backWaterNormal", &U::backWaterNormal, &U::totalHeight, "翼壁壁高以内で背面水位を設定してください。"},
    {"uShape.innerWaterNormal", &U::innerWaterNormal, &U::wallHeight, "翼壁壁高以内で内水位を設定してください。"},
};

// The seismic levels, which the dialog leaves to the calculation, have the bounds of the normal ones.
const ShapeRule<U> kUSeismicWaterRules[] = {
    {"uShape.backWaterSeismic", &U::backWaterSeismic, &U::totalHeight,
     "翼壁全高以内で背面水位（地震時）を設定してください。"},
    {"uShape.innerWaterSeismic", &U::innerWaterSeismic, &U::wallHeight,
     "翼壁壁高以内で内水位（地震時）を設定してください。"},
};

template <class Record> bool Fails(const ShapeRule<Record>& rule, const Record& r)
{
    const double v = r.*rule.value;
    // With a bound, the value must lie between zero and that other field of the same record.
    // Without one, it must be finite and not zero. A negative dimension passes this test; in
    // CheckDesign the range entries, which start at 0, report it.
    return rule.bound ? !IsWithin(v, r.*rule.bound) : IsMissing(v) || !std::isfinite(v);
}

template <class Record, std::size_t N> DesignIssue FirstShapeError(const ShapeRule<Record> (&rules)[N], const Record& r)
{
    for (const ShapeRule<Record>& rule : rules)
        if (Fails(rule, r))
            return {rule.field, rule.message};
    // An issue with empty members stands for a shape without errors.
    return {};
}

// Compares names as text, so a rule must spell its field exactly as the entry tables do; otherwise
// the same field would be listed twice.
bool AlreadyNamed(const std::vector<DesignIssue>& issues, std::string_view field)
{
    for (const DesignIssue& i : issues)
        if (i.field == field)
            return true;
    return false;
}

// A field whose range has already been named is not named again.
template <class Record, std::size_t N>
void AddShapeIssues(const ShapeRule<Record> (&rules)[N], const Record& r, std::vector<DesignIssue>& issues)
{
    // The last member marks an issue as unset only when a required dimension is still zero. A
    // level above its bound or an infinite dimension is a wrong value, and WrongValues keeps it.
    for (const ShapeRule<Record>& rule : rules)
        if (Fails(rule, r) && !AlreadyNamed(issues, rule.field))
            issues.push_back({rule.field, rule.message, rule.bound == nullptr && IsMissing(r.*rule.value)});
}

int Decimals(const char* format)
{
    const std::string_view f(format);
    const std::size_t point = f.find('.');
    // atoi stops at the first character that is not a digit: "%6.2lf" leaves "2lf" after the point
    // and gives 2, while "%3d" has no point and gives 0.
    return point == std::string_view::npos ? 0 : std::atoi(format + point + 1);
}

std::string RangeMessage(const Entry& e, const EntryRange& range)
{
    // The limits are printed with the decimals of the entry itself, so the user sees them in the
    // form in which they can be typed.
    const int decimals = Decimals(range.format);
    return std::string(e.label) + "は" + FormatC("%.*f", decimals, range.min) + "～" +
           FormatC("%.*f", decimals, range.max) + "の範囲で入力してください。";
}

void AddRangeIssues(std::span<const Entry> entries, const DesignData& d, bool conventional,
                    std::vector<DesignIssue>& issues)
{
    for (const Entry& e : entries) {
        if (!Uses(d, e.use))
            continue;
        // The same stored number is judged by the range of its unit system: a unit weight of 150
        // is within the SI range up to 999.99 but beyond the conventional one up to 99.999.
        const EntryRange& range = conventional ? e.conventional : e.si;
        const double v = e.value(d);
        // Written as a negated "inside" test so that a NaN, for which both comparisons are false,
        // is reported too.
        if (!(range.min - kRangeTolerance <= v && v <= range.max + kRangeTolerance))
            issues.push_back({e.field, RangeMessage(e, range)});
    }
}

void AddChoiceIssue(const Choice& c, const DesignData& d, std::vector<DesignIssue>& issues)
{
    if (!Uses(d, c.use))
        return;
    // The code is compared as a double. An integer field converts without loss, so the equality is
    // exact.
    const double v = c.value(d);
    for (int allowed : c.values)
        if (v == allowed)
            return;
    issues.push_back({c.field, std::string(c.label) + "は" + c.offered + "のいずれかを設定してください。"});
}

// A cover at least as thick as its member leaves no effective depth: the section stresses would divide by
// zero or by a negative depth.
void AddCoverIssues(const DesignData& d, std::vector<DesignIssue>& issues)
{
    const bool u = IsUType(d);
    // The wall bars are measured against the wall and both layers of base bars against the slab,
    // with the dimensions of the active wall type.
    const double wall = u ? d.uShape.wallThickness : d.lShape.wallThickness;
    const double base = u ? d.uShape.baseThickness : d.lShape.baseThickness;
    const struct {
        const char* field;
        const RebarRecord& bar;
        double thickness;
    } bars[] = {
        {"rebarWall.cover", d.rebarWall, wall},
        {"rebarBaseTop.cover", d.rebarBaseTop, base},
        {"rebarBaseBottom.cover", d.rebarBaseBottom, base},
    };
    // Equality fails as well: a cover of 0.3 in a member of 0.3 leaves a depth of zero. The
    // negated form also catches a NaN on either side.
    for (const auto& b : bars)
        if (!(CoverM(b.bar) < b.thickness - kTolerance)) {
            // When the thickness itself is still zero, no cover could pass, so the issue counts as
            // unset and not as a wrong cover. The loop ends at the first bar that fails, which
            // keeps this message to one line in the list.
            issues.push_back({b.field, kMsgCoverTooLarge, IsMissing(b.thickness)});
            return;
        }
}

// Every real of a record, whether an entry shows it or not: nothing non-finite reaches the calculation.
template <class Record>
void AddNonFiniteIssues(const char* recordName, const Record& record, std::vector<DesignIssue>& issues)
{
    // Fields hands out mutable references, so it runs on a copy; the visitor itself changes
    // nothing.
    Record copy = record;
    Fields(copy, [&](const char* name, auto& v) {
        // Integer members are dropped at compile time, as they cannot hold a NaN or an infinity.
        if constexpr (std::is_floating_point_v<std::remove_reference_t<decltype(v)>>) {
            if (std::isfinite(v))
                return;
            // Builds the same "record.name" spelling as the entry tables, which is what lets
            // AlreadyNamed recognise a field that a range check has reported.
            const std::string field = std::string(recordName) + "." + name;
            if (!AlreadyNamed(issues, field))
                issues.push_back({field, field + " に数値でない値が設定されています。"});
        }
    });
}

// The names passed here must equal the member names of DesignData, because they become the first
// half of the field name. A new record with reals has to be added by hand.
void AddAllNonFiniteIssues(const DesignData& d, std::vector<DesignIssue>& issues)
{
    AddNonFiniteIssues("general", d.general, issues);
    AddNonFiniteIssues("lShape", d.lShape, issues);
    AddNonFiniteIssues("uShape", d.uShape, issues);
    AddNonFiniteIssues("spec", d.spec, issues);
    AddNonFiniteIssues("rebarWall", d.rebarWall, issues);
    AddNonFiniteIssues("rebarBaseTop", d.rebarBaseTop, issues);
    AddNonFiniteIssues("rebarBaseBottom", d.rebarBaseBottom, issues);
    AddNonFiniteIssues("allowNormal", d.allowNormal, issues);
    AddNonFiniteIssues("allowSeismic", d.allowSeismic, issues);
    AddNonFiniteIssues("condition", d.condition, issues);
}

}  // namespace

// For names that are known to be in the tables; the reference returned points into constant data
// and stays valid. It is no test of whether an entry exists, since an unknown name ends the
// program.
const EntryRange& EntryRangeOf(std::string_view field, bool conventional)
{
    for (const std::span<const Entry> entries : kEntryTables)
        for (const Entry& e : entries)
            if (field == e.field)
                return conventional ? e.conventional : e.si;
    // The negated literal is always false, so a debug build stops here with the text; where assert
    // is compiled out, abort still prevents a return without a value.
    assert(!"a field without an entry");
    std::abort();
}

std::vector<InputEntry> InputEntries()
{
    std::vector<InputEntry> result;
    // Keeps the table order, shape entries first, and includes the entries of both wall types
    // because no design is consulted.
    for (const std::span<const Entry> entries : kEntryTables)
        for (const Entry& e : entries)
            result.push_back({e.field, e.label, e.si, e.conventional});
    return result;
}

std::span<const int> RebarDiameters() { return kDiameters; }

DesignIssue LShapeInputError(const LShapeRecord& shape) { return FirstShapeError(kLShapeRules, shape); }

// Covers the rules of the shape dialog only; the seismic water levels of a U-type wall are tested
// in CheckDesign.
DesignIssue UShapeInputError(const UShapeRecord& shape) { return FirstShapeError(kUShapeRules, shape); }

// Runs every check without stopping at a failure, so the caller gets the whole list at once; an
// empty list means that no check found anything. The order of the calls is both the order of the
// messages and the basis for leaving out duplicates.
std::vector<DesignIssue> CheckDesign(const DesignData& d)
{
    std::vector<DesignIssue> issues;
    // The wall type and the unit system decide which entries apply and their ranges.
    AddChoiceIssue(kWallTypeChoice, d, issues);
    // An invalid code is reported, yet the checks go on with whatever IsUType and IsConventional
    // make of it.
    AddChoiceIssue(kUnitSystemChoice, d, issues);
    const bool conventional = IsConventional(d);
    // Must come before the shape rules: they look through the issues found so far and stay silent
    // about a field whose range has already failed.
    AddRangeIssues(kShapeEntries, d, conventional, issues);
    if (IsUType(d)) {
        AddShapeIssues(kUShapeRules, d.uShape, issues);
        AddShapeIssues(kUSeismicWaterRules, d.uShape, issues);
        // The two walls must leave an opening between them. A base of 2 m with walls of 1 m leaves
        // none and is rejected, as is a NaN in either value.
        if (!(d.uShape.baseWidth > 2 * d.uShape.wallThickness + kTolerance))
            issues.push_back({"uShape.baseWidth", "底版幅はたて壁厚の２倍より大きく設定してください。"});
    } else {
        AddShapeIssues(kLShapeRules, d.lShape, issues);
    }
    AddRangeIssues(kOtherEntries, d, conventional, issues);
    for (const Choice& c : kChoices)
        AddChoiceIssue(c, d, issues);
    AddCoverIssues(d, issues);

    // Comes last so that it adds only the reals that no earlier check has named, including those
    // of the other wall type, which the entry checks skip.
    AddAllNonFiniteIssues(d, issues);
    return issues;
}

// Looks at finiteness alone: a design with values out of range still returns true. It starts from
// an empty list, so no earlier finding can hide a field.
bool AllInputsFinite(const DesignData& design)
{
    std::vector<DesignIssue> issues;
    AddAllNonFiniteIssues(design, issues);
    return issues.empty();
}

InputDialog DialogHolding(std::string_view field)
{
    // substr cuts the count down to the length of the field, so a name shorter than the prefix
    // simply compares unequal.
    const auto starts = [field](std::string_view prefix) { return field.substr(0, prefix.size()) == prefix; };
    // The surcharges belong to the spec record but are entered in the shape dialog, so they are
    // picked out by full name before the fallback at the end would claim them.
    if (field == "spec.surchargeNormal" || field == "spec.surchargeSeismic" || starts("general.") ||
        starts("lShape.") || starts("uShape."))
        return InputDialog::Shape;
    // Has to precede the prefix test below, which would match this field too.
    if (field == "condition.unitSystem")
        return InputDialog::Units;
    if (starts("condition."))
        return InputDialog::Condition;
    // What remains is the rest of spec and the rebar and allowable records; an unknown name ends
    // up here as well.
    return InputDialog::Spec;
}

std::vector<DesignIssue> WrongValues(std::vector<DesignIssue> issues)
{
    // The list was passed by value, so the caller's own list keeps its unset entries.
    std::erase_if(issues, [](const DesignIssue& i) { return i.unset; });
    return issues;
}

std::string DesignIssuesText(const std::vector<DesignIssue>& issues, std::size_t maxLines)
{
    std::string text = "範囲外の入力値があります。";
    // With 12 issues and maxLines 10, ten messages are listed and the last line counts the other
    // 2. With exactly 10 there is no such line. An empty list still gives the heading, so callers
    // should test for emptiness first.
    for (std::size_t i = 0; i < issues.size() && i < maxLines; ++i)
        text += "\n ・" + issues[i].message;
    if (issues.size() > maxLines)
        text += "\n ほか " + std::to_string(issues.size() - maxLines) + " 件";
    return text;
}

}  // namespace ambo
