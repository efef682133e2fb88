/*
 * Reloads one guide source under a size limit, a cooldown, "not modified" answers, a cleared cache
 * and a partly failing cycle. The fixture stores one channel and one source, and its provider
 * picks an answer for each request: an endless body, a 304 or the guide. Tests then compare the
 * number of requests with the stored rows and the last health report, moving the clock by hand
 * wherever time matters.
 */
#include "features/epg/data/sources/guide_sources_fixture.h"
#include "features/epg/epg_test_support.h"

#include <QJsonArray>

#include <atomic>

using namespace EpgTestGuides;
using namespace std::chrono_literals;

namespace {

// The member initialisers run before the constructor body, so the guide text exists when the
// handler copies it. The provider starts out oversized: a test that wants a working guide has to
// switch that off before its first reload.
class GuideSourceReloadTest : public GuideSourcesTest {
protected:
    GuideSourceReloadTest()
    {
        const qint64 playlist = addPlaylist();
        // Both the tvg_id and the name equal those of the guide's channel, so that its programmes
        // have a channel to be published under.
        execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, stream_url, tvg_id) VALUES (?, ?, 'TF1', 'http://p/1.ts', 'tf1.fr')"),
                {profileId, playlist});
        // The guide text is copied into the handler once, while the oversized flag is read again
        // on each request; only the flag can be changed by a test halfway through.
        provider.on("GET", "/guide.xml", [this, text = guideText](const httplib::Request &request, httplib::Response &response) {
            if (oversized) {
                // Declares far more than the streamed import accepts, and sends it for as long as the client
                // reads: a server that broke the connection off itself could see the request sent again.
                response.set_content_provider(200 * 1024 * 1024, "application/xml", [](size_t offset, size_t, httplib::DataSink &sink) {
                    static const std::string filler(64 * 1024, ' ');
                    // The call at offset 0 opens the tv element before the filler, later ones send
                    // spaces only. A failed write returns false, which ends the transfer once the
                    // client has gone.
                    return (offset > 0 || sink.write("<tv>", 4)) && sink.write(filler.data(), filler.size());
                });
            } else if (request.get_header_value("If-None-Match") == "\"v1\"") {
                // The client sent back the ETag of an earlier 200, so it gets no body and has to
                // keep the programmes it stored.
                response.status = 304;
            } else {
                response.set_header("ETag", "\"v1\"");
                response.set_content(text, "application/xml");
            }
        });
        backendServer.respond("POST", "/api/epg-sources/src-9/health", 202, "{}");
        auto job = [this](DbSession &s) {
            auto values = EpgSourcesCompanion::insert(profileId, QStringLiteral("Guide"), provider.url(QStringLiteral("/guide.xml")).toString());
            // This id is the one in the path of the health reports that lastHealthEvent() looks
            // for.
            values.backendId = std::optional<QString>(QStringLiteral("src-9"));
            return s.insert(values);
        };
        source = ::waitFor(db->write(std::move(job)));
    }

    // Turns a thrown error into its text. A reload that was skipped also gives "ok", so the tests
    // check downloads() as well to tell a skip from a real load.
    std::string reload(EpgReloadTrigger who, bool force = false)
    {
        try {
            ::waitFor(sources.reloadEpgSource(source, EpgTelemetryTrigger::manualRefresh, who, force));
        } catch (const std::exception &error) {
            return error.what();
        }
        return "ok";
    }
    // Counts requests rather than bodies, so one answered with 304 counts too.
    std::size_t downloads() const { return provider.requestsTo("/guide.xml").size(); }
    QString blockReason()
    {
        const SqlRows found = rows(QStringLiteral("SELECT automatic_retry_blocked_reason FROM epg_sources WHERE id = ?"), {source});
        return found.at(0).at(0).isNull() ? QStringLiteral("none") : found.at(0).at(0).text();
    }
    // Reports go out as background work, so that is drained before the requests are read. Without
    // a report the object is empty, and a test's comparison fails on an empty value instead of on
    // a missing element.
    QJsonObject lastHealthEvent()
    {
        ::waitFor(sources.drainBackgroundWork());
        const auto events = backendServer.requestsTo("/api/epg-sources/src-9/health");
        return events.empty() ? QJsonObject() : QJsonDocument::fromJson(QByteArray::fromStdString(events.back().body)).object();
    }

    std::string guideText = guide({{"tf1.fr", "TF1"}}, halfHours("tf1.fr", clock.now(), 4));
    // Read by the server's threads while the test switches it.
    std::atomic<bool> oversized = true;
    qint64 source = 0;
};

} // namespace

