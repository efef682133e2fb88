/*
 * Checks the smaller value types: programmes, users, playlists, film and series data, and
 * categories. Programme state depends on the time, which a FakeClock supplies, so the tests can
 * stand exactly on a start or end. The other types are checked for strict JSON reading, for the
 * keys they write, and for equality and text that show each changed field. Absent values stay
 * distinct from empty ones throughout.
 */
#include "core/errors/app_exception.h"
#include "core/models/category_info.h"
#include "core/models/playlist.h"
#include "core/models/program.h"
#include "core/models/tmdb_metadata.h"
#include "core/models/user.h"

#include "fake_clock.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// One hour, or 3600 seconds, so each quarter of an hour is 25 percent.
Program tenToEleven()
{
    Program program;
    program.start = QDateTime(QDate(2026, 1, 15), QTime(10, 0));
    program.end = QDateTime(QDate(2026, 1, 15), QTime(11, 0));
    return program;
}

} // namespace

TEST(Program, ProgressCountsWholeSecondsAndClamps)
{
    const Program program = tenToEleven();
    FakeClock clock(program.start.addSecs(-1));
    EXPECT_EQ(program.progressPercentage(clock), 0.0);
    EXPECT_TRUE(program.isFuture(clock));

    clock.setNow(program.start);
    EXPECT_FALSE(program.isFuture(clock));
    // At the exact start the programme is neither future nor playing, because both comparisons are
    // strict.
    EXPECT_FALSE(program.isNowPlaying(clock));
    EXPECT_EQ(program.progressPercentage(clock), 0.0);

    // 15 minutes and 999 ms count as 900 whole seconds, and 900 of 3600 is exactly 25 percent;
    // with the milliseconds counted the result would be slightly higher.
    clock.setNow(program.start.addMSecs(15 * 60 * 1000 + 999));
    EXPECT_DOUBLE_EQ(program.progressPercentage(clock), 25.0);
    EXPECT_TRUE(program.isNowPlaying(clock));

    clock.setNow(program.start.addSecs(30 * 60));
    EXPECT_DOUBLE_EQ(program.progressPercentage(clock), 50.0);

    clock.setNow(program.end);
    // At the exact end it is not past yet, although its progress is already 100.
    EXPECT_FALSE(program.isPast(clock));
    EXPECT_EQ(program.progressPercentage(clock), 100.0);

    clock.setNow(program.end.addSecs(1));
    EXPECT_TRUE(program.isPast(clock));
    EXPECT_EQ(program.progressPercentage(clock), 100.0);
}

// The start is 11:00 and the end 10:00, so the length is -3600 seconds. Plain division would turn
// the answers round: at 11:01 it gives 60 / -3600, which clamps to 0, and at 09:59 it gives -3660
// / -3600, which clamps to 100. The expected values are 100 and 0, so such a programme needs a
// case of its own.
TEST(Program, BackwardsProgrammeIsFullOnlyAfterItsEnd)
{
    Program backwards = tenToEleven();
    std::swap(backwards.start, backwards.end);
    FakeClock clock(backwards.start.addSecs(60));
    EXPECT_EQ(backwards.progressPercentage(clock), 100.0);
    clock.setNow(backwards.end.addSecs(-60));
    EXPECT_EQ(backwards.progressPercentage(clock), 0.0);
}

TEST(User, JsonRoundTripAndStrictReading)
{
    const User user = User::fromJson(json(R"({"id": "u1", "email": "a@b.c", "createdAt": "2024-01-02T03:04:05.000Z"})"));
    EXPECT_EQ(User::fromJson(user.toJson()), user);
    EXPECT_EQ(qHash(user), qHash(User::fromJson(user.toJson())));
    EXPECT_TRUE(user.toString().startsWith("User(id: u1, email: a@b.c, createdAt: "));
    // createdAt is required for a user, and a numeric id is refused, not turned into text.
    EXPECT_THROW(User::fromJson(json(R"({"id": "u1", "email": "a@b.c"})")), ParseException);
    EXPECT_THROW(User::fromJson(json(R"({"id": 1, "email": "a@b.c", "createdAt": "2024-01-02"})")), ParseException);
}

