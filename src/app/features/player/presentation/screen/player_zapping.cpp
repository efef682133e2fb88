/*
 * Moves the player from one live channel to another, by direct steps, by previewed steps that load
 * after a short pause, or by a choice in the channel browser. All three routes end in
 * loadChannelAtIndex, which finds the channel's versions, updates the shared screen fields and
 * starts playback. Only one load runs at a time: isSwitchingChannel marks it, and a request that
 * arrives meanwhile waits in the single slot queuedZapIndex until it ends. The preview index and
 * channel feed the zapping card and can run ahead of the channel that plays. Version lists are
 * cached, and a zap session follows each playback target through its retries.
 */
#include "features/player/presentation/screen/player_zapping.h"

#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "core/utils/string_cleaner.h"
#include "features/player/domain/live/zap_rules.h"
#include "features/player/presentation/live/live_channel_browser_model.h"
#include "features/player/presentation/screen/bounded_wait.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_audio_policies.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_start_sequence.h"
#include "features/player/presentation/screen/player_target_setup.h"
#include "features/playlist/data/playlist_repository.h"

#include <QTimer>

namespace {

const QString kCategory = QStringLiteral("PLAYER");

} // namespace

PlayerZapping::PlayerZapping(EnginePlayerScreenState &screen)
    : m_screen(screen)
    , m_variantsCache(ZapRules::kVariantsCacheSize)
{
}

PlayerZapping::~PlayerZapping() = default;

// Also gives up a previewed channel that has not been committed yet, since its load is started by
// the commit timer.
void PlayerZapping::cancelTimers()
{
    m_overlayTimer.reset();
    m_commitTimer.reset();
}

void PlayerZapping::abortZapSession()
{
    if (m_zapSession)
        m_zapSession->abort();
}

int PlayerZapping::currentIndex() const
{
    return m_screen.fields().currentChannelIndex;
}

bool PlayerZapping::switching() const
{
    return m_screen.fields().isSwitchingChannel;
}

// The card's name, group and logo come from the previewed channel while there is one, else from
// the current channel.
QString PlayerZapping::cardName() const
{
    if (m_previewChannel)
        return StringCleaner::cleanChannelTitle(m_previewChannel->name);
    return StringCleaner::cleanChannelTitle(m_screen.fields().currentChannel.name);
}

QString PlayerZapping::cardGroup() const
{
    return m_previewChannel ? m_previewChannel->group : m_screen.fields().currentChannel.group;
}

QString PlayerZapping::cardLogo() const
{
    return m_previewChannel ? m_previewChannel->logo : m_screen.fields().currentChannel.logo;
}

QString PlayerZapping::cardPosition() const
{
    const std::optional<QList<AggregatedChannel>> &list = m_screen.fields().zapChannels;
    if (!list || list->isEmpty())
        return QString();
    const int position = m_previewIndex.value_or(m_screen.fields().currentChannelIndex);
    // Indexes start at 0 but the card counts from 1, so index 0 in a list of 120 is passed as 1
    // and 120.
    return m_screen.l10n().zappingPosition(position + 1, list->size());
}

void PlayerZapping::startZappingOverlayTimer()
{
    // A new call replaces the running timer, so the card stays for the full time after the latest
    // step.
    m_overlayTimer = m_screen.clock().startTimer(std::chrono::milliseconds(ZapRules::kCardDurationMs), [this] {
        m_overlayTimer.reset();
        if (!m_screen.mounted())
            return;
        m_showOverlay = false;
        emit changed();
    });
}

// Index and channel are set and cleared together, so the card's position and its name speak of the
// same entry.
void PlayerZapping::clearZapPreview()
{
    m_previewIndex.reset();
    m_previewChannel.reset();
}

// Counts from the current channel and loads at once, with no preview or pause.
QCoro::Task<> PlayerZapping::zapToChannel(int step)
{
    const std::optional<QList<AggregatedChannel>> &list = m_screen.fields().zapChannels;
    if (!list || list->isEmpty())
        co_return;
    const int target = ZapRules::stepTarget(m_screen.fields().currentChannelIndex, step, int(list->size()));
    co_await loadChannelAtIndex(target);
}

// Shows the target on the card at once but leaves playback alone until the commit timer fires.
void PlayerZapping::previewZapToChannel(int step)
{
    PlayerScreenFields &fields = m_screen.fields();
    if (!fields.zapChannels || fields.zapChannels->isEmpty())
        return;
    // Steps build on the preview, then on a queued zap, and only then on the current channel. From
    // channel 5, quick steps leading to 6, 7 and 8 continue from each other rather than from 5
    // each time.
    const int base = m_previewIndex.value_or(fields.queuedZapIndex.value_or(fields.currentChannelIndex));
    const int target = ZapRules::stepTarget(base, step, int(fields.zapChannels->size()));
    m_previewIndex = target;
    m_previewChannel = fields.zapChannels->at(target);
    m_showOverlay = true;
    emit changed();
    startZappingOverlayTimer();
    // Each step restarts the delay, so of several quick steps only the last target is loaded.
    m_commitTimer = m_screen.clock().startTimer(std::chrono::milliseconds(ZapRules::kCommitDelayMs), [this] {
        m_commitTimer.reset();
        commitPreview();
    });
}

