// One attempt lands every byte of a file in order, whatever the file's size beside the blocks it is
// received and written in, and a cut one is continued from the last byte it wrote; an attempt is judged
// by the answer that ends its redirect chain.
#include "features/downloads/clip_server.h"
#include "features/downloads/data/engine/http_transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An upper limit, not a delay: the wait ends as soon as the transfer reports its outcome.
constexpr int kWaitMs = 60000;

// What remains of one transfer for a test to check, since runOnce destroys the transfer before it
// returns.
struct Attempt {
    // Empty when the transfer did not finish within kWaitMs.
    std::optional<HttpTransfer::Outcome> outcome;
    // Filled in once the transfer has finished; after a timeout it is still 0, whatever reached
    // the disk.
    qint64 written = 0;
    // The size the transfer knew when it first reported progress.
    qint64 expectedAtFirstProgress = -1;
};

// Runs one transfer to its end on the caller's event loop. Network manager and transfer are new on
// each call, so the file at partialPath is all that a second call for the same url has to continue
// from. The signals are connected before start(), so that an early report is not missed.
Attempt runOnce(const QUrl &url, const QString &partialPath)
{
    QNetworkAccessManager network;
    HttpTransfer transfer(EngineTask{.taskId = QStringLiteral("orvik_dl_1"), .url = url, .filename = QStringLiteral("clip.mkv")},
                          partialPath, network);
    Attempt attempt;
    QObject::connect(&transfer, &HttpTransfer::finished, [&](HttpTransfer::Outcome outcome, const std::optional<EngineFailure> &) {
        attempt.outcome = outcome;
    });
    QObject::connect(&transfer, &HttpTransfer::progressed, [&] {
        // Below zero means nothing is recorded yet. Once a size is in, later reports leave it
        // alone, so a size learned late cannot pass for one known from the start.
        if (attempt.expectedAtFirstProgress < 0)
            attempt.expectedAtFirstProgress = transfer.expectedSize();
    });
    transfer.start();
    if (QTest::qWaitFor([&] { return attempt.outcome.has_value(); }, kWaitMs))
        attempt.written = transfer.bytesWritten();
    return attempt;
}

// A file that is missing or cannot be opened gives the same empty result as an empty file.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT returns from this helper alone; the calling test records the failure and carries
// on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A portal that sends every request of its film to another host, as a CDN serves it.
class RedirectingPortal {
public:
    explicit RedirectingPortal(const QUrl &target)
    {
        // The target is captured by value because the handler runs after the constructor has
        // returned, when the referenced url may be gone.
        m_server.on("GET", "/movie/u/p/881.mkv", [target](const httplib::Request &, httplib::Response &response) {
            response.status = 302;
            response.set_header("Location", target.toString().toStdString());
        });
    }
    QUrl url() const { return m_server.url(QStringLiteral("/movie/u/p/881.mkv")); }

private:
    FakeHttpServer m_server;
};

} // namespace

TEST(HttpTransfer, EveryByteArrivesInOrderWhateverTheSize)
{
    constexpr qsizetype kKiB = 1024;
    // One byte, one write block exactly, just past the network thread's window, several windows and an
    // odd tail.
    for (const qsizetype size : {qsizetype(1), 256 * kKiB, 4 * 1024 * kKiB + 1, 9 * 1024 * kKiB + 123}) {
        // The sizes come to 1, 262144, 4194305 and 9437307 bytes; the trace names the one that
        // failed.
        SCOPED_TRACE(size);
        ClipServer clip(size);
        QTemporaryDir folder;
        const QString partial = folder.filePath(QStringLiteral("partial"));
        const Attempt attempt = runOnce(clip.url(), partial);
        ASSERT_EQ(attempt.outcome, HttpTransfer::Outcome::complete);
        EXPECT_EQ(attempt.written, size);
        // The byte count above would also match if blocks were swapped or repeated; comparing the
        // content is what proves their order.
        EXPECT_EQ(contentOf(partial), clip.body());
    }
}

