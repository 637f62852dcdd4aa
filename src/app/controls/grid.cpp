// SPDX-License-Identifier: MIT
// The grid's cell store, its current cell, key and mouse movement and the placement of the in-cell editor.
#include "app/controls/grid.h"

#include "app/controls/grid_delegate.h"
#include "app/controls/grid_edit.h"
#include "app/controls/grid_format.h"
#include "app/controls/grid_model.h"
#include "app/controls/num_format.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <cstdlib>

namespace ambo::app {

// Stores a table's cells in one array, shows them through a model and delegate, and turns keys and
// clicks into moves of a current cell. A key or click works out a target cell and hands it to
// MoveTo, which sets the view's current index; currentChanged then copies that index into curCol
// and curRow, cellLeft is emitted for the old cell, and PlaceEditor opens an editor if the new
// cell takes input. While that editor is open its text may be newer than the stored text, so
// readers go through GetCellText. The flag changingCell marks focus changes the grid causes
// itself, which focusInEvent must not treat as the user entering the grid. Fixed columns and rows
// are clamped so that at least one ordinary cell remains.
CGrid::CGrid(int columns, int rows, int fixedCols, int fixedRowsCount, QWidget* parent)
    : QTableView(parent), columnCount(std::max(columns, 1)), rowCount(std::max(rows, 1)),
      fixedColumns(std::clamp(fixedCols, 0, std::max(columns, 1) - 1)),
      fixedRows(std::clamp(fixedRowsCount, 0, std::max(rows, 1) - 1)), curCol(fixedColumns), curRow(fixedRows),
      lastCell(fixedColumns, fixedRows), selection(QPoint(fixedColumns, fixedRows), QPoint(fixedColumns, fixedRows))
{
    // Cells lie column after column: with 3 rows, cell (2, 1) is at index 2 * 3 + 1 = 7. The cast
    // widens the product before it can overflow an int.
    cells.resize(static_cast<size_t>(columnCount) * rowCount);
    for (GridCell& c : cells) {
        c.textColour = DefaultTextColour();
        c.backColour = DefaultBackColour();
    }
    model = new GridModel(this);
    delegate = new GridDelegate(this);
    setModel(model);
    setItemDelegate(delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    // The view opens no editor by itself; PlaceEditor and keyPressEvent call edit() directly,
    // which works without triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    // A click takes the focus in mousePressEvent, and only on a cell that can be entered.
    setFocusPolicy(Qt::TabFocus);
    setWordWrap(false);
    // A minimum of one pixel lets columns and rows be made narrower than the header style would
    // otherwise allow.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < columnCount; ++c)
        setColumnWidth(c, 120);
    for (int r = 0; r < rowCount; ++r)
        setRowHeight(r, TextHeight() + 4);
    // curCol and curRow already hold this cell, so currentChanged returns early: no cellLeft is
    // emitted and no editor opens during construction.
    setCurrentIndex(model->index(curRow, curCol));
}

CGrid::~CGrid() = default;

// Null outside the table. Code that passes curCol and curRow uses the result unchecked, so those
// two must stay inside the table.
const GridCell* CGrid::Cell(int col, int row) const
{
    if (!Contains(col, row))
        return nullptr;
    return &cells[static_cast<size_t>(col) * rowCount + row];
}

GridCell* CGrid::MutableCell(int col, int row)
{
    if (!Contains(col, row))
        return nullptr;
    return &cells[static_cast<size_t>(col) * rowCount + row];
}

QColor CGrid::DefaultTextColour() const { return palette().color(QPalette::WindowText); }
QColor CGrid::DefaultBackColour() const { return palette().color(QPalette::Base); }

// Nine tenths of the real pixel size, rounded down: 15 pixels give 135 / 10 = 13. The lower bound
// of 1 is there because a font's pixel size must be positive.
QFont CGrid::SmallFont() const
{
    QFont small = font();
    small.setPixelSize(std::max(1, QFontInfo(font()).pixelSize() * 9 / 10));
    return small;
}

int CGrid::TextHeight() const { return QFontMetrics(font()).height(); }

bool CGrid::IsNavigable(int col, int row) const
{
    const GridCell* c = Cell(col, row);
    return c && !IsFixed(col, row) && c->kind != kCellLabel && !c->covered;
}

// IsNavigable must be tested first: it is false for a cell outside the table, which keeps the null
// pointer from being read.
bool CGrid::IsEditable(int col, int row) const
{
    const GridCell* c = Cell(col, row);
    return IsNavigable(col, row) && (c->kind == kCellEdit || c->kind == kCellEditList);
}

// The cell and the type play no part: the answer is the opposite of ChecksRanges().
bool CGrid::IsCellInRange(int, int, GridValueType) const { return !ChecksRanges(); }

// Looks only at the cell named by curCol and curRow. Null when no editor is open there or the
// widget is not a line edit.
QLineEdit* CGrid::ActiveEditor() const { return qobject_cast<QLineEdit*>(indexWidget(model->index(curRow, curCol))); }

void CGrid::RepaintCell(int col, int row)
{
    // Model indexes take row before column, while the grid's own methods take column before row.
    model->CellChanged(col, row);
    viewport()->update(visualRect(model->index(row, col)));
}

// Writes the store and, for the current cell, an open editor too, so that the two do not drift
// apart.
bool CGrid::SetCellText(int col, int row, const QString& text)
{
    GridCell* c = MutableCell(col, row);
    if (!c)
        return false;
    c->text = text;
    if (col == curCol && row == curRow) {
        if (QLineEdit* editor = ActiveEditor()) {
            editor->setText(text);
            // LeaveGrid commits only a modified editor; text set by the program must not count as
            // typed.
            editor->setModified(false);
            editor->selectAll();
        }
    }
    RepaintCell(col, row);
    return true;
}

// For the current editable cell this returns what is being typed, even before it is committed.
QString CGrid::GetCellText(int col, int row) const
{
    const GridCell* c = Cell(col, row);
    if (!c)
        return {};
    if (col == curCol && row == curRow && IsEditable(col, row))
        if (QLineEdit* editor = ActiveEditor())
            return editor->text();
    return c->text;
}

// The text already in the cell is not formatted again; the new format applies from the next value
// set or committed.
bool CGrid::SetCellFormat(int col, int row, const QString& format)
{
    GridCell* c = MutableCell(col, row);
    if (!c)
        return false;
    c->format = format;
    if (col == curCol && row == curRow)
        if (auto* editor = qobject_cast<CGridEdit*>(ActiveEditor()))
            editor->SetCellFormat(format);
    return true;
}

// If the format gives no text for the value, the result is false and the cell keeps its old text.
bool CGrid::SetCellValue(int col, int row, double value)
{
    const GridCell* c = Cell(col, row);
    if (!c)
        return false;
    const std::optional<QString> text = FormatCellValue(c->format, value);
    if (!text)
        return false;
    return SetCellText(col, row, *text);
}

// In an integer or real cell the typed text is read as a number and written back in the cell's
// format; in other cells it is stored as typed.
bool CGrid::CommitCellText(int col, int row, const QString& text)
{
    const GridCell* c = Cell(col, row);
    if (!c)
        return false;
    const GridValueType type = GridValueTypeOf(c->format);
    if (type == GridValueType::Integer || type == GridValueType::Real)
        return SetCellValue(col, row, LeadingReal(text));
    return SetCellText(col, row, text);
}

// Returns 0 for a cell outside the table and for a text format, so a caller cannot tell these from
// a real zero.
double CGrid::GetCellDouble(int col, int row) const
{
    const GridCell* c = Cell(col, row);
    if (!c || GridValueTypeOf(c->format) == GridValueType::Text)
        return 0;
    return LeadingReal(GetCellText(col, row));
}

Qt::Alignment EditorAlignment(CellAlign align)
{
    switch (align) {
    case AlignCentre: return Qt::AlignHCenter;
    case AlignRight: return Qt::AlignRight;
    case AlignLeft: break;
    }
    return Qt::AlignLeft;
}

bool CGrid::SetCellAlign(int col, int row, CellAlign align)
{
    GridCell* c = MutableCell(col, row);
    if (!c || c->covered)
        return false;
    c->align = align;
    if (col == curCol && row == curRow)
        if (QLineEdit* editor = ActiveEditor())
            editor->setAlignment(EditorAlignment(align));
    RepaintCell(col, row);
    return true;
}

// The range tests rely on the numeric order of the kind constants. The background returns to the
// default, so a special colour has to be set after the kind.
bool CGrid::SetCellKind(int col, int row, int kind, int listIndex)
{
    GridCell* c = MutableCell(col, row);
    if (!c || kind < kCellEdit || kind > kCellButton)
        return false;
    // This grid has no drop-down lists.
    if (kind >= kCellEditList && kind <= kCellCycle && listIndex > 0)
        return false;
    c->kind = kind;
    c->backColour = DefaultBackColour();
    RepaintCell(col, row);
    return true;
}

QColor CGrid::SetCellTextColour(int col, int row, const QColor& colour)
{
    GridCell* c = MutableCell(col, row);
    if (!c)
        return {};
    const QColor previous = c->textColour;
    c->textColour = colour;
    RepaintCell(col, row);
    return previous;
}

bool CGrid::SetCellTextAligned(int col, int row, const QString& text, CellAlign align)
{
    // The result is ignored on purpose of the flow here: a covered cell refuses the alignment but
    // still receives the text.
    SetCellAlign(col, row, align);
    return SetCellText(col, row, text);
}

bool CGrid::SetFormattedCell(int col, int row, double value, const QString& format, CellAlign align)
{
    // The format goes first because SetCellValue formats with whatever the cell holds at that
    // moment.
    if (!SetCellFormat(col, row, format))
        return false;
    SetCellAlign(col, row, align);
    return SetCellValue(col, row, value);
}

bool CGrid::SetLabelCell(int col, int row, double value, const QString& format, CellAlign align)
{
    if (!SetCellKind(col, row, kCellLabel))
        return false;
    // SetCellKind has just reset the background, so the label colour must follow it. Its success
    // also proves that the cell exists.
    MutableCell(col, row)->backColour = palette().color(QPalette::Button);
    return SetFormattedCell(col, row, value, format, align);
}

// A text that is not among the new choices is replaced by the first one; an empty list leaves the
// text alone.
bool CGrid::SetCellChoices(int col, int row, const QStringList& choices)
{
    GridCell* c = MutableCell(col, row);
    if (!c)
        return false;
    c->choices = choices;
    if (!choices.isEmpty() && !choices.contains(c->text))
        SetCellText(col, row, choices.front());
    return true;
}

// Presses a button cell or moves a choice or cycle cell by step. False means that the cell had
// nothing to activate.
bool CGrid::ActivateCell(int step)
{
    const GridCell* c = Cell(curCol, curRow);
    if (c->kind == kCellButton) {
        emit cellButtonClicked(curCol, curRow);
        return true;
    }
    if ((c->kind != kCellChoice && c->kind != kCellCycle) || c->choices.isEmpty())
        return false;
    const auto n = c->choices.size();
    const auto index = c->choices.indexOf(c->text);
    // Wraps at both ends: with 3 choices, index 0 and step -1 give (0 - 1 + 3) % 3 = 2. A text not
    // in the list starts at the first choice going forward and at the last going back.
    const auto next = index < 0 ? (step > 0 ? 0 : n - 1) : (index + step + n) % n;
    return SetCellText(curCol, curRow, c->choices.at(next));
}

// MoveTo also returns false when the cell is already current, so that case is tested separately
// and counts as success.
bool CGrid::SetCurrentCell(int col, int row)
{
    if (!Contains(col, row))
        return false;
    return MoveTo({col, row}) || (col == curCol && row == curRow);
}

// An open editor is a descendant of the grid, so focus in the editor counts as focus in the grid.
bool CGrid::FocusWithin() const
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

void CGrid::NotifyCellLeft() { emit cellLeft(lastCell.x(), lastCell.y()); }

// The notice must go out before lastCell is overwritten: curCol and curRow already name the new
// cell, and only lastCell still knows the old one.
void CGrid::OnCurrentCellChanged()
{
    NotifyCellLeft();
    lastCell = {curCol, curRow};
    PlaceEditor();
}

// Scrolls to the current cell in any case, but opens an editor only when the focus is already
// within the grid, so a move made by the program does not pull the focus from another field.
void CGrid::PlaceEditor()
{
    editorPlacedOnce = true;
    const QModelIndex index = model->index(curRow, curCol);
    scrollTo(index);
    if (IsEditable(curCol, curRow) && FocusWithin() && !ActiveEditor()) {
        edit(index);
        if (QLineEdit* editor = ActiveEditor())
            editor->setFocus(Qt::OtherFocusReason);
    }
}

void CGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class may close the old cell's editor here, which can hand the focus back to the
    // grid. Without the flag, focusInEvent would place an editor while curCol and curRow still
    // name the old cell.
    changingCell = true;
    QTableView::currentChanged(current, previous);
    changingCell = false;
    if (!current.isValid())
        return;
    const int col = current.column();
    const int row = current.row();
    if (col == curCol && row == curRow)
        return;
    // The old cell is repainted while curCol and curRow still point to it.
    RepaintCell(curCol, curRow);
    curCol = col;
    curRow = row;
    SelectCurrentAlone();
    OnCurrentCellChanged();
}

// The corners may come in either order: (3, 1) and (1, 2) become columns 1 to 3, rows 1 to 2. Both
// corners belong to the rectangle, so a single cell has width and height 1.
void CGrid::Select(QPoint from, QPoint to, int kind)
{
    const QRect old = selection;
    selection = QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                      QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    // Stored before the early return, because a drag reads the kind even when the rectangle has
    // not changed.
    selectionKind = kind;
    if (old == selection)
        return;
    // One repaint for the union instead of one per changed cell.
    const QRect changed = old.united(selection);
    const QRect first = visualRect(model->index(changed.top(), changed.left()));
    const QRect last = visualRect(model->index(changed.bottom(), changed.right()));
    viewport()->update(first.united(last));
}

// Returns false and changes nothing for a single cell. In a larger selection, cells that are not
// editable keep their text.
bool CGrid::ClearSelectedCells()
{
    if (selection.width() * selection.height() <= 1)
        return false;
    for (int c = selection.left(); c <= selection.right(); ++c) {
        for (int r = selection.top(); r <= selection.bottom(); ++r) {
            if (IsEditable(c, r)) {
                MutableCell(c, r)->text.clear();
                model->CellChanged(c, r);
            }
        }
    }
    viewport()->update();
    return true;
}

// False covers both a cell that cannot be entered and the cell that is already current. On success
// curCol and curRow are updated by currentChanged during the setCurrentIndex call.
bool CGrid::MoveTo(QPoint cell)
{
    if (!IsNavigable(cell.x(), cell.y()) || (cell.x() == curCol && cell.y() == curRow))
        return false;
    setCurrentIndex(model->index(cell.y(), cell.x()));
    return true;
}

// Searches from the neighbour of the given cell onward, skipping cells that cannot be entered, and
// gives (-1, -1) at the edge. dc and dr must not both be zero, or the loop could stay on one cell
// for good.
QPoint CGrid::Step(int col, int row, int dc, int dr) const
{
    for (int c = col + dc, r = row + dr; c >= fixedColumns && c < columnCount && r >= fixedRows && r < rowCount;
         c += dc, r += dr) {
        if (IsNavigable(c, r))
            return {c, r};
    }
    return {-1, -1};
}

QPoint CGrid::FirstInRow(int row, bool fromLeft) const
{
    for (int i = fixedColumns; i < columnCount; ++i) {
        // Mirrors the index for the search from the right: with 1 fixed column out of 5, i = 1
        // gives column 4 and i = 4 gives column 1.
        const int c = fromLeft ? i : columnCount - 1 - (i - fixedColumns);
        if (IsNavigable(c, row))
            return {c, row};
    }
    return {-1, -1};
}

QPoint CGrid::FirstInColumn(int col, bool fromTop) const
{
    for (int i = fixedRows; i < rowCount; ++i) {
        const int r = fromTop ? i : rowCount - 1 - (i - fixedRows);
        if (IsNavigable(col, r))
            return {col, r};
    }
    return {-1, -1};
}

// Searches row by row, with the same direction inside the row, so from the end it finds the
// rightmost enterable cell of the lowest row that has one.
QPoint CGrid::FirstNavigable(bool fromStart) const
{
    for (int i = fixedRows; i < rowCount; ++i) {
        const int r = fromStart ? i : rowCount - 1 - (i - fixedRows);
        const QPoint p = FirstInRow(r, fromStart);
        if (p.x() >= 0)
            return p;
    }
    return {-1, -1};
}

// Tries the rest of the row first, then the following rows from their near end. (-1, -1) means
// that the table is finished in this direction, and HandleGridKey then leaves the grid.
QPoint CGrid::NextInReadingOrder(int col, int row, bool forward) const
{
    const QPoint inRow = Step(col, row, forward ? 1 : -1, 0);
    if (inRow.x() >= 0)
        return inRow;
    for (int r = row + (forward ? 1 : -1); r >= fixedRows && r < rowCount; r += forward ? 1 : -1) {
        const QPoint p = FirstInRow(r, forward);
        if (p.x() >= 0)
            return p;
    }
    return {-1, -1};
}

// Hands the focus to the widget after or before the grid. The flag stops focusInEvent from opening
// the editor again when the grid takes the focus for a moment.
void CGrid::LeaveGrid(bool next)
{
    changingCell = true;
    if (QLineEdit* editor = ActiveEditor()) {
        // Closing the editor below does not write its text back, so typed text has to be committed
        // first.
        if (editor->isModified())
            CommitCellText(curCol, curRow, editor->text());
        closePersistentEditor(model->index(curRow, curCol));
    }
    // The grid itself must hold the focus, so that the search for the next widget starts from it
    // and not from the editor inside it.
    setFocus(Qt::OtherFocusReason);
    changingCell = false;
    // The qualified call goes past the item view's own version of this method.
    QWidget::focusNextPrevChild(next);
}

void CGrid::CancelDialog()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->reject();
            return;
        }
    }
}

