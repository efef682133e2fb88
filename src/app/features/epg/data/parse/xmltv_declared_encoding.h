#pragma once

// The encodings guides declare under names the XML reader does not know: spellings of UTF-8 and ASCII
// ("utf8", "ascii"), read as UTF-8, and the usual single-byte pages (Latin-1, Latin-9, Windows-1252).
#include <QByteArray>

#include <expat.h>

#include <optional>

namespace XmltvDeclaredEncoding {

// The encoding named by the XML declaration at the start of `start`: an empty name when there is none,
// nothing while the declaration is not complete yet.
std::optional<QByteArray> declared(QByteArrayView start);

// The reader's name for a declared spelling of UTF-8, ASCII or Latin-1, or null to let the reader decide.
const char *readerNameFor(const QByteArray &declared);

// For XML_SetUnknownEncodingHandler: fills the byte map of Latin-9 and Windows-1252.
int describeSinglePage(void *data, const XML_Char *name, XML_Encoding *info);

} // namespace XmltvDeclaredEncoding
