#pragma once

// Brings up the remote-configuration kit when it can. This platform has no options for it, so the
// bootstrap logs a warning at every start and the feature flags keep their defaults.
#include <QCoro/QCoroTask>

class FirebaseBootstrapService {
public:
    // Never throws.
    static QCoro::Task<> initialize();
    // Never throws; acts once per process.
    static QCoro::Task<> initializeDeferredServices();

    // The build-time switch: empty or "true" enables the bootstrap, "false" disables it, anything else enables.
    static bool parseEnabled(const QString &setting);
};
