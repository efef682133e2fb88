#include "core/providers/provider.h"

#include "core/providers/provider_container.h"
#include "core/providers/provider_element.h"
#include "core/providers/provider_subscription.h"

KeepAliveLink::KeepAliveLink(std::weak_ptr<ProviderElement> element, quint64 build)
    : m_element(std::move(element))
    , m_build(build)
{
}

KeepAliveLink::KeepAliveLink(KeepAliveLink &&other) noexcept
    : m_element(std::exchange(other.m_element, {}))
    , m_build(other.m_build)
{
}

KeepAliveLink &KeepAliveLink::operator=(KeepAliveLink &&other) noexcept
{
    if (this != &other) {
        close();
        m_element = std::exchange(other.m_element, {});
        m_build = other.m_build;
    }
    return *this;
}

void KeepAliveLink::close()
{
    if (const auto element = std::exchange(m_element, {}).lock())
        element->closeLink(m_build);
}

ProviderRef::ProviderRef(std::weak_ptr<ProviderElement> element, ProviderContainer &container, quint64 build)
    : m_element(std::move(element))
    , m_container(container)
    , m_build(build)
{
}

ProviderContainer &ProviderRef::container() const
{
    return m_container;
}

Clock &ProviderRef::clock() const
{
    return m_container.clock();
}

KeepAliveLink ProviderRef::keepAlive()
{
    const auto element = m_element.lock();
    if (!element)
        return {};
    return KeepAliveLink(element, element->openLink());
}

void ProviderRef::onDispose(std::function<void()> callback)
{
    if (const auto element = m_element.lock())
        element->addHook(ProviderElement::Hook::dispose, m_build, std::move(callback));
}

void ProviderRef::onCancel(std::function<void()> callback)
{
    if (const auto element = m_element.lock())
        element->addHook(ProviderElement::Hook::cancel, m_build, std::move(callback));
}

void ProviderRef::onResume(std::function<void()> callback)
{
    if (const auto element = m_element.lock())
        element->addHook(ProviderElement::Hook::resume, m_build, std::move(callback));
}

ProviderSubscriptionBase::ProviderSubscriptionBase(const std::shared_ptr<ProviderElement> &element)
    : m_element(element)
    , m_listenerId(element->addListener(m_onChanged))
{
}

ProviderSubscriptionBase::ProviderSubscriptionBase(ProviderSubscriptionBase &&other) noexcept
    : m_onChanged(std::exchange(other.m_onChanged, std::make_shared<std::function<void()>>()))
    , m_element(std::exchange(other.m_element, {}))
    , m_listenerId(std::exchange(other.m_listenerId, 0))
{
}

ProviderSubscriptionBase &ProviderSubscriptionBase::operator=(ProviderSubscriptionBase &&other) noexcept
{
    if (this != &other) {
        reset();
        m_element = std::exchange(other.m_element, {});
        m_listenerId = std::exchange(other.m_listenerId, 0);
        m_onChanged = std::exchange(other.m_onChanged, std::make_shared<std::function<void()>>());
    }
    return *this;
}

QObject *ProviderSubscriptionBase::object() const
{
    const auto element = m_element.lock();
    return element ? element->holder() : nullptr;
}

void ProviderSubscriptionBase::reset()
{
    if (const auto element = std::exchange(m_element, {}).lock())
        element->removeListener(m_listenerId);
}
