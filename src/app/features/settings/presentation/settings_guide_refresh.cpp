/*
 * Takes one press through a chain of awaited services: refresh() picks the profile, run() asks
 * whether it has guide sources, reloads them and reports through notice. Two flags share the
 * state: m_busy refuses a second run from the press on, while m_refreshing, the one QML sees,
 * turns true only once sources are known to exist. The services are plain functions given at
 * construction, by default bound to the process container and locator.
 */
#include "features/settings/presentation/settings_guide_refresh.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv_guide/providers/guide_manual_refresh.h"

#include <QPointer>

namespace {

SettingsGuideRefresh::Services applicationServices()
{
    SettingsGuideRefresh::Services services;
    services.profileId = []() -> std::optional<qint64> {
        const qint64 id = providerContainer().read(activeProfileIdIntProvider)->value().toLongLong();
        // An id of 0 or less means no profile, and so does a value that is not a number, which
        // toLongLong() turns into 0.
        return id > 0 ? std::optional<qint64>(id) : std::nullopt;
    };
    services.hasGuideSources = [](qint64 profileId) -> QCoro::Task<bool> {
        EpgSourcesRepository *sources = serviceLocator().tryGet<EpgSourcesRepository>();
        // A null repository gives false just as an empty list does, so run() ends with the
        // no-source warning and not with an error.
        co_return sources && !(co_await sources->getSources(profileId, false)).isEmpty();
    };
    services.refresh = [](qint64 profileId) { return refreshGuideSources(providerContainer(), profileId); };
    return services;
}

} // namespace

SettingsGuideRefresh::SettingsGuideRefresh(QObject *parent)
    : SettingsGuideRefresh(applicationServices(), parent)
{
}

SettingsGuideRefresh::SettingsGuideRefresh(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

void SettingsGuideRefresh::refresh()
{
    if (m_busy)
        return;
    const std::optional<qint64> profile = m_services.profileId();
    if (!profile)
        return;
    // Held from the press: a second one while the sources are read starts nothing.
    m_busy = true;
    m_running.emplace(run(*profile));
}

QCoro::Task<> SettingsGuideRefresh::run(qint64 profileId)
{
    // The object may be destroyed during a co_await: self then reads null, and the copied services
    // stay usable in the coroutine frame.
    const QPointer<SettingsGuideRefresh> self(this);
    const Services services = m_services;
    // Still empty after the try only when the check threw, which keeps a failed read apart from a
    // plain false.
    std::optional<bool> any;
    try {
        any = co_await services.hasGuideSources(profileId);
    } catch (...) {
        diagnostics().error(QStringLiteral("EPG"), QStringLiteral("[Settings] guide sources unreadable"), std::nullopt, std::current_exception());
    }
    if (!self)
        co_return;
    // Sources that cannot be read are a failed refresh, not a profile without guides.
    if (!any) {
        m_busy = false;
        emit notice(QStringLiteral("error"), AppTexts::instance().table().guideRefreshFailed());
        co_return;
    }
    if (!*any) {
        m_busy = false;
        emit notice(QStringLiteral("warning"), AppTexts::instance().table().settingsNoEpgSource());
        co_return;
    }
    setRefreshing(true);
    const GuideRefreshOutcome outcome = co_await services.refresh(profileId);
    if (!self)
        co_return;
    m_busy = false;
    emit notice(outcome.kind, outcome.message);
    setRefreshing(false);
}

void SettingsGuideRefresh::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
}

QCoro::Task<> SettingsGuideRefresh::settled()
{
    // The task is moved out before it is awaited, so m_running is empty during the wait and the
    // loop goes round again only if refresh() started another run meanwhile.
    while (m_running) {
        QCoro::Task<> running = std::move(*m_running);
        m_running.reset();
        co_await std::move(running);
    }
}
