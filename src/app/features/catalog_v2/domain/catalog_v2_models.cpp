/*
 * Builds the catalogue's records from JSON answers and derives a few facts from them, such as the
 * primary stream, the last episode and expiry. Fields go through the lenient readers, so a missing
 * or mistyped field becomes an empty, zero or absent value and not an error. An item is assembled
 * in a fixed order, because its category and source fall back to its streams and its metadata may
 * come from its own fields. Several records are filled by position, so their readers must follow
 * the order of the members.
 */
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include "core/services/sync_work.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_json.h"

namespace J = CatalogV2Json;

namespace {

// The lowest API version that counts as a usable catalogue; a missing version reads as 0 and falls
// below it.
constexpr int kMinimumCatalogApiVersion = 2;

// An absent key gives an undefined value, which the readers turn into their empty result.
QJsonValue at(const QJsonObject &json, const char *key)
{
    return json.value(QLatin1String(key));
}

// Filters its own copy of the list and returns it. Names are not trimmed, so one made of spaces is
// kept.
template <typename Record> QList<Record> namedOnly(QList<Record> records)
{
    records.removeIf([](const Record &record) { return record.name.isEmpty(); });
    return records;
}

} // namespace

CatalogV2Capabilities CatalogV2Capabilities::fromJson(const QJsonObject &json)
{
    CatalogV2Capabilities capabilities;
    capabilities.catalogApiVersion = J::integer(at(json, "catalogApiVersion"));
    capabilities.serverCatalogEnabled = J::boolean(at(json, "serverCatalogEnabled"));
    const QJsonObject features = J::map(at(json, "features"));
    // A flag sent as 1 or as the text "true" is stored as false; only the literal true turns a
    // feature on.
    for (auto it = features.begin(); it != features.end(); ++it)
        capabilities.features.insert(it.key(), J::boolean(it.value()));
    return capabilities;
}

bool CatalogV2Capabilities::isCatalogAvailable() const
{
    // Both conditions must hold: an enabled catalogue that reports version 1 is still unavailable.
    return serverCatalogEnabled && catalogApiVersion >= kMinimumCatalogApiVersion;
}

bool CatalogV2Capabilities::isSearchRelevanceEnabled() const
{
    // A backend that does not list the feature counts as not having it.
    return features.value(QStringLiteral("searchRelevance"), false);
}

CatalogV2Page CatalogV2Page::fromJson(const QJsonObject &json)
{
    // A missing total stays none, which keeps an unknown count apart from a count of 0.
    return CatalogV2Page{J::boolean(at(json, "hasMore")), J::nullableText(at(json, "nextCursor")),
                         J::nullableInt(at(json, "totalCount"))};
}

CatalogV2StreamSummary CatalogV2StreamSummary::fromJson(const QJsonObject &json)
{
    // The values are given by position and neighbouring members share a type, so swapping two
    // lines would compile and silently exchange, say, the source's id and name.
    return CatalogV2StreamSummary{J::text(at(json, "streamId")),           J::text(at(json, "sourceId")),
                                  J::text(at(json, "sourceName")),         J::text(at(json, "rawName")),
                                  J::nullableText(at(json, "quality")),    J::nullableText(at(json, "containerExt")),
                                  J::nullableText(at(json, "categoryId")), J::nullableText(at(json, "categoryName")),
                                  J::boolean(at(json, "isPlayable"))};
}

CatalogV2SourceRef CatalogV2SourceRef::fromJson(const QJsonObject &json)
{
    return CatalogV2SourceRef{J::text(at(json, "id")), J::text(at(json, "name"))};
}

CatalogV2NetworkRef CatalogV2NetworkRef::fromJson(const QJsonObject &json)
{
    // A missing id becomes 0 and a missing name empty; the item reader then drops the networks
    // that have no name.
    return CatalogV2NetworkRef{J::integer(at(json, "id")), J::text(at(json, "name")), J::nullableText(at(json, "logoPath"))};
}

CatalogV2PersonRef CatalogV2PersonRef::fromJson(const QJsonObject &json)
{
    return CatalogV2PersonRef{J::integer(at(json, "id")), J::text(at(json, "name"))};
}

