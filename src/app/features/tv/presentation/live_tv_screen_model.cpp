/*
 * Joins the filters, channel lists, guide, preview and full player of the Live TV screen. start()
 * subscribes to the providers once; from then on filter changes arrive as filtersChanged, which
 * makes followChannels() and followRecentStrip() choose what the two lists show. Focusing a row
 * selects its channel for the banner, and activating it previews first and opens the full player
 * second. Work that has to wait runs in coroutines, which hold a QPointer to the model and check
 * it after the wait before touching members.
 */
#include "features/tv/presentation/live_tv_screen_model.h"

#include "core/config/feature_flags.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/favorites/presentation/favorite_labels.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/player/domain/live/saved_channel_rows.h"
#include "features/player/playback/player_playback_handoff.h"
#include "features/player/presentation/route/player_route.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/tv/domain/live_epg_format.h"
#include "features/tv/presentation/live_channel_favorites.h"
#include "features/tv/presentation/live_channel_history_actions.h"
#include "features/tv/presentation/live_programme_labels.h"
#include "features/tv/providers/hidden_live_tv_channels_providers.h"
#include "features/tv/providers/live_preview_controller_factory.h"
#include "features/tv/providers/live_tv_providers.h"

#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>

namespace {

// Reduces a merged row to the plain channel that the selection provider stores; a row without a
// playlist gets playlist id 0.
Channel toChannel(const AggregatedChannel &channel)
{
    Channel selected;
    selected.id = channel.firstChannelId;
    selected.name = channel.name;
    selected.group = channel.group;
    selected.logo = channel.logo;
    selected.tvgId = channel.tvgId;
    selected.streamUrl = channel.streamUrl;
    selected.playlistId = channel.playlistId.value_or(0);
    return selected;
}

PreferencesStore *registeredPreferences()
{
    return serviceLocator().isRegistered<PreferencesStore>() ? &serviceLocator().get<PreferencesStore>() : nullptr;
}

// The id travels as a double because that is the number type of QML; ids up to 2^53 stay exact.
QVariantMap channelLabels(const AggregatedChannel &channel)
{
    return {{QStringLiteral("channelId"), static_cast<double>(channel.firstChannelId)},
            {QStringLiteral("name"), channel.name},
            {QStringLiteral("group"), FavoriteLabels::liveChannelGroupLabel(channel.group)},
            {QStringLiteral("logo"), channel.logo.trimmed()},
            {QStringLiteral("quality"), LiveEpgFormat::qualityLabel(channel.name)}};
}

} // namespace

LiveTvScreenModel::LiveTvScreenModel(QObject *parent)
    : LiveTvScreenModel(providerContainer(), parent)
{
}

