// The document editor driven with the keyboard on a fresh set: an invoice for a customer with two
// items and a text line, its totals with VAT per rate to the øre, OK with "Bogfør" (ledger, debtor
// record, card balance, stock), the files read back by the independent reader; a credit note for
// it; an offer turned into an order; a purchase order; a bill of materials and its deletion; a
// refused posting that stores nothing.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QDialog>
#include <QTableWidget>
#include <QTabWidget>
#include <QFontMetrics>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/item_lists.h"
#include "common/access_keys.h"
#include "common/cell_shown.h"
#include "common/dialog_svarer.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/orders.h"
#include "documents/forms/bar_label.h"
#include "documents/forms/frm_faktura.h"
#include "exchange/edocument.h"
#include "exchange/einvoice_check.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/userdata.h"
#include "layouts/layout_folders.h"
#include "foundation/controls/impstringgrid.h"
#include "ledger/chart.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/journal_documents.h"
#include "platform/reg_ini.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;
using kvist::test::AabentSaet;

namespace {

QString fakturaFelter(std::initializer_list<std::pair<int, const char*>> f, int antal) {
    QStringList l;
    for (int i = 0; i < antal; ++i)
        l.append(QString());
    for (const auto& [nr, v] : f)
        l[nr] = QString::fromUtf8(v);
    return SkrivKommatekst(l);
}

QString vare(const char* nr, const char* navn, const char* pris, const char* kost, const char* brug = "0",
             const char* stykliste = "") {
    return fakturaFelter({{0, nr}, {1, navn}, {2, "stk."}, {3, pris}, {4, "11100"}, {5, kost}, {6, kost}, {7, "13100"},
                   {15, "10"}, {16, "0"}, {17, "0"}, {24, brug}, {25, stykliste}, {31, "111"}},
                  32);
}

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

class FakturaVindueTest : public ::testing::Test {
protected:
    AabentSaet s;
    VareLister varer;
    TOrdreKontekst ordre;
    std::unique_ptr<TBogfoeringsKontekst> bogf;
    std::unique_ptr<TBilagsbogfoering> bk;
    TFakturaKontekst k;

    void SetUp() override {
        TRegnskab& r = *s.regnskab;
        r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
        r.Kort.KortListe = {
            fakturaFelter({{0, "1"}, {1, "Kunde A/S"}, {2, "Vejen 1"}, {10, "Kunder"}, {19, "100123"}, {21, "1"},
                    {23, "0,00"}, {25, "0,00"}},
                   AntalKortfelter),
            fakturaFelter({{0, "2"}, {1, "Leverandør ApS"}, {11, "Leverandører"}, {20, "200200"}, {22, "1"}, {24, "0,00"},
                    {26, "0,00"}},
                   AntalKortfelter)};
        GemKortfiler(s.mappe, QString(), r.Kort);
        varer.VareListe = {vare("V1", "Skrue", "99,99", "40,00"), vare("V2", "Møtrik", "33,33", "10,00"),
                           vare("S", "Sæt", "0,00", "0,00", "3", "\"V1,2\",\"V2,1\"")};
        ordre.Mappe = s.mappe;
        ordre.Salgsbilag = &r.Salgsbilag;
        ordre.Koebsbilag = &r.Koebsbilag;
        ordre.Tekster = &r.Bilagstekster;
        ordre.Varer = &varer;
        ordre.KortListe = &r.Kort.KortListe;
        ordre.Ini = &r.IniListe;
        ordre.Valutaer = {QStringLiteral("DKK"), QStringLiteral("EUR")};
        ordre.Linjer.Kontoplanen = &r.Kontoplanen;
        ordre.Linjer.Egenskaber = &r.Egenskaber;
        ordre.Linjer.VareListe = &varer.VareListe;
        ordre.Linjer.HentKurs = [](const QString& v) { return v == QLatin1String("EUR") ? 745.5 : 100.0; };
        ordre.Idag = AabentSaet::Start + 73;

        bogf = std::make_unique<TBogfoeringsKontekst>(s.kontekst());
        bogf->SamlekontoForDebKredNr = [&r](quint32 nr) {
            return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr);
        };
        bk = std::make_unique<TBilagsbogfoering>(*bogf, r.Kort, r.IniListe);
        bk->IDag = ordre.Idag;
        bk->HentKurs = ordre.Linjer.HentKurs;
        bk->GemKort = [this] { GemKortfiler(s.mappe, QString(), s.regnskab->Kort); };
        k.Ordre = &ordre;
        k.MomsLinjevis = false;
        k.Bogfoer = [this](TFakturaRec& rec, const QString& l, const QString& m, const QString& kasse, QString& fejl,
                           const std::function<void()>& foerSkrivning) {
            return BogfoerBilag(rec, l, m, kasse, *bk, fejl, foerSkrivning);
        };
    }

    // Types into whatever has the focus, then Enter.
    static void skriv(const QString& tekst) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (!tekst.isEmpty()) QTest::keyClicks(w, tekst);
    }
    static void tast(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, m);
    }
    // Chooses "incl. VAT" from the lines' pop-up by keys, as a user does.
    static void vaelgInklMoms(TfrmFaktura& f) {
        tast(Qt::Key_Menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.popVarer->isVisible(); }));
        for (int i = 0; i < f.popVarer->actions().size() && f.popVarer->activeAction() != f.actInklMoms; ++i)
            QTest::keyClick(f.popVarer, Qt::Key_Down);
        ASSERT_EQ(f.popVarer->activeAction(), f.actInklMoms);
        QTest::keyClick(f.popVarer, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.popVarer->isVisible(); }));
    }
    // One line from the item column: item number (or empty), text (or empty), quantity.
    static void linje(const QString& varenr, const QString& tekst, const QString& antal) {
        skriv(varenr);
        tast(Qt::Key_Return); // to the text
        skriv(tekst);
        tast(Qt::Key_Return); // account
        tast(Qt::Key_Return); // quantity
        skriv(antal);
        for (int i = 0; i < 5; ++i) // unit, price, discount, case, then the next line
            tast(Qt::Key_Return);
    }
    QString vareFelt(int i, int felt) const { return LeesKommatekst(varer.VareListe[i]).at(felt); }

    // Shows the editor and waits until it is on screen.
    static void vis(TfrmFaktura& f) {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    }
    // The cursor into the lines grid, its cell editor open.
    static void tilGitter(TfrmFaktura& f) {
        f.isgVarer->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
    }
    // The editor on screen with the card typed and looked up, the cursor in the lines grid.
    static void aabnMedKort(TfrmFaktura& f, const QString& kortnr = QStringLiteral("1")) {
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.txtDebKred->setText(kortnr);
        f.HentKort();
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    }
};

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
// date and read back; the margin grid's hiding is kept for the next window.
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
        f.isgRykker->item(3, 1)->setText(QStringLiteral("ikke en dato"));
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

// The side grid of a credit note (its margin), a purchase invoice (its payment) and a sales invoice
// shows its four rows, its titles and a large amount whole, without scroll bars.
TEST_F(FakturaVindueTest, TheSideGridShowsItsRowsAndFiguresWhole) {
    for (int art : {1, 2, 0}) {
        SCOPED_TRACE(art);
        TfrmFaktura f(k, art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        QTableWidget* g = f.isgRykker;
        ASSERT_TRUE(g->isVisible());
        QApplication::processEvents();
        const QFontMetrics fm(g->font());
        int hoejde = 0;
        for (int r = 0; r < 4; ++r) {
            hoejde += g->rowHeight(r);
            EXPECT_GE(g->columnWidth(0), fm.horizontalAdvance(g->item(r, 0)->text())) << r;
        }
        EXPECT_GE(g->viewport()->height(), hoejde);
        EXPECT_GE(g->viewport()->width() - g->columnWidth(0), fm.horizontalAdvance(QStringLiteral("-9.999.999,99")));
        EXPECT_FALSE(g->verticalScrollBar()->isVisible());
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    }
}

// A line of a million items: the quantity, the price and the amount stand whole in their cells,
// the quantity's editor shows its first digit with the cursor at its end, and at the largest price
// the side grid's margin stands whole; an item number being typed is not hidden by the button.
TEST_F(FakturaVindueTest, AMillionItemsAndTheirAmountAreShownWhole) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1000000"));
    TImpStringgrid* g = f.isgVarer;
    ASSERT_EQ(g->Cells(4, 1), "1000000");
    ASSERT_EQ(g->Cells(9, 1), "99.990.000,00");
    const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    for (int kolonne : {4, 6, 9}) {
        const QModelIndex i = g->model()->index(0, kolonne - g->FixedCols());
        EXPECT_GE(g->visualRect(i).width(), g->fontMetrics().horizontalAdvance(g->Cells(kolonne, 1)) + 2 * margen)
            << kolonne;
    }
    ASSERT_TRUE(g->FocusCell(4, 1));
    g->ShowEditor();
    TImpGridInplaceEdit* e = g->InplaceEditor();
    ASSERT_NE(e, nullptr);
    e->end(false);
    EXPECT_EQ(e->cursorPositionAt(QPoint(e->textMargins().left() + 3, e->height() / 2)), 0);

    // At the largest price the margin of the line stands whole in the side grid.
    tast(Qt::Key_Escape);
    ASSERT_TRUE(g->FocusCell(6, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->EditorMode(); }));
    tast(Qt::Key_A, Qt::ControlModifier);
    skriv(QStringLiteral("9999999,99"));
    tast(Qt::Key_Return);
    ASSERT_EQ(g->Cells(9, 1), "9.999.999.990.000,00");
    QTableWidget* side = f.isgRykker;
    ASSERT_EQ(side->item(1, 1)->text(), "9.999.959.990.000,00");
    const QFontMetrics fm(side->font());
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return side->viewport()->width() - side->columnWidth(0) > fm.horizontalAdvance(side->item(r, 1)->text());
        })) << side->item(r, 1)->text().toStdString();

    // An item number typed into a new line stays whole beside the cell's button while it is typed.
    ASSERT_TRUE(g->FocusCell(1, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->EditorMode(); }));
    skriv(QStringLiteral("A10000"));
    TImpGridInplaceEdit* nr = g->InplaceEditor();
    ASSERT_NE(nr, nullptr);
    ASSERT_EQ(nr->text(), "A10000");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return nr->cursorPositionAt(QPoint(nr->textMargins().left() + 1, nr->height() / 2)) == 0 &&
               nr->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() <= nr->width() - nr->textMargins().right();
    }));
}

