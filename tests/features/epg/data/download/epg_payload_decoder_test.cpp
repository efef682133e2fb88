#include "features/epg/data/download/epg_payload_decoder.h"

#include <gtest/gtest.h>

// A guide whose bytes are not strict UTF-8 is read as Latin-1: shortest forms only, no surrogates,
// nothing past U+10FFFF and no sequence cut at the end.
TEST(EpgPayloadDecoderTest, TellsStrictUtf8FromLatinOne)
{
    struct Case {
        const char *bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"<tv>News</tv>", true},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC \xF4\x8F\xBF\xBF", true},
        {"Caf\xE9", false},
        {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xF4\x90\x80\x80", false},
        {"Fin\xE2\x82", false},
        {"\xC3(", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qstrcmp(EpgPayloadDecoder::decodeText(QByteArray(c.bytes)).encoding, "UTF-8") == 0, c.utf8) << c.bytes;
}
