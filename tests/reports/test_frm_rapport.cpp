// The report window, driven by its keys: manual page breaks and blank lines in the body, the
// rebuild that keeps the breaks at their lines and the selected line, quick date changes merged
// into one rebuild, the period commands, the journal printout shown in it, saving from it, and its
// place and state kept in the settings.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

#include "foundation/dates.h"
#include "layouts/render.h"
#include "reports/forms/printout_output_forms.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_rapport.h"
#include "reports/journal_example.h"
#include "reports/workbook_reader.h"
#include "common/dialog_svarer.h"

using namespace kvist;

namespace {

class RapportvindueTest : public test::KladdeIMappeTest {
protected:
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        rapport.Rapportart = 22;
        rapport.Rapporttitel = rapport.Vinduestitel = QStringLiteral("Kontoplan");
        rapport.Regnskabsnavn = QStringLiteral("Testfirma ApS");
        rapport.RegnskabStart = EncodeDate(2024, 1, 1);
        rapport.RegnskabSlut = EncodeDate(2024, 12, 31);
        // Each build numbers its lines, so a test sees which build a line comes from.
        rapport.Bygger = [this](QStringList& linjer, QStringList& hoved, bool komma, const TRapportValg& valg) {
            if (komma) {
                linjer << QStringLiteral("Konto,Navn,Saldo") << QStringLiteral("1000,Salg,\"1.234,50\"");
                return;
            }
            ++bygninger;
            sidsteValg = valg;
            hoved << QStringLiteral("KONTOPLAN");
            for (int i = 0; i < 6; ++i) linjer << QStringLiteral("Linje %1.%2").arg(bygninger).arg(i);
        };
    }
    void TearDown() override {
        vindue.reset();
        KladdeIMappeTest::TearDown();
    }

    void aabn() {
        vindue = std::make_unique<TfrmRapport>();
        vindue->Rapport() = rapport;
        vindue->SaetPeriodeDatoer(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
        vindue->OpbygRapport();
        vindue->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vindue.get()));
        vindue->activateWindow();
        vindue->Vis()->setFocus();
    }
    QStringList linjer() const {
        QStringList ud;
        for (int i = 0; i < vindue->Vis()->count(); ++i) ud << vindue->Vis()->item(i)->text();
        return ud;
    }
    void vaelg(int raekke) {
        QListWidget* l = vindue->Vis();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(raekke)).center());
    }
    void tast(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(vindue->Vis(), k, m); }
    QString status() const { return vindue->findChild<QLabel*>(QStringLiteral("lblAntalLinjer"))->text(); }
    QAction* handling(const char* navn) const { return vindue->findChild<QAction*>(QString::fromLatin1(navn)); }
    QDate fra() const { return vindue->findChild<QDateEdit*>(QStringLiteral("dtpFra"))->date(); }
    QDate til() const { return vindue->findChild<QDateEdit*>(QStringLiteral("dtpTil"))->date(); }

    TRapport rapport;
    std::unique_ptr<TfrmRapport> vindue;
    int bygninger = 0;
    TRapportValg sidsteValg;
};

const QString kSkift = QStringLiteral("[Manuelt sideskift]");

} // namespace

