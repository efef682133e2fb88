#pragma once

// What the "Who's watching?" screen does, behind its QML: the body it shows, entering a profile (after
// its PIN), opening the editor in manage mode, the add-profile limit, and creating a profile from the
// dialog or the first-profile form, which enters it at once.
#include "core/providers/provider_watch.h"
#include "features/profile/presentation/profile_list_model.h"
#include "features/profile/providers/profile_providers.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class AppLocalizations;
class ProfilePinPrompt;
class ProfileSwitchSync;

// The message of a failed creation, from the error's text.
QString profileCreationErrorMessage(const AppLocalizations &texts, const QString &errorText);

class ProfileSelectorController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject *profiles READ profiles CONSTANT)
    // "loading", "failed", "syncing" (no profile yet while a sync runs), "creator" (no profile) or "grid".
    Q_PROPERTY(QString bodyState READ bodyState NOTIFY stateChanged)
    Q_PROPERTY(bool canAddProfile READ canAddProfile NOTIFY stateChanged)
    Q_PROPERTY(bool manageMode READ manageMode WRITE setManageMode NOTIFY manageModeChanged)

public:
    static constexpr int kMaxProfiles = 5;

    explicit ProfileSelectorController(QObject *parent = nullptr);
    ~ProfileSelectorController() override;

    // Tests hand in their own; QML uses the application's.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setPrompt(ProfilePinPrompt *prompt) { m_prompt = prompt; }
    // Follows the profile list; QML does it when the screen is complete.
    void attach();

    void classBegin() override {}
    void componentComplete() override { attach(); }

    ProfileListModel *profiles() { return &m_profiles; }
    QString bodyState() const;
    bool canAddProfile() const { return m_profiles.count() < kMaxProfiles; }
    bool manageMode() const { return m_manageMode; }
    void setManageMode(bool manageMode);

    // A card's activation: the editor in manage mode, else entering the profile.
    Q_INVOKABLE void activateProfile(qint64 id);
    Q_INVOKABLE void addProfilePressed();
    // The "Create profile" action of both forms, with the name as typed and the PIN field's text.
    Q_INVOKABLE void submitProfile(const QString &name, const QString &avatarId, const QString &pinText);
    // Reads the profile list again (which, when signed in, also syncs the profiles).
    Q_INVOKABLE void reloadProfiles();
    Q_INVOKABLE void logBuildTime(int milliseconds) const;

    QCoro::Task<> selectProfile(qint64 id);
    QCoro::Task<> openProfileEditor(qint64 id);
    QCoro::Task<bool> createProfileAndActivate(QString name, std::optional<QString> avatarId, std::optional<QString> pin);

signals:
    void stateChanged();
    void manageModeChanged();
    void errorMessage(const QString &text);
    // The form's PIN was refused: the form moves focus to its PIN field.
    void pinRejected();
    // The form's name was blank: the form moves focus to its name field.
    void nameRejected();
    void creationFinished(bool created);
    void addDialogRequested();
    void editorRequested(qint64 profileId);
    // A profile has been entered or created and the profile session has started.
    void profileEntered();

private:
    ProviderContainer &container() const;
    ProfileRepository &repository() const;
    ProfilePinPrompt &prompt() const;
    QCoro::Task<bool> confirmPin(Profile profile, QString message);
    QCoro::Task<> runCreation(QString name, std::optional<QString> avatarId, std::optional<QString> pin);
    void startSession();
    void refresh();

    ProviderContainer *m_container = nullptr;
    ProfilePinPrompt *m_prompt = nullptr;
    std::unique_ptr<ProviderWatch<ProfilesState>> m_list;
    std::unique_ptr<ProviderWatch<ProfileSyncNotifier>> m_sync;
    ProfileListModel m_profiles;
    QString m_state = QStringLiteral("loading");
    bool m_manageMode = false;
};