// Goes through three states in order: blocked after the size error, freed by the user's successful
// reload, and cooling down after a second failure. Each state rests on the one before, so the
// steps can't be reordered.
TEST_F(GuideSourceReloadTest, ASizeLimitBlocksAutomaticReloadsAndAFailureCoolsTheSourceDown)
{
    EXPECT_NE(reload(EpgReloadTrigger::user).find("EPG_DOWNLOAD_TOO_LARGE"), std::string::npos);
    EXPECT_EQ(blockReason(), "EPG_DOWNLOAD_TOO_LARGE");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_sources WHERE last_load_error_at IS NOT NULL")), 1);
    EXPECT_EQ(lastHealthEvent().value(QStringLiteral("errorCode")).toString(), "EPG_DOWNLOAD_TOO_LARGE");

    oversized = false;
    // One second past the 300 s cooldown, so only the stored block reason can still hold the
    // automatic reload back.
    clock.advance(301s);
    EXPECT_EQ(reload(EpgReloadTrigger::automatic), "ok");
    EXPECT_EQ(downloads(), 1u) << "an automatic reload stays blocked after the cooldown";

    ::waitFor(sources.reloadEpgSource(source, EpgTelemetryTrigger::manualRefresh, EpgReloadTrigger::user));
    EXPECT_EQ(downloads(), 2u) << "the user's own reload still runs";
    EXPECT_EQ(blockReason(), "none");
    EXPECT_EQ(published(channelNamed(QStringLiteral("TF1"))).size(), 4);

    oversized = true;
    reload(EpgReloadTrigger::user, true);
    // Read after the failure, so the checks below compare against it alone: an equal count means
    // the reload was skipped, a higher one that it reached the provider.
    const std::size_t afterFailure = downloads();
    EXPECT_EQ(reload(EpgReloadTrigger::user), "ok");
    EXPECT_EQ(downloads(), afterFailure) << "skipped during the 300 s after a failure";
    EXPECT_EQ(published(channelNamed(QStringLiteral("TF1"))).size(), 4) << "a failed reload keeps the programmes";
    // The provider is still oversized, so this one fails as well; its result is dropped because
    // only the request count matters.
    reload(EpgReloadTrigger::user, true);
    EXPECT_GT(downloads(), afterFailure) << "a forced reload ignores the cooldown";
}