LiveTvScreenModel::LiveTvScreenModel(ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_nowNext(container)
    , m_replayTooltip(registeredPreferences(), container.clock())
{
}

LiveTvScreenModel::~LiveTvScreenModel()
{
    // A hand-over that no player has claimed would otherwise leave its player without anyone to
    // dispose of it.
    if (m_handoff)
        m_handoff->disposeIfUnclaimed();
    if (m_preview)
        m_preview->dispose();
}

void LiveTvScreenModel::start()
{
    // A second run would connect every signal twice.
    if (m_started)
        return;
    m_started = true;
    m_groups = m_container.listen(liveTvMergedCategoriesProvider);
    m_groups.setOnChanged([this] { emit groupsChanged(); });
    connect(m_groups.holder(), &LiveTvMergedCategories::changed, this, &LiveTvScreenModel::groupsChanged);
    // The three filters share one signal, so a change of group, search text or hidden switch takes
    // the same path.
    for (const Provider<ValueHolder> *filter :
         {&selectedLiveTvGroupProvider, &liveTvSearchQueryProvider, &showHiddenLiveTvChannelsProvider})
        m_holderConnections.push_back(
            connect(m_container.read(*filter), &ValueHolder::valueChanged, this, &LiveTvScreenModel::filtersChanged));
    m_channels.setGuide(&m_nowNext, &m_container.clock());
    connect(&m_nowNext, &LiveNowNextWindow::syncRequested, this, &LiveTvScreenModel::nowNextSyncRequested);
    connect(&m_channels, &LiveChannelListModel::stateChanged, this, &LiveTvScreenModel::rowsChanged);
    // A reset means another list, so the guide window goes back to the top instead of staying at
    // the old scroll position.
    connect(&m_channels, &QAbstractItemModel::modelReset, this, [this] { m_nowNext.resetStart(); });
    m_focusedNowNext = m_container.listen(focusedChannelNowNextProvider);
    m_focusedNowNext.setOnChanged([this] { emit bannerProgrammeChanged(); });
    connect(m_focusedNowNext.holder(), &FocusedChannelNowNext::changed, this, &LiveTvScreenModel::bannerProgrammeChanged);
    connect(this, &LiveTvScreenModel::filtersChanged, this, &LiveTvScreenModel::followChannels);
    connect(this, &LiveTvScreenModel::filtersChanged, this, &LiveTvScreenModel::followRecentStrip);
    // Has to come before followRecent() below, which calls followChannels() at once, and that
    // reads m_pages.
    m_pages = m_container.listen(liveTvChannelsProvider);
    m_pages.setOnChanged([this] { followChannels(); });
    // An invalidated list comes back as a new holder: the model follows that one.
    m_recent = m_container.listen(recentlyViewedChannelsProvider);
    const auto followRecent = [this] {
        connect(m_recent.holder(), &RecentlyViewedChannels::changed, this, &LiveTvScreenModel::followChannels);
        connect(m_recent.holder(), &RecentlyViewedChannels::changed, this, &LiveTvScreenModel::followRecentStrip);
        followChannels();
        followRecentStrip();
    };
    // The callback covers later holders only, so the current one is connected by the direct call
    // that follows.
    m_recent.setOnChanged(followRecent);
    followRecent();
    connect(&m_channels, &LiveChannelListModel::stateChanged, this, &LiveTvScreenModel::channelCountChanged);
    m_totalChannels = m_container.listen(liveTvTotalChannelCountProvider);
    const auto followTotal = [this] {
        connect(m_totalChannels.holder(), &LiveTvTotalChannelCount::changed, this, &LiveTvScreenModel::allChannelsCountChanged);
        emit allChannelsCountChanged();
    };
    m_totalChannels.setOnChanged(followTotal);
    followTotal();
    emit groupsChanged();
    // Besides telling the view, this runs followChannels() and followRecentStrip() with the
    // filters as they are now.
    emit filtersChanged();
    armGuideTick();
}

// Refreshes the guide at each full minute while the screen is started and shown. The delay is
// worked out anew each time, so ticks don't drift: 45,000 ms into a minute it is 15,000 ms, and
// exactly on the minute it is 60,000, never 0.
void LiveTvScreenModel::armGuideTick()
{
    // Dropping the old timer first lets setShown() call this at any time without two ticks
    // running, and stops the tick when the screen is hidden.
    m_guideTick.reset();
    if (!m_started || !m_shown)
        return;
    // Both are read in the same turn, so a row and the banner never disagree on the same programme.
    constexpr qint64 kMinuteMs = 60 * 1000;
    const qint64 untilNextMinute = kMinuteMs - m_container.clock().nowMs() % kMinuteMs;
    m_guideTick = m_container.clock().startTimer(std::chrono::milliseconds(untilNextMinute), [this] {
        m_channels.refreshGuide();
        emit bannerProgrammeChanged();
        armGuideTick();
    });
}

// Chooses the source of the main list: favourites, history or the paged channels. It is called for
// filter changes as well as for changes in the sources, so it must be able to run repeatedly with
// the same view.
void LiveTvScreenModel::followChannels()
{
    const QString shown = view();
    // The favourites are read while their view is shown.
    if (shown != kFavoritesView) {
        // Letting go of the handle ends the subscription; coming back to the view listens anew.
        m_favorites = {};
    } else if (!m_favorites.holder()) {
        m_favorites = m_container.listen(favoriteChannelsOnlyProvider);
        const auto follow = [this] {
            // follow() can run again for a holder it already knows, and the unique connection
            // keeps followChannels() from being called twice per change.
            connect(m_favorites.holder(), &ChannelListState::changed, this, &LiveTvScreenModel::followChannels,
                    Qt::UniqueConnection);
        };
        m_favorites.setOnChanged([this, follow] {
            follow();
            followChannels();
        });
        follow();
    }
    // A view read again keeps its rows until the new ones came, so the focused row stays.
    const bool again = std::exchange(m_listedView, shown) == shown;
    // The old rows are kept only if the same view is loading again. On a switch from history to
    // favourites `again` is false, so history rows never appear under the favourites.
    const auto show = [this, again](const QList<Channel> &channels, bool loading, bool failed) {
        m_channels.showRows(loading && again ? m_channels.rows() : SavedChannelRows::rowsOf(channels), loading, failed);
    };
    if (shown == kFavoritesView && m_favorites.holder()) {
        const ChannelListState &favorites = *m_favorites.holder();
        show(favorites.channels(), favorites.isLoading(), favorites.hasFailed());
    } else if (shown == kHistoryView && m_recent.holder()) {
        // History reports failure as an error text, so a non-empty one counts as failed.
        const RecentlyViewedChannels &recent = *m_recent.holder();
        show(recent.channels(), recent.isLoading(), !recent.error().isEmpty());
    } else {
        m_channels.follow(m_pages.holder());
    }
    m_channels.setShowsHidden(showHidden());
}

// Fills the strip of recent channels, which is emptied while hidden channels are listed or a
// search is active. A search text of spaces only counts as none. Errors are not passed on: the
// strip is always shown as not failed.
void LiveTvScreenModel::followRecentStrip()
{
    const RecentlyViewedChannels *recent = m_recent.holder();
    if (!recent || showHidden() || !TextSpaces::trimmed(searchText()).isEmpty()) {
        m_recentStrip.showRows({}, false, false);
        return;
    }
    // Read again, the strip keeps its tiles until the new ones came.
    if (recent->isLoading() && recent->channels().isEmpty())
        m_recentStrip.showRows(m_recentStrip.rows(), true, false);
    else
        m_recentStrip.showRows(SavedChannelRows::rowsOf(recent->channels().mid(0, kRecentStripSize)),
                               recent->isLoading(), false);
}

// Favourites and history are stored as reserved group values in the same provider as real groups;
// any other value, the empty one included, means the channel list.
QString LiveTvScreenModel::view() const
{
    const QString group = selectedGroup();
    if (group == kLiveTvFavoritesGroup)
        return kFavoritesView;
    if (group == kLiveTvHistoryGroup)
        return kHistoryView;
    return kChannelsView;
}

QStringList LiveTvScreenModel::groups() const
{
    return m_groups.holder() ? m_groups.holder()->groups() : QStringList();
}

QString LiveTvScreenModel::groupsStatus() const
{
    const LiveTvMergedCategories *groups = m_groups.holder();
    // Failure counts only once a result exists, so a first read still under way is reported as
    // loading.
    if (!groups || !groups->hasValue())
        return QStringLiteral("loading");
    return groups->failed() ? QStringLiteral("error") : QStringLiteral("ready");
}

void LiveTvScreenModel::retryGroups()
{
    if (LiveTvMergedCategories *groups = m_groups.holder())
        groups->recompute();
}

QString LiveTvScreenModel::selectedGroup() const
{
    return selectedLiveTvGroup(m_container).value_or(QString());
}

void LiveTvScreenModel::selectGroup(const QString &group)
{
    if (group == selectedGroup())
        return;
    // Every group is stored as a null value, not as an empty text; selectedGroup() turns it back
    // into an empty string.
    m_container.read(selectedLiveTvGroupProvider)->setValue(group.isEmpty() ? QVariant() : QVariant(group));
}

QString LiveTvScreenModel::searchText() const
{
    return m_container.read(liveTvSearchQueryProvider)->value().toString();
}

void LiveTvScreenModel::setSearchText(const QString &text)
{
    if (text != searchText())
        m_container.read(liveTvSearchQueryProvider)->setValue(text);
}

bool LiveTvScreenModel::showHidden() const
{
    return m_container.read(showHiddenLiveTvChannelsProvider)->value().toBool();
}

// Starts the coroutine without waiting for it, so the view can call this as a plain method.
void LiveTvScreenModel::toggleShowHidden()
{
    toggleShowHiddenNow();
}

QCoro::Task<> LiveTvScreenModel::toggleShowHiddenNow()
{
    const QPointer<LiveTvScreenModel> self(this);
    // The access check may suspend, so the model can be gone or access refused when it returns.
    const bool granted = co_await CategoryEditContext::current().ensureEditAccess();
    if (!self || !granted)
        co_return;
    // Read after the wait, so the switch flips the state it has now and not the one at the time of
    // the press.
    const bool next = !showHidden();
    m_container.read(showHiddenLiveTvChannelsProvider)->setValue(next);
    m_channels.setShowsHidden(next);
}

LivePreviewController *LiveTvScreenModel::preview()
{
    // The controller is created on first use. Members that only need to know about a running
    // preview test m_preview instead of calling this, so they don't create one.
    if (!m_preview) {
        m_preview = m_container.read(livePreviewControllerFactoryProvider)->create();
        connect(m_preview.get(), &LivePreviewController::changed, this, &LiveTvScreenModel::bannerChanged);
    }
    return m_preview.get();
}

// Publishes the channel together with the channel whose guide data it uses. The source is written
// even when there is none, since the previous channel's would otherwise stay in force.
void LiveTvScreenModel::selectChannel(const AggregatedChannel &channel)
{
    m_container.read(selectedChannelProvider)->setValue(toChannel(channel));
    std::optional<ChannelProgrammeSource> source;
    if (channel.programmeChannelId)
        source = ChannelProgrammeSource{channel.firstChannelId, *channel.programmeChannelId};
    m_container.read(selectedChannelProgrammeSourceProvider)->setValue(source);
}

void LiveTvScreenModel::rowFocused(int row)
{
    // Reported before the lookup, so the list model hears of the row even when no channel stands
    // there.
    m_channels.rowReached(row);
    const AggregatedChannel *channel = m_channels.channelAt(row);
    if (!channel)
        return;
    // A copy, so the banner can still name the channel after the rows have been replaced.
    m_focusedChannel = *channel;
    selectChannel(*channel);
    if (m_preferredChannelId != channel->firstChannelId) {
        m_preferredChannelId = channel->firstChannelId;
        emit preferredChannelChanged();
    }
    emit bannerChanged();
}

// The row that should get the focus: that of the last focused channel, row 0 when it is not
// listed, and -1 for an empty list.
int LiveTvScreenModel::preferredRow() const
{
    if (m_channels.count() == 0)
        return -1;
    return std::max(0, m_channels.rowOfChannel(static_cast<double>(m_preferredChannelId)));
}

// The first activation of a row starts its preview and the next one opens the full player. The
// returned word tells the view which of them happened; it is empty when nothing did.
QString LiveTvScreenModel::activateRow(int row)
{
    const AggregatedChannel *channel = m_channels.channelAt(row);
    if (!channel)
        return {};
    rowFocused(row);
    LivePreviewController &controller = *preview();
    const bool previewed =
        controller.channelIdOrZero() == channel->firstChannelId && controller.hasPlayer() && !controller.isFailed();
    // A failed preview doesn't count as previewed, so the row is tried again instead of opened. A
    // channel without a stream address can't be previewed and goes straight on to the player.
    if (!channel->streamUrl.trimmed().isEmpty() && !previewed) {
        previewRow(*channel);
        return QStringLiteral("preview");
    }
    if (m_playerOpen)
        return {};
    openFullscreen(m_channels.rows(), row);
    return QStringLiteral("open");
}

// Plays the channel with its playlist's user agent, which is read once per playlist. The channel
// is passed by value because the rows can change during that read.
QCoro::Task<> LiveTvScreenModel::previewRow(AggregatedChannel channel)
{
    const qint64 playlistId = channel.playlistId.value_or(0);
    // A stored empty value also counts as known: the playlist has no agent of its own and isn't
    // read again.
    if (const auto known = m_userAgents.constFind(playlistId); known != m_userAgents.constEnd()) {
        co_await m_preview->play(channel, *known);
        co_return;
    }
    const QPointer<LiveTvScreenModel> self(this);
    const std::optional<QString> userAgent = co_await sourceUserAgent(playlistId);
    if (!self || !m_preview)
        co_return;
    co_await m_preview->play(channel, userAgent);
}

QCoro::Task<std::optional<QString>> LiveTvScreenModel::sourceUserAgent(qint64 playlistId)
{
    std::optional<QString> agent;
    if (playlistId > 0 && serviceLocator().isRegistered<PlaylistRepository>()) {
        const QPointer<LiveTvScreenModel> self(this);
        try {
            const std::optional<Playlist> playlist = co_await serviceLocator().get<PlaylistRepository>().getPlaylistById(playlistId);
            if (playlist && !playlist->userAgent.trimmed().isEmpty())
                agent = playlist->userAgent.trimmed();
        } catch (...) {
            diagnostics().warning(QStringLiteral("LIVE_TV"), QStringLiteral("[LiveTV] source user agent unreadable"),
                                  QStringLiteral("playlistId=%1").arg(playlistId), std::current_exception());
        }
        // After the wait the model may be gone; the agent is still returned, but m_userAgents can
        // no longer be written.
        if (!self)
            co_return agent;
    }
    // Also reached for playlist id 0 and after a failed read, so both are remembered as having no
    // agent of their own.
    m_userAgents.insert(playlistId, agent);
    co_return agent;
}

void LiveTvScreenModel::openRow(int row)
{
    if (!m_channels.channelAt(row) || m_playerOpen)
        return;
    rowFocused(row);
    openFullscreen(m_channels.rows(), row);
}

// Selects the channel as rowFocused() does, but leaves m_focusedChannel alone, so bannerChannel()
// and focusedChannel() keep naming the row of the main list.
void LiveTvScreenModel::recentFocused(int index)
{
    const AggregatedChannel *channel = m_recentStrip.channelAt(index);
    if (!channel)
        return;
    selectChannel(*channel);
    if (m_preferredChannelId != channel->firstChannelId) {
        m_preferredChannelId = channel->firstChannelId;
        emit preferredChannelChanged();
    }
}

void LiveTvScreenModel::openRecent(int index)
{
    if (!m_recentStrip.channelAt(index) || m_playerOpen)
        return;
    recentFocused(index);
    openFullscreen(m_recentStrip.rows(), index);
}

QString LiveTvScreenModel::channelTitle(const QString &group, const QString &name)
{
    return StringCleaner::resolveTitle(group, name);
}

// Opens the full player on one row, with the whole list to move through. Callers have to check the
// index, since it is used directly, and must make sure that no player is open.
void LiveTvScreenModel::openFullscreen(const QList<AggregatedChannel> &rows, int index)
{
    const AggregatedChannel channel = rows.at(index);
    // Ends the preview in either case. Its player is passed on only when it runs the very stream
    // being opened; otherwise it is disposed of and the full player opens the stream itself.
    std::shared_ptr<PlayerPlaybackHandoff> handoff =
        m_preview ? std::shared_ptr<PlayerPlaybackHandoff>(m_preview->takePlayback()) : nullptr;
    if (handoff && handoff->streamUrl() != channel.streamUrl) {
        handoff->disposeIfUnclaimed();
        handoff.reset();
    }
    // Kept here as well, so playerClosed() or the destructor can dispose of a hand-over that the
    // player never took.
    m_handoff = handoff;
    // Set before any signal goes out, so a further press is refused and a setShown(false) caused
    // by the opening leaves the preview alone.
    m_playerOpen = true;

    PlayerRouteInputs inputs;
    inputs.aggregatedChannel = channel;
    inputs.channels = rows;
    inputs.initialIndex = index;
    inputs.existingPlayback = handoff;
    if (!handoff) {
        pushPlayer(inputs);
        return;
    }
    // With a player to hand over, the route waits for frameEnded(). The signal goes out now, so
    // the view already sees the player as open during the frames in between.
    m_pendingOpen = inputs;
    m_pendingFrames = 0;
    emit playerOpenChanged();
}

// Counts the frames the view reports after a hand-over was prepared: the first only raises the
// count, the second opens the player. Without a pending open the call does nothing.
void LiveTvScreenModel::frameEnded()
{
    if (!m_pendingOpen || ++m_pendingFrames < 2)
        return;
    // Copied out first, because the reset destroys the stored inputs, and it is done before the
    // push so that another frame can't open the player twice.
    const PlayerRouteInputs inputs = *m_pendingOpen;
    m_pendingOpen.reset();
    pushPlayer(inputs);
}

void LiveTvScreenModel::pushPlayer(const PlayerRouteInputs &inputs)
{
    PlayerNavigator &navigator = PlayerNavigator::instance();
    // Connected only around open(), so just the route pushed by this call is caught and not
    // players opened from elsewhere. This needs pushRequested to be emitted before open() returns.
    // The arguments object lives as long as the route, so its destruction marks the closing.
    const QMetaObject::Connection pushed =
        connect(&navigator, &PlayerNavigator::pushRequested, this, [this](PlayerRouteArguments *arguments) {
            connect(arguments, &QObject::destroyed, this, &LiveTvScreenModel::playerClosed);
        });
    navigator.open(inputs);
    disconnect(pushed);
    emit playerOpenChanged();
}

void LiveTvScreenModel::playerClosed()
{
    if (m_handoff) {
        m_handoff->disposeIfUnclaimed();
        m_handoff.reset();
    }
    m_playerOpen = false;
    emit playerOpenChanged();
}

void LiveTvScreenModel::toggleRowHidden(int row)
{
    toggleRowHiddenNow(row);
}

// Hides a listed channel or shows it again, once edit access is granted, and reports the result as
// a notice.
QCoro::Task<> LiveTvScreenModel::toggleRowHiddenNow(int row)
{
    const QPointer<LiveTvScreenModel> self(this);
    const AggregatedChannel *listed = m_channels.channelAt(row);
    if (!listed)
        co_return;
    // Copied before the first wait: the pointer leads into the model's rows, which may be replaced
    // meanwhile.
    const AggregatedChannel channel = *listed;
    const bool granted = co_await CategoryEditContext::current().ensureEditAccess();
    if (!self || !granted)
        co_return;
    HiddenLiveTvChannelsNotifier *hidden = m_container.read(hiddenLiveTvChannelsProvider)->notifier();
    if (!hidden)
        co_return;
    // Remembered before the change, as it chooses the notice text afterwards, when the notifier's
    // own answer may have flipped.
    const bool wasHidden = hidden->isChannelHidden(channel);
    bool stored = true;
    try {
        if (wasHidden)
            co_await hidden->showChannel(channel);
        else
            co_await hidden->hideChannel(channel);
    } catch (...) {
        stored = false;
        diagnostics().warning(QStringLiteral("LIVE_TV"), QStringLiteral("[HiddenChannels] change failed"),
                              QStringLiteral("channelId=%1").arg(channel.firstChannelId), std::current_exception());
    }
    // Checked after both outcomes, since the model can disappear during the change whether it
    // succeeds or throws.
    if (!self)
        co_return;
    const AppLocalizations &texts = AppTexts::instance().table();
    if (!stored)
        emit noticeRequested(QStringLiteral("error"), texts.errorLoadingContent());
    else
        emit noticeRequested(QStringLiteral("success"), wasHidden ? texts.channelRestored() : texts.channelHidden());
}

QString LiveTvScreenModel::allChannelsCountLabel() const
{
    const LiveTvTotalChannelCount *total = m_totalChannels.holder();
    if (!total || !total->value())
        return {};
    return QString::number(*total->value());
}

// The saved views are complete lists and count their rows. The paged list uses the total when it
// is known; a negative total means unknown, and then the loaded rows count only if no page is
// left: 30 loaded with more to come gives no text, 42 with none left gives 42.
QString LiveTvScreenModel::channelCountText() const
{
    if (view() != kChannelsView) {
        if (m_channels.loading())
            return {};
        return AppTexts::instance().table().liveTvChannelCount(m_channels.count());
    }
    const LiveTvChannelsNotifier *pages = m_pages.holder();
    if (!pages)
        return {};
    int count = pages->totalCount();
    if (count < 0) {
        if (pages->hasMore() || pages->itemCount() == 0)
            return {};
        count = pages->itemCount();
    }
    return AppTexts::instance().table().liveTvChannelCount(count);
}

// Pauses and resumes the screen's own work with its visibility. Leaving the tab stops the preview,
// but not when the full player is what covers the screen.
void LiveTvScreenModel::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
    // No tick ran while the screen was hidden, so progress and minutes left are brought up to date
    // at once instead of at the next full minute.
    if (shown && m_started) {
        m_channels.refreshGuide();
        emit bannerProgrammeChanged();
    }
    armGuideTick();
    // The selected channel stays: back on the tab, the banner names the channel whose programme it shows.
    if (!shown && !m_playerOpen && m_preview)
        m_preview->stop();
}

