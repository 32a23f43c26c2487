#include <QStandardPaths>
#include <QFileInfo>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <map>

#include "common/dialog_svarer.h"
#include "foundation/dates.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "layouts/design_texts.h"
#include "layouts/designer_paper.h"
#include "layouts/document_elements.h"
#include "platform/gui/program_icon.h"
#include "layouts/forms/frm_designer.h"
#include "layouts/designer_fixture.h"
#include "layouts/layout_folders.h"
#include "layouts/render.h"
#include "layouts/render_fixture.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

class DesignerVindueTest : public test::DesignerFixture {
protected:

    // Where the word stands on the first page of a PDF, in points from the top-left corner.
    static QPointF ordPosition(const QString& pdf, const QString& ord) {
        const QString bbox = test::renderVaerktoej(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
        const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                        .arg(QRegularExpression::escape(ord)));
        const QRegularExpressionMatch mm = re.match(bbox);
        return mm.hasMatch() ? QPointF(mm.captured(1).toDouble(), mm.captured(2).toDouble()) : QPointF(-1, -1);
    }
    // The invoice layout printed by the output engine into a PDF: the file.
    QString udskriv(const QString& design) {
        const QString mappe = m.env.dataFolder() + "1/";
        m.env.writeFile("data/1/status.dat", TekstfilBytes({"AntalPoster=0"}));
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        RegnskabsEgenskaber e;
        e.Firmanavn = "Kvist ApS";
        QStringList kort;
        BilagTekster tekster;
        TUdskriftKilde kilde(stille);
        kilde.mappe = mappe;
        kilde.formularMappe = m.formularer();
        kilde.egenskaber = &e;
        kilde.kortListe = &kort;
        kilde.bilagstekster = &tekster;
        TFakturaRec bilag;
        bilag.Fakturanr = 1043;
        bilag.Dato = EncodeDate(2026, 3, 2);
        TUdData job;
        job.Design = design;
        QList<TDesignElement> liste;
        const std::optional<QString> titel =
            OpbygDesignelementer(liste, kilde, 0, bilag, QString(), UdPdfFil, uaFaktura, job);
        EXPECT_TRUE(titel.has_value()) << stille.beskeder().join(" | ").toStdString();
        TPdfDokument pdf;
        QString navn;
        const TTegneMiljoe miljoe{96, m.formularer(), &stille, {}};
        EXPECT_TRUE(UdskrivTilPDF(liste, titel.value_or(QString()), 0, navn, uaFaktura, job, pdf, design, miljoe));
        pdf.End();
        return navn;
    }
    static void mus(QWidget* w, QEvent::Type type, QPoint p) {
        QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

};

} // namespace

