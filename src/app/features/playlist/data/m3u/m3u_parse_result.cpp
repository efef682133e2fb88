/*
 * Builds the two refusals of a downloaded body, each with a fixed French message; the web-page
 * flag changes the code, not the text.
 */
#include "features/playlist/data/m3u/m3u_parse_result.h"

M3uNotPlaylistException::M3uNotPlaylistException(bool isWebPage)
    : ParseException(QStringLiteral("Le contenu téléchargé n'est pas une playlist M3U valide."),
                     QLatin1String(isWebPage ? kWebPageCode : kNotPlaylistCode)),
      m_isWebPage(isWebPage)
{
}

M3uCutShortException::M3uCutShortException()
    : ParseException(QStringLiteral("La playlist reçue est incomplète."), QLatin1String(kCode))
{
}
