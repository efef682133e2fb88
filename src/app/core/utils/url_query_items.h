#pragma once

// The items of an address's query as written ("username=bob&type=m3u_plus"): read by their decoded
// names and values, changed one value at a time, and written back with every other item as it was.
#include <QList>
#include <QString>

#include <optional>

class UrlQueryItems {
public:
    explicit UrlQueryItems(const QString &encodedQuery);

    qsizetype size() const { return m_items.size(); }
    // Percent-decoded.
    QString nameAt(qsizetype index) const;
    QString valueAt(qsizetype index) const;
    // The first item of that name, compared without case.
    std::optional<qsizetype> indexOf(const QString &name) const;
    std::optional<QString> value(const QString &name) const;
    void setEncodedValue(qsizetype index, const QString &encodedValue);
    QString toString() const;

private:
    struct Item {
        QString name;
        std::optional<QString> value;
    };
    QList<Item> m_items;
};
