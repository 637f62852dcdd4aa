// SPDX-License-Identifier: MIT
// The viewer's settings ("lumo.ini" beside the report): page margins, default font and font substitutes.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace lumo {

struct ViewerSettings {
    // Page margins in millimetres. The footer with the page number sits in the bottom margin.
    double marginTopMm = 25.0;
    double marginBottomMm = 20.0;
    double marginLeftMm = 25.0;
    double marginRightMm = 20.0;
    double footerMm = 10.0;  // from the bottom edge of the page to the footer's baseline
    double headerMm = 12.0;  // from the top edge of the page to the running header's baseline
    // Font of records that state none, and of the footer; headings that state none use the title font.
    QString defaultFace = QStringLiteral("ＭＳ 明朝");
    double defaultPointSize = 10.0;
    QString titleFace = QStringLiteral("ＭＳ ゴシック");
    double titlePointSize = 10.0;
    int defaultLeading = 5;  // in leading units
    // Millimetres per unit of a record's left margin; 0 means the half-width character width of its font.
    double leftMarginUnitMm = 0.0;
    // Millimetres per unit of external leading.
    double leadingUnitMm = 25.4 / 72.0;
    bool pageNumbers = true;
    // "%1" is replaced by the page number, "%2" by the number of numbered pages.
    QString pageNumberFormat = QStringLiteral("%1 / %2");
    // A cover page before the contents, and the design's file name at the top of every later page.
    bool coverPage = true;
    bool runningHeader = true;
    double headerPointSize = 8.0;
    // Font names of the report mapped to installed fonts.
    QHash<QString, QString> substitutes;

    // What the report driver records about the report beside it (section [Report]): the design file the
    // report was written from and the wall type. Empty when the report came without them.
    QString designPath;
    QString wallType;

    ViewerSettings();
};

// Reads the settings file; keys it lacks keep their defaults. A missing or unreadable file gives the
// defaults. The file may be UTF-8 or code page 932.
ViewerSettings LoadSettings(const QString& path);

// The installed family for a font name of the report.
QString ResolveFamily(const ViewerSettings& settings, const QString& face);

}  // namespace lumo
