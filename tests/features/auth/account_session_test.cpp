// The account session against the development backend: sign-ins store a session only when they succeed,
// errors arrive as the user's texts, expired tokens are renewed once, a refused session signs the user
// out, a new account's sign-in purges the local data of the previous one, and a refused account
// deletion keeps the user signed in.
#include "account_test_support.h"
#include "features/auth/providers/auth_notifier.h"

#include "core/config/storage_keys.h"
#include "core/database/tables/downloads_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/errors/api_exception.h"
#include "core/settings/parental_control_settings_service.h"
#include "core/settings/parental_protections_keeper.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Its 16 characters clear the minimum of 12 that the backend enforces at registration.
const QString kPassword = QStringLiteral("Correct-Horse-9!");

// Reads the device's store directly, past the account service, so a test sees what was really
// persisted.
QString storedToken(const AccountDevice &device, const char *key)
{
    return device.secureStore.values().value(QLatin1String(key));
}

// The sign-in state holder of a device that has just registered, once its start-up check signed it in.
std::unique_ptr<AuthNotifier> signedInHolder(AccountDevice &device, const QString &email)
{
    ::waitFor(device.auth.registerAccount(email, kPassword));
    auto holder = std::make_unique<AuthNotifier>(device.auth, &device.preferences);
    // A function that returns a value cannot use the ASSERT macros, so after a timeout the holder
    // is still returned, not signed in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return holder->isSignedIn(); }, 20000));
    return holder;
}

} // namespace

TEST_F(AccountBackendTest, RegistrationAndSignInStoreTheSessionAndSignOutClearsIt)
{
    AccountDevice &phone = device();
    const AuthSession registered = ::waitFor(phone.auth.registerAccount(QStringLiteral("new@example.org"), kPassword));
    EXPECT_EQ(registered.user.email, "new@example.org");
    // The current user is available at once from the stored session, equal to the one the backend
    // returned.
    EXPECT_EQ(phone.auth.getCurrentUser(), registered.user);
    EXPECT_EQ(storedToken(phone, "access_token"), registered.accessToken);

    ::waitFor(phone.auth.logout());
    EXPECT_FALSE(phone.auth.isAuthenticated());
    EXPECT_FALSE(phone.auth.getCurrentUser());
    EXPECT_TRUE(phone.secureStore.values().isEmpty());
    EXPECT_EQ(phone.signedOutEvents, 0) << "a sign-out asked for by the user is silent";
    // The revocation is polled for, not checked at once, because the sign-out may finish before
    // the backend has seen the request.
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("POST", "/api/auth/logout") == 1; }, 20000)) << "the refresh token is revoked";

    const AuthSession signedIn = ::waitFor(phone.auth.login(QStringLiteral("new@example.org"), kPassword));
    EXPECT_EQ(signedIn.user, registered.user);
    EXPECT_EQ(phone.auth.getCurrentUser(), registered.user);
}

TEST_F(AccountBackendTest, RefusedSignInsShowTheUsersTextAndStoreNothing)
{
    AccountDevice &phone = device();
    // The language must be set before the calls, since the expected texts below are the French
    // ones.
    phone.preferences.setString(QStringLiteral("language"), QStringLiteral("fr"));
    struct Case {
        bool registration;
        QString email;
        QString password;
        QString message;
    };
    // A wrong password, an address already taken, and a form with two mistakes, whose texts arrive
    // joined by a line break.
    const Case cases[] = {
        {false, backend.demoEmail(), QStringLiteral("Wrong-Horse-9!"), QStringLiteral("Identifiants incorrects")},
        {true, backend.demoEmail(), kPassword, QStringLiteral("Cette adresse e-mail est déjà utilisée")},
        {true, QStringLiteral("nobody"), QStringLiteral("short"),
         QStringLiteral("Adresse e-mail invalide\nMinimum 12 caractères")},
    };
    for (const Case &c : cases) {
        // The outcome is captured instead of thrown, so the loop can go on to the next case after
        // a refusal.
        const auto result = settle(c.registration ? phone.auth.registerAccount(c.email, c.password)
                                                  : phone.auth.login(c.email, c.password));
        EXPECT_EQ(result.errorAs<api::ApiException>().message(), c.message);
    }
    // Checked once after the loop: a session left behind by one of the three refusals would show
    // here.
    EXPECT_TRUE(phone.secureStore.values().isEmpty());
    EXPECT_FALSE(phone.auth.getCurrentUser());
    EXPECT_FALSE(phone.auth.isAuthenticated());
}