// A purchase invoice's payment id carries its check digit.
TEST_F(FakturaVindueTest, PaymentIdIsChecked) {
    for (const auto& [id, gyldigt] : std::initializer_list<std::pair<const char*, bool>>{
             {"79927398713", true}, {"79927398710", false}, {"0", true}, {"12a", false}, {"", false}})
        EXPECT_EQ(TjekBetalingsId(QString::fromLatin1(id)), gyldigt) << id;
    TfrmFaktura f(k, 2, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    EXPECT_EQ(f.txbRykkerstatus->text(), "Elektronisk betaling");
    EXPECT_EQ(f.isgRykker->item(1, 0)->text(), "Betalings-ID");
    f.isgRykker->setCurrentCell(1, 1);
    f.isgRykker->item(1, 1)->setText(QStringLiteral("79927398710"));
    f.isgRykker->setCurrentCell(2, 1);
    EXPECT_EQ(s.svarer.beskeder(), QStringList{QString::fromUtf8("Det indtastede betalings-ID er ikke gyldigt.")});
    EXPECT_EQ(f.isgRykker->item(1, 1)->text(), "79927398710") << "the text stays";
}

// Keys of the lines grid: F6 repeats the cell above, F3 works out a price expression, F9 in the
// unit column opens the unit list (Down and Enter take an entry); a sale below cost is asked about.
TEST_F(FakturaVindueTest, GridKeysPickListAndSaleBelowCost) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V2"), QString(), QStringLiteral("1"));
    // Row 2: the unit from the row above, then a price typed as an expression.
    ASSERT_TRUE(f.isgVarer->FocusCell(5, 2));
    tast(Qt::Key_F6);
    EXPECT_EQ(f.isgVarer->Cells(5, 2), "stk.");
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
    skriv(QStringLiteral("Fragt"));
    ASSERT_TRUE(f.isgVarer->FocusCell(6, 2));
    skriv(QStringLiteral("100+25"));
    tast(Qt::Key_F3);
    EXPECT_EQ(f.isgVarer->Cells(6, 2), "125,00");
    // The unit list: 61 units, at most 12 rows high.
    ASSERT_TRUE(f.isgVarer->FocusCell(5, 2));
    tast(Qt::Key_F9);
    ASSERT_TRUE(f.lstCelleliste->isVisible());
    EXPECT_EQ(f.lstCelleliste->count(), 61);
    EXPECT_EQ(f.lstCelleliste->currentItem()->text(), "stk.");
    tast(Qt::Key_Down);
    tast(Qt::Key_Return);
    EXPECT_FALSE(f.lstCelleliste->isVisible());
    EXPECT_EQ(f.isgVarer->Cells(5, 2), QString::fromUtf8("sæk"));

    // The item's price below its cost: asked, and No stores nothing.
    ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
    f.isgVarer->setCells(6, 1, QStringLiteral("5,00"));
    f.isgVarer->InplaceEditor()->setText(QStringLiteral("5,00"));
    tast(Qt::Key_Delete); // marks the line changed
    f.isgVarer->setCells(6, 1, QStringLiteral("5,00"));
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 2));
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "5,00");
    s.svarer.nulstil();
    s.svarer.svar(IDYES); // the freight line has no account: go on
    s.svarer.svar(IDNO);
    f.btnOK->click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(s.svarer.beskeder().size(), 2);
    EXPECT_EQ(s.svarer.beskeder()[1],
              QString::fromUtf8("\r\nLinje 1, salg med tab: Købspris 10,00, salgspris 5,00.\r\nØnsker du at fortsætte?"));
    EXPECT_TRUE(s.regnskab->Salgsbilag.empty());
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

// A quantity typed past a stock warning: the warning takes the focus as a message box does, and
// the digits typed after it add to the quantity instead of replacing it.
TEST_F(FakturaVindueTest, DigitsTypedAfterAStockWarningAddToTheQuantity) {
    k.AdvarLager = true;
    struct Boks : ScriptetSvarer {
        QWidget* tilbage = nullptr;

    protected:
        int besked(const QString& tekst, const QString& titel, unsigned flag) override {
            QDialog boks;
            boks.show();
            boks.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&boks));
            boks.close();
            tilbage->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(tilbage));
            return ScriptetSvarer::besked(tekst, titel, flag);
        }
    } svar;
    TfrmFaktura f(k, 0, svar);
    svar.tilbage = &f;
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    skriv(QStringLiteral("V1"));
    for (int i = 0; i < 3; ++i) // text, account, quantity
        tast(Qt::Key_Return);
    ASSERT_EQ(f.isgVarer->Col(), 4);
    skriv(QStringLiteral("120"));
    ASSERT_NE(f.isgVarer->InplaceEditor(), nullptr);
    EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), "120");
    ASSERT_FALSE(svar.beskeder().isEmpty());
    EXPECT_TRUE(svar.beskeder().last().contains(QStringLiteral("Der skal leveres 120"))) << svar.beskeder().join(u'|').toStdString();
    tast(Qt::Key_Return);
    EXPECT_EQ(f.isgVarer->Cells(4, 1), "120");
}

// Look-ups typed in the lines grid: Ctrl+F8 reads the item column as a barcode (a barcode no item
// has offers the item number instead); a quantity above the stock warns as it is typed, once; a
// number in the text column is that standard text; a letter in the account column is the account
// of that shortcut.
TEST_F(FakturaVindueTest, BarcodesStockWarningsStandardTextsAndAccountShortcuts) {
    QStringList v2 = LeesKommatekst(varer.VareListe[1]);
    v2[26] = QStringLiteral("5701234");
    varer.VareListe[1] = SkrivKommatekst(v2);
    Kontoplan& kp = s.regnskab->Kontoplanen;
    for (int i = 0; i < kp.antal(); ++i)
        if (kp.raekke(i).caption == QLatin1String("11100")) {
            const TKontoplanRaekke& r = kp.raekke(i);
            QStringList f(11);
            f[kfNr] = r.caption;
            f[kfNavn] = r.sub[kkNavn];
            f[kfType] = r.sub[kkType];
            f[kfMoms] = r.sub[kkMoms];
            f[kfGenvej] = QStringLiteral("S");
            kp.udfyldKontolinje(f, i);
        }
    k.AdvarLager = true;
    QStringList brugt;
    k.Standardtekster = [] {
        return QList<std::pair<QString, QString>>{{QStringLiteral("Fragt"), QString()},
                                                  {QStringLiteral("Montage"), QString()}};
    };
    k.BrugtStandardtekst = [&](const QString& t) { brugt << t; };

    TfrmFaktura f(k, 0, s.svarer);
    f.txtDebKred->setText(QStringLiteral("1"));
    f.HentKort();
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    tast(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(f.Stregkodeopslag());
    EXPECT_EQ(f.isgVarer->Cells(1, 0), " Varenr.|||");
    skriv(QStringLiteral("5701234"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.isgVarer->Cells(1, 1), "V2");
    EXPECT_EQ(f.isgVarer->Cells(2, 1), QString::fromUtf8("Møtrik"));

    f.isgVarer->setRowCount(4);
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 2));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    skriv(QStringLiteral("V1"));
    tast(Qt::Key_Return);
    ASSERT_EQ(s.svarer.beskeder().size(), 1);
    EXPECT_TRUE(s.svarer.beskeder()[0].contains(QStringLiteral("kunne ikke finde en vare med stregkoden \"V1\"")))
        << s.svarer.beskeder()[0].toStdString();
    EXPECT_FALSE(f.Stregkodeopslag());
    EXPECT_EQ(f.isgVarer->Cells(1, 0), " Varenr.");
    EXPECT_EQ(f.isgVarer->Cells(2, 2), "Skrue");

    // Twelve of the ten in stock: one warning while typing, not again for the same quantity.
    ASSERT_TRUE(f.isgVarer->FocusCell(4, 2));
    s.svarer.nulstil();
    skriv(QStringLiteral("12"));
    tast(Qt::Key_Left);
    ASSERT_EQ(s.svarer.beskeder().size(), 1) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(s.svarer.beskeder()[0].contains(QStringLiteral("beholdningen er 10"))) << s.svarer.beskeder()[0].toStdString();

    ASSERT_TRUE(f.isgVarer->FocusCell(2, 3));
    skriv(QStringLiteral("2"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.isgVarer->Cells(2, 3), "Montage");
    EXPECT_EQ(brugt, QStringList{"Montage"});
    ASSERT_EQ(f.isgVarer->Col(), 3);
    skriv(QStringLiteral("s"));
    EXPECT_EQ(f.isgVarer->Cells(3, 3), "11100");
    EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), "11100");
    skriv(QStringLiteral(" x"));
    EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), "11100") << "a blank and an unknown letter type nothing";
}

// The user-field labels carry the fields' names ("Klik for feltnavn" for one without), a sales
// invoice marks the fields an electronic invoice uses, and a click on a label names the fields.
TEST_F(FakturaVindueTest, UserFieldLabelsShowTheNamesAndAClickNamesThem) {
    QStringList navne = {QString(), QStringLiteral("Rekvisitionsnr."), QStringLiteral("Deres ref."),
                         QStringLiteral("CVR-nr."), QStringLiteral("EAN-lokationsnr."), QStringLiteral("Intern konto")};
    k.Feltnavn = [&](int nr) { return navne.value(nr - 1); };
    int klik = 0;
    k.RedigerFeltnavne = [&](QWidget*) {
        ++klik;
        navne[0] = QStringLiteral("Projekt");
        return true;
    };
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    QStringList tekster;
    for (QLabel* l : f.lblEx)
        tekster << l->text();
    EXPECT_EQ(tekster, (QStringList{"Klik for feltnavn", "Rekvisitionsnr.:*", "Deres ref.:*", "CVR-nr.:*",
                                    "EAN-lokationsnr.:", "Intern konto:"}));
    QTest::mouseClick(f.lblEx[0], Qt::LeftButton);
    EXPECT_EQ(klik, 1);
    EXPECT_EQ(f.lblEx[0]->text(), "Projekt:");
    TfrmFaktura koeb(k, 2, s.svarer);
    EXPECT_EQ(koeb.lblEx[1]->text(), "Rekvisitionsnr.:") << "a purchase has no electronic invoice";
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

// Passing through the card number field of a stored document keeps the document's own address;
// a number typed there fetches the card again.
TEST_F(FakturaVindueTest, LeavingTheCardNumberUntouchedKeepsTheDocumentsAddress) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        f.memAdresse->setPlainText(QStringLiteral("Kunde A/S\nAtt.: Karen Andersen"));
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    TfrmFaktura o(k, 0, s.svarer);
    o.AabnBilag(s.regnskab->Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(o));
    const QString gemt = QStringLiteral("Kunde A/S\nAtt.: Karen Andersen");
    ASSERT_EQ(o.memAdresse->toPlainText(), gemt);
    o.txtDebKred->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.txtDebKred->hasFocus(); }));
    tast(Qt::Key_Tab);
    EXPECT_EQ(o.memAdresse->toPlainText(), gemt);

    o.txtDebKred->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.txtDebKred->hasFocus(); }));
    o.txtDebKred->selectAll();
    skriv(QStringLiteral("1"));
    tast(Qt::Key_Tab);
    EXPECT_FALSE(o.memAdresse->toPlainText().contains(QStringLiteral("Karen")));
    EXPECT_TRUE(o.memAdresse->toPlainText().contains(QStringLiteral("Kunde A/S")));
}

