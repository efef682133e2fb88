#include "core/services/sensitive_data_redactor.h"

#include "core/services/credential_key_starts.h"
#include "core/services/local_path_starts.h"
#include "core/services/schemeless_address_starts.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>
#include <functional>

namespace {
const QString kRedacted = QStringLiteral("<redacted>");
const QString kLocalFile = QStringLiteral("<local-file>");
const QString kLocalPath = QStringLiteral("<local-path>");
const QString kMask = QStringLiteral("\u2022\u2022\u2022");
const std::array<QLatin1String, 4> kXtreamKinds{QLatin1String("live"), QLatin1String("movie"), QLatin1String("series"),
                                               QLatin1String("timeshift")};

// Compiled at once, so that threads printing through Qt's message handler only ever match.
QRegularExpression compiled(const QString &pattern,
                            QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    QRegularExpression expression(pattern, options);
    expression.optimize();
    return expression;
}

// JavaScript's \s: ASCII and Unicode white space, which PCRE's \s does not cover without UCP.
#define ORVIK_WS                                                                                                       \
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}"

// The blanks within a line.
#define ORVIK_LINE_WS "\\t\\x{0B}\\f \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}"

// What ends an address: blanks, but not the no-break spaces and quotes a password may hold.
#define ORVIK_URL_END "\\t\\n\\x{0B}\\f\\r \\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{205F}\\x{3000}<>"

// The names under which credentials are written, also after a percent-encoded character and with a
// prefix of their own (new_password, auth_token, id_token, session_token), the longer names also joined
// to it or in camel case (mypassword, authToken, userPassword; matching ignores case). A name read over its
// run of letters, digits, "_" and "-" is not sought after a letter or digit and a "-", which the run's
// start covers: sought from each word of a run, a long one (a token, a line of dashes) was read again to
// its end from each of its words.
#define ORVIK_CREDENTIAL_KEY                                                                                           \
    "(?:(?:\\b(?<![a-z0-9]-)|(?<=%[0-9a-f]{2}))(?:(?:[a-z0-9]++[_-])*+(?:password|passwd|pwd|pass|passphrase|token|secret)" \
    "|[a-z0-9_][a-z0-9_-]*+(?<=password|passwd|passphrase|token|secret))"                                              \
    "|(?:\\b|(?<=%[0-9a-f]{2}))(?:username|access[_-]?token|refresh[_-]?token|api[_-]?key|client[_-]?secret|pin|parental[_-]?pin))\\b"
// How a key is written in quotes: plainly, escaped inside a JSON text, or as HTML entities.
#define ORVIK_HTML_QUOTE "(?:&quot;|&#0*3[49];|&apos;)"
#define ORVIK_KEY_QUOTE "(?:\\\\?[\"']|" ORVIK_HTML_QUOTE ")?"
#define ORVIK_SEPARATOR "(?:[:=]|%3[ad])"
// A value that is already redacted whole: the marker and then the end of the value.
#define ORVIK_ALREADY_REDACTED "[\"']?<redacted>(?:[" ORVIK_WS ",;&<\"'\\}\\]]|$)"
// A credential name followed by its separator: never the value of something else.
#define ORVIK_CREDENTIAL_AHEAD "(?!" ORVIK_KEY_QUOTE ORVIK_CREDENTIAL_KEY ORVIK_KEY_QUOTE "[" ORVIK_WS "]*" ORVIK_SEPARATOR ")"

// A header name followed by its separator: never the value of another header.
#define ORVIK_HEADER_AHEAD "(?!(?:(?:proxy-)?authorization|(?:set-)?cookie)[\"']?[" ORVIK_WS "]*[:=])"

// A user information part whose password holds blanks ("bob:Zq7 Zq7@host"): it runs to its last "@",
// never past the end of the line nor into the path.
#define ORVIK_SPACED_USER_INFO(QUOTE) "(?:[^" ORVIK_URL_END "/?#@:" QUOTE "]*+:[^\\r\\n/?#" QUOTE "]*@)?"

