#pragma once

// How many characters a text field takes. A text input lays out its whole text again at every key, so a
// field holds no more than what it is for can need: a burst of keys into a text of thousands of
// characters kept the window from drawing for seconds.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class TextFieldLimits : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("holds the limits only")

public:
    enum Length {
        // A name, a search, a login: the account's limit for names.
        Line = 255,
        // A name whose own limit is the account's: room to type past it, so that the form says the limit
        // instead of refusing keys without a word.
        LongName = 2 * Line,
        // The longest e-mail address mail can carry.
        Email = 254,
        // A web address or a header value, which carry tokens: what servers take in a request line.
        Address = 8192,
    };
    Q_ENUM(Length)
};
