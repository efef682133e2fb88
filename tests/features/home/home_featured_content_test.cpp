/*
 * Checks which title the home features as the database fills up. Each step adds a better candidate
 * and resolves again: first nothing, then a series, then a film from the history, and at last the
 * newest film of a visible category. The films of the history sit in the hidden category, so they
 * cannot win as the newest film.
 */
#include "features/home/data/home_featured_content.h"

#include "features/history/data/history_repository.h"

#include "features/history/history_catalog_fixture.h"

namespace {

class HomeFeaturedContentTest : public HistoryCatalogTest {
protected:
    std::optional<Channel> featured() { return ::waitFor(content.resolve(profileId, {QStringLiteral("Hidden")}, {})); }
    qint64 hiddenMovie(const QString &name, const QString &streamUrl)
    {
        MoviesCompanion movie = MoviesCompanion::insert(profileId, playlistId, name, streamUrl);
        movie.group = QStringLiteral("Hidden");
        return insert(movie);
    }
    // A smaller minutesAgo means a more recent row, and the most recent is tried first.
    void played(const QString &itemId, int minutesAgo)
    {
        PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profileId, QStringLiteral("MOVIE"), itemId, QStringLiteral("x"), 10);
        row.lastPlayedAt = QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC).addSecs(-60 * minutesAgo);
        insert(row);
    }

    // Declared before content, which is built from it; members are constructed in this order.
    HistoryRepository history{{*db, preferences, clock}};
    HomeFeaturedContent content{*db, history};
};

} // namespace

TEST_F(HomeFeaturedContentTest, CandidatesAreTriedInOrder)
{
    EXPECT_FALSE(featured().has_value());

    const qint64 dark = addSeries(QStringLiteral("Dark"));
    const std::optional<Channel> series = featured();
    ASSERT_TRUE(series.has_value());
    EXPECT_EQ(series->id, dark);
    EXPECT_EQ(series->itemType, QStringLiteral("SERIES"));
    // A series is handed over as a channel without a stream, marked by its type and this duration.
    EXPECT_EQ(series->duration, -2);
    EXPECT_TRUE(series->streamUrl.isEmpty());

    hiddenMovie(QStringLiteral("Replay"), QStringLiteral("http://vod.test/replay.mkv"));
    // Its stream address is a bare number, so the film cannot be played although its history row
    // finds it.
    const qint64 numbered = hiddenMovie(QStringLiteral("Numbered"), QStringLiteral("12345"));
    const qint64 heat = hiddenMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    // From newest to oldest: a timeshift address, a film named by its row id, and one named by its
    // address behind "url:". The first two are passed over, which leaves Heat.
    played(QStringLiteral("http://vod.test/timeshift/u/p/60/2026-05-01/replay.mkv"), 1);
    played(QString::number(numbered), 2);
    played(QStringLiteral("url:http://vod.test/heat.mkv"), 3);
    EXPECT_EQ(featured()->id, heat) << "a catch-up row and an unplayable movie are passed over";

    const qint64 newest = addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"));
    EXPECT_EQ(featured()->id, newest);
}
