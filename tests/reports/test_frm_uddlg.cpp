// The document print dialog: what it shows per print kind, output and layout, its checks, and
// what OK stores in the settings and gives the caller; driven by clicks and keys.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/qt_print.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_uddlg.h"
#include "reports/print_dialog.h"

namespace kvist {

namespace {

// Drives TfrmUdDlg with clicks and keys while the printer side is replaced by lambdas that record
// into the fixture. Printervalg() hands out one shared object, so the hooks are swapped in before
// a dialog exists and put back afterwards. A test writes its layout files and settings first, then
// builds the dialog from m, sets Design, Art and Maal, and shows it. What the dialog did is read
// back from its widgets, from aktuel, tray, gendannet and opsat, from the messages in svarer, and
// from the settings or files written by OK.
class UdDlgTest : public ::testing::Test {
protected:
    // The copy in m_gammel is taken in the initializer list, before the body overwrites the hooks
    // through the reference p.
    UdDlgTest() : m_gammel(Printervalg()) {
        TPrintervalg& p = Printervalg();
        p.Printere = [] { return QStringList{"Kontor", "Lager"}; };
        p.Aktuel = [this] { return aktuel; };
        // Refuses a name outside the two in Printere and then leaves aktuel as it was. This is how
        // "Fjern printer" comes to count as not installed.
        p.Vaelg = [this](const QString& n) {
            if (n != "Kontor" && n != "Lager") return false;
            aktuel = n;
            return true;
        };
        p.SaetTray = [this](int t) { tray = t; };
        // Goes back to "Kontor" whatever was chosen, and counts the call. A test that wants to see
        // the effect must therefore first set aktuel to something else.
        p.Gendan = [this] { aktuel = "Kontor"; ++gendannet; };
        // Keeps direction, paper code and copies in that order, so {1, 11, 2} reads as direction
        // 1, code 11, two copies. The font is ignored.
        p.Opsaet = [this](int retning, int kode, int kopier, const QString& titel, const QFont&) {
            opsat = {retning, kode, kopier};
            opsatTitel = titel;
        };
        p.Indstil = nullptr;
        m.formularMappe = env.dataFolder() + "Formularer/";
        m.saetMappe = env.dataFolder() + "1/";
        m.pdfStandard = env.dataFolder() + "Brugerdata/";
        // Only the address is stored. svarer is declared before m, so it outlives m, and the
        // dialogs are locals of the tests and are gone before either.
        m.svarer = &svarer;
        m.Kortnavn = [](qint64 nr) { return QStringLiteral("Kort %1").arg(nr); };
    }
    // The lambdas capture this, so they must not stay in the shared object once the fixture is
    // destroyed.
    ~UdDlgTest() override { Printervalg() = m_gammel; }

    // The path lands in the folder that m.formularMappe names. Calling it again with the same name
    // replaces the layout, which the test of bad layouts uses while its dialog is open.
    void layout(const QString& navn, const QStringList& linjer) {
        env.writeFile("data/Formularer/" + navn, TekstfilBytes(linjer));
    }
    // Asks for the widget's own hidden flag, not whether it can be seen on screen. A child that
    // was not hidden itself counts as shown even inside a hidden group, so group and child are
    // checked separately.
    static bool vist(const QWidget* w) { return !w->isHidden(); }

