// What an item brings to a line of the document editor: the card's discount, its price in another
// currency, its weight, volume, location and text lines, a bill's components, and the margin and
// the amounts with or without VAT that follow.
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/cell_shown.h"
#include "documents/document_lines.h"
#include "documents/orders.h"
#include "documents/forms/frm_faktura.h"
#include "exchange/edocument.h"
#include "foundation/comma_text.h"
#include "ledger/engine_fixture.h"
#include "documents/faktura_vindue_fixture.h"

using namespace kvist;
using kvist::test::AabentSaet;
using kvist::test::FakturaVindueTest;

// A document currency without a rate: the margin is told so once per computation, not per line.
TEST_F(FakturaVindueTest, AMissingRateIsToldOncePerComputation) {
    ordre.Linjer.HentKurs = [](const QString& v) { return v == QLatin1String("EUR") ? 0.0 : 100.0; };
    TfrmFaktura f(k, 0, s.svarer);
    f.cmbValuta->setCurrentIndex(f.cmbValuta->findText(QStringLiteral("EUR")));
    f.isgVarer->setRowCount(3);
    for (int r = 1; r <= 2; ++r) {
        f.isgVarer->setCells(4, r, QStringLiteral("1"));
        f.isgVarer->setCells(9, r, QStringLiteral("100,00"));
        f.isgVarer->setCells(16, r, QStringLiteral("40,00"));
    }
    s.svarer.nulstil();
    f.BeregnTotaler();
    EXPECT_EQ(s.svarer.beskeder(), QStringList{"Der er ikke angivet en gyldig kurs for valutaen EUR."});
    // The cost stays in the base currency then.
    EXPECT_EQ(f.isgRykker->item(0, 1)->text(), "80,00");
}

