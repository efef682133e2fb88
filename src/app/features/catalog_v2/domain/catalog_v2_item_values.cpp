/*
 * Picks the values that the views of a catalogue item share, falling back step by step where the
 * preferred place has none.
 */
#include "features/catalog_v2/domain/catalog_v2_item_values.h"

#include "core/utils/text_spaces.h"

namespace CatalogV2ItemValues {

namespace {

// Missing and blank texts both come out empty, so callers have one case to test.
QString trimmed(const std::optional<QString> &text)
{
    return text ? TextSpaces::trimmed(*text) : QString();
}

} // namespace

std::optional<QString> primaryStreamId(const CatalogV2Item &item)
{
    const QString id = trimmed(item.primaryStreamId());
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

QString group(const CatalogV2Item &item)
{
    const std::optional<CatalogV2StreamSummary> primary = item.primaryStream();
    // Presence decides here, not content; items read from JSON already have none in place of an
    // empty name.
    if (primary && primary->categoryName)
        return *primary->categoryName;
    return item.categoryName.value_or(item.source.name);
}

QString sourceId(const CatalogV2Item &item)
{
    const std::optional<CatalogV2StreamSummary> primary = item.primaryStream();
    const QString streamSource = primary ? TextSpaces::trimmed(primary->sourceId) : QString();
    return streamSource.isEmpty() ? item.source.id : streamSource;
}

std::optional<QString> tmdbId(const CatalogV2Item &item)
{
    // The number 0 counts as present, so a metadata id of 0 would still win over the item's.
    const std::optional<qint64> id = item.metadata.tmdbId ? item.metadata.tmdbId : item.tmdbId;
    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
}

} // namespace CatalogV2ItemValues
