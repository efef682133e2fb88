#include "shared/utils/image_address_rules.h"

#include "features/tmdb/data/tmdb_endpoints.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <initializer_list>

namespace {

const QString kTmdbImageHost = QStringLiteral("image.tmdb.org");
const QString kTmdbWebHost = QStringLiteral("themoviedb.org");
const QString kTmdbImageBase = QStringLiteral("https://image.tmdb.org/t/p/");
const QString kFallbackSize = QStringLiteral("w500");

std::optional<QString> firstNonBlank(std::initializer_list<const std::optional<QString> *> candidates)
{
    for (const std::optional<QString> *candidate : candidates) {
        if (!*candidate)
            continue;
        const QString trimmed = (*candidate)->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return std::nullopt;
}

// The path split into its segments the way URI parsers give them: "/a/b/" has the segments "a", "b"
// and an empty last one; an empty path or "/" has none.
QStringList pathSegments(const QUrl &url)
{
    QString path = url.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path.isEmpty() ? QStringList() : path.split(QLatin1Char('/'));
}

// The image service the TMDB client points at: TMDB's own, or the development backend's stand-in.
bool isUnderConfiguredImageBase(const QString &address)
{
    const QString base = TmdbEndpoints::configured().imageBaseUrl + QLatin1Char('/');
    return address.startsWith(base, Qt::CaseInsensitive) && address.size() > base.size();
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

std::optional<QString> resolvePosterImage(const std::optional<QString> &poster, const std::optional<QString> &logo,
                                          const std::optional<QString> &backdropPath)
{
    return firstNonBlank({&poster, &logo, &backdropPath});
}

std::optional<QString> resolveBackdropImage(const std::optional<QString> &backdrop, const std::optional<QString> &logo,
                                            const std::optional<QString> &poster)
{
    return firstNonBlank({&backdrop, &poster, &logo});
}

bool isTmdbImageUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QUrl url(trimmed, QUrl::TolerantMode);
    const QString host = url.host().toLower();
    if (!url.isValid() || host.isEmpty())
        return false;
    if (host == kTmdbImageHost || isUnderConfiguredImageBase(trimmed))
        return true;
    if (host == kTmdbWebHost || host == QStringLiteral("www.") + kTmdbWebHost) {
        const QStringList segments = pathSegments(url);
        return segments.size() > 2 && segments[0] == QLatin1String("t") && segments[1] == QLatin1String("p");
    }
    return false;
}

bool needsTmdbImageBackfill(const std::optional<QString> &address)
{
    return isBlank(address) || !isTmdbImageUrl(*address);
}

bool shouldReplaceWithTmdbImage(const std::optional<QString> &current, const QString &candidate)
{
    return !candidate.trimmed().isEmpty() && needsTmdbImageBackfill(current);
}

std::optional<QString> tmdbImageFallbackFromSourceUrl(const std::optional<QString> &address)
{
    if (isBlank(address) || isTmdbImageUrl(*address))
        return std::nullopt;
    const QUrl url(address->trimmed(), QUrl::TolerantMode);
    const QStringList segments = pathSegments(url);
    if (!url.isValid() || url.host().isEmpty() || segments.isEmpty())
        return std::nullopt;
    static const QRegularExpression tmdbFileName(QStringLiteral("^[A-Za-z0-9_-]{10,}\\.(jpe?g|png|webp)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QString fileName = segments.last().trimmed();
    if (!tmdbFileName.match(fileName).hasMatch())
        return std::nullopt;
    return kTmdbImageBase + kFallbackSize + QLatin1Char('/') + fileName;
}

QString upgradeResolvedImageUrl(const QString &address, const QString &size)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || !isTmdbImageUrl(trimmed))
        return trimmed;
    QUrl url(trimmed, QUrl::TolerantMode);
    QStringList segments = pathSegments(url);
    // The size follows the first "p" segment: "/t/p/w500/abc.jpg".
    const qsizetype sizeAt = segments.indexOf(QStringLiteral("p")) + 1;
    if (sizeAt <= 0 || sizeAt + 1 >= segments.size())
        return trimmed;
    segments[sizeAt] = size;
    url.setPath(QLatin1Char('/') + segments.join(QLatin1Char('/')));
    return url.toString();
}
