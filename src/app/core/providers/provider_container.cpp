#include "core/providers/provider_container.h"

#include <algorithm>

ProviderContainer::ProviderContainer(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

ProviderContainer::~ProviderContainer()
{
    disposeAll();
}

void ProviderContainer::disposeAll()
{
    std::vector<std::shared_ptr<ProviderElement>> elements;
    for (const auto &[provider, table] : m_tables) {
        for (auto &element : table->all())
            elements.push_back(std::move(element));
    }
    std::sort(elements.begin(), elements.end(),
              [](const auto &left, const auto &right) { return left->creation() > right->creation(); });
    m_closing = true;
    for (const auto &element : elements)
        element->dispose();
    m_closing = false;
}

void ProviderContainer::invalidate(const ProviderBase &provider)
{
    const auto it = m_tables.find(&provider);
    if (it == m_tables.end())
        return;
    for (const auto &element : it->second->all())
        refresh(element);
}

void ProviderContainer::refresh(const std::shared_ptr<ProviderElement> &element)
{
    if (element->hasListeners())
        element->rebuild();
    else
        element->dispose();
}

ProviderContainer &providerContainer()
{
    static ProviderContainer container;
    return container;
}
