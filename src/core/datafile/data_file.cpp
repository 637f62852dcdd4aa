// SPDX-License-Identifier: MIT
// The binary data file: one routine walks the layout for both directions.
#include "core/datafile/data_file.h"

#include "core/design/design_defaults.h"
#include "core/store/record_fields.h"
#include "core/store/result_checks.h"

#include <bit>
#include <cstring>
#include <memory>
#include <type_traits>

namespace ambo {

// Turns a design and its results into a string of bytes and back. The two section templates take
// either a Writer or a Reader, so the order of their calls is the file format in both directions,
// and the version number decides which fields take part. Saving emits tag, version, design, flag
// and results; parsing walks the same sequence into temporaries and hands them over only after the
// whole read has succeeded. The file holds no field names or lengths, so a call that is added,
// dropped or moved without a version test shifts everything after it.
static_assert(std::endian::native == std::endian::little, "the data file is little-endian, as is the host");

namespace {

// Eleven letters and the closing zero fill the 12 bytes; all 12 are written and compared.
constexpr char kTag[12] = "AmboProject";
constexpr int kReservedTextBytes = 30;
constexpr int kReservedResultDoubles = 15;

// Has the same call operators as Reader, which lets one template serve both. They take non-const
// references because the shared walk must also be able to fill the fields.
class Writer {
public:
    static constexpr bool loading = false;
    void operator()(double& v) { Raw(&v, sizeof v); }
    void operator()(std::int32_t& v) { Raw(&v, sizeof v); }
    void Raw(const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
    std::string out;
};

// Stops at the first read past the end; later reads change nothing.
class Reader {
public:
    static constexpr bool loading = true;
    explicit Reader(std::string_view bytes) : in(bytes) {}
    void operator()(double& v) { Raw(&v, sizeof v); }
    void operator()(std::int32_t& v) { Raw(&v, sizeof v); }
    void Raw(void* p, std::size_t n)
    {
        // pos never passes the end, so the subtraction cannot wrap. With 10 bytes in the file and
        // pos at 8, a double needs 8 but only 2 are left: failed is set, and neither the target
        // nor pos changes.
        if (failed || in.size() - pos < n) {
            failed = true;
            return;
        }
        std::memcpy(p, in.data() + pos, n);
        pos += n;
    }
    bool failed = false;

private:
    std::string_view in;
    std::size_t pos = 0;
};

// The reference is stripped first because decltype of an auto& parameter is a reference type,
// which is_array never accepts.
template <class T> constexpr bool kIsArray = std::is_array_v<std::remove_reference_t<T>>;

// For each row r, element r of every array field in declared order.
template <class Ar, class R> void Rows(Ar& ar, R& record, int rows)
{
    // The row loop is outside the field loop, so two arrays a and b are stored as a[0], b[0],
    // a[1], b[1]. The row count comes from the caller and must not exceed the length of the
    // shortest array in the record.
    for (int r = 0; r < rows; ++r)
        Fields(record, [&](const char*, auto& field) {
            if constexpr (kIsArray<decltype(field)>)
                ar(field[r]);
        });
}

template <class Ar, class R> void Scalars(Ar& ar, R& record)
{
    // The counterpart of Rows: it visits only the fields that Rows skips, so the two together
    // cover a record once. Whether they come before or after the rows differs by table, hence the
    // two wrappers below.
    Fields(record, [&](const char*, auto& field) {
        if constexpr (!kIsArray<decltype(field)>)
            ar(field);
    });
}

template <class Ar, class R> void RowsScalarsLast(Ar& ar, R& record, int rows)
{
    Rows(ar, record, rows);
    Scalars(ar, record);
}

template <class Ar, class R> void ScalarsFirstRows(Ar& ar, R& record, int rows)
{
    Scalars(ar, record);
    Rows(ar, record, rows);
}

template <class Ar, class R> void InOrder(Ar& ar, R& record) { ForEachNumber(record, ar); }

// [Normal][With], [Normal][Without], [Seismic][With], [Seismic][Without].
template <class T, class F> void FourCases(ByCase<T>& records, F&& f)
{
    for (auto& byBuoyancy : records)
        for (auto& record : byBuoyancy)
            f(record);
}

template <class Ar> void FrameResults(Ar& ar, FrameResultRecord& r)
{
    // Every slot is stored at full capacity, whatever its pointCount says. The block therefore has
    // a fixed size, and a bad count cannot shift what follows it.
    for (int i = 0; i < kFrameMemberSlots; ++i) {
        ar(r.pointCount[i]);
        for (int k = 0; k < kFramePointCapacity; ++k) {
            ar(r.x[i][k]);
            ar(r.N[i][k]);
            ar(r.S[i][k]);
            ar(r.M[i][k]);
        }
    }
}

template <class Ar> void SeismicFramePressure(Ar& ar, SeismicFramePressureRecord& r, int version)
{
    // The list spells out the file order, so reordering the members of the record does not change
    // the format.
    for (double* v : {&r.KA,
                      &r.KE,
                      &r.KEw,
                      &r.theta,
                      &r.thetaW,
                      &r.surchargeAtRest,
                      &r.coverAtRest,
                      &r.soilAtRest,
                      &r.submergedAtRest,
                      &r.surchargeSeismicActive,
                      &r.coverSeismicActive,
                      &r.soilSeismicActive,
                      &r.submergedSeismicActive,
                      &r.surchargeStaticActive,
                      &r.coverStaticActive,
                      &r.soilStaticActive,
                      &r.submergedStaticActive,
                      &r.surchargeTotal,
                      &r.coverTotal,
                      &r.soilTotal,
                      &r.submergedTotal})
        ar(*v);
    // Version 7 appends the four dry-soil values after the older ones, which keep their places.
    if (version >= 7)
        for (double* v : {&r.dryAtRest, &r.drySeismicActive, &r.dryStaticActive, &r.dryTotal})
            ar(*v);
}

template <class Ar> void FrameLoads(Ar& ar, FrameLoadRecord& r, int version)
{
    // The number of leading fields stored: 11 up to version 3, 13 in versions 4 and 5, 16 in
    // version 6 and 17 from version 7. This relies on the declared order of the record, so a new
    // field belongs at its end, with a new count here.
    const int fields = version < 4 ? 11 : version < 6 ? 13 : version < 7 ? 16 : 17;
    int i = 0;
    Fields(r, [&](const char*, double& v) {
        if (i++ < fields)
            ar(v);
    });
}

// Both shape records and the rest of the inputs, items 3 to 32 of the layout.
template <class Ar> void DesignSection(Ar& ar, DesignData& d, int version)
{
    ar(d.general.wallType);
    for (double* v :
         {&d.general.reserved1, &d.general.reserved2, &d.general.reserved3, &d.general.reserved4, &d.general.reserved5})
        ar(*v);

    // The order here is that of the file, with reserved2 and reserved3 ahead of reserved1; sorting
    // the list would swap values in existing files.
    LShapeRecord& l = d.lShape;
    for (double* v : {&l.totalHeight, &l.wallHeight, &l.baseThickness, &l.baseWidth, &l.wallThickness, &l.heelLength,
                      &l.reserved2, &l.reserved3, &l.reserved1, &l.backWaterFromTopNormal, &l.backWaterNormal,
                      &l.backWaterFromTopSeismic, &l.backWaterSeismic, &l.frontWaterFromTopNormal, &l.frontWaterNormal,
                      &l.frontWaterFromTopSeismic, &l.frontWaterSeismic})
        ar(*v);

    UShapeRecord& u = d.uShape;
    for (double* v :
         {&u.totalHeight, &u.wallHeight, &u.baseThickness, &u.baseWidth, &u.haunch, &u.wallThickness,
          &u.backWaterNormal, &u.innerWaterNormal, &u.backWaterFromTopNormal, &u.frameBackWaterNormal,
          &u.backWaterNormalCopy, &u.frameSpan, &u.earthCover, &u.frameHeight, &u.wallInertia, &u.baseInertia})
        ar(*v);
    // Fields added in version 2 follow both shape records instead of joining their own. toeLength
    // thus stands apart from the other L-type dimensions, and a version 1 file goes straight on to
    // the spec record.
    if (version >= 2) {
        ar(l.toeLength);
        for (double* v : {&u.backWaterSeismic, &u.innerWaterSeismic, &u.backWaterFromTopSeismic,
                          &u.frameBackWaterSeismic, &u.backWaterSeismicCopy})
            ar(*v);
    }

    SpecRecord& s = d.spec;
    ar(s.reservedCode);
    // The texts are copied as blocks of fixed size, with neither a length nor a conversion.
    ar.Raw(s.reservedText1, kReservedTextBytes);
    ar.Raw(s.reservedText2, kReservedTextBytes);
    for (double* v : {&s.unitWeightConcrete, &s.unitWeightSoilWet, &s.unitWeightWater, &s.unitWeightSoilSat,
                      &s.frictionAngle, &s.earthPressureAtRest, &s.seismicCoefAir, &s.seismicCoefWater, &s.baseFriction,
                      &s.cohesion, &s.surchargeNormal, &s.surchargeSeismic})
        ar(*v);
    if (version >= 2) {
        ar(s.youngModulus);
        ar(s.concreteStrength);
    }

    InOrder(ar, d.rebarWall);
    InOrder(ar, d.rebarBaseBottom);
    InOrder(ar, d.rebarBaseTop);
    InOrder(ar, d.allowNormal);
    InOrder(ar, d.allowSeismic);

    ConditionRecord& c = d.condition;
    for (std::int32_t* v : {&c.unitSystem, &c.sectionMethod, &c.apparentSeismicFormula, &c.uShearPosition})
        ar(*v);
    ar(c.uShearOffsetWall);
    ar(c.uShearOffsetBase);
    ar(c.lStabilityLoadStart);
    ar(c.lMemberLoadStart);
    if (version >= 2)
        ar(c.reserved1);
    if (version >= 3)
        ar(c.uSkipBaseOuterTension);
    if (version >= 4)
        ar(c.uSeismicInertia);
    if (version >= 6)
        for (std::int32_t* v : {&c.uUpliftInFrame, &c.uShearIncrease, &c.uAxialInBase, &c.reserved2, &c.reserved3})
            ar(*v);

    // Fixed values for version 1 files, applied only after the records above have been read: the
    // copy of the bottom bars needs both wallType and rebarBaseBottom. A U-type design keeps the
    // top bars from its file. The Writer has loading false, so saving never alters a value here.
    if (Ar::loading && version < 2) {
        s.youngModulus = 2.5;
        s.concreteStrength = 24;
        if (d.general.wallType == static_cast<std::int32_t>(WallType::L))
            d.rebarBaseTop = d.rebarBaseBottom;
        d.allowNormal.allowBearing = 300;
        d.allowSeismic.allowBearing = 450;
    }
    if (Ar::loading && version < 3)
        c.uSkipBaseOuterTension = 1;
    // These replace the new-design values set before the read. A version 1 file passes through all
    // three blocks, a version 5 file only through this one.
    if (Ar::loading && version < 6) {
        c.uUpliftInFrame = 0;
        c.uShearIncrease = 1;
        c.uAxialInBase = 0;
    }
}

template <class Ar> void ResultSection(Ar& ar, CalcResults& r, int version)
{
    // Version 1 has no seismic U-type records and no toe records; this flag leaves them out
    // wherever they would stand.
    const bool v2 = version >= 2;
    ScalarsFirstRows(ar, r.bodyWeight, 3);
    if (v2)
        Rows(ar, r.frontWater, 3);
    for (auto& t : r.soilWeight)
        Rows(ar, t, 4);
    // Version 1 stores four rows and later versions five. The scalars come after the rows here,
    // unlike in the other tables that hold both.
    FourCases(r.weightTable, [&](WeightTable& t) { RowsScalarsLast(ar, t, version < 2 ? 4 : 5); });
    InOrder(ar, r.waterPressure);
    InOrder(ar, r.uplift);
    InOrder(ar, r.earthPressure);
    InOrder(ar, r.seismicEarthPressure);
    FourCases(r.loadSummary, [&](LoadSummary& t) { ScalarsFirstRows(ar, t, 8); });
    InOrder(ar, r.stability);

    InOrder(ar, r.wallWeight);
    InOrder(ar, r.wallEarthPressure);
    InOrder(ar, r.wallSeismicEarthPressure);
    InOrder(ar, r.wallWaterPressure);
    FourCases(r.wallForces, [&](SectionForceTable& t) { ScalarsFirstRows(ar, t, 6); });
    // Nomogram and general results alternate case by case, so two separate passes over the cases
    // would not match the layout.
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < 2; ++b) {
            InOrder(ar, r.wallNomogram[c][b]);
            InOrder(ar, r.wallGeneral[c][b]);
        }