bool LiveTvScreenModel::sportChipShown()
{
    return FeatureFlags::catalogV2VodEnabled();
}

QVariantMap LiveTvScreenModel::bannerChannel() const
{
    const AggregatedChannel *previewed = nullptr;
    // The previewed channel takes precedence, but only while it is among the listed rows;
    // otherwise the banner falls back to the focused one.
    if (m_preview && m_preview->channelIdOrZero() != 0)
        previewed = m_channels.channelAt(m_channels.rowOfChannel(static_cast<double>(m_preview->channelIdOrZero())));
    const AggregatedChannel *channel = previewed ? previewed : (m_focusedChannel ? &*m_focusedChannel : nullptr);
    return channel ? channelLabels(*channel) : QVariantMap();
}

QVariantMap LiveTvScreenModel::focusedChannel() const
{
    return m_focusedChannel ? channelLabels(*m_focusedChannel) : QVariantMap();
}

QVariantMap LiveTvScreenModel::bannerProgramme() const
{
    const FocusedChannelNowNext *focused = m_focusedNowNext.holder();
    return LiveProgrammeLabels::banner(focused ? focused->value() : std::nullopt, AppTexts::instance().table(),
                                       m_container.clock());
}

void LiveTvScreenModel::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    emit compactChanged();
}

