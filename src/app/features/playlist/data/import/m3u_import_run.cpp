/*
 * Downloads an M3U list, sorts it into live channels, series and movies, and replaces the stored
 * catalogue in one transaction. run() wraps runSteps(), which sends the stored validators, refuses
 * an empty list or one the shrink guard turns down, plans the writes beside the old data and
 * commits them as one swap. A cancel is taken until the writing starts and ignored after it. A
 * failure before the commit leaves the stored catalogue as it was. The guide and the TMDB scans
 * come after the commit, and a failed guide load is only logged.
 */
#include "features/playlist/data/import/m3u_import_run.h"

#include "core/concurrency/background_task.h"
#include "core/config/user_agent_resolver.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/write_pacing.h"
#include "core/errors/error_handler.h"
#include "core/security/credential_key_renewal.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/storage/preferences_store.h"
#include "core/utils/channel_clean_rules_factory.h"
#include "core/utils/freed_memory_release.h"
#include "core/utils/processor_time.h"
#include "core/utils/source_list_login.h"
#include "core/utils/source_login_address.h"
#include "features/playlist/data/import/refresh_control.h"
#include "features/playlist/data/import/refresh_mark.h"
#include "features/playlist/data/playlist_texts.h"
#include "features/playlist/data/writing/catalog_shrink_guard.h"

#include <QElapsedTimer>

namespace {

const QString kCategory = QStringLiteral("IMPORT");

// The step numbers handed to the progress callback. The guide and TMDB steps are reported only in
// some runs, so the number can jump from 2 to 5.
enum Step { kDownload = 1, kInsert = 2, kGuide = 3, kTmdb = 4, kFinished = 5 };

void perfLine(const QString &line)
{
    if (PerfTrace::enabled())
        qDebug().noquote() << line;
}

// The plan made beside another that failed is still waited for (it runs on): then the other's failure
// is the run's.
QCoro::Task<std::shared_ptr<CatalogWritePlan>> finishBeside(QCoro::Task<std::shared_ptr<CatalogWritePlan>> planning,
                                                            std::exception_ptr besideFailure)
{
    // Without a failure beside it, the planning's own result or exception passes straight through.
    if (!besideFailure)
        co_return co_await std::move(planning);
    try {
        co_await std::move(planning);
    } catch (...) {
        // The first failure is the one reported.
    }
    // Rethrown from the stored pointer, so the exception keeps its own type.
    std::rethrow_exception(besideFailure);
}

} // namespace

M3uImportRun::M3uImportRun(Services services)
    : m_services(services)
{
}

QCoro::Task<M3uImportRun::Validators> M3uImportRun::storedValidators(qint64 playlistId)
{
    auto job = [playlistId](DbSession &s) {
        return s.selectOne<PlaylistsTable>(QStringLiteral("WHERE id = ?"), {playlistId});
    };
    const std::optional<PlaylistRecord> row = co_await m_services.db.read(std::move(job));
    // An unknown playlist has no validators, so the request that follows asks for the whole list.
    if (!row)
        co_return Validators{};
    // The validators are in one of two places, and the row's flag says which. keepValidators()
    // clears the flag, so after the first write the row is the only place read.
    if (!row->validatorsInPreferences)
        co_return Validators{row->contentEtag, row->contentLastModified, row->contentHash};
    const PreferencesStore &preferences = m_services.preferences;
    co_return Validators{preferences.getString(etagKey(playlistId)), preferences.getString(lastModifiedKey(playlistId)),
                         preferences.getString(hashKey(playlistId))};
}

void M3uImportRun::keepValidators(DbSession &s, qint64 playlistId, const Validators &validators)
{
    PlaylistsCompanion values;
    // Cleared in the same update that stores the values, so the flag and the columns change
    // together.
    values.validatorsInPreferences = false;
    // Assigns only values that are present and not empty; a header the server did not send is not
    // put into the update.
    const auto keep = [](Value<std::optional<QString>> &column, const std::optional<QString> &value) {
        if (value && !value->isEmpty())
            column = value;
    };
    keep(values.contentEtag, validators.etag);
    keep(values.contentLastModified, validators.lastModified);
    keep(values.contentHash, validators.hash);
    s.update(values, QStringLiteral("id = ?"), {playlistId});
}