    InOrder(ar, r.heelSlabWeight);
    InOrder(ar, r.heelShearSlabWeight);
    for (auto* soil : {&r.heelSoil, &r.heelShearSoil})
        for (auto& t : *soil)
            Rows(ar, t, 4);
    for (auto* weights : {&r.heelWeights, &r.heelShearWeights})
        FourCases(*weights, [&](SlabWeightTable& t) { ScalarsFirstRows(ar, t, 4); });
    InOrder(ar, r.heelUplift);
    InOrder(ar, r.heelShearUplift);
    InOrder(ar, r.heelEarthPressure);
    InOrder(ar, r.heelSeismicEarthPressure);
    InOrder(ar, r.heelVerticalLoad);
    InOrder(ar, r.heelShearVerticalLoad);
    InOrder(ar, r.heelReaction);
    InOrder(ar, r.heelShearReaction);
    for (auto* forces : {&r.heelForces, &r.heelShearForces})
        FourCases(*forces, [&](SlabForceTable& t) { ScalarsFirstRows(ar, t, 6); });
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < 2; ++b) {
            InOrder(ar, r.heelNomogram[c][b]);
            InOrder(ar, r.heelGeneral[c][b]);
        }
    InOrder(ar, r.heelShearCheck);

    // Holds the place of 120 bytes in the layout: zeros are written, and whatever is read is
    // dropped with the local array.
    double reserved[kReservedResultDoubles] = {};
    InOrder(ar, reserved);

