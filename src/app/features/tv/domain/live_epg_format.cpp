#include "features/tv/domain/live_epg_format.h"

#include <array>

namespace {

constexpr std::array<QLatin1StringView, 7> kQualityTokens = {QLatin1StringView("8K"),   QLatin1StringView("4K"),
                                                             QLatin1StringView("UHD"),  QLatin1StringView("FHD"),
                                                             QLatin1StringView("HEVC"), QLatin1StringView("HD"),
                                                             QLatin1StringView("SD")};

bool isTokenCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool containsSeparateToken(const QString &text, QLatin1StringView token)
{
    for (qsizetype at = text.indexOf(token); at >= 0; at = text.indexOf(token, at + 1)) {
        const qsizetype end = at + token.size();
        if ((at == 0 || !isTokenCharacter(text[at - 1])) && (end == text.size() || !isTokenCharacter(text[end])))
            return true;
    }
    return false;
}

} // namespace

QString LiveEpgFormat::qualityLabel(const QString &channelName)
{
    const QString upper = channelName.toUpper();
    for (const QLatin1StringView token : kQualityTokens) {
        if (containsSeparateToken(upper, token))
            return token.toString();
    }
    return QString();
}
