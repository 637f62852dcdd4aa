// SPDX-License-Identifier: MIT
// Checked printf-style formatting and C-library style reading of the entry fields' numbers, both with "."
// whatever the locale.
#include "app/controls/num_format.h"

#include "core/numeric/number_text.h"

#include <QRegularExpression>

namespace ambo::app {

namespace {

// Checks a format against an anchored pattern before handing it to FormatC, so the conversion
// matches the argument that goes with it: an int for d, a double for f or lf. Any other format
// gives an empty string. Reading is left to the core's number functions, which get the text as
// UTF-8.
bool Matches(const QString& format, const char* pattern)
{
    const QRegularExpression re(QString::fromLatin1(pattern));
    return re.match(format).hasMatch();
}

}  // namespace

// "%d" and "%05d" pass; "%123d", "%-5d" and "%d mm" do not.
bool IsIntFormat(const QString& format) { return Matches(format, R"(^%[0-9]{0,2}d$)"); }

// Accepts "%f", "%8.3f" and "%.2lf"; a point needs one or two digits behind it, so "%8.f" fails.
bool IsRealFormat(const QString& format) { return Matches(format, R"(^%[0-9]{0,2}(\.[0-9]{1,2})?l?f$)"); }

QString FormatInt(const QString& format, int value)
{
    if (!IsIntFormat(format))
        return {};
    return QString::fromStdString(FormatC(format.toLatin1().constData(), value));
}

QString FormatReal(const QString& format, double value)
{
    if (!IsRealFormat(format))
        return {};
    return QString::fromStdString(FormatC(format.toLatin1().constData(), value));
}

QString TrimLeading(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

int LeadingInt(const QString& text) { return ambo::LeadingInt(text.toStdString()); }

double LeadingReal(const QString& text) { return ambo::LeadingReal(text.toStdString()); }

}  // namespace ambo::app
