/*
 * Computes the sort key of one match, comparing Latin-1 search text with the UTF-16 name directly.
 */
#include "features/playlist/data/queries/substring_match_order.h"

#include "core/utils/text_case.h"

namespace {

// Characters up to the first NUL, a surrogate pair counting once.
qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size() && text[i] != u'\0'; ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

} // namespace

SubstringMatchOrder::SubstringMatchOrder(const QString &normalized)
    : m_text(normalized.toLatin1())
    , m_wordStart(' ' + m_text)
{
}

SubstringMatchOrder::Key SubstringMatchOrder::keyOf(const Match &match, size_t position) const
{
    const QStringView name = match.name;
    const QLatin1StringView text(m_text);
    // The first test that holds sets the tier. For "star": "Star" is 0, "Starship" 1, "Dark Star"
    // 2 and "Mustard" 3. Only a space opens a word, so "All-Star" is 3 too.
    int tier = 3;
    if (TextCase::equalsAsciiIgnoringCase(name, text))
        tier = 0;
    else if (name.size() >= text.size() && TextCase::equalsAsciiIgnoringCase(name.first(text.size()), text))
        tier = 1;
    else if (TextCase::containsAsciiIgnoringCase(name, QLatin1StringView(m_wordStart)))
        tier = 2;
    // The position comes last, so matches with equal ids keep their incoming order.
    return {tier, characterCount(name), match.id, position};
}
