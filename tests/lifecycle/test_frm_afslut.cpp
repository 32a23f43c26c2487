// The year-end dialog driven through the main window's menu: its proposals and texts per mode,
// its OK rule, the date keys, and a closing done with the keyboard alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "cards_items/cards_texts.h"
#include "common/dialog_svarer.h"
#include "common/saetfiler.h"
#include "foundation/dates.h"
#include "foundation/file_lock.h"
#include "ledger/journal.h"
#include "lifecycle/forms/frm_afslut.h"
#include "lifecycle/forms/frm_bu.h"
#include "lifecycle/year_end_texts.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class AfslutVindueTest : public test::HovedvindueTest {
protected:
    // "Regnskab 25", 2025, with a cash sale posted; open in the window.
    void aabnSaet() {
        mappe = lavRegnskab(QStringLiteral("Regnskab 25"), {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
        startMedSaet1();
        ASSERT_TRUE(visVindue());
    }
    QString mappe;
};

// The explanation shows whole: the label is as high as its wrapped text needs, inside the dialog.
void infotekstenVisesHel(TfrmAfslut* d) {
    const QLabel* l = d->lblInfo;
    EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
    EXPECT_GE(l->y(), 0);
    EXPECT_LE(l->geometry().bottom(), d->height());
}

TEST_F(AfslutVindueTest, TheFileMenuOffersBothCommands) {
    aabnSaet();
    QMenu* filer = window->menuBar()->findChild<QMenu*>("mnuFiler");
    ASSERT_NE(filer, nullptr);
    QStringList tekster;
    for (QAction* a : filer->actions())
        tekster << a->text();
    EXPECT_TRUE(tekster.contains(QStringLiteral("Opret nyt regnskabsår...")));
    EXPECT_TRUE(tekster.contains(QStringLiteral("Afslut regnskab...")));
    EXPECT_TRUE(handling("actCreateAccountNextYear")->isEnabled());
    EXPECT_TRUE(handling("actAfslutRegnskab")->isEnabled());
}

TEST_F(AfslutVindueTest, NewYearProposalsWarningAndOkRule) {
    aabnSaet();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    bool set = false;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* d = qobject_cast<TfrmAfslut*>(w);
        if (!d) return;
        set = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nyt Regnskab 25"));
        EXPECT_EQ(d->dtpStart->date(), QDate(2026, 1, 1));
        EXPECT_EQ(d->dtpSlut->date(), QDate(2026, 12, 31));
        EXPECT_EQ(d->txtNavn->text(), QStringLiteral("Regnskab 26"));
        EXPECT_EQ(d->lblResultatKontonr->text(), QStringLiteral("61300"));
        EXPECT_FALSE(d->lblResultatKontonavn->text().isEmpty());
        // Creating the next year moves no VAT.
        EXPECT_TRUE(d->panMoms->isHidden());
        EXPECT_FALSE(d->chkOverfoerMoms->isChecked());
        EXPECT_TRUE(d->lblInfo->text().startsWith(QStringLiteral("- Et nyt regnskab med samme kontoplan")));
        EXPECT_TRUE(d->lblInfo->text().endsWith(QStringLiteral("uudlignede fakturaer overføres til det nye\n  regnskab.")));
        infotekstenVisesHel(d);
        // OK needs a name.
        EXPECT_TRUE(d->btnOk->isEnabled());
        d->txtNavn->selectAll();
        QTest::keyClick(d->txtNavn, Qt::Key_Delete);
        EXPECT_FALSE(d->btnOk->isEnabled());
        QTest::keyClicks(d->txtNavn, QStringLiteral("Næste år"));
        EXPECT_TRUE(d->btnOk->isEnabled());
        // The date keys: "d" is today.
        d->dtpStart->setFocus();
        QTest::keyClick(d->dtpStart, Qt::Key_D);
        EXPECT_EQ(d->dtpStart->date(), SerialToQDate(std::floor(Today())));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    handling("actCreateAccountNextYear")->trigger();
    EXPECT_TRUE(set);
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().front().tekst, txt::AdvarselNytAar());
    EXPECT_EQ(svarer.spurgt().front().titel, QStringLiteral("Advarsel"));
    // Cancelled: no new set.
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "2"));
}

