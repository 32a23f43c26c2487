#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "cases_calendar/forms/contact_list.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "exchange/forms/frm_email.h"
#include "exchange/mail.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"

namespace {

using kvist::EmailPartier;
using kvist::TEmailModtagere;

QStringList emailAdresser(int antal) {
    QStringList a;
    for (int i = 1; i <= antal; ++i)
        a << QStringLiteral("kunde%1@eksempel.dk").arg(i);
    return a;
}

// A stand-in mail program that appends each call's arguments (each ended by a NUL, the call by a
// byte 1) to a log; the mail program and the PATH are put back afterwards.
class EmailVindueMiljoe {
public:
    explicit EmailVindueMiljoe(const kvist::test::TempEnvironment& env)
        : m_program(kvist::SaetMailProgram(QString())), m_sti(qgetenv("PATH")), log(env.root() + "kald.log") {
        const QString prg = env.writeFile("bin/xdg-email", "#!/bin/sh\nprintf '%s\\0' \"$@\" >> \"" + log.toUtf8() +
                                                                "\"\nprintf '\\001' >> \"" + log.toUtf8() + "\"\n");
        QFile::setPermissions(prg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(env.root() + "bin"));
    }
    ~EmailVindueMiljoe() {
        kvist::SaetMailProgram(m_program);
        qputenv("PATH", m_sti);
    }
    EmailVindueMiljoe(const EmailVindueMiljoe&) = delete;
    EmailVindueMiljoe& operator=(const EmailVindueMiljoe&) = delete;

    // The mail program's calls, each as its arguments.
    QList<QStringList> kald() const {
        QList<QStringList> ud;
        for (const QString& k : QString::fromUtf8(kvist::test::laesFil(log)).split(QChar(1), Qt::SkipEmptyParts))
            ud << k.split(QChar(0), Qt::SkipEmptyParts);
        return ud;
    }

private:
    QString m_program;
    QByteArray m_sti;

public:
    const QString log;
};

} // namespace

TEST(EmailWindowTest, AddressesAreSentInBatchesOfTheSettingsSize) {
    const QStringList a25 = emailAdresser(25);
    const struct {
        QString maks;
        QList<int> stoerrelser;
    } tilfaelde[] = {
        {"10", {10, 10, 5}}, {"25", {25}}, {"1", QList<int>(25, 1)}, {"abc", {25}}, {"0", {25}}, {"-4", {25}},
        {"", {25}},
    };
    for (const auto& t : tilfaelde) {
        const QList<QStringList> partier = EmailPartier(a25, t.maks);
        QList<int> stoerrelser;
        QStringList samlet;
        for (const QStringList& p : partier) {
            stoerrelser << int(p.size());
            samlet << p;
        }
        EXPECT_EQ(stoerrelser, t.stoerrelser) << t.maks.toStdString();
        EXPECT_EQ(samlet, a25) << "every address once, in the order given";
    }
    EXPECT_TRUE(EmailPartier({}, "10").isEmpty());
}

TEST(EmailWindowTest, EntriesWithoutAUsableAddressCountAsMissing) {
    TEmailModtagere m;
    for (const char* felt : {"anna@eksempel.dk", "", "@eksempel.dk", "bo@eksempel.dk; carl@eksempel.dk", "dea",
                             "eva@eksempel.dk, ikke en adresse"})
        m.Tilfoej(QString::fromUtf8(felt));
    EXPECT_EQ(m.Adresser, (QStringList{"anna@eksempel.dk", "bo@eksempel.dk", "carl@eksempel.dk"}));
    EXPECT_EQ(m.Valgte, 6);
    EXPECT_EQ(m.Mangler, 4);
    EXPECT_EQ(m.Visning(), "[6 modtagere]");
    TEmailModtagere en;
    en.Tilfoej("anna@eksempel.dk");
    en.Navn = "Anna Holm";
    EXPECT_EQ(en.Visning(), "Anna Holm");
}

