#pragma once

// One result row of a query: the values in result order and the labels the statement gave its columns.
#include "core/database/connection/sql_value.h"

#include <QStringList>

#include <memory>

class SqlRow {
public:
    SqlRow(std::shared_ptr<const QStringList> labels, std::vector<SqlValue> values)
        : m_labels(std::move(labels))
        , m_values(std::move(values))
    {
    }

    int size() const { return int(m_values.size()); }
    const SqlValue &at(int index) const { return m_values[size_t(index)]; }
    const QStringList &labels() const { return *m_labels; }
    // The value under a column label, or nothing when the row has no such column.
    const SqlValue *find(QStringView label) const;
    // The value under a label; a missing label reads as NULL.
    SqlValue value(QStringView label) const;

private:
    std::shared_ptr<const QStringList> m_labels;
    std::vector<SqlValue> m_values;
};

using SqlRows = std::vector<SqlRow>;
