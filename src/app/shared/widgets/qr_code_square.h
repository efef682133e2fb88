#pragma once

// The QR code of a text, painted to fill its square (dark modules on white, with the quiet zone).
// Empty text paints nothing.
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QrCodeSquare : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Modules per side, the quiet zone excluded; 0 while there is no code.
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)

public:
    static constexpr int kQuietZoneModules = 2;

    explicit QrCodeSquare(QQuickItem *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    int moduleCount() const { return m_size; }
    // Whether the module at (x, y) is dark; for tests and painting.
    bool isDark(int x, int y) const { return m_modules[std::size_t(y * m_size + x)]; }

    void paint(QPainter *painter) override;

signals:
    void textChanged();

private:
    QString m_text;
    int m_size = 0;
    std::vector<bool> m_modules;
};
