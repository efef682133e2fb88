#pragma once

// A download manager over a real database, the real HTTP engine writing into a temporary
// application-support folder, a clip server on loopback, a fake clock and a probe whose free space the
// test sets.
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/engine/http_download_engine.h"

#include "clip_server.h"
#include "features/history/history_catalog_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class ScriptedStorageProbe final : public DownloadStorageProbe {
public:
    std::optional<DownloadVolumeSpace> measure() override { return space; }
    std::optional<DownloadVolumeSpace> space;
};

class DownloadManagerTest : public HistoryCatalogTest {
protected:
    // The application-support folder is a temporary one unless a test gives its own.
    explicit DownloadManagerTest(const QString &supportDirectory = {}, qsizetype clipBytes = ClipServer::kDefaultBytes)
        : supportPath(supportDirectory.isEmpty() ? support.path() : supportDirectory)
        , clip(clipBytes)
    {
    }

    // Far beyond what a step takes alone: a loaded machine makes the transfers wait long for the processor.
    static constexpr int kWaitMs = 60000;

    static HttpDownloadEngine::Options engineOptions(const QString &support)
    {
        return {.applicationSupportDirectory = support,
                .retryDelay = std::chrono::milliseconds(20),
                .progressInterval = std::chrono::milliseconds(0)};
    }

    DownloadManager::Collaborators collaborators(DownloadTaskEngine &engine)
    {
        return {repository, engine, probe, clock, [this] { return offline; }};
    }

    DownloadRequest request(const QString &canonicalId, const QString &title = QStringLiteral("Dune"),
                            QUrl url = {})
    {
        return DownloadRequest{.canonicalId = canonicalId,
                               .transferUrl = (url.isEmpty() ? clip.url() : url).toString(),
                               .fileName = title + QStringLiteral(".mkv"),
                               .headers = {{QStringLiteral("User-Agent"), QStringLiteral("OrvikTest")}},
                               .itemType = QStringLiteral("MOVIE"),
                               .profileId = profileId,
                               .relativeDirectory = QStringLiteral("downloads/profile_%1/movies").arg(profileId),
                               .remoteUrl = clip.url().toString(),
                               .title = title};
    }

    DownloadItem start(const DownloadRequest &download)
    {
        const std::optional<DownloadItem> item = ::waitFor(manager.enqueue(download));
        EXPECT_TRUE(item);
        return item.value_or(DownloadItem{});
    }

    std::optional<DownloadItem> row(qint64 id) { return ::waitFor(repository.findById(id)); }

    // The download started by a process that is killed half-way through it; the clip is released after.
    DownloadItem startAndKillHalfway(const DownloadRequest &download)
    {
        DownloadItem item;
        {
            HttpDownloadEngine killedEngine(engineOptions(supportPath));
            DownloadManager killedManager(collaborators(killedEngine));
            ::waitFor(killedManager.init());
            clip.holdHalfway();
            item = ::waitFor(killedManager.enqueue(download)).value_or(DownloadItem{});
            EXPECT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold() && row(item.id) && row(item.id)->bytesDownloaded > 0; }, kWaitMs));
        }
        clip.release();
        return item;
    }

    // The download started and paused half-way through its file; the clip is released after.
    DownloadItem pausedHalfway(const DownloadRequest &download)
    {
        clip.holdHalfway();
        const DownloadItem item = start(download);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clip.reachedHold() && row(item.id)->bytesDownloaded > 0; }, kWaitMs));
        EXPECT_TRUE(::waitFor(manager.pause(*row(item.id))));
        EXPECT_TRUE(waitForStatus(item.id, DownloadStatus::paused));
        clip.release();
        return item;
    }

    // Waits until the row has the status (or the row is gone when none).
    bool waitForStatus(qint64 id, std::optional<DownloadStatus> status)
    {
        return QTest::qWaitFor(
            [&] {
                const std::optional<DownloadItem> item = row(id);
                return status ? item && item->status == *status : !item;
            },
            kWaitMs);
    }

    // A completed row with its file on disk.
    DownloadItem completedDownload(const QString &canonicalId, const QString &itemType = QStringLiteral("MOVIE"))
    {
        const qint64 id = ::waitFor(repository.insertQueued(QueuedDownload{
            .profileId = profileId, .itemType = itemType, .canonicalId = canonicalId,
            .remoteUrl = QStringLiteral("http://p/") + canonicalId, .title = canonicalId,
            .relativeDirectory = QStringLiteral("downloads/profile_%1/movies").arg(profileId),
            .filename = QStringLiteral("Film.mkv")}));
        ::waitFor(repository.updateTaskId(id, DownloadManager::taskIdFor(id), DownloadManager::fileNameFor(QStringLiteral("Film.mkv"), id)));
        ::waitFor(repository.updateStatus(id, DownloadStatus::completed, std::nullopt, true));
        return withFileOnDisk(*row(id));
    }
    // Writes a small file where the item's file belongs.
    DownloadItem withFileOnDisk(const DownloadItem &item)
    {
        const QString path = *manager.resolveFullPath(item);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("clip");
        return item;
    }

    QByteArray fileOf(const DownloadItem &item)
    {
        QFile file(manager.resolveFullPath(item).value_or(QString()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir support;
    QString supportPath;
    ClipServer clip;
    ScriptedStorageProbe probe;
    bool offline = false;
    DownloadsRepository repository{*db};
    HttpDownloadEngine engine{engineOptions(supportPath)};
    DownloadManager manager{collaborators(engine)};
};
