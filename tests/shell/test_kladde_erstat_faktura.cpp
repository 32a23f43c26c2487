// Find and replace (Ctrl+R) and documents put into a journal line from the invoice column, as a user
// meets them in the real window with the keyboard: the chosen column or every column changes, a
// named search comes back after the dialog and the set were closed, and an inserted invoice fills
// its line, checks, posts and is settled in the bytes of its file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QtEndian>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/document_lists.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_erstat.h"
#include "ledger/forms/frm_fakturaer.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"
#include "shell/kladde_kolonner.h"

using namespace kvist;

namespace {

// A set from the standard chart with a cash sale of 1.000,00 posted, opened at the window's first
// showing, today 30 June 2025, the journal page shown.
class KladdeErstatFakturaTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
        mappe = lavRegnskab(QStringLiteral("Kladdefirma"), {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        aktiver();
        window->VisSide(1, true);
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    void aktiver() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    TImpStringgrid* grid() { return window->KladdeSide()->Grid(); }
    TKladde& kladde() { return window->kladde(); }
    void tast(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : grid()->InplaceEditor(), key, mods);
    }
    void fyld(const std::vector<QStringList>& linjer) {
        while (kladde().AntalLinjer() < static_cast<int>(linjer.size())) kladde().TilfoejTomLinje();
        for (size_t r = 0; r < linjer.size(); ++r)
            for (int c = 0; c < linjer[r].size(); ++c)
                kladde().SaetCelle(c + 1, static_cast<int>(r) + 1, linjer[r][c]);
        kladde().GenopbygLinjeSummer();
        kladde().SaetAendret(false);
    }
    // The bank's change in the reconciliation panel.
    QString bankBevaegelse() {
        auto* liste = window->findChild<QTreeWidget*>(QStringLiteral("lwAfstem"));
        for (int i = 0; liste && i < liste->topLevelItemCount(); ++i)
            if (liste->topLevelItem(i)->text(1) == "Bank, driftskonto") return liste->topLevelItem(i)->text(4);
        return {};
    }
    QByteArray filBytes(const QString& navn) {
        QFile f(mappe + navn);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString mappe;
};

// The dialog as the active window, so its keys and mnemonics work as a user's do.
TfrmErstat* erstatDialog(QWidget* modal) {
    auto* dlg = qobject_cast<TfrmErstat*>(modal);
    if (!dlg) return nullptr;
    // A dialog counts as active with its parent; wait until it is the window the keys go to.
    dlg->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([dlg] { return QApplication::activeWindow() == dlg; }, 5000));
    return dlg;
}

// Keys typed into the focused widget of the active window.
QWidget* fokus() {
    QWidget* w = QApplication::focusWidget();
    return w ? w : QApplication::activeWindow();
}

void skrivI(const QString& tekst) {
    QTest::keyClicks(fokus(), tekst);
}

void tastI(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(fokus(), key, mods);
}

} // namespace

