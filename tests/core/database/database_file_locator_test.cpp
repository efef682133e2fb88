/*
 * Lets DatabaseFileLocator choose the database path inside a temporary documents folder and looks
 * at the files it leaves there. Each test lays out its files first, because resolve() acts on what
 * it finds: it moves a legacy database to the target path, but never over a file that is already
 * there.
 */
#include "core/database/connection/database_file_locator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Creates the missing parent folders, since a test writes its files before resolve() has made any.
// It returns void because ASSERT_TRUE needs that.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing file reads like an empty one, so tests for absence ask QFile::exists instead.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The owner, group and other bits, without the ones Qt adds for the current user.
QFileDevice::Permissions modeOf(const QString &path)
{
    // For a file of mode 0600 owned by the current user, Qt also reports ReadUser and WriteUser,
    // and a comparison with the owner bits alone would fail.
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return QFileInfo(path).permissions() & ~user;
}

class LocatorTest : public ::testing::Test {
protected:
    QTemporaryDir documents;
    // Declared after documents, whose path it needs when it is constructed.
    DatabaseFileLocator locator{documents.path()};
};
} // namespace

TEST_F(LocatorTest, FirstRunCreatesTheFolderAndMovesNothing)
{
    const QString path = locator.resolve();
    EXPECT_EQ(QDir::fromNativeSeparators(path), documents.filePath(QStringLiteral(".orvikPlayer/orvik_player.sqlite")));
    EXPECT_TRUE(QFileInfo(QFileInfo(path).absolutePath()).isDir());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

// The folder and the file hold source addresses with their tokens: they are for the user alone, also
// when an older version left them open to others.
TEST_F(LocatorTest, TheFolderAndTheFileAreForTheUserAlone)
{
    writeFile(locator.targetPath(), "stored");
    // Opens the file to group and others first, so the check below shows that resolve() tightens a
    // file that already exists.
    QFile::setPermissions(locator.targetPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther);
    const QString path = QDir::fromNativeSeparators(locator.resolve());
    // The folder keeps the execute bit, without which its owner could not enter it.
    EXPECT_EQ(modeOf(QFileInfo(path).absolutePath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(modeOf(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFile(path), "stored");
}

TEST_F(LocatorTest, MovesTheLegacyDatabaseWithItsCompanions)
{
    writeFile(locator.legacyPath(), "db");
    writeFile(locator.legacyPath() + QStringLiteral("-wal"), "wal");
    locator.resolve();
    EXPECT_EQ(readFile(locator.targetPath()), QByteArray("db"));
    EXPECT_EQ(readFile(locator.targetPath() + QStringLiteral("-wal")), QByteArray("wal"));
    EXPECT_FALSE(QFile::exists(locator.legacyPath()));
    // No -shm file was laid out, so none may appear: only companions that exist are moved.
    EXPECT_FALSE(QFile::exists(locator.targetPath() + QStringLiteral("-shm")));
}

TEST_F(LocatorTest, AStaleCompanionAtTheTargetStaysAndSoDoesTheLegacyOne)
{
    writeFile(locator.legacyPath(), "db");
    writeFile(locator.legacyPath() + QStringLiteral("-wal"), "legacy wal");
    // A log without its database at the target: the legacy database still moves, but neither log
    // is overwritten or lost.
    writeFile(locator.targetPath() + QStringLiteral("-wal"), "stale wal");
    locator.resolve();
    EXPECT_EQ(readFile(locator.targetPath()), QByteArray("db"));
    EXPECT_EQ(readFile(locator.targetPath() + QStringLiteral("-wal")), QByteArray("stale wal"));
    EXPECT_EQ(readFile(locator.legacyPath() + QStringLiteral("-wal")), QByteArray("legacy wal"));
}

TEST_F(LocatorTest, ALegacyFileBesideAnExistingTargetIsLeftAlone)
{
    writeFile(locator.legacyPath(), "legacy");
    writeFile(locator.targetPath(), "current");
    locator.resolve();
    EXPECT_EQ(readFile(locator.targetPath()), QByteArray("current"));
    EXPECT_EQ(readFile(locator.legacyPath()), QByteArray("legacy"));
}
