#pragma once

// The words of a text as the full-text index stores them and as every search compares them: a word is a
// run of letters, digits and their marks (any script); everything else separates words. Each word is in
// search normal form (lower-cased, accents and ligatures folded: "Łódź" gives "lodz", "Straße" "strasse").
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace SearchWords {

// Called once per word with its folded form and its place in the text (UTF-16 units, end excluded); the
// words are those `of` gives.
using WordSink = std::function<void(const QString &word, qsizetype begin, qsizetype end)>;

void forEach(QStringView text, const WordSink &sink);
QStringList of(QStringView text);

} // namespace SearchWords
