#pragma once

// The rules of the catalogue card: which of its three forms it takes, what its image area highlights,
// where its badges stand, at which size its artwork is decoded, which fallback artwork it tries, and the
// texts it shows or tells assistive technology.
#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MediaCardRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The image area alone with the title over it on hover and focus; the image and a caption under it;
    // the image alone with the title logo.
    enum Form { OverlayTitle = 1, Caption = 2, ImageOnly = 3 };
    Q_ENUM(Form)

    static constexpr double kPosterAspectRatio = 2.0 / 3.0;
    static constexpr double kChannelAspectRatio = 16.0 / 9.0;
    static constexpr double kDefaultWidth = 240;
    static constexpr int kMinDecode = 96;
    static constexpr int kMaxDecode = 1600;
    static constexpr int kLogoMinDecode = 32;
    static constexpr int kLogoMaxDecode = 160;
    static constexpr int kHoverDwellMs = 120;
    static constexpr double kBadgeInset = 8;
    static constexpr double kShiftedInset = 36;

    static MediaCardRules *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE static int form(bool showTitleOnHoverOnly, bool showText);
    // `logical` × the device pixel ratio, rounded and kept within the bounds.
    Q_INVOKABLE static int cacheDimension(double logical, double devicePixelRatio, int lower = kMinDecode,
                                          int upper = kMaxDecode);
    Q_INVOKABLE static int logoDecodeHeight(double logicalHeight, double devicePixelRatio)
    {
        return cacheDimension(logicalHeight, devicePixelRatio, kLogoMinDecode, kLogoMaxDecode);
    }
    // Cover-fitted portrait artwork is decoded by its height, everything else by its width.
    Q_INVOKABLE static bool decodesByHeight(bool useContainFit, double aspectRatio);
    // Cover-fitted artwork of the default cache comes cut to the frame and rounded from it; fitted or
    // logo artwork is rounded by a mask of its own.
    Q_INVOKABLE static bool cutsRoundedArtwork(bool useContainFit, bool channelLogo) { return !useContainFit && !channelLogo; }
    // The artwork's decode size in device pixels: artwork cut to the frame takes both sides in the
    // frame's proportions, other artwork one side (the other 0), its leading side as decodesByHeight says.
    Q_INVOKABLE static QSize decodeSize(bool useContainFit, bool cut, double width, double aspectRatio,
                                        double devicePixelRatio);
    Q_INVOKABLE static bool hasImage(const QString &imageUrl) { return !imageUrl.trimmed().isEmpty(); }
    Q_INVOKABLE static bool highlighted(const QString &imageUrl, bool hovered, bool cardFocused);
    Q_INVOKABLE static bool loadingTitleShown(bool isTV, bool hasOverlayTitle, bool highlighted);
    // The TMDB artwork tried once when the provider's artwork fails; empty when there is none.
    Q_INVOKABLE static QString fallbackUrl(const QString &imageUrl);
    Q_INVOKABLE static double badgeTop(bool isFavorite) { return isFavorite ? kShiftedInset : kBadgeInset; }
    Q_INVOKABLE static double ratingLeft(bool isWatched) { return isWatched ? kShiftedInset : kBadgeInset; }
    Q_INVOKABLE static bool showsRating(double rating) { return rating > 0; }
    Q_INVOKABLE static bool showsProgress(double progress) { return progress > 0; }
    Q_INVOKABLE static double progressFraction(double progress);
    // What the panels along the bottom keep free for the progress bar.
    Q_INVOKABLE static double bottomPadding(double base, double progress, double progressBarHeight);
    Q_INVOKABLE static QString semanticLabel(const QString &title, const QString &subtitle);
    Q_INVOKABLE static QString ratingText(double rating);
    // The height a compact caption of two title lines and one subtitle line takes, gap included.
    Q_INVOKABLE static double compactCaptionHeight(double textScale = 1.0);

private:
    MediaCardRules() = default;
};
