#pragma once

// Whether start-up still blocks the rest of the process. The bootstrap applies each new state both to
// the state holder that views watch and to the process-wide runtime that code without a view reads
// (the background initialisation waits on it; full Xtream fetches are refused while it blocks).
#include "core/providers/provider.h"

#include <QObject>
#include <QString>

#include <optional>

struct StartupGateState {
    bool isBlocking = false;
    std::optional<QString> headline;

    static StartupGateState released() { return {}; }

    bool operator==(const StartupGateState &) const = default;
};

class StartupGateRuntime {
public:
    // Until the first bootstrap run applies a state, start-up does not block: a start without a
    // signed-in user has no bootstrap and must not hold background work back.
    static bool isBlocking();
    static std::optional<QString> headline();

    // Stores the state when it differs from the last one, with a debug line.
    static void applyState(const StartupGateState &state);
};

// The state holder of the gate, kept for the whole process.
class StartupGateHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isBlocking READ isBlocking NOTIFY stateChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY stateChanged)

public:
    using QObject::QObject;

    const StartupGateState &state() const { return m_state; }
    void setState(const StartupGateState &state);

    bool isBlocking() const { return m_state.isBlocking; }
    QString headline() const { return m_state.headline.value_or(QString()); }

signals:
    void stateChanged();

private:
    StartupGateState m_state = StartupGateState::released();
};

extern const Provider<StartupGateHolder> startupGateProvider;
