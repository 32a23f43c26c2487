#pragma once

// The main window over a real set: a throw-away user with its own data folder, a start dialog that
// fails the test if the window asks for it, and sets made from the standard chart.

#include <QAction>
#include <QByteArray>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QSettings>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/journal.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "lifecycle/create_set.h"
#include "lifecycle/forms/frm_aabn.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist.h"
#include "shell/news_page_load.h"

namespace kvist::test {

class HovedvindueTest : public ::testing::Test {
protected:
    // The user's data folder and settings lie below the fixture's temporary folder. A window that
    // fails to open a set at start must fail the test, not wait for a user: a test that wants the
    // start dialog installs its own replacement (or {} for the program's own dialog).
    void SetUp() override {
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (env.root() + "share").toUtf8());
        env.pointSettingsAtDataFolder();
        // The news page was loaded today and is shown once a day: the window starts on the journal.
        {
            QSettings s(env.settingsFile(), QSettings::IniFormat);
            s.setValue(QStringLiteral("Start/GlimtvisEnGang"), QStringLiteral("1"));
            s.setValue(QStringLiteral("Start/GlimtvisVist"), QString::number(GlimtvisDagnummer(Now())));
            // Posting offers no printout of the journal unless a test asks for it.
            s.setValue(QStringLiteral("Start/TjekUdskriv"), QStringLiteral("0"));
            s.sync();
        }
        globals().DataMappe = env.dataFolder();
        m_listeSort = {globals().ListeSortKolonne, globals().ListeSortFaldende};
        m_startDialog = TfrmKvist::SaetStartDialog([](TfrmKvist&, int) {
            ADD_FAILURE() << "the start dialog was shown";
            return false;
        });
    }
    void TearDown() override {
        window.reset();
        TfrmKvist::SaetStartDialog(m_startDialog);
        FrigivRegIni();
        qputenv("XDG_DATA_HOME", m_oldDataHome);
        // The lists' one sort state, which sorting a page changes.
        globals().ListeSortKolonne = m_listeSort.first;
        globals().ListeSortFaldende = m_listeSort.second;
    }

    // One posting of the cash sale of 12 February 2025, voucher 1.
    static TPostering kontantsalg(qint32 konto, qint64 beloeb) {
        TPostering p;
        p.Dato = 45700;
        p.Bilagsnr = 1;
        p.setTekst(QStringLiteral("Kontantsalg"));
        p.Konto = konto;
        p.Beloeb = beloeb;
        return p;
    }

    // A set for 2025 from the standard chart in the data folder; gives its folder. Postings given
    // are added to the posting files, the chart's balances updated and the control file written,
    // as after a posting run.
    QString lavRegnskab(const QString& navn, const TPosteringsListe& posteringer = {}) {
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(navn, env.dataFolder());
        QString mappe, stempel;
        EXPECT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        if (!posteringer.empty()) {
            for (const TPostering& p : posteringer)
                EXPECT_TRUE(TilfoejPostering(p, mappe, stille));
            OpdaterKontoplanSaldi(mappe, v.slutDato);
            SkrivStatusVaerdiIMappe(mappe, QStringLiteral("AntalPoster"),
                                    QString::number(posteringer.size()));
            SkrivKontrolfil(mappe, QString());
        }
        return mappe;
    }

    // The settings of a user who last had the set in folder "1" open and asked not to see the
    // start dialog; unless it is the first run, the first-run settings have been seen too. Unless
    // stored otherwise, the documents page was left on the customers' root with every node of its
    // tree open (the program's own first start is tested on its own).
    void startMedSaet1(bool foersteKoersel = false) {
        TRegIni& reg = RegIni();
        reg.writeString("Start", "SidsteMappe", "1");
        reg.writeBool("Start", "VisValg", false);
        if (!foersteKoersel) reg.writeBool("Start", "VisOpsaet", false);
        if (!reg.valueExists("Faktura", "FaktUdvIndex")) reg.writeInteger("Faktura", "FaktUdvIndex", 0);
        if (!reg.valueExists("Start", "FakturaTrae")) reg.writeInteger("Start", "FakturaTrae", 0xFFFFFFFF);
        reg.sync();
    }

    // A new window, shown: with startMedSaet1 it opens the set at its first showing. Waits up to
    // 5 s for the set to open and gives whether it is open.
    bool visVindue() {
        window = std::make_unique<TfrmKvist>();
        window->show();
        for (int i = 0; i < 500 && !window->RegnskabAabent(); ++i)
            QTest::qWait(10);
        return window->RegnskabAabent();
    }

    // Opens the main window's "Rediger" menu and chooses the entry named with the arrow keys and
    // Enter, as a user does; false when the menu does not offer it.
    bool vaelgIRedigermenu(const QString& navn) {
        QMenu* rediger = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuRediger"));
        if (!rediger) return false;
        window->menuBar()->setActiveAction(rediger->menuAction());
        if (!QTest::qWaitFor([&] { return rediger->isVisible(); })) return false;
        for (int i = 0; i < rediger->actions().size() &&
                        !(rediger->activeAction() && rediger->activeAction()->objectName() == navn);
             ++i)
            QTest::keyClick(rediger, Qt::Key_Down);
        if (!rediger->activeAction() || rediger->activeAction()->objectName() != navn) {
            QTest::keyClick(rediger, Qt::Key_Escape);
            return false;
        }
        QTest::keyClick(rediger, Qt::Key_Return);
        return true;
    }

