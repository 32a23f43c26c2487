// The linked years' commands in the main window's File menu: reached by the keyboard, enabled by the
// set's state, and doing their work on the two years' files.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QMenu>
#include <QMenuBar>

#include "common/dialog_svarer.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"
#include "lifecycle/accounting_set.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/forms/frm_afslut.h"
#include "ledger/integrity.h"
#include "platform/reg_ini.h"
#include "vindue_fixture.h"

using namespace kvist;

namespace {

// Builds two linked years on disk, opens the earlier one in the main window and drives its
// commands from the keyboard. A test calls toAar first, which fills gammel and ny, writes the
// links between the two folders and shows the window; then it queues answers in a ScriptetSvarer,
// chooses the command and waits until the expected number of questions has been recorded. Results
// are read back from the files of both years and from the window's own copy of the open year. The
// derived fixtures add a backup folder and the closing of the window, and both rely on toAar
// having run.
class NytAarIVindueTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        // Closing can itself ask questions, such as whether late entries shall be carried over, so
        // No is queued for them before the window is closed. The window is null if the set-up
        // stopped before showing it.
        if (window) {
            ScriptetSvarer stille;
            InstalleretSvarer installeret(stille);
            for (int i = 0; i < 4; ++i)
                stille.svar(IDNO);
            window->close();
        }
        HovedvindueTest::TearDown();
    }

    // A cash sale from the shared fixtures with its number replaced; the number decides whether a
    // posting counts as made before or after the following year.
    static TPostering post(qint32 konto, qint64 beloeb, quint32 nr) {
        TPostering p = kontantsalg(konto, beloeb);
        p.Nr = nr;
        return p;
    }

    // 2025 with a sale before its following year 2026 was made (postings 1 and 2) and one after
    // (3 and 4); 2026 holds the opening posting of the bank. closed: 2025 was closed for the year.
    void toAar(bool afsluttet) {
        // Amounts are in hundredths, and each pair sums to zero. In total the sales account holds
        // -12500 and the bank 12500; the following year starts from the first pair alone, so it
        // lacks 2500 until a command brings it over.
        gammel = lavRegnskab(QStringLiteral("Firma 2025"), {post(11100, -10000, 1), post(58000, 10000, 2),
                                                             post(11100, -2500, 3), post(58000, 2500, 4)});
        TPostering aabning = post(58000, 10000, 1);
        // Day number of 1 January 2026, the same value as Start below.
        aabning.Dato = 46023;
        aabning.setTekst(QStringLiteral("ÅP: Overført fra sidste år"));
        ny = lavRegnskab(QStringLiteral("Firma 2026"), {aabning});
        // Copied from the bank's opening posting to keep its date, with the sign turned: 10000 on
        // 58000 and -10000 on 61300 let the following year balance.
        TPostering resultat = aabning;
        resultat.Konto = 61300;
        resultat.Beloeb = -10000;
        resultat.Nr = 2;
        resultat.setTekst(QStringLiteral("ÅP: Driftsresultat"));
        ScriptetSvarer stille;
        EXPECT_TRUE(TilfoejPostering(resultat, ny, stille));
        // The result posting was added after the set was made, so the stored count is set to 2 and
        // the control file written again; the tests later expect the following year to pass the
        // file check.
        SkrivStatusVaerdiIMappe(ny, QStringLiteral("AntalPoster"), QStringLiteral("2"));
        SkrivKontrolfil(ny, QString());
        SkrivRegnskabVaerdiIMappe(ny, QStringLiteral("Start"), QStringLiteral("46023"));
        // The years are tied together by their creation stamps: 46000,5 stands here and as
        // NyOpretDato in the old year, 45600,5 in the old year and as GlRegnskaber here. Change
        // one and its partner must follow.
        SkrivRegnskabVaerdiIMappe(ny, QStringLiteral("Oprettet"), QStringLiteral("46000,5"));
        SkrivStatusVaerdiIMappe(ny, QStringLiteral("GlRegnskaber"), QStringLiteral("\"45600,5\""));
        SkrivRegnskabVaerdiIMappe(gammel, QStringLiteral("Oprettet"), QStringLiteral("45600,5"));
        SkrivStatusVaerdiIMappe(gammel, QStringLiteral("NyOpretDato"), QStringLiteral("46000,5"));
        // The last posting number that the following year already includes. Postings 3 and 4 lie
        // above it, which gives the 2 late entries the carrying command reports.
        SkrivStatusVaerdiIMappe(gammel, QStringLiteral("SidsteNr"), QStringLiteral("2"));
        SkrivStatusVaerdiIMappe(gammel, QStringLiteral("Resultatkonto"), QStringLiteral("61300"));
        // Decides which command is offered: a closed year enables the carrying of late entries, an
        // open one the update of the following year.
        if (afsluttet) SkrivStatusVaerdiIMappe(gammel, QStringLiteral("Afsluttet"), QStringLiteral("1"));
        // The window is started on set 1, so the old year must have been given folder 1.
        ASSERT_EQ(LastFolderName(gammel), QStringLiteral("1"));
        // Runs here because both folders now exist and the window has not read them yet. A test
        // must therefore assign it before calling toAar; left empty, it is skipped.
        if (foerStart) foerStart();
        startMedSaet1();
        // This answerer lives only as long as toAar, so questions from the opening do not shift
        // the indexes the tests use in their own answerers.
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        for (int i = 0; i < 4; ++i)
            svar.svar(IDNO); // no backup offers or upgrades
        ASSERT_TRUE(visVindue()) << svar.beskeder().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Adds up an account's postings from its file on disk, named by the account number, so it
    // shows what was written and not what the window holds. The folder path must end in a
    // separator.
    static qint64 sum(const QString& mappe, qint32 konto) {
        qint64 s = 0;
        for (const test::RaaPostering& p : test::LaesPosteringsfil(mappe + QString::number(konto) + ".dat"))
            s += p.Beloeb;
        return s;
    }

    QString gammel, ny;
    std::function<void()> foerStart; // runs on the files before the window opens them
};

