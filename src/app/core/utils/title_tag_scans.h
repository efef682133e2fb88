#pragma once

// The tag patterns that channel-name cleaning meets on nearly every entry, written as plain scans: each
// removes exactly what its pattern (quoted above it, ECMAScript syntax, "ci" for case-insensitive) would
// remove, without building a match object or a new string per call. The text is changed in place and
// only when something matched; each returns whether it did.
#include <QString>
#include <QStringView>

namespace TitleTagScans {

// `^\|[A-Z]{2,4}\|\s*` ci
bool removePipeWrappedCode(QString &text);
// `^[A-Z]{2,4}\|\s*` ci
bool removePipeEndedCode(QString &text);
// `^[A-Z]{2,4}\s*-\s+` ci
bool removeDashedCode(QString &text);
// `^\|\s*[A-Z]{2}\s*\|\s*`
bool removeSpacedPipeWrappedCode(QString &text);
// `^[A-Z]{2}(?:-[A-Z]{2,3})?\s*\|\s*`
bool removeRegionCode(QString &text);
// `^FR\s+(?=[A-Z])`
bool removeFrenchMarker(QString &text);

// False when none of the quality words of the four scans below can be in `text`: each holds "sd", "hd",
// "4k", "8k", "he" or "bk" in some ASCII case. Most names lose their only one to the first scan.
bool mayHoldQualityWord(QStringView text);

// Every `[\(\[\{]\s*(SD|HD|FHD|UHD|4K|8K|HEVC)\s*[\)\]\}]` ci.
bool removeBracketedQuality(QString &text);
// Every `\s+(SD|HD|FHD|UHD|4K|8K)(\s|$)` ci, replaced by one blank when it ate the blank after the word.
bool removeSpacedQuality(QString &text);
// Every `\b(SD|HD|FHD|UHD|4K|8K)\b` ci.
bool removeQualityWord(QString &text);
// Every `([a-zA-Z0-9])(HDR|UHD|4K|8K|HEVC|FHD|BKP)(?=$|[\s\(\[\{])` ci, replaced by its first group.
bool removeAttachedQuality(QString &text);

// For a suffix of ASCII characters only, with no blank at either end (as stored rules are):
// `[\s\-\|/]*[\(\[\{]\s*SUFFIX\s*[\)\]\}]\s*$` ci, the first match removed.
bool removeBracketedSuffix(QString &text, QStringView suffix);
// `[\s\-\|/]+\s*SUFFIX\s*$` ci, the first match removed.
bool removeSeparatedSuffix(QString &text, QStringView suffix);

} // namespace TitleTagScans