// Ctrl+R: "bank" becomes "Giro" in the text column only (case ignored), saved as a named search;
// opened again the search comes back, and with "Alle" the dates, vouchers and amounts holding "12"
// change too, the reconciliation panel following; after the set was closed and opened again the
// search is still there, and "Slet søgning" takes it out of "erstat.dat".
TEST_F(KladdeErstatFakturaTest, FindAndReplaceWithNamedSearchesFromTheKeys) {
    fyld({{"02-06-2025", "1", "Bankgebyr juni", "17900", "", "12,00", "", "Bank, driftskonto"},
          {"03-06-2025", "2", "BANK rente", "22100", "", "", "12,50", "Bank, driftskonto"},
          {"12-06-2025", "12", "Kontantsalg", "11100", "U25", "", "112,00", "Bank, driftskonto"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bankBevaegelse() == "112,50"; }, 2000)) << bankBevaegelse().toStdString();
    QAction* erstat = handling("actErstat");
    ASSERT_NE(erstat, nullptr);
    EXPECT_EQ(erstat->text(), "Erstat (i kassekladde)...");
    EXPECT_EQ(erstat->shortcut(), QKeySequence("Ctrl+R"));
    EXPECT_TRUE(erstat->isEnabled());
    EXPECT_FALSE(handling("actGem")->isEnabled());

    // A text being typed in a cell is part of the journal the dialog works on.
    ASSERT_TRUE(grid()->FocusCell(Tekst, 3));
    QTest::keyClick(grid()->InplaceEditor(), Qt::Key_End);
    QTest::keyClicks(grid()->InplaceEditor(), " bank");
    ASSERT_EQ(kladde().Celle(Tekst, 3), "Kontantsalg bank");

    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QStringList kolonner;
    {
        test::ModalSvarer dialog([&](QWidget* modal) {
            TfrmErstat* dlg = erstatDialog(modal);
            if (!dlg) return;
            EXPECT_EQ(dlg->windowTitle(), "Erstat i kassekladde");
            for (int i = 0; i < dlg->cmbKolonne->count(); ++i) kolonner << dlg->cmbKolonne->itemText(i);
            EXPECT_EQ(dlg->cmbKolonne->currentText(), "Alle");
            EXPECT_EQ(dlg->cmbSoegning->count(), 1) << "only the empty entry";
            EXPECT_FALSE(dlg->btnErstat->isEnabled());
            EXPECT_FALSE(dlg->btnGem->isEnabled());
            EXPECT_FALSE(dlg->btnSlet->isEnabled());
            tastI(Qt::Key_S, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), dlg->txtFind);
            skrivI("bank");
            EXPECT_TRUE(dlg->btnErstat->isEnabled());
            EXPECT_TRUE(dlg->btnGem->isEnabled());
            tastI(Qt::Key_R, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), dlg->txtErstat);
            skrivI("Giro");
            tastI(Qt::Key_K, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), dlg->cmbKolonne);
            skrivI("Tekst");
            EXPECT_EQ(dlg->cmbKolonne->currentIndex(), Tekst);
            // Enter: "Erstat alle" is the default button.
            tastI(Qt::Key_Return);
            // Saved under a name: Alt+N reaches the searches, Tab the button "Gem søgning".
            tastI(Qt::Key_N, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), dlg->cmbSoegning);
            tastI(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), dlg->btnGem);
            svar.svarIndBoks(QStringLiteral("Bankposter"));
            tastI(Qt::Key_Space);
            EXPECT_EQ(dlg->cmbSoegning->currentText(), "Bankposter");
            EXPECT_TRUE(dlg->btnSlet->isEnabled());
            tastI(Qt::Key_Escape);
        });
        tast(Qt::Key_R, Qt::ControlModifier);
        ASSERT_EQ(dialog.vist, QStringList{"kvist::TfrmErstat"});
    }
    QStringList titler{"Alle"};
    for (int c = 1; c <= 10; ++c) titler << kladde().Celle(c, 0).trimmed();
    EXPECT_EQ(kolonner, titler);
    ASSERT_GE(svar.spurgt().size(), 2u);
    EXPECT_EQ(svar.spurgt()[0].tekst, "Kvistborg erstattede 3 tilfælde af \"bank\".");
    EXPECT_EQ(svar.spurgt()[0].titel, "Erstat");
    EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(svar.spurgt()[1].titel, "Gem søgning");
    EXPECT_EQ(svar.spurgt()[1].tekst, "Angiv navn:");
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Girogebyr juni");
    EXPECT_EQ(kladde().Celle(Tekst, 2), "Giro rente");
    EXPECT_EQ(kladde().Celle(Tekst, 3), "Kontantsalg Giro");
    EXPECT_EQ(kladde().Celle(Afstem, 1), "Bank, driftskonto") << "only the chosen column";
    EXPECT_TRUE(handling("actGem")->isEnabled());
    EXPECT_EQ(filBytes("erstat.dat"), QByteArray("Bankposter=bank,Giro,0,3\r\n"));
    // Leaving the cell keeps the replaced text.
    aktiver();
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(Tekst, 3), "Kontantsalg Giro");

    // Opened again on the search used last; "Alle" and "12" into "34".
    svar.nulstil();
    {
        test::ModalSvarer dialog([&](QWidget* modal) {
            TfrmErstat* dlg = erstatDialog(modal);
            if (!dlg) return;
            EXPECT_EQ(dlg->cmbSoegning->currentText(), "Bankposter");
            EXPECT_EQ(dlg->txtFind->text(), "bank");
            EXPECT_EQ(dlg->txtErstat->text(), "Giro");
            EXPECT_EQ(dlg->cmbKolonne->currentIndex(), Tekst);
            EXPECT_TRUE(dlg->btnSlet->isEnabled());
            tastI(Qt::Key_S, Qt::AltModifier);
            skrivI("12"); // the shortcut selected the old text
            tastI(Qt::Key_R, Qt::AltModifier);
            skrivI("34");
            tastI(Qt::Key_K, Qt::AltModifier);
            tastI(Qt::Key_Home);
            EXPECT_EQ(dlg->cmbKolonne->currentIndex(), 0);
            // A button's key clicks it a moment later, as the button is seen pressed.
            tastI(Qt::Key_E, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !svar.spurgt().empty(); }, 2000));
            // The same name again overwrites the search.
            tastI(Qt::Key_N, Qt::AltModifier);
            tastI(Qt::Key_Tab);
            svar.svarIndBoks(QStringLiteral("Bankposter"));
            tastI(Qt::Key_Space);
            tastI(Qt::Key_Escape);
        });
        tast(Qt::Key_R, Qt::ControlModifier);
        ASSERT_EQ(dialog.vist, QStringList{"kvist::TfrmErstat"});
    }
    ASSERT_GE(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].tekst, "Kvistborg erstattede 5 tilfælde af \"12\".");
    EXPECT_EQ(kladde().Celle(Debet, 1), "34,00");
    EXPECT_EQ(kladde().Celle(Kredit, 2), "34,50");
    EXPECT_EQ(kladde().Celle(Dato, 3), "34-06-2025") << "not checked: the journal check finds it";
    EXPECT_EQ(kladde().Celle(Bilag, 3), "34");
    EXPECT_EQ(kladde().Celle(Kredit, 3), "134,00");
    // The bank: -34,00 + 34,50 + 134,00.
    EXPECT_EQ(bankBevaegelse(), "134,50");
    EXPECT_EQ(filBytes("erstat.dat"), QByteArray("Bankposter=12,34,0,0\r\n"));

    // Nothing found: the user is told, nothing changes.
    svar.nulstil();
    {
        test::ModalSvarer dialog([&](QWidget* modal) {
            TfrmErstat* dlg = erstatDialog(modal);
            if (!dlg) return;
            tastI(Qt::Key_S, Qt::AltModifier);
            skrivI("findes ikke");
            tastI(Qt::Key_Return);
            tastI(Qt::Key_Escape);
        });
        aktiver();
        tast(Qt::Key_R, Qt::ControlModifier);
        ASSERT_EQ(dialog.vist, QStringList{"kvist::TfrmErstat"});
    }
    EXPECT_EQ(svar.beskeder(), QStringList{"Søgningen gav intet resultat"});
    EXPECT_EQ(kladde().Celle(Debet, 1), "34,00");

    // The set closed and opened again: the search is still the one offered.
    svar.nulstil();
    svar.svar(IDNO); // the journal is not saved
    ASSERT_TRUE(window->LukRegnskabIVindue());
    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Kladdefirma"), mappe));
    window->VisSide(1, true);
    aktiver();
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    svar.nulstil();
    {
        test::ModalSvarer dialog([&](QWidget* modal) {
            TfrmErstat* dlg = erstatDialog(modal);
            if (!dlg) return;
            EXPECT_EQ(dlg->cmbSoegning->currentText(), "Bankposter");
            EXPECT_EQ(dlg->txtFind->text(), "12");
            EXPECT_EQ(dlg->txtErstat->text(), "34");
            EXPECT_EQ(dlg->cmbKolonne->currentIndex(), 0);
            // "Slet søgning" after Tab past "Gem søgning"; Yes takes it out.
            tastI(Qt::Key_N, Qt::AltModifier);
            tastI(Qt::Key_Tab);
            tastI(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), dlg->btnSlet);
            svar.svar(IDYES);
            tastI(Qt::Key_Space);
            EXPECT_EQ(dlg->cmbSoegning->count(), 1);
            EXPECT_EQ(dlg->cmbSoegning->currentText(), "");
            tastI(Qt::Key_Escape);
        });
        tast(Qt::Key_R, Qt::ControlModifier);
        ASSERT_EQ(dialog.vist, QStringList{"kvist::TfrmErstat"});
    }
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].tekst, "Ønsker du at slette søgningen Bankposter?");
    EXPECT_EQ(svar.spurgt()[0].titel, "Slet søgning");
    EXPECT_EQ(filBytes("erstat.dat"), QByteArray());
}

