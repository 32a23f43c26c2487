#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "common/fixture.h"
#include "foundation/record_lists.h"
#include "ledger/forms/frm_fakturaer.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

TFakturaRec fakturavalgBilag(qint32 nr, qint32 id, qint64 saldo, quint32 konto, quint8 type = 0, double kurs = 100) {
    TFakturaRec f;
    f.Fakturanr = nr;
    f.Id = id;
    f.Brutto = saldo;
    f.Saldo = saldo;
    f.Kurs = kurs;
    f.Konto = konto;
    f.Type = type;
    f.Valuta = QStringLiteral("DKK");
    return f;
}

struct Fakturavalg {
    test::TempEnvironment env;
    TFakturaListe salg, koeb;
    BilagTekster tekster;
    Fakturavalg() { FrigivRegIni(); }
    ~Fakturavalg() { FrigivRegIni(); }
};

QStringList fakturavalgKolonne(const QTreeWidget* lw, int c) {
    QStringList ud;
    for (int i = 0; i < lw->topLevelItemCount(); ++i)
        ud << lw->topLevelItem(i)->text(c);
    return ud;
}

} // namespace

// Each view takes its own documents: the unpaid posted ones (a credit note with an open amount like
// an invoice, in the base currency), the open sales orders by id, and the first 100 of each list.
TEST(DocumentPickerTest, ViewsTakeTheirDocuments) {
    Fakturavalg f;
    f.salg = {fakturavalgBilag(10, 1, 50000, 100001), fakturavalgBilag(11, 2, 0, 100001),
              fakturavalgBilag(12, 3, -2500, 100002, 1), fakturavalgBilag(0, 4, 7000, 100001),
              fakturavalgBilag(0, 5, 100, 100001, 12)};
    f.koeb = {fakturavalgBilag(7, 9, 100000, 200001, 2, 745.5), fakturavalgBilag(0, 10, 300, 200001, 2)};
    f.koeb.Ret(0)->KredFakNr = 4711;
    // The name is the document's first address line without quotes.
    f.tekster.SalgsbilagTekster.append(QStringLiteral("1=\"\"\"Hansen\"\" ApS,Vejen 1\",,Note"));
    struct Sag {
        int visning;
        QString titel;
        QStringList deb, kred;
    };
    const Sag sager[] = {
        {3, "Ubetalte fakturaer", {"10", "12"}, {"7"}},
        {2, "Ordrer", {"4"}, {}},
        // The list of the tab shown is sorted by number; the other keeps the list's order.
        {0, "100 Fakturaer", {"0", "0", "10", "11", "12"}, {"7", "0"}},
    };
    for (const Sag& s : sager) {
        TFakturaValg valg;
        valg.Visning = s.visning;
        TfrmFakturaer dlg(f.salg, f.koeb, &f.tekster, nullptr, valg);
        EXPECT_EQ(dlg.windowTitle(), s.titel);
        EXPECT_EQ(fakturavalgKolonne(dlg.lwDeb, 0), s.deb) << s.visning;
        EXPECT_EQ(fakturavalgKolonne(dlg.lwKred, 0), s.kred) << s.visning;
    }
    TfrmFakturaer dlg(f.salg, f.koeb, &f.tekster, nullptr, {});
    EXPECT_EQ(fakturavalgKolonne(dlg.lwDeb, 1), QStringList({"Hansen ApS", ""}));
    EXPECT_EQ(fakturavalgKolonne(dlg.lwDeb, 2), QStringList({"500,00", "-25,00"}));
    EXPECT_EQ(fakturavalgKolonne(dlg.lwKred, 1), QStringList{"4711"});
    EXPECT_EQ(fakturavalgKolonne(dlg.lwKred, 3), QStringList{"7.455,00"});

    // A debtor filter narrows the sales list and names the card in the title.
    TFakturaValg deb;
    deb.DebitorFilter = 100002;
    TfrmFakturaer filtreret(f.salg, f.koeb, &f.tekster, nullptr, deb,
                            [](qint64 nr) { return nr == 100002 ? QStringLiteral("Jensen") : QString(); });
    EXPECT_EQ(filtreret.windowTitle(), "Ubetalte fakturaer - Debitor: Jensen");
    EXPECT_EQ(fakturavalgKolonne(filtreret.lwDeb, 0), QStringList{"12"});
}

