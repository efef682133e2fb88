#include "features/sports/domain/sports_text_match.h"

#include "core/search/search_normalization.h"

#include <algorithm>

namespace SportsTextMatch {

namespace {

// The sorted hashes of the blank-separated words of a text.
std::vector<size_t> wordHashesOf(QStringView text)
{
    std::vector<size_t> hashes;
    for (QStringView word : text.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts))
        hashes.push_back(qHash(word));
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    return hashes;
}

} // namespace

QString padded(const QString &text)
{
    return QLatin1Char(' ') + normalizeSearchText(text) + QLatin1Char(' ');
}

QStringList paddedWords(const QStringList &words)
{
    QStringList result;
    result.reserve(words.size());
    for (const QString &word : words)
        result.append(QLatin1Char(' ') + word + QLatin1Char(' '));
    return result;
}

bool containsAny(const QString &paddedText, const QStringList &paddedWords)
{
    for (const QString &word : paddedWords) {
        if (paddedText.contains(word))
            return true;
    }
    return false;
}

Phrases::Phrases(const QStringList &phrases)
    : m_padded(paddedWords(phrases))
{
    m_wordHashes.reserve(size_t(phrases.size()));
    for (const QString &phrase : phrases)
        m_wordHashes.push_back(wordHashesOf(phrase));
}

IndexedText::IndexedText(QString paddedText)
    : m_text(std::move(paddedText))
    , m_wordHashes(wordHashesOf(m_text))
{
}

bool IndexedText::containsAny(const Phrases &phrases) const
{
    // Every word of a padded phrase found in the padded text is a whole word of it, so a phrase with a
    // word the text lacks cannot be found; the search itself decides the rest.
    for (qsizetype i = 0; i < phrases.m_padded.size(); ++i) {
        const std::vector<size_t> &words = phrases.m_wordHashes[size_t(i)];
        const bool allWords = std::all_of(words.begin(), words.end(), [this](size_t word) {
            return std::binary_search(m_wordHashes.begin(), m_wordHashes.end(), word);
        });
        if (allWords && m_text.contains(phrases.m_padded[i]))
            return true;
    }
    return false;
}

} // namespace SportsTextMatch