TEST_F(NytAarIVindueTest, OverfoerEfterposteringerCarriesTheLateSaleIntoTheFollowingYear) {
    toAar(true);
    EXPECT_FALSE(handling("actUpdateAccountNextYear")->isEnabled());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    vaelgIFilmenuen(QStringLiteral("Overfør efterposteringer"));
    // The closing message is recorded like a question, so two entries mean the confirmation and
    // the result. Waiting for both also makes index 1 valid below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.spurgt().size() >= 2; }));
    EXPECT_EQ(svar.spurgt()[1].tekst, QStringLiteral("Kvistborg har efterposteret 2 poster."))
        << svar.beskeder().join('|').toStdString();
    // The sale lands on the result account, the bank keeps its own.
    EXPECT_EQ(sum(ny, 61300), -10000 - 2500);
    EXPECT_EQ(sum(ny, 58000), 10000 + 2500);
    EXPECT_EQ(TjekRegnskabsfiler(ny, nullptr).kode, rfOK);
    // The window's copy of the state must move along with the files: from 2, as the refused
    // commands leave it, to 4, the number of the last posting.
    EXPECT_EQ(window->regnskab().Tilstand.AntalVedAfslutning, 4);
}

TEST_F(NytAarIVindueTest, OpdaterNytRegnskabsaarBringsTheOpeningPostingsUpToDate) {
    toAar(false);
    EXPECT_FALSE(handling("actEfterposter")->isEnabled());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    svar.svar(IDNO); // no backups
    svar.svar(IDNO);
    vaelgIFilmenuen(QStringLiteral("Opdater nyt regnskabsår"));
    // Four entries: the confirmation, the two backup offers and the final message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.spurgt().size() >= 4; }));
    EXPECT_EQ(svar.spurgt()[3].tekst, QStringLiteral("Regnskab Firma 2026 er opdateret og kan åbnes i menuen Filer."))
        << svar.beskeder().join('|').toStdString();
    const auto bank = test::LaesPosteringsfil(ny + "58000.dat");
    // One posting, not two: the opening posting itself goes from 10000 to 12500. A sum alone could
    // not tell this from an extra posting of 2500.
    ASSERT_EQ(bank.size(), 1u);
    EXPECT_EQ(bank[0].Beloeb, 12500);
    EXPECT_EQ(sum(ny, 61300), -12500);
    EXPECT_EQ(TjekRegnskabsfiler(ny, nullptr).kode, rfOK);
}

