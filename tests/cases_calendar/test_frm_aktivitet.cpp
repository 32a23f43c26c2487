// The activity editor: its checks, the line it stores byte for byte, copies and invoiced
// activities, the end kept after the start, and the calendar entry and reminder kept in step.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "cases_calendar/activity_editing.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/forms/case_pictures.h"
#include "cases_calendar/forms/contact_list.h"
#include "cases_calendar/forms/frm_aktivitet.h"
#include "cases_calendar/forms/frm_aktiviteter.h"
#include "common/access_keys.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_lists.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

constexpr double kAktDag = 45700; // Wednesday 12 February 2025

// 1 a meeting 10:00-12:00 in the calendar with a 15 minutes' reminder, invoiceable at a fixed price
// on item V1 for customer 100 and case 3, with a contact, notes and a document; 2 a phone call
// invoiced on invoice 1234 from order 77; 5 a plain note without times in the calendar.
const QByteArray kAktivitetLinjer =
    "1,M\xF8"
    "de,M\xF8"
    "de,1,\"45700,4166666667\",\"45700,5\",15,V1,100,3,\"10,12\","
    "\"Husk,tegninger\",111001,,,\"\"\"Tegning,x.pdf\"\"\"\r\n"
    "2,Opringning,Telefon,4,\"45701,375\",\"45701,4375\",,T1,100,,,,001111,77,1234\r\n"
    "5,Notat,,0,45702,45702,,,,,,,000000,,\r\n";

class FrmAktivitetTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        globals().DataMappe = env.dataFolder();
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        mappe = env.dataFolder() + "1/";
        QDir().mkpath(mappe);
        env.writeFile("data/1/aktivitet.dat", kAktivitetLinjer);
        env.writeFile("data/1/aktivitetnr.dat", "1\r\n2\r\n5\r\n");
        IndlaesAktiviteter(mappe, akt);
        k.Aktiviteter = &akt;
        k.Mappe = mappe;
        k.Stempel = "45000,5";
        k.Typer = akt.Aktivitetstyper;
        k.AktiviteterAendret = [this] { ++aendret; };
    }
    void TearDown() override {
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        FrigivRegIni();
    }
    // Runs the editor on index and lets svar fill it; OK is then pressed. The stored line, or
    // empty when the dialog did not close with OK.
    QString rediger(int index, bool kopi, const std::function<void(TfrmAktivitet&)>& svar) {
        QString linje;
        test::ModalSvarer editor([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmAktivitet*>(modal);
            if (!dlg) return;
            svar(*dlg);
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
            if (dlg->isVisible()) dlg->reject();
        });
        if (!RedigerAktivitet(nullptr, k, index, QString(), QString(), kopi, false, 0, &linje)) return {};
        return linje;
    }
    static void tid(QDateEdit* d, QComboBox* kl, double t) {
        d->setDate(SerialToQDate(kAktDag + std::floor(t - kAktDag)));
        const double brok = t - std::floor(t);
        const qint64 m = std::llround(brok * 1440);
        kl->setEditText(QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0')));
    }

    test::TempEnvironment env;
    QString mappe;
    AktivitetLister akt;
    TAktivitetsKontekst k;
    int aendret = 0;
};

} // namespace