TEST_F(AfslutVindueTest, ClosingWithTheKeyboardCreatesTheNextYearAndClosesThisOne) {
    aabnSaet();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDOK); // the warning
    svarer.svar(IDNO); // no backup first
    bool vist = false;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* d = qobject_cast<TfrmAfslut*>(w);
        if (!d) return;
        vist = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Afslut Regnskab 25"));
        EXPECT_FALSE(d->panMoms->isHidden());
        EXPECT_EQ(d->lblMomsKontonr->text(), QStringLiteral("66800"));
        EXPECT_TRUE(d->lblInfo->text().endsWith(QStringLiteral("i menuen \"Filer\".")));
        infotekstenVisesHel(d);
        // Enter in a field does not close the year: the user goes to OK.
        EXPECT_FALSE(d->btnOk->isDefault());
        d->btnOk->setFocus();
        QTest::keyClick(d->btnOk, Qt::Key_Return);
    });
    handling("actAfslutRegnskab")->trigger();
    ASSERT_TRUE(vist);
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().front().tekst, txt::AdvarselAfslut() + txt::AdvarselAfslutNytAar());
    EXPECT_EQ(svarer.spurgt().back().tekst,
              txt::Udfyld(txt::RegnskabetErAfsluttet(),
                          {"Regnskab 25", txt::Efterposteringer(),
                           "Det nye regnskab Regnskab 26 er oprettet og kan åbnes i menuen Filer."}))
        << svarer.beskeder().join("|").toStdString();

    const QString ny = env.dataFolder() + "2/";
    EXPECT_EQ(test::LaesNavnVaerdier(ny + "regnskab.dat").value("Navn"), "Regnskab 26");
    EXPECT_EQ(test::LaesNavnVaerdier(mappe + "status.dat").value("Afsluttet"), "1");
    // The sale's result and its bank balance open the new year.
    const auto bank = test::LaesPosteringsfil(ny + "58000.dat");
    ASSERT_EQ(bank.size(), 1u);
    EXPECT_EQ(bank[0].Beloeb, 100000);
    const auto resultat = test::LaesPosteringsfil(ny + "61300.dat");
    ASSERT_EQ(resultat.size(), 1u);
    EXPECT_EQ(resultat[0].Tekst, "ÅP: Driftsresultat");
    EXPECT_EQ(resultat[0].Beloeb, -100000);
    // A closed year closes no more, and gets no second following year.
    EXPECT_FALSE(handling("actAfslutRegnskab")->isEnabled());
    EXPECT_FALSE(handling("actCreateAccountNextYear")->isEnabled());
}

// The backup question before closing (and before creating the next year), answered each way: Ja
// makes an archive of the old year through the backup dialog before anything is written, Nej makes
// none and goes on, Annuller stops with nothing written and the dialog still open.
struct KopiSvar {
    const char* navn;
    int svar;
    bool kopi;         // a ".bck" is made
    bool gennemfoert;  // the year end went through
    bool nytAar = false; // "Opret nyt regnskabsår..." instead of "Afslut regnskab..."
};

class AfslutKopiTest : public AfslutVindueTest, public ::testing::WithParamInterface<KopiSvar> {};

