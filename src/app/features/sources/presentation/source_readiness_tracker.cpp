/*
 * Keeps the readiness state of one profile and backend id, and turns it into a gate decision on
 * request. A rebuild calls syncActiveProfile first, then ensureCatalogReadiness to start missing
 * work, and catalogGate to read the decision; answers arrive later through coroutines, which store
 * their result and emit changed so that the next rebuild sees it. m_fetchInFlight admits one
 * request at a time, while isStale discards answers that no longer belong to the tracked ids. The
 * published readiness is shared with the rest of the process, so a seeded value is remembered in
 * m_seededReadiness and can be withdrawn without removing a real one.
 */
#include "features/sources/presentation/source_readiness_tracker.h"

#include "core/concurrency/background_task.h"
#include "core/navigation/navigation_index.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "core/utils/text_spaces.h"
#include "features/sources/data/source_gate_services.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("SourceGate");

bool hasXtreamSource(const QList<Playlist> &sources)
{
    return std::any_of(sources.cbegin(), sources.cend(), [](const Playlist &source) { return source.type.toUpper() == QLatin1String("XTREAM"); });
}

} // namespace

SourceReadinessTracker::SourceReadinessTracker(SourceGateServices &services, ProviderIngestReadinessState &published, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_published(published)
{
}

SourceReadinessTracker::~SourceReadinessTracker() = default;

// Runs the task from the event loop once the caller has returned, and drops it if the tracker is
// destroyed first. State can change in between, so the tasks capture ids and compare them again
// when they run.
void SourceReadinessTracker::afterBuild(std::function<void()> task)
{
    QTimer::singleShot(0, this, std::move(task));
}

bool SourceReadinessTracker::syncActiveProfile(std::optional<qint64> profileId)
{
    if (profileId == m_activeProfileId)
        return false;
    m_activeProfileId = profileId;
    m_seededBackendProfileId.reset();
    m_pollTimer.reset();
    m_readinessSnapshot.reset();
    // On a quick change from profile 1 to 2 to 3, the task queued for 2 finds 3 active and does
    // nothing.
    afterBuild([this, profileId] {
        if (m_activeProfileId == profileId)
            m_published.set(nullptr);
    });
    m_seededReadiness.reset();
    m_error.reset();
    m_unsupported = false;
    m_fetchInFlight = false;
    // Needed besides the ids: after switching from profile 1 to 2 and back to 1, an old request
    // for 1 would match both ids again, and only the raised generation tells it apart.
    ++m_fetchGeneration;
    m_readinessProfileId = profileId;
    m_readinessBackendProfileId.reset();
    m_waitStartedAt.reset();
    m_lastPublicationSignature.reset();
    m_hasLocalVod.reset();
    m_localVodCheckInFlight = false;
    m_localVodProfileId = profileId;
    m_liveDuringPreparationProfileId.reset();
    m_preparationGateShown = false;
    m_preparationSource.reset();
    return true;
}

void SourceReadinessTracker::seedOnceProfileKnown(std::optional<qint64> profileId, const QString &backendId)
{
    const QString trimmed = TextSpaces::trimmed(backendId);
    // Seeds once per backend id; syncActiveProfile clears the remembered id, so a changed profile
    // is seeded anew.
    if (!profileId || trimmed.isEmpty() || trimmed == m_seededBackendProfileId)
        return;
    m_seededBackendProfileId = trimmed;
    seedFromLastAnswer(*profileId, trimmed);
}

void SourceReadinessTracker::seedFromLastAnswer(qint64 profileId, const QString &backendId)
{
    const std::optional<ProviderReadinessSnapshot> last = m_services.readinessRepository(true)->lastKnown(backendId);
    if (!last)
        return;
    // Set at once, not in the queued task, so that the first real answer is compared with the
    // stored one: the same signature then counts neither as a change nor as a first publication.
    m_lastPublicationSignature = last->publicationSignature();
    afterBuild([this, profileId, backendId, snapshot = *last] {
        // The seed is only a stopgap: it gives way to a real snapshot, to a value already
        // published and to a change of profile or backend id.
        if (m_readinessProfileId != profileId || (m_readinessBackendProfileId && *m_readinessBackendProfileId != backendId) || m_readinessSnapshot
            || m_published.value())
            return;
        m_seededReadiness = std::make_shared<const ActiveProviderReadiness>(ActiveProviderReadiness{backendId, snapshot});
        m_published.set(m_seededReadiness);
    });
}

void SourceReadinessTracker::withdrawSeededReadiness()
{
    const ProviderIngestReadinessState::Value seeded = std::exchange(m_seededReadiness, nullptr);
    // A value written by a real answer stays.
    if (seeded && m_published.value() == seeded)
        m_published.set(nullptr);
}

void SourceReadinessTracker::ensureCatalogReadiness(const QList<Playlist> &sources, const QString &backendId, qint64 profileId)
{
    if (!hasXtreamSource(sources)) {
        m_pollTimer.reset();
        // Without an Xtream source there is nothing to prepare, so a seeded value must not go on
        // standing for this profile.
        if (m_seededReadiness)
            afterBuild([this] { withdrawSeededReadiness(); });
        return;
    }
    scheduleLocalVodCheck(profileId);
    const QString trimmed = TextSpaces::trimmed(backendId);
    if (trimmed.isEmpty()) {
        if (!m_error && !m_fetchInFlight) {
            // Several rebuilds can queue this task before it runs. The first one sets m_error, and
            // the others then return without another signal.
            afterBuild([this, profileId] {
                if (m_readinessProfileId != profileId || m_error)
                    return;
                m_error = QStringLiteral("The active profile is not synchronized with the server.");
                emit changed();
            });
        }
        return;
    }
    // Also true on the first call for a profile, when no backend id is tracked yet. Seeding has to
    // follow the resets, because it sets m_lastPublicationSignature again.
    if (trimmed != m_readinessBackendProfileId) {
        m_readinessBackendProfileId = trimmed;
        m_readinessSnapshot.reset();
        m_error.reset();
        m_lastPublicationSignature.reset();
        m_unsupported = false;
        // An answer still on its way for the former backend id is dropped; a fetch for this one may start.
        m_fetchInFlight = false;
        ++m_fetchGeneration;
        m_waitStartedAt = m_services.clock().now();
        seedFromLastAnswer(profileId, trimmed);
    }
    if (!m_readinessSnapshot && !m_fetchInFlight)
        scheduleReadinessFetch(false);
}

// More than a query: it stores m_preparationSource, which retryFailedIngest sends to the backend,
// and m_preparationGateShown, by which applySnapshot recognises the end of a preparation. Call it
// with current data on each rebuild.
SourceReadinessTracker::Gate SourceReadinessTracker::catalogGate(bool hasUsableLocalCatalog, const QList<Playlist> &sources, qint64 profileId,
                                                                 int navigationIndex)
{
    CatalogGateInputs inputs;
    inputs.readinessFailed = m_error.has_value();
    inputs.hasUsableLocalCatalog = hasUsableLocalCatalog;
    // Until the local check has answered, the profile counts as having no local media.
    inputs.hasLocalVod = m_hasLocalVod.value_or(false);
    inputs.hasXtreamSource = hasXtreamSource(sources);
    // The exemption holds only for the profile that asked for it and only while the live TV page
    // is open.
    inputs.liveOpenedDuringPreparation = m_liveDuringPreparationProfileId == profileId && navigationIndex == NavigationIndex::liveTv;
    inputs.readinessUnsupported = m_unsupported;
    inputs.snapshot = m_readinessSnapshot;
    m_preparationSource = m_readinessSnapshot ? m_readinessSnapshot->initialPreparationSource(inputs.hasLocalVod) : std::nullopt;
    const CatalogGateDecision decision = resolveCatalogGateDecision(inputs);
    m_preparationGateShown = decision != CatalogGateDecision::passThrough;
    return Gate{decision, m_preparationSource && m_preparationSource->canOpenLive};
}

void SourceReadinessTracker::scheduleLocalVodCheck(qint64 profileId)
{
    // One check per profile is enough. A check that fails is stored as false, so it is not
    // repeated until the profile changes.
    if (m_localVodProfileId == profileId && (m_hasLocalVod || m_localVodCheckInFlight))
        return;
    m_localVodProfileId = profileId;
    m_localVodCheckInFlight = true;
    afterBuild([this, profileId] { checkLocalVod(profileId); });
}

QCoro::Task<> SourceReadinessTracker::checkLocalVod(qint64 profileId)
{
    const QPointer<SourceReadinessTracker> self(this);
    bool hasLocalVod = false;
    try {
        hasLocalVod = co_await m_services.hasLocalVod(profileId);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[SourceGate] Local VOD readiness check failed: ") + redactedErrorText(std::current_exception()));
    }
    if (!self || m_localVodProfileId != profileId)
        co_return;
    m_hasLocalVod = hasLocalVod;
    m_localVodCheckInFlight = false;
    emit changed();
}

// `force` skips the test for a stored outcome, never the foreground, in-flight and id conditions.
void SourceReadinessTracker::scheduleReadinessFetch(bool force)
{
    if (!m_isForeground || m_fetchInFlight || !m_readinessProfileId || !m_readinessBackendProfileId || m_readinessBackendProfileId->isEmpty())
        return;
    // A stored failure waits for a retry, a resume or a change of destination, or every rebuild would ask again.
    if (!force && (m_readinessSnapshot || m_unsupported || m_error))
        return;
    // Raised before the task is queued, so a second rebuild in the same turn does not queue
    // another fetch.
    m_fetchInFlight = true;
    afterBuild([this, backendId = *m_readinessBackendProfileId, profileId = *m_readinessProfileId] { fetchReadiness(backendId, profileId); });
}

bool SourceReadinessTracker::isStale(qint64 profileId, const QString &backendId, quint64 generation) const
{
    return m_readinessProfileId != profileId || m_readinessBackendProfileId != backendId || m_fetchGeneration != generation;
}

QCoro::Task<> SourceReadinessTracker::fetchReadiness(QString backendId, qint64 profileId)
{
    const QPointer<SourceReadinessTracker> self(this);
    // Remembered before the request is sent, for comparison with the counter once the answer is
    // there.
    const quint64 generation = m_fetchGeneration;
    std::optional<ProviderReadinessProbe> probe;
    QString failure;
    try {
        // The repository lives in the coroutine frame and so outlasts the wait for its own
        // request.
        const std::unique_ptr<ProviderIngestReadinessRepository> repository = m_services.readinessRepository(true);
        probe = co_await repository->fetch(backendId);
    } catch (...) {
        failure = redactedErrorText(std::current_exception());
    }
    if (!self)
        co_return;
    if (!probe) {
        diagnostics().warning(kCategory, QStringLiteral("[SourceGate] Provider readiness request failed: ") + failure);
        if (!isStale(profileId, backendId, generation))
            failReadiness(failure);
        co_return;
    }
    // Leaves m_fetchInFlight alone, since by now the flag may belong to a newer fetch.
    if (isStale(profileId, backendId, generation))
        co_return;
    // Not an error: m_unsupported is passed to the gate decision and keeps later rebuilds from
    // asking again.
    if (std::holds_alternative<ProviderReadinessUnsupported>(*probe)) {
        diagnostics().info(kCategory, QStringLiteral("[SourceGate] Backend has no readiness endpoint; falling back to the legacy ungated flow."));
        m_pollTimer.reset();
        withdrawSeededReadiness();
        m_unsupported = true;
        m_readinessSnapshot.reset();
        m_error.reset();
        m_fetchInFlight = false;
        emit changed();
        co_return;
    }
    applySnapshot(std::get<ProviderReadinessSnapshot>(*probe), backendId, profileId);
}

// Compares the new answer with the previous signature and the last gate decision before it
// overwrites them. The catalogue is invalidated when the publication changed, when the preparation
// just ended, or when a first answer already holds a published catalogue.
void SourceReadinessTracker::applySnapshot(const ProviderReadinessSnapshot &snapshot, const QString &backendId, qint64 profileId)
{
    // The real answer replaces the seed, so a later withdrawal must find nothing to remove.
    m_seededReadiness.reset();
    const std::optional<QString> previous = m_lastPublicationSignature;
    const QString signature = snapshot.publicationSignature();
    m_published.set(std::make_shared<const ActiveProviderReadiness>(ActiveProviderReadiness{backendId, snapshot}));
    const bool becameReady = m_preparationGateShown && !snapshot.initialPreparationSource(m_hasLocalVod.value_or(false));
    const bool publicationChanged = previous && *previous != signature;
    const bool firstPublication = !previous && std::any_of(snapshot.sources.cbegin(), snapshot.sources.cend(),
                                                           [](const ProviderSourceReadiness &source) { return source.hasPublishedCatalog; });
    m_readinessSnapshot = snapshot;
    m_error.reset();
    m_fetchInFlight = false;
    m_lastPublicationSignature = signature;
    if (publicationChanged || becameReady || firstPublication)
        m_services.invalidateCatalogue();
    // Ending the preparation leads to the home page, except for a user who chose live TV meanwhile
    // and would be pulled away from it.
    if (becameReady && m_liveDuringPreparationProfileId != profileId)
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    scheduleNextReadinessPoll(snapshot);
    emit changed();
}

// Ends polling as well; the stored error then blocks unforced fetches.
void SourceReadinessTracker::failReadiness(const QString &error)
{
    m_pollTimer.reset();
    withdrawSeededReadiness();
    m_error = error;
    m_fetchInFlight = false;
    emit changed();
}

void SourceReadinessTracker::scheduleNextReadinessPoll(const ProviderReadinessSnapshot &snapshot)
{
    m_pollTimer.reset();
    if (!m_isForeground || !snapshot.hasActiveIngest())
        return;
    const QDateTime now = m_services.clock().now();
    if (!m_waitStartedAt)
        m_waitStartedAt = now;
    // With a wait begun at 12:00:00, an answer at 12:01:20 is 80 s in and polls again after 2 s;
    // at exactly 90 s the test fails and the pause is 15 s.
    const bool early = m_waitStartedAt->msecsTo(now) < std::chrono::duration_cast<std::chrono::milliseconds>(kFastPollWindow).count();
    m_pollTimer = m_services.clock().startTimer(early ? kFastPoll : kSlowPoll, [this] { refreshForCurrentProfile(); });
}

void SourceReadinessTracker::refreshForCurrentProfile()
{
    if (!m_isForeground || m_fetchInFlight)
        return;
    if (!m_readinessBackendProfileId) {
        // The next rebuild reads the active profile and its sources again.
        emit changed();
        return;
    }
    scheduleReadinessFetch(true);
}

// Going to the background stops the timer but not a running fetch; its answer is still applied,
// though no new poll follows. Returning asks at once, without waiting out an interval.
void SourceReadinessTracker::setForeground(bool foreground)
{
    if (foreground == m_isForeground)
        return;
    m_isForeground = foreground;
    if (foreground)
        refreshForCurrentProfile();
    else
        m_pollTimer.reset();
}

void SourceReadinessTracker::retryReadiness()
{
    m_error.reset();
    m_readinessSnapshot.reset();
    m_waitStartedAt = m_services.clock().now();
    const bool backendIdKnown = m_readinessBackendProfileId && !m_readinessBackendProfileId->isEmpty();
    // A listener that rebuilds during this signal may already start the fetch; the forced call
    // below then returns because the flag is set.
    emit changed();
    if (backendIdKnown) {
        scheduleReadinessFetch(true);
        return;
    }
    refreshProfileThenReadiness();
}

QCoro::Task<> SourceReadinessTracker::refreshProfileThenReadiness()
{
    const QPointer<SourceReadinessTracker> self(this);
    try {
        co_await m_services.refreshActiveProfile();
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[SourceGate] Profile refresh failed: ") + redactedErrorText(std::current_exception()));
    }
    // Goes on after a failed refresh too, so that a changed signal or a fetch still follows.
    if (self)
        refreshForCurrentProfile();
}

void SourceReadinessTracker::retryFailedIngest()
{
    if (!m_preparationSource)
        return;
    // Copied before the signal: the snapshot is cleared below, and a rebuild that calls
    // catalogGate then empties m_preparationSource.
    const ProviderSourceReadiness source = *m_preparationSource;
    m_error.reset();
    m_readinessSnapshot.reset();
    // Claimed for the retry request, so that a rebuild does not fetch the readiness before the
    // backend has accepted the retry.
    m_fetchInFlight = true;
    emit changed();
    requestIngestRetry(source);
}

QCoro::Task<> SourceReadinessTracker::requestIngestRetry(ProviderSourceReadiness source)
{
    const QPointer<SourceReadinessTracker> self(this);
    QString failure;
    bool accepted = false;
    try {
        const std::unique_ptr<ProviderIngestReadinessRepository> repository = m_services.readinessRepository(false);
        co_await repository->retry(source);
        accepted = true;
    } catch (...) {
        failure = redactedErrorText(std::current_exception());
    }
    if (!self)
        co_return;
    if (!accepted) {
        diagnostics().warning(kCategory, QStringLiteral("[SourceGate] Ingest retry failed: ") + failure);
        m_error = failure;
        m_fetchInFlight = false;
        emit changed();
        co_return;
    }
    m_waitStartedAt = m_services.clock().now();
    // Must be released first, since scheduleReadinessFetch returns while it is set, even when
    // forced.
    m_fetchInFlight = false;
    scheduleReadinessFetch(true);
}

void SourceReadinessTracker::openLiveDuringPreparation(qint64 profileId)
{
    m_liveDuringPreparationProfileId = profileId;
    m_preparationGateShown = false;
    // The page changes before the signal, so a rebuild passes the live TV index to catalogGate and
    // gets the exemption.
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::liveTv);
    emit changed();
}