TEST(Playlist, JsonHasTheThirteenKeysAndNullsForAbsentValues)
{
    Playlist playlist;
    playlist.id = 4;
    playlist.name = "Home";
    playlist.url = "http://portal";
    playlist.type = "XTREAM";
    playlist.username = "me";
    const QJsonObject written = playlist.toJson();
    // Absent values keep their keys and are written as null, so the count does not depend on what
    // is filled in.
    EXPECT_EQ(written.keys().size(), 13);
    EXPECT_TRUE(written.value("backendId").isNull());
    EXPECT_EQ(written.value("username").toString(), "me");
    EXPECT_TRUE(playlist.isXtream());
    Playlist other = playlist;
    EXPECT_EQ(other, playlist);
    other.password = "secret";
    EXPECT_NE(other, playlist);
}

TEST(TmdbSearchResult, MediaTypeTitleAndDateFollowTheHitsKeys)
{
    // No media_type is given, so the first_air_date key makes it a series and also supplies the
    // release date.
    const TmdbSearchResult tvByDate =
        TmdbSearchResult::fromJson(json(R"({"id": 5, "title": "Dark", "first_air_date": "2017-12-01"})"));
    EXPECT_EQ(tvByDate.mediaType, "tv");
    EXPECT_EQ(tvByDate.title, "Dark");
    EXPECT_EQ(tvByDate.releaseDate, "2017-12-01");

    const TmdbSearchResult untitled = TmdbSearchResult::fromJson(json(R"({"id": 6, "vote_average": 7})"));
    // With neither a type nor an air date the hit counts as a film.
    EXPECT_EQ(untitled.mediaType, "movie");
    EXPECT_TRUE(untitled.title.isEmpty());
    // A missing title becomes an empty string and not a null one, whereas the missing release date
    // above the loop stays null.
    EXPECT_FALSE(untitled.title.isNull());
    EXPECT_EQ(untitled.voteAverage, 7.0);
    EXPECT_TRUE(untitled.releaseDate.isNull());

    const TmdbSearchResult movie = TmdbSearchResult::fromJson(
        json(R"({"id": 7, "media_type": "movie", "name": "N", "title": "T", "release_date": "2001-04-25"})"));
    // When both are present, title wins over name.
    EXPECT_EQ(movie.title, "T");
    EXPECT_EQ(movie.releaseDate, "2001-04-25");

    // The id has to be a whole number: 5.5 is refused, not cut to 5. A media_type of the wrong
    // type is an error too, not a reason to guess one.
    for (const char *bad : {R"({"title": "x"})", R"({"id": "5"})", R"({"id": 5.5})", R"({"id": 5, "media_type": 2})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TmdbSearchResult::fromJson(json(bad)), ParseException);
    }

    TmdbSearchResult scored = movie;
    // The score is not part of the hit's JSON here but is set afterwards, and it counts for
    // equality.
    scored.matchScore = 0.9;
    EXPECT_NE(scored, movie);
    EXPECT_TRUE(scored.toString().endsWith("popularity: null, matchScore: 0.9)"));
}

TEST(TmdbMetadata, JsonAndTextForm)
{
    TmdbMetadata metadata;
    metadata.tmdbId = 603;
    metadata.mediaType = "movie";
    metadata.title = "The Matrix";
    metadata.voteAverage = 8.0;
    const QJsonObject written = metadata.toJson();
    EXPECT_EQ(written.keys().size(), 13);
    EXPECT_TRUE(written.value("genreIds").isNull());
    // A whole-numbered rating is printed with its decimal, 8.0 and not 8.
    EXPECT_TRUE(metadata.toString().contains("voteAverage: 8.0, voteCount: null"));
    TmdbMetadata withGenres = metadata;
    // The genre list is optional, and an absent one is written as null, not as an empty list.
    withGenres.genreIds = QList<qint64>{28, 878};
    EXPECT_NE(withGenres, metadata);
    EXPECT_TRUE(withGenres.toString().contains("genreIds: [28, 878]"));
}

TEST(CategoryInfo, ValueEqualityAndTextForm)
{
    // The placeholder name is ordinary text, so an unnamed category equals one really called
    // "Unknown" with the same id.
    const CategoryInfo unnamed{3, CategoryInfo::kUnnamed()};
    EXPECT_EQ(unnamed.toString(), "CategoryInfo(id: 3, name: Unknown)");
    EXPECT_EQ(unnamed, (CategoryInfo{3, "Unknown"}));
    EXPECT_NE(unnamed, (CategoryInfo{4, "Unknown"}));
    EXPECT_EQ(qHash(unnamed), qHash(CategoryInfo{3, "Unknown"}));
}
