/*
 * Keeps the fields in a plain list, searched from the front with names compared regardless of
 * case. `set` and `setIfAbsent` leave at most one field for a name, which lets `value` stop at its
 * first match.
 */
#include "core/network/http_headers.h"

namespace {
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<QPair<QString, QString>> fields)
{
    // Goes through `set`, so of two fields with the same name the later one stays.
    for (const auto &[name, value] : fields)
        set(name, value);
}

void HttpHeaders::set(const QString &name, const QString &value)
{
    // A replaced field moves to the end of the list and takes the new spelling of its name.
    remove(name);
    m_fields.append({name, value});
}

void HttpHeaders::setIfAbsent(const QString &name, const QString &value)
{
    if (!contains(name))
        m_fields.append({name, value});
}

void HttpHeaders::remove(const QString &name)
{
    m_fields.removeIf([&](const QPair<QString, QString> &field) { return sameName(field.first, name); });
}

bool HttpHeaders::contains(const QString &name) const
{
    // A field with an empty value still counts as present.
    return value(name).has_value();
}

std::optional<QString> HttpHeaders::value(const QString &name) const
{
    for (const auto &[fieldName, fieldValue] : m_fields)
        if (sameName(fieldName, name))
            return fieldValue;
    return std::nullopt;
}

QString HttpHeaders::valueOr(const QString &name, const QString &fallback) const
{
    return value(name).value_or(fallback);
}

QStringList HttpHeaders::names() const
{
    QStringList lowered;
    for (const auto &field : m_fields)
        lowered.append(field.first.toLower());
    return lowered;
}
