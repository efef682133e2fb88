/*
 * Builds request paths from ids, encoding each one separately so that only the slashes added here
 * divide the path.
 */
#include "features/catalog_v2/data/catalog_v2_paths.h"

#include <QUrl>

#include <stdexcept>

namespace CatalogV2Paths {

QString segment(const QString &id)
{
    // The dot count equals the length only for ids such as "..", while "a.b" has one dot in three
    // characters and passes.
    if (id.isEmpty() || QStringView(id).count(QLatin1Char('.')) == id.size())
        throw std::invalid_argument("a catalogue id that is empty or only dots cannot name a path segment");
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString profilePath(const QString &profileId, std::initializer_list<QString> parts)
{
    QString path = QStringLiteral("/catalog/v2/") + segment(profileId);
    for (const QString &part : parts)
        path += QLatin1Char('/') + segment(part);
    return path;
}

} // namespace CatalogV2Paths
