/*
 * Answers come along one path: reload() either publishes an empty answer at once or starts load(),
 * and both end in publish(). The generation number ties them together: reload() raises it, and a
 * load whose number is no longer current drops its result. A started load clears m_settled but
 * leaves m_value readable, and the next publish settles the state again.
 */
#include "features/sources/providers/source_content_counts_state.h"

#include "core/concurrency/background_task.h"
#include "core/config/feature_flags.h"
#include "core/di/service_locator.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/text_spaces.h"
#include "features/auth/data/auth_repository.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

SourceContentCountsState::SourceContentCountsState(ProviderContainer &container, HttpClient &backend, const SessionTokens &session,
                                                   QObject *parent)
    : QObject(parent)
    , m_backend(backend)
    , m_session(session)
{
    m_backendProfileId = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileBackendIdProvider, &ValueHolder::valueChanged,
                                                                      [this] { reload(); });
    // Must follow the creation of the watch, as reload() reads the profile id through it.
    reload();
}

SourceContentCountsState::~SourceContentCountsState() = default;

void SourceContentCountsState::reload()
{
    // Raised even when nothing is fetched below, so that an answer still on its way for the
    // previous profile cannot replace the empty one.
    const quint64 generation = ++m_generation;
    const QString backendProfileId = TextSpaces::trimmed((*m_backendProfileId)->value().toString());
    if (backendProfileId.isEmpty() || offlineModeActive() || !FeatureFlags::catalogV2VodEnabled()) {
        publish(std::nullopt);
        return;
    }
    m_settled = false;
    emit changed();
    load(generation, backendProfileId);
}

QCoro::Task<> SourceContentCountsState::load(quint64 generation, QString backendProfileId)
{
    // The object may be destroyed while the request runs, so this pointer is tested before
    // m_generation is read after the await.
    const QPointer<SourceContentCountsState> self(this);
    std::optional<SourceContentCountsMap> counts;
    try {
        SourceContentCountsRepository repository(m_backend, m_session);
        counts = co_await repository.fetch(backendProfileId);
    } catch (...) {
        // counts is still empty here, so the publish below settles the state without a value.
        diagnostics().warning(QStringLiteral("Sources"),
                              QStringLiteral("[Sources] Backend content counts unavailable: ") + redactedErrorText(std::current_exception()));
    }
    if (self && generation == m_generation)
        publish(std::move(counts));
}

void SourceContentCountsState::publish(std::optional<SourceContentCountsMap> value)
{
    m_value = std::move(value);
    m_settled = true;
    emit changed();
}

const Provider<SourceContentCountsState> sourceContentCountsProvider([](ProviderRef &ref) {
    ServiceLocator &locator = serviceLocator();
    return std::make_unique<SourceContentCountsState>(ref.container(), locator.get<HttpClient>(), locator.get<AuthRepository>());
});