TEST_P(AfslutKopiTest, TheBackupQuestionBeforeTheYearEnd) {
    const KopiSvar& t = GetParam();
    aabnSaet();
    const QString ud = env.root() + "ud/";
    QDir().mkpath(ud);
    const VaelgBackupStiFn forrige = TfrmBU::SaetStiVaelger([&](QWidget*, bool, const QString&) { return ud; });
    auto gamleFiler = [&] {
        auto f = test::FilerIMappe(mappe);
        f.remove("kvist.laas");
        return f;
    };
    const auto foer = gamleFiler();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDOK);   // the warning
    svarer.svar(t.svar); // the backup question
    test::ModalSvarer modal([&](QWidget* w) {
        if (auto* d = qobject_cast<TfrmAfslut*>(w)) {
            // From the dialog's own event loop, so the backup dialog it opens is answered too.
            QTimer::singleShot(0, d, [d] {
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
                if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
            });
        } else if (auto* bu = qobject_cast<TfrmBU*>(w)) {
            // Nothing of the year end is written before the backup.
            EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "2"));
            EXPECT_EQ(gamleFiler(), foer);
            QTest::mouseClick(bu->findChild<QPushButton*>("btnSti"), Qt::LeftButton);
            QTest::keyClick(bu, Qt::Key_Return);
            QTest::mouseClick(bu->findChild<QPushButton*>("btnAnnuller"), Qt::LeftButton);
        }
    });
    handling(t.nytAar ? "actCreateAccountNextYear" : "actAfslutRegnskab")->trigger();
    TfrmBU::SaetStiVaelger(forrige);

    EXPECT_EQ(modal.vist, t.kopi ? QStringList({"kvist::TfrmAfslut", "kvist::TfrmBU"}) : QStringList{"kvist::TfrmAfslut"});
    ASSERT_GE(svarer.spurgt().size(), 2u) << svarer.beskeder().join("|").toStdString();
    EXPECT_EQ(svarer.spurgt()[1].tekst,
              t.nytAar ? QStringLiteral("Ønsker du at sikkerhedskopiere regnskabet, før du opretter et nyt regnskabsår?")
                       : QStringLiteral("Ønsker du at sikkerhedskopiere regnskabet, før du afslutter det?"));
    EXPECT_EQ(svarer.spurgt()[1].titel, t.nytAar ? QStringLiteral("Opret nyt regnskabsår") : QStringLiteral("Afslut regnskab"));
    EXPECT_EQ(svarer.spurgt()[1].flag, static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONQUESTION));
    const QStringList bck = QDir(ud).entryList({"*.bck"}, QDir::Files);
    ASSERT_EQ(bck.size(), t.kopi ? 1 : 0);
    if (t.kopi) {
        EXPECT_TRUE(bck.front().contains("Regnskab 25")) << bck.front().toStdString();
    }
    EXPECT_EQ(QFileInfo::exists(env.dataFolder() + "2/regnskab.dat"), t.gennemfoert);
    if (t.gennemfoert) {
        EXPECT_FALSE(test::LaesNavnVaerdier(mappe + "status.dat").value("NyOpretDato").isEmpty());
        EXPECT_EQ(test::LaesNavnVaerdier(mappe + "status.dat").value("Afsluttet"), t.nytAar ? "" : "1");
        EXPECT_EQ(handling("actAfslutRegnskab")->isEnabled(), t.nytAar);
    } else {
        EXPECT_EQ(gamleFiler(), foer);
        EXPECT_TRUE(handling("actAfslutRegnskab")->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Svar, AfslutKopiTest,
                         ::testing::Values(KopiSvar{"Ja", IDYES, true, true}, KopiSvar{"Nej", IDNO, false, true},
                                           KopiSvar{"Annuller", IDCANCEL, false, false},
                                           KopiSvar{"NytAarJa", IDYES, true, true, true}),
                         [](const ::testing::TestParamInfo<KopiSvar>& i) { return std::string(i.param.navn); });

TEST_F(AfslutVindueTest, TheResultAccountIsChosenInThePickerWithTheKeyboard) {
    aabnSaet();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QString valgtNr, valgtNavn;
    bool pickerVist = false;
    test::ModalSvarer modal([&](QWidget* w) {
        if (QString::fromLatin1(w->metaObject()->className()) == QLatin1String("kvist::TfrmKonti")) {
            // The picker starts at the number shown; OK takes it.
            pickerVist = true;
            QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            return;
        }
        auto* d = qobject_cast<TfrmAfslut*>(w);
        if (!d) return;
        d->lblResultatKontonr->clear();
        d->OpdaterOK();
        EXPECT_FALSE(d->btnOk->isEnabled());
        d->lblResultatKontonr->setText(QStringLiteral("58000"));
        d->lblResultatKontonavn->clear();
        EXPECT_EQ(d->btnResultat->shortcut(), QKeySequence(QStringLiteral("Alt+R"))); // "Ove&rfør resultat..."
        // The picker is modal in its turn: it is answered once this answer has returned.
        QTimer::singleShot(0, d, [&, d] {
            d->btnResultat->setFocus();
            QTest::keyClick(d->btnResultat, Qt::Key_Space);
            valgtNr = d->lblResultatKontonr->text();
            valgtNavn = d->lblResultatKontonavn->text();
            EXPECT_TRUE(d->btnOk->isEnabled());
            QTest::keyClick(d, Qt::Key_Escape);
        });
    });
    handling("actCreateAccountNextYear")->trigger();
    EXPECT_TRUE(pickerVist);
    EXPECT_EQ(valgtNr, QStringLiteral("58000"));
    EXPECT_FALSE(valgtNavn.isEmpty());
}

TEST_F(AfslutVindueTest, AFileHeldByAnotherProgramStopsBeforeTheDialog) {
    aabnSaet();
    FilLaas andetProgram;
    ASSERT_TRUE(andetProgram.laas(mappe + "kontoplan.dat"));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    bool vist = false;
    test::ModalSvarer modal([&](QWidget* w) {
        if (!qobject_cast<TfrmAfslut*>(w)) return;
        vist = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    handling("actAfslutRegnskab")->trigger();
    EXPECT_FALSE(vist);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, txt::Udfyld(txt::KanIkkeGemmeDataIMappen(), {QDir::toNativeSeparators(mappe)}));
    EXPECT_EQ(svarer.spurgt()[0].titel, QString());
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "2"));
}

