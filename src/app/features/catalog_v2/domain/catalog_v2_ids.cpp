/*
 * Writes and parses the catalogue's internal addresses and its ids of the form kind:id, and hashes
 * texts into local numeric ids. The address readers share one helper that tries their prefix first
 * and then the kind:id form, so callers may pass either. Input is trimmed before parsing, but the
 * ids themselves are not checked further.
 */
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include "core/utils/text_spaces.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kStreamPrefix = QStringLiteral("catalog-v2://stream/");
const QString kEpisodePrefix = QStringLiteral("catalog-v2://episode/");
const QString kProviderEpisodePrefix = QStringLiteral("catalog-v2://provider-episode/");
const QString kItemPrefix = QStringLiteral("catalog-v2://");

std::optional<QString> idFromUrl(const QString &urlOrId, const QString &prefix, const QString &kind)
{
    const QString text = TextSpaces::trimmed(urlOrId);
    if (text.startsWith(prefix)) {
        const QString rest = text.mid(prefix.size());
        return rest.isEmpty() ? std::nullopt : std::optional<QString>(rest);
    }
    // An address with another prefix decodes to the kind "catalog-v2", which is not in the known
    // list, so it gives none here.
    const std::optional<CatalogV2IdRef> ref = CatalogV2Ids::decodeCatalogV2Id(text);
    if (ref && ref->kind == kind && !ref->id.isEmpty())
        return ref->id;
    return std::nullopt;
}

} // namespace

std::optional<CatalogV2IdRef> CatalogV2Ids::decodeCatalogV2Id(const QString &text)
{
    static const QStringList kKinds{QStringLiteral("movie"), QStringLiteral("series"), QStringLiteral("stream"),
                                    QStringLiteral("episode"), QStringLiteral("providerEpisode")};
    const QString trimmed = TextSpaces::trimmed(text);
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    // Needs a character before the first colon and one after it. Later colons belong to the id:
    // stream:a:b gives the id a:b.
    if (colon < 1 || colon == trimmed.size() - 1)
        return std::nullopt;
    const QString kind = trimmed.left(colon);
    if (!kKinds.contains(kind))
        return std::nullopt;
    return CatalogV2IdRef{kind, trimmed.mid(colon + 1)};
}

QString CatalogV2Ids::catalogV2StreamUrl(const QString &streamId)
{
    return kStreamPrefix + streamId;
}

QString CatalogV2Ids::catalogV2EpisodeUrl(const QString &episodeId)
{
    return kEpisodePrefix + episodeId;
}

std::optional<QString> CatalogV2Ids::catalogV2StreamIdFromUrl(const QString &urlOrId)
{
    return idFromUrl(urlOrId, kStreamPrefix, QStringLiteral("stream"));
}

std::optional<QString> CatalogV2Ids::catalogV2EpisodeIdFromUrl(const QString &urlOrId)
{
    return idFromUrl(urlOrId, kEpisodePrefix, QStringLiteral("episode"));
}

std::optional<QString> CatalogV2Ids::catalogV2ProviderEpisodeIdFromUrl(const QString &urlOrId)
{
    return idFromUrl(urlOrId, kProviderEpisodePrefix, QStringLiteral("providerEpisode"));
}

std::optional<QString> CatalogV2Ids::catalogV2SimilarItemIdFromUrl(const QString &url)
{
    if (const std::optional<QString> streamId = catalogV2StreamIdFromUrl(url))
        return QStringLiteral("stream:") + *streamId;
    const QString text = TextSpaces::trimmed(url);
    if (!text.startsWith(kItemPrefix))
        return std::nullopt;
    const std::optional<CatalogV2IdRef> ref = decodeCatalogV2Id(text.mid(kItemPrefix.size()));
    if (!ref || ref->id.isEmpty() || (ref->kind != QLatin1String("movie") && ref->kind != QLatin1String("series")))
        return std::nullopt;
    return ref->kind + QLatin1Char(':') + ref->id;
}

std::optional<QString> CatalogV2Ids::xtreamProviderStreamIdFromUrl(const QString &url)
{
    // Two path parts must stand between the movie, series or live word and the digits:
    // /movie/a/b/123.mkv?x=1 gives 123, while /movie/a/b/123x gives none. Static, so the pattern
    // is built once.
    static const QRegularExpression kProviderPath(
        QStringLiteral("/(?:movie|series|live)/[^/]+/[^/]+/(\\d+)(?:\\.[^/?#]+)?(?:[?#].*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = TextSpaces::trimmed(url);
    if (text.isEmpty())
        return std::nullopt;
    const QString digits = kProviderPath.match(text).captured(1);
    return digits.isEmpty() ? std::nullopt : std::optional<QString>(digits);
}

qint64 CatalogV2Ids::stablePositiveHash(const QString &text)
{
    constexpr quint64 kOffsetBasis = 0xCBF29CE484222325ull;
    constexpr quint64 kPrime = 0x100000001B3ull;
    constexpr quint64 kExactInADouble = (quint64(1) << 53) - 1;
    // Unsigned arithmetic wraps at 64 bits, as the hash needs. The mask then clears the top 11
    // bits, so the result is never negative as a qint64. Another constant or mask would give the
    // same text a different id.
    quint64 hash = kOffsetBasis;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= kPrime;
    }
    return qint64(hash & kExactInADouble);
}