    test::TempEnvironment env;
    ScriptetSvarer svarer;
    TUdDlgMiljoe m;
    QString aktuel = "Kontor";
    // -1 here and in opsat marks a hook that has not been called.
    int tray = -1;
    int gendannet = 0;
    std::array<int, 3> opsat{-1, -1, -1};
    QString opsatTitel;

private:
    TPrintervalg m_gammel;
};

} // namespace

// Tests the visibility rules as a plain function, with no dialog or printer hooks. In med the key
// Belb is followed by a comma, in sidst it ends the text, and only med gives an amount field.
TEST(UdDlgVisningTest, GroupsByKindOutputAndLayout) {
    TDesignInfo med;
    med.Felter = "Navn,Belb,Forfaldsdatogiro,";
    TDesignInfo sidst;
    sidst.Felter = "Navn,Belb"; // the amount as the very last key: no amount field
    // The rows below are filled in by position: five inputs, then the nine expected flags. Moving
    // a member changes the meaning of each row.
    struct Tilfaelde {
        int art, maal;
        const TDesignInfo* d;
        bool email, pdf;
        bool printer, emailBoks, format, pdfGruppe, betaling, beloeb, indsaet, dato, gebyr;
    };
    // Art 9 is listed twice to show what the e-mail and pdf inputs add: the format choice and the
    // PDF group. With maal 4 the format choice shows although email is false, and with maal 3 the
    // PDF group shows although pdf is false. The rows without a layout expect no payment fields.
    const Tilfaelde t[] = {
        {4, 0, &med, false, false, true, false, false, false, true, true, true, true, false},
        {5, 0, &med, false, false, true, false, false, false, true, true, false, true, false},
        {9, 0, &med, false, false, true, true, false, false, true, false, false, true, true},
        {9, 0, &med, true, true, true, true, true, true, true, false, false, true, true},
        {4, 0, &sidst, false, false, true, false, false, false, false, false, false, false, false},
        // The statement: its amount to pay and payment date, and no amount when the key is last.
        {14, 0, &med, false, false, true, false, false, false, true, true, false, true, false},
        {14, 0, &sidst, false, false, true, false, false, false, false, false, false, false, false},
        {0, 0, &med, false, false, true, false, false, false, false, false, false, false, false},
        {13, 3, nullptr, false, false, false, false, false, true, false, false, false, false, false},
        {0, 4, nullptr, false, true, false, false, true, true, false, false, false, false, false},
        {0, 2, nullptr, false, false, false, false, true, false, false, false, false, false, false},
    };
    for (const Tilfaelde& c : t) {
        const TUdDlgVisning v = BeregnUdDlgVisning(c.art, c.maal, c.d, c.email, c.pdf);
        // Labels a failure with kind and output, for example "9/0". Rows that share the pair, like
        // the two for 9/0, print the same label and are told apart by the flag that failed.
        const std::string hvad = std::to_string(c.art) + "/" + std::to_string(c.maal);
        EXPECT_EQ(v.Printer, c.printer) << hvad;
        EXPECT_EQ(v.Email, c.emailBoks) << hvad;
        EXPECT_EQ(v.EmailFormat, c.format) << hvad;
        EXPECT_EQ(v.Pdf, c.pdfGruppe) << hvad;
        EXPECT_EQ(v.Betaling, c.betaling) << hvad;
        EXPECT_EQ(v.Beloeb, c.beloeb) << hvad;
        EXPECT_EQ(v.Indsaet, c.indsaet) << hvad;
        EXPECT_EQ(v.Betalingsdato, c.dato) << hvad;
        EXPECT_EQ(v.Gebyr, c.gebyr) << hvad;
    }
    EXPECT_TRUE(BeregnUdDlgVisning(14, 0, nullptr, false, false).Sprog);
    EXPECT_TRUE(BeregnUdDlgVisning(17, 0, nullptr, false, false).Etiketter);
    EXPECT_EQ(UdDlgTitel(9, 0), QStringLiteral("Udskriv 1. rykker"));
    EXPECT_EQ(UdDlgTitel(0, 4), QStringLiteral("Send faktura pr. e-mail"));
    EXPECT_EQ(UdDlgTitel(13, 3), QStringLiteral("Lav PDF"));
    // The same 11 reaches the Opsaet hook when the A5 layout is accepted in the payment slip test.
    EXPECT_EQ(PapirkodeForNavn("A5"), 11);
    EXPECT_EQ(PapirkodeForNavn("Letter"), 9);
    // The point groups thousands and the comma starts the decimals, which are filled up to two:
    // 1.234,5 becomes 1.234,50. A third decimal is rounded, with 12,345 going up to 12,35.
    EXPECT_EQ(FormaterBeloebsfelt("1.234,5"), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormaterBeloebsfelt("12,345"), QStringLiteral("12,35"));
}

TEST_F(UdDlgTest, PaymentSlipInsertBoxesAndOK) {
    layout("Giro.fds", {"Papir=A5", "Retning=1", "PrinterName=Lager", "Tray=7", "Felter=Navn,Belb,Forfaldsdatogiro,"});
    // A second layout gives the combo box a real choice, so finding "Giro" selected shows that
    // Design was followed.
    layout("Andet.fds", {"Papir=A4", "Retning=0", "Felter=Navn,"});
    TfrmUdDlg d(m);
    d.Design = "Giro";
    d.Art = 4;
    // Set before the dialog is shown and expected to survive until OK, where it is the last number
    // in opsat.
    d.updKopier->setValue(2);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Udskriv indbetalingskort"));
    EXPECT_EQ(d.cmbDesign->currentText(), QStringLiteral("Giro"));
    EXPECT_EQ(d.lblPapir->text(), QStringLiteral("A5"));
    EXPECT_EQ(d.lblRetning->text(), QStringLiteral("Liggende"));
    // The layout's PrinterName and Tray went through the Vaelg and SaetTray hooks as the layout
    // was loaded. The fixture started on "Kontor" and -1.
    EXPECT_EQ(aktuel, QStringLiteral("Lager"));
    EXPECT_EQ(tray, 7);
    EXPECT_EQ(d.lwPrinter->currentItem()->text(), QStringLiteral("Lager"));
    EXPECT_TRUE(vist(d.grpBetaling) && vist(d.chkBilagsSaldo) && vist(d.dtpBetDato));
    EXPECT_TRUE(d.chkBilagsSaldo->isChecked());
    EXPECT_EQ(d.txtBeloeb->text(), QStringLiteral("[Saldo]"));
    EXPECT_FALSE(d.txtBeloeb->isEnabled());
    EXPECT_FALSE(d.dtpBetDato->isEnabled());
    EXPECT_FALSE(vist(d.chkEmail));
    EXPECT_FALSE(vist(d.grpPDF));

    // Clicks near the left edge, on the box itself. The centre of a check box wider than its text
    // can lie outside the area that reacts to clicks.
    QTest::mouseClick(d.chkBilagsSaldo, Qt::LeftButton, {}, QPoint(6, (d.chkBilagsSaldo)->height() / 2));
    EXPECT_TRUE(d.txtBeloeb->isEnabled());
    EXPECT_EQ(d.txtBeloeb->text(), QStringLiteral("0,00"));
    // Without the document's due date the payment date is typed, in the program's date form.
    QTest::mouseClick(d.chkBilagsForfDato, Qt::LeftButton, {}, QPoint(6, (d.chkBilagsForfDato)->height() / 2));
    ASSERT_TRUE(d.dtpBetDato->isEnabled());
    d.dtpBetDato->setFocus();
    // Typing starts in the selected section, so the day is chosen first for "15-01-2027" to fall
    // into day, month and year.
    d.dtpBetDato->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(d.dtpBetDato, "15-01-2027");
    EXPECT_EQ(d.dtpBetDato->date(), QDate(2027, 1, 15));
    EXPECT_EQ(d.dtpBetDato->text(), QStringLiteral("15-01-2027"));
    d.txtBeloeb->clear();
    QTest::keyClicks(d.txtBeloeb, "250,5x");
    EXPECT_EQ(d.txtBeloeb->text(), QStringLiteral("250,5")); // only digits and separators
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // OK tidies the typed amount on its way out: 250,5 becomes 250,50.
    EXPECT_EQ(d.txtBeloeb->text(), QStringLiteral("250,50"));
    EXPECT_EQ(d.Design, QStringLiteral("Giro"));
    EXPECT_EQ(d.Retning, 1);
    // The dialog's own paper number is 2 while the hook receives 11 for the same A5 layout, so the
    // two numbers are not interchangeable.
    EXPECT_EQ(d.Papir, 2);
    EXPECT_EQ(opsat, (std::array<int, 3>{1, 11, 2}));
    EXPECT_EQ(opsatTitel, QStringLiteral("indbetalingskort"));
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

TEST_F(UdDlgTest, ReminderFeeAndEmailChoice) {
    layout("Rykker.fds", {"Papir=A4", "Retning=0", "Felter=Belb,Tekst,"});
    // The fee and the e-mail format are stored before the dialog is built, as they are its
    // starting values.
    RegIni().writeString("Start", "Rykkerbeløb", "75,00");
    RegIni().writeBool("Start", "LavRenTekst_Email", false);
    RegIni().writeBool("Start", "LavPDF_Email", true);
    TfrmUdDlg d(m);
    d.Design = "Findes ikke"; // the first layout is taken, after the message
    d.Art = 9;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.cmbDesign->currentText(), QStringLiteral("Rykker"));
    EXPECT_EQ(d.grpPrinter->title().trimmed(), QStringLiteral("Vælg printer, højre-klik for printerindstillinger."));
    EXPECT_TRUE(vist(d.panGebyr));
    EXPECT_FALSE(vist(d.txtBeloeb));
    EXPECT_EQ(d.txtGebyr->text(), QStringLiteral("75,00"));
    EXPECT_TRUE(vist(d.chkEmail));
    EXPECT_TRUE(d.optRenTekst->isChecked()); // the printer output starts with plain text
    EXPECT_FALSE(vist(d.panEmailFormat));
    // Ticking e-mail brings up the format choice and disables the printer list, and PDF then
    // brings up its folder group.
    QTest::mouseClick(d.chkEmail, Qt::LeftButton, {}, QPoint(6, (d.chkEmail)->height() / 2));
    EXPECT_TRUE(vist(d.panEmailFormat));
    EXPECT_FALSE(d.lwPrinter->isEnabled());
    QTest::mouseClick(d.optPDF, Qt::LeftButton, {}, QPoint(6, (d.optPDF)->height() / 2));
    EXPECT_TRUE(vist(d.grpPDF));
    d.txtGebyr->clear();
    QTest::keyClicks(d.txtGebyr, "100");
    d.txtMorarente->clear();
    QTest::keyClicks(d.txtMorarente, "1,5");
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // The fee is stored with two decimals, 100 as 100,00, while the interest rate is stored as
    // typed.
    EXPECT_EQ(RegIni().readString("Start", "Rykkerbeløb", ""), QStringLiteral("100,00"));
    EXPECT_EQ(RegIni().readString("Faktura", "Morarente", ""), QStringLiteral("1,5"));
    // The default "ingen" comes back only if the key was not written, so the fee for kind 9 went
    // to Rykkerbeløb alone.
    EXPECT_EQ(RegIni().readString("Start", "PaaminBeløb", "ingen"), QStringLiteral("ingen"));
}

// Choosing PDF in the e-mail choice moves nothing: the dialog keeps its size and OK its place.
TEST_F(UdDlgTest, ChoosingPdfKeepsOkInPlace) {
    layout("Rykker.fds", {"Papir=A4", "Retning=0", "Felter=Belb,Tekst,"});
    RegIni().writeBool("Start", "LavRenTekst_Email", true);
    RegIni().writeBool("Start", "LavPDF_Email", false);
    TfrmUdDlg d(m);
    d.Art = 9;
    d.Maal = 2;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Once shown, the dialog is fitted to the screen (it is higher than the test screen).
    QApplication::processEvents();
    ASSERT_TRUE(d.optRenTekst->isChecked());
    ASSERT_FALSE(vist(d.grpPDF));
    // Taken in screen coordinates and only after the fitting above, so a moved window would show
    // up as well as a moved button.
    const QPoint ok = d.btnOK->mapToGlobal(QPoint());
    const QSize stoerrelse = d.size();
    d.optRenTekst->setFocus();
    QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier); // "&PDF"
    // The group must really have appeared before the comparison, otherwise the two checks below
    // would hold without anything having happened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vist(d.grpPDF); }));
    EXPECT_EQ(d.btnOK->mapToGlobal(QPoint()), ok);
    EXPECT_EQ(d.size(), stoerrelse);
}

