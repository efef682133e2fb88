#include "features/profile/presentation/profile_gate_model.h"

#include "core/services/perf_trace.h"
#include "features/profile/providers/profile_providers.h"

ProfileGateModel::ProfileGateModel(QObject *parent)
    : QObject(parent)
{
}

ProfileGateModel::~ProfileGateModel() = default;

void ProfileGateModel::attach()
{
    if (m_session)
        return;
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_session = std::make_unique<ProviderWatch<ValueHolder>>(container, isProfileSessionActiveProvider, &ValueHolder::valueChanged, [this] {
        report();
        emit sessionActiveChanged();
    });
    report();
    emit sessionActiveChanged();
}

bool ProfileGateModel::sessionActive() const
{
    return m_session && (*m_session)->value().toBool();
}

QString ProfileGateModel::gateState() const
{
    return sessionActive() ? QStringLiteral("pass_through") : QStringLiteral("selector");
}

void ProfileGateModel::report()
{
    const QString state = gateState();
    if (state == m_reported)
        return;
    m_reported = state;
    PerfTrace::event(QStringLiteral("APP"), QStringLiteral("PROFILE_GATE"), QStringLiteral("STATE"),
                     {{QStringLiteral("sessionActive"), sessionActive()}, {QStringLiteral("gateState"), state}});
}
