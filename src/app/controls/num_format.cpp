// SPDX-License-Identifier: MIT
// Checked printf-style formatting and C-library style reading of the entry fields' numbers.
#include "app/controls/num_format.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace ambo::app {

namespace {

bool Matches(const QString& format, const char* pattern)
{
    const QRegularExpression re(QString::fromLatin1(pattern));
    return re.match(format).hasMatch();
}

}  // namespace

bool IsIntFormat(const QString& format) { return Matches(format, R"(^%[0-9]{0,2}d$)"); }

bool IsRealFormat(const QString& format) { return Matches(format, R"(^%[0-9]{0,2}(\.[0-9]{1,2})?l?f$)"); }

QString FormatInt(const QString& format, int value)
{
    if (!IsIntFormat(format))
        return {};
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format.toLatin1().constData(), value);
    return QString::fromLatin1(buffer);
}

QString FormatReal(const QString& format, double value)
{
    if (!IsRealFormat(format))
        return {};
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format.toLatin1().constData(), value);
    return QString::fromLatin1(buffer);
}

QString TrimLeading(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

int LeadingInt(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const long v = std::strtol(bytes.constData(), nullptr, 10);
    if (v > 2147483647L)
        return 2147483647;
    if (v < -2147483647L - 1)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

double LeadingReal(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::strtod(bytes.constData(), nullptr);
}

}  // namespace ambo::app
