#pragma once

// Channel names as large IPTV sources list them: country prefixes in their many spellings, quality and
// resolution tags, emojis, accents, stylised letters and names that were once mis-decoded.
#include <QStringList>

QStringList generateChannelNames(int count);
