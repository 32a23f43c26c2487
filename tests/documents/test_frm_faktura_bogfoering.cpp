// The document editor driven with the keyboard on a fresh set, through what OK stores or posts: an
// invoice for a customer with two items and a text line, its totals with VAT per rate to the øre,
// OK with "Bogfør" (ledger, debtor record, card balance, stock), the files read back by the
// independent reader; a credit note offsetting an invoice; an offer turned into an order; a
// purchase order; a bill of materials and its deletion; drafts, a document of another year's set,
// and a refused posting that stores nothing.
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QTableWidget>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/cell_shown.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/orders.h"
#include "documents/forms/frm_faktura.h"
#include "exchange/edocument.h"
#include "exchange/einvoice_check.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "documents/faktura_vindue_fixture.h"

using namespace kvist;
using kvist::test::AabentSaet;
using kvist::test::FakturaVindueTest;

namespace {

qint32 heltal(const QByteArray& b, int p) {
    qint32 v = 0;
    memcpy(&v, b.constData() + p, 4);
    return v;
}
qint64 heltal64(const QByteArray& b, int p) {
    qint64 v = 0;
    memcpy(&v, b.constData() + p, 8);
    return v;
}

} // namespace

TEST_F(FakturaVindueTest, AnInvoiceTypedWithTheKeyboardIsPostedAndShowsInLedgerBalanceAndStock) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    EXPECT_EQ(f.windowTitle(), "Ny ordre nr. 1*/salgsfaktura nr. 1*");
    f.txtDebKred->setFocus();
    skriv(QStringLiteral("1"));
    tast(Qt::Key_Tab);
    EXPECT_TRUE(f.memAdresse->toPlainText().contains(QStringLiteral("Kunde A/S")));

    tast(Qt::Key_R, Qt::AltModifier); // "Va&rer"
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
    linje(QStringLiteral("V2"), QString(), QStringLiteral("3"));
    linje(QString(), QStringLiteral("Leveres fredag"), QString());
    const QStringList l = LeesKommatekst(f.HentLinjer());
    ASSERT_EQ(l.size(), 3) << f.HentLinjer().toStdString();
    EXPECT_EQ(LeesKommatekst(l[0]).at(8), "199,98");
    EXPECT_EQ(LeesKommatekst(l[1]).at(8), "99,99");
    EXPECT_EQ(LeesKommatekst(l[2]).at(1), "Leveres fredag");
    // VAT per rate: 25 % of 299,97 is 74,9925, so 74,99 (per line it would be 50,00 + 25,00).
    EXPECT_EQ(f.lblNetto->text(), "299,97");
    EXPECT_EQ(f.lblMoms->text(), "74,99");
    EXPECT_EQ(f.lblBrutto->text(), "374,96");
    // The margin in the side grid: cost, margin and margin percent.
    EXPECT_EQ(f.txbRykkerstatus->text(), QString::fromUtf8("Dækningsbidrag"));
    EXPECT_EQ(f.isgRykker->item(0, 1)->text(), "110,00");
    EXPECT_EQ(f.isgRykker->item(1, 1)->text(), "189,97");
    EXPECT_EQ(f.isgRykker->item(2, 1)->text(), QLocale().toString(63.3, 'f', 1) + "%");

    tast(Qt::Key_B, Qt::AltModifier); // a button's mnemonic clicks it after a short animation
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.chkBogfoer->isChecked(); }));
    s.svarer.svar(IDYES); // lines without an item and quantity: go on
    s.svarer.svar(IDYES);
    tast(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();

    // The header, read by its layout: number 1, gross and VAT.
    const auto filer = test::FilerIMappe(s.mappe);
    const QByteArray hoved = filer.value(QStringLiteral("fakturaer_s.dat"));
    ASSERT_EQ(hoved.size(), 76);
    EXPECT_EQ(heltal(hoved, 0), 1);
    EXPECT_EQ(heltal(hoved, 4), 1);
    EXPECT_EQ(heltal64(hoved, 28), 7499);
    EXPECT_EQ(heltal64(hoved, 36), 37496);
    // The ledger: the sale on 11100, the VAT on 66100, the debtor's collective account.
    qint64 salg = 0;
    for (const auto& p : test::LaesPosteringsfil(s.mappe + QStringLiteral("11100.dat")))
        salg += p.Beloeb;
    EXPECT_EQ(salg, -29997);
    const auto deb = test::LaesPosteringsfil(s.mappe + QStringLiteral("debkredposter.dat"));
    ASSERT_EQ(deb.size(), 1U);
    EXPECT_EQ(deb[0].Konto, 100123);
    EXPECT_EQ(deb[0].Beloeb, 37496);
    // The customer's balance and the stock.
    EXPECT_EQ(KortFelter(s.regnskab->Kort.KortListe[0]).at(23), "374,96");
    EXPECT_EQ(vareFelt(0, 15), "8");
    EXPECT_EQ(vareFelt(1, 15), "7");
    EXPECT_EQ(vareFelt(0, 16), "0");
    const auto linjer = test::LaesNavnVaerdier(s.mappe + QStringLiteral("fakturavarer_s.dat"));
    EXPECT_EQ(test::Kommafelter(linjer.value(QStringLiteral("1"))).size(), 3);

    // A credit note for it: its lines, posted, lower the balance and put the stock back.
    TfrmFaktura kn(k, 1, s.svarer);
    kn.KrediterFaktura(s.regnskab->Salgsbilag[0]);
    ASSERT_NO_FATAL_FAILURE(vis(kn));
    EXPECT_EQ(kn.windowTitle(), "Ny kreditnota til debitor nr. 2*");
    EXPECT_EQ(kn.lblBrutto->text(), "374,96");
    kn.chkBogfoer->setChecked(true);
    s.svarer.svar(IDYES);
    s.svarer.svar(IDYES);
    kn.btnOK->click();
    ASSERT_EQ(kn.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(kn.GemtBilag().Type, 1);
    EXPECT_EQ(KortFelter(s.regnskab->Kort.KortListe[0]).at(23), "0,00");
    EXPECT_EQ(vareFelt(0, 15), "10");
}

TEST_F(FakturaVindueTest, AnOfferBecomesAnOrderAndThenAnInvoice) {
    TfrmFaktura t(k, 12, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(t));
    EXPECT_EQ(t.windowTitle(), "Nyt tilbud nr. 1*");
    EXPECT_FALSE(t.chkBogfoer->isVisible());
    t.txtDebKred->setText(QStringLiteral("1"));
    t.HentKort();
    ASSERT_NO_FATAL_FAILURE(tilGitter(t));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    t.btnOK->click();
    ASSERT_EQ(t.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(vareFelt(0, 16), "0"); // an offer reserves nothing

    // Opened again and converted: stored as an order, which reserves.
    TfrmFaktura o(k, 12, s.svarer);
    o.AabnBilag(s.regnskab->Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(o));
    EXPECT_EQ(o.windowTitle(), "Tilbud nr. 1");
    o.btnKonverter->click();
    EXPECT_EQ(o.Art(), 0);
    EXPECT_EQ(o.windowTitle(), "Ordre nr. 1/salgsfaktura nr. 1*");
    EXPECT_TRUE(o.chkBogfoer->isVisible());
    o.btnOK->click();
    ASSERT_EQ(o.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    EXPECT_EQ(s.regnskab->Salgsbilag[0].Type, 0);
    EXPECT_EQ(vareFelt(0, 16), "1");

    // The order posted: the reservation goes, the stock moves.
    TfrmFaktura fa(k, 0, s.svarer);
    fa.AabnBilag(s.regnskab->Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(fa));
    EXPECT_EQ(fa.windowTitle(), "Ordrenr. 1/salgsfaktura nr. 1*");
    fa.chkBogfoer->setChecked(true);
    s.svarer.svar(IDYES);
    fa.btnOK->click();
    ASSERT_EQ(fa.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(s.regnskab->Salgsbilag[0].Fakturanr, 1);
    EXPECT_EQ(vareFelt(0, 16), "0");
    EXPECT_EQ(vareFelt(0, 15), "9");
}

TEST_F(FakturaVindueTest, APurchaseInvoiceFromASupplierRaisesTheStock) {
    TfrmFaktura f(k, 2, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    // The card number field shows a number of its full ten digits.
    EXPECT_GE(f.txtDebKred->width(), f.txtDebKred->fontMetrics().horizontalAdvance(QStringLiteral("1234567890")));
    f.txtDebKred->setText(QStringLiteral("2"));
    ASSERT_TRUE(f.HentKort());
    f.txtKredFakNr->setText(QStringLiteral("4711"));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    linje(QStringLiteral("V2"), QString(), QStringLiteral("5"));
    EXPECT_EQ(f.lblNetto->text(), "50,00");
    f.chkBogfoer->setChecked(true);
    s.svarer.svar(IDYES);
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(s.regnskab->Koebsbilag.size(), 1U);
    EXPECT_EQ(s.regnskab->Koebsbilag[0].KredFakNr, 4711U);
    EXPECT_EQ(s.regnskab->Koebsbilag[0].Fakturanr, 1);
    EXPECT_EQ(vareFelt(1, 15), "15");
    const auto deb = test::LaesPosteringsfil(s.mappe + QStringLiteral("debkredposter.dat"));
    ASSERT_EQ(deb.size(), 1U);
    EXPECT_EQ(deb[0].Konto, 200200);

    // The supplier's voucher number corrected on the posted invoice is stored, and nothing else
    // changes with it.
    TfrmFaktura rettet(k, 2, s.svarer);
    rettet.AabnBilag(s.regnskab->Koebsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(rettet));
    rettet.txtKredFakNr->setFocus();
    rettet.txtKredFakNr->selectAll();
    skriv(QStringLiteral("4712"));
    tast(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rettet.isVisible(); }));
    ASSERT_EQ(rettet.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    TFakturaListe fil;
    LaesFakturafil(FakturafilNavn(s.mappe, 2), fil);
    ASSERT_EQ(fil.size(), 1U);
    EXPECT_EQ(fil[0].KredFakNr, 4712U);
    EXPECT_EQ(fil[0].Fakturanr, 1);
    EXPECT_EQ(s.regnskab->Koebsbilag[0], fil[0]);
    EXPECT_EQ(vareFelt(1, 15), "15");
}

// A bill whose own prices are not used (usage 2): its components are listed without price,
// account or cost, so the margin counts the bill's cost once and posting asks nothing about them
// and writes only the item's own sale.
TEST_F(FakturaVindueTest, TheComponentsOfABillWithoutItsPricesAreNeitherPricedNorPosted) {
    varer.VareListe.append(vare("K", "Kasse", "150,00", "0,00", "2", "\"V1,2\",\"V2,1\""));
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    skriv(QStringLiteral("K"));
    tast(Qt::Key_Return);
    const QStringList l = LeesKommatekst(f.HentLinjer());
    ASSERT_EQ(l.size(), 3);
    for (int i : {1, 2})
        for (int felt : {2, 5, 8, 15})
            EXPECT_EQ(LeesKommatekst(l[i]).at(felt), "") << i << " " << felt;
    EXPECT_EQ(LeesKommatekst(l[1]).at(3), "2");
    EXPECT_EQ(f.lblNetto->text(), "150,00");
    // Cost 2 x 40,00 + 10,00 once: margin 60,00, 40 %.
    EXPECT_EQ(f.isgRykker->item(0, 1)->text(), "90,00");
    EXPECT_EQ(f.isgRykker->item(1, 1)->text(), "60,00");
    EXPECT_EQ(f.isgRykker->item(2, 1)->text(), QLocale().toString(40.0, 'f', 1) + "%");

    tast(Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.chkBogfoer->isChecked(); }));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    s.svarer.svar(IDYES);
    tast(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    const QString spurgt = s.svarer.beskeder().join(u'|');
    EXPECT_FALSE(spurgt.contains(QStringLiteral("pris"))) << spurgt.toStdString();
    EXPECT_FALSE(spurgt.contains(QStringLiteral("0,00"))) << spurgt.toStdString();
    const auto salg = test::LaesPosteringsfil(s.mappe + QStringLiteral("11100.dat"));
    ASSERT_EQ(salg.size(), 1U);
    EXPECT_EQ(salg[0].Beloeb, -15000);
}

// A reminder date typed in a posted invoice's side grid is kept as its day offset from the due
// date. One on the due date (or before it) is no offset: it is stored as 0, which reads back as no
// date, and the user is told that the date typed is not kept.
TEST_F(FakturaVindueTest, AReminderDateOnTheDueDateIsToldAndStoredAsNone) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        skriv(QStringLiteral("V1"));
        tast(Qt::Key_Return);
        f.chkBogfoer->setChecked(true);
        s.svarer.nulstil();
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    const double forfald = s.regnskab->Salgsbilag.back().Forfald;
    TfrmFaktura f(k, 0, s.svarer);
    f.AabnBilag(s.regnskab->Salgsbilag.back(), false);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    f.isgRykker->item(0, 1)->setText(DateToStr(forfald));
    f.isgRykker->item(1, 1)->setText(DateToStr(forfald + 3));
    f.isgRykker->item(2, 1)->setText(DateToStr(forfald - 2));
    s.svarer.nulstil();
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    const TFakturaRec& gemt = s.regnskab->Salgsbilag.back();
    EXPECT_EQ(gemt.Paamindelse, 0);
    EXPECT_EQ(gemt.Rykker1, 3);
    EXPECT_EQ(gemt.Rykker2, 0);
    const QString fortalt = s.svarer.beskeder().join(u'|');
    EXPECT_TRUE(fortalt.contains(DateToStr(forfald)) && fortalt.contains(DateToStr(forfald - 2)) &&
                fortalt.contains(QStringLiteral("gemmes ikke")))
        << fortalt.toStdString();
    EXPECT_FALSE(fortalt.contains(DateToStr(forfald + 3))) << fortalt.toStdString();
}

// A reminder date typed as digits only is read as the other date fields read it ("04012027" is
// 04-01-2027), after Enter in its cell and while its cell is still being edited; a text that is no
// date is named and nothing is stored, the cell keeping what was typed.
TEST_F(FakturaVindueTest, AReminderDateTypedAsDigitsIsReadAndNoDateIsRefused) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        skriv(QStringLiteral("V1"));
        tast(Qt::Key_Return);
        f.chkBogfoer->setChecked(true);
        s.svarer.nulstil();
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    const double forfald = s.regnskab->Salgsbilag.back().Forfald;
    const auto cifre = [](double dato) { return DateToStr(dato).remove(DateSeparator); };
    TfrmFaktura f(k, 0, s.svarer);
    f.AabnBilag(s.regnskab->Salgsbilag.back(), false);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    f.isgRykker->setFocus();
    // "1. rykker" typed and Enter; "Inkasso" typed, its editor still open at OK.
    for (const auto& [raekke, dato] : {std::pair{1, forfald + 5}, std::pair{3, forfald + 40}}) {
        f.isgRykker->setCurrentCell(raekke, 1);
        tast(Qt::Key_F2);
        ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << raekke;
        skriv(cifre(dato));
        if (raekke == 1) tast(Qt::Key_Return);
    }
    f.isgRykker->item(2, 1)->setText(QStringLiteral("99999999"));
    s.svarer.nulstil();
    f.btnOK->click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    const QString fortalt = s.svarer.beskeder().join(u'|');
    EXPECT_TRUE(fortalt.contains(QStringLiteral("\"99999999\"")) && fortalt.contains(QStringLiteral("2. rykker")))
        << fortalt.toStdString();
    EXPECT_EQ(s.regnskab->Salgsbilag.back().Rykker2, 0) << "nothing stored";
    EXPECT_EQ(f.isgRykker->item(2, 1)->text(), QStringLiteral("99999999"));
    f.isgRykker->item(2, 1)->setText(QString());
    s.svarer.nulstil();
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    const TFakturaRec& gemt = s.regnskab->Salgsbilag.back();
    EXPECT_EQ(gemt.Rykker1, 5);
    EXPECT_EQ(gemt.Rykker2, 0);
    EXPECT_EQ(gemt.Inkasso, 40);
    TfrmFaktura igen(k, 0, s.svarer);
    igen.AabnBilag(gemt, false);
    EXPECT_EQ(igen.isgRykker->item(1, 1)->text(), DateToStr(forfald + 5));
    EXPECT_EQ(igen.isgRykker->item(3, 1)->text(), DateToStr(forfald + 40));
}

// The same bill stored as an order and opened again, or posted and credited: its components still
// carry no cost, so the margin counts the bill's cost once, as when it was typed.
TEST_F(FakturaVindueTest, AnOrderOpenedAgainKeepsTheComponentsOfABillWithoutItsPricesCostless) {
    varer.VareListe.append(vare("K", "Kasse", "150,00", "0,00", "2", "\"V1,2\",\"V2,1\""));
    varer.VareListe.append(vare("P", "Palle", "10,00", "0,00", "2", "\"K,1\""));
    // The pallet's cost is that of its bill's one box, whose own purchase price is 0,00; the box's
    // components below it are no-price components too.
    for (const auto& [nr, kost] : {std::pair{"K", "90,00"}, std::pair{"P", "0,00"}}) {
        SCOPED_TRACE(nr);
        s.svarer.nulstil();
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        skriv(QString::fromLatin1(nr));
        tast(Qt::Key_Return);
        const QString foer = f.isgRykker->item(0, 1)->text();
        tast(Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();

        TfrmFaktura igen(k, 0, s.svarer);
        igen.AabnBilag(s.regnskab->Salgsbilag.back(), false);
        ASSERT_NO_FATAL_FAILURE(vis(igen));
        const QStringList l = LeesKommatekst(igen.HentLinjer());
        ASSERT_GE(l.size(), 3);
        for (int i = 1; i < l.size(); ++i)
            EXPECT_EQ(LeesKommatekst(l[i]).at(15), QString()) << i;
        EXPECT_EQ(foer, QString::fromLatin1(kost));
        EXPECT_EQ(igen.isgRykker->item(0, 1)->text(), QString::fromLatin1(kost));
        igen.reject();
    }

    // The box posted as an invoice and credited: the credit note's lines fetched from the invoice
    // keep the components costless too.
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        skriv(QStringLiteral("K"));
        tast(Qt::Key_Return);
        f.chkBogfoer->setChecked(true);
        s.svarer.nulstil();
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    TfrmFaktura kn(k, 1, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(kn));
    ASSERT_TRUE(kn.KrediterFaktura(s.regnskab->Salgsbilag.back()));
    const QStringList l = LeesKommatekst(kn.HentLinjer());
    ASSERT_EQ(l.size(), 3);
    for (int i : {1, 2})
        EXPECT_EQ(LeesKommatekst(l[i]).at(15), QString()) << i;
    EXPECT_EQ(kn.isgRykker->item(0, 1)->text(), "90,00");
    kn.reject();
}

TEST_F(FakturaVindueTest, ABillOfMaterialsComesAndGoesWithItsLineAndARefusedPostingStoresNothing) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    skriv(QStringLiteral("S"));
    tast(Qt::Key_Return);
    EXPECT_EQ(LeesKommatekst(f.HentLinjer()).size(), 3);
    EXPECT_EQ(f.lblNetto->text(), "233,31"); // 2 x 99,99 + 33,33, the set itself without a price

    // Ctrl+Delete on the item line, answered Yes twice: the set and its components go.
    f.isgVarer->FocusCell(1, 1);
    s.svarer.svar(IDYES);
    s.svarer.svar(IDYES);
    tast(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.HentLinjer(), QString());
    EXPECT_EQ(f.lblNetto->text(), "0,00");

    // A posting the ledger refuses: nothing is stored and the window stays open.
    f.isgVarer->FocusCell(1, 1);
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    const auto foer = s.filer();
    k.Bogfoer = [](TFakturaRec&, const QString&, const QString&, const QString&, QString& fejl,
                   const std::function<void()>&) {
        fejl = QStringLiteral("Perioden er lukket.");
        return false;
    };
    f.chkBogfoer->setChecked(true);
    s.svarer.nulstil();
    f.btnOK->click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(s.svarer.beskeder().join(u'|').contains(QStringLiteral("Kvistborg bogfører ikke fakturaen.")));
    EXPECT_EQ(s.filer(), foer);
    EXPECT_TRUE(s.regnskab->Salgsbilag.empty());
    EXPECT_EQ(vareFelt(0, 16), "0");
}

// The actions box and the side grid: the EU sales list, dunning and a cash sale go into the
// header and the posting; a posted invoice's reminder dates are stored as day offsets from its due
// date and read back (one past the largest offset as "(>...)"); the margin grid's hiding is kept for the next window.
TEST_F(FakturaVindueTest, ActionsBoxAndSideGridGoIntoTheHeader) {
    QString kasse;
    const TBogfoerEtBilag bogfoer = k.Bogfoer;
    k.Bogfoer = [&](TFakturaRec& rec, const QString& l, const QString& m, const QString& ka, QString& fejl,
                    const std::function<void()>& foerSkrivning) {
        kasse = ka;
        return bogfoer(rec, l, m, ka, fejl, foerSkrivning);
    };
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        EXPECT_TRUE(f.panKontant->isVisible());
        EXPECT_EQ(f.txtKontantKonto->text(), "58200");
        EXPECT_EQ(f.cmbAntal->currentText(), "2");
        EXPECT_FALSE(f.chkElektronisk->isEnabled()) << "greyed where the window makes no e-invoices";
        f.btnVisSkjul->click();
        EXPECT_FALSE(f.isgRykker->isVisible());
        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        f.cmbListe->setCurrentIndex(2);
        f.chkRykkerstyring->setChecked(false);
        f.chkKontantSalg->setChecked(true);
        f.txtKontantKonto->setText(QStringLiteral("58000"));
        f.chkBogfoer->setChecked(true);
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    EXPECT_EQ(kasse, "58000");
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    TFakturaRec rec = s.regnskab->Salgsbilag[0];
    EXPECT_EQ(rec.Flag & 0x78, 0x20 | 0x40) << int(rec.Flag);
    EXPECT_TRUE(RegIni().readBool("Faktura", "SkjulDaekBD", false));
    EXPECT_EQ(RegIni().readString("Faktura", "KontantKonto", ""), "58000");

    // Reopened posted: the reminder rows, editable; a date three days after the due date.
    {
        TfrmFaktura f(k, 0, s.svarer);
        f.AabnBilag(rec, false);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        EXPECT_EQ(f.txbRykkerstatus->text(), "Rykkerstatus");
        EXPECT_TRUE(f.isgRykker->isVisible()) << "only the margin is hidden by the setting";
        EXPECT_FALSE(f.panKontant->isVisible());
        EXPECT_EQ(f.cmbListe->currentIndex(), 2);
        EXPECT_FALSE(f.chkRykkerstyring->isChecked());
        EXPECT_TRUE(f.isgRykker->item(0, 1)->flags() & Qt::ItemIsEditable);
        f.isgRykker->item(0, 1)->setText(DateToStr(rec.Forfald + 3));
        f.isgRykker->item(3, 1)->setText(DateToStr(rec.Forfald + 300));
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    rec = s.regnskab->Salgsbilag[0];
    EXPECT_EQ(rec.Paamindelse, 3);
    EXPECT_EQ(rec.Inkasso, 255);
    TfrmFaktura igen(k, 0, s.svarer);
    igen.AabnBilag(rec, false);
    EXPECT_EQ(igen.isgRykker->item(0, 1)->text(), DateToStr(rec.Forfald + 3));
    EXPECT_EQ(igen.isgRykker->item(3, 1)->text(), "(>" + DateToStr(rec.Forfald + 255) + ")");

    // A copy of the paid, collected invoice is a new order with nothing of that.
    s.regnskab->Salgsbilag.Ret(0)->Saldo = 0;
    TfrmFaktura kopi(k, 0, s.svarer);
    kopi.AabnBilag(s.regnskab->Salgsbilag[0], true);
    ASSERT_NO_FATAL_FAILURE(vis(kopi));
    EXPECT_EQ(kopi.txbRykkerstatus->text(), QString::fromUtf8("Dækningsbidrag"));
    kopi.chkBogfoer->setChecked(false);
    for (int i = 0; i < 4; ++i)
        s.svarer.svar(IDYES);
    kopi.btnOK->click();
    ASSERT_EQ(kopi.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 2U);
    const TFakturaRec& ny = s.regnskab->Salgsbilag[1];
    EXPECT_EQ(ny.Fakturanr, 0);
    EXPECT_EQ(ny.Inkasso, 0);
    EXPECT_EQ(ny.Paamindelse, 0);
    EXPECT_EQ(ny.Saldo, ny.Brutto);
    EXPECT_NE(ny.Saldo, 0);
}

// The no-dunning switch is the document's own whatever its kind: a new document is stored without
// it; an offer, a credit note or a purchase document opened with it, whose window shows no dunning
// box, keeps it on OK; a sales order shows it in its box, and the box decides.
TEST_F(FakturaVindueTest, TheNoDunningSwitchIsKeptOnSavingEveryKind) {
    TRegnskab& r = *s.regnskab;
    for (int art : {0, 1, 2, 3, 12}) {
        SCOPED_TRACE(art);
        const bool koeb = art == 2 || art == 3;
        TFakturaListe& liste = koeb ? r.Koebsbilag : r.Salgsbilag;
        TFakturaRec rec;
        {
            TfrmFaktura ny(k, art, s.svarer);
            ASSERT_NO_FATAL_FAILURE(aabnMedKort(ny, koeb ? QStringLiteral("2") : QStringLiteral("1")));
            ny.btnOK->click();
            ASSERT_EQ(ny.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
            rec = ny.GemtBilag();
        }
        EXPECT_EQ(rec.Flag & 0x40, 0);
        const int i = FindBilagId(rec.Id, liste);
        ASSERT_GE(i, 0);
        liste.Ret(size_t(i))->Flag |= 0x40;
        rec = liste[size_t(i)];
        for (const bool rykkere : {false, true}) {
            if (rykkere && art != 0) continue;
            TfrmFaktura f(k, art, s.svarer);
            f.AabnBilag(rec, false);
            ASSERT_NO_FATAL_FAILURE(vis(f));
            EXPECT_EQ(f.chkRykkerstyring->isVisible(), art == 0);
            EXPECT_FALSE(f.chkRykkerstyring->isChecked());
            if (rykkere) f.chkRykkerstyring->setChecked(true);
            f.btnOK->click();
            ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
            EXPECT_EQ(f.GemtBilag().Flag & 0x40, rykkere ? 0 : 0x40) << rykkere;
            EXPECT_EQ(liste[size_t(FindBilagId(rec.Id, liste))].Flag & 0x40, rykkere ? 0 : 0x40) << rykkere;
        }
    }
}

// One document per marked card: each card gets its own order with its own id.
TEST_F(FakturaVindueTest, OneDocumentPerCard) {
    TRegnskab& r = *s.regnskab;
    QStringList andet = KortFelter(r.Kort.KortListe[0]);
    andet[0] = QStringLiteral("3");
    andet[1] = QStringLiteral("Anden Kunde");
    andet[19] = QStringLiteral("100124");
    r.Kort.KortListe.append(SkrivKommatekst(andet));
    // "Lav elektronisk" makes the e-invoice of each stored document, in the order they were stored.
    std::vector<qint32> elektroniske;
    k.LavElektroniskBilag = [&elektroniske](const TFakturaRec& b) {
        elektroniske.push_back(b.Id);
        return true;
    };
    TfrmFaktura f(k, 0, s.svarer);
    f.SaetModtagere({r.Kort.KortListe[0], r.Kort.KortListe[2]});
    ASSERT_NO_FATAL_FAILURE(vis(f));
    EXPECT_EQ(f.txtDebKred->text(), "[2 modtagere]");
    EXPECT_FALSE(f.txtDebKred->isEnabled());
    EXPECT_EQ(f.AntalModtagere(), 2);
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    f.chkBogfoer->setChecked(false);
    ASSERT_TRUE(f.chkElektronisk->isEnabled());
    f.chkElektronisk->setChecked(false);
    f.chkElektronisk->setFocus();
    QTest::keyClick(f.chkElektronisk, Qt::Key_Space);
    EXPECT_TRUE(f.chkElektronisk->isChecked());
    for (int i = 0; i < 6; ++i)
        s.svarer.svar(IDYES);
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(elektroniske, (std::vector<qint32>{1, 2}));
    ASSERT_EQ(r.Salgsbilag.size(), 2U);
    EXPECT_EQ(r.Salgsbilag[0].Konto, 100123U);
    EXPECT_EQ(r.Salgsbilag[1].Konto, 100124U);
    EXPECT_EQ(r.Salgsbilag[0].Id, 1);
    EXPECT_EQ(r.Salgsbilag[1].Id, 2);
    TFakturaTekster t;
    ASSERT_TRUE(HentFakturaTekster(2, 0, QString(), r.Bilagstekster, t));
    EXPECT_TRUE(t[0].contains(QStringLiteral("Anden Kunde")));
}

// A credit note offsets one of its card's open invoices: the combo lists them, "Hent vareliste"
// without a choice says what is missing, with one it brings the invoice's lines and, asked, its
// texts; the invoice's number is stored with the credit note and settles the invoice when posted.
// Crediting an invoice whose card or open amount is gone is refused.
TEST_F(FakturaVindueTest, ACreditNoteOffsetsAnInvoiceChosenInItsCombo) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        f.memNote->setPlainText(QStringLiteral("Tak for handlen"));
        ASSERT_NO_FATAL_FAILURE(vis(f));
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
        f.chkBogfoer->setChecked(true);
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    const TFakturaRec faktura = s.regnskab->Salgsbilag[0];
    ASSERT_EQ(faktura.Saldo, 24998);

    TfrmFaktura kn(k, 1, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(kn));
    EXPECT_TRUE(kn.panModsvarer->isVisible());
    kn.txtDebKred->setFocus();
    skriv(QStringLiteral("1"));
    tast(Qt::Key_Tab);
    ASSERT_EQ(kn.cmbModsvarer->count(), 2);
    EXPECT_EQ(kn.cmbModsvarer->itemText(1), "1 (249,98)");
    s.svarer.nulstil();
    kn.btnVareliste->setFocus();
    tast(Qt::Key_Space);
    EXPECT_EQ(s.svarer.beskeder(), QStringList{QString::fromUtf8("Angiv først, hvilken faktura kreditnotaen skal modsvare.")});
    EXPECT_EQ(kn.HentLinjer(), QString());

    kn.cmbModsvarer->setFocus();
    tast(Qt::Key_Down);
    EXPECT_EQ(kn.ValgtModsvarer(), "1");
    kn.btnVareliste->setFocus();
    s.svarer.svar(IDYES); // copy the texts too
    tast(Qt::Key_Space);
    EXPECT_EQ(LeesKommatekst(kn.HentLinjer()).size(), 1);
    EXPECT_EQ(kn.lblBrutto->text(), "249,98");
    EXPECT_EQ(kn.memNote->toPlainText(), "Tak for handlen");
    kn.chkBogfoer->setChecked(true);
    for (int i = 0; i < 4; ++i)
        s.svarer.svar(IDYES);
    kn.btnOK->click();
    ASSERT_EQ(kn.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(s.regnskab->Salgsbilag[0].Saldo, 0) << "the credit note settles the invoice";
    TFakturaTekster t;
    ASSERT_TRUE(HentFakturaTekster(kn.GemtBilag().Id, 1, QString(), s.regnskab->Bilagstekster, t));
    EXPECT_EQ(t[3], "1");

    // The invoice is paid now: it is no longer offered, and crediting it is refused.
    TfrmFaktura igen(k, 1, s.svarer);
    EXPECT_FALSE(igen.KrediterFaktura(s.regnskab->Salgsbilag[0]));
    TFakturaRec udenKort = faktura;
    udenKort.Konto = 999999;
    TfrmFaktura uden(k, 1, s.svarer);
    EXPECT_FALSE(uden.KrediterFaktura(udenKort));
}

// An order and an offer with a line without an account are drafts: one question about the line,
// then stored; the posting's checks of the lines are not asked at a plain save.
TEST_F(FakturaVindueTest, DraftsWithALineWithoutAnAccountAreStored) {
    for (const int art : {0, 12}) {
        SCOPED_TRACE(art);
        TfrmFaktura f(k, art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        f.chkBogfoer->setChecked(false);
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        tast(Qt::Key_Return);
        skriv(QStringLiteral("Konsulent"));
        tast(Qt::Key_Return);
        tast(Qt::Key_Return);
        skriv(QStringLiteral("2"));
        tast(Qt::Key_Return);
        tast(Qt::Key_Return);
        skriv(QStringLiteral("500"));
        tast(Qt::Key_Return);
        s.svarer.nulstil();
        s.svarer.svar(IDYES);
        tast(Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
        ASSERT_EQ(s.svarer.beskeder().size(), 1) << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(s.svarer.beskeder()[0].startsWith(
            "Linje 1: Der er ikke angivet en gyldig konto til kontering af varen Konsulent."));
        // The line without an account counts in no total until it gets one.
        EXPECT_EQ(f.GemtBilag().Brutto, 0);
        const QStringList linjer = LeesKommatekst(HentFakturalinjer(f.GemtBilag().Id, art, s.mappe));
        ASSERT_EQ(linjer.size(), 1);
        EXPECT_EQ(LeesKommatekst(linjer[0]).value(8), "1.000,00");
    }
}

// An order made from import rows, one line an item and one a free line without an account, shows
// in the editor the totals its header holds (and so the documents list), with VAT per rate and per
// line alike.
TEST_F(FakturaVindueTest, AnImportedOrderWithALineWithoutAnAccountShowsItsHeadersTotals) {
    const QString m = QString(kIkkeAngivet);
    const QString raekker = SkrivKommatekst(
        {SkrivKommatekst({"1", m, "V1", m, m, "2", m, m, m, m, m, m, m, m, m, m, m, "A"}),
         SkrivKommatekst({"1", m, "", "Montage", "", "1", "", "500,00", "", m, m, m, m, m, m, m, m, "A"})});
    for (const bool linjevis : {false, true}) {
        SCOPED_TRACE(linjevis);
        s.regnskab->Egenskaber.MomsLinievis = linjevis;
        k.MomsLinjevis = linjevis;
        ASSERT_EQ(OpretOrdrer(raekker, 0, false, true, true, ordre, s.svarer), 1);
        const TFakturaRec rec = s.regnskab->Salgsbilag.back();
        TfrmFaktura f(k, 0, s.svarer);
        f.AabnBilag(rec, false);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        ASSERT_EQ(LeesKommatekst(f.HentLinjer()).size(), 2);
        EXPECT_EQ(f.lblBrutto->text(), FormatAmount(rec.Brutto));
        EXPECT_EQ(f.lblMoms->text(), FormatAmount(rec.Moms));
        EXPECT_EQ(f.lblSaldo->text(), FormatAmount(rec.Saldo));
        // Per rate the free line counts in no total; per line its net amount does.
        EXPECT_EQ(rec.Brutto, linjevis ? 74998 : 24998);
        f.reject();
    }
}

// A webshop order opened and stored again keeps its order number, card payment and payment
// reference (texts 13 to 16); the caption names the webshop order.
TEST_F(FakturaVindueTest, AWebshopOrderKeepsItsTextsWhenStoredAgain) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    TRegnskab& r = *s.regnskab;
    ASSERT_EQ(r.Salgsbilag.size(), 1U);
    const qint32 id = r.Salgsbilag[0].Id;
    TFakturaTekster t;
    ASSERT_TRUE(HentFakturaTekster(id, 0, QString(), r.Bilagstekster, t));
    t[13] = QStringLiteral("x13");
    t[14] = QStringLiteral("W-1001");
    t[15] = QStringLiteral("1");
    t[16] = QStringLiteral("REF-77");
    GemFakturaTekster(id, 0, t, s.mappe, r.Bilagstekster);

    TfrmFaktura o(k, 0, s.svarer);
    o.AabnBilag(r.Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(o));
    EXPECT_TRUE(o.windowTitle().endsWith("/Webshopordrenr. W-1001")) << o.windowTitle().toStdString();
    o.memNote->setPlainText(QStringLiteral("Skrøbeligt"));
    o.btnOK->click();
    ASSERT_EQ(o.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    TFakturaTekster igen;
    ASSERT_TRUE(HentFakturaTekster(id, 0, QString(), r.Bilagstekster, igen));
    EXPECT_EQ((QStringList{igen[2], igen[13], igen[14], igen[15], igen[16]}),
              (QStringList{"Skrøbeligt", "x13", "W-1001", "1", "REF-77"}));
    EXPECT_TRUE(r.Salgsbilag[0].Flag & 0x80);
}

// With "Lav elektronisk" ticked the e-invoice data are checked before the document is posted: a
// company without CVR number and e-mail stops the posting, nothing is stored and no e-invoice made.
TEST_F(FakturaVindueTest, AnEInvoiceIsCheckedBeforeTheDocumentIsPosted) {
    RegnskabsEgenskaber firma;
    TEBilagKilde kilde;
    kilde.Firma = &firma;
    int lavet = 0, tjekket = 0;
    k.LavElektroniskBilag = [&lavet](const TFakturaRec&) { return ++lavet > 0; };
    k.TjekEFakturaData = [&](const QStringList& adresse, const std::array<QString, 6>& felter,
                             const TLinjeRaekker& linjer) {
        ++tjekket;
        return TjekEFakturaData(TEFakturaForm{adresse, felter, linjer}, kilde, s.svarer);
    };
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    f.txtDebKred->setFocus();
    skriv(QStringLiteral("1"));
    tast(Qt::Key_Tab);
    tast(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
    tast(Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.chkBogfoer->isChecked(); }));
    tast(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.chkElektronisk->isChecked(); }));
    tast(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tjekket == 1; }));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(lavet, 0);
    const QStringList b = s.svarer.beskeder();
    ASSERT_FALSE(b.isEmpty());
    EXPECT_TRUE(b.last().contains("E-mail under Egenskaber skal være udfyldt.")) << b.join(u'|').toStdString();
    EXPECT_EQ(test::FilerIMappe(s.mappe).value(QStringLiteral("fakturaer_s.dat")).size(), 0);
    EXPECT_TRUE(s.regnskab->Salgsbilag.empty());

    // Unticked, the same document is posted.
    tast(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.chkElektronisk->isChecked(); }));
    s.svarer.svar(IDYES);
    s.svarer.svar(IDYES);
    tast(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
    EXPECT_EQ(tjekket, 1);
    EXPECT_EQ(test::FilerIMappe(s.mappe).value(QStringLiteral("fakturaer_s.dat")).size(), 76);
}

