// The titles listed before a page are read once each as the list grows page by page, and again from
// the start once the list changed in place (a card replaced by a fresher copy, a refresh).
#include "features/media_tab/joined_titles.h"

#include <gtest/gtest.h>

namespace {

struct Card {
    QString identity;
};

} // namespace

TEST(JoinedTitlesTest, TheCardsBeforeAPageAreReadOnceEachUntilTheListChangesInPlace)
{
    int reads = 0;
    const auto identityOf = [&reads](const Card &card) {
        ++reads;
        return card.identity.isEmpty() ? std::nullopt : std::optional<QString>(card.identity);
    };
    ListedTitleIdentities listed;
    QList<Card> shown = joinedTitles(QSet<QString>(), QList<Card>{{"tmdb:1"}, {"tmdb:1"}, {""}, {""}}, identityOf);
    ASSERT_EQ(shown.size(), 3) << "a title twice on one page is one card; cards without an identity stay";
    reads = 0;
    shown.append(joinedTitles(listed.of(shown, 0, identityOf), QList<Card>{{"tmdb:1"}, {"tmdb:2"}}, identityOf));
    shown.append(joinedTitles(listed.of(shown, 0, identityOf), QList<Card>{{"tmdb:2"}, {"tmdb:3"}}, identityOf));
    EXPECT_EQ(shown.size(), 5);
    EXPECT_EQ(reads, 3 + 1 + 2 + 2) << "each card listed before is read once, besides each page's own";

    shown[0].identity = QStringLiteral("tmdb:9");
    const QSet<QString> after = listed.of(shown, 1, identityOf);
    EXPECT_TRUE(after.contains(QStringLiteral("tmdb:9")));
    EXPECT_FALSE(after.contains(QStringLiteral("tmdb:1")));
    EXPECT_EQ(after.size(), 3);
}
