#include "features/playlist/data/m3u/m3u_entry_parser.h"

#include "core/models/channel.h"
#include "core/utils/catchup_utils.h"
#include "core/utils/source_login_address.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/m3u/m3u_ascii_blocks.h"

#include <QHash>
#include <QUrl>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace {

constexpr QStringView kExtinfPrefix = u"#EXTINF:";
constexpr qint64 kInferredCatchupDays = 7;

// An attribute's value parses as a whole number of ASCII digits; a number too large fails the entry.
struct MalformedEntry {};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qint64 parseDigits(QStringView digits, bool negative)
{
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            throw MalformedEntry{};
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// A catch-up depth beyond any archive is taken as no attribute at all.
std::optional<qint64> withoutImpossibleDepth(std::optional<qint64> days)
{
    return days && *days > CatchupUtils::kMaxArchiveDays ? std::nullopt : days;
}

qsizetype digitRunEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && isAsciiDigit(text[from]))
        ++from;
    return from;
}

// The EXTINF attributes, each from its first occurrence that has the recognised value form.
struct ExtinfAttributes {
    QStringView tvgId;
    QStringView tvgLogo;
    QStringView groupTitle;
    QStringView catchup;
    QStringView catchupSource;
    std::optional<qint64> catchupDays;
    std::optional<qint64> timeshift;
    std::optional<qint64> duration;
};

bool nameBefore(QStringView line, qsizetype equalsAt, QStringView name)
{
    // The last letter first: it tells most names apart without a comparison.
    return equalsAt >= name.size() && line[equalsAt - 1] == name.back()
        && line.sliced(equalsAt - name.size(), name.size()) == name;
}

// name="value": the text up to the next double quote.
bool readQuoted(QStringView line, M3uLineMarks::QuoteCursor &quotes, qsizetype equalsAt, QStringView &value)
{
    if (equalsAt + 1 >= line.size() || line[equalsAt + 1] != u'"')
        return false;
    const qsizetype close = quotes.firstFrom(equalsAt + 2);
    if (close < 0)
        return false;
    value = line.sliced(equalsAt + 2, close - equalsAt - 2);
    return true;
}

// name=value with an optional opening quote; the value runs up to a double quote or white space.
bool readRun(QStringView line, qsizetype equalsAt, QStringView &value)
{
    const auto runFrom = [&](qsizetype start) {
        qsizetype end = start;
        while (end < line.size() && line[end] != u'"' && !TextSpaces::isPatternSpace(line[end].unicode()))
            ++end;
        return end;
    };
    qsizetype start = equalsAt + 1;
    if (start < line.size() && (line[start] == u'"' || line[start] == u'\'')) {
        const qsizetype end = runFrom(start + 1);
        if (end > start + 1) {
            value = line.sliced(start + 1, end - start - 1);
            return true;
        }
    }
    const qsizetype end = runFrom(start);
    if (end == start)
        return false;
    value = line.sliced(start, end - start);
    return true;
}

// name=digits with an optional opening quote.
bool readNumber(QStringView line, qsizetype equalsAt, std::optional<qint64> &value)
{
    qsizetype start = equalsAt + 1;
    if (start < line.size() && (line[start] == u'"' || line[start] == u'\''))
        ++start;
    const qsizetype end = digitRunEnd(line, start);
    if (end == start)
        return false;
    value = parseDigits(line.sliced(start, end - start), false);
    return true;
}

std::optional<qint64> readDuration(QStringView line)
{
    // Nearly every line starts with the prefix, which spares a substring search.
    const qsizetype first = line.startsWith(kExtinfPrefix) ? 0 : line.indexOf(kExtinfPrefix);
    for (qsizetype at = first; at >= 0; at = line.indexOf(kExtinfPrefix, at + 1)) {
        qsizetype start = at + kExtinfPrefix.size();
        const bool negative = start < line.size() && line[start] == u'-';
        if (negative)
            ++start;
        const qsizetype end = digitRunEnd(line, start);
        if (end > start)
            return parseDigits(line.sliced(start, end - start), negative);
    }
    return std::nullopt;
}