// Starts the backend with an access token lifetime of 1, so a test can outlive a token without a
// long wait.
class ShortTokenTest : public AccountBackendTest {
protected:
    ShortTokenTest() : AccountBackendTest({QStringLiteral("--access-token-ttl"), QStringLiteral("1")}) {}
};

TEST_F(ShortTokenTest, AnExpiredAccessTokenIsRenewedOnceAndTheRequestReplayed)
{
    AccountDevice &phone = device();
    const AuthSession session = ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    // Sleeps 1.2 seconds, just past the lifetime of the token, so the next request is certain to
    // carry an expired one.
    QThread::msleep(1200);

    const std::optional<User> restored = ::waitFor(phone.auth.restoreCurrentUserFromBackend());

    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->email, backend.demoEmail());
    // One renewal has to be enough: a second would mean that the replayed request was refused
    // again.
    EXPECT_EQ(requestsTo("POST", "/api/auth/refresh"), 1);
    EXPECT_NE(storedToken(phone, "access_token"), session.accessToken);
    // The refresh token is replaced along with the access token, so the new pair must be stored
    // together.
    EXPECT_NE(storedToken(phone, "refresh_token"), session.refreshToken);
    EXPECT_EQ(phone.signedOutEvents, 0);
}

TEST_F(AccountBackendTest, ARevokedSessionSignsTheUserOutWithTheSignedOutEvent)
{
    AccountDevice &tv = device();
    ::waitFor(tv.auth.login(backend.demoEmail(), backend.demoPassword()));
    // A second device with its own stores, signed in to the same account, gives the backend two
    // separate sessions to end.
    AccountDevice phone;
    ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));

    // Signing out everywhere from the phone ends the TV's session too; the phone's own stop is silent.
    ::waitFor(phone.auth.logoutAll());
    EXPECT_FALSE(phone.auth.isAuthenticated());
    EXPECT_EQ(phone.signedOutEvents, 0);

    // The TV learns of the revocation only when it next talks to the backend, and the refusal
    // comes back as no user, not as an exception.
    EXPECT_FALSE(::waitFor(tv.auth.restoreCurrentUserFromBackend()));
    // Unlike a sign-out the user asked for, this one has to be announced, and exactly once.
    EXPECT_EQ(tv.signedOutEvents, 1);
    EXPECT_FALSE(tv.auth.isAuthenticated());
    EXPECT_FALSE(tv.auth.getCurrentUser());
    EXPECT_TRUE(tv.secureStore.values().isEmpty());
}

TEST_F(AccountBackendTest, ADeletedAccountSignsTheUserOutAndCannotSignInAgain)
{
    AccountDevice &phone = device();
    const std::unique_ptr<AuthNotifier> holder = signedInHolder(phone, QStringLiteral("gone@example.org"));
    // The test adds no profile row with this backend id, so the cursor has to be removed without a
    // row that leads to it.
    const QString cursor = StorageKeys::historySyncCursor(QStringLiteral("bp-gone"));
    phone.preferences.setString(cursor, QStringLiteral("c1"));
    EXPECT_TRUE(::waitFor(holder->deleteAccount()));
    EXPECT_FALSE(phone.preferences.containsKey(cursor)) << "the deleted account's cursors go with it";
    // The state holder must follow the account service into the signed-out state, with no error
    // left to show.
    EXPECT_EQ(holder->state().kind(), AuthState::Kind::unauthenticated);
    EXPECT_TRUE(holder->accountDeletionError().isEmpty());
    EXPECT_FALSE(phone.auth.isAuthenticated());
    // A refused sign-in proves that the account is gone on the backend, not merely forgotten on
    // this device.
    EXPECT_THROW(::waitFor(phone.auth.login(QStringLiteral("gone@example.org"), kPassword)), api::ApiException);
}

