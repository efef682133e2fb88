#pragma once

// The words of a text as the full-text index stores them and as every search compares them: a word is a
// run of letters, digits and their marks (any script); everything else separates words. Each word is in
// search normal form (lower-cased, accents and ligatures folded: "Łódź" gives "lodz", "Straße" "strasse").
// A run whose words an apostrophe joins ("Ocean's", "L'Équipe") also has the form typed without it
// ("oceans", "lequipe"), so that either typing finds it.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace SearchWords {

// How a word stands in its text: one of its words, or the form of the words before it joined across
// their apostrophes, which stands at the same place.
enum class Form { word, joined };

// Called once per word with its folded form and its place in the text (UTF-16 units, end excluded): the
// words `of` gives, each joined form right after the last word of its run.
using WordSink = std::function<void(const QString &word, qsizetype begin, qsizetype end, Form form)>;

void forEach(QStringView text, const WordSink &sink);
// The words of a text, without the joined forms.
QStringList of(QStringView text);
// The words of a title as a search compares them: `of`, with each joined form after its run's words.
QStringList withJoinedForms(QStringView text);
// A word of typed text, and for a word that apostrophes join, the words it joins: "ocean's" gives
// "oceans" of "ocean" and "s", so that it meets "Oceans" as well as "Ocean's".
struct TypedWord {
    QString word;
    QStringList parts;
};
QList<TypedWord> typed(QStringView text);

} // namespace SearchWords
