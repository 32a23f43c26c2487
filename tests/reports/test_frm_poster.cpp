// The postings window driven by its keys over two real year folders: the period steps, sorting,
// the selection totals, the account card of a row, and putting a row on a case and off it again.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/qt_print.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "ledger/journal_simulation.h"
#include "platform/gui/date_key.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_poster.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/postings_fixture.h"

using namespace kvist;

namespace {

class PostervindueTest : public test::PosterVisningTest {
protected:
    void SetUp() override {
        test::PosterVisningTest::SetUp();
        setNowForTests(45800); // 22 May 2025
        kilde.Mappe = aar2025;
        kilde.AarMapper = {aar2025, aar2024};
        kilde.RegnskabsNavn = QStringLiteral("Aar 2025");
        kilde.Start = test::kPvJan1;
        kilde.Slut = test::kPvDec31;
        kilde.SidstePostDato = 45750; // 2 April 2025
        kilde.KontoNavn = [](qint64 konto) { return QStringLiteral("Konto %1").arg(konto); };
        kilde.DebKredNavn = [](qint64 nr) { return QStringLiteral("Kunde %1").arg(nr); };
        kilde.VisKontokort = [this](qint64 konto, double fra, double til) {
            kontokort << QStringLiteral("%1 %2 %3").arg(konto).arg(DateToStr(fra), DateToStr(til));
        };
        kilde.VaelgSag = [this](QWidget*) { return valgtSag; };
        kilde.TilfoejSagsbevaegelse = [this](qint32 sag, bool tilbage, qint64 beloeb) {
            bevaegelser << QStringLiteral("%1 %2 %3").arg(quint32(sag)).arg(tilbage ? "af" : "paa").arg(beloeb);
        };
        kilde.SagerAendret = [this] { ++sagerAendret; };
    }
    void TearDown() override {
        vindue.reset();
        setNowForTests(std::nullopt);
    }

    void aabn(const TPosterAabning& a) {
        vindue = std::make_unique<TfrmPoster>(kilde, a);
        vindue->show();
        vindue->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(vindue.get()));
        vindue->lwPoster->setFocus();
    }
    QAction* handling(const char* navn) const {
        return vindue->findChild<QAction*>(QString::fromLatin1(navn));
    }
    void tast(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(vindue->lwPoster, Qt::Key(key), mod);
    }
    QString status(int i) const { return vindue->stbPoster[i]->text(); }
    QStringList kolonne(int c) const {
        QStringList r;
        const QAbstractItemModel* m = vindue->lwPoster->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, c).data().toString();
        return r;
    }
    void klikKolonne(int c) {
        QHeaderView* h = vindue->lwPoster->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    }

    TPosterKilde kilde;
    std::unique_ptr<TfrmPoster> vindue;
    QStringList kontokort, bevaegelser;
    QString valgtSag;
    int sagerAendret = 0;
};

} // namespace

