// Smart grouping of raw category names and the digest of hidden names.
#include "features/categories/domain/hidden_categories_digest.h"
#include "features/categories/domain/merged_categories.h"

#include <QCryptographicHash>
#include <QSet>

#include <gtest/gtest.h>

// Pins how mergeCategories folds raw category names into shown groups and how
// hiddenCategoriesDigest turns a set of names into a short text. With the flag false, groups
// repeats the input, duplicates included. With it true, names that share a key become one group,
// and rawsFor, queryGroupsFor and orderedRawGroups lead from the shown groups back to the raw
// names.
TEST(CategoryMerging, WithoutSmartGroupingEveryNameStaysItsOwnGroup)
{
    const MergedCategories merged = mergeCategories({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")}, false);
    EXPECT_EQ(merged.groups, (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(merged.rawsFor(QStringLiteral("B")), QStringList{QStringLiteral("B")});
    EXPECT_EQ(merged.orderedRawGroups(), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(mergeCategories({}, true).groups.isEmpty());
}

TEST(CategoryMerging, NamesOfOneKeyShowAsOneGroupAndAreAllQueried)
{
    const MergedCategories merged =
        mergeCategories({QStringLiteral("FR| SPORT HD"), QStringLiteral("SPORT FHD"), QStringLiteral("Cinema"), QStringLiteral("Sport HD")}, true);
    // Keys respect case: "FR| SPORT HD" and "SPORT FHD" both give SPORT, while "Sport HD" stays
    // apart as Sport. Each group stands where its first raw name stood.
    EXPECT_EQ(merged.groups, (QStringList{QStringLiteral("SPORT"), QStringLiteral("Cinema"), QStringLiteral("Sport")}));
    EXPECT_EQ(merged.rawsFor(QStringLiteral("SPORT")), (QStringList{QStringLiteral("FR| SPORT HD"), QStringLiteral("SPORT FHD")}));
    EXPECT_EQ(merged.orderedRawGroups(),
              (QStringList{QStringLiteral("FR| SPORT HD"), QStringLiteral("SPORT FHD"), QStringLiteral("Cinema"), QStringLiteral("Sport HD")}));
    const QStringList query = merged.queryGroupsFor(QStringLiteral("SPORT"));
    EXPECT_EQ(query.first(), QStringLiteral("SPORT"));
    EXPECT_TRUE(query.contains(QStringLiteral("FR| SPORT HD")));
    EXPECT_TRUE(query.contains(QStringLiteral("SPORT FHD")));
    EXPECT_EQ(QSet<QString>(query.begin(), query.end()).size(), query.size());
    EXPECT_FALSE(query.contains(QString()));
}

TEST(CategoryMerging, BlankNamesKeepThemselvesAndQueryNothing)
{
    const MergedCategories merged = mergeCategories({QStringLiteral("   ")}, true);
    EXPECT_EQ(merged.groups, QStringList{QStringLiteral("   ")});
    EXPECT_TRUE(merged.queryGroupsFor(QStringLiteral("   ")).isEmpty());
    // A group the merge does not know answers with its own name instead of an empty list.
    EXPECT_EQ(merged.rawsFor(QStringLiteral("Unknown")), QStringList{QStringLiteral("Unknown")});
}

TEST(HiddenCategoriesDigest, DependsOnlyOnTheSetOfTrimmedNames)
{
    EXPECT_EQ(hiddenCategoriesDigest({}), QStringLiteral("v1-e3b0c44298fc1c149afbf4c8996fb924"));
    const QString digest = hiddenCategoriesDigest({QStringLiteral(" Sport"), QStringLiteral("Cinema")});
    // The no-break space is trimmed, so Sport counts once, and the name holding only a byte order
    // mark drops out: both calls digest Cinema and Sport.
    EXPECT_EQ(digest, hiddenCategoriesDigest({QStringLiteral("Cinema"), QStringLiteral("Sport"), QStringLiteral("Sport\u00a0"), QStringLiteral("\ufeff")}));
    // The trimmed names are sorted and joined by line feeds; 32 of the 64 hex digits remain, so
    // with v1- the length is 35.
    const QByteArray hash = QCryptographicHash::hash("Cinema\nSport", QCryptographicHash::Sha256).toHex().left(32);
    EXPECT_EQ(digest, QStringLiteral("v1-") + QString::fromLatin1(hash));
    EXPECT_EQ(digest.size(), 35);
}
