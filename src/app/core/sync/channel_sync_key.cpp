#include "core/sync/channel_sync_key.h"

#include <QUrl>

namespace {

std::optional<QString> normalized(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString value = text->trimmed().toLower();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// Host and path of the URL; its path when it has no host; else the whole text.
QString normalizedStreamUrl(const QString &url)
{
    const QString trimmed = url.trimmed();
    const QUrl parsed(trimmed, QUrl::TolerantMode);
    if (parsed.isValid() && !parsed.host().isEmpty())
        return (parsed.host() + parsed.path()).toLower();
    if (parsed.isValid() && !parsed.path().isEmpty())
        return parsed.path().toLower();
    return trimmed.toLower();
}

} // namespace

std::optional<QString> buildChannelSyncKey(const ChannelSyncKeyParts &parts)
{
    const std::optional<QString> playlist = normalized(parts.playlistBackendId);
    if (!playlist)
        return std::nullopt;
    const QString prefix = QStringLiteral("p:") + *playlist;
    if (const auto id = normalized(parts.sourceItemId))
        return prefix + QStringLiteral("|src:") + *id;
    if (const auto tvg = normalized(parts.tvgId))
        return prefix + QStringLiteral("|tvg:") + *tvg;
    if (const auto guide = normalized(parts.epgChannelId))
        return prefix + QStringLiteral("|epg:") + *guide;
    if (const auto url = normalized(parts.streamUrl))
        return prefix + QStringLiteral("|url:") + normalizedStreamUrl(*parts.streamUrl);
    return prefix + QStringLiteral("|name:") + normalized(parts.name).value_or(QString());
}
