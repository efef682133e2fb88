/*
 * Holds services by type and optional name, builds lazy ones at their first lookup and shares that
 * instance afterwards. Registration order is kept beside the map, because reset disposes in
 * reverse.
 */
#include "di/service_locator.h"

#include <algorithm>

void ServiceLocator::add(Key key, Entry entry)
{
    if (m_entries.contains(key))
        throw ServiceLookupError(("service registered twice: " + describe(key)).toStdString());
    m_order.push_back(key);
    m_entries.emplace(std::move(key), std::move(entry));
}

std::shared_ptr<void> ServiceLocator::resolve(const Key &key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        throw ServiceLookupError(("service not registered: " + describe(key)).toStdString());
    if (it->second.instance)
        return it->second.instance;
    if (it->second.building)
        throw ServiceLookupError(("service depends on itself: " + describe(key)).toStdString());

    // Marks the entry while its factory runs: if A's factory looks up B and B's looks up A, the
    // second lookup of A throws instead of recursing without end.
    it->second.building = true;
    std::shared_ptr<void> built;
    try {
        built = it->second.factory();
    } catch (...) {
        // Clearing the mark lets a later lookup try the factory again.
        it->second.building = false;
        throw;
    }
    // The factory may have looked up (and so built) other services; the map keeps its nodes in place.
    it->second.building = false;
    it->second.instance = built;
    return built;
}

QCoro::Task<> ServiceLocator::reset()
{
    // Emptying the members first makes lookups during disposal fail, while the local map keeps
    // each instance alive until the last disposer has finished.
    std::map<Key, Entry> entries = std::exchange(m_entries, {});
    std::vector<Key> order = std::exchange(m_order, {});
    std::reverse(order.begin(), order.end());
    for (const Key &key : order) {
        Entry &entry = entries.at(key);
        // Lazy services that were never built have nothing to dispose.
        if (entry.dispose && entry.instance)
            co_await entry.dispose(entry.instance.get());
    }
}

QString ServiceLocator::describe(const Key &key)
{
    QString text = QString::fromLatin1(key.first.name());
    if (!key.second.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(key.second);
    return text;
}

ServiceLocator &serviceLocator()
{
    static ServiceLocator locator;
    return locator;
}
