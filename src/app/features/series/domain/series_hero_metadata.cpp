/*
 * Collects the facts that have something to show, then maps them to records. The push order is the
 * display order, and each test drops its own fact without affecting the rest. No status is added
 * here, although the kind exists and the mapping to records covers it.
 */
#include "features/series/domain/series_hero_metadata.h"

#include "shared/utils/display_formatters.h"
#include "shared/widgets/cards/provider_badge_rules.h"

#include <QVariantMap>

std::vector<SeriesHeroMetadataItem> seriesHeroMetadata(const SeriesData &series, qint64 seasonCount, const AppLocalizations &texts,
                                                       const QLocale &locale)
{
    using Kind = SeriesHeroMetadataItem::Kind;
    std::vector<SeriesHeroMetadataItem> items;
    // A rating of 0 is treated like a missing one, so no "0" is shown.
    if (series.rating && *series.rating > 0)
        items.push_back({Kind::rating, formatRating(locale, *series.rating)});
    if (series.releaseDate && series.releaseDate->isValid() && series.releaseDate->date().year() > 0)
        items.push_back({Kind::year, QString::number(series.releaseDate->date().year())});
    if (seasonCount > 0)
        items.push_back({Kind::seasons, texts.seriesSeasonCount(seasonCount)});
    // The trimmed text is both what is tested and what is shown, so a resolution of spaces adds
    // nothing.
    if (const QString resolution = series.resolution.value_or(QString()).trimmed(); !resolution.isEmpty())
        items.push_back({Kind::resolution, resolution});
    if (const std::optional<QString> provider = ProviderBadgeRules::firstName(series.networks.value_or(QString())); provider)
        items.push_back({Kind::provider, *provider});
    return items;
}

QVariantList seriesHeroMetadataVariant(const std::vector<SeriesHeroMetadataItem> &items)
{
    // Indexed by the enum's integer value, so the names must stay in the order of Kind and a new
    // kind needs its entry here at the same position.
    static const char *const kinds[] = {"rating", "year", "seasons", "resolution", "provider", "status"};
    QVariantList list;
    for (const SeriesHeroMetadataItem &item : items)
        list.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kinds[int(item.kind)])}, {QStringLiteral("text"), item.text}});
    return list;
}
