// The set properties dialog over a set made from the shipped standard chart: what it shows, the
// checks of OK (a bad value keeps it open and leaves every file of the set as it was) and what a
// confirmed change writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/lookups.h"
#include "lifecycle/create_set.h"
#include "lifecycle/egenskab_fixture.h"
#include "lifecycle/forms/frm_e.h"
#include "platform/reg_ini.h"
#include "sets/control_file.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// Dates are counted in whole days, so an offset gives a later day directly: kStart + 2 is 3
// January 2025 and kStart + 20 is 21 January.
constexpr double kStart = 45658; // 1 January 2025
constexpr double kSlut = 46022;  // 31 December 2025

// Every file of a folder with its bytes.
std::map<QString, QByteArray> eFiler(const QString& mappe) {
    // The map orders by file name, so two snapshots are equal when the same names are present with
    // the same bytes. A file added, removed or rewritten between them makes them differ.
    std::map<QString, QByteArray> m;
    // Files in subfolders are not part of the snapshot. The name is appended straight to the
    // folder, so the path passed in must end with a slash.
    for (const QString& navn : QDir(mappe).entryList(QDir::Files)) {
        QFile f(mappe + navn);
        // A file that cannot be opened is left out of the snapshot rather than reported.
        if (f.open(QIODevice::ReadOnly)) m[navn] = f.readAll();
    }
    return m;
}

// Reading through NavnVaerdiListe rather than splitting the bytes here gives lines that compare
// directly with the linjer() of a list built in a test.
QStringList linjer(const QString& fil) {
    return NavnVaerdiListe::laes(fil).linjer();
}

// The starting point of the tests: a set named "Min forening" whose properties have been read.
// Each test makes its own, so what one changes in the properties or on disk does not reach the
// next.
struct Saet : test::EgenskabSaet {
    Saet() : EgenskabSaet(QStringLiteral("Min forening")) {
        laesEgenskaber();
        // Clears what was asked while the set was made, so that the messages a test counts come
        // from its own steps.
        svar.nulstil();
    }
};

// Column 1 holds the account number and column 0 its name. The first row with the number decides,
// and a row whose name is empty counts as not found, so a true result also shows that the number
// was looked up to a name.
bool harKonto(const QTreeWidget* l, const QString& nummer) {
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(1) == nummer) return !l->topLevelItem(i)->text(0).isEmpty();
    return false;
}

} // namespace

TEST(SetPropertiesFormTest, ShowsTheStandardSet) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Egenskaber for Min forening");
    EXPECT_EQ(k.pagE->count(), 10);
    EXPECT_EQ(k.pagE->tabText(1), "Faste konti");
    EXPECT_EQ(k.txtNavn->text(), "Min forening");
    EXPECT_EQ(k.dtpStart->date(), QDate(2025, 1, 1));
    EXPECT_EQ(k.dtpSlut->date(), QDate(2025, 12, 31));
    EXPECT_EQ(k.lblSti->text(), s.mappe);
    EXPECT_TRUE(harKonto(k.lwAfstemKonti, "58000"));
    EXPECT_TRUE(harKonto(k.lwDebSamlekonti, "55200"));
    EXPECT_TRUE(harKonto(k.lwKredSamlekonti, "63100"));
    EXPECT_GT(k.lwMoms->topLevelItemCount(), 0);
    // The overview has one row for each VAT line of the set, so the expected count is taken from
    // the properties and not written as a number.
    EXPECT_EQ(k.lwMomskonti->topLevelItemCount(), int(s.egenskaber().Moms.linjer.size()));
    EXPECT_EQ(k.txtMomsAfregningskonto->text(), s.egenskaber().Momsafregningskonto);
    EXPECT_TRUE(k.dtpStart->isEnabled()); // no postings yet
    EXPECT_FALSE(k.chkIsolateFakNrSerie->isEnabled());
    // The password field never shows its text and takes no more than the control file can hold.
    EXPECT_EQ(k.txtAdgangskode->echoMode(), QLineEdit::Password);
    // Keys are sent instead of calling setText so that the limit is met the way a user meets it.
    // Twelve letters are typed, the first nine stay and "jkl" is dropped.
    k.txtAdgangskode->clear();
    QTest::keyClicks(k.txtAdgangskode, "abcdefghijkl");
    EXPECT_EQ(k.txtAdgangskode->text(), "abcdefghi");
    // Only digits go into the number boxes.
    k.txtBilagsNr->clear();
    // The letter has to be typed: QLineEdit applies a validator to keystrokes but not to setText.
    // The "a" is refused on its own and typing goes on, which gives "123".
    QTest::keyClicks(k.txtBilagsNr, "12a3");
    EXPECT_EQ(k.txtBilagsNr->text(), "123");
}

// The set's folder fits the label at the form's width, or is cut there and goes on in the label
// below it; the wrap follows the form's width.
TEST(SetPropertiesFormTest, FolderWrapsAtTheLabelsWidth) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    // Puts the folder together from what the two labels share out. The upper label keeps the whole
    // folder as its text, so the first line is that text less as many characters as the lower
    // label holds. If the lower label held something other than the true end, the joined string
    // would differ from the folder.
    const auto samlet = [&] {
        // A resize reaches the labels through events; without handling them here the lower label
        // could still hold the wrap for the former width.
        QCoreApplication::processEvents();
        const QString del = k.lblStiWrap->text();
        const QString foerst = k.lblSti->text().left(k.lblSti->text().size() - del.size());
        // Checked in the upper label's own font, at whatever width the form has just been given.
        EXPECT_LE(QFontMetrics(k.lblSti->font()).horizontalAdvance(foerst), k.lblSti->width());
        return foerst + del;
    };
    EXPECT_EQ(samlet(), s.mappe);
    // An extra 2000 pixels makes room for the whole folder, however long the temporary path of the
    // test run is.
    dlg.resize(dlg.width() + 2000, dlg.height());
    EXPECT_EQ(samlet(), s.mappe);
    EXPECT_TRUE(k.lblStiWrap->text().isEmpty()) << "a folder that fits is not wrapped";
    // A folder deep down does not fit: the rest goes on below, and widening the form takes it back.
    const QString dyb = s.mappe + QStringLiteral("en meget lang mappe med mange ord i navnet/") + "1/";
    // The text is put in the label directly, so no folder of that name has to exist. The wrap must
    // follow the label's present text, not the folder the form was loaded with.
    k.lblSti->setText(dyb);
    // The narrowest width the layout asks for is where a long folder is surest to be cut.
    dlg.resize(dlg.minimumSizeHint().width(), dlg.height());
    EXPECT_EQ(samlet(), dyb);
    EXPECT_FALSE(k.lblStiWrap->text().isEmpty()) << k.lblSti->width();
    dlg.resize(dlg.width() + 2000, dlg.height());
    EXPECT_EQ(samlet(), dyb);
    EXPECT_TRUE(k.lblStiWrap->text().isEmpty());
}

