#pragma once

// UTF-8 to text, several times faster than Qt's decoder where ASCII and other letters alternate, as in
// most playlists' names: ASCII goes sixteen bytes at a time and well-formed sequences are decoded in
// place. From the first byte that is not part of a well-formed sequence, the rest goes to `restDecoder`,
// so malformed text comes out exactly as that decoder makes it.
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// `restDecoder` must be stateless: it starts on a sequence boundary.
QString decodeUtf8Text(QByteArrayView bytes, QStringDecoder &restDecoder);
