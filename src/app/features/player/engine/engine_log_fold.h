#pragma once

// Which engine log lines reach the diagnostics log: a line that repeats within the window, numbers
// aside, is written once. One corrupt chunk makes the engine repeat a line hundreds of times in a
// moment ("Invalid NAL unit size (1234 > 512)", then with other sizes).
#include <QHash>
#include <QString>

#include <chrono>

class EngineLogFold {
public:
    static constexpr std::chrono::seconds kRepeatWindow{10};

    // True when the line is to be written at `nowMs`.
    bool admit(const QString &prefix, const QString &text, qint64 nowMs);

private:
    // When each line was last written, by its text with the numbers left out.
    QHash<QString, qint64> m_writtenAtMs;
};
