#include "core/utils/ecma_regex.h"

#include <array>
#include <memory>

namespace EcmaRegex {

namespace {

constexpr QStringView kSpaceMembers =
    u"\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}";
constexpr QStringView kAnyButLineTerminator = u"[^\\n\\r\\x{2028}\\x{2029}]";
constexpr QStringView kMetacharacters = u"^$\\.*+?()[]{}|/-";

constexpr bool isAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
constexpr bool isAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }

// ECMAScript's Canonicalize for non-Unicode patterns: the full upper-case mapping when it is one code
// unit, except that nothing outside ASCII folds into ASCII.
char16_t canonicalize(char16_t unit)
{
    const QString upper = QString(QChar(unit)).toUpper();
    if (upper.size() != 1)
        return unit;
    const char16_t folded = upper.front().unicode();
    if (unit >= 0x80 && folded < 0x80)
        return unit;
    return folded;
}

const std::array<char16_t, 0x10000> &canonicalTable()
{
    static const auto table = [] {
        auto result = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::size_t unit = 0; unit < result->size(); ++unit)
            (*result)[unit] = canonicalize(char16_t(unit));
        return result;
    }();
    return *table;
}

// Every code unit that a case-insensitive pattern character `unit` matches, itself first.
QString caseVariants(char16_t unit)
{
    if (unit < 0x80) {
        if (isAsciiUpper(unit))
            return QString(QChar(unit)) + QChar(char16_t(unit + 32));
        if (isAsciiLower(unit))
            return QString(QChar(unit)) + QChar(char16_t(unit - 32));
        return QString(QChar(unit));
    }
    const QChar ch(unit);
    if (ch.toUpper() == ch && ch.toLower() == ch && ch.toTitleCase() == ch)
        return QString(ch);
    const auto &table = canonicalTable();
    const char16_t canonical = table[unit];
    QString variants(ch);
    for (std::size_t other = 0; other < table.size(); ++other) {
        if (other != unit && table[other] == canonical)
            variants.append(QChar(char16_t(other)));
    }
    return variants;
}

void appendEscaped(QString &out, QStringView pattern, qsizetype &i, bool inClass)
{
    const QChar next = pattern[i + 1];
    if (next == u's') {
        if (inClass) {
            out.append(kSpaceMembers);
        } else {
            out.append(u'[');
            out.append(kSpaceMembers);
            out.append(u']');
        }
    } else if (next == u'S' && !inClass) {
        out.append(u"[^");
        out.append(kSpaceMembers);
        out.append(u']');
    } else {
        out.append(u'\\');
        out.append(next);
    }
    ++i;
}

} // namespace

QString translate(QStringView pattern, Case matching)
{
    const bool foldCase = matching == Case::insensitive;
    QString out;
    out.reserve(pattern.size() * 2);
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i].unicode();
        if (c == u'\\' && i + 1 < pattern.size()) {
            appendEscaped(out, pattern, i, inClass);
            continue;
        }
        if (inClass) {
            if (c == u']') {
                inClass = false;
                out.append(u']');
                continue;
            }
            const bool isRange = i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']';
            if (isRange) {
                const char16_t high = pattern[i + 2].unicode();
                out.append(pattern.sliced(i, 3));
                i += 2;
                if (foldCase && isAsciiUpper(c) && isAsciiUpper(high)) {
                    out.append(QChar(char16_t(c + 32))).append(u'-').append(QChar(char16_t(high + 32)));
                } else if (foldCase && isAsciiLower(c) && isAsciiLower(high)) {
                    out.append(QChar(char16_t(c - 32))).append(u'-').append(QChar(char16_t(high - 32)));
                }
                continue;
            }
            if (foldCase)
                out.append(caseVariants(c));
            else
                out.append(QChar(c));
            continue;
        }
        if (c == u'[') {
            inClass = true;
            out.append(u'[');
            if (i + 1 < pattern.size() && pattern[i + 1] == u'^') {
                out.append(u'^');
                ++i;
            }
            continue;
        }
        if (c == u'.') {
            out.append(kAnyButLineTerminator);
            continue;
        }
        if (c == u'$') {
            out.append(u"\\z");
            continue;
        }
        if (foldCase) {
            const QString variants = caseVariants(c);
            if (variants.size() > 1) {
                out.append(u'[').append(variants).append(u']');
                continue;
            }
        }
        out.append(QChar(c));
    }
    return out;
}

QRegularExpression compile(QStringView pattern, Case matching)
{
    QRegularExpression expression(translate(pattern, matching));
    expression.optimize();
    return expression;
}

QString escape(QStringView literal)
{
    QString out;
    out.reserve(literal.size() * 2);
    for (const QChar ch : literal) {
        if (kMetacharacters.contains(ch))
            out.append(u'\\');
        out.append(ch);
    }
    return out;
}

bool removeFirst(QString &text, const QRegularExpression &expression)
{
    const QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch())
        return false;
    text.remove(match.capturedStart(), match.capturedLength());
    return true;
}

} // namespace EcmaRegex
