// SPDX-License-Identifier: MIT
// The shape-dimension dialog: two dimension grids with computed sums, surcharge entries, checks, launcher.
#include "app/dialogs/dlg_shape.h"

#include "app/controls/enter_combo.h"
#include "app/controls/enter_num.h"
#include "app/controls/grid_std.h"
#include "app/controls/script_static.h"
#include "app/controls/status_help.h"
#include "app/design_view/live_preview.h"
#include "app/dialogs/wall_sketch.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/commands.h"
#include "app/shell/main_frame.h"
#include "app/shell/user_prompts.h"
#include "core/design/design_check.h"
#include "core/design/design_defaults.h"
#include "core/store/stores.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

namespace ambo::app {

namespace {

// Edits the wall type, the dimensions and the surcharge on a working copy and stores them in the
// design once the dialog is accepted. Two row tables drive every pass over the grids: the same
// order fills them, reads them back and turns a field name into its cell. Leaving a cell
// recomputes the sum it belongs to, and focus, selection or type changes move the highlight in the
// sketch. Before acceptance the shown grid is read and checked, and a refusal leads to the cell
// concerned. Live preview and acceptance share one store function, so both derive the design
// alike.
template <typename Record> struct ShapeRow {
    const char* item;
    const char* symbol;
    double Record::*field;
    const char* name;  // of the field, for its entry range
    bool computed;
};

// The order is fixed by more than the look: entry i sits in grid row i + 1, and OnCellLeft
// addresses rows by number. Row 1 is the sum of rows 2 and 3, row 4 the sum of rows 5 to 7. Moving
// an entry means changing those numbers too.
constexpr std::array<ShapeRow<LShapeRecord>, 11> kLRows{{
    {"全高", "H_1", &LShapeRecord::totalHeight, "lShape.totalHeight", true},
    {"壁高", "H_2", &LShapeRecord::wallHeight, "lShape.wallHeight", false},
    {"底版高", "C", &LShapeRecord::baseThickness, "lShape.baseThickness", false},
    {"底版幅", "B", &LShapeRecord::baseWidth, "lShape.baseWidth", true},
    {"たて壁厚", "b_1", &LShapeRecord::wallThickness, "lShape.wallThickness", false},
    {"かかと長", "b_2", &LShapeRecord::heelLength, "lShape.heelLength", false},
    {"つま先長", "b_3", &LShapeRecord::toeLength, "lShape.toeLength", false},
    {"前面水深(常　時)", "h_w_1", &LShapeRecord::frontWaterNormal, "lShape.frontWaterNormal", false},
    {"前面水深(地震時)", "h_w_1'", &LShapeRecord::frontWaterSeismic, "lShape.frontWaterSeismic", false},
    {"背面水深(常　時)", "h_w_2", &LShapeRecord::backWaterNormal, "lShape.backWaterNormal", false},
    {"背面水深(地震時)", "h_w_2'", &LShapeRecord::backWaterSeismic, "lShape.backWaterSeismic", false},
}};

// Here only the total height is a sum; the base width in row 4 is entered directly, unlike in the
// L table. The number of entries must stay at kShapeGridRows less the header row.
constexpr std::array<ShapeRow<UShapeRecord>, 11> kURows{{
    {"全高", "H_1", &UShapeRecord::totalHeight, "uShape.totalHeight", true},
    {"壁高", "H_2", &UShapeRecord::wallHeight, "uShape.wallHeight", false},
    {"底版高", "C", &UShapeRecord::baseThickness, "uShape.baseThickness", false},
    {"底版幅", "B", &UShapeRecord::baseWidth, "uShape.baseWidth", false},
    {"たて壁厚", "t_3", &UShapeRecord::wallThickness, "uShape.wallThickness", false},
    {"ハンチ", "h", &UShapeRecord::haunch, "uShape.haunch", false},
    {"背面水位(常　時)", "h_w", &UShapeRecord::backWaterNormal, "uShape.backWaterNormal", false},
    {"背面水位(地震時)", "h_w'", &UShapeRecord::backWaterSeismic, "uShape.backWaterSeismic", false},
    {"内水位(常　時)", "h_w_1", &UShapeRecord::innerWaterNormal, "uShape.innerWaterNormal", false},
    {"内水位(地震時)", "h_w_1'", &UShapeRecord::innerWaterSeismic, "uShape.innerWaterSeismic", false},
    {"土被り", "H_s", &UShapeRecord::earthCover, "uShape.earthCover", false},
}};

// Expects a grid whose header is already in row 0. The table length comes from the array type, so
// a table and its record type cannot be mixed up.
template <typename Record, std::size_t N>
void FillGrid(CGridStd& grid, const std::array<ShapeRow<Record>, N>& rows, const Record& record)
{
    for (std::size_t i = 0; i < N; ++i) {
        const int row = static_cast<int>(i) + 1;
        const ShapeRow<Record>& r = rows[i];
        grid.SetCellTextAligned(0, row, QString::fromUtf8(r.item), AlignLeft);
        grid.SetCellTextAligned(1, row, QString::fromUtf8(r.symbol), AlignCentre);
        grid.SetCellTextAligned(2, row, QStringLiteral("m"), AlignCentre);
        // The cells have the same range in both unit systems.
        const EntryRange& range = EntryRangeOf(r.name, false);
        // The range supplies both the number format and the limits, so a cell shows as many
        // decimals as its field is meant to have.
        const QString format = QString::fromLatin1(range.format);
        grid.SetRowRange(row, range.min, range.max);
        if (r.computed)
            grid.SetLabelCell(kShapeValueColumn, row, record.*r.field, format, AlignRight);
        else
            grid.SetFormattedCell(kShapeValueColumn, row, record.*r.field, format, AlignRight);
    }
}

// Computed rows are read like the others, so the record takes its sums from the cells and not from
// the parts. The sums must therefore be up to date before this runs, which ReadInputs sees to.
template <typename Record, std::size_t N>
void ReadGrid(const CGridStd& grid, const std::array<ShapeRow<Record>, N>& rows, Record& record)
{
    for (std::size_t i = 0; i < N; ++i)
        record.*rows[i].field = grid.GetCellDouble(kShapeValueColumn, static_cast<int>(i) + 1);
}

// Finds the value cell of a field by its full name. A computed row adds one more to the row
// number: "lShape.baseWidth" has index 3, so it gives 3 + 1 + 1 = row 5, the wall thickness, which
// is the first part of that sum.
template <typename Record, std::size_t N>
FieldRef FieldOf(int gridId, const std::array<ShapeRow<Record>, N>& rows, std::string_view field)
{
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].name == field)
            return {gridId, kShapeValueColumn, static_cast<int>(i) + 1 + (rows[i].computed ? 1 : 0)};
    return {};
}

