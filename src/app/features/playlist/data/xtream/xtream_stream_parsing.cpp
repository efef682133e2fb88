/*
 * Turns the raw bytes of a portal's stream list into channels or series items. One scan on the
 * calling thread finds the byte range of each top-level element, and runs of up to 2048 ranges go
 * to worker jobs that decode and map them. The parts are then joined in the order the jobs were
 * started, which keeps the portal's order. An unusable entry is dropped alone, while a broken list
 * or run makes the whole result none. Jobs read the request by reference, so it has to stay alive
 * and unchanged until the conversion returns.
 */
#include "features/playlist/data/xtream/xtream_stream_parsing.h"

#include "core/concurrency/worker_future.h"
#include "core/models/entry_text_bounds.h"
#include "core/utils/catchup_utils.h"
#include "core/utils/string_cleaner.h"
#include "features/playlist/data/xtream/xtream_json.h"
#include "features/playlist/data/xtream/xtream_urls.h"
#include "features/playlist/data/xtream/xtream_value_rules.h"

#include <QThread>

#include <cstring>
#include <QUrl>

using namespace XtreamJson;
using namespace XtreamValueRules;

namespace {

// Entries decoded and converted by one job.
constexpr std::size_t kEntriesPerJob = 2048;

// Hands `onElement(start, length)` the byte range of each element of a top-level JSON list, in order, as
// one scan of the body that follows strings and nesting finds them; false when the body is no list. Each
// run of elements is then decoded on its own thread, so the whole body is never held as one document.
template<typename OnElement>
bool forEachTopLevelElement(const QByteArray &body, OnElement &&onElement)
{
    const char *data = body.constData();
    const qsizetype size = body.size();
    qsizetype at = 0;
    // The cast matters because std::isspace is undefined for negative values, which bytes above
    // 127 give where char is signed.
    while (at < size && std::isspace(static_cast<unsigned char>(data[at])))
        ++at;
    if (at >= size || data[at] != '[')
        return false;
    // Counts nesting inside the outer list, whose own bracket is already passed, so a comma or "]"
    // at depth 0 belongs to that list. For [{"a":1},{"a":2}] the reported ranges are start 1,
    // length 7 and start 9, length 7.
    int depth = 0;
    qsizetype elementStart = at + 1;
    for (++at; at < size; ++at) {
        const char c = data[at];
        if (c == '"') {
            // Most of a list is text: jump from quote to quote, skipping the escaped ones.
            for (;;) {
                // With no closing quote left the body was cut off inside a string, so it is no
                // list.
                const void *quote = std::memchr(data + at + 1, '"', std::size_t(size - at - 1));
                if (!quote)
                    return false;
                at = static_cast<const char *>(quote) - data;
                // A quote is escaped when an odd number of backslashes stands before it: \" goes
                // on, while \\" ends the string. Walking back cannot leave the string, because it
                // stops at the opening quote at the latest.
                qsizetype backslashes = 0;
                while (data[at - 1 - backslashes] == '\\')
                    ++backslashes;
                if (backslashes % 2 == 0)
                    break;
            }
        } else if (c == '{' || c == '[') {
            // Both bracket kinds share one counter, so a mismatched pair passes the scan and is
            // rejected by the parser when its run is decoded.
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                if (c != ']')
                    return false;
                // An empty list leaves nothing but white space here and must not be reported as
                // one element.
                if (QByteArrayView(data + elementStart, at - elementStart).trimmed().size() > 0)
                    onElement(elementStart, at - elementStart);
                return true;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            onElement(elementStart, at - elementStart);
            elementStart = at + 1;
        }
    }
    // The body ended before the list was closed. Elements found so far have already been handed
    // out, so a caller must discard them when the answer is false.
    return false;
}

// The collect, finish and join overloads let convertRanges and convertAll fill either a plain
// QList or a channel block with the same code. This one accepts just an rvalue: an lvalue would
// deduce a reference type that conflicts with the list's.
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

// Called once per part, after its last entry and still on the worker, before the block is handed
// over for joining.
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

// Both codes are treated alike, so any number error in a run leads to the element-by-element path
// of convertRanges.
bool isNumberOutOfRange(simdjson::error_code error)
{
    return error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE;
}

// Parses `length` bytes of `body` from `start` (one element, or a list of elements) with `parser`.
simdjson::error_code parseRange(simdjson::dom::parser &parser, const QByteArray &body, qsizetype start, qsizetype length,
                                bool asList, simdjson::dom::element &root)
{
    // The parser reads up to SIMDJSON_PADDING bytes past the text, so that much room is reserved
    // besides the two possible brackets. The copy may go when this returns, because a DOM document
    // keeps its own strings; the root stays valid until the parser's next parse.
    QByteArray text;
    text.reserve(length + 2 + qsizetype(simdjson::SIMDJSON_PADDING));
    if (asList)
        text.append('[');
    text.append(body.constData() + start, length);
    if (asList)
        text.append(']');
    // The false tells the parser not to make a padded copy of its own, which is allowed just
    // because of the reserve above.
    return parser.parse(text.constData(), size_t(text.size()), false).get(root);
}

// Decodes the elements `ranges` of `body` as one small list, with the calling thread's parser. A number
// too large for any reader spoils only its own element: the run is then decoded element by element.
template<typename Part, typename Convert>
std::optional<Part> convertRanges(const QByteArray &body, const std::pair<qsizetype, qsizetype> *ranges, std::size_t count,
                                  Convert convert)
{
    // One parser per thread keeps its buffers from job to job. Each parse invalidates the elements
    // of the one before, so an entry has to be converted before the next parse starts.
    static thread_local simdjson::dom::parser parser;
    Part part;
    const auto add = [&](const Value element) {
        // An element that is no object, such as a bare number, is skipped without failing the run.
        const JsonMap entry = JsonMap::of(element);
        if (!entry.object())
            return;
        if (auto record = convert(entry))
            collect(part, std::move(*record));
    };
    // The ranges follow each other in the body, so the span from the first start to the last end
    // holds the commas between them and needs just brackets to be a list. Ranges (1, 7) and (9, 7)
    // give the 15 bytes from 1 up to 16. At least one range is required.
    const qsizetype first = ranges[0].first;
    const qsizetype end = ranges[count - 1].first + ranges[count - 1].second;
    simdjson::dom::element root;
    simdjson::dom::array array;
    const simdjson::error_code error = parseRange(parser, body, first, end - first, true, root);
    if (error == simdjson::SUCCESS) {
        if (root.get_array().get(array) != simdjson::SUCCESS)
            return std::nullopt;
        for (const Value element : array)
            add(element);
    } else if (isNumberOutOfRange(error)) {
        // The failed parse added nothing, so the part is still empty and no entry can come twice.
        // An element with an unreadable number is left out; any other error fails the whole run.
        for (std::size_t i = 0; i < count; ++i) {
            const simdjson::error_code own = parseRange(parser, body, ranges[i].first, ranges[i].second, false, root);
            if (own == simdjson::SUCCESS)
                add(root);
            else if (!isNumberOutOfRange(own))
                return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    finish(part);
    return part;
}

// Converts every element of a list body with `convert` on several threads, a run of entries a job into
// a `Part`, joined into `All`; absent results are dropped and order is kept. Each run is handed to a job
// as soon as the scan has found it, so the conversion goes on while the rest of the body is scanned.
// None when the body is no valid list.
template<typename All, typename Part, typename Convert>
std::optional<All> convertAll(const QByteArray &body, Convert convert)
{
    using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;
    // Kept in the order the runs were found, which is the order of the result.
    QList<WorkerFuture<std::optional<Part>>> jobs;
    Ranges run;
    const auto startJob = [&] {
        // The exchange moves the ranges into the job and leaves an empty run for the scan to fill.
        // The body and the converter are shared by reference, so convertAll must not return while
        // a job is running.
        jobs.append(runOnWorker([&body, &convert, ranges = std::exchange(run, Ranges())] {
            return convertRanges<Part>(body, ranges.data(), ranges.size(), convert);
        }));
        // The run that replaced the old one has no capacity yet.
        run.reserve(kEntriesPerJob);
    };
    const bool isList = forEachTopLevelElement(body, [&](qsizetype start, qsizetype length) {
        run.emplace_back(start, length);
        if (run.size() == kEntriesPerJob)
            startJob();
    });
    // The last run is usually shorter: 5000 elements make jobs of 2048, 2048 and 904. After a
    // failed scan the rest is not started, since the result is none anyway.
    if (isList && !run.empty())
        startJob();
    All all;
    bool valid = isList;
    // Every job is waited for, also after a failure: they read the body and `convert`.
    for (WorkerFuture<std::optional<Part>> &job : jobs) {
        std::optional<Part> part = job.takeResult();
        // Once one part has failed, the later ones are still taken but no longer joined.
        valid = valid && part.has_value();
        if (valid)
            join(all, std::move(*part));
    }
    return valid ? std::optional<All>(std::move(all)) : std::nullopt;
}

// Asked about the cleaned title, so a name that cleaning leaves empty is dropped as well.
bool isSeparatorOrEmpty(const QString &name)
{
    return name.isEmpty() || StringCleaner::isDecorativeSeparator(name);
}

// What every entry of one list shares, worked out once for the whole list: the stored group of each
// category and the address parts that hold the percent-encoded credentials.
struct ChannelListContext {
    // Keeps a reference to the request, which therefore has to outlive the context. After
    // construction it is just read, so the jobs can share it without a lock.
    explicit ChannelListContext(const XtreamChannelParseRequest &request);

    QString groupOf(const std::optional<qint64> &categoryId) const;

    const XtreamChannelParseRequest &request;
    QHash<qint64, QString> groups;
    QString ungrouped;
    QString streamFolder;
    // "/timeshift/" + user + "/" + password + "/{duration}/{start}/".
    QString timeshiftPath;
};

// Encodes the credentials once, so an entry just appends its id and extension. {duration} and
// {start} stay in the path as placeholders.
ChannelListContext::ChannelListContext(const XtreamChannelParseRequest &request)
    : request(request), ungrouped(StringCleaner::normalizeGroup(QString(), false)),
      streamFolder(XtreamUrls::streamFolder(request.baseUrl, request.isVod ? "movie" : "live", request.username,
                                            request.password)),
      timeshiftPath(QStringLiteral("/timeshift/") + XtreamUrls::encodeCredential(request.username) + u'/'
                    + XtreamUrls::encodeCredential(request.password) + QStringLiteral("/{duration}/{start}/"))
{
    for (auto it = request.categoryNames.cbegin(); it != request.categoryNames.cend(); ++it)
        groups.insert(it.key(), StringCleaner::normalizeGroup(it.value(), false));
}

QString ChannelListContext::groupOf(const std::optional<qint64> &categoryId) const
{
    // A missing category id and one without a known name both end at cend() and so get the
    // ungrouped name.
    const auto group = categoryId ? groups.constFind(*categoryId) : groups.cend();
    return group != groups.cend() ? *group : ungrouped;
}

// Maps one live entry. Without a stream id, a readable name or a usable cleaned title it gives
// none, and the entry is dropped.
std::optional<Channel> liveEntry(const ChannelListContext &list, const JsonMap &entry)
{
    const XtreamChannelParseRequest &request = list.request;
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
    // A direct address replaces the built one completely. Otherwise id 42 without an extension
    // gives the stream folder followed by "42.ts".
    channel.streamUrl = direct ? *direct : list.streamFolder + id + u'.' + extension;
    channel.group = list.groupOf(parseInt(entry.field("category_id")));
    channel.logo = parseString(entry.field("stream_icon")).value_or(QString());
    channel.tvgId = parseString(entry.field("epg_channel_id")).value_or(QString());
    channel.epgChannelId = channel.tvgId;
    const qint64 hasArchive = parseInt(entry.field("tv_archive")).value_or(0);
    const qint64 archiveDays = CatchupUtils::archiveDays(parseInt(entry.field("tv_archive_duration"))).value_or(0);
    // Either the flag or a positive day count turns catch-up on. With the flag alone, catchupDays
    // keeps its default.
    if (hasArchive == 1 || archiveDays > 0) {
        channel.catchupType = QStringLiteral("xc");
        if (archiveDays >= 1)
            channel.catchupDays = archiveDays;
        // The first absolute URL decides the host: the archive address, then the direct one, then
        // the portal itself. A server field with just a host name has no origin and is passed
        // over.
        const QString catchupBase = (archive ? XtreamStreamParsing::extractOrigin(*archive) : std::nullopt)
                                        .value_or((direct ? XtreamStreamParsing::extractOrigin(*direct) : std::nullopt)
                                                      .value_or(request.baseUrl));
        channel.catchupSource = catchupBase + list.timeshiftPath + id + QStringLiteral(".ts");
    }
    // Comes last because it judges the filled channel; one that does not fit is dropped.
    if (!EntryTextBounds::fit(channel))
        return std::nullopt;
    return channel;
}

// Takes the first candidate that normalizes, the entry's own before those in "info". A rating of 0
// counts as none, so "rating" 0 with "rating_5based" 4.1 gives 8.2.
std::optional<double> vodRating(const JsonMap &entry, const JsonMap &info)
{
    for (const std::optional<Value> &candidate :
         {entry.field("rating"), entry.field("rating_5based"), info.field("rating"), info.field("vote_average"),
          info.field("rating_5based")})
        if (const std::optional<double> rating = normalizeRating(parseDouble(candidate)))
            return rating;
    return std::nullopt;
}

// Maps one movie entry. For the TMDB id, the added time and the poster, the nested "info" object
// is asked just when the entry's own keys give nothing.
std::optional<Channel> movieEntry(const ChannelListContext &list, const JsonMap &entry)
{
    const XtreamChannelParseRequest &request = list.request;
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
    channel.streamUrl = list.streamFolder + textForm(*streamId) + u'.' + extension;
    channel.group = list.groupOf(parseInt(entry.field("category_id")));
    std::optional<QString> poster = entry.firstString({"stream_icon", "movie_image", "cover", "cover_big"});
    if (!poster)
        poster = info.firstString({"movie_image", "cover", "cover_big"});
    channel.logo = poster.value_or(QString());
    channel.tmdbId = normalizeTmdbId(tmdb).value_or(QString());
    channel.duration = parseDurationSeconds(entry);
    channel.rating = vodRating(entry, info);
    channel.createdAt = parseAddedAt(added);
    if (!EntryTextBounds::fit(channel))
        return std::nullopt;
    return channel;
}

// Maps one series entry. An id and a name are required; the other fields stay empty when they are
// missing.
std::optional<XtreamSeriesItem> seriesEntry(const XtreamSeriesParseRequest &request, const JsonMap &entry)
{
    const std::optional<Value> id = entry.firstPresent({"series_id", "id"});
    const std::optional<QString> name = parseString(entry.field("name"));
    if (!id || !name)
        return std::nullopt;
    XtreamSeriesItem item;
    item.seriesId = EntryTextBounds::text(textForm(*id)).toString();
    item.name = EntryTextBounds::text(*name).toString();
    // An address that the bounds reject costs the series its cover, not its place in the list.
    if (const std::optional<QString> cover = entry.firstString({"cover", "cover_big", "series_cover"});
        cover && !EntryTextBounds::address(*cover).isNull())
        item.cover = cover;
    item.plot = parseString(entry.field("plot"));
    item.rating = parseDouble(entry.field("rating"));
    item.releaseDate = parseDate(entry.firstPresent({"releaseDate", "release_date"}));
    // A modification time stands in when the entry has no added time.
    item.addedAt = parseAddedAt(entry.firstPresent({"added", "added_at", "last_modified", "lastModified", "updated", "updated_at"}));
    if (const std::optional<Value> tmdb = entry.firstPresent({"tmdb_id", "tmdb"}))
        item.tmdbId = EntryTextBounds::text(textForm(*tmdb)).toString();
    // The requested category wins over what the entry says about itself.
    item.categoryId = request.categoryId ? request.categoryId : parseInt(entry.field("category_id"));
    return item;
}

// All and Part choose the form of the result, either compact blocks or plain lists. The context is
// a local that the jobs use by reference, which holds because convertAll waits for each job before
// it returns.
template<typename All, typename Part>
std::optional<All> convertChannels(const XtreamChannelParseRequest &request)
{
    const ChannelListContext list(request);
    return convertAll<All, Part>(request.body, [&list](const JsonMap &entry) {
        return list.request.isVod ? movieEntry(list, entry) : liveEntry(list, entry);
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

// A broken body and an empty list look the same here; parseChannelList tells them apart.
QList<Channel> parseChannels(const XtreamChannelParseRequest &request)
{
    return convertChannels<QList<Channel>, QList<Channel>>(request).value_or(QList<Channel>());
}

QList<XtreamSeriesItem> parseSeries(const XtreamSeriesParseRequest &request)
{
    return parseSeriesList(request).value_or(QList<XtreamSeriesItem>());
}

// Scans without decoding, so it also counts elements that a conversion would drop. The count of a
// list that breaks off is thrown away.
qsizetype countElements(const QByteArray &body)
{
    qsizetype count = 0;
    return forEachTopLevelElement(body, [&count](qsizetype, qsizetype) { ++count; }) ? count : 0;
}

std::optional<QString> extractOrigin(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Strict mode refuses a malformed address instead of repairing it.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    QString origin = url.scheme() + QStringLiteral("://") + url.host();
    const QString scheme = url.scheme().toLower();
    // For other schemes this is -1, which is also what port() gives when none is written, so any
    // explicit port is kept there. With http, port 80 is left out and 8080 stays.
    const int defaultPort = scheme == QLatin1String("http") ? 80 : scheme == QLatin1String("https") ? 443 : -1;
    if (url.port() != -1 && url.port() != defaultPort)
        origin += u':' + QString::number(url.port());
    return origin;
}

} // namespace XtreamStreamParsing
