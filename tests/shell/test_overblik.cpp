// The overview page in the main window over a real set of 2026 (a year of 53 ISO weeks): the list
// by month and by week, its chart, and a saved overview that comes back when the set is reopened.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <gtest/gtest.h>

#include "ledger/forms/frm_konti.h"
#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/comma_text.h"
#include "foundation/controls/bar_chart.h"
#include "foundation/controls/display_controls.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/forms/overview_page.h"
#include "ledger/forms/vat_panel.h"
#include "ledger/posting_files.h"
#include "platform/gui/figure_widths.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/forms/frm_e.h"
#include "platform/gui/message_boxes.h"
#include "reports/forms/frm_kontokort.h"
#include "sets/set_files.h"
#include "common/export_dialog.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

constexpr double Start2026 = 46023; // 1 January 2026
constexpr double Slut2026 = 46387;

TPostering post(double dato, qint32 konto, qint64 beloeb) {
    TPostering p;
    p.Dato = dato;
    p.Bilagsnr = 1;
    p.setTekst(QStringLiteral("Salg"));
    p.Konto = konto;
    p.Beloeb = beloeb;
    return p;
}

class OverbliksTest : public test::HovedvindueTest {
protected:
    // A set of 2026 from the standard chart with sales in January, March and the last days of
    // December (ISO week 53), posted against the bank.
    TfrmKvist& aabn() {
        ScriptetSvarer stille;
        TOpretRegnskab v =
            test::StandardSaet(QStringLiteral("Overbliksfirma"), env.dataFolder(), Start2026, Slut2026);
        QString stempel;
        EXPECT_TRUE(OpretRegnskab(v, m_mappe, stempel, stille));
        const TPosteringsListe poster{
            post(Start2026 + 14, 11100, -100000), post(Start2026 + 14, 58000, 100000),
            post(Start2026 + 60, 11100, -20000),  post(Start2026 + 60, 58000, 20000),
            post(Slut2026 - 1, 11100, -300),      post(Slut2026 - 1, 58000, 300),
        };
        for (const TPostering& p : poster)
            EXPECT_TRUE(TilfoejPostering(p, m_mappe, stille));
        OpdaterKontoplanSaldi(m_mappe, v.slutDato);
        SkrivStatusVaerdiIMappe(m_mappe, QStringLiteral("AntalPoster"), QString::number(poster.size()));
        SkrivKontrolfil(m_mappe, QString());
        startMedSaet1();
        return genaabn();
    }

    TfrmKvist& genaabn() {
        InstalleretSvarer installeret(m_svarer);
        EXPECT_TRUE(visVindue()) << m_svarer.beskeder().join('|').toStdString();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
        EXPECT_EQ(window->AktivSide(), 3);
        // What the opening itself said (no company name yet) is not the page's.
        m_svarer.nulstil();
        return *window;
    }

    template <typename T> T* child(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Types the range into the two fields and presses Enter.
    void visInterval(const QString& fra, const QString& til) {
        auto* start = child<QLineEdit>("txtStartKonto");
        auto* slut = child<QLineEdit>("txtSlutKonto");
        start->setFocus();
        start->selectAll();
        QTest::keyClick(start, Qt::Key_Backspace);
        QTest::keyClicks(start, fra);
        slut->setFocus();
        slut->selectAll();
        QTest::keyClick(slut, Qt::Key_Backspace);
        QTest::keyClicks(slut, til);
        QTest::keyClick(slut, Qt::Key_Return);
    }

    QTreeWidgetItem* raekke(const QString& nr) {
        auto* l = child<QTreeWidget>("lwMdOversigt");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == nr) return l->topLevelItem(i);
        ADD_FAILURE() << "no row " << nr.toStdString();
        return nullptr;
    }

    std::vector<double> soejler() {
        std::vector<double> v;
        for (const auto& d : child<TSChart>("schMdOversigt")->Data())
            v.push_back(d.value);
        return v;
    }

    // A debtor's card line: its number, name, debtor number, balance and turnover.
    static QString kort(const char* nr, const char* navn, const char* debnr, const char* saldo, const char* oms) {
        QStringList f(33);
        f[0] = nr;
        f[1] = QString::fromUtf8(navn);
        f[19] = debnr;
        f[21] = "1";
        f[23] = saldo;
        f[25] = oms;
        return SkrivKommatekst(f);
    }

    ScriptetSvarer m_svarer;
    QString m_mappe;
};

} // namespace