// A document of another year's set (the account view opens it with that set's folder): its lines
// and texts are read there; a posted one is output from there and stores nothing; an unposted one
// goes into the open set under its own id, unless a document of the open set has that id; a copy
// takes that set's lines.
TEST_F(FakturaVindueTest, AnotherYearsDocumentIsReadFromItsOwnSet) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gammel = dir.path() + u'/';
    const QStringList linje{"V1", "Skrue", "11100", "1", "stk.", "99,99", "", "25,00", "99,99", "124,99", "25", "V  ",
                        "", "", "", "4000", "", "", ""};
    const QString linjer = LinjerFraRaekker({linje});
    const auto bilag = [&](qint32 id, qint32 nr) {
        TFakturaRec r;
        r.Id = id;
        r.Type = 0;
        r.Fakturanr = nr;
        r.Konto = 100123;
        r.Dato = AabentSaet::Start - 30;
        r.Forfald = AabentSaet::Start - 16;
        r.Brutto = 12499;
        r.Moms = 2500;
        r.Saldo = 12499;
        r.Valuta = QStringLiteral("DKK");
        r.Kurs = 100;
        return r;
    };
    const TFakturaRec bogfoert = bilag(5, 17), ordre6 = bilag(6, 0), ordre1 = bilag(1, 0);
    SkrivFakturafil(FakturafilNavn(gammel, 0), {bogfoert, ordre6, ordre1});
    BilagTekster tekster;
    for (qint32 id : {5, 6, 1}) {
        GemFakturalinjer(id, 0, gammel, linjer);
        TFakturaTekster t;
        t[0] = SkrivKommatekst({QStringLiteral("Kunde A/S")});
        t[2] = SkrivKommatekst({QStringLiteral("Gammel note")});
        GemFakturaTekster(id, 0, t, gammel, tekster);
    }
    QStringList udskrevetFra;
    k.VisUdskriftsdialog = [](int, qint64, double, int) { return true; };
    k.UdskrivBilag = [&](const TFakturaRec&, int) { udskrevetFra << k.AndetRegnskab; };
    RegIni().writeBool(QStringLiteral("Faktura"), QStringLiteral("Udskriv"), true);

    {
        const auto foer = s.filer();
        TfrmFaktura f(k, 0, s.svarer);
        f.AabnBilag(bogfoert, false, gammel);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        EXPECT_EQ(f.isgVarer->Cells(1, 1), "V1");
        EXPECT_EQ(f.memNote->toPlainText(), "Gammel note");
        EXPECT_EQ(f.windowTitle(), "Salgsfaktura nr. 17 - Ordrenr. 5");
        EXPECT_FALSE(f.chkRykkerstyring->isEnabled());
        EXPECT_FALSE(f.cmbListe->isEnabled());
        EXPECT_TRUE(f.memNote->isReadOnly());
        s.svarer.nulstil();
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(s.filer(), foer);
        EXPECT_EQ(udskrevetFra, QStringList{gammel});
    }
    {
        TfrmFaktura f(k, 0, s.svarer);
        f.AabnBilag(ordre6, false, gammel);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        EXPECT_TRUE(f.chkRykkerstyring->isEnabled());
        EXPECT_EQ(f.isgVarer->Cells(16, 1), "40,00") << "an unposted order's cost is the item's of today";
        s.svarer.nulstil();
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
        ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1u);
        EXPECT_EQ(s.regnskab->Salgsbilag[0].Id, 6);
        EXPECT_TRUE(HentFakturalinjer(6, 0, s.mappe).startsWith(QStringLiteral("\"V1,Skrue,11100")))
            << HentFakturalinjer(6, 0, s.mappe).toStdString();
        EXPECT_TRUE(k.AndetRegnskab.isEmpty());
        EXPECT_EQ(udskrevetFra.last(), QString());
    }
    {
        // Id 1 of the open set is another document: nothing is stored over it.
        TFakturaRec egen = bilag(1, 0);
        s.regnskab->Salgsbilag.push_back(egen);
        const auto foer = s.filer();
        TfrmFaktura f(k, 0, s.svarer);
        f.AabnBilag(ordre1, false, gammel);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        s.svarer.nulstil();
        f.btnOK->click();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(s.svarer.beskeder().join(u'|').contains(QStringLiteral("bilag nr. 1 findes allerede i dette regnskab")))
            << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(s.filer(), foer);
        f.reject();
    }
    // A copy takes the other set's lines and texts, as a new document of the open set.
    TfrmFaktura f(k, 0, s.svarer);
    f.AabnBilag(bogfoert, true, gammel);
    EXPECT_EQ(f.isgVarer->Cells(1, 1), "V1");
    EXPECT_EQ(f.memNote->toPlainText(), "Gammel note");
    EXPECT_TRUE(k.AndetRegnskab.isEmpty());
}

