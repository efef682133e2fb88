#pragma once

// The whole player screen behind EnginePlayerScreen.qml: it owns the engine, decides what to play, runs
// each playback attempt and hosts every in-player feature. Its parts (start, events, recovery,
// progress, episodes, zapping, catch-up, tracks, quality, controls, input) share the screen's fields
// and reach one another through it; the view binds to its properties and calls its actions.
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "features/player/presentation/route/player_route_arguments.h"
#include "features/player/presentation/screen/player_screen_fields.h"
#include "features/player/providers/player_environment.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <QQmlParserStatus>

#include <functional>
#include <memory>
#include <vector>

class Player;
class PlayerRouteArguments;
class PlayerDialogHost;
class PlayerStartSequence;
class PlayerTargetSetup;
class PlayerPlaybackEvents;
class PlayerAudioPolicies;
class PlayerRecovery;
class PlayerProgress;
class PlayerNextEpisode;
class PlayerSkipSegments;
class PlayerZapping;
class PlayerLiveCatchup;
class PlayerTrackChoices;
class PlayerQualityVariants;
class PlayerControls;
class PlayerInput;
class PlayerLiveActions;
class LiveChannelBrowserSession;
class AppLocalizations;

class EnginePlayerScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(PlayerRouteArguments *arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool targetReady READ targetReady NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool errorHasKind READ errorHasKind NOTIFY stateChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY stateChanged)
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY stateChanged)
    Q_PROPERTY(bool resumePromptVisible READ resumePromptVisible NOTIFY stateChanged)
    Q_PROPERTY(bool live READ isLive NOTIFY stateChanged)
    Q_PROPERTY(bool episode READ isEpisode NOTIFY stateChanged)
    Q_PROPERTY(QString displayTitle READ displayTitle NOTIFY stateChanged)
    Q_PROPERTY(QString episodeCodeLine READ episodeCodeLine NOTIFY stateChanged)
    Q_PROPERTY(QString logo READ logo NOTIFY stateChanged)
    Q_PROPERTY(qint64 channelId READ channelId NOTIFY stateChanged)
    Q_PROPERTY(qint64 programmeChannelId READ programmeChannelId NOTIFY stateChanged)
    Q_PROPERTY(QString streamUrl READ streamUrl NOTIFY stateChanged)
    Q_PROPERTY(QObject *videoController READ videoController NOTIFY playerReplaced)
    Q_PROPERTY(bool multiQuality READ multiQuality NOTIFY stateChanged)
    Q_PROPERTY(bool favoriteAvailable READ favoriteAvailable NOTIFY stateChanged)
    Q_PROPERTY(bool favorite READ favorite NOTIFY stateChanged)
    Q_PROPERTY(bool liveSheetOpen READ liveSheetOpen NOTIFY stateChanged)
    Q_PROPERTY(bool streamInfoOpen READ streamInfoOpen NOTIFY stateChanged)
    Q_PROPERTY(bool canRewindThroughCatchup READ canRewindThroughCatchup NOTIFY stateChanged)
    Q_PROPERTY(bool quickNextEpisodeVisible READ quickNextEpisodeVisible NOTIFY stateChanged)
    Q_PROPERTY(bool audioActionVisible READ audioActionVisible NOTIFY stateChanged)
    Q_PROPERTY(bool subtitleActionVisible READ subtitleActionVisible NOTIFY stateChanged)
    Q_PROPERTY(QString changeSourceLabel READ changeSourceLabel NOTIFY stateChanged)
    Q_PROPERTY(QObject *controls READ controlsObject CONSTANT)
    Q_PROPERTY(QObject *zapping READ zappingObject CONSTANT)
    Q_PROPERTY(QObject *nextEpisode READ nextEpisodeObject CONSTANT)
    Q_PROPERTY(QObject *skip READ skipObject CONSTANT)
    Q_PROPERTY(QObject *catchup READ catchupObject CONSTANT)
    Q_PROPERTY(QObject *dialogs READ dialogsObject CONSTANT)