ExtinfAttributes readAttributes(QStringView line, const M3uLineMarks &marks)
{
    ExtinfAttributes found;
    bool tvgId = false, logo = false, group = false, catchup = false, source = false, days = false, shift = false;
    M3uLineMarks::QuoteCursor quotes(marks);
    for (const qsizetype at : marks.equalSigns()) {
        if (!tvgId && nameBefore(line, at, u"tvg-id"))
            tvgId = readQuoted(line, quotes, at, found.tvgId);
        else if (!logo && nameBefore(line, at, u"tvg-logo"))
            logo = readQuoted(line, quotes, at, found.tvgLogo);
        else if (!group && nameBefore(line, at, u"group-title"))
            group = readQuoted(line, quotes, at, found.groupTitle);
        else if (!catchup && nameBefore(line, at, u"catchup"))
            catchup = readRun(line, at, found.catchup);
        else if (!source && nameBefore(line, at, u"catchup-source"))
            source = readRun(line, at, found.catchupSource);
        else if (!days && nameBefore(line, at, u"catchup-days"))
            days = readNumber(line, at, found.catchupDays);
        else if (!shift && nameBefore(line, at, u"timeshift"))
            shift = readNumber(line, at, found.timeshift);
    }
    found.duration = readDuration(line);
    return found;
}

// How many path segments a URL line has as a URI reader sees it, and the last one.
struct PathTail {
    qsizetype segments = 0;
    QStringView last;
};

// None when the line is no URI.
std::optional<PathTail> pathTail(QStringView url)
{
    qsizetype pathStart = 0;
    const qsizetype colon = url.indexOf(u':');
    const qsizetype firstDelimiter = [&] {
        for (qsizetype i = 0; i < url.size(); ++i)
            if (url[i] == u'/' || url[i] == u'?' || url[i] == u'#')
                return i;
        return url.size();
    }();
    if (colon > 0 && colon < firstDelimiter) {
        for (qsizetype i = 0; i < colon; ++i) {
            const QChar c = url[i];
            const bool schemeChar = (c.isLetter() && c.unicode() < 0x80) || (i > 0 && (isAsciiDigit(c) || c == u'+' || c == u'-' || c == u'.'));
            if (!schemeChar)
                return std::nullopt;
        }
        pathStart = colon + 1;
    }
    if (url.sliced(pathStart).startsWith(u"//")) {
        // The user part ends at the last "@"; a bracket that closes an IPv6 host can only follow it.
        const qsizetype authorityStart = pathStart + 2;
        qsizetype hostStart = authorityStart;
        qsizetype lastBracket = -1;
        qsizetype authorityEnd = authorityStart;
        for (; authorityEnd < url.size(); ++authorityEnd) {
            const QChar c = url[authorityEnd];
            if (c == u'/' || c == u'?' || c == u'#')
                break;
            if (c == u'@')
                hostStart = authorityEnd + 1;
            else if (c == u']')
                lastBracket = authorityEnd;
        }
        const QStringView hostPort = url.sliced(hostStart, authorityEnd - hostStart);
        const qsizetype bracketClose = lastBracket >= hostStart ? lastBracket - hostStart : -1;
        if (hostPort.startsWith(u'[') && bracketClose < 0)
            return std::nullopt;
        const qsizetype portColon = hostPort.indexOf(u':', std::max<qsizetype>(bracketClose, 0));
        if (portColon >= 0)
            for (const QChar c : hostPort.sliced(portColon + 1))
                if (!isAsciiDigit(c))
                    return std::nullopt;
        pathStart = authorityEnd;
    }
    qsizetype pathEnd = pathStart;
    while (pathEnd < url.size() && url[pathEnd] != u'?' && url[pathEnd] != u'#')
        ++pathEnd;
    QStringView path = url.sliced(pathStart, pathEnd - pathStart);
    if (path.startsWith(u'/'))
        path = path.sliced(1);
    if (path.isEmpty())
        return PathTail{};
    PathTail tail{1, path};
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] == u'/') {
            ++tail.segments;
            tail.last = path.sliced(i + 1);
        }
    }
    return tail;
}

bool isAllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// Xtream URLs carry catch-up even when the playlist does not say so.
bool inferXtreamCatchup(QStringView urlLine, M3uXtreamInferenceStats &stats)
{
    const std::optional<PathTail> path = pathTail(urlLine);
    if (!path)
        return false;
    if (path->segments >= 3) {
        const QString decoded = path->last.contains(u'%') ? QUrl::fromPercentEncoding(path->last.toUtf8()) : QString();
        const QStringView last = decoded.isNull() ? path->last : QStringView(decoded);
        const qsizetype dot = last.indexOf(u'.');
        if (!isAllDigits(dot >= 0 ? last.first(dot) : last))
            return false;
        ++stats.path;
        return true;
    }
    if (urlLine.contains(u"get.php")) {
        ++stats.getPhp;
        return true;
    }
    if (urlLine.contains(u"/live/")) {
        ++stats.live;
        return true;
    }
    return false;
}

// The kind rules compare lower-cased texts; names and URLs are short, so they are lowered into a buffer
// on the stack.
class LowerCased {
public:
    explicit LowerCased(QStringView text)
    {
        m_text.resize(text.size());
        M3uAsciiBlocks::lowerInto(text, m_text.data());
    }
    QStringView view() const { return QStringView(m_text.constData(), m_text.size()); }

private:
    QVarLengthArray<char16_t, 256> m_text;
};

