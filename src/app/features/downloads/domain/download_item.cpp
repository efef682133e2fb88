/*
 * Converts download rows into DownloadItem values and derives from them what other code asks for:
 * status text, progress, the identity, and a Channel describing the title. Status text goes
 * through one table in both directions, with queued as the fallback. The derived values are
 * computed from the item's fields on each call, so they follow any change to it.
 */
#include "features/downloads/domain/download_item.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <array>
#include <utility>

namespace {

// These names are the text form of a status, and fromString must recognise the ones already stored
// in rows. A status missing from this table would be turned into "queued" by toString.
constexpr std::array<std::pair<DownloadStatus, const char *>, 6> kStatusNames{{
    {DownloadStatus::queued, "queued"},
    {DownloadStatus::downloading, "downloading"},
    {DownloadStatus::paused, "paused"},
    {DownloadStatus::completed, "completed"},
    {DownloadStatus::failed, "failed"},
    {DownloadStatus::canceled, "canceled"},
}};

} // namespace

DownloadStatus DownloadStatusText::fromString(const QString &text)
{
    for (const auto &[status, name] : kStatusNames) {
        if (text == QLatin1String(name))
            return status;
    }
    // Unknown text therefore also counts as active in isActive.
    return DownloadStatus::queued;
}

QString DownloadStatusText::toString(DownloadStatus status)
{
    for (const auto &[member, name] : kStatusNames) {
        if (member == status)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("queued");
}

bool DownloadStatusText::isActive(DownloadStatus status)
{
    return status == DownloadStatus::queued || status == DownloadStatus::downloading ||
           status == DownloadStatus::paused;
}

// The values after the QueuedDownload part are matched by position, so they must follow the order
// in which DownloadItem declares its members. Swapping taskId and errorMessage would still
// compile, as both have the same type.
DownloadItem DownloadItem::fromRow(const DownloadRow &row)
{
    return DownloadItem{QueuedDownload{.profileId = row.profileId,
                                       .itemType = row.itemType,
                                       .canonicalId = row.canonicalId,
                                       .remoteUrl = row.remoteUrl,
                                       .variantLabel = row.variantLabel,
                                       .title = row.title,
                                       .posterPath = row.posterPath,
                                       .seriesCanonicalId = row.seriesCanonicalId,
                                       .seriesTitle = row.seriesTitle,
                                       .seasonNumber = row.seasonNumber,
                                       .episodeNumber = row.episodeNumber,
                                       .baseDirectory = row.baseDirectory,
                                       .relativeDirectory = row.relativeDirectory,
                                       .filename = row.filename,
                                       .fileSize = row.fileSize,
                                       .category = row.category},
                        row.id,
                        row.bytesDownloaded,
                        DownloadStatusText::fromString(row.status),
                        row.taskId,
                        row.errorMessage};
}

// An episode is described by its series: the series title is its name, with its own title used
// only when none is stored. The channel keeps its default id, so this record does not point back
// to the download the way the one from buildChannel does.
Channel DownloadItem::channelTitle() const
{
    Channel channel;
    channel.itemType = isEpisode() ? QString::fromLatin1(kEpisode) : QString::fromLatin1(kMovie);
    channel.name = isEpisode() ? seriesTitle.value_or(title) : title;
    channel.group = category.value_or(QString());
    channel.streamUrl = remoteUrl;
    // "tmdb:<id>" for a film, "series_tmdb:<id>", with an episode suffix on older rows, for a series.
    const QString identity = isEpisode() ? seriesCanonicalId.value_or(QString()).trimmed() : canonicalId.trimmed();
    const QString tmdbPrefix = isEpisode() ? QStringLiteral("series_tmdb:") : QStringLiteral("tmdb:");
    // For an episode, "series_tmdb:1399:S1E2" loses its prefix to become "1399:S1E2", and the
    // section before the first colon is "1399". With any other kind of key tmdbId is not set.
    if (identity.startsWith(tmdbPrefix))
        channel.tmdbId = identity.mid(tmdbPrefix.size()).section(u':', 0, 0).trimmed();
    return channel;
}

double DownloadItem::progress() const
{
    // Covers a size of 0 or less as well as an unknown one, so the division below cannot be by
    // zero.
    if (!fileSize || *fileSize < 1)
        return 0.0;
    // The casts keep the fraction: 50 of 200 bytes gives 0.25. If more was written than the stated
    // size, 150 of 100, the result stays at 1.
    return qBound(0.0, double(bytesDownloaded) / double(*fileSize), 1.0);
}

QString DownloadItem::identity() const
{
    // Matches only at the start and needs digits and a colon after the prefix. In
    // "replaced:42:tmdb:603" it covers the 12 characters of "replaced:42:", leaving "tmdb:603"; an
    // id without that start is returned as it is.
    static const QRegularExpression setAside(QStringLiteral("^%1\\d+:").arg(QLatin1String(kReplacedPrefix)));
    const QRegularExpressionMatch match = setAside.match(canonicalId);
    return match.hasMatch() ? canonicalId.mid(match.capturedLength()) : canonicalId;
}
