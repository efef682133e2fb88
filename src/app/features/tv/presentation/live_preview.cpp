/*
 * Runs one player for the previewed channel and derives a status from its signals. play() raises
 * m_generation, connects the listeners and opens the stream; awaitOpen(), refresh() and fail()
 * carry the generation they were started with and do nothing once it is outdated. stop(),
 * takePlayback() and the destructor raise it as well, before they give the player away. All status
 * changes while a request runs go through setStatus(), which also owns the loading watchdog.
 */
#include "features/tv/presentation/live_preview.h"

#include "core/config/user_agent_resolver.h"
#include "core/storage/preferences_store.h"
#include "core/utils/clock.h"
#include "di/service_locator.h"
#include "features/player/domain/player_settings.h"
#include "features/player/domain/stream/playback_error_dispatch.h"
#include "features/player/playback/player.h"
#include "features/player/playback/player_playback_handoff.h"

#include <QPointer>

namespace {

// Without registered preferences the buffer limits keep the defaults of Media, and the user agent
// is resolved without them.
Media previewMedia(const AggregatedChannel &channel, const std::optional<QString> &userAgent)
{
    ServiceLocator &locator = serviceLocator();
    const PreferencesStore *preferences =
        locator.isRegistered<PreferencesStore>() ? &locator.get<PreferencesStore>() : nullptr;
    Media media;
    media.url = channel.streamUrl;
    media.httpHeaders = {{QStringLiteral("User-Agent"), UserAgentResolver::forRequest(userAgent, preferences)}};
    if (preferences) {
        const ConfiguredPlayerBuffer buffer = ConfiguredPlayerBuffer::read(*preferences);
        media.bufferMinMs = buffer.minMs;
        media.bufferMaxMs = buffer.maxMs;
    }
    media.isLive = true;
    return media;
}

} // namespace

