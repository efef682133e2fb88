#pragma once

// What the add-source screen does behind its QML: the link or the three Xtream fields as the user types
// them, what kind of source they are and whether it answers (checked 500 ms after the last keystroke;
// only the latest check shows), the name offered for the source, the rights attestation, and the
// submission with the import's progress.
#include "core/network/cancel_token.h"
#include "core/utils/clock.h"
#include "features/playlist/providers/playlist_import_progress.h"
#include "features/sources/domain/link_validation.h"
#include "features/sources/domain/source_link_detection.h"

#include <QColor>
#include <QSet>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class SourceFormServices;
struct Playlist;

class AddSourceController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 playlistId READ playlistId WRITE setPlaylistId NOTIFY playlistChanged)
    Q_PROPERTY(bool onboarding READ onboarding WRITE setOnboarding NOTIFY playlistChanged)
    Q_PROPERTY(bool editMode READ editMode NOTIFY playlistChanged)
    Q_PROPERTY(QString inputMode READ inputModeName NOTIFY inputModeChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY inputModeChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY inputModeChanged)
    Q_PROPERTY(QString linkText READ linkText NOTIFY linkTextChanged)
    Q_PROPERTY(QString displayedLinkText READ displayedLinkText NOTIFY linkTextChanged)
    Q_PROPERTY(bool linkMasked READ linkMasked NOTIFY linkTextChanged)
    Q_PROPERTY(bool linkRevealable READ linkRevealable NOTIFY linkTextChanged)
    Q_PROPERTY(QString serverText READ serverText NOTIFY credentialsTextChanged)
    Q_PROPERTY(QString usernameText READ usernameText NOTIFY credentialsTextChanged)
    Q_PROPERTY(QString passwordText READ passwordText NOTIFY credentialsTextChanged)
    Q_PROPERTY(QString nameText READ nameText NOTIFY nameTextChanged)
    Q_PROPERTY(bool showNameField READ showNameField NOTIFY detectionChanged)
    Q_PROPERTY(QString detectedType READ detectedType NOTIFY detectionChanged)
    Q_PROPERTY(QString validationStatus READ validationStatus NOTIFY detectionChanged)
    Q_PROPERTY(QString pillKey READ pillKey NOTIFY detectionChanged)
    Q_PROPERTY(QString pillIcon READ pillIcon NOTIFY detectionChanged)
    Q_PROPERTY(QString pillLabel READ pillLabel NOTIFY detectionChanged)
    Q_PROPERTY(QColor pillColor READ pillColor NOTIFY detectionChanged)
    Q_PROPERTY(QString pillStatusLabel READ pillStatusLabel NOTIFY detectionChanged)
    Q_PROPERTY(QColor pillStatusColor READ pillStatusColor NOTIFY detectionChanged)
    Q_PROPERTY(QVariantList pillDetails READ pillDetails NOTIFY detectionChanged)
    Q_PROPERTY(bool contentRightsAccepted READ contentRightsAccepted NOTIFY attestationChanged)
    Q_PROPERTY(bool attestationMissing READ attestationMissing NOTIFY attestationChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY progressChanged)
    Q_PROPERTY(QString progressMessage READ progressMessage NOTIFY progressChanged)
    Q_PROPERTY(int progressCurrent READ progressCurrent NOTIFY progressChanged)
    Q_PROPERTY(int progressTotal READ progressTotal NOTIFY progressChanged)
    // A new source is being added: Back stops it.
    Q_PROPERTY(bool cancellable READ cancellable NOTIFY progressChanged)