CatalogV2CastMember CatalogV2CastMember::fromJson(const QJsonObject &json)
{
    // The order stays optional, so a member sent without one differs from a member sent with order
    // 0.
    return CatalogV2CastMember{J::integer(at(json, "id")), J::text(at(json, "name")), J::nullableText(at(json, "character")),
                               J::nullableText(at(json, "profilePath")), J::nullableInt(at(json, "order"))};
}

// Reads a nested metadata object, and also a whole item for fromFlattenedJson, since both use the
// same keys for these fields.
CatalogV2ItemMetadata CatalogV2ItemMetadata::fromJson(const QJsonObject &json)
{
    CatalogV2ItemMetadata metadata;
    metadata.matchStatus = J::text(at(json, "matchStatus"));
    metadata.tmdbId = J::nullableInt(at(json, "tmdbId"));
    metadata.title = J::nullableText(at(json, "title"));
    metadata.overview = J::nullableText(at(json, "overview"));
    metadata.posterUrl = J::nullableText(at(json, "posterUrl"));
    metadata.backdropUrl = J::nullableText(at(json, "backdropUrl"));
    metadata.logoUrl = J::nullableText(at(json, "logoUrl"));
    metadata.releaseDate = J::nullableText(at(json, "releaseDate"));
    metadata.rating = J::nullableDouble(at(json, "rating"));
    metadata.runtimeSeconds = J::nullableInt(at(json, "runtimeSeconds"));
    metadata.genres = J::genreNames(at(json, "genres"));
    return metadata;
}

std::optional<CatalogV2ItemMetadata> CatalogV2ItemMetadata::fromJsonOrNull(const QJsonValue &value)
{
    // An empty object counts as absent, so the item falls back to its own fields and does not end
    // up with blank metadata.
    if (!value.isObject() || value.toObject().isEmpty())
        return std::nullopt;
    return fromJson(value.toObject());
}

CatalogV2ItemMetadata CatalogV2ItemMetadata::fromFlattenedJson(const QJsonObject &item, const QStringList &genres, bool matched)
{
    CatalogV2ItemMetadata metadata = fromJson(item);
    // Replaces the status that fromJson read from the item. An item has a matched flag, and the
    // two texts here are derived from it; the genres below are likewise the list the caller
    // already parsed.
    metadata.matchStatus = matched ? QStringLiteral("matched") : QStringLiteral("unmatched");
    if (!metadata.title)
        metadata.title = J::nullableText(at(item, "titleEn"));
    metadata.genres = genres;
    return metadata;
}

