#pragma once

// One row of a text-rule test table, and QString shown as UTF-8 in failure messages.
#include <QString>

#include <string>

struct TextCase {
    const char *raw;
    const char *expected;
};

inline std::string utf8(const QString &text)
{
    return text.toStdString();
}
