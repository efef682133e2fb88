#pragma once

// Definitions of state holders. A provider says how to build one holder; a family builds one holder
// per key. The holders themselves live in a ProviderContainer, which builds them on first use.
#include "core/utils/clock.h"

#include <QObject>

#include <functional>
#include <memory>
#include <variant>

class ProviderContainer;
class ProviderElement;

// Keeps a holder alive while open, whether or not anyone listens.
class KeepAliveLink {
public:
    KeepAliveLink() = default;
    KeepAliveLink(KeepAliveLink &&other) noexcept;
    KeepAliveLink &operator=(KeepAliveLink &&other) noexcept;
    KeepAliveLink(const KeepAliveLink &) = delete;
    KeepAliveLink &operator=(const KeepAliveLink &) = delete;
    ~KeepAliveLink() { close(); }

    void close();

private:
    friend class ProviderRef;
    KeepAliveLink(std::weak_ptr<ProviderElement> element, quint64 build);

    std::weak_ptr<ProviderElement> m_element;
    quint64 m_build = 0;
};

// What a holder's factory gets: the container, the clock, and hooks into the holder's life. It stays
// valid for as long as the holder it built.
class ProviderRef {
public:
    ProviderContainer &container() const;
    Clock &clock() const;

    KeepAliveLink keepAlive();
    void onDispose(std::function<void()> callback);
    // The last listener left (or a holder that was only read is no longer needed).
    void onCancel(std::function<void()> callback);
    // A listener came back after onCancel.
    void onResume(std::function<void()> callback);

private:
    friend class ProviderElement;
    ProviderRef(std::weak_ptr<ProviderElement> element, ProviderContainer &container, quint64 build);

    std::weak_ptr<ProviderElement> m_element;
    ProviderContainer &m_container;
    quint64 m_build;
};

class ProviderBase {
public:
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase &) = delete;
    ProviderBase &operator=(const ProviderBase &) = delete;

    bool autoDispose() const { return m_autoDispose; }

protected:
    explicit ProviderBase(bool autoDispose) : m_autoDispose(autoDispose) {}

private:
    bool m_autoDispose;
};

enum class ProviderLifetime { autoDispose, keepForProcess };

template<typename Holder, typename Key>
class ProviderFamily : public ProviderBase {
    static_assert(std::is_base_of_v<QObject, Holder>, "state holders are QObjects");

public:
    using Key_ = Key;
    using Holder_ = Holder;
    using Factory = std::function<std::unique_ptr<Holder>(ProviderRef &, const Key &)>;

    explicit ProviderFamily(Factory factory, ProviderLifetime lifetime = ProviderLifetime::autoDispose)
        : ProviderBase(lifetime == ProviderLifetime::autoDispose)
        , m_factory(std::move(factory))
    {
    }

    std::unique_ptr<QObject> build(ProviderRef &ref, const Key &key) const { return m_factory(ref, key); }

private:
    Factory m_factory;
};

// A single holder: a family with exactly one member.
template<typename Holder>
class Provider : public ProviderFamily<Holder, std::monostate> {
public:
    using Factory = std::function<std::unique_ptr<Holder>(ProviderRef &)>;

    explicit Provider(Factory factory, ProviderLifetime lifetime = ProviderLifetime::autoDispose)
        : ProviderFamily<Holder, std::monostate>(
              [factory = std::move(factory)](ProviderRef &ref, const std::monostate &) { return factory(ref); },
              lifetime)
    {
    }
};
