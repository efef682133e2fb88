#pragma once

// Word tests on search-normalised texts padded with one blank at each end: a word or phrase is in
// the text exactly when " word " is a substring of it.
#include <QString>
#include <QStringList>

#include <vector>

namespace SportsTextMatch {

// " " + normalised text + " ".
QString padded(const QString &text);
// Each word wrapped in one blank on each side.
QStringList paddedWords(const QStringList &words);
bool containsAny(const QString &paddedText, const QStringList &paddedWords);

// Phrases tried against many texts: each keeps the hashes of its words, so a text without one of
// them is passed over without a substring search.
class Phrases {
public:
    Phrases() = default;
    explicit Phrases(const QStringList &phrases);
    bool isEmpty() const { return m_padded.isEmpty(); }

private:
    friend class IndexedText;
    QStringList m_padded;
    std::vector<std::vector<size_t>> m_wordHashes;
};

// A padded text with the hashes of its words.
class IndexedText {
public:
    IndexedText() = default;
    explicit IndexedText(QString paddedText);
    const QString &text() const { return m_text; }
    bool containsAny(const Phrases &phrases) const;

private:
    QString m_text;
    std::vector<size_t> m_wordHashes;
};

} // namespace SportsTextMatch