// The contact list's "E-mail...": the selected contacts, a question for the one without an
// address, the window written by keys (Ctrl+Enter a new line of the text), the question for
// several recipients, and two batches.
TEST(EmailWindowTest, TheContactListMailsTheSelectedContactsThroughTheWindow) {
    kvist::test::TempEnvironment env;
    EmailVindueMiljoe miljoe(env);
    kvist::RegIni().writeString("Start", "MaxMail", "2");
    kvist::ScriptetSvarer svarer;
    const QStringList kort{"1,Anna,,,,,,,anna@eksempel.dk", "2,Bo,,,,,,,", "3,Carl,,,,,,,@carl.dk",
                           "4,Dea,,,,,,,dea@eksempel.dk;dea2@eksempel.dk", "5,Eva,,,,,,,eva@eksempel.dk"};
    kvist::TKontaktliste liste([&]() -> kvist::BeskedSvarer& { return svarer; });
    int n = 0;
    liste.VaelgKort = [&]() -> std::optional<QString> { return kort.value(n++); };
    for (int i = 0; i < kort.size(); ++i)
        liste.actTilfoej->trigger();
    liste.Liste()->clearSelection();
    EXPECT_FALSE(liste.actEmail->isEnabled());
    for (int r : {0, 1, 3, 4})
        liste.Liste()->topLevelItem(r)->setSelected(true);
    ASSERT_TRUE(liste.actEmail->isEnabled());

    svarer.svar(kvist::IDYES); // go on without Bo
    svarer.svar(kvist::IDYES); // send to the four
    QString til;
    kvist::test::ModalSvarer vindue([&](QWidget* w) {
        auto* d = qobject_cast<kvist::TfrmEmail*>(w);
        if (!d) return;
        til = d->txtTil->text();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClicks(d->txtEmne, "Tilbud");
        QTest::keyClicks(d->memTekst, "Hej");
        QTest::keyClick(d->memTekst, Qt::Key_Return);
        QTest::keyClicks(d->memTekst, "Kvist");
        // Ctrl+Enter is a new line in the text, as Enter is, and sends nothing.
        QTest::keyClick(d->memTekst, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(d->memTekst, "Hilsen");
        EXPECT_TRUE(d->isVisible()) << "Ctrl+Enter sent the mail";
        EXPECT_TRUE(miljoe.kald().isEmpty()) << "Ctrl+Enter sent the mail";
        // "Send" on the tool bar sends.
        const auto* bar = d->findChild<QToolBar*>("tbEmail");
        QTest::mouseClick(bar->widgetForAction(d->findChild<QAction*>("actSend")), Qt::LeftButton);
        if (d->isVisible()) {
            ADD_FAILURE() << "Send did not send";
            static_cast<QDialog*>(d)->done(QDialog::Rejected);
        }
    });
    liste.actEmail->trigger();
    EXPECT_EQ(til, "[4 modtagere]");
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QString::fromUtf8("1 af de valgte modtagere har ingen e-mailadresse. "
                                                          "Ønsker du at fortsætte?"));
    EXPECT_EQ(svarer.spurgt()[0].titel, "E-mail");
    EXPECT_EQ(svarer.spurgt()[1].tekst, QString::fromUtf8("Ønsker du at sende e-mail til de 4 markerede modtagere?"));
    const QStringList start{"--utf8", "--subject", "Tilbud", "--body", "Hej\r\nKvist\r\nHilsen"};
    EXPECT_EQ(miljoe.kald(), (QList<QStringList>{
                                 start + QStringList{"--bcc", "anna@eksempel.dk", "--bcc", "dea@eksempel.dk"},
                                 start + QStringList{"--bcc", "dea2@eksempel.dk", "--bcc", "eva@eksempel.dk"}}));
    // The window's place is kept for the next time.
    EXPECT_TRUE(kvist::RegIni().valueExists("Email", "Bredde"));

    // Only contacts without an address: told, and no window.
    liste.Liste()->clearSelection();
    liste.Liste()->topLevelItem(1)->setSelected(true);
    liste.Liste()->topLevelItem(2)->setSelected(true);
    kvist::ScriptetSvarer ingen;
    kvist::TKontaktliste* l = &liste;
    kvist::EmailTilValgte(l, *l->Liste(), {}, ingen);
    EXPECT_EQ(ingen.beskeder(), QStringList{"De(n) valgte modtager(e) har ingen e-mailadresse(r)."});
    EXPECT_EQ(miljoe.kald().size(), 2);
}