// As a user would: the standard invoice opened in the designer, its date field dragged 12 mm to
// the right, moved 2 mm down with Ctrl+Down, given a larger bold font and saved; the output engine
// prints the saved layout with the field moved by exactly that.
TEST_F(DesignerVindueTest, FieldMovedWithMouseAndKeysAndNewFontIsPrintedThere) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - [Ny formular]");
    TDesignerModel& model = d.Model();
    const int dato = FeltIndeks(TDesignerTilstand::Formular, "Dato");
    ASSERT_EQ(model.Design().felter[size_t(dato)].X, 140);
    ASSERT_EQ(model.Design().felter[size_t(dato)].Y, 70);
    QFile::copy(m.program() + "std_fak", m.formularer() + "original.fds");

    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    ASSERT_TRUE(papir);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !papir->FeltRekt(dato).isEmpty(); }));
    // The mouse: grabbed in the middle, let go where the field's left edge lies at 152 mm.
    const TDesignerSkala s = model.Skala();
    const int maal = s.MmTilPx(152);
    const QPoint greb = papir->FeltRekt(dato).center();
    const QPoint til = greb + QPoint(maal - s.MmTilPx(140), 0);
    mus(papir, QEvent::MouseButtonPress, greb);
    mus(papir, QEvent::MouseMove, greb + QPoint(3, 0));
    mus(papir, QEvent::MouseMove, til);
    mus(papir, QEvent::MouseButtonRelease, til);
    EXPECT_EQ(model.Valgt(), dato);
    EXPECT_EQ(model.Design().felter[size_t(dato)].X, 152);
    EXPECT_EQ(model.Design().felter[size_t(dato)].Y, 70);
    EXPECT_EQ(d.findChild<QSpinBox*>("txtVenstre")->value(), 152);

    // The keys: Ctrl+Down twice; a plain arrow selects the next field and back.
    QTest::keyClick(papir, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(papir, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(papir, Qt::Key_Right);
    EXPECT_NE(model.Valgt(), dato);
    QTest::keyClick(papir, Qt::Key_Left);
    EXPECT_EQ(model.Valgt(), dato);
    EXPECT_EQ(model.Design().felter[size_t(dato)].Y, 72);

    // The font: size 14 typed in the size box, then bold.
    auto* str = d.findChild<QComboBox*>("cmbSkriftStr");
    str->lineEdit()->selectAll();
    QTest::keyClicks(str->lineEdit(), "14");
    QTest::keyClick(str->lineEdit(), Qt::Key_Return);
    d.findChild<QAction*>("actFed")->trigger();
    EXPECT_EQ(model.Design().felter[size_t(dato)].FontStr, 14);
    EXPECT_TRUE(model.Design().felter[size_t(dato)].FontFed);

    // A changed design is not printed; once saved, its sample goes out under its name and kind.
    std::vector<std::pair<QString, int>> proever;
    d.Kroge.UdskrivProeve = [&](const QString& design, int art) { proever.emplace_back(design, art); };
    d.Opdater();
    d.findChild<QAction*>("actUdskriv")->trigger();
    EXPECT_TRUE(proever.empty());
    EXPECT_EQ(svarer.beskeder(), QStringList{"Designet skal gemmes, før det kan udskrives."});

    // "Gem" on the placeholder asks for a name; the file is written and the design unchanged.
    auto* gem = d.findChild<QAction*>("actGem");
    ASSERT_TRUE(gem->isEnabled());
    filer << m.formularer() + "flyttet";
    gem->trigger();
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - " + m.formularer() + "flyttet.fds");
    EXPECT_FALSE(gem->isEnabled());
    const QStringList gemt = LaesTekstfilEllerTom(m.formularer() + "flyttet.fds");
    for (const char* linje : {"DatoX=152", "DatoY=72", "DatoFontStr=14", "DatoFontFed=1"})
        EXPECT_TRUE(gemt.contains(QString::fromLatin1(linje))) << linje;

    d.findChild<QAction*>("actUdskriv")->trigger();
    EXPECT_EQ(proever, (std::vector<std::pair<QString, int>>{{"flyttet", 0}}));

    const QPointF foer = ordPosition(udskriv("original"), "Dato:");
    const QPointF efter = ordPosition(udskriv("flyttet"), "Dato:");
    ASSERT_GE(foer.x(), 0);
    ASSERT_GE(efter.x(), 0);
    constexpr double ptPrMm = 72 / 25.4;
    // Whole millimetres become whole pixels of 1/96 inch, so the move is exact within a pixel.
    EXPECT_NEAR((efter.x() - foer.x()) / ptPrMm, 12.0, 0.3);
    // The top of the word moves with the field, less what the larger font takes above its letters.
    const double op = (efter.y() - foer.y()) / ptPrMm;
    EXPECT_GT(op, 1.0);
    EXPECT_LT(op, 2.3);
}

// The menus and the tool bar hold the commands the designer has, and no others: no undo and no
// aligning to the selected field; Ctrl+Z in a number field is the field's own.
TEST_F(DesignerVindueTest, TheMenusAndToolBarHoldTheDesignersCommands) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    const auto tekster = [](const QList<QAction*>& handlinger) {
        QStringList t;
        for (QAction* a : handlinger)
            t << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->title() : a->text());
        return t;
    };
    QMenu* rediger = nullptr;
    for (QMenu* m : d.findChildren<QMenu*>())
        if (m->title() == "&Rediger") rediger = m;
    ASSERT_TRUE(rediger);
    EXPECT_EQ(tekster(rediger->actions()),
              (QStringList{"Juster felter", "-", "Faste tekster", "-", "Firmaoplysninger...", "-", "Feltetiketter...",
                           txt::KolonnetitlerFaktura(), txt::KolonnetitlerKontoudtog()}));
    auto* bar = d.findChild<QToolBar*>("tbDesigner");
    ASSERT_TRUE(bar);
    QStringList vaerktoej = tekster(bar->actions());
    vaerktoej.removeFirst(); // the new-design button
    EXPECT_EQ(vaerktoej, (QStringList{"Åbn...", "Gem", "Udskriv", "-", "Egenskaber", "-", "Juster felter", "Gitter"}));
    for (QAction* a : d.findChildren<QAction*>())
        EXPECT_NE(a->shortcut(), QKeySequence(QKeySequence::Undo)) << a->text().toStdString();
}

// With no field selected the position boxes are empty, not the last selection's place: after the
// field was removed with Delete and after a new design; a field selected again shows its own.
TEST_F(DesignerVindueTest, ThePositionBoxesAreEmptyWithNoFieldSelected) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* x = d.findChild<QSpinBox*>("txtVenstre");
    auto* y = d.findChild<QSpinBox*>("txtTop");
    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    const int dato = FeltIndeks(TDesignerTilstand::Formular, "Dato");
    const auto visesSom = [&](const QString& tx, const QString& ty) {
        return x->text() == tx && y->text() == ty && x->isEnabled() == !tx.isEmpty();
    };
    d.VaelgFelt(dato);
    const TFeltTilstand f = d.Model().Design().felter[size_t(dato)];
    const QString fx = QString::number(f.X), fy = QString::number(f.Y);
    EXPECT_TRUE(visesSom(fx, fy));
    papir->setFocus();
    QTest::keyClick(papir, Qt::Key_Delete);
    ASSERT_EQ(d.Model().Valgt(), -1);
    EXPECT_TRUE(visesSom({}, {})) << x->text().toStdString();

    d.NytDesign(1);
    d.VaelgFelt(dato);
    EXPECT_TRUE(visesSom(fx, fy)) << x->text().toStdString();
    d.NytDesign(1);
    EXPECT_TRUE(visesSom({}, {})) << x->text().toStdString();

    // The picture box shows the selected picture's path, and nothing once another design is open.
    auto* sti = d.findChild<QLineEdit*>("txtGrafik");
    const int grafik = FeltIndeks(TDesignerTilstand::Formular, "Grafik");
    d.Model().Placer(grafik, true);
    d.Model().SaetGrafik(grafik, QStringLiteral("logo.bmp"));
    d.VaelgFelt(grafik);
    EXPECT_EQ(sti->text(), "logo.bmp");
    d.NytDesign(1);
    EXPECT_EQ(sti->text(), "");
}

