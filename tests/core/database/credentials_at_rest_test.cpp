/*
 * Checks in what form playlist passwords and profile PINs stand in the database file and how they
 * read back. Raw SQL shows the stored text, typed selects show the deciphered value, and raw
 * updates plant values that a typed write would have encrypted. The later tests turn to the stream
 * addresses of channels: they are stored without their login, SourceLoginAddress puts it back, and
 * an edit of a source's login must carry them along. In those tests a source is written before its
 * addresses, because its login has to be known by then.
 */
#include "database_test_support.h"

#include "core/utils/source_login_address.h"

namespace {
// Tests search the raw file bytes for this text, so it has to be one that would not turn up there
// by chance.
const QString kPassword = QStringLiteral("Tr0ub4dor&3-unique");

class CredentialsTest : public DatabaseTest {
protected:
    // Reads the column by plain SQL, past the record mapping, so the caller sees the text as
    // stored. NULL becomes nullopt, which keeps "no password" apart from a stored empty one.
    std::optional<QString> storedPassword(qint64 playlist)
    {
        const SqlValue value = scalar(QStringLiteral("SELECT password FROM playlists WHERE id = ?"), {playlist});
        return value.isNull() ? std::nullopt : std::optional<QString>(value.toText());
    }

    // Reads through the typed select, which deciphers the password. The result is dereferenced at
    // once, so the playlist must exist.
    PlaylistRecord readPlaylist(qint64 playlist)
    {
        return *::waitFor(db().read([=](DbSession &s) {
            return s.selectOne<PlaylistsTable>(QStringLiteral("WHERE id = ?"), {playlist});
        }));
    }
};
} // namespace

