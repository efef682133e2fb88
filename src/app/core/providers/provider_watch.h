#pragma once

// Follows one state holder from inside another holder or a view helper: `onChange` runs when the
// followed holder emits its change signal and when an invalidation replaces it by a fresh one. While the
// watch lives, the followed holder stays.
#include "core/providers/provider_container.h"

#include <functional>

template <typename Holder> class ProviderWatch {
public:
    ProviderWatch() = default;

    template <typename Key, typename Signal>
    ProviderWatch(ProviderContainer &container, const ProviderFamily<Holder, Key> &family, const Key &key, Signal signal,
                  std::function<void()> onChange)
        : m_onChange(std::make_shared<std::function<void()>>(std::move(onChange)))
    {
        m_connect = [signal, onChange = m_onChange](Holder *holder) {
            return QObject::connect(holder, signal, [onChange] { (*onChange)(); });
        };
        m_subscription = container.listen(family, key);
        m_connection = m_connect(m_subscription.holder());
        m_subscription.setOnChanged([this] {
            QObject::disconnect(m_connection);
            if (Holder *fresh = m_subscription.holder())
                m_connection = m_connect(fresh);
            (*m_onChange)();
        });
    }
    template <typename Signal>
    ProviderWatch(ProviderContainer &container, const ProviderFamily<Holder, std::monostate> &provider, Signal signal,
                  std::function<void()> onChange)
        : ProviderWatch(container, provider, std::monostate{}, signal, std::move(onChange))
    {
    }

    ProviderWatch(const ProviderWatch &) = delete;
    ProviderWatch &operator=(const ProviderWatch &) = delete;
    ~ProviderWatch() { QObject::disconnect(m_connection); }

    Holder *holder() const { return m_subscription.holder(); }
    Holder *operator->() const { return holder(); }

private:
    std::shared_ptr<std::function<void()>> m_onChange;
    std::function<QMetaObject::Connection(Holder *)> m_connect;
    ProviderSubscription<Holder> m_subscription;
    QMetaObject::Connection m_connection;
};
