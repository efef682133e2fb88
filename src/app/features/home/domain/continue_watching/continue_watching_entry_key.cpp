#include "features/home/domain/continue_watching/continue_watching_entry_key.h"

#include <QCryptographicHash>

QString continueWatchingEntryKey(const HistoryItem &entry)
{
    const Channel &channel = entry.channel;
    const qint64 seriesId = channel.seriesId.value_or(0);
    const QString identity = channel.itemType.toUpper() == u"EPISODE" && seriesId > 0
                                 ? QStringLiteral("series\n%1").arg(seriesId)
                                 : QStringLiteral("%1\n%2\n%3\n%4").arg(channel.itemType.toUpper()).arg(channel.id).arg(channel.episodeId.value_or(0)).arg(channel.streamUrl);
    return QString::fromLatin1(QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex());
}
