// SPDX-License-Identifier: MIT
// The design checks: one row per rule in both unit systems, the shape dialog's order, the reference designs.
#include "core/design/design_check.h"

#include "core/design/design_defaults.h"
#include "core/units/unit_system.h"
#include "reference_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace ambo {
namespace {

// NaN compares false with both bounds of a range, so a test written as "below the minimum or above
// the maximum" would let it through. The cohesion row holds CheckDesign to reporting it, with the
// ordinary range message.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A design that every check passes: the L-type 3.0 + 0.5 m wall, or a U-type channel 4 m wide.
DesignData ValidDesign(WallType type, UnitSystem units)
{
    DesignData d;
    ResetDesignDefaults(d);
    // Set after the reset, which writes condition values of its own, and before
    // ApplyUnitDefaultValues, which is handed nothing but the design and so has to find the unit
    // system in it.
    d.condition.unitSystem = static_cast<std::int32_t>(units);
    ApplyUnitDefaultValues(d);
    d.general.wallType = static_cast<std::int32_t>(type);
    // The list replaces the whole record, so fields past the seventh go back to their initial
    // values. The sizes add up: 3.0 + 0.5 = 3.5 high and 0.4 + 1.5 + 0.6 = 2.5 wide. Both shapes
    // are filled whatever the wall type is.
    d.lShape = {3.5, 3.0, 0.5, 2.5, 0.4, 1.5, 0.6};
    d.uShape.totalHeight = 3.5;
    d.uShape.wallHeight = 3.0;
    d.uShape.baseThickness = 0.5;
    d.uShape.baseWidth = 4.0;
    d.uShape.wallThickness = 0.4;
    // Runs once both shapes are complete, because the distances from the top are computed from the
    // heights. Called earlier, it would leave them computed from heights not yet entered.
    UpdateShapeDerived(d);
    return d;
}

// One broken rule: spoil changes a fresh ValidDesign of the given type and units, and CheckDesign
// must then report this field with this message and nothing else. The units matter because the
// limits differ: a surcharge may reach 999.99 in SI but only 99.999 in conventional units.
struct Rule {
    const char* name;
    WallType type;
    UnitSystem units;
    std::function<void(DesignData&)> spoil;
    const char* field;
    const char* message;
};

constexpr auto L = WallType::L;
constexpr auto U = WallType::U;
constexpr auto SI = UnitSystem::SI;
constexpr auto CONV = UnitSystem::Conventional;

// Each row may break one rule only, so a new value has to stay clear of the neighbouring checks. A
// cover of 400 is inside the entry range 0 to 999 and fails only because it equals the 0.4 m wall.
// A U base width of 0.8 is a valid entry but exactly 2 × 0.4, which leaves nothing between the
// walls. An inner water level of 3.2 is under the total height of 3.5 but over the wall height of
// 3.0.
const Rule kRules[] = {
    // Entry ranges, with the unit system's format.
    {"shape cell", L, SI, [](DesignData& d) { d.lShape.heelLength = 100; }, "lShape.heelLength",
     "かかと長は0.000～99.999の範囲で入力してください。"},
    {"negative shape cell", U, CONV, [](DesignData& d) { d.uShape.earthCover = -0.5; }, "uShape.earthCover",
     "土被りは0.000～99.999の範囲で入力してください。"},
    {"surcharge SI", L, SI, [](DesignData& d) { d.spec.surchargeNormal = 1000; }, "spec.surchargeNormal",
     "上載荷重（常時）は0.00～999.99の範囲で入力してください。"},
    {"surcharge conventional", L, CONV, [](DesignData& d) { d.spec.surchargeSeismic = 100; }, "spec.surchargeSeismic",
     "上載荷重（地震時）は0.000～99.999の範囲で入力してください。"},
    {"unit weight SI", U, SI, [](DesignData& d) { d.spec.unitWeightWater = -9.8; }, "spec.unitWeightWater",
     "水の単位体積重量は0.00～999.99の範囲で入力してください。"},
    {"unit weight conventional", L, CONV, [](DesignData& d) { d.spec.unitWeightConcrete = 100; },
     "spec.unitWeightConcrete", "鉄筋コンクリートの単位体積重量は0.000～99.999の範囲で入力してください。"},
    {"friction angle", L, SI, [](DesignData& d) { d.spec.frictionAngle = 100; }, "spec.frictionAngle",
     "内部摩擦角は0～99の範囲で入力してください。"},
    {"seismic coefficient", U, SI, [](DesignData& d) { d.spec.seismicCoefAir = 100; }, "spec.seismicCoefAir",
     "設計水平震度（空中）は0.00～99.99の範囲で入力してください。"},
    {"bearing SI", L, SI, [](DesignData& d) { d.allowSeismic.allowBearing = 10000; }, "allowSeismic.allowBearing",
     "許容支持力（地震時）は0.0～9999.9の範囲で入力してください。"},
    {"bearing conventional", L, CONV, [](DesignData& d) { d.allowNormal.allowBearing = 1000; },
     "allowNormal.allowBearing", "許容支持力（常時）は0.0～999.9の範囲で入力してください。"},
    {"young modulus", L, CONV, [](DesignData& d) { d.spec.youngModulus = 0.05; }, "spec.youngModulus",
     "コンクリートのヤング係数は0.10～9.99の範囲で入力してください。"},
    {"allowable tension", U, SI, [](DesignData& d) { d.allowNormal.allowTension = -1; }, "allowNormal.allowTension",
     "許容引張応力度 σsa（常時）は0.0～9999.9の範囲で入力してください。"},
    {"pitch", L, SI, [](DesignData& d) { d.rebarWall.pitch = -250; }, "rebarWall.pitch",
     "たて壁の鉄筋間隔は0～999の範囲で入力してください。"},
    {"cover", U, CONV, [](DesignData& d) { d.rebarBaseBottom.cover = -5; }, "rebarBaseBottom.cover",
     "底版(下面)のかぶりは0～999の範囲で入力してください。"},
    {"shear offset", U, SI,
     [](DesignData& d) {
         // The offsets are read only when the position is 2, so without this line the 10 below
         // would go unreported, although it exceeds 9.999.
         d.condition.uShearPosition = 2;
         d.condition.uShearOffsetBase = 10;
     },
     "condition.uShearOffsetBase", "せん断照査位置（底版付根から）は0.000～9.999の範囲で入力してください。"},

    // The shape dialog's checks.
    {"L dimension not set", L, SI, [](DesignData& d) { d.lShape.baseWidth = 1e-10; }, "lShape.baseWidth",
     "底版幅を設定してください。"},
    {"L front water above the wall", L, CONV, [](DesignData& d) { d.lShape.frontWaterNormal = 3.501; },
     "lShape.frontWaterNormal", "翼壁全高以内で前面水位（常時）を設定してください。"},
    {"L back water above the wall", L, SI, [](DesignData& d) { d.lShape.backWaterSeismic = 3.6; },
     "lShape.backWaterSeismic", "翼壁全高以内で背面水位（地震時）を設定してください。"},
    {"water below the base, named once", L, SI, [](DesignData& d) { d.lShape.frontWaterSeismic = -1e-8; },
     "lShape.frontWaterSeismic", "前面水深（地震時）は0.000～99.999の範囲で入力してください。"},
    {"U dimension not set", U, SI, [](DesignData& d) { d.uShape.wallHeight = 0; }, "uShape.wallHeight",
     "翼壁壁高を設定してください。"},
    {"U back water above the wall", U, CONV, [](DesignData& d) { d.uShape.backWaterNormal = 3.6; },
     "uShape.backWaterNormal", "翼壁壁高以内で背面水位を設定してください。"},
    {"U inner water above the wall", U, SI, [](DesignData& d) { d.uShape.innerWaterNormal = 3.001; },
     "uShape.innerWaterNormal", "翼壁壁高以内で内水位を設定してください。"},

    // What no control lets through.
    {"U seismic back water", U, SI, [](DesignData& d) { d.uShape.backWaterSeismic = 3.6; }, "uShape.backWaterSeismic",
     "翼壁全高以内で背面水位（地震時）を設定してください。"},
    {"U seismic inner water", U, CONV, [](DesignData& d) { d.uShape.innerWaterSeismic = 3.2; },
     "uShape.innerWaterSeismic", "翼壁壁高以内で内水位（地震時）を設定してください。"},
    {"U base between its walls", U, SI, [](DesignData& d) { d.uShape.baseWidth = 0.8; }, "uShape.baseWidth",
     "底版幅はたて壁厚の２倍より大きく設定してください。"},
    {"wall type", L, SI, [](DesignData& d) { d.general.wallType = 7; }, "general.wallType",
     "翼壁タイプは0（Ｌ型翼壁）、1（Ｕ型翼壁）のいずれかを設定してください。"},
    {"unit system", U, SI, [](DesignData& d) { d.condition.unitSystem = 7; }, "condition.unitSystem",
     "単位系は0（SI単位）、1（従来単位）のいずれかを設定してください。"},
    {"section method", L, CONV, [](DesignData& d) { d.condition.sectionMethod = 99; }, "condition.sectionMethod",
     "断面計算は0（RC断面計算）、1（ノモグラム）のいずれかを設定してください。"},
    {"shear position", U, SI, [](DesignData& d) { d.condition.uShearPosition = -1; }, "condition.uShearPosition",
     "Ｕ型のせん断照査位置は0（軸線から 2×有効高 の位置）、1（付根から 部材高／2 の位置）、2（任意入力）、3（隅角部）"
     "のいずれかを設定してください。"},
    {"stability load start", L, SI, [](DesignData& d) { d.condition.lStabilityLoadStart = 3; },
     "condition.lStabilityLoadStart",
     "L型安定照査の荷重載荷開始位置は0（仮想背面）、1（竪壁背面）、2（竪壁前面）のいずれかを設定してください。"},
    {"member load start", L, CONV, [](DesignData& d) { d.condition.lMemberLoadStart = -1; },
     "condition.lMemberLoadStart",
     "L型部材設計の荷重載荷開始位置は0（仮想背面）、1（竪壁背面）、2（竪壁前面）のいずれかを設定してください。"},
    {"diameter", U, CONV, [](DesignData& d) { d.rebarBaseTop.diameter = 20; }, "rebarBaseTop.diameter",
     "底版(上面)の鉄筋径は13, 16, 19, 22, 25, 29, 32のいずれかを設定してください。"},
    {"cover inside the member", L, SI, [](DesignData& d) { d.rebarWall.cover = 400; }, "rebarWall.cover",
     "鉄筋のかぶりが部材厚以上です。\n\n諸元の配筋仕様と形状寸法を確認してください。"},
    {"entry not finite", L, SI, [](DesignData& d) { d.spec.cohesion = kNaN; }, "spec.cohesion",
     "粘着力は0.00～999.99の範囲で入力してください。"},
    {"stored real not finite", U, CONV, [](DesignData& d) { d.uShape.frameSpan = INFINITY; }, "uShape.frameSpan",
     "uShape.frameSpan に数値でない値が設定されています。"},
};

// The four unspoiled designs come first as a control: as long as they give no issues, whatever a
// row reports comes from its own spoil function.
TEST(CheckDesign, EachRuleNamesItsFieldAndItsRange)
{
    for (const WallType type : {L, U})
        for (const UnitSystem units : {SI, CONV})
            EXPECT_TRUE(CheckDesign(ValidDesign(type, units)).empty()) << int(type) << int(units);
    for (const Rule& rule : kRules) {
        // Built anew for each row, so that one row's wrong value can't add an issue to the next.
        DesignData d = ValidDesign(rule.type, rule.units);
        rule.spoil(d);
        const std::vector<DesignIssue> issues = CheckDesign(d);
        // The streamed text is evaluated only when the assertion fails. The size is then either 0,
        // which the conditional handles, or at least 2, so issues[1] exists and names the
        // unexpected second field. A failure here ends the test, and the rows after it don't run.
        ASSERT_EQ(issues.size(), 1u) << rule.name << ": " << (issues.empty() ? "" : issues[1].field);
        EXPECT_EQ(issues[0].field, rule.field) << rule.name;
        // Compares the whole text, so the label, both limits and their number of decimals are all
        // part of what a row fixes.
        EXPECT_EQ(issues[0].message, rule.message) << rule.name;
    }
}

// Whether an entry is checked depends on the wall type and, for the shear offsets, on the chosen
// position. The values below would be wrong in a design that uses them and must raise nothing
// here.
TEST(CheckDesign, UnusedEntriesAreLeftAsTheFileHoldsThem)
{
    // A U-type design keeps the L-type stability factors and load starts it does not use, and the other way round.
    DesignData u = ValidDesign(U, SI);
    u.allowNormal.slidingSafety = -1;
    // Above the 999.99 that the cohesion row of kRules shows as the SI limit for an L-type design.
    u.spec.cohesion = 5000;
    u.condition.lMemberLoadStart = 9;
    // Clears every L dimension, which in an L-type design would be reported as not set. The toe
    // length of 500 is put in afterwards because this assignment would wipe it.
    u.lShape = {};
    u.lShape.toeLength = 500;
    u.condition.uShearOffsetWall = 50;  // only read with the user's shear position
    EXPECT_TRUE(CheckDesign(u).empty());

    DesignData l = ValidDesign(L, CONV);
    l.condition.uShearPosition = 9;
    // Narrower than two walls of 0.4 m, yet the U base rule must not run for an L-type design.
    l.uShape.baseWidth = 0.1;
    EXPECT_TRUE(CheckDesign(l).empty());
}

// The shape functions return only the first error they meet. Wrong values are therefore added
// without repairing the earlier ones, and each change of message shows that the newly broken check
// comes before the previous one.
TEST(CheckDesign, ShapeChecksKeepTheDialogsOrderAndTolerance)
{
    LShapeRecord l = ValidDesign(L, SI).lShape;
    // A water level may pass either bound by 1e-9, here 3.5 at the top and 0 at the base. Ten
    // times that, -1e-8, is reported further down.
    l.frontWaterNormal = 3.5 + 1e-9;
    l.backWaterSeismic = -1e-9;
    EXPECT_EQ(LShapeInputError(l).message, "");
    EXPECT_EQ(LShapeInputError(l).field, "");
    l.backWaterSeismic = -1e-8;
    EXPECT_EQ(LShapeInputError(l).message, "翼壁全高以内で背面水位（地震時）を設定してください。");
    EXPECT_EQ(LShapeInputError(l).field, "lShape.backWaterSeismic");
    // A dimension this small counts as not set, and it is named ahead of the water level that is
    // still wrong.
    l.baseWidth = 1e-9;
    EXPECT_EQ(LShapeInputError(l).message, "底版幅を設定してください。");
    EXPECT_EQ(LShapeInputError(l).field, "lShape.baseWidth");
    l.wallThickness = -1e-10;
    EXPECT_EQ(LShapeInputError(l).message, "翼壁厚を設定してください。");
    EXPECT_EQ(LShapeInputError(l).field, "lShape.wallThickness");

    UShapeRecord u = ValidDesign(U, SI).uShape;
    u.backWaterNormal = 3.5;  // above the wall height, within the total height
    // Exactly at the wall height of 3.0, which is the limit for inner water; back water is held to
    // the total height of 3.5 instead.
    u.innerWaterNormal = 3.0;
    u.innerWaterSeismic = 99;  // left to the calculate command
    EXPECT_EQ(UShapeInputError(u).message, "");
    u.innerWaterNormal = 3.001;
    EXPECT_EQ(UShapeInputError(u).message, "翼壁壁高以内で内水位を設定してください。");
    EXPECT_EQ(UShapeInputError(u).field, "uShape.innerWaterNormal");
    // The inner level is still 3.001, so this message shows that back water is checked first.
    u.backWaterNormal = 3.501;
    EXPECT_EQ(UShapeInputError(u).message, "翼壁壁高以内で背面水位を設定してください。");
    EXPECT_EQ(UShapeInputError(u).field, "uShape.backWaterNormal");
}

// A fresh design has issues, since its dimensions are still zero, but WrongValues must drop those
// and keep only entries that are really out of range.
TEST(CheckDesign, NotYetEnteredDimensionsAreNoWrongValues)
{
    DesignData d;
    ResetDesignDefaults(d);
    const std::vector<DesignIssue> issues = CheckDesign(d);
    ASSERT_FALSE(issues.empty());
    EXPECT_EQ(issues[0].message, "翼壁全高を設定してください。");
    // Nor do the covers fit into members of no thickness yet.
    EXPECT_TRUE(WrongValues(issues).empty());

    // With one entry far outside 0 to 99, the filter must return it first, although the missing
    // dimensions are still in the unfiltered list.
    d.spec.frictionAngle = 1e300;
    EXPECT_EQ(WrongValues(CheckDesign(d)).front().field, "spec.frictionAngle");
}

// The part before the dot doesn't settle the dialog: the surcharges sit in spec but belong to the
// shape dialog, and the unit system sits in condition but has a dialog of its own.
TEST(CheckDesign, TheDialogOfAField)
{
    EXPECT_EQ(DialogHolding("general.wallType"), InputDialog::Shape);
    EXPECT_EQ(DialogHolding("uShape.baseWidth"), InputDialog::Shape);
    EXPECT_EQ(DialogHolding("spec.surchargeSeismic"), InputDialog::Shape);
    EXPECT_EQ(DialogHolding("spec.frictionAngle"), InputDialog::Spec);
    EXPECT_EQ(DialogHolding("rebarBaseTop.diameter"), InputDialog::Spec);
    EXPECT_EQ(DialogHolding("allowSeismic.allowShear"), InputDialog::Spec);
    EXPECT_EQ(DialogHolding("condition.uShearPosition"), InputDialog::Condition);
    EXPECT_EQ(DialogHolding("condition.unitSystem"), InputDialog::Units);
}

// Three issues with a limit of 2 give the heading, two lines and a closing count of 3 - 2 = 1,
// with no line break at the end.
TEST(CheckDesign, IssuesTextListsAtMostTheGivenLines)
{
    const std::vector<DesignIssue> issues = {{"a.b", "一。"}, {"c.d", "二。"}, {"e.f", "三。"}};
    EXPECT_EQ(DesignIssuesText(issues, 2), "範囲外の入力値があります。\n ・一。\n ・二。\n ほか 1 件");
}

TEST(CheckDesign, EveryReferenceDesignPasses)
{
    for (const char* kind : {"ltype", "utype"})
        for (const std::string& name : testing::ReferenceNames(kind, ".design.json")) {
            // Declared inside the loop so that nothing from one reference design carries over into
            // the next.
            DesignData d;
            ASSERT_TRUE(testing::LoadReferenceDesign(kind, name, d)) << name;
            const std::vector<DesignIssue> issues = CheckDesign(d);
            // front() is reached only when the expectation fails, and the list then has at least
            // one issue.
            EXPECT_TRUE(issues.empty()) << name << ": " << issues.front().field << " " << issues.front().message;
        }
}

}  // namespace
}  // namespace ambo
