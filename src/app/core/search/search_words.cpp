#include "core/search/search_words.h"

#include "core/search/search_normalization.h"

namespace SearchWords {

namespace {

QStringList split(const QString &folded)
{
    return folded.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

void forEach(QStringView text, const WordSink &sink)
{
    // The run of words that apostrophes join, and its words so far.
    qsizetype runBegin = -1;
    bool runJoins = false;
    qsizetype begin = -1;
    // A folded piece may still split (a letter whose decomposition holds a separator): each word keeps
    // the piece's place.
    const auto closePiece = [&](qsizetype end) {
        if (begin < 0)
            return;
        for (const QString &word : split(normalizeSearchWords(text.sliced(begin, end - begin).toString())))
            sink(word, begin, end, Form::word);
        begin = -1;
    };
    const auto closeRun = [&](qsizetype end) {
        closePiece(end);
        if (runJoins) {
            const QString run = text.sliced(runBegin, end - runBegin).toString();
            const QStringList words = split(normalizeSearchWords(run));
            for (const QString &word : split(normalizeSearchWords(joinApostrophes(run))))
                if (!words.contains(word))
                    sink(word, runBegin, end, Form::joined);
        }
        runBegin = -1;
        runJoins = false;
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        const char32_t c = nextCodePoint(text, i);
        if (isSearchWordCharacter(c)) {
            if (runBegin < 0)
                runBegin = at;
            if (begin < 0)
                begin = at;
            runJoins = runJoins || isSearchApostrophe(c);
            continue;
        }
        qsizetype next = i;
        if (isSearchApostrophe(c) && begin >= 0 && next < text.size() && isSearchWordCharacter(nextCodePoint(text, next))) {
            closePiece(at);
            runJoins = true;
            continue;
        }
        closeRun(at);
    }
    closeRun(text.size());
}

QStringList of(QStringView text)
{
    return split(normalizeSearchWords(text.toString()));
}

QStringList withJoinedForms(QStringView text)
{
    if (!holdsSearchApostrophe(text))
        return of(text);
    QStringList words;
    forEach(text, [&words](const QString &word, qsizetype, qsizetype, Form) { words.append(word); });
    return words;
}

QList<TypedWord> typed(QStringView text)
{
    QList<TypedWord> words;
    // Where each word starts in the text: a joined form takes the words from its own start on as its parts.
    QList<qsizetype> starts;
    forEach(text, [&](const QString &word, qsizetype begin, qsizetype, Form form) {
        if (form == Form::word) {
            words.append({word, {}});
            starts.append(begin);
            return;
        }
        // A joined form that folds into several words shares the parts of the first.
        if (!starts.isEmpty() && starts.back() == begin && !words.back().parts.isEmpty()) {
            words.append({word, words.back().parts});
            starts.append(begin);
            return;
        }
        qsizetype first = words.size();
        while (first > 0 && starts[first - 1] >= begin)
            --first;
        QStringList parts;
        for (qsizetype i = first; i < words.size(); ++i)
            parts.append(words[i].word);
        words.resize(first);
        starts.resize(first);
        words.append({word, parts});
        starts.append(begin);
    });
    return words;
}

} // namespace SearchWords