TEST(HttpTransfer, ACutAttemptOfALargeFileIsContinuedFromTheLastByteItWrote)
{
    ClipServer clip(6 * 1024 * 1024 + 7);
    // The film has 6291463 bytes and the connection breaks after 5242885. The 5 odd bytes keep the
    // cut off a 256 KiB boundary, so it falls inside a block.
    const qint64 cutAt = 5 * 1024 * 1024 + 5;
    clip.cutAfter(cutAt);
    QTemporaryDir folder;
    const QString partial = folder.filePath(QStringLiteral("partial"));

    const Attempt cut = runOnce(clip.url(), partial);
    ASSERT_EQ(cut.outcome, HttpTransfer::Outcome::interrupted);
    // What the network thread still held when the connection broke is not written: asked again.
    EXPECT_GT(cut.written, 0);
    // How much reached the disk before the break depends on timing, so the count is only bounded
    // here, and the steps below use cut.written rather than cutAt.
    EXPECT_LE(cut.written, cutAt);
    // The reported count and the file must agree, because the next attempt has just the file to
    // tell it where to go on.
    EXPECT_EQ(QFileInfo(partial).size(), cut.written);

    const Attempt resumed = runOnce(clip.url(), partial);
    ASSERT_EQ(resumed.outcome, HttpTransfer::Outcome::complete);
    // Byte positions start at 0, so with N bytes held the first missing one is number N: after
    // 5000000 bytes the request reads "bytes=5000000-".
    EXPECT_EQ(clip.rangesAsked().back(), "bytes=" + std::to_string(cut.written) + "-");
    EXPECT_EQ(contentOf(partial), clip.body());
}

