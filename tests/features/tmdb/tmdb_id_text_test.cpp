/*
 * Pins down the two helpers that keep title matching from wasting searches: reading a TMDB id out
 * of stored text, and remembering titles that recently found nothing. Ids come from plain numbers,
 * links and tagged text, while match keys reduce a title to a form that its variants share.
 * Failures are kept per key, with a time limit and a size limit, and a fake clock moves time so
 * that both can be reached at once.
 */
#include "features/tmdb/data/tmdb_id_text.h"
#include "features/tmdb/data/tmdb_negative_matches.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(TmdbIdText, ReadsTheIdsThatProvidersAndLinksHold)
{
    // Zero and negative numbers are not ids. Digits glued to letters are refused, as in 603abc,
    // yet a whole hexadecimal number is read: 0x25B is 2*256 + 5*16 + 11 = 603.
    const struct {
        std::optional<QString> stored;
        std::optional<qint64> id;
    } cases[] = {
        {QStringLiteral(" 603 "), 603},
        {QStringLiteral("7"), 7},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("-5"), std::nullopt},
        {QStringLiteral("N/A"), std::nullopt},
        {QStringLiteral("null"), std::nullopt},
        {QStringLiteral("None"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {std::nullopt, std::nullopt},
        {QStringLiteral("tt0133093"), std::nullopt},
        {QStringLiteral("https://www.imdb.com/title/tt0133093/"), std::nullopt},
        {QStringLiteral("https://www.themoviedb.org/movie/603-the-matrix"), 603},
        {QStringLiteral("https://www.themoviedb.org/tv/1396"), 1396},
        {QStringLiteral("id=603&x=1"), 603},
        {QStringLiteral("tmdb:550"), 550},
        {QStringLiteral("#603#"), 603},
        {QStringLiteral("abc 603"), std::nullopt},
        {QStringLiteral("603abc"), std::nullopt},
        {QStringLiteral("00"), std::nullopt},
        {QStringLiteral("0x25B"), 603},
        {QStringLiteral("-0x25B"), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(TmdbIdText::parse(c.stored), c.id);
    }
}

TEST(TmdbIdText, TitlesThatDifferInNotesPunctuationOrCaseShareTheirMatchKey)
{
    const QString key = TmdbIdText::matchKey(QStringLiteral("Le Film"));
    EXPECT_EQ(key, QStringLiteral("le film"));
    for (const char *same : {"LE FILM", "  Le   Film [VIP] ", "Le Film (2019)", "Le-Film!", "{HD} le film"})
        EXPECT_EQ(TmdbIdText::matchKey(QString::fromUtf8(same)), key) << same;
    // A letter outside plain a to z becomes a space, so an accented title and its unaccented
    // spelling have different keys.
    EXPECT_EQ(TmdbIdText::matchKey(QStringLiteral("Amélie")), QStringLiteral("am lie"));
}

TEST(TmdbNegativeMatches, RemembersAFailureForTwelveHoursAndKeepsTheNewest400)
{
    FakeClock clock;
    TmdbNegativeMatches failures(clock);
    failures.store(QStringLiteral("le film"));
    // An empty key is ignored, which is why the size stays at 1.
    failures.store(QString());
    EXPECT_EQ(failures.size(), 1);
    clock.advance(std::chrono::hours(11) + 59min);
    EXPECT_TRUE(failures.contains(QStringLiteral("le film")));
    // This brings the age to exactly 12 hours, and the entry is already expired at that point.
    clock.advance(1min);
    EXPECT_FALSE(failures.contains(QStringLiteral("le film")));
    EXPECT_EQ(failures.size(), 0) << "an expired failure is forgotten when asked for";

    // One more than the limit. The clock moves a second per entry so that their ages differ and
    // the oldest, title 0, is the one dropped; 401 seconds are far too short for any to expire.
    for (int i = 0; i < 401; ++i) {
        failures.store(QStringLiteral("title %1").arg(i));
        clock.advance(1s);
    }
    EXPECT_EQ(failures.size(), 400);
    EXPECT_FALSE(failures.contains(QStringLiteral("title 0")));
    EXPECT_TRUE(failures.contains(QStringLiteral("title 1")));
}

} // namespace