    InOrder(ar, r.uUplift[Normal]);
    if (v2)
        InOrder(ar, r.uUplift[Seismic]);
    FrameLoads(ar, r.frameLoads[Normal], version);
    if (v2) {
        FrameLoads(ar, r.frameLoads[Seismic], version);
        SeismicFramePressure(ar, r.seismicFramePressure, version);
    }
    FrameResults(ar, r.frameResults[Normal]);
    if (v2)
        FrameResults(ar, r.frameResults[Seismic]);
    // The positions are listed by name so that the stored order does not depend on the numbering
    // of the enum.
    const UCheckPosition positions[] = {SlabCentre, SlabShear, SlabEnd, WallShear, WallBase};
    // Within a condition, all five nomogram records come before the five general ones.
    for (int c : {Normal, Seismic}) {
        if (c == Seismic && !v2)
            break;
        for (int p : positions)
            InOrder(ar, r.uNomogram[p][c]);
        for (int p : positions)
            InOrder(ar, r.uGeneral[p][c]);
    }
    // A version 1 file ends here.
    if (!v2)
        return;

    InOrder(ar, r.toeSlabWeight);
    InOrder(ar, r.toeShearSlabWeight);
    InOrder(ar, r.toeWater);
    InOrder(ar, r.toeShearWater);
    // Buoyancy is the outer loop, and the shear weights come between the two buoyancy states.
    // FourCases runs through the condition first and would give another order.
    for (int b : {With, Without})
        for (auto* weights : {&r.toeWeights, &r.toeShearWeights})
            for (int c : {Normal, Seismic})
                ScalarsFirstRows(ar, (*weights)[c][b], 4);
    InOrder(ar, r.toeUplift);
    InOrder(ar, r.toeShearUplift);
    InOrder(ar, r.toeReaction);
    InOrder(ar, r.toeShearReaction);
    for (auto* forces : {&r.toeForces, &r.toeShearForces})
        FourCases(*forces, [&](SlabForceTable& t) { ScalarsFirstRows(ar, t, 6); });
    InOrder(ar, r.toeNomogram);
    InOrder(ar, r.toeShearCheck);
    InOrder(ar, r.toeGeneral);
    if (version >= 6)
        InOrder(ar, r.uShearFactors);
}

}  // namespace