// What "Placering:" draws for a set folder deep down, at several widths of the form: the first line
// the longest beginning that fits whole (no character drawn cut), the second the rest, whose end, the
// set's own folder, shows whole after a "…" where the rest is longer than the line.
TEST(SetPropertiesFormTest, ADeepFolderShowsItsBeginningAndTheSetsOwnFolderWhole) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    // The pictures compared further down need a window that is really shown and laid out, so the
    // test stops here if it is not.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The last part of the path, with its closing slash. It is kept apart because the second line
    // has to end with exactly this text.
    const QString egen = QStringLiteral("Tømrerfirmaet Hansen 2025/");
    const QString dyb = s.mappe + QStringLiteral("Bogholderi/Kunder og leverandører/Arkiv over de tidligere år/"
                                                 "Gamle regnskaber fra før omlægningen af kontoplanen/") +
                        egen;
    k.lblSti->setText(dyb);
    k.lblSti->setToolTip(dyb);
    // A label of the same font, place and size showing only the text given.
    const auto somTekst = [](const QLabel* l, const QString& tekst) {
        // Giving the reference label the same parent lets it inherit the same palette and style,
        // so a difference between the pictures comes from the text. It is a local object and is
        // gone from the form when the function returns, after the picture has been taken.
        QLabel ref(tekst, l->parentWidget());
        ref.setFont(l->font());
        ref.setAlignment(l->alignment());
        // The same geometry gives a picture of the same size; images of different sizes would be
        // unequal whatever they showed.
        ref.setGeometry(l->geometry());
        ref.show();
        return ref.grab().toImage();
    };
    const int mindst = dlg.minimumSizeHint().width();
    // Three widths make the cut fall at different places in the folder, so a cut that happens to
    // be right at one width is not enough.
    for (const int bredde : {mindst, mindst + 37, mindst + 101}) {
        dlg.resize(bredde, dlg.height());
        QCoreApplication::processEvents();
        const int w = k.lblSti->width();
        const QFontMetrics fm(k.lblSti->font());
        const QString rest = k.lblStiWrap->text();
        ASSERT_FALSE(rest.isEmpty()) << bredde;
        // Has to hold before the next line, which finds the first line by taking the length of the
        // rest off the folder.
        ASSERT_TRUE(dyb.endsWith(rest)) << rest.toStdString();
        const QString foerst = dyb.left(dyb.size() - rest.size());
        EXPECT_LE(fm.horizontalAdvance(foerst), w);
        // Together with the check above this pins the cut to one place: the beginning fits, and
        // the same beginning with one more character does not.
        EXPECT_GT(fm.horizontalAdvance(dyb.left(foerst.size() + 1)), w) << "the first line is the longest that fits";
        EXPECT_EQ(k.lblSti->text(), dyb) << "the label keeps the whole folder";
        EXPECT_EQ(k.lblStiWrap->toolTip(), dyb);
        // The label's text() is the whole folder, so the cut cannot be read from it. What is drawn
        // is compared instead, pixel by pixel, with a label that holds just the first line.
        EXPECT_EQ(k.lblSti->grab().toImage(), somTekst(k.lblSti, foerst)) << "first line at " << bredde;
        // If the rest fitted, no "…" would be drawn and the checks below would test nothing, so
        // the sample folder must be long enough even at the widest of the three widths.
        ASSERT_GT(fm.horizontalAdvance(rest), k.lblStiWrap->width()) << "the rest is longer than its line";
        // ElideLeft drops characters from the beginning and keeps the end, which is where the
        // set's own folder stands. The character 0x2026 checked next is the "…" itself.
        const QString anden = fm.elidedText(rest, Qt::ElideLeft, k.lblStiWrap->width());
        EXPECT_TRUE(anden.startsWith(QChar(0x2026))) << anden.toStdString();
        EXPECT_TRUE(anden.endsWith(egen)) << anden.toStdString();
        EXPECT_EQ(k.lblStiWrap->grab().toImage(), somTekst(k.lblStiWrap, anden)) << "second line at " << bredde;
    }
}