// "Angiv beløb inkl. moms" belongs to the document: a new one follows the set, the grid's menu
// turns it, the amount column with VAT is shown instead, and the choice is kept in the header's
// flag byte and shown again when the document is opened.
TEST_F(FakturaVindueTest, AmountsIncludingVatAreTheDocumentsOwnChoice) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        EXPECT_FALSE(f.actInklMoms->isChecked());
        EXPECT_GE(f.isgVarer->ColWidths(9), 0);
        EXPECT_LT(f.isgVarer->ColWidths(10), 0);
        EXPECT_TRUE(f.popVarer->actions().contains(f.actInklMoms));
        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        ASSERT_NO_FATAL_FAILURE(vis(f));
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        f.actInklMoms->trigger();
        EXPECT_LT(f.isgVarer->ColWidths(9), 0);
        EXPECT_GE(f.isgVarer->ColWidths(10), 0);
        EXPECT_EQ(f.lblMomsInfo->text(), QString::fromUtf8("Beløbskolonne inkl. moms"));
        EXPECT_EQ(f.isgVarer->Cells(10, 1), "124,99");
        EXPECT_EQ(f.lblNetto->text(), "99,99") << "only what is shown changes";
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    EXPECT_EQ(s.regnskab->Salgsbilag[0].Flag & 0x02, 0x02);
    {
        TfrmFaktura igen(k, 0, s.svarer);
        igen.AabnBilag(s.regnskab->Salgsbilag[0], false);
        EXPECT_TRUE(igen.actInklMoms->isChecked());
        EXPECT_GE(igen.isgVarer->ColWidths(10), 0);
        igen.actInklMoms->trigger();
        EXPECT_EQ(igen.lblMomsInfo->text(), QString());
        ASSERT_NO_FATAL_FAILURE(vis(igen));
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        igen.btnOK->click();
        ASSERT_EQ(igen.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    EXPECT_EQ(s.regnskab->Salgsbilag[0].Flag & 0x02, 0);
    ordre.FakturaInklMoms = true;
    TfrmFaktura ny(k, 0, s.svarer);
    EXPECT_TRUE(ny.actInklMoms->isChecked());
}

// New item lines get the group's standard discount, or the card's own when it has one; an item
// that gives no discount, and the parent line of a bill with priced components, get none.
TEST_F(FakturaVindueTest, NewItemLinesGetTheCardsStandardDiscount) {
    s.regnskab->IniListe.WriteString(QStringLiteral("DebGrp\\Kunder"), QStringLiteral("Rabat"), QStringLiteral("10%"));
    QStringList v2 = LeesKommatekst(varer.VareListe[1]);
    v2[5] = QStringLiteral("1"); // no discount on this item
    varer.VareListe[1] = SkrivKommatekst(v2);
    const auto rabatter = [&](const QStringList& kort) {
        QStringList ud;
        TfrmFaktura f(k, 0, s.svarer);
        s.regnskab->Kort.KortListe[0] = SkrivKommatekst(kort);
        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.isgVarer->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
        for (const char* nr : {"V1", "V2", "S"})
            linje(QString::fromLatin1(nr), QString(), QStringLiteral("1"));
        for (const QString& l : LeesKommatekst(f.HentLinjer()))
            ud << LeesKommatekst(l).value(0) + u'=' + LeesKommatekst(l).value(6);
        f.btnAnnuller->click();
        return ud;
    };
    QStringList kort = KortFelter(s.regnskab->Kort.KortListe[0]);
    EXPECT_EQ(rabatter(kort), (QStringList{"V1=10%", "V2=", "S=", "V1=10%", "V2="}));
    kort[29] = QStringLiteral("5%");
    EXPECT_EQ(rabatter(kort).value(0), "V1=5%");
}

// An item bought in euro on a purchase in kroner: asked, Yes converts the price at the rate, No
// gives the document the item's currency and keeps the price.
TEST_F(FakturaVindueTest, AnItemBoughtInAnotherCurrencyIsConvertedOrSetsTheDocumentsCurrency) {
    QStringList e = LeesKommatekst(vare("E1", "Stol", "900,00", "600,00"));
    e[13] = QStringLiteral("EUR");
    varer.VareListe.append(SkrivKommatekst(e));
    for (const int svar : {IDYES, IDNO}) {
        SCOPED_TRACE(svar);
        TfrmFaktura f(k, 2, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.txtDebKred->setText(QStringLiteral("2"));
        f.HentKort();
        ASSERT_EQ(f.cmbValuta->currentText(), "DKK");
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        s.svarer.nulstil();
        s.svarer.svar(svar);
        skriv(QStringLiteral("E1"));
        tast(Qt::Key_Return);
        ASSERT_EQ(s.svarer.beskeder().size(), 1);
        EXPECT_EQ(s.svarer.beskeder()[0],
                  QString::fromUtf8("Prisen på varen \"Stol\" er angivet i EUR, mens fakturaens valuta er DKK.\r"
                                    "Klik \"Ja\", hvis Kvistborg skal omregne prisen til DKK.\r"
                                    "Klik \"Nej\", hvis Kvistborg skal ændre fakturaens valuta til EUR."));
        EXPECT_EQ(f.isgVarer->Cells(6, 1), svar == IDYES ? "4.473,00" : "600,00");
        EXPECT_EQ(f.cmbValuta->currentText(), svar == IDYES ? "DKK" : "EUR");
        f.btnAnnuller->click();
    }
}

// An item brings its volume, weight and location, its text lines (below it, marked and owned by
// it), and a quantity of 1 when none was typed; the freight figures follow. Deleting the item
// takes its text lines along.
TEST_F(FakturaVindueTest, AnItemBringsItsWeightVolumeLocationAndTextLines) {
    QStringList e = LeesKommatekst(vare("P1", "Palle", "50,00", "20,00"));
    e[9] = QStringLiteral("Hal 3");
    e[23] = SkrivKommatekst({QStringLiteral("EUR-palle"), QStringLiteral("Retur mod pant")});
    e[29] = QStringLiteral("22,5");
    e[30] = QStringLiteral("0,25");
    varer.VareListe.append(SkrivKommatekst(e));
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    skriv(QStringLiteral("P1"));
    tast(Qt::Key_Return);
    const TLinjeRaekker r = RaekkerFraLinjer(f.HentLinjer());
    ASSERT_EQ(r.size(), 3) << f.HentLinjer().toStdString();
    EXPECT_EQ(r[0].mid(0, 4), (QStringList{"P1", "Palle", "11100", "1"}));
    EXPECT_EQ(r[0][8], "50,00");
    EXPECT_EQ(r[0][11], "V B");
    EXPECT_EQ(r[0].mid(16, 3), (QStringList{"Hal 3", "0,25", "22,5"}));
    EXPECT_EQ((QStringList{r[1][1], r[1][11], r[1][12]}), (QStringList{"EUR-palle", "B  ", "P1"}));
    EXPECT_EQ((QStringList{r[2][1], r[2][11], r[2][12]}), (QStringList{"Retur mod pant", "B  ", "P1"}));
    EXPECT_EQ(f.lblVaegt->text(), "22,500");
    EXPECT_EQ(f.lblRumfang->text(), "0,250");

    ASSERT_TRUE(f.isgVarer->FocusCell(1, 1));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    s.svarer.svar(IDYES);
    tast(Qt::Key_F4);
    EXPECT_EQ(f.HentLinjer(), QString()) << s.svarer.beskeder().join(u'|').toStdString();
}

// A new quantity on an item with priced component lines: asked, Yes changes the components'
// quantities in proportion (and their amounts), No leaves them.
TEST_F(FakturaVindueTest, ANewQuantityOfABillChangesItsComponentsInProportion) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    skriv(QStringLiteral("S"));
    for (int i = 0; i < 3; ++i) // text, account, quantity
        tast(Qt::Key_Return);
    ASSERT_EQ(f.isgVarer->Col(), 4);
    const auto antal = [&] { return QStringList{f.isgVarer->Cells(4, 2), f.isgVarer->Cells(4, 3)}; };
    ASSERT_EQ(antal(), (QStringList{"2", "1"}));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    skriv(QStringLiteral("2,5"));
    tast(Qt::Key_Return);
    ASSERT_EQ(s.svarer.beskeder().size(), 1);
    EXPECT_EQ(s.svarer.beskeder()[0],
              "Varen indeholder en stykliste. Skal Kvistborg opdatere antallet på styklistens varer forholdsmæssigt?");
    EXPECT_EQ(antal(), (QStringList{"5", "2,5"}));
    EXPECT_EQ(f.isgVarer->Cells(9, 2), "499,95");
    EXPECT_EQ(f.lblNetto->text(), "583,28");

    ASSERT_TRUE(f.isgVarer->FocusCell(4, 1));
    s.svarer.nulstil();
    s.svarer.svar(IDNO);
    skriv(QStringLiteral("5"));
    tast(Qt::Key_Return);
    EXPECT_EQ(s.svarer.beskeder().size(), 1);
    EXPECT_EQ(antal(), (QStringList{"5", "2,5"}));
}

// A sales price the item has not in the document's currency is converted and told; an item with
// a bill of materials replaced by another is asked about, and a component line too before it goes.
TEST_F(FakturaVindueTest, AConvertedPriceIsToldAndABillIsNotLostUnasked) {
    ordre.Linjer.OmregnFraBasis = [](const QString& beloeb, const QString&) {
        return FormatAmount(RoundHalfAway(static_cast<long double>(ParseAmount4(beloeb)) / 745.5L));
    };
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    f.cmbValuta->setCurrentText(QStringLiteral("EUR"));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    s.svarer.nulstil();
    skriv(QStringLiteral("V1"));
    tast(Qt::Key_Return);
    ASSERT_EQ(s.svarer.spurgt().size(), 1u);
    EXPECT_EQ(s.svarer.spurgt()[0].tekst,
              QString::fromUtf8("Kvistborg har omregnet prisen på \"Skrue\" til fakturaens valuta, EUR, da der ikke er "
                                "en pris i EUR i varekartoteket."));
    EXPECT_EQ(s.svarer.spurgt()[0].titel, "Information");
    EXPECT_EQ(f.isgVarer->Cells(6, 1), "13,41");

    f.cmbValuta->setCurrentText(QStringLiteral("DKK"));
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 1));
    skriv(QStringLiteral("S"));
    s.svarer.nulstil();
    tast(Qt::Key_Return);
    ASSERT_EQ(LeesKommatekst(f.HentLinjer()).size(), 3);
    // Another item over the set: No keeps the set and its lines.
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 1));
    f.isgVarer->InplaceEditor()->selectAll();
    skriv(QStringLiteral("V2"));
    s.svarer.nulstil();
    s.svarer.svar(IDNO);
    tast(Qt::Key_Return);
    ASSERT_EQ(s.svarer.spurgt().size(), 1u);
    EXPECT_EQ(s.svarer.spurgt()[0].tekst,
              QString::fromUtf8("Du er ved at erstatte en vare med stykliste, som vil blive slettet. Ønsker du at fortsætte?"));
    EXPECT_EQ(s.svarer.spurgt()[0].titel, "Advarsel");
    EXPECT_EQ(f.isgVarer->Cells(1, 1), "S");
    EXPECT_EQ(LeesKommatekst(f.HentLinjer()).size(), 3);

    // A component line: asked twice, No keeps it.
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    s.svarer.svar(IDNO);
    tast(Qt::Key_F4);
    EXPECT_EQ(s.svarer.beskeder(), QString::fromUtf8("Slet linje 2?|Linjen er en del af en stykliste. Ønsker du at "
                                                     "fortsætte?").split(u'|'));
    EXPECT_EQ(LeesKommatekst(f.HentLinjer()).size(), 3);

    // Yes: the set and its components go, the nut takes the line.
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 1));
    f.isgVarer->InplaceEditor()->selectAll();
    skriv(QStringLiteral("V2"));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    tast(Qt::Key_Return);
    const TLinjeRaekker r = RaekkerFraLinjer(f.HentLinjer());
    ASSERT_EQ(r.size(), 1) << f.HentLinjer().toStdString();
    EXPECT_EQ(r[0].mid(0, 3), (QStringList{"V2", QString::fromUtf8("Møtrik"), "11100"}));
    EXPECT_EQ(f.lblNetto->text(), "33,33");
}

