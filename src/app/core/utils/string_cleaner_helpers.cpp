/*
 * Finishing steps for cleaned names, which cut separators off the end and collapse white space,
 * and cheap bracket tests that spare callers a pattern that could not match.
 */
#include "core/utils/string_cleaner_helpers.h"

#include "core/utils/text_spaces.h"

#include <utility>

namespace StringCleanerHelpers {

namespace {

constexpr bool isSeparator(QChar c)
{
    return c == u'-' || c == u'|' || c == u'/' || c == u'.';
}

} // namespace

void removeTrailingSeparators(QString &text)
{
    qsizetype end = TextSpaces::endWithoutPatternSpaces(text, text.size());
    const qsizetype separatorsEnd = end;
    while (end > 0 && isSeparator(std::as_const(text)[end - 1]))
        --end;
    // Without a final separator the text keeps its trailing blanks. Otherwise the blanks before
    // the separators go as well: "Film - " is cut to "Film".
    if (end != separatorsEnd)
        text.truncate(TextSpaces::endWithoutPatternSpaces(text, end));
}

void collapseAndDropTrailingSeparators(QString &text)
{
    text = TextSpaces::collapsed(text);
    removeTrailingSeparators(text);
}

bool containsOpeningBracket(QStringView text)
{
    return text.contains(u'(') || text.contains(u'[') || text.contains(u'{');
}

bool containsClosingBracket(QStringView text)
{
    return text.contains(u')') || text.contains(u']') || text.contains(u'}');
}

} // namespace StringCleanerHelpers
