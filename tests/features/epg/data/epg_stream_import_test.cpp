/*
 * Imports guides from a local HTTP server through the repository into a test database and checks
 * the rows that result. An import streams the download, matches programmes to the profile's
 * channels, stages them and then replaces the rows of its source. The merged table that viewers
 * read changes only when the rebuild is called afterwards. The tests also pin what must stay
 * untouched when an import fails, is cancelled or finds nothing new. Times are relative to a fixed
 * clock, because programmes outside the retention window are dropped.
 */
#include "domain/guide/epg_errors.h"
#include "features/epg/data/store/epg_repository.h"

#include "fake_http_server.h"
#include "features/epg/epg_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <memory>
#include <thread>

using namespace EpgTestGuides;
using namespace std::chrono_literals;

namespace {

const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

} // namespace

class EpgStreamImportTest : public EpgDatabaseTest {
protected:
    // Two channels share one guide id written in different case, so a TF1 programme has to reach
    // both. M6 leaves the second argument empty and gives its guide id through the third. The body
    // runs after the member initialisers, so the ids it sets are not overwritten by their zeros.
    EpgStreamImportTest()
    {
        clock.setNow(kNow);
        tf1 = addChannel(QStringLiteral("TF1 HD"), QStringLiteral("TF1.fr"));
        tf1Backup = addChannel(QStringLiteral("TF1 FHD"), QStringLiteral("tf1.fr"));
        m6 = addChannel(QStringLiteral("M6"), {}, QStringLiteral("M6.fr"));
        source = addSource(0);
    }

    // Runs one import of the fixture's source to its end. The result is empty when the repository
    // declines to stream the link, and holds an outcome otherwise; errors are thrown.
    std::optional<EpgStreamJobResult> import(const std::string &path, std::optional<QString> etag = std::nullopt)
    {
        return ::waitFor(repository.tryLoadSourceStreamed(source, etag, std::nullopt, false, profileId,
                                                          provider.url(QString::fromStdString(path)).toString(),
                                                          std::nullopt));
    }
    // "none" means just that nothing was thrown: a declined or cancelled import would give it too.
    std::string importFailure(const std::string &path)
    {
        try {
            import(path);
        } catch (const std::exception &error) {
            return error.what();
        }
        return "none";
    }
    // Counts rows, not programmes: one programme matched to two channels counts twice.
    qint64 sourceRows() { return count(QStringLiteral("SELECT COUNT(*) FROM epg_source_programs WHERE epg_source_id = ?"), {source}); }

    // Declared before the server: its handlers read the guide until the server has stopped.
    const std::string guideText = guide({{"tf1.fr", "TF1"}, {"m6.fr", "M6"}, {"arte.fr", "Arte"}},
                                        [] {
                                            // Eight half-hours from 10:00 to 14:00, under an id in
                                            // capitals that the guide declares in small letters.
                                            // With two each for M6 and Arte that makes 12
                                            // programmes. Arte has no channel in the database, so
                                            // its two are parsed and then skipped.
                                            auto programmes = halfHours("TF1.FR", kNow.addSecs(-7200), 8);
                                            const auto m6 = halfHours("m6.fr", kNow, 2);
                                            const auto arte = halfHours("arte.fr", kNow, 2);
                                            programmes.insert(programmes.end(), m6.begin(), m6.end());
                                            programmes.insert(programmes.end(), arte.begin(), arte.end());
                                            return programmes;
                                        }());
    FakeHttpServer provider;
    HttpClient client;
    // db is dereferenced while the members are being built, so the base class must have opened it
    // in its constructor; SetUp would run too late.
    EpgRepository repository{{.db = *db, .client = client, .clock = clock}};
    qint64 tf1 = 0;
    qint64 tf1Backup = 0;
    qint64 m6 = 0;
    qint64 source = 0;
};

