/*
 * Turns catalogue values into display-ready ones and leaves out whatever is missing or
 * implausible, so the page needs no checks of its own for empty entries.
 */
#include "features/series/domain/catalog_v2_series_page_facts.h"

#include "features/series/domain/series_info_row_rules.h"
#include "shared/utils/display_formatters.h"

#include <QVariantMap>

#include <cmath>

namespace {

constexpr int kShownNetworks = 3;
// Catalogues date unknown first airings in 1900 or before.
constexpr int kEarliestFirstAirYear = 1900;

} // namespace

std::vector<SeriesHeroMetadataItem> catalogV2SeriesHeroMetadata(const CatalogV2SeriesView &series, qint64 seasonsWithEpisodes,
                                                                const AppLocalizations &texts, const QLocale &locale)
{
    using Kind = SeriesHeroMetadataItem::Kind;
    // The items appear in the order in which they are added here.
    std::vector<SeriesHeroMetadataItem> items;
    if (series.rating && *series.rating > 0)
        items.push_back({Kind::rating, formatRating(locale, *series.rating)});
    if (series.releaseDate && series.releaseDate->isValid() && series.releaseDate->date().year() > kEarliestFirstAirYear)
        items.push_back({Kind::year, QString::number(series.releaseDate->date().year())});
    // With 2 seasons that have episodes and a stated count of 5, this shows 2; with none loaded
    // yet it shows 5, and with neither there is no item.
    const qint64 seasons = seasonsWithEpisodes > 0 ? seasonsWithEpisodes : series.numberOfSeasons.value_or(0);
    if (seasons > 0)
        items.push_back({Kind::seasons, texts.seriesSeasonCount(seasons)});
    if (const QString status = series.status.value_or(QString()); !status.trimmed().isEmpty())
        items.push_back({Kind::status, translateSeriesStatus(texts, status)});
    return items;
}

QVariantList catalogV2SeriesShownNetworks(const QList<CatalogV2NetworkRef> &networks)
{
    QVariantList shown;
    // `mid` copes with a shorter list, so two networks simply give two entries.
    for (const CatalogV2NetworkRef &network : networks.mid(0, kShownNetworks))
        shown.append(QVariantMap{{QStringLiteral("name"), network.name}, {QStringLiteral("logoUrl"), network.logoPath.value_or(QString()).trimmed()}});
    return shown;
}

bool creditsTheTvdb(const QStringList &secondarySources)
{
    return secondarySources.contains(QStringLiteral("thetvdb"));
}

std::optional<QString> catalogV2EpisodeRunningTime(const AppLocalizations &texts, qint64 seconds)
{
    // Rounds to the nearest minute, halves upwards: 29 seconds give 0 and so no text, 30 give 1
    // minute, 89 give 1 and 90 give 2.
    const qint64 minutes = std::llround(double(seconds) / 60.0);
    if (seconds < 1 || minutes < 1)
        return std::nullopt;
    return formatRunningTime(texts, std::chrono::minutes(minutes));
}
