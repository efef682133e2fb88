/*
 * Keeps, per profile, a set of tokens naming guide sources to suppress, stored as a string list in
 * the preferences. Adding and removing read the whole set, change it and write it back; the check
 * itself works on a set the caller passes in.
 */
#include "features/epg/data/sources/epg_source_suppression.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"

#include <algorithm>

EpgSourceSuppression::EpgSourceSuppression(PreferencesStore &preferences)
    : m_preferences(preferences)
{
}

QString EpgSourceSuppression::key(qint64 profileId)
{
    return StorageKeys::suppressedAutoManagedEpgSources(profileId);
}

QSet<QString> EpgSourceSuppression::tokensFor(const EpgSourceRecord &row)
{
    // A row with id 12 gives "source:12".
    return {QStringLiteral("source:") + QString::number(row.id)};
}

QSet<QString> EpgSourceSuppression::read(qint64 profileId) const
{
    QSet<QString> tokens;
    for (const QString &entry : m_preferences.getStringList(key(profileId)).value_or(QStringList())) {
        const QString token = entry.trimmed();
        if (!token.isEmpty())
            tokens.insert(token);
    }
    return tokens;
}

void EpgSourceSuppression::write(qint64 profileId, const QSet<QString> &tokens)
{
    // An emptied set drops the key, which reads back as an empty set too.
    if (tokens.isEmpty()) {
        m_preferences.remove(key(profileId));
        return;
    }
    // QSet has no stable order; sorting makes equal sets store equal lists.
    QStringList sorted(tokens.begin(), tokens.end());
    std::sort(sorted.begin(), sorted.end());
    m_preferences.setStringList(key(profileId), sorted);
}

void EpgSourceSuppression::add(qint64 profileId, const QSet<QString> &tokens)
{
    if (tokens.isEmpty())
        return;
    write(profileId, read(profileId) | tokens);
}

void EpgSourceSuppression::remove(qint64 profileId, const QSet<QString> &tokens)
{
    if (tokens.isEmpty())
        return;
    write(profileId, read(profileId) - tokens);
}

bool EpgSourceSuppression::isSuppressed(const EpgSourceRecord &row, const QSet<QString> &tokens)
{
    // A row that isn't auto-managed is never suppressed, even when its token is stored.
    return row.isAutoManaged && !tokens.isEmpty() && tokens.intersects(tokensFor(row));
}
