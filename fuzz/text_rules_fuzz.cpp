// The title and search-text rules on any text: cleaning of channel, movie and category names, group
// rules, addresses and file names, and the folding of search text. Nothing may fail, and search text
// folded once folds to itself.
#include "fuzz_target.h"

#include "core/search/search_normalization.h"
#include "core/utils/string_cleaner.h"

#include <QString>

// Rules that rewrite any text, with nothing to tell apart.
std::vector<std::string> fuzz::verdicts()
{
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint8 mode = input.byte();
    const QByteArrayView bytes = input.rest();
    // UTF-8 most of the time; raw UTF-16 code units (lone surrogates included) otherwise.
    const QString text = mode & 1 ? QString(reinterpret_cast<const QChar *>(bytes.data()), bytes.size() / 2)
                                  : QString::fromUtf8(bytes);
    const qsizetype split = text.isEmpty() ? 0 : mode % (text.size() + 1);
    const QString group = text.first(split);
    const QString title = text.sliced(split);

    StringCleaner::cleanChannelTitle(text);
    StringCleaner::cleanChannelTitle(text, ChannelCleanRules::defaults());
    StringCleaner::resolveTitle(group, title);
    StringCleaner::cleanMovieTitle(text);
    StringCleaner::cleanDisplayTitle(title, group);
    StringCleaner::cleanCategoryName(text);
    StringCleaner::canonicalizeCategoryForMerge(text);
    StringCleaner::normalizeGroup(text, mode & 2);
    StringCleaner::simplifyGroupName(text);
    StringCleaner::isDecorativeSeparator(text);
    StringCleaner::cleanUrl(text);
    StringCleaner::sanitizeFileName(text);
    StringCleaner::fixEncoding(text);
    StringCleaner::foldStylizedLetters(text);
    for (const auto family : {StringCleaner::TrailingTagFamily::display, StringCleaner::TrailingTagFamily::merge})
        StringCleaner::stripCategoryTrailingTags(text, family);

    const QString folded = normalizeSearchText(text);
    ORVIK_FUZZ_CHECK(normalizeSearchText(folded) == folded);
    return 0;
}