// Standard texts: opening "Tilbud.txt" gives the subject "Tilbud"; "Gem" saves over it while the
// subject still names it and asks for a file once the subject is changed.
TEST(EmailWindowTest, AStandardTextIsOpenedAndSavedByItsSubject) {
    kvist::test::TempEnvironment env;
    const QString tilbud = env.writeFile("std/Tilbud.txt", "K\xe6re kunde\r\nTilbud f\xf8lger\r\n");
    kvist::RegIni().writeString("Start", "EmailMappe", env.root() + "std");
    QStringList spurgtMappe;
    int gemSom = 0;
    kvist::TEmailKontekst k;
    k.VaelgTekstfil = [&](QWidget*, const QString& mappe) {
        spurgtMappe << mappe;
        return tilbud;
    };
    k.VaelgGemTekstfil = [&](QWidget*, const QString&) {
        ++gemSom;
        return env.root() + "std/Rykker";
    };
    k.VaelgVedhaeftninger = [&](QWidget*) { return QStringList{"/tmp/a.pdf", "/tmp/b c.pdf"}; };
    kvist::ScriptetSvarer svarer;
    kvist::TfrmEmail d("Anna", k, svarer);
    const auto handling = [&](const char* navn) { d.findChild<QAction*>(QString::fromLatin1(navn))->trigger(); };
    EXPECT_EQ(d.windowTitle(), "E-mail - [Ny]");
    EXPECT_FALSE(d.findChild<QAction*>("actHjaelp")->isEnabled()) << "no help without a help hook";

    handling("actAabn");
    EXPECT_EQ(spurgtMappe, QStringList{env.root() + "std"});
    EXPECT_EQ(d.Emne(), "Tilbud");
    EXPECT_EQ(d.Tekst(), QString::fromUtf8("Kære kunde\nTilbud følger"));
    EXPECT_EQ(d.windowTitle(), "E-mail - " + tilbud);
    d.memTekst->setPlainText(QString::fromUtf8("Kære Anna"));
    handling("actGem");
    EXPECT_EQ(gemSom, 0);
    EXPECT_EQ(kvist::test::laesFil(tilbud), QByteArray("K\xe6re Anna\r\n"));
    // A character the text file cannot hold is named and nothing is saved (it was saved as "?").
    d.memTekst->setPlainText(QString::fromUtf8("K\u00e6re \u0141ucja"));
    handling("actGem");
    EXPECT_EQ(svarer.beskeder().join(u'|').toStdString(),
              "Feltet \"Tekst\" må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan gemme.");
    EXPECT_EQ(kvist::test::laesFil(tilbud), QByteArray("K\xe6re Anna\r\n"));
    d.txtEmne->setText("Lucja");
    handling("actGem");
    EXPECT_EQ(gemSom, 0);
    EXPECT_EQ(svarer.beskeder().size(), 2);
    d.memTekst->setPlainText(QString::fromUtf8("K\u00e6re Anna"));
    d.txtEmne->setText("Rykker");
    handling("actGem");
    EXPECT_EQ(gemSom, 1);
    EXPECT_EQ(kvist::test::laesFil(env.root() + "std/Rykker.txt"), QByteArray("K\xe6re Anna\r\n"));
    EXPECT_EQ(kvist::test::laesFil(tilbud), QByteArray("K\xe6re Anna\r\n"));

    handling("actVedhaeft");
    EXPECT_FALSE(d.panFiler->isHidden());
    EXPECT_EQ(d.Vedhaeftninger(), (QStringList{"/tmp/a.pdf", "/tmp/b c.pdf"}));

    // "Ny" empties the message; "Send" without subject or text asks first and No keeps it open.
    handling("actNy");
    EXPECT_EQ(d.Emne(), "");
    EXPECT_EQ(d.Tekst(), "");
    EXPECT_TRUE(d.Vedhaeftninger().isEmpty());
    EXPECT_EQ(d.windowTitle(), "E-mail - [Ny]");
    d.show();
    svarer.svar(kvist::IDNO);
    handling("actSend");
    EXPECT_TRUE(d.isVisible());
    svarer.svar(kvist::IDYES);
    svarer.svar(kvist::IDYES);
    handling("actSend");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // After the two refusals of the text above.
    ASSERT_EQ(svarer.spurgt().size(), 5u);
    EXPECT_EQ(svarer.spurgt()[2].tekst, QString::fromUtf8("Du har ikke angivet emne. Ønsker du at fortsætte?"));
    EXPECT_EQ(svarer.spurgt()[4].tekst, QString::fromUtf8("Meddelelsen har ingen tekst. Ønsker du at fortsætte?"));
    EXPECT_EQ(svarer.spurgt()[4].titel, "Send e-mail");
}