// Created on first use and kept until the program ends, so the plain pointer a dialog holds to it
// stays valid for the dialog's whole life.
UserPrompts& DefaultPrompts()
{
    static UserPrompts prompts;
    return prompts;
}

}  // namespace

// The surcharge entries are single controls, so their reference needs no column or row. For the
// rest, an id of 0 from the L table means not found and passes the search on to the U table; the
// name prefixes keep a field from matching both.
FieldRef ShapeField(std::string_view field)
{
    if (field == "spec.surchargeNormal")
        return {kIdSurchargeNormal};
    if (field == "spec.surchargeSeismic")
        return {kIdSurchargeSeismic};
    if (const FieldRef l = FieldOf(kIdGridL, kLRows, field); l.id != 0)
        return l;
    return FieldOf(kIdGridU, kURows, field);
}

CDlg1::CDlg1(const ShapeInputs& inputs, UnitSystem units, UserPrompts* userPrompts, QWidget* parent)
    : CDlgSts(parent), working(inputs), prompts(userPrompts ? userPrompts : &DefaultPrompts())
{
    setWindowTitle(QStringLiteral("形状寸法"));
    // The font has to be set before the grids are made, because MakeGrid derives column widths and
    // row heights from it.
    QFont dialogFont(QStringLiteral("ＭＳ ゴシック"));
    dialogFont.setPointSize(10);
    setFont(dialogFont);

    auto* columns = new QHBoxLayout(Body());
    columns->setContentsMargins(10, 10, 10, 0);
    columns->setSpacing(12);

    // The sketch and the type list are created before the grids: MakeGrid connects selection
    // changes to UpdateHighlight, which uses both.
    sketch = new CWallSketch(Body());
    SetControlId(sketch, kIdWallSketch);
    columns->addWidget(sketch, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    columns->addLayout(right);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("翼壁タイプ"), Body()));
    combo = new CEnterCombo(Body());
    // The item order carries meaning: index 0 is the L type and index 1 the U type, the same
    // numbers as wallType.
    combo->addItem(QStringLiteral("Ｌ型翼壁"));
    combo->addItem(QStringLiteral("Ｕ型翼壁"));
    combo->SetStatusText(QStringLiteral("翼壁のタイプを選択します。"));
    SetControlId(combo, kIdWallTypeCombo);
    typeRow->addWidget(combo, 1);
    right->addLayout(typeRow);

    // Both grids share one place; only the selected type's is shown.
    auto* gridPlace = new QWidget(Body());
    auto* stack = new QGridLayout(gridPlace);
    stack->setContentsMargins(0, 0, 0, 0);
    gridL = MakeGrid(0, gridPlace);
    gridU = MakeGrid(1, gridPlace);
    stack->addWidget(gridL, 0, 0);
    stack->addWidget(gridU, 0, 0);
    FillGrid(*gridL, kLRows, working.lShape);
    FillGrid(*gridU, kURows, working.uShape);
    // The base width is the sum of its parts from the start; the total heights show what was stored.
    gridL->SetCellValue(kShapeValueColumn, 4,
                        working.lShape.wallThickness + working.lShape.heelLength + working.lShape.toeLength);
    right->addWidget(gridPlace);

    // Any unit system other than the conventional one counts as SI. The choice decides the entry
    // ranges of the surcharge and its unit text; the dimensions stay in metres.
    const bool si = units != UnitSystem::Conventional;
    auto* load = new QGroupBox(QStringLiteral("荷重設定"), Body());
    auto* loadLayout = new QGridLayout(load);
    loadLayout->addWidget(new QLabel(QStringLiteral("上載荷重　q"), load), 0, 0, 2, 1);
    surchargeNormal = new CEnterNum(load);
    surchargeSeismic = new CEnterNum(load);
    SetupEntryOf(*surchargeNormal, "spec.surchargeNormal", working.surchargeNormal, !si);
    SetupEntryOf(*surchargeSeismic, "spec.surchargeSeismic", working.surchargeSeismic, !si);
    SetControlId(surchargeNormal, kIdSurchargeNormal);
    SetControlId(surchargeSeismic, kIdSurchargeSeismic);
    surchargeUnit = new CScriptStatic(si ? QStringLiteral("kN/m^2") : QStringLiteral("tf/m^2"), load);
    SetControlId(surchargeUnit, kIdSurchargeUnit);
    const int entryWidth = QFontMetrics(dialogFont).horizontalAdvance(QStringLiteral("0000.000"));
    for (CEnterNum* entry : {surchargeNormal, surchargeSeismic}) {
        entry->setAlignment(Qt::AlignRight);
        entry->setFixedWidth(entryWidth);
    }
    loadLayout->addWidget(new QLabel(QStringLiteral("常時"), load), 0, 1);
    loadLayout->addWidget(surchargeNormal, 0, 2);
    loadLayout->addWidget(new QLabel(QStringLiteral("地震時"), load), 1, 1);
    loadLayout->addWidget(surchargeSeismic, 1, 2);
    loadLayout->addWidget(surchargeUnit, 0, 3, 2, 1, Qt::AlignVCenter);
    loadLayout->setColumnStretch(4, 1);
    right->addWidget(load);
    right->addStretch(1);

    AddButtonRow(-1, kCmdInputSpec);

    // A stored type other than 1 opens as the L type. The index is set before the signal is
    // connected, so the matching grid has to be shown by a direct call.
    const int type = working.wallType == 1 ? 1 : 0;
    combo->setCurrentIndex(type);
    ShowGridOf(type);
    connect(combo, &QComboBox::currentIndexChanged, this, [this](int index) {
        ShowGridOf(index);
        UpdateHighlight();
    });
    UpdateHighlight();
    // This signal comes from the application object and reports focus moves in all its windows.
    // The connection is kept so that the destructor can cut it.
    focusWatch = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateHighlight(); });
    // Both grids stand in the tab chain; Qt passes over the hidden one, so the chain need not
    // change with the wall type.
    setTabOrder(combo, gridL);
    setTabOrder(gridL, gridU);
    setTabOrder(gridU, surchargeNormal);
    setTabOrder(surchargeNormal, surchargeSeismic);
}

