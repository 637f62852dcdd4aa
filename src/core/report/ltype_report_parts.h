// SPDX-License-Identifier: MIT
// Sections that the L-type stability chapters and the member chapters both write.
#pragma once

#include <string>

#include "core/report/report_lines.h"

namespace ambo {

double BackWater(const DesignData& d, LoadCondition c);
double FrontWater(const DesignData& d, LoadCondition c);

// A force table of V, H, x, y, V·x and H·y with its two header rows and its rules, ready for the rows.
void BeginForceTable(ReportLines& w, int rows);

// One element row of an element table: its number, two dimensions and the product the store holds.
struct ElementRow {
    double a, b, volume, weight, x, y, weightX, weightY;
};

// Body and member element table: with y (7 columns) or without (5 columns).
void WriteWeightElementTable(ReportLines& w, const ElementRow* rows, int n, const ElementRow& sum, bool withY,
                             bool seismicMoment);
// One row of a soil table for the backfill element table: no weight, the volume moments in the moment slots.
ElementRow BackfillRow(const SoilWeightTable& s, SoilWeightTable::Row row, double length, double height);
// Backfill element table: with y (6 columns) or without (4 columns).
void WriteBackfillElementTable(ReportLines& w, const ElementRow& row, bool withY);
// "x = Σ(W@_{i}・x@_{i}) / ΣW@_{i} = ..." and its relatives.
void WriteCentroidLine(ReportLines& w, const char* axis, const char* quantity, double sumMoment, double sum,
                       double centroid);
void WriteVolumeTable(ReportLines& w, const SoilWeightTable& soil);
void WriteAboveWaterVolume(ReportLines& w, const SoilWeightTable& soil);
// The backfill below the water and the part above it, items 3 and 4 of a case with buoyancy.
void WriteBelowWater(ReportLines& w, const LCase& k, const SoilWeightTable& s, double length, const char* item3,
                     const char* item4, const char* figure, bool withY);

// The weight summary of one case and, in the seismic condition, its inertia table.
struct WeightSummaryRow {
    std::string label;
    double volume, unitWeight, weight, x, weightX, inertia, y, inertiaY;
};
// The total row has no position of its own ("---"); the centroid line below the table gives it.
void WriteWeightSummary(ReportLines& w, const WeightSummaryRow* rows, int n, double totalWeight, double totalWeightX,
                        double centroid);
void WriteInertiaSummary(ReportLines& w, const WeightSummaryRow* rows, int n, double totalInertia, double totalInertiaY,
                         double centroid);

void WriteWaterPressure(ReportLines& w, double backDepth, double frontDepth, const WaterPressureRecord& r);

// Earth pressure on a face at xp of height H; the wall's face prints x = H0·tanα - xp.
struct EarthPressureFace {
    double xp, height, delta, waterDepth;  // waterDepth: height of the back water above the bottom of the face
    bool wallFace;
    std::string figure;
};
void WriteEarthPressure(ReportLines& w, const LCase& k, const char* item, const EarthPressureFace& face,
                        const EarthPressureRecord& normal, const SeismicEarthPressureRecord& seismic);

// Uplift under the whole base (no slab) or under a slab's loaded length in front of its design section.
enum class UpliftPart { Base, Heel, Toe };
void WriteUplift(ReportLines& w, const char* item, LoadCondition cond, UpliftPart part, double pressureToe,
                 double pressureHeel, double rootPressure, double force, double x, double length);

}  // namespace ambo
