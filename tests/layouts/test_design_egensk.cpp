/*
 * Drives the layout designer's properties dialog against a layout file in a temporary folder and a
 * printer source made of lambdas. Two routes are used: VisEgenskaber runs the whole dialog while a
 * zero timer works its controls from inside, and Forbered followed by Afslut brackets changes made
 * straight from the test. The dialog works on the caller's TDesign, where Afslut(true) keeps the
 * changes and Afslut(false) puts the old state back. Outcomes are read from the design's fields,
 * from the controls, or from the bytes of the saved layout. Forbered and Afslut come in pairs,
 * also when one dialog serves several designs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/design_samples.h"
#include "layouts/forms/frm_design_egensk.h"
#include "layouts/layout_file.h"
#include "layouts/layout_folders.h"

namespace kvist {

namespace {

// Two printers, "Kontor" the current one; "Lager" and "Kontor" have named bins.
TPrinterKilde egenskTestPrintere() {
    TPrinterKilde k;
    // The order counts: the old "Printer=1" key is a zero-based index into this list and must give
    // "Lager".
    k.printere = [] { return QStringList{QStringLiteral("Kontor"), QStringLiteral("Lager")}; };
    k.aktuel = [] { return QStringLiteral("Kontor"); };
    // Each bin is a name and a code in one string. The dialog lists the name and the design stores
    // the code, so "Manuel : Code= 4" is shown as "Manuel" and saved as "4".
    k.bakker = [](const QString& navn) {
        if (navn == QLatin1String("Lager"))
            return QStringList{QStringLiteral("Øverste bakke : Code= 1"), QStringLiteral("Manuel : Code= 4")};
        return QStringList{QStringLiteral("Standard : Code= 1"), QStringLiteral("Konvolut : Code= 7")};
    };
    return k;
}

// The lines stand in the order the writer uses, so an unchanged design saves to these exact bytes.
// A key that is moved or left out here breaks the byte comparisons, not only the test of that key.
QStringList egenskStartLinjer() {
    return {"Papir=A4",
            "Retning=0",
            "PrinterName=Lager",
            "Tray=4",
            "GentagDesign=0",
            "BilagType=0",
            "Grafik=logo.png",
            "ImgProcent=80",
            "ImgProcent2=100",
            "ImgProcent3=100",
            "Etiket=1",
            "HoejreMargin=10",
            "Linier=0",
            "Sum=0",
            "KolTitler=0",
            "VareNrKol=1",
            "PrisKol=1",
            "AntalKol=1",
            "EnhedKol=1",
            "RabatKol=1",
            "MomsKol=1",
            "BeloebKol=1",
            "LocationKol=0",
            "SortListItem=Som indtastet på bilag",
            "HideTextRows=0",
            "OCRValg=1",
            "OCRNr=0",
            "DecSep=0",
            "Tekst1_0=Tak for handlen",
            "GrafikX=10",
            "GrafikY=12",
            "GrafikGentag=0",
            "GrafikExclText=0",
            "GrafikFixRightEdge=0",
            "Felter=Grafik"};
}

// A layout folder with the start layout and its picture.
struct EgenskOmgivelser {
    // Must be built before the constructor body runs: it sets the folders in globals() and creates
    // "Formularer", which the picture is saved into.
    test::LayoutMapper m;
    QString fil;
    EgenskOmgivelser() {
        fil = m.env.writeFile("data/Formularer/Faktura.fds", TekstfilBytes(egenskStartLinjer()));
        // The picture has to exist on disk, because the dialog enables its size box only for a
        // file that is there.
        QImage billede(4, 4, QImage::Format_RGB32);
        billede.fill(Qt::blue);
        billede.save(m.formularer() + "logo.png", "PNG");
    }
    // Parses the file anew on each call, so changes to one design do not reach the next.
    TDesign laes() const { return LoadDesignFile(fil, TDesignerTilstand::Formular, false, {}, m.formularer()); }
    // Saves over the layout file, so a later laes() sees the saved state. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    QByteArray gemt(const TDesign& d) const {
        EXPECT_TRUE(SaveDesignFile(d, 1, m.formularer()));
        return test::laesFil(fil);
    }
};

template <typename T> T* egenskBarn(QWidget& w, const char* navn) {
    T* c = w.findChild<T*>(QString::fromLatin1(navn));
    EXPECT_NE(c, nullptr) << navn;
    return c;
}

// Replaces the values of existing keys and keeps the order; a key that is not in the list is not
// added. The compared prefix includes the "=", so "ImgProcent=150" leaves "ImgProcent2=100" alone.
// Each new line needs an "=", since without one the prefix is empty and matches every line.
QStringList egenskMed(QStringList linjer, const QStringList& nye) {
    for (const QString& ny : nye) {
        const QString navn = ny.left(ny.indexOf(u'=') + 1);
        for (QString& l : linjer)
            if (l.startsWith(navn)) l = ny;
    }
    return linjer;
}

} // namespace

TEST(DesignEgenskTest, CancelPutsBackEverythingTheBoundControlsChanged) {
    EgenskOmgivelser o;
    TDesign d = o.laes();
    // The bytes cover every key the writer stores, so the comparison at the end also catches a
    // field that has no expectation of its own.
    const QByteArray foer = o.gemt(d);
    ASSERT_EQ(foer, TekstfilBytes(egenskStartLinjer())); // the start is in the writer's order
    TProeveKilde k;
    const QString vareliste = VarelisteProeve(d, k, 4);

    TfrmDesignEgensk dlg(nullptr, egenskTestPrintere());
    int aendret = 0;
    TEgenskabsVisning v;
    v.side = 2;
    v.grafik = 0;
    v.aendret = [&aendret] { ++aendret; };
    // Set only inside the timer's function, so the test also fails if that function never ran.
    bool levende = false;
    // The timer fires once VisEgenskaber runs its event loop. With the dialog as context object it
    // cannot fire after the dialog is gone.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_EQ(egenskBarn<QTabWidget>(dlg, "pgcEgenskaber")->currentWidget()->objectName(),
                  QStringLiteral("tabVareliste"));
        egenskBarn<QCheckBox>(dlg, "chkLocation")->click();
        // Bound to the design: the preview changes while the dialog is open.
        levende = d.locationKol && VarelisteProeve(d, k, 4) != vareliste;
        egenskBarn<QComboBox>(dlg, "cmbPapir")->setCurrentIndex(2);
        egenskBarn<QComboBox>(dlg, "cmbRetning")->setCurrentIndex(1);
        egenskBarn<QComboBox>(dlg, "cmbPrinter")->setCurrentIndex(0);
        egenskBarn<QComboBox>(dlg, "cmbTray")->setCurrentIndex(1);
        egenskBarn<QSpinBox>(dlg, "txtHM")->setValue(40);
        egenskBarn<QSpinBox>(dlg, "txtIP")->setValue(300);
        egenskBarn<QComboBox>(dlg, "cmbFormType")->setCurrentIndex(3);
        for (const char* c : {"chkGentagDesign", "chkVarenr", "chkSammentaelling", "chkLinjer", "chkDecSep"})
            egenskBarn<QCheckBox>(dlg, c)->click();
        egenskBarn<QComboBox>(dlg, "cmbBetID")->setCurrentIndex(2);
        egenskBarn<QComboBox>(dlg, "cmbBetKonto")->setCurrentIndex(1);
        egenskBarn<QComboBox>(dlg, "cmbSortList")->setCurrentIndex(3);
        // Ends the dialog, and with it the VisEgenskaber call that the test is waiting in.
        egenskBarn<QPushButton>(dlg, "btnAnnuller")->click();
    });
    EXPECT_FALSE(dlg.VisEgenskaber(d, v));
    EXPECT_TRUE(levende);
    EXPECT_GT(aendret, 1); // the changes, and the put-back at the end
    EXPECT_FALSE(d.locationKol);
    EXPECT_EQ(VarelisteProeve(d, k, 4), vareliste);
    EXPECT_EQ(o.gemt(d), foer);
}

TEST(DesignEgenskTest, OkStoresTheDialogsFieldsAndNothingElse) {
    EgenskOmgivelser o;
    TDesign d = o.laes();
    TfrmDesignEgensk dlg(nullptr, egenskTestPrintere());
    // The change callback stays unset here, so the dialog also has to work without a listener.
    TEgenskabsVisning v;
    v.grafik = 0;
    QTimer::singleShot(0, &dlg, [&] {
        egenskBarn<QComboBox>(dlg, "cmbFormType")->setCurrentIndex(1); // "Indbetalingskort"
        egenskBarn<QComboBox>(dlg, "cmbPapir")->setCurrentIndex(2);
        egenskBarn<QComboBox>(dlg, "cmbRetning")->setCurrentIndex(1);
        // The printer comes before the bin, because choosing another printer clears the bin.
        // Printer item 0 is "Kontor", whose bin item 1 is "Konvolut" with code 7, hence "Tray=7"
        // below.
        egenskBarn<QComboBox>(dlg, "cmbPrinter")->setCurrentIndex(0);
        egenskBarn<QComboBox>(dlg, "cmbTray")->setCurrentIndex(1);
        egenskBarn<QSpinBox>(dlg, "txtHM")->setValue(25);
        egenskBarn<QSpinBox>(dlg, "txtIP")->setValue(150);
        // A click toggles, so the result depends on the start lines: VareNrKol goes from 1 to 0
        // and the other seven go from 0 to 1.
        for (const char* c : {"chkGentagDesign", "chkVarenr", "chkLocation", "chkHideTextRows", "chkSammentaelling",
                              "chkKolonnetitler", "chkLinjer", "chkDecSep"})
            egenskBarn<QCheckBox>(dlg, c)->click();
        egenskBarn<QComboBox>(dlg, "cmbSortList")->setCurrentIndex(2);
        egenskBarn<QComboBox>(dlg, "cmbBetID")->setCurrentIndex(2);
        egenskBarn<QComboBox>(dlg, "cmbBetKonto")->setCurrentIndex(1);
        egenskBarn<QPushButton>(dlg, "btnOK")->click();
    });
    ASSERT_TRUE(dlg.VisEgenskaber(d, v));
    // List positions and file values differ: item 1 of the kind list is saved as BilagType 4, and
    // item 2 of cmbBetID as OCRValg 3. Keys not named here must keep their start values.
    const QStringList forventet = egenskMed(
        egenskStartLinjer(),
        {"Papir=A5", "Retning=1", "PrinterName=Kontor", "Tray=7", "GentagDesign=1", "BilagType=4", "ImgProcent=150",
         "HoejreMargin=25", "Linier=1", "Sum=1", "KolTitler=1", "VareNrKol=0", "LocationKol=1", "SortListItem=Tekst",
         "HideTextRows=1", "OCRValg=3", "OCRNr=1", "DecSep=1"});
    EXPECT_EQ(QString::fromLatin1(o.gemt(d)), QString::fromLatin1(TekstfilBytes(forventet)));
}

TEST(DesignEgenskTest, TheKindListMapsToDesignKindsAndBack) {
    EgenskOmgivelser o;
    TfrmDesignEgensk dlg(nullptr, egenskTestPrintere());
    auto* cmbFormType = egenskBarn<QComboBox>(dlg, "cmbFormType");
    const QStringList& navne = FormularTypeNavne();
    // Item -> kind, and the item's text is the name of that kind.
    const int kinds[] = {0, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Each round loads a fresh design, so a kind left by the round before cannot make the next one
    // pass.
    for (int punkt = 0; punkt < int(std::size(kinds)); ++punkt) {
        TDesign d = o.laes();
        dlg.Forbered(d, {});
        ASSERT_EQ(cmbFormType->count(), 13);
        cmbFormType->setCurrentIndex(punkt);
        dlg.Afslut(true);
        EXPECT_EQ(d.bilagType, kinds[punkt]) << punkt;
        // The list leaves out name 1, so every item after the first is shifted by one: item 1 has
        // name 2 and item 12 has name 13.
        EXPECT_EQ(cmbFormType->itemText(punkt), navne.at(punkt == 0 ? 0 : punkt + 1));
        // Shown again, the kind selects its item.
        dlg.Forbered(d, {});
        EXPECT_EQ(cmbFormType->currentIndex(), punkt);
        dlg.Afslut(false);
    }
    // A design made from the new-design entry "Indbetalingskort" has kind 5 and shows that entry.
    TDesign giro = o.laes();
    giro.bilagType = 5;
    dlg.Forbered(giro, {});
    EXPECT_EQ(cmbFormType->currentText(), QStringLiteral("Indbetalingskort"));
    // The payment slip never repeats its design.
    EXPECT_TRUE(egenskBarn<QCheckBox>(dlg, "chkGentagDesign")->isHidden());
    dlg.Afslut(false);
    // The entry shown also stands for kind 4, so this checks that showing and cancelling does not
    // turn 5 into 4.
    EXPECT_EQ(giro.bilagType, 5);
}

TEST(DesignEgenskTest, TheLabelDesignerShowsOnlyTheGeneralPageWithoutMargin) {
    EgenskOmgivelser o;
    TDesign d = NytDesign(TDesignerTilstand::Etiketark);
    d.bilagType = 17;
    TfrmDesignEgensk dlg(nullptr, egenskTestPrintere());
    // Page 3 is asked for on purpose: it is not visible for a label sheet, so the dialog must open
    // on the general page instead.
    dlg.Forbered(d, {3, -1, {}});
    auto* sider = egenskBarn<QTabWidget>(dlg, "pgcEgenskaber");
    for (int i = 0; i < sider->count(); ++i)
        EXPECT_EQ(sider->isTabVisible(i), sider->widget(i)->objectName() == QLatin1String("tabGenerelt")) << i;
    EXPECT_EQ(sider->currentWidget()->objectName(), QStringLiteral("tabGenerelt"));
    // isHidden() tells of an explicit hide. isVisible() would be false for every control here,
    // since the dialog itself is never shown.
    EXPECT_TRUE(egenskBarn<QSpinBox>(dlg, "txtHM")->isHidden());
    auto* type = egenskBarn<QComboBox>(dlg, "cmbFormType");
    ASSERT_EQ(type->count(), 1);
    EXPECT_EQ(type->itemText(0), QStringLiteral("Etiketter"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Egenskaber for [Nyt etiketdesign]"));
    dlg.Afslut(true);
    // The list's only item has index 0, which means kind 0 for a form. Accepting must still leave
    // the label kind 17.
    EXPECT_EQ(d.bilagType, 17);

    // The form designer shows its file's name without folder and extension.
    TDesign f = o.laes();
    // The same dialog now takes a form, so what the label sheet hid has to come back.
    dlg.Forbered(f, {});
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Egenskaber for Faktura"));
    EXPECT_FALSE(egenskBarn<QSpinBox>(dlg, "txtHM")->isHidden());
    dlg.Afslut(false);
}

TEST(DesignEgenskTest, ThePrinterAndBinComeFromTheLayoutOnceAndStayAsChosen) {
    EgenskOmgivelser o;
    TfrmDesignEgensk dlg(nullptr, egenskTestPrintere());
    auto* printer = egenskBarn<QComboBox>(dlg, "cmbPrinter");
    auto* bakke = egenskBarn<QComboBox>(dlg, "cmbTray");
    struct Tilfaelde {
        QStringList noegler;
        const char* printer;
        const char* bakke; // "" none chosen
        const char* gemtBakke;
    };
    const Tilfaelde tilfaelde[] = {
        {{"PrinterName=Lager", "Tray=4"}, "Lager", "Manuel", "4"},
        {{"PrinterName=Lager", "Tray=9"}, "Lager", "", ""},      // a bin the printer lacks
        {{"PrinterName=Væk", "Tray=4"}, "Kontor", "", ""},       // not installed: the current printer
        {{"Printer=1", "Tray=4"}, "Lager", "Manuel", "4"},       // the old index key
        {{"Printer=7", "Tray=4"}, "Kontor", "", ""},             // an index past the list
    };
    for (const Tilfaelde& t : tilfaelde) {
        QStringList linjer = egenskStartLinjer();
        // Both keys go out before the case's own are put in front, so no old value can decide the
        // result. The start lines have no "Printer=" key to remove.
        linjer.removeIf([](const QString& l) { return l.startsWith("PrinterName=") || l.startsWith("Tray="); });
        linjer = t.noegler + linjer;
        o.m.env.writeFile("data/Formularer/Faktura.fds", TekstfilBytes(linjer));
        TDesign d = o.laes();
        dlg.Forbered(d, {});
        EXPECT_EQ(printer->currentText(), QString::fromUtf8(t.printer)) << t.noegler.join(' ').toStdString();
        EXPECT_EQ(bakke->currentText(), QString::fromUtf8(t.bakke)) << t.noegler.join(' ').toStdString();
        EXPECT_EQ(bakke->count(), 2);
        dlg.Afslut(true);
        // Accepting stores what was shown: "Væk" is replaced by "Kontor" in the design, and a bin
        // that was not found becomes an empty code.
        EXPECT_EQ(d.printerNavn, QString::fromUtf8(t.printer));
        EXPECT_EQ(d.tray, QString::fromUtf8(t.gemtBakke));
    }

    // A printer the user chose survives the next showing of the same design.
    TDesign d = o.laes();
    // The file still holds the last case, index 7, so the dialog starts on "Kontor" and picking
    // item 1 is a real change.
    dlg.Forbered(d, {});
    printer->setCurrentIndex(1);
    EXPECT_EQ(dlg.Bakkekoder(), (QStringList{"1", "4"}));
    EXPECT_EQ(bakke->currentIndex(), -1); // a new printer starts without a bin
    bakke->setCurrentIndex(0);
    dlg.Afslut(true);
    // The design is not loaded again, so "Lager" must come from the choice stored in it and not
    // from a new fallback to "Kontor".
    dlg.Forbered(d, {});
    EXPECT_EQ(printer->currentText(), QStringLiteral("Lager"));
    EXPECT_EQ(bakke->currentText(), QStringLiteral("Øverste bakke"));
    dlg.Afslut(false);
}

TEST(DesignEgenskTest, ThePictureSizeNeedsAPlacedPictureWhoseFileExists) {
    EgenskOmgivelser o;
    TfrmDesignEgensk dlg(nullptr, egenskTestPrintere());
    auto* ip = egenskBarn<QSpinBox>(dlg, "txtIP");
    TDesign d = o.laes();
    dlg.Forbered(d, {0, 0, {}});
    EXPECT_TRUE(ip->isEnabled());
    EXPECT_EQ(ip->value(), 80);
    dlg.Afslut(false);
    dlg.Forbered(d, {0, -1, {}}); // no picture selected
    EXPECT_FALSE(ip->isEnabled());
    dlg.Afslut(false);
    // The design still names the file, so only its absence can disable the box now.
    QFile::remove(o.m.formularer() + "logo.png");
    dlg.Forbered(d, {0, 0, {}});
    EXPECT_FALSE(ip->isEnabled());
    dlg.Afslut(false);
    // Picture 2 is not placed.
    d.grafik[1].sti = o.fil;
    dlg.Forbered(d, {0, 1, {}});
    EXPECT_FALSE(ip->isEnabled());
    dlg.Afslut(false);
}

TEST(DesignEgenskTest, ATypedSortTextThatIsNoOrderKeepsTheOrder) {
    EgenskOmgivelser o;
    TfrmDesignEgensk dlg(nullptr, egenskTestPrintere());
    auto* sort = egenskBarn<QComboBox>(dlg, "cmbSortList");
    TDesign d = o.laes();
    dlg.Forbered(d, {});
    sort->setCurrentIndex(1);
    sort->lineEdit()->setText(QStringLiteral("Efter farve"));
    // Read before Afslut: the order follows the text at once, and a text that matches no order
    // leaves the last valid one, 1, in place.
    EXPECT_EQ(d.sortering, 1);
    sort->lineEdit()->setText(QStringLiteral("Varenr."));
    EXPECT_EQ(d.sortering, 3);
    dlg.Afslut(true);
    EXPECT_EQ(d.sortering, 3);
}

} // namespace kvist
