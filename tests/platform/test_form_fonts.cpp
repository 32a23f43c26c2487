#include <gtest/gtest.h>

#include "platform/gui/form_fonts.h"
#include "platform/os_version.h"

#include <QFontDatabase>
#include <QWidget>

using namespace kvist;

TEST(SetFormFontsTest, DesktopFontOnePointLargerOnce) {
    const QFont ui = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    ASSERT_GT(ui.pointSizeF(), 0);
    for (const char* familie : {"DejaVu Serif", "Tahoma", ""}) {
        SCOPED_TRACE(familie);
        QWidget form;
        if (*familie) {
            QFont f(QString::fromLatin1(familie));
            f.setPointSize(8);
            form.setFont(f);
        }
        SetFormFonts(&form);
        EXPECT_EQ(form.font().family(), ui.family());
        EXPECT_DOUBLE_EQ(form.font().pointSizeF(), ui.pointSizeF() + 1);
        SetFormFonts(&form); // a second call does not grow it again
        EXPECT_DOUBLE_EQ(form.font().pointSizeF(), ui.pointSizeF() + 1);
        EXPECT_EQ(form.font().family(), ui.family());
    }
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
