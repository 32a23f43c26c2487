// Return on a question whose "Ja" only does what the user asked, and loses nothing, answers "Ja"
// (or "OK"); where "Ja" is the safe answer (stop, skip), Return answers it too. Each question below
// is asked in the real boxes and dialogs, every box answered with Return (a document editor opened
// along the way closed with Escape), and the files must be as the default answer leaves them.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "exchange/card_import.h"
#include "exchange/forms/frm_custom_dialog.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/control_file_write.h"
#include "ledger/move_postings.h"
#include "ledger/posting_record.h"
#include "ledger/vat_code_changes.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/next_year.h"
#include "lifecycle/year_end.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_files.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

namespace kvist {

namespace {

// One question, the step that asks it and what its default answer leaves.
struct ReturnTilfaelde {
    // Names the case in the trace of a failing check.
    const char* hvad;
    // Compared with the start of each text noted in spurgt, and exactly one must match.
    const char* spoergsmaal;           // how the question begins, or the dialog's object name
    std::function<void()> koer;        // the step, run as the user runs it
    // Runs after the step's windows are gone, and may read what the step left in the test's local
    // variables.
    std::function<void()> tjek;        // the files as the default answer leaves them
};

// Builds a set with two postings, one card and two activities, which the cases of the single test
// below work on in turn. The cases change the set's files, so each one meets what the former ones
// left.
class ReturnSvarerDelensStandardTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        TPostering salg = kontantsalg(11100, -5000), bank = kontantsalg(58000, 5000);
        salg.Nr = 1;
        bank.Nr = 2;
        m_mappe = lavRegnskab(QStringLiteral("Retur ApS"), {salg, bank});
        // The activities below point at this card by its number 7.
        SkrivTekstfil(m_mappe + "kartotek.dat",
                      {test::Kortpost({{0, "7"}, {1, "Kunden A/S"}, {19, "100001"}, {21, "1"}})});
        // Two done activities for card 7: one to invoice, one not.
        QFile akt(m_mappe + "aktivitet.dat");
        ASSERT_TRUE(akt.open(QIODevice::WriteOnly));
        // The rows differ in the thirteenth field, 001000 against 000000. The second row is the
        // one that the transfer to an order reports as left out.
        akt.write("3,Service,Service,4,45702,\"45702,25\",,,7,,,,001000,,\r\n"
                  "4,Møde,Møde,4,45702,\"45702,25\",,,7,,,,000000,,\r\n");
        // Closed before the program starts, so the rows are on disk when the set is opened.
        akt.close();
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        // Put back here because globals() outlives the fixture.
        globals().FormularMappe = m_formularer;
        HovedvindueTest::TearDown();
    }

    // A set folder for the move of postings between two debtors, 101 and 102: their postings, a
    // document of each and the cards named as given.
    static void flytteaar(const QString& mappe, const QString& navn, const char* afsender) {
        QDir().mkpath(mappe);
        QByteArray poster, bilag;
        quint32 nr = 0;
        // The number runs on over both accounts: 101 gets posting and document 1 of 10000, 102
        // gets number 2 of 2500.
        for (const auto& [konto, beloeb] : {std::pair{101, 10000}, std::pair{102, 2500}}) {
            TPostering p;
            p.Dato = 45700;
            p.Bilagsnr = ++nr;
            p.Nr = nr;
            p.setTekst(QStringLiteral("Faktura"));
            p.Konto = konto;
            p.Beloeb = beloeb;
            // Each posting takes exactly Stoerrelse bytes, and the records are laid end to end
            // with nothing between them.
            QByteArray b(TPostering::Stoerrelse, '\0');
            p.skriv(b.data());
            poster += b;
            // The document carries the same number, account and amount as its posting, so the two
            // files agree.
            TFakturaRec r;
            r.Fakturanr = qint32(nr);
            r.Konto = quint32(konto);
            r.Brutto = beloeb;
            bilag += r.tilBytes();
        }
        skrivBytes(mappe + "debkredposter.dat", poster);
        skrivBytes(mappe + "fakturaer_s.dat", bilag);
        // Only the first card's name varies. Giving it differently in two years is what brings the
        // question about the name.
        SkrivTekstfil(mappe + "kartotek.dat",
                      {test::Kortpost({{0, "10"}, {1, afsender}, {19, "101"}, {21, "1"}}),
                       test::Kortpost({{0, "20"}, {1, "Jensen"}, {19, "102"}, {21, "1"}})});
        SkrivTekstfil(mappe + "regnskab.dat", {"Navn=" + navn});
        SkrivTekstfil(mappe + "status.dat", {QStringLiteral("AntalPoster=0")});
        SkrivKontoplanLinjer(KontoplanFil(mappe), {QStringLiteral("1000,Salg,Drift")});
        // Written last, when the set's other files are in place.
        SkrivKontrolfil(mappe, QString());
    }

