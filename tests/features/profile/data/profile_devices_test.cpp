// The profile store of several devices against the development backend: what one device changes
// reaches the backend, and the others take it up by the sync.
#include "features/profile/data/profile_devices_fixture.h"

#include "core/network/backend_field_refusal.h"

#include "log_capture.h"

// Takes one profile from creation to deletion on a single device and compares it with the
// backend's own list on the way.
TEST_F(ProfileDevicesTest, CreateRenameChangeAvatarAndDeleteReachTheBackend)
{
    const auto phone = device();
    const qint64 id = phone->create(QStringLiteral("Salon"), QStringLiteral("4321"));
    const Profile created = *::waitFor(phone->repository->getProfile(id));
    ASSERT_TRUE(created.backendId && !created.backendId->isEmpty());
    ASSERT_EQ(backendProfiles().size(), 1);
    const QJsonObject remote = backendProfiles().at(0).toObject();
    EXPECT_EQ(remote.value(QStringLiteral("id")).toString(), *created.backendId);
    EXPECT_EQ(remote.value(QStringLiteral("pin")).toString(), QStringLiteral("4321"));

    ProfileEdit rename;
    // The outer spaces matter: the backend must end up with the trimmed "Chambre".
    rename.name = QStringLiteral(" Chambre ");
    EXPECT_TRUE(::waitFor(phone->repository->updateProfile(id, rename)));
    ProfileEdit avatar;
    avatar.avatar = QStringLiteral("preset_nature_01");
    EXPECT_TRUE(::waitFor(phone->repository->updateProfile(id, avatar)));
    const QJsonObject edited = backendProfiles().at(0).toObject();
    EXPECT_EQ(edited.value(QStringLiteral("name")).toString(), QStringLiteral("Chambre"));
    EXPECT_EQ(edited.value(QStringLiteral("avatar")).toString(), QStringLiteral("preset_nature_01"));
    // Creation gives version 1, the rename makes it 2 and the avatar 3.
    EXPECT_EQ(edited.value(QStringLiteral("version")).toInt(), 3);
    EXPECT_EQ(::waitFor(phone->repository->getProfile(id))->syncVersion, 3) << "the row keeps the backend's version";

    // The result counts the local rows removed. The backend is told in the background, so the
    // drain has to come before the remote list is read.
    EXPECT_EQ(::waitFor(phone->repository->deleteProfile(id)), 1);
    ::waitFor(phone->repository->drainBackgroundWork());
    EXPECT_TRUE(backendProfiles().isEmpty());
    EXPECT_TRUE(phone->pendingDeletes().isEmpty());
    // pendingDeletes() gives an empty list for an absent key too, so this checks that the key
    // itself went and was not left holding an empty list.
    EXPECT_FALSE(phone->preferences.containsKey(QStringLiteral("profiles_pending_delete_backend_ids_") + userId));
}