// A stored zoom outside 30-200 is brought within when the window opens (0 would divide by zero);
// a typed one outside is refused with the message and the box shows the zoom in use.
TEST_F(DesignerVindueTest, ZoomFromSettingsIsClampedAndTypedZoomChecked) {
    for (auto [gemt, brugt] : {std::pair{25, 30}, std::pair{250, 200}, std::pair{0, 30}}) {
        RegIni().writeInteger("Designer", "Zoom", gemt);
        TfrmDesigner d(TDesignerTilstand::Etiketark);
        EXPECT_EQ(d.Model().Zoom(), brugt) << gemt;
        EXPECT_GT(d.findChild<TDesignerPapir*>("papPapir")->width(), 100) << gemt;
        EXPECT_EQ(d.windowTitle(), "Etiketdesigner - [Nyt etiketdesign]");
    }
    // Typed in the zoom box and Enter: refused once with its message, then taken with its "%".
    TfrmDesigner d(TDesignerTilstand::Formular);
    auto* zoom = d.findChild<QComboBox*>("cmbZoom");
    const auto skriv = [zoom](const char* t) {
        zoom->lineEdit()->selectAll();
        QTest::keyClicks(zoom->lineEdit(), t);
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
    };
    skriv("250");
    ASSERT_EQ(svarer.beskeder(), QStringList{"Tallet skal være mellem 30 og 200."});
    EXPECT_EQ(svarer.spurgt().back().titel, "Størrelsesforhold");
    EXPECT_EQ(zoom->currentText(), "30%");
    skriv("75");
    EXPECT_EQ(zoom->currentText(), "75%");
    EXPECT_EQ(d.Model().Zoom(), 75);
    skriv("100%");
    EXPECT_EQ(d.Model().Zoom(), 100);
    EXPECT_EQ(svarer.beskeder().size(), 1);
}

// A CMYK JPEG chosen for a picture is refused with the Danish warning naming the file, and the
// picture stays as it was; the same picture as a bitmap loads.
TEST_F(DesignerVindueTest, CmykJpegRefusedBitmapLoads) {
    // The start of a CMYK JPEG: the Adobe marker and a frame of four colour components.
    static const char kCmyk[] = "\xFF\xD8\xFF\xEE\x00\x0E" "Adobe\x00\x64\x00\x00\x00\x00\x02"
                                "\xFF\xC0\x00\x14\x08\x00\x10\x00\x10\x04";
    QByteArray cmyk(kCmyk, sizeof kCmyk - 1);
    cmyk.append(QByteArray(200, '\0'));
    const QString jpg = m.env.writeFile("billeder/LOGO.JPG", cmyk);
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString bmp = m.env.root() + "billeder/logo.bmp";
    ASSERT_TRUE(img.save(bmp));

    TfrmDesigner d(TDesignerTilstand::Formular);
    TDesignerModel& model = d.Model();
    const int grafik = FeltIndeks(TDesignerTilstand::Formular, "Grafik");
    d.findChild<QListWidget*>("clbFelt")->item(grafik)->setCheckState(Qt::Checked);
    d.VaelgFelt(grafik);
    ASSERT_EQ(model.Valgt(), grafik);
    auto* txt = d.findChild<QLineEdit*>("txtGrafik");
    filer << jpg;
    d.findChild<QAction*>("actGrafikfil")->trigger();
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder()[0].startsWith(
        "JPG format ikke understøttet, kontroller at filen er i 24-bit RGB format og ikke CMYK."));
    EXPECT_TRUE(svarer.beskeder()[0].contains("LOGO.JPG"));
    EXPECT_EQ(svarer.spurgt().back().titel, "Fejl");
    EXPECT_TRUE(model.Design().grafik[0].sti.isEmpty());
    EXPECT_TRUE(txt->text().isEmpty());

    filer << bmp;
    d.findChild<QAction*>("actGrafikfil")->trigger();
    EXPECT_EQ(model.Design().grafik[0].sti, bmp);
    EXPECT_EQ(svarer.beskeder().size(), 1);
}

// A picture whose path the layout file cannot hold is refused naming the character, chosen or typed:
// the file would keep "?" in its place and find no picture when the layout is opened again.
TEST_F(DesignerVindueTest, PicturePathTheLayoutCannotHoldIsRefused) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString bmp = m.env.root() + QString::fromUtf8("billeder/\u0141ogo.bmp");
    ASSERT_TRUE(QDir().mkpath(m.env.root() + "billeder"));
    ASSERT_TRUE(img.save(bmp, "BMP"));

    TfrmDesigner d(TDesignerTilstand::Formular);
    const int grafik = FeltIndeks(TDesignerTilstand::Formular, "Grafik");
    d.findChild<QListWidget*>("clbFelt")->item(grafik)->setCheckState(Qt::Checked);
    d.VaelgFelt(grafik);
    auto* txt = d.findChild<QLineEdit*>("txtGrafik");
    filer << bmp;
    d.findChild<QAction*>("actGrafikfil")->trigger();
    txt->setText(bmp);
    EXPECT_EQ(svarer.beskeder().join(u'|').toStdString(),
              "Feltet \"Grafik\" må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan gemme.|"
              "Feltet \"Grafik\" må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan gemme.");
    EXPECT_TRUE(d.Model().Design().grafik[0].sti.isEmpty());
    EXPECT_TRUE(txt->text().isEmpty());
}

