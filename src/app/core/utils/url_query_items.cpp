/*
 * Splits an encoded query into items that stay encoded in memory; decoding happens on each read,
 * so toString can join untouched items back exactly as they came.
 */
#include "core/utils/url_query_items.h"

#include <QUrl>

namespace {

QString decoded(const QString &encoded)
{
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}

} // namespace

UrlQueryItems::UrlQueryItems(const QString &encodedQuery)
{
    // Splitting an empty string yields one empty item, which would count as a nameless parameter.
    if (encodedQuery.isEmpty())
        return;
    for (const QString &pair : encodedQuery.split(u'&')) {
        // Only the first "=" separates, so "a=b=c" has the value "b=c". An item without one holds
        // no value, which lets toString tell "a" from "a=", although valueAt gives an empty string
        // for both.
        const qsizetype equals = pair.indexOf(u'=');
        m_items.append(equals < 0 ? Item{pair, std::nullopt} : Item{pair.left(equals), pair.mid(equals + 1)});
    }
}

QString UrlQueryItems::nameAt(qsizetype index) const
{
    return decoded(m_items.at(index).name);
}

QString UrlQueryItems::valueAt(qsizetype index) const
{
    return decoded(m_items.at(index).value.value_or(QString()));
}

std::optional<qsizetype> UrlQueryItems::indexOf(const QString &name) const
{
    for (qsizetype index = 0; index < m_items.size(); ++index)
        if (nameAt(index).compare(name, Qt::CaseInsensitive) == 0)
            return index;
    return std::nullopt;
}

std::optional<QString> UrlQueryItems::value(const QString &name) const
{
    const std::optional<qsizetype> index = indexOf(name);
    return index ? std::optional<QString>(valueAt(*index)) : std::nullopt;
}

void UrlQueryItems::setEncodedValue(qsizetype index, const QString &encodedValue)
{
    m_items[index].value = encodedValue;
}

QString UrlQueryItems::toString() const
{
    QStringList pairs;
    for (const Item &item : m_items)
        pairs.append(item.value ? item.name + u'=' + *item.value : item.name);
    return pairs.join(u'&');
}