// The card field takes the card's number. A number typed there that is no card's (the customer's
// debtor number, the supplier's creditor number, a number of nobody) and left with Tab changes
// nothing of the header; OK then stores nothing, tells so and names the card the number belongs
// to, and the cursor is back in the field. The card's number typed over it is stored as the card's
// account.
TEST_F(FakturaVindueTest, ANumberOfNoCardIsToldOnOkAndNothingIsStoredWithoutTheCard) {
    struct Tilfaelde {
        int art;
        const char* skrevet;
        const char* kortnr;
        const char* besked; // all of what OK tells
        qint32 konto;       // the account stored once the card's number is typed
    };
    const Tilfaelde tabel[] = {
        {0, "100123", "1",
         "Der findes intet kort nr. 100123, og bilaget er ikke gemt. Feltet \"Debitor\" skal have kortets nummer "
         "(F9 i feltet vælger et kort). Debitornr. 100123 er kort nr. 1, Kunde A/S.",
         100123},
        {2, "200200", "2",
         "Der findes intet kort nr. 200200, og bilaget er ikke gemt. Feltet \"Kreditor\" skal have kortets nummer "
         "(F9 i feltet vælger et kort). Kreditornr. 200200 er kort nr. 2, Leverandør ApS.",
         200200},
        {0, "555", "1",
         "Der findes intet kort nr. 555, og bilaget er ikke gemt. Feltet \"Debitor\" skal have kortets nummer "
         "(F9 i feltet vælger et kort).",
         100123},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.skrevet);
        const QString fil = FakturafilNavn(s.mappe, t.art);
        QFile::remove(fil);
        TFakturaListe& liste = t.art == 2 ? s.regnskab->Koebsbilag : s.regnskab->Salgsbilag;
        liste.clear();
        TfrmFaktura f(k, t.art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.txtDebKred->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtDebKred->hasFocus(); }));
        skriv(QString::fromUtf8(t.skrevet));
        tast(Qt::Key_Tab);
        EXPECT_TRUE(f.memAdresse->toPlainText().isEmpty()) << f.memAdresse->toPlainText().toStdString();
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        if (t.art == 2) f.txtKredFakNr->setText(QStringLiteral("4711"));
        s.svarer.nulstil();
        tast(Qt::Key_O, Qt::AltModifier); // the mnemonic clicks after a short animation
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.svarer.beskeder().isEmpty() || !f.isVisible(); }));
        ASSERT_EQ(s.svarer.beskeder(), QStringList{QString::fromUtf8(t.besked)});
        EXPECT_EQ(s.svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONWARNING));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.txtDebKred->hasFocus());
        EXPECT_TRUE(liste.empty());
        EXPECT_FALSE(QFile::exists(fil));

        // The card's number over it: the card's address, and the card's account stored.
        skriv(QString::fromUtf8(t.kortnr));
        tast(Qt::Key_Tab);
        EXPECT_FALSE(f.memAdresse->toPlainText().isEmpty());
        s.svarer.nulstil();
        tast(Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
        TFakturaListe gemt;
        LaesFakturafil(fil, gemt);
        ASSERT_EQ(gemt.size(), 1U);
        EXPECT_EQ(gemt[0].Konto, t.konto);
    }
}

// The card's fields reach the document's user fields by the settings' card mapping: with the
// defaults "Deres ref." takes the e-mail, "CVR-nr." and "EAN-lokationsnr." the card's user fields 2
// and 3; a mapping changed to "Kontaktperson" takes that field instead. A purchase invoice takes
// the supplier's bank account into its payment grid.
TEST_F(FakturaVindueTest, TheCardsFieldsReachTheUserFieldsByTheSettingsMapping) {
    QStringList kort = KortFelter(s.regnskab->Kort.KortListe[0]);
    kort[6] = QStringLiteral("Karen Andersen");
    kort[8] = QStringLiteral("indkoeb@kunde.dk");
    kort[14] = QStringLiteral("29189889");
    kort[18] = QStringLiteral("5798000000001");
    kort[27] = QStringLiteral("K-7");
    s.regnskab->Kort.KortListe[0] = SkrivKommatekst(kort);
    const auto felter = [&] {
        TfrmFaktura f(k, 0, s.svarer);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.txtDebKred->setFocus();
        skriv(QStringLiteral("1"));
        tast(Qt::Key_Tab);
        QStringList ud;
        for (QLineEdit* e : f.txtEx)
            ud << e->text();
        EXPECT_EQ(f.cmbSprog->currentIndex(), 2);
        return ud;
    };
    // The card's group gives the language too.
    s.regnskab->IniListe.WriteInteger(QStringLiteral("DebGrp\\Kunder"), QStringLiteral("Sprogkode"), 2);
    EXPECT_EQ(felter(), (QStringList{"", "", "indkoeb@kunde.dk", "29189889", "5798000000001", "K-7"}));
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("KarFelt1"), 6);
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("KarFelt3"), 0);
    EXPECT_EQ(felter(), (QStringList{"Karen Andersen", "", "", "29189889", "5798000000001", "K-7"}));

    // One document per card: the mapped fields come from each card, shown as the recipients.
    TfrmFaktura flere(k, 0, s.svarer);
    flere.SaetModtagere({s.regnskab->Kort.KortListe[0], s.regnskab->Kort.KortListe[0]});
    EXPECT_EQ(flere.txtEx[0]->text(), "[2 modtagere]");
    EXPECT_FALSE(flere.txtEx[0]->isEnabled());
    EXPECT_TRUE(flere.txtEx[1]->isEnabled());

    QStringList lev = KortFelter(s.regnskab->Kort.KortListe[1]);
    lev[15] = QStringLiteral("1234 0001234567");
    s.regnskab->Kort.KortListe[1] = SkrivKommatekst(lev);
    TfrmFaktura koeb(k, 2, s.svarer);
    koeb.txtDebKred->setText(QStringLiteral("2"));
    koeb.HentKort();
    EXPECT_EQ(koeb.isgRykker->item(2, 1)->text(), "1234 0001234567");
}

// A discount typed and Tab: the cursor leaves for the case column (the computed columns cannot be
// entered), the line and the totals are computed at once and are what OK stores; Shift+Tab goes
// back to the discount, and the arrow keys step over the same columns.
TEST_F(FakturaVindueTest, TabFromTheDiscountLandsOnTheCaseAndComputesTheLine) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    skriv(QStringLiteral("V1"));
    for (int i = 0; i < 3; ++i) // text, account, quantity
        tast(Qt::Key_Return);
    skriv(QStringLiteral("20"));
    for (int i = 0; i < 3; ++i) // unit, price, discount
        tast(Qt::Key_Return);
    ASSERT_EQ(f.isgVarer->Col(), 7);
    EXPECT_EQ(f.lblNetto->text(), "1.999,80");
    skriv(QStringLiteral("10%"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->Col(), 14);
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "1.799,82");
    EXPECT_EQ(f.lblNetto->text(), "1.799,82");
    EXPECT_EQ(f.lblBrutto->text(), "2.249,78");
    tast(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.isgVarer->Col(), 7);
    tast(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f.isgVarer->Col(), 14);
    tast(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(f.isgVarer->Col(), 7);
    s.svarer.nulstil();
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(f.GemtBilag().Brutto, 224978);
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

// A date typed after a mouse click in the date field: the click selects the part under it, and
// the typed date lands whole; "d" sets today.
TEST_F(FakturaVindueTest, ADateTypedAfterAClickLands) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    auto* tekst = f.dtpDato->findChild<QLineEdit*>();
    ASSERT_NE(tekst, nullptr);
    const int x = tekst->fontMetrics().horizontalAdvance(QStringLiteral("1")) + 2;
    QTest::mouseClick(tekst, Qt::LeftButton, Qt::NoModifier, QPoint(x, tekst->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.dtpDato->hasFocus(); }));
    skriv(QStringLiteral("15-03-2025"));
    EXPECT_EQ(f.dtpDato->date(), QDate(2025, 3, 15));
    skriv(QStringLiteral("d"));
    EXPECT_EQ(f.dtpDato->date(), QDate::currentDate());
    // "g" is yesterday, in the due date too.
    for (QDateEdit* d : {f.dtpDato, f.dtpForfald}) {
        d->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->hasFocus(); }));
        skriv(QStringLiteral("g"));
        EXPECT_EQ(d->date(), QDate::currentDate().addDays(-1)) << d->objectName().toStdString();
    }
}

// The header's pages by their access keys, with fields wide enough for a 13-digit EAN; the line
// information above the grid (account name and the line's margin); the rate of a document in
// euro; a posted document's open amount under "Saldo:".
TEST_F(FakturaVindueTest, HeaderPagesLineInformationRateAndBalance) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(f.pagHoved->tabText(f.pagHoved->currentIndex()), "B&asisoplysninger");
        EXPECT_FALSE(f.lblSaldo->isVisible());
        EXPECT_FALSE(f.lblKurs->isVisible());
        tast(Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(f.pagHoved->tabText(f.pagHoved->currentIndex()), "Bruger&felter");
        EXPECT_TRUE(f.txtEx[4]->isVisible());
        EXPECT_GE(f.txtEx[4]->width(), f.txtEx[4]->fontMetrics().horizontalAdvance(QStringLiteral("5798000000001")));
        tast(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(f.pagHoved->tabText(f.pagHoved->currentIndex()), "Frag&toplysninger");
        EXPECT_TRUE(f.lblVaegt->isVisible());
        tast(Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(f.dtpDato->isVisible());

        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        linje(QString(), QStringLiteral("Fragt"), QString());
        ASSERT_TRUE(f.isgVarer->FocusCell(1, 1));
        EXPECT_EQ(f.lblVareInfo->text(), QString::fromUtf8("Linje 1  -  Kontonavn: Salg af varer, Danmark   Købspris: "
                                                           "40,00   Dækningsbidrag: 59,99   Dækningsgrad: ") +
                                             QLocale().toString(60.0, 'f', 1) + "%");
        ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
        EXPECT_EQ(f.lblVareInfo->text(), "Linje 2  -  Kontonavn: [Ingen konto valgt]");
        // The line information shows whole, at the right end of the bar above the grid.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return f.lblVareInfo->width() >= f.lblVareInfo->fontMetrics().horizontalAdvance(f.lblVareInfo->text());
        }));
        const QRect info(f.lblVareInfo->mapTo(&f, QPoint(0, 0)), f.lblVareInfo->size());
        const QRect gitter(f.isgVarer->mapTo(&f, QPoint(0, 0)), f.isgVarer->size());
        EXPECT_LE(info.bottom(), gitter.top());
        EXPECT_EQ(gitter.right() - info.right(), 4);
        f.btnVisSkjul->click();
        ASSERT_TRUE(f.isgVarer->FocusCell(1, 1));
        EXPECT_EQ(f.lblVareInfo->text(), "Linje 1  -  Kontonavn: Salg af varer, Danmark");

        f.cmbValuta->setCurrentIndex(f.cmbValuta->findText(QStringLiteral("EUR")));
        EXPECT_TRUE(f.lblKurs->isVisible());
        EXPECT_EQ(f.lblKurs->text(), "Kurs: 745,5000");
        f.cmbValuta->setCurrentIndex(f.cmbValuta->findText(QStringLiteral("DKK")));
        EXPECT_FALSE(f.lblKurs->isVisible());

        f.chkBogfoer->setChecked(true);
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    TfrmFaktura o(k, 0, s.svarer);
    o.AabnBilag(s.regnskab->Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(o));
    EXPECT_TRUE(o.lblSaldo->isVisible());
    EXPECT_EQ(o.lblSaldo->text(), "124,99");
    EXPECT_EQ(o.lblSaldo->palette().color(QPalette::WindowText), QColor(128, 0, 0));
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