TEST_F(AfslutVindueTest, ALinkedYearThatCannotBeFoundKeepsOkOff) {
    aabnSaet();
    // The set says it has a following year, but no set has that stamp.
    window.reset();
    SkrivStatusVaerdiIMappe(mappe, "NyOpretDato", "12345,5");
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ASSERT_TRUE(visVindue());
    svarer.nulstil();
    bool vist = false;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* d = qobject_cast<TfrmAfslut*>(w);
        if (!d) return;
        vist = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Afslut Regnskab 25"));
        EXPECT_FALSE(d->btnOk->isEnabled());
        EXPECT_FALSE(d->txtNavn->isEnabled());
        EXPECT_TRUE(d->lblInfo->text().contains(QStringLiteral("- Tilbud, ordrer og uudlignede fakturaer")));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    handling("actAfslutRegnskab")->trigger();
    ASSERT_TRUE(vist);
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, txt::AdvarselAfslut());
    EXPECT_EQ(svarer.spurgt()[1].tekst, txt::NytAarIkkeFundet());
    EXPECT_EQ(svarer.spurgt()[1].titel, QStringLiteral("Opdater nyt regnskabsår"));
    EXPECT_FALSE(test::LaesNavnVaerdier(mappe + "status.dat").contains("Afsluttet"));
}