public:
    explicit EnginePlayerScreenState(QObject *parent = nullptr);
    // For checks that build the screen without a view; `services` replace the application's.
    EnginePlayerScreenState(PlayerServices services, PlayerRouteInputs inputs, QObject *parent = nullptr);
    ~EnginePlayerScreenState() override;

    void classBegin() override {}
    void componentComplete() override;
    // Starts the screen: the engine, the target, then (after one turn of the event loop) the first attempt.
    void start();

    PlayerRouteArguments *arguments() const { return m_arguments; }
    void setArguments(PlayerRouteArguments *arguments);

    // The shared state and services of the screen's parts.
    PlayerScreenFields &fields() { return m_fields; }
    const PlayerScreenFields &fields() const { return m_fields; }
    const PlayerServices &services() const { return m_services; }
    PlayerEnvironment &environment() const;
    Clock &clock() const;
    const AppLocalizations &l10n() const;
    // False once the screen is being destroyed; every resumed step checks it first.
    bool mounted() const { return !m_destroying; }
    QPointer<EnginePlayerScreenState> guard() { return QPointer<EnginePlayerScreenState>(this); }

    Player &player() const { return *m_player; }
    bool hasPlayer() const { return m_player != nullptr; }
    // Installs a new engine; the old one is disposed and released once its pending work has ended.
    void replacePlayer(std::unique_ptr<Player> player);
    // Creates an engine as the screen does; throws when the engine cannot start.
    std::unique_ptr<Player> createPlayer() const;
    // The back action stopped and released the engine itself.
    QCoro::Task<> disposePlayerOnLeave();

    PlayerDialogHost &dialogs() const { return *m_dialogs; }
    PlayerStartSequence &startSequence() const { return *m_start; }
    PlayerTargetSetup &targetSetup() const { return *m_target; }
    PlayerPlaybackEvents &events() const { return *m_events; }
    PlayerAudioPolicies &audio() const { return *m_audio; }
    PlayerRecovery &recovery() const { return *m_recovery; }
    PlayerProgress &progress() const { return *m_progress; }
    PlayerNextEpisode &nextEpisode() const { return *m_nextEpisode; }
    PlayerSkipSegments &skip() const { return *m_skip; }
    PlayerZapping &zapping() const { return *m_zapping; }
    PlayerLiveCatchup &catchup() const { return *m_catchup; }
    PlayerTrackChoices &tracks() const { return *m_tracks; }
    PlayerQualityVariants &quality() const { return *m_quality; }
    PlayerControls &controls() const { return *m_controls; }
    PlayerInput &input() const { return *m_input; }
    PlayerLiveActions &liveActions() const { return *m_liveActions; }
    LiveChannelBrowserSession &browserSession() const { return *m_browserSession; }

    // Tells the view that the shared state changed.
    void rebuild() { emit stateChanged(); }
    // The route closes (with the "No stream available" snack bar when asked).
    void requestClose();
    // Back to Home: the navigator drops every page above its first one.
    void requestPopToFirst();
    void showSnackBar(const QString &kind, const QString &text);

    // Brings the episode code up to date for the playing item (from its texts, else the database).
    void refreshCurrentEpisodeCode();
    // Follows the TMDB title of the playing movie or series (movieTitleProvider, seriesTitleProvider),
    // which the displayed title prefers; none while it loads.
    void refreshMetadataTitle();
    std::optional<QString> metadataTitle() const;

    bool targetReady() const { return m_fields.isPlaybackTargetReady; }
    bool loading() const { return m_fields.isLoading; }
    bool buffering() const { return m_fields.isBuffering; }
    bool hasError() const { return m_fields.errorMessage.has_value(); }
    bool errorHasKind() const { return m_fields.serverErrorKind.has_value(); }
    QString errorTitle() const;
    QString errorDetail() const;
    bool resumePromptVisible() const { return m_fields.isResumePromptVisible; }
    bool isLive() const { return m_fields.isPlaybackTargetReady && m_fields.currentChannel.isLive(); }
    bool isEpisode() const { return m_fields.currentChannel.itemType == QLatin1String("EPISODE"); }
    QString displayTitle() const;
    QString episodeCodeLine() const { return m_fields.episodeCode.value_or(QString()); }
    QString logo() const { return m_fields.currentChannel.logo; }
    qint64 channelId() const { return m_fields.currentChannel.id; }
    qint64 programmeChannelId() const;
    QString streamUrl() const { return m_fields.currentChannel.streamUrl; }
    QObject *videoController() const;
    bool multiQuality() const { return m_fields.multiQuality; }
    bool favoriteAvailable() const;
    bool favorite() const { return m_fields.favorite; }
    bool liveSheetOpen() const { return m_fields.isLiveSheetOpen; }
    bool streamInfoOpen() const { return m_fields.isStreamInfoOpen; }
    bool canRewindThroughCatchup() const;
    bool quickNextEpisodeVisible() const;
    bool audioActionVisible() const;
    bool subtitleActionVisible() const;
    QString changeSourceLabel() const;

    QObject *controlsObject() const;
    QObject *zappingObject() const;
    QObject *nextEpisodeObject() const;
    QObject *skipObject() const;
    QObject *catchupObject() const;
    QObject *dialogsObject() const;

    // The view's actions.
    // Answers whether the key moves the focus among the controls (the view then moves it).
    Q_INVOKABLE bool handleKey(int key, int phase, bool rootKeyHasFocus);
    Q_INVOKABLE void handleBackRequest();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openChannelBrowser();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void showQualityPicker();
    Q_INVOKABLE void showAudioTracks();
    Q_INVOKABLE void showSubtitles();
    Q_INVOKABLE void showStreamInfo();
    Q_INVOKABLE void showMoreActions();
    Q_INVOKABLE void showProgrammeDetails();
    Q_INVOKABLE void skipToNextEpisode();
    // 0 detached, 1 resumed, 2 inactive, 3 hidden, 4 paused.
    Q_INVOKABLE void applicationStateChanged(int state);

