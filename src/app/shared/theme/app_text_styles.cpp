/*
 * Turns a few numbers per role into TextStyle values. Each AppTextStyles role hands its size,
 * colour, line height, spacing and weight to base() and returns a new value, so a caller may
 * change its copy freely. sized() and tuned() derive variants from such a copy. DeriroDedavorText
 * sends a role through themed() once and then returns the stored style. Neither singleton object
 * holds data of its own.
 */
#include "shared/theme/app_text_styles.h"

#include "shared/theme/app_colors.h"

#include <cmath>

namespace {

// QFont::Weight has the same scale as CSS, so the number carries over unchanged: 700 is Bold.
QFont::Weight fontWeight(int cssWeight)
{
    return static_cast<QFont::Weight>(cssWeight);
}

// Replaces only family and colour; size, weight, letter spacing and line height come through from
// the role.
TextStyle themed(TextStyle style, const QColor &color)
{
    style.font.setFamily(QString::fromLatin1(kTextFontFamily));
    style.color = color;
    return style;
}

} // namespace

std::optional<qreal> TextStyle::letterSpacing() const
{
    const qreal spacing = font.letterSpacing();
    // A font that never had a spacing set reports the percentage type, and tuned() with its
    // default stores an absolute 0; both read as no spacing. The button roles return 0.5.
    if (font.letterSpacingType() != QFont::AbsoluteSpacing || std::abs(spacing) < 1e-9)
        return std::nullopt;
    return spacing;
}

TextStyle TextStyle::withColor(const QColor &newColor) const
{
    TextStyle copy = *this;
    copy.color = newColor;
    return copy;
}

AppTextStyles *AppTextStyles::create(QQmlEngine *, QJSEngine *)
{
    // The QML engine takes ownership of this object; as it has no state, each engine can have its
    // own.
    return new AppTextStyles;
}

TextStyle AppTextStyles::base(qreal size, std::optional<QColor> color, qreal height,
                              std::optional<qreal> letterSpacing, int weight)
{
    TextStyle style;
    style.font = QFont(QString::fromLatin1(kTextFontFamily));
    // QFont takes whole pixels, so 13.5 becomes 14. A size that rounds to 0 or less is refused by
    // QFont, which keeps its earlier size.
    style.font.setPixelSize(static_cast<int>(std::lround(size)));
    style.font.setWeight(fontWeight(weight));
    if (letterSpacing)
        style.font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    style.color = color.value_or(AppColors::textPrimary());
    style.lineHeight = height;
    return style;
}

// The line height needs no change, being a factor: h1 at 32 stands for 38.4 pixels, at 20 for 24.
// Letter spacing is absolute and does not scale with the size.
TextStyle AppTextStyles::sized(const TextStyle &style, qreal size)
{
    TextStyle copy = style;
    copy.font.setPixelSize(static_cast<int>(std::lround(size)));
    return copy;
}

TextStyle AppTextStyles::tuned(const TextStyle &style, qreal size, int weight, qreal letterSpacing)
{
    TextStyle copy = sized(style, size);
    if (weight > 0)
        copy.font.setWeight(static_cast<QFont::Weight>(weight));
    // Set even when the argument is left out, so a role's own spacing does not survive: button()
    // goes from 0.5 to 0.
    copy.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return copy;
}

TextStyle AppTextStyles::heroTitle() { return base(48, std::nullopt, 1.2, std::nullopt, 700); }
TextStyle AppTextStyles::pageTitle() { return base(40, std::nullopt, 1.2, std::nullopt, 700); }
TextStyle AppTextStyles::h1() { return base(32, std::nullopt, 1.2, std::nullopt, 700); }
TextStyle AppTextStyles::sectionTitle() { return base(26, std::nullopt, 1.3, std::nullopt, 600); }
TextStyle AppTextStyles::h2() { return base(24, std::nullopt, 1.3, std::nullopt, 600); }
TextStyle AppTextStyles::h3() { return base(20, std::nullopt, 1.4, std::nullopt, 600); }
TextStyle AppTextStyles::cardTitle() { return base(18, std::nullopt, 1.4, std::nullopt, 600); }
TextStyle AppTextStyles::buttonLarge() { return base(18, std::nullopt, 1.4, 0.5, 600); }
TextStyle AppTextStyles::button() { return base(16, std::nullopt, 1.4, 0.5, 600); }
TextStyle AppTextStyles::buttonSmall() { return base(14, std::nullopt, 1.4, 0.5, 600); }
TextStyle AppTextStyles::label() { return base(16, std::nullopt, 1.4, std::nullopt, 500); }
TextStyle AppTextStyles::labelSecondary() { return base(14, AppColors::textSecondary(), 1.4, std::nullopt, 500); }
TextStyle AppTextStyles::bodyLarge() { return base(16, AppColors::textSecondary(), 1.5); }
TextStyle AppTextStyles::bodyMedium() { return base(14, AppColors::textSecondary(), 1.5); }
TextStyle AppTextStyles::smallInfo() { return base(14, AppColors::textSecondary()); }
TextStyle AppTextStyles::bodySmall() { return base(12, AppColors::textTertiary(), 1.5); }
TextStyle AppTextStyles::caption() { return base(12, AppColors::textTertiary()); }

DeriroDedavorText *DeriroDedavorText::create(QQmlEngine *, QJSEngine *)
{
    return new DeriroDedavorText;
}

TextStyle DeriroDedavorText::bodyMedium()
{
    // Built on the first call and kept for the life of the process, so the colour is read just
    // once. The functions below work the same way.
    static const TextStyle style = themed(AppTextStyles::bodyMedium(), AppColors::textSecondary());
    return style;
}

TextStyle DeriroDedavorText::caption()
{
    static const TextStyle style = themed(AppTextStyles::caption(), AppColors::textTertiary());
    return style;
}

TextStyle DeriroDedavorText::label()
{
    static const TextStyle style = themed(AppTextStyles::label(), AppColors::textPrimary());
    return style;
}

TextStyle DeriroDedavorText::h1()
{
    static const TextStyle style = themed(AppTextStyles::h1(), AppColors::textPrimary());
    return style;
}

TextStyle DeriroDedavorText::h2()
{
    static const TextStyle style = themed(AppTextStyles::h2(), AppColors::textPrimary());
    return style;
}

TextStyle DeriroDedavorText::sectionTitle()
{
    static const TextStyle style = themed(AppTextStyles::sectionTitle(), AppColors::textPrimary());
    return style;
}

TextStyle DeriroDedavorText::cardTitle()
{
    static const TextStyle style = themed(AppTextStyles::cardTitle(), AppColors::textPrimary());
    return style;
}


// Drawn in the secondary colour, not the tertiary one of its base role.
TextStyle DeriroDedavorText::bodySmall()
{
    static const TextStyle style = themed(AppTextStyles::bodySmall(), AppColors::textSecondary());
    return style;
}

TextStyle DeriroDedavorText::smallInfo()
{
    static const TextStyle style = themed(AppTextStyles::smallInfo(), AppColors::textSecondary());
    return style;
}