// Passes new rows on to the guide window and the logo loader, then considers the replay hint. Once
// the hint has been considered, later changes skip the search through the rows.
void LiveTvScreenModel::rowsChanged()
{
    m_nowNext.watchRows(m_channels.rows());
    m_logos.schedule(m_channels.rows());
    if (m_replayTooltip.considered())
        return;
    const QList<AggregatedChannel> &rows = m_channels.rows();
    if (std::none_of(rows.begin(), rows.end(), [](const AggregatedChannel &row) { return row.hasReplayAvailable; }))
        return;
    // Runs on a later event loop turn. The condition is passed as a function, so it reflects
    // whether the screen is shown and free of a player when it is asked, not when the rows
    // changed.
    QTimer::singleShot(0, this, [this] { m_replayTooltip.maybeShow(m_compact, [this] { return m_shown && !m_playerOpen; }); });
}

void LiveTvScreenModel::syncNowNextWindow(int firstItem, int lastItem)
{
    // The view reports an empty screen with a negative or reversed range, which becomes no range
    // at all.
    if (firstItem < 0 || lastItem < firstItem)
        m_nowNext.syncToItemsOnScreen(std::nullopt);
    else
        m_nowNext.syncToItemsOnScreen(std::pair{firstItem, lastItem});
}

// Gives the id whose replay programmes are to be shown, that of the first variant when there are
// variants. The result is 0 when the row has no channel or no replay, and the hint is then not
// told of any opening.
double LiveTvScreenModel::openReplayPrograms(int row)
{
    const AggregatedChannel *channel = m_channels.channelAt(row);
    if (!channel || !channel->hasReplayAvailable)
        return 0;
    m_replayTooltip.replayOpened();
    const qint64 id = channel->variants.isEmpty() ? channel->firstChannelId : channel->variants.constFirst().id;
    return static_cast<double>(id);
}