TEST(HttpTransfer, TheAnswerThatEndsTheRedirectChainIsJudgedForItsRangeAndLength)
{
    struct Case {
        const char *name;
        bool redirected;
        // The first half of the film is already at the partial path, which makes the attempt a
        // resume.
        bool halfOnDisk;
        // The resume is answered with the whole film, so the half on disk has to be replaced, not
        // added to.
        bool serverIgnoresRanges;
        bool bodyCut;
    };
    const Case cases[] = {
        {"direct, fresh", false, false, false, false},
        {"direct, resumed, range kept", false, true, false, false},
        {"direct, resumed, range ignored", false, true, true, false},
        {"direct, cut", false, false, false, true},
        {"redirected, fresh", true, false, false, false},
        {"redirected, resumed, range kept", true, true, false, false},
        {"redirected, resumed, range ignored", true, true, true, false},
        {"redirected, cut", true, false, false, true},
        {"redirected, resumed, range ignored, cut", true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClipServer cdn(2 * ClipServer::kDefaultBytes);
        const qint64 size = cdn.body().size();
        if (c.serverIgnoresRanges)
            cdn.ignoreRanges();
        // Ends the connection 1000 bytes before the film does, so a cut attempt cannot hold all of
        // it.
        if (c.bodyCut)
            cdn.cutAfter(size - 1000);
        RedirectingPortal portal(cdn.url());
        QTemporaryDir folder;
        const QString partial = folder.filePath(QStringLiteral("partial"));
        if (c.halfOnDisk)
            writeFile(partial, cdn.body().left(size / 2));

        const Attempt attempt = runOnce(c.redirected ? portal.url() : cdn.url(), partial);
        // Read at the server that ends the chain: in the redirected cases this shows that the
        // range is asked there too, and not just at the portal.
        if (c.halfOnDisk)
            EXPECT_EQ(cdn.rangesAsked().back(), "bytes=" + std::to_string(size / 2) + "-");
        // The length of the answer alone is not enough. For a film of 1000 bytes with 500 held, a
        // kept range brings 500 more and the size is 500 + 500, while an ignored range brings 1000
        // and adding the held part would give 1500.
        EXPECT_EQ(attempt.expectedAtFirstProgress, size) << "progress is counted against the file's size";
        if (c.bodyCut) {
            EXPECT_EQ(attempt.outcome, HttpTransfer::Outcome::interrupted);
            EXPECT_LT(QFileInfo(partial).size(), size);
            // How much is kept is left open, but it must be a prefix of the film; a fresh answer
            // appended after the old half would fail here.
            EXPECT_TRUE(cdn.body().startsWith(contentOf(partial))) << "what is kept is the film's start, for a resume";
            continue;
        }
        EXPECT_EQ(attempt.outcome, HttpTransfer::Outcome::complete);
        EXPECT_EQ(QFileInfo(partial).size(), size);
        EXPECT_EQ(contentOf(partial), cdn.body());
    }
}

TEST(HttpTransfer, AnAnswerThatIsNotTheFileNeverCompletesIt)
{
    // Statuses a portal or a CDN may end a chain with that carry no film: an empty answer, a "not
    // modified" nobody asked for, a choice of addresses, and a proxy's rewritten copy of the whole file.
    for (const int status : {204, 203, 300, 304}) {
        SCOPED_TRACE(status);
        FakeHttpServer portal;
        // The 203 alone carries a body, 1000 bytes of 'x'. Had any of it been written, the
        // comparison with the 500 bytes of 'h' would show it.
        portal.respond("GET", "/movie/u/p/881.mkv", status, status == 203 ? std::string(1000, 'x') : std::string(),
                       "video/x-matroska");
        QTemporaryDir folder;
        const QString partial = folder.filePath(QStringLiteral("partial"));
        const QByteArray half(500, 'h');
        writeFile(partial, half);

        const Attempt attempt = runOnce(portal.url(QStringLiteral("/movie/u/p/881.mkv")), partial);
        ASSERT_TRUE(attempt.outcome.has_value());
        // Which other outcome is reported is left open; what matters is that the file is not taken
        // as done.
        EXPECT_NE(*attempt.outcome, HttpTransfer::Outcome::complete);
        EXPECT_EQ(contentOf(partial), half) << "the bytes held stay for a later attempt";
    }
}

TEST(HttpTransfer, TheWholeFileAnsweredAsARangeFromItsFirstByteStartsThePartOver)
{
    const std::string film(500, 'f');
    FakeHttpServer cdn;
    cdn.on("GET", "/881.mkv", [&](const httplib::Request &request, httplib::Response &response) {
        // Answered as is, without the server cutting the range it was asked.
        const_cast<httplib::Request &>(request).ranges.clear();
        response.status = 206;
        response.set_header("Content-Range", "bytes 0-499/500");
        response.set_content(film, "video/x-matroska");
    });
    QTemporaryDir folder;
    const QString partial = folder.filePath(QStringLiteral("partial"));
    // With 200 bytes held the attempt wants to go on at byte 200, but the answer starts at 0. Part
    // and film use the same letter, so the length tells the results apart: appending would leave
    // 700 bytes, starting over leaves 500.
    writeFile(partial, QByteArray(200, 'f'));

    const Attempt attempt = runOnce(cdn.url(QStringLiteral("/881.mkv")), partial);
    EXPECT_EQ(attempt.outcome, HttpTransfer::Outcome::complete);
    EXPECT_EQ(contentOf(partial), QByteArray::fromStdString(film));
}

// A resume refused with 416 is judged by the total its Content-Range states against the part held.
TEST(HttpTransfer, ARefusedRangeIsJudgedByTheTotalItStates)
{
    const QByteArray held(500, 'o');
    struct Case {
        const char *name;
        // The Content-Range of the refusal; none when empty.
        std::string contentRange;
        // The file the server holds now.
        QByteArray file;
        HttpTransfer::Outcome outcome;
        // What the partial file must contain once the attempt has ended.
        QByteArray kept;
    };
    const QByteArray shorter(300, 'n');
    // With 500 bytes held, a total of 300 means that the part cannot belong to the file now
    // served, so it is dropped and the file fetched anew. A total of 500 means that nothing is
    // missing, and 1000 that the file is unfinished, so the part is kept for later. "3x0" and
    // "-300" are treated like a missing total: reading them as 3 or 300 would throw the part away.
    const Case cases[] = {
        {"the file was replaced by a shorter one", "bytes */300", shorter, HttpTransfer::Outcome::complete, shorter},
        {"the part held is the whole file", "bytes */500", held, HttpTransfer::Outcome::complete, held},
        {"no total", "", QByteArray(1000, 'o'), HttpTransfer::Outcome::interrupted, held},
        {"a total larger than the part held", "bytes */1000", QByteArray(1000, 'o'), HttpTransfer::Outcome::interrupted, held},
        {"the file was emptied", "bytes */0", QByteArray(), HttpTransfer::Outcome::complete, QByteArray()},
        {"a malformed total", "bytes */3x0", shorter, HttpTransfer::Outcome::interrupted, held},
        {"a negative total", "bytes */-300", shorter, HttpTransfer::Outcome::interrupted, held},
        {"a refusal that writes a range before its total", "bytes 0-299/300", shorter, HttpTransfer::Outcome::complete, shorter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer cdn;
        cdn.on("GET", "/881.mkv", [&](const httplib::Request &request, httplib::Response &response) {
            // A request with a range is refused and one without gets the current file, so a
            // shorter film can arrive only if the transfer asks a second time without a range.
            if (request.has_header("Range")) {
                const_cast<httplib::Request &>(request).ranges.clear();
                response.status = 416;
                if (!c.contentRange.empty())
                    response.set_header("Content-Range", c.contentRange);
                // The refusal has a body of its own, which must not end up in the partial file;
                // the comparison with c.kept would reveal it.
                response.set_content("<html><body>Range Not Satisfiable</body></html>", "text/html");
                return;
            }
            response.set_content(c.file.toStdString(), "video/x-matroska");
        });
        QTemporaryDir folder;
        const QString partial = folder.filePath(QStringLiteral("partial"));
        writeFile(partial, held);

        const Attempt attempt = runOnce(cdn.url(QStringLiteral("/881.mkv")), partial);
        EXPECT_EQ(attempt.outcome, c.outcome);
        EXPECT_EQ(contentOf(partial), c.kept);
        const std::vector<RecordedRequest> asked = cdn.requestsTo("/881.mkv");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front().header("Range"), "bytes=500-");
        // A kept part smaller than the held one marks the cases that start over, with totals of
        // 300 and 0. Those take two requests within one attempt; the others must settle on the
        // refusal alone.
        if (c.kept.size() < held.size()) {
            ASSERT_EQ(asked.size(), 2u);
            EXPECT_EQ(asked.back().header("Range"), "") << "the file is asked again from its first byte";
            // Counted from zero again: the 500 bytes dropped do not add to the 300 received.
            EXPECT_EQ(attempt.written, c.kept.size());
        } else {
            EXPECT_EQ(asked.size(), 1u);
        }
        // The emptied file is left out, as it has no bytes whose arrival could be reported.
        if (c.kept == shorter)
            EXPECT_EQ(attempt.expectedAtFirstProgress, shorter.size()) << "progress counts from the first byte";
    }
}

// The refusal of a shorter file at the end of a redirect is judged as it is at the first address, and
// the file is asked again through the redirect.
TEST(HttpTransfer, ARefusedRangeAfterARedirectToAnotherServerStartsTheShorterFileOver)
{
    const QByteArray shorter(300, 'n');
    FakeHttpServer cdn;
    cdn.on("GET", "/881.mkv", [&](const httplib::Request &request, httplib::Response &response) {
        if (request.has_header("Range")) {
            // Clearing the ranges keeps httplib from applying the requested range itself, so the
            // refusal goes out as it is written here.
            const_cast<httplib::Request &>(request).ranges.clear();
            response.status = 416;
            response.set_header("Content-Range", "bytes */300");
            return;
        }
        response.set_content(shorter.toStdString(), "video/x-matroska");
    });
    FakeHttpServer portal;
    portal.on("GET", "/movie/881.mkv", [&](const httplib::Request &, httplib::Response &response) {
        // The handler uses cdn by reference. cdn is declared before portal and is therefore
        // destroyed after it.
        response.set_redirect(cdn.url(QStringLiteral("/881.mkv")).toString().toStdString(), 302);
    });
    QTemporaryDir folder;
    const QString partial = folder.filePath(QStringLiteral("partial"));
    writeFile(partial, QByteArray(500, 'o'));

    const Attempt attempt = runOnce(portal.url(QStringLiteral("/movie/881.mkv")), partial);
    EXPECT_EQ(attempt.outcome, HttpTransfer::Outcome::complete);
    EXPECT_EQ(contentOf(partial), shorter);
    // Two requests here mean that the second try began at the first address again; going straight
    // back to the redirect's target would leave this at one.
    EXPECT_EQ(portal.requestsTo("/movie/881.mkv").size(), 2u);
}