// Each cell move shows the document's margin afresh beside the line's: after a change of currency
// the cost is counted in the new currency at once; a missing rate is not told again on every move
// (the totals tell it).
// Deleting a line loses nothing that is stored (Annuller still brings it back): each of its three
// questions has "Ja" as its default, so the default answers delete a component line and then a set
// with its bill.
TEST_F(FakturaVindueTest, TheDefaultAnswersOfTheDeleteQuestionsDeleteTheLine) {
    StilleSvarer standard(StilleSvarer::Politik::Standardknap);
    TfrmFaktura f(k, 0, standard);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    skriv(QStringLiteral("S"));
    tast(Qt::Key_Return);
    ASSERT_EQ(LeesKommatekst(f.HentLinjer()).size(), 3);
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
    standard.nulstil();
    tast(Qt::Key_F4);
    EXPECT_EQ(standard.beskeder(), QString::fromUtf8("Slet linje 2?|Linjen er en del af en stykliste. Ønsker du at "
                                                     "fortsætte?").split(u'|'));
    EXPECT_EQ(LeesKommatekst(f.HentLinjer()).size(), 2);
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
    standard.nulstil();
    tast(Qt::Key_F4);
    EXPECT_EQ(standard.beskeder(), QString::fromUtf8("Slet linje 1?|Varen har en stykliste, som også vil blive "
                                                     "slettet. Ønsker du at fortsætte?").split(u'|'));
    EXPECT_EQ(LeesKommatekst(f.HentLinjer()).size(), 0);
}