void LiveTvScreenModel::longPressRow(int row)
{
    longPressRowNow(row);
}

// Decides what a long press leads to: history rows have their own actions, and elsewhere the
// favourite state is read before a menu, a confirmation or a direct change follows.
QCoro::Task<> LiveTvScreenModel::longPressRowNow(int row)
{
    const AggregatedChannel *listed = m_channels.channelAt(row);
    if (!listed)
        co_return;
    const AggregatedChannel channel = *listed;
    // Taken before the wait, so the actions offered belong to the view in which the row was
    // pressed.
    const QString shown = view();
    if (shown == kHistoryView) {
        emit historyActionsRequested(row, channel.name);
        co_return;
    }
    const QPointer<LiveTvScreenModel> self(this);
    bool favorite = false;
    try {
        favorite = co_await LiveChannelFavorites::isChannelFavorite(m_container, channel);
    } catch (...) {
        // An unreadable state is logged and treated as not a favourite; the press still has an
        // effect.
        diagnostics().warning(QStringLiteral("LiveTV"), QStringLiteral("[Favorites] favourite state not read"),
                              QStringLiteral("channelId=%1").arg(channel.firstChannelId), std::current_exception());
    }
    // The list may have changed during the read. The signals below carry the row number, so the
    // same channel must still stand there, or the action would hit another one.
    if (!self || m_channels.channelAt(row) == nullptr ||
        m_channels.channelAt(row)->firstChannelId != channel.firstChannelId)
        co_return;
    const bool hiding = shown == kChannelsView;
    // Without replay and outside the channel list the favourite is the only action left, so no
    // menu is asked for: adding happens at once, while removing is confirmed first.
    if (!channel.hasReplayAvailable && !hiding) {
        if (favorite)
            emit favoriteRemovalConfirmationRequested(row, channel.name);
        else
            co_await toggleRowFavoriteNow(row);
        co_return;
    }
    emit rowActionsRequested(row, channel.name, favorite, channel.hasReplayAvailable, hiding);
}

