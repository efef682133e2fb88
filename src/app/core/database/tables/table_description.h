#pragma once

// The description of a table, written once per table: its columns with their types, keys, defaults,
// bounds and foreign keys. The SQL of the table, the integrity check and the row mapping all read it.
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

enum class SqlType { integer, text, boolean, dateTime, real };

// key: the integer primary key (SQLite's row id); required: NOT NULL without default, given by every
// insert; defaulted: NOT NULL with a SQL default; nullable: may hold NULL.
enum class ColumnRole { key, required, defaulted, nullable };

// How a value is shown in text forms: plainly, masked, or not at all.
enum class Disclosure { shown, masked, hidden };

// `credential` is enciphered at rest; `renewableCredential` too, and one that cannot be deciphered
// (a lost key) reads as absent, so that the user can give it again while the rest of the row serves.
// `sourceAddress` is written with the marks of the stored sources' logins in place of their passwords
// (source_login_address.h), and of the login the row itself stores; it reads as stored.
enum class ColumnConverter { none, credential, renewableCredential, sourceAddress };

// Field order matters: tables give these with designated initializers.
struct ColumnExtras {
    const char *defaultSql = nullptr;
    int minLength = -1;
    int maxLength = -1;
    const char *references = nullptr;
    bool autoIncrement = false;
    ColumnConverter converter = ColumnConverter::none;
    Disclosure disclosure = Disclosure::shown;
    // The schema version whose upgrade step added the column to a table that existed before it.
    int since = 0;
};

struct ColumnDescription {
    const char *field;
    const char *sqlName;
    SqlType type;
    ColumnRole role;
    ColumnExtras extras;

    bool nullable() const { return role == ColumnRole::nullable; }
    bool required() const { return role == ColumnRole::required; }
    QString name() const { return QString::fromLatin1(sqlName); }
    QString fieldName() const { return QString::fromLatin1(field); }
    // The column's definition inside CREATE TABLE and ALTER TABLE ... ADD COLUMN.
    QString definition() const;
};

struct TableDescription {
    const char *sqlName;
    // The name that text forms print (the row class name, or the name the schema gives the row).
    const char *rowName;
    const char *companionName;
    std::span<const ColumnDescription> columns;
    // Columns of a composite primary key; empty when a key column carries the key.
    std::vector<const char *> compositeKey = {};
    std::vector<std::vector<const char *>> uniqueKeys = {};

    QString name() const { return QString::fromLatin1(sqlName); }
    const ColumnDescription *column(const char *sqlName) const;
    // The most characters a text column takes, so that a form can say so before anything is sent.
    int maxLength(const char *sqlName) const;
    // The table's CREATE statement with the columns the schema had at `version`, under `createAs`.
    QString createSql(int version, const QString &createAs = {}) const;
    QString createSql() const;
    QStringList keyColumns() const;
};

namespace SqlDefaults {
// SQLite's clock at insert, in whole seconds since the epoch.
inline constexpr auto kInsertTime = "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))";
inline constexpr int kLatestVersion = 73;
} // namespace SqlDefaults

namespace SqlReferences {
inline constexpr auto kProfiles = "profiles (id) ON DELETE CASCADE";
inline constexpr auto kPlaylists = "playlists (id) ON DELETE CASCADE";
inline constexpr auto kChannels = "channels (id) ON DELETE CASCADE";
inline constexpr auto kSeries = "series (id) ON DELETE CASCADE";
inline constexpr auto kSeasons = "seasons (id) ON DELETE CASCADE";
inline constexpr auto kEpisodes = "episodes (id) ON DELETE CASCADE";
inline constexpr auto kEpgSources = "epg_sources (id) ON DELETE CASCADE";
} // namespace SqlReferences

QString quoteIdentifier(const QString &name);
