/*
 * Requests the content counts of a backend profile and turns the JSON answer into a map keyed by
 * the id of the local source. fetch handles the request and the 404 case, and parse checks the
 * body strictly: a broken entry refuses the whole answer, while absent count groups are tolerated.
 * Callers must tell no map, from a 404, apart from an empty map, from an empty list.
 */
#include "features/sources/data/source_content_counts_repository.h"

#include "core/errors/format_exception.h"
#include "core/utils/text_spaces.h"
#include "domain/sources/backend_json_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kNotFound = 404;

QJsonObject objectOrEmpty(const QJsonValue &value)
{
    // An absent or wrongly typed group becomes an empty object, so its counts are read as
    // undefined values and the entry is not refused.
    return value.isObject() ? value.toObject() : QJsonObject();
}

} // namespace

SourceContentCountsRepository::SourceContentCountsRepository(HttpClient &backend, const SessionTokens &session)
    : m_backend(backend)
    , m_session(session)
{
}

SourceContentCountsMap SourceContentCountsRepository::parse(const QJsonValue &body)
{
    using namespace BackendJson;
    // Anything but an object with a "sources" array ends up refused; an empty array is valid and
    // gives an empty map.
    const QJsonValue sources = body.isObject() ? body.toObject().value(QStringLiteral("sources")) : QJsonValue();
    if (!sources.isArray())
        throw FormatException(QStringLiteral("Missing source content counts"));
    SourceContentCountsMap map;
    for (const QJsonValue &element : sources.toArray()) {
        // One bad element ends the parse, and the entries read so far are discarded with the local
        // map.
        if (!element.isObject())
            throw FormatException(QStringLiteral("Invalid source content counts"));
        const QJsonObject object = element.toObject();
        SourceContentCounts entry;
        entry.providerSourceId = TextSpaces::trimmed(textOf(object.value(QStringLiteral("providerSourceId"))));
        // Checked before the local id is looked at, so even an entry that would be left out of the
        // map must have this id.
        if (entry.providerSourceId.isEmpty())
            throw FormatException(QStringLiteral("Missing providerSourceId"));
        entry.legacyPlaylistId = trimmedText(object.value(QStringLiteral("legacyPlaylistId")));
        const QJsonValue type = object.value(QStringLiteral("type"));
        // Absent and null both leave the type unset; otherwise "m3u" becomes "M3U".
        if (!type.isUndefined() && !type.isNull())
            entry.type = textOf(type).toUpper();
        entry.hasPublishedCatalog = flag(object.value(QStringLiteral("hasPublishedCatalog")));
        const QJsonObject counts = objectOrEmpty(object.value(QStringLiteral("counts")));
        entry.liveCount = integer(counts.value(QStringLiteral("live")));
        entry.movieCount = integer(counts.value(QStringLiteral("movie")));
        entry.seriesCount = integer(counts.value(QStringLiteral("series")));
        const QJsonObject matched = objectOrEmpty(object.value(QStringLiteral("tmdbMatched")));
        entry.tmdbMatchedMovieCount = integer(matched.value(QStringLiteral("movie")));
        entry.tmdbMatchedSeriesCount = integer(matched.value(QStringLiteral("series")));
        if (entry.legacyPlaylistId)
            map.insert(*entry.legacyPlaylistId, entry);
    }
    return map;
}

QCoro::Task<std::optional<SourceContentCountsMap>> SourceContentCountsRepository::fetch(QString backendProfileId)
{
    HttpRequest request = HttpRequest::get(QStringLiteral("/provider-sources/content-counts"), {{QStringLiteral("profileId"), backendProfileId}});
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + m_session.accessToken().value_or(QString()));
    request.sendTimeout = kTimeout;
    request.receiveTimeout = kTimeout;
    // 404 is let through as a response because it is an answer here, not a failure.
    request.acceptStatus = [](int status) { return (status >= 200 && status < 300) || status == kNotFound; };
    const HttpResponse response = co_await m_backend.send(std::move(request));
    if (response.status == kNotFound)
        co_return std::nullopt;
    const QJsonDocument body = response.json();
    // A body that is not an object is passed as null, which makes parse throw; the exception
    // reaches whoever awaits the fetch.
    co_return parse(body.isObject() ? QJsonValue(body.object()) : QJsonValue());
}
