/*
 * Merges one backend answer into the local profiles of an account. Rows are first indexed by
 * backend id and by name, then each remote profile updates its match or is inserted, and finally
 * rows the backend no longer has are removed. Profiles awaiting deletion, rows with unsent edits
 * and rows written since the list was asked for are left alone, so that an older answer cannot
 * undo local changes. The outcome gathers whether anything changed and what removed profiles leave
 * behind.
 */
#include "features/profile/data/profile_remote_merge.h"

#include "core/utils/text_spaces.h"

#include <QHash>

#include <algorithm>
#include <deque>

namespace {

bool isLinked(const std::optional<QString> &backendId)
{
    return backendId && !TextSpaces::trimmed(*backendId).isEmpty();
}

struct RemoteProfile {
    QString backendId;
    QString name;
    std::optional<QString> avatar;
    std::optional<QString> pin;
    qint64 version = 1;
    std::optional<QDateTime> updatedAt;

    // Whether the row already holds this; times compare as they are stored, in whole seconds.
    bool heldBy(const Profile &row) const
    {
        // 10:00:05.200 and 10:00:05.900 count as the same time, so lost fractions do not cause an
        // update at every sync. A time on one side only counts as a difference.
        const bool sameTime = row.updatedAt && updatedAt ? row.updatedAt->toSecsSinceEpoch() == updatedAt->toSecsSinceEpoch()
                                                          : !row.updatedAt && !updatedAt;
        return row.backendId == backendId && row.name == name && row.avatar == avatar && row.pin == pin &&
               row.syncVersion == version && sameTime;
    }
    ProfilesCompanion values() const
    {
        ProfilesCompanion values;
        values.backendId = std::optional<QString>(backendId);
        values.name = name;
        values.avatar = avatar;
        values.pin = pin;
        values.syncVersion = version;
        // Set only when known; avatar and PIN, in contrast, are assigned even when the backend has
        // none.
        if (updatedAt)
            values.updatedAt = updatedAt;
        return values;
    }
};

// Removes the rows and keeps what their profiles leave outside the database; true when one went.
bool removeRows(DbSession &s, const QString &condition, const SqlParams &params, ProfileRemoteMerge::Outcome &outcome)
{
    // Must come before the removal, because the condition finds no rows afterwards.
    ProfileLeftovers leftovers = ProfileLeftovers::ofProfilesWhere(s, condition, params);
    if (s.remove<ProfilesTable>(condition, params) == 0)
        return false;
    outcome.leftovers.append(std::move(leftovers));
    return true;
}

} // namespace

ProfileRemoteMerge::Outcome ProfileRemoteMerge::apply(DbSession &s) const
{
    QHash<QString, Profile> byBackendId;
    // Unlinked rows of one name queue up in id order. With local rows 3 and 5 of the same name,
    // the first remote profile of that name takes 3 and the second takes 5.
    QHash<QString, std::deque<Profile>> byName;
    for (const Profile &row : s.select<ProfilesTable>(QStringLiteral("WHERE user_id = ? ORDER BY id"), {account})) {
        if (isLinked(row.backendId)) {
            byBackendId.insert(*row.backendId, row);
            continue;
        }
        const QString key = ProfileWire::foldedName(row.name);
        if (!key.isEmpty())
            byName[key].push_back(row);
    }

    Outcome outcome;
    QSet<QString> seen;
    for (const QJsonObject &entry : payload.profiles) {
        RemoteProfile remote;
        remote.backendId = ProfileWire::textForm(entry.value(QStringLiteral("id")));
        // A profile deleted here but not yet on the backend would otherwise be inserted again.
        if (remote.backendId.isEmpty() || pending.contains(remote.backendId) || writtenSince.contains(backendKey(remote.backendId)))
            continue;
        // Noted before the name is checked, so an entry without a name is not merged but still
        // protects its row from the snapshot removal below.
        seen.insert(remote.backendId);
        remote.name = TextSpaces::trimmed(ProfileWire::textForm(entry.value(QStringLiteral("name"))));
        if (remote.name.isEmpty())
            continue;
        remote.avatar = ProfileWire::optionalText(entry.value(QStringLiteral("avatar")));
        remote.pin = ProfileWire::optionalText(entry.value(QStringLiteral("pin")));
        remote.version = ProfileWire::versionOf(entry);
        remote.updatedAt = ProfileWire::updatedAtOf(entry);

        std::optional<Profile> match;
        // The backend id decides first; the name only serves to link a row that has none. The row
        // leaves its queue, so no second remote profile can claim it.
        if (const auto it = byBackendId.constFind(remote.backendId); it != byBackendId.cend()) {
            match = *it;
        } else if (auto named = byName.find(ProfileWire::foldedName(remote.name)); named != byName.end() && !named->empty()) {
            match = named->front();
            named->pop_front();
        }

        if (!match) {
            ProfilesCompanion values = remote.values();
            values.userId = account;
            const qint64 id = s.insert(values);
            // Indexed at once, so that a repeated entry with this id finds the new row instead of
            // inserting another.
            if (std::optional<Profile> inserted = s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ?"), {id}))
                byBackendId.insert(remote.backendId, *inserted);
            outcome.changed = true;
            continue;
        }
        if (remote.heldBy(*match) || unsent.contains(match->id) || writtenSince.contains(rowKey(match->id)))
            continue;
        s.update(remote.values(), QStringLiteral("id = ?"), {match->id});
        byBackendId.insert(remote.backendId, *match);
        outcome.changed = true;
    }

    if (payload.isFullSnapshot) {
        const bool hadLinked = std::any_of(before.begin(), before.end(), [](const Profile &row) { return isLinked(row.backendId); });
        // A snapshot with no usable profile and no deletions, while linked rows exist, is not
        // taken as an order to remove them all. The rows stay and the outcome reports it.
        if (hadLinked && seen.isEmpty() && payload.deleted.empty()) {
            outcome.keptLinkedRows = true;
        } else {
            for (const Profile &row : before) {
                // The backend id is part of the condition, so a row that has changed its link
                // since `before` was read stays. removeRows stands left of the || because it must
                // run even when something has already changed.
                if (isLinked(row.backendId) && !seen.contains(*row.backendId) && !writtenSince.contains(rowKey(row.id)))
                    outcome.changed = removeRows(s, QStringLiteral("id = ? AND backend_id = ?"), {row.id, *row.backendId}, outcome) ||
                                      outcome.changed;
            }
        }
    }

    // Explicit deletions apply to partial answers and snapshots alike, and come last, so a profile
    // listed in both parts ends up removed unless its row was written meanwhile.
    for (const QJsonObject &entry : payload.deleted) {
        const QString backendId = ProfileWire::textForm(entry.value(QStringLiteral("profileId")));
        if (backendId.isEmpty())
            continue;
        for (const Profile &row : s.select<ProfilesTable>(QStringLiteral("WHERE user_id = ? AND backend_id = ?"), {account, backendId}))
            if (!writtenSince.contains(rowKey(row.id)))
                outcome.changed = removeRows(s, QStringLiteral("id = ?"), {row.id}, outcome) || outcome.changed;
    }
    return outcome;
}
