// E-invoices in the real main window, as a user makes them from the documents page: the marked
// documents, the e-invoice dialog answered with the keyboard, the files in the folder and on the
// provider's FTP server, and the report.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QProgressDialog>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <optional>

#include "common/dialog_svarer.h"
#include "common/ftp_server.h"
#include "documents/document_files.h"
#include "ledger/debkred_postings.h"
#include "documents/forms/documents_page.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/controls/impstringgrid.h"
#include "exchange/forms/frm_ebilag.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "lifecycle/accounting_set.h"
#include "platform/settings.h"
#include "common/record_fixtures.h"
#include "foundation/codepage.h"
#include "shell/forms/edocument_passwords.h"
#include "shell/forms/frm_indstil.h"
#include "shell/vindue_fixture.h"

namespace kvist {

namespace {

class EBilagVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        m_forrigeLager = SaetEBilagAdgangskodeLager(&m_lager);
    }
    void TearDown() override {
        lukUdenAtGemme();
        SaetEBilagAdgangskodeLager(m_forrigeLager);
        HovedvindueTest::TearDown();
    }
    static TFakturaRec salg(qint32 nr, qint32 id) {
        TFakturaRec r;
        r.Fakturanr = nr;
        r.Id = id;
        r.Type = 0;
        r.Konto = 100123;
        r.Dato = EncodeDate(2025, 3, 3);
        r.Forfald = EncodeDate(2025, 4, 2);
        r.Moms = 2500;
        r.Brutto = r.Saldo = 12500;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        return r;
    }

    // Three documents of a set (one not posted), the provider's FTP server in the settings with
    // the account "kvist", the window open on the documents page with all three marked. Gives the
    // folder the files are written to.
    // The texts given in felter replace those of every document (by text number).
    QString forbered(const test::FtpTestServer& server, const QMap<int, QString>& felter_ = {}) {
    const QString mappe = lavRegnskab(QStringLiteral("Fakturafirma"));
    const TFakturaListe bilag{salg(1043, 1), salg(0, 2), salg(1045, 3)};
    SkrivFakturafil(FakturafilNavn(mappe, 0), bilag);
    QStringList tekster;
    for (const TFakturaRec& r : bilag) {
        QStringList felter(18);
        felter[0] = SkrivKommatekst({QStringLiteral("Kommunen & Co"), QStringLiteral("Torvet 1"), QStringLiteral("5000 Odense C")});
        felter[5] = QStringLiteral("R-1");
        felter[11] = QStringLiteral("5798000000001");
        for (auto it = felter_.cbegin(); it != felter_.cend(); ++it)
            felter[it.key()] = it.value();
        tekster << QString::number(r.Id) + u'=' + SkrivKommatekst(felter);
        QStringList linje(19);
        linje[0] = QStringLiteral("1");
        linje[1] = QStringLiteral("Rådgivning");
        linje[3] = QStringLiteral("1");
        linje[4] = QStringLiteral("timer");
        linje[5] = linje[8] = QStringLiteral("100,00");
        linje[10] = QStringLiteral("25");
        GemFakturalinjer(r.Id, 0, mappe, SkrivKommatekst({SkrivKommatekst(linje)}));
    }
    SkrivTekstfil(FakturastrFilnavn(mappe, 0), tekster);
    TRegIni& reg = RegIni();
    reg.writeString("Start", "VANS", "Anden");
    reg.writeInteger("Start", "SendeMaade", 1);
    reg.writeString("Start", "FTPServer", "127.0.0.1");
    reg.writeString("Start", "FTPPort", QString::number(server.port));
    reg.writeString("Start", "VANSkonto", "kvist");
    const QString ud = env.root() + QStringLiteral("efak/");
    reg.writeString("Faktura", "EFakMappe", ud);

    startMedSaet1();
    if (!visVindue()) ADD_FAILURE() << "no window";
    RegnskabsEgenskaber& firma = window->regnskab().Egenskaber;
    firma.SE = QStringLiteral("12345678");
    firma.Firmanavn = QStringLiteral("Fakturafirma ApS");
    firma.Adresse = {QStringLiteral("Havnen 3"), QStringLiteral("8000 Aarhus C")};
    firma.Bank = QStringLiteral("Banken 1234 0001234567");
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    auto* side = qobject_cast<TBilagsside*>(window->AktuelSide());
    if (!side) {
        ADD_FAILURE() << "not the documents page";
        return ud;
    }
    side->VaelgKnude(0);
    QTreeView* liste = side->Liste();
    EXPECT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount() == 3; }, 3000));
    liste->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    return ud;
    }

    // "Lav elektronisk bilag..." on the marked documents, OIOXML sent, as a user answers the dialog;
    // gives the messages shown.
    QStringList lavOgSend() {
    QAction* ebilag = handling("actEBilag");
    if (!ebilag) {
        ADD_FAILURE() << "no actEBilag";
        return {};
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return ebilag->isVisible() && ebilag->isEnabled(); }, 2000));
    EXPECT_EQ(ebilag->text(), "Lav elektronisk bilag...");

    ScriptetSvarer beskeder;
    const InstalleretSvarer installeret(beskeder);
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmLavEFaktura*>(modal)) {
            EXPECT_EQ(d->lblVANS->text(), "Anden");
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d)) ADD_FAILURE() << "the dialog did not become active";
            d->cmbEFormat->setFocus();
            QTest::keyClick(d->cmbEFormat, Qt::Key_End); // OIOXML
            d->chkSend->setFocus();
            QTest::keyClick(d->chkSend, Qt::Key_Space);
            if (!d->chkSend->isChecked()) ADD_FAILURE() << "S&end bilag";
            QTest::keyClick(d->chkSend, Qt::Key_Return);
            return;
        }
        if (qobject_cast<QProgressDialog*>(modal)) return; // the upload's own progress
        ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
        modal->close();
    });
    ebilag->trigger();
    return beskeder.beskeder();
    }

    THukommelsesLager m_lager;
    // The program's store over m_lager, when a test puts it in place.
    std::optional<TSessionsLager> m_programmets;
    TAdgangskodeLager* m_forrigeLager = nullptr;
};

} // namespace