// No to the first question of either command leaves both years as they were.
class NejTilSpoergsmaaletTest : public NytAarIVindueTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NejTilSpoergsmaaletTest, ChangesNothing) {
    const bool afsluttet = GetParam();
    toAar(afsluttet);
    // Taken after the window has opened, so files written by the opening do not count as changes.
    // The data folder holds both years.
    const auto foer = test::FilerIMappe(env.dataFolder());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDNO);
    vaelgIFilmenuen(afsluttet ? QStringLiteral("Overfør efterposteringer") : QStringLiteral("Opdater nyt regnskabsår"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !svar.spurgt().empty(); }));
    // The wait above ends at the first question; this pause gives a wrongly asked second one time
    // to appear before the count is checked.
    QTest::qWait(50);
    ASSERT_EQ(svar.spurgt().size(), 1u) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(svar.spurgt()[0].titel, afsluttet ? QStringLiteral("Bekræft efterpostering")
                                                : QStringLiteral("Bekræft opdatering af nyt regnskabsår"));
    EXPECT_EQ(test::FilerIMappe(env.dataFolder()), foer);
    EXPECT_EQ(window->regnskab().Tilstand.AntalVedAfslutning, 2);
}

// Runs the test for the open year (false) and the closed year (true); the function below turns the
// value into the readable end of the test's name.
INSTANTIATE_TEST_SUITE_P(Kommando, NejTilSpoergsmaaletTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Efterposter" : "OpdaterNytAar");
                         });

// "Afslut regnskab..." on a year with a linked following year, from the File menu with the keys:
// the dialog shows the following year's period and name, unchangeable; Cancel at the backup
// question and No to the closing question leave both years as they were; then it goes through,
// bringing the following year up to date and closing this one, in the window at once.
TEST_F(NytAarIVindueTest, AfslutRegnskabWithALinkedYearUpdatesItAndClosesThisOne) {
    toAar(false);
    // The contents of both years without their lock files, so that a change in a lock does not
    // count as a change to the accounts.
    auto filer = [&] {
        auto f = test::FilerIMappe(env.dataFolder());
        f.remove(QStringLiteral("1/kvist.laas"));
        f.remove(QStringLiteral("2/kvist.laas"));
        return f;
    };
    const auto foer = filer();
    const QString kopiSpm = QStringLiteral("Ønsker du at sikkerhedskopiere regnskabet, før du afslutter det?");
    const QString afslutSpm = QStringLiteral("Ønsker du at afslutte regnskabet?");
    // The rounds share one window and one pair of folders, so their order matters: the two that
    // are refused come first and must leave everything ready for the one that closes the year.
    const struct Runde {
        const char* navn;
        std::vector<int> svar; // after the warning
        QStringList spurgt;    // after the warning
    } runder[] = {
        {"Kopi annuller", {IDCANCEL}, {kopiSpm}},
        {"Afslut nej", {IDNO, IDNO}, {kopiSpm, afslutSpm}},
        {"Gennem",
         {IDNO, IDYES, IDNO},
         {kopiSpm, afslutSpm, QStringLiteral("Ønsker du at lave en sikkerhedskopi af det nye regnskab før det opdateres?"),
          QStringLiteral("Regnskab Firma 2026 er opdateret og kan åbnes i menuen Filer.")}},
    };
    for (const Runde& r : runder) {
        SCOPED_TRACE(r.navn);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDOK); // the warning
        for (int s : r.svar)
            svar.svar(s);
        bool vist = false;
        // Called with the modal windows that turn up; those that are not the closing dialog are
        // left alone and do not set vist.
        test::ModalSvarer modal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmAfslut*>(w);
            if (!d) return;
            vist = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Afslut Firma 2025"));
            // The date comes from the following year's Start, 46023. As that year already exists,
            // its period, name and result account are shown but locked.
            EXPECT_EQ(d->dtpStart->date(), QDate(2026, 1, 1));
            EXPECT_EQ(d->txtNavn->text(), QStringLiteral("Firma 2026"));
            for (QWidget* fast : std::initializer_list<QWidget*>{d->dtpStart, d->dtpSlut, d->txtNavn, d->btnResultat})
                EXPECT_FALSE(fast->isEnabled()) << fast->objectName().toStdString();
            EXPECT_TRUE(d->btnOk->isEnabled());
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        vaelgIFilmenuen(QStringLiteral("Afslut regnskab..."));
        // vist is set before OK is clicked, so it does not show that the command has ended; the
        // absence of a modal window is needed as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return vist && !QApplication::activeModalWidget(); }, 5000));
        QStringList spurgt;
        // Starts at 1 to leave out the warning, which the table does not list.
        for (size_t i = 1; i < svar.spurgt().size(); ++i)
            spurgt << svar.spurgt()[i].tekst;
        if (QString::fromLatin1(r.navn) != QLatin1String("Gennem")) {
            EXPECT_EQ(spurgt, r.spurgt);
            EXPECT_EQ(filer(), foer);
            EXPECT_FALSE(window->regnskab().Tilstand.RegnskabAfsluttet);
            continue;
        }
        // One more than the table: the message that the year is closed comes last and is checked
        // by its beginning only. The round thus gives 4 + 1 texts after the warning.
        ASSERT_EQ(spurgt.size(), r.spurgt.size() + 1) << spurgt.join('|').toStdString();
        EXPECT_EQ(spurgt.mid(0, r.spurgt.size()), r.spurgt);
        EXPECT_TRUE(spurgt.back().startsWith(QStringLiteral("Regnskabet Firma 2025 er afsluttet.")));
        EXPECT_EQ(test::LaesNavnVaerdier(gammel + "status.dat").value("Afsluttet"), "1");
        EXPECT_EQ(sum(ny, 58000), 12500);
        EXPECT_EQ(sum(ny, 61300), -12500);
        EXPECT_EQ(test::IntegritetsFejl(ny), QStringList());
        EXPECT_EQ(test::IntegritetsFejl(gammel), QStringList());
        // Closed at once: the journal takes no more debtor postings, the late entries are offered.
        EXPECT_TRUE(window->regnskab().Kladde.RegnskabAfsluttet);
        // The enabled state may follow a little after the closing, hence the wait. The commands
        // have now changed places compared with the open year.
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actEfterposter")->isEnabled(); }, 2000));
        EXPECT_FALSE(handling("actAfslutRegnskab")->isEnabled());
        EXPECT_FALSE(handling("actUpdateAccountNextYear")->isEnabled());
    }
}

