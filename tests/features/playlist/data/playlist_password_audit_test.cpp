/*
 * Checks the audit that marks sources whose stored password can no longer be deciphered. One
 * database is taken through three states in order: one damaged password, a cipher with another
 * key, and the first cipher again. Each step builds on the marks left by the one before.
 */
#include "features/playlist/data/playlist_password_audit.h"

#include "features/playlist/data/repository_database_fixture.h"

namespace {

class PasswordAuditTest : public RepositoryDatabaseTest {
protected:
    qint64 addXtream(const QString &password)
    {
        const qint64 id = addPlaylist(QStringLiteral("XTREAM"), QStringLiteral("http://portal.test/%1").arg(password));
        // Captures by value, as the job is moved into the database's write and must not depend on
        // this call's locals.
        auto job = [id, password](DbSession &s) {
            PlaylistsCompanion values;
            values.password = std::optional<QString>(password);
            s.update(values, QStringLiteral("id = ?"), {id});
        };
        ::waitFor(db->write(std::move(job)));
        return id;
    }
    std::optional<QString> loadErrorOf(qint64 id)
    {
        const SqlValue value = rows(QStringLiteral("SELECT load_error FROM playlists WHERE id = ?"), {id}).front().at(0);
        return value.isNull() ? std::nullopt : std::optional<QString>(value.toText());
    }
};

} // namespace

// One password that cannot be deciphered marks its source alone; with the key lost, every source with a
// password asks for it again, and sources without one never do.
TEST_F(PasswordAuditTest, SourcesWhosePasswordIsLostAskForItAgain)
{
    const qint64 m3u = addPlaylist();
    const qint64 damaged = addXtream(QStringLiteral("first"));
    const qint64 intact = addXtream(QStringLiteral("second"));
    EXPECT_TRUE(::waitFor(PlaylistPasswordAudit::encipheredTextsExist(*db)));
    // Plain SQL puts the broken text into the column as it stands, past the enciphering.
    execute(QStringLiteral("UPDATE playlists SET password = 'enc:v1:broken' WHERE id = ?"), {damaged});

    EXPECT_EQ(::waitFor(PlaylistPasswordAudit::markSourcesNeedingPassword(*db)), 1);
    EXPECT_EQ(loadErrorOf(damaged), QStringLiteral("passwordNeeded"));
    EXPECT_EQ(loadErrorOf(intact), std::nullopt);
    EXPECT_EQ(loadErrorOf(m3u), std::nullopt);

    const auto reopen = [this](std::shared_ptr<PlaylistCredentialCipher> withCipher) {
        ::waitFor(db->close());
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = std::move(withCipher), .documentsDirectory = folder.path()});
    };
    reopen(std::make_shared<PlaylistCredentialCipher>());
    EXPECT_EQ(::waitFor(PlaylistPasswordAudit::markSourcesNeedingPassword(*db)), 1);
    EXPECT_EQ(loadErrorOf(intact), QStringLiteral("passwordNeeded"));
    EXPECT_EQ(loadErrorOf(m3u), std::nullopt);
    EXPECT_EQ(rows(QStringLiteral("SELECT password FROM playlists WHERE id = ?"), {intact}).front().at(0).toText().left(7), "enc:v1:");

    // The key is back: the password that reads again drops its mark, the damaged one keeps it.
    reopen(cipher);
    EXPECT_EQ(::waitFor(PlaylistPasswordAudit::markSourcesNeedingPassword(*db)), 0);
    EXPECT_EQ(loadErrorOf(intact), std::nullopt);
    EXPECT_EQ(loadErrorOf(damaged), QStringLiteral("passwordNeeded"));
}
