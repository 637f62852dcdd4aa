// SPDX-License-Identifier: MIT
// The search for the most economical section of a design that passes every check, exact on a grid.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/calc/calc_options.h"
#include "core/design/design_check.h"
#include "core/design/design_data.h"
#include "core/judgement/check_list.h"

namespace ambo {

struct RebarTable;

// A dimension the search may change. The L-type frees the first four, the U-type the last three; the wall height
// and the water depths stay as they are, the total height and the base width follow.
enum class SearchDimension { HeelLength, ToeLength, WallThickness, BaseThickness, Haunch };

// The values min, min + step, … up to max (m) on the millimetre, clipped to the shape dialog's range of the
// dimension. A step below 1 mm, an empty range and a grid of more than 10⁷ sets of dimensions are refused.
struct DimensionGrid {
    SearchDimension dimension;
    double min = 0, max = 0, step = 0.05;
};

struct SearchRequest {
    std::vector<DimensionGrid> dimensions;  // the freed dimensions; the others keep the design's values
    // Frees the diameter (every diameter of the rebar table) and pitch (below, mm) of each of the three faces.
    bool freeRebar = false;
    std::vector<int> pitches = {125, 150, 200, 250};
};

// The default grid of a dimension: L-type heel 0–4 m, toe 0–2 m, wall 0.3–1.0 m, base 0.3–1.2 m; U-type side wall
// 0.3–1.0 m, base 0.3–1.2 m, haunch 0–0.5 m.
DimensionGrid DefaultGrid(SearchDimension dimension, double step = 0.05);
// The dimensions a wall type has, in the order above.
std::vector<SearchDimension> DimensionsOf(const DesignData& design);
// "lShape.heelLength", "uShape.haunch": the design field of a dimension for the wall type.
std::string DimensionField(const DesignData& design, SearchDimension dimension);
// "かかと長": the shape dialog's label of a dimension.
std::string DimensionLabel(const DesignData& design, SearchDimension dimension);

enum class SearchStatus {
    Found,       // proposal passes every check
    NonePasses,  // nothing on the grid passes; proposal is the design that comes closest, closest its check
    BadInput,    // nothing searched; issues says why
    Cancelled,   // the progress callback asked to stop
};

struct SearchResult {
    SearchStatus status = SearchStatus::BadInput;
    std::vector<DesignIssue> issues;  // BadInput: the design's failing checks or the request's faults
    DesignData proposal;              // inputs only, as the dialogs would hold them
    std::vector<Check> checks;        // every check of the proposal
    // NonePasses: the check that fails closest to passing (see SearchSection).
    Check closest;
    long long trials = 0;  // calculation runs made
};

// Called in the searching thread every 64 sets of dimensions with the share done, rising from 0 to 1: the first
// half visits the grid for a design that passes (a search that finds one stops there), the second, when none
// does, for the closest. Returning false cancels the search.
using SearchProgress = std::function<bool(double done)>;

// Finds, among the designs of the grid (the request's dimensions × the reinforcement when freed), the one of least
// concrete area (SectionArea) that passes every check of every case (Trial::Passes); among equal areas the least
// steel (SteelPerMetre), then the first in the order of the grid. Every design is calculated by TryDesign, as the
// calculate command would calculate it. The search is exact: it visits the dimensions in order of area and stops
// after the first area at which a design passes; for each dimensions it tries the bar options in order of steel,
// all three faces at once, and gives each face the first option with which the checks of that face pass (each
// member check depends on the dimensions and its own face's bars only, the other checks on the dimensions only).
// When nothing passes, a design's shortfall is the highest utilisation among the checks it fails when each face
// has the bars that bring its own checks nearest (lowest highest utilisation); the proposal is the design of least
// shortfall (first in the order of the grid on a tie) and closest the check that sets its shortfall.
// options.rebarTable is read from options.programFolder when not set; U-type frames are solved in process unless
// options.solveFrame is set.
SearchResult SearchSection(const DesignData& design, const SearchRequest& request, const CalcOptions& options,
                           const SearchProgress& progress = {});

// The value of a dimension (m).
double DimensionValue(const DesignData& design, SearchDimension dimension);
// Sets a dimension and what the shape dialog derives from it: the total height, the L-type base width and the
// water levels measured from the top.
void SetDimension(DesignData& design, SearchDimension dimension, double value);

// Concrete area of the section, m² per metre of wall.
double SectionArea(const DesignData& design);
// Bar area of the three faces together, mm² per metre of wall.
double SteelPerMetre(const DesignData& design, const RebarTable& table);

}  // namespace ambo