CatalogV2Item CatalogV2Item::fromJson(const QJsonObject &json)
{
    CatalogV2Item item;
    item.id = J::text(at(json, "id"));
    item.title = J::text(at(json, "title"));
    item.matched = J::boolean(at(json, "matched"));
    item.tmdbId = J::nullableInt(at(json, "tmdbId"));
    item.titleEn = J::nullableText(at(json, "titleEn"));
    item.originalTitle = J::nullableText(at(json, "originalTitle"));
    item.overview = J::nullableText(at(json, "overview"));
    item.overviewEn = J::nullableText(at(json, "overviewEn"));
    item.posterUrl = J::nullableText(at(json, "posterUrl"));
    item.backdropUrl = J::nullableText(at(json, "backdropUrl"));
    item.releaseDate = J::nullableText(at(json, "releaseDate"));
    item.lastAirDate = J::nullableText(at(json, "lastAirDate"));
    item.rating = J::nullableDouble(at(json, "rating"));
    item.popularity = J::nullableDouble(at(json, "popularity"));
    item.runtimeSeconds = J::nullableInt(at(json, "runtimeSeconds"));
    item.status = J::nullableText(at(json, "status"));
    item.numberOfSeasons = J::nullableInt(at(json, "numberOfSeasons"));
    item.genres = J::genreNames(at(json, "genres"));
    item.cast = namedOnly(J::objectList<CatalogV2CastMember>(at(json, "cast")));
    item.creators = namedOnly(J::objectList<CatalogV2PersonRef>(at(json, "creators")));
    item.networks = namedOnly(J::objectList<CatalogV2NetworkRef>(at(json, "networks")));
    item.trailerKey = J::nullableText(at(json, "trailerKey"));
    item.similarTmdbIds = J::intList(at(json, "similarTmdbIds"));
    item.secondarySources = J::textList(at(json, "secondarySources"));
    item.streams = J::objectList<CatalogV2StreamSummary>(at(json, "streams"));
    // Has to run before the primary stream is chosen below; otherwise a stream without an id could
    // be picked and lend the item its category and source.
    item.streams.removeIf([](const CatalogV2StreamSummary &stream) { return stream.streamId.isEmpty(); });
    item.logoUrl = J::nullableText(at(json, "logoUrl"));
    // The streams do not change after this point, so the fallbacks below agree with what
    // primaryStream gives later.
    const std::optional<CatalogV2StreamSummary> primary = item.primaryStream();
    item.categoryId = J::nullableText(at(json, "categoryId"));
    // Id and name fall back separately: an item that sends only a category id keeps it and takes
    // the name from its primary stream.
    if (!item.categoryId && primary)
        item.categoryId = primary->categoryId;
    item.categoryName = J::nullableText(at(json, "categoryName"));
    if (!item.categoryName && primary)
        item.categoryName = primary->categoryName;
    const QJsonObject source = J::map(at(json, "source"));
    // A source object with any content is taken whole, and a field it lacks is not filled from the
    // stream. With neither an object nor a stream, the source keeps its default value.
    if (!source.isEmpty())
        item.source = CatalogV2SourceRef::fromJson(source);
    else if (primary)
        item.source = CatalogV2SourceRef{primary->sourceId, primary->sourceName};
    // A missing or unreadable date becomes the moment of parsing, so reading the same answer twice
    // can give two different times.
    item.updatedAt = J::dateTime(at(json, "updatedAt")).value_or(QDateTime::currentDateTime());
    const std::optional<CatalogV2ItemMetadata> nested = CatalogV2ItemMetadata::fromJsonOrNull(at(json, "metadata"));
    // Comes last because the flattened form needs the genres and the matched flag set above.
    // Nested metadata replaces the flattened form outright; the two are not merged.
    item.metadata = nested ? *nested : CatalogV2ItemMetadata::fromFlattenedJson(json, item.genres, item.matched);
    return item;
}

// The first playable stream in list order, else the first stream. With A unplayable and B and C
// playable, B is chosen; if none can play, A is. None is returned only when the item has no
// streams.
std::optional<CatalogV2StreamSummary> CatalogV2Item::primaryStream() const
{
    for (const CatalogV2StreamSummary &stream : streams)
        if (stream.isPlayable)
            return stream;
    if (streams.isEmpty())
        return std::nullopt;
    return streams.first();
}

std::optional<QString> CatalogV2Item::primaryStreamId() const
{
    const std::optional<CatalogV2StreamSummary> primary = primaryStream();
    return primary ? std::optional<QString>(primary->streamId) : std::nullopt;
}

qint64 CatalogV2Item::stableNumericId() const
{
    // Depends on the id text alone, so the number stays the same when the item's title or streams
    // change.
    return CatalogV2Ids::stablePositiveHash(id);
}

CatalogV2ItemsPage CatalogV2ItemsPage::fromJson(const QJsonObject &json)
{
    CatalogV2ItemsPage page;
    const QJsonValue items = at(json, "items");
    // The parse runs inside the measurement, which is given the count of raw elements. The
    // resulting list can be shorter, because elements that are not objects are skipped. Without an
    // array the page has no items, but its paging data is still read.
    if (items.isArray())
        page.items = SyncWork::measure(
            QStringLiteral("CATALOG/page_parse"), [&] { return J::objectList<CatalogV2Item>(items); }, int(items.toArray().size()));
    page.page = CatalogV2Page::fromJson(J::map(at(json, "page")));
    return page;
}

