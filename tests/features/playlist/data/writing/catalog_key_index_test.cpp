// The key index of a refresh's planning settles first entries and duplicates as a hash of the keys'
// strings would, also for keys whose hashes collide.
#include "features/playlist/data/writing/catalog_key_index.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

size_t sameHashForEveryKey(QStringView)
{
    return 7;
}

// Keys as a list makes them: prefixes of one another, the empty text, accents and other scripts, and
// keys that come again.
QStringList keysOfAList()
{
    QStringList keys = {QStringLiteral("src:1:101"), QStringLiteral("src:1:10"), QStringLiteral("src:1:1010"),
                        QStringLiteral(""), QStringLiteral("name:1:télé matin"), QStringLiteral("name:1:спорт"),
                        QStringLiteral("src:1:101"), QStringLiteral("url:1:http://p.test/a"), QStringLiteral(""),
                        QStringLiteral("name:1:télé matin"), QStringLiteral("tvg:1:\U0001F600")};
    for (int i = 0; i < 300; ++i)
        keys << QStringLiteral("src:1:%1").arg(i % 200);
    return keys;
}

// Inserts `keys` in order and checks each answer against a QHash fed the same keys.
void expectSameAsAHash(CatalogKeyIndex &index, const QStringList &keys)
{
    QHash<QString, qsizetype> reference;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const qsizetype expected = reference.contains(keys[i]) ? reference.value(keys[i]) : (reference.insert(keys[i], i), i);
        EXPECT_EQ(index.insert(keys[i], i), expected) << qPrintable(keys[i]);
    }
    EXPECT_EQ(index.size(), reference.size());
    for (auto it = reference.cbegin(); it != reference.cend(); ++it)
        EXPECT_EQ(index.find(it.key()), it.value()) << qPrintable(it.key());
    for (const QString &absent : {QStringLiteral("src:1:"), QStringLiteral("src:1:10100"), QStringLiteral("name:1:tele matin")})
        EXPECT_EQ(index.find(absent), -1) << qPrintable(absent);
}

TEST(CatalogKeyIndex, AnswersAsAHashOfTheKeysWhetherReservedOrGrownAndWhenEveryHashCollides)
{
    const QStringList keys = keysOfAList();
    struct Case {
        const char *label;
        CatalogKeyIndex::Hasher hasher;
        bool reserved;
    };
    for (const Case &c : {Case{"grown", &CatalogKeyIndex::defaultHash, false}, Case{"reserved", &CatalogKeyIndex::defaultHash, true},
                          Case{"colliding", &sameHashForEveryKey, false}}) {
        SCOPED_TRACE(c.label);
        CatalogKeyIndex index(c.hasher);
        if (c.reserved)
            index.reserve(keys.size(), keys.join(QString()).size());
        expectSameAsAHash(index, keys);
    }
}

// A worker's run of keys gives back each entry's key, also an empty one, and tells the entries without
// one apart.
TEST(CatalogKeyRun, GivesBackEachEntrysKeyAndWhichHaveNone)
{
    const QStringList keys = {QString(), QStringLiteral("src:1:7"), QStringLiteral(""), QString(), QStringLiteral("name:1:télé"),
                              QStringLiteral("src:1:7"), QString()};
    CatalogKeyRun run;
    for (const QString &key : keys)
        run.append(key);
    ASSERT_EQ(run.size(), keys.size());
    EXPECT_EQ(run.keyed(), 4);
    for (qsizetype at = 0; at < keys.size(); ++at) {
        EXPECT_EQ(run.hasKey(at), !keys[at].isNull()) << at;
        if (run.hasKey(at))
            EXPECT_EQ(run.keyAt(at), keys[at]) << at;
    }
}

} // namespace
