#include "features/tv/data/live_preview_controller.h"

#include "core/config/user_agent_resolver.h"
#include "core/di/service_locator.h"
#include "core/storage/preferences_store.h"
#include "core/utils/text_spaces.h"
#include "features/player/domain/stream/playback_error_dispatch.h"
#include "features/player/domain/stream/stream_request_rules.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

std::unique_ptr<Player> createPreviewPlayer()
{
    PlayerConfiguration configuration;
    configuration.title = LivePreviewController::kPlayerTitle;
    return std::make_unique<Player>(configuration);
}

std::optional<ConfiguredPlayerBuffer> readConfiguredPreviewBuffer()
{
    if (!serviceLocator().isRegistered<PreferencesStore>())
        return std::nullopt;
    return ConfiguredPlayerBuffer::read(serviceLocator().get<PreferencesStore>());
}

const PreferencesStore *registeredPreferences()
{
    return serviceLocator().isRegistered<PreferencesStore>() ? &serviceLocator().get<PreferencesStore>() : nullptr;
}

// A synchronous throw while building the media or opening becomes a failed open call.
QCoro::Task<> openPreview(Player *player, AggregatedChannel channel, LivePreviewController::ReadBuffer readBuffer,
                          std::optional<QString> userAgent)
{
    const Media media = LivePreviewController::buildPreviewMedia(channel, readBuffer(), userAgent);
    co_await player->open(media, true);
}

// A disposed player kept until the next turn of the event loop, when the view has let go of its
// picture; owned by the application object so that it goes at the end even without that turn.
class RetiredPlayer final : public QObject {
public:
    explicit RetiredPlayer(std::unique_ptr<Player> player)
        : QObject(QCoreApplication::instance())
        , m_player(std::move(player))
    {
    }

private:
    std::unique_ptr<Player> m_player;
};

// Disposal is started and not awaited.
QCoro::Task<> disposeAndRelease(std::unique_ptr<Player> player)
{
    try {
        co_await player->dispose();
    } catch (...) {
    }
    (new RetiredPlayer(std::move(player)))->deleteLater();
}

// The preview shows moving pictures: the engine plays, is not buffering, and has shown a frame or moved.
bool previewRuns(const PlayerState &state)
{
    return state.playing && !state.buffering && (state.renderedFirstFrame || state.position.count() > 0);
}

} // namespace

QString livePreviewStatusText(LivePreviewStatus status)
{
    switch (status) {
    case LivePreviewStatus::idle:
        return QStringLiteral("LivePreviewStatus.idle");
    case LivePreviewStatus::loading:
        return QStringLiteral("LivePreviewStatus.loading");
    case LivePreviewStatus::failed:
        return QStringLiteral("LivePreviewStatus.failed");
    }
    return {};
}

