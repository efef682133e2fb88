#pragma once

// What a profile leaves outside the rows that go with it: the files of its downloads, with their
// transfers, and the preferences kept under its ids, its sources' and its guide sources'. Read while the
// profile is still there (its rows go with it), removed once it is gone, whichever road removed it: a
// deletion by hand, a deletion on the backend, the purge of another account's profiles.
#include "core/config/storage_keys.h"
#include "core/database/db_session.h"
#include "core/database/tables/downloads_table.h"
#include "core/database/tables/profiles_table.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

class PreferencesStore;

struct ProfileLeftovers {
    // Stops a download's transfer and removes its file and row; the row may already be gone.
    using DownloadRemoval = std::function<QCoro::Task<>(DownloadRow)>;

    std::vector<DownloadRow> downloads;
    // The keys of the profile's account stay: the account goes on without the profile.
    StorageKeys::AccountKeyOwners keyOwners;

    // Read in the session that deletes the profile, before it does.
    static ProfileLeftovers of(DbSession &s, const Profile &profile);
    // The same for every profile the condition (on `profiles`) selects.
    static ProfileLeftovers ofProfilesWhere(DbSession &s, const QString &condition, const SqlParams &params);
    void append(ProfileLeftovers other);

    // Each download through `removeDownload`, one after the other (none: only the rows went); one that
    // cannot be removed is logged after `failureLog` and the next follows.
    static QCoro::Task<> removeDownloads(std::vector<DownloadRow> downloads, DownloadRemoval removeDownload,
                                         QString failureLog);
    void removeKeys(PreferencesStore &preferences) const;
};