void M3uImportRun::forgetPreferenceValidators(qint64 playlistId)
{
    // Call this only after the write that clears the row's flag has gone through. Until then the
    // row still points to these keys, and removing them first would lose the validators if the
    // write failed.
    for (const QString &key : {etagKey(playlistId), lastModifiedKey(playlistId), hashKey(playlistId)})
        m_services.preferences.remove(key);
}

// The options are taken by value and stay in this coroutine's frame, which is what lets runSteps()
// hold them by reference across all its waits.
QCoro::Task<> M3uImportRun::run(M3uImportOptions options)
{
    QElapsedTimer elapsed;
    elapsed.start();
    m_timings = {};
    perfLine(QStringLiteral("[PERF] _parseAndInsertChannels START at ") + QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    std::exception_ptr failure;
    try {
        co_await runSteps(options);
    } catch (...) {
        // Kept instead of being thrown on at once, so that the total time is recorded and the
        // memory given back after a failure too.
        failure = std::current_exception();
    }
    m_timings.total = elapsed.elapsed();
    // The parsed list of a large source is freed by now.
    FreedMemoryRelease::releaseNow();
    if (!failure) {
        perfLine(QStringLiteral("[PERF] _parseAndInsertChannels TOTAL: %1ms (%2s)").arg(elapsed.elapsed()).arg(elapsed.elapsed() / 1000));
        co_return;
    }
    perfLine(QStringLiteral("[PERF] _parseAndInsertChannels FAILED after %1ms").arg(elapsed.elapsed()));
    // The failure goes through ErrorHandler first; callers get the exception it returns, not the
    // one caught above.
    ErrorHandler::handle(failure)->raise();
}

QCoro::Task<> M3uImportRun::runSteps(const M3uImportOptions &options)
{
    PreferencesStore &preferences = m_services.preferences;
    // Both settings count as on when they were never stored.
    const bool epgEnabled = preferences.getBool(QStringLiteral("epg_enabled")).value_or(true);
    const bool tmdbEnabled = preferences.getBool(QStringLiteral("tmdb_enabled")).value_or(true);
    const PlaylistTexts texts(&preferences);
    const auto progress = [&options](int step, const QString &text, int done, int total) {
        reportProgress(options.onProgress, step, text, done, total);
    };
    const qint64 playlistId = options.playlistId;

    const std::optional<QString> userAgent = resolveConfiguredUserAgent(preferences, options.userAgent);
    progress(kDownload, texts.pick(QStringLiteral("Téléchargement de la playlist"), QStringLiteral("Downloading playlist")), 0, 1);
    if (options.type != QLatin1String("M3U"))
        throw AppException(texts.pick(QStringLiteral("Type de playlist non supporté : "), QStringLiteral("Unsupported playlist type: "))
                           + options.type);

    M3uReadRequest request;
    request.url = options.link;
    request.playlistId = playlistId;
    // The mark is set while a playlist has not been stored whole. Validators sent in that state
    // could bring back a "not modified" answer for a catalogue that is still incomplete.
    const bool interrupted = co_await RefreshMark::isSet(m_services.db, playlistId);
    if (interrupted)
        diagnostics().info(kCategory, QStringLiteral("[M3U] Playlist %1 has not been loaded whole yet; downloading it in full.")
                                          .arg(playlistId));
    Validators stored = co_await storedValidators(playlistId);
    // A forced or resumed load leaves the three fields unset, so there is nothing the answer could
    // be compared with and the list is read in full.
    if (!options.forceSync && !interrupted) {
        request.etag = stored.etag;
        request.lastModified = stored.lastModified;
        request.previousHash = stored.hash;
    }
    request.cleanRules = *ChannelCleanRulesFactory::instance().currentRules();
    request.userAgent = userAgent;
    request.cancel = options.cancel;
    M3UParseResult parsed;
    QElapsedTimer download;
    download.start();
    try {
        parsed = co_await m_services.reader.read(std::move(request));
    } catch (...) {
        // A transfer stopped by the user is a cancel, not a failure of the provider.
        RefreshCancelledException::throwIfCancelled(options.cancel);
        throw;
    }
    // Takes a cancel that arrived just as the reader finished, before its result is used for
    // anything.
    RefreshCancelledException::throwIfCancelled(options.cancel);
    m_timings.downloadAndParse = download.elapsed();
    // The parse's working memory (its decoded lines) is freed by now. Given back, it does not stay
    // resident under the planning, which holds the stored library and keys beside the new list.
    FreedMemoryRelease::releaseNow();

    if (parsed.notModified) {
        diagnostics().info(kCategory, QStringLiteral("[M3U] Playlist not modified, skipping parse."));
        progress(kDownload, texts.pick(QStringLiteral("Playlist inchangée"), QStringLiteral("Playlist unchanged")), 1, 1);
        // Only the hash comes from this answer; the ETag and the modification date stay as they
        // were stored. Writing all three back also moves validators that were still in the
        // preferences into the row.
        stored.hash = parsed.contentHash;
        auto keep = [playlistId, stored](DbSession &s) { keepValidators(s, playlistId, stored); };
        co_await m_services.db.write(std::move(keep));
        forgetPreferenceValidators(playlistId);
        co_await m_services.metadata.refreshSnapshot(playlistId);
        co_return;
    }

    // Checked before the shrink guard, so an empty list is refused even when nothing is stored
    // yet.
    if (parsed.channels.isEmpty()) {
        diagnostics().warning(kCategory, QStringLiteral("[M3U] Playlist %1: the list holds no entry; nothing is written.").arg(playlistId));
        throw CatalogEmptyException();
    }
    auto countStored = [playlistId](DbSession &s) { return CatalogShrinkGuard::storedEntries(s, playlistId); };
    const qint64 storedEntries = co_await m_services.db.read(std::move(countStored));
    // Compares the number of stored entries with the number in the new list. A refusal throws
    // before any write, so the stored list stays in use.
    if (CatalogShrinkGuard::refuses(storedEntries, parsed.channels.size())) {
        diagnostics().warning(kCategory, QStringLiteral("[M3U] Playlist %1: the new list holds %2 entries where %3 are stored; "
                                                        "keeping the stored list.")
                                             .arg(playlistId)
                                             .arg(parsed.channels.size())
                                             .arg(storedEntries));
        throw CatalogShrinkException(storedEntries, parsed.channels.size());
    }
    // From here on the new list is written to its end: a cancel is no longer taken.
    RefreshCancelledException::throwIfCancelled(options.cancel);
    // Called after the last cancel check, so the caller can stop offering a cancel at the moment
    // it no longer has an effect.
    if (options.onWriteStarted)
        options.onWriteStarted();

    QElapsedTimer phase;
    phase.start();
    // The entries stay in the parse result's compact form; the writers read them one at a time. Their
    // addresses hold the marks of the logins known as the parse began; one that the list itself taught
    // is marked as they are read.
    const auto entries = std::make_shared<const M3uEntryList>(std::exchange(parsed.channels, {}));
    // This has to come before the set of logins is read below: a login learnt from the list must
    // be stored first to be among those the addresses are then marked with.
    const bool learnt = co_await keepListLogin(options, parsed.servedFrom, *entries);
    const std::shared_ptr<const SourceLoginSet> logins = SourceLogins::current();
    parsed.epgUrl = SourceLoginAddress::withoutLogins(parsed.epgUrl, *logins);
    // Nothing is copied here: the function builds an entry each time a position is read. It shares
    // ownership of the list and of the logins, so both live as long as a range that uses them.
    const ChannelRange all(entries->size(), [entries, learnt, logins](qsizetype index) {
        Channel entry = entries->at(index);
        // When no login was learnt, the entries carry their marks from the parse already and this
        // work is skipped for each read.
        if (learnt) {
            entry.streamUrl = SourceLoginAddress::withoutLogins(entry.streamUrl, *logins);
            entry.catchupSource = SourceLoginAddress::withoutLogins(entry.catchupSource, *logins);
        }
        return entry;
    });
    // Positions are kept instead of entries, which avoids a second copy of a large list. A list of
    // live, movie, live gives 0 and 2 for the live channels and 1 for the on-demand titles.
    QList<qsizetype> livePositions, onDemandPositions;
    qsizetype index = 0;
    for (const Channel &entry : *entries) {
        // The list can be very long, so the loop gives way to other work at intervals. `index`
        // moves on only in the append below, once per entry, and so stays equal to the entry's
        // position.
        co_await WritePacing::yieldCooperatively(index, WritePacing::kPacingStep * 10);
        (entry.isLive() ? livePositions : onDemandPositions).append(index++);
    }
    const ChannelRange live = all.subset(std::move(livePositions));
    const ChannelRange onDemand = all.subset(std::move(onDemandPositions));
    m_timings.split = phase.restart();
    perfLine(QStringLiteral("[PERF] Separating Live/VOD took %1ms").arg(m_timings.split));
    diagnostics().info(kCategory, QStringLiteral("Processing %1 VOD items for Series detection...").arg(onDemand.size()));

    progress(kInsert, texts.pick(QStringLiteral("Insertion des chaînes..."), QStringLiteral("Inserting channels...")), 1, 3);
    // The new list is sorted against what is stored, beside it: nothing is written yet. The live plan
    // needs nothing of the library's, so it is made while the library is; the movies, which the library
    // tells apart from the episodes, are planned as soon as it has, while the live plan goes on.
    double cpu = ProcessorTime::processMs();
    // A QCoro task starts when it is created, so this planning is already under way when the
    // library's plan is awaited below. From here on it must be waited for on every path, including
    // the failing ones.
    QCoro::Task<std::shared_ptr<CatalogWritePlan>> livePlanning = m_services.reconciler.planLive(playlistId, options.profileId, live);
    std::shared_ptr<SeriesOrganizer::Plan> library;
    std::exception_ptr failure;
    try {
        library = co_await m_services.organizer.plan(onDemand, playlistId, options.profileId);
    } catch (...) {
        // Not thrown yet, because the live planning is still running and has to end first.
        failure = std::current_exception();
    }
    m_timings.seriesPlan = phase.restart();
    // movieRows() counts within the on-demand range, not within the whole list. If the on-demand
    // titles are entries 1, 4 and 6, row 2 means entry 6.
    const ChannelRange movies = library ? onDemand.subset(library->movieRows()) : ChannelRange();
    std::optional<QCoro::Task<std::shared_ptr<CatalogWritePlan>>> moviePlanning;
    if (library)
        moviePlanning.emplace(m_services.reconciler.planMovies(playlistId, options.profileId, movies));
    std::shared_ptr<CatalogWritePlan> livePlan;
    try {
        // If the library's plan failed, this waits for the live plan and throws the library's
        // failure again, so `failure` keeps it. If only the live plan failed, `failure` now holds
        // that one.
        livePlan = co_await finishBeside(std::move(livePlanning), failure);
    } catch (...) {
        failure = std::current_exception();
    }
    // Counts only the wait that was left after the library's plan: with 3,000 ms for the library
    // and 4,000 ms for the live plan beside it, this is about 1,000 ms. The processor time below
    // is that of the whole process since both began, so it includes the library's share.
    m_timings.livePlan = phase.restart();
    m_timings.livePlanCpu = qint64(ProcessorTime::processMs() - cpu);
    // Without the library's plan no movie planning was started, and the live one has ended by now,
    // so the failure can leave.
    if (!moviePlanning)
        std::rethrow_exception(failure);
    cpu = ProcessorTime::processMs();
    // Throws the live plan's failure if there was one, once the movie planning has ended. Past
    // this line all three plans are there.
    const std::shared_ptr<CatalogWritePlan> moviePlan = co_await finishBeside(std::move(*moviePlanning), failure);
    m_timings.moviePlan = phase.restart();
    m_timings.moviePlanCpu = qint64(ProcessorTime::processMs() - cpu);
    perfLine(QStringLiteral("[PERF] Step 2a - SeriesOrganizer plan took %1ms").arg(m_timings.seriesPlan));
    // What the library did not leave to the movies is an episode: 500 on-demand titles with 120
    // movies make 380 episodes.
    diagnostics().info(kCategory, QStringLiteral("Detected %1 Series episodes.").arg(onDemand.size() - movies.size()));
    diagnostics().info(kCategory, QStringLiteral("Remaining %1 items classified as Movies.").arg(movies.size()));

    // The swap: the library, the live channels, the movies, the guide URL of the header and the
    // validators of what is now stored, all in one transaction.
    progress(kInsert, texts.pick(QStringLiteral("Insertion des films..."), QStringLiteral("Inserting movies...")), 2, 3);
    diagnostics().info(kCategory, QStringLiteral("Inserting %1 Live Channels and %2 Movies...").arg(live.size()).arg(movies.size()));
    CatalogSwap swap;
    // The tables and the writes planned for each are given to the swap here; the steps that carry
    // them out are added below.
    for (const auto &[table, writes] : library->writes())
        swap.writes(table, writes);
    swap.writes(QLatin1String(livePlan->table()), livePlan->writes());
    swap.writes(QLatin1String(moviePlan->table()), moviePlan->writes());
    // A list without a guide address in its header leaves the stored address alone.
    if (!parsed.epgUrl.isEmpty()) {
        swap.add(QStringLiteral("guide url"), [playlistId, epgUrl = parsed.epgUrl](DbSession &s) {
            PlaylistsCompanion values;
            values.epgUrl = std::optional<QString>(epgUrl);
            return s.update(values, QStringLiteral("id = ?"), {playlistId});
        });
    }
    // This step and the ones after it own what they use, through shared pointers or copies, and
    // refer to nothing in this function's frame while the transaction runs.
    swap.add(QStringLiteral("series"), [library](DbSession &s) {
        const SeriesOrganizer::Counts written = library->apply(s);
        return qint64(written.seriesInserted + written.episodesInserted + written.rowsRemoved);
    });
    const auto writtenRows = [](const ReconcileCounts &counts) { return qint64(counts.inserted + counts.updated + counts.removed); };
    swap.add(QStringLiteral("live"), [livePlan, writtenRows](DbSession &s) { return writtenRows(livePlan->apply(s)); });
    swap.add(QStringLiteral("movies"), [moviePlan, writtenRows](DbSession &s) { return writtenRows(moviePlan->apply(s)); });
    // The validators describe what is now stored, so they are kept with the catalogue.
    const Validators written{parsed.etag, parsed.lastModified, parsed.contentHash};
    const QDateTime now = m_services.metadata.clock().now();
    // Validators, mark and snapshot belong to the same transaction as the rows. If the swap fails,
    // the old validators still describe the old catalogue and a mark that was set stays set, so
    // the next load is again a full one.
    swap.add(QStringLiteral("source"), [playlistId, written, now, also = options.alsoInSwap](DbSession &s) {
        keepValidators(s, playlistId, written);
        RefreshMark::clearIn(s, playlistId);
        // The caller's own writes go in with the catalogue or not at all. They run before the
        // snapshot is taken.
        if (also)
            also(s);
        PlaylistMetadataStore::snapshotIn(s, playlistId, now);
        return qint64(1);
    });
    // What the planning held (the keys of both lists) is freed by now: the swap's page cache and
    // journal grow into that memory instead of beyond it.
    FreedMemoryRelease::releaseNow();
    // A failed commit throws here, so the lines below run only for a catalogue that is really
    // stored.
    m_timings.swap = co_await swap.commit(m_services.db);
    m_services.reconciler.written(playlistId);
    // The row holds the validators now, and its flag no longer points to the preferences.
    forgetPreferenceValidators(playlistId);
    // The swap changed the playlist's row, so a cached copy of it would be out of date for the
    // guide's registration below.
    m_services.rows.invalidate(playlistId);
    perfLine(QStringLiteral("[PERF] Step 2b - Swap of %1 live channels and %2 movies took %3ms (rows %4ms, indexes %5ms, full text %6ms)")
                 .arg(live.size())
                 .arg(movies.size())
                 .arg(m_timings.swap.total)
                 .arg(m_timings.swap.rows)
                 .arg(m_timings.swap.indexes)
                 .arg(m_timings.swap.fullText));
    progress(kInsert, texts.pick(QStringLiteral("Organisation du contenu..."), QStringLiteral("Organizing content...")), 3, 3);
    diagnostics().info(kCategory, QStringLiteral("Insertion terminée."));

    // An address given in the options wins over the one in the list's header, which had its logins
    // taken out earlier.
    const QString guideUrl = options.guideUrl ? SourceLoginAddress::withoutLogins(*options.guideUrl) : parsed.epgUrl;
    // Registered before the checks below, so the guide source exists even when loading it is
    // skipped by the option or the setting.
    const std::optional<qint64> guideSourceId = co_await registerGuide(options, guideUrl);
    if (!options.loadEpg)
        diagnostics().info(kCategory, QStringLiteral("[EPG] Blocking startup: skipping EPG load."));
    else if (!epgEnabled)
        diagnostics().info(kCategory, QStringLiteral("[EPG] Disabled by settings, skipping load."));
    else if (!guideUrl.isEmpty() && m_services.guide) {
        const QString text = texts.pick(QStringLiteral("Chargement du guide TV (EPG)..."), QStringLiteral("Loading TV guide (EPG)..."));
        progress(kGuide, text, 0, 1);
        // loadGuide() handles its own load failures, so the progress moves on and the import still
        // finishes.
        co_await loadGuide(options, guideUrl, guideSourceId);
        progress(kGuide, text, 1, 1);
    }

    if (options.triggerTmdbScans) {
        if (tmdbEnabled) {
            // Returns without waiting for the scans to end.
            m_services.tmdb.runPopularScans();
        } else {
            const QString disabled = texts.pick(QStringLiteral("TMDB désactivé"), QStringLiteral("TMDB disabled"));
            progress(kTmdb, disabled, 1, 1);
            progress(kFinished, disabled, 1, 1);
            diagnostics().info(kCategory, QStringLiteral("[TMDB] Disabled by settings, skipping scans."));
        }
    }
    progress(kFinished, texts.pick(QStringLiteral("Terminé !"), QStringLiteral("Done!")), 1, 1);
    if (options.triggerTmdbScans) {
        if (tmdbEnabled) {
            diagnostics().info(kCategory, QStringLiteral("[STATS] Launching background TMDB scan for remaining items..."));
            // Launched after the end was reported, because the import does not wait for this scan.
            // The launch itself turns away a second one while one is running.
            m_services.tmdb.launchBackgroundScan();
        } else {
            diagnostics().info(kCategory, QStringLiteral("[TMDB] Background scan disabled by settings."));
        }
    }
}

QCoro::Task<bool> M3uImportRun::keepListLogin(const M3uImportOptions &options, const QString &servedFrom, const M3uEntryList &entries)
{
    const std::optional<PlaylistRecord> row = co_await m_services.rows.playlistRow(options.playlistId);
    // A source with both a user name and a password keeps them; if either is missing, the list is
    // searched.
    if (!row || (row->username && row->password))
        co_return false;
    QStringList addresses;
    for (const Channel &entry : entries) {
        // Only the first addresses are collected, which keeps this short for a list of any length.
        if (addresses.size() == SourceListLogin::kEntriesLookedAt)
            break;
        addresses.append(entry.streamUrl);
    }
    const std::optional<SourceLogin> login = SourceListLogin::learn(options.link, servedFrom, addresses);
    if (!login)
        co_return false;
    // Awaited before the password is written, so that the write comes after any renewal of the
    // credential key.
    co_await CredentialKeyRenewal::beforeSecretWrite();
    // The link and the guide address beside it, as stored when the login is, are written again, so
    // that they take the login's mark where they hold the password.
    auto keep = [id = options.playlistId, login = *login](DbSession &s) {
        // Read again inside the write, because the row may have changed or been deleted since it
        // was looked up above. A deleted row ends the write without an error.
        const std::optional<PlaylistRecord> stored = s.selectOne<PlaylistsTable>(QStringLiteral("WHERE id = ?"), {id});
        if (!stored)
            return;
        PlaylistsCompanion values;
        values.username = std::optional<QString>(login.username);
        values.password = std::optional<QString>(login.password);
        values.url = stored->url;
        values.epgUrl = stored->epgUrl;
        s.update(values, QStringLiteral("id = ?"), {id});
    };
    co_await m_services.db.write(std::move(keep));
    // Readers of the cached row would otherwise go on seeing a source without its login.
    m_services.rows.invalidate(options.playlistId);
    diagnostics().info(kCategory, QStringLiteral("[M3U] Playlist %1: the login its list carries is kept with the source.").arg(options.playlistId));
    // Tells the caller that the parsed entries were marked before this login was known and need
    // marking as they are read.
    co_return true;
}

QCoro::Task<std::optional<qint64>> M3uImportRun::registerGuide(const M3uImportOptions &options, const QString &guideUrl)
{
    // No address, no guide service, no playlist row or no source from the registry each give an
    // empty result, not an error.
    if (guideUrl.isEmpty() || !m_services.guide)
        co_return std::nullopt;
    const std::optional<PlaylistRecord> row = co_await m_services.rows.playlistRow(options.playlistId);
    if (!row)
        co_return std::nullopt;
    const std::optional<EpgSource> source = co_await m_services.guide->upsertAutoManagedSourceForPlaylistRow(
        *row, QStringLiteral("playlist_m3u"), guideUrl, resolveConfiguredUserAgent(m_services.preferences, options.userAgent));
    // An empty id makes loadGuide() load by address instead of through the registered source.
    co_return source ? std::optional<qint64>(source->id) : std::nullopt;
}

QCoro::Task<> M3uImportRun::loadGuide(const M3uImportOptions &options, const QString &guideUrl, std::optional<qint64> guideSourceId)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // A guide address can carry a login, so it is redacted before it is logged.
    diagnostics().info(kCategory, QStringLiteral("[IMPORT] Loading EPG from source registry: ") + SensitiveDataRedactor::redactUrl(guideUrl));
    try {
        // A registered source is reloaded by its id; without one the address is loaded directly
        // for the profile, with the user agent resolved from the options and settings.
        if (guideSourceId)
            co_await m_services.guide->reloadEpgSource(*guideSourceId, EpgTelemetryTrigger::sourceConfigured, EpgReloadTrigger::automatic, true);
        else
            co_await m_services.guide->loadEpg(guideUrl, options.profileId,
                                               resolveConfiguredUserAgent(m_services.preferences, options.userAgent));
        diagnostics().info(kCategory, QStringLiteral("[OK] EPG loaded successfully."));
        perfLine(QStringLiteral("[PERF] Step 3 - EPG loading took %1ms").arg(elapsed.elapsed()));
    } catch (...) {
        // The failure ends here: the catalogue is already committed, and a guide that does not
        // load must not turn the import into a failed one.
        diagnostics().warning(kCategory, QStringLiteral("[WARN] Failed to load EPG: ") + redactedErrorText(std::current_exception()));
        perfLine(QStringLiteral("[PERF] Step 3 - EPG loading FAILED after %1ms").arg(elapsed.elapsed()));
    }
}