TEST_F(EBilagVindueTest, MarkedDocumentsBecomeFilesOnTheProvidersServer) {
    test::FtpTestServer server;
    ASSERT_NE(server.port, 0);
    m_lager.Gem(QString::fromLatin1(FtpAdgangskodeNavn), QStringLiteral("hemmelig"));
    const QString ud = forbered(server);
    const QStringList beskeder = lavOgSend();

    EXPECT_EQ(QDir(ud).entryList(QDir::Files), (QStringList{"12345678-1043.xml", "12345678-1045.xml"}));
    for (const char* fil : {"12345678-1043.xml", "12345678-1045.xml"}) {
        const QByteArray sendt = server.laes(QString::fromLatin1(fil));
        EXPECT_EQ(sendt, test::laesFil(ud + QString::fromLatin1(fil))) << fil;
        EXPECT_TRUE(sendt.contains("<com:Name>Kommunen &amp; Co</com:Name>")) << fil;
    }
    ASSERT_EQ(beskeder.size(), 1) << beskeder.join('|').toStdString();
    const QString rapport = beskeder[0];
    EXPECT_TRUE(rapport.startsWith("Kvistborg genererede 2 elektronisk(e) bilag.\r"
                                   "1 af de markerede bilag var ikke bogført, og blev ikke ekspederet.\r"
                                   "Følgende bilag blev overført: "))
        << rapport.toStdString();
    EXPECT_TRUE(rapport.contains("1043") && rapport.contains("1045"));
    EXPECT_FALSE(rapport.contains("ikke overført"));
}

// "Feltmapning" of the settings' "Elektronisk fakturering": each e-invoice element takes the
// document user field its setting names. The six fields hold six different texts and the five
// settings a mapping other than the defaults, so each element shows which field it was given.
TEST_F(EBilagVindueTest, EachElementTakesTheUserFieldItsSettingNames) {
    test::FtpTestServer server;
    ASSERT_NE(server.port, 0);
    m_lager.Gem(QString::fromLatin1(FtpAdgangskodeNavn), QStringLiteral("hemmelig"));
    // User field n is document text 4, 5, 9, 10, 11, 12.
    const QMap<int, QString> felter{{4, QStringLiteral("33445566")},      {5, QStringLiteral("Ole Hansen")},
                                    {9, QStringLiteral("5790001234567")}, {10, QStringLiteral("R-77")},
                                    {11, QStringLiteral("Konto 42")},     {12, QStringLiteral("Brugerfelt seks")}};
    struct Sag {
        const char* noegle;
        int felt;
        const char* element; // what the OIOXML file holds
    };
    const Sag sager[] = {{"MapCVR", 1, "<com:ID schemeID=\"CVR\">33445566</com:ID>"},
                         {"MapDeresRef", 2, "<com:BuyerContact><com:ID>Ole Hansen</com:ID>"},
                         {"MapEAN", 3, "<com:BuyersReferenceID schemeID=\"EAN\">5790001234567</com:BuyersReferenceID>"},
                         {"MapRekv", 4, "<com:BuyersOrderID>R-77</com:BuyersOrderID>"},
                         {"MapInternKonto", 5, "<com:AccountCode>Konto 42</com:AccountCode>"}};
    for (const Sag& sag : sager)
        RegIni().writeInteger(QStringLiteral("Start"), QString::fromLatin1(sag.noegle), sag.felt);
    const QString ud = forbered(server, felter);
    const QStringList beskeder = lavOgSend();
    ASSERT_EQ(beskeder.size(), 1) << beskeder.join('|').toStdString();
    // The file's elements side by side, without the indents between them.
    QString xml = QString::fromUtf8(test::laesFil(ud + QStringLiteral("12345678-1043.xml")));
    xml.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    ASSERT_FALSE(xml.isEmpty());
    for (const Sag& sag : sager)
        EXPECT_TRUE(xml.contains(QString::fromUtf8(sag.element))) << sag.noegle << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("Brugerfelt seks")));
}