// OK refuses a number out of range, one given before or carried by an activity, an invoiceable
// activity without an item, and a start after the end while it is in the calendar; each time the
// dialog stays open with a warning and nothing is stored.
TEST_F(FrmAktivitetTest, OkChecksAndKeepsTheDialogOpen) {
    akt.BrugteAktivitetsnr.remove("5"); // 5 is carried by an activity even so
    struct Tilfaelde {
        const char* nr;
        bool fakturerbar, vare, slutFoerStart;
        QString besked;
    };
    const QString interval = "Der skal angives et aktivitetnummer mellem 1 og 4294967293";
    const std::vector<Tilfaelde> tilfaelde = {
        {"0", false, false, false, interval},
        {"4294967294", false, false, false, interval},
        {"", false, false, false, interval},
        {"2", false, false, false,
         "Det tildelte aktivitetnummer 2 anvendes allerede eller har været anvendt tidligere."},
        {"5", false, false, false,
         "Det tildelte aktivitetnummer 5 anvendes allerede eller har været anvendt tidligere."},
        {"8", true, false, false, "Hvis aktiviteten skal faktureres, skal der angives et varenummer."},
        {"8", false, false, true, "Starttidspunktet på denne aktivitet ligger efter sluttidspunktet."},
    };
    for (const Tilfaelde& t : tilfaelde) {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        TfrmAktivitet dlg(k, -1, false);
        dlg.show();
        EXPECT_EQ(dlg.txtNr->text(), "3"); // the lowest number neither given nor carried
        dlg.txtNr->setText(QString::fromLatin1(t.nr));
        dlg.chkFaktureres->setChecked(t.fakturerbar);
        if (t.vare) dlg.txtVare->setText("V1");
        if (t.slutFoerStart) {
            dlg.chkKalender->setChecked(true);
            tid(dlg.dtpFra, dlg.cmbFraKl, kAktDag + 14.0 / 24);
            tid(dlg.dtpTil, dlg.cmbTilKl, kAktDag - 1 + 15.0 / 24);
        }
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible()) << t.nr;
        ASSERT_EQ(svar.spurgt().size(), 1u) << t.nr;
        EXPECT_EQ(svar.spurgt()[0].tekst, t.besked) << t.nr;
        EXPECT_EQ(svar.spurgt()[0].titel, "Fejl");
        EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_OK | MB_ICONWARNING));
    }
    EXPECT_EQ(env.readFile("data/1/aktivitetnr.dat"), "1\r\n2\r\n5\r\n");
    EXPECT_TRUE(Kalenderliste().Aftaler.isEmpty());
}

// A new activity is stored as the activity file's own line format: sixteen fields, start and end as
// day counts with a decimal comma, the flags, the notes as comma text; its number goes into
// "aktivitetnr.dat" and the line in number order into "aktivitet.dat", both written by the OK.
TEST_F(FrmAktivitetTest, NewActivityIsStoredInTheFileFormat) {
    k.ValgtType = "Telefon";
    const QString linje = rediger(-1, false, [&](TfrmAktivitet& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Ny aktivitet");
        EXPECT_EQ(dlg.cmbType->currentText(), "Telefon");
        EXPECT_EQ(dlg.cmbFraKl->currentText(), "9:00");
        EXPECT_EQ(dlg.cmbTilKl->currentText(), "10:00");
        dlg.txtNavn->setText("Tilbud, Åse");
        tid(dlg.dtpFra, dlg.cmbFraKl, kAktDag + 9.0 / 24);
        tid(dlg.dtpTil, dlg.cmbTilKl, kAktDag + 10.5 / 24);
        dlg.cmbStatus->setCurrentIndex(4);
        dlg.chkFaktureres->setChecked(true);
        dlg.txtVare->setText("T1");
        dlg.txtDebitor->setText("100");
        dlg.txtSag->setText("3");
        dlg.memNoter->setPlainText("Ring igen\n\"fredag\"");
    });
    ASSERT_FALSE(linje.isEmpty());
    EXPECT_EQ(aendret, 1);
    EXPECT_EQ(env.readFile("data/1/aktivitetnr.dat"), "1\r\n2\r\n3\r\n5\r\n");
    const QList<QByteArray> linjer = env.readFile("data/1/aktivitet.dat").split('\n');
    ASSERT_EQ(linjer.size(), 5);
    EXPECT_EQ(linjer[2], "3,\"Tilbud, \xC5se\",Telefon,4,\"45700,375\",\"45700,4375\",,T1,100,3,,"
                         "\"\"\"Ring igen\"\",\"\"\"\"\"\"fredag\"\"\"\"\"\"\",001000,,,\r");
    EXPECT_TRUE(linjer[3].startsWith("5,"));
}

// The state list shows each state with a picture of its own, in the order of the names.
TEST_F(FrmAktivitetTest, EachStateShowsItsPicture) {
    rediger(-1, false, [&](TfrmAktivitet& dlg) {
        ASSERT_EQ(dlg.cmbStatus->count(), 5);
        QList<QImage> billeder;
        for (int i = 0; i < dlg.cmbStatus->count(); ++i) {
            const QImage b = dlg.cmbStatus->itemIcon(i).pixmap(16).toImage();
            ASSERT_FALSE(b.isNull()) << i;
            EXPECT_EQ(b, AktivitetStatusbillede(i).pixmap(16).toImage()) << i;
            EXPECT_FALSE(billeder.contains(b)) << i;
            billeder << b;
        }
    });
}