TEST_F(UdDlgTest, BadLayoutsKeepTheDialogOpen) {
    // Retning is a word where the other layouts have 0 or 1, which makes the layout unusable. The
    // printer is unknown too, yet just one message is expected, the one about the layout.
    layout("Skaev.fds", {"Papir=A4", "Retning=liggende", "PrinterName=Fjern printer", "Felter=Navn,"});
    TfrmUdDlg d(m);
    d.Design = "Skaev";
    d.Art = 0;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().at(0).startsWith(QStringLiteral("Formulardesignet \"Skaev\" kan ikke anvendes.")));
    // OK tries the layout again, so a second message comes and the dialog stays open.
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(svarer.beskeder().size(), 2);
    EXPECT_TRUE(d.isVisible());
    // A layout bound to a printer that is not installed falls back to the one in use before.
    layout("Skaev.fds", {"Papir=A4", "Retning=0", "PrinterName=Fjern printer", "Felter=Navn,"});
    // Moved away from "Kontor" so that ending there shows that Gendan ran.
    aktuel = "Lager";
    // Selecting the index that is already current sends no change signal. Going through -1 makes
    // the combo box report a change, and the rewritten file is read.
    d.cmbDesign->setCurrentIndex(-1);
    d.cmbDesign->setCurrentIndex(0);
    EXPECT_EQ(svarer.beskeder().constLast(), QStringLiteral("Kvistborg kunne ikke finde den printer der er knyttet til "
                                                           "dit formulardesign. Din standardprinter vælges i stedet."));
    EXPECT_GE(gendannet, 1);
    EXPECT_EQ(aktuel, QStringLiteral("Kontor"));
    // The file gone: OK names it and stays open.
    QFile::remove(env.dataFolder() + "Formularer/Skaev.fds");
    // The layout was loaded without trouble a moment ago, so the message shows that OK goes back
    // to the file instead of relying on what was read at selection.
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(svarer.beskeder().constLast(), QStringLiteral("Kvistborg kan ikke finde det angivne design Skaev."));
    EXPECT_TRUE(d.isVisible());
}