// The paper on screen is what the output's text drawing gives, on the first frame and on frames
// drawn from the kept text layouts after a field moved.
TEST_F(DesignerVindueTest, PaperShowsTheFieldsAsTheTextDrawingDrawsThem) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_TRUE(d.AnvendZoom("200"));
    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    ASSERT_TRUE(papir);
    const auto sammenlign = [&] {
        const QImage vist = papir->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage forventet(papir->size(), QImage::Format_ARGB32_Premultiplied);
        forventet.fill(Qt::white);
        QPainter p(&forventet);
        TPapirTegning t;
        t.gitter = papir->VisGitter;
        t.indhold = d.Indhold;
        TegnDesignerPapir(p, d.Model(), t);
        p.end();
        const QRect papirRekt(QPoint(0, 0), papir->size() - QSize(DesignerSkygge, DesignerSkygge));
        return vist.copy(papirRekt) == forventet.copy(papirRekt);
    };
    d.VaelgFelt(FeltIndeks(TDesignerTilstand::Formular, "Dato"));
    EXPECT_TRUE(sammenlign());
    QTest::keyClick(papir, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(sammenlign());
}

// The properties dialog opened from the designer: Cancel leaves the design as it was, unchanged; OK
// with another paper changes it and resizes the paper.
TEST_F(DesignerVindueTest, PropertiesCancelChangesNothingOkResizesThePaper) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    const QSize a4 = d.findChild<TDesignerPapir*>("papPapir")->size();
    for (const bool ok : {false, true}) {
        test::ModalSvarer modal([ok](QWidget* w) {
            auto* papir = w->findChild<QComboBox*>("cmbPapir");
            ASSERT_TRUE(papir);
            papir->setCurrentIndex(0); // A3
            QMetaObject::invokeMethod(w, ok ? "accept" : "reject", Qt::QueuedConnection);
        });
        d.findChild<QAction*>("actEgenskaber")->trigger();
        EXPECT_EQ(d.Model().Design().papir, ok ? 0 : 1) << ok;
        EXPECT_EQ(d.Model().Aendret(), ok);
    }
    EXPECT_GT(d.findChild<TDesignerPapir*>("papPapir")->height(), a4.height());
}

// The window opens where it was left, kept on the screen, and closing stores its place and state;
// a maximised window keeps the size it had before.
TEST_F(DesignerVindueTest, PlaceAndStateAreStoredAtClosing) {
    RegIni().writeInteger("Designer", "Venstre", 40);
    RegIni().writeInteger("Designer", "Top", 60);
    RegIni().writeInteger("Designer", "Bredde", 700);
    RegIni().writeInteger("Designer", "Hoejde", 500);
    {
        TfrmDesigner d(TDesignerTilstand::Formular);
        // Never below what its content needs; a window wider than the screen keeps its left edge on it.
        const QSize ventet = QSize(700, 500).expandedTo(d.minimumSizeHint());
        const QRect inde = QGuiApplication::primaryScreen()->availableGeometry().marginsRemoved(Vinduesramme(d));
        EXPECT_EQ(d.size(), ventet);
        EXPECT_EQ(d.pos(), QPoint(40 + ventet.width() - 1 <= inde.right() ? 40 : inde.left(), 60));
        d.setGeometry(50, 60, 720, 510);
        d.reject();
    }
    EXPECT_EQ(RegIni().readInteger("Designer", "Venstre", 0), 50);
    EXPECT_EQ(RegIni().readInteger("Designer", "Top", 0), 60);
    EXPECT_EQ(RegIni().readInteger("Designer", "Bredde", 0), 720);
    EXPECT_EQ(RegIni().readInteger("Designer", "Hoejde", 0), 510);
    EXPECT_EQ(RegIni().readInteger("Designer", "WindowState", -1), 0);
    EXPECT_TRUE(RegIni().readBool("Designer", "Panel", false));

    // The control panel as it was left: closed, it opens closed, with "Kontrolpanel" unchecked.
    RegIni().writeBool("Designer", "Panel", false);
    {
        TfrmDesigner d(TDesignerTilstand::Formular);
        d.show();
        EXPECT_FALSE(d.findChild<QWidget*>("panKontrol")->isVisible());
        EXPECT_FALSE(d.findChild<QAction*>("actPanel")->isChecked());
        d.findChild<QAction*>("actPanel")->trigger();
        EXPECT_TRUE(d.findChild<QWidget*>("panKontrol")->isVisible());
        d.reject();
    }
    EXPECT_TRUE(RegIni().readBool("Designer", "Panel", false));

    // A place far off the screen is brought back onto it.
    RegIni().writeInteger("Designer", "Venstre", 100000);
    RegIni().writeInteger("Designer", "Top", -5000);
    TfrmDesigner d(TDesignerTilstand::Etiketark);
    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(skaerm.contains(d.pos())) << d.pos().x() << "," << d.pos().y();
}

