// SPDX-License-Identifier: MIT
// The design view: the headline, the "試算" mark, the section on the left and the bars on the right.
#include "app/design_view/design_view.h"

#include "app/design_view/section_drawing.h"
#include "app/shell/ambo_doc.h"
#include "app/shell/commands.h"
#include "app/shell/main_frame.h"
#include "core/store/design_snapshot.h"
#include "core/store/stores.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace ambo::app {

namespace {

constexpr int kMargin = 12;
// The least room the section is drawn in.
constexpr double kSectionWidth = 320, kSectionHeight = 300;
// Checks() returns a reference and the bars keep its address, so the empty list has to outlive
// both calls; a temporary would not.
const std::vector<Check> kNoChecks;

const QColor kTrialMark(200, 110, 0);

}  // namespace

CDesignView::CDesignView(CMainFrame* mainFrame, QWidget* parent) : QWidget(parent), frame(mainFrame)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // Without tracking, move events arrive only while a button is held, and hovering would show
    // neither the hand cursor nor the tooltip.
    setMouseTracking(true);
    connect(&trial, &LiveTrial::ready, this, &CDesignView::OnReady);
    connect(frame->Document(), &CAmboDoc::stateChanged, this, &CDesignView::ShowDocument);
    ShowDocument();
}

// This only queues a calculation. The view keeps its earlier outcome until LiveTrial emits ready
// and OnReady swaps in the new one.
void CDesignView::ShowDocument() { trial.Request(TheStores().design, frame->ProgramFolder()); }

void CDesignView::ShowPreview(const DesignData& design) { trial.Request(design, frame->ProgramFolder()); }

const std::vector<Check>& CDesignView::Checks() const { return outcome ? outcome->trial.checks : kNoChecks; }

QString CDesignView::Headline() const
{
    if (!outcome)
        return {};
    // The missing height is tested before Done(), so an empty design gets this hint instead of the
    // trial's message.
    if (outcome->trial.status == CalculateOutcome::Status::MissingHeight)
        return QStringLiteral("形状寸法を入力すると、断面と照査結果をここに表示します。");
    if (!outcome->trial.Done())
        return QString::fromStdString(outcome->trial.message);
    return GoverningText(outcome->trial.checks);
}

bool CDesignView::IsTrial() const
{
    if (!outcome || !outcome->trial.Done())
        return false;
    // The figures count as confirmed only if the document is calculated and the design shown has
    // the stored inputs. A dialog's preview with a changed field therefore is a trial even over a
    // calculated document.
    return !frame->Document()->IsCalculated() || InputsDiffer(TheStores().design, outcome->design);
}

void CDesignView::ClickCheck(int index)
{
    const std::vector<Check>& checks = Checks();
    // A click beside the bars arrives here as -1 from CheckAt and is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= checks.size())
        return;
    frame->RunCommand(CommandOfCheck(checks[static_cast<std::size_t>(index)]));
}

QRect CDesignView::BarRect(int index) const { return bars.BarBox(index).toAlignedRect(); }

void CDesignView::OnReady(std::shared_ptr<const TrialOutcome> result)
{
    // The assignment may free the checks that bars still points to, so Relayout has to follow at
    // once, before anything paints or asks for a bar.
    outcome = std::move(result);
    Relayout();
    update();
}

QFont CDesignView::HeadlineFont() const
{
    QFont headline = font();
    headline.setBold(true);
    headline.setPointSizeF(font().pointSizeF() * 1.2);
    return headline;
}

