/*
 * Shows bars one at a time and decides when each one goes. The public calls build a Bar and pass
 * it to enqueue, and showNext is the single place that takes a bar off the queue, starts its timer
 * and announces it. Bars wait in the queue only while another is on screen. A bar without a
 * duration hands over from its timer to an application-wide event filter, which waits for the
 * user's next press.
 */
#include "shared/widgets/snack_bar_queue.h"

#include "core/utils/clock.h"
#include "shared/theme/app_colors.h"
#include "shared/theme/app_icons.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace snack_bar_rules {

Variant variant(const QString &kind)
{
    if (kind == QLatin1String("error"))
        return {QColor::fromRgba(0xFFCF6679), AppIcons::kClose, false, true};
    if (kind == QLatin1String("warning"))
        return {QColor::fromRgba(0xFFFFC107), AppIcons::kWarning, false, false};
    if (kind == QLatin1String("success"))
        return {QColor::fromRgba(0xFF00D588), AppIcons::kCheckCircle, true, false};
    return {AppColors::accent(), AppIcons::kInfo, false, false};
}

int shownDurationMs(int durationMs, bool tv)
{
    return tv ? std::max(durationMs, 4000) : durationMs;
}

double sideMargin(double screenWidth)
{
    // A width of 1000 gives 220 on each side; below 590 the minimum of 15 applies.
    return std::max(15.0, (screenWidth - 560) / 2);
}

} // namespace snack_bar_rules

SnackBarQueue::SnackBarQueue(QObject *parent) : SnackBarQueue(Clock::system(), parent) {}

SnackBarQueue::SnackBarQueue(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

SnackBarQueue::~SnackBarQueue()
{
    // The application object may already be gone when the queue is destroyed at exit.
    if (m_awaitsReading && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void SnackBarQueue::setTv(bool tv)
{
    if (tv == m_tv)
        return;
    m_tv = tv;
    emit tvChanged();
}

// This and the getters below read `m_shown`, not `m_current`, so the content survives while the
// bar fades out.
QString SnackBarQueue::message() const
{
    return m_shown.message;
}

QString SnackBarQueue::semanticsLabel() const
{
    return m_shown.semanticsLabel;
}

QColor SnackBarQueue::color() const
{
    return m_shown.color;
}

int SnackBarQueue::glyph() const
{
    return m_shown.glyph;
}

bool SnackBarQueue::filledGlyph() const
{
    return m_shown.filledGlyph;
}

QString SnackBarQueue::actionLabel() const
{
    return m_shown.actionLabel;
}

void SnackBarQueue::show(const QString &kind, const QString &message, int durationMs, const QString &semanticsLabel)
{
    const snack_bar_rules::Variant v = snack_bar_rules::variant(kind);
    // A stored 0 means until read, so other kinds get the reading time here instead.
    const int duration = durationMs > 0 ? durationMs : (v.untilRead ? 0 : snack_bar_rules::kReadingMs);
    enqueue({message, semanticsLabel, v.color, v.glyph, v.filledGlyph, duration, {}, false}, true);
}

void SnackBarQueue::custom(const QColor &color, int glyph, const QString &message, const QString &actionLabel,
                           bool clearPrevious)
{
    // With an action label the duration goes unused, because showNext starts no timer for a bar
    // that waits.
    enqueue({message, {}, color, glyph, false, snack_bar_rules::kReadingMs, actionLabel, !actionLabel.isEmpty()}, clearPrevious);
}

void SnackBarQueue::withAction(const QString &kind, const QString &message, const QString &actionLabel, int durationMs,
                               bool clearPrevious)
{
    const snack_bar_rules::Variant v = snack_bar_rules::variant(kind);
    // At least 1, since 0 would turn the bar into one that stays until read.
    enqueue({message, {}, v.color, v.glyph, v.filledGlyph, std::max(durationMs, 1), actionLabel, false}, clearPrevious);
}

void SnackBarQueue::enqueue(Bar bar, bool clearPrevious)
{
    if (clearPrevious) {
        m_queue.clear();
        m_hideTimer.reset();
        // Emptying the current bar sends the new one straight to showNext, which also removes an
        // event filter left by the old bar.
        m_current.reset();
    }
    m_queue.enqueue(std::move(bar));
    if (!m_current)
        showNext();
    else
        emit currentChanged();
}

void SnackBarQueue::showNext()
{
    m_hideTimer.reset();
    m_current.reset();
    if (m_awaitsReading) {
        m_awaitsReading = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
    if (!m_queue.isEmpty()) {
        m_current = std::make_unique<Bar>(m_queue.dequeue());
        // Left alone when the queue is empty, so the last content remains for the fade.
        m_shown = *m_current;
        if (!m_current->waitsForAction) {
            const int duration = m_current->durationMs > 0 ? m_current->durationMs : snack_bar_rules::kReadingMs;
            // The TV minimum is applied as the bar appears; a later setTv does not alter a running
            // timer.
            const std::chrono::milliseconds shown(snack_bar_rules::shownDurationMs(duration, m_tv));
            m_hideTimer = m_clock.startTimer(shown, [this] {
                if (m_current->durationMs > 0)
                    showNext();
                else
                    awaitReading();
            });
        }
    }
    emit currentChanged();
}

void SnackBarQueue::awaitReading()
{
    m_hideTimer.reset();
    // Installed only after the reading time, so a press during the first 4 seconds does not put an
    // error away.
    if (!m_awaitsReading && QCoreApplication::instance()) {
        m_awaitsReading = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
}

bool SnackBarQueue::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // The user acts again: the bar has been read. The event itself goes on where it was going.
        if (m_awaitsReading)
            showNext();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SnackBarQueue::dismiss()
{
    if (m_current)
        showNext();
}

void SnackBarQueue::clear()
{
    // Emptied first, or dismiss would bring up the next queued bar.
    m_queue.clear();
    dismiss();
}

void SnackBarQueue::triggerAction()
{
    if (!m_current || m_current->actionLabel.isEmpty())
        return;
    emit actionTriggered();
    showNext();
}