TEST_F(FakturaVindueTest, EachCellMoveShowsTheDocumentsMarginAfresh) {
    struct Tilfaelde {
        double kurs;
        const char* koebspris;
        const char* daekningsbidrag;
    };
    for (const Tilfaelde t : {Tilfaelde{745.5, "5,37", "94,62"}, Tilfaelde{0.0, "40,00", "59,99"}}) {
        SCOPED_TRACE(t.kurs);
        ordre.Linjer.HentKurs = [kurs = t.kurs](const QString& v) { return v == QLatin1String("EUR") ? kurs : 100.0; };
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        ASSERT_EQ(f.isgRykker->item(0, 1)->text(), "40,00");
        f.cmbValuta->setCurrentIndex(f.cmbValuta->findText(QStringLiteral("EUR")));
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        s.svarer.nulstil();
        for (const int kolonne : {2, 4, 1}) {
            ASSERT_TRUE(f.isgVarer->FocusCell(kolonne, 1));
            EXPECT_EQ(f.isgRykker->item(0, 1)->text(), t.koebspris);
            EXPECT_EQ(f.isgRykker->item(1, 1)->text(), t.daekningsbidrag);
            EXPECT_TRUE(f.lblVareInfo->text().contains(QStringLiteral("Købspris: %1 ").arg(QString::fromUtf8(t.koebspris))))
                << f.lblVareInfo->text().toStdString();
        }
        EXPECT_EQ(s.svarer.beskeder(), QStringList());
    }
}
