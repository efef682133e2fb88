/*
 * Reads the loosely typed values of portal answers, where a number may come as text and a list as
 * a string, into durations, dates, ratings, ids and stored JSON. Unreadable input gives an empty
 * optional, an invalid date or 0, so one bad field does not cost the whole entry. Clock texts
 * share clockParts and weightedSum, dates share parseIso, and genres and cast share splitNames.
 */
#include "features/playlist/data/xtream/xtream_value_rules.h"

#include "core/utils/string_cleaner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtNumeric>

#include <cmath>

using namespace XtreamJson;

namespace XtreamValueRules {

namespace {

// Where parseAddedAt divides seconds from milliseconds.
constexpr double kSecondsLimit = 100000000000.0;
constexpr int kMaxCastMembers = 10;

// Reads "h:m:s" with 0 for an unreadable part; none unless there are exactly three parts.
std::optional<std::array<qint64, 3>> clockParts(const QString &text)
{
    if (!text.contains(u':'))
        return std::nullopt;
    const QStringList parts = text.split(u':');
    if (parts.size() != 3)
        return std::nullopt;
    std::array<qint64, 3> numbers{};
    for (int i = 0; i < 3; ++i)
        numbers[i] = parts[i].toLongLong();
    return numbers;
}

// parts[0] × weights[0] + parts[1] × weights[1] + parts[2] × weights[2]; none when that does not fit, so
// an absurd "h:m:s" counts as no value.
std::optional<qint64> weightedSum(const std::array<qint64, 3> &parts, const std::array<qint64, 3> &weights)
{
    // With the weights 3600, 60 and 1, "1:30:00" gives 3600 + 1800 + 0 = 5400.
    qint64 sum = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        qint64 term = 0;
        if (qMulOverflow(parts[i], weights[i], &term) || qAddOverflow(sum, term, &sum))
            return std::nullopt;
    }
    return sum;
}

// Reads a date with or without dashes, optionally followed by a time and a zone. With a zone the
// result is in UTC, without one in local time. A part out of range rolls over: 2023-02-30 starts
// at 1 January, goes one month and then 29 days on, and ends at 2 March.
QDateTime parseIso(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral(
        "^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)(?:[T ](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
        "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return QDateTime();
    const qint64 year = match.captured(1).toLongLong();
    if (year < -2000000000 || year > 2000000000)
        return QDateTime();
    // Out-of-range parts roll over into the next unit, as the portals' own tools do.
    const QDate date = QDate(int(year), 1, 1).addMonths(match.captured(2).toInt() - 1).addDays(match.captured(3).toInt() - 1);
    // QDate knows no year 0, so the blank date "0000-00-00" ends here as invalid.
    if (!date.isValid())
        return QDateTime();
    // Padding and cutting to three digits makes milliseconds of any fraction: "5" becomes 500 and
    // "123456" becomes 123.
    const qint64 millis = match.captured(7).isEmpty() ? 0 : (match.captured(7) + QStringLiteral("00")).left(3).toLongLong();
    // The time is added as an offset from midnight, so 24:00 becomes the start of the next day.
    // Parts that were not given read as 0.
    const qint64 offsetMs = (match.captured(4).toLongLong() * 3600 + match.captured(5).toLongLong() * 60
                             + match.captured(6).toLongLong())
            * 1000
        + millis;
    if (match.captured(8).isEmpty())
        return QDateTime(date, QTime(0, 0), Qt::LocalTime).addMSecs(offsetMs);
    qint64 zoneMs = 0;
    if (!match.captured(9).isEmpty()) {
        // A zone ahead of UTC has to be subtracted: 12:00+02:00 is 10:00 in UTC.
        zoneMs = (match.captured(10).toLongLong() * 60 + match.captured(11).toLongLong()) * 60 * 1000;
        if (match.captured(9) == QLatin1String("+"))
            zoneMs = -zoneMs;
    }
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(offsetMs + zoneMs);
}

// Splits at commas, bars and slashes, and keeps the first of equal names in their order: "Action,
// Drama/Action" gives Action and Drama.
QStringList splitNames(const std::optional<Value> &value)
{
    const std::optional<QString> text = parseString(value);
    if (!text)
        return {};
    static const QRegularExpression separators(QStringLiteral("[,|/]"));
    QStringList names;
    for (const QString &piece : text->split(separators)) {
        const QString name = piece.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

std::optional<QString> firstNonEmptyText(const simdjson::dom::array &list)
{
    for (const Value element : list) {
        const QString text = StringCleaner::fixEncoding(textForm(element).trimmed());
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

} // namespace

// A positive "duration_secs" wins; otherwise "duration" is read as whole seconds or as a clock
// text, so "01:30:00" gives 5400 and "90" gives 90. Text that is neither, such as "90 min", gives
// 0.
qint64 parseDurationSeconds(const JsonMap &entry)
{
    if (const std::optional<qint64> seconds = parseInt(entry.field("duration_secs")); seconds && *seconds > 0)
        return *seconds;
    const std::optional<Value> duration = entry.field("duration");
    if (!duration)
        return 0;
    // The parser uses this type for each integer that fits, so a UINT64 is one too large for
    // qint64 and falls through to 0.
    if (duration->type() == simdjson::dom::element_type::INT64)
        return duration->get_int64().value();
    if (duration->type() != simdjson::dom::element_type::STRING)
        return 0;
    const QString text = textForm(*duration);
    if (const auto parts = clockParts(text))
        return weightedSum(*parts, {3600, 60, 1}).value_or(0);
    return text.toLongLong();
}

// Reads a timestamp or a date text and gives UTC either way. A text is tried as a number first, so
// one made of digits alone is a timestamp and does not reach parseIso.
QDateTime parseAddedAt(const std::optional<Value> &value)
{
    if (!value)
        return QDateTime();
    double number = 0;
    switch (value->type()) {
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
        number = *parseDouble(value);
        break;
    case simdjson::dom::element_type::STRING: {
        const QString text = textForm(*value).trimmed();
        if (text.isEmpty())
            return QDateTime();
        bool isNumber = false;
        number = text.toDouble(&isNumber);
        // A date without a zone was read as local time and is converted here to match the
        // timestamps. An invalid date stays invalid.
        if (!isNumber)
            return parseIso(text).toUTC();
        break;
    }
    default:
        return QDateTime();
    }
    if (!(number > 0) || !std::isfinite(number))
        return QDateTime();
    const double rounded = std::round(number);
    // Values up to the limit are seconds and larger ones already milliseconds, so 1700000000 and
    // 1700000000000 give the same moment.
    const double millis = rounded <= kSecondsLimit ? rounded * 1000 : rounded;
    // Checked while still a double, so the cast below cannot overflow.
    if (millis > 8.64e15)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(millis), Qt::UTC);
}

// Unlike in parseAddedAt, a plain number is a year here and stands for local midnight on its 1
// January.
QDateTime parseDate(const std::optional<Value> &value)
{
    if (!value)
        return QDateTime();
    if (value->type() == simdjson::dom::element_type::INT64) {
        const qint64 year = value->get_int64().value();
        return year > 0 && year <= 2000000000 ? QDateTime(QDate(int(year), 1, 1), QTime(0, 0), Qt::LocalTime) : QDateTime();
    }
    if (value->type() != simdjson::dom::element_type::STRING)
        return QDateTime();
    const QString text = textForm(*value).trimmed();
    if (text.isEmpty())
        return QDateTime();
    // Tried before the year, so "20190501" is read as 1 May 2019. "2019" lacks a month and a day,
    // fails here and is taken as a year below.
    if (const QDateTime parsed = parseIso(text); parsed.isValid())
        return parsed;
    bool ok = false;
    const qint64 year = text.toLongLong(&ok);
    return ok && year > 0 && year <= 2000000000 ? QDateTime(QDate(int(year), 1, 1), QTime(0, 0), Qt::LocalTime)
                                                : QDateTime();
}

// Judges the scale by size alone and brings the rating to 0–10: 4 becomes 8, 7.5 stays and 78
// becomes 7.8. Zero, negative values and anything above 100 count as no rating. The tests have to
// run from the smallest bound up.
std::optional<double> normalizeRating(std::optional<double> rating)
{
    if (!rating || std::isnan(*rating) || *rating <= 0)
        return std::nullopt;
    if (*rating <= 5)
        return std::clamp(*rating * 2, 0.0, 10.0);
    if (*rating <= 10)
        return *rating;
    if (*rating <= 100)
        return std::clamp(*rating / 10, 0.0, 10.0);
    return std::nullopt;
}

// Gives the id as plain positive digits, or none for placeholders and IMDb ids. Text around the
// digits is accepted if it has no Latin letters or points to TMDB: "tmdb:550" gives "550", while
// "abc550" gives none.
std::optional<QString> normalizeTmdbId(const std::optional<Value> &value)
{
    if (!value)
        return std::nullopt;
    const QString text = textForm(*value).trimmed();
    const QString lower = text.toLower();
    static const QRegularExpression imdb(QStringLiteral("^tt\\d+$"), QRegularExpression::CaseInsensitiveOption);
    if (text.isEmpty() || text == QLatin1String("0") || lower == QLatin1String("null") || lower == QLatin1String("none")
        || lower == QLatin1String("n/a") || lower == QLatin1String("na") || imdb.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // Writing the number back drops leading zeros and a plus sign, so equal ids are equal as text.
    if (ok)
        return number > 0 ? std::optional<QString>(QString::number(number)) : std::nullopt;
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    const bool hintsTmdb = lower.contains(u"tmdb") || lower.contains(u"themoviedb") || lower.contains(u"/movie/")
        || lower.contains(u"/tv/") || lower.contains(u"id=");
    if (letter.match(text).hasMatch() && !hintsTmdb)
        return std::nullopt;
    // Takes the first run of at least two digits, so in "/3/movie/550" the lone 3 is passed over.
    static const QRegularExpression digits(QStringLiteral("\\d{2,}"));
    const QRegularExpressionMatch run = digits.match(text);
    if (!run.hasMatch())
        return std::nullopt;
    // A run too long for qint64 fails the conversion and gives none.
    const qint64 id = run.captured().toLongLong(&ok);
    return ok && id > 0 ? std::optional<QString>(QString::number(id)) : std::nullopt;
}

std::optional<QString> deriveResolution(const std::optional<Value> &value)
{
    const JsonMap video = JsonMap::of(value);
    if (!video.object())
        return std::nullopt;
    const qint64 width = parseInt(video.field("width")).value_or(0);
    const qint64 height = parseInt(video.field("height")).value_or(0);
    if (width == 0 && height == 0)
        return std::nullopt;
    // Comparing the longer and the shorter side makes portrait and landscape video come out alike.
    // One side reaching its bound is enough, so a wide 1920×800 picture is FHD although 800 alone
    // would just make HD.
    const qint64 longer = std::max(width, height);
    const qint64 shorter = std::min(width, height);
    if (longer >= 3776 || shorter >= 2096)
        return QStringLiteral("4K");
    if (longer >= 1888 || shorter >= 1048)
        return QStringLiteral("FHD");
    if (longer >= 1264 || shorter >= 704)
        return QStringLiteral("HD");
    return QStringLiteral("SD");
}

// A positive integer is taken as minutes; a text may be a clock or contain a number, as in "120
// min".
std::optional<qint64> parseRuntimeMinutes(const std::optional<Value> &value)
{
    if (!value)
        return std::nullopt;
    if (value->type() == simdjson::dom::element_type::INT64 && value->get_int64().value() > 0)
        return value->get_int64().value();
    const std::optional<QString> text = parseString(value);
    if (!text)
        return std::nullopt;
    if (const auto parts = clockParts(*text)) {
        // Begun minutes count in full: "1:30:20" gives 60 + 30 + 1 = 91. A clock of all zeros is
        // no runtime.
        const std::optional<qint64> minutes = weightedSum({(*parts)[0], (*parts)[1], (*parts)[2] > 0 ? 1 : 0}, {60, 1, 1});
        return minutes && *minutes >= 1 ? minutes : std::nullopt;
    }
    static const QRegularExpression digits(QStringLiteral("\\d{1,4}"));
    const QRegularExpressionMatch run = digits.match(*text);
    if (!run.hasMatch())
        return std::nullopt;
    const qint64 minutes = run.captured().toLongLong();
    return minutes > 0 ? std::optional<qint64>(minutes) : std::nullopt;
}

// Accepts a list, a text that itself holds a JSON list, or a plain text. From a list the first
// element with text is taken; a bracketed text that does not parse is returned as it is.
std::optional<QString> parseBackdropPath(const std::optional<Value> &value)
{
    if (!value)
        return std::nullopt;
    simdjson::dom::array list;
    if (value->get_array().get(list) == simdjson::SUCCESS)
        return firstNonEmptyText(list);
    const std::optional<QString> text = parseString(value);
    if (!text)
        return std::nullopt;
    if (text->startsWith(u'[') && text->endsWith(u']')) {
        // The decoded list belongs to this local parser, so its text has to be copied out before
        // the block ends.
        simdjson::dom::parser parser;
        const QByteArray bytes = text->toUtf8();
        simdjson::dom::element decoded;
        if (parser.parse(bytes.constData(), size_t(bytes.size())).get(decoded) == simdjson::SUCCESS
            && decoded.get_array().get(list) == simdjson::SUCCESS)
            return firstNonEmptyText(list).value_or(*text);
    }
    return text;
}

// Gives a compact JSON list such as ["Action","Drama"], and none instead of an empty list.
std::optional<QString> toGenresJson(const std::optional<Value> &value)
{
    const QStringList names = splitNames(value);
    if (names.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
}

std::optional<QString> toCastJson(const std::optional<Value> &value)
{
    const QStringList names = splitNames(value);
    if (names.isEmpty())
        return std::nullopt;
    // Written by hand: the key order name, character, profilePath is part of the stored form.
    QStringList members;
    // Names past the first ten are left out.
    for (const QString &name : names.mid(0, kMaxCastMembers)) {
        // The name is written as a one-element list and loses the outer brackets again, which
        // leaves a quoted string with quotes and backslashes escaped. Putting the bare name into
        // the template would break the JSON for a name that contains a quote.
        const QByteArray quoted = QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact);
        members << QStringLiteral("{\"name\":%1,\"character\":null,\"profilePath\":null}")
                       .arg(QString::fromUtf8(quoted.mid(1, quoted.size() - 2)));
    }
    return QLatin1Char('[') + members.join(u',') + QLatin1Char(']');
}

} // namespace XtreamValueRules