TEST_F(OverbliksTest, MaanederUgerOgDiagram) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    visInterval("11000", "11999");
    auto* liste = child<QTreeWidget>("lwMdOversigt");
    ASSERT_EQ(liste->columnCount(), 15);
    EXPECT_EQ(liste->headerItem()->text(0), "Kontonr.");
    EXPECT_EQ(liste->headerItem()->text(2), "Januar");
    EXPECT_EQ(liste->headerItem()->text(14), "Saldo");
    QTreeWidgetItem* salg = raekke("11100");
    ASSERT_NE(salg, nullptr);
    EXPECT_EQ(salg->text(1), "Salg af varer, Danmark");
    EXPECT_EQ(salg->text(2), "-1.000,00");
    EXPECT_EQ(salg->text(4), "-200,00");
    EXPECT_EQ(salg->text(13), "-3,00");
    EXPECT_EQ(salg->text(14), "-1.203,00");
    EXPECT_EQ(liste->topLevelItem(liste->topLevelItemCount() - 1)->text(0), "Akkumuleret");

    // The chart: the debit side of sales is nothing; the credit side shows them in kroner.
    auto* diagram = child<TSChart>("schMdOversigt");
    EXPECT_EQ(diagram->Caption(), QString::fromUtf8("Konto 11000-11999, debet netto pr. måned"));
    EXPECT_EQ(soejler(), std::vector<double>(12, 0.0));
    QTest::mouseClick(child<QRadioButton>("optKredit"), Qt::LeftButton);
    EXPECT_EQ(diagram->Caption(), QString::fromUtf8("Konto 11000-11999, kredit netto pr. måned"));
    EXPECT_EQ(soejler(), (std::vector<double>{1000, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(diagram->Data()[2].caption, "Marts");

    // "Ugeoversigt" by the keyboard: 53 week columns, 30 December in week 53.
    auto* periode = child<QComboBox>("cmbPeriode");
    periode->setFocus();
    QTest::keyClick(periode, Qt::Key_End);
    EXPECT_EQ(periode->currentText(), "Ugeoversigt");
    ASSERT_EQ(liste->columnCount(), 56);
    EXPECT_EQ(liste->headerItem()->text(2), "Uge 1");
    EXPECT_EQ(liste->headerItem()->text(54), "Uge 53");
    salg = raekke("11100");
    ASSERT_NE(salg, nullptr);
    EXPECT_EQ(salg->text(4), "-1.000,00");  // 15 January: week 3
    EXPECT_EQ(salg->text(11), "-200,00");   // 2 March: week 10
    EXPECT_EQ(salg->text(54), "-3,00");
    EXPECT_EQ(soejler().size(), 53u);
    EXPECT_EQ(soejler()[52], 3);
    EXPECT_EQ(diagram->Caption(), QString::fromUtf8("Konto 11000-11999, kredit netto pr. uge"));

    // A month: its days; the bank's opening is not counted.
    QTest::keyClick(periode, Qt::Key_Home);
    QTest::keyClick(periode, Qt::Key_Down);
    QTest::keyClick(periode, Qt::Key_Down);
    QTest::keyClick(periode, Qt::Key_Down);
    EXPECT_EQ(periode->currentText(), "Marts");
    EXPECT_EQ(liste->columnCount(), 31 + 3);
    EXPECT_EQ(liste->headerItem()->text(3), "2-3");
    EXPECT_EQ(raekke("11100")->text(3), "-200,00");
    EXPECT_TRUE(m_svarer.beskeder().isEmpty()) << m_svarer.beskeder().join('|').toStdString();
}

TEST_F(OverbliksTest, StarterPaaHeleKontoplanen) {
    aabn();
    // No saved overview: the chart's first and last account, the list already filled.
    EXPECT_EQ(child<QLineEdit>("txtStartKonto")->text(), "11100");
    EXPECT_EQ(child<QLineEdit>("txtSlutKonto")->text(), "66800");
    ASSERT_NE(raekke("58000"), nullptr);
    EXPECT_EQ(raekke("58000")->text(14), "1.203,00");
    EXPECT_TRUE(handling("actGemOS")->isEnabled());
    EXPECT_TRUE(m_svarer.spurgt().empty());
    // At the window's default size the range's captions are whole: the row squeezes the fields.
    QApplication::processEvents();
    int set = 0;
    for (auto* lbl : child<TOverbliksside>("panOverblik")->findChildren<TLabel3DBorder*>()) {
        if (lbl->Caption() != QStringLiteral("Startkonto:") && lbl->Caption() != QStringLiteral("Slutkonto:")) continue;
        ++set;
        EXPECT_TRUE(lbl->isVisible());
        EXPECT_GE(lbl->width(), lbl->sizeHint().width()) << lbl->Caption().toStdString();
    }
    EXPECT_EQ(set, 2);
}

TEST_F(OverbliksTest, UgyldigtIntervalMeldes) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    m_svarer.svar(IDOK);
    visInterval("", "11999");
    ASSERT_EQ(m_svarer.spurgt().size(), 1u);
    EXPECT_EQ(m_svarer.spurgt()[0].titel, "Startkonto");
    EXPECT_EQ(m_svarer.spurgt()[0].tekst,
              "Du skal angive, hvilket kontointerval den valgte oversigt skal vise.\r\n"
              "Den angivne startkonto, \"\", er ikke gyldig.");
    EXPECT_FALSE(handling("actGemOS")->isEnabled());
}

// "Gem i fil..." of the file menu saves the overview list with its captions, suggested as
// "Overblik Månedsoversigt", or with a saved overview chosen under its name.
TEST_F(OverbliksTest, GemIFilGemmerOversigtslisten) {
    aabn();
    const QString fil = m_mappe + QStringLiteral("overblik.txt");
    {
        test::EksportDialogSvar svar(fil);
        vaelgIFilmenuen(QStringLiteral("Gem i fil..."));
        EXPECT_EQ(svar.Forslag, QStringList{QStringLiteral("Overblik Månedsoversigt")});
    }
    const QByteArray gemt = test::laesFil(fil);
    // The captions first, then the rows.
    EXPECT_TRUE(gemt.left(gemt.indexOf('\n')).contains("Saldo")) << gemt.left(120).toStdString();
    EXPECT_TRUE(gemt.contains("11100,")) << gemt.toStdString();
    {
        InstalleretSvarer installeret(m_svarer);
        m_svarer.svarIndBoks(QStringLiteral("Salg"));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_EQ(child<QComboBox>("cmbMdOversigt")->currentText(), "Salg");
    }
    test::EksportDialogSvar svar(fil);
    vaelgIFilmenuen(QStringLiteral("Gem i fil..."));
    EXPECT_EQ(svar.Forslag, QStringList{QStringLiteral("Overblik Salg")});
}

TEST_F(OverbliksTest, GemtOversigtKommerIgenNaarSaettetGenaabnes) {
    aabn();
    {
        InstalleretSvarer installeret(m_svarer);
        visInterval("11000", "11999");
        QTest::mouseClick(child<QRadioButton>("optKredit"), Qt::LeftButton);
        QApplication::processEvents();
        m_svarer.svarIndBoks(QStringLiteral("Salg"));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_EQ(m_svarer.spurgt().size(), 1u);
        EXPECT_EQ(m_svarer.spurgt()[0].titel, "Gem oversigt");
        EXPECT_EQ(m_svarer.spurgt()[0].tekst, "Navn:");
        EXPECT_EQ(m_svarer.spurgt()[0].okTekst, "&OK");
        EXPECT_EQ(test::laesFil(m_mappe + "oversigter.dat"), QByteArray("Salg=11000,11999,0\r\n"));
        EXPECT_EQ(child<QComboBox>("cmbMdOversigt")->currentText(), "Salg");
        EXPECT_TRUE(handling("actSletOS")->isEnabled());
    }
    // Closed and opened again: the overview chosen is there, applied, on the credit side.
    window->close();
    window.reset();
    EXPECT_EQ(LaesStatusVaerdiIMappe(m_mappe, QStringLiteral("Oversigt")), "Salg");
    genaabn();
    EXPECT_EQ(child<QComboBox>("cmbMdOversigt")->currentText(), "Salg");
    EXPECT_EQ(child<QLineEdit>("txtStartKonto")->text(), "11000");
    EXPECT_EQ(child<QLineEdit>("txtSlutKonto")->text(), "11999");
    EXPECT_TRUE(child<QRadioButton>("optKredit")->isChecked());
    ASSERT_NE(raekke("11100"), nullptr);
    EXPECT_EQ(raekke("11100")->text(14), "-1.203,00");
    EXPECT_EQ(soejler()[0], 1000);

    // Deleting it asks first, then the line goes.
    InstalleretSvarer installeret(m_svarer);
    m_svarer.nulstil();
    m_svarer.svar(IDYES);
    handling("actSletOS")->trigger();
    ASSERT_EQ(m_svarer.spurgt().size(), 1u);
    EXPECT_EQ(m_svarer.spurgt()[0].tekst, QString::fromUtf8("Ønsker du at slette oversigten Salg?"));
    EXPECT_EQ(m_svarer.spurgt()[0].titel, QString::fromUtf8("Bekræft sletning"));
    EXPECT_EQ(test::laesFil(m_mappe + "oversigter.dat"), QByteArray());
    EXPECT_EQ(child<QComboBox>("cmbMdOversigt")->count(), 1);
}

// A name written twice in "oversigter.dat" is named as the set opens. "Nej" leaves every byte, and
// each row of the name applies and deletes its own overview; "Ja" keeps a copy and the later
// overview as "Salg (2)".
TEST_F(OverbliksTest, EtNavnSkrevetToGangeNavngivesOgHverRaekkeErSinEgen) {
    aabn();
    window->close();
    window.reset();
    const QString fil = m_mappe + "oversigter.dat";
    const QByteArray foer = "Salg=11000,11999,1\r\nDrift=1000,1999,1\r\nSalg=,\",11100,58000,\",0\r\n";
    const auto skriv = [&] {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(foer);
    };
    skriv();
    const auto aabnMed = [&](int svar) {
        InstalleretSvarer installeret(m_svarer);
        m_svarer.nulstil();
        m_svarer.svar(IDOK); // the company name is not filled in
        m_svarer.svar(svar);
        EXPECT_TRUE(visVindue());
        QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    };
    const auto vaelg = [&](int i) {
        auto* c = child<QComboBox>("cmbMdOversigt");
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    aabnMed(IDNO);
    ASSERT_EQ(m_svarer.spurgt().size(), 2u) << m_svarer.beskeder().join("|").toStdString();
    EXPECT_EQ(m_svarer.spurgt()[1].titel, "Beskadiget fil");
    EXPECT_TRUE(m_svarer.spurgt()[1].tekst.contains(
        "linje 3 har navnet \"Salg\", der står der allerede (linje 1); oversigten beholdes som \"Salg (2)\""))
        << m_svarer.spurgt()[1].tekst.toStdString();
    EXPECT_EQ(test::laesFil(fil), foer);
    auto* c = child<QComboBox>("cmbMdOversigt");
    ASSERT_EQ(c->count(), 4);
    EXPECT_EQ(c->itemText(3), "Salg");
    {
        InstalleretSvarer installeret(m_svarer);
        // The second "Salg" applies its own chosen accounts on the credit side.
        vaelg(3);
        EXPECT_EQ(child<QLineEdit>("txtStartKonto")->text(), "");
        EXPECT_TRUE(child<QRadioButton>("optKredit")->isChecked());
        vaelg(1);
        EXPECT_EQ(child<QLineEdit>("txtStartKonto")->text(), "11000");
        // "Slet" on the second removes its own line.
        vaelg(3);
        m_svarer.svar(IDYES);
        handling("actSletOS")->trigger();
        EXPECT_EQ(test::laesFil(fil), QByteArray("Salg=11000,11999,1\r\nDrift=1000,1999,1\r\n"));
    }
    window->close();
    window.reset();
    skriv();
    aabnMed(IDYES);
    EXPECT_EQ(test::laesFil(fil),
              QByteArray("Salg=11000,11999,1\r\nDrift=1000,1999,1\r\nSalg (2)=,\",11100,58000,\",0\r\n"));
    const QStringList kopier = QDir(m_mappe).entryList({"beskadiget_oversigter_*.dat"}, QDir::Files);
    ASSERT_EQ(kopier.size(), 1);
    EXPECT_EQ(test::laesFil(m_mappe + kopier[0]), foer);
    EXPECT_EQ(child<QComboBox>("cmbMdOversigt")->itemText(3), "Salg (2)");
}

TEST_F(OverbliksTest, VisningerSkjulerPanelerne) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    for (const auto& [navn, panel] : {std::pair{"actDiagram", "panDiagram"}, std::pair{"actVisTop5", "panTop5"},
                                      std::pair{"actVisTal", "panTal"}}) {
        QAction* a = handling(navn);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled()) << navn;
        const bool foer = a->isChecked();
        a->trigger();
        EXPECT_EQ(child<QWidget>(panel)->isVisible(), !foer) << panel;
        a->trigger();
        EXPECT_EQ(child<QWidget>(panel)->isVisible(), foer) << panel;
    }
    // With no cards and documents the lists are there, empty places and zero figures.
    if (!handling("actVisTal")->isChecked()) handling("actVisTal")->trigger();
    // The VAT panel stands beside today's figures.
    auto* moms = child<TMomsPanel>("panMoms");
    ASSERT_NE(moms, nullptr);
    EXPECT_TRUE(child<QWidget>("panTal")->isAncestorOf(moms));
    EXPECT_TRUE(moms->isVisible());
    auto* tal = child<QTreeWidget>("lwDagensTal");
    ASSERT_EQ(tal->topLevelItemCount(), 4);
    EXPECT_EQ(tal->topLevelItem(0)->text(0), "Salg - faktureret (ekskl. moms)");
    EXPECT_EQ(tal->topLevelItem(3)->text(2), "0,00");
    // Each activity's caption shows whole beside its figures, in a window with room for them.
    window->resize(1200, window->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 1200; }));
    QApplication::processEvents();
    for (int i = 0; i < tal->topLevelItemCount(); ++i)
        EXPECT_LE(IndholdsbreddeForKolonne(tal, 0, i, i), tal->columnWidth(0)) << tal->topLevelItem(i)->text(0).toStdString();
    if (!handling("actVisTop5")->isChecked()) handling("actVisTop5")->trigger();
    auto* top = child<QTreeWidget>("lwTopSalg");
    ASSERT_EQ(top->topLevelItemCount(), 5);
    EXPECT_EQ(top->topLevelItem(0)->text(0), "  -");
}

