/*
 * Names the icons by code point and pairs them with the font family that draws them. A view takes
 * a code point from a property, turns it into text with glyph, and sets the family that resolve
 * returns for its active state. The weight lives only in the family, so the same code point serves
 * all three. The singleton keeps no state; its functions are static and can be called from C++
 * without an instance.
 */
#pragma once

// The icon set: glyphs of the open icon font in three weights, named by their code point. A view shows
// an icon through AppIconGlyph, which picks the weight with `AppIcon.resolve`.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The font files carry other family names ("Phosphor", "Phosphor-Bold", "Phosphor-Fill"), and
// AppFonts::install maps these three names to them as substitutions. Until it has run, asking for
// one of these families does not reach the icon font.
inline constexpr const char *kIconFamilyRegular = "PhosphorRegular";
inline constexpr const char *kIconFamilyBold = "PhosphorBold";
inline constexpr const char *kIconFamilyFill = "PhosphorFill";

// Holds the weight choice apart from the QML singleton. The TV flag is an argument, so the result
// depends on nothing but what is passed in.
class AppIcon {
public:
    // The fill weight when active, else the bold weight on a TV layout, else the regular weight.
    static QString resolveFamily(bool active, bool isTV);
};

// The icon properties read the constants directly through MEMBER. The families go through getters
// instead, since their constants are C strings and QML needs a QString. An icon added as a
// constant alone stays unknown to QML until it has its property too.
class AppIcons final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int house MEMBER kHouse CONSTANT)
    Q_PROPERTY(int television MEMBER kTelevision CONSTANT)
    Q_PROPERTY(int soccerBall MEMBER kSoccerBall CONSTANT)
    Q_PROPERTY(int filmStrip MEMBER kFilmStrip CONSTANT)
    Q_PROPERTY(int monitorPlay MEMBER kMonitorPlay CONSTANT)
    Q_PROPERTY(int magnifyingGlass MEMBER kMagnifyingGlass CONSTANT)
    Q_PROPERTY(int gearSix MEMBER kGearSix CONSTANT)
    Q_PROPERTY(int arrowLeft MEMBER kArrowLeft CONSTANT)
    Q_PROPERTY(int close MEMBER kClose CONSTANT)
    Q_PROPERTY(int caretDown MEMBER kCaretDown CONSTANT)
    Q_PROPERTY(int folderSimple MEMBER kFolderSimple CONSTANT)
    Q_PROPERTY(int bell MEMBER kBell CONSTANT)
    Q_PROPERTY(int userCircle MEMBER kUserCircle CONSTANT)
    Q_PROPERTY(int info MEMBER kInfo CONSTANT)
    Q_PROPERTY(int warning MEMBER kWarning CONSTANT)
    Q_PROPERTY(int warningCircle MEMBER kWarningCircle CONSTANT)
    Q_PROPERTY(int checkCircle MEMBER kCheckCircle CONSTANT)
    Q_PROPERTY(int downloadSimple MEMBER kDownloadSimple CONSTANT)
    Q_PROPERTY(int envelopeSimple MEMBER kEnvelopeSimple CONSTANT)
    Q_PROPERTY(int lock MEMBER kLock CONSTANT)
    Q_PROPERTY(int eye MEMBER kEye CONSTANT)
    Q_PROPERTY(int eyeSlash MEMBER kEyeSlash CONSTANT)
    Q_PROPERTY(int user MEMBER kUser CONSTANT)
    Q_PROPERTY(int pencilSimple MEMBER kPencilSimple CONSTANT)
    Q_PROPERTY(int plus MEMBER kPlus CONSTANT)
    Q_PROPERTY(int check MEMBER kCheck CONSTANT)
    Q_PROPERTY(int trash MEMBER kTrash CONSTANT)
    Q_PROPERTY(int signOut MEMBER kSignOut CONSTANT)
    Q_PROPERTY(int play MEMBER kPlay CONSTANT)
    Q_PROPERTY(int pause MEMBER kPause CONSTANT)
    Q_PROPERTY(int playCircle MEMBER kPlayCircle CONSTANT)
    Q_PROPERTY(int arrowCounterClockwise MEMBER kArrowCounterClockwise CONSTANT)
    Q_PROPERTY(int arrowClockwise MEMBER kArrowClockwise CONSTANT)
    Q_PROPERTY(int heart MEMBER kHeart CONSTANT)
    Q_PROPERTY(int slidersHorizontal MEMBER kSlidersHorizontal CONSTANT)
    Q_PROPERTY(int arrowsOut MEMBER kArrowsOut CONSTANT)
    Q_PROPERTY(int cornersOut MEMBER kCornersOut CONSTANT)
    Q_PROPERTY(int cornersIn MEMBER kCornersIn CONSTANT)
    Q_PROPERTY(int speakerHigh MEMBER kSpeakerHigh CONSTANT)
    Q_PROPERTY(int closedCaptioning MEMBER kClosedCaptioning CONSTANT)
    Q_PROPERTY(int list MEMBER kList CONSTANT)
    Q_PROPERTY(int dotsThree MEMBER kDotsThree CONSTANT)
    Q_PROPERTY(int skipForwardCircle MEMBER kSkipForwardCircle CONSTANT)
    Q_PROPERTY(int clockCounterClockwise MEMBER kClockCounterClockwise CONSTANT)
    Q_PROPERTY(int broadcast MEMBER kBroadcast CONSTANT)
    Q_PROPERTY(int image MEMBER kImage CONSTANT)
    Q_PROPERTY(int circle MEMBER kCircle CONSTANT)
    Q_PROPERTY(int radioButton MEMBER kRadioButton CONSTANT)
    Q_PROPERTY(int wifiSlash MEMBER kWifiSlash CONSTANT)
    Q_PROPERTY(int caretLeft MEMBER kCaretLeft CONSTANT)
    Q_PROPERTY(int caretRight MEMBER kCaretRight CONSTANT)
    Q_PROPERTY(int star MEMBER kStar CONSTANT)
    Q_PROPERTY(int calendar MEMBER kCalendar CONSTANT)
    Q_PROPERTY(int stack MEMBER kStack CONSTANT)
    Q_PROPERTY(int clock MEMBER kClock CONSTANT)
    Q_PROPERTY(int flagCheckered MEMBER kFlagCheckered CONSTANT)
    Q_PROPERTY(int tennisBall MEMBER kTennisBall CONSTANT)
    Q_PROPERTY(int football MEMBER kFootball CONSTANT)
    Q_PROPERTY(int basketball MEMBER kBasketball CONSTANT)
    Q_PROPERTY(int swap MEMBER kSwap CONSTANT)
    Q_PROPERTY(int arrowSquareOut MEMBER kArrowSquareOut CONSTANT)
    Q_PROPERTY(QString regularFamily READ regularFamily CONSTANT)
    Q_PROPERTY(QString boldFamily READ boldFamily CONSTANT)
    Q_PROPERTY(QString fillFamily READ fillFamily CONSTANT)

