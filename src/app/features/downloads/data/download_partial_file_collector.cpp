/*
 * Sweeps the engine's partial file directories in two stages: files are first collected and sorted
 * by age, then the old ones are deleted. A sweep waits for its turn, asks whether a download still
 * needs the files, scans, and asks again before it deletes. If either answer is yes, the state
 * can't be read or the collector is gone, the result is all zeros and no file is touched. The
 * collector can be destroyed while a sweep is suspended, so liveness is checked after a wait
 * before members are used again.
 */
#include "features/downloads/data/download_partial_file_collector.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCategory = QStringLiteral("DOWNLOADS");

// A missing file counts as 0 bytes, so a deleted candidate drops out of the total taken after the
// sweep.
qint64 currentSize(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

} // namespace

// The engine and clock are held by reference and must outlive the collector.
DownloadPartialFileCollector::DownloadPartialFileCollector(DownloadTaskEngine &engine, ActiveQuery hasActiveDownloads,
                                                           Clock &clock, Delete deleteFile)
    : m_engine(engine)
    , m_hasActiveDownloads(std::move(hasActiveDownloads))
    , m_clock(clock)
    , m_delete(std::move(deleteFile))
{
}

bool DownloadPartialFileCollector::deleteFromDisk(const QString &path, QString &error)
{
    QFile file(path);
    if (file.remove())
        return true;
    error = QStringLiteral("FileSystemException: ") + file.errorString();
    return false;
}

QCoro::Task<PartialFileSweepResult> DownloadPartialFileCollector::sweep(QSet<QString> finishedTaskIds, QString reason)
{
    // Copied into the coroutine's own frame before the first wait, since m_alive itself can't be
    // read once the collector is gone.
    const std::weak_ptr<const bool> alive = m_alive;
    const SerialTurns::Turn turn = co_await m_turns.take();
    if (alive.expired())
        co_return PartialFileSweepResult{};
    // Awaited here rather than handed back as a task, so that the turn stays held until the inner
    // sweep ends.
    co_return co_await sweepInTurn(std::move(finishedTaskIds), std::move(reason));
}

QCoro::Task<PartialFileSweepResult> DownloadPartialFileCollector::sweepInTurn(QSet<QString> finishedTaskIds,
                                                                              QString reason)
{
    const QStringList directories = m_engine.partialFileDirectories();
    if (directories.isEmpty())
        co_return PartialFileSweepResult{};
    const std::weak_ptr<const bool> alive = m_alive;
    try {
        if (co_await blocked(finishedTaskIds) || alive.expired())
            co_return PartialFileSweepResult{};
        QList<Candidate> candidates;
        for (const QString &directory : directories)
            candidates += candidatesIn(directory);
        if (candidates.isEmpty())
            co_return PartialFileSweepResult{};

        PartialFileSweepResult result;
        result.candidatesFound = int(candidates.size());
        // The limit is inclusive: at 12:00:00 the cutoff is 11:50:00, so a file modified at
        // 11:50:00 is old and one modified at 11:50:01 is kept.
        const QDateTime cutoff = m_clock.now().addSecs(-kMinimumAge.count());
        QList<Candidate> old;
        for (const Candidate &candidate : std::as_const(candidates)) {
            result.bytesBefore += candidate.size;
            if (candidate.modified <= cutoff)
                old.append(candidate);
        }
        result.filesKeptRecent = int(candidates.size() - old.size());
        // The answer may have changed since the first check. Nothing below suspends, so the
        // deletions follow this answer directly.
        if (!old.isEmpty() && (co_await blocked(finishedTaskIds) || alive.expired()))
            co_return PartialFileSweepResult{};
        for (const Candidate &candidate : std::as_const(old)) {
            QString error;
            if (m_delete(candidate.path, error)) {
                ++result.filesDeleted;
                continue;
            }
            ++result.deletionsFailed;
            diagnostics().warning(kCategory, QStringLiteral("Partial download file could not be deleted; kept"),
                                  QStringLiteral("reason=%1 file=%2 bytes=%3\n%4")
                                      .arg(reason, candidate.name)
                                      .arg(candidate.size)
                                      .arg(error),
                                  ErrorDescription(QStringLiteral("FileSystemException"), error));
        }
        // Recent and undeletable files are measured again too. With an old file of 500 bytes
        // deleted and a recent one of 300 kept, before is 800, after 300 and reclaimed 500.
        for (const Candidate &candidate : std::as_const(candidates))
            result.bytesAfter += currentSize(candidate.path);
        diagnostics().info(kCategory, QStringLiteral("Partial download files swept"),
                           QStringLiteral("reason=%1 candidates=%2 deleted=%3 keptRecent=%4 failed=%5 "
                                          "bytesBefore=%6 bytesAfter=%7 bytesReclaimed=%8")
                               .arg(reason)
                               .arg(result.candidatesFound)
                               .arg(result.filesDeleted)
                               .arg(result.filesKeptRecent)
                               .arg(result.deletionsFailed)
                               .arg(result.bytesBefore)
                               .arg(result.bytesAfter)
                               .arg(result.bytesBefore - result.bytesAfter));
        co_return result;
    } catch (const std::exception &error) {
        diagnostics().warning(kCategory, QStringLiteral("Download state unavailable; partial files kept"),
                              QStringLiteral("reason=") + reason,
                              ErrorDescription(errorTypeName(error), errorTypeName(error)));
    }
    co_return PartialFileSweepResult{};
}

QCoro::Task<bool> DownloadPartialFileCollector::blocked(const QSet<QString> &finishedTaskIds)
{
    const std::weak_ptr<const bool> alive = m_alive;
    // The engine is read only after the query has resumed with the collector still there; a
    // collector that is gone counts as blocked.
    if (co_await m_hasActiveDownloads() || alive.expired())
        co_return true;
    QSet<QString> unfinished = m_engine.unfinishedTaskIds();
    // With a and b unfinished in the engine and only a known as finished, b remains and blocks the
    // sweep.
    unfinished.subtract(finishedTaskIds);
    co_return !unfinished.isEmpty();
}

QList<DownloadPartialFileCollector::Candidate> DownloadPartialFileCollector::candidatesIn(const QString &directory) const
{
    QList<Candidate> candidates;
    const QDir dir(directory);
    // A directory that doesn't exist simply yields nothing, whereas an unreadable one is logged;
    // the other directories are still scanned.
    if (!dir.exists())
        return candidates;
    if (!dir.isReadable()) {
        diagnostics().warning(kCategory, QStringLiteral("Partial download directory could not be listed; skipped"),
                              QStringLiteral("FileSystemException"));
        return candidates;
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        // The System filter can also list sockets and pipes, which isFile() drops; the engine then
        // decides by name alone.
        if (!entry.isFile() || !m_engine.isPartialFileName(entry.fileName()))
            continue;
        candidates.append(Candidate{entry.absoluteFilePath(), entry.fileName(), entry.size(), entry.lastModified()});
    }
    return candidates;
}
