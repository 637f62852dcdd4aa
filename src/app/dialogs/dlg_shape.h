// SPDX-License-Identifier: MIT
// CDlg1: the shape-dimension dialog (wall type, the dimension grid of each type, surcharge) and its launcher.
#pragma once

#include "app/dialogs/dlg_sts.h"
#include "core/design/design_data.h"

#include <string_view>

namespace ambo::app {

class CEnterCombo;
class CEnterNum;
class CGridStd;
class CScriptStatic;
class CWallSketch;
class UserPrompts;

// The records the dialog edits, as working copies.
struct ShapeInputs {
    std::int32_t wallType = 0;
    LShapeRecord lShape;
    UShapeRecord uShape;
    double surchargeNormal = 0;
    double surchargeSeismic = 0;
};

inline constexpr int kIdWallSketch = 1008;
inline constexpr int kIdWallTypeCombo = 1032;
inline constexpr int kIdSurchargeNormal = 1033;
inline constexpr int kIdSurchargeSeismic = 1034;
inline constexpr int kIdSurchargeUnit = 1035;
inline constexpr int kIdGridL = 2001;
inline constexpr int kIdGridU = 2002;

// The dimension grids: one header row and eleven value rows in the value column.
inline constexpr int kShapeGridRows = 12;
inline constexpr int kShapeValueColumn = 3;

// The control of a field ("lShape.wallHeight", "spec.surchargeNormal"): a dimension's value cell, where a computed
// sum sends the user to its first part, the row below it. None for a field the dialog has no control for.
FieldRef ShapeField(std::string_view field);

class CDlg1 : public CDlgSts {
    Q_OBJECT
public:
    // Without prompts the validation messages go to message boxes.
    CDlg1(const ShapeInputs& inputs, UnitSystem units, UserPrompts* prompts = nullptr, QWidget* parent = nullptr);
    ~CDlg1() override;

    const ShapeInputs& Inputs() const { return working; }
    CGridStd* Grid(std::int32_t wallType) const { return wallType == 1 ? gridU : gridL; }
    CGridStd* VisibleGrid() const;
    CEnterCombo* WallTypeCombo() const { return combo; }
    CEnterNum* SurchargeEntry(bool seismic) const { return seismic ? surchargeSeismic : surchargeNormal; }
    CWallSketch* Sketch() const { return sketch; }
    void ReadInputs() override;

protected:
    bool ApplyInputs() override;

private:
    CGridStd* MakeGrid(std::int32_t wallType, QWidget* parent);
    void ShowGridOf(int wallType);
    void OnCellLeft(CGridStd* grid, int col, int row);
    void UpdateHighlight();

    ShapeInputs working;
    UserPrompts* prompts;
    CEnterCombo* combo;
    CGridStd* gridL;
    CGridStd* gridU;
    CEnterNum* surchargeNormal;
    CEnterNum* surchargeSeismic;
    CScriptStatic* surchargeUnit;
    CWallSketch* sketch;
    QMetaObject::Connection focusWatch;
};

class CMainFrame;

// The inputs stored into a design as OK stores them, with the derived values that follow.
void StoreShapeInputs(const ShapeInputs& inputs, DesignData& design);

// The "形状寸法" command: the dialog on working copies; OK copies them back, updates the derived values and
// notes what changed.
void RunShapeDialog(CMainFrame& frame);

}  // namespace ambo::app
