/*
 * Picks the first identity that the row offers, strongest first, and prefixes it so that ids of
 * different kinds cannot collide; an unknown type gives an empty string.
 */
#include "core/utils/favorite_stable_id.h"

#include "core/utils/credential_free_address.h"

namespace FavoriteStableId {

QString ofRow(const QString &itemType, const CatalogFields &fields)
{
    const bool channel = itemType == u"CHANNEL";
    if (!channel && itemType != u"MOVIE" && itemType != u"SERIES")
        return {};
    const QString guide = channel ? fields.guideId.trimmed() : QString();
    const QString tmdb = channel ? QString() : fields.tmdbId.trimmed();
    if (!guide.isEmpty())
        return QStringLiteral("tvg:") + guide;
    if (!tmdb.isEmpty())
        return QStringLiteral("tmdb:") + tmdb;
    // A series skips this step and takes its name even when the row holds a stream address.
    if (itemType != u"SERIES" && !fields.streamUrl.isEmpty())
        return ofAddress(fields.streamUrl);
    return QStringLiteral("name:") + fields.name;
}

QString ofAddress(const QString &streamUrl)
{
    return QStringLiteral("url:") + CredentialFreeAddress::of(streamUrl);
}

} // namespace FavoriteStableId
