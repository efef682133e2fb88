/*
 * Checks the title search against the database itself and then against its own writes. The first
 * test runs the candidate lookup and a plain LIKE query with the same profile and hidden group, so
 * the two id lists can be compared directly. The second goes through the repository: it changes
 * the tables by insert, SQL update, SQL delete and cascade, and searches after the changes. Both
 * tests hang their films on the source that the fixture's constructor adds.
 */
#include "features/playlist/data/queries/title_text_candidates.h"

#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "features/playlist/data/queries/catalog_fixture.h"

#include <algorithm>

namespace {

class TitleNameIndexTest : public CatalogTest {
protected:
    TitleNameIndexTest() { source = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u")); }

    // The ids the database's own LIKE finds for every word, in the filter's rows.
    QList<qint64> likeIds(qint64 profile, const QStringList &words, const QString &hiddenGroup)
    {
        // The job copies the words and the group, because it is handed over to the database and
        // must not lean on the caller's references.
        auto job = [=](DbSession &s) {
            SqlParams params{profile, hiddenGroup};
            // Values are bound by position: profile, hidden group, then one pattern per word in
            // the order the clauses are added. Two words give two LIKE clauses and four values.
            QString sql = QStringLiteral("SELECT id FROM movies WHERE profile_id = ? AND \"group\" <> ?");
            for (const QString &word : words) {
                sql += QStringLiteral(" AND name LIKE ?");
                params.push_back(QStringLiteral("%") + word + QStringLiteral("%"));
            }
            QList<qint64> ids;
            for (const SqlRow &row : s.query(sql + QStringLiteral(" ORDER BY id"), params))
                ids.append(row.at(0).integer());
            return ids;
        };
        return ::waitFor(db->read(std::move(job)));
    }

    static QList<qint64> idsOf(const std::vector<Movie> &rows)
    {
        QList<qint64> ids;
        for (const Movie &row : rows)
            ids.append(row.id);
        return ids;
    }

    // Sorted by name, so the expectations do not depend on the order in which the repository
    // returns rows.
    QStringList movieNames(const QString &text)
    {
        QStringList names = namesOf(wait(repository->getMovieItemsPaginated({.limit = -1, .profileId = profileId, .search = text})));
        names.sort();
        return names;
    }

    qint64 source = 0;
};

} // namespace

// The name with a NUL is built with an explicit length of 9 (5 letters, the NUL, 3 letters);
// without it the string would end at the NUL.
TEST_F(TitleNameIndexTest, SubstringCandidatesAreWhatTheDatabasesLikeFinds)
{
    // Case, letters outside ASCII (which LIKE compares as they are), a character beyond the basic plane, a
    // name cut by a NUL (LIKE reads up to it), a hidden group and another profile's rows.
    for (const QString &name : {QStringLiteral("Knight Rider"), QStringLiteral("NIGHT OWL"), QStringLiteral("\U0001F319 Night Owl"),
                                QStringLiteral("İnight"), QStringLiteral("Ñight"), QStringLiteral("Owl Night"), QStringLiteral("Nightowl"),
                                QString::fromUtf16(u"Night\0Owl", 9), QStringLiteral("Éowl"), QStringLiteral("owl 2 night")})
        movie(source, {.name = name});
    // It matches both words, so just the group filter can keep it out of either list.
    movie(source, {.name = "Night Owl", .group = "Hidden"});
    const qint64 other = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("p2"), QStringLiteral("Other"))); }));
    ::waitFor(db->write([other](DbSession &s) {
        const qint64 elsewhere = s.insert(PlaylistsCompanion::insert(other, QStringLiteral("B"), QStringLiteral("http://b.test/list.m3u"), QStringLiteral("M3U")));
        s.insert(MoviesCompanion::insert(other, elsewhere, QStringLiteral("Night Owl"), QStringLiteral("http://b.test/owl.mkv")));
    }));

    MovieTextCandidates candidates(*db, TitleSearchTable::movies());
    const TitleSearchFilter filter{.profileId = profileId, .hiddenGroups = {QStringLiteral("Hidden")}};
    // Each search text stands beside the words the LIKE query gets. Words match in any order, so
    // "night owl" must also find "Owl Night", while "zebra" covers the empty result.
    const std::pair<const char *, QStringList> cases[] = {
        {"Night", {"night"}}, {"night owl", {"night", "owl"}}, {"OWL", {"owl"}}, {"owl night", {"owl", "night"}}, {"ight", {"ight"}},
        {"zebra", {"zebra"}},
    };
    for (const auto &[text, words] : cases) {
        const QList<qint64> found = idsOf(wait(candidates.fromLike(filter, QString::fromUtf8(text), std::nullopt)));
        // The unsorted list is kept, because the limited search below must return its first
        // entries in that same order; the copy is sorted to match the query's ORDER BY id.
        QList<qint64> sorted = found;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, likeIds(profileId, words, QStringLiteral("Hidden"))) << text;
        // The minimum guards the short cases: for "zebra" the expected list is the first 0 of 0
        // ids, as first() may not ask for more than there is.
        EXPECT_EQ(idsOf(wait(candidates.fromLike(filter, QString::fromUtf8(text), 2))), found.first(std::min<qsizetype>(2, found.size()))) << text;
    }
}

TEST_F(TitleNameIndexTest, EveryWriteToTheTableReachesTheNextSearch)
{
    const qint64 renamed = movie(source, {.name = "Ocean Drive"});
    const qint64 removed = movie(source, {.name = "Ocean Blue"});
    movie(source, {.name = "Ocean"});
    EXPECT_EQ(movieNames(QStringLiteral("ocean")), (QStringList{"Ocean", "Ocean Blue", "Ocean Drive"}));

    movie(source, {.name = "Oceania"});
    // The update and the delete are plain SQL, so no repository method is called that could tell
    // the search about them.
    execute(QStringLiteral("UPDATE movies SET name = 'Desert Drive' WHERE id = ?"), {renamed});
    execute(QStringLiteral("DELETE FROM movies WHERE id = ?"), {removed});
    // "Oceania" came after the first search and matches as part of a longer word; the renamed film
    // must have left this result and appear under "desert".
    EXPECT_EQ(movieNames(QStringLiteral("ocean")), (QStringList{"Ocean", "Oceania"}));
    EXPECT_EQ(movieNames(QStringLiteral("desert")), QStringList{"Desert Drive"});

    // Removing the source removes its films through the cascade.
    execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {source});
    EXPECT_TRUE(movieNames(QStringLiteral("ocean")).isEmpty());

    // Series keep their own names.
    const qint64 shows = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://c.test/list.m3u"));
    // The first source is gone by now, so the series needs one of its own.
    series(shows, {.name = "Oceans Apart"});
    const auto seriesNames = [this] {
        return namesOf(wait(repository->seriesRepository().getSeriesPaginated({.limit = -1, .profileId = profileId, .search = "ocean"})));
    };
    // Searching before the second insert matters: the count of 2 below then proves that a write
    // made after a search is seen by the next one.
    EXPECT_EQ(seriesNames(), QStringList{"Oceans Apart"});
    series(shows, {.name = "Ocean Girl"});
    EXPECT_EQ(seriesNames().size(), 2);
}