// The language box offers the label file's languages, in the order of their label sets: the
// program's list, or the user's own label file's.
TEST_F(FakturaVindueTest, TheLanguagesAreTheLabelFilesLanguages) {
    test::LayoutMapper mapper;
    const auto sprog = [this] {
        TfrmFaktura f(k, 0, s.svarer);
        QStringList l;
        for (int i = 0; i < f.cmbSprog->count(); ++i)
            l << f.cmbSprog->itemText(i);
        return l;
    };
    EXPECT_EQ(sprog(), QStringList({"Dansk", "Engelsk", "Tysk", "Fransk", "Spansk"}));
    GemSprogliste(QStringLiteral("Dansk,Engelsk,Færøsk"), QString(), BrugerEtiketFil());
    EXPECT_EQ(sprog(), QStringList({"Dansk", "Engelsk", "Færøsk"}));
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

namespace {

// The user's label file with only these item-column titles.
void skrivVarekolonner(const char* titler) {
    QFile fil(BrugerEtiketFil());
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fil.write(QByteArray("Sprog=Dansk\r\nVarekol_0=") + titler + "\r\n");
}

QStringList titler(const TfrmFaktura& f) {
    QStringList t;
    for (int c = 1; c <= 10; ++c)
        t << f.isgVarer->Cells(c, 0);
    return t;
}

} // namespace

// The grid's titles are the label file's item-column titles; a file with fewer than the grid needs
// is told, the texts editor is offered and what is still missing takes its default. The widths
// come from the settings, and a set without VAT has no VAT column and no VAT total.
TEST_F(FakturaVindueTest, TheGridsTitlesComeFromTheLabelFileAndItsWidthsFromTheSettings) {
    test::LayoutMapper mapper;
    skrivVarekolonner("Nr,Beskrivelse,Finanskonto,Stk,Enh,Stykpris,Afslag,Afgift,Total,Projekt,Lager");
    RegIni().writeInteger(QStringLiteral("Faktura"), QStringLiteral("VareKol5"), 99);
    {
        TfrmFaktura f(k, 0, s.svarer);
        EXPECT_EQ(titler(f), QStringList({" Nr", " Beskrivelse", " Finanskonto", " Stk", " Enh", " Stykpris", " Afslag",
                                          " Afgift", " Total", " Total"}));
        EXPECT_EQ(f.isgVarer->Cells(14, 0), " Sag");
        EXPECT_EQ(f.isgVarer->ColWidths(6), 99);
        const int dpi = std::max(96, f.logicalDpiX());
        EXPECT_EQ(f.isgVarer->ColWidths(2), 170 * dpi / 96);
        EXPECT_EQ(f.isgVarer->ColWidths(14),
                  std::max(32 * dpi / 96, f.isgVarer->fontMetrics().horizontalAdvance(QStringLiteral(" Sag")) + 8));
        EXPECT_GT(f.isgVarer->ColWidths(8), 0) << "the VAT column";
        // A width the user never set shows its title whole, as " Finanskonto" in a field of 45.
        for (int k : {1, 2, 3, 4, 5, 7, 8, 9, 14}) {
            EXPECT_GE(f.isgVarer->ColWidths(k), f.isgVarer->fontMetrics().horizontalAdvance(f.isgVarer->Cells(k, 0)))
                << f.isgVarer->Cells(k, 0).toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(vis(f));
        EXPECT_TRUE(s.svarer.beskeder().isEmpty()) << s.svarer.beskeder().join(u'|').toStdString();
        f.reject();
    }
    // Two titles only: told at showing; the editor names them all.
    skrivVarekolonner("Nr,Beskrivelse");
    int redigeret = 0;
    k.RedigerVarekolonnetitler = [&](QWidget*) {
        ++redigeret;
        skrivVarekolonner("Nr,Beskrivelse,Kto,Stk");
        return true;
    };
    s.svarer.nulstil();
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        ASSERT_EQ(s.svarer.spurgt().size(), 1u);
        EXPECT_EQ(s.svarer.spurgt()[0].tekst,
                  QString::fromUtf8("Der er tilføjet nye kolonner i varelisten. Du skal opdatere dine brugerkolonnetitler."));
        EXPECT_EQ(s.svarer.spurgt()[0].titel, "Information");
        EXPECT_EQ(redigeret, 1);
        EXPECT_EQ(titler(f), QString::fromUtf8(" Nr, Beskrivelse, Kto, Stk, Enhed, Pris, Rabat, Moms, Beløb, Beløb").split(u','));
        f.reject();
    }
    // A set without VAT.
    s.regnskab->Egenskaber.Periode = MomsPeriode::Ingen;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    EXPECT_EQ(f.isgVarer->ColWidths(8), -1);
    EXPECT_FALSE(f.lblMoms->isVisible());
    EXPECT_TRUE(f.lblNetto->isVisible());
}

// The lines grid's pop-up menu by the right mouse button, Shift+F10 and the menu key, in the
// menu's order, and each entry with its key doing its work.
TEST_F(FakturaVindueTest, ThePopUpMenuOffersTheLineCommands) {
    int standardtekster = 0, regnet = 0;
    k.RedigerStandardtekster = [&](QWidget*) { ++standardtekster; };
    QAction lommeregner(QStringLiteral("Lommeregner"));
    QObject::connect(&lommeregner, &QAction::triggered, [&] { ++regnet; });
    k.Lommeregner = &lommeregner;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    linje(QStringLiteral("V2"), QString(), QStringLiteral("1"));

    // A right click on the account of line 2 picks that cell and opens the menu there.
    const QRect celle = f.isgVarer->CellRect(3, 2);
    QContextMenuEvent hoejre(QContextMenuEvent::Mouse, celle.center(), f.isgVarer->viewport()->mapToGlobal(celle.center()));
    QApplication::sendEvent(f.isgVarer->viewport(), &hoejre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.popVarer->isVisible(); }));
    EXPECT_EQ(f.isgVarer->Col(), 3);
    EXPECT_EQ(f.isgVarer->Row(), 2);
    // What the menu shows of each entry: its caption and its key, named after a tab in the caption
    // or else as Qt's Danish translation names the shortcut.
    QStringList menu;
    for (QAction* a : f.popVarer->actions())
        if (a->isVisible())
            menu << (a->isSeparator()                ? QStringLiteral("-")
                     : a->text().contains(u'\t') ? QString(a->text()).replace(u'\t', u'|')
                                                   : a->text() + u'|' + a->shortcut().toString(QKeySequence::NativeText));
    EXPECT_EQ(menu, QString::fromUtf8("Konto...|F9;-;Ny linie|Ctrl+L;Indsæt linie|Insert;Slet linie|F4;Lav opslag på "
                                      "stregkode|Ctrl+F8;Angiv beløb inkl. moms|;Fratræk moms|Ctrl+Skift+M;Rediger "
                                      "standardtekster...|;Lommeregner|")
                        .split(u';'));
    EXPECT_EQ(f.actIndsaetLinie->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(f.actFratraekMoms->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_M));
    // "Indsæt linie" chosen with the mouse: an empty line above line 2.
    QTest::mouseClick(f.popVarer, Qt::LeftButton, Qt::NoModifier, f.popVarer->actionGeometry(f.actIndsaetLinie).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.popVarer->isVisible(); }));
    TLinjeRaekker r = RaekkerFraLinjer(f.HentLinjer());
    ASSERT_EQ(f.isgVarer->RowCount(), 5);
    EXPECT_EQ(f.isgVarer->Cells(1, 2), QString());
    EXPECT_EQ(f.isgVarer->Cells(1, 3), "V2");
    EXPECT_EQ(f.isgVarer->Row(), 2);

    // Shift+F10 and the menu key open it at the current cell; Esc closes it.
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 3));
    tast(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.popVarer->isVisible(); }));
    EXPECT_EQ(f.actVaelg->text(), "Vare...");
    QTest::keyClick(f.popVarer, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.popVarer->isVisible(); }));
    f.isgVarer->setFocus();
    tast(Qt::Key_Menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.popVarer->isVisible(); }));
    QTest::keyClick(f.popVarer, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.popVarer->isVisible(); }));
    f.isgVarer->setFocus();

    // F4 deletes the line after asking; Ctrl+L adds one at the end and goes there.
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    tast(Qt::Key_F4);
    EXPECT_EQ(s.svarer.beskeder(), QStringList{"Slet linje 2?"});
    EXPECT_EQ(f.isgVarer->Cells(1, 2), "V2");
    ASSERT_EQ(f.isgVarer->RowCount(), 4);
    tast(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(f.isgVarer->RowCount(), 5);
    EXPECT_EQ(f.isgVarer->Row(), 4);
    EXPECT_EQ(f.isgVarer->Col(), 1);

    // Shift+Ctrl+M takes the VAT out of the price: 99,99 incl. 25 % is 79,99.
    ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
    tast(Qt::Key_M, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(f.isgVarer->Cells(6, 1), "79,99");
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "79,99");
    EXPECT_EQ(f.lblNetto->text(), "113,32");
    // Without an account it tells what is missing.
    f.isgVarer->setCells(3, 2, QString());
    ASSERT_TRUE(f.isgVarer->FocusCell(6, 2));
    s.svarer.nulstil();
    tast(Qt::Key_M, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(s.svarer.spurgt().size(), 1u);
    EXPECT_EQ(s.svarer.spurgt()[0].tekst,
              QString::fromUtf8("Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan beregnes moms."));
    EXPECT_EQ(s.svarer.spurgt()[0].titel, "Angiv konto");
    EXPECT_EQ(f.isgVarer->Cells(6, 2), "33,33");

    f.popRedigerstandardtekster->trigger();
    EXPECT_EQ(standardtekster, 1);
    ASSERT_TRUE(f.popVarer->actions().contains(&lommeregner));
    lommeregner.trigger();
    EXPECT_EQ(regnet, 1);
}

// F9 picks what the column holds: an account from the chart started on the cell's account, a case,
// and several items at once, each below the lines the one before it brought, the lines below
// moved down, none written over.
TEST_F(FakturaVindueTest, F9PicksAccountsCasesAndSeveralItems) {
    QStringList soegt;
    k.VaelgVarer = [&](const QString& soeg, bool, const QString&, const QString&, QWidget*) {
        soegt << soeg;
        return QStringList{"S", "V2"};
    };
    k.VaelgSag = [](QWidget*) { return QStringLiteral("7"); };
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QString(), QStringLiteral("Fragt"), QString());
    linje(QString(), QStringLiteral("Emballage"), QString());
    ASSERT_TRUE(f.isgVarer->FocusCell(1, 2));
    tast(Qt::Key_Insert);
    ASSERT_EQ(f.isgVarer->Cells(2, 3), "Emballage");
    tast(Qt::Key_F9);
    EXPECT_EQ(soegt, QStringList{""});
    // The set and its two components, then the nut, then the packing moved down.
    QStringList nr;
    for (int r = 1; r < f.isgVarer->RowCount(); ++r)
        nr << f.isgVarer->Cells(1, r) + u'/' + f.isgVarer->Cells(2, r);
    EXPECT_EQ(nr.mid(0, 6), QString::fromUtf8("/Fragt;S/Sæt;V1/Skrue;V2/Møtrik;V2/Møtrik;/Emballage").split(u';'));
    EXPECT_EQ(f.isgVarer->Row(), 5);
    EXPECT_EQ(f.lblNetto->text(), "266,64"); // 2 x 99,99 + 33,33 + 33,33

    // The account column: the chart's picker starts on the line's account; the chosen one is taken.
    ASSERT_TRUE(f.isgVarer->FocusCell(3, 5));
    QStringList start;
    QString valgt;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* konti = qobject_cast<TfrmKonti*>(w);
        if (!konti) return;
        for (const QTreeWidgetItem* i : konti->lwKonti->selectedItems())
            start << i->text(0);
        // Another operating account than the line's.
        for (int i = 0; i < konti->lwKonti->topLevelItemCount() && valgt.isEmpty(); ++i) {
            QTreeWidgetItem* r = konti->lwKonti->topLevelItem(i);
            if (konti->KontoTilladt(r) && r->text(0) != QLatin1String("11100") && !r->text(0).isEmpty()) {
                valgt = r->text(0);
                konti->VaelgKonto(valgt);
            }
        }
        konti->btnOK->click();
    });
    tast(Qt::Key_F9);
    EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmKonti"});
    EXPECT_EQ(start, QStringList{"11100"});
    ASSERT_FALSE(valgt.isEmpty());
    EXPECT_EQ(f.isgVarer->Cells(3, 5), valgt);
    EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), valgt);

    // The window manager gives the editor back its activation after the picker.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(f.isgVarer->FocusCell(14, 5));
    EXPECT_EQ(f.actVaelg->text(), "Sag...");
    tast(Qt::Key_F9);
    EXPECT_EQ(f.isgVarer->Cells(14, 5), "7");
}

