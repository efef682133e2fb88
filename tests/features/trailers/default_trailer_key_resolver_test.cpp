/*
 * Checks which trailer key a target resolves to and how targets compare. The resolver gets a
 * scripted lookup that notes each movie id it is asked for, so the table can check both the
 * answers and which targets reached the lookup.
 */
#include "features/trailers/data/default_trailer_key_resolver.h"

#include "task_wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(DefaultTrailerKeyResolver, SeriesGiveTheirOwnKeyAndMoviesAskTheLookup)
{
    QList<qint64> asked;
    DefaultTrailerKeyResolver resolver([&](qint64 movieId) -> QCoro::Task<std::optional<QString>> {
        asked.append(movieId);
        if (movieId == 13)
            throw std::runtime_error("lookup failed");
        // Movie 7 has a padded key that must come back as "key7"; another id such as 8 gets only
        // spaces, which count as no key.
        co_return movieId == 7 ? std::optional<QString>(QStringLiteral(" key7 ")) : std::optional<QString>(QStringLiteral("  "));
    });

    const struct {
        TrailerTarget target;
        std::optional<QString> key;
    } cases[] = {
        {SeriesTrailerTarget{4, QStringLiteral("  s4key ")}, QStringLiteral("s4key")},
        {SeriesTrailerTarget{4, QStringLiteral("   ")}, std::nullopt},
        {SeriesTrailerTarget{4, std::nullopt}, std::nullopt},
        {MovieTrailerTarget{7}, QStringLiteral("key7")},
        {MovieTrailerTarget{8}, std::nullopt},
        {MovieTrailerTarget{0}, std::nullopt},
        {MovieTrailerTarget{-3}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(::waitFor(resolver.resolveKey(c.target)), c.key);
    // The ids 0 and -3 and the series targets never reach the lookup. This is checked before movie
    // 13 is asked, which would add a third entry.
    EXPECT_EQ(asked, (QList<qint64>{7, 8}));
    EXPECT_THROW(::waitFor(resolver.resolveKey(MovieTrailerTarget{13})), std::runtime_error);
}

TEST(TrailerTarget, ComparesByKindAndValue)
{
    EXPECT_EQ(TrailerTarget(MovieTrailerTarget{3}), TrailerTarget(MovieTrailerTarget{3}));
    // The same number under another kind is another target.
    EXPECT_NE(TrailerTarget(MovieTrailerTarget{3}), TrailerTarget(SeriesTrailerTarget{3, std::nullopt}));
    EXPECT_NE(TrailerTarget(SeriesTrailerTarget{3, QStringLiteral("a")}), TrailerTarget(SeriesTrailerTarget{3, QStringLiteral("b")}));
    // Equal targets must hash alike, or a hash container would miss an entry it holds.
    EXPECT_EQ(qHash(TrailerTarget(SeriesTrailerTarget{3, QStringLiteral("a")})), qHash(TrailerTarget(SeriesTrailerTarget{3, QStringLiteral("a")})));
}