// With "Debitornr." and "Kreditornr." chosen for the set, the design the window starts on and a
// new "Faktura m. FI-kort" take them: the sample code line carries the creditor number and saving
// writes the choices. A layout opened keeps its own choices; the shipped one, naming none, takes
// the set's.
TEST_F(DesignerVindueTest, NewDesignsTakeTheSetsPaymentChoices) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_fakgir"), m.program() + "std_fakgir"));
    RegnskabsEgenskaber e;
    e.Giroart = "+71";
    e.IDCifre = "15";
    e.Giro = "1234567";
    e.Krednr = "87654321";
    e.BetId = 1;
    e.BetKonto = 1;
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.SaetSaettetsData(&e, "DKK");
    const auto valg = [&] { return std::pair{d.Model().Design().betalingsId, d.Model().Design().betalingsKonto}; };
    EXPECT_EQ(valg(), std::pair(1, 1));
    EXPECT_FALSE(d.Model().Aendret());

    QAction* fi = nullptr;
    for (QAction* a : d.findChild<QMenu*>("popNy")->actions())
        if (a->text() == "Faktura m. FI-kort") fi = a;
    ASSERT_NE(fi, nullptr);
    fi->trigger();
    EXPECT_EQ(valg(), std::pair(1, 1));
    const int ocr = FeltIndeks(TDesignerTilstand::Formular, "OCRlinje");
    ASSERT_TRUE(d.Model().Design().felter[size_t(ocr)].placeret);
    EXPECT_TRUE(d.Indhold(d.Model().Design(), ocr).join("").contains("+87654321<"));
    filer << m.formularer() + "fi";
    d.findChild<QAction*>("actGemSom")->trigger();
    const QStringList gemt = LaesTekstfilEllerTom(m.formularer() + "fi.fds");
    EXPECT_TRUE(gemt.contains("OCRValg=2"));
    EXPECT_TRUE(gemt.contains("OCRNr=1"));

    const QString egne = m.formularer() + "egne.fds";
    SkrivTekstfil(egne, {"OCRValg=1", "OCRNr=0"});
    ASSERT_TRUE(d.AabnDesign(egne));
    EXPECT_EQ(valg(), std::pair(0, 0));
    ASSERT_TRUE(QFile::copy(m.program() + "std_fakgir", m.formularer() + "kopi.fds"));
    ASSERT_TRUE(d.AabnDesign(m.formularer() + "kopi.fds"));
    EXPECT_EQ(valg(), std::pair(1, 1));
}

// The item list lies over the date: the first click takes the list, which goes behind the fields
// on it when let go, so the second click takes the date.
TEST_F(DesignerVindueTest, AnItemListLetGoGoesBehindTheFieldsOnIt) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    TDesignerModel& model = d.Model();
    const int dato = FeltIndeks(TDesignerTilstand::Formular, "Dato");
    const int liste = FeltIndeks(TDesignerTilstand::Formular, "Vareliste");
    const TFeltTilstand& l = model.Design().felter[size_t(liste)];
    ASSERT_TRUE(l.placeret);
    model.Flyt(dato, l.X + 20, l.Y + 5);
    d.Opdater();
    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    ASSERT_TRUE(QTest::qWaitFor([&] { return papir->FeltRekt(dato).intersects(papir->FeltRekt(liste)); }));
    const QPoint punkt = papir->FeltRekt(dato).center();
    ASSERT_TRUE(papir->FeltRekt(liste).contains(punkt));
    QTest::mouseClick(papir, Qt::LeftButton, {}, punkt);
    EXPECT_EQ(model.Valgt(), liste);
    QTest::mouseClick(papir, Qt::LeftButton, {}, punkt);
    EXPECT_EQ(model.Valgt(), dato);
    // The date itself stays in front when let go.
    QTest::mouseClick(papir, Qt::LeftButton, {}, punkt);
    EXPECT_EQ(model.Valgt(), dato);
    EXPECT_EQ(model.Design().felter[size_t(dato)].X, l.X + 20);
}