// The first profile of the account and a further one alike.
TEST_F(ProfileDevicesTest, ANameTheAccountRefusesIsNotStoredToBeRefusedAgainAtEverySync)
{
    const auto phone = device();
    const QString refusedName(101, QLatin1Char('n'));
    // Hands the exception back as a pointer, so that the refused fields can be read from it, or a
    // null pointer if the creation went through.
    const auto refusal = [&] {
        try {
            phone->create(refusedName);
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    };
    EXPECT_EQ(BackendFieldRefusal::fieldsOf(refusal()), QStringList{QStringLiteral("name")});
    phone->create(QStringLiteral("Salon"));
    EXPECT_EQ(BackendFieldRefusal::fieldsOf(refusal()), QStringList{QStringLiteral("name")});
    // Looks for a local row left behind by either attempt; such a row would be sent again by the
    // next sync.
    EXPECT_FALSE(phone->named(refusedName));
    EXPECT_EQ(backendNames(), QStringList{QStringLiteral("Salon")});
}

TEST_F(ProfileDevicesTest, ASecondDeviceFollowsByCursorWithRemoteDeletionsAndMatchesNamesItHasAlready)
{
    const auto phone = device();
    const qint64 salon = phone->create(QStringLiteral("Salon"));
    const qint64 kids = phone->create(QStringLiteral("Kids"), QStringLiteral("1234"));

    const auto tv = device();
    tv->account.signOut();
    // Created while signed out, so the row has no backend counterpart until the sync. It differs
    // from the phone's "Kids" in case and by a trailing space, and the sync must still pair the
    // two.
    tv->create(QStringLiteral("kids "));
    tv->account.signIn(userId, accessToken);
    EXPECT_TRUE(tv->sync());
    ASSERT_EQ(tv->profiles().size(), 2u) << "the local \"kids \" takes the backend's Kids instead of a third profile";
    EXPECT_EQ(tv->named(QStringLiteral("Kids"))->backendId, ::waitFor(phone->repository->getProfile(kids))->backendId);
    // The tv created its row without a PIN, so "1234" shows that the pairing took over the
    // backend's fields and not just its id.
    EXPECT_EQ(tv->named(QStringLiteral("Kids"))->pin, QStringLiteral("1234"));
    EXPECT_EQ(backendNames(), QStringList({QStringLiteral("Kids"), QStringLiteral("Salon")}));
    const QString cursorKey = QStringLiteral("profiles_sync_cursor_") + userId;
    const std::optional<QString> firstCursor = tv->preferences.getString(cursorKey);
    ASSERT_TRUE(firstCursor);

    ProfileEdit rename;
    // One rename and one deletion, so the next sync has exactly one changed and one deleted
    // profile to report.
    rename.name = QStringLiteral("Enfants");
    ::waitFor(phone->repository->updateProfile(kids, rename));
    ::waitFor(phone->repository->deleteProfile(salon));
    ::waitFor(phone->repository->drainBackgroundWork());

    // A full sync would leave the same profiles behind. The log line tells the two apart: it must
    // say full=false and start from the cursor stored by the first sync.
    LogCapture log;
    EXPECT_TRUE(tv->sync());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("full=false profiles=1 deleted=1 since=") + *firstCursor).isEmpty()) << log.text().toStdString();
    ASSERT_EQ(tv->profiles().size(), 1u);
    EXPECT_EQ(tv->profiles().front().name, QStringLiteral("Enfants"));
    EXPECT_NE(tv->preferences.getString(cursorKey), firstCursor);
    // sync() tells whether it changed anything, so a successful run with no news gives false.
    EXPECT_FALSE(tv->sync()) << "nothing changed since the last cursor";
}

TEST_F(ProfileDevicesTest, ProfilesMadeOfflineOnTwoDevicesUnderOneNameBecomeOne)
{
    const auto phone = device();
    const auto tv = device();
    phone->account.signOut();
    tv->account.signOut();
    phone->create(QStringLiteral("Film"));
    tv->create(QStringLiteral("FILM"));
    phone->account.signIn(userId, accessToken);
    tv->account.signIn(userId, accessToken);

    // The order decides the outcome: the phone syncs first and its "Film" becomes the backend's
    // profile, then the tv's "FILM" is matched to it without regard to case.
    EXPECT_TRUE(phone->sync());
    EXPECT_TRUE(tv->sync());
    EXPECT_EQ(backendNames(), QStringList{QStringLiteral("Film")});
    ASSERT_EQ(tv->profiles().size(), 1u);
    EXPECT_EQ(tv->profiles().front().backendId, phone->profiles().front().backendId);
    EXPECT_EQ(tv->profiles().front().name, QStringLiteral("Film")) << "the backend's name wins";
}

