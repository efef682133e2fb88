/*
 * Expands a column list several times, each time with another macro in the place of COLUMN, to
 * produce the fields, the visitor, the insert parameters and the column descriptions. Since these
 * expansions share one list, the n-th visited field belongs to the n-th entry of columns(), and
 * code that pairs them by index depends on it. The declaring macro goes in the header and the
 * defining one in a single source file. That source also writes description() by hand, because
 * names and keys differ by table.
 */
#pragma once

// Turns one column list per table into its row class, its update set ("companion") and its table
// class. A table header defines its list as
//     #define ORVIK_XXX_COLUMNS(COLUMN) COLUMN(field, "sql_name", sqltype, role, extras...) ...
// where sqltype is a SqlType member, role a ColumnRole member and extras ColumnExtras initializers;
// ORVIK_DECLARE_TABLE in the header and ORVIK_DEFINE_TABLE in the source do the rest.
#include "core/database/tables/column_value.h"
#include "core/database/tables/table_description.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <type_traits>

// The primary template has no body, so a SqlType member without a specialization below fails to
// compile as soon as a column uses it.
template<SqlType>
struct SqlCppType;
template<>
struct SqlCppType<SqlType::integer> {
    using type = qint64;
};
template<>
struct SqlCppType<SqlType::text> {
    using type = QString;
};
template<>
struct SqlCppType<SqlType::boolean> {
    using type = bool;
};
template<>
struct SqlCppType<SqlType::dateTime> {
    using type = QDateTime;
};
template<>
struct SqlCppType<SqlType::real> {
    using type = double;
};

// Only the nullable role yields an optional; key, defaulted and required columns are NOT NULL and
// get the plain type. In the profiles list `backendId` becomes std::optional<QString>, while
// `syncVersion` is a plain qint64 although the database can fill it in.
template<SqlType Type, ColumnRole Role>
using FieldType = std::conditional_t<Role == ColumnRole::nullable, std::optional<typename SqlCppType<Type>::type>,
                                     typename SqlCppType<Type>::type>;

// Closes the argument list of the generated insert constructors, which list only the required columns.
struct InsertArgumentsEnd {};