// Runs a table of faults, each against a fresh set and form: the case spoils one value, OK is
// clicked, and then the form must still be open with one message, the faulty control focused, and
// the files and properties as they were.
TEST(SetPropertiesFormTest, BadValueKeepsTheFormOpenAndWritesNothing) {
    struct Sag {
        const char* navn;
        // Brings the fault about. It gets the set as well as the controls, since some faults need
        // a chart, posting dates or a second set to be faults at all.
        std::function<void(const test::EgenskabsKontroller&, Saet&)> saet;
        QString besked;
        const char* felt; // the control that gets the focus
        // Row and column of the faulty cell when the control is the webshop table; -1 means that
        // there is no cell to check.
        int raekke = -1, kolonne = -1;
    };
    const Sag sager[] = {
        {"unknown exchange account",
         [](const test::EgenskabsKontroller& kd, Saet&) { kd.txtKursDifSalg->setText("99999"); },
         "Salg/eksport: Der er ikke angivet et gyldigt kontonr.", "txtKursDifSalg"},
        {"settlement on an operating account",
         [](const test::EgenskabsKontroller& kd, Saet& s) {
             // The first Drift account of the chart: the settlement account must be a balance account.
             for (const TKontoplanRaekke& r : s.kontoplan.raekker())
                 if (r.sub[kkType] == "Drift") {
                     kd.txtMomsAfregningskonto->setText(r.caption);
                     break;
                 }
         },
         "Momsafregningskonto: Der er ikke angivet et gyldigt kontonr.", "txtMomsAfregningskonto"},
        {"period ends before it begins",
         [](const test::EgenskabsKontroller& kd, Saet&) { kd.dtpSlut->setDate(QDate(2024, 12, 31)); },
         QString::fromUtf8("Regnskabsperiodens slutning ligger før dens start."), "dtpSlut"},
        {"start after the first posting",
         [](const test::EgenskabsKontroller& kd, Saet& s) {
             // Stands in for postings: the first is dated 3 January and the last 21 January. A
             // start of 4 January is then one day too late, the smallest step that must be
             // refused.
             s.egenskaber().FoersteDato = QString::number(qint64(kStart) + 2);
             s.egenskaber().SidsteDato = QString::number(qint64(kStart) + 20);
             kd.dtpStart->setDate(QDate(2025, 1, 4));
         },
         QString::fromUtf8("Regnskabsperiodens start ligger efter den første posteringsdato"), "dtpStart"},
        {"end before the last posting",
         [](const test::EgenskabsKontroller& kd, Saet& s) {
             // With the last posting on 21 January, an end of 20 January is one day too early. The
             // period itself is still in order, so it is the posting check that must answer and
             // not the check of start against end.
             s.egenskaber().FoersteDato = QString::number(qint64(kStart) + 2);
             s.egenskaber().SidsteDato = QString::number(qint64(kStart) + 20);
             kd.dtpSlut->setDate(QDate(2025, 1, 20));
         },
         QString::fromUtf8("Regnskabsperiodens slutning ligger før den sidste posteringsdato"), "dtpSlut"},
        {"webshop account",
         [](const test::EgenskabsKontroller& kd, Saet&) {
             // Row 0 is the freight row and column 2 the account column. The message names the
             // row, so the user can tell which account is meant.
             kd.isgWebshopBookingAlt->item(0, 2)->setText("4");
         },
         "Fragtmetoder: Der er ikke angivet et gyldigt kontonr.", "isgWebshopBookingAlt", 0, 2},
        {"webshop item",
         [](const test::EgenskabsKontroller& kd, Saet&) {
             // Column 1 takes an item number. "V-1" is refused in this row when OK is clicked,
             // whereas the card payment row refuses an item number as soon as it is entered.
             kd.isgWebshopBookingAlt->item(1, 1)->setText("V-1");
         },
         "Betalingsmetoder: Der er ikke angivet et gyldigt varenr.", "isgWebshopBookingAlt", 1, 1},
        {"name of another set",
         [](const test::EgenskabsKontroller& kd, Saet& s) {
             // The second set has to exist before OK is clicked. The name typed differs from it in
             // upper and lower case alone, so the comparison must ignore case, while the message
             // quotes the name as it was typed.
             test::LavStandardSaet(s.env, "Andet firma", s.svar);
             kd.txtNavn->setText("andet FIRMA");
         },
         QString::fromUtf8("Der er allerede oprettet et regnskab med navnet \"andet FIRMA\"."), "txtNavn"},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.navn);
        // Made anew for each case, because the cases change the set's properties and one even adds
        // another set; a leftover from one case could set off the message of the next.
        Saet s;
        TfrmE dlg(s.regnskab);
        const test::EgenskabsKontroller k(dlg);
        dlg.IndlaesKontroller();
        dlg.show();
        k.txtFirmanavn->setText("Nyt navn A/S"); // a good change that must not be written either
        sag.saet(k, s);
        // Taken after the fault is in place, so anything the case itself wrote is in the snapshot
        // and the comparison covers the click on OK alone.
        const auto foer = eFiler(s.mappe);
        // A copy, not a reference: comparing the live properties with themselves would prove
        // nothing.
        const RegnskabsEgenskaber e = s.egenskaber();
        QTest::mouseClick(k.btnOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        // The result 0 is also what a cancelled dialog has, so it takes the visibility check above
        // as well to show that the form is still open.
        EXPECT_EQ(dlg.result(), 0);
        // Fatal, because the lines below read the first message and its title, and an empty list
        // has none.
        ASSERT_EQ(s.svar.beskeder().size(), 1) << s.svar.beskeder().join(" | ").toStdString();
        EXPECT_EQ(s.svar.beskeder().front(), sag.besked);
        // The name is a plain C string, so it is compared through std::string; == between two such
        // pointers would compare addresses. A name already in use has a title of its own, the
        // other faults share "Fejl".
        EXPECT_EQ(s.svar.spurgt().front().titel, sag.navn == std::string("name of another set")
                                                     ? QStringLiteral("Ikke gyldigt navn")
                                                     : QStringLiteral("Fejl"));
        EXPECT_TRUE(eFiler(s.mappe) == foer);
        // The company name was a valid change. It must stay out of the properties in memory too,
        // otherwise a later save could write half of a refused form.
        EXPECT_EQ(s.egenskaber().Firmanavn, e.Firmanavn);
        // The field of the fault has the focus, on its tab.
        ASSERT_NE(dlg.focusWidget(), nullptr);
        EXPECT_EQ(dlg.focusWidget()->objectName(), sag.felt);
        // Focus on a control of a hidden page would not help the user, so the page shown must be
        // the one that holds the control.
        EXPECT_TRUE(k.pagE->currentWidget()->isAncestorOf(dlg.focusWidget()));
        if (sag.raekke >= 0) {
            EXPECT_EQ(k.isgWebshopBookingAlt->currentRow(), sag.raekke);
            EXPECT_EQ(k.isgWebshopBookingAlt->currentColumn(), sag.kolonne);
        }
        // Closes the form before its set goes away at the end of the round.
        dlg.reject();
    }
}

TEST(SetPropertiesFormTest, SeveralBadValuesAreAllReported) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    // Two faults on different controls. Checking must go on after the first one, so that the user
    // learns of both with one click on OK.
    k.txtKursDifKoeb->setText("1");
    k.isgWebshopBookingAlt->item(2, 2)->setText("2");
    const auto foer = eFiler(s.mappe);
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    // The order is part of what is expected: the exchange account is reported before the webshop
    // table.
    EXPECT_EQ(s.svar.beskeder(),
              (QStringList{QString::fromUtf8("Køb/import: Der er ikke angivet et gyldigt kontonr."),
                           "Kortbetaling: Der er ikke angivet et gyldigt kontonr."}));
    EXPECT_TRUE(eFiler(s.mappe) == foer);
    // Put right, the same dialog is confirmed.
    k.txtKursDifKoeb->clear();
    // An empty account is accepted both here and in the exchange field, so clearing a value is
    // enough to put it right.
    k.isgWebshopBookingAlt->item(2, 2)->setText("");
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

TEST(SetPropertiesFormTest, LastInvoiceNumberBelowTheHighestIsPutBack) {
    Saet s;
    QByteArray fakturaer;
    // Two invoices, so that the limit has to come from the highest number, 57, and not from the
    // first record or from the number of records.
    for (const qint32 nr : {41, 57}) {
        TFakturaRec r;
        r.Fakturanr = nr;
        r.Type = 0;
        // The records follow each other in the file without anything between them.
        fakturaer += r.tilBytes();
    }
    // The file is written through the test environment, which is given the path with its root cut
    // off the front.
    s.env.writeFile(s.mappe.mid(s.env.root().size()) + "fakturaer_s.dat", fakturaer);
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    // One below the highest existing number, the closest value that must be refused.
    k.txtSidsteFaktura->setText("56");
    const auto foer = eFiler(s.mappe);
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(s.svar.beskeder(), QStringList{QString::fromUtf8(
                                     "\"Sidste fakturanummer\" skal ikke være et tal mindre end højeste "
                                     "eksisterende fakturanummer!")});
    EXPECT_EQ(k.txtSidsteFaktura->text(), "57");
    EXPECT_EQ(dlg.focusWidget(), k.txtSidsteFaktura);
    EXPECT_TRUE(eFiler(s.mappe) == foer);
    // The highest number itself is taken.
    s.svar.nulstil();
    // The form was left open with 57 put in by the refusal, so this click confirms that value. It
    // shows that the limit counts as valid: 56 is refused and 57 is taken.
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join(" | ").toStdString();
}

