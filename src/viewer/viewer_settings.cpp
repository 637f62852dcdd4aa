// SPDX-License-Identifier: MIT
// The viewer's settings ("lumo.ini" beside the report): page margins, default font and font substitutes.
#include "viewer/viewer_settings.h"

#include <QFile>
#include <algorithm>
#include <string>

#include "core/text/cp932.h"

namespace lumo {

// Reads an INI text into ViewerSettings and maps the report's font names to installed families.
// LoadSettings starts from the defaults, including the substitutes entered here, and overwrites
// only what the file states in usable form, so callers get a complete set even from a damaged
// file. ResolveFamily looks names up in the merged substitutes, where an entry from the file
// replaces a built-in one of the same name.
ViewerSettings::ViewerSettings()
{
    substitutes.insert(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    substitutes.insert(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    substitutes.insert(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
    substitutes.insert(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
}

namespace {

// Text that is not a number keeps the fallback, while a number out of range moves to the nearer
// limit: a top margin of "abc" stays 25, and 150 becomes 100.
double Clamped(const QString& value, double fallback, double low, double high)
{
    bool ok = false;
    double v = value.toDouble(&ok);
    return ok ? std::clamp(v, low, high) : fallback;
}

}  // namespace

ViewerSettings LoadSettings(const QString& path)
{
    ViewerSettings s;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return s;
    // At most 1 MiB is read; anything after that is ignored.
    const QByteArray bytes = file.read(1 << 20);
    const std::string raw(bytes.constData(), static_cast<size_t>(bytes.size()));
    QString text;
    // Decoding invalid UTF-8 leaves replacement characters, and these mark the file as code page
    // 932. Plain ASCII reads the same either way.
    if (auto utf8 = QString::fromUtf8(bytes); !utf8.contains(QChar::ReplacementCharacter))
        text = utf8;
    else
        text = QString::fromStdString(ambo::FromCp932Lossy(raw));

    QString section;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of Windows line ends, without which the test
        // for "]" would fail.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them. Lines without one or
        // with nothing before it are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString lower = key.toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (section == QLatin1String("page")) {
            if (lower == QLatin1String("margintop"))
                s.marginTopMm = Clamped(value, s.marginTopMm, 0, 100);
            if (lower == QLatin1String("marginbottom"))
                s.marginBottomMm = Clamped(value, s.marginBottomMm, 0, 100);
            if (lower == QLatin1String("marginleft"))
                s.marginLeftMm = Clamped(value, s.marginLeftMm, 0, 80);
            if (lower == QLatin1String("marginright"))
                s.marginRightMm = Clamped(value, s.marginRightMm, 0, 80);
            if (lower == QLatin1String("footer"))
                s.footerMm = Clamped(value, s.footerMm, 0, 100);
            if (lower == QLatin1String("header"))
                s.headerMm = Clamped(value, s.headerMm, 0, 100);
            // A format without "%1" is ignored, as the page number would have no place in it.
            if (lower == QLatin1String("pagenumber") && value.contains(QLatin1String("%1")))
                s.pageNumberFormat = value;
        } else if (section == QLatin1String("fonts")) {
            if (lower == QLatin1String("text") && !value.isEmpty())
                s.defaultFace = value;
            if (lower == QLatin1String("textsize"))
                s.defaultPointSize = Clamped(value, s.defaultPointSize, 4, 72);
            if (lower == QLatin1String("title") && !value.isEmpty())
                s.titleFace = value;
            if (lower == QLatin1String("titlesize"))
                s.titlePointSize = Clamped(value, s.titlePointSize, 4, 72);
            // The fraction is cut off, not rounded: 5.9 gives 5.
            if (lower == QLatin1String("externalleading"))
                s.defaultLeading = static_cast<int>(Clamped(value, s.defaultLeading, 0, 72));
        } else if (section == QLatin1String("layout")) {
            if (lower == QLatin1String("leftmarginunit"))
                s.leftMarginUnitMm = Clamped(value, s.leftMarginUnitMm, 0, 20);
            if (lower == QLatin1String("externalleadingunit"))
                s.leadingUnitMm = Clamped(value, s.leadingUnitMm, 0, 5);
            // Anything but "0" switches this on, even an empty value or "false"; the two switches
            // below work alike.
            if (lower == QLatin1String("pagenumbers"))
                s.pageNumbers = value != QLatin1String("0");
            if (lower == QLatin1String("coverpage"))
                s.coverPage = value != QLatin1String("0");
            if (lower == QLatin1String("runningheader"))
                s.runningHeader = value != QLatin1String("0");
            if (lower == QLatin1String("headersize"))
                s.headerPointSize = Clamped(value, s.headerPointSize, 4, 72);
        } else if (section == QLatin1String("report")) {
            if (lower == QLatin1String("design"))
                s.designPath = value;
            if (lower == QLatin1String("walltype"))
                s.wallType = value;
        } else if (section == QLatin1String("substitutes")) {
            // The key keeps its case here, unlike the lowercased ones above, because the hash
            // compares font names exactly.
            if (!value.isEmpty())
                s.substitutes.insert(key, value);
        }
    }
    return s;
}

QString ResolveFamily(const ViewerSettings& settings, const QString& face)
{
    const QString name = face.isEmpty() ? settings.defaultFace : face;
    // One step only: a substitute is not looked up again, and a name without one is returned
    // unchanged. The default face goes through the table too, so an empty face normally ends as
    // IPAMincho.
    return settings.substitutes.value(name, name);
}

}  // namespace lumo
