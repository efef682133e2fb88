#include "shared/utils/linked_scroll_controller.h"

#include <cmath>

namespace {
const char *const kOffsetProperty = "contentX";
} // namespace

LinkedScrollController::LinkedScrollController(LinkedScrollControllerGroup *group, double initialOffset)
    : QObject(group), m_group(group), m_initialOffset(initialOffset)
{
}

LinkedScrollController::~LinkedScrollController()
{
    detach();
    if (m_group)
        m_group->forget(this);
}

void LinkedScrollController::attach(QObject *view)
{
    if (m_view == view)
        return;
    detach();
    m_view = view;
    if (view) {
        const int index = view->metaObject()->indexOfProperty(kOffsetProperty);
        m_offsetProperty = index >= 0 ? view->metaObject()->property(index) : QMetaProperty();
        if (m_offsetProperty.isValid()) {
            jumpWithoutNotifying(m_group ? m_group->offset() : m_initialOffset);
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("onScroll()"));
            m_listening = connect(view, m_offsetProperty.notifySignal(), this, slot);
        }
    }
    emit viewChanged();
}

void LinkedScrollController::detach()
{
    if (m_listening)
        disconnect(m_listening);
    m_listening = {};
    m_view = nullptr;
    m_offsetProperty = {};
}

double LinkedScrollController::offset() const
{
    return m_view && m_offsetProperty.isValid() ? m_offsetProperty.read(m_view).toDouble() : m_initialOffset;
}

void LinkedScrollController::onScroll()
{
    if (m_group && m_view)
        m_group->updateScrollOffset(this, offset());
}

void LinkedScrollController::jumpWithoutNotifying(double target)
{
    if (!m_view || !m_offsetProperty.isValid() ||
        std::abs(offset() - target) < LinkedScrollControllerGroup::kTolerance)
        return;
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("onScroll()"));
    const bool wasListening = static_cast<bool>(m_listening);
    if (wasListening)
        disconnect(m_listening);
    m_offsetProperty.write(m_view, target);
    if (wasListening)
        m_listening = connect(m_view, m_offsetProperty.notifySignal(), this, slot);
}

LinkedScrollControllerGroup::LinkedScrollControllerGroup(QObject *parent) : QObject(parent) {}

LinkedScrollControllerGroup::~LinkedScrollControllerGroup()
{
    const auto controllers = m_controllers;
    m_controllers.clear();
    for (LinkedScrollController *controller : controllers)
        controller->m_group = nullptr;
}

LinkedScrollController *LinkedScrollControllerGroup::addAndGet()
{
    auto *controller = new LinkedScrollController(this, m_offset);
    m_controllers.append(controller);
    return controller;
}

void LinkedScrollControllerGroup::updateScrollOffset(LinkedScrollController *source, double offset)
{
    if (std::abs(offset - m_offset) < kTolerance)
        return;
    m_offset = offset;
    emit offsetChanged();
    for (LinkedScrollController *controller : m_controllers)
        if (controller != source)
            controller->jumpWithoutNotifying(offset);
}

void LinkedScrollControllerGroup::jumpTo(double offset)
{
    if (std::abs(m_offset - offset) < kTolerance)
        return;
    m_offset = offset;
    emit offsetChanged();
    for (LinkedScrollController *controller : m_controllers)
        controller->jumpWithoutNotifying(offset);
}
