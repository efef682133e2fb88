/*
 * Gives content types and sort orders their text names, and builds the catalogue's exceptions with
 * a text ready for display or logs.
 */
#include "features/catalog_v2/data/catalog_v2_types.h"

QString wireString(CatalogV2ContentType type)
{
    return type == CatalogV2ContentType::movie ? QStringLiteral("movie") : QStringLiteral("series");
}

QString wireString(CatalogV2Sort sort)
{
    switch (sort) {
    case CatalogV2Sort::original:
        return QStringLiteral("original");
    case CatalogV2Sort::alphabetical:
        return QStringLiteral("alphabetical");
    case CatalogV2Sort::recentlyAdded:
        return QStringLiteral("recentlyAdded");
    case CatalogV2Sort::rating:
        return QStringLiteral("rating");
    case CatalogV2Sort::popularity:
        return QStringLiteral("popularity");
    case CatalogV2Sort::releaseDate:
        return QStringLiteral("releaseDate");
    case CatalogV2Sort::relevance:
        return QStringLiteral("relevance");
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new order has no case.
    return QStringLiteral("original");
}

// The three-argument form of arg fills the places in one pass, so a message that itself holds %1
// stays intact. Class name and kind are read as Latin-1.
CatalogV2Exception::CatalogV2Exception(const char *className, const char *kind, const QString &message)
    : AppException(message, QString::fromLatin1(kind))
    , m_text(QStringLiteral("%1(%2): %3").arg(QLatin1String(className), QLatin1String(kind), message))
{
}

CatalogItemNotFoundException::CatalogItemNotFoundException(const QString &itemId)
    : CatalogV2Exception("CatalogItemNotFoundException", "not_found", QStringLiteral("Catalog V2 item not found: ") + itemId)
{
}

CatalogPlaybackResolveException::CatalogPlaybackResolveException(const QString &message)
    : CatalogV2Exception("CatalogPlaybackResolveException", "playback_resolve", message)
{
}