// Esc, "Luk" and the close button drop a mail with nothing written at once; with a subject, a text
// or an attachment written they ask first: No keeps the mail as it is, Yes drops it. A standard
// text opened and left as it is asks nothing.
// "Gem som" of a text under a name a text has, whatever its letter case: the dialog asked only about
// the very name it gave back, so a bare name (given ".txt" here) or another letter case is asked
// about (default "Nej") and "Ja" writes the text there is; a name the folder cannot hold is refused.
TEST(EmailWindowTest, SaveAsAsksBeforeReplacingATextOfTheNameInAnyCase) {
    kvist::test::TempEnvironment env;
    const QByteArray gammel("Gammel\r\n");
    struct Tilfaelde {
        const char* valgt;    // what the file dialog gives back
        int svar;             // the answer to the question (0: none is asked)
        QString besked;       // the message shown, if any
        bool erstattet;       // "Velkomst.txt" holds the new text
        const char* ny;       // a file written beside it, if any
    };
    const QString spoergsmaal = QDir::toNativeSeparators(env.root() + "std/Velkomst.txt") +
                                " findes allerede.\r\nVil du erstatte den?";
    const std::vector<Tilfaelde> tilfaelde{
        {"Velkomst", kvist::IDNO, spoergsmaal, false, nullptr},
        {"Velkomst", kvist::IDYES, spoergsmaal, true, nullptr},
        {"velkomst", kvist::IDNO, spoergsmaal, false, nullptr},
        {"velkomst.TXT", kvist::IDYES, spoergsmaal, true, nullptr},
        {"Velkomst.txt", 0, QString(), true, nullptr},
        {"Ny:tekst", 0, QString::fromUtf8("Filnavnet må ikke indeholde tegnet \":\"."), false, nullptr},
        {"Rykker", 0, QString(), false, "Rykker.txt"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.valgt);
        QDir(env.root() + "std").removeRecursively();
        const QString velkomst = env.writeFile("std/Velkomst.txt", gammel);
        kvist::TEmailKontekst k;
        k.VaelgGemTekstfil = [&](QWidget*, const QString&) { return env.root() + "std/" + t.valgt; };
        kvist::ScriptetSvarer svarer;
        if (t.svar) svarer.svar(t.svar);
        kvist::TfrmEmail d("Anna", k, svarer);
        d.memTekst->setPlainText("Ny");
        d.findChild<QAction*>("actGemSom")->trigger();
        EXPECT_EQ(svarer.beskeder(), t.besked.isEmpty() ? QStringList() : QStringList{t.besked});
        if (t.svar) {
            ASSERT_FALSE(svarer.spurgt().empty());
            EXPECT_TRUE(svarer.spurgt().back().flag & kvist::MB_DEFBUTTON2);
        }
        EXPECT_EQ(kvist::test::laesFil(velkomst), t.erstattet ? QByteArray("Ny\r\n") : gammel);
        QStringList filer{"Velkomst.txt"};
        if (t.ny) filer << t.ny;
        filer.sort();
        EXPECT_EQ(QDir(env.root() + "std").entryList(QDir::Files, QDir::Name), filer);
    }
}

