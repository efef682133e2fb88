#pragma once

// Decodes the titles, descriptions and categories of an Xtream guide listing, which portals send either
// as plain text or base64-encoded; whether a listing is base64 is decided once for all its texts.
#include <QList>
#include <QString>

#include <optional>

class XtreamEpgTextDecoder {
public:
    // Base64 mode when a strict majority of the listing's non-blank texts are canonical base64 of clean
    // UTF-8.
    static XtreamEpgTextDecoder forListing(const QList<std::optional<QString>> &texts);

    // The cleaned text, none for a missing or blank one.
    std::optional<QString> decode(const std::optional<QString> &text) const;
    bool isBase64Mode() const { return m_base64; }

private:
    bool m_base64 = false;
};
