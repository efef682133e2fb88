#pragma once

// Which artwork address an item shows, and when a provider's artwork gives way to TMDB artwork.
#include <QString>

#include <optional>

// The first of poster, logo and backdrop that is not blank, trimmed.
std::optional<QString> resolvePosterImage(const std::optional<QString> &poster, const std::optional<QString> &logo = {},
                                          const std::optional<QString> &backdropPath = {});
// The first of backdrop, poster and logo that is not blank, trimmed.
std::optional<QString> resolveBackdropImage(const std::optional<QString> &backdrop, const std::optional<QString> &logo,
                                            const std::optional<QString> &poster);

// An address on the TMDB image host, or an image path ("/t/p/...") on the TMDB web site.
bool isTmdbImageUrl(const QString &address);
// True for no address, a blank one, or one that is not TMDB artwork.
bool needsTmdbImageBackfill(const std::optional<QString> &address);
bool shouldReplaceWithTmdbImage(const std::optional<QString> &current, const QString &candidate);
// A provider address whose file name looks like a TMDB image file ("<10 or more of A-Z a-z 0-9 _ ->.jpg",
// ".jpeg", ".png" or ".webp") gives the w500 TMDB address of that file.
std::optional<QString> tmdbImageFallbackFromSourceUrl(const std::optional<QString> &address);
// A TMDB image address at another size ("w1280", "original"); any other address unchanged, trimmed;
// empty for a blank one.
QString upgradeResolvedImageUrl(const QString &address, const QString &size);