LivePreviewController::LivePreviewController(Clock &clock, CreatePlayer createPlayer, ReadBuffer readBuffer, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_createPlayer(createPlayer ? std::move(createPlayer) : CreatePlayer(createPreviewPlayer))
    , m_readBuffer(readBuffer ? std::move(readBuffer) : ReadBuffer(readConfiguredPreviewBuffer))
{
}

LivePreviewController::~LivePreviewController()
{
    if (!m_disposed)
        dispose();
}

Media LivePreviewController::buildPreviewMedia(const AggregatedChannel &channel, const std::optional<ConfiguredPlayerBuffer> &buffer,
                                               const std::optional<QString> &userAgent)
{
    Media media;
    media.url = channel.streamUrl;
    // The full player's header rules for a first open: no cookies or probe referer are known yet.
    media.httpHeaders = buildHttpHeaders(std::nullopt, resolvePlaybackReferer(std::nullopt, channel.streamUrl),
                                         UserAgentResolver::forRequest(userAgent, registeredPreferences()));
    if (buffer) {
        media.bufferMinMs = buffer->minMs;
        media.bufferMaxMs = buffer->maxMs;
    }
    media.isLive = true;
    return media;
}

bool LivePreviewController::isCurrent(quint64 generation, const Player *player) const
{
    return !m_disposed && generation == m_requestGeneration && player == m_player.get();
}

QCoro::Task<> LivePreviewController::play(AggregatedChannel channel, std::optional<QString> userAgent)
{
    if (m_disposed || TextSpaces::trimmed(channel.streamUrl).isEmpty())
        co_return;
    if (m_channelId == channel.firstChannelId && m_player && m_status != LivePreviewStatus::failed)
        co_return;

    const quint64 generation = ++m_requestGeneration;
    detachListeners();
    m_channelId = channel.firstChannelId;
    if (!m_player)
        m_player = m_createPlayer();
    Player *player = m_player.get();
    m_streamUrl = channel.streamUrl;

    PlayerStream *stream = &player->stream();
    const auto onEvent = [this, generation, player] { refresh(generation, player); };
    m_subscriptions.push_back(connect(stream, &PlayerStream::playingChanged, this, onEvent));
    m_subscriptions.push_back(connect(stream, &PlayerStream::bufferingChanged, this, onEvent));
    m_subscriptions.push_back(connect(stream, &PlayerStream::positionChanged, this, onEvent));
    m_subscriptions.push_back(connect(stream, &PlayerStream::error, this, [this, generation, player](const QString &text) {
        // The engine's lines about a hardware decoder or a sound device it could not open are no
        // failure: the picture goes on.
        PlaybackErrorContext context;
        context.error = text;
        context.isLive = true;
        if (isCurrent(generation, player) && PlaybackErrorDispatch::decide(context) != PlaybackErrorAction::ignore)
            setStatus(LivePreviewStatus::failed);
    }));

    m_openFuture = SharedTask<>::start(openPreview(player, channel, m_readBuffer, userAgent));
    const SharedTask<> open = m_openFuture;

    m_status = LivePreviewStatus::idle;
    setStatus(LivePreviewStatus::loading);

    const QPointer<LivePreviewController> alive(this);
    bool opened = true;
    try {
        co_await open;
    } catch (...) {
        opened = false;
    }
    if (!alive)
        co_return;
    if (opened)
        refresh(generation, player);
    else if (isCurrent(generation, player))
        setStatus(LivePreviewStatus::failed);
}

void LivePreviewController::refresh(quint64 generation, const Player *player)
{
    if (!isCurrent(generation, player) || m_status == LivePreviewStatus::failed)
        return;
    setStatus(previewRuns(m_player->state()) ? LivePreviewStatus::idle : LivePreviewStatus::loading);
}

void LivePreviewController::setStatus(LivePreviewStatus status)
{
    if (m_disposed || status == m_status)
        return;
    m_status = status;
    m_watchdog.reset();
    if (status == LivePreviewStatus::loading)
        m_watchdog = m_clock.startTimer(kLoadingWatchdog, [this] { setStatus(LivePreviewStatus::failed); });
    emit changed();
}

void LivePreviewController::detachListeners()
{
    m_watchdog.reset();
    for (const QMetaObject::Connection &subscription : m_subscriptions)
        disconnect(subscription);
    m_subscriptions.clear();
}

void LivePreviewController::disposeDetached(std::unique_ptr<Player> player)
{
    if (player)
        disposeAndRelease(std::move(player));
}

void LivePreviewController::stop()
{
    if (m_disposed)
        return;
    ++m_requestGeneration;
    detachListeners();
    std::unique_ptr<Player> old = std::move(m_player);
    m_openFuture = {};
    m_streamUrl.reset();
    m_channelId.reset();
    const bool hadPlayer = old != nullptr;
    if (m_status != LivePreviewStatus::idle)
        setStatus(LivePreviewStatus::idle);
    else if (hadPlayer)
        // The view lets go of the picture of the player that goes.
        emit changed();
    disposeDetached(std::move(old));
}

void LivePreviewController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    ++m_requestGeneration;
    detachListeners();
    disposeDetached(std::move(m_player));
    m_openFuture = {};
}

std::unique_ptr<PlayerPlaybackHandoff> LivePreviewController::takePlayback()
{
    if (m_disposed || !m_player || !m_openFuture.isValid() || !m_streamUrl)
        return nullptr;
    ++m_requestGeneration;
    detachListeners();
    m_status = LivePreviewStatus::idle;
    auto handoff = std::make_unique<PlayerPlaybackHandoff>(std::move(m_player), *m_streamUrl, m_openFuture);
    m_openFuture = {};
    m_streamUrl.reset();
    m_channelId.reset();
    emit changed();
    return handoff;
}
