/*
 * Checks how a download's address and optional ids become the address and headers it is fetched
 * with. A scripted playback API notes each request, then answers or throws, so the tests can see
 * both the result and what was asked. Provider addresses bypass it and catalogue addresses go
 * through it; without a usable answer the resolver returns the caller's fallback address, or
 * throws DownloadSourceUnavailable if there is none.
 */
#include "features/downloads/data/download_source_resolver.h"

#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

class ScriptedPlayback final : public CatalogV2PlaybackApi {
public:
    QCoro::Task<CatalogV2PlayUrl> resolvePlayUrl(QString itemIdOrUrl, QString profileId, QString providerEpisodeId,
                                                 QString) override
    {
        // Noted before the failure check, so a request that throws is listed too.
        asked << itemIdOrUrl + QLatin1Char('|') + profileId + QLatin1Char('|') + providerEpisodeId;
        if (fail)
            throw std::runtime_error("backend down");
        co_return answer;
    }

    CatalogV2PlayUrl answer;
    bool fail = false;
    QStringList asked;
};

const QString kCatalogUrl = QStringLiteral("catalog-v2://stream/abc");

} // namespace

TEST(DownloadSourceResolver, ProviderAddressesAreDownloadedAsTheyAre)
{
    ScriptedPlayback playback;
    // The resolver gets a plain pointer, so playback must outlive its use.
    DownloadSourceResolver resolver(&playback);
    const DownloadSource source =
        ::waitFor(resolver.resolve(QStringLiteral("bp-1"), QStringLiteral(" http://p/film.mkv "), std::nullopt, std::nullopt));
    // The spaces around the address are trimmed, and no request is made even though a profile id
    // is given.
    EXPECT_EQ(source.url, QStringLiteral("http://p/film.mkv"));
    EXPECT_TRUE(source.headers.isEmpty());
    EXPECT_TRUE(playback.asked.isEmpty());
}

TEST(DownloadSourceResolver, CatalogueAddressesBecomeTheirHttpPlayAddress)
{
    ScriptedPlayback playback;
    playback.answer.playUrl = QStringLiteral("https://cdn.test/abc.mp4");
    playback.answer.headers = {{QStringLiteral("User-Agent"), QStringLiteral("CatalogAgent")}};
    DownloadSourceResolver resolver(&playback);
    const DownloadSource source =
        ::waitFor(resolver.resolve(QStringLiteral(" bp-1 "), kCatalogUrl, QStringLiteral(" 77 "), std::nullopt));
    EXPECT_EQ(source.url, QStringLiteral("https://cdn.test/abc.mp4"));
    EXPECT_EQ(source.headers.value(QStringLiteral("User-Agent")), QStringLiteral("CatalogAgent"));
    // Both ids reach the API trimmed: " bp-1 " and " 77 " are asked for as "bp-1" and "77".
    EXPECT_EQ(playback.asked, QStringList({"catalog-v2://stream/abc|bp-1|77"}));
}

TEST(DownloadSourceResolver, AnUnusableAnswerFallsBackToTheScreensAddressOrFails)
{
    ScriptedPlayback playback;
    // The request succeeds here, but its rtmp address is not accepted as a download source, so it
    // counts as no answer.
    playback.answer.playUrl = QStringLiteral("rtmp://cdn.test/abc");
    DownloadSourceResolver resolver(&playback);
    EXPECT_THROW(::waitFor(resolver.resolve(QStringLiteral("bp-1"), kCatalogUrl, std::nullopt, std::nullopt)),
                 DownloadSourceUnavailable);
    EXPECT_EQ(::waitFor(resolver.resolve(QStringLiteral("bp-1"), kCatalogUrl, std::nullopt, QStringLiteral("http://screen/abc")))
                  .url,
              QStringLiteral("http://screen/abc"));

    playback.fail = true;
    // An exception from the API does not reach the caller as it is: it becomes the same
    // DownloadSourceUnavailable.
    EXPECT_THROW(::waitFor(resolver.resolve(QStringLiteral("bp-1"), kCatalogUrl, std::nullopt, std::nullopt)),
                 DownloadSourceUnavailable);
    // A missing profile id, or one of spaces only, ends like a failed request: the fallback
    // address if there is one, otherwise the exception.
    EXPECT_THROW(::waitFor(resolver.resolve(std::nullopt, kCatalogUrl, std::nullopt, std::nullopt)), DownloadSourceUnavailable);
    EXPECT_EQ(::waitFor(resolver.resolve(QStringLiteral(" "), kCatalogUrl, std::nullopt, QStringLiteral("https://screen/abc"))).url,
              QStringLiteral("https://screen/abc"));
}