// Starts the backend so that it turns down account deletions, while sign-in and the other requests
// keep working.
class RefusedDeletionTest : public AccountBackendTest {
protected:
    RefusedDeletionTest() : AccountBackendTest({QStringLiteral("--refuse-account-deletion")}) {}
};

TEST_F(RefusedDeletionTest, ARefusedDeletionKeepsTheUserSignedInWhereTheyWereAndSaysWhy)
{
    AccountDevice &phone = device();
    const std::unique_ptr<AuthNotifier> holder = signedInHolder(phone, QStringLiteral("kept@example.org"));
    // Taken before the attempt, so that a newly announced state would be noticed even if it also
    // said signed in.
    const quint64 signedIn = holder->stateIdentity();
    QSignalSpy deletion(holder.get(), &AuthNotifier::accountDeletionChanged);
    bool runningWasShown = false;
    // The running flag is true only while the deletion is under way, so it is sampled inside the
    // signal; after the wait it would already be false.
    QObject::connect(holder.get(), &AuthNotifier::accountDeletionChanged, [&] { runningWasShown |= holder->isDeletingAccount(); });

    EXPECT_FALSE(::waitFor(holder->deleteAccount()));
    EXPECT_TRUE(runningWasShown);
    // One change when the deletion starts and one when it ends with the error.
    EXPECT_EQ(deletion.count(), 2);
    EXPECT_EQ(holder->stateIdentity(), signedIn) << "no state was announced: the signed-in views stay up";
    EXPECT_EQ(holder->accountDeletionError(), "Account deletion is not possible at the moment");
    EXPECT_FALSE(holder->isDeletingAccount());

    EXPECT_EQ(phone.signedOutEvents, 0);
    // Revoking before the answer is known would leave the user signed out of an account that still
    // exists.
    EXPECT_EQ(requestsTo("POST", "/api/auth/logout"), 0) << "the session was not revoked";
    // A request that needs the session shows that it still works, beyond what the device
    // remembers.
    const std::optional<User> stillThere = ::waitFor(phone.auth.restoreCurrentUserFromBackend());
    ASSERT_TRUE(stillThere);
    EXPECT_EQ(stillThere->email, "kept@example.org");
}

class AccountPurgeTest : public AccountBackendTest {
protected:
    // The table name is joined into the statement because a name cannot be bound as a value; pass
    // literals only. A count returns one row even for an empty table, so taking the front is fine.
    qint64 rowsOf(const char *table)
    {
        return ::waitFor(db().query(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))).front().at(0).integer();
    }
    // The account id is captured by value so that it is still there when the write runs. Returns
    // the local id of the new row, which the playlist and download rows refer to.
    qint64 addProfileOf(const QString &accountId)
    {
        return ::waitFor(db().write([accountId](DbSession &s) {
            return s.insert(ProfilesCompanion::insert(accountId, QStringLiteral("Demo")));
        }));
    }
};