void CDesignView::Relayout()
{
    const std::vector<Check>& checks = Checks();
    // The factor 1.3 is the one paintEvent uses for the headline's box; change both together, or
    // the headline and the content below it overlap or drift apart.
    const double top = kMargin + QFontMetricsF(HeadlineFont()).height() * 1.3 + 8;
    const double inner = width() - 2.0 * kMargin;
    if (checks.empty()) {
        sectionArea = QRectF(kMargin, top, inner, height() - top - kMargin);
        barsArea = {};
        // Laying out the empty list drops the boxes and the pointer of the previous outcome, which
        // would otherwise still be painted and clicked.
        bars.Layout(checks, barsArea, font());
        setMinimumSize(0, 0);
        return;
    }
    // Side by side when both fit, else the section above the bars; the scroll area shows what does not fit.
    const double needed = CheckBars::NeededWidth(checks, font());
    // With needed = 400, the two fit side by side from an inner width of 320 + 12 + 400 = 732.
    if (inner >= kSectionWidth + kMargin + needed) {
        // Room for the groups' own column where the section keeps its least width.
        const double grouped = CheckBars::NeededWidth(checks, font(), true);
        // The bars take half the width, or more if the group column needs it, but never the
        // section's least width. For needed 400 and grouped 430, inner 900 gives max(430, 450) =
        // 450, while inner 740 is held to 740 - 332 = 408 and the groups move to their own lines.
        // The condition above keeps clamp's lower bound from exceeding its upper one.
        const double barsWidth = std::clamp(std::max(grouped, inner * 0.5), needed, inner - kSectionWidth - kMargin);
        barsArea = QRectF(width() - kMargin - barsWidth, top, barsWidth, height() - top - kMargin);
        sectionArea = QRectF(kMargin, top, inner - barsWidth - kMargin, height() - top - kMargin);
    } else {
        sectionArea = QRectF(kMargin, top, inner, kSectionHeight);
        // Height 0 is enough, as Layout reads only the area's position and width and reports the
        // height it used through Height().
        barsArea = QRectF(kMargin, sectionArea.bottom() + kMargin, inner, 0);
    }
    bars.Layout(checks, barsArea, font());
    // The least width is that of the bars alone, even side by side, so that the view can still be
    // narrowed into the stacked arrangement.
    setMinimumSize(static_cast<int>(needed) + 2 * kMargin,
                   static_cast<int>(std::max(barsArea.top() + bars.Height(), sectionArea.top() + kSectionHeight)) +
                       kMargin);
}

void CDesignView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void CDesignView::paintEvent(QPaintEvent*)
{
    if (!outcome)
        return;
    QPainter painter(this);
    const Trial& t = outcome->trial;
    const DesignData& design = outcome->design;
    const QFont headlineFont = HeadlineFont();
    const QFontMetricsF hm(headlineFont);
    const QRectF headline(kMargin, kMargin, width() - 2 * kMargin, hm.height() * 1.3);

    // The hint stands alone in the middle of the widget; neither bars nor section are painted
    // without a height.
    if (t.status == CalculateOutcome::Status::MissingHeight) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, Headline());
        return;
    }

    QRectF text = headline;
    painter.setFont(headlineFont);
    if (IsTrial()) {
        // A small mark in the corner, before the headline (a narrow window scrolls its right side away): these
        // figures come from a trial, not from the calculate command.
        const QString mark = QStringLiteral("試算");
        const double w = hm.horizontalAdvance(mark) + 16;
        const QRectF box(kMargin, kMargin, w, hm.height() + 6);
        painter.setPen(QPen(kTrialMark, 1.5));
        painter.setBrush(QColor(255, 244, 224));
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(kTrialMark);
        painter.drawText(box, Qt::AlignCenter, mark);
        painter.setBrush(Qt::NoBrush);
        text.setLeft(box.right() + 10);
    }
    const Check* governing = GoverningCheck(t.checks);
    // Red marks a trial that did not finish as well as a failing governing check; with no checks
    // at all the text stays dark.
    painter.setPen(!t.Done() || (governing && !governing->passes) ? kBarFails : QColor(30, 30, 30));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, Headline());
    painter.setFont(font());

    bars.Paint(painter);
    // The results are read only after a finished trial, and only for a wall that is not U-type, as
    // DrawSection draws no reaction for a U.
    const std::optional<GroundReaction> reaction =
        t.Done() && !IsUType(design) ? GoverningReaction(*outcome->results, t.checks) : std::nullopt;
    DrawSection(painter, sectionArea, design, reaction);
}

void CDesignView::mouseMoveEvent(QMouseEvent* event)
{
    const int index = bars.CheckAt(event->position());
    setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (index >= 0) {
        // The index fits Checks() because the bars are laid out anew whenever the outcome changes.
        const Check& check = Checks()[static_cast<std::size_t>(index)];
        // Asking the same function as the click keeps the dialog named in the tooltip and the one
        // that opens the same.
        const bool spec = CommandOfCheck(check) == kCmdInputSpec;
        QToolTip::showText(
            event->globalPosition().toPoint(),
            QStringLiteral("%1\nクリックで「%2」を開きます。")
                .arg(QString::fromStdString(check.name), spec ? QStringLiteral("諸元") : QStringLiteral("形状寸法")),
            this);
    } else {
        QToolTip::hideText();
    }
}

void CDesignView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ClickCheck(bars.CheckAt(event->position()));
}

}  // namespace ambo::app
