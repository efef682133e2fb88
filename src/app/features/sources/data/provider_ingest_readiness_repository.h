#pragma once

// The client of the backend's readiness and ingest-retry endpoints, and the store of the last
// readiness answer per backend profile. A backend without the readiness endpoint (404) is reported as
// unsupported and its stored answer is dropped.
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "domain/sources/provider_readiness.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <variant>

class PreferencesStore;

struct ProviderReadinessUnsupported {};
using ProviderReadinessProbe = std::variant<ProviderReadinessSnapshot, ProviderReadinessUnsupported>;

class ProviderIngestReadinessRepository {
public:
    static constexpr std::chrono::seconds kTimeout{12};

    // Without `preferences` nothing is stored or read back.
    ProviderIngestReadinessRepository(HttpClient &backend, const SessionTokens &session, PreferencesStore *preferences = nullptr);

    static QString storageKey(const QString &backendProfileId);
    QCoro::Task<ProviderReadinessProbe> fetch(QString backendProfileId);
    std::optional<ProviderReadinessSnapshot> lastKnown(const QString &backendProfileId) const;
    // Asks the backend to ingest the source again; the same version and generation send the same
    // mutation id.
    QCoro::Task<> retry(ProviderSourceReadiness source);

private:
    HttpRequest authorized(HttpRequest request) const;
    void remember(const QString &backendProfileId, const std::optional<QJsonObject> &body);

    HttpClient &m_backend;
    const SessionTokens &m_session;
    PreferencesStore *m_preferences;
};
