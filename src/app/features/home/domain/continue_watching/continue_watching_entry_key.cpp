#include "features/home/domain/continue_watching/continue_watching_entry_key.h"

#include "features/home/domain/continue_watching/episode_history_lookup.h"
#include "shared/utils/credential_free_address.h"

#include <QCryptographicHash>
#include <QSet>

namespace {

QStringList formsOf(const HistoryItem &entry)
{
    const Channel &channel = entry.channel;
    QStringList forms;
    const auto add = [&](const char *kind, const QString &value) {
        if (!value.trimmed().isEmpty())
            forms.append(QLatin1String(kind) + u'\n' + value.trimmed());
    };
    if (channel.itemType.toUpper() == u"EPISODE" && channel.seriesId.value_or(0) > 0) {
        add("series-tmdb", channel.tmdbId);
        add("series", normalizeSeriesMatchKey(EpisodeDisplayInfo::fromHistoryName(channel.name).seriesName));
        return forms;
    }
    const QString type = channel.itemType.toUpper();
    for (const QString &id : entry.historyItemIds)
        add("history", type + u'\n' + CredentialFreeAddress::ofItemId(id.trimmed()));
    add("address", CredentialFreeAddress::of(channel.streamUrl.trimmed()));
    if (type != u"EPISODE")
        add("tmdb", channel.tmdbId);
    return forms;
}

QSet<QString> hashesOf(const HistoryItem &entry)
{
    QSet<QString> hashes;
    for (const QString &form : formsOf(entry))
        hashes.insert(QString::fromLatin1(QCryptographicHash::hash(form.toUtf8(), QCryptographicHash::Sha1).toHex()));
    return hashes;
}

} // namespace

QString continueWatchingEntryKey(const HistoryItem &entry)
{
    QStringList hashes = hashesOf(entry).values();
    hashes.sort();
    return hashes.join(u',');
}

bool continueWatchingEntryNamed(const HistoryItem &entry, const QString &key)
{
    const QStringList taken = key.split(u',', Qt::SkipEmptyParts);
    return !taken.isEmpty() && hashesOf(entry).intersects(QSet<QString>(taken.begin(), taken.end()));
}
