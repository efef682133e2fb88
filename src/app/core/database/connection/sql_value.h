#pragma once

// One value bound to, or read from, a SQLite statement: NULL, a 64-bit integer, a double or a text.
#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

class SqlValue {
public:
    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int value)
        : m_value(qint64(value))
    {
    }
    SqlValue(qint64 value)
        : m_value(value)
    {
    }
    SqlValue(bool value)
        : m_value(qint64(value ? 1 : 0))
    {
    }
    SqlValue(double value)
        : m_value(value)
    {
    }
    SqlValue(QString value)
        : m_value(std::move(value))
    {
    }
    SqlValue(const char *value)
        : m_value(QString::fromUtf8(value))
    {
    }
    // Date-times are stored as whole seconds since the epoch; the fraction is dropped toward zero.
    SqlValue(const QDateTime &value)
        : m_value(qint64(value.toMSecsSinceEpoch() / 1000))
    {
    }
    template <typename T> SqlValue(const std::optional<T> &value)
    {
        if (value)
            *this = SqlValue(*value);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }

    qint64 integer() const { return std::get<qint64>(m_value); }
    double real() const { return std::get<double>(m_value); }
    const QString &text() const { return std::get<QString>(m_value); }

    // The value as SQLite's own text form would give it (NULL as an empty text).
    QString toText() const;
    // The same, with NULL as no text.
    std::optional<QString> toOptionalText() const { return isNull() ? std::nullopt : std::optional<QString>(toText()); }

    bool operator==(const SqlValue &other) const = default;

private:
    std::variant<std::monostate, qint64, double, QString> m_value;
};

size_t qHash(const SqlValue &value, size_t seed = 0);

using SqlParams = std::vector<SqlValue>;
