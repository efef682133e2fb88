#pragma once

// A category of a source as the provider lists it.
#include <QHash>
#include <QString>

struct CategoryInfo {
    // The name given to a category that the provider left unnamed.
    static QString kUnnamed() { return QStringLiteral("Unknown"); }

    qint64 id = 0;
    QString name;

    QString toString() const
    {
        return QStringLiteral("CategoryInfo(id: %1, name: %2)").arg(id).arg(name);
    }

    friend bool operator==(const CategoryInfo &a, const CategoryInfo &b) { return a.id == b.id && a.name == b.name; }
    friend bool operator!=(const CategoryInfo &a, const CategoryInfo &b) { return !(a == b); }
    friend size_t qHash(const CategoryInfo &c, size_t seed = 0) { return qHash(c.id, seed) ^ qHash(c.name, seed); }
};
