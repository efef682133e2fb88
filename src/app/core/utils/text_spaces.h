#pragma once

// White space as the text rules see it: the class of `\s` in their patterns, and trimming, which also
// drops U+0085. Provider names are cleaned by the hundred thousand, so these avoid copies when nothing
// changes.
#include <QString>
#include <QStringView>

namespace TextSpaces {

// A character of `\s`: ASCII blanks and controls 9–13, and the Unicode spaces, line and paragraph
// separators and U+FEFF.
constexpr bool isPatternSpace(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= 0x09 && c <= 0x0D);
    return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F
        || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// A character that trimming removes: the Unicode White_Space property, and U+FEFF.
constexpr bool isTrimSpace(char16_t c)
{
    return isPatternSpace(c) || c == 0x85;
}

// The end of `text.first(end)` once its trailing `\s` characters are left out.
inline qsizetype endWithoutPatternSpaces(QStringView text, qsizetype end)
{
    while (end > 0 && isPatternSpace(text[end - 1].unicode()))
        --end;
    return end;
}

QStringView trimmedView(QStringView text);
QStringView trimmedStartView(QStringView text);
QStringView trimmedEndView(QStringView text);

QString trimmed(const QString &text);
QString trimmedStart(const QString &text);
QString trimmedEnd(const QString &text);

// Every run of `\s` becomes one blank, then the text is trimmed.
QString collapsed(const QString &text);

// Every `\s` character removed.
QString withoutSpaces(const QString &text);

} // namespace TextSpaces
