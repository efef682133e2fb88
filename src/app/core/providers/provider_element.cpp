#include "core/providers/provider_element.h"

#include "core/providers/provider_container.h"

namespace {
// Takes its own copy: a callback may end the build whose hooks these are.
void runAll(std::vector<std::function<void()>> callbacks)
{
    for (const auto &callback : callbacks)
        callback();
}
} // namespace

ProviderElement::ProviderElement(ProviderContainer &container, bool autoDispose, Build build,
                                 std::function<void()> detach)
    : m_container(container)
    , m_autoDispose(autoDispose)
    , m_build(std::move(build))
    , m_detach(std::move(detach))
{
}

ProviderElement::~ProviderElement() = default;

void ProviderElement::start()
{
    ++m_buildNumber;
    m_ref.reset(new ProviderRef(weak_from_this(), m_container, m_buildNumber));
    m_holder = m_build(*m_ref);
}

quint64 ProviderElement::addListener(Listener onChanged)
{
    const quint64 id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(onChanged));
    if (m_cancelled) {
        m_cancelled = false;
        runAll(m_hooks.resume);
    }
    return id;
}

void ProviderElement::removeListener(quint64 id)
{
    if (m_listeners.erase(id) == 0 || !m_listeners.empty())
        return;
    const auto self = shared_from_this();
    cancel();
    disposeIfUnused();
}

quint64 ProviderElement::openLink()
{
    ++m_links;
    return m_buildNumber;
}

void ProviderElement::closeLink(quint64 build)
{
    if (build != m_buildNumber || m_links == 0)
        return;
    --m_links;
    const auto self = shared_from_this();
    disposeIfUnused();
}

void ProviderElement::addHook(Hook hook, quint64 build, std::function<void()> callback)
{
    if (build != m_buildNumber)
        return;
    switch (hook) {
    case Hook::dispose:
        m_hooks.dispose.push_back(std::move(callback));
        break;
    case Hook::cancel:
        m_hooks.cancel.push_back(std::move(callback));
        break;
    case Hook::resume:
        m_hooks.resume.push_back(std::move(callback));
        break;
    }
}

void ProviderElement::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    if (!m_container.isClosing())
        runAll(m_hooks.cancel);
}

void ProviderElement::disposeIfUnused()
{
    if (m_autoDispose && !m_disposed && m_listeners.empty() && m_links == 0)
        dispose();
}

void ProviderElement::releaseIfUnused()
{
    if (m_disposed || !m_listeners.empty())
        return;
    const auto self = shared_from_this();
    cancel();
    disposeIfUnused();
}

std::vector<std::function<void()>> ProviderElement::endBuild()
{
    ++m_buildNumber;
    m_links = 0;
    m_cancelled = false;
    return std::exchange(m_hooks, {}).dispose;
}

void ProviderElement::rebuild()
{
    if (m_disposed)
        return;
    const auto self = shared_from_this();
    const auto disposeCallbacks = endBuild();
    // Declared in this order so the old holder goes before the reference it was built with.
    std::unique_ptr<ProviderRef> oldRef = std::move(m_ref);
    std::unique_ptr<QObject> oldHolder = std::move(m_holder);
    runAll(disposeCallbacks);

    m_ref.reset(new ProviderRef(weak_from_this(), m_container, m_buildNumber));
    m_holder = m_build(*m_ref);
    // Listeners switch to the new holder before the old one goes, so none of them sees a dead object.
    // One listener may end others (or this holder, or start a newer build): only those still here are told.
    const quint64 build = m_buildNumber;
    const auto listeners = m_listeners;
    for (const auto &[id, onChanged] : listeners) {
        if (m_disposed || m_buildNumber != build)
            return;
        const auto current = m_listeners.find(id);
        if (current != m_listeners.end() && current->second == onChanged && *onChanged)
            (*onChanged)();
    }
}

void ProviderElement::dispose()
{
    if (m_disposed)
        return;
    const auto self = shared_from_this();
    m_disposed = true;
    const auto disposeCallbacks = endBuild();
    std::unique_ptr<ProviderRef> ref = std::move(m_ref);
    std::unique_ptr<QObject> holder = std::move(m_holder);
    m_detach();
    runAll(disposeCallbacks);
}