// A new user's first e-invoice: a debtor with CVR number and EAN location number on its card, an
// invoice for it typed in the editor with the program's default settings (nothing stored yet),
// posted with "Lav elektronisk" ticked and the e-invoice dialog's OK. The card's numbers reach the
// document's user fields, and the file passes the OIOUBL rules a receiver runs.
TEST_F(EBilagVindueTest, ANewUsersInvoiceForAnEanDebtorPassesTheOioublRules) {
    const QString mappe = lavRegnskab(QStringLiteral("Fakturafirma"));
    env.writeFile(QStringLiteral("data/1/kartotek.dat"),
                  toAnsi(test::Kortpost({{0, "1"},
                                         {1, "Kommunen"},
                                         {2, "Torvet 1"},
                                         {3, "5000"},
                                         {4, "Odense C"},
                                         {8, "indkoeb@kommunen.dk"},
                                         {10, "Kunder"},
                                         {14, "29189889"},
                                         {18, "5798000000001"},
                                         {19, "100123"},
                                         {21, "1"}}) +
                         QStringLiteral("\r\n")));
    QFile::remove(mappe + QStringLiteral("kortnr.dat"));
    QFile::remove(mappe + QStringLiteral("dkkonti.dat"));
    const QString ud = env.root() + QStringLiteral("efak/");
    RegIni().writeString("Faktura", "EFakMappe", ud);

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    RegnskabsEgenskaber& firma = window->regnskab().Egenskaber;
    firma.SE = QStringLiteral("12345678");
    firma.Firmanavn = QStringLiteral("Fakturafirma ApS");
    firma.Adresse = {QStringLiteral("Havnen 3"), QStringLiteral("8000 Aarhus C")};
    firma.Bank = QStringLiteral("Banken 1234 0001234567");
    firma.Email = QStringLiteral("faktura@fakturafirma.dk");
    firma.SidsteFaktura = QStringLiteral("0");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_NE(qobject_cast<TBilagsside*>(window->AktuelSide()), nullptr);

    ScriptetSvarer beskeder;
    const InstalleretSvarer installeret(beskeder);
    beskeder.svar(IDYES);    // a new user is asked before posting: post it
    beskeder.svar(IDNO);     // the date stays in the set's year
    beskeder.svarXL(true);   // a line without an item number: go on
    QStringList felter;
    bool lavet = false;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* f = qobject_cast<TfrmFaktura*>(modal)) {
            QTimer::singleShot(0, f, [&, f] {
                auto tast = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
                    QTest::keyClick(QApplication::focusWidget(), k, m);
                };
                auto skriv = [](const char* t) { QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(t)); };
                f->activateWindow();
                if (!QTest::qWaitForWindowActive(f)) ADD_FAILURE() << "the editor did not become active";
                f->txtDebKred->setFocus();
                skriv("1");
                tast(Qt::Key_Tab);
                for (QLineEdit* e : f->txtEx)
                    felter << e->text();
                // The customer's requisition number is the user's to type.
                f->txtEx[1]->setFocus();
                skriv("R-4711");
                // The document date within the set's year.
                tast(Qt::Key_D, Qt::AltModifier);
                skriv("03-03-2025");
                tast(Qt::Key_R, Qt::AltModifier);
                if (!QTest::qWaitFor([&] { return f->isgVarer->EditorMode(); })) ADD_FAILURE() << "no line editor";
                tast(Qt::Key_Return); // to the text
                skriv("Rådgivning");
                tast(Qt::Key_Return);
                skriv("11100");
                tast(Qt::Key_Return);
                skriv("2");
                tast(Qt::Key_Return);
                skriv("timer");
                tast(Qt::Key_Return);
                skriv("500");
                tast(Qt::Key_Return);
                // A check box's access key ticks it after a short animation.
                tast(Qt::Key_B, Qt::AltModifier);
                lavet = QTest::qWaitFor([&] { return f->chkBogfoer->isChecked(); });
                tast(Qt::Key_S, Qt::AltModifier);
                lavet = QTest::qWaitFor([&] { return f->chkElektronisk->isChecked(); }) && lavet;
                f->btnOK->click();
                if (f->isVisible()) {
                    ADD_FAILURE() << "the editor stayed open: " << beskeder.beskeder().join('|').toStdString();
                    f->reject();
                }
            });
            return;
        }
        if (auto* d = qobject_cast<TfrmLavEFaktura*>(modal)) {
            d->cmbEFormat->setCurrentIndex(0); // OIOUBL
            QTimer::singleShot(0, d, [d] { QTest::keyClick(d->btnOK, Qt::Key_Space); });
            return;
        }
        ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
        modal->close();
    });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 10000));
    EXPECT_TRUE(lavet);
    // A new user's mapping: "Deres ref." the e-mail, "CVR-nr." and "EAN-lokationsnr." the card's
    // user fields 2 and 3.
    EXPECT_EQ(felter, (QStringList{QString(), QString(), QStringLiteral("indkoeb@kommunen.dk"),
                                   QStringLiteral("29189889"), QStringLiteral("5798000000001"), QString()}));
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u) << beskeder.beskeder().join('|').toStdString();
    EXPECT_EQ(window->regnskab().Salgsbilag[0].Fakturanr, 1);
    const QStringList filer = QDir(ud).entryList(QDir::Files);
    ASSERT_EQ(filer.size(), 1) << beskeder.beskeder().join('|').toStdString();
    const QByteArray xml = test::laesFil(ud + filer[0]);
    EXPECT_TRUE(xml.contains("5798000000001")) << xml.constData();
    EXPECT_TRUE(xml.contains("DK29189889")) << xml.constData();

    const QString tjek = QStringLiteral(KVIST_SCHEMAS "/oioubl-schematron");
    QProcess p;
    p.setWorkingDirectory(tjek);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sh"), QStringList{tjek + QStringLiteral("/check.sh"), QStringLiteral("-x"),
                                              QStringLiteral("../ubl-2.0"), ud + filer[0]});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString rapport = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << rapport.toStdString();
    EXPECT_EQ(rapport.count(QStringLiteral(": OK")), 1) << rapport.toStdString();
}