TEST_F(CredentialsTest, PasswordsAreStoredEncryptedAndReadBackPlain)
{
    const qint64 profile = addProfile();
    const qint64 first = addPlaylist(profile, kPassword);
    const qint64 second = addPlaylist(profile, kPassword);
    const qint64 empty = addPlaylist(profile, QString());
    const qint64 none = addPlaylist(profile);

    EXPECT_TRUE(storedPassword(first)->startsWith(QLatin1String("enc:v1:")));
    // The same password encrypted twice gives two different texts, so the column does not show
    // which sources share one.
    EXPECT_NE(storedPassword(first), storedPassword(second));
    EXPECT_EQ(readPlaylist(first).password, kPassword);
    // An empty password is a value like others: it is encrypted and reads back empty. Only a
    // password that was never given stays NULL.
    EXPECT_EQ(readPlaylist(empty).password, QString());
    EXPECT_TRUE(storedPassword(empty)->startsWith(QLatin1String("enc:v1:")));
    EXPECT_EQ(storedPassword(none), std::nullopt);
    EXPECT_EQ(readPlaylist(none).password, std::nullopt);

    ::waitFor(db().query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    // The checkpoint above has moved the logged pages into the main file, and fileBytes() reads
    // both, so a plain copy in either would be found.
    EXPECT_FALSE(fileBytes().contains(kPassword.toUtf8()));
}

TEST_F(CredentialsTest, PlainPasswordsLeftInTheFileAreReencryptedOnce)
{
    const qint64 profile = addProfile();
    const qint64 encrypted = addPlaylist(profile, QStringLiteral("already"));
    // These two rows start without a password and get a plain one by raw SQL below. The sync
    // version of 4 is planted to see whether the migration touches it.
    const qint64 plain = addPlaylist(profile);
    const qint64 plainEmpty = addPlaylist(profile);
    ::waitFor(db().execute(QStringLiteral("UPDATE playlists SET password = ?, sync_version = 4 WHERE id = ?"),
                           {kPassword, plain}));
    ::waitFor(db().execute(QStringLiteral("UPDATE playlists SET password = '' WHERE id = ?"), {plainEmpty}));
    // Since encrypting again would give another text, an unchanged value later proves that the
    // migration skipped this row.
    const QString before = *storedPassword(encrypted);
    EXPECT_EQ(readPlaylist(plain).password, kPassword) << "a plain stored password reads back as it is";

    // The two are the plain password and the empty one; the row that was already encrypted is not
    // counted.
    EXPECT_EQ(::waitFor(db().migratePlaylistCredentialsAtRest()), 2);
    EXPECT_EQ(*storedPassword(encrypted), before);
    EXPECT_TRUE(storedPassword(plain)->startsWith(QLatin1String("enc:v1:")));
    EXPECT_EQ(readPlaylist(plain).password, kPassword);
    // Re-encrypting is not an edit of the playlist, so its sync version stays at 4.
    EXPECT_EQ(readPlaylist(plain).syncVersion, 4);
    EXPECT_EQ(readPlaylist(plainEmpty).password, QString());
    // Nothing plain is left after the first run, so the migration can be called again without
    // effect.
    EXPECT_EQ(::waitFor(db().migratePlaylistCredentialsAtRest()), 0);

    // Closing comes first so that the bytes are those left at rest. fileBytes() works from the
    // path and does not open the database again.
    closeDatabase();
    EXPECT_FALSE(fileBytes().contains(kPassword.toUtf8()));
}

// A source password that cannot be deciphered reads as absent, so the rest of the row (and every other
// row of the query) still serves; a profile PIN never does, or the lock would open.
TEST_F(CredentialsTest, AnUndecipherablePasswordReadsAsAbsentAndTheRestServes)
{
    const qint64 profile = addProfile();
    const qint64 broken = addPlaylist(profile, kPassword);
    const qint64 intact = addPlaylist(profile, kPassword);
    ::waitFor(db().execute(QStringLiteral("UPDATE playlists SET password = 'enc:v1:broken' WHERE id = ?"), {broken}));
    // The planted text keeps the enc:v1: prefix, so it is taken for encrypted and fails to
    // decipher. Without the prefix it would be read as a plain password.
    EXPECT_EQ(readPlaylist(broken).password, std::nullopt);
    EXPECT_EQ(readPlaylist(intact).password, kPassword);
    // A select over the whole table still returns both rows: the failure of one value does not end
    // the query.
    EXPECT_EQ(::waitFor(db().read([](DbSession &s) { return s.select<PlaylistsTable>(); })).size(), 2u);

    ::waitFor(db().execute(QStringLiteral("UPDATE profiles SET pin = 'enc:v1:broken' WHERE id = ?"), {profile}));
    // The exception is raised inside the read task and has to reach the caller through waitFor
    // with its type intact.
    EXPECT_THROW(::waitFor(db().read([=](DbSession &s) { return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ?"), {profile}); })),
                 CredentialCipherException);
}

TEST_F(CredentialsTest, ProfilePinsAreStoredEncrypted)
{
    const qint64 profile = ::waitFor(db().write([](DbSession &s) {
        auto values = ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"));
        values.pin = QStringLiteral("4821");
        return s.insert(values);
    }));
    // Selects the row anew on each call, so every expectation sees the profile as last written.
    auto readProfile = [&] {
        return *::waitFor(db().read(
            [=](DbSession &s) { return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ?"), {profile}); }));
    };
    EXPECT_TRUE(scalar(QStringLiteral("SELECT pin FROM profiles")).toText().startsWith(QLatin1String("enc:v1:")));
    EXPECT_EQ(readProfile().pin, QStringLiteral("4821"));

    ::waitFor(db().execute(QStringLiteral("UPDATE profiles SET pin = '1357'")));
    EXPECT_EQ(readProfile().pin, QStringLiteral("1357"));
    // The plain PIN is read and written back together with a new name. The typed update encrypts
    // it on the way, so an ordinary save is enough to replace a plain PIN.
    const QString pin = readProfile().pin.value();
    ::waitFor(db().write([=](DbSession &s) {
        ProfilesCompanion rename;
        rename.name = QStringLiteral("Enfants");
        rename.pin = pin;
        s.update(rename, QStringLiteral("id = ?"), {profile});
    }));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT pin FROM profiles")).toText().startsWith(QLatin1String("enc:v1:")));

    ::waitFor(db().write([=](DbSession &s) {
        ProfilesCompanion clear;
        // Assigning an empty optional writes NULL. A field that is never assigned is left out of
        // the update and keeps its stored value.
        clear.pin = std::optional<QString>();
        s.update(clear, QStringLiteral("id = ?"), {profile});
    }));
    EXPECT_EQ(readProfile().pin, std::nullopt);
}

// Two sources may share a user name: the address an entry of one of them keeps leaves with that source's
// password alone, also where the entry stands on a host of its own (a list's streams on a CDN).
TEST_F(CredentialsTest, TwoSourcesOfOneUserNameEachGiveTheirOwnPasswordBack)
{
    const qint64 profile = addProfile();
    ::waitFor(db().write([profile](DbSession &s) {
        auto portal = PlaylistsCompanion::insert(profile, QStringLiteral("Portal"), QStringLiteral("http://one.test"), QStringLiteral("XTREAM"));
        portal.username = std::optional<QString>(QStringLiteral("alice"));
        portal.password = std::optional<QString>(QStringLiteral("first"));
        s.insert(portal);
        auto list = PlaylistsCompanion::insert(profile, QStringLiteral("List"), QStringLiteral("http://two.test/get.php"), QStringLiteral("M3U"));
        list.username = std::optional<QString>(QStringLiteral("alice"));
        list.password = std::optional<QString>(QStringLiteral("second"));
        s.insert(list);
    }));
    scalar(QStringLiteral("SELECT 1"));
    for (const char *address : {"http://cdn.test/alice/second/9.ts", "http://cdn.test/live/alice/first/9.ts", "http://two.test/alice/second/9.ts",
                                "http://one.test/movie/alice/first/881.mkv"}) {
        const QString stored = SourceLoginAddress::withoutLogins(QString::fromUtf8(address));
        // Without this check, a withoutLogins that changed nothing would pass the round trip
        // below.
        EXPECT_NE(stored, QString::fromUtf8(address)) << address;
        EXPECT_EQ(SourceLoginAddress::withLogins(stored), QString::fromUtf8(address)) << address;
    }
}

// The provider changed the password and the portal was added again: two sources of one user name on one
// host. Each address of each leaves with its own source's password, in every form a login takes.
TEST_F(CredentialsTest, TwoSourcesOfOneUserNameOnOneHostEachGiveTheirOwnPasswordBack)
{
    const qint64 profile = addProfile();
    ::waitFor(db().write([profile](DbSession &s) {
        // The two rows differ in the password alone, so neither host nor user name can decide
        // whose login goes back into an address. What is stored has to tell them apart.
        for (const char *password : {"first", "second"}) {
            auto portal = PlaylistsCompanion::insert(profile, QStringLiteral("Portal"), QStringLiteral("http://one.test"), QStringLiteral("XTREAM"));
            portal.username = std::optional<QString>(QStringLiteral("alice"));
            portal.password = std::optional<QString>(QString::fromLatin1(password));
            s.insert(portal);
        }
    }));
    scalar(QStringLiteral("SELECT 1"));
    for (const char *password : {"first", "second"}) {
        // A login can stand in the path after a kind such as live, directly after the host, in the
        // query, or before the host as user info.
        for (const QString &address : {QStringLiteral("http://one.test/live/alice/%1/9.ts"), QStringLiteral("http://one.test/alice/%1/9.ts"),
                                       QStringLiteral("http://one.test/player_api.php?username=alice&password=%1&action=x"),
                                       QStringLiteral("http://alice:%1@one.test/9.ts")}) {
            const QString listed = address.arg(QLatin1String(password));
            const QString stored = SourceLoginAddress::withoutLogins(listed);
            // The password must be gone from the stored text, and the address must still come back
            // whole. Either check alone would miss half of that.
            EXPECT_FALSE(stored.contains(QLatin1String(password))) << listed.toStdString();
            EXPECT_EQ(SourceLoginAddress::withLogins(stored), listed);
        }
    }
}

// A new password for a source takes its stored addresses along, and a source that another still shares
// the old login with leaves them to it.
TEST_F(CredentialsTest, ANewPasswordTakesTheStoredAddressesOfItsSourceAlong)
{
    const qint64 profile = addProfile();
    // Adds a source and then a channel whose listed address contains its login. They are separate
    // writes in this order, so the login is known when the address is stored. The check on
    // stream_url confirms that the password was taken out on the way in.
    const auto addPortal = [&](const QString &password) {
        const qint64 id = ::waitFor(db().write([profile, password](DbSession &s) {
            auto portal = PlaylistsCompanion::insert(profile, QStringLiteral("Portal"), QStringLiteral("http://one.test"), QStringLiteral("XTREAM"));
            portal.username = std::optional<QString>(QStringLiteral("alice"));
            portal.password = std::optional<QString>(password);
            return s.insert(portal);
        }));
        const QString listed = QStringLiteral("http://one.test/live/alice/%1/9.ts").arg(password);
        ::waitFor(db().write([profile, id, listed](DbSession &s) { s.insert(ChannelsCompanion::insert(profile, id, QStringLiteral("News"), listed)); }));
        EXPECT_FALSE(scalar(QStringLiteral("SELECT stream_url FROM channels WHERE playlist_id = ?"), {id}).toText().contains(password));
        return id;
    };
    // Gives the address as it would leave the database: the stored text with the login put back.
    // Each source here has one channel, so a single value is enough.
    const auto streamOf = [&](qint64 source) {
        return SourceLoginAddress::withLogins(scalar(QStringLiteral("SELECT stream_url FROM channels WHERE playlist_id = ?"), {source}).toText());
    };
    // Only the password is assigned, so the user name stays alice.
    const auto setPassword = [&](qint64 source, const QString &password) {
        ::waitFor(db().write([source, password](DbSession &s) {
            PlaylistsCompanion values;
            values.password = std::optional<QString>(password);
            s.update(values, QStringLiteral("id = ?"), {source});
        }));
    };
    const qint64 renewed = addPortal(QStringLiteral("old-pass"));
    setPassword(renewed, QStringLiteral("new-pass"));
    // The channel was listed with old-pass and the test never writes its row again. The new
    // password shows up through the update of the source alone.
    EXPECT_EQ(streamOf(renewed), QStringLiteral("http://one.test/live/alice/new-pass/9.ts"));

    // Both sources hold the login alice with shared-pass when the second one changes. The address
    // of the first must not follow to other-pass, since its own source still uses the old login.
    const qint64 kept = addPortal(QStringLiteral("shared-pass"));
    const qint64 changed = addPortal(QStringLiteral("shared-pass"));
    setPassword(changed, QStringLiteral("other-pass"));
    EXPECT_EQ(streamOf(kept), QStringLiteral("http://one.test/live/alice/shared-pass/9.ts"));
}

// An edit of a source's login takes its stored addresses along in every form a login stands in them:
// each leaves with the new user name and password.
TEST_F(CredentialsTest, AnEditedLoginTakesTheStoredAddressesOfItsSourceAlongInEveryForm)
{
    // %1 is the user name and %2 the password. One query form has them in reverse order with
    // another parameter between, so they have to be found by name and not by position.
    const QStringList forms = {QStringLiteral("http://one.test/live/%1/%2/9.ts"), QStringLiteral("http://one.test/movie/%1/%2/881.mkv"),
                               QStringLiteral("http://one.test/series/%1/%2/4.mkv"), QStringLiteral("http://one.test/%1/%2/7.ts"),
                               QStringLiteral("http://one.test/play/9.ts?username=%1&password=%2&id=5"),
                               QStringLiteral("http://one.test/play/9.ts?password=%2&id=5&username=%1"),
                               QStringLiteral("http://%1:%2@one.test/9.ts")};
    // Each edit starts from alice with old-pass. The first two change one half of the login and
    // keep the other, and the third changes both.
    const struct {
        const char *name;
        QString username;
        QString password;
    } edits[] = {
        {"user name", QStringLiteral("bob"), QStringLiteral("old-pass")},
        {"password", QStringLiteral("alice"), QStringLiteral("new-pass")},
        {"both", QStringLiteral("bob"), QStringLiteral("new-pass")},
    };
    const qint64 profile = addProfile();
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.name);
        // Every round adds its own source. Those of earlier rounds have moved on to another login
        // by then, so alice with old-pass belongs to this source alone.
        const qint64 source = ::waitFor(db().write([profile](DbSession &s) {
            auto portal = PlaylistsCompanion::insert(profile, QStringLiteral("Portal"), QStringLiteral("http://one.test"), QStringLiteral("XTREAM"));
            portal.username = std::optional<QString>(QStringLiteral("alice"));
            portal.password = std::optional<QString>(QStringLiteral("old-pass"));
            return s.insert(portal);
        }));
        for (const QString &form : forms) {
            const QString listed = form.arg(QStringLiteral("alice"), QStringLiteral("old-pass"));
            ::waitFor(db().write([profile, source, listed](DbSession &s) {
                auto channel = ChannelsCompanion::insert(profile, source, QStringLiteral("News"), listed);
                // The same address goes into a second column, because catchup_source has to follow
                // an edit as stream_url does.
                channel.catchupSource = std::optional<QString>(listed);
                s.insert(channel);
            }));
        }
        ::waitFor(db().write([source, edit](DbSession &s) {
            PlaylistsCompanion values;
            values.username = std::optional<QString>(edit.username);
            values.password = std::optional<QString>(edit.password);
            s.update(values, QStringLiteral("id = ?"), {source});
        }));
        // Ordered by id, the rows come back in the order they were inserted, so row i belongs to
        // forms[i].
        const SqlRows stored = ::waitFor(db().query(
            QStringLiteral("SELECT stream_url, catchup_source FROM channels WHERE playlist_id = ? ORDER BY id"), {source}));
        // The loop below indexes the rows by form, so a missing row has to stop the test here.
        ASSERT_EQ(stored.size(), size_t(forms.size()));
        for (qsizetype i = 0; i < forms.size(); ++i) {
            const QString expected = forms[i].arg(edit.username, edit.password);
            for (const int column : {0, 1}) {
                const QString address = stored[size_t(i)].at(column).toText();
                EXPECT_FALSE(address.contains(edit.password)) << address.toStdString();
                EXPECT_EQ(SourceLoginAddress::withLogins(address).toStdString(), expected.toStdString());
                EXPECT_FALSE(SourceLoginAddress::namesGoneLogin(address)) << address.toStdString();
            }
        }
    }
}

// An edit that fails on the way leaves the old login everywhere: the source and every address it had.
TEST_F(CredentialsTest, AnEditOfALoginThatFailsLeavesTheOldLoginEverywhere)
{
    const qint64 profile = addProfile();
    const qint64 source = ::waitFor(db().write([profile](DbSession &s) {
        auto portal = PlaylistsCompanion::insert(profile, QStringLiteral("Portal"), QStringLiteral("http://one.test"), QStringLiteral("XTREAM"));
        portal.username = std::optional<QString>(QStringLiteral("alice"));
        portal.password = std::optional<QString>(QStringLiteral("old-pass"));
        return s.insert(portal);
    }));
    // Two channels, so that one address can be rewritten while the other is refused by the trigger
    // below.
    for (const char *number : {"1", "2"})
        ::waitFor(db().write([profile, source, number](DbSession &s) {
            s.insert(ChannelsCompanion::insert(profile, source, QStringLiteral("News"),
                                               QStringLiteral("http://one.test/live/alice/old-pass/%1.ts").arg(QLatin1String(number))));
        }));
    // Returns the stored texts without putting the login back, so the comparison also notices a
    // change in how an address is kept.
    const auto storedStreams = [&] {
        QStringList streams;
        for (const SqlRow &row : ::waitFor(db().query(QStringLiteral("SELECT stream_url FROM channels WHERE playlist_id = ? ORDER BY id"), {source})))
            streams << row.at(0).toText();
        return streams;
    };
    // Taken before the trigger and the edit, as the state that the failed write has to leave
    // behind.
    const QStringList before = storedStreams();
    // The second address refuses to be written.
    ::waitFor(db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF stream_url ON channels "
                                          "WHEN new.stream_url LIKE '%/2.ts' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // The update of the source rewrites its addresses in the same write. The trigger aborts at the
    // one ending in /2.ts, the error comes out through waitFor, and whatever was written before it
    // has to be undone as well.
    EXPECT_ANY_THROW(::waitFor(db().write([source](DbSession &s) {
        PlaylistsCompanion values;
        values.username = std::optional<QString>(QStringLiteral("bob"));
        values.password = std::optional<QString>(QStringLiteral("new-pass"));
        s.update(values, QStringLiteral("id = ?"), {source});
    })));
    EXPECT_EQ(storedStreams(), before);
    // Unchanged rows are not enough: withLogins must still fill in the old login, so the failed
    // edit may not have left the new one in what it draws on.
    for (const QString &stream : before)
        EXPECT_TRUE(SourceLoginAddress::withLogins(stream).startsWith(QLatin1String("http://one.test/live/alice/old-pass/"))) << stream.toStdString();
    // The user name is read from the source's own row, which must have gone back together with the
    // addresses.
    const SqlRows login = ::waitFor(db().query(QStringLiteral("SELECT username FROM playlists WHERE id = ?"), {source}));
    EXPECT_EQ(login.at(0).at(0).toText().toStdString(), "alice");
}