// The gross total names the document, and OK stays greyed while the linked next year is missing.
TEST_F(FakturaVindueTest, TheGrossCaptionNamesTheDocumentAndAMissingNextYearGreysOk) {
    for (const auto& [art, tekst] : {std::pair{0, "Fakturabeløb:"}, std::pair{1, "Kreditnotabeløb:"},
                                     std::pair{2, "Fakturabeløb:"}, std::pair{12, "I alt:"}}) {
        TfrmFaktura f(k, art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        EXPECT_EQ(f.lblBruttoT->text(), QString::fromUtf8(tekst)) << art;
        EXPECT_TRUE(f.btnOK->isEnabled());
    }
    // A credit note's caption names the card's side and the next number of the invoice series;
    // a stored one its state, a posted one its own number.
    const auto titel = [this](int art, qint32 id, qint32 nr) {
        TfrmFaktura f(k, art, s.svarer);
        if (id != 0) {
            TFakturaRec r;
            r.Id = id;
            r.Type = quint8(art);
            r.Fakturanr = nr;
            r.Dato = AabentSaet::Start;
            f.AabnBilag(r, false);
        }
        f.initialize();
        return f.windowTitle();
    };
    EXPECT_EQ(titel(1, 0, 0), "Ny kreditnota til debitor nr. 1*");
    EXPECT_EQ(titel(3, 0, 0), "Ny kreditnota fra kreditor nr. 1*");
    EXPECT_EQ(titel(1, 4, 0), QString::fromUtf8("Kreditnota (ikke bogført) nr. 1*"));
    EXPECT_EQ(titel(3, 4, 0), QString::fromUtf8("Kreditnota fra kreditor (ikke bogført) nr. 1*"));
    EXPECT_EQ(titel(1, 4, 9), "Kreditnota nr. 9");
    EXPECT_EQ(titel(3, 4, 9), "Kreditnota fra kreditor nr. 9");
    k.NytAarMangler = true;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    EXPECT_FALSE(f.btnOK->isEnabled());
    // A click on the line information turns it bold and back.
    EXPECT_FALSE(f.lblVareInfo->font().bold());
    QTest::mouseClick(f.lblVareInfo, Qt::LeftButton);
    EXPECT_TRUE(f.lblVareInfo->font().bold());
    QTest::mouseClick(f.lblVareInfo, Qt::LeftButton);
    EXPECT_FALSE(f.lblVareInfo->font().bold());
    f.txtDebKred->setText(QStringLiteral("1"));
    f.HentKort();
    EXPECT_FALSE(f.btnOK->isEnabled()) << "an unlocked card does not make it OK";
}

// The editor's own questions and warnings, each met from the keyboard: a card locked for invoicing
// greys OK until another card is chosen; an empty document without a card is stored only when the
// user says so; an item number typed while barcodes are looked up is found by number after asking;
// a bill naming a missing item warns and leaves its line empty.
TEST_F(FakturaVindueTest, TheEditorsQuestionsAndWarnings) {
    TRegnskab& r = *s.regnskab;
    r.Kort.KortListe.append(fakturaFelter({{0, "3"}, {1, "Spærret ApS"}, {10, "Kunder"}, {19, "100300"}, {21, "1"},
                                           {23, "0,00"}, {25, "0,00"}, {28, "1"}},
                                          AntalKortfelter));
    varer.VareListe.append(vare("S2", "Kasse", "10,00", "5,00", "3", "\"V1,1\",\"X9,2\""));
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.txtDebKred->setFocus();
        skriv(QStringLiteral("3"));
        tast(Qt::Key_Tab);
        ASSERT_EQ(s.svarer.spurgt().size(), 1u);
        EXPECT_EQ(s.svarer.spurgt()[0].tekst, QString::fromUtf8("Debitoren er låst for fakturering."));
        EXPECT_EQ(s.svarer.spurgt()[0].titel, "Advarsel");
        EXPECT_FALSE(f.btnOK->isEnabled());
        f.txtDebKred->setFocus();
        f.txtDebKred->selectAll();
        skriv(QStringLiteral("1"));
        tast(Qt::Key_Tab);
        EXPECT_TRUE(f.btnOK->isEnabled());
        EXPECT_EQ(s.svarer.spurgt().size(), 1u);

        // Barcodes: "V1" is no barcode; Yes looks it up by number and turns the barcode lookup off.
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        tast(Qt::Key_F8, Qt::ControlModifier);
        ASSERT_TRUE(f.Stregkodeopslag());
        s.svarer.nulstil();
        s.svarer.svar(IDYES);
        skriv(QStringLiteral("V1"));
        tast(Qt::Key_Tab);
        ASSERT_EQ(s.svarer.spurgt().size(), 1u);
        EXPECT_EQ(s.svarer.spurgt()[0].tekst,
                  "Kvistborg er sat til at lave vareopslag på varens stregkode, men kunne ikke finde en vare med "
                  "stregkoden \"V1\".\r\rSkal Kvistborg lave opslag på varenummer i stedet for?");
        EXPECT_EQ(s.svarer.spurgt()[0].titel, "Vareopslag");
        EXPECT_EQ(f.isgVarer->Cells(2, 1), "Skrue");
        EXPECT_FALSE(f.Stregkodeopslag());

        // A bill naming an item that is gone.
        tast(Qt::Key_L, Qt::ControlModifier); // "Ny linie"
        ASSERT_EQ(f.isgVarer->Row(), 2);
        s.svarer.nulstil();
        skriv(QStringLiteral("S2"));
        tast(Qt::Key_Tab);
        ASSERT_EQ(s.svarer.spurgt().size(), 1u);
        EXPECT_EQ(s.svarer.spurgt()[0].tekst, QString::fromUtf8("Kvistborg kan ikke finde varenr. X9, som indgår i "
                                                                "styklisten på den valgte vare \"S2 Kasse\"."));
        EXPECT_EQ(s.svarer.spurgt()[0].titel, "Advarsel");
        // V1, then S2 with its V1 and the empty row of X9 (no quantity to print).
        const TLinjeRaekker linjer = RaekkerFraLinjer(f.HentLinjer());
        ASSERT_EQ(linjer.size(), 4) << f.HentLinjer().toStdString();
        EXPECT_EQ(linjer[2].at(0), "V1");
        EXPECT_EQ(linjer[2].at(12), "S2");
        EXPECT_EQ(linjer[3].at(0), "");
        EXPECT_EQ(linjer[3].at(3), "");
    }
    // Nothing chosen and nothing on the lines: asked, naming the card kind; No stores nothing.
    for (const int art : {0, 2}) {
        TfrmFaktura f(k, art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        s.svarer.nulstil();
        s.svarer.svar(IDNO);
        f.btnOK->click();
        ASSERT_EQ(s.svarer.spurgt().size(), 1u);
        EXPECT_EQ(s.svarer.spurgt()[0].tekst,
                  QStringLiteral("Du har ikke valgt et %1nr., og fakturaens bruttobeløb er 0,00. Ønsker du at gemme "
                                 "fakturaen?")
                      .arg(art == 0 ? "debitor" : "kreditor"));
        EXPECT_EQ(s.svarer.spurgt()[0].titel, "Gem faktura");
        EXPECT_TRUE(f.isVisible()) << art << " " << f.result();
        EXPECT_TRUE(r.Salgsbilag.empty() && r.Koebsbilag.empty());
    }
}

// Lines whose total passes the largest amount a document can hold: the totals tell the limit instead
// of failing, and OK tells it again and stores nothing; with a line less the document is stored.
TEST_F(FakturaVindueTest, TotalsAboveTheLargestAmountAreToldAndNotStored) {
    for (const bool linjevis : {true, false}) {
        SCOPED_TRACE(linjevis);
        k.MomsLinjevis = linjevis;
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        s.svarer.nulstil();
        for (int i = 0; i < 2; ++i) {
            skriv(QStringLiteral("V1"));
            for (int c = 0; c < 5; ++c) // to the text, account, quantity, unit, price
                tast(Qt::Key_Tab);
            skriv(QStringLiteral("500000000000000"));
            for (int c = 0; c < 3; ++c) // discount, case, the next line
                tast(Qt::Key_Tab);
        }
        ASSERT_EQ(f.isgVarer->Cells(9, 2), "500.000.000.000.000,00");
        const QString graense = QString::fromUtf8("Der kan ikke udstedes fakturaer på beløb større end "
                                                  "±92.233.720.368.547.758,07.");
        EXPECT_TRUE(s.svarer.beskeder().contains(graense)) << s.svarer.beskeder().join(u'|').toStdString();
        s.svarer.nulstil();
        f.btnOK->click();
        EXPECT_EQ(s.svarer.beskeder(), QStringList{graense});
        ASSERT_FALSE(s.svarer.spurgt().empty());
        EXPECT_EQ(s.svarer.spurgt()[0].titel, "Fejl");
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.btnOK->isEnabled());
        EXPECT_TRUE(s.regnskab->Salgsbilag.empty());

        // One line less fits.
        ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
        s.svarer.svar(IDYES);
        tast(Qt::Key_F4);
        EXPECT_EQ(f.lblBrutto->text(), "625.000.000.000.000,00");
        s.svarer.nulstil();
        f.btnOK->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
        s.regnskab->Salgsbilag.clear();
    }
}