// The item, customer and case pickers each show their picture: the customer's card is the one the
// case editor shows, the case the cases tree's.
TEST_F(FrmAktivitetTest, ThePickerButtonsShowTheirPictures) {
    rediger(-1, false, [&](TfrmAktivitet& dlg) {
        const QImage vare = dlg.btnVare->icon().pixmap(16).toImage();
        const QImage debitor = dlg.btnDebitor->icon().pixmap(16).toImage();
        const QImage sag = dlg.btnSag->icon().pixmap(16).toImage();
        for (const QImage& b : {vare, debitor, sag})
            EXPECT_FALSE(b.isNull());
        EXPECT_EQ(debitor, Sagsbillede(TSagsbillede::Debitor).pixmap(16).toImage());
        EXPECT_EQ(sag, Sagsbillede(TSagsbillede::Sager).pixmap(16).toImage());
        EXPECT_NE(vare, debitor);
        EXPECT_NE(vare, sag);
    });
}

// No two shown captions of the editor share a letter (the start's, the transfer's and the contacts'
// "Slet" and "Egenskaber" included), and each letter reaches its control: the number's, name's,
// type's and state's take the cursor to their fields,
// the contacts' "Tilføj..." is pressed by its own.
TEST_F(FrmAktivitetTest, EachCaptionHasItsOwnLetter) {
    rediger(0, false, [&](TfrmAktivitet& dlg) {
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_EQ(test::DelteAdgangstaster(dlg), QStringList());

        const struct {
            Qt::Key tast;
            QWidget* felt;
        } veje[] = {{Qt::Key_R, dlg.txtNr}, {Qt::Key_N, dlg.txtNavn}, {Qt::Key_Y, dlg.cmbType},
                    {Qt::Key_U, dlg.cmbStatus}};
        for (const auto& v : veje) {
            (v.felt == dlg.txtNavn ? dlg.txtNr : static_cast<QWidget*>(dlg.txtNavn))->setFocus();
            QTest::keyClick(&dlg, v.tast, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return v.felt->hasFocus(); })) << v.felt->objectName().toStdString();
        }
        auto* kontakter = dlg.findChild<TKontaktliste*>();
        ASSERT_NE(kontakter, nullptr);
        int valgt = 0;
        kontakter->VaelgKort = [&]() -> std::optional<QString> {
            ++valgt;
            return std::nullopt;
        };
        dlg.txtNavn->setFocus();
        QTest::keyClick(&dlg, Qt::Key_T, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return valgt == 1; }));
        EXPECT_TRUE(dlg.txtNavn->hasFocus());
    });
}

// A copy gets a new number and state "Ubehandlet", keeps type, times, item, customer, case,
// contacts, notes, documents and the reminder, calendar, invoiceable and price flags, and is
// neither carried nor invoiced. Editing an invoiced activity keeps its marks and invoice number.
TEST_F(FrmAktivitetTest, CopyStartsAfreshAndAnEditKeepsTheInvoice) {
    const QString kopi = rediger(1, true, [&](TfrmAktivitet& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Ny aktivitet");
        EXPECT_EQ(dlg.txtNr->text(), "3");
        EXPECT_EQ(dlg.cmbStatus->currentIndex(), 0);
        EXPECT_TRUE(dlg.chkFaktureres->isEnabled());
    });
    EXPECT_EQ(kopi, "3,Opringning,Telefon,0,\"45701,375\",\"45701,4375\",,T1,100,,,,001001,,,");
    EXPECT_EQ(HentFoersteFelt(akt.AktivitetListe.at(2)), "3");

    const QString faktureret = rediger(1, false, [&](TfrmAktivitet& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Egenskaber for Opringning");
        EXPECT_TRUE(dlg.panFaktura->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.panOrdre->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.chkFaktureres->isEnabled());
        EXPECT_EQ(dlg.txtFakturanr->text(), "1234");
        dlg.txtNavn->setText("Opringning om faktura");
    });
    EXPECT_EQ(faktureret, "2,\"Opringning om faktura\",Telefon,4,\"45701,375\",\"45701,4375\",,T1,100,,,,"
                          "001111,77,1234,");
    EXPECT_EQ(akt.AktivitetListe.size(), 4);
    // The copy of an activity takes its contacts along; a document whose file is gone is told once
    // and its link kept.
    ScriptetSvarer fortalt;
    InstalleretSvarer installeret(fortalt);
    const QString medKontakt = rediger(0, true, [](TfrmAktivitet& dlg) {
        EXPECT_EQ(dlg.Kontaktliste()->Liste()->topLevelItemCount(), 2);
    });
    EXPECT_TRUE(medKontakt.endsWith(",\"10,12\",\"Husk,tegninger\",111001,,,\"\"\"Tegning,x.pdf\"\"\""))
        << medKontakt.toStdString();
    EXPECT_EQ(fortalt.beskeder(), QStringList{"Kvistborg kan ikke finde filen x.pdf\r\n\r\nTilføj filen igen."});
}

