/*
 * Turns an XMLTV date-time into UTC milliseconds with plain integer arithmetic. The fixed form is
 * tried first and the tolerant reader takes whatever does not have that shape. Both only split the
 * text into Fields; instantMsOf alone checks the ranges and applies the offset, so the two paths
 * cannot disagree about which dates exist. A QDateTime is built only in parseXmltvDate, from the
 * finished instant.
 */
#include "features/epg/domain/xmltv_date.h"

namespace {

constexpr std::size_t kDigitsLength = 14;
constexpr std::size_t kOffsetLength = 5;
constexpr int kMaxOffsetHours = 23;
constexpr int kMaxMinute = 59;
constexpr int kMaxHour = 23;
constexpr int kMaxSecond = 59;
constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kSecondsPerDay = 86400;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isOffset(std::string_view text)
{
    return text.size() == kOffsetLength && (text[0] == '+' || text[0] == '-') && isDigit(text[1]) && isDigit(text[2])
        && isDigit(text[3]) && isDigit(text[4]);
}

std::optional<int> number(std::string_view digits)
{
    // There is no overflow check: callers pass two or four characters. Empty input would give 0.
    int value = 0;
    for (const char c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the table.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given proleptic Gregorian date.
qint64 daysFromCivil(int year, int month, int day)
{
    // January and February count as the end of the previous year, so that a leap day is the last
    // day of its year and shifts no later month.
    const qint64 y = month <= 2 ? year - 1 : year;
    // Division truncates toward zero, so negative years are moved down first: y = -1 gives -400 /
    // 400 = era -1, and yearOfEra becomes 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yearOfEra = y - era * 400;
    // Months are numbered from March = 0, and the fraction gives the days before each: April (153
    // + 2) / 5 = 31, May (306 + 2) / 5 = 61.
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to
    // 1970-01-01. For 1970-01-01 itself the era is 4 and dayOfEra 135080, so 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// A date-time read into its parts; the offset east of UTC as its sign, hours and minutes (none: zero).
struct Fields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offsetSign = 0;
    int offsetHours = 0;
    int offsetMinutes = 0;
};

std::optional<qint64> instantMsOf(const Fields &f)
{
    // The month is tested before daysInMonth uses it. The time and offset parts need no lower
    // bound, since they are read from digits alone. A second of 60 is refused.
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > daysInMonth(f.year, f.month) || f.hour > kMaxHour
        || f.minute > kMaxMinute || f.second > kMaxSecond || f.offsetHours > kMaxOffsetHours
        || f.offsetMinutes > kMaxMinute)
        return std::nullopt;
    qint64 seconds = daysFromCivil(f.year, f.month, f.day) * kSecondsPerDay
        + (qint64(f.hour) * kSecondsPerMinute + f.minute) * kSecondsPerMinute + f.second;
    // A zone east of UTC is ahead of it, so its offset is subtracted: 00:30 at +0100 is 23:30 UTC
    // the day before. A sign of 0 leaves the time as UTC.
    seconds -= f.offsetSign * (qint64(f.offsetHours) * kSecondsPerMinute + f.offsetMinutes) * kSecondsPerMinute;
    return seconds * kMsPerSecond;
}

int twoDigits(const char *at)
{
    return (at[0] - '0') * 10 + (at[1] - '0');
}

// "YYYYMMDDhhmmss +hhmm", as nearly every guide writes its times: read without searching or trimming.
std::optional<Fields> fixedFormFields(std::string_view text)
{
    constexpr std::size_t kFixedLength = kDigitsLength + 1 + kOffsetLength;
    if (text.size() != kFixedLength || text[kDigitsLength] != ' ' || !isOffset(text.substr(kDigitsLength + 1)))
        return std::nullopt;
    // twoDigits checks nothing, so all fourteen characters must be known to be digits before it
    // reads them.
    for (std::size_t i = 0; i < kDigitsLength; ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
    }
    const char *d = text.data();
    const char *o = d + kDigitsLength + 1;
    return Fields{twoDigits(d) * 100 + twoDigits(d + 2), twoDigits(d + 4), twoDigits(d + 6), twoDigits(d + 8),
                  twoDigits(d + 10), twoDigits(d + 12), o[0] == '+' ? 1 : -1, twoDigits(o + 1), twoDigits(o + 3)};
}

std::optional<Fields> generalFields(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return std::nullopt;
    std::string_view date = text;
    std::string_view offset;
    if (const std::size_t space = text.find(' '); space != std::string_view::npos) {
        date = text.substr(0, space);
        const std::string_view rest = trimmed(text.substr(space + 1));
        // Only the first word after the date is taken as the offset; anything behind it is
        // ignored.
        offset = rest.substr(0, rest.find(' '));
    } else if (text.size() > kDigitsLength && isOffset(text.substr(kDigitsLength))) {
        date = text.substr(0, kDigitsLength);
        offset = text.substr(kDigitsLength);
    }
    // An offset glued to the digits was split off above only if it was well formed; any other
    // glued suffix makes the date too long and the whole text is refused.
    if (date.size() != kDigitsLength)
        return std::nullopt;
    const auto year = number(date.substr(0, 4));
    const auto month = number(date.substr(4, 2));
    const auto day = number(date.substr(6, 2));
    const auto hour = number(date.substr(8, 2));
    const auto minute = number(date.substr(10, 2));
    const auto second = number(date.substr(12, 2));
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    Fields fields{*year, *month, *day, *hour, *minute, *second};
    // A separate word that is no offset is not an error: the fields keep sign 0 and the time
    // counts as UTC.
    if (isOffset(offset)) {
        fields.offsetSign = offset[0] == '+' ? 1 : -1;
        fields.offsetHours = *number(offset.substr(1, 2));
        fields.offsetMinutes = *number(offset.substr(3, 2));
    }
    return fields;
}

} // namespace

std::optional<qint64> parseXmltvInstantMs(std::string_view text)
{
    // A text in the fixed form is settled here even when a part is out of range, since the general
    // reader would find the same fields.
    if (const std::optional<Fields> fields = fixedFormFields(text))
        return instantMsOf(*fields);
    return parseXmltvInstantMsGenerally(text);
}

std::optional<qint64> parseXmltvInstantMsGenerally(std::string_view text)
{
    const std::optional<Fields> fields = generalFields(text);
    return fields ? instantMsOf(*fields) : std::nullopt;
}

std::optional<QDateTime> parseXmltvDate(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The view points into bytes, which therefore has to be a named variable that lives through
    // the call.
    const std::optional<qint64> ms = parseXmltvInstantMs(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
}