// Both years have their backup folder; the archives of a year are the .bck files named after its folder.
class NytAarKopiTest : public NytAarIVindueTest {
protected:
    QString kopier() const { return env.root() + QStringLiteral("kopier/"); }
    // Call it after toAar, since it writes the setting into the folders gammel and ny.
    void medKopimappe() {
        QDir().mkpath(kopier());
        for (const QString& m : {gammel, ny})
            SkrivRegnskabVaerdiIMappe(m, QStringLiteral("BUSti"), kopier());
    }
    // For folder 1 the pattern is "1_*.bck"; the underscore keeps the archives of a folder such as
    // 10 out.
    QStringList arkiver(const QString& mappe) const {
        return QDir(kopier()).entryList({LastFolderName(mappe) + QStringLiteral("_*.bck")}, QDir::Files);
    }
};

TEST_F(NytAarKopiTest, OpdaterNytRegnskabsaarBacksUpBothYearsWhenAsked) {
    toAar(false);
    medKopimappe();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // Yes to the confirmation and to both backup offers; the fourth entry is the final message,
    // which has no queued answer.
    for (int i = 0; i < 3; ++i)
        svar.svar(IDYES);
    vaelgIFilmenuen(QStringLiteral("Opdater nyt regnskabsår"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.spurgt().size() >= 4; }));
    EXPECT_EQ(svar.spurgt()[1].tekst,
              QStringLiteral("Ønsker du at lave en sikkerhedskopi af det aktuelle regnskab, inden ændringerne overføres?"));
    EXPECT_EQ(svar.spurgt()[1].titel, QStringLiteral("Opret sikkerhedskopi"));
    EXPECT_EQ(svar.spurgt()[2].tekst, QStringLiteral("Ønsker du at lave en sikkerhedskopi af det nye regnskab før det opdateres?"));
    EXPECT_EQ(svar.spurgt()[3].tekst, QStringLiteral("Regnskab Firma 2026 er opdateret og kan åbnes i menuen Filer."))
        << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(arkiver(gammel).size(), 1);
    EXPECT_EQ(arkiver(ny).size(), 1);
    EXPECT_EQ(sum(ny, 61300), -12500);
}

// Closing the window with entries not yet carried: the backup is offered before they are carried
// unless the automatic backup already made one.
class LukMedUoverfoerteTest : public NytAarKopiTest {
protected:
    // Closes the window with postings 3 and 4 still not carried over. Both variants must end with
    // one archive of this year, none of the following year and the result at -10000 - 2500 =
    // -12500.
    void luk(bool autoBU) {
        toAar(false);
        medKopimappe();
        RegIni().writeBool(QStringLiteral("Start"), QStringLiteral("AutoBU"), autoBU);
        RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("BUDage"), 0);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);              // carry the entries
        // Answers are used in order. With the automatic backup this question is not asked, and a
        // Yes queued for it would fall to the following year's backup instead.
        if (!autoBU) svar.svar(IDYES); // back up this year
        svar.svar(IDNO);               // not the following year
        window->close();
        const QString kopiSpm =
            QStringLiteral("Ønsker du at lave en sikkerhedskopi af det aktuelle regnskab, inden ændringerne overføres?");
        // The offer must appear exactly when the automatic backup is off.
        EXPECT_EQ(svar.beskeder().join('|').contains(kopiSpm), !autoBU) << svar.beskeder().join('|').toStdString();
        EXPECT_EQ(arkiver(gammel).size(), 1);
        EXPECT_TRUE(arkiver(ny).isEmpty());
        EXPECT_EQ(sum(ny, 61300), -12500);
    }
};

