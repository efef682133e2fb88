#pragma once

// The state behind LiveTvScreen, over the Live TV state holders: the ordered live groups and the
// selected one, the search text, the switch that lists only the hidden channels, the paged channel list,
// the channel the focus was last on, and the live preview. Activating a row previews its channel;
// activating the previewed channel again opens the full player with the running preview handed over,
// and the list keeps its row while the player is open. The pinned groups show the favourite channels
// ("My list") and the recently watched ones (with the clearing of that history) in place of pages, and
// the compact form's recently watched strip opens the player on its own channels.
#include "core/providers/provider_subscription.h"
#include "features/player/presentation/screen/player_screen_fields.h"
#include "features/tv/data/live_preview_controller.h"
#include "features/tv/presentation/live_channel_list_model.h"
#include "features/tv/presentation/live_logo_prefetch.h"
#include "features/tv/presentation/live_now_next_window.h"
#include "features/tv/presentation/replay_tooltip_gate.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

class FocusedChannelNowNext;
class ChannelListState;
class LiveTvChannelsNotifier;
class LiveTvMergedCategories;
class LiveTvTotalChannelCount;
class ProviderContainer;
class RecentlyViewedChannels;

class LiveTvScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList groups READ groups NOTIFY groupsChanged)
    // "loading" until the groups were first computed, then "ready", or "error" when they could not be read.
    Q_PROPERTY(QString groupsStatus READ groupsStatus NOTIFY groupsChanged)
    // A group name, or "" for every group.
    Q_PROPERTY(QString selectedGroup READ selectedGroup WRITE selectGroup NOTIFY filtersChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY filtersChanged)
    Q_PROPERTY(bool showHidden READ showHidden NOTIFY filtersChanged)
    // "favorites", "history", or "channels" for the pages of a group.
    Q_PROPERTY(QString view READ view NOTIFY filtersChanged)
    // Channels can be hidden and the hidden ones listed: not in the favourites and history views.
    Q_PROPERTY(bool hidingOffered READ hidingOffered NOTIFY filtersChanged)
    // The strip's channels: the first recently watched ones, none while searching or listing hidden ones.
    Q_PROPERTY(LiveChannelListModel *recentChannels READ recentChannels CONSTANT)
    Q_PROPERTY(bool clearingHistory READ clearingHistory NOTIFY clearingHistoryChanged)
    Q_PROPERTY(LiveChannelListModel *channels READ channels CONSTANT)
    // The LivePreviewController, made on first read; the same object from then on.
    Q_PROPERTY(QObject *preview READ previewObject CONSTANT)
    // The channel the focus was last on, or 0.
    Q_PROPERTY(double preferredChannelId READ preferredChannelIdValue NOTIFY preferredChannelChanged)
    // The channel of the guide banner: the previewed one, else the focused one.
    Q_PROPERTY(QVariantMap bannerChannel READ bannerChannel NOTIFY bannerChanged)
    // The channel the focus is on, for the banner's information block, and its programme now and next
    // (LiveProgrammeLabels::banner).
    Q_PROPERTY(QVariantMap focusedChannel READ focusedChannel NOTIFY bannerChanged)
    Q_PROPERTY(QVariantMap bannerProgramme READ bannerProgramme NOTIFY bannerProgrammeChanged)
    Q_PROPERTY(ReplayTooltipGate *replayTooltip READ replayTooltip CONSTANT)
    Q_PROPERTY(QObject *logoPrefetch READ logoPrefetch CONSTANT)
    // The phone form: no preview, no replay hint.
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(bool playerOpen READ playerOpen NOTIFY playerOpenChanged)
    // A preview was taken over and the player opens once the preview's picture has left the screen.
    Q_PROPERTY(bool openPending READ openPending NOTIFY playerOpenChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // The compact form's chip to the Sport Hub, offered with the server catalogue's features.
    Q_PROPERTY(bool sportChipShown READ sportChipShown CONSTANT)
    // "12 channels" once the count is known or every row is loaded; empty while more remain.
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY channelCountChanged)
    // Every live channel of the profile, as the sidebar's "All" entry shows it; empty while unknown.
    Q_PROPERTY(QString allChannelsCountLabel READ allChannelsCountLabel NOTIFY allChannelsCountChanged)