TEST(SetPropertiesFormTest, GoodChangeIsSavedExactly) {
    Saet s;
    // Opens the form, changes nothing and confirms. The ASSERT inside ends just this function and
    // not the test, as gtest's fatal checks return from the function they stand in.
    const auto bekraeftUaendret = [&] {
        TfrmE d(s.regnskab);
        const test::EgenskabsKontroller kd(d);
        d.IndlaesKontroller();
        d.show();
        QTest::mouseClick(kd.btnOK, Qt::LeftButton);
        ASSERT_EQ(d.result(), int(QDialog::Accepted));
    };
    // The first save puts the template's file into the program's own form (sorted, every key);
    // confirmed again without a change, no file of the set changes.
    bekraeftUaendret();
    // Taken after the first save, since that one may rewrite the file. From here on a confirmation
    // without changes must leave the bytes alone.
    const auto foerFiler = eFiler(s.mappe);
    bekraeftUaendret();
    EXPECT_TRUE(eFiler(s.mappe) == foerFiler);
    EXPECT_TRUE(s.svar.spurgt().empty());

    const QString regnskab = s.mappe + "regnskab.dat";
    // The lines before the change are the base from which the expected file is built further down,
    // so a key changed by mistake shows up as a difference.
    const QStringList foer = linjer(regnskab);
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    k.txtFirmanavn->setText(QString::fromUtf8("Kvist & Søn ApS"));
    k.txtKursDifSalg->setText("58000");
    k.cmbMomsAfregning->setCurrentIndex(0); // "Måned"
    // The next voucher number belongs to "status.dat", so it is looked up there and must not
    // appear as a change in "regnskab.dat".
    k.txtBilagsNr->setText("17");
    // The reconciliation accounts moved: the last one first.
    ASSERT_GE(k.lwAfstemKonti->topLevelItemCount(), 2);
    // Read before moving, because the row's position changes with the clicks while its number does
    // not.
    const QString sidste = k.lwAfstemKonti->topLevelItem(k.lwAfstemKonti->topLevelItemCount() - 1)->text(1);
    k.lwAfstemKonti->topLevelItem(k.lwAfstemKonti->topLevelItemCount() - 1)->setSelected(true);
    // Each click moves the selected account up, and the button is disabled when it can go no
    // further. The loop therefore relies on the button's state being brought up to date after each
    // move.
    while (k.btnOp->isEnabled())
        QTest::mouseClick(k.btnOp, Qt::LeftButton);
    bool afstemAendret = false;
    // Connected before OK is clicked, so the announcement that the order of the accounts has
    // changed is caught whenever the form sends it.
    QObject::connect(&dlg, &TfrmE::afstemningskontiAendret, [&] { afstemAendret = true; });
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join(" | ").toStdString();
    EXPECT_TRUE(s.svar.beskeder().isEmpty()) << s.svar.beskeder().join(" | ").toStdString();
    EXPECT_TRUE(afstemAendret);

    // regnskab.dat: exactly the changed keys differ.
    QStringList forventet = foer;
    // Sets one key in the expected lines. The "=" is part of the match, so a key that merely
    // begins with the same letters is not hit. A key not found is added at the end, and the
    // sorting below puts it in place.
    const auto saet = [&](const QString& navn, const QString& vaerdi) {
        for (QString& l : forventet)
            if (l.startsWith(navn + "=", Qt::CaseInsensitive)) {
                l = navn + "=" + vaerdi;
                return;
            }
        forventet << navn + "=" + vaerdi;
    };
    QStringList afstem = NavnVaerdiListe(foer).vaerdi("AfstemKonti").split(',');
    // Makes the expected order by hand: with accounts a,b,c the last is taken out and put first,
    // giving c,a,b. The other accounts keep their order.
    afstem.removeAll(sidste);
    afstem.prepend(sidste);
    saet("Firmanavn", QString::fromUtf8("Kvist & Søn ApS"));
    saet("KursDifSalg", "58000");
    saet("MomsPeriode", "3");
    saet("AfstemKonti", afstem.join(','));
    // The program saves the file sorted, so the expected lines need the same order before the
    // whole lists are compared.
    NavnVaerdiListe v(forventet);
    v.sorter();
    EXPECT_EQ(linjer(regnskab), v.linjer());
    EXPECT_EQ(NavnVaerdiListe::laes(s.mappe + "status.dat").vaerdi("Bilagsnr"), "17");
    // The VAT codes were not touched: "moms.dat" keeps its bytes.
    EXPECT_EQ(eFiler(s.mappe)["moms.dat"], foerFiler.at("moms.dat"));
    // The properties in memory must follow the file, as the rest of the program goes on using them
    // without reading the set again.
    EXPECT_EQ(s.egenskaber().Firmanavn, QString::fromUtf8("Kvist & Søn ApS"));
    EXPECT_EQ(s.egenskaber().Periode, MomsPeriode::Maaned);
}

TEST(SetPropertiesFormTest, CancelDropsEveryChange) {
    Saet s;
    const auto foer = eFiler(s.mappe);
    // A plain number and not a reference, so it still holds the old count if the set's list should
    // change.
    const int koder = int(s.egenskaber().Moms.koder.size());
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    k.txtFirmanavn->setText("X");
    k.lwMoms->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(k.btnFjernMoms, Qt::LeftButton);
    // The row leaves the list on the form at once, but the set's own VAT codes must wait for OK.
    // The checks after the cancel look at those.
    EXPECT_EQ(k.lwMoms->topLevelItemCount(), koder - 1);
    QTest::mouseClick(k.btnAnnuller, Qt::LeftButton);
    EXPECT_TRUE(eFiler(s.mappe) == foer);
    EXPECT_EQ(int(s.egenskaber().Moms.koder.size()), koder);
    // The deletion must not be left waiting in the set either, or a later confirmation could act
    // on a code the user chose to keep.
    EXPECT_TRUE(s.egenskaber().Moms.slettede.isEmpty());
}

// Removing a VAT code raises a question when OK is clicked. Cancel goes back to the open form with
// nothing written; No saves the removal but leaves the accounts' codes in the chart alone.
TEST(SetPropertiesFormTest, RemovedVatCodeIsAskedAboutAndCancelKeepsTheFormOpen) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    const QString navn = k.lwMoms->topLevelItem(0)->text(0);
    k.lwMoms->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(k.btnFjernMoms, Qt::LeftButton);
    // Taken after the row is removed from the list, before either click on OK. It serves both
    // halves: all files are equal after Cancel, and "moms.dat" alone is expected to differ after
    // No.
    const auto foer = eFiler(s.mappe);
    // Answers are laid out in advance, because the question is put and answered while the click on
    // OK is being handled.
    s.svar.svar(IDCANCEL);
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(s.svar.spurgt().size(), 1u);
    EXPECT_EQ(s.svar.spurgt().front().titel, "Momskoder slettet");
    EXPECT_TRUE(eFiler(s.mappe) == foer);
    // No: the code leaves "moms.dat", the chart keeps its codes.
    s.svar.svar(IDNO);
    // The same form is confirmed again without removing the code a second time, so Cancel must
    // have kept the removal on the form.
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(eFiler(s.mappe)["kontoplan.dat"], foer.at("kontoplan.dat"));
    EXPECT_NE(eFiler(s.mappe)["moms.dat"], foer.at("moms.dat"));
    // findKode gives -1 for a code that is not there. With the empty list of deletions below, the
    // removal is complete in memory and nothing is left to ask about.
    EXPECT_EQ(s.egenskaber().Moms.findKode(navn), -1);
    EXPECT_TRUE(s.egenskaber().Moms.slettede.isEmpty());
}