std::string DataFileBytes(const DesignData& design, std::int32_t calculated, const CalcResults& results)
{
    Writer w;
    // The walk takes mutable references, so it works on copies and the caller's const data stays
    // untouched.
    DesignData d = design;
    auto r = std::make_unique<CalcResults>(results);
    w.Raw(kTag, sizeof kTag);
    std::int32_t version = kDataFileVersion;
    w(version);
    DesignSection(w, d, version);
    w(calculated);
    ResultSection(w, *r, version);
    return w.out;
}

DataFileStatus ParseDataFile(std::string_view bytes, DesignData& design, std::int32_t& calculated, CalcResults& results)
{
    Reader rd(bytes);
    char tag[sizeof kTag] = {};
    rd.Raw(tag, sizeof tag);
    // Tested before the comparison, so a file shorter than the tag is reported as truncated,
    // whatever its bytes are.
    if (rd.failed)
        return DataFileStatus::Truncated;
    if (std::memcmp(tag, kTag, sizeof kTag) != 0)
        return DataFileStatus::ForeignTag;

    std::int32_t version = 0;
    rd(version);
    DesignData d;
    // Defaults go in before the read, so a field that the file's version lacks keeps its
    // new-design value unless DesignSection sets a fixed one.
    ResetDesignDefaults(d);
    DesignSection(rd, d, version);
    std::int32_t flag = 0;
    rd(flag);
    auto r = std::make_unique<CalcResults>();
    // These members are not in the file. They are carried over because the assignment to results
    // at the end replaces the whole store.
    r->forceDigits = results.forceDigits;
    r->surcharge = results.surcharge;
    r->heelSurcharge = results.heelSurcharge;
    r->heelShearSurcharge = results.heelShearSurcharge;
    ResultSection(rd, *r, version);
    // One test is enough for the whole walk, as the Reader ignores every read after a failure. The
    // caller's outputs have not been touched up to this point.
    if (rd.failed)
        return DataFileStatus::Truncated;

    // The design is handed over before the results are judged, so unusable results do not cost the
    // user the inputs.
    design = d;
    if (!ResultsTrusted(*r)) {
        ClearResults(*r);
        calculated = 0;
        results = *r;
        return DataFileStatus::ResultsCleared;
    }
    calculated = flag;
    results = *r;
    return DataFileStatus::Ok;
}

}  // namespace ambo
