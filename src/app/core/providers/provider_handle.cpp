#include "core/providers/provider_handle.h"

#include "core/providers/qml_provider_registry.h"
#include "core/services/diagnostics_service.h"

ProviderHandle::ProviderHandle(QObject *parent)
    : QObject(parent)
    , m_container(&providerContainer())
{
}

ProviderHandle::~ProviderHandle() = default;

void ProviderHandle::setProvider(const QString &provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    emit providerChanged();
    resubscribe();
}

void ProviderHandle::setKey(const QVariant &key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit keyChanged();
    resubscribe();
}

void ProviderHandle::setContainer(ProviderContainer *container)
{
    m_container = container;
    resubscribe();
}

void ProviderHandle::componentComplete()
{
    m_complete = true;
    resubscribe();
}

void ProviderHandle::resubscribe()
{
    if (!m_complete)
        return;
    // Take the new holder before letting the old one go, so a holder shared by both stays alive.
    ProviderSubscriptionBase next;
    const QmlProviderRegistry &registry = QmlProviderRegistry::instance();
    if (!m_provider.isEmpty() && m_container) {
        if (registry.contains(m_provider))
            next = registry.listen(m_provider, *m_container, m_key);
        else
            diagnostics().warning(QStringLiteral("UI"),
                                  QStringLiteral("[Providers] no state holder named %1").arg(m_provider));
    }
    next.setOnChanged([this] { emit holderChanged(); });
    m_subscription = std::move(next);
    emit holderChanged();
}