TEST(DocumentPickerTest, FirstHundredViewConsidersOnlyTheFirstHundred) {
    Fakturavalg f;
    for (int i = 0; i < 150; ++i)
        f.salg.push_back(fakturavalgBilag(1000 + i, i + 1, 100, 100001));
    TFakturaValg valg;
    valg.Visning = 0;
    TfrmFakturaer dlg(f.salg, f.koeb, nullptr, nullptr, valg);
    ASSERT_EQ(dlg.lwDeb->topLevelItemCount(), 100);
    EXPECT_EQ(dlg.lwDeb->topLevelItem(99)->text(0), "1099");
}

// A search's finds: one row per invoice number, whatever the view.
TEST(DocumentPickerTest, SearchFindsGiveOneRowEach) {
    Fakturavalg f;
    f.salg = {fakturavalgBilag(10, 1, 500, 100001), fakturavalgBilag(11, 2, 500, 100001)};
    TFakturaValg valg;
    valg.Visning = 2;
    valg.Soegetekst = "skruer";
    valg.SoegSalg = {1, 1, 0};
    TfrmFakturaer dlg(f.salg, f.koeb, nullptr, nullptr, valg);
    EXPECT_EQ(dlg.windowTitle(), "Ordrer - Søgning på \"skruer\"");
    EXPECT_EQ(fakturavalgKolonne(dlg.lwDeb, 0), QStringList({"10", "11"}));
}

// The column last clicked outlives the picker: the first click on "Navn" sorts ascending, the
// second descending, and after reopening a click on "Navn" turns the direction at once. The titles
// are clicked as the user does, in both lists.
TEST(DocumentPickerTest, SortingKeepsTheLastClickedColumnAcrossPickers) {
    Fakturavalg f;
    f.salg = {fakturavalgBilag(9, 1, 100, 1), fakturavalgBilag(10, 2, 300, 1), fakturavalgBilag(100, 3, 200, 1)};
    f.koeb = {fakturavalgBilag(7, 11, 500, 2, 2), fakturavalgBilag(8, 12, 400, 2, 2)};
    f.koeb.Ret(0)->KredFakNr = 20;
    f.koeb.Ret(1)->KredFakNr = 100;
    f.tekster.SalgsbilagTekster.append("1=Bent");
    f.tekster.SalgsbilagTekster.append("2=Anne");
    f.tekster.SalgsbilagTekster.append("3=Cecilie");
    f.tekster.KoebsbilagTekster.append("11=Bager");
    f.tekster.KoebsbilagTekster.append("12=anker");
    const auto klik = [](QTreeWidget* l, int c) {
        QHeaderView* h = l->header();
        ASSERT_TRUE(h->isVisible());
        const QPoint p(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    };
    TFakturavalgSortering sortering;
    {
        TfrmFakturaer dlg(f.salg, f.koeb, &f.tekster, nullptr, {}, {}, &sortering);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // Numbers sort as numbers.
        EXPECT_EQ(fakturavalgKolonne(dlg.lwDeb, 0), QStringList({"9", "10", "100"}));
        const struct {
            QTreeWidget* liste;
            int kolonne;
            QStringList raekker;
        } klikket[] = {
            {dlg.lwDeb, 1, {"Anne", "Bent", "Cecilie"}},
            {dlg.lwDeb, 1, {"Cecilie", "Bent", "Anne"}},
            {dlg.lwDeb, 2, {"3,00", "2,00", "1,00"}}, // another column keeps the direction
            {dlg.lwDeb, 0, {"100", "10", "9"}},
            {dlg.lwDeb, 1, {"Cecilie", "Bent", "Anne"}},
            // The purchase list, in the direction in force: voucher numbers as numbers, names
            // whatever their case.
            {dlg.lwKred, 1, {"100", "20"}},
            {dlg.lwKred, 2, {"Bager", "anker"}},
            {dlg.lwKred, 2, {"anker", "Bager"}},
            {dlg.lwKred, 3, {"4,00", "5,00"}},
        };
        for (const auto& k : klikket) {
            if (k.liste == dlg.lwKred) dlg.pagFak->setCurrentWidget(dlg.lwKred);
            ASSERT_NO_FATAL_FAILURE(klik(k.liste, k.kolonne));
            EXPECT_EQ(fakturavalgKolonne(k.liste, k.kolonne), k.raekker) << k.liste->headerItem()->text(k.kolonne).toStdString();
        }
        dlg.pagFak->setCurrentWidget(dlg.lwDeb);
    }
    TfrmFakturaer igen(f.salg, f.koeb, &f.tekster, nullptr, {}, {}, &sortering);
    igen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&igen));
    ASSERT_NO_FATAL_FAILURE(klik(igen.lwDeb, 1));
    EXPECT_EQ(fakturavalgKolonne(igen.lwDeb, 1), QStringList({"Cecilie", "Bent", "Anne"}));
}