TEST(SetPropertiesFormTest, PasswordIsTakenOnlyWhenTypedTwiceAlike) {
    Saet s;
    // Reads the control file again at each call, so it tells what is on disk and not what the form
    // or the set remembers. With no password record the result is empty, the same as for an empty
    // password.
    const auto kode = [&] {
        for (const TKontrolRec& r : kvist::LaesKontrolfil(s.mappe))
            if (r.Konto == KontoAdgangskode) return AdgangskodeFraKontrolRec(r);
        return QString();
    };
    {
        TfrmE dlg(s.regnskab);
        const test::EgenskabsKontroller k(dlg);
        dlg.IndlaesKontroller();
        dlg.show();
        QTest::keyClicks(k.txtAdgangskode, "hemlig7");
        // The repeated password differs in its last character. The box is answered in advance,
        // since it appears while OK is being handled.
        s.svar.svarIndBoks(QStringLiteral("hemlig8"));
        QTest::mouseClick(k.btnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted)); // closes in both cases
        EXPECT_EQ(s.svar.beskeder(), QStringList{"Koden svarer ikke til den første adgangskode, du skrev."});
        ASSERT_EQ(s.svar.spurgt().front().art, BeskedSpoergsmaal::Art::IndBoks);
        EXPECT_EQ(s.svar.spurgt().front().titel, QString::fromUtf8("Bekræft adgangskode"));
        EXPECT_TRUE(s.svar.spurgt().front().kodeord);
        // After a mismatch neither of the two entries survives: the field, the control file and
        // the set in memory are all without a password, although the form closes as accepted.
        EXPECT_EQ(k.txtAdgangskode->text(), "");
        EXPECT_EQ(kode(), "");
        EXPECT_EQ(s.regnskab.Adgangskode, "");
    }
    // Clears the mismatch message, so the second half can demand that nothing at all is reported.
    s.svar.nulstil();
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    QTest::keyClicks(k.txtAdgangskode, "hemlig7");
    s.svar.svarIndBoks(QStringLiteral("hemlig7"));
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    EXPECT_TRUE(s.svar.beskeder().isEmpty());
    EXPECT_EQ(kode(), "hemlig7");
    EXPECT_EQ(s.regnskab.Adgangskode, "hemlig7"); // the set's own password, as posting writes it
    // Shown again, the field holds it (hidden) and nothing is asked when it stays.
    TfrmE igen(s.regnskab);
    const test::EgenskabsKontroller ki(igen);
    igen.IndlaesKontroller();
    igen.show();
    EXPECT_EQ(ki.txtAdgangskode->text(), "hemlig7");
    // The field already holds the stored password. Had the form asked for confirmation whenever
    // the field is not empty, every later OK would bring up the box.
    s.svar.nulstil();
    QTest::mouseClick(ki.btnOK, Qt::LeftButton);
    EXPECT_TRUE(s.svar.spurgt().empty());
}

TEST(SetPropertiesFormTest, PaymentCardTypeChoosesDigitsAndPaymentAccount) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    struct Sag {
        const char* art;
        // The payment account chosen before the card type. It separates types that set the account
        // from types that leave it: "+05" ends at "Kreditornr." from 1 and at "Giro" from 0, while
        // "+04" ends at "Giro" even from 1.
        int betKontoFoer;
        const char* cifre;
        const char* betKonto;
    };
    const Sag sager[] = {{"+71", 0, "15", "Kreditornr."},
                         {"+01", 1, "", "Giro"},
                         {"+05", 1, "16", "Kreditornr."},
                         {"+05", 0, "16", "Giro"},
                         {"+04", 1, "16", "Giro"}};
    for (const Sag& sag : sager) {
        // Going back to the first entry makes the choice below a real change; a combo box sends no
        // change signal when the same index is set again, and "+05" comes twice in a row. It is
        // done before the payment account is set, since a change of type may move that account.
        k.cmbGiroart->setCurrentIndex(0);
        k.cmbBetKonto->setCurrentIndex(sag.betKontoFoer);
        k.cmbGiroart->setCurrentIndex(k.cmbGiroart->findText(sag.art));
        EXPECT_EQ(k.cmbIDcifre->currentText(), sag.cifre) << sag.art;
        // The first character of an empty string is 0, so the payment ID is expected to be
        // disabled just for "+01", the case without a number of digits.
        EXPECT_EQ(k.cmbBetID->isEnabled(), *sag.cifre != 0) << sag.art;
        EXPECT_EQ(k.cmbBetKonto->currentText(), sag.betKonto) << sag.art;
    }
}

TEST(SetPropertiesFormTest, StandardTextsAreSavedWhenTheGridChanged) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    // Setting the number resizes the table at once, and the first column numbers the rows from 1,
    // so the last of three rows reads "3".
    k.txtAntalTekster->setText("3");
    EXPECT_EQ(k.isgTekster->rowCount(), 3);
    EXPECT_EQ(k.isgTekster->item(2, 0)->text(), "3");
    k.isgTekster->item(0, 1)->setText("Husleje");
    k.isgTekster->item(0, 2)->setText("58000");
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
    const NavnVaerdiListe t = NavnVaerdiListe::laes(s.mappe + "tekster.txt");
    // One line holds a whole column: its heading in quotes, then a value per row. With three rows
    // and only the first filled in, "Husleje" is followed by two commas for the two empty rows.
    EXPECT_EQ(t.vaerdi("Tekst"), "\" Standardtekster\",Husleje,,");
    EXPECT_EQ(t.vaerdi("Kontonr."), "\" Kontonr.\",58000,,");
    EXPECT_EQ(NavnVaerdiListe::laes(s.mappe + "regnskab.dat").vaerdi("AntalTekster"), "3");
}

namespace {

// Picks the account in the picker the next exec() shows.
void vaelgIPicker(const QString& nummer) {
    // The picker runs modally inside the click that opens it, so a call after that click would
    // come too late. The timer is therefore started first and fires in the picker's own event
    // loop. Call this right before the click.
    QTimer::singleShot(0, [nummer] {
        auto* dlg = qobject_cast<TfrmKonti*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->VaelgKonto(nummer);
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
        // If OK did not close the picker it is cancelled here; otherwise its exec() would not
        // return and the test would hang.
        if (dlg->isVisible()) dlg->reject();
    });
}

} // namespace

