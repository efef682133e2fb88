#pragma once

// The short fingerprint of a set of hidden category names that the server catalogue receives with its
// item requests: "v1-" and the first 32 hexadecimal digits of the SHA-256 of the trimmed, distinct
// names sorted by UTF-16 code units and joined by line feeds. Order, duplicates and surrounding blanks
// of the input do not change it.
#include <QString>

QString hiddenCategoriesDigest(const QStringList &names);
