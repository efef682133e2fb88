/*
 * Waits for the inputs to settle, compares the candidate built from them with the stored snapshot,
 * and writes it unless it is rejected. Each call of setInputs raises a generation number and
 * restarts the timer; the capture carries its number through both awaits and stops when a newer
 * one exists. The outcome is kept as the result and emitted once.
 */
#include "features/home/providers/home_snapshot_capture.h"

#include "core/utils/clock.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/domain/home_section_result.h"

#include <QPointer>

HomeSnapshotCapture::HomeSnapshotCapture(HomeSnapshotRepository &repository, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_clock(clock)
{
}

HomeSnapshotCapture::~HomeSnapshotCapture() = default;

void HomeSnapshotCapture::setInputs(HomeSnapshotCaptureInputs inputs)
{
    const quint64 generation = ++m_generation;
    // The old timer goes even when the new inputs allow no capture, so it cannot fire for inputs
    // that were replaced.
    m_settle.reset();
    m_inputs = std::move(inputs);
    m_result = {};
    if (m_inputs.profileId < 1 || m_inputs.requiredRailLoading)
        return;
    m_settle = m_clock.startTimer(kSettle, [this, generation] { capture(generation); });
}

QCoro::Task<> HomeSnapshotCapture::capture(quint64 generation)
{
    QPointer<HomeSnapshotCapture> self(this);
    const qint64 profileId = m_inputs.profileId;
    const std::optional<HomeSnapshot> previous = co_await m_repository.read(profileId);
    // The guard is tested first, because m_generation may only be read while the object still
    // exists. The inputs used below are then the ones this capture started with.
    if (!self || generation != m_generation)
        co_return;
    const HomeSnapshotCandidate candidate(m_clock.now().toUTC(), m_inputs.spotlight, m_inputs.outcomes);
    HomeSnapshotDecision decision = candidate.evaluate(previous);
    if (const auto *rejection = std::get_if<HomeSnapshotRejection>(&decision)) {
        logHomeDebug(QStringLiteral("snapshot_capture_rejected"),
                     {{QStringLiteral("profileId"), profileId}, {QStringLiteral("reason"), homeSnapshotRejectionName(*rejection)}});
        finish({HomeSnapshotCaptureState::rejected, *rejection});
        co_return;
    }
    HomeSnapshot snapshot = std::get<HomeSnapshot>(std::move(decision));
    // The rails are counted before the snapshot is moved into the write.
    const qsizetype railCount = snapshot.rails.size();
    const bool stored = co_await m_repository.write(profileId, std::move(snapshot));
    // A change that comes during the write silences the report but does not call the write back.
    if (!self || generation != m_generation)
        co_return;
    logHomeDebug(stored ? QStringLiteral("snapshot_capture_written") : QStringLiteral("snapshot_capture_write_failed"),
                 {{QStringLiteral("profileId"), profileId}, {QStringLiteral("rails"), railCount}});
    finish({stored ? HomeSnapshotCaptureState::written : HomeSnapshotCaptureState::writeFailed, std::nullopt});
}

void HomeSnapshotCapture::finish(HomeSnapshotCaptureResult result)
{
    m_result = std::move(result);
    emit captured(m_result);
}
