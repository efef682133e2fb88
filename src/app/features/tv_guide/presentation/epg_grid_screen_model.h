#pragma once

// The state behind EpgGridScreen, the desktop grid guide: one chosen day among nine, a six-hour window
// moved two hours at a time, the group chips, 120 channels more per "load more", the rows with their
// programme cards, the status line, the manual refresh, the programme dialog and the channel offset
// dialog. Every change of day, window, group or limit loads the window again; a load overtaken by a
// newer one is dropped.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/tv/presentation/replay/replay_programs_sheet.h"
#include "features/tv/providers/live_tv_providers.h"
#include "features/tv_guide/domain/grid_guide_state.h"
#include "features/tv_guide/presentation/epg_compact_list.h"
#include "features/tv_guide/presentation/epg_grid_rows_model.h"
#include "features/tv_guide/presentation/grid_programme_dialog.h"
#include "features/tv_guide/providers/guide_groups_from_programmes.h"
#include "features/tv_guide/providers/guide_page_holders.h"
#include "features/tv_guide/providers/guide_reminder_keys.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class EpgRefreshDependencies;
class VisibleContentRules;
class ProviderContainer;

class EpgGridScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The group to open with (none: the group chosen last in a grid guide); after that, the selected
    // group, kept for the next opening.
    Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY windowChanged)
    Q_PROPERTY(QStringList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(QVariantList dates READ dates NOTIFY windowChanged)
    Q_PROPERTY(QString windowLabel READ windowLabel NOTIFY windowChanged)
    Q_PROPERTY(int channelLimit READ channelLimit NOTIFY windowChanged)
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY loaded)
    // "loading", "error", "empty" or "ready".
    Q_PROPERTY(QString status READ status NOTIFY loaded)
    Q_PROPERTY(EpgGridRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool hasMoreChannels READ hasMoreChannels NOTIFY loaded)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY loaded)
    Q_PROPERTY(bool slowLoad READ slowLoad NOTIFY loaded)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY metricsChanged)
    Q_PROPERTY(double timelineWidth READ timelineWidth NOTIFY metricsChanged)
    Q_PROPERTY(double hourWidth READ hourWidth NOTIFY metricsChanged)
    Q_PROPERTY(GridProgrammeDialog *programme READ programme CONSTANT)
    Q_PROPERTY(QVariantMap offsetDialog READ offsetDialog NOTIFY offsetDialogChanged)
    Q_PROPERTY(ReplayProgramsSheet *replaySheet READ replaySheet WRITE setReplaySheet NOTIFY replaySheetChanged)
    // The compact now/next list stands in for the timeline after a too slow or too large load.
    Q_PROPERTY(bool compact READ compact NOTIFY loaded)
    Q_PROPERTY(EpgCompactList *compactList READ compactList CONSTANT)
    // Logos take a larger, framed place in the rows and tiles.
    Q_PROPERTY(bool prioritizeLogos READ prioritizeLogos CONSTANT)
    // Whether the wide layout is shown: only then does the window load; the phone layout loads its own
    // page.
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)

