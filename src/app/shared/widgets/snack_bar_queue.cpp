#include "shared/widgets/snack_bar_queue.h"

#include "core/utils/clock.h"
#include "shared/theme/app_colors.h"
#include "shared/theme/app_icons.h"

#include <algorithm>

namespace snack_bar_rules {

Variant variant(const QString &kind)
{
    if (kind == QLatin1String("error"))
        return {QColor::fromRgba(0xFFCF6679), AppIcons::kClose, false, 3000};
    if (kind == QLatin1String("warning"))
        return {QColor::fromRgba(0xFFFFC107), AppIcons::kWarning, false, 2000};
    if (kind == QLatin1String("success"))
        return {QColor::fromRgba(0xFF00D588), AppIcons::kCheckCircle, true, 2000};
    return {AppColors::accent(), AppIcons::kInfo, false, 2000};
}

int shownDurationMs(int durationMs, bool tv)
{
    return tv ? std::max(durationMs, 4000) : durationMs;
}

double sideMargin(double screenWidth)
{
    return std::max(15.0, (screenWidth - 560) / 2);
}

} // namespace snack_bar_rules

SnackBarQueue::SnackBarQueue(QObject *parent) : SnackBarQueue(Clock::system(), parent) {}

SnackBarQueue::SnackBarQueue(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

SnackBarQueue::~SnackBarQueue() = default;

void SnackBarQueue::setTv(bool tv)
{
    if (tv == m_tv)
        return;
    m_tv = tv;
    emit tvChanged();
}

QString SnackBarQueue::message() const
{
    return m_current ? m_current->message : QString();
}

QString SnackBarQueue::semanticsLabel() const
{
    return m_current ? m_current->semanticsLabel : QString();
}

QColor SnackBarQueue::color() const
{
    return m_current ? m_current->color : QColor();
}

int SnackBarQueue::glyph() const
{
    return m_current ? m_current->glyph : 0;
}

bool SnackBarQueue::filledGlyph() const
{
    return m_current && m_current->filledGlyph;
}

QString SnackBarQueue::actionLabel() const
{
    return m_current ? m_current->actionLabel : QString();
}

void SnackBarQueue::show(const QString &kind, const QString &message, int durationMs, const QString &semanticsLabel)
{
    const snack_bar_rules::Variant v = snack_bar_rules::variant(kind);
    enqueue({message, semanticsLabel, v.color, v.glyph, v.filledGlyph, durationMs > 0 ? durationMs : v.defaultDurationMs, {}},
            true);
}

void SnackBarQueue::custom(const QColor &color, int glyph, const QString &message, const QString &actionLabel,
                           bool clearPrevious)
{
    enqueue({message, {}, color, glyph, false, 2000, actionLabel}, clearPrevious);
}

void SnackBarQueue::enqueue(Bar bar, bool clearPrevious)
{
    if (clearPrevious) {
        m_queue.clear();
        m_hideTimer.reset();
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
    if (!m_queue.isEmpty()) {
        m_current = std::make_unique<Bar>(m_queue.dequeue());
        // A bar with an action waits for it.
        if (m_current->actionLabel.isEmpty()) {
            const std::chrono::milliseconds shown(snack_bar_rules::shownDurationMs(m_current->durationMs, m_tv));
            m_hideTimer = m_clock.startTimer(shown, [this] { showNext(); });
        }
    }
    emit currentChanged();
}

void SnackBarQueue::dismiss()
{
    if (m_current)
        showNext();
}

void SnackBarQueue::clear()
{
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
