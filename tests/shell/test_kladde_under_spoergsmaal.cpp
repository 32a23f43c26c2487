// What the journal grid paints while a question stands in front of the window: every cell of the
// lines shows its text under the voucher-series dialog of "Gem som", the posting's warning of a
// future date, the VAT settlement's question about the journal and Ctrl+M's notice, and a new
// journal is named in the title and the journal choice before its series is asked.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "common/dialog_svarer.h"
#include "common/malet_tekst.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// The scripted answers, and before each one what the grid paints at that moment.
class MalendeSvarer : public ScriptetSvarer {
public:
    std::function<void(const QString& spoergsmaal)> foerSvar;

protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override {
        if (foerSvar) foerSvar(tekst);
        return ScriptetSvarer::besked(tekst, titel, flag);
    }
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede, unsigned flag) override {
        if (foerSvar) foerSvar(tekst);
        return ScriptetSvarer::messageBoxXL(tekst, titel, okTekst, annullerTekst, billede, flag);
    }
};

class KladdeUnderSpoergsmaalTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // Sales VAT of the first quarter not yet moved, so the settlement is offered.
        setNowForTests(EncodeDate(2025, 4, 20) + EncodeTime(10, 0, 0));
        lavRegnskab(QStringLiteral("Spoergefirma"), {kontantsalg(66100, -12345), kontantsalg(58000, 12345)});
        startMedSaet1();
        RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("Kladdelayout"), optDrift);
        RegIni().sync();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        // Wide enough for every column of the journal.
        window->resize(1500, 900);
        visKladdesiden();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    TImpStringgrid* grid() { return window->KladdeSide()->Grid(); }
    TKladde& kladde() { return window->kladde(); }

    // The texts painted in each visible cell of the journal's lines, by "row,col"; a cell the
    // in-place editor covers counts what the editor shows (its ellipsis button left out).
    std::map<QString, QString> malet() {
        std::map<QString, QString> ud;
        const test::MaletTekst m(grid()->viewport());
        for (int r = 1; r <= kladde().AntalLinjer(); ++r)
            for (int c = 1; c < KladdeAntalKolonner; ++c) {
                const QRect celle =
                    grid()->visualRect(grid()->model()->index(r - grid()->FixedRows(), c - grid()->FixedCols()));
                if (!grid()->viewport()->rect().contains(celle)) continue;
                QStringList tekster = m.i(celle);
                tekster.removeAll(QStringLiteral("..."));
                tekster.removeAll(QStringLiteral("…"));
                tekster.removeDuplicates();
                ud[QStringLiteral("%1,%2").arg(r).arg(c)] = tekster.join(u'|');
            }
        return ud;
    }
    // The journal's cells as stored, for the cells malet() saw.
    std::map<QString, QString> celler(const std::map<QString, QString>& sete) {
        std::map<QString, QString> ud;
        for (const auto& [noegle, tekst] : sete) {
            const QStringList rc = noegle.split(u',');
            ud[noegle] = kladde().Celle(rc[1].toInt(), rc[0].toInt());
        }
        return ud;
    }
    static std::string vis(const std::map<QString, QString>& m) {
        std::string s;
        for (const auto& [noegle, tekst] : m)
            s += noegle.toStdString() + "=\"" + tekst.toStdString() + "\" ";
        return s;
    }
    void tast(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (!QApplication::activeWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : grid()->InplaceEditor(), key, mods);
    }
    void skriv(const QString& tekst) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClicks(fokus ? fokus : grid()->InplaceEditor(), tekst);
    }
};

} // namespace