// Leaving a time field keeps the end after the start in half-hour steps.
TEST_F(FrmAktivitetTest, TheEndIsKeptAfterTheStart) {
    const double d = kAktDag;
    struct Tilfaelde {
        double start, slut, forventet;
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {d + 23.5 / 24, d + 23.0 / 24, d + 1},          // the last entry: the next day at 0:00
        {d + 14.0 / 24, d + 10.0 / 24, d + 14.5 / 24},  // the next entry after the start
        {d + 14.0 / 24, d + 14.0 / 24, d + 14.5 / 24},  // an equal end is moved too
        {d + 9.0 / 24, d - 1 + 8.0 / 24, d + 9.5 / 24}, // an earlier day follows the start's
        {d + 9.0 / 24, d + 11.0 / 24, d + 11.0 / 24},   // after the start: left alone
        {d + 9.0 / 24, d + 1 + 8.0 / 24, d + 1 + 8.0 / 24},
    };
    for (const Tilfaelde& t : tilfaelde)
        EXPECT_NEAR(SlutEfterStart(t.start, t.slut), t.forventet, 1e-9)
            << FormatDateTimeText(t.start, true).toStdString();

    // In the dialog: "23:00" typed as "23" on the day of a 23:30 start.
    TfrmAktivitet dlg(k, -1, false);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    tid(dlg.dtpFra, dlg.cmbFraKl, d + 23.5 / 24);
    dlg.dtpTil->setDate(SerialToQDate(d));
    dlg.cmbTilKl->setFocus();
    dlg.cmbTilKl->setEditText("23");
    dlg.txtNavn->setFocus();
    EXPECT_EQ(dlg.cmbTilKl->currentText(), "0:00");
    EXPECT_EQ(dlg.dtpTil->date(), SerialToQDate(d + 1));
}

