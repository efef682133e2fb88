/*
 * Decides how a playback request reaches the player and carries it there. The navigator checks the
 * parental lock, then pushes the inputs wrapped in an arguments object; the chooser tells the
 * route page whether to show nothing, the gate or the player. The gate looks for a downloaded file
 * first and a catalogue address second, and publishes a new arguments object holding the result.
 * Its work and the navigator's run in coroutines, so state is looked at again after a wait.
 */
#include "features/player/presentation/route/player_route.h"

#include "core/errors/state_error.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/player/data/catalog_playback_resolution.h"
#include "features/player/data/player_progress_stores.h"
#include "features/player/providers/player_environment.h"
#include "features/playlist/data/playlist_repository.h"

#include <QQmlEngine>

#include <typeinfo>

namespace {

const QString kGateTag = QStringLiteral("[DownloadResolverGate]");

// Rethrowing is the way to reach the object behind an exception pointer; `typeid` on the reference
// then gives its dynamic type. The name's spelling depends on the compiler, so it suits a log line
// and nothing that is compared.
QString errorTypeName(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return QString::fromUtf8(typeid(caught).name());
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

} // namespace

PlayerRouteChoice PlayerRoute::choose(const PlayerRouteInputs &inputs)
{
    if (!inputs.item && !inputs.channel && !inputs.aggregatedChannel)
        return PlayerRouteChoice::invalid;
    // A request with only a merged channel yields no chosen channel here and therefore goes
    // straight to the player.
    const std::optional<Channel> channel = chosenChannel(inputs);
    if (channel && (channel->itemType == QLatin1String("MOVIE") || channel->itemType == QLatin1String("EPISODE") ||
                    needsCatalogV2StreamResolution(*channel)))
        return PlayerRouteChoice::resolverGate;
    return PlayerRouteChoice::player;
}

std::optional<Channel> PlayerRoute::chosenChannel(const PlayerRouteInputs &inputs)
{
    if (inputs.item)
        return inputs.item->channel();
    return inputs.channel;
}

std::optional<Channel> PlayerRoute::chosenTitle(const PlayerRouteInputs &inputs)
{
    if (std::optional<Channel> channel = chosenChannel(inputs))
        return channel;
    if (!inputs.aggregatedChannel)
        return std::nullopt;
    const AggregatedChannel &merged = *inputs.aggregatedChannel;
    // The first variant supplies what the merged channel does not override below, such as the row
    // id. Without variants an empty channel is the base, and the merged name and group still let
    // the lock judge it.
    Channel title = merged.variants.isEmpty() ? Channel{} : merged.variants.front();
    title.name = merged.name;
    title.group = merged.group;
    title.itemType = merged.itemType;
    title.episodeId = merged.episodeId;
    title.seriesId = merged.seriesId;
    return title;
}

PlayerRouteInputs PlayerRoute::withoutSensitiveZapChannels(PlayerRouteInputs inputs)
{
    if (!inputs.channels)
        return inputs;
    // Removing entries shifts the start index. With channels A, B (sensitive), C and index 2, B is
    // skipped, C is reached when `kept` holds one entry, and the new index is 1. If the start
    // channel itself is removed, or the index lies outside the list, the result starts at 0.
    const int shown = inputs.initialIndex.value_or(0);
    QList<AggregatedChannel> kept;
    std::optional<int> keptShown;
    for (int index = 0; index < inputs.channels->size(); ++index) {
        const AggregatedChannel &channel = inputs.channels->at(index);
        if (isSensitiveCategoryName(channel.group))
            continue;
        // The size is taken before the append, so it is the position this channel is about to get.
        if (index == shown)
            keptShown = int(kept.size());
        kept.append(channel);
    }
    inputs.channels = kept;
    inputs.initialIndex = keptShown.value_or(0);
    return inputs;
}

PlayerNavigator &PlayerNavigator::instance()
{
    // Created on first use and never deleted, so no destructor of it runs while the process shuts
    // down.
    static PlayerNavigator *navigator = new PlayerNavigator;
    return *navigator;
}

PlayerNavigator *PlayerNavigator::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would take the singleton as its own and delete it on teardown,
    // leaving `instance()` with a dangling pointer.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void PlayerNavigator::open(PlayerRouteInputs inputs)
{
    // The inputs are taken by value all the way down, so the coroutine keeps its own copy after
    // this call has returned.
    openAllowed(std::move(inputs));
}

// Runs to its end at once when nothing is locked, or for a channel whose category says it all: the
// views that open the player see the push before `open` returns.
QCoro::Task<> PlayerNavigator::openAllowed(PlayerRouteInputs inputs)
{
    const QPointer<PlayerNavigator> self(this);
    ProviderContainer &container = providerContainer();
    if (sensitiveContentLocked(container)) {
        // A request without any title asks no question; it goes on and the route finds it invalid.
        if (const std::optional<Channel> title = PlayerRoute::chosenTitle(inputs)) {
            const bool allowed = co_await mayActOnTitle(container, *title);
            if (!allowed || !self)
                co_return;
        }
        // The lock is read again because it may have been lifted during the wait. In that case the
        // zap list stays whole.
        if (sensitiveContentLocked(container))
            inputs = PlayerRoute::withoutSensitiveZapChannels(std::move(inputs));
    }
    // The navigator is made the parent, and `release` goes by that parent to recognise the objects
    // it may delete.
    emit pushRequested(new PlayerRouteArguments(std::move(inputs), this));
}

void PlayerNavigator::release(PlayerRouteArguments *arguments)
{
    // Null and objects with another parent are left alone. Deletion is deferred to the event loop,
    // so a handler still using the arguments can finish first.
    if (arguments && arguments->parent() == this)
        arguments->deleteLater();
}

void PlayerNavigator::openChannelById(double channelId)
{
    if (!m_lookingUpChannel)
        openChannel(static_cast<qint64>(channelId));
}

// The navigator lives as long as the process: no guard is needed after the wait.
QCoro::Task<> PlayerNavigator::openChannel(qint64 channelId)
{
    PlaylistRepository *playlists = PlayerServices::current().playlists;
    std::optional<Channel> channel;
    // Set before the first wait, so a second `openChannelById` finds it set and is dropped.
    m_lookingUpChannel = true;
    try {
        if (playlists)
            channel = co_await playlists->getChannelById(channelId);
    } catch (...) {
        diagnostics().warning(QStringLiteral("PLAYER"), QStringLiteral("Channel lookup failed"),
                              QStringLiteral("channelId=%1").arg(channelId), std::current_exception());
    }
    // Reached after a failure too, since the exception is caught above; otherwise later requests
    // would be dropped for good. A lookup without a result opens an empty request, which `choose`
    // reports as invalid.
    m_lookingUpChannel = false;
    PlayerRouteInputs inputs;
    inputs.channel = channel;
    open(inputs);
}

void DownloadResolverGate::setArguments(PlayerRouteArguments *arguments)
{
    if (m_arguments == arguments)
        return;
    m_arguments = arguments;
    emit argumentsChanged();
    // Only the first arguments that are not null start a resolution. Later ones change the
    // property but leave the result as it is.
    if (!m_started && arguments) {
        m_started = true;
        resolve(arguments->inputs());
    }
}

QCoro::Task<> DownloadResolverGate::resolve(PlayerRouteInputs inputs)
{
    // The page can close during any of the waits below. After each one this pointer is tested
    // before a member is touched.
    const QPointer<DownloadResolverGate> self(this);
    const PlayerServices services = PlayerServices::current();
    const Channel channel = withoutExpiredCatalogV2Address(PlayerRoute::chosenChannel(inputs).value_or(Channel{}), services.catalog,
                                                           services.clock ? services.clock->now() : QDateTime::currentDateTimeUtc());
    const qint64 profileId = services.environment ? services.environment->activeProfileIdInt() : 0;

    if (services.downloads) {
        const std::optional<QString> path = co_await services.downloads->findOfflinePlaybackPath(channel, profileId);
        if (!self)
            co_return;
        if (path) {
            finish(inputs, path, std::nullopt, std::nullopt);
            co_return;
        }
        // A download's own record never streams in place of its file, nor blames the provider for it.
        const bool missing = co_await services.downloads->isMissingDownload(channel, profileId);
        if (!self)
            co_return;
        if (missing) {
            emit failed(AppTexts::instance().table().downloadFileMissing());
            co_return;
        }
    }
    // The episode case is tested first and has its own resolver, which can also supply episode and
    // series ids. A channel that needs neither is passed on as it stands.
    const bool episode = needsCatalogV2EpisodeResolution(channel);
    if (!episode && !needsCatalogV2StreamResolution(channel)) {
        finish(inputs, std::nullopt, std::nullopt, std::nullopt);
        co_return;
    }
    std::exception_ptr failure;
    try {
        // Thrown inside the try block so that an absent service ends in the same log line and
        // `failed` signal as a resolver error.
        if (!services.catalog || !services.db)
            throw StateError(QStringLiteral("Catalog V2 playback is not available"));
        const HiddenCategories hidden =
            services.environment ? services.environment->hiddenSeriesCategories() : HiddenCategories();
        if (episode) {
            const std::optional<CatalogEpisodePlayback> resolved =
                co_await resolveCatalogV2EpisodePlayback(channel, *services.catalog, *services.db, hidden, profileId);
            if (!self)
                co_return;
            // An episode that resolves to nothing is no failure: the player opens with the channel
            // unchanged.
            if (resolved)
                finish(inputs, resolved->path, resolved->episodeId, resolved->seriesId);
            else
                finish(inputs, std::nullopt, std::nullopt, std::nullopt);
        } else {
            // The profile named in the request goes before the active one, which is only a
            // fallback.
            std::optional<QString> backendId = inputs.catalogV2ProfileId;
            if (!backendId && services.environment)
                backendId = services.environment->activeProfileBackendId();
            const std::optional<QString> path =
                co_await resolveCatalogV2StreamPlaybackPath(backendId, channel, *services.catalog);
            if (!self)
                co_return;
            finish(inputs, path, std::nullopt, std::nullopt);
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Written before the guard is tested, so the failure is logged even when the gate is already
    // gone.
    diagnostics().debug(QStringLiteral("PLAYER"),
                        kGateTag + QStringLiteral(" Catalog V2 resolve failed: ") + errorTypeName(failure));
    if (self)
        emit failed(catalogV2ResolveFailureMessage(AppTexts::instance().table(), failure));
}

void DownloadResolverGate::finish(const PlayerRouteInputs &inputs, const std::optional<QString> &path,
                                  std::optional<qint64> episodeId, std::optional<qint64> seriesId)
{
    // Only the fields listed here travel on; anything else in the inputs falls back to its default
    // in the resolved arguments.
    PlayerRouteInputs next;
    next.item = inputs.item;
    next.aggregatedChannel = inputs.aggregatedChannel;
    next.channels = inputs.channels;
    next.initialIndex = inputs.initialIndex;
    next.catalogV2ProfileId = inputs.catalogV2ProfileId;
    Channel channel = PlayerRoute::chosenChannel(inputs).value_or(Channel{});
    if (path) {
        // The new playback record takes the place of the channel's old one, so the replay values
        // are copied over along with the path.
        ChannelPlayback playback;
        playback.localPlaybackPath = *path;
        playback.replayProgramStart = channel.replayProgramStart();
        playback.replayProgramEnd = channel.replayProgramEnd();
        playback.replayTimeZone = channel.replayTimeZone();
        playback.replayLiveUrl = channel.replayLiveUrl();
        playback.replayStreamId = channel.replayStreamId();
        channel = channel.withPlayback(playback);
        // Ids the channel already has win. A channel with series id 7 keeps it when the resolver
        // reports 9; an empty one becomes 9.
        if (!channel.episodeId)
            channel.episodeId = episodeId;
        if (!channel.seriesId)
            channel.seriesId = seriesId;
    }
    next.channel = channel;
    // The result is stored before the flag falls and the signal goes out, because `resolving` and
    // `resolved` share that one signal and QML reads both on it.
    m_resolved = new PlayerRouteArguments(std::move(next), this);
    m_resolving = false;
    emit resolvingChanged();
}

PlayerRouteChooser *PlayerRouteChooser::create(QQmlEngine *, QJSEngine *)
{
    return new PlayerRouteChooser;
}

QString PlayerRouteChooser::choose(PlayerRouteArguments *arguments) const
{
    if (!arguments)
        return QStringLiteral("invalid");
    switch (PlayerRoute::choose(arguments->inputs())) {
    case PlayerRouteChoice::invalid:
        return QStringLiteral("invalid");
    case PlayerRouteChoice::resolverGate:
        return QStringLiteral("gate");
    case PlayerRouteChoice::player:
        return QStringLiteral("player");
    }
    return QStringLiteral("invalid");
}
