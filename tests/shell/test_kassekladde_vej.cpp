// The journal page as a new user meets it in the real window: a line typed with the keyboard, F8
// checks the journal, every key a hint names does what the hint says, a date or an amount the
// journal cannot take is refused where it was typed, the simulated posting and the chart page's
// account card, and journal settings changed in "Indstillinger" change the open journal at OK.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "platform/reg_ini.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/error_panel.h"
#include "ledger/debkred_postings.h"
#include "ledger/forms/frm_fakturaer.h"
#include "ledger/forms/frm_kladde.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/forms/frm_poster.h"
#include "ledger/posting_count.h"
#include "ledger/standard_texts.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"
#include "shell/kladde_kolonner.h"
#include "shell/kassekladde_fixture.h"

using namespace kvist;
using kvist::test::KassekladdeVejTest;

namespace {

// The keys a hint names: "Vis liste: F9." gives F9; "+/- mindsker/øger." gives "+/-".
QSet<QString> nøgler(const QString& hint) {
    QSet<QString> keys;
    static const QRegularExpression tast(QStringLiteral(":\\s*((?:[A-Z][a-z]*\\+)*[A-Z0-9]+)\\."));
    for (auto m = tast.globalMatch(hint); m.hasNext();)
        keys.insert(m.next().captured(1));
    if (hint.contains(QStringLiteral("+/-"))) keys.insert(QStringLiteral("+/-"));
    return keys;
}

} // namespace

// A new user types a line with the keys, picks the reconciliation account with F9, checks with F8,
// and finds a wrong line listed by the next F8.
TEST_F(KassekladdeVejTest, TypeALinePickAndCheckWithTheKeys) {
    EXPECT_EQ(kladde().Celle(Dato, 1), "30-06-2025") << "the first line of a new set is dated";
    // The columns show a whole date, the largest amount and voucher number and the reconciliation
    // title in the window's fonts.
    const QFontMetrics fm = grid()->fontMetrics();
    for (const auto& [col, tekst] : {std::pair{Dato, "30-06-2025"}, std::pair{Bilag, "99999"},
                                     std::pair{Debet, "-9.999.999,99"}, std::pair{Kredit, "-9.999.999,99"}})
        EXPECT_GT(grid()->ColWidths(col), fm.horizontalAdvance(QString::fromLatin1(tekst))) << col;
    EXPECT_GT(grid()->ColWidths(Afstem),
              grid()->horizontalHeader()->fontMetrics().horizontalAdvance(" Afstemningskonto"));
    ASSERT_TRUE(grid()->FocusCell(Dato, 1));
    skriv("2");
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(Dato, 1), "02-06-2025");
    tast(Qt::Key_Tab);
    skriv("Kontantsalg");
    tast(Qt::Key_Tab);
    skriv("11100");
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(Moms, 1), "U25");
    tast(Qt::Key_Tab);
    tast(Qt::Key_Tab);
    skriv("125");
    tast(Qt::Key_Tab);
    ASSERT_EQ(grid()->Col(), Afstem);

    // F9: the reconciliation accounts, each on its own row, none behind a scroll bar.
    tast(Qt::Key_F9);
    QListWidget* liste = grid()->InplaceEditor()->PickListBox();
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->isVisible());
    ASSERT_GE(liste->count(), 2);
    ASSERT_LE(liste->count(), 12);
    EXPECT_GE(liste->viewport()->height(), liste->count() * liste->sizeHintForRow(0));
    EXPECT_FALSE(liste->verticalScrollBar()->isVisible());
    // The list opens on its first (empty) entry; Down goes to the first account and Up back.
    EXPECT_EQ(liste->currentRow(), 0);
    tast(Qt::Key_Down);
    EXPECT_EQ(liste->currentRow(), 1);
    tast(Qt::Key_Up);
    EXPECT_EQ(liste->currentRow(), 0);
    skriv("Bank");
    tast(Qt::Key_Return);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(kladde().Celle(Afstem, 1), "Bank, driftskonto");
    EXPECT_EQ(kladde().Celle(Kredit, 1), "125,00");

    // F8: the journal is checked and found in order.
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_F8);
        EXPECT_EQ(svar.beskeder(), QStringList{"Kvistborg fandt ingen fejl i kassekladden."});
    }
    EXPECT_TRUE(form()->FejlPanel()->isHidden());

    // A second line on an account the chart does not have: F8 lists it under the grid.
    tast(Qt::Key_Down);
    ASSERT_EQ(grid()->Row(), 2);
    EXPECT_EQ(kladde().Celle(Dato, 2), "02-06-2025") << "a new line takes the date above";
    ASSERT_TRUE(grid()->FocusCell(Konto, 2));
    skriv("99");
    tast(Qt::Key_Tab);
    tast(Qt::Key_Tab);
    skriv("10");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_F8);
    }
    EXPECT_FALSE(form()->FejlPanel()->isHidden());
    EXPECT_TRUE(form()->FejlPanel()->Fejl().join('\n').contains("inje 2")) << form()->FejlPanel()->Fejl().join('\n').toStdString();
}