// clang-format off
#define ORVIK_ROW_FIELD(field, sql, sqltype, role, ...) FieldType<SqlType::sqltype, ColumnRole::role> field{};
// Value adds a state of its own around the field type. A nullable text column becomes
// Value<std::optional<QString>>, which can be absent (not written), present but empty (written as
// NULL) or present with a text.
#define ORVIK_COMPANION_FIELD(field, sql, sqltype, role, ...) Value<FieldType<SqlType::sqltype, ColumnRole::role>> field;
// Expands to one visitor call per column, in list order. Self is deduced, so a const row hands out
// const fields and a mutable one hands out fields that the readers can assign to.
#define ORVIK_VISIT_FIELD(field, ...) visitor(self.field);
// The field name is turned into a string, so it serves both as C++ member and as JSON key. The
// extras land in a braced initializer and must follow the order in which ColumnExtras declares
// them: `.defaultSql` before `.since`, for instance. A column without extras gets the defaults.
#define ORVIK_COLUMN_SPEC(field, sql, sqltype, role, ...)                                                           \
    ColumnDescription{#field, sql, SqlType::sqltype, ColumnRole::role, ColumnExtras{__VA_ARGS__}},

// The role is pasted onto the macro name to choose an expansion, so each ColumnRole member needs
// both a PARAM and an ASSIGN macro here. Three of the roles expand to nothing, which leaves those
// columns out of the insert parameters. For profiles the result is insert(QString userId, QString
// name, InsertArgumentsEnd = {}).
#define ORVIK_INSERT_PARAM_key(sqltype, field)
#define ORVIK_INSERT_PARAM_defaulted(sqltype, field)
#define ORVIK_INSERT_PARAM_nullable(sqltype, field)
// The parameters follow the column list, and each ends in a comma that InsertArgumentsEnd closes.
// Swapping two required columns of the same type, such as `position` and `duration` of the replay
// progress, still compiles at call sites but exchanges their values.
#define ORVIK_INSERT_PARAM_required(sqltype, field) SqlCppType<SqlType::sqltype>::type field,
#define ORVIK_INSERT_PARAM(field, sql, sqltype, role, ...) ORVIK_INSERT_PARAM_##role(sqltype, field)
#define ORVIK_INSERT_ASSIGN_key(field)
#define ORVIK_INSERT_ASSIGN_defaulted(field)
#define ORVIK_INSERT_ASSIGN_nullable(field)
// The parameter has the same name as the member, so the left side has to go through `values`.
// Assigning makes the member present; members of other roles stay as the companion was
// constructed.
#define ORVIK_INSERT_ASSIGN_required(field) values.field = std::move(field);
#define ORVIK_INSERT_ASSIGN(field, sql, sqltype, role, ...) ORVIK_INSERT_ASSIGN_##role(field)

// The table is declared first because the row and the companion name it as their TableType, and
// the table names both in turn. Bodies that need the description or the row codec are only
// declared here, which keeps row_codec.h out of the table headers. Equality is defaulted and
// compares all fields, the id and timestamps included.
#define ORVIK_DECLARE_TABLE(Table, Row, Companion, COLUMNS)                                                        \
    struct Table;                                                                                                  \
    struct Row {                                                                                                   \
        using TableType = Table;                                                                                   \
        COLUMNS(ORVIK_ROW_FIELD)                                                                                   \
        bool operator==(const Row &) const = default;                                                              \
        template<typename Self, typename Visitor>                                                                  \
        static void visitFields(Self &self, Visitor &&visitor)                                                     \
        {                                                                                                          \
            COLUMNS(ORVIK_VISIT_FIELD)                                                                             \
        }                                                                                                          \
        QString toString() const;                                                                                  \
        QJsonObject toJson() const;                                                                                \
    };                                                                                                             \
    struct Companion {                                                                                             \
        using TableType = Table;                                                                                   \
        COLUMNS(ORVIK_COMPANION_FIELD)                                                                             \
        bool operator==(const Companion &) const = default;                                                        \
        template<typename Self, typename Visitor>                                                                  \
        static void visitFields(Self &self, Visitor &&visitor)                                                     \
        {                                                                                                          \
            COLUMNS(ORVIK_VISIT_FIELD)                                                                             \
        }                                                                                                          \
        /* The required columns as plain values; every other column absent. */                                    \
        static Companion insert(COLUMNS(ORVIK_INSERT_PARAM) InsertArgumentsEnd = {});                              \
        QString toString() const;                                                                                  \
    };                                                                                                             \
    struct Table {                                                                                                 \
        using RowType = Row;                                                                                       \
        using CompanionType = Companion;                                                                           \
        static const TableDescription &description();                                                                            \
        static std::span<const ColumnDescription> columns();                                                              \
    };

// The using source must include row_codec.h first, as the bodies call describeRow, rowToJson and
// describeCompanion unqualified. The list is a function-local static: it is built on first use,
// whatever the initialization order of the source files, and the returned span stays valid
// afterwards. description() relies on this when it stores the span.
#define ORVIK_DEFINE_TABLE(Table, Row, Companion, COLUMNS)                                                         \
    std::span<const ColumnDescription> Table::columns()                                                                   \
    {                                                                                                              \
        static const ColumnDescription list[] = {COLUMNS(ORVIK_COLUMN_SPEC)};                                             \
        return list;                                                                                               \
    }                                                                                                              \
    QString Row::toString() const { return describeRow(*this); }                                                   \
    QJsonObject Row::toJson() const { return rowToJson(*this); }                                                   \
    QString Companion::toString() const { return describeCompanion(*this); }                                       \
    Companion Companion::insert(COLUMNS(ORVIK_INSERT_PARAM) InsertArgumentsEnd)                                    \
    {                                                                                                              \
        Companion values;                                                                                          \
        COLUMNS(ORVIK_INSERT_ASSIGN)                                                                               \
        return values;                                                                                             \
    }
// clang-format on
