/*
 * Follows an image address from the form QML uses to the decoded picture: ImageSources wraps it
 * into a provider source, and NetworkImageProvider unwraps it and answers from decoded memory or
 * through the file cache. Test pictures in plain colours show where a result came from and which
 * part of it was kept. The decoded image memory and the count of pending images are shared across
 * the process, so what one test leaves there is visible to the next.
 */
#include "core/cache/decoded_image_memory_cache.h"
#include "core/cache/network_image_cache.h"
#include "core/cache/network_image_provider.h"

#include "fake_clock.h"
#include "fake_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

std::string pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Images served on a loopback server through an image cache of their own.
struct ServedImages {
    // The cache is built from the folder and the clock, so it is declared after them and destroyed
    // before them.
    QTemporaryDir root;
    FakeClock clock;
    FakeHttpServer server;
    NetworkImageCache cache{{QStringLiteral("viewImages"), 24h, 10, 2}, root.path(), clock};
};

} // namespace

TEST(ImageSources, AddressesBecomeProviderSources)
{
    // The address is trimmed and then encoded as a whole. The %20 already in it becomes %2520, so
    // that decoding once gives back the original address with its own escapes.
    EXPECT_EQ(ImageSources::cached(" http://p.example/a b.png?x=1&y=%20 "),
              "image://cached/http%3A%2F%2Fp.example%2Fa%20b.png%3Fx%3D1%26y%3D%2520");
    EXPECT_EQ(ImageSources::logo("http://p.example/logo.png"), "image://logos/http%3A%2F%2Fp.example%2Flogo.png");
    EXPECT_EQ(ImageSources::cached("  "), "");
}

TEST(NetworkImageProvider, AnImageViewShowsTheCachedFile)
{
    ServedImages images;
    FakeHttpServer &server = images.server;
    server.respond("GET", "/poster.png", 200, pngOf(QSize(40, 20)), "image/png");
    NetworkImageCache &cache = images.cache;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine takes ownership of the provider, so it is not deleted here.
    engine.addImageProvider(QStringLiteral("cached"), new NetworkImageProvider(cache));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Orvik\nItem {\n"
                      "  property alias status: poster.status\n"
                      "  property alias painted: poster.implicitWidth\n"
                      "  property string address\n"
                      "  Image { id: poster; source: ImageSources.cached(parent.address); sourceSize.width: 20 }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> view(component.createWithInitialProperties(
        {{QStringLiteral("address"), server.url("/poster.png?size=w500&title=a%20b").toString()}}));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    // The alias exists only in the QML text, so its change signal has to be named by string.
    QSignalSpy statusChanges(view.get(), SIGNAL(statusChanged()));
    // In QML's Image, status 2 is Loading and 1 is Ready. The loop waits as long as the image is
    // loading and a change arrives within five seconds; the check below then tells success from an
    // error.
    while (view->property("status").toInt() == 2 && statusChanges.wait(5000)) {
    }
    EXPECT_EQ(view->property("status").toInt(), 1);
    EXPECT_EQ(view->property("painted").toInt(), 20);
    const std::vector<RecordedRequest> requests = server.requestsTo("/poster.png");
    ASSERT_EQ(requests.size(), 1u);
    const httplib::Params &params = requests.front().params;
    // Both parameters arrive intact: the separator between them was not lost in the wrapping, and
    // a%20b was decoded once, by the server.
    EXPECT_EQ(params.find("size")->second, "w500");
    EXPECT_EQ(params.find("title")->second, "a b");
}

