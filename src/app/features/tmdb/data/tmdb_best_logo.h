#pragma once

// The title logo a page shows among the logos of a TMDB details answer: the preferred language first,
// then English, then logos without text; then PNG files, wide shapes, votes and width.
#include <QJsonObject>
#include <QString>

#include <optional>

namespace TmdbBestLogo {

// The rank of one entry of "images" → "logos"; none for an entry without a file path.
std::optional<qint64> score(const QJsonObject &logo, const QString &preferredLanguage);
// The TMDB address of the best logo; none when the details carry no logo list or no logo with a path.
// On equal ranks the logo listed first wins.
std::optional<QString> url(const QJsonObject &details, const QString &preferredLanguage);

// The best logo when it differs from the trimmed `stored` one.
std::optional<QString> replacementFor(const QJsonObject &details, const QString &preferredLanguage, const std::optional<QString> &stored);

} // namespace TmdbBestLogo