TEST_F(OverbliksTest, Top5OgDagensTalFraKortOgBilag) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    for (const char* navn : {"actVisTop5", "actVisTal"})
        if (!handling(navn)->isChecked()) handling(navn)->trigger();
    // Two debtors and a posted sales invoice of today, as the card index and documents give them.
    TRegnskab& r = window->regnskab();
    r.Kort.KortListe = {kort("1", "Hansen", "10001", "0,00", "500,00"),
                        kort("2", "Jensen", "10002", "0,00", "1.500,00")};
    TFakturaRec f;
    f.Fakturanr = 7;
    f.Dato = Today();
    f.Brutto = 125000;
    f.Moms = 25000;
    f.Kurs = 100;
    r.Salgsbilag = {f};
    QTest::keyClick(window.get(), Qt::Key_F5);

    auto* top = child<QTreeWidget>("lwTopSalg");
    ASSERT_EQ(top->topLevelItemCount(), 5);
    EXPECT_EQ(top->topLevelItem(0)->text(0), "Jensen");
    EXPECT_EQ(top->topLevelItem(0)->text(1), "1.500,00");
    EXPECT_EQ(top->topLevelItem(1)->text(0), "Hansen");
    EXPECT_EQ(top->topLevelItem(2)->text(0), "  -");
    auto* tal = child<QTreeWidget>("lwDagensTal");
    ASSERT_EQ(tal->topLevelItemCount(), 4);
    EXPECT_EQ(tal->topLevelItem(0)->text(1), "1");
    EXPECT_EQ(tal->topLevelItem(0)->text(2), "1.000,00");
    EXPECT_EQ(tal->topLevelItem(0)->text(3), "0");

    // The focused top-5 row gives the info line its name first.
    top->setFocus();
    top->setCurrentItem(top->topLevelItem(0));
    QApplication::processEvents();
    EXPECT_TRUE(child<QLabel>("lblInfo")->text().startsWith("Jensen   ")) << child<QLabel>("lblInfo")->text().toStdString();
    EXPECT_EQ(child<QLabel>("stbMainPanel0")->text(), "Vis kontokort: Alt+F5.");
    EXPECT_TRUE(m_svarer.spurgt().empty());
}

