#include "core/di/service_locator.h"

#include <algorithm>
#include <exception>

void ServiceLocator::add(Key key, Entry entry)
{
    if (m_entries.contains(key))
        throw ServiceLookupError(("service registered twice: " + describe(key)).toStdString());
    if (entry.instance)
        m_built.push_back(key);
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

    it->second.building = true;
    std::shared_ptr<void> built;
    try {
        built = it->second.factory();
    } catch (...) {
        it->second.building = false;
        throw;
    }
    // The factory may have looked up (and so built) other services; the map keeps its nodes in place.
    it->second.building = false;
    it->second.instance = built;
    m_built.push_back(key);
    return built;
}

QCoro::Task<> ServiceLocator::reset(std::function<void()> beforeRelease)
{
    std::map<Key, Entry> entries = std::exchange(m_entries, {});
    std::vector<Key> built = std::exchange(m_built, {});
    std::reverse(built.begin(), built.end());
    // However the reset ends, the services go newest first: one may still use those it was made from as
    // it goes.
    const ReleaseInOrder release{entries, built};
    std::exception_ptr failure;
    try {
        for (const Key &key : built) {
            Entry &entry = entries.at(key);
            if (entry.dispose)
                co_await entry.dispose(entry.instance.get());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (beforeRelease)
        beforeRelease();
    if (failure)
        std::rethrow_exception(failure);
}

ServiceLocator::ReleaseInOrder::~ReleaseInOrder()
{
    for (const Key &key : newestFirst)
        entries.at(key).instance.reset();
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
