#pragma once

// Keeps several horizontal scroll views at one offset: scrolling one of them moves the others. A group
// hands out one linked controller per view; moves below half a pixel are ignored so that the views do
// not echo each other.
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class LinkedScrollControllerGroup;

class LinkedScrollController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by LinkedScrollControllerGroup.addAndGet")
    // The scroll view (a Flickable) whose horizontal offset `contentX` this controller links.
    Q_PROPERTY(QObject *view READ view WRITE attach NOTIFY viewChanged)

public:
    ~LinkedScrollController() override;

    QObject *view() const { return m_view; }
    void attach(QObject *view);
    void detach();
    double offset() const;
    double initialOffset() const { return m_initialOffset; }
    // Moves the view without reporting the move back to the group.
    void jumpWithoutNotifying(double offset);

signals:
    void viewChanged();

private slots:
    void onScroll();

private:
    friend class LinkedScrollControllerGroup;
    LinkedScrollController(LinkedScrollControllerGroup *group, double initialOffset);

    QPointer<LinkedScrollControllerGroup> m_group;
    QPointer<QObject> m_view;
    QMetaProperty m_offsetProperty;
    QMetaObject::Connection m_listening;
    double m_initialOffset;
};

class LinkedScrollControllerGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)

public:
    static constexpr double kTolerance = 0.5;

    explicit LinkedScrollControllerGroup(QObject *parent = nullptr);
    ~LinkedScrollControllerGroup() override;

    double offset() const { return m_offset; }
    // A new controller starting at the group's offset; the group owns it until it is deleted.
    Q_INVOKABLE LinkedScrollController *addAndGet();
    // Moves every linked view to `offset` (0 is the only target the views use).
    Q_INVOKABLE void jumpTo(double offset = 0);
    int controllerCount() const { return static_cast<int>(m_controllers.size()); }

signals:
    void offsetChanged();

private:
    friend class LinkedScrollController;
    void updateScrollOffset(LinkedScrollController *source, double offset);
    void forget(LinkedScrollController *controller) { m_controllers.removeAll(controller); }

    QList<LinkedScrollController *> m_controllers;
    double m_offset = 0;
};