// Coming back to the overview with the keys puts the cursor in the choice of saved overviews (not
// in the page bar, where Space would change the page) and shows the top-5 lists and today's figures
// as the cards and documents are now.
TEST_F(OverbliksTest, PageShownWithTheKeysIsCurrentAndTakesTheKeys) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    for (const char* navn : {"actVisTop5", "actVisTal"})
        if (!handling(navn)->isChecked()) handling(navn)->trigger();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 1);
    TRegnskab& r = window->regnskab();
    QStringList f(33);
    f[0] = "1";
    f[1] = "Jensen";
    f[19] = "10002";
    f[21] = "1";
    f[23] = "0,00";
    f[25] = "1.500,00";
    r.Kort.KortListe = {SkrivKommatekst(f)};
    TFakturaRec bilag;
    bilag.Fakturanr = 7;
    bilag.Dato = Today();
    bilag.Brutto = 125000;
    bilag.Moms = 25000;
    bilag.Kurs = 100;
    r.Salgsbilag = {bilag};

    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 3);
    EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>("cmbMdOversigt"));
    EXPECT_EQ(child<QLabel>("stbMainPanel0")->text(), "Angiv start- og slutkonto. Opdater: F5. Gem oversigt: Shift+Ctrl+S.");
    auto* top = child<QTreeWidget>("lwTopSalg");
    ASSERT_GT(top->topLevelItemCount(), 0);
    EXPECT_EQ(top->topLevelItem(0)->text(0), "Jensen");
    EXPECT_EQ(top->topLevelItem(0)->text(1), "1.500,00");
    auto* tal = child<QTreeWidget>("lwDagensTal");
    ASSERT_GT(tal->topLevelItemCount(), 0);
    EXPECT_EQ(tal->topLevelItem(0)->text(2), "1.000,00");
    EXPECT_FALSE(child<QTreeWidget>("lwMdOversigt")->topLevelItemCount() == 0);
    EXPECT_TRUE(m_svarer.spurgt().empty());
}