void PlayerZapping::commitPreview()
{
    if (!m_previewIndex)
        return;
    PlayerScreenFields &fields = m_screen.fields();
    // The slot holds one index and a later commit overwrites it. The preview is kept, so the card
    // goes on showing the waiting channel.
    if (fields.isSwitchingChannel) {
        fields.queuedZapIndex = m_previewIndex;
        return;
    }
    runDetached(loadChannelAtIndex(*m_previewIndex), QStringLiteral("Zap failed"));
}

// Runs one load from lookup to playback. The switching flag is set before the first wait and
// cleared on success and failure alike, or later zaps would only be queued.
QCoro::Task<> PlayerZapping::loadChannelAtIndex(int index)
{
    PlayerScreenFields &fields = m_screen.fields();
    if (!m_screen.mounted() || !fields.zapChannels || fields.zapChannels->isEmpty())
        co_return;
    if (fields.isSwitchingChannel) {
        fields.queuedZapIndex = index;
        co_return;
    }
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    fields.isSwitchingChannel = true;
    fields.currentChannelIndex = index;
    emit changed();
    try {
        // Copied, because the list may be replaced during the lookup. The clamp turns index 12 in
        // a list of 10 into 9, and needs the check for an empty list made above.
        const AggregatedChannel entry = fields.zapChannels->at(std::clamp(index, 0, int(fields.zapChannels->size()) - 1));
        const AggregatedSelection selection = co_await m_screen.targetSetup().resolveAggregatedSelection(entry);
        // The channel fields change only after the lookup has succeeded, so a failed lookup leaves
        // them describing the previous channel.
        if (self && m_screen.mounted()) {
            fields.currentAggregatedChannel = entry;
            fields.qualityVariants = selection.versions;
            fields.multiQuality = selection.versions.size() > 1;
            fields.currentChannel = selection.selected;
            m_showOverlay = true;
            m_screen.rebuild();
            emit changed();
            startZappingOverlayTimer();
            // If the viewer has stepped on during the lookup, the newer preview stays and its own
            // commit follows.
            if (m_previewIndex == index)
                clearZapPreview();
            m_screen.refreshCurrentEpisodeCode();
            runDetached(m_screen.progress().checkFavoriteStatus(), QStringLiteral("Favourite check failed"));
            // Only a target that is not live has the old stream torn down here. A live one goes
            // straight to initializePlayer.
            if (!selection.selected.isLive())
                co_await m_screen.startSequence().teardownCurrentStream();
            if (self && m_screen.mounted()) {
                const PlayerStartOptions options;
                co_await m_screen.startSequence().initializePlayer(options);
                if (self && m_screen.mounted())
                    m_screen.progress().recordLiveChannelView();
            }
        }
    } catch (...) {
        // Logged and not passed on, so that the code below still ends the switch and serves the
        // queue.
        diagnostics().debug(kCategory, QStringLiteral("[WARN] [Player] Failed to zap channel: ") +
                                           ErrorDescription(std::current_exception()).text);
    }
    if (!self)
        co_return;
    // Must come before the queued load starts, which would otherwise find the flag set and queue
    // itself again.
    fields.isSwitchingChannel = false;
    m_screen.rebuild();
    emit changed();
    // The slot is emptied as it is read. After loading 6, a queued 8 starts a new load, while a
    // queued 6 is dropped because it is already current.
    const std::optional<int> queued = std::exchange(fields.queuedZapIndex, std::nullopt);
    if (m_screen.mounted() && queued && *queued != fields.currentChannelIndex)
        runDetached(loadChannelAtIndex(*queued), QStringLiteral("Zap failed"));
}

// Returns the cached versions or asks the playlists within a time limit. A timeout throws and
// stores nothing, so the next call asks again.
QCoro::Task<QList<Channel>> PlayerZapping::loadVariantsForAggregatedChannel(AggregatedChannel channel)
{
    const PlayerServices &services = m_screen.services();
    const bool smart = services.environment && services.environment->smartGroupingEnabled();
    // The grouping mode is part of what the key is made from, because the two modes use different
    // lookups for the same channel.
    const QString key = ZapRules::aggregatedCacheKey(channel, smart);
    if (const std::optional<QList<Channel>> cached = m_variantsCache.get(key))
        co_return *cached;
    if (!services.playlists)
        co_return QList<Channel>();
    const qint64 profile = services.environment ? services.environment->activeProfileIdInt() : 0;
    const std::optional<qint64> profileId = profile >= 1 ? std::optional<qint64>(profile) : std::nullopt;
    const std::chrono::milliseconds bound(ZapRules::kVariantsTimeoutMs);
    QList<Channel> versions;
    // The environment is used unchecked in this branch, as smart can only be true when there is
    // one.
    if (smart) {
        const QSet<QString> hidden = services.environment->hiddenLiveCategories();
        std::optional<QList<Channel>> found =
            co_await within(services.playlists->getMergedChannelVersions(hidden, profileId, channel.firstChannelId),
                            m_screen.clock(), bound);
        if (!found)
            throw std::runtime_error("version lookup timed out after 3 s");
        versions = std::move(*found);
    } else {
        const std::optional<QStringList> groups;
        std::optional<QList<Channel>> found = co_await within(
            services.playlists->getChannelVariants(channel.name, channel.group, channel.name, groups, profileId),
            m_screen.clock(), bound);
        if (!found)
            throw std::runtime_error("version lookup timed out after 3 s");
        versions = std::move(*found);
    }
    m_variantsCache.set(key, versions);
    co_return versions;
}

