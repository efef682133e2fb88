/*
 * Turns a source's raw dates, counts and status into display text and colours. The functions keep
 * no state: those that need wording fetch the current localisation table at each call, and missing
 * data gives a placeholder, an empty optional or a neutral colour.
 */
#include "features/sources/domain/source_status_format.h"

#include "core/l10n/app_texts.h"
#include "features/sources/domain/link_validation.h"

#include <QLocale>

#include <cmath>

namespace SourceStatusFormat {
namespace {

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

} // namespace

QString formatLocalizedDate(const QDateTime &date)
{
    const QLocale locale(texts().localeName());
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A short pattern such as dd/MM/yy becomes dd/MM/yyyy. The test comes first because replacing
    // "yy" inside "yyyy" would double it to eight letters.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date.toLocalTime().date(), format);
}

QString formatRelativeDate(const QDateTime &date, const QDateTime &now)
{
    // A date later than `now` counts as zero seconds and reads as just now, never as a negative
    // age.
    const qint64 seconds = std::max<qint64>(0, date.secsTo(now));
    const AppLocalizations &t = texts();
    if (seconds < 60)
        return t.sourceJustNow();
    if (seconds < 3600)
        return t.sourceMinutesAgo(static_cast<int>(seconds / 60));
    if (seconds < 24 * 3600)
        return t.sourceHoursAgo(static_cast<int>(seconds / 3600));
    // Whole days are cut, not rounded: 6 days and 23 hours still reads as 6 days, and the seventh
    // full day switches to the date.
    const qint64 days = seconds / (24 * 3600);
    if (days <= 6)
        return t.sourceDaysAgo(static_cast<int>(days));
    return formatLocalizedDate(date);
}

QString formatCounts(qint64 live, qint64 movies, qint64 series)
{
    return QStringLiteral("%1 - %2 - %3").arg(live).arg(movies).arg(series);
}

std::optional<QString> formatConnections(const XtreamAccountInfo &info)
{
    if (!info.maxConnections && !info.activeConnections)
        return std::nullopt;
    // A missing active count reads as 0 and a missing maximum as a dash, so a maximum of 2 alone
    // gives "0 / 2".
    return QString::number(info.activeConnections.value_or(0)) + QStringLiteral(" / ")
        + (info.maxConnections ? QString::number(*info.maxConnections) : QStringLiteral("-"));
}

QColor statusColor(const QString &status)
{
    const QString lower = status.toLower();
    // "inactive" holds "active": it is tested first so that it never reads as healthy.
    if (lower.contains(QLatin1String("inactiv")) || lower.contains(QLatin1String("inactif")))
        return SourceColors::amber;
    if (lower.contains(QLatin1String("active")) || lower.contains(QLatin1String("actif")))
        return SourceColors::green;
    if (lower.contains(QLatin1String("expired")) || lower.contains(QString::fromUtf8("expiré")) || lower.contains(QLatin1String("banned"))
        || lower.contains(QLatin1String("banni")))
        return SourceColors::red;
    return SourceColors::amber;
}

QString formatCoverage(qint64 total, qint64 matched)
{
    if (total < 1)
        return texts().sourceNotAvailable();
    const double percent = static_cast<double>(matched) / static_cast<double>(total) * 100.0;
    return texts().sourceTmdbCoverage(static_cast<int>(std::round(percent)));
}

QColor coverageColor(qint64 total, qint64 matched)
{
    if (total < 1)
        return SourceColors::grey;
    // Compared unrounded: 846 of 1000 gives 84.6 and stays amber.
    const double percent = static_cast<double>(matched) / static_cast<double>(total) * 100.0;
    if (percent >= 85)
        return SourceColors::green;
    return percent >= 60 ? SourceColors::amber : SourceColors::red;
}

} // namespace SourceStatusFormat