// "Momsopsætning..." opens the set's properties on their VAT tab; Cancel gives false, OK true.
TEST_F(OverbliksTest, MomsopsaetningAabnerMomsfanen) {
    aabn();
    auto* panel = child<TMomsPanel>("panMoms");
    ASSERT_TRUE(static_cast<bool>(panel->VisMomsopsaetning));
    for (const bool ok : {false, true}) {
        QString fane;
        QTimer::singleShot(0, [&fane, ok] {
            auto* dlg = qobject_cast<TfrmE*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* pagE = dlg->findChild<QTabWidget*>(QStringLiteral("pagE"));
            fane = pagE->tabText(pagE->currentIndex());
            if (ok) dlg->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            if (dlg->isVisible()) dlg->reject();
        });
        EXPECT_EQ(panel->VisMomsopsaetning(), ok);
        EXPECT_EQ(fane, QStringLiteral("Moms"));
    }
}

namespace {

// The captions as the program names them: the menu marks an access key in each while shown.
QStringList synligeMenupunkter(const QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) t << QString(a->text()).remove(u'&');
    return t;
}

} // namespace

// The overview list's pop-up menu by right click, Shift+F10 and the menu key: the selected row's
// account card, or without a selection the page's own commands. A double click, Enter and Alt+F5
// show the card too.
TEST_F(OverbliksTest, ListensMenuOgKontokortet) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    auto* liste = child<QTreeWidget>("lwMdOversigt");
    auto* menu = child<QMenu>("popOversigt");
    QTreeWidgetItem* bank = raekke("58000");
    QTreeWidgetItem* salg = raekke("11100");
    ASSERT_TRUE(bank && salg);
    const auto kortet = [&]() -> qint64 {
        TfrmKontokort* kort = TfrmKontokort::Vindue(window.get());
        const qint64 konto = kort->isVisible() ? kort->Konto() : -1;
        kort->hide();
        // The card took the focus; the keys go to the main window again.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return konto;
    };

    // Nothing selected: the page's commands, the card hidden.
    liste->setFocus();
    liste->clearSelection();
    QTest::keyClick(liste, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(synligeMenupunkter(menu), (QStringList{"Udvælge konti", "Vis tomme konti", "Debet", "Kredit",
                                                     "Gem oversigt", "Slet oversigt"}));
    EXPECT_TRUE(child<QAction>("actGemOS")->isEnabled());
    EXPECT_FALSE(child<QAction>("actSletOS")->isEnabled()); // no saved overview chosen
    // Its entries are the page's: "Kredit" draws the chart for the credit side.
    child<QAction>("actKredit")->trigger();
    menu->close();
    EXPECT_TRUE(child<QRadioButton>("optKredit")->isChecked());

    // A right click on the bank's row selects it and offers its card only.
    const QPoint p = liste->visualItemRect(bank).center();
    QContextMenuEvent klik(QContextMenuEvent::Mouse, p, liste->viewport()->mapToGlobal(p));
    QApplication::sendEvent(liste->viewport(), &klik);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(liste->selectedItems(), QList<QTreeWidgetItem*>{bank});
    EXPECT_EQ(synligeMenupunkter(menu), QStringList{"Kontokort"});
    QAction* popVisMdKonto = child<QAction>("popVisMdKonto");
    EXPECT_TRUE(popVisMdKonto->isEnabled());
    popVisMdKonto->trigger();
    menu->close();
    EXPECT_EQ(kortet(), 58000);

    // Two rows: the menu key opens the menu, but there is no one account to show.
    salg->setSelected(true);
    QTest::keyClick(liste, Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(synligeMenupunkter(menu), QStringList{"Kontokort"});
    EXPECT_FALSE(popVisMdKonto->isEnabled());
    menu->close();

    // Double click, Enter and Alt+F5 on one row.
    liste->clearSelection();
    liste->scrollToItem(salg);
    const QPoint s(liste->columnWidth(0) / 2, liste->visualItemRect(salg).center().y());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, s);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, s);
    EXPECT_EQ(kortet(), 11100);
    liste->setFocus();
    liste->setCurrentItem(bank);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(kortet(), 58000);
    liste->setCurrentItem(salg);
    QApplication::processEvents(); // the window's rules follow the focus and the selection
    EXPECT_EQ(child<QLabel>("stbMainPanel0")->text(), "Vis kontokort: Alt+F5.");
    QTest::keyClick(liste, Qt::Key_F5, Qt::AltModifier);
    EXPECT_EQ(kortet(), 11100);
    EXPECT_TRUE(m_svarer.spurgt().empty());
}

