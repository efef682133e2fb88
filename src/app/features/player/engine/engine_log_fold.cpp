/*
 * Decides whether an engine line is written by looking up a key of its prefix and text, with digit
 * runs replaced, in a table of last written times.
 */
#include "features/player/engine/engine_log_fold.h"

#include <QRegularExpression>

#include <iterator>

namespace {

// Enough for the few lines one failure writes; older lines are forgotten first.
constexpr qsizetype kRememberedLines = 64;

QString foldKey(const QString &prefix, const QString &text)
{
    static const QRegularExpression kNumber(QStringLiteral("\\d+"));
    return prefix + QLatin1Char(' ') + QString(text).replace(kNumber, QStringLiteral("#"));
}

} // namespace

// A line written at 1000 ms is refused at 10999 and admitted at 11000. Refusals leave the stored
// time alone, so a steady repeat still appears once per window.
bool EngineLogFold::admit(const QString &prefix, const QString &text, qint64 nowMs)
{
    const qint64 window = std::chrono::milliseconds(kRepeatWindow).count();
    const QString key = foldKey(prefix, text);
    if (const auto it = m_writtenAtMs.constFind(key); it != m_writtenAtMs.constEnd() && nowMs - *it < window)
        return false;
    if (m_writtenAtMs.size() >= kRememberedLines) {
        for (auto it = m_writtenAtMs.begin(); it != m_writtenAtMs.end();)
            it = nowMs - *it >= window ? m_writtenAtMs.erase(it) : std::next(it);
        if (m_writtenAtMs.size() >= kRememberedLines)
            m_writtenAtMs.clear();
    }
    m_writtenAtMs.insert(key, nowMs);
    return true;
}
