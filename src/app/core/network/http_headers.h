#pragma once

// HTTP header fields with case-insensitive names. Names keep the spelling they were set with; lookups and
// `names()` use the lower-cased form.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<QPair<QString, QString>> fields);

    // Replaces every field of the same name.
    void set(const QString &name, const QString &value);
    // Sets the field only when no field of that name exists yet.
    void setIfAbsent(const QString &name, const QString &value);
    void remove(const QString &name);

    bool contains(const QString &name) const;
    std::optional<QString> value(const QString &name) const;
    QString valueOr(const QString &name, const QString &fallback = {}) const;
    QStringList names() const;
    const QList<QPair<QString, QString>> &fields() const { return m_fields; }
    bool isEmpty() const { return m_fields.isEmpty(); }

    bool operator==(const HttpHeaders &other) const = default;

private:
    QList<QPair<QString, QString>> m_fields;
};
