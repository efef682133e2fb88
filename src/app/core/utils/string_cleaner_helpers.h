#pragma once

// Small text steps that several StringCleaner operations share, written without patterns because they
// run on every name of every playlist.
#include <QString>
#include <QStringView>

namespace StringCleanerHelpers {

// `\s*[-|/.]+\s*$` removed: separators left at the end once tags are gone.
void removeTrailingSeparators(QString &text);

// Every run of white space made one blank, the text trimmed, then trailing separators removed.
void collapseAndDropTrailingSeparators(QString &text);

bool containsOpeningBracket(QStringView text);
bool containsClosingBracket(QStringView text);

} // namespace StringCleanerHelpers
