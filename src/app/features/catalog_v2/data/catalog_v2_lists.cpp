/*
 * Translates a list request of the app into a catalogue query and the answer's categories into
 * plain names. Both coroutines are thin: they build the query or clean the names here and leave
 * the request to the repository. The page chain key is computed separately, from the same choices
 * that shape a query, but without limit or cursor.
 */
#include "features/catalog_v2/data/catalog_v2_lists.h"

#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace CatalogV2Lists {

CatalogV2Sort catalogSort(ChannelSortOption sort)
{
    switch (sort) {
    case ChannelSortOption::alphabetical:
        return CatalogV2Sort::alphabetical;
    case ChannelSortOption::recentlyAdded:
        return CatalogV2Sort::recentlyAdded;
    case ChannelSortOption::releaseDate:
        return CatalogV2Sort::releaseDate;
    case ChannelSortOption::rating:
        return CatalogV2Sort::rating;
    // The catalogue order has no grouping, so both of these share the fallback below the switch.
    case ChannelSortOption::group:
    case ChannelSortOption::original:
        break;
    }
    return CatalogV2Sort::original;
}

QString pageChainKey(const QString &backendProfileId, const QString &group, const QString &search, ChannelSortOption sort,
                     const QSet<QString> &excludedGroups)
{
    QStringList excluded(excludedGroups.cbegin(), excludedGroups.cend());
    // Set iteration order is not stable, so without sorting the same categories could give two
    // different keys and restart the chain.
    std::sort(excluded.begin(), excluded.end());
    // JSON quoting keeps names apart that a plain join would merge: "a,b" as one name differs from
    // "a" and "b".
    const QByteArray excludedJson = QJsonDocument(QJsonArray::fromStringList(excluded)).toJson(QJsonDocument::Compact);
    return QStringList{backendProfileId, group, search, channelSortOptionName(sort), QString::fromUtf8(excludedJson)}.join(u'|');
}

CatalogV2ItemsQuery itemsQuery(const CatalogListRequest &request, CatalogV2ContentType type)
{
    CatalogV2ItemsQuery query;
    query.limit = request.limit;
    query.profileId = request.backendProfileId;
    query.type = type;
    query.categoryName = request.group.value_or(QString());
    query.query = request.query;
    query.cursor = request.cursor.value_or(QString());
    query.sort = request.sortOverride.value_or(catalogSort(request.sort));
    // An absent set leaves the query's own default in place.
    if (request.excludeGroups) {
        query.excludeGroups = QStringList(request.excludeGroups->begin(), request.excludeGroups->end());
        // A set has no order; the request names them the same way each time.
        query.excludeGroups.sort();
    }
    return query;
}

QStringList groupNames(const QList<CatalogV2Category> &categories)
{
    QStringList names;
    // The first occurrence fixes a name's position; the comparison is case-sensitive and made
    // after trimming.
    for (const CatalogV2Category &category : categories)
        if (const QString name = TextSpaces::trimmed(category.name); !name.isEmpty() && !names.contains(name))
            names.append(name);
    return names;
}

QCoro::Task<QStringList> listGroups(CatalogV2Repository &catalog, QString profileId, CatalogV2ContentType type)
{
    co_return groupNames(co_await catalog.listCategories(std::move(profileId), type));
}

QCoro::Task<CatalogV2ItemsPage> listItems(CatalogV2Repository &catalog, CatalogListRequest request, CatalogV2ContentType type)
{
    co_return co_await catalog.listItems(itemsQuery(request, type));
}

} // namespace CatalogV2Lists