// The item list and the statement fill the paper to the right margin and a fifth of its height;
// a fixed text is as wide, as high as its lines. The boxes follow the zoom and a move.
TEST_F(DesignerVindueTest, TheLargeBoxesReachTheRightMargin) {
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_kontoudtog"), m.program() + "std_kontoudtog");
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* papirVist = d.findChild<TDesignerPapir*>("papPapir");
    ASSERT_TRUE(papirVist);
    struct Tilfaelde {
        int design; // the "Nyt design" entry
        const char* felt;
        bool femtedel; // a fifth of the paper's height high, else its text's height
    };
    for (const Tilfaelde& c : {Tilfaelde{1, "Vareliste", true}, Tilfaelde{12, "Kontoudtog", true},
                               Tilfaelde{1, "Fasttekst1", false}}) {
        for (const char* zoom : {"60", "100"}) {
            SCOPED_TRACE(testing::Message() << c.felt << " at " << zoom << " %");
            d.NytDesign(c.design);
            ASSERT_TRUE(d.AnvendZoom(zoom));
            const int felt = FeltIndeks(TDesignerTilstand::Formular, c.felt);
            const TDesign& design = d.Model().Design();
            ASSERT_TRUE(design.felter[size_t(felt)].placeret);
            const TDesignerSkala sk = d.Model().Skala();
            const std::pair<int, int> papir = d.Model().PapirMm();
            const int bMm = papir.first, hMm = papir.second;
            const auto forventet = [&] {
                const TFeltTilstand& f = d.Model().Design().felter[size_t(felt)];
                // The frame is drawn a pixel outside the box.
                return QRect(sk.MmTilPx(f.X) - 1, sk.MmTilPx(f.Y) - 1,
                             sk.MmTilPx(bMm) - sk.MmTilPx(f.X) - sk.MmTilPx(design.hoejreMargin) + 2,
                             sk.MmTilPx(hMm) / 5 + 2);
            };
            const auto passer = [&] {
                const QRect r = papirVist->FeltRekt(felt), f = forventet();
                return c.femtedel ? r == f : r.topLeft() == f.topLeft() && r.width() == f.width() && r.height() < f.height();
            };
            EXPECT_TRUE(QTest::qWaitFor(passer)) << papirVist->FeltRekt(felt).width() << "x" << papirVist->FeltRekt(felt).height()
                                                 << " " << forventet().width() << "x" << forventet().height();
            // Moved 2 mm to the right with the keys, the box still ends at the margin.
            d.VaelgFelt(felt);
            papirVist->setFocus();
            QTest::keyClick(papirVist, Qt::Key_Right, Qt::ControlModifier);
            QTest::keyClick(papirVist, Qt::Key_Right, Qt::ControlModifier);
            EXPECT_TRUE(QTest::qWaitFor(passer)) << papirVist->FeltRekt(felt).width() << " " << forventet().width();
        }
    }
}

// A field checked in the field list starts where its box waits, 16 pixels from the paper's left
// edge and 22 × its index + 8 pixels from the top at the zoom, not in the corner; a missing
// picture shows the program's icon.
TEST_F(DesignerVindueTest, PlacedFieldsStartApartAndAMissingPictureShowsTheIcon) {
    RegIni().writeInteger("Designer", "Zoom", 100);
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    TDesignerModel& model = d.Model();
    const TDesignerSkala s = model.Skala();
    auto* felter = d.findChild<QListWidget*>("clbFelt");
    for (const char* navn : {"CPRnummer", "Kreditorsbilagsnr"}) {
        const int i = FeltIndeks(TDesignerTilstand::Formular, navn);
        ASSERT_FALSE(model.Design().felter[size_t(i)].placeret) << navn;
        felter->item(i)->setCheckState(Qt::Checked);
        const TFeltTilstand& f = model.Design().felter[size_t(i)];
        EXPECT_TRUE(f.placeret) << navn;
        EXPECT_EQ(f.X, s.PxTilMm(16)) << navn;
        EXPECT_EQ(f.Y, s.PxTilMm(22 * i + 8)) << navn;
        EXPECT_GT(f.Y, 0) << navn;
    }

    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_RESOURCES "/kvist.png"), m.program() + "kvist.png"));
    const QImage ikon = ProgramIkon().pixmap(32, 32).toImage();
    ASSERT_EQ(ikon.size(), QSize(32, 32));
    const int grafik = FeltIndeks(TDesignerTilstand::Formular, "Grafik");
    felter->item(grafik)->setCheckState(Qt::Checked);
    d.VaelgFelt(grafik);
    auto* txt = d.findChild<QLineEdit*>("txtGrafik");
    txt->setText(m.formularer() + "mangler.bmp");
    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !papir->FeltRekt(grafik).isEmpty(); }));
    const QRect r = papir->FeltRekt(grafik);
    const QImage vist = papir->grab().toImage();
    ASSERT_EQ(r.size(), QSize(32, 32));
    // The program's own twig on green, pixel for pixel inside the frame of the chosen field, not
    // the toolkit's logo.
    int sammenlignet = 0;
    for (int y = 4; y < 28; y += 3)
        for (int x = 4; x < 28; x += 3) {
            if (ikon.pixelColor(x, y).alpha() != 255) continue;
            ++sammenlignet;
            EXPECT_EQ(vist.pixelColor(r.topLeft() + QPoint(x, y)).rgb(), ikon.pixelColor(x, y).rgb()) << x << "," << y;
        }
    EXPECT_GT(sammenlignet, 50);
}

// The paper reached with nothing selected (a click on its empty part, or the Tab key) selects the
// field "Afsender"; a field chosen before stays chosen when the paper is reached again.
TEST_F(DesignerVindueTest, ThePaperReachedWithNothingSelectedSelectsTheSender) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    TDesignerModel& model = d.Model();
    const int afsender = FeltIndeks(TDesignerTilstand::Formular, "Afsender");
    d.findChild<QListWidget*>("clbFelt")->item(afsender)->setCheckState(Qt::Checked);
    ASSERT_TRUE(model.Design().felter[size_t(afsender)].placeret);
    d.VaelgFelt(-1);
    ASSERT_EQ(model.Valgt(), -1);
    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    auto* grafik = d.findChild<QLineEdit*>("txtGrafik");
    grafik->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grafik->hasFocus(); }));
    // A spot of the paper no field covers.
    QPoint tom(-1, -1);
    for (int y = papir->height() - 5; y > 0 && tom.x() < 0; y -= 7)
        for (int x = papir->width() - 5; x > 0 && tom.x() < 0; x -= 7)
            if (papir->FeltVed({x, y}) < 0) tom = {x, y};
    ASSERT_GE(tom.x(), 0);
    QTest::mouseClick(papir, Qt::LeftButton, {}, tom);
    ASSERT_TRUE(papir->hasFocus());
    EXPECT_EQ(model.Valgt(), afsender);
    EXPECT_EQ(d.findChild<QListWidget*>("clbFelt")->currentRow(), afsender);

    // The scroll box getting the focus does the same.
    d.VaelgFelt(-1);
    grafik->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grafik->hasFocus(); }));
    d.findChild<QScrollArea*>("sclPapir")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(model.Valgt(), afsender);

    const int dato = FeltIndeks(TDesignerTilstand::Formular, "Dato");
    d.VaelgFelt(dato);
    QTest::keyClick(papir, Qt::Key_Tab);
    ASSERT_FALSE(papir->hasFocus());
    for (int i = 0; i < 100 && !papir->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Tab);
    ASSERT_TRUE(papir->hasFocus());
    EXPECT_EQ(model.Valgt(), dato);
}

