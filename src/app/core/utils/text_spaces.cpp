#include "core/utils/text_spaces.h"

namespace TextSpaces {

namespace {

QString viewAsString(const QString &text, QStringView view)
{
    if (view.size() == text.size())
        return text;
    return view.toString();
}

} // namespace

QStringView trimmedStartView(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isTrimSpace(text[start].unicode()))
        ++start;
    return text.sliced(start);
}

QStringView trimmedEndView(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isTrimSpace(text[end - 1].unicode()))
        --end;
    return text.first(end);
}

QStringView trimmedView(QStringView text)
{
    return trimmedEndView(trimmedStartView(text));
}

QString trimmed(const QString &text)
{
    return viewAsString(text, trimmedView(text));
}

QString trimmedStart(const QString &text)
{
    return viewAsString(text, trimmedStartView(text));
}

QString trimmedEnd(const QString &text)
{
    return viewAsString(text, trimmedEndView(text));
}

QString collapsed(const QString &text)
{
    bool needsRebuild = false;
    bool previousWasSpace = true;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isPatternSpace(c)) {
            if (previousWasSpace || c != u' ') {
                needsRebuild = true;
                break;
            }
            previousWasSpace = true;
        } else {
            previousWasSpace = false;
        }
    }
    if (!needsRebuild) {
        const QStringView view = trimmedView(text);
        return viewAsString(text, view);
    }

    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar ch : text) {
        if (isPatternSpace(ch.unicode())) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace && !out.isEmpty())
            out.append(u' ');
        pendingSpace = false;
        out.append(ch);
    }
    return trimmed(out);
}

QString withoutSpaces(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && !isPatternSpace(text[first].unicode()))
        ++first;
    if (first == text.size())
        return text;
    QString out;
    out.reserve(text.size());
    out.append(QStringView(text).first(first));
    for (qsizetype i = first + 1; i < text.size(); ++i) {
        if (!isPatternSpace(text[i].unicode()))
            out.append(text[i]);
    }
    return out;
}

} // namespace TextSpaces