public:
    // Above this a load offers a retry in the status line.
    static constexpr int kSlowLoadMs = 1200;

    explicit EpgGridScreenModel(QObject *parent = nullptr);
    explicit EpgGridScreenModel(ProviderContainer &container, QObject *parent = nullptr);
    ~EpgGridScreenModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    QString group() const { return m_state.group().value_or(QString()); }
    void setGroup(const QString &group);
    QStringList groups() const { return m_groups; }
    QVariantList dates() const;
    QString windowLabel() const { return m_state.windowLabel(); }
    int channelLimit() const { return m_state.channelLimit(); }
    QStringList hourLabels() const;
    QString status() const { return m_status; }
    EpgGridRowsModel *rows() { return &m_rows; }
    bool hasMoreChannels() const { return m_data.hasMoreChannels(); }
    QString statusLine() const;
    bool slowLoad() const { return m_data.loadMs > kSlowLoadMs; }
    bool refreshing() const { return m_refreshing; }
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    double timelineWidth() const { return m_metrics.timelineWidth; }
    double hourWidth() const { return m_metrics.hourWidth; }
    GridProgrammeDialog *programme() { return &m_programme; }
    QVariantMap offsetDialog() const { return m_offsetDialog; }
    ReplayProgramsSheet *replaySheet() const { return m_replaySheet; }
    void setReplaySheet(ReplayProgramsSheet *sheet);
    bool compact() const { return m_compact; }
    EpgCompactList *compactList() { return &m_compactList; }
    bool prioritizeLogos() const;
    bool wide() const { return m_wide; }
    void setWide(bool wide);

    // The index among `dates`.
    Q_INVOKABLE void selectDate(int index);
    Q_INVOKABLE void shiftWindow(int hours);
    Q_INVOKABLE void goToNow();
    Q_INVOKABLE void selectGroup(const QString &group);
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void refresh();
    // The card `sliceIndex` of row `row`: its programme dialog opens once the details are read.
    Q_INVOKABLE void openProgramme(int row, int sliceIndex);
    // The offset dialog of row `row` opens once its offsets are read.
    Q_INVOKABLE void openOffsetDialog(int row);
    Q_INVOKABLE void applyOffset(int minutes);
    Q_INVOKABLE void watchChannel(int row);
    Q_INVOKABLE void openSchedule(int row);
    // The timeline again in place of the compact list.
    Q_INVOKABLE void showGrid();
    // The programme on air (or the next one) of a compact tile.
    Q_INVOKABLE void openCompactProgramme(int row, bool next);
    Q_INVOKABLE void openCompactSchedule(int row);

signals:
    void windowChanged();
    void groupsChanged();
    void loaded();
    void refreshingChanged();
    void metricsChanged();
    void offsetDialogChanged();
    void replaySheetChanged();
    void wideChanged();
    // Every row and the header go back to the window's left edge.
    void timelineResetRequested();
    void programmeDialogRequested();
    void offsetDialogRequested();
    void scheduleRequested(double channelId, const QString &channelName);

private:
    void showGroups();
    QDateTime now() const;
    std::optional<qint64> profileId() const;
    void showNamesAsSet();
    // The developer log learns the number of scheduled reminders whenever it changes.
    void logReminderCount();
    void windowMoved();
    // A change of window, day, group or "now" asks for the timeline again.
    void windowChosen();
    // Anew: the page kept for the guide is read again rather than shown as it was.
    enum class Read { kept, anew };
    void reload(Read read = Read::kept);
    QCoro::Task<> load(quint64 generation, Read read);
    QCoro::Task<> runRefresh();
    QCoro::Task<> showProgramme(Channel channel, EpgProgramSlice slice, std::optional<qint64> profile);
    QCoro::Task<> readOffsets(Channel channel);
    QCoro::Task<> storeOffset(Channel channel, int minutes, int sourceMinutes);

    ProviderContainer &m_container;
    GridGuideState m_state;
    QStringList m_groups;
    GuideGroupsFromProgrammes m_groupsFromProgrammes;
    std::unique_ptr<ProviderWatch<LiveTvMergedCategories>> m_mergedGroups;
    std::unique_ptr<EpgRefreshDependencies> m_refresh;
    // A lock, a hidden group or a refreshed source changes the channels listed: read again.
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_cleanNames;
    EpgGridRowsModel m_rows;
    EpgCompactList m_compactList;
    bool m_compact = false;
    EpgViewportData m_data;
    // Kept while its window shows: the guide opened again soon reads it from there.
    ProviderSubscription<GuideWindowHolder> m_window;
    QString m_status = QStringLiteral("loading");
    GridTimelineMetrics m_metrics;
    double m_availableWidth = 0;
    quint64 m_generation = 0;
    bool m_refreshing = false;
    GuideReminderKeys m_reminderKeys;
    int m_loggedReminderCount = -1;
    GridProgrammeDialog m_programme;
    QVariantMap m_offsetDialog;
    std::optional<Channel> m_offsetChannel;
    QPointer<ReplayProgramsSheet> m_replaySheet;
    bool m_wide = true;
    bool m_started = false;
};
