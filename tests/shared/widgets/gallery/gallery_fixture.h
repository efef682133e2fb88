#pragma once

// The shared-views gallery in a real window, with its sample artwork served by a loopback server:
// posters, a title logo, a channel logo and a backdrop drawn here, an address that answers slowly (the
// loading state) and one that answers 404 (the broken state).
#include "core/cache/network_image_provider.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>

namespace gallery {

inline std::string png(QSize size, QColor from, QColor to, const QString &label)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(size.height() / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 220));
    painter.drawText(image.rect(), Qt::AlignCenter, label);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

inline std::string transparentLogo(QSize size, const QString &text)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(size.height() * 2 / 3);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(QColor(0xF5, 0xC4, 0x51));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class ArtworkServer {
public:
    ArtworkServer()
    {
        for (int n = 1; n <= 12; ++n) {
            const QColor from = QColor::fromHsv((n * 29) % 360, 150, 150);
            const QColor to = QColor::fromHsv((n * 29 + 60) % 360, 200, 60);
            m_server.respond("GET", "/poster/" + std::to_string(n) + ".png", 200,
                             png({300, 450}, from, to, QString::number(n)), "image/png");
        }
        m_server.respond("GET", "/logo/title.png", 200, transparentLogo({400, 80}, QStringLiteral("NORDLYS")), "image/png");
        m_server.respond("GET", "/logo/channel.png", 200,
                         png({320, 180}, QColor(0x1E, 0x3A, 0x5F), QColor(0x0B, 0x16, 0x25), QStringLiteral("INFO 24")),
                         "image/png");
        m_server.respond("GET", "/backdrop.png", 200,
                         png({1280, 720}, QColor(0x3A, 0x5F, 0x7E), QColor(0x5F, 0x2A, 0x3A), QStringLiteral("BACKDROP")),
                         "image/png");
        m_server.respond("GET", "/broken.jpg", 404, "missing", "text/plain");
        // Answers only when the server goes, so the card stays in its loading state for the test.
        m_server.on("GET", "/slow.png", [this](const httplib::Request &, httplib::Response &response) {
            while (!m_stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            response.status = 503;
        });
    }
    ~ArtworkServer() { m_stopping = true; }
    ArtworkServer(const ArtworkServer &) = delete;
    ArtworkServer &operator=(const ArtworkServer &) = delete;

    QString base() const { return m_server.url(QStringLiteral("/")).toString().chopped(1); }

private:
    std::atomic<bool> m_stopping = false;
    FakeHttpServer m_server;
};

// Loads one page of the gallery; `page` is one of SharedViewsGallery's pages.
inline QQuickItem *open(gui::GuiWindow &window, const ArtworkServer &artwork, const QString &page)
{
    installNetworkImageProviders(*window.engine());
    QQuickItem *gallery = window.loadType(QStringLiteral("SharedViewsGallery"),
                                          {{QStringLiteral("page"), page}, {QStringLiteral("imageBase"), artwork.base()}});
    window.settle();
    return gallery;
}

// How many items below `item` carry an object name that starts with `prefix`.
inline int built(QQuickItem *item, const QString &prefix)
{
    int count = item->objectName().startsWith(prefix) && item->isVisible() ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        count += built(child, prefix);
    return count;
}

// Waits until every Image below `item` has finished (ready or failed), except those still loading on
// purpose, or the time runs out.
inline bool imagesSettled(gui::GuiWindow &window, QQuickItem *item, int stillLoading)
{
    const auto loading = [&] {
        int count = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *node) {
            if (node->inherits("QQuickImage") && node->property("status").toInt() == 2)
                ++count;
            for (QQuickItem *child : node->childItems())
                walk(child);
        };
        walk(item);
        return count;
    };
    return window.waitUntil([&] { return loading() <= stillLoading; }, std::chrono::seconds(15));
}

} // namespace gallery
