#pragma once

// The state behind ChannelScheduleScreen: one live channel's programmes from a week back to a day ahead,
// grouped by local day, with the point where the part from now begins. Activating a row sets or removes
// the reminder of a coming programme (the bell flips at once and rolls back on failure), watches the
// programme on air, or replays a past programme the channel's catch-up still holds. A switch of the
// active profile reads the new profile's programmes and reminders.
#include "core/models/channel.h"
#include "features/tv/presentation/replay/replay_programs_sheet.h"
#include "features/tv_guide/domain/channel_schedule_list.h"
#include "features/tv_guide/providers/guide_reminder_keys.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QLocale>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTime>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ProviderContainer;
class ValueHolder;
template<typename Holder>
class ProviderWatch;

class ChannelScheduleModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double channelId READ channelId WRITE setChannelId NOTIFY channelChanged)
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelChanged)
    // "loading", "error", "empty" or "ready".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(int fromNowIndex READ fromNowIndex NOTIFY statusChanged)
    Q_PROPERTY(ReplayProgramsSheet *replaySheet READ replaySheet WRITE setReplaySheet NOTIFY replaySheetChanged)
    // A start time as wide as any the locale's clock writes, for the time column to hold them all.
    Q_PROPERTY(QString widestTime READ widestTime CONSTANT)

public:
    static constexpr int kPastDays = 7;
    static constexpr int kFutureDays = 1;

    enum Role {
        HeaderRole = Qt::UserRole + 1,
        DayLabelRole,
        TimeRole,
        TitleRole,
        DescriptionRole,
        OnAirRole,
        PastRole,
        ComingRole,
        ReplayableRole,
        ReminderRole,
    };

    explicit ChannelScheduleModel(QObject *parent = nullptr);
    explicit ChannelScheduleModel(ProviderContainer &container, QObject *parent = nullptr);
    ~ChannelScheduleModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    double channelId() const { return double(m_channel.id); }
    void setChannelId(double id);
    QString channelName() const { return m_channel.name; }
    void setChannelName(const QString &name);
    QString status() const { return m_status; }
    int fromNowIndex() const { return m_list.fromNowIndex; }
    ReplayProgramsSheet *replaySheet() const { return m_replaySheet; }
    void setReplaySheet(ReplayProgramsSheet *sheet);
    QString widestTime() const { return QLocale().toString(QTime(22, 22), QLocale::ShortFormat); }

    // OK or a tap on row `row`.
    Q_INVOKABLE void activate(int row);

signals:
    void channelChanged();
    void statusChanged();
    void replaySheetChanged();

private:
    QDateTime now() const;
    std::optional<qint64> profileId() const;
    QString keyOf(const Program &program) const;
    bool reminderSet(const Program &program) const;
    QString dayLabel(const QDate &day) const;
    QCoro::Task<> load();
    void followProfile();
    void show(ChannelScheduleList list, const QString &status);
    QCoro::Task<> toggleReminder(Program program, QString key, bool wasSet);
    void bellsChanged();

    ProviderContainer &m_container;
    Channel m_channel;
    ChannelScheduleList m_list;
    QString m_status = QStringLiteral("loading");
    GuideReminderKeys m_storedKeys;
    ScheduleReminderStates m_reminders;
    QPointer<ReplayProgramsSheet> m_replaySheet;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    quint64 m_loadGeneration = 0;
    quint64 m_profileSwitches = 0;
    bool m_started = false;
};
