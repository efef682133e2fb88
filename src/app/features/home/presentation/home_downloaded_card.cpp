/*
 * Reduces a download to the few strings its card shows: of() picks them once, and toMap() passes
 * them to QML together with a tooltip put together at that moment.
 */
#include "features/home/presentation/home_downloaded_card.h"

#include "shared/utils/image_address_rules.h"

namespace {

QString twoDigits(qint64 number)
{
    // Two is a minimum width, padded with zeros on the left: 5 becomes "05" and 120 stays whole.
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

HomeDownloadedCard HomeDownloadedCard::of(const DownloadItem &item)
{
    // A series title of nothing but spaces counts as absent. The trimming serves this test alone;
    // the label keeps the title as stored.
    const bool hasSeries = item.seriesTitle && !item.seriesTitle->trimmed().isEmpty();
    return {.label = hasSeries ? *item.seriesTitle : item.title,
            .episodeLabel = episodeLabelOf(item),
            .posterUrl = resolvePosterImage(item.posterPath)};
}

std::optional<QString> HomeDownloadedCard::episodeLabelOf(const DownloadItem &item)
{
    if (!item.seasonNumber || !item.episodeNumber)
        return std::nullopt;
    return QLatin1Char('S') + twoDigits(*item.seasonNumber) + QLatin1Char('E') + twoDigits(*item.episodeNumber);
}

QString HomeDownloadedCard::tooltip() const
{
    return episodeLabel ? label + QStringLiteral(", ") + *episodeLabel : label;
}

QVariantMap HomeDownloadedCard::toMap() const
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("episodeLabel"), episodeLabel.value_or(QString())},
            {QStringLiteral("tooltip"), tooltip()},
            {QStringLiteral("posterUrl"), posterUrl.value_or(QString())}};
}