TEST_F(ProfileDevicesTest, ADeletionMadeWhileTheBackendIsUnreachableIsSentWhenItAnswersAgain)
{
    const auto phone = device();
    const auto tv = device();
    const qint64 old = phone->create(QStringLiteral("Old"));
    phone->create(QStringLiteral("Kept"));
    // Read before the deletion, because the local row that holds it is gone afterwards.
    const QString backendId = *::waitFor(phone->repository->getProfile(old))->backendId;
    tv->sync();
    ASSERT_EQ(tv->profiles().size(), 2u);

    const QString reachable = phone->backend->options().baseUrl;
    // Redirects the phone's client alone; the tv and the fixture's own account calls still reach
    // the backend.
    phone->backend->options().baseUrl = QStringLiteral("http://127.0.0.1:9/api");
    EXPECT_EQ(::waitFor(phone->repository->deleteProfile(old)), 1);
    ::waitFor(phone->repository->drainBackgroundWork());
    // The drain has let the attempt fail, so the id must now be queued in the preferences for a
    // later sync.
    EXPECT_EQ(phone->pendingDeletes(), QStringList{backendId});
    EXPECT_FALSE(phone->sync());
    EXPECT_EQ(phone->pendingDeletes(), QStringList{backendId}) << "kept while the backend cannot be reached";
    // Asked through the fixture's account, which shows that the backend still has both profiles.
    EXPECT_EQ(backendProfiles().size(), 2);

    phone->backend->options().baseUrl = reachable;
    phone->sync();
    EXPECT_TRUE(phone->pendingDeletes().isEmpty());
    EXPECT_EQ(backendNames(), QStringList{QStringLiteral("Kept")});
    // The backend still listed the profile until this sync, so the queued deletion has to count
    // before the remote list is taken over, or "Old" would return as a new row.
    EXPECT_EQ(phone->profiles().size(), 1u) << "the sync after the deletion does not bring the profile back";

    EXPECT_TRUE(tv->sync());
    ASSERT_EQ(tv->profiles().size(), 1u);
    EXPECT_EQ(tv->profiles().front().name, QStringLiteral("Kept"));
}

TEST_F(ProfileDevicesTest, ProfileSettingsLiveOnTheBackend)
{
    const auto phone = device();
    const qint64 id = phone->create(QStringLiteral("Salon"));
    EXPECT_TRUE(::waitFor(phone->repository->fetchBackendProfileSettings(id)).isEmpty());
    const QJsonObject first{{QStringLiteral("player_skip_intro_enabled"), true}, {QStringLiteral("clock_time_format"), QStringLiteral("24h")}};
    EXPECT_TRUE(::waitFor(phone->repository->saveBackendProfileSettings(id, first)));
    // Holds one of the two keys. The save merges: the clock format changes to "12h" and
    // player_skip_intro_enabled, not mentioned here, keeps its value.
    const QJsonObject second{{QStringLiteral("clock_time_format"), QStringLiteral("12h")}};
    EXPECT_TRUE(::waitFor(phone->repository->saveBackendProfileSettings(id, second)));

    const auto tv = device();
    tv->sync();
    // Passes the tv's own row id, as row ids belong to one database; the settings are shared
    // through the backend profile behind it.
    const QJsonObject settings = ::waitFor(tv->repository->fetchBackendProfileSettings(tv->profiles().front().id));
    EXPECT_EQ(settings, (QJsonObject{{QStringLiteral("player_skip_intro_enabled"), true}, {QStringLiteral("clock_time_format"), QStringLiteral("12h")}}));

    phone->account.signOut();
    // Signed out, the calls give false and an empty object instead of an error.
    EXPECT_FALSE(::waitFor(phone->repository->saveBackendProfileSettings(id, first)));
    EXPECT_TRUE(::waitFor(phone->repository->fetchBackendProfileSettings(id)).isEmpty());
}

TEST_F(ProfileDevicesTest, AnEditOnAStaleVersionLosesToTheBackendsState)
{
    const auto phone = device();
    const qint64 onPhone = phone->create(QStringLiteral("Salon"));
    const auto tv = device();
    tv->sync();
    const qint64 onTv = tv->profiles().front().id;

    ProfileEdit first;
    first.name = QStringLiteral("Living room");
    // Raises the backend's version to 2 while the tv, which does not sync again, still holds
    // version 1.
    EXPECT_TRUE(::waitFor(phone->repository->updateProfile(onPhone, first)));
    ProfileEdit stale;
    stale.name = QStringLiteral("Lounge");
    // A second field in the stale edit shows that it is refused as a whole: neither the name nor
    // the avatar may remain on the tv.
    stale.avatar = QStringLiteral("preset_animal_01");
    EXPECT_FALSE(::waitFor(tv->repository->updateProfile(onTv, stale))) << "the backend refused the stale version";
    // No sync() comes in between, so the refused update itself must have put the backend's name
    // and version 2 into the local row.
    const Profile after = *::waitFor(tv->repository->getProfile(onTv));
    EXPECT_EQ(after.name, QStringLiteral("Living room"));
    EXPECT_FALSE(after.avatar.has_value());
    EXPECT_EQ(after.syncVersion, 2);
    EXPECT_EQ(backendNames(), QStringList{QStringLiteral("Living room")});
}
