/*
 * Builds the label and value pairs of the info row from the stored series, then maps them to
 * records. The status passes through translateSeriesStatus on the way, while the creator is shown
 * exactly as stored.
 */
#include "features/series/domain/series_info_row_rules.h"

#include <QVariantMap>

QString translateSeriesStatus(const AppLocalizations &texts, const QString &status)
{
    // Only the case is levelled, not the spaces: "ENDED" is translated, while "Ended " with a
    // trailing space matches nothing and comes back unchanged.
    const QString stored = status.toLower();
    if (stored == QLatin1String("returning series"))
        return texts.seriesStatusReturning();
    if (stored == QLatin1String("ended"))
        return texts.seriesStatusEnded();
    if (stored == QLatin1String("canceled"))
        return texts.seriesStatusCanceled();
    if (stored == QLatin1String("in production"))
        return texts.seriesStatusInProduction();
    return status;
}

std::vector<SeriesInfoItem> seriesInfoItems(const SeriesData &series, const AppLocalizations &texts)
{
    using Kind = SeriesInfoItem::Kind;
    std::vector<SeriesInfoItem> items;
    if (const QString creator = series.creator.value_or(QString()); !creator.trimmed().isEmpty())
        items.push_back({Kind::creator, texts.seriesCreatorLabel(), creator});
    if (const QString status = series.status.value_or(QString()); !status.trimmed().isEmpty())
        items.push_back({Kind::status, texts.seriesStatusLabel(), translateSeriesStatus(texts, status)});
    // An absent count and a count of 0 both leave the item out.
    if (series.numberOfSeasons && *series.numberOfSeasons > 0)
        items.push_back({Kind::seasons, texts.seriesSeasonsTitle(), QString::number(*series.numberOfSeasons)});
    return items;
}

QVariantList seriesInfoItemsVariant(const std::vector<SeriesInfoItem> &items)
{
    // Looked up by the integer value of Kind, so both lists must keep the same order: Kind::status
    // is 1 and reads "status".
    static const char *const kinds[] = {"creator", "status", "seasons"};
    QVariantList list;
    for (const SeriesInfoItem &item : items)
        list.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kinds[int(item.kind)])},
                                {QStringLiteral("label"), item.label},
                                {QStringLiteral("value"), item.value}});
    return list;
}
