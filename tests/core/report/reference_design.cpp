// SPDX-License-Identifier: MIT
// Test support: the reference designs of tests/data/reference, loaded and calculated as the program would.
#include "reference_design.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/calc/driver.h"

namespace ambo::testing {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that cannot be opened gives an empty string, not an error. LoadReferenceDesign still
// notices, since parsing empty text as JSON throws.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

// The type to convert to comes from the destination field. at() throws when the key is absent, so
// an incomplete file fails the load instead of leaving a field at its default.
template <typename T>
void Get(const json& j, const char* key, T& out)
{
    out = j.at(key).get<T>();
}

// One token serves as both JSON key and member name, so the two must be spelled alike: F(lShape,
// totalHeight) reads j["lShape"]["totalHeight"] into design.lShape.totalHeight. It relies on
// variables called j and design where it is used.
#define F(rec, field) Get(j.at(#rec), #field, design.rec.field)

}  // namespace

bool LoadReferenceDesign(const std::string& kind, const std::string& name, DesignData& design)
{
    const std::string path = std::string(AMBO_TEST_DATA_DIR) + "/reference/" + kind + "/" + name + ".design.json";
    try {
        const json j = json::parse(ReadFileBytes(path));
        // Clears what the caller's design held before. This happens after parsing, so an
        // unreadable file leaves the design as it was, while a missing key further down leaves it
        // partly filled.
        design = DesignData{};
        F(general, wallType);
        F(lShape, totalHeight); F(lShape, wallHeight); F(lShape, baseThickness); F(lShape, baseWidth);
        F(lShape, wallThickness); F(lShape, heelLength); F(lShape, toeLength);
        F(lShape, backWaterFromTopNormal); F(lShape, backWaterNormal); F(lShape, backWaterFromTopSeismic);
        F(lShape, backWaterSeismic); F(lShape, frontWaterFromTopNormal); F(lShape, frontWaterNormal);
        F(lShape, frontWaterFromTopSeismic); F(lShape, frontWaterSeismic);
        F(uShape, totalHeight); F(uShape, wallHeight); F(uShape, baseThickness); F(uShape, baseWidth);
        F(uShape, haunch); F(uShape, wallThickness); F(uShape, backWaterNormal); F(uShape, innerWaterNormal);
        F(uShape, earthCover); F(uShape, backWaterFromTopNormal); F(uShape, frameBackWaterNormal);
        F(uShape, backWaterNormalCopy); F(uShape, frameSpan); F(uShape, frameHeight); F(uShape, wallInertia);
        F(uShape, baseInertia); F(uShape, backWaterSeismic); F(uShape, innerWaterSeismic);
        F(uShape, backWaterFromTopSeismic); F(uShape, frameBackWaterSeismic); F(uShape, backWaterSeismicCopy);
        F(spec, reservedCode); F(spec, unitWeightConcrete); F(spec, unitWeightSoilWet); F(spec, unitWeightWater);
        F(spec, unitWeightSoilSat); F(spec, frictionAngle); F(spec, seismicCoefAir); F(spec, seismicCoefWater);
        F(spec, baseFriction); F(spec, cohesion); F(spec, surchargeNormal); F(spec, surchargeSeismic);
        F(spec, earthPressureAtRest); F(spec, youngModulus); F(spec, concreteStrength);
        F(rebarWall, diameter); F(rebarWall, pitch); F(rebarWall, cover);
        F(rebarBaseTop, diameter); F(rebarBaseTop, pitch); F(rebarBaseTop, cover);
        F(rebarBaseBottom, diameter); F(rebarBaseBottom, pitch); F(rebarBaseBottom, cover);
        // Both stress records have the same fields, so one loop fills them. The keys are chosen at
        // run time, which F cannot do; the pointers lead into design itself, so the values land
        // there.
        for (auto [key, rec] : {std::pair<const char*, AllowRecord*>{"allowNormal", &design.allowNormal},
                                {"allowSeismic", &design.allowSeismic}}) {
            const json& a = j.at(key);
            Get(a, "allowCompression", rec->allowCompression);
            Get(a, "allowTension", rec->allowTension);
            Get(a, "allowShear", rec->allowShear);
            Get(a, "allowBearing", rec->allowBearing);
            Get(a, "slidingSafety", rec->slidingSafety);
            Get(a, "slidingSafetyBuoyant", rec->slidingSafetyBuoyant);
        }
        F(condition, unitSystem); F(condition, sectionMethod); F(condition, apparentSeismicFormula);
        F(condition, uShearPosition); F(condition, uShearOffsetWall); F(condition, uShearOffsetBase);
        F(condition, lStabilityLoadStart); F(condition, lMemberLoadStart); F(condition, uSkipBaseOuterTension);
        F(condition, uSeismicInertia); F(condition, uUpliftInFrame); F(condition, uShearIncrease);
        F(condition, uAxialInBase);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

#undef F

bool CalculateReference(const std::string& kind, const std::string& name, DesignData& design, CalcResults& results)
{
    if (!LoadReferenceDesign(kind, name, design)) {
        return false;
    }
    // A private program folder holding the reference rebar table, and the frame solver for the U-type.
    const fs::path folder = fs::temp_directory_path() / ("ambo_report_calc_" + name);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder stays after a run, so overwriting is needed or the next run would fail on the
    // existing table. The copy also resets ec, and it fails if the folder could not be created, so
    // the single check below covers both steps.
    fs::copy_file(std::string(AMBO_TEST_DATA_DIR) + "/reference/" + kind + "/rebar.dat", folder / kRebarFileName,
                  fs::copy_options::overwrite_existing, ec);
    if (ec) {
        return false;
    }
    // Either spelling of the solver's file name is accepted, and one that is not there is passed
    // over without failing, so designs that do not need it can still be calculated.
    for (const char* program : {"trabex", "Trabex"}) {
        const fs::path solver = fs::path(AMBO_PROGRAM_DIR) / program;
        if (fs::exists(solver)) {
            fs::copy_file(solver, folder / program, fs::copy_options::overwrite_existing, ec);
        }
    }
    CalcErrors errors;
    CalcOptions options;
    options.programFolder = folder.string();
    RunCalculation(design, results, errors, options);
    // Exactly 1 is the value taken as success; 0 or a higher count makes the function return
    // false.
    return errors.count == 1;
}

}  // namespace ambo::testing