// A PDF folder longer than its field: the folder itself, the path's end, is in view while the
// field is left; the start is reached in the field, and leaving it shows the end again.
TEST_F(UdDlgTest, ALongPdfFolderShowsItsEndWhileTheFieldIsLeft) {
    layout("Faktura.fds", {"Papir=A4", "Retning=0", "Felter=Navn,"});
    m.pdfStandard = env.root() + "Regnskab for virksomheden/Udskrifter til kunder og leverandører/PDF-filer 2026/";
    // With no stored folder the field falls back to pdfStandard, the long path set above.
    RegIni().deleteValue("Start", "PDFMappe");
    TfrmUdDlg d(m);
    d.Design = "Faktura";
    d.Art = 0;
    d.Maal = 3;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QLineEdit* felt = d.txtPDFMappe;
    ASSERT_EQ(felt->text(), m.pdfStandard);
    // If the path fitted the field, both ends would be in view at once and the checks below would
    // say nothing.
    ASSERT_GT(felt->fontMetrics().horizontalAdvance(felt->text()), felt->width());
    const int n = int(felt->text().size());
    // The first and the last character position the field shows (to the nearest position, so the
    // last character shows whole at n - 1 or n).
    const auto vist = [felt] {
        // A line edit works out its scroll position when it paints, so without a repaint
        // cursorPositionAt could answer from the old position.
        felt->repaint();
        const int y = felt->height() / 2;
        return std::pair{felt->cursorPositionAt(QPoint(5, y)), felt->cursorPositionAt(QPoint(felt->width() - 6, y))};
    };
    // A first visible position above 0 means the start is scrolled out of view.
    EXPECT_GT(vist().first, 0);
    EXPECT_GE(vist().second, n - 1);
    QTest::mouseClick(felt, Qt::LeftButton, {}, QPoint(6, felt->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return felt->hasFocus(); }));
    QTest::keyClick(felt, Qt::Key_Home);
    EXPECT_EQ(vist().first, 0);
    EXPECT_LT(vist().second, n - 1);
    QTest::keyClick(felt, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !felt->hasFocus(); }));
    EXPECT_GT(vist().first, 0);
    EXPECT_GE(vist().second, n - 1);
    // Only the view has moved; the folder text itself is unchanged.
    EXPECT_EQ(felt->text(), m.pdfStandard);
}

