/*
 * Checks how a download becomes the label, episode label, tooltip and poster address of its card.
 * HomeDownloadedCard::of does the conversion, and tooltip() then joins the label and the episode
 * label with a comma, or gives the label alone when there is no episode label.
 */
#include "features/home/presentation/home_downloaded_card.h"

#include <gtest/gtest.h>

namespace {

DownloadItem download(const QString &title, std::optional<QString> series, std::optional<qint64> season,
                      std::optional<qint64> episode, std::optional<QString> poster = std::nullopt)
{
    DownloadItem item;
    // The optional is tested, not its text, so a series title of blanks still makes an episode.
    item.itemType = QString::fromLatin1(series ? DownloadItem::kEpisode : DownloadItem::kMovie);
    item.title = title;
    item.seriesTitle = std::move(series);
    item.seasonNumber = season;
    item.episodeNumber = episode;
    item.posterPath = std::move(poster);
    return item;
}

} // namespace

TEST(HomeDownloadedCard, LabelsFollowTheSeriesTitleAndBothEpisodeNumbers)
{
    // Numbers are padded to two digits but not cut: 2 and 7 give S02E07, while 120 stays E120.
    // Without an episode number the season is dropped as well. A blank series title falls back to
    // the download's own title and keeps the episode label.
    const struct {
        const char *name;
        DownloadItem item;
        QString label;
        std::optional<QString> episodeLabel;
        QString tooltip;
    } cases[] = {
        {"movie", download("Dune", std::nullopt, std::nullopt, std::nullopt), "Dune", std::nullopt, "Dune"},
        {"episode", download("Pilot", QStringLiteral("Harbour Lights"), 2, 7), "Harbour Lights",
         QStringLiteral("S02E07"), "Harbour Lights, S02E07"},
        {"three-digit episode", download("Finale", QStringLiteral("Saga"), 1, 120), "Saga", QStringLiteral("S01E120"),
         "Saga, S01E120"},
        {"season without episode", download("Special", QStringLiteral("Saga"), 3, std::nullopt), "Saga", std::nullopt,
         "Saga"},
        {"blank series title", download("Pilot", QStringLiteral("  "), 1, 5), "Pilot", QStringLiteral("S01E05"),
         "Pilot, S01E05"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const HomeDownloadedCard card = HomeDownloadedCard::of(entry.item);
        EXPECT_EQ(card.label, entry.label);
        EXPECT_EQ(card.episodeLabel, entry.episodeLabel);
        EXPECT_EQ(card.tooltip(), entry.tooltip);
    }
}

TEST(HomeDownloadedCard, ABlankPosterGivesNoneAndAPosterIsTrimmed)
{
    // Two spaces trim to nothing, which must come out as nullopt and not as an empty string.
    EXPECT_EQ(HomeDownloadedCard::of(download("Dune", std::nullopt, std::nullopt, std::nullopt, QStringLiteral("  ")))
                  .posterUrl,
              std::nullopt);
    EXPECT_EQ(HomeDownloadedCard::of(
                  download("Dune", std::nullopt, std::nullopt, std::nullopt, QStringLiteral(" http://img.test/d.jpg ")))
                  .posterUrl,
              QStringLiteral("http://img.test/d.jpg"));
}
