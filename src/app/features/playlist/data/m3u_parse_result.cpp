/*
 * A parse error with one fixed message; its error code tells a web page from other non-playlist
 * content.
 */
#include "features/playlist/data/m3u_parse_result.h"

M3uNotPlaylistException::M3uNotPlaylistException(bool isWebPage)
    : ParseException(QStringLiteral("Le contenu téléchargé n'est pas une playlist M3U valide.")), m_isWebPage(isWebPage)
{
}

QString M3uNotPlaylistException::errorCode() const
{
    return QLatin1String(m_isWebPage ? kWebPageCode : kNotPlaylistCode);
}
