#pragma once

// The state behind LiveTvScreen: the live groups and the selected one, the search text (read 300 ms
// after the last edit), the switch that lists only the hidden channels, the paged channel list, the
// channel the focus was last on, and the live preview. Activating a row previews its channel; activating
// the previewed channel again opens the full player with the running preview handed over, and the list
// keeps its row while the player is open.
#include "features/player/presentation/screen/player_screen_fields.h"
#include "features/tv/presentation/live_channel_list_model.h"
#include "features/tv/presentation/live_preview.h"
#include "features/tv/presentation/live_tv_catalog.h"
#include "features/tv/presentation/live_tv_channel_pages.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ClockTimer;

class LiveTvScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(QStringList hiddenGroups READ hiddenGroups NOTIFY groupsChanged)
    // "loading", "ready" or "error".
    Q_PROPERTY(QString groupsStatus READ groupsStatus NOTIFY groupsChanged)
    // A group name, or "" for every group.
    Q_PROPERTY(QString selectedGroup READ selectedGroup WRITE selectGroup NOTIFY filtersChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY filtersChanged)
    Q_PROPERTY(bool showHidden READ showHidden NOTIFY filtersChanged)
    Q_PROPERTY(LiveChannelListModel *channels READ channels CONSTANT)
    Q_PROPERTY(LivePreview *preview READ preview CONSTANT)
    // The channel the focus was last on, or 0.
    Q_PROPERTY(double preferredChannelId READ preferredChannelIdValue NOTIFY preferredChannelChanged)
    // The channel of the guide banner: the previewed one, else the focused one.
    Q_PROPERTY(QVariantMap bannerChannel READ bannerChannel NOTIFY bannerChanged)
    Q_PROPERTY(bool playerOpen READ playerOpen NOTIFY playerOpenChanged)
    // A preview was taken over and the player opens once the preview's picture has left the screen.
    Q_PROPERTY(bool openPending READ openPending NOTIFY playerOpenChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // "12 channels" once every row is loaded; empty while more remain or nothing is listed.
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY channelCountChanged)

public:
    static constexpr std::chrono::milliseconds kSearchDebounce{300};

    explicit LiveTvScreenModel(QObject *parent = nullptr);
    // For tests: their catalogue, clock and preview player.
    LiveTvScreenModel(std::shared_ptr<LiveTvCatalog> catalog, Clock &clock, LivePreview::PlayerFactory createPlayer,
                      QObject *parent = nullptr);
    ~LiveTvScreenModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    const QStringList &groups() const { return m_groups; }
    QStringList hiddenGroups() const;
    const QString &groupsStatus() const { return m_groupsStatus; }
    const QString &selectedGroup() const { return m_selectedGroup; }
    void selectGroup(const QString &group);
    const QString &searchText() const { return m_searchText; }
    bool showHidden() const { return m_showHidden; }
    LiveChannelListModel *channels() { return &m_channels; }
    LivePreview *preview() { return &m_preview; }
    qint64 preferredChannelId() const { return m_preferredChannelId; }
    QVariantMap bannerChannel() const;
    bool playerOpen() const { return m_playerOpen; }
    bool openPending() const { return m_pendingOpen.has_value(); }
    // The window showed a frame: after the second one since the preview was taken over, its picture's
    // renderer has let go of the player and the full player opens on it.
    Q_INVOKABLE void frameEnded();
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    // Every edit of the search field, as typed.
    Q_INVOKABLE void setSearchText(const QString &text);
    // Behind the parental check of edit actions.
    Q_INVOKABLE void toggleShowHidden();
    Q_INVOKABLE void rowFocused(int row);
    // "preview" when the row's channel starts previewing, "open" when the full player opens, else "".
    Q_INVOKABLE QString activateRow(int row);
    // The compact form: the full player at once, without preview.
    Q_INVOKABLE void openRow(int row);
    // Hides the row's channel, or shows it again while the hidden ones are listed; behind the parental check.
    Q_INVOKABLE void toggleRowHidden(int row);
    // The row the focus goes back to: the preferred channel's, else the first.
    Q_INVOKABLE int preferredRow() const;
    QString channelCountText() const;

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
    // `kind` is "success" or "error".
    void noticeRequested(const QString &kind, const QString &text);

private:
    double preferredChannelIdValue() const { return static_cast<double>(m_preferredChannelId); }
    QCoro::Task<> loadGroups();
    LiveTvPageQuery filters() const;
    // A change of group or filter clears the rows; a change of the hidden set keeps them until the
    // first page is read again.
    void reloadChannels(bool keepCurrentItems = false);
    void openFullscreen(int row);
    void pushPlayer(const PlayerRouteInputs &inputs);
    void playerClosed();

    std::shared_ptr<LiveTvCatalog> m_catalog;
    Clock &m_clock;
    LiveTvChannelPages m_pages;
    LiveChannelListModel m_channels;
    LivePreview m_preview;
    QStringList m_groups;
    QString m_groupsStatus = QStringLiteral("loading");
    QString m_selectedGroup;
    QString m_searchText;
    QString m_appliedSearch;
    bool m_showHidden = false;
    qint64 m_preferredChannelId = 0;
    std::optional<AggregatedChannel> m_focusedChannel;
    bool m_playerOpen = false;
    bool m_shown = true;
    bool m_started = false;
    quint64 m_groupsGeneration = 0;
    std::unique_ptr<ClockTimer> m_searchTimer;
    std::shared_ptr<PlayerPlaybackHandoff> m_handoff;
    std::optional<PlayerRouteInputs> m_pendingOpen;
    int m_pendingFrames = 0;
};
