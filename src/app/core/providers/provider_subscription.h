#pragma once

// A listener's hold on a state holder: while it lives, the holder stays. After an invalidation it
// points at the fresh holder and calls its change callback.
#include "core/providers/provider_element.h"

class ProviderSubscriptionBase {
public:
    ProviderSubscriptionBase() = default;
    explicit ProviderSubscriptionBase(const std::shared_ptr<ProviderElement> &element);
    ProviderSubscriptionBase(ProviderSubscriptionBase &&other) noexcept;
    ProviderSubscriptionBase &operator=(ProviderSubscriptionBase &&other) noexcept;
    ProviderSubscriptionBase(const ProviderSubscriptionBase &) = delete;
    ProviderSubscriptionBase &operator=(const ProviderSubscriptionBase &) = delete;
    ~ProviderSubscriptionBase() { reset(); }

    // Null once the subscription is reset or its container is gone.
    QObject *object() const;
    void setOnChanged(std::function<void()> onChanged) { *m_onChanged = std::move(onChanged); }
    void reset();

private:
    // First, so the listener it stands for exists when the element is told about it.
    ProviderElement::Listener m_onChanged = std::make_shared<std::function<void()>>();
    std::weak_ptr<ProviderElement> m_element;
    quint64 m_listenerId = 0;
};

template<typename Holder>
class ProviderSubscription : public ProviderSubscriptionBase {
public:
    using ProviderSubscriptionBase::ProviderSubscriptionBase;

    Holder *holder() const { return static_cast<Holder *>(object()); }
    Holder *operator->() const { return holder(); }
};