void LiveTvScreenModel::toggleRowFavorite(int row)
{
    toggleRowFavoriteNow(row);
}

// Switches the favourite state of the channel at this row. An outcome without a text gives no
// notice.
QCoro::Task<> LiveTvScreenModel::toggleRowFavoriteNow(int row)
{
    const AggregatedChannel *listed = m_channels.channelAt(row);
    if (!listed)
        co_return;
    const QPointer<LiveTvScreenModel> self(this);
    const LiveChannelFavorites::Outcome outcome =
        co_await LiveChannelFavorites::toggleChannelFavorite(m_container, *listed);
    const QString text = LiveChannelFavorites::noticeText(outcome);
    if (self && !text.isEmpty())
        emit noticeRequested(
            LiveChannelFavorites::succeeded(outcome) ? QStringLiteral("success") : QStringLiteral("error"), text);
}

void LiveTvScreenModel::removeRowFromHistory(int row)
{
    if (const AggregatedChannel *listed = m_channels.channelAt(row))
        LiveChannelHistoryActions::removeFromHistory(m_container, *listed);
}

void LiveTvScreenModel::clearChannelHistory()
{
    clearChannelHistoryNow();
}

QCoro::Task<> LiveTvScreenModel::clearChannelHistoryNow()
{
    // The flag is set before the wait and stays on until the result is in, so a second press
    // during that time is ignored.
    if (m_clearingHistory)
        co_return;
    m_clearingHistory = true;
    emit clearingHistoryChanged();
    const QPointer<LiveTvScreenModel> self(this);
    const bool cleared = co_await LiveChannelHistoryActions::clearChannelHistory(m_container);
    if (!self)
        co_return;
    const AppLocalizations &texts = AppTexts::instance().table();
    if (cleared) {
        // No channel stays selected, so the banner shows none.
        m_focusedChannel.reset();
        emit bannerChanged();
        emit noticeRequested(QStringLiteral("success"), texts.channelHistoryCleared());
    } else {
        emit noticeRequested(QStringLiteral("error"), texts.clearChannelHistoryError());
    }
    m_clearingHistory = false;
    emit clearingHistoryChanged();
}

// Names the row to focus when this one is about to be removed, in the numbering before the
// removal. Of 5 rows, row 2 gives 3 and the last, row 4, gives 3; a single row gives -1.
int LiveTvScreenModel::removalFocusRow(int row) const
{
    if (row + 1 < m_channels.count())
        return row + 1;
    return row >= 1 ? row - 1 : -1;
}
