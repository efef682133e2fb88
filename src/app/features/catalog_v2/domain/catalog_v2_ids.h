#pragma once

// Identities of server-catalogue objects: ids written as a kind, a colon and an id, and the internal
// "catalog-v2://" addresses that local rows carry in place of a provider address. They are never opened
// as network addresses; playback resolves them to a play address first.
#include <QString>

#include <optional>

struct CatalogV2IdRef {
    // "movie", "series", "stream", "episode" or "providerEpisode".
    QString kind;
    QString id;

    bool operator==(const CatalogV2IdRef &) const = default;
};

class CatalogV2Ids {
public:
    CatalogV2Ids() = delete;

    static std::optional<CatalogV2IdRef> decodeCatalogV2Id(const QString &text);
    static QString catalogV2StreamUrl(const QString &streamId);
    static QString catalogV2EpisodeUrl(const QString &episodeId);
    // The id after the address's prefix, or of an id of the matching kind; none when empty or absent.
    static std::optional<QString> catalogV2StreamIdFromUrl(const QString &urlOrId);
    static std::optional<QString> catalogV2EpisodeIdFromUrl(const QString &urlOrId);
    static std::optional<QString> catalogV2ProviderEpisodeIdFromUrl(const QString &urlOrId);
    // "stream:", "movie:" or "series:" and the id that the similar-items request names; none otherwise.
    static std::optional<QString> catalogV2SimilarItemIdFromUrl(const QString &url);
    // The digits that end the path of a provider's movie, series or live address.
    static std::optional<QString> xtreamProviderStreamIdFromUrl(const QString &url);
    // 64-bit FNV-1a over the UTF-16 code units, kept to 53 bits: the local id of catalogue items in
    // views, the same on every run and device. 31 bits gave two items one id about twice in 100 000;
    // 53 bits stay exact in a QML number.
    static qint64 stablePositiveHash(const QString &text);
};
