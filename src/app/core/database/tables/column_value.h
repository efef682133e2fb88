#pragma once

// A member of an update set: either absent (the column is not written) or present with a value, which
// for a nullable column may be null (the column is set to NULL).
// <concepts> comes after the others: moc cannot read it when it is the first standard header it meets.
#include <optional>
#include <utility>
#include <concepts>

template <typename T> class Value {
public:
    Value() = default;
    template <typename U>
    requires std::constructible_from<T, U &&> &&(!std::same_as<std::remove_cvref_t<U>, Value>)Value(U &&value)
        : m_value(T(std::forward<U>(value)))
    {
    }

    static Value absent() { return {}; }

    bool present() const { return m_value.has_value(); }
    const T &get() const { return *m_value; }

    bool operator==(const Value &other) const = default;

private:
    std::optional<T> m_value;
};