TEST(EmailWindowTest, ClosingAWrittenMailAsksFirst) {
    kvist::test::TempEnvironment env;
    const QString tilbud = env.writeFile("std/Tilbud.txt", "K\xe6re kunde\r\n");
    kvist::TEmailKontekst k;
    k.VaelgTekstfil = [&](QWidget*, const QString&) { return tilbud; };
    k.VaelgVedhaeftninger = [](QWidget*) { return QStringList{"/tmp/a.pdf"}; };
    const QString spoerg = QString::fromUtf8("E-mailen er ikke sendt, og den gemmes ikke. Ønsker du at lukke den?");
    const auto handling = [](kvist::TfrmEmail& d, const char* navn) {
        d.findChild<QAction*>(QString::fromLatin1(navn))->trigger();
    };
    const auto esc = [](kvist::TfrmEmail&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    const auto luk = [&handling](kvist::TfrmEmail& d) { handling(d, "actLuk"); };
    const auto kryds = [](kvist::TfrmEmail& d) { d.close(); };
    const struct {
        const char* navn;
        std::function<void(kvist::TfrmEmail&)> skriv;
        std::function<void(kvist::TfrmEmail&)> lukVindue;
        bool spoerges;
    } tilfaelde[] = {
        {"nothing written", [](kvist::TfrmEmail&) {}, esc, false},
        {"a subject", [](kvist::TfrmEmail& d) { QTest::keyClicks(d.txtEmne, "Tilbud"); }, esc, true},
        {"a text",
         [](kvist::TfrmEmail& d) {
             d.memTekst->setFocus();
             QTest::keyClicks(d.memTekst, "Hej");
         },
         esc, true},
        {"an attachment", [&handling](kvist::TfrmEmail& d) { handling(d, "actVedhaeft"); }, esc, true},
        {"a subject, by Luk", [](kvist::TfrmEmail& d) { QTest::keyClicks(d.txtEmne, "Tilbud"); }, luk, true},
        {"a subject, by the close button", [](kvist::TfrmEmail& d) { QTest::keyClicks(d.txtEmne, "Tilbud"); }, kryds,
         true},
        {"a standard text opened", [&handling](kvist::TfrmEmail& d) { handling(d, "actAabn"); }, esc, false},
    };
    for (const auto& t : tilfaelde) {
        kvist::ScriptetSvarer svarer;
        kvist::TfrmEmail d("Anna", k, svarer);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << t.navn;
        t.skriv(d);
        const QString emne = d.Emne(), tekst = d.Tekst();
        if (t.spoerges) {
            svarer.svar(kvist::IDNO);
            t.lukVindue(d);
            EXPECT_EQ(svarer.beskeder(), QStringList{spoerg}) << t.navn;
            EXPECT_TRUE(d.isVisible()) << t.navn;
            EXPECT_EQ(d.Emne(), emne) << t.navn;
            EXPECT_EQ(d.Tekst(), tekst) << t.navn;
            svarer.svar(kvist::IDYES);
        }
        t.lukVindue(d);
        EXPECT_FALSE(d.isVisible()) << t.navn;
        EXPECT_EQ(d.result(), QDialog::Rejected) << t.navn;
        EXPECT_EQ(svarer.beskeder().size(), t.spoerges ? 2 : 0) << t.navn;
    }
}

// The close question in its real box: Esc there, or Enter, keeps the mail open as it was written
// (a mail dropped by Esc and then Enter was lost); only "Ja" closes it.
TEST(EmailWindowTest, EnterOnTheCloseQuestionKeepsTheMail) {
    kvist::TEmailKontekst k;
    kvist::QtBeskedSvarer boksene;
    kvist::TfrmEmail d("Anna", k, boksene);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::keyClicks(d.txtEmne, "Tilbud");
    d.memTekst->setFocus();
    QTest::keyClicks(d.memTekst, "Hej Anna");
    for (const Qt::Key svar : {Qt::Key_Return, Qt::Key_Escape}) {
        QString spurgt;
        kvist::test::ModalSvarer svarer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) return;
            spurgt = box->text();
            QTest::keyClick(box, svar);
        });
        QTest::keyClick(d.memTekst, Qt::Key_Escape);
        EXPECT_EQ(spurgt, QString::fromUtf8("E-mailen er ikke sendt, og den gemmes ikke. Ønsker du at lukke den?"))
            << svar;
        EXPECT_TRUE(d.isVisible()) << svar;
        EXPECT_EQ(d.Emne(), "Tilbud") << svar;
        EXPECT_EQ(d.Tekst(), "Hej Anna") << svar;
    }
    kvist::test::ModalSvarer ja([](QWidget* modal) {
        if (auto* knap = modal->findChild<QPushButton*>("btnJa")) knap->click();
    });
    QTest::keyClick(d.memTekst, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}
