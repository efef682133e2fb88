/*
 * Checks how history entries shrink to one card per film or series. Films go through two steps:
 * `shareTmdbKeysByTitle` lends a TMDB key to records of the same title, then
 * `collapseContinueWatchingMovies` merges records that share a key. `finishContinueWatching` takes
 * ready items, keeps one episode per series and applies the limit. Times are all counted back from
 * one fixed moment, so the results do not depend on the day of the run.
 */
#include "features/home/domain/continue_watching/continue_watching_dedup.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC);

// Short form of a film's history row. The defaults describe an unfinished film left halfway just
// now, so a case spells out only what matters to it.
struct Record {
    qint64 id = 0;
    QString url;
    QString tmdbId;
    QString title;
    qint64 minutesAgo = 0;
    bool watched = false;
    double progress = 0.5;
};

// One movie history record as the loader hands it over: its keys from its channel and its title.
ContinueWatchingMovieCandidate candidate(const Record &r)
{
    HistoryItem item;
    item.channel.id = r.id;
    item.channel.name = r.title;
    item.channel.streamUrl = r.url;
    item.channel.tmdbId = r.tmdbId;
    item.channel.itemType = QStringLiteral("MOVIE");
    // A positive id stands for a film of a local source; zero or a negative id gives the group of
    // a catalogue entry.
    item.channel.group = r.id > 0 ? QStringLiteral("Films") : QStringLiteral("On demand");
    item.progress = r.progress;
    // A larger `minutesAgo` means an older play: 30 is before 5.
    item.lastPlayedAt = kNow.addSecs(-60 * r.minutesAgo);
    // The address doubles as the history id, so the ids on a merged card tell which records went
    // into it, and in what order.
    item.historyItemIds = {r.url};
    return {item, r.watched, continueWatchingMovieKeys(item.channel, std::nullopt, std::nullopt), continueWatchingTitleKeys({r.title})};
}

// The keys must be shared before the collapse, which needs them to see that two records are the
// same film.
QList<HistoryItem> cardsOf(const std::vector<Record> &records)
{
    std::vector<ContinueWatchingMovieCandidate> candidates;
    for (const Record &r : records)
        candidates.push_back(candidate(r));
    return collapseContinueWatchingMovies(shareTmdbKeysByTitle(std::move(candidates)));
}

// The row id comes from the time, so episodes played at different times get different ids: 10
// minutes ago gives 510.
HistoryItem episode(qint64 seriesId, const QString &label, qint64 minutesAgo, const QString &url)
{
    HistoryItem item;
    item.channel.id = 500 + minutesAgo;
    item.channel.name = QStringLiteral("Dark");
    item.channel.streamUrl = url;
    item.channel.group = label;
    item.channel.itemType = QStringLiteral("EPISODE");
    // With 0 the item stays without a series, and only its name can link it to one.
    if (seriesId > 0)
        item.channel.seriesId = seriesId;
    item.lastPlayedAt = kNow.addSecs(-60 * minutesAgo);
    return item;
}

} // namespace