// What a column takes from the keyboard: figures where figures belong, one operator in a price.
TEST_F(FakturaVindueTest, EachColumnTakesOnlyItsOwnCharacters) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    struct Tilfaelde {
        int kolonne;
        const char* skrevet;
        const char* celle;
    };
    const Tilfaelde tilfaelde[] = {
        {4, "2x,5 %", "2,5"},        {4, "-3", "-3"},          {6, "1a00+2+5", "100+25"},
        {6, "-10*2", "-10*2"},       {6, "1.250,5k", "1.250,5"}, {7, "1x0%", "10%"},
        {7, "12,5-", "12,5"},        {2, "Fragt 10%", "Fragt 10%"}};
    for (const Tilfaelde& t : tilfaelde) {
        ASSERT_TRUE(f.isgVarer->FocusCell(t.kolonne, 1));
        f.isgVarer->InplaceEditor()->selectAll();
        tast(Qt::Key_Backspace);
        skriv(QString::fromUtf8(t.skrevet));
        EXPECT_EQ(f.isgVarer->InplaceEditor()->text(), QString::fromUtf8(t.celle)) << t.skrevet;
    }
    // Leaving the price works its expression out and shows two decimals; a discount without "%"
    // too, one with "%" stays as typed.
    struct Forladt {
        int kolonne;
        const char* skrevet;
        const char* celle;
    };
    const Forladt forladt[] = {{6, "100+25", "125,00"}, {6, "12,345", "12,35"}, {6, "-12,345", "-12,35"},
                               {6, "1.250,5", "1.250,50"}, {7, "10", "10,00"},  {7, "10%", "10%"}};
    for (const Forladt& t : forladt) {
        ASSERT_TRUE(f.isgVarer->FocusCell(t.kolonne, 1));
        f.isgVarer->InplaceEditor()->selectAll();
        tast(Qt::Key_Backspace);
        skriv(QString::fromUtf8(t.skrevet));
        tast(Qt::Key_Tab);
        EXPECT_EQ(f.isgVarer->Cells(t.kolonne, 1), QString::fromUtf8(t.celle)) << t.skrevet;
    }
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

// Tab at the end of the last line starts a new line at its item column.
TEST_F(FakturaVindueTest, TabAtTheEndOfTheLastLineStartsANewLine) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    skriv(QStringLiteral("V1"));
    for (int i = 0; i < 7; ++i) // text, account, quantity, unit, price, discount, case
        tast(Qt::Key_Tab);
    ASSERT_EQ(f.isgVarer->Col(), 14);
    ASSERT_EQ(f.isgVarer->Row(), 1);
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->RowCount(), 3);
    EXPECT_EQ(f.isgVarer->Row(), 2);
    EXPECT_EQ(f.isgVarer->Col(), 1);
    EXPECT_TRUE(f.isgVarer->hasFocus() || f.isgVarer->isAncestorOf(QApplication::focusWidget()));
    skriv(QStringLiteral("V2"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.isgVarer->Cells(2, 2), QString::fromUtf8("Møtrik"));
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

// With "Vis standardtekster automatisk" a letter in the text column opens the standard texts on the
// one it begins; Down writes the next into the cell, Esc puts back what the cell held. Without the
// setting typing opens nothing.
TEST_F(FakturaVindueTest, StandardTextsOpenAsTheTextIsTypedWhenTheSettingSaysSo) {
    k.Standardtekster = [] {
        return QList<std::pair<QString, QString>>{{QStringLiteral("Fragt"), QString()},
                                                  {QStringLiteral("Montage"), QString()}};
    };
    for (const bool auto_ : {true, false}) {
        k.AutoStdTekster = auto_;
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
        skriv(QStringLiteral("mo"));
        EXPECT_EQ(f.lstCelleliste->isVisible(), auto_);
        EXPECT_EQ(f.isgVarer->Cells(2, 1), "mo");
        if (!auto_) continue;
        EXPECT_EQ(f.lstCelleliste->currentItem()->text(), "Montage");
        tast(Qt::Key_Down);
        EXPECT_EQ(f.isgVarer->Cells(2, 1), "Fragt");
        tast(Qt::Key_Escape);
        EXPECT_FALSE(f.lstCelleliste->isVisible());
        EXPECT_TRUE(f.isVisible()) << "Esc closed the list, not the window";
        EXPECT_EQ(f.isgVarer->Cells(2, 1), "");
    }
}

// The rows grow with a screen above 96 pixels per inch, as the columns do. A program's resolution is
// fixed when it starts, so the case runs once more in a program of its own at 144 pixels per inch.
TEST_F(FakturaVindueTest, TheRowsAndColumnsGrowAboveNinetySixDpi) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    const int dpi = std::max(96, f.logicalDpiY());
    EXPECT_EQ(f.isgVarer->DefaultRowHeight(), 24 * dpi / 96);
    EXPECT_EQ(f.isgVarer->rowHeight(0), 24 * dpi / 96);
    EXPECT_EQ(f.isgVarer->ColWidths(2), 170 * dpi / 96);
    if (qEnvironmentVariableIsSet("KVIST_TEST_DPI")) {
        EXPECT_EQ(f.logicalDpiY(), 144);
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("144"));
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    env.insert(QStringLiteral("KVIST_TEST_DPI"), QStringLiteral("1"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=FakturaVindueTest.TheRowsAndColumnsGrowAboveNinetySixDpi")});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString ud = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << ud.toStdString();
    EXPECT_TRUE(ud.contains(QStringLiteral("[  PASSED  ] 1 test"))) << ud.toStdString();
}

// Esc in a cell of the grid is the window's Annuller, and so is its close button: a new document
// with nothing typed closes unasked; typed lines are asked about first, with the text of the
// program's other unsaved changes, or, where storing would post, a text that says so. Annuller
// keeps the window and its lines, Nej closes storing nothing, Ja stores as OK does; Enter answers
// Annuller. While a pick list or a cell's editor is open, Esc closes only the list or the editor
// (what was typed in it kept), and afterwards is Annuller again.
TEST_F(FakturaVindueTest, EscAndTheCloseButtonAskBeforeTypedLinesAreLost) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        s.svarer.nulstil();
        tast(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_TRUE(s.svarer.beskeder().isEmpty()) << s.svarer.beskeder().join(u'|').toStdString();
    }
    struct Tilfaelde {
        const char* navn;
        bool liste;    // a pick list opened and closed with Esc first
        bool lukknap;  // the window's close button in place of Esc
        bool bogfoer;  // "Bogfør" ticked
        int svar;      // the answer to the question
        bool aaben;    // the window is still open afterwards
        size_t gemte;  // the documents stored
    };
    const Tilfaelde tilfaelde[] = {
        {"Esc, Annuller", false, false, false, IDCANCEL, true, 0},
        {"Esc efter listen, Nej", true, false, false, IDNO, false, 0},
        {"lukkeknap, Annuller", false, true, false, IDCANCEL, true, 0},
        {"lukkeknap, Nej", false, true, false, IDNO, false, 0},
        {"Esc, Ja", false, false, false, IDYES, false, 1},
        {"Esc med Bogfør, Annuller", false, false, true, IDCANCEL, true, 0},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        s.regnskab->Salgsbilag.clear();
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        f.chkBogfoer->setChecked(t.bogfoer);
        linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
        if (t.liste) {
            ASSERT_TRUE(f.isgVarer->FocusCell(5, 1));
            tast(Qt::Key_F9);
            ASSERT_TRUE(f.lstCelleliste->isVisible());
            tast(Qt::Key_Escape);
            EXPECT_FALSE(f.lstCelleliste->isVisible());
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.isgVarer->Cells(5, 1), "stk.");
        }
        // A price typed and not yet left is a typed line too.
        ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
        skriv(QStringLiteral("120"));
        s.svarer.nulstil();
        if (!t.lukknap) {
            // The first Esc closes the cell's editor only.
            ASSERT_TRUE(f.isgVarer->EditorMode());
            tast(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isgVarer->EditorMode(); }));
            QApplication::processEvents();
            EXPECT_TRUE(s.svarer.spurgt().empty()) << s.svarer.beskeder().join(u'|').toStdString();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.isgVarer->Cells(6, 1), "120,00") << "the price typed is taken in";
        }
        const QString linjer = f.HentLinjer();
        s.svarer.svar(t.svar);
        if (t.lukknap)
            f.close();
        else
            tast(Qt::Key_Escape);
        // The button's shortcut clicks it once its press has been drawn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.svarer.spurgt().empty(); }));
        EXPECT_EQ(s.svarer.spurgt().size(), 1u) << s.svarer.beskeder().join(u'|').toStdString();
        const BeskedSpoergsmaal& q = s.svarer.spurgt().front();
        EXPECT_EQ(q.tekst, (t.bogfoer ? QStringLiteral("Ønsker du at gemme ændringerne i %1 og bogføre bilaget?")
                                      : QStringLiteral("Ønsker du at gemme ændringerne i %1?"))
                               .arg(f.windowTitle()));
        EXPECT_EQ(q.flag & MB_TYPEMASK, unsigned(MB_YESNOCANCEL));
        EXPECT_EQ(q.flag & MB_DEFMASK, unsigned(MB_DEFBUTTON3)) << "Enter answers Annuller";
        EXPECT_EQ(f.isVisible(), t.aaben);
        EXPECT_EQ(s.regnskab->Salgsbilag.size(), t.gemte);
        if (t.aaben) {
            EXPECT_EQ(f.HentLinjer(), linjer);
            s.svarer.svar(IDNO);
            f.reject();
        } else {
            EXPECT_EQ(f.result(), t.svar == IDYES ? QDialog::Accepted : QDialog::Rejected);
        }
    }
}