namespace {

// Customer 100001 "Hansen ApS" in the group "Kunder", whose collective account is the debtors'
// account 55200 of the standard chart; the set's sales documents are the one given.
void EnKundeMedFaktura(TfrmKvist& window, const QString& mappe, const TFakturaRec& f) {
    SkrivFakturafil(mappe + "fakturaer_s.dat", {f});
    QStringList kort(21);
    kort[0] = "1";
    kort[1] = "\"Hansen ApS\"";
    kort[10] = "Kunder";
    kort[19] = "100001";
    window.regnskab().Kort.KortListe = {kort.join(',')};
    window.regnskab().IniListe.WriteString("DebGrp\\Kunder", "Samlekonto", "55200");
}

TFakturaRec salgsfaktura(qint32 nr, qint64 saldo, double kurs = 100, const QString& valuta = "DKK") {
    TFakturaRec f;
    f.Fakturanr = nr;
    f.Id = 1;
    f.Type = 0;
    f.Dato = EncodeDate(2025, 6, 1);
    f.Brutto = f.Saldo = saldo;
    f.Kurs = kurs;
    f.Valuta = valuta;
    f.Konto = 100001;
    return f;
}

// The open amount of the first document of a file, read from its bytes (offset 44, little-endian).
qint64 saldoIFil(const QByteArray& bytes) {
    if (bytes.size() < TFakturaRec::Stoerrelse) return -1;
    return qFromLittleEndian<qint64>(bytes.constData() + 44);
}

// The invoice column's button (F9 there) shows the unpaid documents; Enter takes the first.
QStringList vaelgFakturaMedF9(TImpStringgrid* grid) {
    QStringList vist;
    test::ModalSvarer picker([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmFakturaer*>(modal);
        if (!dlg) return;
        vist << dlg->windowTitle();
        if (dlg->lwDeb->topLevelItemCount() > 0) vist << dlg->lwDeb->topLevelItem(0)->text(0);
        QTest::keyClick(dlg->lwDeb, Qt::Key_Return);
    });
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_F9);
    return vist;
}

} // namespace