TEST(SetPropertiesFormTest, AccountListsRefuseVatAccountsAndCollectivesWithVatCodes) {
    Saet s;
    const Momskoder& m = s.egenskaber().Moms;
    ASSERT_FALSE(m.linjer.empty());
    const QString momskonto = m.linjer.front().konto;
    // Both accounts are looked up in the chart instead of being fixed numbers: one that has a VAT
    // code, and one that no rule of the lists can refuse.
    QString medMoms, fri;
    for (const TKontoplanRaekke& r : s.kontoplan.raekker()) {
        const bool kontoType = r.sub[kkType] == "Drift" || r.sub[kkType] == "Status";
        // Leaves out headings, sums and other rows that are not of the two types postings go to.
        if (!kontoType) continue;
        qint64 nr = r.caption.toLongLong();
        if (medMoms.isEmpty() && !r.sub[kkMoms].isEmpty()) medMoms = r.caption;
        // Each condition rules out one reason for refusal: a VAT code on the account, use as a VAT
        // account, and use as a debtor or creditor collective account. What passes must be
        // accepted further down.
        if (fri.isEmpty() && r.sub[kkType] == "Status" && r.sub[kkMoms].isEmpty() && !m.erMomskonto(nr) &&
            !ErDebitorsamlekonto(s.egenskaber(), nr) && !ErKreditorsamlekonto(s.egenskaber(), nr))
            fri = r.caption;
    }
    ASSERT_FALSE(medMoms.isEmpty());
    ASSERT_FALSE(fri.isEmpty());

    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    const int afgifter = k.lwAfgiftkonti->topLevelItemCount();
    // Set up before the click that opens the picker. The account is refused after it has been
    // picked, so the list must keep its length and the message must give the reason.
    vaelgIPicker(momskonto);
    QTest::mouseClick(k.btnTilfoejAfgift, Qt::LeftButton);
    EXPECT_EQ(k.lwAfgiftkonti->topLevelItemCount(), afgifter);
    EXPECT_EQ(s.svar.beskeder(), QStringList{"Den valgte konto anvendes som momskonto."});

    const int debitorer = k.lwDebSamlekonti->topLevelItemCount();
    s.svar.nulstil();
    vaelgIPicker(medMoms);
    QTest::mouseClick(k.btnNyDebSamle, Qt::LeftButton);
    EXPECT_EQ(k.lwDebSamlekonti->topLevelItemCount(), debitorer);
    ASSERT_EQ(s.svar.beskeder().size(), 1);
    // Just the beginning is compared, as the rest depends on which account and code the chart
    // happened to give.
    EXPECT_TRUE(s.svar.beskeder().front().startsWith("Den valgte konto har momskoden"));
    // A creditor collective account cannot become a debtor one too.
    s.svar.nulstil();
    vaelgIPicker(k.lwKredSamlekonti->topLevelItem(0)->text(1));
    QTest::mouseClick(k.btnNyDebSamle, Qt::LeftButton);
    EXPECT_EQ(s.svar.beskeder(), QStringList{"Den valgte konto anvendes allerede som samlekonto."});

    s.svar.nulstil();
    vaelgIPicker(fri);
    QTest::mouseClick(k.btnNyDebSamle, Qt::LeftButton);
    ASSERT_EQ(k.lwDebSamlekonti->topLevelItemCount(), debitorer + 1);
    // The new account is added at the end, so its index is the former number of rows. The saved
    // list is checked in the same way at the end of the test.
    EXPECT_EQ(k.lwDebSamlekonti->topLevelItem(debitorer)->text(1), fri);
    EXPECT_TRUE(s.svar.spurgt().empty());

    // Turning VAT off is told to the main window once confirmed.
    bool ingenMoms = false;
    QObject::connect(&dlg, &TfrmE::momsSlaaetTilFra, [&](bool ingen) { ingenMoms = ingen; });
    // The enum value is used as the index, so the entries of the box have to stand in the order of
    // MomsPeriode.
    k.cmbMomsAfregning->setCurrentIndex(int(MomsPeriode::Ingen));
    // The VAT buttons react to the choice straight away, while the signal and the set's state are
    // checked after OK.
    EXPECT_FALSE(k.btnNyMoms->isEnabled());
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join(" | ").toStdString();
    EXPECT_TRUE(ingenMoms);
    EXPECT_TRUE(s.regnskab.Tilstand.IngenMoms);
    EXPECT_EQ(NavnVaerdiListe::laes(s.mappe + "regnskab.dat").vaerdi("DebitorKonti").split(',').last(), fri);
}

// The reconciliation and liquidity lists hold an account once (a second entry was counted twice in
// the journal's reconciliation panel and the liquidity forecast): picking an account already in
// the list adds nothing, says nothing and selects its entry, and does not mark the list changed;
// an account added and then picked again is stored once.
TEST(SetPropertiesFormTest, TheOrderedAccountListsTakeAnAccountOnce) {
    // The two lists behave alike but have their own button, change signal, key in the file and
    // member in the properties. Pointers to members let one run of the checks serve both.
    const struct {
        const char* liste;
        const char* knap;
        void (TfrmE::*aendret)();
        const char* noegle;
        std::vector<KontoPost> RegnskabsEgenskaber::*konti;
    } sager[] = {{"lwAfstemKonti", "btnTilfoej", &TfrmE::afstemningskontiAendret, "AfstemKonti",
                  &RegnskabsEgenskaber::AfstemKonti},
                 {"lwLiquidityPrognose", "btnAddLiquidityPrognose", &TfrmE::likviditetskontiAendret,
                  "LiquidityPrognoseAccounts", &RegnskabsEgenskaber::LiquidityPrognoseAccounts}};
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.liste);
        Saet s;
        QString ny;
        // Finds an account that is not in the list yet and is not a VAT account, so that adding it
        // succeeds without a message.
        for (const TKontoplanRaekke& r : s.kontoplan.raekker()) {
            const auto& konti = s.egenskaber().*sag.konti;
            if ((r.sub[kkType] == "Drift" || r.sub[kkType] == "Status") &&
                !s.egenskaber().Moms.erMomskonto(r.caption.toLongLong()) &&
                std::none_of(konti.begin(), konti.end(), [&](const KontoPost& p) { return p.nummer == r.caption; })) {
                ny = r.caption;
                break;
            }
        }
        ASSERT_FALSE(ny.isEmpty());
        // Both rounds use the same set. The first picks an account already stored and must change
        // nothing, which leaves the new account still unlisted for the second.
        for (const bool stored : {true, false}) {
            TfrmE dlg(s.regnskab);
            const test::EgenskabsKontroller k(dlg);
            auto* liste = k.find<QTreeWidget>(QString::fromLatin1(sag.liste));
            auto* knap = k.find<QPushButton>(QString::fromLatin1(sag.knap));
            int aendringer = 0;
            // Connected before the controls are loaded, so a signal sent by filling the list would
            // be counted too and spoil the expected 0.
            QObject::connect(&dlg, sag.aendret, [&] { ++aendringer; });
            dlg.IndlaesKontroller();
            dlg.show();
            const int antal = liste->topLevelItemCount();
            ASSERT_GT(antal, 0);
            const QString konto = stored ? liste->topLevelItem(0)->text(1) : ny;
            // Moves the current entry to the end of the list, away from the first entry that the
            // stored round picks, so finding that entry current afterwards shows that the pick
            // selected it.
            liste->setCurrentItem(liste->topLevelItem(antal - 1));
            // A stored account is picked once, with gang = 1. A new one is picked twice, with gang
            // = 0 to add it and gang = 1 to meet it again, which must add nothing.
            for (int gang = stored ? 1 : 0; gang < 2; ++gang) {
                vaelgIPicker(konto);
                QTest::mouseClick(knap, Qt::LeftButton);
            }
            EXPECT_EQ(liste->topLevelItemCount(), stored ? antal : antal + 1);
            ASSERT_NE(liste->currentItem(), nullptr);
            EXPECT_EQ(liste->currentItem()->text(1), konto);
            EXPECT_TRUE(liste->currentItem()->isSelected());
            EXPECT_EQ(s.svar.beskeder(), QStringList());
            QTest::mouseClick(k.btnOK, Qt::LeftButton);
            ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join(" | ").toStdString();
            // Adding the new account and picking it again gives one signal in all. With a stored
            // account there is none, even though the form was confirmed with OK.
            EXPECT_EQ(aendringer, stored ? 0 : 1);
            const QStringList gemt =
                NavnVaerdiListe::laes(s.mappe + "regnskab.dat").vaerdi(QString::fromLatin1(sag.noegle)).split(',');
            EXPECT_EQ(gemt.count(konto), 1) << gemt.join(',').toStdString();
        }
    }
}