// "Grafikfil..." opens the picture dialog in the folder of the picture's path (a relative path in
// the layouts' folder); a picture without a path starts in the user's pictures folder.
TEST_F(DesignerVindueTest, ThePictureDialogStartsAtThePicturesFolder) {
    const QString billeder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_FALSE(billeder.isEmpty());
    const bool fandtes = QFileInfo(billeder).isDir();
    ASSERT_TRUE(QDir().mkpath(billeder));
    QStringList mapper;
    const TfrmDesigner::FilDialogFn forrige =
        TfrmDesigner::SaetFilDialog([&](QWidget*, bool, const QString& mappe, const QString&) {
            mapper << mappe;
            return QString();
        });
    {
        TfrmDesigner d(TDesignerTilstand::Formular);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const int grafik = FeltIndeks(TDesignerTilstand::Formular, "Grafik");
        d.findChild<QListWidget*>("clbFelt")->item(grafik)->setCheckState(Qt::Checked);
        d.VaelgFelt(grafik);
        auto* txt = d.findChild<QLineEdit*>("txtGrafik");
        auto* handling = d.findChild<QAction*>("actGrafikfil");
        ASSERT_TRUE(handling->isEnabled());
        const QString andet = m.env.root() + "logoer";
        QDir().mkpath(andet);
        // Pictures that load: a path to a missing file is refused as it is typed.
        QImage billede(8, 8, QImage::Format_RGB32);
        billede.fill(Qt::blue);
        ASSERT_TRUE(billede.save(m.formularer() + "logo.bmp"));
        ASSERT_TRUE(billede.save(andet + "/logo.png"));
        for (const QString& sti : {QString(), QStringLiteral("logo.bmp"), andet + "/logo.png"}) {
            txt->setText(sti);
            handling->trigger();
        }
        EXPECT_EQ(mapper, (QStringList{QFileInfo(billeder).absoluteFilePath(),
                                       QFileInfo(m.formularer() + "logo.bmp").absolutePath(), andet}));
    }
    TfrmDesigner::SaetFilDialog(forrige);
    if (!fandtes) QDir(billeder).removeRecursively();
}