// F9 in the invoice column of an empty line with the bank as reconciliation account: the invoice of
// 1.000,00 fills "Kredit", the debtor collective account and "F17 Hansen ApS"; F8 finds no error,
// posting settles the invoice: its open amount is 0 in the bytes of "fakturaer_s.dat", and only
// that field changed.
TEST_F(KladdeErstatFakturaTest, InvoiceFromTheInvoiceColumnFillsTheLinePostsAndSettles) {
    EnKundeMedFaktura(*window, mappe, salgsfaktura(17, 100000));
    const QByteArray foer = filBytes("fakturaer_s.dat");
    ASSERT_EQ(saldoIFil(foer), 100000);
    fyld({{"30-06-2025", "1", "", "", "", "", "", "Bank, driftskonto"}});
    ASSERT_TRUE(grid()->FocusCell(Faktura, 1));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    EXPECT_EQ(vaelgFakturaMedF9(grid()), QStringList({"Ubetalte fakturaer", "17"}));
    EXPECT_TRUE(svar.spurgt().empty()) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(kladde().Celle(Faktura, 1), "17");
    EXPECT_EQ(kladde().Celle(Kredit, 1), "1.000,00");
    EXPECT_EQ(kladde().Celle(Debet, 1), "");
    EXPECT_EQ(kladde().Celle(Konto, 1), "55200");
    EXPECT_EQ(kladde().Celle(Tekst, 1), "F17 Hansen ApS");
    EXPECT_EQ(grid()->Col(), Faktura);
    EXPECT_EQ(grid()->Row(), 1);
    EXPECT_TRUE(handling("actGem")->isEnabled());
    EXPECT_EQ(bankBevaegelse(), "1.000,00");

    aktiver();
    tast(Qt::Key_F8);
    EXPECT_EQ(svar.beskeder(), QStringList{"Kvistborg fandt ingen fejl i kassekladden."})
        << svar.beskeder().join('|').toStdString();
    svar.nulstil();
    for (int i = 0; i < 6; ++i) svar.svar(IDYES);
    handling("actBogfoer")->trigger();
    ASSERT_TRUE(kladde().KladdeErTom()) << svar.beskeder().join('|').toStdString();
    const QByteArray efter = filBytes("fakturaer_s.dat");
    ASSERT_EQ(efter.size(), TFakturaRec::Stoerrelse);
    EXPECT_EQ(saldoIFil(efter), 0);
    EXPECT_EQ(efter.left(44) + efter.mid(52), foer.left(44) + foer.mid(52));
}

