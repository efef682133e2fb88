#pragma once

// Where the redactor's credential keys may start in a text: every such key holds one of a few words
// ("pass", "pwd", "token", "secret", "username", "api", "pin"), so the text is read once for those words
// and only the places near each are offered, where the matcher tried every position of a long line.
#include <QString>

class CredentialKeyStarts {
public:
    explicit CredentialKeyStarts(const QString &text);

    // The first position at or after `from` where a key, or the quote before it, may start; -1 when
    // none is left. Asked with positions that only grow.
    qsizetype next(qsizetype from);
    // The first "<" at or after `from` that a key word follows within its key, as a credential element
    // opens; -1 when none is left.
    qsizetype nextElement(qsizetype from) const;

private:
    qsizetype wordAtOrAfter(qsizetype from);
    qsizetype wordAt(qsizetype position) const;
    bool mayStart(qsizetype position) const;

    const QString &m_text;
    qsizetype m_cursor = 0;
    qsizetype m_lastWord = -1;
    qsizetype m_regionEnd = 0;
    qsizetype m_wordFrom = -1;
    qsizetype m_word = -1;
};