public:
    static constexpr std::chrono::milliseconds kLinkDebounce{500};
    static constexpr std::chrono::seconds kRemoteSourcePoll{20};

    explicit AddSourceController(QObject *parent = nullptr);
    // For tests: the services the controller works with instead of the application's.
    explicit AddSourceController(std::shared_ptr<SourceFormServices> services, QObject *parent = nullptr);
    ~AddSourceController() override;

    qint64 playlistId() const { return m_playlistId; }
    void setPlaylistId(qint64 id);
    bool onboarding() const { return m_onboarding; }
    void setOnboarding(bool onboarding);
    bool editMode() const { return m_edited != nullptr; }

    SourceInputMode inputMode() const { return m_mode; }
    QString inputModeName() const;
    QString headerTitle() const;
    QString headerSubtitle() const;
    const QString &linkText() const { return m_link; }
    // In edit mode the stored password in the link stays masked until the user reveals it.
    QString displayedLinkText() const;
    bool linkMasked() const;
    bool linkRevealable() const;
    const QString &serverText() const { return m_server; }
    const QString &usernameText() const { return m_username; }
    const QString &passwordText() const { return m_password; }
    const QString &nameText() const { return m_name; }
    bool showNameField() const { return m_showNameField; }
    const UrlDetectionState &detection() const { return m_detection; }
    const LinkValidationState &validation() const { return m_validation; }
    QString detectedType() const;
    QString validationStatus() const;
    QString pillKey() const { return m_pill.key; }
    QString pillIcon() const { return m_pill.icon; }
    QString pillLabel() const { return m_pill.label; }
    QColor pillColor() const { return m_pill.color; }
    QString pillStatusLabel() const { return m_pill.statusLabel; }
    QColor pillStatusColor() const { return m_pill.statusColor; }
    QVariantList pillDetails() const;
    bool contentRightsAccepted() const { return m_contentRightsAccepted; }
    bool attestationMissing() const { return m_attestationMissing; }
    bool loading() const { return m_loading; }
    const QString &progressMessage() const { return m_progressMessage; }
    int progressCurrent() const { return m_progressCurrent; }
    int progressTotal() const { return m_progressTotal; }
    bool cancellable() const { return m_loading && m_addCancel.has_value(); }

    // The name to save: the typed name, else the suggestion, else the default name.
    QString resolvedName() const;

    // The fields' change handlers.
    Q_INVOKABLE void editLink(const QString &text);
    // The user's explicit show / hide of the password in the link.
    Q_INVOKABLE void setLinkRevealed(bool revealed);
    Q_INVOKABLE void editCredentials(const QString &server, const QString &username, const QString &password);
    Q_INVOKABLE void editName(const QString &text);
    Q_INVOKABLE void setInputMode(const QString &mode);
    Q_INVOKABLE void pasteFromClipboard();
    Q_INVOKABLE void toggleContentRights();
    Q_INVOKABLE void openLegalMentions();
    // The onboarding page's back button: the profile chooser comes back.
    Q_INVOKABLE void leaveProfileSession();
    // Onboarding only: every 20 s the account's sources are compared with its first answer, and a new
    // one ends the watch with remoteSourceDetected.
    Q_INVOKABLE void startRemoteSourceWatch();
    void stopRemoteSourceWatch();
    bool remoteSourceWatchRunning() const { return m_remoteSourceTimer != nullptr; }
    // The primary button.
    Q_INVOKABLE void save();
    QCoro::Task<> submit();
    // Back while a new source loads: the add stops and nothing of it is kept.
    Q_INVOKABLE void cancelAdd();

signals:
    void playlistChanged();
    void inputModeChanged();
    void linkTextChanged();
    void credentialsTextChanged();
    void nameTextChanged();
    void detectionChanged();
    void attestationChanged();
    void progressChanged();
    void errorMessage(const QString &text);
    void successMessage(const QString &text);
    // The attestation was refused: the focus leaves the field so that its row shows.
    void attestationFlagged();
    // A successful submission outside onboarding: the page closes.
    void closeRequested();
    // A submission ended and the form stays: it failed, was stopped, or added nothing new.
    void formReturned();
    // A source was added in onboarding: the gate takes over once the list has it.
    void sourceAdded();
    // A source arrived in the account from another device.
    void remoteSourceDetected();

private:
    QCoro::Task<> loadEdited(qint64 id);
    void applyEdited(const Playlist &playlist);
    void restartEditTimer();
    void armRemoteSourceTimer();
    QCoro::Task<> pollRemoteSources();
    void cancelLinkCheck();
    void analyzeLink();
    void analyzeCredentials();
    void applyDetection(const UrlDetectionState &detection, std::optional<bool> showNameField = std::nullopt);
    void setValidation(const LinkValidationState &validation);
    void updatePill();
    QCoro::Task<> validate(QString text, UrlDetectionState detection);
    QCoro::Task<LinkValidationState> checkM3u(QString text);
    QCoro::Task<LinkValidationState> checkXtream(UrlDetectionState detection);
    QCoro::Task<bool> submitM3u();
    QCoro::Task<bool> submitXtream(QString server, QString name, QString password, QString username);
    // An add can be stopped (`cancelAdd`); an edit runs to its end.
    void startProgress(bool cancellable);
    void updateProgress(const QString &message, int current, int total);
    PlaylistProgressCallback progressCallback();
    void finishSubmission(const std::exception_ptr &failure, bool changed, bool added, const QString &url);
    void succeeded(bool changed);
    QString describeSourceLoadError(const std::exception_ptr &error, const QString &url) const;

    std::shared_ptr<SourceFormServices> m_services;
    qint64 m_playlistId = 0;
    bool m_onboarding = false;
    std::unique_ptr<Playlist> m_edited;
    SourceInputMode m_mode = SourceInputMode::link;
    QString m_link;
    QString m_server;
    QString m_username;
    QString m_password;
    QString m_name;
    QString m_epgUrl;
    bool m_nameEditedByUser = false;
    bool m_showNameField = false;
    bool m_linkRevealed = false;
    UrlDetectionState m_detection;
    LinkValidationState m_validation;
    DetectionPill m_pill;
    quint64 m_validationGeneration = 0;
    std::unique_ptr<ClockTimer> m_linkDebounce;
    std::optional<CancelToken> m_linkCheckToken;
    std::unique_ptr<ClockTimer> m_remoteSourceTimer;
    std::optional<QSet<QString>> m_knownServerPlaylistIds;
    bool m_remotePollInFlight = false;
    bool m_contentRightsAccepted = false;
    bool m_attestationMissing = false;
    bool m_loading = false;
    // The stop of the add under way; none while nothing or an edit is submitted.
    std::optional<CancelToken> m_addCancel;
    QString m_progressMessage;
    int m_progressCurrent = 0;
    int m_progressTotal = 1;
};