// Goes through three changes on the same database: a sign-out, a repeated sign-in by the same
// account, and a registration by another one without a sign-out in between.
TEST_F(AccountPurgeTest, ASecondAccountSigningInPurgesTheFirstAccountsLocalRows)
{
    AccountDevice &phone = device();
    const AuthSession first = ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    addPlaylist(addProfileOf(first.user.id));
    ::waitFor(phone.auth.logout());
    ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    EXPECT_EQ(rowsOf("profiles"), 0)
        << "the sign-out cleared the database";

    // The rows are added again because the sign-out removed the first ones; this time the account
    // signs in on top of its own session.
    addPlaylist(addProfileOf(first.user.id));
    ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    EXPECT_EQ(rowsOf("playlists"), 1)
        << "the same account keeps its rows";

    // The ids have to be read now, since the keys below are built from them and the rows will be
    // gone after the purge.
    const qint64 firstProfile = ::waitFor(db().query(QStringLiteral("SELECT id FROM profiles"))).front().at(0).integer();
    const qint64 firstPlaylist = ::waitFor(db().query(QStringLiteral("SELECT id FROM playlists"))).front().at(0).integer();
    // One key hangs on the account, one on its profile and one on its playlist, so all three
    // levels of the purge are covered.
    const QStringList purgedKeys{StorageKeys::profilesSyncCursor(first.user.id), StorageKeys::activePlaylistId(firstProfile),
                                 StorageKeys::m3uEtag(firstPlaylist)};
    // The first of these has the same form as a purged key but a profile id without a row, which
    // shows that the purge goes by id and not by the kind of key.
    const QStringList keptKeys{StorageKeys::activePlaylistId(firstProfile + 1000), QStringLiteral("language")};
    for (const QString &key : purgedKeys + keptKeys)
        phone.preferences.setString(key, QStringLiteral("value"));
    ::waitFor(phone.auth.registerAccount(QStringLiteral("second@example.org"), kPassword));
    // Registering also signs in, so the change of account alone has to clear the rows.
    EXPECT_EQ(rowsOf("profiles"), 0);
    EXPECT_EQ(rowsOf("playlists"), 0);
    for (const QString &key : purgedKeys)
        EXPECT_FALSE(phone.preferences.containsKey(key)) << key.toStdString() << " went with the purged profile";
    for (const QString &key : keptKeys)
        EXPECT_TRUE(phone.preferences.containsKey(key)) << key.toStdString();
}

// The rows of a download go with its profile; its file and its transfer go with the sign-out too,
// since nothing could reach them afterwards.
TEST_F(AccountPurgeTest, ASignOutRemovesTheDownloadsOfTheAccountsProfiles)
{
    // Declared before the device that holds the callback, so it outlives the reference captured
    // below.
    QList<qint64> removed;
    // A separate set of services is needed because the callback must be in place before the device
    // is built.
    AuthServices withDownloads = services();
    withDownloads.removeDownload = [&removed](DownloadRow download) -> QCoro::Task<> {
        removed << download.id;
        co_return;
    };
    AccountDevice phone(std::move(withDownloads));
    const AuthSession session = ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    const qint64 profile = addProfileOf(session.user.id);
    // The download is recorded as still running, with a file that is never created, as the
    // callback only notes the id.
    const qint64 download = ::waitFor(db().write([profile](DbSession &s) {
        return s.insert(DownloadsCompanion::insert(profile, QStringLiteral("MOVIE"), QStringLiteral("tmdb:1"),
                                                   QStringLiteral("http://x/1.mkv"), QStringLiteral("Film"),
                                                   QStringLiteral("applicationSupport"), QStringLiteral("downloads"),
                                                   QStringLiteral("film.mkv"), QStringLiteral("downloading")));
    }));

    ::waitFor(phone.auth.logout());
    // The end of the sign-out says nothing about its clean-up, whose outcome is asked for
    // separately.
    EXPECT_TRUE(::waitFor(phone.auth.logoutCleanupSucceeded()));
    // The callback receives the whole row, once, although the table is empty afterwards.
    EXPECT_EQ(removed, QList<qint64>{download});
    EXPECT_EQ(rowsOf("downloads"), 0);
}