bool containsAny(QStringView text, std::initializer_list<QStringView> needles)
{
    for (const QStringView needle : needles)
        if (text.contains(needle))
            return true;
    return false;
}

bool endsWithAny(QStringView text, std::initializer_list<QStringView> suffixes)
{
    for (const QStringView suffix : suffixes)
        if (text.endsWith(suffix))
            return true;
    return false;
}

bool isBareNumericPath(QStringView url)
{
    if (containsAny(url, {u".mp4", u".mkv", u".avi"}))
        return false;
    qsizetype digitsStart = url.size();
    while (digitsStart > 0 && isAsciiDigit(url[digitsStart - 1]))
        --digitsStart;
    return digitsStart < url.size() && digitsStart > 0 && url[digitsStart - 1] == u'/';
}

bool holdsAt(QStringView text, qsizetype at, QStringView word)
{
    return text.size() - at >= word.size() && std::equal(word.begin(), word.end(), text.begin() + at);
}

// The path words that tell live from on demand ("/live/", "/movie/", ...), found in one pass over the
// slashes of a lower-cased URL instead of one search per word.
struct PathWords {
    bool live = false;
    bool onDemand = false;
};

PathWords pathWords(QStringView url)
{
    PathWords found;
    for (qsizetype at = 0; at < url.size(); ++at) {
        if (url[at] != u'/')
            continue;
        found.live = found.live || holdsAt(url, at, u"/live/") || holdsAt(url, at, u"/plays/");
        found.onDemand = found.onDemand || holdsAt(url, at, u"/movie/") || holdsAt(url, at, u"/series/")
            || holdsAt(url, at, u"/vod/");
    }
    return found;
}

// A duration of 0 or less says nothing: the URL, the group and the name tell live from on demand.
bool looksOnDemand(QStringView urlLine, QStringView group, QStringView name)
{
    const LowerCased lowerUrl(urlLine);
    const QStringView url = lowerUrl.view();
    if (url.endsWith(u".ts"))
        return false;
    const PathWords words = pathWords(url);
    if (words.live)
        return false;
    if (words.onDemand || endsWithAny(url, {u".mkv", u".mp4", u".avi", u".divx", u".mov", u".wmv"}))
        return true;
    if (isBareNumericPath(url))
        return false;
    return containsAny(LowerCased(group).view(), {u"vod", u"série", u"series"})
        || containsAny(LowerCased(name).view(), {u" s0", u"saison", u"season"});
}

// The first double quote from `from` on that an even number of backslashes precedes, or -1.
qsizetype unescapedQuote(QStringView line, M3uLineMarks::QuoteCursor &quotes, qsizetype from)
{
    for (qsizetype quote = quotes.firstFrom(from); quote >= 0; quote = quotes.firstFrom(quote + 1)) {
        qsizetype backslashes = 0;
        while (quote - backslashes > 0 && line[quote - backslashes - 1] == u'\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return quote;
    }
    return -1;
}

// The normal form of a group depends on its raw text alone, and a playlist has few groups spread over all
// of its blocks: each thread normalises a group once for all the blocks it builds.
class GroupMemo {
public:
    QStringView normalized(QStringView rawGroup)
    {
        // Entries of one group mostly follow each other.
        if (!m_previousGroup.isNull() && rawGroup == m_previousRawGroup)
            return m_previousGroup;
        const QString key = QString::fromRawData(rawGroup.data(), rawGroup.size());
        auto found = m_groups.constFind(key);
        if (found == m_groups.cend()) {
            if (m_groups.size() >= kMaxGroups)
                m_groups.clear();
            const QString raw = rawGroup.toString();
            found = m_groups.insert(raw, StringCleaner::normalizeGroup(raw, false));
        }
        m_previousRawGroup = found.key();
        m_previousGroup = found.value();
        return m_previousGroup;
    }

private:
    static constexpr qsizetype kMaxGroups = 1024;

    QString m_previousRawGroup;
    QString m_previousGroup;
    QHash<QString, QString> m_groups;
};

QStringView normalizedGroup(QStringView rawGroup)
{
    thread_local GroupMemo memo;
    return memo.normalized(rawGroup);
}

} // namespace

void M3uXtreamInferenceStats::add(const M3uXtreamInferenceStats &other)
{
    path += other.path;
    getPhp += other.getPhp;
    live += other.live;
}

QString M3uXtreamInferenceStats::toString() const
{
    return QStringLiteral("Xtream catchup inferred for %1 entries (path=%2, get.php=%3, live=%4)")
        .arg(path + getPhp + live)
        .arg(path)
        .arg(getPhp)
        .arg(live);
}

