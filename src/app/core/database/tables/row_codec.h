/*
 * Walks the fields of a row or update set through its generated visitFields and turns them into
 * SQL values, text, JSON or a hash, or builds a row back from stored values or JSON. Where a field
 * needs its name, type or disclosure, a running index pairs it with the entry of
 * TableType::columns(). That pairing is purely positional and holds because both come from the
 * same column list. Nothing is kept between calls, and a failed read throws instead of returning a
 * partly filled row.
 */
#pragma once

// What every row class and update set does, written once over their fields: the values to bind, the
// mapping of a stored row, text forms, JSON and hashing.
#include "core/database/connection/database_errors.h"
#include "core/database/tables/value_conversion.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

// One entry per column, in column order; an empty entry is a column the statement does not write.
using ColumnValues = std::vector<std::optional<SqlValue>>;

// Whether a null field of a row is left out of its column values (the query layer's form) or given as NULL.
enum class RowNulls { absent, asNull };

namespace RowCodec {

// Tells nullable fields from the others at compile time, so that the `if constexpr` branches below
// compile has_value() or value_type only for a std::optional.
template <typename T> struct IsOptional : std::false_type {
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {
};

// The null mode matters for updates: with `absent` an empty optional gives an empty entry, so the
// stored value stays, while `asNull` overwrites it with NULL. Fields that are not optional are
// given in both modes, even when they still hold their initial zero or empty text.
template <typename Row> ColumnValues rowValues(const Row &row, RowNulls nulls = RowNulls::absent)
{
    ColumnValues values;
    Row::visitFields(row, [&](const auto &field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (IsOptional<Field>::value) {
            if (field || nulls == RowNulls::asNull)
                values.emplace_back(SqlValue(field));
            else
                values.emplace_back(std::nullopt);
        } else {
            values.emplace_back(SqlValue(field));
        }
    });
    return values;
}

template <typename Companion> ColumnValues companionValues(const Companion &companion)
{
    ColumnValues values;
    Companion::visitFields(companion, [&](const auto &member) {
        // The entry is added before the member is looked at, so that an absent member still takes
        // up its column's position. For a nullable column, a present member that holds an empty
        // optional is a value to write, which is how an update clears the column.
        std::optional<SqlValue> &value = values.emplace_back();
        if (member.present())
            value.emplace(member.get());
    });
    return values;
}

// Builds a row from one stored value per column (after any converter ran); NULL in a NOT NULL column fails.
template <typename Row> Row rowFromStored(std::span<const SqlValue> stored)
{
    const std::span<const ColumnDescription> columns = Row::TableType::columns();
    Row row;
    size_t index = 0;
    Row::visitFields(row, [&](auto &field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        // `stored` must hold a value for each column in the order of the column list, since
        // neither its length nor its names are checked here. The index moves on once per field,
        // after both lookups have used it.
        const ColumnDescription &column = columns[index];
        const SqlValue &value = stored[index++];
        if constexpr (IsOptional<Field>::value) {
            // A NULL leaves the optional as the row's initializer made it, which is empty.
            if (!value.isNull())
                field = ValueConversion::read<typename Field::value_type>(value, column);
        } else {
            if (value.isNull())
                throw RowMappingException(QStringLiteral("Column %1 of %2 holds NULL but is not nullable")
                                              .arg(column.name(), Row::TableType::description().name()));
            field = ValueConversion::read<Field>(value, column);
        }
    });
    return row;
}

template <typename Row> QString describeRow(const Row &row)
{
    const std::span<const ColumnDescription> columns = Row::TableType::columns();
    QStringList parts;
    size_t index = 0;
    Row::visitFields(row, [&](const auto &field) {
        const ColumnDescription &column = columns[index++];
        // The index has already moved on, so leaving out a hidden column does not shift the
        // descriptions of the fields after it. In a profile's text, `name` is followed directly by
        // `avatar`, and `pin` does not appear even by name.
        if (column.extras.disclosure == Disclosure::hidden)
            return;
        using Field = std::remove_cvref_t<decltype(field)>;
        bool isSet = true;
        if constexpr (IsOptional<Field>::value)
            isSet = field.has_value();
        // Only a set value is masked; an empty optional keeps its ordinary text form, so the text
        // still shows whether a masked column holds something.
        const QString shown = column.extras.disclosure == Disclosure::masked && isSet
                                  ? QStringLiteral("***")
                                  : ValueConversion::textForm(field);
        parts << column.fieldName() + QLatin1String(": ") + shown;
    });
    return QLatin1String(Row::TableType::description().rowName) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

template <typename Companion> QString describeCompanion(const Companion &companion)
{
    const std::span<const ColumnDescription> columns = Companion::TableType::columns();
    QStringList parts;
    size_t index = 0;
    Companion::visitFields(companion, [&](const auto &member) {
        const ColumnDescription &column = columns[index++];
        if (column.extras.disclosure == Disclosure::hidden)
            return;
        // An absent member is told apart from a present one that holds null, because the two lead
        // to different statements.
        QString shown = QStringLiteral("Value.absent()");
        if (member.present())
            shown = QLatin1String("Value(") +
                    (column.extras.disclosure == Disclosure::masked ? QStringLiteral("***")
                                                                    : ValueConversion::textForm(member.get())) +
                    QLatin1Char(')');
        parts << column.fieldName() + QLatin1String(": ") + shown;
    });
    return QLatin1String(Companion::TableType::description().companionName) + QLatin1Char('(') +
           parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

template <typename Row> QJsonObject rowToJson(const Row &row)
{
    // The JSON keys are the C++ field names, such as `seasonNumber`, and not the SQL names.
    // Renaming a field in a column list therefore changes the JSON form, and rowFromJson no longer
    // finds the value under the old key.
    const std::span<const ColumnDescription> columns = Row::TableType::columns();
    QJsonObject json;
    size_t index = 0;
    Row::visitFields(
        row, [&](const auto &field) { json.insert(columns[index++].fieldName(), ValueConversion::toJson(field)); });
    return json;
}

// Reads a row from its JSON form; a missing or null value of a non-nullable field, or a value of the
// wrong type, throws RowMappingException.
template <typename Row> Row rowFromJson(const QJsonObject &json)
{
    const std::span<const ColumnDescription> columns = Row::TableType::columns();
    Row row;
    size_t index = 0;
    Row::visitFields(row, [&](auto &field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        const QString name = columns[index++].fieldName();
        const QJsonValue value = json.value(name);
        // A missing key and an explicit null count as the same; keys that match no field are
        // ignored.
        const bool empty = value.isNull() || value.isUndefined();
        if constexpr (IsOptional<Field>::value) {
            if (!empty)
                field = ValueConversion::fromJson<typename Field::value_type>(value, name);
        } else {
            if (empty)
                throw RowMappingException(QStringLiteral("The JSON form lacks the field %1").arg(name));
            field = ValueConversion::fromJson<Field>(value, name);
        }
    });
    return row;
}

} // namespace RowCodec

using RowCodec::describeCompanion;
using RowCodec::describeRow;
using RowCodec::rowToJson;

// The constraint keeps this template from taking part in hashing unrelated types. Update sets have
// a TableType but no toJson, so they are not matched either.
template <typename Row>
requires requires
{
    typename Row::TableType;
    &Row::toJson;
}
size_t qHash(const Row &row, size_t seed = 0)
{
    // `asNull` gives each column an engaged entry, which the dereference below relies on; with
    // `absent` a null field would leave nothing to dereference. Each step feeds the previous seed
    // into the next, so the order of the columns counts too.
    for (const std::optional<SqlValue> &value : RowCodec::rowValues(row, RowNulls::asNull))
        seed = qHash(*value, seed) ^ (seed << 1);
    return seed;
}