// A break stays at its index through a rebuild though other lines now stand there; blank lines go;
// Ins and Del add and remove blank lines and breaks only, and the line count follows.
TEST_F(RapportvindueTest, BreaksKeepTheirPlaceAndBlankLinesGoOnRebuild) {
    rapport.Rapportart = 4; // a kind with "Opdater"
    aabn();
    EXPECT_EQ(status(), "7 linje(r)");

    // Nothing selected: neither key does anything.
    tast(Qt::Key_Insert);
    tast(Qt::Key_Delete);
    EXPECT_EQ(vindue->Vis()->count(), 6);

    vaelg(2);
    handling("actSideskift")->trigger();
    vaelg(5);
    tast(Qt::Key_Insert);
    EXPECT_EQ(linjer(), (QStringList{"Linje 1.0", "Linje 1.1", kSkift, "Linje 1.2", "Linje 1.3", "", "Linje 1.4",
                                     "Linje 1.5"}));
    EXPECT_EQ(status(), "9 linje(r)");

    // Del on a line with text does nothing; on the blank line it deletes it.
    vaelg(6);
    tast(Qt::Key_Delete);
    EXPECT_EQ(vindue->Vis()->count(), 8);
    vaelg(5);
    tast(Qt::Key_Delete);
    EXPECT_EQ(vindue->Vis()->count(), 7);
    EXPECT_EQ(status(), "8 linje(r)");

    // A blank line at the top moves the break to index 3; F5 keeps it there, the blank line goes,
    // and the selected line stays selected.
    vaelg(0);
    tast(Qt::Key_Insert);
    vaelg(4);
    tast(Qt::Key_F5);
    EXPECT_EQ(bygninger, 2);
    EXPECT_EQ(linjer(), (QStringList{"Linje 2.0", "Linje 2.1", "Linje 2.2", kSkift, "Linje 2.3", "Linje 2.4",
                                     "Linje 2.5"}));
    EXPECT_EQ(vindue->Vis()->currentRow(), 4);
    EXPECT_EQ(status(), "8 linje(r)");

    // Del removes a break too.
    vaelg(3);
    tast(Qt::Key_Delete);
    EXPECT_FALSE(linjer().contains(kSkift));
}

// Three date changes typed within a second build the report once, a second after the last, with
// the dates typed; the caption names the period.
TEST_F(RapportvindueTest, QuickDateChangesGiveOneRebuild) {
    rapport.Rapportart = 4;
    rapport.Rapporttitel = QStringLiteral("Resultat og balance");
    aabn();
    ASSERT_EQ(bygninger, 1);
    auto* dtpFra = vindue->findChild<QDateEdit*>(QStringLiteral("dtpFra"));
    dtpFra->setFocus();
    dtpFra->setSelectedSection(QDateTimeEdit::DaySection);
    for (int i = 0; i < 3; ++i) QTest::keyClick(dtpFra, Qt::Key_Up);
    EXPECT_EQ(dtpFra->date(), QDate(2024, 1, 4));
    EXPECT_EQ(bygninger, 1);
    auto* timer = vindue->findChild<QTimer*>(QStringLiteral("timDatoAendring"));
    ASSERT_TRUE(timer->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bygninger > 1; }, 5000));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(bygninger, 2);
    EXPECT_EQ(sidsteValg.FraDato, EncodeDate(2024, 1, 4));
    EXPECT_EQ(sidsteValg.TilDato, EncodeDate(2024, 1, 31));
    EXPECT_EQ(vindue->windowTitle(), "Resultat og balance for perioden 04-01-2024-31-01-2024");
}

// The period commands by their keys: each sets both pickers and rebuilds once, at once.
TEST_F(RapportvindueTest, PeriodKeys) {
    rapport.Rapportart = 4;
    rapport.Rapporttitel = QStringLiteral("Resultat");
    aabn();
    struct Tilfaelde {
        QDate fraFoer, tilFoer;
        Qt::Key tast;
        Qt::KeyboardModifiers mod;
        QDate fra, til;
    };
    const Tilfaelde tilfaelde[] = {
        // Back from a period ending on 1 March: 1 March less 31 days is in January.
        {{2024, 2, 1}, {2024, 3, 1}, Qt::Key_Left, Qt::AltModifier, {2024, 1, 1}, {2024, 1, 31}},
        // Forward from 31 January: 31 January plus 31 days is in March.
        {{2024, 1, 31}, {2024, 1, 31}, Qt::Key_Right, Qt::AltModifier, {2024, 3, 1}, {2024, 3, 31}},
        {{2024, 1, 1}, {2024, 1, 31}, Qt::Key_3, Qt::AltModifier, {2024, 3, 1}, {2024, 3, 31}},
        {{2024, 1, 1}, {2024, 1, 31}, Qt::Key_0, Qt::AltModifier, {2024, 10, 1}, {2024, 10, 31}},
        {{2024, 1, 1}, {2024, 1, 31}, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier, {2024, 12, 1}, {2024, 12, 31}},
        {{2024, 1, 1}, {2024, 1, 31}, Qt::Key_2, Qt::ShiftModifier | Qt::ControlModifier, {2024, 4, 1}, {2024, 6, 30}},
        {{2024, 1, 1}, {2024, 1, 31}, Qt::Key_2, Qt::ShiftModifier | Qt::AltModifier, {2024, 7, 1}, {2024, 12, 31}},
        {{2024, 5, 1}, {2024, 5, 31}, Qt::Key_F7, Qt::NoModifier, {2024, 1, 1}, {2024, 12, 31}},
    };
    auto* timer = vindue->findChild<QTimer*>(QStringLiteral("timDatoAendring"));
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.fra.toString(Qt::ISODate).toStdString());
        vindue->SaetPeriodeDatoer(QDateToSerial(t.fraFoer), QDateToSerial(t.tilFoer));
        const int foer = bygninger;
        tast(t.tast, t.mod);
        EXPECT_EQ(fra(), t.fra);
        EXPECT_EQ(til(), t.til);
        EXPECT_EQ(bygninger, foer + 1);
        EXPECT_EQ(sidsteValg.FraDato, QDateToSerial(t.fra));
        EXPECT_FALSE(timer->isActive());
    }
}

