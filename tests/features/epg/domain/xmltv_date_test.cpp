/*
 * Runs parseXmltvDate over a table of texts and compares the result in UTC, or expects no date at
 * all.
 */
#include "features/epg/domain/xmltv_date.h"

#include <gtest/gtest.h>

TEST(XmltvDate, ReadsDigitsWithTheirOffsetAndRefusesImpossibleTimes)
{
    // The offset is subtracted: 20:30 at +0100 is 19:30 UTC, and at -0230 it is 23:00. Without an
    // offset the digits are read as UTC. Seconds are required, 29 February passes in 2024 but not
    // in 2023, and an offset of 24 hours or 60 minutes is refused.
    const struct {
        const char *text;
        const char *utc; // empty: no date
    } cases[] = {
        {"20240315203000 +0100", "2024-03-15T19:30:00Z"},
        {"20240315203000 -0230", "2024-03-15T23:00:00Z"},
        {"20240315203000+0100", "2024-03-15T19:30:00Z"},
        {"20240315203000", "2024-03-15T20:30:00Z"},
        {"20240315203000 UTC", "2024-03-15T20:30:00Z"},
        {"  20240315203000   +0100 extra", "2024-03-15T19:30:00Z"},
        {"20240229000000 +0000", "2024-02-29T00:00:00Z"},
        {"202403152030 +0100", ""},
        {"202403152030+0100", ""},
        {"20240315203000Z", ""},
        {"20240315203000+01:00", ""},
        {"20240431120000", ""},
        {"20230229120000", ""},
        {"20240315240000", ""},
        {"20240315203060", ""},
        {"20240315203000 +2400", ""},
        {"20240315203000 +0160", ""},
        {"2024031520300a", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto &c : cases) {
        const std::optional<QDateTime> date = parseXmltvDate(QString::fromLatin1(c.text));
        if (*c.utc == '\0') {
            EXPECT_FALSE(date) << c.text;
            continue;
        }
        // Stops here on a missing date, because the next line dereferences it.
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(date->toUTC().toString(Qt::ISODate), QString::fromLatin1(c.utc)) << c.text;
    }
}
