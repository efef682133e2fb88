/*
 * Converts simdjson values into Qt strings and numbers, giving no value instead of an error when
 * the kind does not fit. JsonMap looks members up in an object, and what it finds goes to the
 * parse functions; parseString reads its text through textForm, which has a form for each kind of
 * value. The elements only point into the parsed document, so the simdjson parser that owns it
 * must stay alive while they are read, whereas the returned strings are copies.
 */
#include "features/playlist/data/xtream/xtream_json.h"

#include "core/models/entry_text_bounds.h"
#include "core/utils/string_cleaner.h"

#include <QLocale>

namespace XtreamJson {

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// No UTF-16 code unit takes more than three UTF-8 bytes: this many bytes hold at least the longest text
// kept, whatever its characters, and a sequence cut at their end.
constexpr std::size_t kMaxTextBytes = std::size_t(EntryTextBounds::kMaxDescriptionLength) * 3 + 3;

// A portal's text is read no longer than the longest text an entry keeps: the bytes past that are not
// even decoded.
QString boundedText(std::string_view text)
{
    if (text.size() <= kMaxTextBytes)
        return fromView(text);
    // The cut may split the last character, but the broken end lies past the kept length. With a
    // limit of 10, 33 bytes are decoded; at most 3 of them belong to a split character, and the
    // other 30 hold at least 10 code units.
    return EntryTextBounds::cut(fromView(text.substr(0, kMaxTextBytes)), EntryTextBounds::kMaxDescriptionLength).toString();
}

// The shortest decimal form that reads back the same, with ".0" for whole numbers.
QString realText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 5.0 prints as "5" and becomes "5.0", while 7.25 and 1e+30 stay as they are. The tests for n
    // and i leave "nan" and "inf" without a suffix.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

std::optional<qint64> decimalInteger(const QString &text)
{
    bool ok = false;
    // Blanks around the digits are accepted; an empty text, "42.0" or a number beyond 64 bits
    // gives none.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

JsonMap JsonMap::of(const std::optional<Value> &value)
{
    Object object;
    if (value && value->get_object().get(object) == simdjson::SUCCESS)
        return JsonMap(object);
    return JsonMap();
}

std::optional<Value> JsonMap::field(std::string_view key) const
{
    Value value;
    if (!m_object || m_object->at_key(key).get(value) != simdjson::SUCCESS || value.is_null())
        return std::nullopt;
    return value;
}

std::optional<Value> JsonMap::firstPresent(std::initializer_list<std::string_view> keys) const
{
    for (const std::string_view key : keys)
        if (std::optional<Value> value = field(key))
            return value;
    return std::nullopt;
}

std::optional<QString> JsonMap::firstString(std::initializer_list<std::string_view> keys) const
{
    // Unlike firstPresent, this passes over blank texts: with "a" empty and "b" holding "x",
    // firstPresent stops at "a" and this returns "x".
    for (const std::string_view key : keys)
        if (std::optional<QString> text = parseString(field(key)))
            return text;
    return std::nullopt;
}

QString textForm(const Value &value)
{
    switch (value.type()) {
    case simdjson::dom::element_type::STRING:
        return boundedText(value.get_string().value());
    case simdjson::dom::element_type::INT64:
        return QString::number(value.get_int64().value());
    // simdjson uses this kind only for integers too large for a signed 64-bit value.
    case simdjson::dom::element_type::UINT64:
        return QString::number(value.get_uint64().value());
    case simdjson::dom::element_type::DOUBLE:
        return realText(value.get_double().value());
    case simdjson::dom::element_type::BOOL:
        return value.get_bool().value() ? QStringLiteral("true") : QStringLiteral("false");
    case simdjson::dom::element_type::NULL_VALUE:
        // JsonMap::field already drops nulls, so this is reached only by a value obtained in
        // another way.
        return QStringLiteral("null");
    case simdjson::dom::element_type::ARRAY:
    case simdjson::dom::element_type::OBJECT:
        break;
    }
    // The compact JSON is bounded like any other text, so a very long list may end in the middle
    // of an element.
    return boundedText(simdjson::minify(value));
}

std::optional<QString> parseString(const std::optional<Value> &value)
{
    if (!value)
        return std::nullopt;
    // Trimmed before the test, so a text of blanks alone counts as absent.
    const QString text = textForm(*value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return StringCleaner::fixEncoding(text);
}

std::optional<qint64> parseInt(const std::optional<Value> &value)
{
    if (!value)
        return std::nullopt;
    switch (value->type()) {
    case simdjson::dom::element_type::INT64:
        return value->get_int64().value();
    case simdjson::dom::element_type::STRING:
        return decimalInteger(fromView(value->get_string().value()));
    // Integers above the signed 64-bit range end up here too, as do reals with a whole value such
    // as 5.0.
    default:
        return std::nullopt;
    }
}

std::optional<double> parseDouble(const std::optional<Value> &value)
{
    if (!value)
        return std::nullopt;
    switch (value->type()) {
    case simdjson::dom::element_type::DOUBLE:
        return value->get_double().value();
    case simdjson::dom::element_type::INT64:
        return double(value->get_int64().value());
    case simdjson::dom::element_type::UINT64:
        return double(value->get_uint64().value());
    case simdjson::dom::element_type::STRING: {
        bool ok = false;
        // "4,5" reads as 4.5. A text with both signs, such as "1,234.5", becomes "1.234.5" and
        // gives none.
        const double number = fromView(value->get_string().value()).replace(u',', u'.').trimmed().toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace XtreamJson
