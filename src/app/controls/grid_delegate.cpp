// SPDX-License-Identifier: MIT
// Painting the grid's cells and driving its in-cell editor.
#include "app/controls/grid_delegate.h"

#include "app/controls/grid.h"
#include "app/controls/grid_edit.h"
#include "app/controls/grid_format.h"
#include "app/controls/script_markup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace ambo::app {

namespace {

// Draws the grid's cells and runs the editor that opens inside one. Text and colours are read
// straight from the grid's cell store, while an edited text goes back through the model's setData.
// The view calls createEditor, then setEditorData, and setModelData on a commit. Key presses in
// the editor reach eventFilter first, which either leaves them to the editor or commits the text
// and hands the key to the grid.
const QColor kScrollLineColour(126, 126, 126);

// Where a line of this width starts in the cell.
int TextLeft(const QRect& rect, int width, CellAlign align)
{
    // In a cell with left 0 and width 50, right() is 49, so a text 20 wide starts at 3, 15 or 26
    // for left, centre or right. A centred or right-aligned text wider than the cell starts
    // outside it and relies on the clip set in paint.
    switch (align) {
    case AlignCentre: return rect.left() + (rect.width() - width) / 2;
    case AlignRight: return rect.right() - width - 3;
    case AlignLeft: break;
    }
    return rect.left() + 3;
}

}  // namespace

GridDelegate::GridDelegate(CGrid* owner) : QStyledItemDelegate(owner), grid(owner) {}

// Centres the block of lines vertically, then aligns each line by itself: two lines of 14 in a
// height of 40 start 6 below the top. A line's runs are measured before any is drawn, because its
// start depends on the total width in both fonts.
void GridDelegate::PaintFixedText(QPainter* painter, const QRect& rect, const QString& text, CellAlign align) const
{
    const QFont normal = grid->font();
    const QFont small = grid->SmallFont();
    const QFontMetrics nm(normal);
    const QFontMetrics sm(small);
    const int lineHeight = grid->TextHeight();
    const QStringList lines = text.split(QLatin1Char('\n'));
    int top = rect.top() + (rect.height() - static_cast<int>(lines.size()) * lineHeight) / 2;
    for (const QString& line : lines) {
        const std::vector<CellRun> runs = ParseCellMarkup(line);
        int width = 0;
        for (const CellRun& run : runs)
            width += run.mode == ScriptMode::Normal ? nm.horizontalAdvance(run.text) : sm.horizontalAdvance(run.text);
        int x = TextLeft(rect, width, align);
        for (const CellRun& run : runs) {
            if (run.mode == ScriptMode::Normal) {
                painter->setFont(normal);
                painter->drawText(x, top + nm.ascent(), run.text);
                x += nm.horizontalAdvance(run.text);
            } else if (run.mode == ScriptMode::Subscript) {
                painter->setFont(small);
                // drawText takes the baseline. A subscript sits on one near the bottom of the
                // line, while a superscript hangs from the line's top by the small font's ascent.
                painter->drawText(x, top + lineHeight - nm.descent(), run.text);
                x += sm.horizontalAdvance(run.text);
            } else {
                painter->setFont(small);
                painter->drawText(x, top + sm.ascent(), run.text);
                x += sm.horizontalAdvance(run.text);
            }
        }
        top += lineHeight;
    }
    painter->setFont(normal);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = index.row();
    const GridCell* cell = grid->Cell(col, row);
    // Leaves before save(), so that save and restore stay paired.
    if (!cell)
        return;
    painter->save();
    const QRect rect = option.rect;
    const bool fixed = grid->IsFixed(col, row);
    const QColor buttonFace = grid->palette().color(QPalette::Button);
    const QColor windowText = grid->palette().color(QPalette::WindowText);
    painter->fillRect(rect, fixed ? buttonFace : cell->backColour);
    // Keeps long text out of the neighbouring cells; restore() brings back the painter's earlier
    // clip.
    painter->setClipRect(rect);
    if (fixed) {
        painter->setPen(windowText);
        PaintFixedText(painter, rect, cell->text, cell->align);
    } else {
        QColor colour = cell->textColour;
        const bool editable = cell->kind == kCellEdit || cell->kind == kCellEditList;
        // The check reads the cell's stored text at each paint, so red comes and goes with the
        // value and textColour itself is never overwritten.
        if (grid->ChecksRanges() && editable && !grid->IsCellInRange(col, row, GridValueTypeOf(cell->format)))
            colour = QColor(255, 0, 0);
        const bool chosen = cell->kind == kCellChoice || cell->kind == kCellCycle || cell->kind == kCellButton;
        // The highlight covers the background already filled, so it must come before the text. It
        // shows only while the focus is in the grid.
        if (chosen && grid->GetCurrentCell() == QPoint(col, row) && grid->FocusWithin()) {
            painter->fillRect(rect, grid->palette().color(QPalette::Highlight));
            colour = grid->palette().color(QPalette::HighlightedText);
        }
        painter->setPen(colour);
        painter->setFont(grid->font());
        const QFontMetrics fm(grid->font());
        const int width = fm.horizontalAdvance(cell->text);
        const int x = TextLeft(rect, width, cell->align);
        const int y = rect.top() + (rect.height() - fm.height()) / 2 + fm.ascent();
        painter->drawText(x, y, cell->text);
        if ((option.state & QStyle::State_HasFocus) && grid->FocusWithin()) {
            QPen dotted(windowText, 1, Qt::DotLine);
            painter->setPen(dotted);
            // drawRect's outline reaches one pixel past the rectangle's right and bottom, so the
            // larger inset there keeps the dots off the grid lines.
            painter->drawRect(rect.adjusted(1, 1, -3, -3));
        }
    }
    // Drawn last, over text and highlight. A cell supplies its right and bottom lines; only column
    // 0 and row 0 add the left and top ones, which no neighbour would draw.
    painter->setPen(fixed ? windowText : kScrollLineColour);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (col == 0)
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
    if (row == 0)
        painter->drawLine(rect.topLeft(), rect.topRight());
    painter->restore();
}