// Every key a hint names works: F9 opens the calendar, the account picker or the list; F2 edits
// the text as it stands; + and - step the date and voucher; on the chart page F4 deletes and F5
// brings the balances up to date. No hint names a key that does nothing yet.
TEST_F(KassekladdeVejTest, EveryHintedKeyDoesWhatItsHintSays) {
    QSet<QString> navngivet;
    for (int col = Dato; col <= 10; ++col) {
        ASSERT_TRUE(grid()->FocusCell(col, 1));
        if (grid()->Col() != col) continue; // a column the cursor skips
        navngivet += nøgler(hint());
    }
    window->VisSide(2, true);
    navngivet += nøgler(hint());
    // The invoice searches Ctrl+Alt+F and Ctrl+T are driven by the tests of finding invoices below.
    EXPECT_EQ(navngivet, (QSet<QString>{"F2", "F9", "+/-", "F4", "F5", "F6", "Ctrl+M", "Ctrl+Alt+F", "Ctrl+T",
                                        "Ctrl+N", "Alt+F5"}));
    window->VisSide(1, true);

    // Date: "+/- mindsker/øger.", "Kalender: F9.", and the calendar's own hint while it is open.
    kladde().SaetCelle(Dato, 1, "10-06-2025");
    ASSERT_TRUE(grid()->FocusCell(Dato, 1));
    tast(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(kladde().Celle(Dato, 1), "11-06-2025");
    tast(Qt::Key_Minus, Qt::KeypadModifier);
    tast(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(kladde().Celle(Dato, 1), "09-06-2025");
    tast(Qt::Key_F9);
    ASSERT_TRUE(form()->KalenderVist());
    EXPECT_EQ(form()->Kalender()->selectedDate(), QDate(2025, 6, 9));
    EXPECT_TRUE(hint().startsWith("Dag frem: +. Dag tilbage: -.")) << hint().toStdString();
    tast(Qt::Key_Plus);
    tast(Qt::Key_Return);
    EXPECT_FALSE(form()->KalenderVist());
    EXPECT_EQ(kladde().Celle(Dato, 1), "10-06-2025");
    EXPECT_TRUE(hint().startsWith("Angiv dag")) << hint().toStdString();

    // Voucher: "+/- mindsker/øger.".
    kladde().SaetCelle(Bilag, 1, "7");
    ASSERT_TRUE(grid()->FocusCell(Bilag, 1));
    tast(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(kladde().Celle(Bilag, 1), "8");

    // Text: "Rediger: F2." keeps the text and types on at its end.
    kladde().SaetCelle(Tekst, 1, "Husleje");
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    tast(Qt::Key_F2);
    skriv(" juni");
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Husleje juni");

    // Account: "Vis liste: F9." opens the account picker; its choice fills account and VAT code.
    ASSERT_TRUE(grid()->FocusCell(Konto, 1));
    EXPECT_TRUE(hint().contains("Vis liste: F9.")) << hint().toStdString();
    {
        test::ModalSvarer picker([](QWidget* modal) {
            auto* konti = modal->findChild<QTreeWidget*>(QStringLiteral("lwKonti"));
            ASSERT_NE(konti, nullptr);
            const auto fundet = konti->findItems(QStringLiteral("11100"), Qt::MatchExactly, 0);
            ASSERT_EQ(fundet.size(), 1);
            konti->setCurrentItem(fundet.first());
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("OK")) b->click();
        });
        tast(Qt::Key_F9);
        EXPECT_EQ(picker.vist, QStringList{"kvist::TfrmKonti"});
    }
    EXPECT_EQ(kladde().Celle(Konto, 1), "11100");
    EXPECT_EQ(kladde().Celle(Moms, 1), "U25");

    // F6 ("Gentag felt") copies the field above into a new line; "Tillæg moms: Ctrl+M." adds the
    // line's VAT to its amount, and the amount stays when the cell is left.
    QApplication::setActiveWindow(window.get());
    grid()->setFocus();
    tast(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(kladde().AntalLinjer(), 2);
    EXPECT_EQ(grid()->Row(), 2);
    ASSERT_TRUE(grid()->FocusCell(Tekst, 2));
    tast(Qt::Key_F6);
    EXPECT_EQ(kladde().Celle(Tekst, 2), "Husleje juni");
    ASSERT_TRUE(grid()->FocusCell(Konto, 2));
    tast(Qt::Key_F6);
    EXPECT_EQ(kladde().Celle(Konto, 2), "11100");
    EXPECT_EQ(kladde().Celle(Moms, 2), "U25");
    kladde().SaetCelle(Debet, 2, "100,00");
    ASSERT_TRUE(grid()->FocusCell(Debet, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actTillaegMoms")->isEnabled(); }, 2000));
    tast(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(kladde().Celle(Debet, 2), "125,00");
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(Debet, 2), "125,00");

    // Chart page: "Slet konto: F4." asks about the selected account; "Opdater kontisaldi: F5." puts
    // the balances back into the chart file.
    window->VisSide(2, true);
    auto* kontoliste = window->findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(kontoliste, nullptr);
    int raekke = -1;
    for (int i = 0; i < window->kontoplan().antal(); ++i)
        if (window->kontoplan().raekke(i).caption == "58000") raekke = i;
    ASSERT_GE(raekke, 0);
    // Back from the picker the window is the active one again, the list focused.
    QApplication::setActiveWindow(window.get());
    kontoliste->setFocus();
    kontoliste->vaelgRaekke(raekke);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actSlet")->isEnabled(); }, 2000));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        QTest::keyClick(kontoliste, Qt::Key_F4);
        ASSERT_EQ(svar.beskeder().size(), 1);
        EXPECT_TRUE(svar.beskeder()[0].contains("58000")) << svar.beskeder()[0].toStdString();
    }
    QFile fil(mappe + "kontoplan.dat");
    ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
    const QByteArray medSaldi = fil.readAll();
    fil.close();
    ASSERT_TRUE(medSaldi.contains("\"1.000,00\""));
    QByteArray udenSaldi = medSaldi;
    udenSaldi.replace("\"1.000,00\"", "\"0,00\"").replace("\"-1.000,00\"", "\"0,00\"");
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    fil.write(udenSaldi);
    fil.close();
    QTest::keyClick(kontoliste, Qt::Key_F5);
    ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
    EXPECT_EQ(fil.readAll(), medSaldi);

    // "Vis kontokort: Alt+F5." shows the selected account's card; "Ny konto: Ctrl+N." the dialog
    // of a new account.
    QApplication::setActiveWindow(window.get());
    kontoliste->setFocus();
    kontoliste->vaelgRaekke(raekke);
    QTest::keyClick(kontoliste, Qt::Key_F5, Qt::AltModifier);
    TfrmKontokort* kort = TfrmKontokort::Vindue(window.get());
    EXPECT_TRUE(kort->isVisible());
    EXPECT_EQ(kort->Konto(), 58000);
    kort->hide();
    QApplication::setActiveWindow(window.get());
    kontoliste->setFocus();
    {
        test::ModalSvarer dialog([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        QTest::keyClick(kontoliste, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(dialog.vist, QStringList{"kvist::TfrmKonto"});
    }
}

// Journal settings changed in "Indstillinger" change the open journal as soon as OK is pressed:
// skipped invoice and case columns, the reconciliation account not repeated, another posting mode.
TEST_F(KassekladdeVejTest, SettingsChangeTheOpenJournalAtOk) {
    kladde().SaetCelle(Afstem, 1, "Bank, driftskonto");
    kladde().SaetCelle(Kredit, 1, "100,00");
    kladde().SaetCelle(Konto, 1, "11100");
    ASSERT_TRUE(grid()->FocusCell(Afstem, 1));
    tast(Qt::Key_Tab);
    ASSERT_EQ(grid()->Col(), KladdeKolFaktura) << "before: the invoice column is entered";

    test::ModalSvarer indstillinger([](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmIndstil*>(modal);
        ASSERT_NE(dlg, nullptr);
        dlg->findChild<QCheckBox*>(QStringLiteral("chkFakturaKol"))->setChecked(true);
        dlg->findChild<QCheckBox*>(QStringLiteral("chkSagKol"))->setChecked(true);
        dlg->findChild<QCheckBox*>(QStringLiteral("chkGentagAfstem"))->setChecked(false);
        dlg->findChild<QRadioButton*>(QStringLiteral("optDrift"))->setChecked(true);
        dlg->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    handling("actIndstillinger")->trigger();
    ASSERT_EQ(indstillinger.vist, QStringList{"kvist::TfrmIndstil"});

    // One amount column now: the credit became a negative amount, the line kept its accounts.
    EXPECT_EQ(kladde().Bogfoeringsmaade(), optDrift);
    EXPECT_EQ(grid()->ColWidths(Kredit), -1);
    EXPECT_EQ(kladde().Celle(Debet, 1), "-100,00");
    EXPECT_EQ(kladde().Celle(Afstem, 1), "Bank, driftskonto");
    // Tab from the reconciliation account skips invoice and case and starts a line without it.
    ASSERT_TRUE(grid()->FocusCell(Afstem, 1));
    tast(Qt::Key_Tab);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), Dato);
    EXPECT_EQ(kladde().Celle(Afstem, 2), "");
}

// Lines added (Ctrl+L), inserted (Insert) and deleted (F4) with the keys: the errors under the grid
// keep pointing at their lines.
TEST_F(KassekladdeVejTest, ErrorsFollowTheirLinesAsLinesComeAndGo) {
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    for (int i = 0; i < 4; ++i) tast(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(kladde().AntalLinjer(), 5);
    for (int r = 1; r <= 5; ++r) {
        kladde().SaetCelle(Dato, r, "02-06-2025");
        kladde().SaetCelle(Bilag, r, QString::number(r));
        kladde().SaetCelle(Tekst, r, QStringLiteral("Linje nr. %1").arg(r));
        kladde().SaetCelle(Konto, r, r == 2 || r == 4 ? "99" : "11100");
        kladde().SaetCelle(Kredit, r, "100,00");
        kladde().SaetCelle(Afstem, r, "Bank, driftskonto");
    }
    kladde().GenopbygLinjeSummer();
    const auto fejl = [&] { return form()->FejlPanel()->Fejl().join('\n'); };
    const QRegularExpression linje2(QStringLiteral("inje 2(?!\\d)")), linje3(QStringLiteral("inje 3(?!\\d)")),
        linje4(QStringLiteral("inje 4(?!\\d)")), linje5(QStringLiteral("inje 5(?!\\d)"));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_F8);
    }
    ASSERT_TRUE(fejl().contains(linje2)) << fejl().toStdString();
    ASSERT_TRUE(fejl().contains(linje4)) << fejl().toStdString();

    // F4 on line 2, answered Yes: its errors go, those of line 4 now name line 3.
    ASSERT_TRUE(grid()->FocusCell(Tekst, 2));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        tast(Qt::Key_F4);
        EXPECT_EQ(svar.beskeder(), QStringList{"Slet linje 2 i kassekladden?"});
    }
    ASSERT_EQ(kladde().AntalLinjer(), 4);
    EXPECT_EQ(kladde().Celle(Tekst, 2), "Linje nr. 3");
    EXPECT_TRUE(fejl().contains(linje3)) << fejl().toStdString();
    EXPECT_FALSE(fejl().contains(linje2)) << fejl().toStdString();
    EXPECT_FALSE(fejl().contains(linje4)) << fejl().toStdString();

    // Insert above line 2: the new line has the date and voucher of the line it pushed down, and
    // the error moves to line 4 with its line.
    tast(Qt::Key_Insert);
    ASSERT_EQ(kladde().AntalLinjer(), 5);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(kladde().Celle(Tekst, 2), "");
    EXPECT_EQ(kladde().Celle(Bilag, 2), "3");
    EXPECT_EQ(kladde().Celle(Dato, 2), "02-06-2025");
    EXPECT_EQ(kladde().Celle(Tekst, 4), "Linje nr. 4");
    EXPECT_TRUE(fejl().contains(linje4)) << fejl().toStdString();
    EXPECT_FALSE(fejl().contains(linje3)) << fejl().toStdString();

    // Ctrl+Shift+F4 empties the journal after asking; the errors go with their lines.
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        tast(Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(svar.beskeder(), QStringList{"Slet alle linjer i kassekladden?"});
    }
    EXPECT_EQ(kladde().AntalLinjer(), 1);
    EXPECT_EQ(kladde().Celle(Tekst, 1), "");
    EXPECT_FALSE(fejl().contains(linje5)) << fejl().toStdString();
}

// The reconciliation accounts above the grid: the bank's balance, and its change and new balance
// following an amount while it is typed.
TEST_F(KassekladdeVejTest, ReconciliationPanelFollowsTheTyping) {
    auto* liste = window->findChild<QTreeWidget*>(QStringLiteral("lwAfstem"));
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->isVisible());
    // The bank's row, found afresh: the rows are rebuilt when the balances change.
    const auto bank = [&]() -> QTreeWidgetItem* {
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            if (liste->topLevelItem(i)->text(1) == "Bank, driftskonto") return liste->topLevelItem(i);
        static QTreeWidgetItem ingen;
        return &ingen;
    };
    ASSERT_EQ(bank()->text(1), "Bank, driftskonto");
    EXPECT_EQ(bank()->text(2), "58000");
    EXPECT_EQ(bank()->text(3), "1.000,00");
    EXPECT_EQ(bank()->text(4), "0,00");
    EXPECT_EQ(bank()->text(5), "1.000,00");

    kladde().SaetCelle(Konto, 1, "11100");
    kladde().SaetCelle(Moms, 1, "U25");
    kladde().SaetCelle(Afstem, 1, "Bank, driftskonto");
    kladde().GenopbygLinjeSummer();
    ASSERT_TRUE(grid()->FocusCell(Kredit, 1));
    skriv("12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bank()->text(4) == "12,00"; }, 2000)) << bank()->text(4).toStdString();
    skriv("5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bank()->text(4) == "125,00"; }, 2000)) << bank()->text(4).toStdString();
    EXPECT_EQ(bank()->text(5), "1.125,00");
    tast(Qt::Key_Tab);
    EXPECT_EQ(bank()->text(4), "125,00");

    // Posted: the change becomes the bank's balance.
    kladde().SaetCelle(Bilag, 1, "7");
    kladde().SaetCelle(Tekst, 1, "Kontantsalg");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        for (int i = 0; i < 6; ++i) svar.svar(IDYES);
        handling("actBogfoer")->trigger();
        ASSERT_EQ(bank()->text(3), "1.125,00") << svar.beskeder().join('|').toStdString();
    }
    EXPECT_EQ(bank()->text(4), "0,00");
    EXPECT_EQ(bank()->text(5), "1.125,00");
    // Every name and figure shows whole ("Bank, driftskonto" was cut at the list's first width).
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        for (int c = 1; c < liste->columnCount(); ++c)
            EXPECT_GE(liste->columnWidth(c), liste->fontMetrics().horizontalAdvance(liste->topLevelItem(i)->text(c)) + 6)
                << liste->topLevelItem(i)->text(c).toStdString();

    // "Luk" closes the panel.
    auto* luk = window->findChild<QToolButton*>(QStringLiteral("btnLukAfstem"));
    ASSERT_NE(luk, nullptr);
    luk->click();
    EXPECT_FALSE(liste->isVisible());
}

// A line dated after today is asked about with the warning icon before anything is posted; "Nej"
// posts nothing and leaves the line in the journal.
TEST_F(KassekladdeVejTest, AFutureDateIsAskedAboutWithTheWarningIcon) {
    kladde().SaetCelle(Dato, 1, "01-07-2025");
    kladde().SaetCelle(Bilag, 1, "7");
    kladde().SaetCelle(Tekst, 1, "Kontantsalg");
    kladde().SaetCelle(Konto, 1, "11100");
    kladde().SaetCelle(Moms, 1, "U25");
    kladde().SaetCelle(Afstem, 1, "Bank, driftskonto");
    kladde().SaetCelle(Kredit, 1, "125,00");
    kladde().GenopbygLinjeSummer();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    for (int i = 0; i < 6; ++i) svar.svar(IDYES);
    svar.svarXL(false);
    handling("actBogfoer")->trigger();
    const auto& spurgt = svar.spurgt();
    const auto xl = std::find_if(spurgt.begin(), spurgt.end(), [](const BeskedSpoergsmaal& s) {
        return s.art == BeskedSpoergsmaal::Art::MessageBoxXL;
    });
    ASSERT_NE(xl, spurgt.end()) << svar.beskeder().join('|').toStdString();
    EXPECT_TRUE(xl->tekst.startsWith("Posteringsdatoen i linje 1 ligger efter dags dato.")) << xl->tekst.toStdString();
    EXPECT_TRUE(xl->billede);
    EXPECT_EQ(kladde().Celle(Tekst, 1), "Kontantsalg");
    // Declined, the warning stands under the grid and marks the line it names.
    EXPECT_EQ(kladde().Celle(0, 1), "*1");
    EXPECT_TRUE(form()->FejlPanel()->isVisibleTo(window.get()));
    EXPECT_TRUE(form()->FejlPanel()->Fejl().value(0).startsWith("Posteringsdatoen i linje 1 ligger efter dags dato."))
        << form()->FejlPanel()->Fejl().join('|').toStdString();
}

// What Qt warns of while a test runs.
QStringList* qtAdvarsler = nullptr;
void noterQtAdvarsel(QtMsgType, const QMessageLogContext&, const QString& tekst) {
    if (qtAdvarsler) qtAdvarsler->append(tekst);
}

// A typed date that is no date is refused where it was typed, with the journal check's own text, and
// the cursor stays; a clicked cell is taken whole, so typing replaces its date. None of it makes Qt
// warn that editing failed.
TEST_F(KassekladdeVejTest, AMangledDateIsRefusedWhereItWasTyped) {
    QStringList advarsler;
    qtAdvarsler = &advarsler;
    const QtMessageHandler foer = qInstallMessageHandler(noterQtAdvarsel);
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->CellRect(Dato, 1).center());
        ASSERT_EQ(grid()->Col(), Dato);
        EXPECT_EQ(grid()->InplaceEditor()->selectedText(), "30-06-2025");
        skriv("13-121512-2026");
        tast(Qt::Key_Tab);
        EXPECT_EQ(svar.beskeder(), QStringList{"Linje 1: Datoformatet \"13-121512-2026\" er ikke gyldigt. "
                                               "Angiv datoer således: 24-01-2003"});
        EXPECT_EQ(grid()->Col(), Dato);
        EXPECT_EQ(kladde().Celle(Dato, 1), "13-121512-2026");
        grid()->InplaceEditor()->selectAll();
        skriv("1-7");
        tast(Qt::Key_Tab);
        EXPECT_EQ(grid()->Col(), Bilag);
        EXPECT_EQ(kladde().Celle(Dato, 1), "01-07-2025");
        EXPECT_EQ(svar.spurgt().size(), 1u);
    }
    qInstallMessageHandler(foer);
    qtAdvarsler = nullptr;
    EXPECT_FALSE(advarsler.join('\n').contains("editing failed")) << advarsler.join('\n').toStdString();
}

// A refused entry (a date that cannot be completed, an amount too large to post) is told once as it
// is typed and keeps the cursor that once; leaving the cell again without typing moves on with the
// text kept and no second message, so the user is never held by the same box.
TEST_F(KassekladdeVejTest, ARefusedEntryIsToldOnceThenTheCellCanBeLeft) {
    struct Tilfaelde {
        int kol;
        const char* tastet;
        const char* besked;
    };
    for (const Tilfaelde& c :
         {Tilfaelde{Dato, "13-121512-2026", "Linje 1: Datoformatet"},
          Tilfaelde{Debet, "99999999999999999", "Linje 1: Der kan ikke bogføres enkeltbeløb større end"}}) {
        SCOPED_TRACE(c.tastet);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        ASSERT_TRUE(grid()->FocusCell(c.kol, 1));
        grid()->InplaceEditor()->selectAll();
        skriv(c.tastet);
        tast(Qt::Key_Tab);
        ASSERT_EQ(svar.beskeder().size(), 1);
        EXPECT_TRUE(svar.beskeder()[0].startsWith(QString::fromUtf8(c.besked))) << svar.beskeder()[0].toStdString();
        EXPECT_EQ(grid()->Col(), c.kol);
        tast(Qt::Key_Tab);
        EXPECT_EQ(svar.beskeder().size(), 1);
        EXPECT_NE(grid()->Col(), c.kol);
        EXPECT_EQ(kladde().Celle(c.kol, 1), QString::fromUtf8(c.tastet));
    }
}

// Ctrl+Shift+Tab in the grid shows page 5, the grid's own key, where elsewhere it is the window's
// previous page; Ctrl+Tab goes on to the next page.
TEST_F(KassekladdeVejTest, CtrlShiftTabInTheGridShowsTheDocuments) {
    struct Tast {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int side;
    };
    const Tast taster[] = {{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 5},
                           {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 5},
                           {Qt::Key_Tab, Qt::ControlModifier, 2}};
    for (const Tast& t : taster) {
        SCOPED_TRACE(testing::Message() << t.key << " " << t.mods);
        window->VisSide(1, true);
        ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
        tast(t.key, t.mods);
        EXPECT_EQ(window->AktivSide(), t.side);
    }
    // Outside the grid the key is the window's: back from the chart page to the journal.
    window->VisSide(2, true);
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    QTest::keyClick(fokus, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->AktivSide(), 1);
}

// "Simuler bogføring" from the journal menu: after the check, the records and the accounts'
// movements; nothing is written and the journal stays.
TEST_F(KassekladdeVejTest, SimulatedPostingShowsTheMovementsAndWritesNothing) {
    ASSERT_TRUE(grid()->FocusCell(Konto, 1));
    skriv("11100");
    tast(Qt::Key_Tab);
    ASSERT_TRUE(grid()->FocusCell(Kredit, 1));
    skriv("125");
    tast(Qt::Key_Tab);
    tast(Qt::Key_F9);
    skriv("Bank");
    tast(Qt::Key_Return);
    ASSERT_TRUE(grid()->FocusCell(Tekst, 1));
    skriv("Kontantsalg");
    tast(Qt::Key_Tab);
    const qint64 antalFoer = HentAntalPoster(mappe);
    // Every file of the set, by its hash, before the simulation.
    const auto hashes = [&] {
        QMap<QString, QByteArray> h;
        QDirIterator it(mappe, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString fil = it.next();
            h.insert(fil, QCryptographicHash::hash(test::laesFil(fil), QCryptographicHash::Sha256));
        }
        return h;
    };
    const QMap<QString, QByteArray> hashesFoer = hashes();

    QAction* simuler = nullptr;
    for (QAction* a : window->findChild<QMenu*>(QStringLiteral("mnuKladde"))->actions())
        if (a->objectName() == "actSimulerBogfoering") simuler = a;
    ASSERT_NE(simuler, nullptr);
    EXPECT_EQ(simuler->text(), "Simuler bogføring");
    window->OpdaterHandlinger();
    ASSERT_TRUE(simuler->isEnabled());
    auto* knap = window->findChild<QToolButton*>(QStringLiteral("actSimulerBogfoeringKnap"));
    ASSERT_NE(knap, nullptr);
    EXPECT_EQ(knap->text(), "Simulér");

    QStringList titel, raekker, status;
    test::ModalSvarer svar([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmPoster*>(modal);
        if (!dlg) return;
        titel << dlg->windowTitle();
        for (int i = 0; i < dlg->lwSimulering->topLevelItemCount(); ++i) {
            QStringList r;
            for (int c = 0; c < 7; ++c)
                r << dlg->lwSimulering->topLevelItem(i)->text(c);
            raekker << r.join('|');
        }
        for (int i = 0; i < 4; ++i)
            status << dlg->stbPoster[i]->text();
        QTest::keyClick(dlg->lwPoster, Qt::Key_Escape);
    });
    simuler->trigger();
    EXPECT_EQ(titel, QStringList{"Simuleret bogføring"});
    ASSERT_EQ(raekker.size(), 3) << raekker.join('\n').toStdString();
    // Sorted by account: the sale, the bank and the VAT account.
    EXPECT_EQ(raekker[0], "11100|Salg af varer, Danmark|-1.000,00|0,00|100,00|-100,00|-1.100,00");
    EXPECT_TRUE(raekker.contains("58000|Bank, driftskonto|1.000,00|125,00|0,00|125,00|1.125,00"))
        << raekker.join('\n').toStdString();
    EXPECT_EQ(status, QStringList({"3 post(er)", "Debet: 125,00", "Kredit: 125,00", "Balance: 0,00"}));
    EXPECT_EQ(HentAntalPoster(mappe), antalFoer);
    const QMap<QString, QByteArray> hashesEfter = hashes();
    for (auto it = hashesFoer.cbegin(); it != hashesFoer.cend(); ++it)
        EXPECT_EQ(hashesEfter.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(hashesEfter.keys(), hashesFoer.keys());
    EXPECT_EQ(kladde().Celle(Kredit, 1), "125,00");
}

// The chart page: Enter on an account opens its card, one month at first; F7 shows the whole
// period; Esc hides the card, and a double click on another account shows that one in the same
// window.
TEST_F(KassekladdeVejTest, ChartAccountCardFromEnterAndDoubleClick) {
    window->VisSide(2, true);
    auto* liste = window->findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(liste, nullptr);
    const auto raekke = [&](const QString& nr) {
        for (int i = 0; i < window->kontoplan().antal(); ++i)
            if (window->kontoplan().raekke(i).caption == nr) return i;
        return -1;
    };
    QApplication::setActiveWindow(window.get());
    liste->setFocus();
    liste->vaelgRaekke(raekke("58000"));
    QTest::keyClick(liste, Qt::Key_Return);
    auto* kort = window->findChild<TfrmKontokort*>(QStringLiteral("frmKontokort"));
    ASSERT_NE(kort, nullptr);
    ASSERT_TRUE(kort->isVisible());
    EXPECT_FALSE(kort->isModal());
    EXPECT_EQ(kort->windowTitle(), "Kontokort - 58000 Bank, driftskonto");
    // June 2025: the sale of February is brought forward.
    const auto kortCelle = [&](int r, int c) { return kort->lwKontokort->model()->index(r, c).data().toString(); };
    ASSERT_EQ(kort->lwKontokort->model()->rowCount(), 1);
    EXPECT_EQ(kortCelle(0, 0), "01-06-2025");
    EXPECT_EQ(kortCelle(0, 2), "Overført");
    EXPECT_EQ(kortCelle(0, 7), "1.000,00");
    EXPECT_EQ(kort->stbKontokort[0]->text(), "0 post(er)");

    QApplication::setActiveWindow(kort);
    QTest::keyClick(kort->lwKontokort, Qt::Key_F7);
    ASSERT_EQ(kort->lwKontokort->model()->rowCount(), 1);
    EXPECT_EQ(kortCelle(0, 0), "12-02-2025");
    EXPECT_EQ(kortCelle(0, 2), "Kontantsalg");
    EXPECT_EQ(kortCelle(0, 5), "1.000,00");
    EXPECT_EQ(kortCelle(0, 7), "1.000,00");
    EXPECT_EQ(kort->stbKontokort[1]->text(), "Debet: 1.000,00");

    QTest::keyClick(kort->lwKontokort, Qt::Key_Escape);
    EXPECT_FALSE(kort->isVisible());

    // A Sum row has no card; a Drift account by a double click reuses the window.
    QApplication::setActiveWindow(window.get());
    liste->vaelgRaekke(raekke("11100"));
    const QModelIndex salgskonto = liste->model()->index(raekke("11100"), 1);
    liste->scrollTo(salgskonto);
    const QRect celle = liste->visualRect(salgskonto);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, celle.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, celle.center());
    ASSERT_TRUE(kort->isVisible());
    EXPECT_EQ(window->findChildren<TfrmKontokort*>().size(), 1);
    EXPECT_EQ(kort->windowTitle(), "Kontokort - 11100 Salg af varer, Danmark");
    kort->hide();
}