TEST_F(EpgStreamImportTest, PlainGzipAndChunkedGuidesLandInTheSourceRows)
{
    provider.respond("GET", "/guide.xml", 200, guideText, "application/xml", {{"ETag", "\"v1\""}});
    provider.respond("GET", "/guide.xml.gz", 200, gzipped(guideText), "application/octet-stream");
    provider.on("GET", "/chunked.xml", [this](const httplib::Request &, httplib::Response &response) {
        // offset is the number of bytes already sent, so the guide goes out in pieces of 97 bytes
        // that cut through tags and attributes. The parser must join them again.
        response.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink &sink) {
            if (offset >= guideText.size()) {
                sink.done();
                return true;
            }
            return sink.write(guideText.data() + offset, std::min<size_t>(97, guideText.size() - offset));
        });
    });

    // The three imports go to the same source. The row count stays at 18 after each one, which
    // shows that an import replaces the earlier rows; adding to them would give 36 and then 54.
    for (const std::string path : {"/guide.xml", "/guide.xml.gz", "/chunked.xml"}) {
        const std::optional<EpgStreamJobResult> result = import(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->outcome, EpgStreamOutcome::success) << path;
        // Compared as sets because the order of the touched channels is not part of the contract.
        EXPECT_EQ(QSet<qint64>(result->touchedChannelIds.begin(), result->touchedChannelIds.end()),
                  (QSet<qint64>{tf1, tf1Backup, m6}))
            << path;
        EXPECT_EQ(result->counters->programs, 12) << path;
        EXPECT_EQ(result->metrics->skippedUnknownChannel, 2) << path;
        // Eight TF1 programmes reach two channels, two M6 programmes one.
        EXPECT_EQ(sourceRows(), 18) << path;
    }
    EXPECT_EQ(import("/guide.xml")->etag, "\"v1\"");
    // Four imports have filled the source rows, yet nothing is published before
    // rebuildMergedPrograms runs.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM programs")), 0);

    int events = 0;
    QObject::connect(&repository, &EpgRepository::refreshEvents, [&events](int) { ++events; });
    ::waitFor(repository.rebuildMergedPrograms(profileId));
    // Lets queued signal deliveries run before the events are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(published(m6), (QStringList{"m6.fr show 0@12:00", "m6.fr show 1@12:30"}));
    EXPECT_EQ(published(tf1).size(), 8);
}

TEST_F(EpgStreamImportTest, AFailedImportLeavesThePreviousProgrammes)
{
    provider.respond("GET", "/guide.xml", 200, guideText, "application/xml");
    // Sets the baseline of 18 rows that the failures below must leave alone.
    ASSERT_EQ(import("/guide.xml")->outcome, EpgStreamOutcome::success);
    ASSERT_EQ(sourceRows(), 18);

    provider.on("GET", "/cut.xml", [this](const httplib::Request &, httplib::Response &response) {
        // Announces the full length but closes after half of it, like a connection lost midway.
        // Programmes from the first half may already be staged by then.
        response.set_content_provider(guideText.size(), "application/octet-stream",
                                      [this](size_t, size_t, httplib::DataSink &sink) {
                                          sink.write(guideText.data(), guideText.size() / 2);
                                          return false;
                                      });
    });
    provider.respond("GET", "/empty.xml", 200, "", "application/octet-stream");
    // Fully expanded the entity is just 64 characters, so no size limit can be what stops it: the
    // declaration itself is refused.
    provider.respond("GET", "/bomb.xml", 200,
                     R"(<?xml version="1.0"?><!DOCTYPE tv [<!ENTITY a "aaaaaaaaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]><tv>&b;</tv>)",
                     "application/xml");
    provider.respond("GET", "/page.xml", 200, "<html><body>Please log in</body></html>", "text/html");
    // The gzip signature followed by garbage, so the stream is taken for gzip and then fails to
    // inflate. The literal is split because the b of "broken" is a hex digit and would extend the
    // escape.
    provider.respond("GET", "/bad.gz", 200, "\x1f\x8b" "broken gzip data", "application/octet-stream");
    provider.on("GET", "/huge.xml", [](const httplib::Request &, httplib::Response &response) {
        // The cast makes the product a size_t; as int, 2 GiB would overflow. The streamed budget
        // in the message below is 128 MiB.
        response.set_content_provider(size_t(2) * 1024 * 1024 * 1024, "application/octet-stream",
                                      [](size_t, size_t, httplib::DataSink &sink) {
                                          sink.write("<tv>", 4);
                                          return false;
                                      });
    });

    // The wording of a broken connection depends on the transport, so it is enough that the import
    // fails.
    EXPECT_NE(importFailure("/cut.xml"), "none");
    EXPECT_EQ(importFailure("/empty.xml"), "EpgEmptyResponseException: Réponse EPG vide");
    EXPECT_NE(importFailure("/bomb.xml").find("entity declarations are refused"), std::string::npos);
    EXPECT_NE(importFailure("/page.xml").find("not an XMLTV guide"), std::string::npos);
    EXPECT_NE(importFailure("/bad.gz").find("EpgGzipDecodeException"), std::string::npos);
    EXPECT_EQ(importFailure("/huge.xml"), "EPG_DOWNLOAD_TOO_LARGE: Downloaded payload exceeds 134217728 bytes");
    EXPECT_EQ(sourceRows(), 18);
    // A failed import must also clear what it had staged, or a later one could publish leftovers.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_staging_programs")), 0);
}