// "Udvælge konti" (Alt+K) opens the account picker for several accounts, wherever the focus is in
// the window while the page is shown: in the account field (although the journal's menu has the
// same access key), and after Ctrl+1 then Ctrl+3, before anything inside the page was focused.
TEST_F(OverbliksTest, AltKVaelgerKonti) {
    aabn();
    QAction* a = child<QAction>("actOSMultiSelect");
    EXPECT_EQ(a->text(), "Udvælge konti");
    const auto tast = [this](Qt::Key k, Qt::KeyboardModifiers m) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : static_cast<QWidget*>(window.get()), k, m);
    };
    const std::function<void()> veje[] = {
        [&] { child<QLineEdit>("txtStartKonto")->setFocus(); },
        [&] {
            tast(Qt::Key_1, Qt::ControlModifier);
            ASSERT_EQ(window->AktivSide(), 1);
            tast(Qt::Key_3, Qt::ControlModifier);
            ASSERT_EQ(window->AktivSide(), 3);
        },
    };
    for (size_t i = 0; i < std::size(veje); ++i) {
        SCOPED_TRACE(i);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        veje[i]();
        bool vist = false;
        QTimer vent;
        vent.setInterval(10);
        QObject::connect(&vent, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d->inherits("kvist::TfrmKonti")) {
                vist = true;
                d->reject();
            }
        });
        vent.start();
        tast(Qt::Key_K, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return vist; }, 2000));
    }
    // On another page the key is the menu's again: no picker.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    tast(Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 1);
    tast(Qt::Key_K, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(qobject_cast<TfrmKonti*>(QApplication::activeModalWidget()), nullptr);
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
}

// Each panel's "Luk" takes its view choice's check mark off and hides it; the list stays.
TEST_F(OverbliksTest, PanelernesLukKnapper) {
    aabn();
    auto* liste = child<QTreeWidget>("lwMdOversigt");
    for (const auto& [navn, panel, luk] : {std::tuple{"actDiagram", "panDiagram", "btnLukDiagram"},
                                           std::tuple{"actVisTop5", "panTop5", "btnLukTop5"},
                                           std::tuple{"actVisTal", "panTal", "btnLukTal"}}) {
        QAction* a = handling(navn);
        if (!a->isChecked()) a->trigger();
        ASSERT_TRUE(child<QWidget>(panel)->isVisible()) << panel;
        QTest::mouseClick(child<QWidget>(luk), Qt::LeftButton);
        EXPECT_FALSE(a->isChecked()) << navn;
        EXPECT_FALSE(child<QWidget>(panel)->isVisible()) << panel;
        EXPECT_TRUE(liste->isVisible()) << panel;
        a->trigger();
        EXPECT_TRUE(child<QWidget>(panel)->isVisible()) << panel;
    }
}

// The overview list's, the top-5 lists' and today's figures' column widths and the chart's height
// are written when the window closes and come back at the next start.
TEST_F(OverbliksTest, KolonnebredderOgDiagrammetsHoejdeHuskes) {
    aabn();
    for (const char* navn : {"actVisTop5", "actVisTal", "actDiagram"})
        if (!handling(navn)->isChecked()) handling(navn)->trigger();
    window->resize(1200, 900);
    QTest::qWait(20);
    child<QTreeWidget>("lwMdOversigt")->setColumnWidth(0, 77);
    child<QTreeWidget>("lwMdOversigt")->setColumnWidth(3, 81);
    child<QTreeWidget>("lwTopSalg")->setColumnWidth(0, 133);
    child<QTreeWidget>("lwTopGaeld")->setColumnWidth(0, 44);
    child<QTreeWidget>("lwDagensTal")->setColumnWidth(3, 61);
    auto* split = child<QSplitter>("splOverblik");
    const QList<int> sizes = split->sizes();
    split->setSizes({sizes[0] + sizes[1] - 150, 150});
    emit split->splitterMoved(sizes[0] + sizes[1] - 150, 1); // as a drag of the handle reports it
    // A low window squeezes the chart for as long as it is low; the height chosen stays.
    window->resize(790, 560);
    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QWidget>("panDiagram")->height() < 150; }, 2000));
    {
        InstalleretSvarer installeret(m_svarer);
        window->close();
    }
    ASSERT_FALSE(window->isVisible());
    TRegIni& reg = RegIni();
    EXPECT_EQ(reg.readInteger("Start", "MdKol0", 0), 77);
    EXPECT_EQ(reg.readInteger("Start", "MdKol3", 0), 81);
    EXPECT_EQ(reg.readInteger("Start", "KolTopSalg0", 0), 133);
    EXPECT_EQ(reg.readInteger("Start", "KolTopGaeld0", 0), 44);
    EXPECT_EQ(reg.readInteger("Start", "KolDagensTal3", 0), 61);
    EXPECT_EQ(reg.readInteger("Start", "DiagramHoejde", 0), 150);

    window.reset();
    genaabn();
    // At the size the window had (the name columns give way to the figures in a narrower one).
    window->resize(1200, 900);
    QTest::qWait(20);
    EXPECT_EQ(child<QTreeWidget>("lwMdOversigt")->columnWidth(0), 77);
    EXPECT_EQ(child<QTreeWidget>("lwMdOversigt")->columnWidth(3), 81);
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QTreeWidget>("lwTopSalg")->columnWidth(0) == 133; }))
        << child<QTreeWidget>("lwTopSalg")->columnWidth(0);
    EXPECT_EQ(child<QTreeWidget>("lwTopGaeld")->columnWidth(0), 44);
    EXPECT_EQ(child<QTreeWidget>("lwDagensTal")->columnWidth(3), 61);
    EXPECT_EQ(child<QWidget>("panDiagram")->height(), 150);
}

