#pragma once

// The backend's content counts of the active profile's sources, one answer shared by every source view.
// None without a backend profile, while the application runs offline, without the server catalogue,
// from a backend that keeps no counts, and when they cannot be read. Asked again when the active
// profile's backend id changes; until the new answer is there the last one stays.
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/sources/data/source_content_counts_repository.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class SourceContentCountsState : public QObject {
    Q_OBJECT

public:
    SourceContentCountsState(ProviderContainer &container, HttpClient &backend, const SessionTokens &session, QObject *parent = nullptr);
    ~SourceContentCountsState() override;

    // An answer (or its absence) is known for the current backend profile.
    bool settled() const { return m_settled; }
    const std::optional<SourceContentCountsMap> &value() const { return m_value; }

signals:
    void changed();

private:
    void reload();
    QCoro::Task<> load(quint64 generation, QString backendProfileId);
    void publish(std::optional<SourceContentCountsMap> value);

    HttpClient &m_backend;
    const SessionTokens &m_session;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_backendProfileId;
    quint64 m_generation = 0;
    bool m_settled = false;
    std::optional<SourceContentCountsMap> m_value;
};

extern const Provider<SourceContentCountsState> sourceContentCountsProvider;
