/*
 * Runs resolveHomeCatalogPlayback over scripted services and checks, for each channel, the
 * questions asked in their order, the channel handed back and the failure text. Scripted supplies
 * the service callbacks, and these write every download or play request into its log. The tests
 * read that log after waitFor has run the coroutine to its end. One test walks a table of outcomes
 * for a single catalogue film; the other covers channels that must come back unchanged without a
 * question.
 */
#include "features/home/data/home_catalog_playback.h"

#include "core/errors/http_client_error.h"
#include "core/l10n/app_texts.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

// The type defaults to MOVIE, so a caller names one only for a row that is not a film.
Channel title(const QString &url, const QString &type = QStringLiteral("MOVIE"))
{
    Channel channel;
    channel.name = QStringLiteral("Night Train");
    channel.streamUrl = url;
    channel.itemType = type;
    return channel;
}

enum class Answer { address, blank, noResponse, notFound };

// A downloads table and a catalogue as scripted; every question is logged.
struct Scripted {
    std::optional<QString> downloaded;
    bool catalogue = true;
    Answer answer = Answer::address;
    QString backendProfile = QStringLiteral("bp-1");
    // What the backend profile reads after the play-address request.
    std::optional<QString> switchedTo;
    QStringList log;

    // The callbacks capture this, so the Scripted object must stay where it is and outlive the
    // resolution that uses them.
    HomeCatalogPlaybackServices services()
    {
        HomeCatalogPlaybackServices services;
        services.downloadedCopy = [this](Channel channel, qint64 profileId) -> QCoro::Task<std::optional<QString>> {
            log.append(QStringLiteral("download %1 %2").arg(channel.streamUrl).arg(profileId));
            co_return downloaded;
        };
        // With catalogue off, playAddress stays unset, which is how the resolver is told that
        // there is no client to ask.
        if (catalogue)
            services.playAddress = [this](Channel channel, QString profile) -> QCoro::Task<QString> {
                // Logged before the answer is chosen, so the answers that throw leave their
                // question in the log too.
                log.append(QStringLiteral("play %1 %2").arg(channel.streamUrl, profile));
                // The switch happens inside the request: the log still shows bp-1, while the next
                // read of backendProfileId gives bp-2.
                if (switchedTo)
                    backendProfile = *switchedTo;
                switch (answer) {
                case Answer::address:
                    co_return QStringLiteral("https://cdn.test/night.m3u8");
                case Answer::blank:
                    // Two spaces rather than an empty string, so a resolver that only tested for
                    // emptiness would take them for an address.
                    co_return QStringLiteral("  ");
                case Answer::noResponse:
                    throw HttpClientError(HttpClientErrorType::connectionError, QUrl(QStringLiteral("https://api.test/play")));
                case Answer::notFound:
                    throw HttpClientError(HttpClientErrorType::badResponse, QUrl(QStringLiteral("https://api.test/play")), 404);
                }
                // Each enumerator leaves the switch by co_return or throw, so only a value outside
                // the enum gets here.
                co_return QString();
            };
        services.profileId = [] { return qint64(3); };
        services.backendProfileId = [this] { return backendProfile; };
        services.mounted = [] { return true; };
        return services;
    }
};

const QString kStream = QStringLiteral("catalog-v2://stream/77");

} // namespace

// The download is asked for first with the local profile 3, and a hit ends the matter: the
// "downloaded" case logs no play request. Without a download the play address is asked for once
// with the backend profile. A profile of one space counts as none, so that case stops after the
// download question.
TEST(HomeCatalogPlaybackTest, AFilmOfTheCatalogueOpensItsDownloadElseOnePlayAddressAndOthersPassUnchanged)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const struct {
        const char *name;
        Channel channel;
        Scripted script;
        // No path means that no channel is expected. With an empty failure as well, the resolution
        // ends without a message, as after a profile switch.
        std::optional<QString> path;
        QStringList log;
        QString failure;
    } cases[] = {
        {"downloaded", title(kStream), {.downloaded = QStringLiteral("/media/night.ts")}, QStringLiteral("/media/night.ts"),
         {"download catalog-v2://stream/77 3"}, {}},
        {"streamed", title(kStream), {}, QStringLiteral("https://cdn.test/night.m3u8"),
         {"download catalog-v2://stream/77 3", "play catalog-v2://stream/77 bp-1"}, {}},
        {"blank address", title(kStream), {.answer = Answer::blank}, std::nullopt,
         {"download catalog-v2://stream/77 3", "play catalog-v2://stream/77 bp-1"}, texts.contentUnavailableTitle()},
        {"no response", title(kStream), {.answer = Answer::noResponse}, std::nullopt,
         {"download catalog-v2://stream/77 3", "play catalog-v2://stream/77 bp-1"}, texts.catalogPlaybackNetworkError()},
        {"refused", title(kStream), {.answer = Answer::notFound}, std::nullopt,
         {"download catalog-v2://stream/77 3", "play catalog-v2://stream/77 bp-1"}, texts.contentUnavailableTitle()},
        {"profile switched meanwhile", title(kStream), {.switchedTo = QStringLiteral("bp-2")}, std::nullopt,
         {"download catalog-v2://stream/77 3", "play catalog-v2://stream/77 bp-1"}, {}},
        {"no backend profile", title(kStream), {.backendProfile = QStringLiteral(" ")}, std::nullopt, {"download catalog-v2://stream/77 3"}, {}},
        {"no catalogue client", title(kStream), {.catalogue = false}, std::nullopt, {"download catalog-v2://stream/77 3"}, {}},
    };
    // Taken by copy because the table is const, while services() and the callbacks need a Scripted
    // they can change.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        const HomeCatalogPlayback result = ::waitFor(resolveHomeCatalogPlayback(c.channel, c.script.services()));
        EXPECT_EQ(c.script.log, c.log);
        EXPECT_EQ(result.failure, c.failure);
        // Both sides must agree on whether there is a channel, so c.path holds a value wherever it
        // is dereferenced below.
        ASSERT_EQ(result.channel.has_value(), c.path.has_value());
        if (result.channel) {
            EXPECT_EQ(result.channel->localPlaybackPath(), *c.path);
            // The resolved address goes into the local playback path; the stream address keeps
            // naming the catalogue item.
            EXPECT_EQ(result.channel->streamUrl, kStream);
        }
    }
}

TEST(HomeCatalogPlaybackTest, EpisodesOfTheCatalogueTitlesWithAPathAndTitlesOfTheSourcesAskNothing)
{
    // The same film address that the other test has looked up, so only the path it already carries
    // can spare it the questions.
    const Channel withPath = title(kStream).withPlayback(ChannelPlayback{.localPlaybackPath = QStringLiteral("/media/kept.ts")});
    for (const Channel &channel : {title(QStringLiteral("catalog-v2://episode/12"), QStringLiteral("EPISODE")),
                                   title(QStringLiteral("http://provider.test/movie/5.mkv")), withPath}) {
        SCOPED_TRACE(channel.streamUrl.toStdString());
        Scripted script;
        const HomeCatalogPlayback result = ::waitFor(resolveHomeCatalogPlayback(channel, script.services()));
        EXPECT_TRUE(script.log.isEmpty());
        ASSERT_TRUE(result.channel);
        EXPECT_EQ(*result.channel, channel);
    }
}
