// SPDX-License-Identifier: MIT
// The section of the design drawn to scale: concrete, back-fill, water levels, surcharge, key dimensions and,
// for the L-type wall, the resultant and the ground reaction of the governing stability case.
#pragma once

#include "core/design/design_data.h"
#include "core/judgement/check_list.h"
#include "core/store/calc_results.h"

#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace ambo::app {

// The ground reaction of one stability case: the resultant at d from the toe, q1 at the toe and q2 at the end
// of the loaded width (the base width, or 3d when the reaction is triangular).
struct GroundReaction {
    QString loadCase;  // "浮力有り(地震時)"
    double d = 0, x3d = 0, q1 = 0, q2 = 0;
};

// The reaction of the stability case that holds the governing stability check; none without stability checks.
std::optional<GroundReaction> GoverningReaction(const CalcResults& results, const std::vector<Check>& checks);

// Draws the section of the design's wall type, fitted into area; nothing for dimensions that make no section
// (a refused design may hold any numbers).
void DrawSection(QPainter& painter, const QRectF& area, const DesignData& design,
                 const std::optional<GroundReaction>& reaction);

}  // namespace ambo::app