// OK and "&Egenskaber" follow the selection of the tab shown; Enter chooses, Alt+Enter opens the
// document; closing keeps place, size, tab and column widths for the next picker.
TEST(DocumentPickerTest, ButtonsKeysAndStoredLayout) {
    Fakturavalg f;
    f.salg = {fakturavalgBilag(10, 1, 500, 100001)};
    f.koeb = {fakturavalgBilag(7, 9, 100, 200001, 2)};
    std::vector<TFakturaRec> aabnet;
    {
        TfrmFakturaer dlg(f.salg, f.koeb, nullptr, nullptr, {});
        EXPECT_TRUE(dlg.btnEgenskaber->isHidden()) << "no editor, no button";
        dlg.SaetEgenskaber([&](const TFakturaRec& r) { aabnet.push_back(r); });
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_TRUE(dlg.btnOK->isEnabled());
        EXPECT_TRUE(dlg.btnEgenskaber->isEnabled());
        dlg.pagFak->setCurrentIndex(1);
        EXPECT_TRUE(dlg.btnOK->isEnabled()) << "entering the list selects its top row";
        dlg.lwKred->clearSelection();
        EXPECT_FALSE(dlg.btnOK->isEnabled());
        EXPECT_FALSE(dlg.btnEgenskaber->isEnabled());
        dlg.lwKred->setCurrentItem(dlg.lwKred->topLevelItem(0));
        EXPECT_TRUE(dlg.btnEgenskaber->isEnabled());
        QTest::keyClick(dlg.lwKred, Qt::Key_Return, Qt::AltModifier);
        ASSERT_EQ(aabnet.size(), 1u);
        EXPECT_EQ(aabnet[0].Id, 9);
        EXPECT_TRUE(dlg.isVisible()) << "the editor leaves the picker open";
        dlg.lwKred->setColumnWidth(2, 211);
        dlg.resize(600, 500);
        QTest::keyClick(dlg.lwKred, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.ValgtBilag().Id, 9);
    }
    TRegIni& reg = RegIni();
    EXPECT_EQ(reg.readInteger("Faktura", "Fane", -1), 1);
    EXPECT_EQ(reg.readInteger("Faktura", "ValgBredde", -1), 600);
    EXPECT_EQ(reg.readInteger("Faktura", "ValgHoejde", -1), 500);
    TfrmFakturaer igen(f.salg, f.koeb, nullptr, nullptr, {});
    EXPECT_EQ(igen.pagFak->currentIndex(), 1);
    EXPECT_EQ(igen.lwKred->columnWidth(2), 211);
    EXPECT_EQ(igen.size(), QSize(600, 500));
}

// At their default widths both lists show every column's title and a large balance whole.
TEST(DocumentPickerTest, TheTitlesAndBalancesAreWholeAtTheDefaultWidths) {
    Fakturavalg f;
    f.salg = {fakturavalgBilag(10, 1, 999999999, 100001)};
    f.koeb = {fakturavalgBilag(7, 9, 999999999, 200001, 2)};
    TfrmFakturaer dlg(f.salg, f.koeb, nullptr, nullptr, {});
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    for (const QTreeWidget* l : {dlg.lwDeb, dlg.lwKred}) {
        SCOPED_TRACE(l->objectName().toStdString());
        const QFontMetrics titel(l->header()->font()), tekst(l->font());
        for (int c = 0; c < l->columnCount(); ++c) {
            EXPECT_GE(l->columnWidth(c), titel.horizontalAdvance(l->headerItem()->text(c)) + 8)
                << l->headerItem()->text(c).toStdString();
            EXPECT_GE(l->columnWidth(c), tekst.horizontalAdvance(l->topLevelItem(0)->text(c)) + 8)
                << l->topLevelItem(0)->text(c).toStdString();
        }
    }
}
