// The QR code square encodes its text and clears itself for an empty one.
#include "shared/widgets/qr_code_square.h"

#include <gtest/gtest.h>

TEST(QrCodeSquare, EncodesItsTextWithTheFinderPatterns)
{
    QrCodeSquare square;
    square.setText(QStringLiteral("http://127.0.0.1:8787/tv?code=ABCD-EFGH"));
    ASSERT_GE(square.moduleCount(), 21);
    const int last = square.moduleCount() - 1;
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}})
        EXPECT_TRUE(square.isDark(x, y)) << "finder corner at " << x << "," << y;
    EXPECT_FALSE(square.isDark(last, last));

    square.setText(QString());
    EXPECT_EQ(square.moduleCount(), 0);
}
