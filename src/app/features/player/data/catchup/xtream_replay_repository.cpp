/*
 * Fetches an Xtream portal's archive announcements, programme listings and time zone, and keeps
 * each in memory with its time and the playlist it came from. Entries are used again only while
 * that playlist's address, credentials and user agent still match. Callers that ask for something
 * already being fetched can join the running request. Announcements are refreshed in the
 * background and reported through the revision signal, while listings and zones are awaited by the
 * caller. Requests go through providerRequest, and code that resumes after a wait tests `m_alive`
 * before it writes to the caches.
 */
#include "features/player/data/catchup/xtream_replay_repository.h"

#include "core/concurrency/worker_future.h"
#include "core/config/user_agent_resolver.h"
#include "core/errors/format_exception.h"
#include "core/network/http_client.h"
#include "core/utils/catchup_utils.h"

#include <QJsonObject>
#include <QTimer>


namespace {

const QString kDeadlineReason = QStringLiteral("replay_metadata_deadline");

std::optional<QJsonValue> decodeAnswer(const QByteArray &body)
{
    return decodeJsonValue(body);
}

std::optional<qint64> numericStreamId(const Channel &channel)
{
    const std::optional<QString> id = CatchupUtils::xtreamStreamId(channel);
    if (!id)
        return std::nullopt;
    bool ok = false;
    const qint64 number = id->toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

XtreamReplayRepository::XtreamReplayRepository(HttpClient &sourceClient, PlaylistLookup playlistById,
                                               OffsetLookup offsetForChannel, const PreferencesStore *preferences,
                                               Clock &clock)
    : m_client(sourceClient)
    , m_playlistById(std::move(playlistById))
    , m_offsetForChannel(std::move(offsetForChannel))
    , m_preferences(preferences)
    , m_clock(clock)
{
}

// The coroutines hold copies of this pointer, so the flag outlives the object and tells them, when
// they resume, that the members are gone.
XtreamReplayRepository::~XtreamReplayRepository()
{
    *m_alive = false;
}

QList<Program> XtreamReplayRepository::parsePrograms(const QJsonArray &entries, const Channel &channel,
                                                     int offsetMinutes, const std::optional<QString> &zone,
                                                     const Clock &clock)
{
    return XtreamReplayListing::parsePrograms(entries, channel, offsetMinutes, zone, clock);
}

// Decides whether a cached answer still belongs to the playlist. The user agent counts too, so
// editing it makes cached answers unusable just as a new password does.
bool XtreamReplayRepository::sameSource(const Playlist &a, const Playlist &b)
{
    return a.url == b.url && a.username == b.username && a.password == b.password && a.userAgent == b.userAgent;
}

// The bound itself counts as older: for an age of 60 seconds, 59999 ms gives false and 60000 ms
// true.
bool XtreamReplayRepository::olderThan(const QDateTime &at, std::chrono::seconds age) const
{
    return at.msecsTo(m_clock.now()) >= std::chrono::milliseconds(age).count();
}

QCoro::Task<std::optional<Playlist>> XtreamReplayRepository::xtreamSource(qint64 playlistId, qint64 profileId)
{
    const std::optional<Playlist> playlist = co_await m_playlistById(playlistId);
    // A playlist of another profile is treated like a missing one. Null credentials are refused,
    // while empty ones pass.
    if (!playlist || playlist->profileId != profileId || playlist->type.toUpper() != QLatin1String("XTREAM") ||
        playlist->username.isNull() || playlist->password.isNull())
        co_return std::nullopt;
    co_return playlist;
}

QCoro::Task<QJsonValue> XtreamReplayRepository::providerRequest(Playlist source, QueryParameters parameters,
                                                                std::chrono::milliseconds timeout)
{
    const QUrl base(source.url);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || base.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw FormatException(QStringLiteral("Invalid provider authority"));
    // Only scheme, host, port and path are taken over, so user info, query or fragment in the
    // playlist's address do not reach the request. A path of `/panel//` becomes
    // `/panel/player_api.php`.
    QUrl address;
    address.setScheme(scheme);
    address.setHost(base.host());
    address.setPort(base.port());
    QString path = base.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    address.setPath(path + QStringLiteral("/player_api.php"));

    HttpRequest request = HttpRequest::get(address.toString());
    request.query =
        QueryParameters{{QStringLiteral("username"), source.username}, {QStringLiteral("password"), source.password}} +
        parameters;
    const std::optional<QString> ownAgent =
        source.userAgent.isEmpty() ? std::nullopt : std::optional<QString>(source.userAgent);
    request.headers.set(QStringLiteral("User-Agent"), UserAgentResolver::forRequest(ownAgent, m_preferences));
    request.sendTimeout = kDefaultRequestTimeout;
    request.receiveTimeout = timeout;
    // The timer limits the whole exchange: when it fires, it cancels the token the request
    // carries. If send throws, the timer is destroyed with the other locals and cannot fire later.
    CancelToken token;
    request.cancelToken = token;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [token]() mutable { token.cancel(kDeadlineReason); });
    deadline.start(timeout);
    const HttpResponse response = co_await m_client.send(std::move(request));
    deadline.stop();

    std::optional<QJsonValue> decoded;
    // Only bodies above the threshold go to a worker, so that a long live-stream list does not
    // block this thread while it is parsed.
    if (response.body.size() > kWorkerDecodeThreshold)
        decoded = co_await runOnWorker(decodeAnswer, response.body);
    else
        decoded = decodeAnswer(response.body);
    if (!decoded)
        throw FormatException(QStringLiteral("Invalid provider answer"));
    co_return *decoded;
}

QCoro::Task<XtreamReplayRepository::Capabilities> XtreamReplayRepository::loadCapabilities(Playlist source)
{
    const QueryParameters parameters{{QStringLiteral("action"), QStringLiteral("get_live_streams")}};
    const QJsonValue answer = co_await providerRequest(source, parameters, kLiveStreamsTimeout);
    co_return Capabilities{m_clock.now(), source, XtreamReplayListing::parseCapabilities(answer)};
}

// Callers for one key can share one load. The outcome is stored here: a failure leaves its time
// for the back-off in refreshCapabilitiesInBackground and is thrown on, a success clears that
// time. None means that the repository is gone or that the load answered for other playlist data.
QCoro::Task<std::optional<XtreamReplayRepository::Capabilities>>
XtreamReplayRepository::ensureCapabilities(SourceKey key, Playlist source)
{
    const std::shared_ptr<bool> alive = m_alive;
    SharedTask<Capabilities> load;
    if (const std::optional<SharedTask<Capabilities>> running = m_capabilityLoads.find(key)) {
        load = *running;
    } else {
        load = SharedTask<Capabilities>::start(loadCapabilities(source));
        m_capabilityLoads.put(key, load);
    }
    std::optional<Capabilities> loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return std::nullopt;
    if (failure) {
        m_capabilityFailures.set(key, m_clock.now());
        std::rethrow_exception(failure);
    }
    m_capabilityFailures.remove(key);
    // A joined load may have been started before the playlist was edited; its answer must not be
    // cached for the new address or credentials.
    if (!sameSource(loaded->source, source))
        co_return std::nullopt;
    m_capabilities.set(key, *loaded);
    co_return loaded;
}

void XtreamReplayRepository::refreshCapabilitiesInBackground(const SourceKey &key, const Playlist &source)
{
    if (m_capabilityLoads.contains(key))
        return;
    // Without this pause a portal that fails could be asked again at each annotation of its
    // channels.
    if (const QDateTime *failedAt = m_capabilityFailures.find(key); failedAt && !olderThan(*failedAt, kFailureBackoff))
        return;
    // Copied before the load starts, since ensureCapabilities overwrites the cached entry and the
    // comparison below needs the old one.
    std::optional<Capabilities> before;
    if (const Capabilities *cached = m_capabilities.find(key))
        before = *cached;
    // Everything is passed as a parameter and nothing captured: parameters are copied into the
    // coroutine frame, whereas captures would die with the temporary lambda while the coroutine
    // still runs.
    [](XtreamReplayRepository *self, std::shared_ptr<bool> alive, SourceKey key, Playlist source,
       std::optional<Capabilities> before) -> QCoro::Task<> {
        std::optional<Capabilities> after;
        try {
            after = co_await self->ensureCapabilities(key, source);
        } catch (...) {
            // Nobody waits for a background refresh; the failure time keeps the next one back.
            co_return;
        }
        if (!*alive || !after)
            co_return;
        // Equal streams for the same source only renew the cached time, and no signal is sent.
        // With nothing cached before, the first answer counts as a change, even an empty one.
        if (before && sameSource(before->source, after->source) && before->streams == after->streams)
            co_return;
        ++self->m_capabilitiesRevision;
        emit self->capabilitiesRevisionChanged();
    }(this, m_alive, key, source, std::move(before));
}

void XtreamReplayRepository::applyCapabilities(QList<Channel> &channels, qint64 playlistId,
                                               const Capabilities &capabilities)
{
    for (Channel &channel : channels) {
        if (channel.playlistId != playlistId)
            continue;
        const std::optional<qint64> streamId = numericStreamId(channel);
        if (!streamId)
            continue;
        const auto it = capabilities.streams.constFind(*streamId);
        // Silence is no answer: a stream that is not listed, or listed without a statement, keeps
        // what the channel already has.
        if (it == capabilities.streams.cend() || !it->advertised)
            continue;
        if (*it->advertised) {
            channel.catchupType = QStringLiteral("xc");
            channel.catchupDays = it->days;
            // Without a template from the portal the channel's own source stays, while an explicit
            // refusal below clears all three fields.
            if (it->catchupTemplate)
                channel.catchupSource = *it->catchupTemplate;
        } else {
            channel.catchupType = QString();
            channel.catchupDays.reset();
            channel.catchupSource = QString();
        }
    }
}

QCoro::Task<QList<Channel>> XtreamReplayRepository::annotateChannelsFromCache(QList<Channel> channels, qint64 profileId)
{
    if (profileId < 1)
        co_return channels;
    QList<qint64> playlistIds;
    for (const Channel &channel : channels)
        if (!playlistIds.contains(channel.playlistId))
            playlistIds.append(channel.playlistId);
    for (const qint64 playlistId : playlistIds) {
        const std::optional<Playlist> source = co_await xtreamSource(playlistId, profileId);
        if (!source)
            continue;
        const SourceKey key{profileId, playlistId};
        std::optional<Capabilities> cached;
        if (const Capabilities *found = m_capabilities.find(key))
            cached = *found;
        // Old data of the same source is still applied while the refresh runs; data of an edited
        // playlist is not. Either way the caller does not wait for the portal, and channels with
        // nothing usable come back unchanged.
        const bool current = cached && sameSource(cached->source, *source);
        if (!current || olderThan(cached->at, kCapabilityRefreshAge))
            refreshCapabilitiesInBackground(key, *source);
        if (current)
            applyCapabilities(channels, playlistId, *cached);
    }
    co_return channels;
}

QCoro::Task<QList<Program>> XtreamReplayRepository::load(Channel channel, qint64 profileId)
{
    if (profileId < 1 || !CatchupUtils::channelAdvertisesCatchup(channel))
        co_return {};
    const std::optional<Playlist> source = co_await xtreamSource(channel.playlistId, profileId);
    const std::optional<qint64> streamId = numericStreamId(channel);
    if (!source || !streamId || *streamId < 1)
        co_return {};
    const int offset = co_await m_offsetForChannel(channel.id, profileId);
    // The offset is part of the key because the cached programmes already have it added to their
    // times.
    const ListingKey key{profileId, channel.playlistId, channel.id, *streamId, offset};

    if (const CachedListing *cached = m_listings.find(key);
        cached && sameSource(cached->source, *source) && !olderThan(cached->at, kListingFreshness)) {
        QList<Program> available;
        // Availability depends on the clock, so a programme that has left the archive since the
        // listing was cached is dropped here.
        for (const Program &programme : cached->programmes)
            if (CatchupUtils::isProgramCatchupAvailable(channel, programme, m_clock))
                available.append(programme);
        co_return available;
    }
    if (const auto running = m_listingLoads.find(key);
        running != m_listingLoads.end() && sameSource(running->second.source, *source)) {
        // Copied, because the caller that started the load erases the map entry once it ends.
        const SharedTask<QList<Program>> joined = running->second.task;
        co_return co_await joined;
    }

    const std::shared_ptr<bool> alive = m_alive;
    const SharedTask<QList<Program>> task = SharedTask<QList<Program>>::start(loadListing(channel, *source, offset));
    m_listingLoads[key] = ListingLoad{task, *source};
    QList<Program> programmes;
    std::exception_ptr failure;
    try {
        programmes = co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        const auto entry = m_listingLoads.find(key);
        // A call made after the playlist was edited may have replaced this entry with its own
        // load. The older load then neither caches its result nor erases the newer entry. A failed
        // load is erased uncached, so the next call asks again.
        if (entry != m_listingLoads.end() && entry->second.task.isSame(task)) {
            if (!failure)
                m_listings.set(key, CachedListing{m_clock.now(), programmes, *source});
            m_listingLoads.erase(entry);
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return programmes;
}

QCoro::Task<QList<Program>> XtreamReplayRepository::loadListing(Channel channel, Playlist source, int offsetMinutes)
{
    const std::shared_ptr<bool> alive = m_alive;
    const SourceKey key{source.profileId, source.id};
    std::optional<QJsonValue> account;
    const QueryParameters noParameters;
    try {
        account = co_await providerRequest(source, noParameters, kDefaultRequestTimeout);
    } catch (...) {
        // The listing is still worth reading without the portal's zone.
    }
    std::optional<QString> zone;
    if (account) {
        zone = XtreamReplayListing::timeZoneOf(*account, false);
        if (*alive)
            rememberZone(key, source, zone);
    }
    const QueryParameters parameters{
        {QStringLiteral("action"), QStringLiteral("get_simple_data_table")},
        {QStringLiteral("stream_id"), QString::number(numericStreamId(channel).value_or(0))}};
    const QJsonValue answer = co_await providerRequest(source, parameters, kDefaultRequestTimeout);
    // A missing or misshapen `epg_listings` yields an empty array, so such an answer is an empty
    // listing and not an error.
    const QJsonArray listings = answer.toObject().value(QStringLiteral("epg_listings")).toArray();
    co_return XtreamReplayListing::parsePrograms(listings, channel, offsetMinutes, zone, m_clock);
}

// Finds the programme again by exact start and end, not by id or title. The caller's own programme
// is returned with only the archive flag and the zone taken from the listing; failures of load
// pass through.
QCoro::Task<std::optional<Program>> XtreamReplayRepository::resolve(Channel channel, Program programme,
                                                                    qint64 profileId)
{
    const QList<Program> listing = co_await load(channel, profileId);
    for (const Program &listed : listing) {
        if (listed.start == programme.start && listed.end == programme.end) {
            Program resolved = programme;
            resolved.hasArchive = listed.hasArchive;
            resolved.providerTimeZone = listed.providerTimeZone;
            co_return resolved;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<Channel> XtreamReplayRepository::preparePlayback(Channel replay)
{
    co_return replay;
}

QCoro::Task<std::optional<QString>> XtreamReplayRepository::providerTimeZone(Channel channel, qint64 profileId)
{
    if (profileId < 1)
        co_return std::nullopt;
    const std::optional<Playlist> source = co_await xtreamSource(channel.playlistId, profileId);
    if (!source)
        co_return std::nullopt;
    const SourceKey key{profileId, channel.playlistId};
    std::optional<RememberedZone> remembered;
    if (const RememberedZone *found = m_zones.find(key))
        remembered = *found;
    const bool sameAsRemembered = remembered && sameSource(remembered->source, *source);
    // A remembered answer of none counts too, so a portal that names no zone is not asked again
    // here before the freshness time is over.
    if (sameAsRemembered && !olderThan(remembered->at, kZoneFreshness))
        co_return remembered->zone;

    SharedTask<std::optional<QString>> request;
    if (const auto running = m_zoneLoads.find(key)) {
        request = *running;
    } else {
        request = SharedTask<std::optional<QString>>::start(requestZone(*source));
        m_zoneLoads.put(key, request);
    }
    // A failed request falls back to the zone remembered for the same source, however old, and
    // otherwise to none.
    try {
        co_return co_await request;
    } catch (...) {
    }
    co_return sameAsRemembered ? remembered->zone : std::nullopt;
}

QCoro::Task<std::optional<QString>> XtreamReplayRepository::requestZone(Playlist source)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QueryParameters noParameters;
    const QJsonValue account = co_await providerRequest(source, noParameters, kZoneRequestTimeout);
    const std::optional<QString> zone = XtreamReplayListing::timeZoneOf(account, true);
    if (*alive)
        rememberZone({source.profileId, source.id}, source, zone);
    co_return zone;
}

// Called from both places that read the account answer, so loading a listing can also save
// providerTimeZone a request.
void XtreamReplayRepository::rememberZone(const SourceKey &key, const Playlist &source,
                                          const std::optional<QString> &zone)
{
    m_zones.set(key, RememberedZone{m_clock.now(), source, zone});
}
