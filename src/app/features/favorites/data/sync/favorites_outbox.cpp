/*
 * Passes each read and each change of the queued writes through apply, which loads the stored
 * lists, works out the new ones and writes back those that differ. update and updateUnlinked only
 * choose the preference keys, and link is built from the two. Nothing is cached between calls, so
 * the preferences hold the whole state and an empty Change serves as a plain read.
 */
#include "features/favorites/data/sync/favorites_outbox.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"

#include <QSet>

namespace {

QStringList withoutAny(QStringList entries, const QStringList &gone)
{
    entries.removeIf([&gone](const QString &entry) { return gone.contains(entry); });
    return entries;
}

QStringList appended(QStringList entries, const QStringList &more)
{
    for (const QString &entry : more)
        if (!entries.contains(entry))
            entries.append(entry);
    return entries;
}

void store(PreferencesStore &preferences, const QString &key, const QStringList &before, const QStringList &after)
{
    // Equal sets mean that nothing was queued or cleared, so the reads made with an empty change
    // do not touch the preferences.
    if (QSet<QString>(before.cbegin(), before.cend()) == QSet<QString>(after.cbegin(), after.cend()))
        return;
    if (after.isEmpty())
        preferences.remove(key);
    else
        preferences.setStringList(key, after);
}

} // namespace

FavoritesOutbox::FavoritesOutbox(PreferencesStore &preferences)
    : m_preferences(preferences)
{
}

FavoritesOutbox::Writes FavoritesOutbox::update(const QString &backendProfileId, const Change &change)
{
    return apply({StorageKeys::favoritesPendingAdds(backendProfileId), StorageKeys::favoritesPendingRemovals(backendProfileId),
                  StorageKeys::favoritesRefusedAdds(backendProfileId)},
                 change);
}

FavoritesOutbox::Writes FavoritesOutbox::updateUnlinked(qint64 localProfileId, const Change &change)
{
    return apply({StorageKeys::favoritesUnlinkedAdds(localProfileId), StorageKeys::favoritesUnlinkedRemovals(localProfileId), {}}, change);
}

void FavoritesOutbox::link(qint64 localProfileId, const QString &backendProfileId)
{
    const Writes unlinked = updateUnlinked(localProfileId);
    if (unlinked.adds.isEmpty() && unlinked.removals.isEmpty())
        return;
    // The writes join the backend profile before they are cleared here; stopping between the two
    // leaves them in both places, and linking again adds no duplicates.
    update(backendProfileId, {.adds = unlinked.adds, .removals = unlinked.removals});
    updateUnlinked(localProfileId, {.sentAdds = unlinked.adds, .sentRemovals = unlinked.removals});
}

FavoritesOutbox::Writes FavoritesOutbox::apply(const Keys &keys, const Change &change)
{
    const QStringList storedAdds = appended({}, m_preferences.getStringList(keys.adds).value_or(QStringList()));
    const QStringList storedRemovals = appended({}, m_preferences.getStringList(keys.removals).value_or(QStringList()));
    Writes writes;
    // Entries of the opposite list drop out first, new ones go to the end, sent ones leave last.
    // With adds [A, B] and removals [C], queuing an add of C gives adds [A, B, C] and no removals.
    writes.adds = withoutAny(appended(withoutAny(storedAdds, change.removals), change.adds), change.sentAdds);
    writes.removals = withoutAny(appended(withoutAny(storedRemovals, change.adds), change.removals), change.sentRemovals);
    store(m_preferences, keys.adds, storedAdds, writes.adds);
    store(m_preferences, keys.removals, storedRemovals, writes.removals);
    if (!keys.refusals.isEmpty()) {
        const QStringList storedRefusals = m_preferences.getStringList(keys.refusals).value_or(QStringList());
        // Repeats are the count, so this list is not deduplicated: [A, A] and one more refusal of
        // A make three, which reaches kMaxAddRefusals.
        QStringList refusals = withoutAny(storedRefusals, change.adds + change.removals + change.sentAdds) + change.refusedAdds;
        refusals.removeIf([&writes](const QString &entry) { return !writes.adds.contains(entry); });
        if (refusals != storedRefusals) {
            if (refusals.isEmpty())
                m_preferences.remove(keys.refusals);
            else
                m_preferences.setStringList(keys.refusals, refusals);
        }
        writes.refusedAdds = refusals;
    }
    return writes;
}

QString FavoritesOutbox::entryOf(const QString &itemType, const QString &itemId)
{
    return itemType + QStringLiteral("::") + itemId;
}

std::optional<std::pair<QString, QString>> FavoritesOutbox::split(const QString &entry)
{
    // The first "::" splits, so "movie::a::b" gives "movie" and "a::b"; a missing separator (-1)
    // and an empty type (0) both give none.
    const qsizetype separator = entry.indexOf(QStringLiteral("::"));
    if (separator < 1)
        return std::nullopt;
    return std::pair{entry.left(separator), entry.mid(separator + 2)};
}
