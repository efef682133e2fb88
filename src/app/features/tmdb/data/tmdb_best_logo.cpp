/*
 * Picks a title logo by giving each listed entry one number and keeping the highest. score() packs
 * the criteria into decimal places of a 64-bit integer, url() compares the scores and builds the
 * address, and replacementFor() compares that address with the stored one.
 */
#include "features/tmdb/data/tmdb_best_logo.h"

#include "features/tmdb/data/tmdb_service.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

// The comparison is exact and score() passes the entry's language in lower case, so `preferred`
// has to be a bare lower-case code such as "fr"; "fr-FR" would match nothing. When "en" is
// preferred, English logos get 4, not 3.
int languageRank(const QString &language, const QString &preferred)
{
    if (language == preferred)
        return 4;
    if (language == QLatin1String("en"))
        return 3;
    return language.isEmpty() ? 2 : 1;
}

qint64 integerOf(const QJsonValue &value)
{
    // A fraction is cut off, and anything but a JSON number counts as 0.
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

double aspectOf(const QJsonObject &logo)
{
    const QJsonValue ratio = logo.value(QStringLiteral("aspect_ratio"));
    double aspect = 0;
    if (ratio.isDouble()) {
        aspect = ratio.toDouble();
    } else {
        // Only used when the ratio is not a number. Both sides have to be at least 1, which also
        // rules out a division by zero; otherwise the aspect stays 0 and falls into the lowest
        // band.
        const qint64 width = integerOf(logo.value(QStringLiteral("width")));
        const qint64 height = integerOf(logo.value(QStringLiteral("height")));
        if (width >= 1 && height >= 1)
            aspect = double(width) / double(height);
    }
    // The limit keeps the aspect's share of the score at 5,000,000,000 at most, below one step of
    // the band.
    return std::clamp(aspect, 0.0, 50.0);
}

int aspectBand(double aspect)
{
    if (aspect >= 7)
        return 5;
    if (aspect >= 4)
        return 4;
    if (aspect >= 2.5)
        return 3;
    return aspect >= 1.6 ? 2 : 1;
}

QString pathOf(const QJsonObject &logo)
{
    return logo.value(QStringLiteral("file_path")).toString().trimmed();
}

} // namespace

namespace TmdbBestLogo {

std::optional<qint64> score(const QJsonObject &logo, const QString &preferredLanguage)
{
    const QString path = pathOf(logo);
    if (path.isEmpty())
        return std::nullopt;
    const qint64 png = path.toLower().endsWith(QLatin1String(".png")) ? 1 : 0;
    const QString language = logo.value(QStringLiteral("iso_639_1")).toString().trimmed().toLower();
    const double vote = logo.value(QStringLiteral("vote_average")).toDouble(0);
    const qint64 votes = std::clamp<qint64>(integerOf(logo.value(QStringLiteral("vote_count"))), 0, 999);
    const qint64 width = std::clamp<qint64>(integerOf(logo.value(QStringLiteral("width"))), 0, 9999);
    const double aspect = aspectOf(logo);
    const qint64 aspectThousandths = std::clamp<qint64>(std::llround(aspect * 1000), 0, 50000);
    // Language, PNG and band are strictly ranked, each step outweighing all that follows. Below
    // the band the terms simply add up: one point of vote average weighs as much as 0.001 of
    // aspect, one vote as much as 10 pixels of width. Example: a PNG in the preferred language,
    // 1000 by 250, average 5.0 from 20 votes, has aspect 4.0 and band 4, which gives
    // 4,140,400,501,200.
    return languageRank(language, preferredLanguage) * 1'000'000'000'000LL + png * 100'000'000'000LL
        + aspectBand(aspect) * 10'000'000'000LL + aspectThousandths * 100'000LL + std::llround(vote * 100) * 1'000LL + votes * 10
        + width;
}

std::optional<QString> url(const QJsonObject &details, const QString &preferredLanguage)
{
    const QJsonValue images = details.value(QStringLiteral("images"));
    // toObject() gives an empty object for any other type, so this lookup is harmless before the
    // checks below.
    const QJsonValue logos = images.toObject().value(QStringLiteral("logos"));
    if (!images.isObject() || !logos.isArray())
        return std::nullopt;
    std::optional<qint64> bestScore;
    QString bestPath;
    for (const QJsonValue &entry : logos.toArray()) {
        if (!entry.isObject())
            continue;
        const std::optional<qint64> rank = score(entry.toObject(), preferredLanguage);
        if (rank && (!bestScore || *rank > *bestScore)) {
            bestScore = rank;
            bestPath = pathOf(entry.toObject());
        }
    }
    // Without a usable entry bestPath is still empty here; an empty address is reported as no
    // logo.
    const QString address = TmdbService::getLogoUrl(bestPath);
    return address.isEmpty() ? std::nullopt : std::optional<QString>(address);
}

std::optional<QString> replacementFor(const QJsonObject &details, const QString &preferredLanguage, const std::optional<QString> &stored)
{
    const std::optional<QString> best = url(details, preferredLanguage);
    // An empty result means nothing to replace, either because there is no logo or because the
    // stored address is already the best.
    return best && *best != stored.value_or(QString()).trimmed() ? best : std::nullopt;
}

} // namespace TmdbBestLogo
