/*
 * Collects what must be cleaned up outside the database when profiles are deleted, then carries
 * out that cleanup. of() reads one profile's download rows and the ids that own preference keys,
 * and ofProfilesWhere() merges several such results through append(). The two removal methods work
 * from this collected data alone, so they need no profile row.
 */
#include "core/database/profile_leftovers.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"

namespace {
const QString kCategory = QStringLiteral("DATABASE");
} // namespace

ProfileLeftovers ProfileLeftovers::of(DbSession &s, const Profile &profile)
{
    ProfileLeftovers leftovers;
    leftovers.downloads = s.select<DownloadsTable>(QStringLiteral("WHERE profile_id = ?"), {profile.id});
    leftovers.keyOwners.localProfiles.insert(profile.id);
    // A profile without a backend id adds nothing, which keeps an empty id out of the owner sets.
    if (profile.backendId && !profile.backendId->isEmpty())
        leftovers.keyOwners.backendProfiles.insert(*profile.backendId);
    for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM playlists WHERE profile_id = ?"), {profile.id}))
        leftovers.keyOwners.playlists.insert(row.at(0).integer());
    for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM epg_sources WHERE profile_id = ?"), {profile.id}))
        leftovers.keyOwners.guideSources.insert(row.at(0).integer());
    return leftovers;
}

ProfileLeftovers ProfileLeftovers::ofProfilesWhere(DbSession &s, const QString &condition, const SqlParams &params)
{
    ProfileLeftovers leftovers;
    // The condition follows a fixed WHERE, so it must not be empty.
    for (const Profile &profile : s.select<ProfilesTable>(QStringLiteral("WHERE ") + condition, params))
        leftovers.append(of(s, profile));
    return leftovers;
}

void ProfileLeftovers::append(ProfileLeftovers other)
{
    // The download rows can be moved out because `other` is this method's own copy. Downloads are
    // appended as they come, while the id sets below drop duplicates.
    downloads.insert(downloads.end(), std::make_move_iterator(other.downloads.begin()), std::make_move_iterator(other.downloads.end()));
    keyOwners.accounts.unite(other.keyOwners.accounts);
    keyOwners.backendProfiles.unite(other.keyOwners.backendProfiles);
    keyOwners.localProfiles.unite(other.keyOwners.localProfiles);
    keyOwners.playlists.unite(other.keyOwners.playlists);
    keyOwners.guideSources.unite(other.keyOwners.guideSources);
}

// The arguments are taken by value because the coroutine keeps them in its frame across each
// co_await, so the caller's ProfileLeftovers may be gone by then.
QCoro::Task<> ProfileLeftovers::removeDownloads(std::vector<DownloadRow> downloads, DownloadRemoval removeDownload,
                                                QString failureLog)
{
    if (!removeDownload)
        co_return;
    for (const DownloadRow &download : downloads) {
        // The try block sits inside the loop so that one failure ends only its own download's
        // turn.
        try {
            co_await removeDownload(download);
        } catch (...) {
            const ErrorDescription error(std::current_exception());
            diagnostics().warning(kCategory, failureLog + error.text);
        }
    }
}

void ProfileLeftovers::removeKeys(PreferencesStore &preferences) const
{
    for (const QString &key : preferences.keys()) {
        if (StorageKeys::isOwnedBy(key, keyOwners))
            preferences.remove(key);
    }
}
