// The main window's webshop commands and "Send data...", driven by keys.
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/online_standin.h"
#include "exchange/forms/frm_send_data.h"
#include "exchange/mail.h"
#include "exchange/webshop_texts.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"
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

// Over the library (its stand-in): an order of the webshop becomes a card and an unposted invoice,
// and the send updates the changed webshop item, whose mark is then written cleared.
TEST_F(WebshopVindueTest, OrderImportAndDataSendOverTheLibrary) {
    const QString mappe = lavRegnskab("Webshop");
    const std::pair<const char*, const char*> egenskaber[] = {
        {"Webshop", "1"},         {"Username", "butik@example.dk"}, {"NOGuid", "{G-1}"},    {"SE", "12345678"},
        {"WebshopStdGruppe", "Kunder"}, {"FreightAccount", "11700"},  {"PaymentAccount", "11700"}};
    for (const auto& [noegle, vaerdi] : egenskaber)
        SkrivRegnskabVaerdiIMappe(mappe, QString::fromLatin1(noegle), QString::fromLatin1(vaerdi));
    QStringList w1(32);
    w1[0] = "W1";
    w1[1] = "Webvare";
    w1[3] = "100,00";
    w1[4] = "11100";
    w1[24] = "0";
    w1[27] = "1";
    w1[28] = "1";
    w1[31] = "111";
    SkrivTekstfil(QDir(mappe).filePath("varer.dat"), {SkrivKommatekst(w1)});
    test::TOnlineStandin standin;
    for (const char* k : {"sync|1|KVAMBORG", "order|1|int|2|500", "order|1|bool|45|1", "order|1|str|4|2025-02-12",
                          "order|1|str|17|Eva", "order|1|str|18|Holm", "order|1|str|24|DK", "order|1|str|32|0.00",
                          "order|1|str|33|0.00", "order|1|str|43|250.00", "line|1|0|47|W1", "line|1|0|49|Webvare",
                          "line|1|0|50|2.000", "line|1|0|51|125.00", "line|1|0|53|U25", "line|1|0|54|25",
                          "line|1|0|55|50.00"})
        standin.Script(QString::fromLatin1(k));
    struct Bibliotek {
        explicit Bibliotek(const TOnlineBibliotek* b) : foer(TfrmKvist::SaetWebshopBibliotek(b)) {}
        ~Bibliotek() { TfrmKvist::SaetWebshopBibliotek(foer); }
        const TOnlineBibliotek* foer;
    } bibliotek(standin.bib.get());
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();

    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    for (int i = 0; i < 4; ++i)
        svar.svar(i % 2 ? IDOK : IDYES);
    vaelgIFilmenuen("Indlæs ordrer fra webshop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.beskeder().size() == 2; })) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(svar.beskeder()[1], "Indlæsningen fra Norvane Webshop blev afsluttet med følgende resultat:\r\n\r\n"
                                  "1 ordrer blev indlæst uden problemer.");
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "WebshopLastOrderNoImport"), "1");
    EXPECT_EQ(test::laesFil(QDir(mappe).filePath("custno_webshop.dat")), "500\r\n");
    EXPECT_FALSE(test::laesFil(QDir(mappe).filePath("fakturaer_s.dat")).isEmpty());
    // The new card is written with the invoice, not left to the next idle moment.
    EXPECT_TRUE(test::laesFil(QDir(mappe).filePath("kartotek.dat")).contains("Eva Holm"));

    vaelgIFilmenuen("Send varer til webshop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.beskeder().size() == 4; })) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(svar.beskeder()[3], "Overførslen til Norvane Webshop afsluttede med følgende resultat:\r\n\r\n"
                                  "1 varer blev opdateret uden problemer.");
    EXPECT_EQ(standin.Log({"CUpdateArticle_SetArticleId"}).size(), 1);
    // The cleared mark is written at the next idle moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().VarerAendret; }, 5000));
    EXPECT_EQ(HentFelt(LaesTekstfil(QDir(mappe).filePath("varer.dat")).value(0), 28), "0");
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
