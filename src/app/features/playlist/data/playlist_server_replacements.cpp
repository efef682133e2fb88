#include "features/playlist/data/playlist_server_replacements.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"

PlaylistServerReplacements::PlaylistServerReplacements(PreferencesStore &preferences, QString backendProfileId)
    : m_preferences(preferences)
    , m_backendProfileId(std::move(backendProfileId))
{
}

std::optional<PlaylistReplacementEntry> PlaylistServerReplacements::parse(const QString &text)
{
    const qsizetype separator = text.indexOf(QStringLiteral("::"));
    if (separator < 1)
        return std::nullopt;
    bool ok = false;
    const qint64 playlistId = QStringView(text).first(separator).toLongLong(&ok);
    const QString backendId = text.mid(separator + 2).trimmed();
    if (!ok || backendId.isEmpty())
        return std::nullopt;
    return PlaylistReplacementEntry{backendId, playlistId};
}

QList<PlaylistReplacementEntry> PlaylistServerReplacements::entries() const
{
    QList<PlaylistReplacementEntry> result;
    for (const QString &text : stored()) {
        if (const auto entry = parse(text))
            result.append(*entry);
    }
    return result;
}

void PlaylistServerReplacements::add(qint64 playlistId, const QString &backendId)
{
    const QString text = PlaylistReplacementEntry{backendId.trimmed(), playlistId}.text();
    QStringList list = stored();
    if (list.contains(text))
        return;
    list.append(text);
    m_preferences.setStringList(key(), list);
}

void PlaylistServerReplacements::remove(const PlaylistReplacementEntry &entry)
{
    QStringList list = stored();
    if (list.removeAll(entry.text()) == 0)
        return;
    if (list.isEmpty())
        m_preferences.remove(key());
    else
        m_preferences.setStringList(key(), list);
}

bool PlaylistServerReplacements::replacesAny(qint64 playlistId) const
{
    for (const PlaylistReplacementEntry &entry : entries()) {
        if (entry.playlistId == playlistId)
            return true;
    }
    return false;
}

QSet<QString> PlaylistServerReplacements::retiredBackendIds() const
{
    QSet<QString> ids;
    for (const PlaylistReplacementEntry &entry : entries())
        ids.insert(entry.backendId);
    return ids;
}

QString PlaylistServerReplacements::key() const
{
    return StorageKeys::playlistPendingRetirements(m_backendProfileId);
}

QStringList PlaylistServerReplacements::stored() const
{
    return m_preferences.getStringList(key()).value_or(QStringList());
}

bool changesServerPlaylistIdentity(const QString &oldType, const QString &oldUrl, const QString &oldUsername,
                                   const QString &newType, const QString &newUrl, const QString &newUsername)
{
    if (oldType.trimmed().compare(newType.trimmed(), Qt::CaseInsensitive) != 0)
        return true;
    if (oldUrl.trimmed() != newUrl.trimmed())
        return true;
    if (newType.trimmed().compare(QLatin1String("XTREAM"), Qt::CaseInsensitive) == 0)
        return oldUsername.trimmed() != newUsername.trimmed();
    return false;
}