// Removing a collective account that a card group sums on is asked about first; No keeps it.
TEST(SetPropertiesFormTest, RemovingACollectiveAccountInUseAsks) {
    Saet s;
    // The question names the group that uses the account, and the groups come from this file, so
    // it is loaded before the form is made.
    s.regnskab.IniListe.LoadFromFile(s.mappe + "ini.dat"); // the shipped groups
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    struct Sag {
        QTreeWidget* liste;
        const char* knap;
        const char* konto;
        const char* tekst;
    };
    const Sag sager[] = {
        {k.lwDebSamlekonti, "btnFjernDebSamle", "55200",
         "Samlekontoen %1 anvendes af debitorgruppen Kunder. Hvis du sletter samlekontoen, kan der ikke posteres "
         "på debitorer i Kunder, før der er angivet en ny samlekonto. Ønsker du at fortsætte?"},
        {k.lwKredSamlekonti, "btnFjernKredSamle", "63100",
         "Samlekontoen %1 anvendes af kreditorgruppen Leverandører. Hvis du sletter samlekontoen, kan der ikke "
         "posteres på kreditorer i Leverandører, før der er angivet en ny samlekonto. Ønsker du at fortsætte?"},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.konto);
        auto* knap = k.find<QPushButton>(QString::fromLatin1(sag.knap));
        // Looks in column 1, the number. The name in column 0 is kept as well, because the
        // question puts the name in place of %1.
        const auto fundne = sag.liste->findItems(QString::fromLatin1(sag.konto), Qt::MatchExactly, 1);
        ASSERT_EQ(fundne.size(), 1);
        const QString navn = fundne.front()->text(0);
        const int antal = sag.liste->topLevelItemCount();
        sag.liste->setCurrentItem(fundne.front());
        fundne.front()->setSelected(true);
        // No comes first and leaves the row in place and still selected, so the same click can be
        // repeated with Yes. The count is then one lower than at the start.
        for (const int svar : {IDNO, IDYES}) {
            s.svar.nulstil();
            s.svar.svar(svar);
            QTest::mouseClick(knap, Qt::LeftButton);
            ASSERT_EQ(s.svar.spurgt().size(), 1u);
            EXPECT_EQ(s.svar.spurgt()[0].tekst, QString::fromUtf8(sag.tekst).arg(navn));
            EXPECT_EQ(s.svar.spurgt()[0].titel, QStringLiteral("Advarsel"));
            // MB_DEFBUTTON2 makes No the default, so pressing Enter without reading does not
            // remove an account that is in use.
            EXPECT_EQ(s.svar.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
            EXPECT_EQ(sag.liste->topLevelItemCount(), svar == IDNO ? antal : antal - 1);
        }
    }
}

TEST(SetPropertiesFormTest, CardPaymentRowTakesNoItemNumber) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    // Row 2 is card payment. The cell is emptied as soon as it is changed, without waiting for OK,
    // and the single message expected shows that emptying it does not set off the refusal again.
    k.isgWebshopBookingAlt->item(2, 1)->setText("V-1");
    EXPECT_EQ(k.isgWebshopBookingAlt->item(2, 1)->text(), "");
    EXPECT_EQ(s.svar.beskeder(),
              QStringList{"Det er kun muligt at tilknytte et kontonr. til kortbetalinger, ikke et varenr!"});
}

// The webshop booking table's row names are read whole ("Betalingsmetoder" was cut to "Betalingsm…").
TEST(SetPropertiesFormTest, WebshopBookingRowNamesAreWhole) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    QTableWidget* g = k.isgWebshopBookingAlt;
    // The width is measured in the table's own font, with 6 pixels to spare for the cell's
    // margins, so the check holds for whatever font the test runs with.
    for (int r = 0; r < g->rowCount(); ++r)
        EXPECT_GE(g->columnWidth(0), g->fontMetrics().horizontalAdvance(g->item(r, 0)->text()) + 6)
            << g->item(r, 0)->text().toStdString();
}

