#pragma once

// Tells the backend how each reload of a guide source that it knows went: loaded, unchanged or failed,
// why it ran, how long it took, what the source holds now or, on failure, a stable error code. Best
// effort: it never fails, never retries and never stores an event for later.
#include "core/database/app_database.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "domain/guide/epg_reload_triggers.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

struct EpgSourceHealthSnapshot {
    qint64 programsCount = 0;
    qint64 matchedChannelsCount = 0;
    qint64 totalChannelsCount = 0;
    std::optional<QDateTime> guideMinStart;
    std::optional<QDateTime> guideMaxEnd;

    bool operator==(const EpgSourceHealthSnapshot &) const = default;
};

struct EpgHealthReport {
    QString sourceBackendId;
    qint64 durationMs = 0;
    EpgHealthOutcome outcome = EpgHealthOutcome::success;
    qint64 sourceVersion = 0;
    EpgTelemetryTrigger trigger = EpgTelemetryTrigger::manualRefresh;
    std::exception_ptr error;
    std::optional<int> httpStatus;
    std::optional<EpgSourceHealthSnapshot> snapshot;
};

class EpgHealthReporter {
public:
    EpgHealthReporter(HttpClient &backend, AppDatabase &db, SessionTokens &session);

    // Sends nothing without a backend id, a version above 0 or an access token.
    QCoro::Task<> reportHealth(EpgHealthReport report);
    // None when the reads failed.
    QCoro::Task<std::optional<EpgSourceHealthSnapshot>> calculateSnapshot(qint64 sourceId, qint64 profileId);

    static QString classifyError(const std::exception_ptr &error);
    static QString generateUuidV4();
    static QJsonObject eventBody(const EpgHealthReport &report, const QString &eventId);

private:
    HttpClient &m_backend;
    AppDatabase &m_db;
    SessionTokens &m_session;
};
