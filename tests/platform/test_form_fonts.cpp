#include <gtest/gtest.h>

#include "platform/gui/form_fonts.h"
#include "platform/os_version.h"

#include <QWidget>

using namespace kvist;

// A form grows one point from its own size, whatever the desktop's font is, and only once.
TEST(SetFormFontsTest, ModernFaceOnePointAboveTheFormsOwnSizeOnce) {
    struct Case {
        const char* familie;
        qreal foer, efter;
    };
    const Case cases[] = {{"Tahoma", 8, 9}, {"DejaVu Serif", 12, 13}, {"Segoe UI", 8, 8}, {"segoe ui", 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.familie);
        QWidget form;
        QFont f(QString::fromLatin1(c.familie));
        f.setPointSizeF(c.foer);
        form.setFont(f);
        for (int gang = 0; gang < 2; ++gang) {
            SetFormFonts(&form);
            EXPECT_EQ(form.font().family().toLower(), "segoe ui");
            EXPECT_DOUBLE_EQ(form.font().pointSizeF(), c.efter);
        }
    }
    // A font given in pixels grows by one pixel.
    QWidget form;
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    form.setFont(f);
    SetFormFonts(&form);
    EXPECT_EQ(form.font().pixelSize(), 12);
    // A form that never set a font of its own grows from the application's font.
    QWidget standard;
    const qreal app = standard.font().pointSizeF();
    ASSERT_GT(app, 0);
    SetFormFonts(&standard);
    EXPECT_DOUBLE_EQ(standard.font().pointSizeF(), app + 1);
}

TEST(SetFormFontsTest, ChildrenInheritTheFormFont) {
    QWidget form;
    QWidget* barn = new QWidget(&form);
    SetFormFonts(&form);
    EXPECT_EQ(barn->font().pointSizeF(), form.font().pointSizeF());
}

TEST(DesktopVersionTest, CountsAsModern) {
    // Every "version 6 or later" rule of the program takes its modern branch on this desktop.
    EXPECT_TRUE(IsVistaOrLater());
    EXPECT_GE(GetWinVersion(), 6);
    EXPECT_GE(GetWinVersion(true), 0);
}