// Every page's access keys lead to one field each: two labels with the same letter would leave the
// second field out of reach by Alt (it happened to "E-mail" beside "Mobil").
TEST(SetPropertiesFormTest, AccessKeysAreUniqueOnEachPage) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    for (int p = 0; p < k.pagE->count(); ++p) {
        // Gathers the texts under their access key, page by page. The same letter on two pages is
        // allowed, as just one page is shown at a time.
        std::map<QChar, QStringList> taster;
        // Finds the access key in a text: the character after the first single "&". A doubled "&&"
        // is a literal ampersand and both characters are skipped, so "A && &B" gives b. An "&" at
        // the very end has no character after it and is ignored.
        const auto tag = [&](const QString& tekst) {
            for (qsizetype i = 0; i + 1 < tekst.size(); ++i) {
                if (tekst[i] != u'&') continue;
                if (tekst[i + 1] == u'&') {
                    ++i;
                    continue;
                }
                // Held in lower case, because Alt with a letter does not tell "E" from "e".
                taster[tekst[i + 1].toLower()] << tekst;
                return;
            }
        };
        // A label passes its access key on to its buddy, so a label without one takes no key.
        for (const QLabel* l : k.pagE->widget(p)->findChildren<QLabel*>())
            if (l->buddy()) tag(l->text());
        // Check boxes and radio buttons are abstract buttons too, so they are compared with the
        // labels along with the push buttons.
        for (const QAbstractButton* b : k.pagE->widget(p)->findChildren<QAbstractButton*>())
            tag(b->text());
        for (const auto& [tast, tekster] : taster)
            EXPECT_EQ(tekster.size(), 1) << k.pagE->tabText(p).toStdString() << ": " << tekster.join(" / ").toStdString();
    }
}

// The VAT tab by keys: Space on a VAT code opens it, Delete removes it; Space or a double click on
// an "Oversigt" row opens the card of that row's VAT account.
TEST(SetPropertiesFormTest, VatCodesAndTheirOverviewAnswerSpaceDeleteAndDoubleClick) {
    Saet s;
    TfrmE dlg(s.regnskab);
    QList<qint64> kort;
    // Takes the place of the main window's account card: it notes which account was asked for, in
    // order.
    dlg.SaetVisKontokort([&](qint64 konto) { kort << konto; });
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    // The lists must be on the visible page to take the focus and to give usable positions for the
    // mouse.
    k.pagE->setCurrentWidget(dlg.findChild<QWidget*>(QStringLiteral("tabMoms")));
    EXPECT_EQ(k.lwMoms->headerItem()->text(1), QStringLiteral("Kode, salg"));
    EXPECT_EQ(k.lwMoms->headerItem()->text(2), QStringLiteral("Kode, køb"));

    ASSERT_GE(k.lwMomskonti->topLevelItemCount(), 2);
    QTreeWidgetItem* foerste = k.lwMomskonti->topLevelItem(0);
    QTreeWidgetItem* anden = k.lwMomskonti->topLevelItem(1);
    k.lwMomskonti->setFocus();
    k.lwMomskonti->setCurrentItem(foerste);
    QTest::keyClick(k.lwMomskonti, Qt::Key_Space);
    // Positions are relative to the viewport, so the row has to be scrolled into view before its
    // centre is worked out.
    k.lwMomskonti->scrollToItem(anden);
    const QPoint midt = k.lwMomskonti->visualItemRect(anden).center();
    QTest::mouseClick(k.lwMomskonti->viewport(), Qt::LeftButton, {}, midt);
    QTest::mouseDClick(k.lwMomskonti->viewport(), Qt::LeftButton, {}, midt);
    // Column 3 holds the VAT account's number. Exactly two entries are expected, one from Space
    // and one from the double click, so the single click before it must not open a card.
    EXPECT_EQ(kort, (QList<qint64>{foerste->text(3).toLongLong(), anden->text(3).toLongLong()}));

    const int koder = k.lwMoms->topLevelItemCount();
    ASSERT_GE(koder, 2);
    k.lwMoms->setFocus();
    k.lwMoms->setCurrentItem(k.lwMoms->topLevelItem(0));
    // Set up before the key is pressed, because the VAT dialog is modal and holds the test until
    // something closes it. It is cancelled, so the code must still be there for the Delete that
    // follows.
    test::ModalSvarer afgift([](QWidget* w) {
        if (w->windowTitle() == QStringLiteral("Rediger moms")) static_cast<QDialog*>(w)->reject();
    });
    QTest::keyClick(k.lwMoms, Qt::Key_Space);
    EXPECT_EQ(afgift.vist, QStringList{QStringLiteral("kvist::TfrmAfgift")});
    EXPECT_EQ(k.lwMoms->topLevelItemCount(), koder);
    // Taken from the current row after the dialog has closed, so Delete is checked against the
    // very code that was opened.
    const QString navn = k.lwMoms->currentItem()->text(0);
    QTest::keyClick(k.lwMoms, Qt::Key_Delete);
    EXPECT_EQ(k.lwMoms->topLevelItemCount(), koder - 1);
    EXPECT_TRUE(k.lwMoms->findItems(navn, Qt::MatchExactly).isEmpty());
}

// "Ændre..." on the online page: the login typed is stored in the set at once and shown, the
// password held for the session only; confirming the dialog keeps the new login.
TEST(SetPropertiesFormTest, ChangeLoginStoresTheLoginAndHoldsThePassword) {
    Saet s;
    TfrmE dlg(s.regnskab);
    const test::EgenskabsKontroller k(dlg);
    dlg.IndlaesKontroller();
    dlg.show();
    auto* aendre = dlg.findChild<QPushButton*>("btnChangeLogin");
    ASSERT_NE(aendre, nullptr);
    EXPECT_EQ(aendre->text(), QString::fromUtf8("Ændre..."));
    {
        // Lives just for the click on the button, so it takes no part in the later confirmation of
        // the form.
        test::ModalSvarer login([&](QWidget* w) {
            if (w->objectName() != "frmNorvaneOnlineLogin") return;
            // The window has to be active before keys are sent, since the password is typed into
            // whatever has the focus.
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            auto* email = w->findChild<QLineEdit*>("txtEmail");
            // Selecting the text first makes the typing replace an address that may already be
            // there.
            email->selectAll();
            QTest::keyClicks(email, "ny@firma.dk");
            QTest::keyClick(email, Qt::Key_Tab);
            // The password field is reached by Tab and not by name, so the test also holds the tab
            // order: the field after the e-mail must be the password, and Return there confirms.
            QTest::keyClicks(QApplication::focusWidget(), "kode1");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::mouseClick(aendre, Qt::LeftButton);
    }
    EXPECT_EQ(dlg.findChild<QLabel*>("lblEmailSet")->text(), "ny@firma.dk");
    EXPECT_EQ(s.regnskab.WebshopAdgangskode, "kode1");
    // Read before the properties form is confirmed: the new login is already on disk at this
    // point.
    EXPECT_EQ(NavnVaerdiListe::laes(s.mappe + "regnskab.dat").vaerdi("Username"), "ny@firma.dk");
    // Confirming the form writes the properties again. The login is checked once more afterwards,
    // as the form must not put back the one it was loaded with.
    QTest::mouseClick(k.btnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join(" | ").toStdString();
    EXPECT_EQ(NavnVaerdiListe::laes(s.mappe + "regnskab.dat").vaerdi("Username"), "ny@firma.dk");
    // The password may stay in memory but not on disk, so the bytes of the files in the set's
    // folder are searched and not just the one that holds the login.
    for (const auto& [navn, indhold] : eFiler(s.mappe))
        EXPECT_FALSE(indhold.contains("kode1")) << navn.toStdString();
}
