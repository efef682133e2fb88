#pragma once

// Stores a new home snapshot once the home's live data has been still for two seconds, while the home
// screen is shown. Each change of the inputs restarts the wait; a capture that lost its inputs to a
// newer change, or its holder to the screen leaving, writes nothing.
#include "features/home/domain/home_snapshot_candidate.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

class Clock;
class ClockTimer;
class HomeSnapshotRepository;

enum class HomeSnapshotCaptureState { waiting, written, rejected, writeFailed };

struct HomeSnapshotCaptureResult {
    HomeSnapshotCaptureState state = HomeSnapshotCaptureState::waiting;
    std::optional<HomeSnapshotRejection> rejection;

    bool operator==(const HomeSnapshotCaptureResult &) const = default;
};

// The live state of the home for one capture, its rail items already turned into cards.
struct HomeSnapshotCaptureInputs {
    qint64 profileId = 0;
    // One of the four required rails is still on its first load: nothing to capture yet.
    bool requiredRailLoading = false;
    QList<HomeSectionOutcome> outcomes;
    std::optional<HomeSpotlightSnapshot> spotlight;
};

class HomeSnapshotCapture : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSettle{2000};

    HomeSnapshotCapture(HomeSnapshotRepository &repository, Clock &clock, QObject *parent = nullptr);
    ~HomeSnapshotCapture() override;

    void setInputs(HomeSnapshotCaptureInputs inputs);
    const HomeSnapshotCaptureResult &result() const { return m_result; }

signals:
    void captured(const HomeSnapshotCaptureResult &result);

private:
    QCoro::Task<> capture(quint64 generation);
    void finish(HomeSnapshotCaptureResult result);

    HomeSnapshotRepository &m_repository;
    Clock &m_clock;
    HomeSnapshotCaptureInputs m_inputs;
    HomeSnapshotCaptureResult m_result;
    std::unique_ptr<ClockTimer> m_settle;
    quint64 m_generation = 0;
};
