#pragma once

// Word tests on search-normalised texts padded with one blank at each end: a word or phrase is in
// the text exactly when " word " is a substring of it.
#include <QString>
#include <QStringList>

namespace SportsTextMatch {

// " " + normalised text + " ".
QString padded(const QString &text);
// Each word wrapped in one blank on each side.
QStringList paddedWords(const QStringList &words);
bool containsAny(const QString &paddedText, const QStringList &paddedWords);

} // namespace SportsTextMatch
