// SPDX-License-Identifier: MIT
// CDesignView: the main window's picture of the design: its section to scale and its checks as bars,
// recalculated on every change of the design and, while an input dialog is open, of its working copy.
#pragma once

#include "app/design_view/check_bars.h"
#include "app/design_view/live_trial.h"

#include <QWidget>

#include <memory>

namespace ambo::app {

class CMainFrame;

class CDesignView : public QWidget {
    Q_OBJECT
public:
    explicit CDesignView(CMainFrame* frame, QWidget* parent = nullptr);

    // Shows the document's design (after any change of it, and when a dialog's preview ends).
    void ShowDocument();
    // Shows a design that is not the document's: an input dialog's working copy.
    void ShowPreview(const DesignData& design);

    // What the view shows once the newest request is calculated (Wait first).
    void Wait() { trial.Wait(); }
    const TrialOutcome* Outcome() const { return outcome.get(); }
    const std::vector<Check>& Checks() const;
    // The text above the bars: the governing check, the refusal or error, or the hint for an empty design.
    QString Headline() const;
    // Whether the view says "試算": it shows a design the calculate command has not confirmed.
    bool IsTrial() const;
    // The command a click on a check's bar runs.
    void ClickCheck(int index);
    QRect BarRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnReady(std::shared_ptr<const TrialOutcome> result);
    void Relayout();
    QFont HeadlineFont() const;

    CMainFrame* frame;
    LiveTrial trial;
    std::shared_ptr<const TrialOutcome> outcome;
    CheckBars bars;
    QRectF sectionArea, barsArea;
};

}  // namespace ambo::app