// Any scheme: a quoted address ends at its closing quote, an unquoted one at the next blank.
const QRegularExpression &embeddedUrlPattern()
{
    static const QRegularExpression pattern =
        compiled(QStringLiteral("(?<=\")[a-z][a-z0-9+.-]{1,15}://" ORVIK_SPACED_USER_INFO("\"") "[^" ORVIK_URL_END "\"]+"
                                "|(?<=')[a-z][a-z0-9+.-]{1,15}://" ORVIK_SPACED_USER_INFO("'") "[^" ORVIK_URL_END "']+"
                                "|(?<![a-z0-9+.\"'-])[a-z][a-z0-9+.-]{1,15}://" ORVIK_SPACED_USER_INFO("") "[^" ORVIK_URL_END "]+"),
                 QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

#undef ORVIK_SPACED_USER_INFO

// An address written without its scheme ("portal.tv:8080/live/u/p/1.ts", "//portal.tv/...", "h:8080/u/p/1"):
// user information perhaps, a host with a dot, an IPv4 address or a port, then a path. The user
// information is sought at every word of a text, so its parts are bounded: a long run without a colon or
// an "@" is not read again from each of its words. Matched only where it is tried.
const QRegularExpression &schemelessUrlAtStartPattern()
{
    static const QRegularExpression pattern = compiled(
        QStringLiteral("\\G(?<![\\w.@/:%\\\\-])(//)?(?:[^" ORVIK_URL_END "/?#@:\"']{1,256}+:[^" ORVIK_URL_END "/?#@\"']{0,256}+@)?"
                       "(?:(?<=//)[a-z0-9.-]+(?::\\d{1,5})?|(?:[a-z0-9-]++\\.)++[a-z]{2,}+(?::\\d{1,5})?"
                       "|\\d{1,3}(?:\\.\\d{1,3}){3}(?::\\d{1,5})?|[0-9-]*+[a-z][a-z0-9-]*+:\\d{1,5})/[^" ORVIK_URL_END "\"']*"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Header credentials other than a bearer token: the scheme stays, what follows it goes.
const QRegularExpression &authorizationPattern()
{
    static const QRegularExpression pattern =
        compiled(QStringLiteral("\\b((?:proxy-)?authorization[\"']?[" ORVIK_WS "]*[:=][" ORVIK_WS "]*[\"']?)"
                                "(basic|digest|negotiate|ntlm)[" ORVIK_WS "]++(?!" ORVIK_ALREADY_REDACTED ")" ORVIK_CREDENTIAL_AHEAD
                                ORVIK_HEADER_AHEAD "[^" ORVIK_WS ",;\"']+"),
                 QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A cookie header holds sessions: its whole value goes.
const QRegularExpression &cookiePattern()
{
    static const QRegularExpression pattern =
        compiled(QStringLiteral("\\b((?:set-)?cookie[\"']?[" ORVIK_WS "]*+[:=][" ORVIK_WS "]*+)(?!" ORVIK_ALREADY_REDACTED ")"
                                "(\"[^\"\\r\\n]*\"(?![\\w\"'])|'[^'\\r\\n]*'(?![\\w\"'])|[^\\r\\n]+)"),
                 QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Absolute paths that start a token: POSIX ones with at least two segments (/home/user/...), Windows
// drive paths with either slash (C:\Users\..., C:/Users/...) and UNC shares (\\server\share). The
// segments are read possessively, so a path of many segments needs no matcher stack per segment. Matched
// only where it is tried.
const QRegularExpression &localPathAtStartPattern()
{
    static const QRegularExpression pattern = compiled(QStringLiteral(
        "\\G(?:(?<![\\w.:/~\\\\-])/[^" ORVIK_WS "/<>\"'|*?,;()\\[\\]{}]++(?:/[^" ORVIK_WS "/<>\"'|*?,;()\\[\\]{}]*+)++"
        "|(?<![\\w])[A-Za-z]:[\\\\/][^" ORVIK_WS "<>\"'|*?,;]*"
        "|(?<![\\w\\\\])\\\\\\\\[^" ORVIK_WS "\\\\<>\"'|*?,;]+\\\\[^" ORVIK_WS "<>\"'|*?,;]*)"));
    return pattern;
}

const QRegularExpression &bearerTokenPattern()
{
    static const QRegularExpression pattern =
        compiled(QStringLiteral("\\bBearer[" ORVIK_WS "]+" ORVIK_CREDENTIAL_AHEAD "[^" ORVIK_WS ",;]+"),
                 QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// key, separator, value; the key and the value may be quoted, as in JSON ("password": "x"). A value
// that is already "<redacted>" is left alone, so that redacted query strings keep their keys. Quoted
// values are read by possessive runs: an alternation repeated per character would need matcher stack
// for every character and fail on long values. A closing quote must end the value: one that opens the
// next quoted key ("a {"password":"x"}) is not the end of an unbalanced value. An unbalanced value runs
// over its blanks to the end of the line, stopping only before a word that holds the next credential
// key, so that key is still found. Nor is the next key the value of an empty one ("password= token: x"),
// or the token of a "Bearer".

const QString &namedCredentialSource()
{
    static const QString source = QStringLiteral("(" ORVIK_KEY_QUOTE ")(" ORVIK_CREDENTIAL_KEY ")\\1([" ORVIK_WS "]*" ORVIK_SEPARATOR "[" ORVIK_WS "]*)"
                       "(?!" ORVIK_ALREADY_REDACTED ")" ORVIK_CREDENTIAL_AHEAD
                       "(\"[^\"\\\\]*+(?:\\\\.[^\"\\\\]*+)*+\"(?![\\w\"'])|"
                       "'[^'\\\\]*+(?:\\\\.[^'\\\\]*+)*+'(?![\\w\"'])|"
                       "\\\\\"(?:[^\\\\]|\\\\(?!\"))*+\\\\\"|"
                       ORVIK_HTML_QUOTE "(?:(?!" ORVIK_HTML_QUOTE ")[^\\r\\n])*+" ORVIK_HTML_QUOTE "|"
                       "(?:\\\\?[\"']|" ORVIK_HTML_QUOTE ")[^" ORVIK_WS "]*+(?:[" ORVIK_LINE_WS "]++(?![^" ORVIK_WS "]*?"
                       ORVIK_KEY_QUOTE ORVIK_CREDENTIAL_KEY ORVIK_KEY_QUOTE "[" ORVIK_WS "]*" ORVIK_SEPARATOR ")[^" ORVIK_WS "]++)*+|"
                       "[^" ORVIK_WS ",;\\}\\]]+)");
    return source;
}

// Matched only where it is tried: "\\G" keeps the compiled matcher, which a match anchored by its options
// would leave for a slow one.
const QRegularExpression &namedCredentialAtStartPattern()
{
    static const QRegularExpression pattern =
        compiled(QStringLiteral("\\G(?:") + namedCredentialSource() + u')', QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// An XML element named as a credential, with its text: <password>x</password>, <authToken a="1">x</authToken>;
// matched only where it is tried.
const QRegularExpression &credentialElementAtStartPattern()
{
    static const QRegularExpression pattern =
        compiled(QStringLiteral("\\G(<" ORVIK_CREDENTIAL_KEY "(?:[" ORVIK_WS "][^<>]*+)?>)[^<]++"),
                 QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// "^\\.[a-z0-9]{1,8}$", ignoring case.
bool isSafeExtension(QStringView extension)
{
    constexpr qsizetype kMaxLetters = 8;
    if (extension.size() < 2 || extension.size() > kMaxLetters + 1 || extension.front() != u'.')
        return false;
    return std::all_of(extension.begin() + 1, extension.end(), [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber());
    });
}

const QRegularExpression &tokenSegmentPattern()
{
    static const QRegularExpression pattern = compiled(QStringLiteral("^[A-Za-z0-9_~-]{16,}$"));
    return pattern;
}

const QRegularExpression &digitPattern()
{
    static const QRegularExpression pattern = compiled(QStringLiteral("[0-9]"));
    return pattern;
}

// A key of a query or a fragment, whole, named as a credential.
const QRegularExpression &credentialParameterKeyPattern()
{
    static const QRegularExpression pattern =
        compiled(QStringLiteral("\\A" ORVIK_CREDENTIAL_KEY "\\z"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}


// What ends an address on its line, as the patterns' ORVIK_URL_END says it.
const QString &addressEndCharacters()
{
    static const QString characters = [] {
        QString text = QStringLiteral("\t\n\x0B\f\r \u1680\u2028\u2029\u205F\u3000<>");
        for (char16_t c = u'\u2000'; c <= u'\u200A'; ++c)
            text += QChar(c);
        return text;
    }();
    return characters;
}

// A blank within a line, as the patterns' ORVIK_LINE_WS says it.
bool isLineBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\t' || u == u'\x0B' || u == u'\f' || u == u' ' || u == u'\u00A0' || u == u'\u1680'
        || (u >= u'\u2000' && u <= u'\u200A') || u == u'\u202F' || u == u'\u205F' || u == u'\u3000' || u == u'\uFEFF';
}

#undef ORVIK_ALREADY_REDACTED
#undef ORVIK_HEADER_AHEAD
#undef ORVIK_CREDENTIAL_AHEAD
#undef ORVIK_SEPARATOR
#undef ORVIK_KEY_QUOTE
#undef ORVIK_HTML_QUOTE
#undef ORVIK_CREDENTIAL_KEY
#undef ORVIK_URL_END
#undef ORVIK_LINE_WS
#undef ORVIK_WS

// A match that ended in an error of the matcher (out of stack on a hostile text, for example).
struct MatcherFailure {};

// Where a match ends: where its pattern did, unless the caller reads further.
struct PatternEnd {
    qsizetype operator()(const QRegularExpressionMatch &match, const QString &) const { return match.capturedEnd(); }
};

// The texts matched here are checked for valid UTF-16 once (isValidUtf16), so a match needs no check of
// the text from its offset to the end, which made a line of many matches quadratic.
constexpr auto kValidText = QRegularExpression::DontCheckSubjectStringMatchOption;

// No half of a surrogate pair stands alone: what the matcher would refuse.
bool isValidUtf16(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

// A text a pattern's every match stands near: it starts at most `reach` characters before it.
struct Anchor {
    QLatin1String needle;
    qsizetype reach;
};

// The first match of a pattern at or after a position, or none; throws MatcherFailure when matching
// fails. Given an anchor, matching starts near each anchor only, and ends with the last one. Given the
// places where a match may start, a pattern that matches only where it starts is tried at those only.
class MatchSeeker {
public:
    MatchSeeker(const QString &text, const QRegularExpression &pattern, std::optional<Anchor> anchor = std::nullopt)
        : m_text(text)
        , m_pattern(pattern)
        , m_anchor(anchor)
    {
    }

    MatchSeeker(const QString &text, const QRegularExpression &pattern, std::function<qsizetype(qsizetype)> nextStart)
        : m_text(text)
        , m_pattern(pattern)
        , m_nextStart(std::move(nextStart))
    {
    }

    std::optional<QRegularExpressionMatch> operator()(qsizetype from) const
    {
        if (m_nextStart) {
            for (qsizetype start = m_nextStart(from); start >= 0; start = m_nextStart(start + 1)) {
                QRegularExpressionMatch match = matchFrom(start);
                if (match.hasMatch())
                    return match;
            }
            return std::nullopt;
        }
        qsizetype start = from;
        if (m_anchor) {
            const qsizetype at = m_text.indexOf(m_anchor->needle, from);
            if (at < 0)
                return std::nullopt;
            start = std::max(from, at - m_anchor->reach);
        }
        QRegularExpressionMatch match = matchFrom(start);
        if (!match.hasMatch())
            return std::nullopt;
        return match;
    }

private:
    QRegularExpressionMatch matchFrom(qsizetype start) const
    {
        QRegularExpressionMatch match = m_pattern.match(m_text, start, QRegularExpression::NormalMatch, kValidText);
        if (!match.isValid())
            throw MatcherFailure{};
        return match;
    }

    const QString &m_text;
    const QRegularExpression &m_pattern;
    std::optional<Anchor> m_anchor;
    std::function<qsizetype(qsizetype)> m_nextStart;
};

// Every match that `seek` finds replaced by `replace(match, text)`, the text up to `endOf(match, text)`
// with it. Matching failures go through, so a text is never passed on half redacted.
template <typename Replace, typename End = PatternEnd>
QString replaceMatches(const QString &text, const MatchSeeker &seek, Replace replace, End endOf = {})
{
    QString result;
    qsizetype last = 0;
    for (qsizetype from = 0; from <= text.size();) {
        const std::optional<QRegularExpressionMatch> match = seek(from);
        if (!match)
            break;
        if (result.isNull())
            result.reserve(text.size());
        result += QStringView(text).mid(last, match->capturedStart() - last);
        result += replace(*match, text);
        last = endOf(*match, text);
        from = std::max(last, match->capturedStart() + 1);
    }
    if (result.isNull())
        return text;
    result += QStringView(text).mid(last);
    return result;
}

template <typename Replace, typename End = PatternEnd>
QString replaceMatches(const QString &text, const QRegularExpression &pattern, Replace replace, End endOf = {},
                       std::optional<Anchor> anchor = std::nullopt)
{
    return replaceMatches(text, MatchSeeker(text, pattern, anchor), replace, endOf);
}

QString replaceMatches(const QString &text, const QRegularExpression &pattern, const QString &replacement)
{
    return replaceMatches(text, pattern, [&replacement](const QRegularExpressionMatch &, const QString &) {
        return replacement;
    });
}

// scheme://host[:port]/<redacted>[.ext][?key=<redacted>&...]
QString redactedAddress(QStringView url);

// The address without its user information ("bob:secret@").
QString withoutUserInfo(const QString &url)
{
    const qsizetype authority = url.indexOf(QLatin1String("://")) + 3;
    qsizetype end = authority;
    while (end < url.size() && url[end] != u'/' && url[end] != u'?' && url[end] != u'#')
        ++end;
    const qsizetype at = url.lastIndexOf(u'@', end - 1);
    return at >= authority ? url.left(authority) + url.mid(at + 1) : url;
}

bool isXtreamKindSegment(QStringView segment)
{
    constexpr qsizetype kShortest = 4;
    constexpr qsizetype kLongest = 9;
    if (segment.size() < kShortest || segment.size() > kLongest)
        return false;
    return std::any_of(kXtreamKinds.begin(), kXtreamKinds.end(),
                       [segment](QLatin1String kind) { return segment.compare(kind, Qt::CaseInsensitive) == 0; });
}

// A path that ends in the user name or the password of an Xtream address ("/live/bob/pass"): its kind is
// the last segment but one or but two.
bool endsInXtreamCredential(QStringView path)
{
    qsizetype end = path.size();
    for (int segments = 0; segments < 3; ++segments) {
        const qsizetype slash = end > 0 ? path.lastIndexOf(u'/', end - 1) : -1;
        if (slash < 0)
            return false;
        if (segments > 0 && isXtreamKindSegment(path.sliced(slash + 1, end - slash - 1)))
            return true;
        end = slash;
    }
    return false;
}

// The credential an address breaks off in: the value of a parameter of its query or fragment
// ("?password=a", "#token=a"), which the next "&" or "#" ends, or a segment of its Xtream path
// ("/live/bob/a"), which the next "/" ends.
enum class OpenCredential { None, Parameter, PathSegment };

// Whether keys of queries and fragments name credentials, each key read by its pattern once for a text:
// the addresses of a line mostly share their keys.
class CredentialParameterKeys {
public:
    bool isCredential(QStringView key)
    {
        if (const auto known = m_verdicts.constFind(key); known != m_verdicts.cend())
            return *known;
        const QRegularExpressionMatch match = credentialParameterKeyPattern().match(key, 0, QRegularExpression::NormalMatch, kValidText);
        if (!match.isValid())
            throw MatcherFailure{};
        m_verdicts.insert(key, match.hasMatch());
        return match.hasMatch();
    }

private:
    QHash<QStringView, bool> m_verdicts;
};

// Whether the last parameter of an address's query or fragment is a credential whose value is not yet
// redacted. A value runs to the next "&" or "#"; a "?" inside the last one opens a key of its own.
bool endsInParameterCredential(QStringView tail, CredentialParameterKeys &keys)
{
    qsizetype last = tail.size();
    while (last > 0 && tail[last - 1] != u'&' && tail[last - 1] != u'#')
        --last;
    qsizetype separator = -1;
    for (qsizetype at = std::max<qsizetype>(last - 1, 0); at < tail.size(); ++at) {
        const QChar c = tail[at];
        if (c == u'?' || c == u'&' || c == u'#') {
            separator = at;
        } else if (c == u'=' && separator >= 0) {
            if (!tail.sliced(at + 1).startsWith(kRedacted, Qt::CaseInsensitive)
                && keys.isCredential(tail.sliced(separator + 1, at - separator - 1)))
                return true;
            separator = -1;
        }
    }
    return false;
}

OpenCredential openCredentialOf(QStringView address, CredentialParameterKeys &keys)
{
    const qsizetype scheme = address.indexOf(QLatin1String("//"));
    const qsizetype path = address.indexOf(u'/', scheme < 0 ? 0 : scheme + 2);
    if (path < 0)
        return OpenCredential::None;
    const QStringView tail = address.sliced(path);
    if (endsInParameterCredential(tail, keys))
        return OpenCredential::Parameter;
    const bool queried = tail.contains(u'?');
    const bool fragmented = tail.contains(u'#');
    if (!queried && !fragmented && endsInXtreamCredential(tail))
        return OpenCredential::PathSegment;
    return OpenCredential::None;
}

// The first of some characters at or after a position, for positions that only grow as the matches of a
// text go on: each stretch of the text is read once for each set of characters, however many addresses
// ask, where a search from each address to the end of a line of many made the line quadratic.
class ForwardStops {
public:
    explicit ForwardStops(const QString &text)
        : m_text(text)
    {
    }

    // The position of the first of `stops` at or after `from`, or the text's size; `set` names the set
    // for as long as the text is read.
    qsizetype next(int set, qsizetype from, QStringView stops)
    {
        Scan &scan = m_scans[set];
        if (scan.found < 0 || from < scan.from || from > scan.found) {
            scan.from = from;
            const auto isStop = [stops](QChar c) { return std::find(stops.begin(), stops.end(), c) != stops.end(); };
            scan.found = std::find_if(m_text.begin() + from, m_text.end(), isStop) - m_text.begin();
        }
        return scan.found;
    }

private:
    struct Scan {
        qsizetype from = -1;
        qsizetype found = -1;
    };
    const QString &m_text;
    std::array<Scan, 9> m_scans;
};

// The "&" or "#" that ends a parameter's value and opens the next parameter or the fragment, joined to the
// words around it ("Zq7&type=m3u"), or after a blank to a key and its "=" ("Zq7 &type=m3u"): one standing
// free ("failed & retrying", "code #5") is ordinary text.
bool isJoinedParameterDelimiter(const QString &text, qsizetype at)
{
    if ((text[at] != u'&' && text[at] != u'#') || (at + 1 < text.size() && isLineBlank(text[at + 1])))
        return false;
    if (!isLineBlank(text[at - 1]))
        return true;
    qsizetype keyEnd = at + 1;
    while (keyEnd < text.size() && !isLineBlank(text[keyEnd]) && text[keyEnd] != u'=' && text[keyEnd] != u'&'
           && text[keyEnd] != u'#' && text[keyEnd] != u'?')
        ++keyEnd;
    return keyEnd > at + 1 && keyEnd < text.size() && text[keyEnd] == u'=';
}

// Whether the parameter a spaced credential would run to, from its delimiter to `end`, ends on a key and
// its separator whose value stands past the blank ("a b#Cookie: sid=…", "a b&token= …"): the key then
// stays out of the address, where its value is found beside it.
bool endsOnKeyOfValueBeyond(const QString &text, qsizetype delimiter, qsizetype end, CredentialParameterKeys &keys)
{
    const auto isSeparator = [](QChar c) { return c == u':' || c == u'='; };
    qsizetype after = end;
    while (after < text.size() && isLineBlank(text[after]))
        ++after;
    qsizetype keyEnd = -1;
    if (after < text.size() && isSeparator(text[after]))
        keyEnd = end;
    else if (end > delimiter + 1 && isSeparator(text[end - 1]))
        keyEnd = end - 1;
    else if (end > delimiter + 3 && (QStringView(text).sliced(end - 3, 3).compare(u"%3a", Qt::CaseInsensitive) == 0
                                     || QStringView(text).sliced(end - 3, 3).compare(u"%3d", Qt::CaseInsensitive) == 0))
        keyEnd = end - 3;
    if (keyEnd < 0)
        return false;
    qsizetype keyStart = keyEnd;
    while (keyStart > delimiter + 1 && text[keyStart - 1] != u'?' && text[keyStart - 1] != u'&' && text[keyStart - 1] != u'#')
        --keyStart;
    const QStringView key = QStringView(text).sliced(keyStart, keyEnd - keyStart);
    static const QRegularExpression headerName =
        compiled(QStringLiteral("\\A(?:(?:proxy-)?authorization|(?:set-)?cookie)\\z"), QRegularExpression::CaseInsensitiveOption);
    return !key.isEmpty() && (keys.isCredential(key) || headerName.match(key).hasMatch());
}

// An address stops at a blank, but a user name or password that holds blanks does not end there: where
// the address breaks off inside a credential of its query or fragment ("&password=Zq7 Zq7&action=x",
// "#token=Zq7 Zq7&type=m3u") or of its Xtream path ("/live/bob/Zq7 Zq7/1.ts"), and that credential's
// delimiter follows on the line, the address runs on to it and then to its own end, for a user name and a
// password at most. A quoted address never runs past its quote.
class AddressEnd {
public:
    explicit AddressEnd(const QString &text)
        : m_stops(text)
    {
    }

    // Asked twice of each match, by its replacement and by the walk over the matches.
    qsizetype operator()(const QRegularExpressionMatch &match, const QString &text)
    {
        if (match.capturedStart() != m_lastStart) {
            m_lastStart = match.capturedStart();
            m_lastEnd = endOf(match, text);
        }
        return m_lastEnd;
    }

    QStringView addressOf(const QRegularExpressionMatch &match, const QString &text)
    {
        return QStringView(text).mid(match.capturedStart(), (*this)(match, text) - match.capturedStart());
    }

private:
    qsizetype endOf(const QRegularExpressionMatch &match, const QString &text)
    {
        constexpr int kMaxSpacedCredentials = 2;
        const qsizetype start = match.capturedStart();
        const QChar quote = start > 0 && (text[start - 1] == u'"' || text[start - 1] == u'\'') ? text[start - 1] : QChar();
        qsizetype end = match.capturedEnd();
        for (int spaced = 0; spaced < kMaxSpacedCredentials && end < text.size() && isLineBlank(text[end]); ++spaced) {
            const OpenCredential open = openCredentialOf(QStringView(text).sliced(start, end - start), m_keys);
            if (open == OpenCredential::None)
                break;
            // What stops the credential: its delimiter, the quote around the address, a fragment or the
            // line's end. A parameter's value ends at the next parameter or at the fragment.
            const int quoteIndex = quote.isNull() ? 0 : quote == u'"' ? 1 : 2;
            const int set = (open == OpenCredential::Parameter ? 0 : 3) + quoteIndex;
            const qsizetype at = m_stops.next(set, end, credentialStops(set));
            const bool delimited = at < text.size()
                && (open == OpenCredential::Parameter ? isJoinedParameterDelimiter(text, at) : text[at] == u'/');
            if (!delimited)
                break;
            qsizetype runEnd = m_stops.next(kAddressEndSet, at, addressEndCharacters());
            if (!quote.isNull())
                runEnd = std::min(runEnd, m_stops.next(quote == u'"' ? kDoubleQuoteSet : kSingleQuoteSet, at, QStringView(&quote, 1)));
            if (open == OpenCredential::Parameter && endsOnKeyOfValueBeyond(text, at, runEnd, m_keys))
                return at;
            end = runEnd;
        }
        return end;
    }

    // For each set: "&" or "/", then no quote, '"' or "'".
    static const QString &credentialStops(int set)
    {
        static const std::array<QString, 6> stops = [] {
            std::array<QString, 6> sets;
            for (int set = 0; set < 6; ++set)
                sets[size_t(set)] = QStringLiteral("#\n\r\u2028\u2029") + (set < 3 ? u'&' : u'/') + QStringLiteral("\0\"'").mid(set % 3, set % 3 == 0 ? 0 : 1);
            return sets;
        }();
        return stops[size_t(set)];
    }

    static constexpr int kAddressEndSet = 6;
    static constexpr int kDoubleQuoteSet = 7;
    static constexpr int kSingleQuoteSet = 8;
    ForwardStops m_stops;
    CredentialParameterKeys m_keys;
    qsizetype m_lastStart = -1;
    qsizetype m_lastEnd = -1;
};

QString redactEmbeddedUrls(const QString &text)
{
    AddressEnd addressEnd(text);
    const auto redact = [&addressEnd](const QRegularExpressionMatch &match, const QString &whole) {
        const QStringView address = addressEnd.addressOf(match, whole);
        const QStringView after = QStringView(whole).mid(match.capturedStart() + address.size());
        // Already redacted after the host; user information before it is not.
        if (after.startsWith(kRedacted) || after.startsWith(kLocalFile))
            return withoutUserInfo(address.toString());
        return redactedAddress(address);
    };
    // A scheme is at most 16 characters before its "://".
    return replaceMatches(text, embeddedUrlPattern(), redact, std::ref(addressEnd), Anchor{QLatin1String("://"), 16});
}

QString redactSchemelessUrls(const QString &text)
{
    AddressEnd addressEnd(text);
    const auto redact = [&addressEnd](const QRegularExpressionMatch &match, const QString &whole) {
        const bool schemeRelative = !match.captured(1).isEmpty();
        const QStringView matched = addressEnd.addressOf(match, whole);
        const QStringView address = matched.mid(schemeRelative ? 2 : 0);
        // Already redacted: the path ends before the marker, which follows the host.
        const qsizetype slash = match.capturedStart() + (schemeRelative ? 2 : 0) + address.indexOf(QLatin1Char('/'));
        if (QStringView(whole).mid(slash + 1).startsWith(kRedacted))
            return matched.toString();
        constexpr qsizetype kSchemeLength = 7;
        QString url;
        url.reserve(kSchemeLength + address.size());
        url.append(QLatin1String("http://")).append(address);
        QString redacted = redactedAddress(url);
        if (!redacted.startsWith(QLatin1String("http://")))
            return kRedacted;
        redacted.remove(0, kSchemeLength);
        return schemeRelative ? redacted.prepend(QLatin1String("//")) : redacted;
    };
    SchemelessAddressStarts starts(text);
    const MatchSeeker seek(text, schemelessUrlAtStartPattern(), [&starts](qsizetype from) { return starts.next(from); });
    return replaceMatches(text, seek, redact, std::ref(addressEnd));
}

// A key of plain characters at `start` whose value is already "<redacted>" whole, where the named
// credential pattern, which leaves such values alone, would be tried in vain.
bool isKeyOfRedactedValue(const QString &text, qsizetype start)
{
    const auto isPlainKeyCharacter = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
    };
    qsizetype separator = start;
    while (separator < text.size() && isPlainKeyCharacter(text[separator]))
        ++separator;
    if (separator == start || separator == text.size() || (text[separator] != u'=' && text[separator] != u':'))
        return false;
    const QStringView value = QStringView(text).sliced(separator + 1);
    if (!value.startsWith(kRedacted))
        return false;
    static const QString kValueEnds = QStringLiteral(" \t\n\r,;&<\"'}]");
    return value.size() == kRedacted.size() || kValueEnds.contains(value[kRedacted.size()]);
}

QString redactLocalPaths(const QString &text)
{
    const LocalPathStarts starts(text);
    const MatchSeeker seek(text, localPathAtStartPattern(), [&starts](qsizetype from) { return starts.next(from); });
    return replaceMatches(text, seek, [](const QRegularExpressionMatch &, const QString &) { return kLocalPath; });
}

void appendRedactedQuery(QString &result, QStringView query)
{
    bool first = true;
    for (const QStringView part : query.tokenize(u'&', Qt::SkipEmptyParts)) {
        if (!first)
            result += u'&';
        first = false;
        const qsizetype equals = part.indexOf(u'=');
        // A key without a value may be the secret itself.
        if (equals < 0) {
            result += kRedacted;
        } else if (equals == part.size() - 1) {
            result += kRedacted;
            result += u'=';
        } else {
            result += part.first(equals + 1);
            result += kRedacted;
        }
    }
}

bool isDefaultPort(QStringView scheme, int port)
{
    return (scheme == QLatin1String("http") && port == 80) || (scheme == QLatin1String("https") && port == 443);
}

QString hostAndPort(const QUrl &url, const QString &host, const QString &scheme)
{
    QString result = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    if (url.port() >= 0 && !isDefaultPort(scheme, url.port()))
        result += QLatin1Char(':') + QString::number(url.port());
    return result;
}

QString maskRedactedText(const QString &text)
{
    return SensitiveDataRedactor::redactText(text).replace(kRedacted, kMask);
}


bool looksLikeToken(const QString &segment)
{
    return tokenSegmentPattern().match(segment).hasMatch() && segment.count(digitPattern()) >= 4;
}

const QRegularExpression &streamIdPattern()
{
    static const QRegularExpression pattern =
        compiled(QStringLiteral("^[0-9]+(?:\\.[a-z0-9]{1,8})?$"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The short Xtream form of a live address: /user/password/streamId[.ext].
bool isShortXtreamPath(const QStringList &rawSegments)
{
    return rawSegments.size() == 3 && !rawSegments[0].isEmpty() && !rawSegments[1].isEmpty()
        && !isXtreamKindSegment(QUrl::fromPercentEncoding(rawSegments[0].toUtf8()))
        && streamIdPattern().match(rawSegments[2]).hasMatch();
}

// Xtream addresses carry the user name and the password in the two segments after the stream kind, or
// in the first two of the short form.
QString displayPath(const QString &encodedPath)
{
    const bool absolute = encodedPath.startsWith(QLatin1Char('/'));
    const QString relative = absolute ? encodedPath.mid(1) : encodedPath;
    if (relative.isEmpty())
        return absolute ? QStringLiteral("/") : QString();
    const QStringList rawSegments = relative.split(QLatin1Char('/'));
    if (isShortXtreamPath(rawSegments))
        return (absolute ? QStringLiteral("/") : QString()) + kMask + u'/' + kMask + u'/' + rawSegments[2];
    QStringList segments;
    int masked = 0;
    for (const QString &raw : rawSegments) {
        const QString segment = QUrl::fromPercentEncoding(raw.toUtf8());
        if (masked > 0) {
            segments.append(segment.isEmpty() ? QString() : kMask);
            --masked;
        } else if (isXtreamKindSegment(segment)) {
            segments.append(segment);
            masked = 2;
        } else {
            segments.append(looksLikeToken(segment) ? kMask : segment);
        }
    }
    return (absolute ? QStringLiteral("/") : QString()) + segments.join(QLatin1Char('/'));
}

QString displayQuery(const QString &encodedQuery)
{
    QStringList parts;
    for (const QString &part : encodedQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0) {
            parts.append(kMask);
            continue;
        }
        QString key = part.left(equals);
        key.replace(QLatin1Char('+'), QLatin1Char(' '));
        key = QUrl::fromPercentEncoding(key.toUtf8());
        parts.append(equals == part.size() - 1 ? key + QLatin1Char('=') : key + QLatin1Char('=') + kMask);
    }
    return parts.join(QLatin1Char('&'));
}
// An address of the shape most lines hold, "scheme://host[:port][/path][?query]", whose every character
// stands as a parse leaves it (letters, digits and a few marks; a host of letter labels, a port without a
// leading zero): its parts are read without the parse, which a line of many addresses paid for each. Any
// other address goes through the parse.
struct PlainAddress {
    QStringView scheme;
    QStringView host;
    QStringView port;
    QStringView path;
    std::optional<QStringView> query;

    static bool isAsciiLetterOrDigit(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

    static bool isHost(QStringView host)
    {
        constexpr qsizetype kMaxHost = 253;
        constexpr qsizetype kMaxLabel = 63;
        if (host.isEmpty() || host.size() > kMaxHost)
            return false;
        bool letterInLast = false;
        for (const QStringView label : host.tokenize(u'.')) {
            // A label of Punycode is shown by the parse in the letters it encodes.
            if (label.isEmpty() || label.size() > kMaxLabel || label.front() == u'-' || label.back() == u'-'
                || label.startsWith(QLatin1String("xn--"), Qt::CaseInsensitive))
                return false;
            letterInLast = false;
            for (const QChar c : label) {
                if (!isAsciiLetterOrDigit(c) && c != u'-')
                    return false;
                letterInLast = letterInLast || c.isLetter();
            }
        }
        // A host of numbers only is an IPv4 address, which the parse writes in its own form.
        return letterInLast && !host.endsWith(u'.');
    }

    static bool isPort(QStringView port)
    {
        constexpr int kMaxPort = 65535;
        if (port.isEmpty() || port.size() > 5 || port.front() == u'0')
            return false;
        int value = 0;
        for (const QChar c : port) {
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value <= kMaxPort;
    }

    static bool allOf(QStringView text, QLatin1String marks)
    {
        return std::all_of(text.begin(), text.end(), [marks](QChar c) { return isAsciiLetterOrDigit(c) || marks.contains(c); });
    }

    static std::optional<PlainAddress> of(QStringView url)
    {
        PlainAddress address;
        const qsizetype schemeEnd = url.indexOf(QLatin1String("://"));
        if (schemeEnd < 1 || !url.front().isLetter() || !allOf(url.first(schemeEnd), QLatin1String("+.-")))
            return std::nullopt;
        address.scheme = url.first(schemeEnd);
        const QStringView rest = url.sliced(schemeEnd + 3);
        qsizetype authorityEnd = 0;
        while (authorityEnd < rest.size() && rest[authorityEnd] != u'/' && rest[authorityEnd] != u'?')
            ++authorityEnd;
        QStringView authority = rest.first(authorityEnd);
        // User information goes whole: one part of plain characters before the host.
        if (const qsizetype at = authority.indexOf(u'@'); at >= 0) {
            if (authority.indexOf(u'@', at + 1) >= 0 || !allOf(authority.first(at), QLatin1String("-._~:")))
                return std::nullopt;
            authority = authority.sliced(at + 1);
        }
        const qsizetype colon = authority.indexOf(u':');
        address.host = colon < 0 ? authority : authority.first(colon);
        if (colon >= 0)
            address.port = authority.sliced(colon + 1);
        if (!isHost(address.host) || (colon >= 0 && !isPort(address.port)))
            return std::nullopt;
        const QStringView tail = rest.sliced(authorityEnd);
        const qsizetype question = tail.indexOf(u'?');
        address.path = question < 0 ? tail : tail.first(question);
        if (question >= 0)
            address.query = tail.sliced(question + 1);
        if (!allOf(address.path, QLatin1String("-._~/=+,;:")) || (address.query && !allOf(*address.query, QLatin1String("-._~&=+,;:/?"))))
            return std::nullopt;
        return address;
    }

    static void appendLowered(QString &result, QStringView ascii)
    {
        const qsizetype at = result.size();
        result.append(ascii);
        for (QChar *c = result.data() + at; c != result.data() + result.size(); ++c) {
            if (*c >= u'A' && *c <= u'Z')
                *c = QChar(c->unicode() + (u'a' - u'A'));
        }
    }

    QString redacted() const
    {
        if (scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("file://<local-file>");
        QString result;
        result.reserve(scheme.size() + host.size() + port.size() + path.size() + (query ? query->size() : 0) + 2 * kRedacted.size());
        appendLowered(result, scheme);
        const qsizetype schemeLength = result.size();
        result.append(QLatin1String("://"));
        appendLowered(result, host);
        if (!port.isEmpty() && !isDefaultPort(result.first(schemeLength), port.toInt()))
            result.append(u':').append(port);
        result.append(QLatin1String("/<redacted>"));
        const QStringView lastSegment = path.sliced(path.lastIndexOf(u'/') + 1);
        const qsizetype dot = lastSegment.lastIndexOf(u'.');
        if (dot >= 0 && isSafeExtension(lastSegment.sliced(dot)))
            result += lastSegment.sliced(dot);
        if (query) {
            result += u'?';
            appendRedactedQuery(result, *query);
        }
        return result;
    }
};

QString redactedParsedAddress(const QString &trimmed)
{
    const QUrl parsed(trimmed, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || scheme.isEmpty())
        return QStringLiteral("<redacted-url>");
    if (scheme == QLatin1String("file"))
        return QStringLiteral("file://<local-file>");
    const QString host = parsed.host();
    if (host.isEmpty())
        return QStringLiteral("<redacted-url>");

    QString result;
    result.reserve(trimmed.size() + 2 * kRedacted.size());
    result.append(scheme).append(QLatin1String("://")).append(hostAndPort(parsed, host, scheme)).append(QLatin1String("/<redacted>"));
    const QString path = parsed.path(QUrl::FullyEncoded);
    const QStringView lastSegment = QStringView(path).sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = lastSegment.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && isSafeExtension(lastSegment.sliced(dot)))
        result += lastSegment.sliced(dot);
    if (parsed.hasQuery()) {
        result += u'?';
        appendRedactedQuery(result, parsed.query(QUrl::FullyEncoded));
    }
    return result;
}

QString redactedAddress(QStringView url)
{
    const QStringView trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("<empty-url>");
    if (const std::optional<PlainAddress> plain = PlainAddress::of(trimmed))
        return plain->redacted();
    return redactedParsedAddress(trimmed.toString());
}

} // namespace

QString SensitiveDataRedactor::redactUrl(const QString &url)
{
    return redactedAddress(url);
}

QString SensitiveDataRedactor::redactText(const std::optional<QString> &value)
{
    if (!value)
        return QStringLiteral("<no-details>");
    try {
        // A pass whose pattern needs a text that the line lacks is not run: on a long line each pass costs.
        if (!isValidUtf16(*value))
            throw MatcherFailure{};
        QString text = redactEmbeddedUrls(*value);
        if (text.contains(u'/'))
            text = redactSchemelessUrls(text);
        if (text.contains(u'/') || text.contains(u'\\'))
            text = redactLocalPaths(text);
        // Headers first: a "Bearer" must not take the name of the header after it for its token.
        const bool separated = text.contains(u':') || text.contains(u'=');
        if (separated) {
            text = replaceMatches(text, authorizationPattern(), [](const QRegularExpressionMatch &match, const QString &) {
                return match.captured(1) + match.captured(2) + QLatin1Char(' ') + kRedacted;
            });
            text = replaceMatches(text, cookiePattern(), [](const QRegularExpressionMatch &match, const QString &) {
                return match.captured(1) + kRedacted;
            });
        }
        text = replaceMatches(text, bearerTokenPattern(), QStringLiteral("Bearer <redacted>"));
        if (text.contains(u'<')) {
            CredentialKeyStarts elementStarts(text);
            const MatchSeeker seek(text, credentialElementAtStartPattern(),
                                   [&elementStarts](qsizetype from) { return elementStarts.nextElement(from); });
            text = replaceMatches(text, seek, [](const QRegularExpressionMatch &match, const QString &) {
                return match.captured(1) + kRedacted;
            });
        }
        if (!separated && !text.contains(u'%'))
            return text;
        CredentialKeyStarts keyStarts(text);
        const MatchSeeker seek(text, namedCredentialAtStartPattern(), [&keyStarts, &text](qsizetype from) {
            qsizetype start = keyStarts.next(from);
            while (start >= 0 && isKeyOfRedactedValue(text, start))
                start = keyStarts.next(start + 1);
            return start;
        });
        return replaceMatches(text, seek, [](const QRegularExpressionMatch &match, const QString &) {
            const QStringView quoteOfKey = match.capturedView(1);
            const QChar first = match.capturedView(4).front();
            const QStringView quote = first == u'"' || first == u'\'' ? match.capturedView(4).first(1) : QStringView();
            QString replaced;
            replaced.reserve(match.capturedLength(2) + match.capturedLength(3) + 2 * quoteOfKey.size() + kRedacted.size() + 2);
            replaced.append(quoteOfKey).append(match.capturedView(2)).append(quoteOfKey).append(match.capturedView(3));
            replaced.append(quote).append(kRedacted).append(quote);
            return replaced;
        });
    } catch (...) {
        // Whatever could not be read through is withheld whole.
        return QStringLiteral("<redacted-details>");
    }
}

QString SensitiveDataRedactor::redactUrlForDisplay(const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QUrl parsed(trimmed, QUrl::TolerantMode);
    if (!parsed.isValid())
        return maskRedactedText(trimmed);
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("file"))
        return QStringLiteral("file://<local-file>");

    QString result = scheme.isEmpty() ? QString() : scheme + QLatin1Char(':');
    if (!parsed.authority().isEmpty()) {
        result += QStringLiteral("//");
        if (!parsed.userInfo().isEmpty())
            result += kMask + QLatin1Char('@');
        result += hostAndPort(parsed, parsed.host(), scheme);
    }
    result += displayPath(parsed.path(QUrl::FullyEncoded));
    if (parsed.hasQuery())
        result += QLatin1Char('?') + displayQuery(parsed.query(QUrl::FullyEncoded));
    if (parsed.hasFragment())
        result += QStringLiteral("#") + kMask;
    return result;
}