// True means the key is used up, even if nothing moved; false lets keyPressEvent go on and perhaps
// start typing with it.
bool CGrid::HandleGridKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    QPoint target(-1, -1);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool right = event->key() == Qt::Key_Right;
        // Shift with an arrow is consumed without moving the cell or widening the selection.
        if (shift && !ctrl)
            return true;
        target = ctrl ? FirstInRow(curRow, !right) : Step(curCol, curRow, right ? 1 : -1, 0);
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool down = event->key() == Qt::Key_Down;
        if (shift && !ctrl)
            return true;
        if (mods & Qt::AltModifier) {
            if (Cell(curCol, curRow)->kind == kCellChoice)
                ActivateCell(down ? 1 : -1);
            return true;
        }
        target = ctrl ? FirstInColumn(curCol, !down) : Step(curCol, curRow, 0, down ? 1 : -1);
        break;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = event->key() == Qt::Key_Home;
        if (ctrl) {
            if (home) {
                // Goes column by column, unlike FirstNavigable: the result is the topmost
                // enterable cell of the leftmost column that has one.
                for (int c = fixedColumns; c < columnCount && target.x() < 0; ++c)
                    target = FirstInColumn(c, true);
            } else {
                for (int c = columnCount - 1; c >= fixedColumns && target.x() < 0; --c)
                    target = FirstInColumn(c, false);
            }
        } else {
            target = FirstInRow(curRow, home);
        }
        break;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const bool down = event->key() == Qt::Key_PageDown;
        if (ctrl) {
            // A page is the number of columns of the current width that fit: 600 / 120 = 5, so
            // column 2 leads to column 7. Past the edge of the table no target is set and the key
            // does nothing.
            const int visible = std::max(1, viewport()->width() / std::max(1, columnWidth(curCol)));
            const int c = curCol + (down ? visible : -visible);
            if (c >= fixedColumns && c < columnCount)
                target = IsNavigable(c, curRow) ? QPoint(c, curRow) : Step(c, curRow, down ? -1 : 1, 0);
        } else {
            // Fixed rows do not count towards a page: a height of 200 with rows of 20 and 1 fixed
            // row gives 9. If the landing cell cannot be entered, the search runs back towards the
            // starting cell.
            const int visible = std::max(1, viewport()->height() / std::max(1, rowHeight(curRow)) - fixedRows);
            const int r = curRow + (down ? visible : -visible);
            if (r >= fixedRows && r < rowCount)
                target = IsNavigable(curCol, r) ? QPoint(curCol, r) : Step(curCol, r, 0, down ? -1 : 1);
        }
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (ctrl)
            return false;
        const bool forward = !shift && event->key() != Qt::Key_Backtab;
        target = NextInReadingOrder(curCol, curRow, forward);
        if (target.x() < 0) {
            LeaveGrid(forward);
            return true;
        }
        break;
    }
    case Qt::Key_Escape: CancelDialog(); return true;
    case Qt::Key_Space:
        // In an editable cell Space must return false, so that it is typed as a character.
        return !IsEditable(curCol, curRow) && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && ActivateCell(1);
    default: return false;
    }
    if (target.x() >= 0) {
        MoveTo(target);
        // Needed even when MoveTo did nothing because the target was already current: a wider
        // selection still has to shrink.
        SelectCurrentAlone();
    }
    return true;
}

