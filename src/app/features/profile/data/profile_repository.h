#pragma once

// The one store of the account's profiles on this device. A profile is a row of `profiles`; its id keys
// every per-profile row and setting, its backend id names it on the backend. This is the only writer of
// those rows: it lists and watches them per account, keeps the active profile id with its fallbacks,
// creates (at most five per account), edits and deletes profiles, and hands the backend side to
// ProfileBackendSync.
#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/database/profile_leftovers.h"
#include "core/network/http_client.h"
#include "core/utils/clock.h"
#include "features/profile/data/profile_backend_client.h"
#include "features/profile/data/profile_backend_sync.h"
#include "features/profile/data/profile_edit.h"
#include "features/profile/data/profile_rows.h"
#include "features/profile/data/profiles_watch.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class PreferencesStore;
class ProfileAccount;
class SecureStore;

class ProfileRepository : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool syncInProgress READ syncInProgress NOTIFY syncInProgressChanged)

public:
    static constexpr int kMaxProfilesPerAccount = 5;
    static constexpr std::chrono::seconds kInitialSyncWait{15};

    struct Dependencies {
        ProfileAccount &account;
        AppDatabase &db;
        HttpClient &backend;
        PreferencesStore &preferences;
        Clock &clock;
        // Stops the running TMDB enrichment; empty while no TMDB enrichment exists.
        std::function<void(const QString &reason)> cancelTmdbScans;
        // Removes a download of a deleted profile: its file and its transfer; none leaves them.
        ProfileLeftovers::DownloadRemoval removeDownload;
        // Where the locks and PINs kept through a sign-out are given back from; none gives none back.
        SecureStore *secureStore = nullptr;
    };

    struct AccountResolution {
        QString fallbackUserId = QStringLiteral("local");
        // A signed-in session without a resolvable user fails instead of falling back.
        bool strictWhenAuthenticated = false;
    };

    explicit ProfileRepository(Dependencies dependencies, QObject *parent = nullptr);
    ~ProfileRepository() override;

    static QString activeProfileKey();
    ProfileAccount &account() const { return m_account; }
    AppDatabase &database() const { return m_db; }

    QCoro::Task<std::optional<Profile>> getProfile(qint64 id);
    QCoro::Task<std::vector<Profile>> getProfilesForUserId(QString userId);
    // The current account's profiles; starts a profile sync in the background when signed in.
    QCoro::Task<std::vector<Profile>> getProfiles();
    std::unique_ptr<ProfilesWatch> watchProfiles(QString requestedUserId);
    QCoro::Task<qint64> countAllProfiles();
    // Callers build the resolution first: a temporary handed to a coroutine inside co_await is not safe on GCC 12.
    QCoro::Task<QString> resolveCurrentUserId(AccountResolution resolution);

    std::optional<qint64> getActiveProfileId() const;
    // Stores the id; a change cancels TMDB enrichment; the profile's scoped settings are seeded.
    void setActiveProfileId(qint64 id);
    // The stored active profile of the current account, else the fallback, which becomes active.
    QCoro::Task<Profile> getActiveProfile();
    // The account's first profile without PIN by ascending id, else its first profile.
    QCoro::Task<Profile> getFirstAvailableProfile();

    // The id of the new profile, or of the account's profile of exactly that name.
    QCoro::Task<qint64> createProfile(QString name, std::optional<QString> avatar, std::optional<QString> pin, QString userId);
    // True when the row changed and the backend did not refuse the change.
    QCoro::Task<bool> updateProfile(qint64 id, ProfileEdit edit);
    // The number of rows deleted; the profile's rows in every per-profile table go with it.
    QCoro::Task<int> deleteProfile(qint64 id);

    QCoro::Task<std::optional<QString>> ensureBackendId(qint64 id);
    // True when the run changed a row.
    QCoro::Task<bool> syncProfiles();
    SharedTask<bool> syncProfilesFor(std::optional<QString> accountHint);
    QCoro::Task<QJsonObject> fetchBackendProfileSettings(qint64 id);
    QCoro::Task<bool> saveBackendProfileSettings(qint64 id, QJsonObject settings);

    bool syncInProgress() const { return m_syncInProgress; }

    // Completes once the work started in the background (syncs, deletion sends) has ended.
    QCoro::Task<> drainBackgroundWork();

signals:
    void syncInProgressChanged(bool inProgress);
    // Locks or PINs kept through a sign-out were given back to a profile of the account.
    void protectionsRestored();

private:
    // Throws once the store is gone, so a read that outlived it ends there.
    static void ensureStillOpen(const QPointer<ProfileRepository> &self);
    QCoro::Task<> runWatch(QPointer<ProfilesWatch> watch, QString requestedUserId);
    QCoro::Task<qint64> createProfileAfter(std::optional<SharedTask<qint64>> previous, QString name, std::optional<QString> avatar,
                                           std::optional<QString> pin, QString userId);
    QCoro::Task<qint64> createProfileNow(QString name, std::optional<QString> avatar, std::optional<QString> pin, QString userId);
    void seedScopedSettings(qint64 id);
    void setSyncInProgress(bool inProgress);

    ProfileAccount &m_account;
    AppDatabase &m_db;
    PreferencesStore &m_preferences;
    Clock &m_clock;
    std::function<void(const QString &)> m_cancelTmdbScans;
    std::unique_ptr<ParentalProtectionsKeeper> m_protections;
    ProfileRows m_rows;
    ProfileBackendClient m_client;
    ProfileBackendSync m_backendSync;
    BackgroundWork m_background;
    // Creations run one after the other, so that the limit of five holds for overlapping ones too.
    std::optional<SharedTask<qint64>> m_lastCreation;
    bool m_syncInProgress = false;
};
