#include "core/providers/qml_provider_registry.h"

#include <stdexcept>

QmlProviderRegistry &QmlProviderRegistry::instance()
{
    static QmlProviderRegistry registry;
    return registry;
}

ProviderSubscriptionBase QmlProviderRegistry::listen(const QString &name, ProviderContainer &container,
                                                     const QVariant &key) const
{
    const auto it = m_providers.constFind(name);
    if (it == m_providers.cend())
        throw std::out_of_range("unknown state holder: " + name.toStdString());
    return (*it)(container, key);
}
