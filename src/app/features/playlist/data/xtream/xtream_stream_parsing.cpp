#include "features/playlist/data/xtream/xtream_stream_parsing.h"

#include "core/utils/catchup_utils.h"
#include "core/utils/string_cleaner.h"
#include "features/playlist/data/xtream/xtream_json.h"
#include "features/playlist/data/xtream/xtream_urls.h"
#include "features/playlist/data/xtream/xtream_value_rules.h"

#include <QThread>

#include <cstring>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

using namespace XtreamJson;
using namespace XtreamValueRules;

namespace {

// Entries decoded and converted by one job.
constexpr std::size_t kEntriesPerJob = 2048;

// The byte ranges of the elements of a top-level JSON list, found by one scan of the body that follows
// strings and nesting. None when the body is no list. Each range is then decoded on its own thread, so the
// whole body is never held as one document.
std::optional<std::vector<std::pair<qsizetype, qsizetype>>> splitTopLevelList(const QByteArray &body)
{
    const char *data = body.constData();
    const qsizetype size = body.size();
    qsizetype at = 0;
    while (at < size && std::isspace(static_cast<unsigned char>(data[at])))
        ++at;
    if (at >= size || data[at] != '[')
        return std::nullopt;
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    int depth = 0;
    qsizetype elementStart = at + 1;
    for (++at; at < size; ++at) {
        const char c = data[at];
        if (c == '"') {
            // Most of a list is text: jump from quote to quote, skipping the escaped ones.
            for (;;) {
                const void *quote = std::memchr(data + at + 1, '"', std::size_t(size - at - 1));
                if (!quote)
                    return std::nullopt;
                at = static_cast<const char *>(quote) - data;
                qsizetype backslashes = 0;
                while (data[at - 1 - backslashes] == '\\')
                    ++backslashes;
                if (backslashes % 2 == 0)
                    break;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                if (c != ']')
                    return std::nullopt;
                if (QByteArrayView(data + elementStart, at - elementStart).trimmed().size() > 0)
                    ranges.emplace_back(elementStart, at - elementStart);
                return ranges;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            ranges.emplace_back(elementStart, at - elementStart);
            elementStart = at + 1;
        }
    }
    return std::nullopt;
}

template<typename Record>
void collect(QList<Record> &records, Record &&record)
{
    records.append(std::move(record));
}

void collect(XtreamChannelBlock &block, Channel &&channel)
{
    block.add(channel);
}

template<typename Record>
void finish(QList<Record> &)
{
}

void finish(XtreamChannelBlock &block)
{
    block.seal();
}

template<typename Record>
void join(QList<Record> &all, QList<Record> &&part)
{
    all.append(std::move(part));
}

void join(XtreamChannelList &all, XtreamChannelBlock &&part)
{
    all.append(std::move(part));
}

// Decodes the elements `ranges` of `body` as one small list, with the calling thread's parser.
template<typename Part, typename Convert>
std::optional<Part> convertRanges(const QByteArray &body, const std::pair<qsizetype, qsizetype> *ranges, std::size_t count,
                                  Convert convert)
{
    static thread_local simdjson::dom::parser parser;
    QByteArray list;
    list.reserve((ranges[count - 1].first + ranges[count - 1].second - ranges[0].first) + 2 + simdjson::SIMDJSON_PADDING);
    list.append('[');
    list.append(body.constData() + ranges[0].first, ranges[count - 1].first + ranges[count - 1].second - ranges[0].first);
    list.append(']');
    simdjson::dom::element root;
    simdjson::dom::array array;
    if (parser.parse(list.constData(), size_t(list.size()), false).get(root) != simdjson::SUCCESS
        || root.get_array().get(array) != simdjson::SUCCESS)
        return std::nullopt;
    Part part;
    for (const Value element : array) {
        const JsonMap entry = JsonMap::of(element);
        if (!entry.object())
            continue;
        if (auto record = convert(entry))
            collect(part, std::move(*record));
    }
    finish(part);
    return part;
}

// Converts every element of a list body with `convert` on several threads, a run of entries a job into
// a `Part`, joined into `All`; absent results are dropped and order is kept. None when the body is no
// valid list.
template<typename All, typename Part, typename Convert>
std::optional<All> convertAll(const QByteArray &body, Convert convert)
{
    const auto ranges = splitTopLevelList(body);
    if (!ranges)
        return std::nullopt;
    QList<QFuture<std::optional<Part>>> jobs;
    for (std::size_t from = 0; from < ranges->size(); from += kEntriesPerJob) {
        const std::size_t count = std::min<std::size_t>(kEntriesPerJob, ranges->size() - from);
        jobs.append(QtConcurrent::run([&body, &ranges, from, count, &convert] {
            return convertRanges<Part>(body, ranges->data() + from, count, convert);
        }));
    }
    All all;
    bool valid = true;
    for (QFuture<std::optional<Part>> &job : jobs) {
        std::optional<Part> part = job.takeResult();
        valid = valid && part.has_value();
        if (valid)
            join(all, std::move(*part));
    }
    return valid ? std::optional<All>(std::move(all)) : std::nullopt;
}

bool isSeparatorOrEmpty(const QString &name)
{
    return name.isEmpty() || StringCleaner::isDecorativeSeparator(name);
}

// The stored group of each category, normalised once for the whole list.
QHash<qint64, QString> normalizedGroups(const QHash<qint64, QString> &categoryNames)
{
    QHash<qint64, QString> groups;
    for (auto it = categoryNames.cbegin(); it != categoryNames.cend(); ++it)
        groups.insert(it.key(), StringCleaner::normalizeGroup(it.value(), false));
    return groups;
}

QString groupOf(const QHash<qint64, QString> &groups, const std::optional<qint64> &categoryId)
{
    const auto group = categoryId ? groups.constFind(*categoryId) : groups.cend();
    return group != groups.cend() ? *group : StringCleaner::normalizeGroup(QString(), false);
}

std::optional<Channel> liveEntry(const XtreamChannelParseRequest &request, const QHash<qint64, QString> &groups,
                                 const JsonMap &entry)
{
    const std::optional<Value> streamId = entry.field("stream_id");
    const std::optional<QString> name = parseString(entry.field("name"));
    if (!streamId || !name)
        return std::nullopt;
    const QString id = textForm(*streamId);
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
    channel.group = groupOf(groups, parseInt(entry.field("category_id")));
    channel.logo = parseString(entry.field("stream_icon")).value_or(QString());
    channel.tvgId = parseString(entry.field("epg_channel_id")).value_or(QString());
    channel.epgChannelId = channel.tvgId;
    const qint64 hasArchive = parseInt(entry.field("tv_archive")).value_or(0);
    const qint64 archiveDays = CatchupUtils::archiveDays(parseInt(entry.field("tv_archive_duration"))).value_or(0);
    if (hasArchive == 1 || archiveDays > 0) {
        channel.catchupType = QStringLiteral("xc");
        if (archiveDays >= 1)
            channel.catchupDays = archiveDays;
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
    for (const std::optional<Value> &candidate :
         {entry.field("rating"), entry.field("rating_5based"), info.field("rating"), info.field("vote_average"),
          info.field("rating_5based")})
        if (const std::optional<double> rating = normalizeRating(parseDouble(candidate)))
            return rating;
    return std::nullopt;
}

std::optional<Channel> movieEntry(const XtreamChannelParseRequest &request, const QHash<qint64, QString> &groups,
                                  const JsonMap &entry)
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
    channel.group = groupOf(groups, parseInt(entry.field("category_id")));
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
    item.categoryId = request.categoryId ? request.categoryId : parseInt(entry.field("category_id"));
    return item;
}

template<typename All, typename Part>
std::optional<All> convertChannels(const XtreamChannelParseRequest &request)
{
    const QHash<qint64, QString> groups = normalizedGroups(request.categoryNames);
    return convertAll<All, Part>(request.body, [&request, &groups](const JsonMap &entry) {
        return request.isVod ? movieEntry(request, groups, entry) : liveEntry(request, groups, entry);
    });
}

} // namespace

namespace XtreamStreamParsing {

std::optional<XtreamChannelList> parseChannelList(const XtreamChannelParseRequest &request)
{
    return convertChannels<XtreamChannelList, XtreamChannelBlock>(request);
}

std::optional<QList<XtreamSeriesItem>> parseSeriesList(const XtreamSeriesParseRequest &request)
{
    return convertAll<QList<XtreamSeriesItem>, QList<XtreamSeriesItem>>(
        request.body, [&request](const JsonMap &entry) { return seriesEntry(request, entry); });
}

QList<Channel> parseChannels(const XtreamChannelParseRequest &request)
{
    return convertChannels<QList<Channel>, QList<Channel>>(request).value_or(QList<Channel>());
}

QList<XtreamSeriesItem> parseSeries(const XtreamSeriesParseRequest &request)
{
    return parseSeriesList(request).value_or(QList<XtreamSeriesItem>());
}

qsizetype countElements(const QByteArray &body)
{
    const auto ranges = splitTopLevelList(body);
    return ranges ? qsizetype(ranges->size()) : 0;
}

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
    const int defaultPort = scheme == QLatin1String("http") ? 80 : scheme == QLatin1String("https") ? 443 : -1;
    if (url.port() != -1 && url.port() != defaultPort)
        origin += u':' + QString::number(url.port());
    return origin;
}

} // namespace XtreamStreamParsing
