#pragma once

// Regular expressions with the semantics the text rules are written in (ECMAScript, non-Unicode mode):
// `\s` is any Unicode white space, `\d` and `\b` are ASCII, `.` stops at line terminators, `$` is the end
// of the text only, and case-insensitive matching folds one character at a time the way ECMAScript
// does (so "k" does not match the Kelvin sign). PCRE2 differs on each point, so patterns are rewritten
// before they are compiled.
#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace EcmaRegex {

enum class Case { sensitive, insensitive };

// Compiles `pattern` (ECMAScript syntax) into an optimised expression.
QRegularExpression compile(QStringView pattern, Case matching = Case::sensitive);

// `pattern` rewritten for PCRE2; exposed for tests.
QString translate(QStringView pattern, Case matching);

// `literal` with every metacharacter escaped, so that it matches only itself.
QString escape(QStringView literal);

// Replaces every non-overlapping match, left to right, with what `appendReplacement(out, match)` appends.
// Returns the number of matches; the text is left untouched when there is none.
template<typename AppendReplacement>
int replaceEach(QString &text, const QRegularExpression &expression, AppendReplacement appendReplacement)
{
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    if (!matches.hasNext())
        return 0;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    int count = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out.append(QStringView(text).sliced(copied, match.capturedStart() - copied));
        appendReplacement(out, match);
        copied = match.capturedEnd();
        ++count;
    }
    out.append(QStringView(text).sliced(copied));
    text = std::move(out);
    return count;
}

// Replaces every match by the literal `replacement`.
inline int replaceAll(QString &text, const QRegularExpression &expression, QStringView replacement)
{
    return replaceEach(text, expression, [replacement](QString &out, const QRegularExpressionMatch &) { out.append(replacement); });
}
inline int removeAll(QString &text, const QRegularExpression &expression)
{
    return replaceAll(text, expression, {});
}
// Replaces every match by its capture `group`.
inline int replaceAllWithGroup(QString &text, const QRegularExpression &expression, int group)
{
    return replaceEach(text, expression,
                       [group](QString &out, const QRegularExpressionMatch &match) { out.append(match.capturedView(group)); });
}
// Removes the leftmost match only.
bool removeFirst(QString &text, const QRegularExpression &expression);

} // namespace EcmaRegex
