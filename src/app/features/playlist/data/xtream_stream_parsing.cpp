/*
 * Turns the JSON list bodies of an Xtream server into Channel and XtreamSeriesItem records. A body
 * is parsed once into a ParsedList, and convertAll then runs an entry converter on each object, on
 * several threads when the list is long. A converter answers nullopt for an entry it can't use,
 * and that entry is left out without failing the list. The list and the request must stay alive
 * and unchanged until convertAll returns, because the jobs read both by reference.
 */
#include "features/playlist/data/xtream_stream_parsing.h"

#include "core/utils/string_cleaner.h"
#include "features/playlist/data/xtream_json.h"
#include "features/playlist/data/xtream_urls.h"
#include "features/playlist/data/xtream_value_rules.h"

#include <QThread>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

using namespace XtreamJson;
using namespace XtreamValueRules;

namespace {

// Entries converted by one job; fewer jobs than this are not worth the hand-over.
constexpr qsizetype kEntriesPerJob = 4096;

// The elements of a list body, parsed once; the converters read them from several threads.
struct ParsedList {
    // Owns the memory that the elements point into, so it must live as long as they are read.
    simdjson::dom::parser parser;
    std::vector<Value> elements;
};

// Answers false for a body that is empty, malformed or has something other than an array at its
// root, such as a single error object.
bool parseList(const QByteArray &body, ParsedList &list)
{
    simdjson::dom::element root;
    simdjson::dom::array array;
    // The `true` lets simdjson copy the body into a buffer with the padding it needs, since a
    // QByteArray doesn't promise those extra bytes.
    if (list.parser.parse(body.constData(), size_t(body.size()), true).get(root) != simdjson::SUCCESS
        || root.get_array().get(array) != simdjson::SUCCESS)
        return false;
    list.elements.reserve(array.size());
    for (const Value element : array)
        list.elements.push_back(element);
    return true;
}

// Converts every element with `convert` on several threads; absent results are dropped, order is kept.
template<typename Record, typename Convert>
QList<Record> convertAll(const std::vector<Value> &elements, Convert convert)
{
    // Converts the half-open range [from, to). It can run on several threads at once, so `convert`
    // must not change shared state.
    const auto convertRange = [&](qsizetype from, qsizetype to) {
        QList<Record> records;
        records.reserve(to - from);
        for (qsizetype i = from; i < to; ++i) {
            const JsonMap entry = JsonMap::of(elements[std::size_t(i)]);
            if (!entry.object())
                continue;
            if (std::optional<Record> record = convert(entry))
                records.append(std::move(*record));
        }
        return records;
    };
    const qsizetype count = qsizetype(elements.size());
    if (count <= kEntriesPerJob)
        return convertRange(0, count);
    QList<QFuture<QList<Record>>> jobs;
    // With 10000 elements the jobs cover 0–4096, 4096–8192 and 8192–10000; std::min keeps the last
    // one inside the list.
    for (qsizetype from = 0; from < count; from += kEntriesPerJob)
        jobs.append(QtConcurrent::run(convertRange, from, std::min(count, from + kEntriesPerJob)));
    QList<Record> all;
    all.reserve(count);
    // takeResult waits for its job, and taking the jobs in the order they were started keeps the
    // order of the list. The waits also keep what convertRange captured by reference alive until
    // the last job is done.
    for (QFuture<QList<Record>> &job : jobs)
        all.append(job.takeResult());
    return all;
}

bool isSeparatorOrEmpty(const QString &name)
{
    return name.isEmpty() || StringCleaner::isDecorativeSeparator(name);
}

// An entry without a category id goes through normalizeGroup too, as an empty name.
QString groupOf(const XtreamChannelParseRequest &request, const std::optional<qint64> &categoryId)
{
    const QString name = categoryId ? request.categoryNames.value(*categoryId) : QString();
    return StringCleaner::normalizeGroup(name, false);
}

// Needs a stream_id and a name that is still more than a separator once it is cleaned with the
// request's rules.
std::optional<Channel> liveEntry(const XtreamChannelParseRequest &request, const JsonMap &entry)
{
    const std::optional<Value> streamId = entry.field("stream_id");
    const std::optional<QString> name = parseString(entry.field("name"));
    if (!streamId || !name)
        return std::nullopt;
    const QString id = textForm(*streamId);
    // A direct source replaces the stream URL built from the credentials, and its origin is the
    // second choice for catch-up.
    const std::optional<QString> direct = entry.firstString({"direct_source", "stream_source", "source"});
    const std::optional<QString> archive = entry.firstString({"tv_archive_server", "archive_server", "tv_archive_url"});
    const QString extension = parseString(entry.field("container_extension")).value_or(QStringLiteral("ts"));

    Channel channel;
    channel.playlistId = request.playlistId;
    channel.name = StringCleaner::cleanChannelTitle(*name, request.cleanRules);
    if (isSeparatorOrEmpty(channel.name))
        return std::nullopt;
    channel.originalName = *name;
    channel.streamUrl = direct ? *direct : XtreamUrls::stream(request.baseUrl, "live", request.username, request.password, id, extension);
    channel.group = groupOf(request, parseInt(entry.field("category_id")));
    channel.logo = parseString(entry.field("stream_icon")).value_or(QString());
    channel.tvgId = parseString(entry.field("epg_channel_id")).value_or(QString());
    channel.epgChannelId = channel.tvgId;
    const qint64 hasArchive = parseInt(entry.field("tv_archive")).value_or(0);
    const qint64 archiveDays = parseInt(entry.field("tv_archive_duration")).value_or(0);
    // Either field alone turns catch-up on: tv_archive 0 with 7 days gives 7 days, while 1 with 0
    // days leaves catchupDays at its default.
    if (hasArchive == 1 || archiveDays > 0) {
        channel.catchupType = QStringLiteral("xc");
        if (archiveDays >= 1)
            channel.catchupDays = archiveDays;
        // The archive server's origin comes first, then the direct source's, then the base URL; a
        // text that extractOrigin rejects counts as absent.
        const QString catchupBase = (archive ? XtreamStreamParsing::extractOrigin(*archive) : std::nullopt)
                                        .value_or((direct ? XtreamStreamParsing::extractOrigin(*direct) : std::nullopt)
                                                      .value_or(request.baseUrl));
        channel.catchupSource = catchupBase + QStringLiteral("/timeshift/") + XtreamUrls::encodeCredential(request.username)
            + u'/' + XtreamUrls::encodeCredential(request.password) + QStringLiteral("/{duration}/{start}/") + id
            + QStringLiteral(".ts");
    }
    return channel;
}

std::optional<double> vodRating(const JsonMap &entry, const JsonMap &info)
{
    // The first candidate that normalizeRating accepts wins, so an unusable value doesn't hide a
    // later one: a rating of 150 is absent, and a rating_5based of 3.5 then gives 7.
    for (const std::optional<Value> &candidate :
         {entry.field("rating"), entry.field("rating_5based"), info.field("rating"), info.field("vote_average"),
          info.field("rating_5based")})
        if (const std::optional<double> rating = normalizeRating(parseDouble(candidate)))
            return rating;
    return std::nullopt;
}

// For the poster, TMDB id, date added and rating, the entry's own fields come before those of its
// "info" object; the duration is read from the entry alone. The stream URL is always built here,
// even if the entry carries a direct source.
std::optional<Channel> movieEntry(const XtreamChannelParseRequest &request, const JsonMap &entry)
{
    const JsonMap info = entry.child("info");
    const std::optional<Value> streamId = entry.field("stream_id");
    const std::optional<QString> name = parseString(entry.field("name"));
    if (!streamId || !name)
        return std::nullopt;
    Channel channel;
    channel.name = StringCleaner::cleanMovieTitle(*name);
    if (isSeparatorOrEmpty(channel.name))
        return std::nullopt;
    std::optional<Value> tmdb = entry.firstPresent({"tmdb_id", "tmdb"});
    if (!tmdb)
        tmdb = info.firstPresent({"tmdb_id", "tmdb"});
    std::optional<Value> added = entry.firstPresent({"added", "added_at"});
    if (!added)
        added = info.field("added");
    const QString extension = parseString(entry.field("container_extension")).value_or(QStringLiteral("mp4"));

    channel.playlistId = request.playlistId;
    channel.originalName = *name;
    channel.streamUrl = XtreamUrls::stream(request.baseUrl, "movie", request.username, request.password,
                                           textForm(*streamId), extension);
    channel.group = groupOf(request, parseInt(entry.field("category_id")));
    std::optional<QString> poster = entry.firstString({"stream_icon", "movie_image", "cover", "cover_big"});
    if (!poster)
        poster = info.firstString({"movie_image", "cover", "cover_big"});
    channel.logo = poster.value_or(QString());
    channel.tmdbId = normalizeTmdbId(tmdb).value_or(QString());
    channel.duration = parseDurationSeconds(entry);
    channel.rating = vodRating(entry, info);
    channel.createdAt = parseAddedAt(added);
    return channel;
}

// Unlike a movie, a series keeps its name as sent and its rating and TMDB id as read: no title
// cleaning, separator check, scaling or id normalisation.
std::optional<XtreamSeriesItem> seriesEntry(const XtreamSeriesParseRequest &request, const JsonMap &entry)
{
    const std::optional<Value> id = entry.firstPresent({"series_id", "id"});
    const std::optional<QString> name = parseString(entry.field("name"));
    if (!id || !name)
        return std::nullopt;
    XtreamSeriesItem item;
    item.seriesId = textForm(*id);
    item.name = *name;
    item.cover = entry.firstString({"cover", "cover_big", "series_cover"});
    item.plot = parseString(entry.field("plot"));
    item.rating = parseDouble(entry.field("rating"));
    item.releaseDate = parseDate(entry.firstPresent({"releaseDate", "release_date"}));
    item.addedAt = parseAddedAt(entry.firstPresent({"added", "added_at", "last_modified", "lastModified", "updated", "updated_at"}));
    if (const std::optional<Value> tmdb = entry.firstPresent({"tmdb_id", "tmdb"}))
        item.tmdbId = textForm(*tmdb);
    // A category given in the request wins over the one in the entry.
    item.categoryId = request.categoryId ? request.categoryId : parseInt(entry.field("category_id"));
    return item;
}

} // namespace