CatalogV2Category CatalogV2Category::fromJson(const QJsonObject &json)
{
    return CatalogV2Category{J::text(at(json, "id")), J::text(at(json, "name"))};
}

CatalogV2EpisodeStreamSummary CatalogV2EpisodeStreamSummary::fromJson(const QJsonObject &json)
{
    // Parent name and category stay none when missing, which lets the version filter fill them
    // from the parent stream. Values are given by position here too.
    return CatalogV2EpisodeStreamSummary{J::text(at(json, "providerEpisodeId")),  J::text(at(json, "parentStreamId")),
                                         J::text(at(json, "sourceId")),           J::text(at(json, "sourceName")),
                                         J::text(at(json, "rawTitle")),           J::nullableText(at(json, "quality")),
                                         J::nullableText(at(json, "language")),   J::nullableText(at(json, "containerExt")),
                                         J::nullableText(at(json, "parentName")), J::nullableText(at(json, "categoryId")),
                                         J::nullableText(at(json, "categoryName")), J::boolean(at(json, "isPlayable"))};
}

CatalogV2Episode CatalogV2Episode::fromJson(const QJsonObject &json)
{
    // A missing season number becomes 0, and lastEpisode then passes over the episode.
    return CatalogV2Episode{J::text(at(json, "episodeId")),
                            J::integer(at(json, "seasonNumber")),
                            J::integer(at(json, "episodeNumber")),
                            J::nullableText(at(json, "title")),
                            J::nullableText(at(json, "titleEn")),
                            J::nullableText(at(json, "overview")),
                            J::nullableText(at(json, "overviewEn")),
                            J::nullableText(at(json, "stillUrl")),
                            J::nullableText(at(json, "airDate")),
                            J::nullableInt(at(json, "runtimeSeconds")),
                            J::objectList<CatalogV2EpisodeStreamSummary>(at(json, "streams"))};
}

CatalogV2SeasonEpisodes CatalogV2SeasonEpisodes::fromJson(const QJsonObject &json)
{
    return CatalogV2SeasonEpisodes{J::integer(at(json, "seasonNumber")), J::objectList<CatalogV2Episode>(at(json, "episodes"))};
}

CatalogV2SeriesEpisodesPage CatalogV2SeriesEpisodesPage::fromJson(const QJsonObject &json)
{
    return CatalogV2SeriesEpisodesPage{J::objectList<CatalogV2SeasonEpisodes>(at(json, "seasons"))};
}

// Goes by the episodes' own numbers and not by their place, so the answer may come in any order:
// season 1 episode 10, season 2 episode 1, season 1 episode 12 gives season 2 episode 1. Among
// equal numbers the first one stays. Seasons numbered 0 or below do not count, and none is
// returned when nothing else is left.
std::optional<CatalogV2Episode> CatalogV2SeriesEpisodesPage::lastEpisode() const
{
    std::optional<CatalogV2Episode> last;
    for (const CatalogV2SeasonEpisodes &season : seasons)
        for (const CatalogV2Episode &episode : season.episodes) {
            if (episode.seasonNumber <= 0)
                continue;
            if (!last || episode.seasonNumber > last->seasonNumber
                || (episode.seasonNumber == last->seasonNumber && episode.episodeNumber > last->episodeNumber))
                last = episode;
        }
    return last;
}

CatalogV2PlayUrl CatalogV2PlayUrl::fromJson(const QJsonObject &json)
{
    CatalogV2PlayUrl answer;
    answer.playUrl = J::text(at(json, "playUrl"));
    const QJsonObject headers = J::map(at(json, "headers"));
    // A header value sent as a number or boolean is kept as text. One sent as null or an object
    // becomes empty, but its name stays in the map.
    for (auto it = headers.begin(); it != headers.end(); ++it)
        answer.headers.insert(it.key(), J::text(it.value()));
    answer.expiresAt = J::dateTime(at(json, "expiresAt"));
    return answer;
}

bool CatalogV2PlayUrl::isExpiredAt(const QDateTime &now) const
{
    // An address without an expiry never counts as expired; one with an expiry is expired from
    // that exact moment on.
    return expiresAt && *expiresAt <= now;
}
