#pragma once

// The content types and sort orders of catalogue lists, and the failures of the catalogue.
#include "core/errors/app_exception.h"

#include <QString>

enum class CatalogV2ContentType { movie, series };

enum class CatalogV2Sort { original, alphabetical, recentlyAdded, rating, popularity, releaseDate, relevance };

QString wireString(CatalogV2ContentType type);
QString wireString(CatalogV2Sort sort);

// Its text form names the class, the kind of failure and the message.
class CatalogV2Exception : public AppException {
public:
    CatalogV2Exception(const char *className, const char *kind, const QString &message);

    // "<class>(<kind>): <message>"
    const QString &text() const { return m_text; }
    [[noreturn]] void raise() const override { throw *this; }

private:
    QString m_text;
};

class CatalogItemNotFoundException : public CatalogV2Exception {
public:
    explicit CatalogItemNotFoundException(const QString &itemId);

    [[noreturn]] void raise() const override { throw *this; }
};

class CatalogPlaybackResolveException : public CatalogV2Exception {
public:
    explicit CatalogPlaybackResolveException(const QString &message);

    [[noreturn]] void raise() const override { throw *this; }
};
