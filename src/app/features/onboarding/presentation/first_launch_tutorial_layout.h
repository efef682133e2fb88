#pragma once

// The pages of the first-launch tutorial and the rules of their layout, for the tutorial screen.
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FirstLaunchTutorialLayout final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each page: "title", "body", "notice" (the last page only), "phone" and "wide" picture names.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)

public:
    static constexpr int kPageAnimationMs = 220;
    static constexpr double kWideMinimumWidth = 600;

    explicit FirstLaunchTutorialLayout(QObject *parent = nullptr);

    QVariantList pages() const;

    // Texts on the left, picture on the right: at least 600 wide and wider than high.
    Q_INVOKABLE static bool isWide(double width, double height);
    // The phone picture only outside the desktop form and outside the wide layout.
    static QString picturePath(const QVariantMap &page, bool desktop, bool wide);
    Q_INVOKABLE static QUrl pictureUrl(const QVariantMap &page, bool desktop, bool wide);
    Q_INVOKABLE static double outerMargin(double height);

signals:
    void pagesChanged();
};
