/*
 * Loads guide programmes for a playlist stream by stream from the portal and stores them in one
 * replacement. loadForSource() reads the playlist and its channels, groups them into targets, asks
 * for the portal's time zone and starts a few workers. The workers share one Run: each claims the
 * next target, requests and parses its listing, and notes the programmes or the failure. The
 * shared fields have no lock, so the workers must interleave only at their co_await points and not
 * run in parallel threads.
 */
#include "features/playlist/data/xtream/xtream_guide_fallback.h"

#include "core/concurrency/background_task.h"
#include "core/config/http_options.h"
#include "core/config/user_agent_resolver.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/network/http_client.h"
#include "core/network/http_error.h"
#include "core/services/diagnostics_service.h"
#include "domain/catalog/catalog_keys.h"
#include "domain/guide/epg_reload_failure.h"
#include "features/playlist/data/xtream/xtream_epg_text.h"
#include "features/playlist/data/xtream/xtream_epg_time.h"
#include "features/playlist/data/xtream/xtream_urls.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <map>

namespace {

const QString kCategory = QStringLiteral("EPG");

// Turns text, numbers and booleans into trimmed text; blank text and other kinds give none.
// Seventeen digits are enough to tell any two doubles apart, and whole numbers such as 2024 still
// print as "2024".
std::optional<QString> coerceString(const QJsonValue &value)
{
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', 17);
    else if (value.isBool())
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else
        return std::nullopt;
    text = text.trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A JSON object, or a text holding one.
std::optional<QJsonObject> mapJsonObject(const QJsonValue &value)
{
    if (value.isObject())
        return value.toObject();
    if (value.isString()) {
        const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
        if (document.isObject())
            return document.object();
    }
    return std::nullopt;
}

// The type can only be examined by throwing the exception again. The pointer must not be null.
bool isTimeout(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlaylistProviderTimeoutException &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// The state of one load, held by shared pointer so that it lives as long as any coroutine still
// uses it.
struct XtreamGuideFallback::Run {
    PlaylistRecord playlist;
    qint64 guideSourceId = 0;
    QString username;
    QString password;
    QString userAgent;
    QList<Target> targets;
    PlaylistGuideServices::ChannelLoadProgress onProgress;
    std::optional<QString> zone;
    // Index of the next target that no worker has claimed yet.
    qsizetype next = 0;
    // Counts finished targets, failed ones included. A target that answers without usable
    // programmes is done, but neither loaded nor failed.
    int done = 0;
    int loaded = 0;
    int timedOut = 0;
    int failed = 0;
    // Kept so that a load in which every target failed can report a real cause.
    std::exception_ptr firstFailure;
    // The channels of the targets that failed: their stored programmes stay.
    QSet<qint64> keptChannelIds;
    int correctedTimes = 0;
    std::map<qint64, std::vector<EpgProgramInput>> programsByChannel;

    QString base() const { return XtreamUrls::normalizeBaseUrl(playlist.url); }
};

// `guide` may be null; loadForSource() then returns an empty list without contacting the portal.
XtreamGuideFallback::XtreamGuideFallback(AppDatabase &db, std::shared_ptr<HttpTransport> transport, const PreferencesStore *preferences,
                                         PlaylistGuideServices *guide, Clock &clock)
    : m_db(db)
    , m_transport(std::move(transport))
    , m_preferences(preferences)
    , m_guide(guide)
    , m_clock(clock)
{
}

// Channels with the same guide key share one request, whose stream id comes from the first such
// row. Rows keyed "News.UK" with stream 10 and "news.uk " with stream 11 become one target for
// stream 10 with both channels. Rows without a stream id or key are left out, and the targets come
// out sorted by key.
QList<XtreamGuideFallback::Target> XtreamGuideFallback::buildTargets(const std::vector<ChannelRow> &rows)
{
    std::map<QString, Target> byKey;
    for (const ChannelRow &row : rows) {
        std::optional<QString> streamId = CatalogKeys::trimmedOrNull(row.sourceItemId.value_or(QString()));
        // The stream address is searched for the id only when the stored one is missing or blank.
        if (!streamId)
            streamId = CatalogKeys::extractXtreamSourceItemId(row.streamUrl);
        // `tvgId` stands in only for a null `epgChannelId`. Trimming and lower case make different
        // spellings of a key meet in one target.
        const QString key = (row.epgChannelId ? *row.epgChannelId : row.tvgId.value_or(QString())).trimmed().toLower();
        if (!streamId || streamId->isEmpty() || key.isEmpty())
            continue;
        auto [found, created] = byKey.try_emplace(key, Target{key, *streamId, {}});
        found->second.channelIds.append(row.id);
    }
    QList<Target> targets;
    for (auto &[key, target] : byKey)
        targets.append(std::move(target));
    return targets;
}

// Returns the programmes sorted by start and the number of corrected times. An answer without an
// "epg_listings" array gives an empty result, not an error, so the caller does not count it as a
// failure.
std::pair<std::vector<EpgProgramInput>, int> XtreamGuideFallback::parseListing(const QJsonValue &answer, const std::optional<QString> &zone)
{
    const std::optional<QJsonObject> body = mapJsonObject(answer);
    if (!body || !body->value(QStringLiteral("epg_listings")).isArray())
        return {{}, 0};
    QList<QJsonObject> entries;
    for (const QJsonValue &entry : body->value(QStringLiteral("epg_listings")).toArray()) {
        if (entry.isObject())
            entries.append(entry.toObject());
    }
    QList<std::optional<QString>> texts;
    // Titles, descriptions and categories vote together on base64, so the decision covers the
    // whole listing.
    for (const QJsonObject &entry : entries) {
        texts << coerceString(entry.value(QStringLiteral("title"))) << coerceString(entry.value(QStringLiteral("description")))
              << coerceString(entry.value(QStringLiteral("category")));
    }
    const XtreamEpgTextDecoder decoder = XtreamEpgTextDecoder::forListing(texts);
    // Gets the same filtered list that the loop below walks, which is why `i` is valid for both.
    // The last argument lets wall times be read as device time if the portal's zone is unknown.
    XtreamEpgTimes times = XtreamEpgTimes::forListing(entries, zone, true);
    std::vector<EpgProgramInput> programs;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject &entry = entries[i];
        const std::optional<QString> title = decoder.decode(coerceString(entry.value(QStringLiteral("title"))));
        // A programme without a title is skipped before its times are read, so it adds nothing to
        // the correction count.
        if (!title)
            continue;
        const std::optional<QDateTime> start = times.start(i);
        const std::optional<QDateTime> end = times.end(i);
        // Both ends are required, and a programme of zero or negative length is dropped.
        if (!start || !end || *end <= *start)
            continue;
        programs.push_back({*title, decoder.decode(coerceString(entry.value(QStringLiteral("description")))), start->toLocalTime(),
                            end->toLocalTime(), decoder.decode(coerceString(entry.value(QStringLiteral("category")))), std::nullopt});
    }
    // A stable sort keeps programmes with equal starts in the order the portal sent them.
    std::stable_sort(programs.begin(), programs.end(), [](const EpgProgramInput &a, const EpgProgramInput &b) { return a.start < b.start; });
    return {std::move(programs), times.correctionCount()};
}

// Sends one GET under a deadline and returns the decoded JSON. Its arguments are taken by value
// because the coroutine is suspended while they are still needed.
QCoro::Task<QJsonValue> XtreamGuideFallback::portalRequest(QString url, QString userAgent, QString cancelReason)
{
    HttpClient client(m_transport, buildPlaylistHttpOptions());
    HttpRequest request = HttpRequest::get(url);
    request.headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
    if (!userAgent.isEmpty())
        request.headers.set(QStringLiteral("User-Agent"), userAgent);
    CancelToken token;
    request.cancelToken = token;
    // Cancelling surfaces as an HttpError like other failures, so this flag records that the
    // deadline was the cause. It is shared with the timer's callback.
    const auto passed = std::make_shared<bool>(false);
    const std::unique_ptr<ClockTimer> deadline = m_clock.startTimer(kDeadline, [token, passed, cancelReason]() mutable {
        *passed = true;
        token.cancel(cancelReason);
    });
    HttpResponse response;
    try {
        response = co_await client.send(std::move(request));
    } catch (const HttpError &) {
        // Only an error that arrives after the deadline becomes a timeout; others pass through
        // unchanged, which keeps the timeout count of the run meaningful.
        if (*passed)
            throw PlaylistProviderTimeoutException(kDeadline);
        throw;
    }
    // A body that cannot be decoded gives JSON null. parseListing() reads that as an empty
    // listing, so the target does not count as failed and its channels are not put among the kept
    // ones.
    co_return decodeJsonValue(response.body).value_or(QJsonValue(QJsonValue::Null));
}

// The zone only improves the reading of times, so a failure is logged and gives none instead of
// ending the load.
QCoro::Task<std::optional<QString>> XtreamGuideFallback::fetchServerTimeZone(std::shared_ptr<Run> run)
{
    try {
        const QString url = XtreamUrls::playerApi(run->base(), run->username, run->password);
        const QJsonValue answer = co_await portalRequest(url, run->userAgent, QStringLiteral("Xtream account info deadline exceeded"));
        const std::optional<QJsonObject> body = mapJsonObject(answer);
        if (!body)
            co_return std::nullopt;
        // If "server_info" is missing, toObject() gives an empty object and the lookup ends as
        // none.
        co_return coerceString(body->value(QStringLiteral("server_info")).toObject().value(QStringLiteral("timezone")));
    } catch (...) {
        diagnostics().info(kCategory, QStringLiteral("[XTREAM EPG] account info unavailable for playlist %1: %2")
                                          .arg(run->playlist.id)
                                          .arg(epgErrorTypeName(std::current_exception())));
    }
    co_return std::nullopt;
}

// Runs until no target is left. A failed target is recorded and the loop goes on, so one bad
// answer does not stop the others.
QCoro::Task<> XtreamGuideFallback::work(std::shared_ptr<Run> run)
{
    while (run->next < run->targets.size()) {
        // The target is copied and the index advanced before the first co_await; otherwise two
        // workers could take the same target.
        const Target target = run->targets[run->next++];
        std::vector<EpgProgramInput> programs;
        try {
            const QString url = XtreamUrls::playerApi(run->base(), run->username, run->password, QStringLiteral("get_simple_data_table"),
                                                      QStringLiteral("&stream_id=") + target.streamId);
            const QJsonValue answer = co_await portalRequest(url, run->userAgent, QStringLiteral("Xtream EPG fallback deadline exceeded"));
            auto [parsed, corrected] = parseListing(answer, run->zone);
            programs = std::move(parsed);
            run->correctedTimes += corrected;
        } catch (...) {
            run->timedOut += isTimeout(std::current_exception()) ? 1 : 0;
            // Keeps only the first failure but counts each one.
            if (run->failed++ == 0)
                run->firstFailure = std::current_exception();
            // All channels of the failed target are marked, so the replacement can spare their
            // stored programmes.
            for (const qint64 channelId : target.channelIds)
                run->keptChannelIds.insert(channelId);
            diagnostics().warning(kCategory, QStringLiteral("[XTREAM EPG] simple_data_table failed for playlist %1 target %2: %3")
                                                 .arg(run->playlist.id)
                                                 .arg(target.epgKey, redactedErrorText(std::current_exception())));
        }
        if (!programs.empty()) {
            ++run->loaded;
            // Each channel of the group gets its own copy of the programmes.
            for (const qint64 channelId : target.channelIds)
                run->programsByChannel[channelId] = programs;
        }
        // Also reached after a failure, so the progress arrives at the full count: with 3 targets
        // it reports 1, 2 and 3 of 3.
        ++run->done;
        if (run->onProgress)
            run->onProgress(run->done, int(run->targets.size()));
    }
}

// Returns what the guide store reports as changed, or an empty list when there is nothing to ask
// for or nothing to store. It throws if every target failed.
QCoro::Task<QList<qint64>> XtreamGuideFallback::loadForSource(qint64 guideSourceId, PlaylistGuideServices::ChannelLoadProgress onProgress,
                                                             qint64 playlistId)
{
    auto readPlaylist = [playlistId](DbSession &s) { return s.selectOne<PlaylistsTable>(QStringLiteral("WHERE id = ?"), {playlistId}); };
    const std::optional<PlaylistRecord> playlist = co_await m_db.read(std::move(readPlaylist));
    if (!playlist || !m_guide)
        co_return QList<qint64>();
    auto run = std::make_shared<Run>();
    run->playlist = *playlist;
    run->guideSourceId = guideSourceId;
    run->onProgress = onProgress;
    run->username = playlist->username.value_or(QString()).trimmed();
    run->password = playlist->password.value_or(QString()).trimmed();
    run->userAgent = UserAgentResolver::forRequest(playlist->userAgent, m_preferences);
    // Without both credentials no request can be built, so the load ends before any network use.
    if (run->username.isEmpty() || run->password.isEmpty())
        co_return QList<qint64>();

    const qint64 profileId = playlist->profileId;
    auto readChannels = [profileId, playlistId](DbSession &s) {
        std::vector<ChannelRow> rows;
        // The numeric positions used below follow the order of these columns; change both
        // together.
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id, source_item_id, stream_url, epg_channel_id, tvg_id FROM channels "
                                                        "WHERE profile_id = ? AND playlist_id = ? AND duration = -1"),
                                         {profileId, playlistId})) {
            // Keeps null apart from empty text, because buildTargets() falls back to `tvgId` only
            // for null.
            auto text = [&row](int column) { return row.at(column).isNull() ? std::nullopt : std::optional<QString>(row.at(column).text()); };
            rows.push_back({row.at(0).integer(), text(1), row.at(2).text(), text(3), text(4)});
        }
        return rows;
    };
    run->targets = buildTargets(co_await m_db.read(std::move(readChannels)));
    if (run->targets.isEmpty()) {
        diagnostics().info(kCategory, QStringLiteral("[XTREAM EPG] No fallback targets found for playlist %1").arg(playlistId));
        co_return QList<qint64>();
    }
    if (run->onProgress)
        run->onProgress(0, int(run->targets.size()));
    // Must finish before the workers start, since each of them uses the zone when parsing.
    run->zone = co_await fetchServerTimeZone(run);

    std::vector<SharedTask<>> workers;
    // Starts one worker per target up to the limit, so a short list gets no idle workers.
    for (int i = 0; i < std::min<qsizetype>(kMaxInFlight, run->targets.size()); ++i)
        workers.push_back(SharedTask<>::start(work(run)));
    // The results below are complete only after every worker has ended.
    for (const SharedTask<> &worker : workers)
        co_await worker;
    // Partial failures are tolerated; only a total one is thrown. The target list is not empty
    // here, so equality means that at least one failure was recorded.
    if (run->failed == run->targets.size())
        std::rethrow_exception(run->firstFailure);
    // If no target brought programmes, the stored guide is left untouched.
    if (run->programsByChannel.empty())
        co_return QList<qint64>();

    ProgramsByChannel programs;
    // Moves each list out of the run, whose map holds nothing useful afterwards.
    for (auto &[channelId, list] : run->programsByChannel)
        programs.emplace_back(channelId, std::move(list));
    // Counted now because `programs` is moved away in the next step and the log message still
    // needs the number.
    const qsizetype channels = programs.size();
    QCoro::Task<QList<qint64>> replacing =
        m_guide->replaceSourcePrograms(guideSourceId, profileId, std::move(programs), std::move(run->keptChannelIds));
    const QList<qint64> changed = co_await std::move(replacing);
    diagnostics().info(kCategory, QStringLiteral("[XTREAM EPG] simple_data_table fallback loaded %1 channels from %2/%3 targets for playlist %4 "
                                                 "(timedOut=%5, zone=%6, wallTimesTrusted=%7)")
                                      .arg(channels)
                                      .arg(run->loaded)
                                      .arg(run->targets.size())
                                      .arg(playlistId)
                                      .arg(run->timedOut)
                                      .arg(run->zone.value_or(QStringLiteral("none")))
                                      .arg(run->correctedTimes));
    co_return changed;
}