public:
    // The code points lie in Unicode's private use area (0xE000 to 0xF8FF), where characters have
    // no standard meaning: text made from them must be drawn in one of the icon families, or it
    // shows as a missing or unrelated glyph. They also fit in the single UTF-16 unit that glyph
    // builds.
    static constexpr int kHouse = 0xE2C2;
    static constexpr int kTelevision = 0xEAE6;
    // Only two away from kFootball (0xE718), which is a different ball.
    static constexpr int kSoccerBall = 0xE716;
    static constexpr int kFilmStrip = 0xE792;
    static constexpr int kMonitorPlay = 0xE58C;
    static constexpr int kMagnifyingGlass = 0xE30C;
    static constexpr int kGearSix = 0xE272;
    static constexpr int kArrowLeft = 0xE058;
    static constexpr int kClose = 0xE4F6;
    static constexpr int kCaretDown = 0xE136;
    static constexpr int kFolderSimple = 0xE25A;
    static constexpr int kBell = 0xE0CE;
    static constexpr int kUserCircle = 0xE4C4;
    static constexpr int kInfo = 0xE2CE;
    // The plain warning; kWarningCircle is a glyph of its own at 0xE4E2, not a variant chosen by
    // weight.
    static constexpr int kWarning = 0xE4E0;
    static constexpr int kWarningCircle = 0xE4E2;
    static constexpr int kCheckCircle = 0xE184;
    static constexpr int kDownloadSimple = 0xE20C;
    static constexpr int kEnvelopeSimple = 0xE218;
    static constexpr int kLock = 0xE2FA;
    static constexpr int kEye = 0xE220;
    static constexpr int kEyeSlash = 0xE224;
    static constexpr int kUser = 0xE4C2;
    static constexpr int kPencilSimple = 0xE3B4;
    static constexpr int kPlus = 0xE3D4;
    static constexpr int kCheck = 0xE182;
    static constexpr int kTrash = 0xE4A6;
    static constexpr int kSignOut = 0xE42A;
    static constexpr int kPlay = 0xE3D0;
    static constexpr int kPause = 0xE39E;
    static constexpr int kPlayCircle = 0xE3D2;
    // Distinct from kClockCounterClockwise (0xE1A0), despite the similar name.
    static constexpr int kArrowCounterClockwise = 0xE038;
    static constexpr int kArrowClockwise = 0xE036;
    static constexpr int kHeart = 0xE2A8;
    static constexpr int kSlidersHorizontal = 0xE434;
    static constexpr int kArrowsOut = 0xE0A2;
    static constexpr int kCornersOut = 0xE1D0;
    static constexpr int kCornersIn = 0xE1CE;
    static constexpr int kSpeakerHigh = 0xE44A;
    static constexpr int kClosedCaptioning = 0xE1A4;
    static constexpr int kList = 0xE2F0;
    static constexpr int kDotsThree = 0xE1FE;
    static constexpr int kSkipForwardCircle = 0xE430;
    static constexpr int kClockCounterClockwise = 0xE1A0;
    static constexpr int kBroadcast = 0xE0F2;
    static constexpr int kImage = 0xE2CA;
    static constexpr int kCircle = 0xE18A;
    static constexpr int kRadioButton = 0xE3EE;
    static constexpr int kWifiSlash = 0xE4F2;
    static constexpr int kCaretLeft = 0xE138;
    static constexpr int kCaretRight = 0xE13A;
    static constexpr int kStar = 0xE46A;
    static constexpr int kCalendar = 0xE108;
    static constexpr int kStack = 0xE466;
    static constexpr int kClock = 0xE19A;
    static constexpr int kFlagCheckered = 0xEA38;
    static constexpr int kTennisBall = 0xE720;
    // The oval ball of rugby.
    static constexpr int kFootball = 0xE718;
    static constexpr int kBasketball = 0xE724;
    static constexpr int kSwap = 0xE83C;
    static constexpr int kArrowSquareOut = 0xE5DE;

    // The name under which registerLicense files the licence text in the registry.
    static constexpr const char *kLicensePackage = "Phosphor Icons";

    // The factory QML calls for the singleton. It returns a new object on each call, which is
    // harmless to callers because the object carries no data.
    static AppIcons *create(class QQmlEngine *, class QJSEngine *);

    // These getters give a fixed weight, for a view that should not follow the active state or the
    // TV layout as resolve does.
    static QString regularFamily() { return QString::fromLatin1(kIconFamilyRegular); }
    static QString boldFamily() { return QString::fromLatin1(kIconFamilyBold); }
    static QString fillFamily() { return QString::fromLatin1(kIconFamilyFill); }

    // Adds the platform's TV flag to the caller's state at the time of the call. resolve(true)
    // gives "PhosphorFill" on any layout; resolve() gives "PhosphorBold" on a TV and
    // "PhosphorRegular" elsewhere.
    Q_INVOKABLE static QString resolve(bool active = false);
    // Returns a one-character string: glyph(0xE2C2) is the text for house. It carries no font, so
    // the view must set the family as well.
    Q_INVOKABLE static QString glyph(int codePoint);

    // Adds the icon font's MIT licence to the application's licence registry; called once at start.
    static void registerLicense();

private:
    // Private, so QML has no default constructor to use and goes through create.
    AppIcons() = default;
};
