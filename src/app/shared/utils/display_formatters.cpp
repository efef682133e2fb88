#include "shared/utils/display_formatters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
constexpr qint64 kKibibyte = 1024;
constexpr qint64 kMebibyte = kKibibyte * 1024;
constexpr qint64 kGibibyte = kMebibyte * 1024;
constexpr qint64 kMinutesPerHour = 60;
} // namespace

QString formatByteSize(qint64 bytes, const QString &languageCode)
{
    const bool french = languageCode == QLatin1String("fr");
    const QLocale locale =
        french ? QLocale(QLocale::French, QLocale::France) : QLocale(QLocale::English, QLocale::UnitedStates);
    const auto scaled = [&](qint64 unit, int decimals, const char *frenchUnit, const char *englishUnit) {
        return locale.toString(double(bytes) / double(unit), 'f', decimals) + QLatin1Char(' ') +
               QLatin1String(french ? frenchUnit : englishUnit);
    };
    if (bytes >= kGibibyte)
        return scaled(kGibibyte, 2, "Go", "GB");
    if (bytes >= kMebibyte)
        return scaled(kMebibyte, 1, "Mo", "MB");
    if (bytes >= kKibibyte)
        return scaled(kKibibyte, 0, "Ko", "KB");
    return QString::number(std::max<qint64>(bytes, 0)) + QLatin1String(french ? " o" : " B");
}

std::optional<QString> formatRunningTime(const AppLocalizations &l10n,
                                         std::optional<std::chrono::milliseconds> duration)
{
    if (!duration || duration->count() <= 0)
        return std::nullopt;
    const qint64 minutes = std::max<qint64>(std::chrono::duration_cast<std::chrono::minutes>(*duration).count(), 1);
    const qint64 hours = minutes / kMinutesPerHour;
    const qint64 rest = minutes % kMinutesPerHour;
    if (l10n.localeName().startsWith(QLatin1String("fr"))) {
        if (hours == 0)
            return QString::number(rest) + QStringLiteral(" min");
        if (rest == 0)
            return QString::number(hours) + QStringLiteral(" h");
        return QString::number(hours) + QStringLiteral(" h ") + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    }
    if (hours == 0)
        return QString::number(rest) + QLatin1Char('m');
    if (rest == 0)
        return QString::number(hours) + QLatin1Char('h');
    return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) + QLatin1Char('m');
}

std::optional<std::chrono::milliseconds> versionRunningTime(qint64 durationSeconds, std::optional<qint64> runtimeMinutes)
{
    if (durationSeconds >= 1)
        return std::chrono::seconds(durationSeconds);
    if (runtimeMinutes && *runtimeMinutes >= 1)
        return std::chrono::minutes(*runtimeMinutes);
    return std::nullopt;
}

QString formatRating(const QLocale &locale, double rating)
{
    QLocale withoutGrouping = locale;
    withoutGrouping.setNumberOptions(QLocale::OmitGroupSeparator);
    return withoutGrouping.toString(rating, 'f', 1);
}

QString formatGenres(const std::optional<QString> &genres)
{
    const QString text = genres.value_or(QString()).trimmed();
    if (!text.startsWith(u'['))
        return text;
    return genreNames(genres).join(QStringLiteral(", "));
}

QStringList genreNames(const std::optional<QString> &genres)
{
    QStringList names;
    for (const QJsonValue &genre : QJsonDocument::fromJson(genres.value_or(QString()).trimmed().toUtf8()).array()) {
        const QString name = genre.isObject() ? genre.toObject().value(QStringLiteral("name")).toString() : genre.toString();
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    }
    return names;
}