TEST_F(LukMedUoverfoerteTest, WithoutTheAutomaticBackupItIsOfferedBeforeCarrying) { luk(false); }

TEST_F(LukMedUoverfoerteTest, AfterTheAutomaticBackupItIsNotOfferedAgain) { luk(true); }

} // namespace

// "Flyt til nyt regnskab" in the documents page's pop-up moves an unposted order into the linked
// next year: it leaves this year's files and lands in the next year's, and its reservation and
// the activity it was made from leave this year with it.
TEST_F(NytAarIVindueTest, AnUnpostedOrderMovesToTheLinkedYearFromThePopUp) {
    // Captures this, so gammel is read when toAar runs the function; at this point it is still
    // empty.
    foerStart = [this] {
        TFakturaRec r;
        // The id ties the files together: the order's lines are saved under 5, and the activity
        // below has 5 in field 13.
        r.Id = 5;
        r.Dato = 45731;
        r.Forfald = 45745;
        r.Brutto = r.Saldo = 12500;
        r.Moms = 2500;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        SkrivFakturafil(FakturafilNavn(gammel, 0), {r});
        QStringList f(19);
        f[0] = QStringLiteral("V");
        f[1] = QStringLiteral("Konsulenttimer");
        f[3] = QStringLiteral("1");
        // Points to activity 3, the first field of the line in aktivitet.dat.
        f[14] = QStringLiteral("3");
        GemFakturalinjer(5, 0, gammel, SkrivKommatekst({SkrivKommatekst(f)}));
        // Field 16 holds the reservation of 1 that the order made; it must be back at 0 after the
        // move.
        SkrivTekstfil(gammel + QStringLiteral("varer.dat"),
                      {test::Varepost({{0, "V"}, {1, "Konsulenttimer"}, {15, "4"}, {16, "1"}, {17, "0"}})});
        SkrivTekstfil(gammel + QStringLiteral("aktivitet.dat"),
                      {QStringLiteral("3,Service,Service,4,45702,45702,,V,,,,,001100,5,")});
    };
    toAar(false);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    auto* liste = window->findChild<QTreeView*>(QStringLiteral("lwFaktura"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount() == 1; }, 3000));
    liste->setFocus();
    liste->setCurrentIndex(liste->model()->index(0, 0));
    liste->selectionModel()->select(liste->currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QAction* flyt = handling("actMoveBilagToNextYear");
    ASSERT_NE(flyt, nullptr);
    // The command becomes enabled only after the selection has been noticed, so the test waits
    // before opening the menu.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flyt->isEnabled(); }, 2000));

    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    // The pop-up by the keyboard, the entry chosen with the arrow keys.
    QTest::keyClick(liste, Qt::Key_Menu);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    EXPECT_EQ(menu->objectName(), QStringLiteral("popLwFakMark"));
    ASSERT_TRUE(menu->actions().contains(flyt));
    // Bounded by the number of entries, so the loop ends even if the entry cannot be reached; the
    // assertion after it then fails.
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != flyt; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), flyt);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount() == 0; }, 3000))
        << svar.beskeder().join('|').toStdString();
    TFakturaListe her, der;
    LaesFakturafil(FakturafilNavn(gammel, 0), her);
    LaesFakturafil(FakturafilNavn(ny, 0), der);
    EXPECT_TRUE(her.empty());
    ASSERT_EQ(der.size(), 1U);
    EXPECT_EQ(der[0].Brutto, 12500);
    // Taken from the window's memory, not the files. value(0) gives an empty text for an empty
    // list, so a lost row fails the comparison instead of crashing.
    EXPECT_EQ(HentFelt(window->regnskab().Varer.VareListe.value(0), 16), "0");
    const QStringList akt = LeesKommatekst(window->regnskab().Aktiviteter.AktivitetListe.value(0));
    // The activity itself stays: 001100 becomes 001000, with the fourth digit cleared, and the
    // order's id 5 is gone from field 13.
    EXPECT_EQ(akt.value(12), "001000");
    EXPECT_EQ(akt.value(13), "");
}