// The index must name a cell of the grid, since the cell is used without a check. Format and
// position are handed over here; the text follows in setEditorData.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new CGridEdit(parent);
    editor->setFont(grid->font());
    const GridCell* cell = grid->Cell(index.column(), index.row());
    editor->setAlignment(EditorAlignment(cell->align));
    editor->SetCellFormat(cell->format);
    editor->cellCol = index.column();
    editor->cellRow = index.row();
    return editor;
}

void GridDelegate::setEditorData(QWidget* widget, const QModelIndex& index) const
{
    auto* editor = static_cast<CGridEdit*>(widget);
    const GridCell* cell = grid->Cell(index.column(), index.row());
    editor->setText(cell->text);
    editor->setModified(false);
    // Selects backwards from the end, so the caret lands at 0 with everything selected: for "12.5"
    // the call is (4, -4). The first typed character then replaces the old value.
    editor->setSelection(static_cast<int>(cell->text.size()), -static_cast<int>(cell->text.size()));
}

void GridDelegate::setModelData(QWidget* widget, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* editor = static_cast<CGridEdit*>(widget);
    // An editor that was only opened writes nothing back, so the stored text is not run through
    // the commit again.
    if (!editor->isModified() || !grid->IsEditable(index.column(), index.row()))
        return;
    model->setData(index, editor->text(), Qt::EditRole);
    editor->setModified(false);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int h = grid->TextHeight() + 2;
    QRect r = option.rect.adjusted(1, 0, -2, 0);
    // setTop moves only the top edge and so changes the height; setHeight has to follow. With a
    // text height of 14 in a cell 24 high, the editor is 16 high and starts 4 down.
    r.setTop(option.rect.top() + (option.rect.height() - h) / 2);
    r.setHeight(h);
    editor->setGeometry(r);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<CGridEdit*>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        const bool ctrl = mods & Qt::ControlModifier;
        bool toGrid = false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: toGrid = true; break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (ctrl) {
                toGrid = true;
            } else if (!(mods & Qt::ShiftModifier) && !editor->hasSelectedText()) {
                // A plain arrow leaves the cell only at the text's edge: in "123", Left at caret 0
                // and Right at caret 3. With Shift or a selection it stays in the editor.
                const int pos = editor->cursorPosition();
                toGrid = key->key() == Qt::Key_Left ? pos == 0 : pos == editor->text().size();
            }
            break;
        case Qt::Key_Home:
        case Qt::Key_End: toGrid = ctrl; break;
        // Also applies to an empty editor, where both strings are empty. The key is not consumed
        // here.
        case Qt::Key_Delete:
            // The editor then deletes its own selected text as usual.
            if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier)) && editor->selectedText() == editor->text())
                grid->ClearSelectedCells();
            break;
        default: break;
        }
        if (toGrid) {
            // The commit must precede the grid's handling, which may move to another cell. Escape
            // skips it, so the typed text is not stored by this path.
            if (key->key() != Qt::Key_Escape && editor->isModified())
                emit const_cast<GridDelegate*>(this)->commitData(editor);
            grid->HandleGridKey(key);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // The base class handles the focus change first, so its commit comes before the cell-left
        // notification. Focus moving to the grid or a child of it does not count as leaving; no
        // focus widget at all does.
        const bool result = QStyledItemDelegate::eventFilter(object, event);
        QWidget* now = QApplication::focusWidget();
        if (now != grid && !(now && grid->isAncestorOf(now)))
            grid->NotifyCellLeft();
        return result;
    }
    // Bypasses the base class, which would claim Escape here.
    if (event->type() == QEvent::ShortcutOverride)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace ambo::app
