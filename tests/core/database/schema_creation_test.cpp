#include "database_test_support.h"
#include "schema_dump.h"

#include "core/database/schema/index_catalog.h"
#include "test_locations.h"

namespace {
const QString kGoldenPath = QStringLiteral(ORVIK_TEST_DATA_DIR "/fixtures/database/schema_v60.golden");

QStringList readGolden()
{
    QFile file(kGoldenPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

TEST_F(DatabaseTest, ANewFileHasExactlyTheCurrentSchema)
{
    scalar(QStringLiteral("SELECT 1"));
    closeDatabase();
    SqliteConnection file(databasePath());
    const QStringList lines = schemaLines(file);
    if (qEnvironmentVariableIsSet("ORVIK_UPDATE_GOLDEN")) {
        QFile golden(kGoldenPath);
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Text));
        golden.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    const QStringList expected = readGolden();
    ASSERT_FALSE(expected.isEmpty()) << "missing " << kGoldenPath.toStdString();
    for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
}

TEST_F(DatabaseTest, ANewFileCountsItsObjects)
{
    auto count = [&](const char *where) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE %1").arg(QLatin1String(where)))
            .integer();
    };
    EXPECT_EQ(count("type = 'index' AND sql IS NOT NULL"), 79) << "51 declared, 23 installed, 5 kept from upgrades";
    EXPECT_EQ(count("type = 'trigger'"), 9);
    EXPECT_EQ(count("type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"), 3);
    for (const IndexDescription *dropped : IndexCatalog::group(IndexGroup::upgradeDropped))
        EXPECT_EQ(count(qPrintable(QStringLiteral("name = '%1'").arg(QLatin1String(dropped->name)))), 0);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).integer(), AppDatabase::kSchemaVersion);
}