// A euro invoice of 100,00 at 745,50 paid with 740,00: the question about the difference, Yes gives
// the line the whole 745,50 and a line after it on the sales exchange-rate account with 5,50; the
// journal checks and posts, and the invoice is settled in its file.
TEST_F(KladdeErstatFakturaTest, ForeignInvoiceSettlesWithADifferenceLineAndPosts) {
    EnKundeMedFaktura(*window, mappe, salgsfaktura(18, 10000, 745.5, "EUR"));
    fyld({{"30-06-2025", "1", "Indbetaling", "", "", "", "740,00", "Bank, driftskonto"},
          {"30-06-2025", "2", "Kontantsalg", "11100", "U25", "", "125,00", "Bank, driftskonto"}});
    ASSERT_TRUE(grid()->FocusCell(Faktura, 1));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    EXPECT_EQ(vaelgFakturaMedF9(grid()), QStringList({"Ubetalte fakturaer", "18"}));
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].tekst, "Fakturaen er udstedt i valutaen EUR. Ønsker du, at fakturaen skal udlignes, "
                                      "og differencen 5,50 posteres som kursdifference?");
    EXPECT_EQ(svar.spurgt()[0].titel, "Faktura i fremmed valuta");
    EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION));
    ASSERT_EQ(kladde().AntalLinjer(), 3);
    EXPECT_EQ(kladde().Celle(Kredit, 1), "745,50");
    EXPECT_EQ(kladde().Celle(Konto, 1), "55200");
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Indbetaling");
    const QStringList dif = kladde().Celler().rowTexts(2).mid(1, 8);
    EXPECT_EQ(dif, QStringList({"30-06-2025", "1", "Indbetaling", "22500", "", "5,50", "", "Bank, driftskonto"}));
    EXPECT_EQ(kladde().Celle(Tekst, 3), "Kontantsalg");
    EXPECT_EQ(grid()->Row(), 1) << "the cursor returns to the document's line";
    // The bank: 745,50 - 5,50 + 125,00.
    EXPECT_EQ(bankBevaegelse(), "865,00");

    // F8: no errors; a loss on the sales exchange-rate account is only pointed out.
    aktiver();
    svar.nulstil();
    tast(Qt::Key_F8);
    EXPECT_EQ(svar.fortalt().join('|'), "Advarsel:\r\nLinje 2: Der er posteret en udgift på konto 22500, der normalt "
                                        "anvendes til indtægter.")
        << svar.fortalt().join('|').toStdString();
    svar.nulstil();
    for (int i = 0; i < 6; ++i) {
        svar.svar(IDYES);
        svar.svarXL(true);
    }
    handling("actBogfoer")->trigger();
    ASSERT_TRUE(kladde().KladdeErTom()) << svar.fortalt().join('|').toStdString();
    EXPECT_EQ(saldoIFil(filBytes("fakturaer_s.dat")), 0);
}

