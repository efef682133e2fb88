/*
 * Decides from a key's text alone whether it belongs to an account, and to which ids. Both public
 * functions try the "_profile_<id>" ending first and then walk kFamilies. belongsToAccount() asks
 * only that something follows a family's prefix, while isOwnedBy() compares that remainder with
 * the id set for the family's owner. The table must therefore agree with the builders in the
 * header: with a wrong owner or tail, isOwnedBy() misses the key.
 */
#include "core/config/storage_keys.h"

#include <QRegularExpression>

namespace StorageKeys {

namespace {

// Selects the set of AccountKeyOwners to search. Account and backend profile ids are text, the
// other three are numbers.
enum class Owner { account, backendProfile, localProfile, playlist, guideSource };

struct Family {
    const char *prefix;
    Owner owner;
    // The id is followed by "_" and more (a content type, a channel).
    bool tail = false;
};

// Every family of keys the builders make from an id of the account's.
constexpr Family kFamilies[] = {
    {"favorites_pending_adds_", Owner::backendProfile},
    {"favorites_pending_removals_", Owner::backendProfile},
    {"favorites_refused_adds_", Owner::backendProfile},
    {"favorites_sync_cursor_", Owner::backendProfile},
    {"favorites_sync_count_", Owner::backendProfile},
    {"favorites_unlinked_adds_", Owner::localProfile},
    {"favorites_unlinked_removals_", Owner::localProfile},
    {"history_pending_removals_", Owner::backendProfile},
    {"history_sync_cursor_", Owner::backendProfile},
    {"history_sync_count_", Owner::backendProfile},
    {"episode_progress_pending_pushes_", Owner::backendProfile},
    {"episode_progress_pending_removals_", Owner::backendProfile},
    {"episode_progress_synced_", Owner::backendProfile},
    {"playlist_pending_retirements_", Owner::backendProfile},
    {"provider_readiness_snapshot_", Owner::backendProfile},
    {"epg_sources_sync_cursor_", Owner::backendProfile},
    {"playlists_sync_cursor_", Owner::backendProfile},
    {"profiles_sync_cursor_", Owner::account},
    {"profiles_sync_count_", Owner::account},
    {"profiles_pending_delete_backend_ids_", Owner::account},
    {"profiles_unsent_edit_", Owner::localProfile},
    {"profile_pin_throttle_", Owner::localProfile},
    {"parental_pin_throttle_", Owner::localProfile},
    {"hidden_categories_unsent_", Owner::localProfile},
    {"hidden_channels_unsent_", Owner::localProfile},
    {"settings_mirror_pending_profile_", Owner::localProfile},
    {"suppressed_auto_managed_epg_sources_", Owner::localProfile},
    {"active_playlist_id_", Owner::localProfile},
    {"sports_hide_scores_", Owner::localProfile},
    {"sports_favorites_", Owner::localProfile},
    {"sports_channel_choices_", Owner::localProfile},
    {"pending_xtream_mutation_", Owner::localProfile},
    {"channel_version_preference_", Owner::localProfile, true},
    {"playlist_backend_epg_url_", Owner::playlist},
    {"m3u_etag_", Owner::playlist},
    {"m3u_last_modified_", Owner::playlist},
    {"m3u_hash_", Owner::playlist},
    {"loaded_categories_ids_", Owner::playlist, true},
    {"loaded_categories_last_sync_", Owner::playlist, true},
    {"live_replay_refreshed_categories_", Owner::playlist},
    {"epg_auto_retry_at_", Owner::guideSource},
};

const QRegularExpression &profileScoped()
{
    // Anchored at the end because the setting's own key comes first: "volume_profile_12" captures
    // 12.
    static const QRegularExpression pattern(QStringLiteral("_profile_(\\d+)$"));
    return pattern;
}

// What follows the family's prefix: the owner's id alone, or the id before "_" and the tail.
bool ownerMatches(const QString &rest, const QString &id, bool tail)
{
    // The whole id must match, so that id 7 does not claim the keys of 71. With a tail the "_"
    // marks the end of the id: "7_movie" belongs to 7, "71_movie" does not.
    return tail ? rest.startsWith(id + QLatin1Char('_')) : rest == id;
}

template <typename Id> bool anyMatches(const QString &rest, const QSet<Id> &ids, bool tail)
{
    for (const Id &id : ids) {
        // Numeric ids are written in decimal just as the builders write them, while text ids are
        // compared as they are. The choice must be made at compile time, since QString::number()
        // does not take a QString. An empty set matches nothing.
        if constexpr (std::is_same_v<Id, QString>) {
            if (ownerMatches(rest, id, tail))
                return true;
        } else if (ownerMatches(rest, QString::number(id), tail)) {
            return true;
        }
    }
    return false;
}

bool familyOwnedBy(const Family &family, const QString &rest, const AccountKeyOwners &owners)
{
    switch (family.owner) {
    case Owner::account:
        return anyMatches(rest, owners.accounts, family.tail);
    case Owner::backendProfile:
        return anyMatches(rest, owners.backendProfiles, family.tail);
    case Owner::localProfile:
        return anyMatches(rest, owners.localProfiles, family.tail);
    case Owner::playlist:
        return anyMatches(rest, owners.playlists, family.tail);
    case Owner::guideSource:
        return anyMatches(rest, owners.guideSources, family.tail);
    }
    // Reached only by a value outside the enumerators. With no default label above, compilers can
    // warn when a new owner has no case.
    return false;
}

} // namespace

bool belongsToAccount(const QString &key)
{
    // The guide sync key carries no id, so it is compared whole here, and isOwnedBy() has no set
    // to find it in.
    if (key == lastEpgSync() || profileScoped().match(key).hasMatch())
        return true;
    for (const Family &family : kFamilies) {
        // A bare prefix is not a key of the family: "m3u_hash_" is refused, "m3u_hash_7" accepted.
        if (key.startsWith(QLatin1String(family.prefix)) && key.size() > qsizetype(qstrlen(family.prefix)))
            return true;
    }
    return false;
}

bool isOwnedBy(const QString &key, const AccountKeyOwners &owners)
{
    const QRegularExpressionMatch scoped = profileScoped().match(key);
    // An id that is not in the set does not end the search, as the key may still match a family
    // below.
    if (scoped.hasMatch() && owners.localProfiles.contains(scoped.captured(1).toLongLong()))
        return true;
    for (const Family &family : kFamilies) {
        const QLatin1String prefix(family.prefix);
        // For "m3u_hash_7" the prefix takes 9 characters and leaves "7", which is then looked for
        // among the playlists.
        if (key.startsWith(prefix) && familyOwnedBy(family, key.mid(prefix.size()), owners))
            return true;
    }
    return false;
}

} // namespace StorageKeys
