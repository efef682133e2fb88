#pragma once

// Which of the characters that the channel-name patterns need a text holds, found in one pass over the
// text, so that the cleaning passes over every pattern that needs a character the name lacks. Removing
// characters from a text, or putting blanks in, leaves the characters of the original a superset of the
// new text's.
#include <QStringView>

class NameCharacters {
public:
    // Letters are found in either ASCII case.
    enum Character : quint16 {
        pipe = 1 << 0,
        dash = 1 << 1,
        openingParenthesis = 1 << 2,
        openingBracket = 1 << 3,
        openingBrace = 1 << 4,
        letterD = 1 << 5,
        letterP = 1 << 6,
        letterX = 1 << 7,
    };

    explicit NameCharacters(QStringView text);

    bool hasAny(quint16 characters) const { return (m_found & characters) != 0; }

private:
    quint16 m_found = 0;
};
