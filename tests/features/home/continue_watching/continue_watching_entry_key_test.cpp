// What a removal dialog of continue watching carries finds the entry it named after a refresh gave its
// rows new ids, and never another title that only shares a name or an address with it.
#include "features/home/domain/continue_watching/continue_watching_entry_key.h"

#include <gtest/gtest.h>

namespace {

// One row number feeds the channel id, the episode id, the address and the history id, so
// episodeCard(4, "2316", 40) and episodeCard(9, "2316", 90) agree just on type, name and TMDB id.
HistoryItem episodeCard(qint64 seriesId, const QString &tmdbId, qint64 episodeId)
{
    HistoryItem card;
    card.channel.itemType = QStringLiteral("EPISODE");
    card.channel.name = QStringLiteral("The Office");
    card.channel.seriesId = seriesId;
    card.channel.episodeId = episodeId;
    card.channel.id = episodeId;
    card.channel.tmdbId = tmdbId;
    card.channel.streamUrl = QStringLiteral("http://tv.test/series/%1.mkv").arg(episodeId);
    card.historyItemIds = {QString::number(episodeId)};
    return card;
}

// The channel id is not set here, so two films made with one address differ in their TMDB id
// alone.
HistoryItem filmCard(const QString &tmdbId, const QString &address)
{
    HistoryItem card;
    card.channel.itemType = QStringLiteral("MOVIE");
    card.channel.name = QStringLiteral("Heat");
    card.channel.tmdbId = tmdbId;
    card.channel.streamUrl = address;
    card.historyItemIds = {QStringLiteral("url:") + address};
    return card;
}

} // namespace

TEST(ContinueWatchingEntryKey, AKeyNamesItsEntryAcrossARefreshAndNoOtherTitleOfTheSameName)
{
    const HistoryItem american = episodeCard(4, QStringLiteral("2316"), 40);
    const QString key = continueWatchingEntryKey(american);
    // The second case changes both row ids and keeps TMDB id 2316, and must still match. The third
    // keeps the name and changes the TMDB id to 2318, and must not.
    const struct {
        const char *what;
        HistoryItem card;
        bool named;
    } cases[] = {
        {"the entry itself", american, true},
        {"the entry after a refresh gave its series and episode new row ids", episodeCard(9, QStringLiteral("2316"), 90), true},
        {"another series of the same name", episodeCard(5, QStringLiteral("2318"), 50), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(continueWatchingEntryNamed(c.card, key), c.named) << c.what;

    // Both film checks use the same name and address. With 949 on both sides the key matches, and
    // with 10000 it must not, so a shared address cannot outweigh differing TMDB ids.
    const QString film = continueWatchingEntryKey(filmCard(QStringLiteral("949"), QStringLiteral("http://vod.test/heat.mkv")));
    EXPECT_TRUE(continueWatchingEntryNamed(filmCard(QStringLiteral("949"), QStringLiteral("http://vod.test/heat.mkv")), film));
    EXPECT_FALSE(continueWatchingEntryNamed(filmCard(QStringLiteral("10000"), QStringLiteral("http://vod.test/heat.mkv")), film))
        << "another film at the address a source gave it";
}
