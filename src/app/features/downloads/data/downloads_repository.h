#pragma once

// The only reader and writer of the downloads table. Keeps no state: every call is one database job.
#include "core/database/app_database.h"
#include "core/database/watched_query.h"
#include "features/downloads/domain/download_item.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

class DownloadsRepository {
public:
    using ItemList = QList<DownloadItem>;
    using ListWatch = WatchedQuery<ItemList>;
    using ItemWatch = WatchedQuery<std::optional<DownloadItem>>;

    explicit DownloadsRepository(AppDatabase &database);

    // Replaces a row of the same profile, item type and canonical id; gives the new row id.
    QCoro::Task<qint64> insertQueued(QueuedDownload download);
    // The task id and the file name, which carries the row id so that no two downloads share a file.
    QCoro::Task<> updateTaskId(qint64 id, QString taskId, QString filename);
    // An absent error message leaves the stored one.
    QCoro::Task<> updateStatus(qint64 id, DownloadStatus status, std::optional<QString> errorMessage = std::nullopt,
                               bool markCompletedAt = false);
    QCoro::Task<> updateProgress(qint64 id, std::optional<qint64> bytesDownloaded,
                                 std::optional<qint64> fileSize = std::nullopt);
    QCoro::Task<> deleteById(qint64 id);
    // The stored rows themselves, so that a replacement that did not go through can put them back.
    QCoro::Task<std::vector<DownloadRow>> rowsById(QList<qint64> ids);
    // Inserts a download that replaces others, in one transaction: the rows `keptIds` (completed copies)
    // stay, set aside under an identity of their own until the new file is complete; `droppedIds` go.
    QCoro::Task<qint64> insertReplacing(QueuedDownload download, QList<qint64> keptIds, QList<qint64> droppedIds);
    // Undoes a replacement, in one transaction: removes row `id`, gives the copies it set aside their
    // identity back and writes `dropped` back as they were.
    QCoro::Task<> withdrawReplacement(qint64 id, std::vector<DownloadRow> dropped = {});
    // The completed copies that row `id` replaces once it completes.
    QCoro::Task<ItemList> replacedBy(qint64 id);
    // Copies set aside for a row that is gone get their identity back.
    QCoro::Task<> restoreOrphanedReplacements();

    QCoro::Task<std::optional<DownloadItem>> findById(qint64 id);
    QCoro::Task<std::optional<DownloadItem>> findByTaskId(QString taskId);
    QCoro::Task<std::optional<DownloadItem>> findByCanonical(QString canonicalId, QString itemType, qint64 profileId);
    QCoro::Task<std::optional<DownloadItem>> findByCanonicalCandidates(QStringList candidates, QString itemType,
                                                                       qint64 profileId);
    // A completed copy set aside while a new version replaces it counts under its identity.
    QCoro::Task<std::optional<DownloadItem>> findAnyCompleted(QStringList candidates, QString itemType,
                                                              qint64 profileId);

    QCoro::Task<ItemList> getActiveDownloads();
    // The profile's completed downloads, most recently completed first.
    QCoro::Task<ItemList> getCompleted(qint64 profileId);
    QCoro::Task<bool> hasActiveDownloads();
    QCoro::Task<ItemList> getResumable();
    // Every download of the profile, newest first.
    QCoro::Task<ItemList> getAll(qint64 profileId);
    QCoro::Task<bool> existsWithTaskId(QString taskId);
    QCoro::Task<std::optional<qint64>> knownFileSize(qint64 profileId, QString remoteUrl);

    // Started watches: each emits `updated` with its first result and after every change of the table.
    std::unique_ptr<ListWatch> watchAll(qint64 profileId);
    std::unique_ptr<ListWatch> watchActive(qint64 profileId);
    std::unique_ptr<ListWatch> watchCompleted(qint64 profileId);
    // The ids of every local profile; the download manager removes what a profile leaves behind.
    std::unique_ptr<WatchedQuery<QSet<qint64>>> watchProfileIds();
    std::unique_ptr<ItemWatch> watchByCanonicalCandidates(QStringList candidates, qint64 profileId,
                                                          QString itemType = QString::fromLatin1(DownloadItem::kMovie));

    // Trimmed, without blanks and repeats, in order of first occurrence.
    static QStringList normalizeCandidates(const QStringList &candidates);
    // The row of the earliest candidate that has one (a row stored under its own identity first);
    // else the first row.
    static std::optional<DownloadItem> preferred(const ItemList &rows, const QStringList &candidates);

private:
    QCoro::Task<std::optional<DownloadItem>> findAmongCandidates(QStringList candidates, QString itemType,
                                                                 qint64 profileId, bool completedOnly);
    std::unique_ptr<ListWatch> watchList(QString clause, SqlParams params);

    AppDatabase &m_database;
};