TEST_F(EpgStreamImportTest, BadProgrammesAreCountedAndSkipped)
{
    // Eight programmes, followed through the counters: three do not end after they start (the one
    // at minus seven days has zero length), two lie outside the retention window and one has an
    // unknown channel. The remaining two reach both TF1 channels, which gives 4 staged rows.
    const std::string text = guide({{"tf1.fr", "TF1"}},
                                   {{"tf1.fr", kNow, kNow.addSecs(1800), "Kept"},
                                    {"tf1.fr", kNow, kNow.addSecs(1800), "Same start, staged last"},
                                    {"tf1.fr", kNow.addSecs(3600), kNow.addSecs(3600), "Empty"},
                                    {"tf1.fr", kNow.addSecs(7200), kNow.addSecs(5400), "Backwards"},
                                    {"tf1.fr", kNow.addDays(-8), kNow.addDays(-8).addSecs(1800), "Too old"},
                                    {"tf1.fr", kNow.addDays(-7), kNow.addDays(-7).addSecs(0), "Ends at the window start"},
                                    {"tf1.fr", kNow.addDays(3), kNow.addDays(3).addSecs(1800), "Too far"},
                                    {"unknown.fr", kNow, kNow.addSecs(1800), "Unknown channel"}});
    provider.respond("GET", "/guide.xml", 200, text, "application/xml");
    const EpgStreamJobResult result = *import("/guide.xml");
    EXPECT_EQ(result.metrics->skippedInvalidTimes, 3);
    EXPECT_EQ(result.metrics->skippedOutOfRetention, 2);
    EXPECT_EQ(result.metrics->skippedUnknownChannel, 1);
    EXPECT_EQ(result.metrics->staged, 4);
    // The new variable hides the inherited method of the same name even in its own initialiser,
    // hence this->. The two staged rows share channel and start, so one remains, and the later one
    // wins.
    const SqlRows rows = this->rows(QStringLiteral("SELECT title FROM epg_source_programs WHERE channel_id = ?"), {tf1});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(0).text(), "Same start, staged last");
}

TEST_F(EpgStreamImportTest, NotModifiedAndArchiveLinksStartNoJob)
{
    provider.on("GET", "/guide.xml", [](const httplib::Request &request, httplib::Response &response) {
        // Answers 304 solely to the matching tag, so the outcome proves that the tag was sent.
        response.status = request.get_header_value("If-None-Match") == "\"v1\"" ? 304 : 200;
    });
    const std::optional<EpgStreamJobResult> unchanged = import("/guide.xml", QStringLiteral("\"v1\""));
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->outcome, EpgStreamOutcome::notModified);
    EXPECT_EQ(unchanged->etag, "\"v1\"");
    EXPECT_TRUE(unchanged->touchedChannelIds.isEmpty());
    // No counters, because nothing was parsed; the streamed road ended at the response status.
    EXPECT_FALSE(unchanged->counters);
    EXPECT_FALSE(import("/guide.zip?token=1"));
    EXPECT_TRUE(provider.requestsTo("/guide.zip").empty());
}

TEST_F(EpgStreamImportTest, ANewerImportOfTheSourceCancelsTheRunningOne)
{
    // Shared with the server thread, which may still be sending when the fixture goes.
    const auto release = std::make_shared<std::atomic<bool>>(false);
    const auto text = std::make_shared<const std::string>(guideText);
    provider.on("GET", "/slow.xml", [text, release](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("application/octet-stream", [text, release](size_t offset, httplib::DataSink &sink) {
            if (offset == 0)
                return sink.write(text->data(), 200);
            // The first call sends 200 bytes so that the client has its headers; the next holds
            // the rest back until released. The wait is bounded at 3000 naps, so a failed test
            // cannot keep the server thread forever.
            for (int i = 0; i < 3000 && !*release; ++i)
                std::this_thread::sleep_for(1ms);
            sink.write(text->data() + 200, text->size() - 200);
            sink.done();
            return true;
        });
    });
    provider.respond("GET", "/fast.xml", 200, guide({{"m6.fr", "M6"}}, halfHours("m6.fr", kNow, 3)), "application/xml");

    // A QCoro task starts running when it is called, so the import is under way here and moves on
    // whenever the event loop turns.
    QCoro::Task<std::optional<EpgStreamJobResult>> first = repository.tryLoadSourceStreamed(
        source, std::nullopt, std::nullopt, false, profileId, provider.url("/slow.xml").toString(), std::nullopt);
    // The first import holds its job once the slow guide has answered its headers.
    QElapsedTimer waited;
    waited.start();
    while (!repository.streamJobs().jobFor(source) && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    // Without a registered job the second import would have nothing to cancel, and the test would
    // prove nothing.
    ASSERT_TRUE(repository.streamJobs().jobFor(source));
    const std::optional<EpgStreamJobResult> second = import("/fast.xml");
    *release = true;
    const std::optional<EpgStreamJobResult> firstResult = ::waitFor(std::move(first));
    ASSERT_TRUE(firstResult && second);
    // Being overtaken is reported as an outcome and not thrown, unlike the failures above.
    EXPECT_EQ(firstResult->outcome, EpgStreamOutcome::cancelled);
    EXPECT_TRUE(firstResult->touchedChannelIds.isEmpty());
    EXPECT_EQ(second->outcome, EpgStreamOutcome::success);
    // Three M6 programmes for one channel, all from the fast guide. The slow guide was released
    // only after the second import had finished, and its rows must not replace the newer ones.
    EXPECT_EQ(sourceRows(), 3);
}