LivePreview::LivePreview(Clock &clock, PlayerFactory createPlayer, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_createPlayer(std::move(createPlayer))
{
}

LivePreview::~LivePreview()
{
    ++m_generation;
    detachListeners();
    // The coroutine owns the player from here on, so its disposal can finish after this object is
    // gone.
    disposeLater(std::move(m_player));
}

LivePreview::PlayerFactory LivePreview::defaultPlayerFactory()
{
    return [] {
        PlayerConfiguration configuration;
        configuration.title = QStringLiteral("Orvik Player Preview");
        return std::make_unique<Player>(configuration);
    };
}

QObject *LivePreview::video() const
{
    return m_player ? &m_player->videoController() : nullptr;
}

bool LivePreview::isCurrent(quint64 generation, const Player *player) const
{
    // The player is reused from one channel to the next, so the pointer alone can't tell an old
    // request from the current one.
    return generation == m_generation && player == m_player.get();
}

void LivePreview::play(const AggregatedChannel &channel, const std::optional<QString> &userAgent)
{
    if (channel.streamUrl.trimmed().isEmpty())
        return;
    // A failed preview of the same channel passes this check, so activating it again retries.
    if (m_channelId == channel.firstChannelId && m_player && m_status != Status::failed)
        return;
    const quint64 generation = ++m_generation;
    detachListeners();
    m_channelId = channel.firstChannelId;
    if (!m_player)
        m_player = m_createPlayer();
    m_streamUrl = channel.streamUrl;
    Player *player = m_player.get();
    PlayerStream &stream = player->stream();
    const auto refreshNow = [this, generation, player] { refresh(generation, player); };
    m_subscriptions = {connect(&stream, &PlayerStream::playingChanged, this, refreshNow),
                       connect(&stream, &PlayerStream::bufferingChanged, this, refreshNow),
                       connect(&stream, &PlayerStream::positionChanged, this, refreshNow),
                       connect(&stream, &PlayerStream::error, this, [this, generation, player](const QString &text) {
                           // The engine's lines about a missing hardware decoder or sound device are no
                           // failure: the picture goes on.
                           PlaybackErrorContext context;
                           context.error = text;
                           context.isLive = true;
                           if (PlaybackErrorDispatch::decide(context) != PlaybackErrorAction::ignore)
                               fail(generation, player);
                       })};
    try {
        // The open task is shared: awaitOpen() waits for it here, and takePlayback() passes it on
        // with the player. An exception thrown while starting leaves an invalid task, which leads
        // to fail() below.
        m_openFuture = SharedTask<>::start(player->open(previewMedia(channel, userAgent), true));
    } catch (...) {
        m_openFuture = SharedTask<>();
    }
    // Every request enters loading afresh, with a new watchdog.
    m_status = Status::idle;
    // setStatus() ignores an unchanged status. Without the reset to idle above, switching channels
    // while loading would keep the old watchdog and emit nothing.
    setStatus(Status::loading);
    if (m_openFuture.isValid())
        awaitOpen(generation, player);
    else
        fail(generation, player);
}

QCoro::Task<> LivePreview::awaitOpen(quint64 generation, const Player *player)
{
    const QPointer<LivePreview> self(this);
    // A copy of its own, because stop() or a newer play() can replace m_openFuture during the
    // wait.
    const SharedTask<> open = m_openFuture;
    bool opened = true;
    try {
        co_await open;
    } catch (...) {
        opened = false;
    }
    // The preview may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    if (opened)
        refresh(generation, player);
    else
        fail(generation, player);
}

void LivePreview::refresh(quint64 generation, const Player *player)
{
    // Failed is final for a request: a stream that starts moving after the watchdog fired doesn't
    // bring the status back. Only play() does.
    if (!isCurrent(generation, player) || m_status == Status::failed)
        return;
    const PlayerState state = m_player->state();
    // The engine reports no first-frame flag: a preview runs once its position moves while playing.
    const bool running = state.playing && !state.buffering && state.position.count() > 0;
    // A preview that stalls later returns to loading, which starts a new 20 s watchdog, so a long
    // stall ends as failed too.
    setStatus(running ? Status::idle : Status::loading);
}

void LivePreview::fail(quint64 generation, const Player *player)
{
    if (isCurrent(generation, player))
        setStatus(Status::failed);
}

void LivePreview::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    m_watchdog.reset();
    if (status == Status::loading)
        m_watchdog = m_clock.startTimer(kLoadingWatchdog, [this] { setStatus(Status::failed); });
    emit changed();
}

void LivePreview::detachListeners()
{
    m_watchdog.reset();
    for (const QMetaObject::Connection &connection : std::as_const(m_subscriptions))
        disconnect(connection);
    m_subscriptions.clear();
}

void LivePreview::stop()
{
    ++m_generation;
    detachListeners();
    // The player is taken out before changed() goes out, so whoever reacts to the signal already
    // finds video() null; disposal starts only afterwards.
    std::unique_ptr<Player> player = std::move(m_player);
    m_openFuture = SharedTask<>();
    m_streamUrl.clear();
    m_channelId = 0;
    m_status = Status::idle;
    emit changed();
    disposeLater(std::move(player));
}

std::shared_ptr<PlayerPlaybackHandoff> LivePreview::takePlayback()
{
    // A player whose open could not even be started has no valid task and is not handed over.
    if (!m_player || !m_openFuture.isValid() || m_streamUrl.isEmpty())
        return nullptr;
    ++m_generation;
    detachListeners();
    auto handoff = std::make_shared<PlayerPlaybackHandoff>(std::move(m_player), m_streamUrl, m_openFuture);
    m_status = Status::idle;
    m_openFuture = SharedTask<>();
    m_streamUrl.clear();
    m_channelId = 0;
    emit changed();
    return handoff;
}

// Takes the player by value, so the coroutine frame keeps it alive until dispose() has finished.
// Being static, it needs nothing of the preview.
QCoro::Task<> LivePreview::disposeLater(std::unique_ptr<Player> player)
{
    if (player)
        co_await player->dispose();
}