// The same target in an open session counts as a retry and a fallback. Another target, or a closed
// session, starts a new one.
void PlayerZapping::beginOrContinueZap(const QString &streamKind, const QString &target)
{
    if (m_zapSession && !m_zapSession->isClosed() && m_zapSession->target() == target) {
        m_zapSession->markRetry();
        m_zapSession->markFallback();
        return;
    }
    // The old session is told it was superseded before emplace destroys it.
    if (m_zapSession)
        m_zapSession->supersede();
    // Reached only for a new session, so retries of the same target do not notify the audio
    // policies.
    m_screen.audio().onTargetChanged(target);
    m_zapSession.emplace(streamKind, target, m_screen.clock());
}

// Without a merged channel, the playing one is wrapped as an entry whose only version is itself,
// so the browser can handle both cases alike.
AggregatedChannel PlayerZapping::browserChannel() const
{
    const PlayerScreenFields &fields = m_screen.fields();
    if (fields.currentAggregatedChannel)
        return *fields.currentAggregatedChannel;
    const Channel &channel = fields.currentChannel;
    AggregatedChannel single;
    single.name = channel.name;
    single.group = channel.group;
    single.logo = channel.logo;
    single.tvgId = channel.tvgId;
    single.streamUrl = channel.streamUrl;
    single.isFavorite = fields.favorite;
    single.firstChannelId = channel.id;
    single.count = 1;
    single.itemType = Channel::kChannelItemType();
    single.playlistId = channel.playlistId;
    single.variants = {channel};
    return single;
}

// Runs for live channels only, and the sheet flag blocks a second browser while one is open.
QCoro::Task<> PlayerZapping::openLiveChannelBrowser()
{
    PlayerScreenFields &fields = m_screen.fields();
    if (!fields.currentChannel.isLive() || fields.isLiveSheetOpen || !m_screen.mounted())
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    fields.isLiveSheetOpen = true;
    m_screen.controls().cancelHideControlsTimer();
    // A commit timer still running then finds no preview index and loads nothing behind the open
    // browser.
    clearZapPreview();
    m_screen.controls().hideFromTap();
    const AggregatedChannel shown = browserChannel();
    // The dialog receives a plain pointer to this local model. It lives in the coroutine's frame,
    // so it must stay here until the dialog has answered and the selection is read.
    LiveChannelBrowserModel browser(m_screen.services(), m_screen.browserSession(), shown);
    PlayerDialog dialog;
    dialog.kind = QStringLiteral("channelBrowser");
    dialog.payload = {{QStringLiteral("browser"), QVariant::fromValue<QObject *>(&browser)}};
    const std::optional<int> answer = co_await m_screen.dialogs().ask(dialog);
    if (!self)
        co_return;
    // Done before the answer is looked at, so a cancelled browser also gives back the keyboard
    // focus.
    fields.isLiveSheetOpen = false;
    m_screen.controls().resetTvControlNavigationState();
    m_screen.controls().requestKeyboardFocus(true);
    m_screen.rebuild();
    const std::optional<LiveChannelSelection> selection = browser.selection();
    if (!answer || !selection || !m_screen.mounted())
        co_return;
    // Choosing the channel already shown does nothing, unless an error is displayed, in which case
    // it loads the channel again.
    if (selection->channel.firstChannelId != shown.firstChannelId || fields.errorMessage)
        co_await loadChannelFromBrowser(selection->channel, selection->channels);
}

QCoro::Task<> PlayerZapping::loadChannelFromBrowser(AggregatedChannel channel, QList<AggregatedChannel> channels)
{
    // Taken through const iterators: a non-const begin() detaches a shared list into a new copy, and an
    // iterator of one copy means nothing against another.
    const auto position = std::find_if(channels.cbegin(), channels.cend(), [&channel](const AggregatedChannel &entry) {
        return entry.firstChannelId == channel.firstChannelId;
    });
    // A channel that is not in the given list changes neither the zap list nor playback.
    if (position == channels.cend())
        co_return;
    const int index = int(std::distance(channels.cbegin(), position));
    PlayerScreenFields &fields = m_screen.fields();
    // The browser's list becomes the zap list, so later steps move through it. It has to be in
    // place before the load, because the index counts in this list.
    if (!fields.zapChannels || *fields.zapChannels != channels)
        fields.zapChannels = channels;
    co_await loadChannelAtIndex(index);
}
