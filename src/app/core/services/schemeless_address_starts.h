#pragma once

// Where the redactor's addresses without a scheme may start in a text: their user information and host
// hold no blank, quote, "?" nor "#", so a start needs the path's "/" ahead on its run of such characters,
// after a host's last character. The address pattern may open on almost any character, so a search of
// the pattern tried every position of a long line.
#include <QString>

class SchemelessAddressStarts {
public:
    explicit SchemelessAddressStarts(const QString &text);

    // The first position at or after `from` where an address may start; -1 when none is left. Asked
    // with positions that only grow.
    qsizetype next(qsizetype from);

private:
    bool mayStart(qsizetype position);
    qsizetype slashOrStopAtOrAfter(qsizetype from);

    const QString &m_text;
    qsizetype m_scanFrom = -1;
    qsizetype m_scanFound = -1;
};