// The children's destruction moves the focus; the highlight must not follow it any more.
CDlg1::~CDlg1() { disconnect(focusWatch); }

// Builds an empty grid with its headings; the constructor fills in the rows afterwards. Both types
// get the same number of rows and the same widths, so the dialog keeps its size when the type
// changes.
CGridStd* CDlg1::MakeGrid(std::int32_t wallType, QWidget* parent)
{
    auto* grid = new CGridStd(4, kShapeGridRows, 3, 1, CGridStd::RangeCheck::Rows, parent);
    grid->setFont(font());
    grid->setObjectName(wallType == 1 ? QStringLiteral("gridU") : QStringLiteral("gridL"));
    SetControlId(grid, wallType == 1 ? kIdGridU : kIdGridL);
    const int textHeight = QFontMetrics(font()).height();
    // Column widths count in units of about half a text height. With a text height of 14 the unit
    // is 8, so the first column becomes 16 * 8 = 128 pixels wide.
    const int unit = textHeight / 2 + 1;
    const int widths[] = {16, 6, 4, 8};
    for (int c = 0; c < 4; ++c)
        grid->SetColumnWidth(c, widths[c] * unit);
    for (int r = 0; r < kShapeGridRows; ++r)
        grid->SetRowHeight(r, textHeight + 2);
    const char* headers[] = {"項目", "記号", "単位", "値"};
    for (int c = 0; c < 4; ++c)
        grid->SetCellTextAligned(c, 0, QString::fromUtf8(headers[c]), AlignCentre);
    grid->UpdateLayout();
    // The fixed size is taken last, once all widths and heights are set, since it is computed from
    // them.
    grid->setFixedSize(grid->GetWindowSizeFor(0, 0));
    connect(grid, &CGrid::cellLeft, this, [this, grid](int col, int row) { OnCellLeft(grid, col, row); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateHighlight(); });
    return grid;
}

