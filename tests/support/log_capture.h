/*
 * Points the stderr descriptor at a temporary file and puts the old one back on destruction. This
 * works below stdio, so writes made straight to the descriptor are caught too.
 */
#pragma once

// Collects what the diagnostics log prints while it lives, so a test can check that a line was written.
#include <QString>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

class LogCapture {
public:
    LogCapture()
    {
        // Text buffered earlier must leave before the switch, or it would land in the capture.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        m_file = std::tmpfile();
        ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    ~LogCapture()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        std::fclose(m_file);
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QString text() const
    {
        // Reading runs to the end of the file, which leaves the shared offset there, so later log
        // output is appended.
        std::fflush(stderr);
        std::rewind(m_file);
        QByteArray content;
        char buffer[4096];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, m_file))
            content.append(buffer, static_cast<qsizetype>(read));
        return QString::fromUtf8(content);
    }
    QStringList linesContaining(const QString &needle) const
    {
        return text().split(QLatin1Char('\n')).filter(needle);
    }

private:
    int m_saved = -1;
    std::FILE *m_file = nullptr;
};
