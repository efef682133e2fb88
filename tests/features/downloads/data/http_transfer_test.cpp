// One attempt lands every byte of a file in order, whatever the file's size beside the blocks it is
// received and written in, and a cut one is continued from the last byte it wrote.
#include "features/downloads/clip_server.h"
#include "features/downloads/data/engine/http_transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 60000;

struct Attempt {
    std::optional<HttpTransfer::Outcome> outcome;
    qint64 written = 0;
};

Attempt runOnce(const QUrl &url, const QString &partialPath)
{
    QNetworkAccessManager network;
    HttpTransfer transfer(EngineTask{.taskId = QStringLiteral("orvik_dl_1"), .url = url, .filename = QStringLiteral("clip.mkv")},
                          partialPath, network);
    Attempt attempt;
    QObject::connect(&transfer, &HttpTransfer::finished, [&](HttpTransfer::Outcome outcome, const std::optional<EngineFailure> &) {
        attempt.outcome = outcome;
    });
    transfer.start();
    if (QTest::qWaitFor([&] { return attempt.outcome.has_value(); }, kWaitMs))
        attempt.written = transfer.bytesWritten();
    return attempt;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(HttpTransfer, EveryByteArrivesInOrderWhateverTheSize)
{
    constexpr qsizetype kKiB = 1024;
    // One byte, one write block exactly, just past the network thread's window, several windows and an
    // odd tail.
    for (const qsizetype size : {qsizetype(1), 256 * kKiB, 4 * 1024 * kKiB + 1, 9 * 1024 * kKiB + 123}) {
        SCOPED_TRACE(size);
        ClipServer clip(size);
        QTemporaryDir folder;
        const QString partial = folder.filePath(QStringLiteral("partial"));
        const Attempt attempt = runOnce(clip.url(), partial);
        ASSERT_EQ(attempt.outcome, HttpTransfer::Outcome::complete);
        EXPECT_EQ(attempt.written, size);
        EXPECT_EQ(contentOf(partial), clip.body());
    }
}

TEST(HttpTransfer, ACutAttemptOfALargeFileIsContinuedFromTheLastByteItWrote)
{
    ClipServer clip(6 * 1024 * 1024 + 7);
    const qint64 cutAt = 5 * 1024 * 1024 + 5;
    clip.cutAfter(cutAt);
    QTemporaryDir folder;
    const QString partial = folder.filePath(QStringLiteral("partial"));

    const Attempt cut = runOnce(clip.url(), partial);
    ASSERT_EQ(cut.outcome, HttpTransfer::Outcome::interrupted);
    // What the network thread still held when the connection broke is not written: asked again.
    EXPECT_GT(cut.written, 0);
    EXPECT_LE(cut.written, cutAt);
    EXPECT_EQ(QFileInfo(partial).size(), cut.written);

    const Attempt resumed = runOnce(clip.url(), partial);
    ASSERT_EQ(resumed.outcome, HttpTransfer::Outcome::complete);
    EXPECT_EQ(clip.rangesAsked().back(), "bytes=" + std::to_string(cut.written) + "-");
    EXPECT_EQ(contentOf(partial), clip.body());
}
