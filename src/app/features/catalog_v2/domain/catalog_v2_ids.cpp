#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include <QStringList>

namespace {

const QString kStreamPrefix = QStringLiteral("catalog-v2://stream/");
const QString kEpisodePrefix = QStringLiteral("catalog-v2://episode/");
const QString kProviderEpisodePrefix = QStringLiteral("catalog-v2://provider-episode/");

std::optional<QString> idFromUrl(const QString &urlOrId, const QString &prefix, const QString &kind)
{
    const QString text = urlOrId.trimmed();
    if (text.startsWith(prefix)) {
        const QString rest = text.mid(prefix.size());
        return rest.isEmpty() ? std::nullopt : std::optional<QString>(rest);
    }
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
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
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