// An activity moved from 10:00 to 11:00 replaces its calendar entry and reminder; a refused slot
// says so, keeps the dialog open and leaves the activity, the calendar and the reminders as they
// were; clearing the boxes takes the entry and the reminder away. Another set's activities that
// start when it does, before the move (its number 1 too) and after it, are not its entry and stay.
TEST_F(FrmAktivitetTest, TheCalendarEntryAndReminderFollowTheActivity) {
    ASSERT_TRUE(OpretKalenderpost("Fremmed", "1,25", {}, kAktDag + 10.0 / 24, kAktDag + 11.0 / 24, 1, 0, false,
                                  false));
    ASSERT_TRUE(OpretKalenderpost("Fremmed 2", "1,25", {}, kAktDag + 11.0 / 24, kAktDag + 12.0 / 24, 2, 0, false,
                                  false));
    ASSERT_TRUE(OpretKalenderpost("Møde", k.Stempel, {}, kAktDag + 10.0 / 24, kAktDag + 12.0 / 24, 1, 0,
                                  true, false));
    ASSERT_TRUE(OpretKalenderpost("Frokost", QString(), {}, kAktDag + 12.5 / 24, kAktDag + 13.5 / 24, 0, 0,
                                  false, false));
    QStringList alarmer;
    ASSERT_TRUE(TilfoejAlarm("Møde", k.Stempel, alarmer, 1, kAktDag + 12.0 / 24, kAktDag + 10.0 / 24,
                             kAktDag + 10.0 / 24 - 15.0 / 1440, {}));
    GemAlarmer(alarmer);
    GemKalender();

    const QString flyttet = rediger(0, false, [&](TfrmAktivitet& dlg) {
        tid(dlg.dtpFra, dlg.cmbFraKl, kAktDag + 11.0 / 24);
        tid(dlg.dtpTil, dlg.cmbTilKl, kAktDag + 12.0 / 24);
    });
    ASSERT_FALSE(flyttet.isEmpty());
    // The moved activity is written with its entry and its reminder.
    AktivitetLister laest;
    IndlaesAktiviteter(mappe, laest);
    EXPECT_TRUE(laest.AktivitetListe.contains(flyttet));
    const auto starter = [] {
        QStringList s;
        for (const QString& p : KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(kAktDag)))
            s << HentFelt(p, kalTekst) + "@" + FormatDateTimeText(StrToFloat(HentFelt(p, kalStart)), true);
        return s;
    };
    EXPECT_EQ(starter(), (QStringList{"Fremmed@12-02-2025 10:00", "Fremmed 2@12-02-2025 11:00",
                                      "Møde@12-02-2025 11:00", "Frokost@12-02-2025 12:30"}));
    EXPECT_FALSE(Kalenderliste().Aendret); // written
    QStringList nu = IndlaesAlarmer();
    ASSERT_EQ(nu.size(), 1);
    EXPECT_EQ(LeesKommatekst(VaerdiILinje(nu.first())).size(), 1);
    EXPECT_EQ(FormatDateTimeText(
                  StrToFloat(HentFelt(LeesKommatekst(VaerdiILinje(nu.first())).first(), alTid)), true),
              "12-02-2025 10:45");

    // Into lunch: refused.
    const QStringList foerListe = akt.AktivitetListe;
    const QByteArray foerAlarmer = env.readFile("data/alarm.dat");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        EXPECT_TRUE(rediger(0, false, [&](TfrmAktivitet& dlg) {
                        tid(dlg.dtpTil, dlg.cmbTilKl, kAktDag + 13.0 / 24);
                    }).isEmpty());
        // The activity's document whose file is gone is told as the editor opens.
        ASSERT_EQ(svar.spurgt().size(), 2u);
        EXPECT_TRUE(svar.spurgt()[0].tekst.startsWith("Kvistborg kan ikke finde filen x.pdf"));
        EXPECT_EQ(svar.spurgt()[1].tekst, "Der er ikke ledigt i kalenderen.");
    }
    EXPECT_EQ(akt.AktivitetListe, foerListe);
    EXPECT_EQ(starter(), (QStringList{"Fremmed@12-02-2025 10:00", "Fremmed 2@12-02-2025 11:00",
                                      "Møde@12-02-2025 11:00", "Frokost@12-02-2025 12:30"}));
    EXPECT_EQ(env.readFile("data/alarm.dat"), foerAlarmer);

    const QString ude = rediger(0, false, [&](TfrmAktivitet& dlg) {
        dlg.chkKalender->setChecked(false);
        dlg.chkAlarm->click();
    });
    EXPECT_EQ(HentFelt(ude, akFlag), "001001");
    EXPECT_EQ(starter(), (QStringList{"Fremmed@12-02-2025 10:00", "Fremmed 2@12-02-2025 11:00",
                                      "Frokost@12-02-2025 12:30"}));
    EXPECT_TRUE(IndlaesAlarmer().isEmpty());
}