namespace XtreamStreamParsing {

QList<Channel> parseChannels(const XtreamChannelParseRequest &request)
{
    ParsedList list;
    // An unreadable body gives the same result as a list without usable entries, so callers can't
    // tell the two apart.
    if (!parseList(request.body, list))
        return {};
    return convertAll<Channel>(list.elements, [&request](const JsonMap &entry) {
        return request.isVod ? movieEntry(request, entry) : liveEntry(request, entry);
    });
}

QList<XtreamSeriesItem> parseSeries(const XtreamSeriesParseRequest &request)
{
    ParsedList list;
    if (!parseList(request.body, list))
        return {};
    return convertAll<XtreamSeriesItem>(list.elements,
                                        [&request](const JsonMap &entry) { return seriesEntry(request, entry); });
}

// Counts the raw elements, including those that parseChannels or parseSeries would drop, so their
// results can be shorter than this.
qsizetype countElements(const QByteArray &body)
{
    ParsedList list;
    return parseList(body, list) ? qsizetype(list.elements.size()) : 0;
}

// Keeps the scheme, host and any non-default port of an absolute URL; path, query and user info
// are left out.
std::optional<QString> extractOrigin(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    QString origin = url.scheme() + QStringLiteral("://") + url.host();
    const QString scheme = url.scheme().toLower();
    // -1 marks a scheme without a known default, whose explicit port is then kept. Port 80 is
    // dropped for http, while 8080 for http and 80 for https stay.
    const int defaultPort = scheme == QLatin1String("http") ? 80 : scheme == QLatin1String("https") ? 443 : -1;
    if (url.port() != -1 && url.port() != defaultPort)
        origin += u':' + QString::number(url.port());
    return origin;
}

} // namespace XtreamStreamParsing