namespace {
// Reaches the header's own preparation of a section's title for drawing.
struct TitelTilTegning : QHeaderView {
    using QHeaderView::initStyleOptionForIndex;
};
} // namespace

// The page with every panel shown in the windows an 800 x 600, a 640 x 480 and a 1024 x 768 screen
// give it (the frame taken off, and the 800 x 600 screen's maximised window below its title bar):
// every list shows its first row whole above its horizontal scroll bar, the month list too, whose
// columns are wider than the window; the top-5 lists show their figures whole, and they are no
// higher than their five rows, leaving the rest to the month list. The info line and the key hints
// take two lines each, as in the real window: on the 800 x 600 screen the page still does not
// scroll, the chart keeps at least its least height, and the top-5 lists give up places before the
// chart gives up its title. Today's figures as wide as a real set's leave the page no sideways
// scrolling on any of the screens (on the narrow one the top-5 lists stand two and two and the VAT
// panel under today's figures), and the VAT panel's notice shows whole.
TEST_F(OverbliksTest, EveryListShowsItsRowsWholeInTheWindowsOfSmallScreens) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    for (const char* navn : {"actVisTop5", "actVisTal", "actDiagram"})
        if (!handling(navn)->isChecked()) handling(navn)->trigger();
    window->regnskab().Kort.KortListe = {
        kort("1", "Hansen Byggemarked ApS", "10001", "999.927.124,90", "999.927.124,90"),
        kort("2", "Jensen", "10002", "49.710,30", "1.500,00")};
    // Today's sales as wide as a real set's figures.
    TFakturaRec bilag;
    bilag.Fakturanr = 7;
    bilag.Dato = Today();
    bilag.Brutto = 100000493814;
    bilag.Kurs = 100;
    TFakturaRec igaar = bilag;
    igaar.Fakturanr = 6;
    igaar.Dato = Today() - 1;
    igaar.Brutto = 47108959;
    window->regnskab().Salgsbilag = {igaar, bilag};
    QTest::keyClick(window.get(), Qt::Key_F5);
    auto* maaneder = child<QTreeWidget>("lwMdOversigt");
    const std::vector<QTreeWidget*> top5{child<QTreeWidget>("lwTopSalg"), child<QTreeWidget>("lwTopKoeb"),
                                         child<QTreeWidget>("lwTopTilgode"), child<QTreeWidget>("lwTopGaeld")};
    std::vector<QTreeWidget*> lister = top5;
    lister.push_back(maaneder);
    lister.push_back(child<QTreeWidget>("lwDagensTal"));
    // The rows of a list whose whole height lies in its viewport, from its first.
    const auto heleRaekker = [](const QTreeWidget* l) {
        int n = 0;
        while (n < l->topLevelItemCount()) {
            const QRect r = l->visualItemRect(l->topLevelItem(n));
            if (r.isEmpty() || r.top() < 0 || r.bottom() >= l->viewport()->height()) break;
            ++n;
        }
        return n;
    };
    // A selected row's name before its figures takes the info line to a second line; the focus
    // stays in the choice of saved overviews, whose key hints take two lines of the status bar.
    maaneder->setCurrentItem(raekke("11100"));
    auto* diagram = child<TSChart>("schMdOversigt");
    const auto* rulle = window->findChild<QScrollArea*>(QStringLiteral("srlSider"));
    ASSERT_NE(rulle, nullptr);
    // On a 640 x 480 screen the window's least size is what the screen has room for.
    window->setMinimumSize(window->minimumSize().boundedTo(QSize(628, 442)));
    // 800 x 600 normal and maximised, 640 x 480 normal and maximised, and the default window on a
    // 1024 x 768 screen.
    for (const QSize stoerrelse :
         {QSize(788, 562), QSize(800, 581), QSize(628, 442), QSize(640, 461), QSize(790, 660)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(stoerrelse.width()).arg(stoerrelse.height()).toStdString());
        window->resize(stoerrelse);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == stoerrelse; }, 2000));
        // The top-5 lists switched on in the window at its size, as the user does.
        handling("actVisTop5")->trigger();
        QApplication::processEvents();
        handling("actVisTop5")->trigger();
        ASSERT_TRUE(handling("actVisTop5")->isChecked());
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
        ASSERT_TRUE(maaneder->horizontalScrollBar()->isVisible());
        for (const char* linje : {"lblInfo", "stbMainPanel0"}) {
            const auto* l = child<QLabel>(linje);
            ASSERT_GE(l->height(), 2 * l->fontMetrics().height()) << linje << ": " << l->text().toStdString();
        }
        EXPECT_GE(diagram->height(), diagram->minimumHeight());
        // The chart's plot stays readable wherever the page shows it: at least two Y labels
        // high, its bars' month names under it; the list, the top-5 places and the title give way
        // first.
        {
            const TSChart::Opstilling o = diagram->Beregn();
            EXPECT_GE(o.P, 2 * (o.h + 2)) << "the chart is " << diagram->height() << " px";
            EXPECT_FALSE(o.soejletekster.isEmpty()) << "the chart is " << diagram->height() << " px";
        }
        // No row of the month list stands half under its scroll bar: the rows shown are whole.
        if (const int hele = heleRaekker(maaneder); hele < maaneder->topLevelItemCount())
            EXPECT_GE(maaneder->visualItemRect(maaneder->topLevelItem(hele)).top(), maaneder->viewport()->height())
                << "row " << hele << " stands partly in a viewport of " << maaneder->viewport()->height() << " px";
        // The page never scrolls sideways, and its controls stand whole in it.
        EXPECT_EQ(rulle->horizontalScrollBar()->maximum(), 0)
            << "the page needs " << child<QWidget>("panOverblik")->minimumSizeHint().width() << " px, has "
            << rulle->viewport()->width();
        const auto* side = child<QWidget>("panOverblik");
        for (const char* navn : {"btnOSMultiSelect", "cmbPeriode", "cmbMdOversigt", "optDebet", "optKredit",
                                 "btnLukDiagram", "btnLukTal", "btnLukTop5", "lwTopSalg", "lwTopKoeb", "lwTopTilgode",
                                 "lwTopGaeld", "lwDagensTal", "panMoms", "lblMomsBesked"}) {
            const auto* w = child<QWidget>(navn);
            const QRect r(w->mapTo(side, QPoint(0, 0)), w->size());
            EXPECT_GE(w->width(), std::max(w->minimumWidth(), w->minimumSizeHint().width())) << navn;
            EXPECT_LE(r.right(), rulle->viewport()->width() - 1) << navn;
            EXPECT_LE(r.right(), side->width() - 1) << navn;
        }
        if (stoerrelse.width() >= 788 && stoerrelse.height() < 600)
            EXPECT_EQ(rulle->verticalScrollBar()->maximum(), 0)
                << "the page needs " << child<QWidget>("panOverblik")->minimumSizeHint().height() << " px, has "
                << rulle->viewport()->height();
        // The VAT panel's notice, wrapped in its width, shows every line of it.
        const auto* besked = child<QLabel>("lblMomsBesked");
        ASSERT_FALSE(besked->text().isEmpty());
        EXPECT_TRUE(besked->isVisible());
        EXPECT_GE(besked->height(), besked->heightForWidth(besked->width()))
            << besked->text().toStdString() << " at " << besked->width() << " px";
        // The list and the chart get at least the height they ask for, the VAT panel beside
        // today's figures with its notice wrapped in its width taking none of it.
        const auto* split = child<QSplitter>("splOverblik");
        EXPECT_GE(split->height(), split->minimumSizeHint().height());
        for (const QTreeWidget* l : lister) {
            ASSERT_GT(l->topLevelItemCount(), 0) << l->objectName().toStdString();
            EXPECT_GE(heleRaekker(l), 1) << l->objectName().toStdString() << ": viewport "
                                         << l->viewport()->height() << " px";
            // A title wider than its column ends in "…" within it, as the header draws it.
            const QHeaderView* hoved = l->header();
            const int margen = hoved->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, hoved);
            for (int k = 0; k < hoved->count(); ++k) {
                QStyleOptionHeader opt;
                (hoved->*&TitelTilTegning::initStyleOptionForIndex)(&opt, k);
                const int plads = hoved->sectionSize(k) - 2 * margen;
                if (hoved->isSectionHidden(k) || opt.fontMetrics.horizontalAdvance(l->headerItem()->text(k)) <= plads)
                    continue;
                EXPECT_TRUE(opt.text.endsWith(QChar(0x2026)) && opt.fontMetrics.horizontalAdvance(opt.text) <= plads)
                    << l->objectName().toStdString() << " column " << k << ": \"" << opt.text.toStdString()
                    << "\" in " << plads << " px";
            }
        }
        for (const QTreeWidget* l : top5) {
            if (heleRaekker(l) > 2)
                EXPECT_FALSE(diagram->Beregn().titel.isEmpty())
                    << l->objectName().toStdString() << " shows " << heleRaekker(l) << " places, the chart is "
                    << diagram->height() << " px";
            const int hoejre = l->header()->sectionViewportPosition(1) + l->columnWidth(1);
            EXPECT_LE(hoejre, l->viewport()->width()) << l->objectName().toStdString();
            for (int r = 0; r < l->topLevelItemCount(); ++r)
                EXPECT_LT(l->fontMetrics().horizontalAdvance(l->topLevelItem(r)->text(1)), l->columnWidth(1))
                    << l->objectName().toStdString() << " " << l->topLevelItem(r)->text(1).toStdString();
        }
        // Where they have room, the top-5 lists show their five places whole and no empty row
        // below them.
        if (stoerrelse.height() == 660) {
            for (const QTreeWidget* l : top5) {
                EXPECT_EQ(heleRaekker(l), 5) << l->objectName().toStdString();
                const QRect femte = l->visualItemRect(l->topLevelItem(4));
                EXPECT_LT(l->viewport()->height() - femte.bottom(), femte.height())
                    << l->objectName().toStdString() << ": viewport " << l->viewport()->height() << " px";
            }
        }
        // Where the page has room the chart takes half of it with the list, not only its least
        // height.
        if (stoerrelse.height() == 660) {
            const QList<int> dele = split->sizes();
            EXPECT_GE(dele.value(1), (dele.value(0) + dele.value(1)) / 2);
        }
    }
    EXPECT_TRUE(m_svarer.beskeder().isEmpty()) << m_svarer.beskeder().join('|').toStdString();
}
