// The document editor driven with the keyboard on a fresh set: an invoice for a customer with two
// items and a text line, its totals with VAT per rate to the øre, OK with "Bogfør" (ledger, debtor
// record, card balance, stock), the files read back by the independent reader; a credit note for
// it; an offer turned into an order; a purchase order; a bill of materials and its deletion; a
// refused posting that stores nothing.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/item_lists.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "ledger/journal_documents.h"
#include "sets/set_files.h"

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
        k.Bogfoer = [this](TFakturaRec& rec, const QString& l, const QString& m, const QString& kasse, QString& fejl) {
            return BogfoerBilag(rec, l, m, kasse, *bk, fejl);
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
};

} // namespace

TEST_F(FakturaVindueTest, AnInvoiceTypedWithTheKeyboardIsPostedAndShowsInLedgerBalanceAndStock) {
    TfrmFaktura f(k, 0, s.svarer);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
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
    EXPECT_EQ(f.lblKoebspris->text(), "110,00");
    EXPECT_EQ(f.lblDaekningsbidrag->text(), "189,97");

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
    kn.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kn));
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
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    EXPECT_EQ(t.windowTitle(), "Nyt tilbud nr. 1*");
    EXPECT_FALSE(t.chkBogfoer->isVisible());
    t.txtDebKred->setText(QStringLiteral("1"));
    t.HentKort();
    t.isgVarer->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.isgVarer->EditorMode(); }));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    t.btnOK->click();
    ASSERT_EQ(t.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(vareFelt(0, 16), "0"); // an offer reserves nothing

    // Opened again and converted: stored as an order, which reserves.
    TfrmFaktura o(k, 12, s.svarer);
    o.AabnBilag(s.regnskab->Salgsbilag[0], false);
    o.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
    EXPECT_EQ(o.windowTitle(), "Tilbud nr. 1");
    o.btnKonverter->click();
    EXPECT_EQ(o.Art(), 0);
    EXPECT_TRUE(o.chkBogfoer->isVisible());
    o.btnOK->click();
    ASSERT_EQ(o.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    EXPECT_EQ(s.regnskab->Salgsbilag[0].Type, 0);
    EXPECT_EQ(vareFelt(0, 16), "1");

    // The order posted: the reservation goes, the stock moves.
    TfrmFaktura fa(k, 0, s.svarer);
    fa.AabnBilag(s.regnskab->Salgsbilag[0], false);
    fa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fa));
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
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.txtDebKred->setText(QStringLiteral("2"));
    ASSERT_TRUE(f.HentKort());
    f.txtKredFakNr->setText(QStringLiteral("4711"));
    f.isgVarer->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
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
}

TEST_F(FakturaVindueTest, ABillOfMaterialsComesAndGoesWithItsLineAndARefusedPostingStoresNothing) {
    TfrmFaktura f(k, 0, s.svarer);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.txtDebKred->setText(QStringLiteral("1"));
    f.HentKort();
    f.isgVarer->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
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
    k.Bogfoer = [](TFakturaRec&, const QString&, const QString&, const QString&, QString& fejl) {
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