TEST(NetworkImageProvider, AnImageDecodedAheadIsAnsweredFromMemoryAtTheSizeItWasDecodedFor)
{
    ServedImages images;
    FakeHttpServer &server = images.server;
    server.respond("GET", "/backdrop.png", 200, pngOf(QSize(40, 20)), "image/png");
    NetworkImageCache &cache = images.cache;
    NetworkImageProvider provider(cache);
    const QUrl address = server.url("/backdrop.png");
    // Green in memory against red on the server, so the colour of the answer tells which one was
    // used.
    QImage decoded(32, 16, QImage::Format_RGB32);
    decoded.fill(Qt::green);
    // Stored for width 32 with height 0. The request below gives -1 for the missing height and
    // must still find this entry.
    DecodedImageMemoryCache::instance().insert(DecodedImageMemoryCache::keyFor(address, {32, 0}), decoded);

    // A view that gives only a width asks with a height of -1. Another size reads the file.
    const struct {
        QSize requested;
        QColor colour;
        // The number of requests seen so far: none after the memory answer, one once width 30,
        // which has no entry, has gone through the file.
        std::size_t downloads;
    } cases[] = {{{32, -1}, Qt::green, 0}, {{30, -1}, Qt::red, 1}};
    // The provider gets the source without its scheme and provider name, as the QML engine would
    // pass it.
    const QString id = ImageSources::cached(address.toString()).mid(QStringLiteral("image://cached/").size());
    for (const auto &c : cases) {
        std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, c.requested));
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        ASSERT_TRUE(finished.wait(5000));
        // textureFactory() returns a new object that belongs to the caller, hence the unique_ptr
        // around it.
        const QImage image = std::unique_ptr<QQuickTextureFactory>(response->textureFactory())->image();
        EXPECT_EQ(image.width(), c.requested.width());
        EXPECT_EQ(image.pixelColor(5, 5), c.colour);
        EXPECT_EQ(server.requestsTo("/backdrop.png").size(), c.downloads) << c.requested.width();
    }
}

TEST(NetworkImageProvider, AnImageIsPendingFromItsRequestUntilItShows)
{
    QTemporaryDir root;
    FakeClock clock;
    FakeHttpServer server;
    // Longer than the one second allowed below for seeing the image as pending, so the answer
    // cannot come before that check.
    server.respondAfter(1500ms, "GET", "/slow.png", 200, pngOf(QSize(40, 20)), "image/png");
    NetworkImageCache cache({QStringLiteral("pendingImages"), 24h, 10, 2}, root.path(), clock);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("cached"), new NetworkImageProvider(cache));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Orvik\nImage { property string address; source: ImageSources.cached(address) }\n", QUrl());
    // The counter is static, so an image left pending by an earlier test would spoil the numbers
    // that follow.
    ASSERT_EQ(NetworkImageProvider::pendingImages(), 0);
    std::unique_ptr<QObject> view(
        component.createWithInitialProperties({{QStringLiteral("address"), server.url("/slow.png").toString()}}));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return NetworkImageProvider::pendingImages() == 1; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->property("status").toInt() == 1; }, 10000));
    EXPECT_EQ(NetworkImageProvider::pendingImages(), 0);
}

TEST(NetworkImageProvider, ARoundedPictureFillsTheRequestedSizeFromItsCentreWithClearCorners)
{
    // The radius stands before the encoded address as a path segment of its own; slashes within
    // the address are encoded, so the first one ends the radius.
    EXPECT_EQ(ImageSources::rounded("http://p.example/a.png", 0.0625),
              "image://rounded/0.0625/http%3A%2F%2Fp.example%2Fa.png");
    EXPECT_EQ(ImageSources::rounded(" ", 0.05), "");

    ServedImages images;
    FakeHttpServer &server = images.server;
    // Blue on the left half, red on the right.
    QImage halves(QSize(80, 20), QImage::Format_RGB32);
    // An 80 x 20 picture for a 40 x 20 request: the height already fits, so the middle from x = 20
    // to 60 is kept. Pixel 5 then comes from 25, which is blue, and pixel 35 from 55, which is
    // red. A cut from the left edge would be blue at both.
    halves.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 40; x < 80; ++x)
            halves.setPixelColor(x, y, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    halves.save(&buffer, "PNG");
    server.respond("GET", "/halves.png", 200, bytes.toStdString(), "image/png");
    NetworkImageCache &cache = images.cache;
    NetworkImageProvider provider(cache, NetworkImageProvider::Shape::rounded);

    const QString source = ImageSources::rounded(server.url("/halves.png").toString(), 0.15);
    std::unique_ptr<QQuickImageResponse> response(
        provider.requestImageResponse(source.mid(QStringLiteral("image://rounded/").size()), QSize(40, 20)));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(finished.wait(5000));
    ASSERT_TRUE(response->errorString().isEmpty()) << response->errorString().toStdString();
    const QImage image = std::unique_ptr<QQuickTextureFactory>(response->textureFactory())->image();
    ASSERT_EQ(image.size(), QSize(40, 20));
    // The middle of the picture: its two halves meet in the middle of the result.
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(35, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(39, 19).alpha(), 0);
    // The middle of the top edge is opaque, so the rounding clears the corners and not the whole
    // border.
    EXPECT_EQ(image.pixelColor(20, 0).alpha(), 255);
}