// The posted journals shown in the window: an amount "-1.250,00" stands in the Debet column,
// without its sign, and the Kredit column beside it is blank.
TEST_F(RapportvindueTest, JournalPrintoutShowsTheDebitAmountInItsColumn) {
    TRegIni indstillinger(env.root() + QStringLiteral("udskriv.ini"));
    indstillinger.writeString("Udskriv", "KolKladde", "0,10,4,12,20,4,9,9,8,5,3");
    skriv("kladder.dat", "45293,12,Kontantsalg,Kasse,\"-1.250,00\",1000,U25,,0,\r\n");
    rapport = TRapport();
    rapport.Rapportart = ArtAlleKladder;
    rapport.Rapporttitel = rapport.Vinduestitel = QStringLiteral("Alle bogførte kladdeposteringer");
    rapport.Kladdekilde = test::EksempelKilde(kladde, mappe);
    rapport.Kladdekilde.Indstillinger = &indstillinger;
    aabn();
    const QStringList hoved = [&] {
        QStringList h;
        for (int i = 0; i < vindue->Hoved()->count(); ++i) h << vindue->Hoved()->item(i)->text();
        return h;
    }();
    ASSERT_EQ(hoved.size(), 7);
    const qsizetype debet = hoved[5].indexOf(QStringLiteral("  Debet  "));
    ASSERT_GT(debet, 0);
    ASSERT_EQ(vindue->Vis()->count(), 2); // the line and the closing rule
    const QString linje = vindue->Vis()->item(0)->text();
    EXPECT_EQ(linje.mid(debet, 9), " 1.250,00") << linje.toStdString();
    EXPECT_EQ(linje.mid(debet + 9, 9), QString(9, u' ')) << linje.toStdString();
    EXPECT_EQ(status(), "9 linje(r)");
    EXPECT_FALSE(handling("actOpdater")->isVisible());
    EXPECT_FALSE(handling("actHelePerioden")->isVisible());
}

// The journal printout's lines are longer than the window is wide: a horizontal scroll bar reaches
// the end of the longest, header and body alike, also after a blank line is put in at the top.
TEST_F(RapportvindueTest, JournalLinesWiderThanTheWindowScrollSideways) {
    TRegIni indstillinger(env.root() + QStringLiteral("udskriv.ini"));
    indstillinger.writeString("Udskriv", "KolKladde", "0,10,4,120,20,4,9,9,8,5,3");
    rapport = TRapport();
    rapport.Rapportart = ArtAabenKladde;
    rapport.Rapporttitel = rapport.Vinduestitel = QStringLiteral("Kassekladde");
    rapport.Kladdekilde = test::EksempelKilde(kladde, mappe);
    rapport.Kladdekilde.Indstillinger = &indstillinger;
    aabn();
    vindue->resize(400, 400);
    vaelg(0);
    tast(Qt::Key_Insert);
    ASSERT_EQ(vindue->Vis()->item(0)->text(), QString());
    for (QListWidget* l : {vindue->Hoved(), vindue->Vis()}) {
        int laengst = 0;
        for (int i = 0; i < l->count(); ++i)
            laengst = std::max(laengst, l->fontMetrics().horizontalAdvance(l->item(i)->text()));
        ASSERT_GT(laengst, l->viewport()->width());
        QScrollBar* vandret = l->horizontalScrollBar();
        QTRY_VERIFY(vandret->isVisible());
        EXPECT_GE(vandret->maximum() + l->viewport()->width(), laengst) << l->objectName().toStdString();
    }
}

