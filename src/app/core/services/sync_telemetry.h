#pragma once

// Counts sign-in syncs and reports each result as a trace event and to analytics.
#include <QString>

struct SyncLoginReport {
    qint64 durationMs = 0;
    int loginCount = 0;
    QString trigger;
    bool hasChanges = false;
    bool cloudSync = false;
    bool ok = false;
};

class SyncTelemetry {
public:
    static SyncTelemetry &instance();

    // Returns the new count.
    int recordLoginInvocation();
    SyncLoginReport recordLoginResult(qint64 durationMs, bool hasChanges, bool cloudSync, bool ok,
                                      const QString &trigger);

private:
    SyncTelemetry() = default;
    int m_loginCount = 0;
};
