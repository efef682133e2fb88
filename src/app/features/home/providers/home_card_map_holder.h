#pragma once

// One of the home's four card maps (film artwork, series artwork, film titles, series titles): read
// again with the sections' current items whenever a section it covers changed, and only then. A
// reading that ends after a later one started is dropped; a failed one keeps the map it had, and counts
// as settled.
#include "features/home/domain/home_section_result.h"
#include "features/home/domain/home_sections.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

template <typename Map> class HomeCardMapHolder {
public:
    using Load = std::function<QCoro::Task<Map>(HomeSections)>;

    HomeCardMapHolder(QString name, HomeSectionSet covers, Load load)
        : m_name(std::move(name))
        , m_covers(covers)
        , m_load(std::move(load))
    {
    }
    HomeCardMapHolder(const HomeCardMapHolder &) = delete;
    HomeCardMapHolder &operator=(const HomeCardMapHolder &) = delete;
    ~HomeCardMapHolder() { *m_alive = false; }

    const QString &name() const { return m_name; }
    const Map &value() const { return m_value; }
    bool isReading() const { return m_read < m_generation; }
    // Without a load there is nothing to wait for; a map taken from the snapshot serves until the live
    // one is read.
    bool isSettled() const { return !m_load || m_fromSnapshot || (m_generation > 0 && !isReading()); }
    bool covers(HomeSectionSet changed) const { return m_load && m_covers.intersects(changed); }
    // The value is the snapshot's stand-in: the live map has not been read (or its reading failed).
    bool isFromSnapshot() const { return m_fromSnapshot; }

    void takeFromSnapshot(Map map)
    {
        if (m_read > 0)
            return;
        m_value = std::move(map);
        m_fromSnapshot = true;
    }

    // `onRead` runs once the reading ended, unless a later one started or this holder is gone; it is
    // told whether the map was replaced.
    QCoro::Task<> read(HomeSections sections, std::function<void(bool replaced)> onRead)
    {
        const std::shared_ptr<bool> alive = m_alive;
        const quint64 generation = ++m_generation;
        const Load load = m_load;
        const QString name = m_name;
        std::optional<Map> map;
        try {
            map = co_await load(std::move(sections));
        } catch (...) {
            logHomeDebug(QStringLiteral("card_map_failed"), {{QStringLiteral("map"), name}});
        }
        if (!*alive || generation <= m_read)
            co_return;
        m_read = generation;
        if (map) {
            m_value = std::move(*map);
            m_fromSnapshot = false;
        }
        onRead(map.has_value());
    }

private:
    QString m_name;
    HomeSectionSet m_covers;
    Load m_load;
    Map m_value;
    bool m_fromSnapshot = false;
    quint64 m_generation = 0;
    quint64 m_read = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