bool CGrid::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Tab has to be taken here, because the base event handling would use it to change the
        // focus before keyPressEvent saw it.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::ControlModifier))
            return HandleGridKey(key);
    }
    return QTableView::event(e);
}

void CGrid::keyPressEvent(QKeyEvent* event)
{
    if (HandleGridKey(event)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).unicode() >= 32 && IsEditable(curCol, curRow)) {
        edit(model->index(curRow, curCol));
        if (QLineEdit* editor = ActiveEditor()) {
            editor->setFocus(Qt::OtherFocusReason);
            // The key that opened the editor is sent on to it; otherwise the first typed character
            // would be lost.
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QApplication::sendEvent(editor, &copy);
        }
        event->accept();
        return;
    }
    event->ignore();
}

// Tab enters at the first enterable cell and Backtab at the last. For other reasons the current
// cell stays, unless it cannot be entered.
void CGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (changingCell)
        return;
    const Qt::FocusReason reason = event->reason();
    QPoint target(-1, -1);
    if (reason == Qt::TabFocusReason)
        target = FirstNavigable(true);
    else if (reason == Qt::BacktabFocusReason)
        target = FirstNavigable(false);
    else if (!IsNavigable(curCol, curRow))
        target = FirstNavigable(true);
    // A successful move has already placed the editor through currentChanged; only without a move
    // is it placed below.
    if (target.x() >= 0 && MoveTo(target))
        return;
    PlaceEditor();
}

void CGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    QWidget* now = QApplication::focusWidget();
    // Focus passing to the cell's editor is not leaving the grid. No focus widget at all does
    // count as leaving.
    if (!(now && isAncestorOf(now)))
        NotifyCellLeft();
    viewport()->update();
}

void CGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A computed cell is only shown: a click on it neither takes the focus nor moves the cursor to another cell.
    if (index.isValid() && !IsFixed(index.column(), index.row()) && !IsNavigable(index.column(), index.row()))
        return;
    if (!FocusWithin())
        setFocus(Qt::MouseFocusReason);
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    const int col = index.column();
    const int row = index.row();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const QPoint current(curCol, curRow);
    const QPoint tableEnd(columnCount - 1, rowCount - 1);
    QPoint target(-1, -1);
    QPoint from, to;
    int kind = kSelectCells;
    if (col < fixedColumns && row < fixedRows) {
        target = FirstNavigable(true);
        from = {fixedColumns, fixedRows};
        to = tableEnd;
        kind = kSelectTable;
    } else if (col < fixedColumns) {
        const GridCell* header = Cell(col, row);
        // A header that spans rows selects them all: row 3 with a span of 2 reaches row 4.
        const int lastRow = row + (header->covered ? 0 : header->spanRows - 1);
        target = FirstInRow(row, true);
        // With Shift the rows reach from the current one to the clicked one: current row 5 and a
        // click on row 2 select 2 to 5.
        from = {fixedColumns, shift ? std::min(curRow, row) : row};
        to = {columnCount - 1, shift ? std::max(curRow, lastRow) : lastRow};
        kind = kSelectRows;
    } else if (row < fixedRows) {
        const GridCell* header = Cell(col, row);
        const int lastCol = col + (header->covered ? 0 : header->spanCols - 1);
        target = FirstInColumn(col, true);
        from = {shift ? std::min(curCol, col) : col, fixedRows};
        to = {shift ? std::max(curCol, lastCol) : lastCol, rowCount - 1};
        kind = kSelectColumns;
    } else if (IsNavigable(col, row)) {
        target = {col, row};
        from = shift ? current : target;
        to = target;
    } else {
        return;
    }
    // With Shift the current cell stays where it is and serves as the fixed end of the selection.
    // The move precedes Select because currentChanged calls SelectCurrentAlone.
    if (!shift && target.x() >= 0)
        MoveTo(target);
    Select(from, to, kind);
    // A click on a header may also move to a button cell, but only a click on the button itself
    // presses it.
    if (!shift && target == QPoint(col, row) && Cell(col, row)->kind == kCellButton)
        ActivateCell(1);
    dragAnchor = shift ? current : QPoint(col, row);
    dragging = true;
    // A click on the cell that is already current causes no move, so its editor has to be opened
    // here.
    PlaceEditor();
}