TEST_F(UdDlgTest, PdfFileAndLabels) {
    layout("Faktura.fds", {"Papir=A4", "Retning=0", "Felter=Navn,"});
    TfrmUdDlg d(m);
    d.Design = "Faktura";
    d.Art = 0;
    d.Maal = 3;
    // Returns the folder without a closing slash. The stored setting is expected to end in "pdf/",
    // so the dialog adds it.
    d.VaelgMappe = [this](QWidget*, const QString&) { return env.root() + "pdf"; };
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Lav PDF"));
    EXPECT_TRUE(vist(d.grpPDF));
    EXPECT_FALSE(vist(d.grpPrinter));
    EXPECT_FALSE(vist(d.grpAntal));
    EXPECT_EQ(d.txtPDFMappe->text(), m.pdfStandard);
    QTest::mouseClick(d.btnPDFMappe, Qt::LeftButton);
    QTest::mouseClick(d.chkAabnPDF, Qt::LeftButton, {}, QPoint(6, (d.chkAabnPDF)->height() / 2));
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(RegIni().readString("Start", "PDFMappe", ""), env.root() + "pdf/");
    EXPECT_TRUE(RegIni().readBool("Start", "AabnPDF", false));

    // Labels: an empty list keeps OK off until a card is added; the list is written on OK.
    layout("Etiket.etk", {"Papir=A4", "Retning=0", "Felter=Navn,"});
    // "x" is no card number, so the file exists but yields no labels.
    env.writeFile("data/1/etiketliste.dat", TekstfilBytes({"x"}));
    // Must be set before the second dialog is built from m. The two cards give the count of 2
    // below.
    m.VaelgKort = [](QWidget*) { return QList<qint64>{12, 30}; };
    TfrmUdDlg e(m);
    e.Art = 17;
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    EXPECT_TRUE(vist(e.grpEtiketter));
    EXPECT_FALSE(e.btnOK->isEnabled());
    EXPECT_FALSE(e.optPDF->isEnabled());
    QTest::mouseClick(e.btnTilfoej, Qt::LeftButton);
    EXPECT_EQ(e.lblAntal->text(), QStringLiteral("2 etiket(er)"));
    EXPECT_TRUE(e.btnOK->isEnabled());
    for (int i = 0; i < e.lbEtiketter->count(); ++i) // each entry drawn with the label picture
        EXPECT_FALSE(e.lbEtiketter->item(i)->icon().isNull()) << i;
    e.lbEtiketter->item(0)->setSelected(true);
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    svarer.svar(IDYES);
    QTest::mouseClick(e.btnSlet, Qt::LeftButton);
    EXPECT_EQ(svarer.beskeder().constLast(),
              QStringLiteral("Ønsker du at slette 1 markerede etiket(ter) fra etiketlisten?"));
    EXPECT_EQ(e.lbEtiketter->count(), 1);
    EXPECT_EQ(e.lbEtiketter->item(0)->text(), QStringLiteral("Kort 30"));
    QTest::mouseClick(e.btnOK, Qt::LeftButton);
    // Card 12 was the deleted entry, so 30 is the only line written and the old "x" is gone.
    EXPECT_EQ(LaesTekstfil(env.dataFolder() + "1/etiketliste.dat"), QStringList{"30"});
    // No Design was set and Faktura.fds lies in the same folder, yet the .etk layout is the one
    // chosen for labels and remembered on OK.
    EXPECT_EQ(RegIni().readString("Start", "Std_Etiketter", ""), QStringLiteral("Etiket"));
}

} // namespace kvist
