/*
 * Joins the normalized base address with the user name and the password's address form, each
 * encoded separately so that "&" inside one cannot split the query.
 */
#include "features/playlist/data/xtream/xtream_guide_address.h"

#include "features/playlist/data/xtream/xtream_urls.h"

std::optional<QString> xtreamEpgUrlFor(const PlaylistRecord &row)
{
    if (!row.username || !row.password)
        return std::nullopt;
    return XtreamUrls::normalizeBaseUrl(row.url) + QStringLiteral("/xmltv.php?username=") + XtreamUrls::encodeCredential(*row.username)
        + QStringLiteral("&password=") + XtreamUrls::encodeCredential(XtreamUrls::passwordInAddresses(*row.username, *row.password));
}