// A new activity put into the calendar with a reminder at a time another reminder has: "Nej" to
// the question keeps the dialog open and leaves the calendar as it was, in memory and on disk, so
// nothing of this OK is written later; "Ja" writes the entry with its reminder.
TEST_F(FrmAktivitetTest, NoToAReminderAtATakenTimeLeavesTheCalendarAsItWas) {
    // Nothing is pruned from the reminder file while this runs.
    RegIni().writeInteger("Kalender", "SletGlAlarm", qint64(std::floor(Today())));
    QStringList alarmer;
    ASSERT_TRUE(TilfoejAlarm("Andet", QString(), alarmer, 0, kAktDag + 9.0 / 24, kAktDag + 8.0 / 24,
                             kAktDag + 9.0 / 24 - 15.0 / 1440, {}));
    GemAlarmer(alarmer);
    GemKalender();
    const QByteArray foerAlarmer = env.readFile("data/alarm.dat"), foerKalender = env.readFile("data/kalender.dat");
    const auto udfyld = [&](TfrmAktivitet& dlg) {
        dlg.txtNavn->setText("Besøg");
        tid(dlg.dtpFra, dlg.cmbFraKl, kAktDag + 9.0 / 24);
        tid(dlg.dtpTil, dlg.cmbTilKl, kAktDag + 10.0 / 24);
        dlg.chkKalender->setChecked(true);
        if (!dlg.chkAlarm->isChecked()) dlg.chkAlarm->click();
        dlg.cmbAlarm->setCurrentIndex(dlg.cmbAlarm->findText("15"));
        ASSERT_EQ(dlg.cmbAlarm->currentText(), "15");
    };
    {
        ScriptetSvarer svar;
        svar.svar(IDNO);
        InstalleretSvarer installeret(svar);
        EXPECT_TRUE(rediger(-1, false, udfyld).isEmpty());
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_TRUE(svar.spurgt()[0].tekst.startsWith("Der er allerede oprettet en alarm")) << svar.spurgt()[0].tekst.toStdString();
    }
    EXPECT_TRUE(Kalenderliste().Aftaler.isEmpty());
    EXPECT_FALSE(Kalenderliste().Aendret);
    EXPECT_EQ(env.readFile("data/alarm.dat"), foerAlarmer);
    EXPECT_EQ(env.readFile("data/kalender.dat"), foerKalender);
    {
        ScriptetSvarer svar;
        svar.svar(IDYES);
        InstalleretSvarer installeret(svar);
        EXPECT_FALSE(rediger(-1, false, udfyld).isEmpty());
    }
    EXPECT_EQ(KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(kAktDag)).size(), 1);
    EXPECT_FALSE(Kalenderliste().Aendret);
    const QStringList nu = IndlaesAlarmer();
    ASSERT_EQ(nu.size(), 1);
    EXPECT_EQ(LeesKommatekst(VaerdiILinje(nu.first())).size(), 1); // the other reminder only
}

// With reminders switched off in the settings the reminder box cannot be changed, and the stored
// flag keeps its value.
TEST_F(FrmAktivitetTest, ReminderBoxIsLockedWhenRemindersAreOff) {
    k.PaamindelserIBrug = false;
    for (const int index : {0, 2}) {
        const QString linje = rediger(index, false, [&](TfrmAktivitet& dlg) {
            EXPECT_FALSE(dlg.chkAlarm->isEnabled());
            EXPECT_FALSE(dlg.cmbAlarm->isEnabled());
        });
        EXPECT_EQ(HentFelt(linje, akFlag), index == 0 ? "111001" : "000000");
    }
}

// The editor and the activity list open over the window they belong to with their whole frame,
// title bar included, on the screen, also over a window at the screen's top edge.
TEST_F(FrmAktivitetTest, EditorAndListOpenWholeOnTheScreen) {
    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget ejer;
    ejer.setGeometry(skaerm.center().x() - 200, skaerm.top() + 40, 400, 60);
    ejer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ejer));
    // On X11 the desktop frames a window about the place it has when it is shown, before its frame
    // is known: that place leaves room above it for a title bar.
    struct VedVisning : QObject {
        QMap<QString, int> top;
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* w = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Show && w && w->isWindow())
                top.insert(QString::fromLatin1(w->metaObject()->className()), w->geometry().top());
            return false;
        }
    } vedVisning;
    qApp->installEventFilter(&vedVisning);
    QStringList vist;
    test::ModalSvarer svar([&](QWidget* modal) {
        const QString navn = QString::fromLatin1(modal->metaObject()->className());
        vist << navn;
        EXPECT_GE(vedVisning.top.value(navn, -1) - skaerm.top(), 26)
            << navn.toStdString() << " shown at the top";
        const QRect ramme = modal->geometry().marginsAdded(Vinduesramme(*modal));
        EXPECT_TRUE(skaerm.contains(ramme)) << navn.toStdString() << ": frame at " << ramme.top();
        EXPECT_LE(std::abs(ramme.center().x() - ejer.frameGeometry().center().x()), 1) << navn.toStdString();
        qobject_cast<QDialog*>(modal)->reject();
    });
    EXPECT_FALSE(RedigerAktivitet(&ejer, k, 0, QString(), QString(), false, false, 0, nullptr));
    EXPECT_FALSE(VisAktivitetsliste(&ejer, k, QString(), QString(), false, false, nullptr, {}));
    qApp->removeEventFilter(&vedVisning);
    EXPECT_EQ(vist, (QStringList{"kvist::TfrmAktivitet", "kvist::TfrmAktiviteter"}));
}