// The unit list (Ctrl+Enter or F9 in the unit column) keeps Up, Down and Enter: Up and Down move
// round it, Enter takes the highlighted unit; what is typed moves the highlight to the first unit
// beginning with it.
TEST_F(FakturaVindueTest, TheUnitListKeepsUpDownAndEnterAndFollowsWhatIsTyped) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    ASSERT_TRUE(f.isgVarer->FocusCell(5, 1));
    tast(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(f.lstCelleliste->isVisible());
    const auto fremhaevet = [&] { return f.lstCelleliste->currentItem() ? f.lstCelleliste->currentItem()->text() : QString(); };
    EXPECT_EQ(fremhaevet(), "batch");
    // Every unit shows whole ("gensidigt definieret" the longest), twelve at a time.
    EXPECT_GE(f.lstCelleliste->viewport()->width(),
              f.lstCelleliste->fontMetrics().horizontalAdvance(QString::fromUtf8("gensidigt definieret")));
    EXPECT_GE(f.lstCelleliste->viewport()->height(), 12 * f.lstCelleliste->sizeHintForRow(0));
    tast(Qt::Key_Up);
    EXPECT_EQ(fremhaevet(), QString::fromUtf8("år"));
    tast(Qt::Key_Down);
    EXPECT_EQ(fremhaevet(), "batch");
    struct Tilfaelde {
        const char* skrevet;
        const char* fremhaevet;
    };
    for (const Tilfaelde& t : {Tilfaelde{"k", "karton"}, Tilfaelde{"g", "kg"}}) {
        skriv(QString::fromUtf8(t.skrevet));
        EXPECT_EQ(fremhaevet(), QString::fromUtf8(t.fremhaevet)) << t.skrevet;
        EXPECT_TRUE(f.lstCelleliste->isVisible());
    }
    tast(Qt::Key_Down);
    EXPECT_EQ(fremhaevet(), "km");
    tast(Qt::Key_Return);
    EXPECT_FALSE(f.lstCelleliste->isVisible());
    EXPECT_EQ(f.isgVarer->Cells(5, 1), "km");
    EXPECT_EQ(f.isgVarer->Col(), 5);
    EXPECT_TRUE(f.isVisible());
    // A key with Ctrl closes the list: Ctrl+Left goes on to the quantity without it.
    tast(Qt::Key_F9);
    ASSERT_TRUE(f.lstCelleliste->isVisible());
    tast(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_FALSE(f.lstCelleliste->isVisible());
    EXPECT_EQ(f.isgVarer->Col(), 4);
    EXPECT_EQ(f.isgVarer->Cells(5, 1), "km");
}

// Down on the last line appends a line and goes to its item column, on an empty last line too;
// the empty lines are not stored.
TEST_F(FakturaVindueTest, DownOnTheLastLineAppendsALine) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
    for (const int raekker : {3, 4}) {
        tast(Qt::Key_Down);
        EXPECT_EQ(f.isgVarer->RowCount(), raekker);
        EXPECT_EQ(f.isgVarer->Row(), raekker - 1);
        EXPECT_EQ(f.isgVarer->Col(), 1);
    }
    tast(Qt::Key_Up);
    EXPECT_EQ(f.isgVarer->Row(), 2);
    EXPECT_EQ(f.isgVarer->RowCount(), 4);
    skriv(QStringLiteral("V2"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.lblNetto->text(), "33,33");
    const TLinjeRaekker r = RaekkerFraLinjer(f.HentLinjer());
    ASSERT_EQ(r.size(), 1) << f.HentLinjer().toStdString();
    EXPECT_EQ(r[0].at(0), "V2");
}

namespace {

// Puts the clipboard's text back as it was.
struct KlipholderVagt {
    QString foer = QGuiApplication::clipboard()->text();
    ~KlipholderVagt() { QGuiApplication::clipboard()->setText(foer); }
};

} // namespace

// Line breaks pasted into a cell do not stay: leaving the cell turns a carriage return into "," and
// a line feed into a blank, in every column that can be entered.
TEST_F(FakturaVindueTest, PastedLineBreaksBecomeOneLine) {
    KlipholderVagt vagt;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    struct Tilfaelde {
        int kolonne;
        const char* klip;
        const char* celle;
    };
    const Tilfaelde tilfaelde[] = {{2, "Levering\r\nfredag", "Levering, fredag"},
                                   {2, "a\nb\nc", "a b c"},
                                   {2, "a\rb", "a,b"},
                                   {5, "stk.\n", "stk. "},
                                   {14, "12\r\n", "12, "}};
    f.isgVarer->setRowCount(int(std::size(tilfaelde)) + 1);
    int r = 1;
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.klip);
        ASSERT_TRUE(f.isgVarer->FocusCell(t.kolonne, r));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(t.klip));
        tast(Qt::Key_V, Qt::ControlModifier);
        tast(Qt::Key_Tab);
        EXPECT_EQ(f.isgVarer->Cells(t.kolonne, r), QString::fromUtf8(t.celle));
        ++r;
    }
}

// Leaving the grid for another control of the window computes the changed line and the totals at
// once and makes the cell one line.
TEST_F(FakturaVindueTest, LeavingTheGridComputesTheChangedLine) {
    KlipholderVagt vagt;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
    EXPECT_EQ(f.lblNetto->text(), "199,98");
    ASSERT_TRUE(f.isgVarer->FocusCell(4, 1));
    skriv(QStringLiteral("3"));
    tast(Qt::Key_N, Qt::AltModifier); // "&Note:"
    ASSERT_TRUE(f.memNote->hasFocus());
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "299,97");
    EXPECT_EQ(f.lblNetto->text(), "299,97");
    EXPECT_EQ(f.lblBrutto->text(), "374,96");

    ASSERT_NO_FATAL_FAILURE(tilGitter(f));
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
    QGuiApplication::clipboard()->setText(QStringLiteral("Fragt\r\nog emballage"));
    tast(Qt::Key_V, Qt::ControlModifier);
    tast(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(f.memNote->hasFocus());
    EXPECT_EQ(f.isgVarer->Cells(2, 2), "Fragt, og emballage");
}

// The figure columns grow until their figures show whole (the VAT column's 45 pixels at 96 dpi would
// cut a VAT of 24.997,50), the amount including VAT too when it is the one shown.
TEST_F(FakturaVindueTest, FiguresInTheGridShowWhole) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1000"));
    ASSERT_EQ(f.isgVarer->Cells(8, 1), "24.997,50");
    ASSERT_EQ(f.isgVarer->Cells(10, 1), "124.987,50");
    const auto hele = [&](int kolonne) {
        return f.isgVarer->ColWidths(kolonne) >=
               f.isgVarer->fontMetrics().horizontalAdvance(f.isgVarer->Cells(kolonne, 1)) + 8;
    };
    for (const int kolonne : {6, 8, 9})
        EXPECT_TRUE(hele(kolonne)) << kolonne << ": " << f.isgVarer->ColWidths(kolonne);
    f.actInklMoms->trigger();
    ASSERT_GT(f.isgVarer->ColWidths(10), 0);
    EXPECT_TRUE(hele(10)) << f.isgVarer->ColWidths(10);
}

