#pragma once

// The state holders that QML may ask for by name. A feature adds its providers here once, at start.
#include "core/providers/provider_container.h"

#include <QHash>
#include <QVariant>

class QmlProviderRegistry {
public:
    using Listen = std::function<ProviderSubscriptionBase(ProviderContainer &, const QVariant &key)>;

    static QmlProviderRegistry &instance();

    // A family's key comes from QML as a variant and is converted to the family's key type.
    template<typename Holder, typename Key>
    void add(const QString &name, const ProviderFamily<Holder, Key> &family)
    {
        m_providers.insert(name, [&family](ProviderContainer &container, const QVariant &key) {
            if constexpr (std::is_same_v<Key, std::monostate>)
                return ProviderSubscriptionBase(container.listen(family));
            else
                return ProviderSubscriptionBase(container.listen(family, key.value<Key>()));
        });
    }

    bool contains(const QString &name) const { return m_providers.contains(name); }
    // Throws std::out_of_range for a name that was never added.
    ProviderSubscriptionBase listen(const QString &name, ProviderContainer &container, const QVariant &key) const;

private:
    QHash<QString, Listen> m_providers;
};
