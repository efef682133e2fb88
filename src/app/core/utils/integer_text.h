#pragma once

// Text that reads as a whole number: surrounding spaces, an optional sign, then decimal digits or "0x"
// and hexadecimal digits. The stores use it to tell a local row id from any other identifier.
#include <QString>

#include <optional>

std::optional<qint64> readIntegerText(const QString &text);