QPoint CGrid::CellAtForDrag(QPoint position) const
{
    const QRect area = viewport()->rect();
    const QPoint inside(std::clamp(position.x(), 0, std::max(0, area.width() - 1)),
                        std::clamp(position.y(), 0, std::max(0, area.height() - 1)));
    // Both lookups give -1 in the empty area past the last column or row; the drag then counts as
    // being on the last one.
    int col = columnAt(inside.x());
    int row = rowAt(inside.y());
    if (col < 0)
        col = columnCount - 1;
    if (row < 0)
        row = rowCount - 1;
    // Beyond the visible part the next cell past the edge is the target.
    if (position.x() >= area.width())
        ++col;
    else if (position.x() < 0)
        --col;
    if (position.y() >= area.height())
        ++row;
    else if (position.y() < 0)
        --row;
    return {std::clamp(col, fixedColumns, columnCount - 1), std::clamp(row, fixedRows, rowCount - 1)};
}

void CGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint cell = CellAtForDrag(event->position().toPoint());
    // Starts from the present rectangle, so a row selection keeps its full width and a column
    // selection its full height; a whole-table selection changes in neither direction.
    QPoint from = selection.topLeft();
    QPoint to = selection.bottomRight();
    if (selectionKind == kSelectCells || selectionKind == kSelectColumns) {
        from.setX(std::min(dragAnchor.x(), cell.x()));
        to.setX(std::max(dragAnchor.x(), cell.x()));
    }
    if (selectionKind == kSelectCells || selectionKind == kSelectRows) {
        from.setY(std::min(dragAnchor.y(), cell.y()));
        to.setY(std::max(dragAnchor.y(), cell.y()));
    }
    Select(from, to, selectionKind);
    scrollTo(model->index(cell.y(), cell.x()));
}

void CGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging = false;
}

// The second press of a double click arrives here instead of in mousePressEvent. The cell must
// already be current, which the first press normally sees to.
void CGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == curCol && index.row() == curRow &&
        Cell(curCol, curRow)->kind == kCellCycle)
        ActivateCell(1);
}

void CGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // Runs only if no editor placement came before the show. It goes through OnCurrentCellChanged,
    // so cellLeft is also emitted once for the starting cell.
    if (!editorPlacedOnce)
        OnCurrentCellChanged();
}

}  // namespace ambo::app