    // Opens "Filer" from the menu bar and chooses the entry by its text with the arrow keys and Return.
    void vaelgIFilmenuen(const QString& tekst) {
        QMenu* filer = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFiler"));
        ASSERT_NE(filer, nullptr);
        QAction* maal = nullptr;
        for (QAction* a : filer->actions())
            if (a->text() == tekst) maal = a;
        ASSERT_NE(maal, nullptr) << tekst.toStdString();
        // The actions follow the set's state when the window is next idle.
        ASSERT_TRUE(QTest::qWaitFor([&] { return maal->isEnabled(); }, 2000)) << tekst.toStdString();
        window->menuBar()->setActiveAction(filer->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([&] { return filer->isVisible(); }));
        for (int i = 0; i < filer->actions().size() && filer->activeAction() != maal; ++i)
            QTest::keyClick(filer, Qt::Key_Down);
        ASSERT_EQ(filer->activeAction(), maal);
        QTest::keyClick(filer, Qt::Key_Return);
    }

    // The window of visVindue made active on the journal page.
    void visKladdesiden() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->VisSide(1, true);
    }

    // The window's journal holds one voucher of two lines, dated dato and texted tekst: the first
    // on konto1 with beloeb (a minus: credit), the second on konto2 with the same amount the other
    // way, in the columns the journal has (one amount column outside the debit/credit mode: a credit
    // there is a minus); the journal marked changed.
    void skrivBilagIKladden(const QString& dato, const QString& bilag, const QString& tekst, const QString& konto1,
                            const QString& konto2, const QString& beloeb) {
        TKladde& k = window->kladde();
        const KladdeKolonner kol = k.Kol();
        const bool kredit1 = beloeb.startsWith(u'-');
        const QString tal = kredit1 ? beloeb.mid(1) : beloeb;
        k.Celler().setRowCount(3);
        for (int linje : {1, 2}) {
            const bool kredit = (linje == 1) == kredit1;
            k.SaetCelle(KladdeKolDato, linje, dato);
            k.SaetCelle(KladdeKolBilag, linje, bilag);
            k.SaetCelle(KladdeKolTekst, linje, tekst);
            k.SaetCelle(kol.Konto, linje, linje == 1 ? konto1 : konto2);
            if (k.Bogfoeringsmaade() != optDebetKredit)
                k.SaetCelle(kol.Debet, linje, kredit ? u'-' + tal : tal);
            else
                k.SaetCelle(kredit ? kol.Kredit : kol.Debet, linje, tal);
            k.OpdaterLinjeOpsummering(linje);
        }
        k.SaetAendret(true);
    }

    // Closes an open set without saving the journal, drops the window and lets the clock run again.
    void lukUdenAtGemme() {
        if (window && window->RegnskabAabent()) {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            svar.svar(IDNO); // the journal is not saved
            window->close();
        }
        window.reset();
        setNowForTests(std::nullopt);
    }

    // Answers the program's modal dialogs as a new user on an empty data folder does: in the start
    // dialog a new set with the names given (and the year given, else the one offered) and the
    // start dialog no more at start; the first-run settings accepted as they stand.
    static void svarSomNyBruger(QWidget* modal, const QString& navn, const QString& firma, QDate start = {},
                                QDate slut = {}) {
        if (auto* aabn = qobject_cast<TfrmAabn*>(modal)) {
            QTest::mouseClick(aabn->findChild<QPushButton*>("btnValgNyt"), Qt::LeftButton);
            aabn->findChild<QLineEdit*>("txtNavn")->setText(navn);
            aabn->findChild<QLineEdit*>("txtFirma")->setText(firma);
            if (start.isValid()) aabn->findChild<QDateEdit*>("dtpStart")->setDate(start);
            if (slut.isValid()) aabn->findChild<QDateEdit*>("dtpSlut")->setDate(slut);
            aabn->findChild<QCheckBox*>("chkVisValg")->setChecked(false);
            QTest::mouseClick(aabn->findChild<QPushButton*>("btnNyt"), Qt::LeftButton);
        } else if (auto* indstil = qobject_cast<TfrmIndstil*>(modal)) {
            indstil->done(QDialog::Accepted);
        }
    }

    // An action by name, as the window finds it: the page shown's own action of that name first
    // (several pages have their own "actOmdoeb"), else the window's.
    QAction* handling(const char* navn) {
        const QString n = QString::fromLatin1(navn);
        for (QAction* a : window->AktuelSide()->Handlinger())
            if (a->objectName() == n) return a;
        return window->findChild<QAction*>(n);
    }

    TempEnvironment env;
    std::unique_ptr<TfrmKvist> window;

private:
    QByteArray m_oldDataHome;
    std::pair<int, bool> m_listeSort{0, false};
    StartDialogFn m_startDialog;
};

// Waits until the lists have followed their trees: a page fills its list once the user pauses on a
// tree node (its timer "tmrListe"). True when no such timer is left running within 5 s.
inline bool VentPaaLister(const QWidget* vindue) {
    return QTest::qWaitFor(
        [vindue] {
            for (const QTimer* t : vindue->findChildren<QTimer*>(QStringLiteral("tmrListe")))
                if (t->isActive()) return false;
            return true;
        },
        5000);
}

} // namespace kvist::test