// "Gem som" with a bare name writes the name with the extension; when that file exists the user is
// asked first. "Nej" leaves the old file as it was and chooses again, "Ja" replaces it.
TEST_F(DesignerVindueTest, SaveAsAsksBeforeReplacingTheFileABareNameNames) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QString gammel = m.formularer() + "Faktura2.fds";
    const QByteArray indhold("[Design]\r\nGammelt=1\r\n");
    {
        QFile f(gammel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(indhold), indhold.size());
    }
    auto bytes = [](const QString& fil) {
        QFile f(fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto* gemSom = d.findChild<QAction*>("actGemSom");
    const QString spoergsmaal = QDir::toNativeSeparators(gammel) + " findes allerede.\r\nVil du erstatte den?";

    // "Nej", then Cancel in the dialog: nothing is written, the design keeps its placeholder.
    filer << m.formularer() + "Faktura2";
    svarer.svar(IDNO);
    gemSom->trigger();
    ASSERT_EQ(svarer.beskeder(), QStringList{spoergsmaal});
    EXPECT_EQ(svarer.spurgt().back().titel, "Gem som");
    EXPECT_EQ(bytes(gammel), indhold);
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - [Ny formular]");

    // "Nej", then another name: that one is written without a question.
    svarer.nulstil();
    filer << m.formularer() + "Faktura2" << m.formularer() + "Faktura3";
    svarer.svar(IDNO);
    gemSom->trigger();
    EXPECT_EQ(svarer.beskeder(), QStringList{spoergsmaal});
    EXPECT_EQ(bytes(gammel), indhold);
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - " + m.formularer() + "Faktura3.fds");
    const QByteArray nyt = bytes(m.formularer() + "Faktura3.fds");
    EXPECT_TRUE(nyt.contains("DatoX=140"));

    // "Ja" replaces the old file with the design.
    svarer.nulstil();
    filer << m.formularer() + "Faktura2";
    svarer.svar(IDYES);
    gemSom->trigger();
    EXPECT_EQ(svarer.beskeder(), QStringList{spoergsmaal});
    EXPECT_EQ(bytes(gammel), nyt);
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - " + gammel);
}

// "Gem som" under another letter case of a layout there names that layout (the sets find it whatever
// its case): asked, "Nej" leaves it and chooses again, "Ja" writes the design into it, no second file
// beside it. A name the folder cannot hold is refused with its character and chosen again.
TEST_F(DesignerVindueTest, SaveAsAsksAboutALayoutOfTheNameInAnotherCaseAndRefusesWhatTheFolderCannotHold) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QString gammel = m.formularer() + "Faktura2.fds";
    const QByteArray indhold("[Design]\r\nGammelt=1\r\n");
    {
        QFile f(gammel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(indhold), indhold.size());
    }
    auto bytes = [](const QString& fil) {
        QFile f(fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto* gemSom = d.findChild<QAction*>("actGemSom");
    const QString spoergsmaal = QDir::toNativeSeparators(gammel) + " findes allerede.\r\nVil du erstatte den?";

    filer << m.formularer() + "faktura2.FDS" << m.formularer() + "Faktura|2";
    svarer.svar(IDNO);
    gemSom->trigger();
    EXPECT_EQ(svarer.beskeder(), (QStringList{spoergsmaal, QString::fromUtf8("Filnavnet må ikke indeholde tegnet \"|\".")}));
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().front().flag & MB_DEFBUTTON2, unsigned(MB_DEFBUTTON2));
    EXPECT_EQ(bytes(gammel), indhold);
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - [Ny formular]");

    svarer.nulstil();
    filer << m.formularer() + "faktura2";
    svarer.svar(IDYES);
    gemSom->trigger();
    EXPECT_EQ(svarer.beskeder(), QStringList{spoergsmaal});
    EXPECT_TRUE(bytes(gammel).contains("DatoX=140"));
    EXPECT_FALSE(QFileInfo::exists(m.formularer() + "faktura2.fds"));
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - " + gammel);
}

// "Gem" on a new design asks for a name first; a file that cannot be written is reported and the
// design keeps its placeholder. A named design is written again without a question.
TEST_F(DesignerVindueTest, SaveNamesANewDesignFirstAndAFailedWriteKeepsThePlaceholder) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* gem = d.findChild<QAction*>("actGem");
    auto* felter = d.findChild<QListWidget*>("clbFelt");
    const auto skift = [&](const char* felt) {
        QListWidgetItem* punkt = felter->item(FeltIndeks(TDesignerTilstand::Formular, felt));
        punkt->setCheckState(punkt->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    skift("Grafik");
    ASSERT_TRUE(gem->isEnabled());

    filer << m.formularer() + "mangler/Faktura4";
    gem->trigger();
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt().back().titel, "Fejl");
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - [Ny formular]");
    EXPECT_TRUE(gem->isEnabled()) << "still unsaved";

    svarer.nulstil();
    const QString fil = m.formularer() + "Faktura4.fds";
    filer << m.formularer() + "Faktura4";
    gem->trigger();
    EXPECT_TRUE(svarer.beskeder().isEmpty());
    EXPECT_EQ(d.windowTitle(), "Formulardesigner - " + fil);
    EXPECT_FALSE(gem->isEnabled());

    ASSERT_TRUE(QFile::remove(fil));
    skift("Grafik");
    gem->trigger();
    EXPECT_TRUE(QFileInfo::exists(fil)) << "written under its name, no dialog asked";
    EXPECT_FALSE(gem->isEnabled());
}

// The designer fits an 800 x 600 screen: at its smallest every control of the tool rows and the
// control panel lies whole in the window, none over another.
TEST_F(DesignerVindueTest, TheDesignerFitsASmallScreen) {
    for (const TDesignerTilstand tilstand : {TDesignerTilstand::Formular, TDesignerTilstand::Etiketark}) {
        TfrmDesigner d(tilstand);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // A new user's size: the designed width, and the height the content asks, on the screen.
        EXPECT_EQ(d.width(), 636);
        EXPECT_GE(d.height(), 536);
        EXPECT_LE(d.height(), QGuiApplication::primaryScreen()->availableGeometry().height());
        const QSize mindst = d.minimumSizeHint().expandedTo(d.minimumSize());
        EXPECT_LE(mindst.width(), 790);
        d.resize(mindst);
        QApplication::processEvents();
        // Each visible control outside the paper's scroll box lies whole in the window; the
        // controls of one row lie side by side.
        std::map<QWidget*, std::vector<std::pair<QString, QRect>>> raekker;
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (!w->isVisible() || w->isWindow()) continue;
            bool iRullefelt = false;
            for (QWidget* p = w->parentWidget(); p && p != &d; p = p->parentWidget())
                iRullefelt = iRullefelt || qobject_cast<QScrollArea*>(p);
            if (iRullefelt) continue;
            const QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
            EXPECT_TRUE(d.rect().contains(r)) << w->objectName().toStdString() << " " << w->metaObject()->className();
            raekker[w->parentWidget()].emplace_back(w->objectName(), r);
        }
        for (const auto& [ejer, felter] : raekker)
            for (size_t i = 0; i < felter.size(); ++i)
                for (size_t j = i + 1; j < felter.size(); ++j)
                    EXPECT_FALSE(felter[i].second.intersects(felter[j].second))
                    << felter[i].first.toStdString() << " / " << felter[j].first.toStdString();
    }
}

} // namespace kvist
