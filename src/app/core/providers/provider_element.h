#pragma once

// One live state holder inside a container: who listens to it, what keeps it alive, and the callbacks
// its factory registered. Only the container and the handles it gives out touch it.
#include "core/providers/provider.h"

#include <map>
#include <vector>

class ProviderElement : public std::enable_shared_from_this<ProviderElement> {
public:
    using Build = std::function<std::unique_ptr<QObject>(ProviderRef &)>;
    using Listener = std::shared_ptr<std::function<void()>>;

    ProviderElement(ProviderContainer &container, bool autoDispose, Build build, std::function<void()> detach);
    ~ProviderElement();
    ProviderElement(const ProviderElement &) = delete;
    ProviderElement &operator=(const ProviderElement &) = delete;

    // Builds the first holder; call once, right after construction.
    void start();
    // Where the element stands in the order of first builds, given by the container once `start` is done.
    quint64 creation() const { return m_creation; }
    void setCreation(quint64 creation) { m_creation = creation; }
    QObject *holder() const { return m_holder.get(); }
    bool hasListeners() const { return !m_listeners.empty(); }

    quint64 addListener(Listener onChanged);
    void removeListener(quint64 id);

    quint64 openLink();
    void closeLink(quint64 build);

    enum class Hook { dispose, cancel, resume };
    void addHook(Hook hook, quint64 build, std::function<void()> callback);

    // Replaces the holder by a fresh one and tells the listeners.
    void rebuild();
    // Ends the holder and leaves the container.
    void dispose();
    // A holder that was only read: treated as left by its last listener.
    void releaseIfUnused();

private:
    struct Hooks {
        std::vector<std::function<void()>> dispose;
        std::vector<std::function<void()>> cancel;
        std::vector<std::function<void()>> resume;
    };

    void cancel();
    void disposeIfUnused();
    // Ends the current build: its hooks and links no longer count. Returns the dispose callbacks.
    std::vector<std::function<void()>> endBuild();

    ProviderContainer &m_container;
    bool m_autoDispose;
    Build m_build;
    std::function<void()> m_detach;

    std::unique_ptr<ProviderRef> m_ref;
    std::unique_ptr<QObject> m_holder;
    quint64 m_buildNumber = 0;
    quint64 m_creation = 0;
    Hooks m_hooks;
    std::map<quint64, Listener> m_listeners;
    quint64 m_nextListenerId = 1;
    int m_links = 0;
    bool m_cancelled = false;
    bool m_disposed = false;
};
