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
    const QString addsKey = StorageKeys::favoritesPendingAdds(backendProfileId);
    const QString removalsKey = StorageKeys::favoritesPendingRemovals(backendProfileId);
    const QStringList storedAdds = appended({}, m_preferences.getStringList(addsKey).value_or(QStringList()));
    const QStringList storedRemovals = appended({}, m_preferences.getStringList(removalsKey).value_or(QStringList()));
    Writes writes;
    writes.adds = withoutAny(appended(withoutAny(storedAdds, change.removals), change.adds), change.sentAdds);
    writes.removals = withoutAny(appended(withoutAny(storedRemovals, change.adds), change.removals), change.sentRemovals);
    store(m_preferences, addsKey, storedAdds, writes.adds);
    store(m_preferences, removalsKey, storedRemovals, writes.removals);
    return writes;
}

QString FavoritesOutbox::entryOf(const QString &itemType, const QString &itemId)
{
    return itemType + QStringLiteral("::") + itemId;
}

std::optional<std::pair<QString, QString>> FavoritesOutbox::split(const QString &entry)
{
    const qsizetype separator = entry.indexOf(QStringLiteral("::"));
    if (separator < 1)
        return std::nullopt;
    return std::pair{entry.left(separator), entry.mid(separator + 2)};
}
