#include "core/sync/channel_sync_key.h"

#include "core/utils/credential_free_address.h"
#include "core/utils/source_login_address.h"
#include "core/utils/text_spaces.h"

#include <QUrl>

namespace {

std::optional<QString> normalizeToken(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString token = TextSpaces::trimmed(*text).toLower();
    if (token.isEmpty())
        return std::nullopt;
    return token;
}

// Scheme, credentials, port, query and fragment never reach the key: tokens in a stream address change.
// `address` gives the address the key is made of.
std::optional<QString> normalizeStreamUrl(const std::optional<QString> &text, QString (*address)(const QString &))
{
    if (!text)
        return std::nullopt;
    const QString trimmed = TextSpaces::trimmed(address(*text));
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed);
    if (url.isValid()) {
        const QString host = TextSpaces::trimmed(url.host()).toLower();
        const QString path = TextSpaces::trimmed(url.path()).toLower();
        if (!host.isEmpty())
            return host + path;
        if (!path.isEmpty())
            return path;
    }
    return trimmed.toLower();
}

// A stored address holds this device's mark in place of its source's password, and a listed one the
// password: the key is that of the address without either, which every device shares.
QString withoutLogin(const QString &address)
{
    return CredentialFreeAddress::of(address);
}

QString withLogin(const QString &address)
{
    return SourceLoginAddress::withLogins(address);
}

std::optional<QString> keyOf(const ChannelSyncKeyParts &parts, QString (*address)(const QString &))
{
    const std::optional<QString> source = normalizeToken(parts.playlistBackendId);
    if (!source)
        return std::nullopt;
    const QString prefix = QStringLiteral("p:") + *source + QLatin1Char('|');
    if (const auto id = normalizeToken(parts.sourceItemId))
        return prefix + QStringLiteral("src:") + *id;
    if (const auto id = normalizeToken(parts.tvgId))
        return prefix + QStringLiteral("tvg:") + *id;
    if (const auto id = normalizeToken(parts.epgChannelId))
        return prefix + QStringLiteral("epg:") + *id;
    if (const auto url = normalizeStreamUrl(parts.streamUrl, address))
        return prefix + QStringLiteral("url:") + *url;
    return prefix + QStringLiteral("name:") + normalizeToken(parts.name).value_or(QString());
}

} // namespace

std::optional<QString> buildChannelSyncKey(const ChannelSyncKeyParts &parts)
{
    return keyOf(parts, withoutLogin);
}

std::optional<QString> buildFormerChannelSyncKey(const ChannelSyncKeyParts &parts)
{
    const std::optional<QString> former = keyOf(parts, withLogin);
    return former == buildChannelSyncKey(parts) ? std::nullopt : former;
}