// The date keys of the year-end dialog and of the set properties form, each reached from the main
// window by its keys: the small letter "d" gives today and "g" yesterday; the capitals are the
// picker's own and change nothing. Both dialogs are cancelled: the set keeps every byte.
TEST_F(AfslutVindueTest, TheDatePickersTakeTheSmallLettersOnly) {
    // No postings, so the first day of the set can be changed in its properties too.
    mappe = lavRegnskab(QStringLiteral("Regnskab 25"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    const auto foer = test::FilerIMappe(mappe);
    const QDate idag = QDate::currentDate();
    const QDate dagen = QDate(2020, 5, 17);
    QStringList proevet;
    auto proev = [&](QWidget* dialog, const char* navn) {
        auto* d = dialog->findChild<QDateEdit*>(QString::fromLatin1(navn));
        ASSERT_NE(d, nullptr) << navn;
        ASSERT_TRUE(d->isEnabled()) << navn;
        d->setFocus();
        const struct {
            char tast;
            QDate efter;
        } taster[] = {{'D', dagen}, {'G', dagen}, {'d', idag}, {'g', idag.addDays(-1)}};
        for (const auto& t : taster) {
            d->setDate(dagen);
            QTest::keyClick(d, t.tast);
            EXPECT_EQ(d->date(), t.efter) << navn << " " << t.tast;
        }
        proevet << QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char('.') + QLatin1String(navn);
    };
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    test::ModalSvarer modal([&](QWidget* w) {
        if (qobject_cast<TfrmAfslut*>(w)) {
            proev(w, "dtpStart");
            proev(w, "dtpSlut");
        } else if (QString::fromLatin1(w->metaObject()->className()) == QLatin1String("kvist::TfrmE")) {
            proev(w, "dtpStart");
            proev(w, "dtpSlut");
            auto* faner = w->findChild<QTabWidget*>(QStringLiteral("pagE"));
            ASSERT_NE(faner, nullptr);
            faner->setCurrentWidget(w->findChild<QWidget*>(QStringLiteral("tabDiverse")));
            proev(w, "dtpLaas");
        } else {
            return;
        }
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // "Egenskaber for regnskab..." by its keys, then "Opret nyt regnskabsår..." from the menu.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actEgenskaber")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    vaelgIFilmenuen(QStringLiteral("Opret nyt regnskabsår..."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return proevet.size() == 5; }, 5000)) << proevet.join(' ').toStdString();
    EXPECT_EQ(proevet, (QStringList{"kvist::TfrmE.dtpStart", "kvist::TfrmE.dtpSlut", "kvist::TfrmE.dtpLaas",
                                    "kvist::TfrmAfslut.dtpStart", "kvist::TfrmAfslut.dtpSlut"}));
    EXPECT_EQ(test::FilerIMappe(mappe), foer);
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "2"));
}

// "Afslut regnskab..." taken from the File menu with the keys, with a line left in the journal:
// Escape in the dialog, No to the journal question and Cancel to the backup question each leave
// the set as it was (the last two with the dialog still open); the fourth time it goes through.
TEST_F(AfslutVindueTest, EveryCancelOnTheClosingRoadLeavesTheSetAsItWas) {
    aabnSaet();
    window->regnskab().Kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje"));
    auto gamleFiler = [&] {
        auto f = test::FilerIMappe(mappe);
        f.remove("kvist.laas");
        return f;
    };
    const auto foer = gamleFiler();
    const QString kladdeSpm = QStringLiteral("Kassekladden er ikke tom. Ønsker du at fortsætte?");
    const QString kopiSpm = QStringLiteral("Ønsker du at sikkerhedskopiere regnskabet, før du afslutter det?");
    const struct Runde {
        const char* navn;
        std::vector<int> svar;   // after the warning
        QStringList spurgt;      // after the warning
        bool aabenEfterOk;       // the dialog is still open after OK
        bool gennemfoert;
    } runder[] = {
        {"Escape", {}, {}, false, false},
        {"Kladde nej", {IDNO}, {kladdeSpm}, true, false},
        {"Kopi annuller", {IDYES, IDCANCEL}, {kladdeSpm, kopiSpm}, true, false},
        {"Gennem", {IDYES, IDNO}, {kladdeSpm, kopiSpm}, false, true},
    };
    for (const Runde& r : runder) {
        SCOPED_TRACE(r.navn);
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        svarer.svar(IDOK); // the warning
        for (int s : r.svar)
            svarer.svar(s);
        bool vist = false;
        test::ModalSvarer modal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmAfslut*>(w);
            if (!d) return;
            vist = true;
            if (r.svar.empty()) {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            EXPECT_EQ(d->isVisible(), r.aabenEfterOk);
            if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
        });
        vaelgIFilmenuen(QStringLiteral("Afslut regnskab..."));
        ASSERT_TRUE(QTest::qWaitFor([&] { return vist && !QApplication::activeModalWidget(); }, 5000));
        ASSERT_FALSE(svarer.spurgt().empty());
        EXPECT_EQ(svarer.spurgt().front().tekst, txt::AdvarselAfslut() + txt::AdvarselAfslutNytAar());
        QStringList spurgt;
        for (size_t i = 1; i < svarer.spurgt().size(); ++i)
            spurgt << svarer.spurgt()[i].tekst;
        if (r.gennemfoert) {
            ASSERT_EQ(spurgt.size(), 3) << spurgt.join('|').toStdString();
            EXPECT_EQ(spurgt.mid(0, 2), r.spurgt);
            EXPECT_TRUE(spurgt[2].startsWith(QStringLiteral("Regnskabet Regnskab 25 er afsluttet.")));
            EXPECT_EQ(test::LaesNavnVaerdier(mappe + "status.dat").value("Afsluttet"), "1");
            EXPECT_TRUE(QFileInfo::exists(env.dataFolder() + "2/regnskab.dat"));
            // Both years pass the check read from the layouts, and the journal knows the year is closed.
            EXPECT_EQ(test::IntegritetsFejl(mappe), QStringList());
            EXPECT_EQ(test::IntegritetsFejl(env.dataFolder() + "2/"), QStringList());
            EXPECT_TRUE(window->regnskab().Kladde.RegnskabAfsluttet);
            ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actEfterposter")->isEnabled(); }, 2000));
            EXPECT_FALSE(handling("actAfslutRegnskab")->isEnabled());
        } else {
            EXPECT_EQ(spurgt, r.spurgt);
            EXPECT_EQ(gamleFiler(), foer);
            EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "2"));
            EXPECT_FALSE(window->regnskab().Tilstand.RegnskabAfsluttet);
            EXPECT_TRUE(handling("actAfslutRegnskab")->isEnabled());
        }
    }
}

} // namespace
