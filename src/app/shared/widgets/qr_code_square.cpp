/*
 * Encodes the text once when it changes and keeps only the module grid, so a repaint never encodes
 * again. A size of 0 marks the absence of a code, for empty text and failed encoding alike, and
 * makes paint return early.
 */
#include "shared/widgets/qr_code_square.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

QrCodeSquare::QrCodeSquare(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void QrCodeSquare::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_size = 0;
    m_modules.clear();
    if (!text.isEmpty()) {
        const QByteArray utf8 = text.toUtf8();
        // Version 0 lets the library pick the smallest symbol that fits.
        const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
        if (code) {
            m_size = code->width;
            m_modules.resize(std::size_t(m_size) * std::size_t(m_size));
            // Only the lowest bit of each byte holds the colour.
            for (int i = 0; i < m_size * m_size; ++i)
                m_modules[std::size_t(i)] = code->data[i] & 1;
        }
    }
    emit textChanged();
    update();
}

void QrCodeSquare::paint(QPainter *painter)
{
    if (m_size == 0)
        return;
    const qreal side = std::min(width(), height());
    const int modules = m_size + 2 * kQuietZoneModules;
    // A code of 21 modules spans 25 with its margins, so a side of 250 gives 10 per module.
    const qreal unit = side / modules;
    painter->fillRect(QRectF(0, 0, side, side), Qt::white);
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x)
            if (isDark(x, y))
                painter->fillRect(QRectF((x + kQuietZoneModules) * unit, (y + kQuietZoneModules) * unit, unit + 0.5, unit + 0.5),
                                  Qt::black);
}