// The period journal opens on the month of the last posting; the month keys, F7 and the date
// fields move the period, a click on a header sorts and a second click turns the order round, the
// selection totals follow the selection, and Enter opens the account card of the one row selected.
TEST_F(PostervindueTest, PeriodJournalByKeys) {
    aabn({});
    EXPECT_EQ(vindue->windowTitle(), "Posteringsjournal for perioden 01-04-2025-30-04-2025");
    EXPECT_EQ(status(0), "2 post(er)");
    EXPECT_EQ(kolonne(pkKontonavn), QStringList({"Konto 17900", "Konto 58000"}));
    EXPECT_TRUE(handling("actOpdater")->isEnabled());
    EXPECT_FALSE(handling("actKunDrift")->isVisible());

    tast(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(status(0), "0 post(er)");
    EXPECT_EQ(status(1), "Debet: 0,00");
    tast(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(vindue->windowTitle(), "Posteringsjournal for perioden 01-02-2025-28-02-2025");
    EXPECT_EQ(kolonne(pkTekst), QStringList({"Kontantsalg", "Kontantsalg"}));
    tast(Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(vindue->Fra(), EncodeDate(2025, 4, 1));
    tast(Qt::Key_F7);
    EXPECT_EQ(status(0), "4 post(er)");
    EXPECT_EQ(status(3), "Balance: 0,00");
    // The earlier year's postings come with a period that reaches into it.
    vindue->dtpFra->setDate(QDate(2024, 1, 1));
    EXPECT_EQ(status(0), "6 post(er)");
    tast(Qt::Key_F7);

    klikKolonne(pkDebet);
    EXPECT_EQ(kolonne(pkNr), QStringList({"1", "4", "3", "2"}));
    klikKolonne(pkDebet);
    EXPECT_EQ(kolonne(pkNr), QStringList({"2", "3", "4", "1"}));
    // Another column keeps the order's direction; clicking it again turns it.
    klikKolonne(pkDato);
    EXPECT_EQ(kolonne(pkNr), QStringList({"4", "3", "2", "1"}));
    klikKolonne(pkDato);
    EXPECT_EQ(kolonne(pkNr), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(kolonne(pkDebet), QStringList({"", "100,00", "50,00", ""}));

    tast(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status(4).isEmpty(); }, 3000));
    EXPECT_EQ(status(4), "4 markeret   Debet: 150,00   Kredit 150,00");
    EXPECT_FALSE(handling("actKontokort")->isEnabled());
    tast(Qt::Key_Home);
    tast(Qt::Key_Down);
    tast(Qt::Key_Return);
    EXPECT_EQ(kontokort, QStringList{"58000 01-01-2025 31-12-2025"});
}

// "Sæt på sag..." puts the row on the chosen case: the case it had gives its amount back and the new
// one gets it; "Fjern sag", confirmed, takes it off again and the posting file is as before.
// Rows of a Status account change cases without moving totals.
TEST_F(PostervindueTest, PuttingARowOnACaseAndTakingItOff) {
    const QString fil = PosteringsfilNavn(test::kPvDrift2, aar2025);
    const QByteArray foer = test::laesFil(fil);
    aabn({});
    tast(Qt::Key_F7);
    tast(Qt::Key_Home);
    tast(Qt::Key_Down);
    tast(Qt::Key_Down); // serial 3, account 17900 on case 5
    ASSERT_EQ(kolonne(pkNr).value(2), "3");
    EXPECT_TRUE(handling("actSaetSag")->isVisible());
    EXPECT_TRUE(handling("actFjernSag")->isEnabled());

    valgtSag = QStringLiteral("x"); // not a number: nothing happens
    handling("actSaetSag")->trigger();
    EXPECT_TRUE(bevaegelser.isEmpty());
    valgtSag = QStringLiteral("7");
    handling("actSaetSag")->trigger();
    EXPECT_EQ(bevaegelser, QStringList({"5 af -5000", "7 paa 5000"}));
    EXPECT_EQ(sagerAendret, 1);
    EXPECT_EQ(kolonne(pkSag).value(2), "7");
    QByteArray forventet = foer;
    forventet[88] = 7;
    EXPECT_EQ(test::laesFil(fil), forventet);

    bevaegelser.clear();
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        handling("actFjernSag")->trigger();
        EXPECT_TRUE(bevaegelser.isEmpty());
        svar.svar(IDYES);
        handling("actFjernSag")->trigger();
        ASSERT_EQ(svar.beskeder().size(), 2);
        EXPECT_EQ(svar.beskeder().first(),
                  "Ønsker du at fjerne den registrerede sag fra de 1 markerede poster?");
    }
    EXPECT_EQ(bevaegelser, QStringList({"7 af -5000"}));
    forventet[88] = 0;
    EXPECT_EQ(test::laesFil(fil), forventet);
    EXPECT_EQ(kolonne(pkSag).value(2), "");
    EXPECT_FALSE(handling("actFjernSag")->isEnabled());

    // The bank row of the same transaction: its case changes, the totals do not.
    bevaegelser.clear();
    tast(Qt::Key_Down);
    handling("actSaetSag")->trigger();
    EXPECT_EQ(kolonne(pkSag).value(3), "7");
    EXPECT_TRUE(bevaegelser.isEmpty());

    // Case numbers run past the signed range of the record's four bytes: the case is written as
    // its bytes, and the row shows and sorts it as the number it is.
    tast(Qt::Key_Up); // serial 3 again
    valgtSag = QStringLiteral("3000000000");
    handling("actSaetSag")->trigger();
    EXPECT_EQ(bevaegelser, QStringList({"3000000000 paa 5000"}));
    forventet.replace(88, 4, QByteArray::fromHex("005ed0b2"));
    EXPECT_EQ(test::laesFil(fil), forventet);
    EXPECT_EQ(kolonne(pkSag).value(2), "3000000000");
    klikKolonne(pkSag);
    EXPECT_EQ(kolonne(pkSag), QStringList({"", "", "7", "3000000000"}));
}

// The simulated posting shows no line ids (its Id column has no width and keeps the width stored
// for the other views), and "Kontobevægelser" opens as high as it was closed, time after time.
TEST_F(PostervindueTest, TheSimulationHidesItsIdsAndKeepsItsPanelHeight) {
    RegIni().writeInteger(QStringLiteral("Poster"), QStringLiteral("Kol9"), 70);
    RegIni().writeInteger(QStringLiteral("Poster"), QStringLiteral("KontoBev"), 200);
    TSimulering simulering;
    simulering.Poster = {test::pvPost(45760, test::kPvDrift2, 700, 5, 3, "Kontorartikler"),
                         test::pvPost(45760, test::kPvStatus, -700, 6, 3, "Kontorartikler")};
    simulering.Konti = SimuleredeKonti(simulering.Poster, {}, {});
    TPosterAabning a;
    a.Visning = TPosterVisning::Simulering;
    a.Simulering = &simulering;
    for (int gang = 0; gang < 2; ++gang) {
        aabn(a);
        EXPECT_EQ(vindue->windowTitle(), "Simuleret bogføring");
        EXPECT_EQ(vindue->lwSimulering->topLevelItemCount(), 2);
        EXPECT_EQ(vindue->lwPoster->columnWidth(pkId), 0) << gang;
        EXPECT_EQ(vindue->panSimulering->height(), 200) << gang;
        vindue->close();
        EXPECT_EQ(RegIni().readInteger(QStringLiteral("Poster"), QStringLiteral("KontoBev"), 0), 200) << gang;
        EXPECT_EQ(RegIni().readInteger(QStringLiteral("Poster"), QStringLiteral("Kol9"), 0), 70) << gang;
    }
}

// The other views: the related postings of one transaction (period fixed to its date, no account
// card, no case commands), the search over the whole set period, and the debtor/creditor journal
// whose names come only after the warning is accepted.
TEST_F(PostervindueTest, RelatedSearchAndDebtorViews) {
    TPosterAabning a;
    a.Visning = TPosterVisning::Sammenhaengende;
    a.IdFilter = 1;
    a.Dato = 45700;
    aabn(a);
    EXPECT_EQ(vindue->windowTitle(), "Sammenhængende poster - Dato: 12-02-2025, Id: 1");
    EXPECT_EQ(kolonne(pkKonto), QStringList({"11100", "58000"}));
    tast(Qt::Key_Home);
    tast(Qt::Key_Return);
    EXPECT_TRUE(kontokort.isEmpty());
    EXPECT_FALSE(handling("actSaetSag")->isVisible());
    EXPECT_FALSE(handling("actFoersteDag")->isVisible());

    a = {};
    a.Visning = TPosterVisning::Soegning;
    a.SoegeTekst = QStringLiteral("leje");
    aabn(a);
    EXPECT_EQ(vindue->windowTitle(), "Søgeresultat: leje");
    EXPECT_EQ(status(0), "2 post(er)");
    EXPECT_FALSE(vindue->panDato->isVisibleTo(vindue.get()));
    EXPECT_FALSE(vindue->mnuVis->menuAction()->isVisible());

    // The names are looked up while "  Indlæser...  " stands in place of the status bar.
    QStringList underIndlaesning;
    kilde.DebKredNavn = [this, &underIndlaesning](qint64 nr) {
        underIndlaesning << QStringLiteral("%1/%2/%3")
                                .arg(vindue->panFremdrift->isVisible())
                                .arg(vindue->stbLinje->isVisible())
                                .arg(vindue->lblFremdrift->text());
        return QStringLiteral("Kunde %1").arg(nr);
    };
    a = {};
    a.Visning = TPosterVisning::DebKred;
    aabn(a);
    tast(Qt::Key_F7);
    EXPECT_EQ(vindue->windowTitle(), "Debitor-/kreditorposteringsjournal for perioden 01-01-2025-31-12-2025");
    EXPECT_TRUE(vindue->lwPoster->isColumnHidden(pkSag));
    EXPECT_EQ(kolonne(pkKontonavn), QStringList{""});
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    handling("actVisDebKredNavn")->trigger();
    EXPECT_EQ(kolonne(pkKontonavn), QStringList{"Kunde 100001"});
    EXPECT_EQ(underIndlaesning, QStringList{"1/0/  Indlæser...  "});
    EXPECT_FALSE(vindue->panFremdrift->isVisible());
    EXPECT_TRUE(vindue->stbLinje->isVisible());
    handling("actVisDebKredNavn")->trigger();
    EXPECT_EQ(kolonne(pkKontonavn), QStringList{""});
}

// The debtor/creditor journal is exported and printed with the first document language's words for
// the invoice and credit-note letters; the list on screen keeps its letters.
TEST_F(PostervindueTest, DebtorJournalExportCarriesTheInvoiceWord) {
    const QString oldData = globals().DataMappe, oldProg = globals().ProgramMappe;
    globals().DataMappe = env.dataFolder();
    globals().ProgramMappe = env.root();
    env.writeFile(QStringLiteral("etiket.dat"), "Etiket_0=Faktura,Kreditnota\r\nEtiket_1=Invoice,\"Credit note\"\r\n");
    const QString txt = env.root() + QStringLiteral("debkred.txt");
    const QString prn = env.root() + QStringLiteral("debkred.prn");
    const GemFilDialogFn foerTxt = SaetEksportDialog(
        [&](QWidget*, const QString&, const QString&, const QString&, const QString&) { return txt; });
    const UdskriftFilDialogFn foerPrn = SaetUdskriftFilDialog(
        [&](QWidget*, const QString&, const QString&, const QString&, const QString&) { return prn; });
    TPosterAabning a;
    a.Visning = TPosterVisning::DebKred;
    aabn(a);
    tast(Qt::Key_F7);
    tast(Qt::Key_S, Qt::ControlModifier);
    const QStringList linjer = QString::fromLatin1(test::laesFil(txt)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linjer.size(), 2) << linjer.join('\n').toStdString();
    // Without the case column, which this journal does not have.
    EXPECT_EQ(linjer[0], "Dato,Bilag,Tekst,Kontonr.,Kontonavn,Moms,Debet,Kredit,Nr.,Id");
    EXPECT_TRUE(linjer[1].contains(QStringLiteral(",\"Faktura 7\","))) << linjer[1].toStdString();
    handling("actSkrivTilFil")->trigger();
    const QString udskrift = QString::fromLatin1(test::laesFil(prn));
    EXPECT_TRUE(udskrift.contains(QStringLiteral("Faktura 7")));
    EXPECT_FALSE(udskrift.contains(QStringLiteral("Sag"))) << udskrift.toStdString();
    EXPECT_EQ(kolonne(pkTekst), QStringList{"F7"});
    SaetEksportDialog(foerTxt);
    SaetUdskriftFilDialog(foerPrn);
    globals().DataMappe = oldData;
    globals().ProgramMappe = oldProg;
}

// "Skriv til fil..." writes the journal as a ".prn" printout titled in capitals with the period on
// its subtitle; "Gem i fil..." saves the rows as shown with their captions, and with "Saml debet og
// kredit i eet beløbsfelt med fortegn" the posting records with one signed amount.
TEST_F(PostervindueTest, PrnFileAndExport) {
    const QString prn = env.root() + QStringLiteral("journal.prn");
    const QString txt = env.root() + QStringLiteral("journal.txt");
    QString forslagPrn, forslagTxt;
    const UdskriftFilDialogFn foerPrn =
        SaetUdskriftFilDialog([&](QWidget*, const QString&, const QString&, const QString& forslag, const QString&) {
            forslagPrn = forslag;
            return prn;
        });
    const GemFilDialogFn foerTxt =
        SaetEksportDialog([&](QWidget*, const QString&, const QString&, const QString& forslag, const QString&) {
            forslagTxt = forslag;
            return txt;
        });
    aabn({});
    tast(Qt::Key_F7);
    handling("actSkrivTilFil")->trigger();
    const QString prnTekst = QString::fromLatin1(test::laesFil(prn));
    EXPECT_TRUE(prnTekst.contains(QStringLiteral("POSTERINGSJOURNAL"))) << prnTekst.toStdString();
    EXPECT_TRUE(prnTekst.contains(QStringLiteral("Periode: 01-01-2025 - 31-12-2025"))) << prnTekst.toStdString();
    EXPECT_TRUE(prnTekst.contains(QStringLiteral("Husleje april"))) << prnTekst.toStdString();

    tast(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(forslagTxt, "Posteringsjournal for perioden 01-01-2025-31-12-2025 Aar 2025");
    QStringList linjer = QString::fromLatin1(test::laesFil(txt)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linjer.size(), 5) << linjer.join('\n').toStdString();
    EXPECT_TRUE(linjer[0].startsWith(QStringLiteral("Dato,Bilag,Tekst"))) << linjer[0].toStdString();
    EXPECT_TRUE(linjer[3].contains(QStringLiteral("Husleje april"))) << linjer[3].toStdString();

    RegIni().writeBool(QStringLiteral("Start"), QStringLiteral("EetBeloebsfelt"), true);
    tast(Qt::Key_S, Qt::ControlModifier);
    linjer = QString::fromLatin1(test::laesFil(txt)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linjer.size(), 5) << linjer.join('\n').toStdString();
    EXPECT_TRUE(linjer[1].contains(QStringLiteral("-100,00"))) << linjer[1].toStdString();
    // A case number past the signed range is written as the number it is.
    EXPECT_TRUE(linjer[3].endsWith(QStringLiteral(",5"))) << linjer[3].toStdString();
    vindue->lwPoster->setCurrentIndex(vindue->lwPoster->model()->index(2, 0));
    valgtSag = QStringLiteral("4294967293");
    handling("actSaetSag")->trigger();
    tast(Qt::Key_S, Qt::ControlModifier);
    linjer = QString::fromLatin1(test::laesFil(txt)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linjer.size(), 5) << linjer.join('\n').toStdString();
    EXPECT_TRUE(linjer[3].endsWith(QStringLiteral(",4294967293"))) << linjer[3].toStdString();

    SaetUdskriftFilDialog(foerPrn);
    SaetEksportDialog(foerTxt);
}

// At its default size the debtor/creditor journal shows every status panel's figure whole, also
// with every row marked: the marked rows' sums go on a line of their own below the totals where the
// window has no room beside them, and the window keeps its width, whole on an 800 x 600 screen.
TEST_F(PostervindueTest, TheStatusPanelsShowTheirFiguresWhole) {
    // A milliard debited and a credit that leaves a balance of -146.564,84.
    QFile f(aar2025 + kDebKredPosteringer);
    ASSERT_TRUE(f.open(QIODevice::Append));
    for (const TPostering& p : {test::pvPost(45702, 100001, 100000000000, 2, 4, "F8"),
                                test::pvPost(45703, 100001, -100014668984, 3, 5, "K9")}) {
        char b[TPostering::Stoerrelse];
        p.skriv(b);
        f.write(b, sizeof b);
    }
    f.close();
    TPosterAabning a;
    a.Visning = TPosterVisning::DebKred;
    aabn(a);
    tast(Qt::Key_F7);
    EXPECT_EQ(status(1), "Debet: 1.000.000.125,00");
    EXPECT_EQ(status(2), "Kredit: 1.000.146.689,84");
    EXPECT_EQ(status(3), "Balance: -146.564,84");
    const int bredde = vindue->width();
    const QMargins ramme = Vinduesramme(*vindue);
    EXPECT_LE(bredde + ramme.left() + ramme.right(), 800);
    tast(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status(4).isEmpty(); }, 2000));
    const auto hel = [this](int i) {
        const QLabel* l = vindue->stbPoster[i];
        const QMargins m = l->contentsMargins();
        return l->width() >= l->fontMetrics().horizontalAdvance(l->text()) + m.left() + m.right() &&
               l->geometry().right() <= l->parentWidget()->width();
    };
    // The status line takes its new lines when the event loop lays it out.
    (void)QTest::qWaitFor([&] { return hel(0) && hel(1) && hel(2) && hel(3) && hel(4); }, 2000);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(hel(i)) << i << ": " << status(i).toStdString() << " in " << vindue->stbPoster[i]->width()
                            << " of " << vindue->width() << " (at least " << vindue->minimumWidth() << ")";
    EXPECT_EQ(vindue->width(), bredde);
    EXPECT_LE(vindue->minimumWidth(), bredde);
    // Every panel lies inside the status line, and the line inside the window.
    for (const QLabel* l : vindue->stbPoster) {
        const QRect r(l->mapTo(vindue.get(), QPoint(0, 0)), l->size());
        EXPECT_TRUE(vindue->rect().contains(r)) << l->objectName().toStdString();
    }
}

// A window widened (or maximised) and its status texts shown again there can be narrowed back to
// the width it opened with: the panels' texts need no more than that.
TEST_F(PostervindueTest, AWidenedWindowCanBeNarrowedAgain) {
    aabn({});
    tast(Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vindue->width() >= vindue->minimumWidth(); }));
    const int bredde = vindue->width();
    vindue->resize(bredde + 600, vindue->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return vindue->width() == bredde + 600; }));
    tast(Qt::Key_F5);
    tast(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status(4).isEmpty(); }, 3000));
    EXPECT_LE(vindue->minimumWidth(), bredde);
    vindue->resize(bredde, vindue->height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return vindue->width() == bredde; })) << vindue->width() << " " << bredde;
}
