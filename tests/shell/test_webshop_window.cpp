// The main window's webshop commands and "Send data...", driven by keys.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "exchange/forms/frm_send_data.h"
#include "exchange/mail.h"
#include "exchange/webshop_texts.h"
#include "foundation/comma_text.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class WebshopVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // No mail program: a message is kept as an ".eml" file, which the test reads.
        m_mailprogram = SaetMailProgram(env.root() + "ingen/xdg-email");
    }
    void TearDown() override {
        lukUdenAtGemme();
        SaetMailProgram(m_mailprogram);
        HovedvindueTest::TearDown();
    }

private:
    QString m_mailprogram;
};

} // namespace

// "Send data..." has no menu entry; its dialog takes the recipient, subject and message by keys,
// and OK hands the message to the mail layer for that recipient.
TEST_F(WebshopVindueTest, SendDataMailsTheMessage) {
    lavRegnskab("Data");
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    QAction* a = handling("actSendData");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->isEnabled(); }, 2000));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDOK);
    test::ModalSvarer modal([](QWidget* w) {
        auto* d = qobject_cast<TfrmSendData*>(w);
        if (!d) return;
        EXPECT_EQ(d->windowTitle(), "Send sikkerhedskopi eller andre data pr. e-mail til fx revisor");
        EXPECT_FALSE(d->chkSikkerhedskopi->isEnabled());
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        // Keys go where the focus is, as a user's do.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);

        QTest::keyClicks(d->txtEmail, "revisor@example.dk");
        EXPECT_TRUE(d->txtEmail->hasFocus());
        QTest::keyClick(d->txtEmail, Qt::Key_Tab);
        QTest::keyClicks(d->txtEmne, "Bilag");
        QTest::keyClick(d->txtEmne, Qt::Key_Tab);
        QTest::keyClicks(d->memTekst, "Se vedlagte");
        EXPECT_EQ(d->memTekst->toPlainText(), "Se vedlagte");
        QTest::keyClick(d->btnOK, Qt::Key_Space);
    });
    a->trigger();
    EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmSendData"});
    const QString eml = EmlFilnavn("Bilag", {});
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_TRUE(svar.beskeder().front().contains(QDir::toNativeSeparators(eml))) << svar.beskeder().front().toStdString();
    const QByteArray besked = test::laesFil(eml);
    QFile::remove(eml);
    EXPECT_TRUE(besked.contains("To: revisor@example.dk")) << besked.toStdString();
    EXPECT_TRUE(besked.contains("Subject: Bilag")) << besked.toStdString();
}

namespace {

// The bytes of every file of a folder, by name.
QMap<QString, QByteArray> webshopMappeindhold(const QString& mappe) {
    QMap<QString, QByteArray> ud;
    for (const QString& navn : QDir(mappe).entryList(QDir::Files))
        ud.insert(navn, test::laesFil(QDir(mappe).filePath(navn)));
    return ud;
}

} // namespace

// Each webshop command from the file menu by keys: without the online library it asks its
// question, then tells that the library is missing, and no file of the set changes.
TEST_F(WebshopVindueTest, WebshopCommandsWithoutTheLibrary) {
    const QString mappe = lavRegnskab("Webshop");
    SkrivRegnskabVaerdiIMappe(mappe, "Webshop", "1");
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    const struct {
        const char* kommando;
        QString spoergsmaal;
    } kommandoer[] = {{"Indlæs ordrer fra webshop", txt::WebshopIndlaesSpoergsmaal()},
                      {"Send varer til webshop", txt::WebshopSendSpoergsmaal()}};
    for (const auto& k : kommandoer) {
        SCOPED_TRACE(k.kommando);
        const QMap<QString, QByteArray> foer = webshopMappeindhold(mappe);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        svar.svar(IDOK);
        vaelgIFilmenuen(QString::fromUtf8(k.kommando));
        ASSERT_TRUE(QTest::qWaitFor([&] { return svar.beskeder().size() == 2; }));
        EXPECT_EQ(svar.beskeder()[0], k.spoergsmaal);
        EXPECT_TRUE(svar.beskeder()[1].contains("Intet er ændret.")) << svar.beskeder()[1].toStdString();
        EXPECT_TRUE(webshopMappeindhold(mappe) == foer);
    }
}

// "Modtager:" takes the number, name and e-mail of the chosen card; a short line changes nothing.
TEST(SendDataDialogTest, RecipientFromTheChosenCard) {
    TfrmSendData d;
    QString forvalgt;
    std::optional<QString> svar = SkrivKommatekst({"12", "Revisor A/S", "", "", "", "", "", "", "r@example.dk"});
    d.VaelgDebitor = [&](QWidget*, const QString& nr) {
        forvalgt = nr;
        return svar;
    };
    d.btnVaelg->click();
    EXPECT_EQ(d.lblNr->text(), "12");
    EXPECT_EQ(d.lblNavn->text(), "Revisor A/S");
    EXPECT_EQ(d.txtEmail->text(), "r@example.dk");
    svar = SkrivKommatekst({"13", "Kort"});
    d.btnVaelg->click();
    EXPECT_EQ(forvalgt, "12");
    EXPECT_EQ(d.lblNr->text(), "12");
    svar.reset();
    d.btnVaelg->click();
    EXPECT_EQ(d.txtEmail->text(), "r@example.dk");
}
