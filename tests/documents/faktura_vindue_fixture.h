#pragma once

// The document editor over a fresh set with a customer (card 1), a supplier (card 2) and three
// items, one of them a bill of the other two; the keys and steps its tests type with.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

#include "cards_items/card_file.h"
#include "cards_items/item_lists.h"
#include "documents/document_posting.h"
#include "documents/orders.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "ledger/engine_fixture.h"
#include "ledger/journal_documents.h"

namespace kvist::test {

class FakturaVindueTest : public ::testing::Test {
protected:
    // A record of antal comma-text fields, the given ones filled.
    static QString fakturaFelter(std::initializer_list<std::pair<int, const char*>> f, int antal) {
        QStringList l;
        for (int i = 0; i < antal; ++i)
            l.append(QString());
        for (const auto& [nr, v] : f)
            l[nr] = QString::fromUtf8(v);
        return SkrivKommatekst(l);
    }

    // An item: number, text, sales price, cost, the usage of its bill and the bill's components.
    static QString vare(const char* nr, const char* navn, const char* pris, const char* kost,
                        const char* brug = "0", const char* stykliste = "") {
        return fakturaFelter({{0, nr}, {1, navn}, {2, "stk."}, {3, pris}, {4, "11100"}, {5, kost}, {6, kost},
                              {7, "13100"}, {15, "10"}, {16, "0"}, {17, "0"}, {24, brug}, {25, stykliste},
                              {31, "111"}},
                             32);
    }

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
            fakturaFelter({{0, "1"}, {1, "Kunde A/S"}, {2, "\"Vejen 1\""}, {10, "Kunder"}, {19, "100123"}, {21, "1"},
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

} // namespace kvist::test
