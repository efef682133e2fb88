/*
 * Turns the session flag and the active profile, both held in providers, into the properties and
 * the gate state that the gate reads. attach() sets up one watch on each; from then on a provider
 * change comes back as a signal, and endSession() takes that same path by writing the flag instead
 * of touching the gate itself. Until attach() has run, the getters answer as if no session and no
 * profile existed.
 */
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
    // componentComplete() calls this too, so a second call must not replace the watches or signal
    // again.
    if (m_session)
        return;
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_session = std::make_unique<ProviderWatch<ValueHolder>>(container, isProfileSessionActiveProvider, &ValueHolder::valueChanged, [this] {
        report();
        emit sessionActiveChanged();
    });
    m_activeProfile = std::make_unique<ProviderWatch<ActiveProfileNotifier>>(container, activeProfileNotifierProvider,
                                                                             &ActiveProfileNotifier::stateChanged,
                                                                             [this] { emit activeProfileChanged(); });
    // `m_reported` starts empty and matches neither state, so this first call logs the starting
    // state even when it is the selector.
    report();
    emit sessionActiveChanged();
    emit activeProfileChanged();
}

QString ProfileGateModel::activeProfileName() const
{
    if (!m_activeProfile)
        return {};
    const std::optional<Profile> &profile = (*m_activeProfile)->valueOrNull();
    return profile ? profile->name : QString();
}

void ProfileGateModel::endSession()
{
    // Goes to the container, not through `m_session`, so it also works before attach().
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    container.read(isProfileSessionActiveProvider)->setValue(false);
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