// Goes by the list and not by the widgets' visibility, because Qt reports a child as not visible
// until its window is shown, and the constructor already needs the answer.
CGridStd* CDlg1::VisibleGrid() const { return combo->currentIndex() == 1 ? gridU : gridL; }

void CDlg1::ShowGridOf(int wallType)
{
    gridL->setVisible(wallType != 1);
    gridU->setVisible(wallType == 1);
}

// Keeps the sums in step with their parts. A wall height of 2.5 and a base thickness of 0.4 put
// 2.9 into row 1. The base width is summed in the L grid alone, since the U type enters its own.
void CDlg1::OnCellLeft(CGridStd* grid, int col, int row)
{
    if (col != kShapeValueColumn)
        return;
    const int v = kShapeValueColumn;
    if (row == 2 || row == 3)
        grid->SetCellValue(v, 1, grid->GetCellDouble(v, 2) + grid->GetCellDouble(v, 3));
    else if (row >= 5 && row <= 7)
        gridL->SetCellValue(v, 4, gridL->GetCellDouble(v, 5) + gridL->GetCellDouble(v, 6) + gridL->GetCellDouble(v, 7));
}

// Row 0 is the header, so passing 0 tells the sketch that no dimension is current. That happens
// when the focus is outside the shown grid or the current cell is not in the value column.
void CDlg1::UpdateHighlight()
{
    CGridStd* grid = VisibleGrid();
    const QPoint cell = grid->GetCurrentCell();
    const bool active = grid->FocusWithin() && cell.x() == kShapeValueColumn;
    sketch->SetHighlight(combo->currentIndex(), active ? cell.y() : 0);
}

