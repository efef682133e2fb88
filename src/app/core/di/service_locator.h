#pragma once

// The process-wide registry of long-lived services, looked up by type and optionally by name. Instances
// are registered ready-made, or as factories that build on first lookup; each registration may carry a
// disposal step that runs when the locator is reset. A service is built after those it takes, so the
// services end in the reverse order of their making.
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

class ServiceLookupError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ServiceLocator {
public:
    template<typename T> using Disposer = std::function<QCoro::Task<>(T &)>;

    ServiceLocator() = default;
    ServiceLocator(const ServiceLocator &) = delete;
    ServiceLocator &operator=(const ServiceLocator &) = delete;

    // Eager: the instance exists already.
    template<typename T>
    void registerSingleton(std::shared_ptr<T> instance, QString name = {}, Disposer<T> dispose = {})
    {
        Entry entry;
        entry.instance = std::move(instance);
        entry.dispose = eraseDisposer(std::move(dispose));
        add(key<T>(std::move(name)), std::move(entry));
    }

    // Lazy: the factory runs on the first lookup; its result is kept and returned from then on.
    template<typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> factory, QString name = {}, Disposer<T> dispose = {})
    {
        Entry entry;
        entry.factory = [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); };
        entry.dispose = eraseDisposer(std::move(dispose));
        add(key<T>(std::move(name)), std::move(entry));
    }

    // Lazy-built: built now so the next services can take it; it ends as one made now.
    template<typename T>
    void registerLazyBuilt(std::shared_ptr<T> instance, QString name = {}, Disposer<T> dispose = {})
    {
        registerSingleton<T>(std::move(instance), std::move(name), std::move(dispose));
    }

    template<typename T> T &get(const QString &name = {}) { return *static_cast<T *>(resolve(key<T>(name)).get()); }

    template<typename T> bool isRegistered(const QString &name = {}) const { return m_entries.contains(key<T>(name)); }
    // None when nothing is registered under the type and name.
    template<typename T> T *tryGet(const QString &name = {}) { return isRegistered<T>(name) ? &get<T>(name) : nullptr; }

    // Forgets every service: runs the disposal steps of those built, newest first, then `beforeRelease`,
    // then lets go of the services themselves, newest first too. A failing step ends the disposal; the
    // services are let go of all the same, and the failure is rethrown.
    QCoro::Task<> reset(std::function<void()> beforeRelease = {});

private:
    using Key = std::pair<std::type_index, QString>;
    using ErasedDisposer = std::function<QCoro::Task<>(void *)>;

    struct Entry {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> factory;
        ErasedDisposer dispose;
        bool building = false;
    };

    template<typename T> static Key key(QString name) { return {std::type_index(typeid(T)), std::move(name)}; }

    template<typename T> static ErasedDisposer eraseDisposer(Disposer<T> dispose)
    {
        if (!dispose)
            return {};
        return [dispose = std::move(dispose)](void *instance) { return dispose(*static_cast<T *>(instance)); };
    }

    struct ReleaseInOrder {
        std::map<Key, Entry> &entries;
        const std::vector<Key> &newestFirst;
        ~ReleaseInOrder();
    };

    void add(Key key, Entry entry);
    std::shared_ptr<void> resolve(const Key &key);
    static QString describe(const Key &key);

    std::map<Key, Entry> m_entries;
    // The built services, in the order they were made.
    std::vector<Key> m_built;
};

ServiceLocator &serviceLocator();