namespace {

// Answers like the scripted answerer, but the question about an exchange-rate difference fails, as
// a box that cannot be shown would.
class FejlendeSvarer : public ScriptetSvarer {
protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override {
        if (titel == QLatin1String("Faktura i fremmed valuta")) throw KvistError(QStringLiteral("Boksen kunne ikke vises."));
        return ScriptetSvarer::besked(tekst, titel, flag);
    }
};

} // namespace

// An insertion that fails half-way (the number and account already in the line) leaves the journal
// as it was, and the user is told.
TEST_F(KladdeErstatFakturaTest, InsertionFailingHalfWayLeavesTheJournalAsItWas) {
    EnKundeMedFaktura(*window, mappe, salgsfaktura(18, 10000, 745.5, "EUR"));
    fyld({{"30-06-2025", "1", "Indbetaling", "", "", "", "740,00", "Bank, driftskonto"}});
    const QStringList foer = kladde().Celler().rowTexts(1);
    ASSERT_TRUE(grid()->FocusCell(Faktura, 1));
    FejlendeSvarer svar;
    InstalleretSvarer installeret(svar);
    vaelgFakturaMedF9(grid());
    EXPECT_EQ(svar.beskeder(), QStringList{"Boksen kunne ikke vises."});
    EXPECT_EQ(kladde().AntalLinjer(), 1);
    EXPECT_EQ(kladde().Celler().rowTexts(1), foer);
    EXPECT_FALSE(kladde().Aendret());
    EXPECT_EQ(bankBevaegelse(), "740,00");
}

// The VAT-code editor's whole-value replacement: an entry removed in the set's properties and
// answered Yes takes its sales and purchase codes out of the journal's VAT cells that held exactly
// them, and out of no others.
TEST_F(KladdeErstatFakturaTest, VatCodeRemovedInThePropertiesLeavesTheJournalCells) {
    fyld({{"30-06-2025", "1", "Kontantsalg", "11100", "U25", "", "125,00", "Bank, driftskonto"},
          {"30-06-2025", "2", "Varekøb", "13100", "I25", "125,00", "", "Bank, driftskonto"},
          {"30-06-2025", "3", "U25 i teksten", "11100", "u25", "", "10,00", "Bank, driftskonto"}});
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QString fjernet;
    {
        test::ModalSvarer dialog([&](QWidget* modal) {
            auto* lwMoms = modal->findChild<QTreeWidget*>(QStringLiteral("lwMoms"));
            if (!lwMoms) return;
            for (int i = 0; i < lwMoms->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = lwMoms->topLevelItem(i);
                if (item->text(1) != "U25") continue;
                fjernet = item->text(0);
                lwMoms->setCurrentItem(item);
                item->setSelected(true);
            }
            ASSERT_FALSE(fjernet.isEmpty());
            modal->findChild<QPushButton*>(QStringLiteral("btnFjernMoms"))->click();
            svar.svar(IDYES);
            modal->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        handling("actEgenskaber")->trigger();
        ASSERT_EQ(dialog.vist.value(0), "kvist::TfrmE");
    }
    ASSERT_FALSE(svar.spurgt().empty());
    EXPECT_EQ(svar.spurgt()[0].titel, "Momskoder slettet") << svar.fortalt().join('|').toStdString();
    EXPECT_EQ(kladde().Celle(Moms, 1), "");
    EXPECT_EQ(kladde().Celle(Moms, 2), "") << "the entry's purchase code went with it";
    EXPECT_EQ(kladde().Celle(Moms, 3), "u25") << "the whole value, letter case counting";
    EXPECT_EQ(kladde().Celle(Tekst, 3), "U25 i teksten");
    EXPECT_TRUE(kladde().Aendret());
}