// Only the record of the selected type is read. The other one keeps what the working copy already
// held, so changes made in a grid that is now hidden are not picked up.
void CDlg1::ReadInputs()
{
    CGridStd* grid = VisibleGrid();
    // A value still in the editor counts as entered: its sums follow it as if the cell had been left.
    const QPoint cell = grid->GetCurrentCell();
    OnCellLeft(grid, cell.x(), cell.y());

    working.wallType = combo->currentIndex() == 1 ? 1 : 0;
    if (working.wallType == 1)
        ReadGrid(*gridU, kURows, working.uShape);
    else
        ReadGrid(*gridL, kLRows, working.lShape);
    working.surchargeNormal = surchargeNormal->GetDoubleValue();
    working.surchargeSeismic = surchargeSeismic->GetDoubleValue();
}

// The working copy already holds the new values when the check runs, even if they are refused. The
// design itself is not touched here; RunShapeDialog stores into it after acceptance.
bool CDlg1::ApplyInputs()
{
    ReadInputs();
    // A refusal leaves the user at the dimension it is about.
    const DesignIssue issue =
        working.wallType == 1 ? UShapeInputError(working.uShape) : LShapeInputError(working.lShape);
    if (issue.message.empty())
        return true;
    prompts->Warn(this, QString::fromStdString(issue.message));
    // An issue about a computed sum lands on its first part: one about "lShape.totalHeight" puts
    // the user in the wall height cell, row 2.
    FocusField(ShapeField(issue.field));
    return false;
}

// Both shape records are stored, whatever the wall type. The derived values are updated last
// because they follow from the records just copied.
void StoreShapeInputs(const ShapeInputs& inputs, DesignData& design)
{
    design.general.wallType = inputs.wallType;
    design.lShape = inputs.lShape;
    design.uShape = inputs.uShape;
    design.spec.surchargeNormal = inputs.surchargeNormal;
    design.spec.surchargeSeismic = inputs.surchargeSeismic;
    UpdateShapeDerived(design);
}

// The snapshot is taken before the dialog exists, so that it holds the state before any preview or
// change. The inputs start from that snapshot too.
void RunShapeDialog(CMainFrame& frame)
{
    DesignData& design = TheStores().design;
    DesignSnapshot before = frame.Document()->Snapshot();
    const DesignData& was = before.stores.design;
    const ShapeInputs inputs{was.general.wallType, was.lShape, was.uShape, was.spec.surchargeNormal,
                             was.spec.surchargeSeismic};
    CDlg1 dialog(inputs, static_cast<UnitSystem>(design.condition.unitSystem), frame.Prompts(), &frame);
    // The dialog is captured by reference, so each call of the function stores the inputs as they
    // are at that moment.
    PreviewWhileOpen(frame, dialog, [&dialog](DesignData& d) { StoreShapeInputs(dialog.Inputs(), d); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    StoreShapeInputs(dialog.Inputs(), design);
    // The snapshot is given away here, so the reference into it must not be used after this line.
    FinishInputDialog(frame, dialog, std::move(before));
}

}  // namespace ambo::app