// The menu "Vis" is offered by the kinds that show something in it: the chart and the open journal
// have none of its entries and no "Vis" in the menu bar; a period report has it.
TEST_F(RapportvindueTest, TheViewMenuIsOfferedOnlyWithEntries) {
    for (const auto& [art, vis] : {std::pair{22, false}, std::pair{18, false}, std::pair{4, true}}) {
        rapport.Rapportart = art;
        aabn();
        QMenu* menu = vindue->findChild<QMenu*>(QStringLiteral("mnuVis"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->menuAction()->isVisible(), vis) << art;
        vindue.reset();
    }
}

// Ctrl+S saves the comma form: a name holding "xlsx" anywhere is a workbook, with the amount as a
// number; the test is case-sensitive, so "XLSX" gives text.
TEST_F(RapportvindueTest, SaveChoosesWorkbookOrTextByName) {
    const QString ud = env.root() + QStringLiteral("eksport/");
    QDir().mkpath(ud);
    QString svar;
    QString forslag;
    const GemFilDialogFn foer = TfrmRapport::SaetGemFilDialog(
        [&](QWidget*, const QString&, const QString&, const QString& f, const QString&) {
            forslag = f;
            return svar;
        });
    aabn();
    svar = ud + QStringLiteral("liste.xlsx.txt");
    tast(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(forslag, "Kontoplan Testfirma ApS");
    const QStringList celler = test::LaesProjektmappe(svar);
    EXPECT_TRUE(celler.contains(QStringLiteral("C2|n||1234.5"))) << celler.join(' ').toStdString();

    svar = ud + QStringLiteral("liste.XLSX");
    tast(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(test::laesFil(svar), QByteArray("Konto,Navn,Saldo\r\n1000,Salg,\"1.234,50\"\r\n"));

    // A report over a period suggests its caption, period included, and the set's name.
    rapport.Rapportart = 4;
    aabn();
    svar = ud + QStringLiteral("periode.txt");
    tast(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(forslag, "Kontoplan for perioden 01-01-2024-31-01-2024 Testfirma ApS");
    TfrmRapport::SaetGemFilDialog(foer);
}

// VisRapport opens the window modally on its stored place and size; Esc closes it and stores
// them, and a maximised window opens maximised the next time.
TEST_F(RapportvindueTest, PlaceSizeAndStateAreStored) {
    TRegIni& reg = RegIni();
    reg.writeInteger("Start", "VisTop", 40);
    reg.writeInteger("Start", "VisLeft", 30);
    reg.writeInteger("Start", "VisHeight", 400);
    reg.writeInteger("Start", "VisWidth", 600);
    reg.writeBool("Start", "VisTomme", false);
    QRect set;
    bool maksimeret = false;
    bool tommeVist = true;
    QStringList vistLinjer;
    int runde = 0;
    test::ModalSvarer svarer([&](QWidget* w) {
        auto* v = qobject_cast<TfrmRapport*>(w);
        if (!v) return;
        if (runde == 2) {
            maksimeret = v->isMaximized();
        } else if (runde == 0) {
            set = v->geometry();
            tommeVist = v->findChild<QAction*>(QStringLiteral("actVisTomme"))->isChecked();
            for (int i = 0; i < v->Vis()->count(); ++i) vistLinjer << v->Vis()->item(i)->text();
            v->setGeometry(60, 70, 500, 350); // the window's inside, which is the place kept
            v->findChild<QAction*>(QStringLiteral("actVisTomme"))->setChecked(true);
        } else {
            set = v->geometry();
            tommeVist = v->isMaximized();
            v->setWindowState(Qt::WindowMaximized);
        }
        QTimer::singleShot(0, v, [v] { QTest::keyClick(v, Qt::Key_Escape); });
    });
    VisRapport(nullptr, rapport);
    EXPECT_EQ(set.size(), QSize(600, 400));
    EXPECT_FALSE(tommeVist);
    EXPECT_EQ(vistLinjer.size(), 6);
    EXPECT_EQ(reg.readInteger("Start", "VisTop", 0), 70);
    EXPECT_EQ(reg.readInteger("Start", "VisLeft", 0), 60);
    EXPECT_EQ(reg.readInteger("Start", "VisHeight", 0), 350);
    EXPECT_EQ(reg.readInteger("Start", "VisWidth", 0), 500);
    EXPECT_EQ(reg.readInteger("Start", "VisWindowState", -1), 0);
    EXPECT_TRUE(reg.readBool("Start", "VisTomme", false));

    runde = 1;
    VisRapport(nullptr, rapport);
    EXPECT_EQ(set.size(), QSize(500, 350));
    EXPECT_FALSE(tommeVist);
    EXPECT_EQ(reg.readInteger("Start", "VisWindowState", -1), 2);
    // The stored size stays that of the normal window.
    EXPECT_EQ(reg.readInteger("Start", "VisWidth", 0), 500);

    runde = 2;
    VisRapport(nullptr, rapport);
    EXPECT_TRUE(maksimeret);
}

// "Lav som PDF..." writes the lines, the manual break ending the first page, and opens the file;
// "Send som PDF" hands the file alone to the mail client, and a cancelled dialog sends nothing.
TEST_F(RapportvindueTest, PdfIsWrittenOpenedAndSent) {
    const QString ud = env.root() + QStringLiteral("pdf/");
    QDir().mkpath(ud);
    QString svar = ud + QStringLiteral("kontoplan.pdf");
    QString forslag;
    const UdskriftFilDialogFn foerDialog =
        SaetUdskriftFilDialog([&](QWidget*, const QString&, const QString&, const QString& f, const QString&) {
            forslag = f;
            return svar;
        });
    const TUdskriftTjenester foerTjenester = UdskriftTjenester();
    QStringList aabnet;
    QList<QStringList> sendt;
    UdskriftTjenester().AabnFil = [&](const QString& fil) {
        aabnet << fil;
        return true;
    };
    UdskriftTjenester().SendEmail = [&](const QString& emne, const QString& tekst, const QStringList& filer,
                                        const QStringList& modtagere, BeskedSvarer&) {
        sendt << (QStringList{emne, tekst, modtagere.join(',')} + filer);
        return true;
    };
    rapport.Rapportart = 4;
    aabn();
    vaelg(3);
    handling("actSideskift")->trigger();
    handling("actLavSomPdf")->trigger();
    EXPECT_EQ(aabnet, QStringList{svar});
    EXPECT_EQ(forslag, "Kontoplan for perioden 01-01-2024-31-01-2024.pdf");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), svar, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QStringList sider = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    ASSERT_GE(sider.size(), 2);
    EXPECT_TRUE(sider[0].contains(QStringLiteral("Linje 2.2")) && !sider[0].contains(QStringLiteral("Linje 2.3")))
        << sider[0].toStdString();
    EXPECT_TRUE(sider[1].contains(QStringLiteral("KONTOPLAN")) && sider[1].contains(QStringLiteral("Linje 2.5")))
        << sider[1].toStdString();
    // The second page starts as the first, with its page number and the header lines.
    EXPECT_EQ(sider[1].trimmed().section(QLatin1Char('\n'), 0, 0).trimmed(), QStringLiteral("Side 2"))
        << sider[1].toStdString();
    EXPECT_FALSE(sider.join(QString()).contains(kSkift));
    // The file carries the caption it is named after as its title.
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {svar});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QRegularExpressionMatch titel = QRegularExpression(QStringLiteral("(?m)^Title: *(.*)$"))
                                              .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    EXPECT_EQ(titel.captured(1).trimmed(), vindue->windowTitle());

    // "Skriv til fil..." writes the lines as they stand, without building them again.
    const int foerFil = bygninger;
    svar = ud + QStringLiteral("kontoplan.prn");
    handling("actSkrivTilFil")->trigger();
    EXPECT_EQ(bygninger, foerFil);
    const QByteArray prn = test::laesFil(svar);
    EXPECT_TRUE(prn.contains("KONTOPLAN\r\nLinje 2.0\r\n")) << prn.constData();

    svar = ud + QStringLiteral("sendt.pdf");
    handling("actSendSomPDF")->trigger();
    ASSERT_EQ(sendt.size(), 1);
    EXPECT_EQ(sendt[0], (QStringList{"", "", "", svar}));
    svar.clear();
    handling("actSendSomPDF")->trigger();
    EXPECT_EQ(sendt.size(), 1);

    // No program opens PDF files: the user is told where the file is.
    UdskriftTjenester().AabnFil = [](const QString&) { return false; };
    svar = ud + QStringLiteral("uaabnet.pdf");
    {
        ScriptetSvarer beskeder;
        InstalleretSvarer installeret(beskeder);
        handling("actLavSomPdf")->trigger();
        ASSERT_EQ(beskeder.beskeder().size(), 1);
        EXPECT_TRUE(beskeder.beskeder()[0].contains("der ikke er et program til at åbne PDF-filer"));
        EXPECT_TRUE(beskeder.beskeder()[0].contains(QDir::toNativeSeparators(svar)));
    }
    EXPECT_TRUE(QFileInfo::exists(svar));

    UdskriftTjenester() = foerTjenester;
    SaetUdskriftFilDialog(foerDialog);
}

// A department or case chosen with the keys rebuilds with that choice; the case number is the
// number before the first " -" of the entry, -1 for none.
TEST_F(RapportvindueTest, DepartmentAndCaseChoicesRebuild) {
    rapport.Rapportart = 4;
    aabn();
    vindue->SaetAfdelinger({QStringLiteral("Salg"), QStringLiteral("Lager")});
    vindue->SaetSager({QStringLiteral("12 - Byggeri - Nord")});
    auto* afd = vindue->findChild<QComboBox*>(QStringLiteral("cmbAfd"));
    auto* sag = vindue->findChild<QComboBox*>(QStringLiteral("cmbSag"));
    ASSERT_TRUE(afd->isVisible() && sag->isVisible());
    const int foer = bygninger;
    afd->setFocus();
    QTest::keyClick(afd, Qt::Key_Down);
    EXPECT_EQ(bygninger, foer + 1);
    EXPECT_EQ(sidsteValg.Afdeling, "Salg");
    sag->setFocus();
    QTest::keyClick(sag, Qt::Key_Down);
    EXPECT_EQ(bygninger, foer + 2);
    EXPECT_EQ(SagNrFraTekst(sidsteValg.Sag), 12);
    for (const auto& [tekst, nr] : std::initializer_list<std::pair<QString, int>>{{"", -1}, {"7", 7}, {"x - y", -1}})
        EXPECT_EQ(SagNrFraTekst(tekst), nr) << tekst.toStdString();
}

// "Kolonnebredder..." opens the widths of the kind: OK stores them and builds the report again,
// Annuller builds nothing.
TEST_F(RapportvindueTest, ColumnWidthsRebuildOnOk) {
    aabn();
    bool ok = true;
    test::ModalSvarer svarer([&](QWidget* w) {
        auto* margin = w->findChild<QLineEdit*>(QStringLiteral("txtVMargin"));
        if (!margin) return;
        margin->setText(QStringLiteral("3"));
        QPushButton* knap = w->findChild<QPushButton*>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnAnnuller"));
        QTimer::singleShot(0, knap, [knap] { QTest::mouseClick(knap, Qt::LeftButton); });
    });
    handling("actKolBredder")->trigger();
    EXPECT_EQ(bygninger, 2);
    EXPECT_TRUE(RegIni().readString("Udskriv", "KolKontoplan", "").startsWith("3,"));
    ok = false;
    handling("actKolBredder")->trigger();
    EXPECT_EQ(bygninger, 2);
}

// The stock adjustment reports choose their report in the box under "Rapport:", which Alt+R reaches.
TEST_F(RapportvindueTest, AltRReachesTheReportBoxOfTheStockAdjustmentReports) {
    for (int art : {26, 31}) {
        rapport.Rapportart = art;
        aabn();
        auto* lbl = vindue->findChild<QLabel*>(QStringLiteral("lblAfd"));
        auto* afd = vindue->findChild<QComboBox*>(QStringLiteral("cmbAfd"));
        ASSERT_TRUE(lbl && afd);
        ASSERT_TRUE(afd->isVisible()) << art;
        EXPECT_EQ(lbl->text(), QStringLiteral("&Rapport:"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(vindue.get()));
        QTest::keyClick(vindue->Vis(), Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return afd->hasFocus(); })) << art;
        vindue.reset();
    }
}