public:
    explicit LiveTvScreenModel(QObject *parent = nullptr);
    // For tests: their container.
    explicit LiveTvScreenModel(ProviderContainer &container, QObject *parent = nullptr);
    ~LiveTvScreenModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    QStringList groups() const;
    QString groupsStatus() const;
    QString selectedGroup() const;
    void selectGroup(const QString &group);
    QString searchText() const;
    bool showHidden() const;
    LiveChannelListModel *channels() { return &m_channels; }
    LivePreviewController *preview();
    qint64 preferredChannelId() const { return m_preferredChannelId; }
    QVariantMap bannerChannel() const;
    QVariantMap focusedChannel() const;
    QVariantMap bannerProgramme() const;
    ReplayTooltipGate *replayTooltip() { return &m_replayTooltip; }
    QObject *logoPrefetch() { return &m_logos; }
    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    LiveNowNextWindow &nowNextWindow() { return m_nowNext; }
    bool playerOpen() const { return m_playerOpen; }
    bool openPending() const { return m_pendingOpen.has_value(); }
    bool shown() const { return m_shown; }
    static bool sportChipShown();
    void setShown(bool shown);
    QString channelCountText() const;
    QString allChannelsCountLabel() const;
    QString view() const;
    bool hidingOffered() const { return view() == kChannelsView; }
    LiveChannelListModel *recentChannels() { return &m_recentStrip; }
    bool clearingHistory() const { return m_clearingHistory; }

    static constexpr int kRecentStripSize = 6;
    static inline const QString kChannelsView = QStringLiteral("channels");
    static inline const QString kFavoritesView = QStringLiteral("favorites");
    static inline const QString kHistoryView = QStringLiteral("history");

    // Every edit of the search field, as typed; the list follows 300 ms after the last one.
    Q_INVOKABLE void setSearchText(const QString &text);
    // Reads the groups again after a failure.
    Q_INVOKABLE void retryGroups();
    // Behind the parental check of edit actions.
    Q_INVOKABLE void toggleShowHidden();
    Q_INVOKABLE void rowFocused(int row);
    // "preview" when the row's channel starts previewing, "open" when the full player opens, else "".
    Q_INVOKABLE QString activateRow(int row);
    // The compact form: the full player at once, without preview.
    Q_INVOKABLE void openRow(int row);
    // Hides the row's channel, or shows it again while the hidden ones are listed; behind the parental check.
    Q_INVOKABLE void toggleRowHidden(int row);
    // The row the focus goes back to: the preferred channel's, else the first; -1 without rows.
    Q_INVOKABLE int preferredRow() const;
    // The window showed a frame: after the second one since the preview was taken over, its picture's
    // renderer has let go of the player and the full player opens on it.
    Q_INVOKABLE void frameEnded();
    // The first and last list items on screen (-1 when none): the guide window follows them.
    Q_INVOKABLE void syncNowNextWindow(int firstItem, int lastItem);
    // The stored channel whose replays the row opens (its first version), or 0 when it has no replay;
    // the replay hint goes for good.
    Q_INVOKABLE double openReplayPrograms(int row);

    // A long press on a row: in the history view its menu (historyActionsRequested); in the favourites
    // view a channel without replay is added at once or its removal asked for
    // (favoriteRemovalConfirmationRequested); otherwise the action menu (rowActionsRequested).
    Q_INVOKABLE void longPressRow(int row);
    Q_INVOKABLE void toggleRowFavorite(int row);
    Q_INVOKABLE void removeRowFromHistory(int row);
    Q_INVOKABLE void clearChannelHistory();
    // Where the focus goes before `row` leaves the list: the row after it, else the one before, else -1.
    Q_INVOKABLE int removalFocusRow(int row) const;
    Q_INVOKABLE void recentFocused(int index);
    // The player on the strip's channel, zapping through the strip.
    Q_INVOKABLE void openRecent(int index);
    // A strip tile's title: the name cleaned as titles of its group are.
    Q_INVOKABLE static QString channelTitle(const QString &group, const QString &name);

    QCoro::Task<> longPressRowNow(int row);
    QCoro::Task<> toggleRowFavoriteNow(int row);
    QCoro::Task<> clearChannelHistoryNow();

    QCoro::Task<> toggleShowHiddenNow();
    QCoro::Task<> toggleRowHiddenNow(int row);

signals:
    void groupsChanged();
    void filtersChanged();
    void preferredChannelChanged();
    void bannerChanged();
    void playerOpenChanged();
    void shownChanged();
    void channelCountChanged();
    void allChannelsCountChanged();
    void bannerProgrammeChanged();
    void compactChanged();
    // The rows changed: the view reports the items on screen after this frame.
    void nowNextSyncRequested();
    void clearingHistoryChanged();
    void rowActionsRequested(int row, const QString &name, bool favorite, bool replay, bool hidingOffered);
    void favoriteRemovalConfirmationRequested(int row, const QString &name);
    void historyActionsRequested(int row, const QString &name);
    // `kind` is "success" or "error".
    void noticeRequested(const QString &kind, const QString &text);

private:
    double preferredChannelIdValue() const { return static_cast<double>(m_preferredChannelId); }
    QObject *previewObject() { return preview(); }
    void followChannels();
    void selectChannel(const AggregatedChannel &channel);
    void followRecentStrip();
    void openFullscreen(const QList<AggregatedChannel> &rows, int index);
    void pushPlayer(const PlayerRouteInputs &inputs);
    void playerClosed();
    void rowsChanged();
    // Reads the rows' and the banner's programme labels again at each turn of the clock's minute.
    void armGuideTick();
    QCoro::Task<> previewRow(AggregatedChannel channel);
    QCoro::Task<std::optional<QString>> sourceUserAgent(qint64 playlistId);

    ProviderContainer &m_container;
    LiveNowNextWindow m_nowNext;
    LiveChannelListModel m_channels;
    ProviderSubscription<FocusedChannelNowNext> m_focusedNowNext;
    ReplayTooltipGate m_replayTooltip;
    LiveLogoPrefetch m_logos;
    QHash<qint64, std::optional<QString>> m_userAgents;
    bool m_compact = false;
    LiveChannelListModel m_recentStrip;
    ProviderSubscription<ChannelListState> m_favorites;
    ProviderSubscription<RecentlyViewedChannels> m_recent;
    bool m_clearingHistory = false;
    QString m_listedView;
    ProviderSubscription<LiveTvChannelsNotifier> m_pages;
    ProviderSubscription<LiveTvMergedCategories> m_groups;
    ProviderSubscription<LiveTvTotalChannelCount> m_totalChannels;
    std::vector<QMetaObject::Connection> m_holderConnections;
    std::unique_ptr<LivePreviewController> m_preview;
    qint64 m_preferredChannelId = 0;
    std::optional<AggregatedChannel> m_focusedChannel;
    bool m_playerOpen = false;
    bool m_shown = true;
    bool m_started = false;
    std::shared_ptr<PlayerPlaybackHandoff> m_handoff;
    std::optional<PlayerRouteInputs> m_pendingOpen;
    std::unique_ptr<ClockTimer> m_guideTick;
    int m_pendingFrames = 0;
};
