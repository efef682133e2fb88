#pragma once

// A table by key that a loopback server's threads read and write while the test does too: each entry
// is read or written under one lock, so concurrent requests never insert into the map at once.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

template <typename Value>
class SharedTable {
public:
    // `table["key"]` reads as the entry's value (a default one when absent) and takes an assignment.
    class Entry {
    public:
        Entry(SharedTable &table, std::string key) : m_table(table), m_key(std::move(key)) {}
        Entry(const Entry &) = default;
        operator Value() const { return m_table.find(m_key).value_or(Value{}); }
        // One entry set from another copies its value.
        Entry &operator=(const Entry &other) { return *this = Value(other); }
        Entry &operator=(Value value)
        {
            m_table.set(m_key, std::move(value));
            return *this;
        }

    private:
        SharedTable &m_table;
        std::string m_key;
    };

    Entry operator[](std::string key) { return Entry(*this, std::move(key)); }

    std::optional<Value> find(const std::string &key) const
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_values.find(key);
        return it == m_values.end() ? std::nullopt : std::optional(it->second);
    }
    void set(const std::string &key, Value value)
    {
        const std::lock_guard lock(m_mutex);
        m_values[key] = std::move(value);
    }
    void increment(const std::string &key)
    {
        const std::lock_guard lock(m_mutex);
        ++m_values[key];
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Value> m_values;
};

// One value that a loopback server's threads read while the test sets it.
template <typename Value>
class SharedValue {
public:
    explicit SharedValue(Value value = {}) : m_value(std::move(value)) {}
    SharedValue &operator=(Value value)
    {
        const std::lock_guard lock(m_mutex);
        m_value = std::move(value);
        return *this;
    }
    Value get() const
    {
        const std::lock_guard lock(m_mutex);
        return m_value;
    }

private:
    mutable std::mutex m_mutex;
    Value m_value;
};