// Pasting, cutting and undoing in a figure cell change the line as typing does: the next cell move
// computes it.
TEST_F(FakturaVindueTest, PasteCutAndUndoChangeTheLine) {
    KlipholderVagt vagt;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("2"));
    ASSERT_EQ(f.isgVarer->Cells(9, 1), "199,98");
    const auto tilAntal = [&] {
        ASSERT_TRUE(f.isgVarer->FocusCell(4, 1));
        ASSERT_TRUE(f.isgVarer->InplaceEditor());
        f.isgVarer->InplaceEditor()->selectAll();
    };
    ASSERT_NO_FATAL_FAILURE(tilAntal());
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));
    tast(Qt::Key_V, Qt::ControlModifier);
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "299,97");
    EXPECT_EQ(f.lblNetto->text(), "299,97");

    ASSERT_NO_FATAL_FAILURE(tilAntal());
    tast(Qt::Key_X, Qt::ControlModifier); // an empty quantity is 1
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "99,99");

    // Typed, computed on leaving the grid, then undone in the cell.
    ASSERT_NO_FATAL_FAILURE(tilAntal());
    skriv(QStringLiteral("5"));
    tast(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(f.isgVarer->Cells(9, 1), "499,95");
    tast(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode() && f.isgVarer->InplaceEditor()->hasFocus(); }));
    ASSERT_EQ(f.isgVarer->Col(), 4);
    ASSERT_TRUE(f.isgVarer->InplaceEditor()->isUndoAvailable());
    tast(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(f.isgVarer->InplaceEditor()->text(), "");
    tast(Qt::Key_Tab);
    EXPECT_EQ(f.isgVarer->Cells(9, 1), "99,99");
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


// Each cell move shows the document's margin afresh beside the line's: after a change of currency
// the cost is counted in the new currency at once; a missing rate is not told again on every move
// (the totals tell it).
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


// The delivery address's pop-up menu (Shift+F10) finds it on a card chosen in the card picker:
// "Find adresse..." takes the card's address, "Find leveringsadresse..." its delivery address. The
// document's own card, address and user fields stay.
TEST_F(FakturaVindueTest, TheDeliveryAddressIsFoundOnAnotherCard) {
    const QString lager = fakturaFelter({{0, "7"}, {1, "Lager A/S"}, {2, "Havnen 2"}, {4, "8000"}, {5, "Aarhus C"},
                                         {14, "87654321"}, {17, "\"Port 4\",\"Havnen 2\""}, {21, "1"}},
                                        AntalKortfelter);
    QStringList startet;
    k.VaelgKort = [&](bool kreditor, const QString& start, QWidget*) {
        startet << QStringLiteral("%1:%2").arg(kreditor).arg(start);
        return lager;
    };
    struct Tilfaelde {
        const char* punkt;
        QStringList levAdr;
    };
    const Tilfaelde tilfaelde[] = {{"Find adresse...", KortAdresseblok(KortFelter(lager))},
                                   {"Find leveringsadresse...", {"Port 4", "Havnen 2"}}};
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.punkt);
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        const QString adresse = f.memAdresse->toPlainText();
        const QString ex = f.txtEx[0]->text();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        tast(Qt::Key_G, Qt::AltModifier); // "Leverin&gsadresse:"
        ASSERT_TRUE(f.memLevAdr->hasFocus());
        tast(Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        }));
        QStringList punkter;
        QAction* valgt = nullptr;
        for (QAction* a : menu->actions()) {
            punkter << a->text();
            if (a->text() == QString::fromUtf8(t.punkt)) valgt = a;
        }
        EXPECT_EQ(punkter, QStringList({"Find adresse...", "Find leveringsadresse..."}));
        ASSERT_NE(valgt, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(valgt).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.memLevAdr->toPlainText() == t.levAdr.join(u'\n'); }))
            << f.memLevAdr->toPlainText().toStdString();
        EXPECT_EQ(f.txtDebKred->text(), "1");
        EXPECT_EQ(f.memAdresse->toPlainText(), adresse);
        EXPECT_EQ(f.txtEx[0]->text(), ex);
    }
    EXPECT_EQ(startet, QStringList({"0:1", "0:1"}));
}


// The line information stands on the bar above the grid with its shadow: a copy of its text one
// pixel lower right, beneath it, darker than the bar; a click on either turns both bold and back.
TEST_F(FakturaVindueTest, TheLineInformationHasItsShadow) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
    QLabel* skygge = f.findChild<QLabel*>(QStringLiteral("lblVareInfoSkygge"));
    ASSERT_NE(skygge, nullptr);
    QWidget* bar = f.findChild<QWidget*>(QStringLiteral("txbVarebar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isAncestorOf(f.lblVareInfo));
    EXPECT_TRUE(skygge->isVisible());
    EXPECT_EQ(skygge->text(), f.lblVareInfo->text());
    const auto tekstfelt = [&](QLabel* l) {
        return QRect(l->mapTo(&f, l->contentsRect().topLeft()), l->contentsRect().size());
    };
    EXPECT_EQ(tekstfelt(skygge), tekstfelt(f.lblVareInfo).translated(1, 1));
    const QList<QObject*> lag = skygge->parent()->children();
    EXPECT_LT(lag.indexOf(skygge), lag.indexOf(f.lblVareInfo)); // drawn first, so beneath
    // What the bar shows: the shadow's pixels darker than the bar's, the text's darker still or
    // lighter, never the shadow's colour.
    const QImage billede = bar->grab().toImage();
    const QColor baggrund = billede.pixelColor(2, billede.height() / 2);
    const QColor skyggefarve = skygge->palette().color(QPalette::WindowText);
    EXPECT_LT(skyggefarve.lightness(), baggrund.lightness());
    EXPECT_NE(skyggefarve, f.lblVareInfo->palette().color(QPalette::WindowText));
    for (QLabel* l : {f.lblVareInfo, skygge}) {
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(f.lblVareInfo->font().bold(), l == f.lblVareInfo);
        EXPECT_EQ(skygge->font(), f.lblVareInfo->font());
    }
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
    EXPECT_EQ(skygge->text(), f.lblVareInfo->text());
    // In the narrowest window the information gives way: it stays right of the bar's caption and
    // of the amount column's note, ends in "…" and leaves the window as wide as it was, also when
    // the window is closed.
    f.resize(f.minimumWidth(), f.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.width() == f.minimumWidth(); }));
    const int bredde = f.width();
    f.isgVarer->setFocus();
    ASSERT_NO_FATAL_FAILURE(vaelgInklMoms(f));
    ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
    QLabel* varer = bar->findChild<QLabel*>(QStringLiteral("lblVarer"));
    ASSERT_NE(varer, nullptr);
    const auto vandret = [&](const QWidget* w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return vandret(f.lblMomsInfo).left() > varer->geometry().right() &&
               vandret(f.lblVareInfo).left() > vandret(f.lblMomsInfo).right() &&
               vandret(f.lblVareInfo).right() < bar->width();
    })) << f.width() << " " << vandret(f.lblMomsInfo).right() << " " << vandret(f.lblVareInfo).left();
    EXPECT_EQ(f.lblMomsInfo->text(), QString::fromUtf8("Beløbskolonne inkl. moms"));
    EXPECT_TRUE(f.lblVareInfo->text().startsWith(QString::fromUtf8("Linje 1  -  Kontonavn: Salg af varer, Danmark   Købspris: ")));
    EXPECT_LT(f.lblVareInfo->contentsRect().width(), f.lblVareInfo->fontMetrics().horizontalAdvance(f.lblVareInfo->text()));
    EXPECT_EQ(f.width(), bredde);
    s.svarer.svar(IDNO); // the typed line is let go
    f.btnAnnuller->click();
    EXPECT_EQ(RegIni().readInteger("Faktura", "Width", 0), bredde);
}

// With the amount column including VAT, the bar gives way in the account name and then in the
// amount column's note, never in the line's figures: at the window's first size small and large
// amounts alike show whole, in the information and in its shadow, beside the note; where even
// that leaves too little room the window widens.
TEST_F(FakturaVindueTest, TheBarAboveTheLinesKeepsTheFiguresWhole) {
    const struct {
        const char* antal;
        bool smallest; // the narrowest window, where the figures need more room than there is
    } tilfaelde[] = {{"1", false}, {"10000", false}, {"1000000", true}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.antal) + (t.smallest ? " narrowest" : ""));
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        if (t.smallest) {
            f.resize(f.minimumWidth(), f.height());
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.width() == f.minimumWidth(); }));
        }
        const int foer = f.width();
        ASSERT_FALSE(f.actInklMoms->isChecked());
        ASSERT_NO_FATAL_FAILURE(vaelgInklMoms(f));
        ASSERT_EQ(f.lblMomsInfo->text(), QString::fromUtf8("Beløbskolonne inkl. moms"));
        linje(QStringLiteral("V1"), QString(), QString::fromLatin1(t.antal));
        ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
        const QString tekst = f.lblVareInfo->text();
        const qsizetype tal = tekst.indexOf(QString::fromUtf8("   Købspris: "));
        ASSERT_GT(tal, 0) << tekst.toStdString();
        QWidget* bar = f.findChild<QWidget*>(QStringLiteral("txbVarebar"));
        ASSERT_NE(bar, nullptr);
        const auto vandret = [&](const QWidget* w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); };
        for (const char* navn : {"lblVareInfo", "lblVareInfoSkygge"}) {
            auto* l = dynamic_cast<TBjaelkeEtiket*>(f.findChild<QLabel*>(QString::fromLatin1(navn)));
            ASSERT_NE(l, nullptr) << navn;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const QString vist = l->VistTekst();
                return vist.startsWith(QStringLiteral("Linje 1  -  Kontonavn: ")) && vist.endsWith(tekst.mid(tal)) &&
                       l->fontMetrics().horizontalAdvance(vist) <= l->contentsRect().width();
            })) << navn << ": " << l->VistTekst().toStdString() << " / " << tekst.toStdString();
        }
        EXPECT_LT(vandret(f.lblMomsInfo).right(), vandret(f.lblVareInfo).left());
        EXPECT_LE(vandret(f.lblVareInfo).right(), bar->contentsRect().right());
        if (t.smallest) EXPECT_GT(f.width(), foer);
        else EXPECT_EQ(f.width(), foer);
        f.btnAnnuller->click();
    }
}

// Deleting a line brings the line information to the line now current.
TEST_F(FakturaVindueTest, TheLineInformationFollowsADeletedLine) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    linje(QString(), QStringLiteral("Fragt"), QString());
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
    ASSERT_TRUE(f.lblVareInfo->text().startsWith(QString::fromUtf8("Linje 1  -  Kontonavn: Salg af varer, Danmark")));
    s.svarer.svar(IDYES);
    tast(Qt::Key_F4);
    ASSERT_EQ(f.isgVarer->Cells(2, 1), "Fragt");
    EXPECT_EQ(f.lblVareInfo->text(), "Linje 1  -  Kontonavn: [Ingen konto valgt]");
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

namespace {

// The letter a caption gives its control; none for a caption without one.
QChar adgangstast(const QString& tekst) {
    const qsizetype i = tekst.indexOf(u'&');
    return i >= 0 && i + 1 < tekst.size() ? tekst.at(i + 1).toLower() : QChar();
}

// Each tab of the header's pages whose letter a shown caption (or another tab) takes too.
QStringList fanerMedDelteTaster(const TfrmFaktura& f) {
    QStringList tekster;
    for (const QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy() && l->isVisible()) tekster << l->text();
    for (const QAbstractButton* b : f.findChildren<QAbstractButton*>())
        if (b->isVisible()) tekster << b->text();
    QStringList delte;
    for (int i = 0; i < f.pagHoved->count(); ++i) {
        const QString fane = f.pagHoved->tabText(i);
        const QChar tast = adgangstast(fane);
        for (const QString& t : tekster)
            if (!tast.isNull() && adgangstast(t) == tast) delte << fane + QStringLiteral(" / ") + t;
        tekster << fane;
    }
    return delte;
}

} // namespace

