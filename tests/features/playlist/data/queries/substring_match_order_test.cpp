#include "features/playlist/data/queries/title_text_candidates.h"

#include "features/playlist/data/queries/catalog_fixture.h"

namespace {

// The order the database gives the same matches: its LOWER, LIKE and LENGTH are what the substring path
// sorts by.
QList<qint64> databaseOrder(AppDatabase &db, qint64 profileId, const QString &normalized)
{
    auto job = [=](DbSession &s) {
        QList<qint64> ids;
        const SqlParams params{profileId, QStringLiteral("%") + normalized + QStringLiteral("%"), normalized,
                               normalized + QStringLiteral("%"), QStringLiteral("% ") + normalized + QStringLiteral("%")};
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM movies WHERE profile_id = ? AND name LIKE ? ORDER BY CASE "
                                                        "WHEN LOWER(name) = ? THEN 0 WHEN LOWER(name) LIKE ? THEN 1 WHEN LOWER(name) "
                                                        "LIKE ? THEN 2 ELSE 3 END, LENGTH(name), id"),
                                         params))
            ids.append(row.at(0).integer());
        return ids;
    };
    return ::waitFor(db.read(std::move(job)));
}

QList<qint64> idsOf(const std::vector<Movie> &rows)
{
    QList<qint64> ids;
    for (const Movie &row : rows)
        ids.append(row.id);
    return ids;
}

class SubstringMatchOrderTest : public CatalogTest {};

} // namespace

TEST_F(SubstringMatchOrderTest, MatchesComeInTheOrderOfTheDatabasesComparisons)
{
    const qint64 source = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u"));
    // Case, words, characters outside ASCII (which LOWER and LIKE leave as they are), a character beyond
    // the basic plane (one character, two code units) and names of equal length.
    for (const char *name : {"Knight Rider", "night", "\U0001F319 night", "The Night Of", "NIGHT", "Nightmare", "İnight", "Night\u00a0Owl",
                             "Ñight night", "a night", "A NIGHT", "night \U0001F319", "Knightly", "The Night", "Night"})
        movie(source, {.name = name});
    MovieTextCandidates candidates(*db, TitleSearchTable::movies());
    const TitleSearchFilter filter{.profileId = profileId};
    const QList<qint64> expected = databaseOrder(*db, profileId, QStringLiteral("night"));
    ASSERT_EQ(expected.size(), 15);
    EXPECT_EQ(idsOf(wait(candidates.fromLike(filter, QStringLiteral("Night"), std::nullopt))), expected);
    EXPECT_EQ(idsOf(wait(candidates.fromLike(filter, QStringLiteral("night"), 4))), expected.first(4));
}
