#pragma once

// The state behind SportHubScreen: the selected day of the schedule with its sections, the sport filter,
// hidden scores, the channels found for each event, a refresh every minute while the page is shown and
// events are in play, and the event opened in the details with its channels, picker and follow buttons.
#include "features/sports/domain/sports_channel_offers.h"
#include "features/sports/domain/sports_schedule.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ProviderContainer;
class SportsChannelFinder;
class SportsChannelMatches;
class SportsChosenChannels;
class SportsChannelSource;
class SportsChannelVisibilityState;
class SportsOpenEventInsights;
class SportsProfileSettings;
class SportsRepository;
class SportsSelectedDay;
class ValueHolder;
template <typename Holder> class ProviderWatch;
class AppLocalizations;

class SportHubModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // On a phone the insights follow the details; elsewhere they stand beside them.
    Q_PROPERTY(bool phoneLayout READ phoneLayout WRITE setPhoneLayout NOTIFY phoneLayoutChanged)
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY dayChanged)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY dayChanged)
    Q_PROPERTY(QString sportFilter READ sportFilter NOTIFY sectionsChanged)
    Q_PROPERTY(bool hideScores READ hideScores NOTIFY sectionsChanged)
    Q_PROPERTY(int status READ status NOTIFY sectionsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY sectionsChanged)
    Q_PROPERTY(QString warning READ warning NOTIFY sectionsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(QString firstCardKey READ firstCardKey NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantMap details READ details NOTIFY detailsChanged)
    Q_PROPERTY(int pickerStatus READ pickerStatus NOTIFY pickerChanged)
    Q_PROPERTY(QVariantList pickerRows READ pickerRows NOTIFY pickerChanged)

public:
    enum Status { Loading, Ready, Failed };
    Q_ENUM(Status)
    enum PickerStatus { PickerLoading, PickerReady, PickerEmpty, PickerFailed };
    Q_ENUM(PickerStatus)
    static constexpr std::chrono::seconds kRefreshInterval{60};

    explicit SportHubModel(QObject *parent = nullptr);
    ~SportHubModel() override;

    void classBegin() override {}
    void componentComplete() override { attach(); }
    void attach();

    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool phoneLayout() const { return m_phoneLayout; }
    void setPhoneLayout(bool phoneLayout);
    QString dayLabel() const;
    QString dateLabel() const;
    QString sportFilter() const;
    bool hideScores() const;
    int status() const { return m_status; }
    QString errorText() const { return m_errorText; }
    QString warning() const;
    QString emptyText() const;
    QVariantList sections() const { return m_sections; }
    QString firstCardKey() const { return m_firstCardKey; }
    QVariantMap details() const { return m_details; }
    int pickerStatus() const { return m_pickerStatus; }
    QVariantList pickerRows() const;

    Q_INVOKABLE void shiftDay(int days);
    // An empty text shows every sport.
    Q_INVOKABLE void selectSport(const QString &sport);
    Q_INVOKABLE void toggleHideScores();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openEvent(const QString &eventId);
    Q_INVOKABLE void closeEvent();
    Q_INVOKABLE void playEntry(int index);
    Q_INVOKABLE void toggleFollow(const QString &side);
    Q_INVOKABLE void reloadPicker();
    Q_INVOKABLE void pick(int index);
    Q_INVOKABLE void forgetPick();

signals:
    void shownChanged();
    void phoneLayoutChanged();
    void dayChanged();
    void sectionsChanged();
    void detailsChanged();
    void pickerChanged();
    void noticeRequested(const QString &kind, const QString &text);

private:
    const AppLocalizations &texts() const;
    QDateTime now() const;
    void loadDay();
    QCoro::Task<> fetchDay(QDateTime day, quint64 generation);
    // Searches the day's channels and looks its picks up again when the day, the profile or what it
    // hides changed.
    void followChannels();
    void followChosen();
    bool matchesLoading() const;
    QList<SportsEventChannel> matchesOf(const QString &eventId) const;
    QCoro::Task<> readPicker();
    QCoro::Task<> play(SportsChannelRow row);
    void refreshIfActive();
    void rebuild();
    void rebuildDetails();
    // Reloads the open event's insights when the day's new copy of it asks for it.
    void followOpenEvent(const std::optional<SportsEventStatus> &previousStatus);
    const SportsEvent *currentEvent() const;
    std::optional<SportsChannelRow> chosenRow(const QString &eventId) const;
    // The user's pick first, then the found channels without it.
    QList<SportsEventChannel> entriesOf(const QString &eventId) const;

    ProviderContainer *m_container = nullptr;
    SportsRepository *m_repository = nullptr;
    SportsChannelFinder *m_finder = nullptr;
    SportsChannelSource *m_source = nullptr;
    std::unique_ptr<SportsSelectedDay> m_selectedDay;
    std::unique_ptr<SportsProfileSettings> m_settings;
    std::unique_ptr<SportsOpenEventInsights> m_insights;
    std::unique_ptr<SportsChannelVisibilityState> m_visibility;
    std::unique_ptr<SportsChannelMatches> m_matches;
    std::unique_ptr<SportsChosenChannels> m_chosen;
    // The guide's data changed: the day's channels are searched again.
    std::unique_ptr<ProviderWatch<ValueHolder>> m_guideChanges;
    std::optional<SportKind> m_sportFilter;
    std::optional<SportsDay> m_day;
    std::optional<QList<SportsChannelRow>> m_sportChannels;
    int m_status = Loading;
    QString m_errorText;
    QVariantList m_sections;
    QString m_firstCardKey;
    // What the last `sectionsChanged` announced.
    QVariantList m_announced;
    QString m_openEventId;
    std::optional<SportsEvent> m_openedEvent;
    QVariantMap m_details;
    int m_pickerStatus = PickerLoading;
    bool m_shown = false;
    bool m_phoneLayout = false;
    QTimer m_refreshTimer;
    QElapsedTimer m_sinceRefresh;
    quint64 m_dayGeneration = 0;
    quint64 m_pickerGeneration = 0;
};
