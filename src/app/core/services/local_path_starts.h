#pragma once

// Where the redactor's local paths may start in a text: a "/" or a UNC share's "\\" that no word or path
// character precedes, or a drive letter with its colon and slash. The path pattern opens on a letter, so
// a search of the pattern tried every letter of a long line.
#include <QString>

class LocalPathStarts {
public:
    explicit LocalPathStarts(const QString &text);

    // The first position at or after `from` where a path may start; -1 when none is left.
    qsizetype next(qsizetype from) const;

private:
    bool mayStart(qsizetype position) const;

    const QString &m_text;
};
