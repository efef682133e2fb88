#pragma once

// A 64-bit fingerprint of a few column values that SQLite computes over stored values (the SQL
// function "orvik_fingerprint") and the program over values it means to write, equal for equal values:
// comparing many stored rows with the rows a write wants then reads one number a row instead of every
// column. Equal fingerprints of unequal values are as unlikely as any 64-bit hash collision. Nothing
// stores a fingerprint: it only has to agree within one process.
#include "core/database/connection/sql_value.h"

#include <span>

struct sqlite3;
struct sqlite3_value;

class RowFingerprint {
public:
    static constexpr const char *kFunction = "orvik_fingerprint";

    // Values are taken in the order of the function's arguments.
    void add(const SqlValue &value);
    void add(sqlite3_value *stored);
    quint64 value() const { return m_value; }

    static quint64 of(std::span<const SqlValue> values);

    // Makes the SQL function known to `db`.
    static void install(sqlite3 *db);

private:
    // Each value's kind goes into the hash too, so that NULL, an empty text and the number 0 differ.
    enum class Kind : quint64 { null = 1, integer, real, text, blob };

    void add(Kind kind, const void *data = nullptr, size_t size = 0);
    void add(qint64 integer) { add(Kind::integer, &integer, sizeof integer); }
    void add(double real);

    quint64 m_value = 0;
};
