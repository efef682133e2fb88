#pragma once

// The state behind TvGuideScreen, the guide a remote control drives: one calendar day of the active
// profile's live channels, loaded 120 channels at a time as the focus nears the loaded end, the focused
// programme and the info bar that describes it (its details after the focus rests 400 ms), the change of
// day, "now", the group filter, OK and its long press, watching the programme on air from its start, and
// the reminders of future programmes (set with the profile's lead time and action, which the message
// tells). The
// versions of one channel share a row, which plays the version the user chose last; a guide reload
// (the manual refresh, an offset change, a reload published by the guide store) replaces the loaded
// pages in place.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/sources/providers/source_list_state.h"
#include "features/tv/presentation/replay/replay_programs_sheet.h"
#include "features/tv/providers/live_tv_providers.h"
#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/domain/tv_guide_channel_rows.h"
#include "features/tv_guide/domain/tv_guide_focus.h"
#include "features/tv_guide/presentation/tv_guide_rows_model.h"
#include "features/tv_guide/providers/guide_groups_from_programmes.h"
#include "features/tv_guide/providers/guide_page_holders.h"
#include "features/tv_guide/providers/guide_reminder_keys.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class EpgRefreshDependencies;
class VisibleContentRules;
class ProviderContainer;
struct EpgViewportData;

class TvGuideScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY groupChanged)
    Q_PROPERTY(QStringList groups READ groups NOTIFY groupsChanged)
    // "loading" until the first page of a day or group arrives, "ready" with rows, "empty" without any
    // (an empty group) and "unavailable" when the first page failed.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(TvGuideRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(int totalChannels READ totalChannels NOTIFY statusChanged)
    // The day over the channel column: abbreviated weekday, day and month.
    Q_PROPERTY(QString columnDate READ columnDate NOTIFY dayChanged)
    // Every half hour of the day: "x", "label" and "hour" (a whole hour).
    Q_PROPERTY(QVariantList timeMarks READ timeMarks NOTIFY dayChanged)
    Q_PROPERTY(double totalWidth READ totalWidth NOTIFY dayChanged)
    Q_PROPERTY(double timeAreaWidth READ timeAreaWidth WRITE setTimeAreaWidth NOTIFY dayChanged)
    Q_PROPERTY(double nowX READ nowX NOTIFY nowChanged)
    Q_PROPERTY(bool showsToday READ showsToday NOTIFY nowChanged)
    Q_PROPERTY(int focusedRow READ focusedRow NOTIFY focusChanged)
    // From opening and "now" until the focus first moves, the view keeps the current time a quarter of
    // the way into the hours.
    Q_PROPERTY(bool followsNow READ followsNow NOTIFY focusChanged)
    // Where the focus stands on the hours: its programme's start, or the focus time.
    Q_PROPERTY(double focusX READ focusX NOTIFY focusChanged)
    Q_PROPERTY(double focusTimeX READ focusTimeX NOTIFY focusChanged)
    Q_PROPERTY(QVariantMap info READ info NOTIFY infoChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // A reload of the guide sources runs, whoever started it.
    Q_PROPERTY(bool guideReloading READ guideReloading NOTIFY guideReloadingChanged)
    // A larger logo in a frame.
    Q_PROPERTY(bool prioritizeLogos READ prioritizeLogos CONSTANT)
    Q_PROPERTY(ReplayProgramsSheet *replaySheet READ replaySheet WRITE setReplaySheet NOTIFY replaySheetChanged)

public:
    static constexpr int kDetailsDelayMs = 400;

    explicit TvGuideScreenModel(QObject *parent = nullptr);
    explicit TvGuideScreenModel(ProviderContainer &container, QObject *parent = nullptr);
    ~TvGuideScreenModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    QString group() const { return m_group.value_or(QString()); }
    void setGroup(const QString &group);
    QStringList groups() const { return m_groups; }
    QString status() const { return m_status; }
    TvGuideRowsModel *rows() { return &m_rows; }
    int totalChannels() const { return m_totalChannels; }
    QString columnDate() const { return QLocale().toString(m_day.date(), QStringLiteral("ddd d MMM")); }
    QVariantList timeMarks() const;
    double totalWidth() const { return m_axis.totalWidth(); }
    double timeAreaWidth() const { return m_timeAreaWidth; }
    void setTimeAreaWidth(double width);
    double nowX() const { return m_axis.offsetOf(now()); }
    bool showsToday() const { return m_day.date() == now().toLocalTime().date(); }
    int focusedRow() const { return m_focus.row; }
    bool followsNow() const { return m_followsNow; }
    double focusX() const;
    double focusTimeX() const;
    QVariantMap info() const;
    bool refreshing() const { return m_refreshing; }
    bool guideReloading() const;
    bool prioritizeLogos() const;
    ReplayProgramsSheet *replaySheet() const { return m_replaySheet; }
    void setReplaySheet(ReplayProgramsSheet *sheet);

    // Each returns true when the key acted.
    Q_INVOKABLE bool moveRight();
    Q_INVOKABLE bool moveLeft();
    Q_INVOKABLE bool moveDown();
    // False when the focus leaves the grid for the toolbar.
    Q_INVOKABLE bool moveUp();
    Q_INVOKABLE bool movePage(int direction, double viewportHeight, double rowHeight);
    Q_INVOKABLE void focusRow(int row);
    // A tap on a programme focuses it; a second tap on the focused programme acts as OK does. A long press
    // or a right click focuses it and opens its actions.
    Q_INVOKABLE void tapProgram(int row, int programIndex);
    Q_INVOKABLE void holdProgram(int row, int programIndex);
    Q_INVOKABLE void shiftDay(int days);
    Q_INVOKABLE void goToNow();
    // The group chosen in the guide ("" for all channels): the first row, near the time the focus kept.
    Q_INVOKABLE void selectGroup(const QString &group);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void setScroll(double x, double viewportWidth);
    // A touch tablet's scroll of the rows asks for the next channels near the loaded end.
    Q_INVOKABLE void rowsScrolled(double rowsBelowViewport);
    // Before an animated scroll: the cells of the whole way are built once, not at every step.
    Q_INVOKABLE void setScrollSpan(double fromX, double toX, double viewportWidth);
    // While it runs and when it ends: the built cells stay while they hold where the hours are, so that
    // the next scroll hands the items of the cells it leaves behind to those it brings instead of
    // dropping them now and building anew; else those there are built.
    Q_INVOKABLE void followScroll(double x, double viewportWidth);

    Q_INVOKABLE void okPressed();
    Q_INVOKABLE void okReleased();
    Q_INVOKABLE void okCancelled();
    // What OK does on the focus: play the channel, toggle the reminder of a future programme, or open the
    // actions of a past one.
    Q_INVOKABLE void activate();
    Q_INVOKABLE void toggleReminder();
    // Plays the focused row's remembered version; the one chosen by index (of info's "versions") is
    // remembered for the row first.
    Q_INVOKABLE void watchFocused();
    Q_INVOKABLE void watchVersion(int index);
    // Plays the focused programme on air from its start, through the catch-up of the version that keeps it.
    Q_INVOKABLE void watchFromStart();
    // Replays the focused past programme on one of the versions that keep it (by index of info's
    // "replays"), or opens the list of the row's catch-up programmes.
    Q_INVOKABLE void watchReplay(int index);
    Q_INVOKABLE void showChannelReplays();
    // Reloads the guide sources; the rows stay on screen until the reloaded pages replace them.
    Q_INVOKABLE void manualRefresh();

signals:
    void groupChanged();
    void groupsChanged();
    void statusChanged();
    void dayChanged();
    void nowChanged();
    void focusChanged();
    void infoChanged();
    void refreshingChanged();
    void guideReloadingChanged();
    void replaySheetChanged();
    void actionsRequested();
    void watchRequested(double channelId);
    void noticeRequested(const QString &kind, const QString &message);

private:
    void showGroups();
    QDateTime now() const;
    TvGuideGrid grid() const;
    void applyMove(const TvGuideMove &move);
    void openDay(const QDate &day, std::optional<QDateTime> focusTime);
    void reloadPages();
    void requestPage(int page);
    QCoro::Task<> loadPage(int page, quint64 generation);
    void mergePage(int page, EpgViewportData data);
    void showLoadedPages();
    void reloadInPlace();
    QCoro::Task<> runManualRefresh();
    Channel playableVersion(const Channel &rowChannel) const;
    QVariantList versionsInfo(const Channel &rowChannel) const;
    Program programFor(const EpgProgramSlice &slice) const;
    // The version that replays the slice, or without one, the version that offers catch-up at all.
    std::optional<Channel> replayVersion(const Channel &rowChannel, const std::optional<EpgProgramSlice> &slice) const;
    QList<Channel> replayVersions(const Channel &rowChannel, const EpgProgramSlice &slice) const;
    // The version on which the programme on air plays from its start: the one that would play when it
    // offers catch-up, else the first that does; none when the programme began less than 90 s ago or
    // longer ago than that version's archive keeps.
    std::optional<Channel> fromStartVersion(const Channel &rowChannel, const std::optional<EpgProgramSlice> &slice) const;
    QVariantList replaysInfo(const Channel &rowChannel, const std::optional<EpgProgramSlice> &slice) const;
    void playReplayOf(const Channel &version, const EpgProgramSlice &slice);
    TvGuideOkAction okAction() const;
    void rebuildAxis();
    // The current time moves once a minute, at the start of each minute.
    void scheduleNowTick();
    void maybeLoadMore();
    void loadMoreWhen(bool nearEnd);
    bool focusProgram(int row, int programIndex);
    void selectionChanged();
    QCoro::Task<> loadDetails(EpgProgramSlice slice, quint64 selection);
    QCoro::Task<> runReminderToggle(EpgProgramSlice slice, Channel channel, QString title, bool remove);
    std::optional<EpgProgramSlice> focusedSlice() const;
    std::optional<qint64> profileId() const;
    QString okLabel() const;
    bool cleanNames() const;
    QHash<qint64, QString> sourceNames() const;

    ProviderContainer &m_container;
    TvGuideRowsModel m_rows;
    std::optional<QString> m_group;
    QStringList m_groups;
    GuideGroupsFromProgrammes m_groupsFromProgrammes;
    std::unique_ptr<ProviderWatch<LiveTvMergedCategories>> m_mergedGroups;
    QString m_status = QStringLiteral("loading");
    GuideCalendarDay m_day;
    TvGuideAxis m_axis;
    double m_timeAreaWidth = 0;
    TvGuideFocus m_focus;
    std::optional<QDateTime> m_pendingFocusTime;
    bool m_pendingFocus = true;
    bool m_followsNow = true;
    int m_mergedPages = 0;
    QList<Channel> m_loadedChannelList;
    QHash<qint64, QList<EpgProgramSlice>> m_loadedSlices;
    // The windows of the pages shown, kept while they show: the guide opened again soon reads them there.
    std::map<int, ProviderSubscription<GuideWindowHolder>> m_windows;
    TvGuideChannelRows m_channelRows;
    bool m_reloadingInPlace = false;
    bool m_refreshing = false;
    std::unique_ptr<EpgRefreshDependencies> m_refresh;
    // A lock, a hidden group or a refreshed source changes the channels listed: read again.
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_cleanNames;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_reloading;
    std::unique_ptr<ProviderWatch<SourceListState>> m_sources;
    int m_pageCount = 1;
    int m_loadedChannels = 0;
    int m_totalChannels = 0;
    quint64 m_generation = 0;
    quint64 m_selection = 0;
    std::optional<EpgProgramSlice> m_selectedSlice;
    std::optional<Program> m_selectedProgram;
    GuideReminderKeys m_reminderKeys;
    bool m_reminderBusy = false;
    TvGuideOkPress m_ok;
    QTimer m_okTimer;
    QTimer m_detailsTimer;
    QTimer m_nowTick;
    QPointer<ReplayProgramsSheet> m_replaySheet;
    bool m_started = false;
};