    static void skrivBytes(const QString& fil, const QByteArray& b) {
        QFile f(fil);
        // A failure here leaves only this helper; the calling step goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    // Every file below a folder with its bytes.
    static QString filerne(const QString& mappe) {
        // One line for each file: its path below the folder, a space and its bytes in hex, so a
        // file "a.dat" holding "PK" gives "a.dat 504b". Two snapshots are equal when the same
        // files hold the same bytes. Hidden files count, empty folders do not. The folder must end
        // with a slash for the path to be cut right.
        QStringList s;
        QDirIterator it(mappe, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString fil = it.next();
            s << fil.mid(mappe.size()) + QLatin1Char(' ') + QString::fromLatin1(test::laesFil(fil).toHex());
        }
        // QDirIterator promises no order, so the lines are sorted before two snapshots are
        // compared.
        s.sort();
        return s.join(QLatin1Char('\n'));
    }

    QString m_mappe;
    // Read when the fixture is constructed, thus before SetUp can change it.
    QString m_formularer = globals().FormularMappe;
};

// Runs all cases in one window, in the order of the table. For each, the step opens real boxes,
// the modal handler notes and answers them, and the check looks at the result. The order matters:
// the fourth case needs the new year and the journal line from the third, and the last closes the
// window and moves the data.
TEST_F(ReturnSvarerDelensStandardTest, ReturnAnswersThePartsDefault) {
    {
        // Messages during the start are answered by script; the block ends before the real boxes
        // take over.
        ScriptetSvarer start;
        InstalleretSvarer installeret(start);
        ASSERT_TRUE(visVindue()) << start.beskeder().join(u'|').toStdString();
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // From here the questions are shown as real boxes, so Return meets the default button that the
    // box itself has.
    QtBeskedSvarer boksene;
    InstalleretSvarer installeret(boksene);
    const QString data = env.dataFolder();
    // Texts of the boxes and object names of the other dialogs, in the order they came. Filled by
    // the modal handler and emptied before each case.
    QStringList spurgt;

    // A command of a page, with its rows all chosen; it has run when no box is left.
    const auto kommando = [&](int side, const char* liste, const char* navn) {
        window->VisSide(side, true);
        // The ASSERTs in this lambda leave only the lambda; the case's check still runs
        // afterwards.
        ASSERT_EQ(window->AktivSide(), side);
        if (liste) {
            auto* l = window->findChild<QTreeView*>(QString::fromLatin1(liste));
            ASSERT_NE(l, nullptr);
            // Selecting in a list that is not yet filled would choose nothing, so the rows are
            // awaited first.
            ASSERT_TRUE(QTest::qWaitFor([&] { return l->isVisible() && l->model()->rowCount() > 0; }));
            l->setFocus();
            l->selectAll();
        }
        // The actions are refreshed after the selection has changed, so that the enabled state
        // tested below fits the chosen rows.
        window->OpdaterHandlinger();
        QAction* a = handling(navn);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->isEnabled(); }, 2000)) << navn;
        a->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 10000));
    };
    // aarFoer is shared by several cases: each takes its own snapshot in the step and compares in
    // the check. nytAar carries the new year's folder from the third case to the fourth.
    QString aarFoer, nytAar;
    // Stays -1, and so fails the check, if the dialog was never asked.
    int dublet = -1;
    bool opdateret = false;
    const QString tidligere = data + QStringLiteral("77/");
    const QString arkiv = env.root() + QStringLiteral("nyere.zip");
    const QString flyttet = env.root() + QStringLiteral("flyttet/");
    QString kortFoer;

    // The functions hold the locals above by reference, and nothing runs until the loop below
    // calls it.
    const ReturnTilfaelde tilfaelde[] = {
        {"aktiviteter til ordre, én springes over", "frmAktTilOrdre",
         [&] { kommando(8, "lwAktivitet", "actOverfoerAktTilOrdre"); },
         [&] {
             // Both activities are chosen and one is not to be invoiced, so the message must count
             // 1. It comes besides the dialog that the table names.
             EXPECT_TRUE(spurgt.filter(QStringLiteral("1 af de markerede aktiviteter bliver ikke overført")).size() == 1)
                 << spurgt.join(u'|').toStdString();
             EXPECT_EQ(window->regnskab().Salgsbilag.size(), 1u) << "the order is made";
             EXPECT_TRUE(QFile::exists(m_mappe + "fakturaer_s.dat"));
         }},
        {"sagssaldi fra sidste år", "Ønsker du at overføre/opdatere sagssaldi fra sidste års regnskab?",
         [&] { kommando(7, nullptr, "actOverfoerGlSagsSaldi"); },
         [&] {
             // Ja looks for last year's set, which this set has not.
             EXPECT_EQ(spurgt.filter(QStringLiteral("kan ikke finde \"det gamle regnskab\"")).size(), 1)
                 << spurgt.join(u'|').toStdString();
         }},
        {"kassekladden er ikke tom, opret nyt regnskabsår", "Kassekladden er ikke tom.",
         [&] {
             // This line makes the journal non-empty. It is still there in the next case, which
             // asks the same question.
             skrivBilagIKladden("12-02-2025", "3", "Kontorartikler", "58000", "11100", "-100,00");
             TAarsafslutning v;
             v.tilstand = AfslutNytAar;
             v.navn = QStringLiteral("Retur ApS 2026");
             // Day numbers: 46023 is 1 January 2026 and 46387 is 31 December 2026, 364 days later.
             v.startDato = 46023;
             v.slutDato = 46387;
             v.resultatkonto = QStringLiteral("61300");
             v.dataMappe = data;
             v.programMappe = QStringLiteral(KVIST_RESOURCES "/");
             v.basisValuta = QStringLiteral("DKK");
             v.titel = QStringLiteral("Opret nyt regnskabsår");
             nytAar = KoerAarsafslutning(window->regnskab(), v, AktivBeskedSvarer()).nyMappe;
         },
         [&] {
             ASSERT_FALSE(nytAar.isEmpty());
             EXPECT_TRUE(QFile::exists(nytAar + "regnskab.dat"));
             EXPECT_TRUE(window->regnskab().Tilstand.NytAarTilknyttet);
         }},
        {"kassekladden er ikke tom, opdater nyt regnskabsår", "Kassekladden er ikke tom.",
         [&] {
             // Without the folder from the case before there is nothing to update, and the step
             // stops here.
             ASSERT_FALSE(nytAar.isEmpty());
             // Taken just before the update, so a difference afterwards comes from the update
             // alone.
             aarFoer = filerne(nytAar);
             // The result is kept for the check, which runs when the boxes are gone.
             opdateret = OpdaterNytAar(window->regnskab(), data, TOpdaterNytAar{}, AktivBeskedSvarer());
         },
         [&] {
             EXPECT_TRUE(opdateret) << spurgt.join(u'|').toStdString();
             EXPECT_NE(filerne(nytAar), aarFoer) << "the next year is updated";
         }},
        {"slettede momskoder fjernes fra kontoplanen", "Du har ønsket at slette disse momskoder",
         [&] {
             Momskoder moms;
             moms.slettede = {QStringLiteral("U25"), QStringLiteral("I25")};
             // Shows that the code is in the chart beforehand; otherwise its absence afterwards
             // would prove nothing. The commas on both sides make it match a whole field.
             ASSERT_TRUE(test::laesFil(KontoplanFil(m_mappe)).contains(",U25,"));
             EXPECT_TRUE(BekraeftSlettedeMomskoder(moms, window->regnskab().Kontoplanen, m_mappe,
                                                   [](const QString&, const QString&) {}, AktivBeskedSvarer()));
         },
         [&] {
             const QByteArray kontoplan = test::laesFil(KontoplanFil(m_mappe));
             EXPECT_FALSE(kontoplan.contains(",U25,"));
             EXPECT_FALSE(kontoplan.contains(",I25,"));
         }},
        {"flyt poster, kortet hedder noget andet i et tidligere år",
         "I regnskabet 2024 er navnet på den debitor, som har konto 101",
         [&] {
             // Debtor 101 is "Hansen" in the set named 2025 but "Hansen ApS" in the one named
             // 2024, so the question concerns the earlier set. Its snapshot is taken once it is
             // built and before the move.
             flytteaar(data + QStringLiteral("76/"), QStringLiteral("2025"), "Hansen");
             flytteaar(tidligere, QStringLiteral("2024"), "Hansen ApS");
             aarFoer = filerne(tidligere);
             FlytOptaelling antal;
             FlytIRegnskaber(data + QStringLiteral("76/"), {tidligere},
                             {"debitor", "fakturaer_s.dat", 101, 102, "Hansen", "Jensen"}, AktivBeskedSvarer(), antal);
         },
         [&] { EXPECT_EQ(filerne(tidligere), aarFoer) << "Ja leaves that year's postings where they are"; }},
        {"sikkerhedskopi i et nyere format", "Regnskabsfilerne i sikkerhedskopien er i et nyere format",
         [&] {
             // Only two bytes, no readable archive. The details of the backup, with file version
             // 6, come from the id file written beside it.
             skrivBytes(arkiv, "PK");
             SkrivTekstfil(BackupIdFilnavn(arkiv), {QStringLiteral("VER=2"), QStringLiteral("FIL_VER=6"),
                                                    QStringLiteral("NAVN=Retur ApS"),
                                                    QStringLiteral("OPRETTET=45000,5"), QStringLiteral("ID=46004,25")});
             // Covers the whole data folder, so a change in any set there would show.
             aarFoer = filerne(data);
             QString husk, besked;
             // "Ja" means stop here, so the answer must be false and the message must say that no
             // valid backup was found.
             EXPECT_FALSE(TjekBackup(arkiv, husk, besked, AktivBeskedSvarer()));
             EXPECT_TRUE(besked.startsWith(QStringLiteral("Kvistborg fandt ikke en gyldig sikkerhedskopi")))
                 << besked.toStdString();
         },
         [&] { EXPECT_EQ(filerne(data), aarFoer) << "the restore stops"; }},
        {"importens dublet", "frmCustomDialog",
         [&] {
             TfrmCustomDialog d(window.get());
             bool gentag = false;
             // The dialog is asked directly, without an import around it. It is no QMessageBox, so
             // it is noted by its object name.
             dublet = d.Spoerg({QStringLiteral("7 Kunden A/S"), QStringLiteral("7 Kunden A/S")}, gentag);
         },
         [&] { EXPECT_EQ(dublet, DubletRet) << "\"Ret posten\" updates the card"; }},
        {"flyt data", "Du har valgt at Kvistborg's data skal flyttes til mappen",
         [&] {
             // The window must let go of the set before its files are moved. No later case can use
             // the window, which is why this one stands last.
             lukUdenAtGemme();
             THukommelsesLager lager;
             TfrmIndstil d(nullptr, &lager);
             d.show();
             d.findChild<QLineEdit*>(QStringLiteral("txtDataMappe"))->setText(flyttet);
             // The test does not tick the box itself: moving the files must already be chosen once
             // a new folder is entered.
             ASSERT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("chkFlytData"))->isChecked());
             d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
             // The dialog is a local object, so the step waits until it has closed before leaving
             // the scope.
             ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 10000));
         },
         [&] {
             // The set in folder 1 must be found below the new path and be gone from the old one:
             // a move, not a copy.
             EXPECT_TRUE(QFile::exists(flyttet + "1/regnskab.dat")) << "the sets moved";
             EXPECT_FALSE(QFile::exists(m_mappe + "regnskab.dat"));
             // Points the global back to the test's own data folder after the dialog has changed
             // it.
             globals().DataMappe = data;
         }},
    };
    for (const ReturnTilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        spurgt.clear();
        {
            // The handler lives only through the step and the wait, so it is gone before the check
            // runs.
            test::ModalSvarer modal([&](QWidget* m) {
                auto* boks = qobject_cast<QMessageBox*>(m);
                // A message box is known by its text, any other dialog by its object name; the
                // table's question uses the same two forms.
                spurgt << (boks ? boks->text() : m->objectName());
                // The new order opened in the editor is left as it is.
                QTest::keyClick(m, m->objectName() == QLatin1String("frmFaktura") ? Qt::Key_Escape : Qt::Key_Return);
            });
            t.koer();
            // The step may return while a box is still open, so the check waits until none is
            // left.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 10000));
        }
        // The text is escaped because it holds signs with a meaning in a pattern: unescaped, the
        // "?" after "regnskab" would make the "b" optional and never match the question mark. The
        // "^" ties it to the start, so the rest of a long question may vary. A count of 1 also
        // catches a question asked twice.
        EXPECT_EQ(spurgt.filter(QRegularExpression(QStringLiteral("^") +
                                                   QRegularExpression::escape(QString::fromUtf8(t.spoergsmaal))))
                      .size(),
                  1)
            << spurgt.join(u'|').toStdString();
        t.tjek();
    }
}

} // namespace

} // namespace kvist