M3uEntryParser::M3uEntryParser(ChannelCleanRules rules, std::shared_ptr<const SourceLoginSet> logins)
    : m_rules(std::move(rules)), m_logins(std::move(logins))
{
}

qsizetype M3uEntryParser::findDisplayNameSeparator(QStringView line)
{
    return displayNameSeparator(line, M3uLineMarks(line));
}

qsizetype M3uEntryParser::displayNameSeparator(QStringView line, const M3uLineMarks &marks)
{
    // Jumps from quote to quote instead of walking every character: the attributes before the name are
    // most of the line.
    qsizetype comma = marks.commaFrom(0);
    qsizetype from = 0;
    M3uLineMarks::QuoteCursor quotes(marks);
    while (comma >= 0) {
        const qsizetype open = unescapedQuote(line, quotes, from);
        if (open < 0 || comma < open)
            return comma;
        const qsizetype close = unescapedQuote(line, quotes, open + 1);
        if (close < 0)
            return -1;
        from = close + 1;
        if (comma < from)
            comma = marks.commaFrom(from);
    }
    return -1;
}

bool M3uEntryParser::parse(QStringView extinf, QStringView urlLine, M3uXtreamInferenceStats &stats,
                           M3uEntryFields &fields)
{
    try {
        const M3uLineMarks marks(extinf);
        const ExtinfAttributes attributes = readAttributes(extinf, marks);

        const qsizetype separator = displayNameSeparator(extinf, marks);
        QStringView rawName = separator < 0 ? QStringView() : TextSpaces::trimmedView(extinf.sliced(separator + 1));
        // The raw name is read in place: the line outlives the fields, and cleaning copies a name only
        // where it changes it.
        const QString rawNameText = rawName.isEmpty() ? QStringLiteral("Unknown")
                                                      : QString::fromRawData(rawName.data(), rawName.size());
        StringCleaner::RepairedChannelName repairedName = StringCleaner::repairAndCleanChannelName(rawNameText, m_rules);
        fields.ownedOriginalName = std::move(repairedName.repaired);
        fields.ownedName = std::move(repairedName.title);
        // A name may clean down to nothing, but it stays a present text.
        fields.originalName = fields.ownedOriginalName.isNull() ? QStringView(u"") : fields.ownedOriginalName;
        fields.name = fields.ownedName == fields.ownedOriginalName ? fields.originalName
            : fields.ownedName.isNull()                            ? QStringView(u"")
                                                                   : QStringView(fields.ownedName);
        fields.group = normalizedGroup(attributes.groupTitle);

        fields.catchupType = attributes.catchup;
        fields.catchupSource = attributes.catchupSource;
        const std::optional<qint64> catchupDays = withoutImpossibleDepth(attributes.catchupDays);
        fields.catchupDays = catchupDays ? catchupDays : withoutImpossibleDepth(attributes.timeshift);
        const bool announcesCatchup = !attributes.catchup.isNull() || !attributes.catchupSource.isNull();
        if (!announcesCatchup && fields.catchupDays.value_or(0) == 0 && inferXtreamCatchup(urlLine, stats)) {
            fields.catchupType = u"xc";
            fields.catchupDays = kInferredCatchupDays;
        }

        const qint64 duration = attributes.duration.value_or(Channel::kLiveDuration);
        if (duration >= 1)
            fields.duration = duration;
        else
            fields.duration = looksOnDemand(urlLine, fields.group, fields.name) ? 0 : Channel::kLiveDuration;

        if (StringCleaner::isDecorativeSeparator(fields.ownedName))
            return false;
        fields.logo = attributes.tvgLogo.isEmpty() ? QStringView() : attributes.tvgLogo;
        fields.tvgId = attributes.tvgId.isEmpty() ? QStringView() : attributes.tvgId;
        if (M3uAsciiBlocks::containsPatternSpace(urlLine)) {
            fields.ownedStreamUrl = StringCleaner::cleanUrl(urlLine.toString());
            fields.streamUrl = fields.ownedStreamUrl;
        } else {
            fields.streamUrl = urlLine;
        }
        if (m_logins->mayHoldPassword(fields.streamUrl)) {
            fields.ownedStreamUrl = SourceLoginAddress::withoutLogins(fields.streamUrl.toString(), *m_logins);
            fields.streamUrl = fields.ownedStreamUrl;
        }
        if (m_logins->mayHoldPassword(fields.catchupSource)) {
            fields.ownedCatchupSource = SourceLoginAddress::withoutLogins(fields.catchupSource.toString(), *m_logins);
            fields.catchupSource = fields.ownedCatchupSource;
        }
        return true;
    } catch (const MalformedEntry &) {
        return false;
    }
}