// A profile's locks and its parental PIN are this device's: neither a sign-out nor another account's
// sign-in takes them; they wait for that account's profile, whatever local id it comes back under, and
// go only with the account itself.
TEST_F(AccountPurgeTest, TheLocksOfTheAccountsProfilesOutliveItsSignOutsAndGoOnlyWithTheAccount)
{
    AccountDevice &phone = device();
    // Works on the same preferences and secure store as the device, so it finds what the account
    // service put aside there.
    ParentalProtectionsKeeper kept(phone.preferences, phone.secureStore);
    // Creates a profile with a lock and a PIN. Both are written under the local id, which a
    // sign-out makes void, while the backend id names the same profile later.
    const auto protect = [&](const QString &accountId) {
        const qint64 kids = ::waitFor(db().write([accountId](DbSession &s) {
            ProfilesCompanion values = ProfilesCompanion::insert(accountId, QStringLiteral("Kids"));
            values.backendId = std::optional<QString>(QStringLiteral("bp-kids"));
            return s.insert(values);
        }));
        ParentalControlSettingsService::writeScopeSetting(phone.preferences, kids, ParentalControlScope::sensitiveContent, true);
        ::waitFor(ParentalControlSettingsService::writeDedicatedPin(phone.preferences, phone.secureStore, QStringLiteral("2468"), kids));
    };
    // Plays the profile coming back under a new local id, then reads the lock and the PIN through
    // the normal settings. The ids 41 to 44 differ per call, so values restored earlier cannot
    // satisfy a later check.
    const auto givenBack = [&](const QString &accountId, qint64 localId) {
        QList<ParentalProtectionsKeeper::LinkedProfile> profiles{{localId, QStringLiteral("bp-kids")}};
        if (!::waitFor(kept.restore(accountId, std::move(profiles))))
            return false;
        const bool pin = ::waitFor(ParentalControlSettingsService::readDedicatedPin(phone.preferences, phone.secureStore, localId)) ==
                         QStringLiteral("2468");
        return pin && ParentalControlSettingsService::readSettings(phone.preferences, localId).lockSensitiveContent;
    };
    const QString demo = ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword())).user.id;
    protect(demo);
    ::waitFor(phone.auth.logout());
    EXPECT_TRUE(::waitFor(phone.auth.logoutCleanupSucceeded()));
    EXPECT_TRUE(givenBack(demo, 41)) << "the sign-out kept them for the account's next sign-in";

    // Signed out everywhere, then another account here: its purge of the demo profile keeps them too.
    ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    // The sign-out removed the profile row, so the profile is set up again before the second
    // round.
    protect(demo);
    ::waitFor(phone.auth.logoutAll());
    const QString other = ::waitFor(phone.auth.registerAccount(QStringLiteral("other@example.org"), kPassword)).user.id;
    // Same backend id, other account: the account is part of what is matched, so nothing is handed
    // over.
    EXPECT_FALSE(givenBack(other, 42)) << "another account never finds them";
    // The failed attempt of the other account has not used up or removed what belongs to this one.
    EXPECT_TRUE(givenBack(demo, 43));

    // The second account gets locks of its own first, otherwise the last check would pass with
    // nothing to delete.
    protect(other);
    ::waitFor(phone.auth.deleteAccount());
    EXPECT_TRUE(::waitFor(phone.auth.logoutCleanupSucceeded()));
    EXPECT_FALSE(givenBack(other, 44)) << "the account's deletion takes them";
}

TEST_F(AccountBackendTest, PasswordResetSendsTheAddressTrimmedInLowerCaseWithTheLanguage)
{
    AccountDevice &phone = device();
    // The short code en is sent to the backend as en-US.
    phone.preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
    ::waitFor(phone.auth.requestPasswordReset(QStringLiteral("  Demo@Orvik.TEST ")));
    // The request returns nothing to inspect, so the backend's log is where the address and the
    // language can be seen as they arrived.
    EXPECT_TRUE(backend.log().contains(QLatin1String("password reset requested for demo@orvik.test (en-US)")));
    EXPECT_FALSE(phone.auth.isAuthenticated());
}