signals:
    void argumentsChanged();
    void stateChanged();
    void playerReplaced();
    void closeRequested(bool noStreamMessage);
    void popToFirstRequested();

private:
    void createParts();
    static QCoro::Task<> retire(std::unique_ptr<Player> player, bool dispose);

    PlayerServices m_services;
    PlayerScreenFields m_fields;
    QPointer<PlayerRouteArguments> m_arguments;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<ProviderWatch<AsyncValue<std::optional<QString>>>> m_metadataTitleWatch;
    bool m_started = false;
    bool m_componentComplete = false;
    bool m_destroying = false;
    bool m_retryRunning = false;

    std::unique_ptr<PlayerDialogHost> m_dialogs;
    std::unique_ptr<LiveChannelBrowserSession> m_browserSession;
    std::unique_ptr<PlayerControls> m_controls;
    std::unique_ptr<PlayerStartSequence> m_start;
    std::unique_ptr<PlayerTargetSetup> m_target;
    std::unique_ptr<PlayerPlaybackEvents> m_events;
    std::unique_ptr<PlayerAudioPolicies> m_audio;
    std::unique_ptr<PlayerRecovery> m_recovery;
    std::unique_ptr<PlayerProgress> m_progress;
    std::unique_ptr<PlayerNextEpisode> m_nextEpisode;
    std::unique_ptr<PlayerSkipSegments> m_skip;
    std::unique_ptr<PlayerZapping> m_zapping;
    std::unique_ptr<PlayerLiveCatchup> m_catchup;
    std::unique_ptr<PlayerTrackChoices> m_tracks;
    std::unique_ptr<PlayerQualityVariants> m_quality;
    std::unique_ptr<PlayerInput> m_input;
    std::unique_ptr<PlayerLiveActions> m_liveActions;
};
