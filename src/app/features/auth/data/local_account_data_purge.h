#pragma once

// One installation keeps one database for whoever signs in on it: when an account signs in, the local
// profiles of every other account go, with their downloads and, through the cascading references,
// every row that hangs off them.
#include "core/database/app_database.h"
#include "core/database/tables/downloads_table.h"

#include <QCoro/QCoroTask>

#include <functional>

class LocalAccountDataPurge {
public:
    // Removes one download's row and file (a completed one is deleted, a running one cancelled).
    using DownloadRemoval = std::function<QCoro::Task<>(DownloadRow)>;

    // Without a download removal the download rows still go with their profile; only their files stay.
    LocalAccountDataPurge(AppDatabase &database, DownloadRemoval removeDownload);

    // The number of profiles removed. A download that cannot be removed is logged and skipped; a failing
    // profile deletion (after one repair of the full-text indexes) ends the purge with its failure.
    QCoro::Task<int> removeOtherAccounts(QString accountId);

private:
    QCoro::Task<> removeDownloadsOf(qint64 profileId);

    AppDatabase &m_database;
    DownloadRemoval m_removeDownload;
};
