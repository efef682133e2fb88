#include "core/database/connection/database_file_locator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LocatorTest : public ::testing::Test {
protected:
    QTemporaryDir documents;
    DatabaseFileLocator locator{documents.path()};
};
} // namespace

TEST_F(LocatorTest, FirstRunCreatesTheFolderAndMovesNothing)
{
    const QString path = locator.resolve();
    EXPECT_EQ(QDir::fromNativeSeparators(path), documents.filePath(QStringLiteral(".orvikPlayer/orvik_player.sqlite")));
    EXPECT_TRUE(QFileInfo(QFileInfo(path).absolutePath()).isDir());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LocatorTest, MovesTheLegacyDatabaseWithItsCompanions)
{
    writeFile(locator.legacyPath(), "db");
    writeFile(locator.legacyPath() + QStringLiteral("-wal"), "wal");
    locator.resolve();
    EXPECT_EQ(readFile(locator.targetPath()), QByteArray("db"));
    EXPECT_EQ(readFile(locator.targetPath() + QStringLiteral("-wal")), QByteArray("wal"));
    EXPECT_FALSE(QFile::exists(locator.legacyPath()));
    EXPECT_FALSE(QFile::exists(locator.targetPath() + QStringLiteral("-shm")));
}

TEST_F(LocatorTest, AStaleCompanionAtTheTargetStaysAndSoDoesTheLegacyOne)
{
    writeFile(locator.legacyPath(), "db");
    writeFile(locator.legacyPath() + QStringLiteral("-wal"), "legacy wal");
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