// Without a keyring the password typed in the settings is kept until the program closes, and the
// delivery logs in with it.
TEST_F(EBilagVindueTest, APasswordKeptOnlyForTheSessionIsTheOneTheDeliveryUses) {
    test::FtpTestServer server;
    ASSERT_NE(server.port, 0);
    m_lager.SvarerIkke = true; // no keyring answers
    m_programmets.emplace(m_lager);
    SaetEBilagAdgangskodeLager(&*m_programmets);
    const QString ud = forbered(server);

    {
        ScriptetSvarer beskeder;
        const InstalleretSvarer installeret(beskeder);
        test::ModalSvarer svar([&](QWidget* modal) {
            auto* d = qobject_cast<TfrmIndstil*>(modal);
            if (!d) {
                ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
                modal->close();
                return;
            }
            auto* faner = d->findChild<QTabWidget*>(QStringLiteral("pagIndstil"));
            auto* kode = d->findChild<QLineEdit*>(QStringLiteral("txtFTPPassword"));
            if (!faner || !kode) {
                ADD_FAILURE() << "no password field";
                d->reject();
                return;
            }
            faner->setCurrentWidget(d->findChild<QWidget*>(QStringLiteral("tabEfaktura")));
            EXPECT_TRUE(kode->text().isEmpty());
            kode->setFocus();
            QTest::keyClicks(kode, QStringLiteral("hemmelig"));
            QTest::keyClick(kode, Qt::Key_Return);
        });
        handling("actIndstillinger")->trigger();
        ASSERT_EQ(beskeder.beskeder().size(), 1) << beskeder.beskeder().join('|').toStdString();
        EXPECT_TRUE(beskeder.beskeder()[0].contains("huskes kun, indtil Kvistborg lukkes"));
    }
    EXPECT_EQ(m_lager.Hent(QString::fromLatin1(FtpAdgangskodeNavn)), std::nullopt);
    EXPECT_EQ(RegIni().readString("Start", "FTPPassword", "-"), "-"); // never in the settings file

    const QStringList beskeder = lavOgSend();
    ASSERT_EQ(beskeder.size(), 1) << beskeder.join('|').toStdString();
    EXPECT_FALSE(beskeder[0].contains("ikke overført")) << beskeder[0].toStdString();
    for (const char* fil : {"12345678-1043.xml", "12345678-1045.xml"})
        EXPECT_EQ(server.laes(QString::fromLatin1(fil)), test::laesFil(ud + QString::fromLatin1(fil))) << fil;
}

} // namespace kvist
