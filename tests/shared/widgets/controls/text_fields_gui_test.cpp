// The player's text fields in a real window, each typed into key by key past what it holds: the field
// keeps what fits, shows its end, and goes on taking keys.
#include "gui/gui_window.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    const char *typeName;
    // The text input inside the field, by object name; the field itself when empty.
    const char *inputName;
    int holds;
};

// Every field component of the player, with what its text can be.
const FieldCase kFields[] = {
    {"AppTextField", "", 255},
    {"TvImeTextField", "", 255},
    {"ProfileTextField", "field-input", 255},
    {"AccountTextField", "fieldInput", 255},
    {"AccountEmailField", "fieldInput", 254},
    {"SearchQueryField", "searchField", 255},
    {"MobileCatalogSearchField", "catalogSearchInput", 255},
};

QString letters(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

void PrintTo(const FieldCase &field, std::ostream *out)
{
    *out << field.typeName;
}

class TextFieldsGui : public testing::TestWithParam<FieldCase> {};

} // namespace

TEST_P(TextFieldsGui, ALongTypedTextKeepsWhatTheFieldHoldsAndShowsItsEnd)
{
    const FieldCase &field = GetParam();
    gui::GuiWindow window;
    QQuickItem *loaded = window.loadType(QString::fromLatin1(field.typeName), {{QStringLiteral("objectName"), QStringLiteral("field")}});
    QQuickItem *input = *field.inputName ? window.find(QString::fromLatin1(field.inputName)) : loaded;
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    ASSERT_TRUE(window.waitUntil([&] { return input->hasActiveFocus(); }));

    const QString typed = letters(field.holds + 40);
    window.type(typed);
    const QString kept = typed.left(field.holds);
    ASSERT_TRUE(window.waitUntil([&] { return input->property("text").toString() == kept; })) << input->property("text").toString().size();
    EXPECT_EQ(input->property("cursorPosition").toInt(), field.holds);
    // The field scrolled to its end: the caret after the last letter is inside it.
    const QRectF caret = input->property("cursorRectangle").toRectF();
    EXPECT_GE(caret.x(), 0);
    EXPECT_LE(caret.x(), input->width());
    window.shot(QStringLiteral("text-field-%1-full").arg(QString::fromLatin1(field.typeName)));

    // Full, it still edits: a letter rubbed out makes room for the next one typed.
    window.press(Qt::Key_Backspace);
    window.type(QStringLiteral("Z"));
    EXPECT_TRUE(window.waitUntil([&] { return input->property("text").toString() == kept.left(field.holds - 1) + QLatin1Char('Z'); }))
        << input->property("text").toString().right(8).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryField, TextFieldsGui, testing::ValuesIn(kFields),
                         [](const testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.typeName); });