TEST(ContinueWatchingDedup, CopiesOfOneFilmGiveOneCardUnlessAnyCopyWasFinishedLater)
{
    // `progress` and `ids` are compared only when exactly one card is expected; in the other cases
    // they are fillers.
    struct Case {
        const char *name;
        std::vector<Record> records;
        qsizetype cards;
        double progress;
        QStringList ids;
    };
    // In the first case the play 5 minutes ago beats the one 30 minutes ago, so its 0.6 is shown
    // and its id comes first. A finished copy removes the card only when it is strictly later: 5
    // against 30 minutes removes it, 5 against 5 does not. A title borrows a TMDB key only if it
    // leads to a single one, so ids 1 and 2 under one title leave three separate cards.
    const Case cases[] = {
        {"two sources sharing a TMDB id",
         {{1, "http://a.test/heat.mkv", "949", "Heat", 30, false, 0.2}, {2, "http://b.test/heat.mkv", "949", "Heat", 5, false, 0.6}},
         1, 0.6, {"http://b.test/heat.mkv", "http://a.test/heat.mkv"}},
        {"finished later from another source",
         {{1, "http://a.test/heat.mkv", "949", "Heat", 30}, {2, "http://b.test/heat.mkv", "949", "Heat", 5, true}}, 0, 0, {}},
        {"finished at the very time it was left",
         {{1, "http://a.test/heat.mkv", "949", "Heat", 5, false, 0.3}, {2, "http://b.test/heat.mkv", "949", "Heat", 5, true}},
         1, 0.3, {"http://a.test/heat.mkv"}},
        {"a title without a TMDB key joins the one TMDB key of that title",
         {{1, "http://a.test/heat.mkv", "949", "Heat Wave", 30}, {2, "http://b.test/hw.mkv", "", "Heat Wave", 5, false, 0.9}},
         1, 0.9, {"http://b.test/hw.mkv", "http://a.test/heat.mkv"}},
        {"a title of two TMDB ids lends neither",
         {{1, "http://a.test/1.mkv", "1", "Heat Wave", 30}, {2, "http://a.test/2.mkv", "2", "Heat Wave", 20}, {3, "http://b.test/3.mkv", "", "Heat Wave", 5}},
         3, 0.5, {}},
        {"a title key under three characters links nothing",
         {{1, "http://a.test/it.mkv", "346", "It", 30}, {2, "http://b.test/it.mkv", "", "It", 5}}, 2, 0.5, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<HistoryItem> cards = cardsOf(c.records);
        ASSERT_EQ(cards.size(), c.cards);
        if (c.cards == 1) {
            EXPECT_EQ(cards.front().progress, c.progress);
            EXPECT_EQ(cards.front().historyItemIds, c.ids);
        }
    }
}

// The merged card mixes two records. Progress and address come from the play 5 minutes ago, so
// playback resumes there, while row id, group, logo, TMDB id and rating come from local film 42.
TEST(ContinueWatchingDedup, AnUnresolvedCatalogueRecordBorrowsTheLocalFilmsIdentity)
{
    Record local{42, "http://a.test/heat.mkv", "949", "Heat", 60, false, 0.1};
    // Has a negative id and no TMDB id, so the shared title is what leads it to 949.
    Record catalogue{-7, "catalog-v2://stream/s1:9", "", "Heat", 5, false, 0.8};
    std::vector<ContinueWatchingMovieCandidate> candidates{candidate(local), candidate(catalogue)};
    // Set on the local record alone, so finding them on the card proves that they were carried
    // over.
    candidates[0].item.channel.logo = QStringLiteral("http://img.test/heat.jpg");
    candidates[0].item.channel.rating = 8.3;
    const QList<HistoryItem> cards = collapseContinueWatchingMovies(shareTmdbKeysByTitle(std::move(candidates)));
    ASSERT_EQ(cards.size(), 1);
    const HistoryItem &card = cards.front();
    EXPECT_EQ(card.progress, 0.8) << "the newer record's progress";
    EXPECT_EQ(card.channel.streamUrl, QStringLiteral("catalog-v2://stream/s1:9"));
    EXPECT_EQ(card.channel.id, 42);
    EXPECT_EQ(card.channel.group, QStringLiteral("Films"));
    EXPECT_EQ(card.channel.logo, QStringLiteral("http://img.test/heat.jpg"));
    EXPECT_EQ(card.channel.tmdbId, QStringLiteral("949"));
    EXPECT_EQ(card.channel.rating, 8.3);
}

// Covers three choices within one series: the higher season and episode label wins over the later
// play, two records of the same episode merge, and the later play decides when a label has no
// numbers.
TEST(ContinueWatchingDedup, ASeriesKeepsItsFurthestEpisodeAndItsNamelessCopiesGo)
{
    HistoryItem fromHistory = episode(12, QStringLiteral("S01E05"), 10, QStringLiteral("http://a.test/s01e05.mkv"));
    fromHistory.historyItemIds = {QStringLiteral("xcsid:105")};
    HistoryItem fromProgress = episode(12, QStringLiteral("S01E05"), 60, QStringLiteral("http://a.test/s01e05.mkv"));
    fromProgress.channel.episodeId = 105;
    fromProgress.channel.logo = QStringLiteral("http://img.test/dark.jpg");
    const HistoryItem furthest = episode(12, QStringLiteral("S02E01"), 24 * 60, QStringLiteral("http://a.test/s02e01.mkv"));
    // The latest play of all, 1 minute ago, but without a series id. It must not win by its time,
    // nor stand as a second card beside the series.
    const HistoryItem sameNameWithoutSeries = episode(0, QStringLiteral("Episode"), 1, QStringLiteral("http://b.test/x.mkv"));

    const QList<HistoryItem> cards = finishContinueWatching({fromHistory, furthest, fromProgress, sameNameWithoutSeries}, std::nullopt);
    ASSERT_EQ(cards.size(), 1) << "the nameless copy shares the series' name";
    EXPECT_EQ(cards.front().channel.group, QStringLiteral("S02E01")) << "played yesterday, yet further";

    // Both records are the same episode. The play 10 minutes ago supplies the time and the history
    // id; the one 60 minutes ago supplies the channel, as it has the episode id and a logo.
    const QList<HistoryItem> merged = finishContinueWatching({fromHistory, fromProgress}, std::nullopt);
    ASSERT_EQ(merged.size(), 1);
    EXPECT_EQ(merged.front().historyItemIds, QStringList{QStringLiteral("xcsid:105")});
    EXPECT_EQ(merged.front().channel.episodeId, 105) << "the better-described channel";
    EXPECT_EQ(merged.front().lastPlayedAt, fromHistory.lastPlayedAt);

    // The label "Episode" cannot be ranked against S02E01, so 2 minutes ago beats 1440 minutes
    // ago.
    const HistoryItem unlabelled = episode(12, QStringLiteral("Episode"), 2, QStringLiteral("http://a.test/other.mkv"));
    const QList<HistoryItem> laterWins = finishContinueWatching({furthest, unlabelled}, std::nullopt);
    ASSERT_EQ(laterWins.size(), 1);
    EXPECT_EQ(laterWins.front().channel.streamUrl, unlabelled.channel.streamUrl) << "without two labels, the later play";
}

TEST(ContinueWatchingDedup, TheLimitKeepsTheNewestCards)
{
    QList<HistoryItem> cards;
    // The list is built oldest first: id 1 was played 30 minutes ago, id 30 one minute ago. The
    // result therefore has to be sorted, not just cut.
    for (int i = 0; i < 30; ++i)
        cards.append(candidate({i + 1, QStringLiteral("http://a.test/%1.mkv").arg(i), {}, QStringLiteral("Film %1").arg(i), 30 - i}).item);
    // Of 30 cards the 24 newest stay, ids 30 down to 7; ids 6 to 1 are dropped.
    const QList<HistoryItem> limited = finishContinueWatching(cards, 24);
    ASSERT_EQ(limited.size(), 24);
    EXPECT_EQ(limited.front().channel.id, 30);
    EXPECT_EQ(limited.back().channel.id, 7);
    // A limit of 0 means no limit, so all 30 cards come back.
    EXPECT_EQ(finishContinueWatching(cards, 0).size(), 30);
}
