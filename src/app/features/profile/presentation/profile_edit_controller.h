#pragma once

// What the profile edit screen does, behind its QML: the profile as it was opened, whether it is the
// profile of the running session ("connected"), the PIN field's rules, saving, removing the PIN and
// deleting the profile. The stored PIN never reaches the screen: its field starts empty and keeps the
// PIN while it stays so; a PIN typed there replaces it, on any profile, and a removal, only on the
// connected one, each once the stored PIN is typed in the PIN dialog. Making the profile list change
// (a deletion) asks for the PIN of the locks in force.
#include "core/database/tables/profiles_table.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

class ProfilePinPrompt;
class ProviderContainer;
class ProfileRepository;

class ProfileEditController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 profileId READ profileId WRITE setProfileId NOTIFY profileChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY profileChanged)
    Q_PROPERTY(QString storedName READ storedName NOTIFY profileChanged)
    Q_PROPERTY(QString selectedAvatar READ selectedAvatar WRITE setSelectedAvatar NOTIFY selectedAvatarChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(bool pinActionsShown READ pinActionsShown NOTIFY pinStateChanged)
    Q_PROPERTY(int pinMaxLength READ pinMaxLength CONSTANT)
    Q_PROPERTY(bool pinError READ pinError NOTIFY pinStateChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)

public:
    explicit ProfileEditController(QObject *parent = nullptr);
    ~ProfileEditController() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    // Tests answer the PIN dialog themselves; by default the application's.
    void setPrompt(ProfilePinPrompt *prompt) { m_prompt = prompt; }

    qint64 profileId() const { return m_profile ? m_profile->id : m_requestedId; }
    // Reads the profile once; the screen never reads it again while open.
    void setProfileId(qint64 id);
    QCoro::Task<> load(qint64 id);
    bool loaded() const { return m_profile.has_value(); }
    QString storedName() const { return m_profile ? m_profile->name : QString(); }
    const QString &selectedAvatar() const { return m_selectedAvatar; }
    void setSelectedAvatar(const QString &avatar);

    bool connected() const;
    bool hadStoredPin() const;
    bool pinActionsShown() const;
    static int pinMaxLength() { return kPinMaxLength; }
    bool pinError() const { return m_pinError; }
    bool deleting() const { return m_deleting; }

    // Every change of the PIN field.
    Q_INVOKABLE void pinEdited(const QString &text);
    Q_INVOKABLE void save(const QString &name, const QString &pinText);
    // Checks that the PIN may be removed here, then asks the view to confirm.
    Q_INVOKABLE void requestPinRemoval();
    Q_INVOKABLE void removePin();
    Q_INVOKABLE void deleteProfile();

    QCoro::Task<bool> saveProfile(QString name, QString pinText);
    QCoro::Task<bool> removeStoredPin();
    QCoro::Task<bool> deleteEditedProfile();

signals:
    void profileChanged();
    void selectedAvatarChanged();
    void connectedChanged();
    void pinStateChanged();
    void deletingChanged();
    // The field is emptied: the PIN it held was written.
    void pinFieldCleared();
    // The PIN field takes the focus (after a refused PIN).
    void pinFocusRequested();
    void errorMessage(const QString &text);
    void successMessage(const QString &text);
    void pinRemovalConfirmationRequested();
    // The screen closes: after a save or a deletion.
    void closeRequested();
    // The deletion dialog closes.
    void deletionFinished();

private:
    ProviderContainer &container() const;
    static constexpr int kPinMaxLength = 6;

    // Whether the stored PIN may be replaced or removed: once it is typed in the PIN dialog.
    QCoro::Task<bool> mayChangeStoredPin();
    ProfilePinPrompt &prompt() const;
    ProfileRepository &repository() const;
    void invalidateProfiles();

    ProviderContainer *m_container = nullptr;
    ProfilePinPrompt *m_prompt = nullptr;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_session;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_activeId;
    qint64 m_requestedId = 0;
    std::optional<Profile> m_profile;
    QString m_selectedAvatar;
    QString m_pinText;
    bool m_pinError = false;
    bool m_deleting = false;
};
