// One EXTINF line and its URL line, read by the entry parser and by the block builder that stores
// entries in shared text: neither may fail, and both must give the same entry, the stored one cut to the
// bounds of a stored entry.
#include "fuzz_target.h"

#include "core/models/channel.h"
#include "core/models/entry_text_bounds.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/m3u/m3u_entry_block.h"
#include "features/playlist/data/m3u/m3u_entry_parser.h"

#include <QString>

std::vector<std::string> fuzz::verdicts()
{
    return {"entry", "no entry"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The lines as the line machine hands them over: trimmed, an entry line and a URL line.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype feed = text.indexOf(u'\n');
    const QString line = QStringLiteral("#EXTINF:") + (feed < 0 ? text : text.first(feed));
    const QStringView extinf = TextSpaces::trimmedView(line);
    const QStringView url = feed < 0 ? QStringView(u"http://h/1.ts") : TextSpaces::trimmedView(QStringView(text).sliced(feed + 1));
    if (url.isEmpty() || url.startsWith(u'#'))
        return 0;

    M3uEntryParser::findDisplayNameSeparator(extinf);
    M3uEntryParser parser(ChannelCleanRules::defaults());
    M3uXtreamInferenceStats stats;
    M3uEntryFields fields;
    const bool made = parser.parse(extinf, url, stats, fields);
    fuzz::reach(made ? "entry" : "no entry");

    M3uEntryBlockBuilder builder(3, ChannelCleanRules::defaults());
    builder.add(extinf, url);
    builder.add(extinf, url);
    const M3uParsedBlock block = builder.finish();
    const bool stored = made && !EntryTextBounds::address(fields.streamUrl).isNull();
    ORVIK_FUZZ_CHECK(block.entries.records.size() == (stored ? 2 : 0));
    if (stored) {
        const Channel first = block.entries.channel(0);
        ORVIK_FUZZ_CHECK(first == block.entries.channel(1));
        ORVIK_FUZZ_CHECK(first.name == EntryTextBounds::text(fields.name).toString());
        ORVIK_FUZZ_CHECK(first.streamUrl == fields.streamUrl.toString());
        ORVIK_FUZZ_CHECK(first.catchupDays == fields.catchupDays);
    }
    return 0;
}
