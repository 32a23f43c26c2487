#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

// Qt's own buttons must speak Danish: the program shows them in every message box.
TEST(DanishUiTest, StandardButtonsReadInDanish) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    auto text = [&](QMessageBox::StandardButton b) { return box.button(b)->text().remove(QLatin1Char('&')); };
    EXPECT_EQ(text(QMessageBox::Yes), QStringLiteral("Ja"));
    EXPECT_EQ(text(QMessageBox::No), QStringLiteral("Nej"));
    EXPECT_EQ(text(QMessageBox::Cancel), QStringLiteral("Annuller"));
}