// Each kind of document gives the captions and the header's tabs it shows letters of their own: a
// credit note's offset invoice and the EU sales list no longer share M, nor the creditor's voucher
// number and the freight tab T.
TEST_F(FakturaVindueTest, EachKindOfDocumentGivesItsCaptionsLettersOfTheirOwn) {
    for (int art : {0, 1, 2, 3, 12}) {
        SCOPED_TRACE(art);
        TfrmFaktura f(k, art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f, art == 2 || art == 3 ? QStringLiteral("2") : QStringLiteral("1")));
        const QStringList delte = test::DelteAdgangstaster(f) + fanerMedDelteTaster(f);
        EXPECT_TRUE(delte.isEmpty()) << delte.join(QStringLiteral(" | ")).toStdString();
        f.reject();
    }
}

namespace {

// The settings' widths of the lines grid's columns taken away: the standard widths count.
void glemKolonnebredder() {
    for (int f = 0; f < kLinjefelter; ++f)
        RegIni().deleteValue(QStringLiteral("Faktura"), QStringLiteral("VareKol%1").arg(f));
}

// The grid's model index of a cell (col, row) as the grid counts them, its fixed column and row
// included.
QModelIndex celle(const TfrmFaktura& f, int col, int row) {
    return f.isgVarer->model()->index(row - 1, col - 1);
}

// The first line's cell in that column shows whole once the grid is scrolled to it.
bool helVedRulning(const TfrmFaktura& f, int col) {
    return QTest::qWaitFor([&] {
        f.isgVarer->scrollTo(celle(f, col, 1));
        return test::CelleVist(f.isgVarer, celle(f, col, 1)) == test::Vist::Helt;
    });
}

} // namespace

// A line of 9.876.543,12 widens its price, VAT and amount columns in that document only: closing
// stores the widths the columns were given, so the next document at the standard size shows its
// amounts whole and the case column in view.
TEST_F(FakturaVindueTest, ALargeAmountWidensTheColumnsOfItsOwnDocumentOnly) {
    glemKolonnebredder();
    std::array<int, kLinjefelter> givet{};
    {
        TfrmFaktura f(k, 0, s.svarer);
        f.resize(740, 580);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        for (int i = 0; i < kLinjefelter; ++i)
            givet[i] = f.isgVarer->ColWidths(i + 1);
        ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
        skriv(QStringLiteral("Stor"));
        ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
        skriv(QStringLiteral("11100"));
        ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
        skriv(QStringLiteral("9876543,12"));
        tast(Qt::Key_Return);
        ASSERT_EQ(f.isgVarer->Cells(9, 1), QString::fromUtf8("9.876.543,12"));
        for (int kol : {6, 8, 9}) {
            EXPECT_GT(f.isgVarer->ColWidths(kol), givet[kol - 1]) << kol;
            EXPECT_TRUE(helVedRulning(f, kol)) << kol;
        }
        s.svarer.svar(IDNO); // the typed line is let go
        f.reject();
    }
    for (int i = 0; i < kLinjefelter; ++i)
        if (givet[i] >= 0) EXPECT_EQ(RegIni().readInteger("Faktura", QStringLiteral("VareKol%1").arg(i), -2), givet[i]) << i;
    TfrmFaktura g(k, 0, s.svarer);
    g.resize(740, 580);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(g));
    ASSERT_TRUE(g.isgVarer->FocusCell(3, 1));
    skriv(QStringLiteral("11100"));
    ASSERT_TRUE(g.isgVarer->FocusCell(6, 1));
    skriv(QStringLiteral("37,2"));
    tast(Qt::Key_Return);
    ASSERT_EQ(g.isgVarer->Cells(9, 1), "37,20");
    EXPECT_EQ(test::CelleVist(g.isgVarer, celle(g, 9, 1)), test::Vist::Helt);
    EXPECT_EQ(test::CelleVist(g.isgVarer, celle(g, 14, 1)), test::Vist::Helt) << "the case column in view";
    g.reject();
    glemKolonnebredder();
}

// A case number shows whole in the case column up to the highest a case can have, typed, picked
// or read with a stored document.
TEST_F(FakturaVindueTest, TheHighestCaseNumberShowsWhole) {
    glemKolonnebredder();
    const QString hoejeste = QStringLiteral("4294967293");
    k.VaelgSag = [](QWidget*) { return QStringLiteral("3000000000"); };
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    skriv(QStringLiteral("V1"));
    ASSERT_TRUE(f.isgVarer->FocusCell(14, 1));
    skriv(hoejeste);
    tast(Qt::Key_Return);
    ASSERT_EQ(f.isgVarer->Cells(14, 1), hoejeste);
    EXPECT_TRUE(helVedRulning(f, 14));
    // Picked into a column as its standard width.
    TfrmFaktura p(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(p));
    ASSERT_TRUE(p.isgVarer->FocusCell(14, 1));
    tast(Qt::Key_F9);
    ASSERT_EQ(p.isgVarer->Cells(14, 1), "3000000000");
    EXPECT_TRUE(helVedRulning(p, 14));
    p.reject();
    // Stored and opened again.
    for (int i = 0; i < 4; ++i)
        s.svarer.svar(IDYES);
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    glemKolonnebredder();
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    TfrmFaktura igen(k, 0, s.svarer);
    igen.AabnBilag(s.regnskab->Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(igen));
    ASSERT_EQ(igen.isgVarer->Cells(14, 1), hoejeste);
    EXPECT_TRUE(helVedRulning(igen, 14));
    igen.reject();
    glemKolonnebredder();
}

// A quantity typed past the stock warns as it is typed, and a Tab typed on may reach the warning's
// box before the grid. Closing the warning leaves the line showing that quantity and its amount,
// and the Tab (or Shift+Tab) moves on as it would have without the warning.
TEST_F(FakturaVindueTest, ATabTypedIntoTheStockWarningMovesOnOnceItIsClosed) {
    k.AdvarLager = true;
    struct Boks : ScriptetSvarer {
        QWidget* tilbage = nullptr;
        Qt::Key tast = Qt::Key_unknown;
        Qt::KeyboardModifiers mods;

    protected:
        int besked(const QString& tekst, const QString& titel, unsigned flag) override {
            QDialog boks;
            auto* ok = new QPushButton(QStringLiteral("OK"), &boks);
            new QPushButton(QStringLiteral("Hjælp"), &boks);
            boks.show();
            boks.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&boks));
            ok->setFocus();
            if (tast != Qt::Key_unknown) QTest::keyClick(QApplication::focusWidget(), tast, mods);
            boks.close();
            tilbage->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(tilbage));
            return ScriptetSvarer::besked(tekst, titel, flag);
        }
    };
    const struct {
        Qt::Key tast;
        Qt::KeyboardModifiers mods;
        int kolonne; // where the cursor ends
    } tilfaelde[] = {{Qt::Key_Tab, Qt::NoModifier, 5}, {Qt::Key_Tab, Qt::ShiftModifier, 3},
                     {Qt::Key_Backtab, Qt::ShiftModifier, 3}, {Qt::Key_unknown, Qt::NoModifier, 4}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.kolonne);
        Boks svar;
        svar.tast = t.tast;
        svar.mods = t.mods;
        TfrmFaktura f(k, 0, svar);
        svar.tilbage = &f;
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        skriv(QStringLiteral("V1"));
        for (int i = 0; i < 3; ++i) // text, account, quantity
            tast(Qt::Key_Return);
        ASSERT_EQ(f.isgVarer->Col(), 4);
        ASSERT_EQ(f.isgVarer->Cells(9, 1), "99,99");
        skriv(QStringLiteral("12"));
        ASSERT_EQ(svar.beskeder().size(), 1) << svar.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->Col() == t.kolonne; })) << f.isgVarer->Col();
        EXPECT_EQ(f.isgVarer->Row(), 1);
        EXPECT_EQ(f.isgVarer->Cells(4, 1), "12");
        EXPECT_EQ(f.isgVarer->Cells(9, 1), QString::fromUtf8("1.199,88"));
        EXPECT_EQ(f.lblNetto->text(), QString::fromUtf8("1.199,88"));
        EXPECT_EQ(svar.beskeder().size(), 1) << "warned once";
        f.reject();
    }
}

namespace {

// The first and the last character position a line edit shows: where its text area's left and
// right edges fall in the text (to the nearest position, so the last character shows whole at
// n - 1 or n).
std::pair<int, int> vistITekstfelt(QLineEdit* e) {
    e->repaint();
    const int y = e->height() / 2;
    return {e->cursorPositionAt(QPoint(5, y)), e->cursorPositionAt(QPoint(e->width() - 6, y))};
}

} // namespace

// "E-mail til:" with more addresses than the field holds: the last address is in view while the
// field is left, the start when the user goes there, and leaving the field shows the end again.
TEST_F(FakturaVindueTest, ALongAddressListShowsItsLastAddressWhileTheFieldIsLeft) {
    k.MailBilag = [](const TFakturaRec&, int, const QString&, int) {};
    TfrmFaktura f(k, 0, s.svarer);
    f.resize(740, 580);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    const QString adresser =
        QStringLiteral("bogholderi@kunde-eksempel.dk;indkoeb@kunde-eksempel.dk;direktoer.jensen@kunde-eksempel.dk");
    f.txtEmail->setText(adresser);
    ASSERT_GT(f.txtEmail->fontMetrics().horizontalAdvance(adresser), f.txtEmail->width());
    const int n = int(adresser.size());
    auto [start, slut] = vistITekstfelt(f.txtEmail);
    EXPECT_GT(start, 0);
    EXPECT_GE(slut, n - 1);
    // Clicked at its start and gone to the start of the text: the start shows, then the end is
    // reached with the keys.
    QTest::mouseClick(f.txtEmail, Qt::LeftButton, {}, QPoint(6, f.txtEmail->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtEmail->hasFocus(); }));
    tast(Qt::Key_Home);
    std::tie(start, slut) = vistITekstfelt(f.txtEmail);
    EXPECT_EQ(start, 0);
    EXPECT_LT(slut, n - 1);
    tast(Qt::Key_End);
    std::tie(start, slut) = vistITekstfelt(f.txtEmail);
    EXPECT_GE(slut, n - 1);
    tast(Qt::Key_Home);
    // Left with Tab: the end shows again.
    tast(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.txtEmail->hasFocus(); }));
    std::tie(start, slut) = vistITekstfelt(f.txtEmail);
    EXPECT_GT(start, 0);
    EXPECT_GE(slut, n - 1);
    EXPECT_EQ(f.txtEmail->text(), adresser);
    f.reject();
}