// Each question of the journal's commands in turn; while it is open the grid paints every cell of
// the lines as the journal holds it, the cell being typed in included.
TEST_F(KladdeUnderSpoergsmaalTest, EveryCellIsPaintedWhileAQuestionIsOpen) {
    // A voucher dated after today, and a third line typed with the keys.
    skrivBilagIKladden(QStringLiteral("25-04-2025"), QStringLiteral("5"), QStringLiteral("Opsparing"),
                       QStringLiteral("58200"), QStringLiteral("58000"), QStringLiteral("-100,00"));
    std::map<QString, std::map<QString, QString>> sete, gemte;
    const auto optag = [&](const QString& navn) {
        sete[navn] = malet();
        gemte[navn] = celler(sete[navn]);
    };
    const auto tjek = [&](const QString& navn, int linjer) {
        ASSERT_TRUE(sete.count(navn)) << navn.toStdString() << " was not asked";
        // Every line's date, voucher, text, account and amount lay in view.
        for (int r = 1; r <= linjer; ++r)
            for (int c : {KladdeKolDato, KladdeKolBilag, KladdeKolTekst})
                EXPECT_TRUE(sete[navn].count(QStringLiteral("%1,%2").arg(r).arg(c))) << navn.toStdString();
        EXPECT_EQ(sete[navn], gemte[navn]) << navn.toStdString() << "\npainted: " << vis(sete[navn])
                                           << "\nstored:  " << vis(gemte[navn]);
    };

    // "Gem som" of the standard journal: its series is asked once the name is given.
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svarIndBoks(QStringLiteral("April"));
        test::ModalSvarer serie([&](QWidget* modal) {
            optag(QStringLiteral("serie"));
            static_cast<QDialog*>(modal)->accept();
        });
        handling("actGemKladdeSom")->trigger();
        ASSERT_EQ(serie.vist, QStringList{"kvist::TfrmBilagsnr"});
    }
    ASSERT_EQ(kladde().AktuelKladdefil, "April.kla");
    tjek(QStringLiteral("serie"), 2);

    // "Bogfør": Yes, then the warning of a date after today (answered No).
    {
        MalendeSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.foerSvar = [&](const QString& spoergsmaal) {
            if (spoergsmaal.contains(QStringLiteral("efter dags dato"))) optag(QStringLiteral("fremtid"));
        };
        svar.svar(IDYES);
        svar.svarXL(false);
        handling("actBogfoer")->trigger();
        tjek(QStringLiteral("fremtid"), 2);
        EXPECT_TRUE(svar.fortalt().join(u'|').contains(QStringLiteral("efter dags dato")))
            << svar.fortalt().join(u'|').toStdString();
    }
    ASSERT_EQ(kladde().AntalLinjer(), 2) << "nothing was posted";

    // "Opdater momskonti...": what will happen (OK), then whether the journal "April" is the one.
    {
        MalendeSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.foerSvar = [&](const QString& spoergsmaal) {
            if (spoergsmaal.startsWith(QStringLiteral("Den aktive kladde hedder"))) optag(QStringLiteral("moms"));
        };
        svar.svar(IDOK);
        svar.svar(IDNO);
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actOpdaterMomskonti")->isEnabled(); }, 2000));
        handling("actOpdaterMomskonti")->trigger();
        tjek(QStringLiteral("moms"), 2);
    }
    ASSERT_EQ(kladde().AntalLinjer(), 2);

    // A third line with an amount typed but no account: Ctrl+M, while the amount's editor is open.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    grid()->FocusCell(KladdeKolTekst, 2);
    tast(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(kladde().AntalLinjer(), 3);
    grid()->FocusCell(KladdeKolTekst, 3);
    skriv(QStringLiteral("Uden konto"));
    grid()->FocusCell(kladde().Kol().Debet, 3);
    skriv(QStringLiteral("80"));
    ASSERT_TRUE(grid()->EditorMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actTillaegMoms")->isEnabled(); }, 2000));
    {
        MalendeSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.foerSvar = [&](const QString&) { optag(QStringLiteral("ctrlm")); };
        tast(Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(svar.beskeder(), QStringList{"Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan "
                                               "beregnes moms."});
    }
    tjek(QStringLiteral("ctrlm"), 3);
    EXPECT_EQ(sete[QStringLiteral("ctrlm")][QStringLiteral("3,%1").arg(kladde().Kol().Debet)], "80");
}

// "Ny" empties the journal, puts the new journal's blank entry in the choice and names it in the
// title before the series dialog asks; the series' first number goes into the first line after.
TEST_F(KladdeUnderSpoergsmaalTest, ANewJournalIsShownAsNewWhileItsSeriesIsAsked) {
    skrivBilagIKladden(QStringLiteral("15-04-2025"), QStringLiteral("5"), QStringLiteral("Salg"), QStringLiteral("11100"),
                       QStringLiteral("58000"), QStringLiteral("-100,00"));
    QString titel, valgt;
    std::map<QString, QString> sete;
    int linjer = 0;
    qint64 start = 0;
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO); // the lines are not saved
        test::ModalSvarer serie([&](QWidget* modal) {
            titel = window->findChild<QLabel*>(QStringLiteral("lblTitel"))->text();
            valgt = window->KladdeSide()->KladdeValg()->currentText();
            linjer = kladde().AntalLinjer();
            sete = malet();
            start = modal->findChild<QLineEdit*>(QStringLiteral("txtBilagsnr"))->text().toLongLong();
            static_cast<QDialog*>(modal)->accept();
        });
        handling("actNyKladde")->trigger();
        ASSERT_EQ(serie.vist, QStringList{"kvist::TfrmBilagsnr"});
    }
    EXPECT_EQ(titel, "Kassekladde - [Ny kassekladde]");
    EXPECT_EQ(valgt, " ");
    EXPECT_EQ(linjer, 1);
    // The fresh line: the default date, nothing else yet.
    EXPECT_EQ(sete[QStringLiteral("1,%1").arg(KladdeKolDato)], "20-04-2025") << vis(sete);
    for (int c = KladdeKolBilag; c < KladdeAntalKolonner; ++c)
        EXPECT_EQ(sete[QStringLiteral("1,%1").arg(c)], "") << vis(sete);
    ASSERT_GT(start, 0);
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), QString::number(start));
    EXPECT_EQ(malet()[QStringLiteral("1,%1").arg(KladdeKolBilag)], QString::number(start));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblTitel"))->text(), "Kassekladde - [Ny kassekladde]");
}
