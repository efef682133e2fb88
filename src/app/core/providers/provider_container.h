#pragma once

// Holds the live state holders of the process (or of a test). A holder is built when first listened to
// or read; an auto-disposed one ends when its last listener leaves and nothing keeps it alive.
// `invalidate` replaces a holder by a fresh one for those who listen.
#include "core/providers/provider.h"
#include "core/providers/provider_element.h"
#include "core/providers/provider_subscription.h"

#include <QObject>
#include <QTimer>

#include <map>

class ProviderContainer : public QObject {
    Q_OBJECT

public:
    explicit ProviderContainer(Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~ProviderContainer() override;

    Clock &clock() const { return m_clock; }

    // Ends every live holder, newest first: a holder built on another ends before the one it uses.
    // The application calls it as it stops, while the event loop and the services the holders use
    // still exist; the container stays usable.
    void disposeAll();
    // True while `disposeAll` runs: a holder left by another that is ending arms no keep-alive then.
    bool isClosing() const { return m_closing; }

    template<typename Holder, typename Key>
    ProviderSubscription<Holder> listen(const ProviderFamily<Holder, Key> &family, const Key &key)
    {
        return ProviderSubscription<Holder>(obtain(family, key));
    }
    template<typename Holder>
    ProviderSubscription<Holder> listen(const ProviderFamily<Holder, std::monostate> &provider)
    {
        return listen(provider, std::monostate{});
    }

    // The holder, built if needed. One that nobody listens to by the next turn of the event loop is
    // released then, unless it is kept for the process or kept alive.
    template<typename Holder, typename Key>
    Holder *read(const ProviderFamily<Holder, Key> &family, const Key &key)
    {
        const std::shared_ptr<ProviderElement> element = obtain(family, key);
        if (family.autoDispose() && !element->hasListeners()) {
            QTimer::singleShot(0, this, [weak = std::weak_ptr<ProviderElement>(element)] {
                if (const auto alive = weak.lock())
                    alive->releaseIfUnused();
            });
        }
        return static_cast<Holder *>(element->holder());
    }
    template<typename Holder>
    Holder *read(const ProviderFamily<Holder, std::monostate> &provider)
    {
        return read(provider, std::monostate{});
    }

    template<typename Holder, typename Key>
    bool exists(const ProviderFamily<Holder, Key> &family, const Key &key) const
    {
        const auto *table = tableOf<Key>(family);
        return table && table->elements.contains(key);
    }
    template<typename Holder>
    bool exists(const ProviderFamily<Holder, std::monostate> &provider) const
    {
        return exists(provider, std::monostate{});
    }

    // Every live holder of the provider (all keys of a family): rebuilt when listened to, else ended.
    void invalidate(const ProviderBase &provider);
    template<typename Holder, typename Key>
    void invalidate(const ProviderFamily<Holder, Key> &family, const Key &key)
    {
        if (auto *table = tableOf<Key>(family)) {
            if (const auto it = table->elements.find(key); it != table->elements.end())
                refresh(it->second);
        }
    }

private:
    struct TableBase {
        virtual ~TableBase() = default;
        virtual std::vector<std::shared_ptr<ProviderElement>> all() const = 0;
    };
    template<typename Key>
    struct Table final : TableBase {
        std::map<Key, std::shared_ptr<ProviderElement>> elements;
        std::vector<std::shared_ptr<ProviderElement>> all() const override
        {
            std::vector<std::shared_ptr<ProviderElement>> list;
            for (const auto &[key, element] : elements)
                list.push_back(element);
            return list;
        }
    };

    template<typename Key>
    Table<Key> *tableOf(const ProviderBase &provider) const
    {
        const auto it = m_tables.find(&provider);
        return it == m_tables.end() ? nullptr : static_cast<Table<Key> *>(it->second.get());
    }

    template<typename Holder, typename Key>
    std::shared_ptr<ProviderElement> obtain(const ProviderFamily<Holder, Key> &family, const Key &key)
    {
        auto &slot = m_tables[&family];
        if (!slot)
            slot = std::make_unique<Table<Key>>();
        auto *table = static_cast<Table<Key> *>(slot.get());
        if (const auto it = table->elements.find(key); it != table->elements.end())
            return it->second;

        auto element = std::make_shared<ProviderElement>(
            *this, family.autoDispose(), [&family, key](ProviderRef &ref) { return family.build(ref, key); },
            [table, key] { table->elements.erase(key); });
        table->elements.emplace(key, element);
        try {
            element->start();
        } catch (...) {
            table->elements.erase(key);
            throw;
        }
        // Numbered once built, so the holders its factory brought up on the way count as older.
        element->setCreation(++m_creations);
        return element;
    }

    static void refresh(const std::shared_ptr<ProviderElement> &element);

    Clock &m_clock;
    std::map<const ProviderBase *, std::unique_ptr<TableBase>> m_tables;
    quint64 m_creations = 0;
    bool m_closing = false;
};

// The container that the views of the running application share.
ProviderContainer &providerContainer();
