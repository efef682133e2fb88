/*
 * Carries a movie, an episode or a stored download from the view's request to the manager's queue.
 * New requests look up an earlier download by candidate identities and may ask before replacing
 * it; retries rebuild the request from the stored row. Both paths fill a Submission and meet in
 * runEnqueue, which calls submit and turns its result or exception into an outcome and a message.
 * The view is held by reference across suspensions, so it must outlive the task, and isMounted is
 * asked again after waiting.
 */
#include "features/downloads/data/download_trigger.h"

#include "core/database/tables/movies_table.h"
#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/string_cleaner.h"
#include "features/downloads/domain/canonical_id.h"
#include "features/downloads/domain/download_errors.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kCategory = QStringLiteral("DOWNLOADS");
constexpr qsizetype kMaxExtensionLength = 5;

// Tests for emptiness only and keeps the text as it is, unlike trimmedPresent, which also drops
// blank text and strips the ends.
std::optional<QString> presentText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> trimmedPresent(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

} // namespace

DownloadTrigger::DownloadTrigger(Services services)
    : m_services(std::move(services))
{
}

QString DownloadTrigger::extensionFor(const QString &transferUrl)
{
    const QUrl url(transferUrl);
    if (!url.isValid())
        return QStringLiteral("mkv");
    // Only the path is searched, so a query such as "?token=a.b" cannot supply the extension.
    const QString segment = url.path().section(QLatin1Char('/'), -1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    // No dot, or a dot at the very end as in "film.", leaves nothing to use as an extension.
    if (dot < 0 || dot == segment.size() - 1)
        return QStringLiteral("mkv");
    const QString extension = segment.mid(dot + 1);
    // A longer tail is more likely part of the name than a type: "clip.m3u8" gives "m3u8",
    // "clip.backup" gives "mkv".
    return extension.size() <= kMaxExtensionLength ? extension : QStringLiteral("mkv");
}

QString DownloadTrigger::movieFileBase(const QString &name, const std::optional<QString> &variantLabel)
{
    QString base = StringCleaner::sanitizeFileName(name);
    if (variantLabel && !variantLabel->isEmpty())
        base += QLatin1Char('_') + *variantLabel;
    return base;
}

// Numbers are not padded: season 1, episode 3 titled "Pilot" gives "S1E3_Pilot".
QString DownloadTrigger::episodeFileBase(qint64 seasonNumber, qint64 episodeNumber, const QString &episodeTitle)
{
    return QStringLiteral("S%1E%2_").arg(seasonNumber).arg(episodeNumber) + StringCleaner::sanitizeFileName(episodeTitle);
}

QString DownloadTrigger::retryFileBase(const DownloadItem &item)
{
    const qsizetype dot = item.filename.lastIndexOf(QLatin1Char('.'));
    // A name whose only dot is its first character is kept whole, as cutting there would leave an
    // empty base.
    QString base = dot > 0 ? item.filename.left(dot) : item.filename;
    const QString rowSuffix = QStringLiteral("-%1").arg(item.id);
    // Without this each retry could carry the old suffix along in the name. For row 42,
    // "Film_1080p-42.mkv" becomes "Film_1080p"; a suffix with another number stays, being part of
    // the name.
    if (base.endsWith(rowSuffix))
        base.chop(rowSuffix.size());
    return base;
}

QCoro::Task<DownloadTriggerOutcome> DownloadTrigger::triggerMovieDownload(Channel movie, DownloadTriggerView &view,
                                                                          std::optional<MovieVersion> version)
{
    // Read once and used for the lookup, the folder and the request, so a profile switch during
    // the waits below cannot mix two profiles. Zero counts as no active profile.
    const qint64 profileId = m_services.activeProfileId();
    if (profileId == 0)
        co_return DownloadTriggerOutcome::notStarted;
    QString downloadUrl;
    try {
        // The chosen version's address and the movie's own both go in; a version refused for
        // lacking an opaque identity ends the attempt before any lookup or question.
        downloadUrl = MovieDownloadIdentity::resolve(movie.streamUrl,
                                                     version ? std::optional<QString>(version->streamUrl) : std::nullopt);
    } catch (const NonOpaqueCatalogV2MovieVersion &error) {
        diagnostics().warning(kCategory, QStringLiteral("Download refused: Catalog V2 version without an opaque identity"),
                              QStringLiteral("channelId=%1 optionId=%2")
                                  .arg(movie.id)
                                  .arg(version ? QString::number(version->localItemId) : QStringLiteral("null")),
                              error);
        if (view.isMounted())
            view.showUnableToStart();
        co_return DownloadTriggerOutcome::failed;
    }
    const std::optional<QString> label = version ? version->resolution : std::nullopt;
    const std::optional<QString> sourceItemId = co_await movieSourceItemId(movie, profileId, downloadUrl, version);
    const std::optional<QString> tmdbId = presentText(movie.tmdbId);
    // The lookup takes a list of candidates, while the request further down stores the single id
    // that forMovie builds from the same three values. Both calls must keep receiving the same
    // inputs, or a later lookup may miss the stored download.
    const QStringList candidates = CanonicalId::candidatesForMovie(tmdbId, sourceItemId, downloadUrl);
    const std::optional<DownloadItem> existing = co_await m_services.repository.findByCanonicalCandidates(
        candidates, QString::fromLatin1(DownloadItem::kMovie), profileId);
    // The order of the tests matters: a view that is gone is never asked, and its absence counts
    // as a refusal to replace.
    if (asksBeforeReplacing(existing) && (!view.isMounted() || !co_await view.confirmReplace(*existing, label)))
        co_return DownloadTriggerOutcome::notStarted;
    // Needed even after a yes, because the view may have closed while the question or the lookup
    // was pending.
    if (!view.isMounted())
        co_return DownloadTriggerOutcome::notStarted;

    Submission submission;
    submission.request = DownloadRequest{
        .canonicalId = CanonicalId::forMovie(tmdbId, sourceItemId, downloadUrl),
        .itemType = QString::fromLatin1(DownloadItem::kMovie),
        .posterPath = presentText(movie.logo),
        .profileId = profileId,
        .relativeDirectory = QStringLiteral("downloads/profile_%1/movies").arg(profileId),
        .remoteUrl = downloadUrl,
        .replacing = existing,
        .title = movie.name,
        .variantLabel = label,
        .category = presentText(movie.group),
    };
    submission.fileBase = movieFileBase(movie.name, label);
    if (version)
        submission.backendProfileId = trimmedPresent(version->catalogProfileId);
    // The local playback path belongs to the movie's own stream. Offering it for a different
    // version would let the fallback download the wrong stream.
    if (downloadUrl == movie.streamUrl)
        submission.resolvedPlaybackUrl = presentText(movie.localPlaybackPath());
    co_return co_await runEnqueue(view, std::move(submission));
}

// Finds the source's item id for the movie, which feeds its canonical identity. The version's own
// id wins; otherwise the movies table is searched by version row, then by stream address, then by
// channel id. The first row found decides: if its id is blank the result is none, and the later
// searches are not tried.
QCoro::Task<std::optional<QString>> DownloadTrigger::movieSourceItemId(const Channel &movie, qint64 profileId,
                                                                       const QString &downloadUrl,
                                                                       const std::optional<MovieVersion> &version)
{
    if (version) {
        if (const std::optional<QString> own = trimmedPresent(version->sourceItemId))
            co_return own;
    }
    // Zero stands for no version row and skips the first search, since only ids from 1 up are
    // looked up.
    const qint64 versionRowId = version ? version->localItemId : 0;
    const qint64 channelId = movie.id;
    // Captures by value, which copies the text behind downloadUrl too, so the job does not depend
    // on the caller's string.
    auto job = [=](DbSession &s) -> std::optional<QString> {
        std::optional<Movie> row;
        if (versionRowId >= 1)
            row = s.selectOne<MoviesTable>(QStringLiteral("WHERE profile_id = ? AND id = ? LIMIT 1"), {profileId, versionRowId});
        if (!row)
            row = s.selectOne<MoviesTable>(QStringLiteral("WHERE profile_id = ? AND stream_url = ? LIMIT 1"),
                                           {profileId, downloadUrl});
        if (!row && channelId >= 1)
            row = s.selectOne<MoviesTable>(QStringLiteral("WHERE profile_id = ? AND id = ? LIMIT 1"), {profileId, channelId});
        return row ? trimmedPresent(row->sourceItemId) : std::nullopt;
    };
    co_return co_await m_services.database.read(std::move(job));
}

QCoro::Task<DownloadTriggerOutcome> DownloadTrigger::triggerEpisodeDownload(DownloadTriggerView &view,
                                                                            EpisodesData episode, qint64 seasonNumber,
                                                                            std::optional<SeriesData> series)
{
    const qint64 profileId = m_services.activeProfileId();
    if (profileId == 0)
        co_return DownloadTriggerOutcome::notStarted;
    // One identity serves the candidate lookup and the stored canonical id, which keeps the two
    // consistent.
    const CanonicalId::Episode identity = CanonicalId::episodeOf(episode, seasonNumber, series);
    const std::optional<DownloadItem> existing = co_await m_services.repository.findByCanonicalCandidates(
        CanonicalId::candidatesForEpisode(identity), QString::fromLatin1(DownloadItem::kEpisode), profileId);
    // No label is passed, as episodes have no versions to choose from here.
    if (asksBeforeReplacing(existing) && (!view.isMounted() || !co_await view.confirmReplace(*existing, std::nullopt)))
        co_return DownloadTriggerOutcome::notStarted;
    if (!view.isMounted())
        co_return DownloadTriggerOutcome::notStarted;

    const QString seriesName = series ? series->name : QString();
    // The TMDB title is preferred; the same text then serves as the title shown and as the basis
    // of the file name.
    const QString title = episode.tmdbTitle.value_or(episode.name);
    Submission submission;
    submission.request = DownloadRequest{
        .canonicalId = CanonicalId::forEpisode(identity),
        .episodeNumber = episode.episodeNumber,
        .itemType = QString::fromLatin1(DownloadItem::kEpisode),
        .posterPath = series ? series->posterPath : std::nullopt,
        .profileId = profileId,
        .relativeDirectory = QStringLiteral("downloads/profile_%1/series/").arg(profileId) +
                             StringCleaner::sanitizeFileName(seriesName),
        .remoteUrl = episode.streamUrl,
        .replacing = existing,
        .seasonNumber = seasonNumber,
        .seriesCanonicalId = CanonicalId::forSeries(seriesName, series ? series->tmdbId : std::nullopt,
                                                    series ? series->xtreamId : std::nullopt),
        .seriesTitle = seriesName,
        .title = title,
        .category = series ? presentText(series->groupTitle) : std::nullopt,
    };
    submission.fileBase = episodeFileBase(seasonNumber, episode.episodeNumber, title);
    // The resolver passes this id to the backend when the episode has a catalogue address; for
    // other addresses it goes unused.
    submission.providerEpisodeId = episode.catalogV2ProviderEpisodeId;
    co_return co_await runEnqueue(view, std::move(submission));
}

QCoro::Task<QList<DownloadTriggerOutcome>> DownloadTrigger::triggerSeasonDownload(DownloadTriggerView &view,
                                                                                  QList<EpisodesData> episodes,
                                                                                  qint64 seasonNumber,
                                                                                  std::optional<SeriesData> series)
{
    QList<DownloadTriggerOutcome> outcomes;
    for (const EpisodesData &episode : std::as_const(episodes)) {
        // Awaited one at a time, so at most one replace question is open. Once the view is gone,
        // the remaining episodes are recorded as notStarted without being tried.
        const DownloadTriggerOutcome outcome = view.isMounted()
                                                   ? co_await triggerEpisodeDownload(view, episode, seasonNumber, series)
                                                   : DownloadTriggerOutcome::notStarted;
        outcomes.append(outcome);
        // The refused episode is the last entry, so the list can be shorter than the season: a
        // refusal at the third of ten episodes returns three outcomes. Other failures do not stop
        // the loop.
        if (outcome == DownloadTriggerOutcome::insufficientStorage)
            break;
    }
    co_return outcomes;
}

QCoro::Task<DownloadTriggerOutcome> DownloadTrigger::retryFailedDownload(DownloadTriggerView &view, DownloadItem item)
{
    // An item of another profile is turned away, because submit uses the backend profile active
    // now.
    if (item.status != DownloadStatus::failed || item.profileId != m_services.activeProfileId())
        co_return DownloadTriggerOutcome::notStarted;
    co_return co_await downloadAgain(view, std::move(item));
}

QCoro::Task<DownloadTriggerOutcome> DownloadTrigger::downloadMissingFileAgain(DownloadTriggerView &view, DownloadItem item)
{
    // The file is looked for again at this point, so a download whose file is present is not
    // fetched a second time.
    if (item.status != DownloadStatus::completed || item.profileId != m_services.activeProfileId()
        || m_services.manager.existingFilePath(item))
        co_return DownloadTriggerOutcome::notStarted;
    co_return co_await downloadAgain(view, std::move(item));
}

bool DownloadTrigger::asksBeforeReplacing(const std::optional<DownloadItem> &existing) const
{
    // The disk is consulted only for completed items; one in any other state always leads to the
    // question.
    return existing && (existing->status != DownloadStatus::completed || m_services.manager.existingFilePath(*existing));
}

QCoro::Task<DownloadTriggerOutcome> DownloadTrigger::downloadAgain(DownloadTriggerView &view, DownloadItem item)
{
    Submission submission;
    // Built from the stored row alone, with no catalogue lookup and no replace question. Setting
    // replacing to the item is also what runEnqueue relies on when retry is true.
    submission.request = DownloadRequest{
        .canonicalId = item.identity(),
        .episodeNumber = item.episodeNumber,
        .itemType = item.itemType,
        .posterPath = item.posterPath,
        .profileId = item.profileId,
        .relativeDirectory = item.relativeDirectory,
        .remoteUrl = item.remoteUrl,
        .replacing = item,
        .seasonNumber = item.seasonNumber,
        .seriesCanonicalId = item.seriesCanonicalId,
        .seriesTitle = item.seriesTitle,
        .title = item.title,
        .variantLabel = item.variantLabel,
        .category = item.category,
    };
    submission.fileBase = retryFileBase(item);
    submission.retry = true;
    co_return co_await runEnqueue(view, std::move(submission));
}

// Gives none for movies and ordinary addresses, which need no such id. For a catalogue episode the
// id is read from the episode row with the same stream address.
QCoro::Task<std::optional<QString>> DownloadTrigger::providerEpisodeIdForRetry(const DownloadItem &item)
{
    if (!item.isEpisode() || !DownloadSourceResolver::isCatalogV2Url(item.remoteUrl))
        co_return std::nullopt;
    const qint64 profileId = item.profileId;
    const QString remoteUrl = item.remoteUrl;
    auto job = [profileId, remoteUrl](DbSession &s) -> std::optional<QString> {
        const std::optional<EpisodesData> row = s.selectOne<EpisodesTable>(
            QStringLiteral("WHERE profile_id = ? AND stream_url = ? LIMIT 1"), {profileId, remoteUrl});
        return row ? trimmedPresent(row->catalogV2ProviderEpisodeId) : std::nullopt;
    };
    const std::optional<QString> id = co_await m_services.database.read(std::move(job));
    // A missing row or blank id stops the retry here; runEnqueue catches this and reports failed.
    if (!id)
        throw DownloadSourceUnavailable(QStringLiteral("Provider episode is unavailable for retry"));
    co_return id;
}

// The single place where exceptions from the id lookup, the resolver and the manager become
// outcomes. Messages go only to a mounted view, but the outcome is returned either way.
QCoro::Task<DownloadTriggerOutcome> DownloadTrigger::runEnqueue(DownloadTriggerView &view, Submission submission)
{
    // Copied out first because the submission is moved into submit, and both the messages and the
    // handlers still need these values.
    const QString itemType = submission.request.itemType;
    const QString canonicalId = submission.request.canonicalId;
    const QString title = submission.request.title;
    try {
        // Runs before the move below, as it reads the replaced item inside the submission. It is
        // dereferenced unchecked: whoever sets retry must also set replacing.
        if (submission.retry)
            submission.providerEpisodeId = co_await providerEpisodeIdForRetry(*submission.request.replacing);
        const std::optional<DownloadItem> started = co_await submit(std::move(submission));
        if (view.isMounted()) {
            if (started)
                view.showDownloadAdded(title);
            else
                view.showUnableToStart();
        }
        // An empty result from the manager counts as failed even though nothing was thrown.
        co_return started ? DownloadTriggerOutcome::started : DownloadTriggerOutcome::failed;
    } catch (const DownloadStorageInsufficient &) {
        diagnostics().info(kCategory, QStringLiteral("Download not started: insufficient storage"),
                           QStringLiteral("itemType=%1 detectedBy=preflight").arg(itemType));
        if (view.isMounted())
            view.showInsufficientStorage();
        co_return DownloadTriggerOutcome::insufficientStorage;
    } catch (const std::exception &error) {
        diagnostics().warning(kCategory, QStringLiteral("Download enqueue failed"),
                              QStringLiteral("itemType=%1 canonicalId=%2").arg(itemType, canonicalId), error);
    }
    if (view.isMounted())
        view.showUnableToStart();
    co_return DownloadTriggerOutcome::failed;
}

QCoro::Task<std::optional<DownloadItem>> DownloadTrigger::submit(Submission submission)
{
    DownloadSourceResolver resolver(m_services.playback);
    // A version's own backend profile takes precedence over the active one, as its play address
    // was listed under it.
    const std::optional<QString> backendProfileId =
        submission.backendProfileId ? submission.backendProfileId : m_services.backendProfileId();
    const DownloadSource source =
        co_await resolver.resolve(backendProfileId, submission.request.remoteUrl,
                                  submission.providerEpisodeId, submission.resolvedPlaybackUrl);
    DownloadRequest request = std::move(submission.request);
    // Inserted before the source's headers, so a user agent sent by the backend replaces the app's
    // own.
    request.headers.insert(QStringLiteral("User-Agent"), m_services.userAgent());
    for (auto it = source.headers.cbegin(); it != source.headers.cend(); ++it) {
        // Header names ignore case but the map's keys do not: without the removal, "user-agent"
        // from the source would sit beside "User-Agent". keys() returns a separate list, so
        // removing entries does not disturb the loop.
        for (const QString &name : request.headers.keys()) {
            if (name.compare(it.key(), Qt::CaseInsensitive) == 0)
                request.headers.remove(name);
        }
        request.headers.insert(it.key(), it.value());
    }
    // remoteUrl stays as requested beside the resolved address, which lets a later retry resolve
    // it afresh.
    request.transferUrl = source.url;
    // The extension comes from the resolved address, as a catalogue address need not end in a file
    // name. A base of "S1E3_Pilot" and an address ending in "/881.mp4" give "S1E3_Pilot.mp4".
    request.fileName = submission.fileBase + QLatin1Char('.') + extensionFor(source.url);
    co_return co_await m_services.manager.enqueue(std::move(request));
}