TEST_F(GuideSourceReloadTest, AnUnchangedGuideKeepsItsProgrammesAndConcurrentReloadsShareOneDownload)
{
    oversized = false;
    // Both tasks are started before either is awaited, so the second call meets the first one
    // still running. It joins that download although it is forced.
    QCoro::Task<> first = sources.reloadEpgSource(source, EpgTelemetryTrigger::manualRefresh, EpgReloadTrigger::user);
    QCoro::Task<> second = sources.reloadEpgSource(source, EpgTelemetryTrigger::liveWarmup, EpgReloadTrigger::automatic, true);
    ::waitFor(std::move(first));
    ::waitFor(std::move(second));
    EXPECT_EQ(downloads(), 1u);
    EXPECT_EQ(lastHealthEvent().value(QStringLiteral("outcome")).toString(), "success");

    clock.advance(1h);
    EXPECT_EQ(reload(EpgReloadTrigger::user), "ok");
    EXPECT_EQ(provider.requestsTo("/guide.xml").back().header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(published(channelNamed(QStringLiteral("TF1"))).size(), 4);
    // A 304 counts as a completed sync: last_sync moves to the current time although no programme
    // was replaced.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_sources WHERE id = ? AND last_sync = ?"), {source, clock.now()}), 1);
    const QJsonObject unchanged = lastHealthEvent();
    EXPECT_EQ(unchanged.value(QStringLiteral("outcome")).toString(), "not_modified");
    EXPECT_EQ(unchanged.value(QStringLiteral("httpStatus")).toInt(), 304);
}

// Emptying the cached programmes ("Clear cache") leaves nothing for a "not modified" answer to keep: the
// next reload, an automatic one too, downloads the guide again.
TEST_F(GuideSourceReloadTest, AGuideWhoseCachedProgrammesWereClearedIsDownloadedAgain)
{
    oversized = false;
    EXPECT_EQ(reload(EpgReloadTrigger::automatic), "ok");
    ASSERT_EQ(published(channelNamed(QStringLiteral("TF1"))).size(), 4);

    ::waitFor(db->clearNonEssentialCacheData());
    ASSERT_TRUE(published(channelNamed(QStringLiteral("TF1"))).empty());
    clock.advance(1h);
    EXPECT_EQ(reload(EpgReloadTrigger::automatic), "ok");
    // No ETag may go out here. Had "v1" been sent, the provider would have answered 304 without a
    // body and the channel would have stayed empty.
    EXPECT_EQ(provider.requestsTo("/guide.xml").back().header("If-None-Match"), "");
    EXPECT_EQ(published(channelNamed(QStringLiteral("TF1"))).size(), 4);
}

TEST_F(GuideSourceReloadTest, ACycleKeepsWhatLoadedAndReportsTheSourcesThatFailed)
{
    oversized = false;
    provider.respond("GET", "/broken.xml", 500, "down", "text/plain");
    auto job = [this](DbSession &s) {
        return s.insert(EpgSourcesCompanion::insert(profileId, QStringLiteral("Broken"), provider.url(QStringLiteral("/broken.xml")).toString()));
    };
    const qint64 broken = ::waitFor(db->write(std::move(job)));

    // Stays empty when nothing is thrown, so the size check below also fails if the cycle hides
    // the broken source.
    QList<EpgSourceReloadFailure> failures;
    try {
        ::waitFor(sources.reloadAllEpgSources(profileId, EpgTelemetryTrigger::manualRefresh, EpgReloadTrigger::user, true));
    } catch (const EpgSourcesReloadException &error) {
        failures = error.failures();
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.at(0).sourceId, broken);
    EXPECT_EQ(published(channelNamed(QStringLiteral("TF1"))).size(), 4) << "the working source is merged and published";
    // The cycle ended in an exception, and the reloading state has to be released on that path
    // too.
    EXPECT_FALSE(sources.isReloading());

    const auto sourceNamed = [this](const QString &name) {
        for (const EpgSource &candidate : ::waitFor(sources.getSources(profileId)))
            if (candidate.name == name)
                return candidate;
        // A name that isn't found gives a default source rather than an error.
        return EpgSource();
    };
    EXPECT_TRUE(::waitFor(sources.isFreshForAutomaticReload(sourceNamed(QStringLiteral("Guide")))));
    EXPECT_FALSE(::waitFor(sources.isFreshForAutomaticReload(sourceNamed(QStringLiteral("Broken"))))) << "never loaded";
    // The guide holds four half-hour programmes from the first clock reading, so it runs out after
    // 2 h and is stale at 3 h.
    clock.advance(3h);
    EXPECT_FALSE(::waitFor(sources.isFreshForAutomaticReload(sourceNamed(QStringLiteral("Guide"))))) << "its last programme has ended";
}
