#include "core/search/search_words.h"

#include "core/search/search_normalization.h"

namespace SearchWords {

void forEach(QStringView text, const WordSink &sink)
{
    qsizetype begin = -1;
    // A folded run may still split (a letter whose decomposition holds a separator): each piece keeps
    // the run's place.
    const auto close = [&](qsizetype end) {
        if (begin < 0)
            return;
        const QString folded = normalizeSearchWords(text.sliced(begin, end - begin).toString());
        for (const QString &word : folded.split(u' ', Qt::SkipEmptyParts))
            sink(word, begin, end);
        begin = -1;
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        char32_t c = text[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[i++].unicode());
        if (!isSearchWordCharacter(c))
            close(at);
        else if (begin < 0)
            begin = at;
    }
    close(text.size());
}

QStringList of(QStringView text)
{
    return normalizeSearchWords(text.toString()).split(u' ', Qt::SkipEmptyParts);
}

} // namespace SearchWords
