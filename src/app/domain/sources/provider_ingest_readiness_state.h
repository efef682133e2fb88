#pragma once

// The process-wide readiness of the active profile's server catalogue. Only the source gate writes it;
// search, home, movies and series read it through canUsePublishedXtreamCatalog.
#include "core/providers/provider.h"
#include "domain/sources/provider_readiness.h"

#include <QObject>

#include <memory>

class ProviderIngestReadinessState : public QObject {
    Q_OBJECT

public:
    using Value = std::shared_ptr<const ActiveProviderReadiness>;

    // None until the gate has an answer (or a stored one) for the active profile.
    const Value &value() const { return m_value; }
    void set(Value value);
    bool canUsePublishedXtreamCatalog(const std::optional<QString> &backendProfileId) const;

signals:
    void changed();

private:
    Value m_value;
};

extern const Provider<ProviderIngestReadinessState> providerIngestReadinessProvider;
