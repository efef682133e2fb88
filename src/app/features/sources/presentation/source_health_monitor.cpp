/*
 * Runs delayed two-stage health checks on the scheduled set of sources, one pass at a time.
 * observe records the profile and signature that hold now, schedule stores the set to check next,
 * and nextPass moves that set into m_pass and starts the timer that leads to runCheck. runCheck
 * compares m_pass with the observed values before and after it waits, so observe has to come
 * before schedule, or the pass carries a former profile and is dropped. finishPass either goes
 * straight on to the next waiting set or emits recoveryDialogRequested and holds the queue until
 * dialogClosed.
 */
#include "features/sources/presentation/source_health_monitor.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "features/sources/data/source_gate_services.h"

#include <QPointer>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

QList<PlaylistSourceHealthResult> unhealthy(const QList<PlaylistSourceHealthResult> &results)
{
    QList<PlaylistSourceHealthResult> failed;
    std::copy_if(results.cbegin(), results.cend(), std::back_inserter(failed), [](const PlaylistSourceHealthResult &result) { return !result.healthy; });
    return failed;
}

} // namespace

SourceHealthMonitor::SourceHealthMonitor(SourceGateServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

// Defined here because m_timer is a unique_ptr to ClockTimer, which the header only forward
// declares; deleting it needs the complete type.
SourceHealthMonitor::~SourceHealthMonitor() = default;

QString SourceHealthMonitor::healthSignature(const QList<Playlist> &sources)
{
    QStringList parts;
    for (const Playlist &source : sources) {
        // A source that was never synced counts as 0, so its signature stays fixed until the first
        // sync changes it and makes the set due for a new check.
        const qint64 lastSync = source.lastSync.isValid() ? source.lastSync.toMSecsSinceEpoch() : 0;
        // Joined by hand: addresses hold percent signs that arg() would take for its own markers.
        parts.append(QString::number(source.id) + u'|' + source.type + u'|' + source.url + u'|' + source.username + u'|' + QString::number(lastSync));
    }
    parts.sort();
    return parts.join(QStringLiteral("::"));
}

// Keeps the order of the failures. Source 7 with status 503 and message "busy" gives 7|503|busy,
// and without a status 7|none|busy.
QString SourceHealthMonitor::failureSignature(const QList<PlaylistSourceHealthResult> &failures)
{
    QStringList parts;
    for (const PlaylistSourceHealthResult &failure : failures) {
        const QString status = failure.statusCode ? QString::number(*failure.statusCode) : QStringLiteral("none");
        parts.append(QString::number(failure.playlistId) + u'|' + status + u'|' + failure.message);
    }
    return parts.join(QStringLiteral("::"));
}

void SourceHealthMonitor::observe(std::optional<qint64> profileId, const std::optional<QList<Playlist>> &sources)
{
    m_activeProfileId = profileId;
    // Empty while the sources are unread. An empty optional equals no string, so a pass that wakes
    // at that moment is dropped as outdated.
    m_currentSignature = sources ? std::optional<QString>(healthSignature(*sources)) : std::nullopt;
}

void SourceHealthMonitor::schedule(const QList<Playlist> &sources)
{
    if (sources.isEmpty())
        return;
    const QString signature = healthSignature(sources);
    if (signature == m_lastSignature || signature == m_pendingSignature)
        return;
    // Holds one waiting set, the newest: if B and then C arrive while A is checked, only C
    // follows. A itself may also be queued again during its own pass, and nextPass skips it once A
    // has completed.
    m_pendingSignature = signature;
    m_pendingSources = sources;
    if (!m_running) {
        m_running = true;
        nextPass();
    }
}

void SourceHealthMonitor::resetAll()
{
    m_pendingSignature.reset();
    m_pendingSources.clear();
    resetCompleted();
}

void SourceHealthMonitor::resetCompleted()
{
    m_lastSignature.reset();
    m_lastDialogSignature.reset();
}

bool SourceHealthMonitor::isCurrent() const
{
    return m_pass.profileId && m_pass.profileId == m_activeProfileId && m_currentSignature == m_pass.signature;
}

void SourceHealthMonitor::nextPass()
{
    m_timer.reset();
    while (m_pendingSignature) {
        // The profile is taken when the pass starts, not when the set was scheduled. Both pending
        // fields are emptied here, so a set scheduled from now on waits for the following pass.
        m_pass = Pass{*std::exchange(m_pendingSignature, std::nullopt), std::exchange(m_pendingSources, {}), m_activeProfileId};
        if (m_pass.signature == m_lastSignature || m_pass.sources.isEmpty())
            continue;
        m_timer = m_services.clock().startTimer(kFirstCheckDelay, [this] { runCheck(std::nullopt); });
        return;
    }
    m_running = false;
}

// Takes the sources by value, since a reference could dangle while the coroutine is suspended.
// QCoro tasks start when created, so the first loop already launches the requests; if one throws,
// the exception leaves here and the other results are lost.
QCoro::Task<QList<PlaylistSourceHealthResult>> SourceHealthMonitor::checkAll(QList<Playlist> sources)
{
    // Started together, collected in the order of the sources.
    std::vector<QCoro::Task<PlaylistSourceHealthResult>> checks;
    for (const Playlist &source : sources)
        checks.push_back(m_services.checkSourceHealth(source));
    QList<PlaylistSourceHealthResult> results;
    for (QCoro::Task<PlaylistSourceHealthResult> &check : checks)
        results.append(co_await std::move(check));
    co_return results;
}

// An empty `firstFailures` means the first check; the recheck timer passes in the failures of that
// check.
QCoro::Task<> SourceHealthMonitor::runCheck(std::optional<QList<PlaylistSourceHealthResult>> firstFailures)
{
    const QPointer<SourceHealthMonitor> self(this);
    if (!isCurrent()) {
        nextPass();
        co_return;
    }
    // The second check asks again only the sources that failed the first.
    QList<Playlist> sources;
    for (const Playlist &source : m_pass.sources) {
        const bool failedFirst = firstFailures && std::any_of(firstFailures->cbegin(), firstFailures->cend(),
                                                              [&](const PlaylistSourceHealthResult &failure) { return failure.playlistId == source.id; });
        if (!firstFailures || failedFirst)
            sources.append(source);
    }
    QList<PlaylistSourceHealthResult> results;
    try {
        results = co_await checkAll(sources);
    } catch (...) {
        diagnostics().warning(QStringLiteral("SourceGate"), QStringLiteral("[SourceGate] Source health check failed: ") + redactedErrorText(std::current_exception()));
        if (self)
            m_running = false;
        co_return;
    }
    if (!self)
        co_return;
    // The sources or the profile may have changed during the wait. m_lastSignature stays as it
    // was, so the dropped set does not count as checked.
    if (!isCurrent()) {
        nextPass();
        co_return;
    }
    if (!firstFailures) {
        const QList<PlaylistSourceHealthResult> failures = unhealthy(results);
        if (failures.isEmpty())
            finishPass({});
        else
            m_timer = m_services.clock().startTimer(kRecheckDelay, [this, failures] { runCheck(failures); });
        co_return;
    }
    QList<PlaylistSourceHealthResult> stillFailing;
    for (const PlaylistSourceHealthResult &first : *firstFailures) {
        const auto second = std::find_if(results.cbegin(), results.cend(), [&](const PlaylistSourceHealthResult &r) { return r.playlistId == first.playlistId; });
        // A source without a second result keeps its first failure. With 3 and 5 failed first, and
        // a second check that finds 3 healthy and 5 not, only 5 is reported.
        const PlaylistSourceHealthResult &latest = second != results.cend() ? *second : first;
        if (!latest.healthy)
            stillFailing.append(latest);
    }
    finishPass(stillFailing);
}

void SourceHealthMonitor::finishPass(const QList<PlaylistSourceHealthResult> &failures)
{
    m_lastSignature = m_pass.signature;
    if (failures.isEmpty()) {
        // After a healthy pass the same failures count as new and may open the dialog again.
        m_lastDialogSignature.reset();
        nextPass();
        return;
    }
    const QString signature = failureSignature(failures);
    if (signature == m_lastDialogSignature) {
        nextPass();
        return;
    }
    m_lastDialogSignature = signature;
    // nextPass is not called here, so m_running stays true and later sets wait until the dialog
    // closes.
    m_awaitingDialog = true;
    emit recoveryDialogRequested(failures);
}

void SourceHealthMonitor::dialogClosed()
{
    if (!std::exchange(m_awaitingDialog, false))
        return;
    nextPass();
}
