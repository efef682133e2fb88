/*
 * Fetches the readiness answer for a backend profile and requests a new ingest of a single source,
 * both with the session's token and the same time limits. An answer that could be parsed is stored
 * as JSON text under a key made from the profile id. lastKnown passes that text through the same
 * parser, so a snapshot is at hand without a request.
 */
#include "features/sources/data/provider_ingest_readiness_repository.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"

#include <QJsonDocument>

namespace {

constexpr int kNotFound = 404;

} // namespace

ProviderIngestReadinessRepository::ProviderIngestReadinessRepository(HttpClient &backend, const SessionTokens &session,
                                                                     PreferencesStore *preferences)
    : m_backend(backend)
    , m_session(session)
    , m_preferences(preferences)
{
}

QString ProviderIngestReadinessRepository::storageKey(const QString &backendProfileId)
{
    return StorageKeys::providerReadinessSnapshot(backendProfileId);
}

HttpRequest ProviderIngestReadinessRepository::authorized(HttpRequest request) const
{
    // The token is read for each request, so a renewed one is picked up. With no token the request
    // still goes out, with nothing after "Bearer ".
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + m_session.accessToken().value_or(QString()));
    request.sendTimeout = kTimeout;
    request.receiveTimeout = kTimeout;
    return request;
}

QCoro::Task<ProviderReadinessProbe> ProviderIngestReadinessRepository::fetch(QString backendProfileId)
{
    HttpRequest request = authorized(HttpRequest::get(QStringLiteral("/provider-sources/readiness"), {{QStringLiteral("profileId"), backendProfileId}}));
    // 404 has to be accepted here so that it arrives as a response and can be turned into the
    // unsupported result below.
    request.acceptStatus = [](int status) { return (status >= 200 && status < 300) || status == kNotFound; };
    const HttpResponse response = co_await m_backend.send(std::move(request));
    if (response.status == kNotFound) {
        remember(backendProfileId, std::nullopt);
        co_return ProviderReadinessUnsupported{};
    }
    const QJsonDocument body = response.json();
    // Parsed before it is stored: if fromJson throws, the earlier stored answer stays. A body that
    // is not a JSON object goes to the parser as null.
    const ProviderReadinessSnapshot snapshot = ProviderReadinessSnapshot::fromJson(body.isObject() ? QJsonValue(body.object()) : QJsonValue());
    remember(backendProfileId, body.object());
    co_return snapshot;
}

std::optional<ProviderReadinessSnapshot> ProviderIngestReadinessRepository::lastKnown(const QString &backendProfileId) const
{
    if (!m_preferences)
        return std::nullopt;
    const std::optional<QString> stored = m_preferences->getString(storageKey(backendProfileId));
    if (!stored)
        return std::nullopt;
    // Stored text the parser refuses counts as no known answer, so the caller need not handle an
    // error.
    try {
        const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8());
        return ProviderReadinessSnapshot::fromJson(document.isObject() ? QJsonValue(document.object()) : QJsonValue());
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<> ProviderIngestReadinessRepository::retry(ProviderSourceReadiness source)
{
    // Source "s1" at version 3 and generation 2 gives "retry:s1:3:2"; a change in any of the three
    // makes a new id.
    const QString mutationId = QStringLiteral("retry:%1:%2:%3").arg(source.providerSourceId).arg(source.currentVersion).arg(source.ingestGeneration);
    HttpRequest request = authorized(HttpRequest::withJson("POST", QStringLiteral("/provider-sources/%1/ingest").arg(source.providerSourceId),
                                                           QJsonDocument(QJsonObject{{QStringLiteral("clientMutationId"), mutationId}})));
    // The response is not looked at, and an exception from the request passes on to the caller.
    co_await m_backend.send(std::move(request));
}

void ProviderIngestReadinessRepository::remember(const QString &backendProfileId, const std::optional<QJsonObject> &body)
{
    if (!m_preferences)
        return;
    try {
        if (body)
            m_preferences->setString(storageKey(backendProfileId), QString::fromUtf8(QJsonDocument(*body).toJson(QJsonDocument::Compact)));
        else
            m_preferences->remove(storageKey(backendProfileId));
    } catch (...) {
        // A failed write only costs the seed of the next start.
    }
}
