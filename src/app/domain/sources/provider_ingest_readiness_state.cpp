/*
 * Keeps the latest readiness answer, announces its replacement, and puts the catalogue question to
 * the free rule function.
 */
#include "domain/sources/provider_ingest_readiness_state.h"

void ProviderIngestReadinessState::set(Value value)
{
    // This compares pointers, not contents, so a new object with equal fields still emits
    // changed().
    if (value == m_value)
        return;
    m_value = std::move(value);
    emit changed();
}

bool ProviderIngestReadinessState::canUsePublishedXtreamCatalog(const std::optional<QString> &backendProfileId) const
{
    return ::canUsePublishedXtreamCatalog(m_value ? std::optional<ActiveProviderReadiness>(*m_value) : std::nullopt, backendProfileId);
}

const Provider<ProviderIngestReadinessState> providerIngestReadinessProvider([](ProviderRef &) { return std::make_unique<ProviderIngestReadinessState>(); },
                                                                             ProviderLifetime::keepForProcess);
