#pragma once

// One installation keeps one database for whoever signs in on it: when an account signs in, the local
// profiles of every other account go, with their downloads, the preferences kept for them, their sources
// and their guide sources and, through the cascading references, every row that hangs off them. Their
// locks and PINs are this device's: they are kept for the account's next sign-in.
#include "core/database/app_database.h"
#include "core/database/profile_leftovers.h"
#include "core/settings/parental_protections_keeper.h"
#include "core/storage/preferences_store.h"

#include <QCoro/QCoroTask>

class LocalAccountDataPurge {
public:
    // Removes one download's row and file (a completed one is deleted, a running one cancelled).
    using DownloadRemoval = ProfileLeftovers::DownloadRemoval;

    // Without a download removal the download rows still go with their profile; only their files stay.
    // Without preferences none is removed; without a keeper no protection is kept.
    LocalAccountDataPurge(AppDatabase &database, DownloadRemoval removeDownload, PreferencesStore *preferences = nullptr,
                          ParentalProtectionsKeeper *protections = nullptr);

    // The number of profiles removed. A download that cannot be removed is logged and skipped; a failing
    // profile deletion (after one repair of the full-text indexes) ends the purge with its failure.
    QCoro::Task<int> removeOtherAccounts(QString accountId);

private:
    AppDatabase &m_database;
    DownloadRemoval m_removeDownload;
    PreferencesStore *m_preferences;
    ParentalProtectionsKeeper *m_protections;
};
