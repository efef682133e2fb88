/*
 * Folds column values one after another into a running 64-bit hash, from two sides: SqlValue
 * objects the program holds and the sqlite3_value arguments SQLite passes to the registered
 * function. Both sides reduce a value to the same kind and the same bytes, which is what makes
 * their results comparable. A change to how one side encodes a type has to be made on the other
 * too.
 */
#include "core/database/connection/row_fingerprint.h"

#include <QHashFunctions>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <bit>

namespace {

void sqlFingerprint(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    RowFingerprint fingerprint;
    for (int i = 0; i < argc; ++i)
        fingerprint.add(argv[i]);
    sqlite3_result_int64(context, sqlite3_int64(fingerprint.value()));
}

} // namespace

void RowFingerprint::add(Kind kind, const void *data, size_t size)
{
    // The hash so far, multiplied and offset by the kind, seeds the next one, so the order of
    // values counts: (1, 2) and (2, 1) are hashed differently.
    m_value = qHashBits(data, size, size_t(m_value * 0x9E3779B97F4A7C15ULL + quint64(kind)));
}

void RowFingerprint::add(double real)
{
    const quint64 bits = std::bit_cast<quint64>(real);
    add(Kind::real, &bits, sizeof bits);
}

void RowFingerprint::add(const SqlValue &value)
{
    if (value.isInteger()) {
        add(value.integer());
    } else if (value.isReal()) {
        add(value.real());
    } else if (value.isText()) {
        // In UTF-8, as the text was bound and as SQLite gives it back; encoded in place, as a list's
        // rows are fingerprinted by the ten thousand.
        const QString &text = value.text();
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QVarLengthArray<char, 512> utf8(encoder.requiredSpace(text.size()));
        const char *end = encoder.appendToBuffer(utf8.data(), text);
        // requiredSpace() is an upper bound, so the length comes from where the encoder stopped.
        add(Kind::text, utf8.constData(), size_t(end - utf8.constData()));
    } else {
        add(Kind::null);
    }
}

void RowFingerprint::add(sqlite3_value *stored)
{
    switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER:
        add(qint64(sqlite3_value_int64(stored)));
        break;
    case SQLITE_FLOAT:
        add(sqlite3_value_double(stored));
        break;
    case SQLITE_TEXT: {
        // The text is fetched before its size, since fetching may convert it to UTF-8 and change
        // the byte count.
        const unsigned char *text = sqlite3_value_text(stored);
        add(Kind::text, text, size_t(sqlite3_value_bytes(stored)));
        break;
    }
    case SQLITE_BLOB: {
        const void *blob = sqlite3_value_blob(stored);
        add(Kind::blob, blob, size_t(sqlite3_value_bytes(stored)));
        break;
    }
    default:
        add(Kind::null);
    }
}

quint64 RowFingerprint::of(std::span<const SqlValue> values)
{
    RowFingerprint fingerprint;
    for (const SqlValue &value : values)
        fingerprint.add(value);
    return fingerprint.value();
}

void RowFingerprint::install(sqlite3 *db)
{
    // The -1 accepts any number of arguments.
    sqlite3_create_function_v2(db, kFunction, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               &sqlFingerprint, nullptr, nullptr, nullptr);
}
