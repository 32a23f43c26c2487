#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/screen_size.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"

using namespace kvist;

TEST(BeskedTest, DefaultAndEscapeAnswers) {
    struct Case {
        unsigned flags;
        int standard;
        int esc;
    };
    const Case cases[] = {
        {MB_ICONERROR, IDOK, IDOK},
        {MB_ICONQUESTION | MB_YESNO, IDYES, IDNO},
        {MB_ICONQUESTION | MB_YESNOCANCEL, IDYES, IDCANCEL},
        {MB_ICONINFORMATION | MB_OKCANCEL, IDOK, IDCANCEL},
        {MB_ICONWARNING | MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, IDNO},
        {MB_ICONERROR | MB_ABORT, IDABORT, IDABORT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandardSvar(c.flags), c.standard) << c.flags;
        EXPECT_EQ(AnnullerSvar(c.flags), c.esc) << c.flags;
    }
    EXPECT_EQ(IDOK, 1);
    EXPECT_EQ(IDCANCEL, 2);
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDNO, 7);
}

TEST(BeskedTest, ScriptedAnswersAreRecordedAndRestored) {
    BeskedSvarer* before = BeskedSvarerNu();
    {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        EXPECT_EQ(BeskedSvarerNu(), &svarer);
        svarer.svar(IDYES);
        svarer.svarIndBoks(QString("hemmelig"));
        svarer.svarIndBoks(std::nullopt);
        EXPECT_EQ(VisBesked("Slet regnskabet?", "Slet regnskab", MB_ICONQUESTION | MB_YESNO), IDYES);
        EXPECT_EQ(VisBesked("Igen?", "Bekræft", MB_ICONQUESTION | MB_YESNO), IDNO); // queue empty: like Esc
        QString kode = "forvalgt";
        EXPECT_TRUE(ShowIndBoks("Adgangskode", "Angiv adgangskode:", "OK", "Annuller", kode, true));
        EXPECT_EQ(kode, QString("hemmelig"));
        QString navn = "Uændret";
        EXPECT_FALSE(ShowIndBoks("Navn", "Navn:", "OK", "Annuller", navn));
        EXPECT_EQ(navn, QString("Uændret"));
        EXPECT_TRUE(ShowMessageBoxXL("lang tekst", "Fejl", "OK", ""));
        EXPECT_FALSE(ShowMessageBoxXL("lang tekst", "Fejl", "OK", "Annuller"));

        ASSERT_EQ(svarer.spurgt().size(), 6u);
        EXPECT_EQ(svarer.beskeder(), (QStringList{"Slet regnskabet?", "Igen?"}));
        EXPECT_EQ(svarer.spurgt()[0].titel, QString("Slet regnskab"));
        EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_ICONQUESTION | MB_YESNO));
        EXPECT_EQ(svarer.spurgt()[2].forvalgtTekst, QString("forvalgt"));
        EXPECT_TRUE(svarer.spurgt()[2].kodeord);
        EXPECT_EQ(svarer.spurgt()[2].tekst, QString("Angiv adgangskode:"));
    }
    EXPECT_EQ(BeskedSvarerNu(), before);
}

TEST(BeskedTest, SilentAnswererFollowsItsPolicyAndKeepsWhatItWasTold) {
    struct Case {
        StilleSvarer::Politik politik;
        int yesNo, yesNoCancelDef2, ok;
        bool xlOkCancel, xlOkOnly, indBoks;
    };
    const Case cases[] = {
        {StilleSvarer::Politik::Standardknap, IDYES, IDNO, IDOK, true, true, true},
        {StilleSvarer::Politik::SomEsc, IDNO, IDCANCEL, IDOK, false, true, false},
    };
    for (const Case& c : cases) {
        StilleSvarer svarer(c.politik);
        EXPECT_EQ(svarer.Besked("Bogfør?", "Bogfør", MB_ICONQUESTION | MB_YESNO), c.yesNo);
        EXPECT_EQ(svarer.Besked("Gem?", "Gem", MB_ICONQUESTION | MB_YESNOCANCEL | MB_DEFBUTTON2),
                  c.yesNoCancelDef2);
        EXPECT_EQ(svarer.Besked("Fejl i linje 3", "Fejl", MB_ICONERROR), c.ok);
        EXPECT_EQ(svarer.MessageBoxXL("Advarsel:\r\nLinje 2", "Advarsel", "Ja", "Nej"), c.xlOkCancel);
        EXPECT_EQ(svarer.MessageBoxXL("Rapport", "Information", "OK", ""), c.xlOkOnly);
        EXPECT_FALSE(svarer.MessageBoxXL("Bogfør alligevel?", "Advarsel", "Ja", "Nej", QIcon(), MB_DEFBUTTON2))
            << "its default is \"Nej\"";
        QString navn = "Forvalgt";
        EXPECT_EQ(svarer.IndBoks("Navn", "Navn:", "OK", "Annuller", navn), c.indBoks);
        EXPECT_EQ(navn, QString("Forvalgt")) << "nobody typed anything";
        // What it was told, for the caller to report: the message and large boxes, not the prompt.
        EXPECT_EQ(svarer.fortalt(), (QStringList{"Bogfør?", "Gem?", "Fejl i linje 3", "Advarsel:\r\nLinje 2", "Rapport",
                                                 "Bogfør alligevel?"}));
        EXPECT_EQ(svarer.beskeder(), (QStringList{"Bogfør?", "Gem?", "Fejl i linje 3"}));
        ASSERT_EQ(svarer.spurgt().size(), 7u);
        EXPECT_EQ(svarer.spurgt()[5].flag, unsigned(MB_DEFBUTTON2));
        EXPECT_EQ(svarer.spurgt()[6].art, BeskedSpoergsmaal::Art::IndBoks);
    }
}

// A driven path that means to post says "Ja" by name: only a Yes/No question whose text begins with
// a name given is answered Yes; every other box gets its default button, and each is noted.
TEST(BeskedTest, YesByNameAnswersOnlyTheQuestionsNamed) {
    const struct {
        const char* tekst;
        unsigned flag;
        int svar;
    } cases[] = {
        {"Ønsker du at bogføre kassekladden?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDYES},
        {"Ønsker du at bogføre kassekladden \"Maj\"?", MB_YESNOCANCEL | MB_DEFBUTTON2, IDYES},
        {"Ønsker du at slette Olsen?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {"Vil du bogføre?", MB_YESNO | MB_DEFBUTTON2, IDNO},
        {"Ønsker du at bogføre kassekladden?", MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {"Ønsker du at bogføre kassekladden?", MB_OK, IDOK},
    };
    JaTilSvarer svarer({"Ønsker du at bogføre kassekladden"});
    for (const auto& c : cases)
        EXPECT_EQ(svarer.Besked(QString::fromUtf8(c.tekst), "Bogfør", c.flag), c.svar) << c.tekst;
    EXPECT_EQ(svarer.beskeder().size(), qsizetype(std::size(cases)));
    // The warnings before the step, in the large box whose default is "Nej", are carried on past.
    EXPECT_TRUE(svarer.MessageBoxXL("Linje 1: Bilagsnr. 1 er anvendt.", "Advarsel", "Ja", "Nej", QIcon(), MB_DEFBUTTON2));
}

// Engine code shows nothing itself: it neither includes a window header nor calls the windows'
// boxes; what it asks goes through the answerer its caller passes.
TEST(BeskedTest, WithoutAnswererNothingBlocksAndNothingIsAccepted) {
    BeskedSvarer* before = SaetBeskedSvarer(nullptr);
    EXPECT_EQ(VisBesked("?", "Bekræft", MB_ICONQUESTION | MB_YESNO), IDNO);
    EXPECT_EQ(VisBesked("?", "Gem kassekladde", MB_ICONQUESTION | MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(VisBesked("!", "Fejl", MB_ICONERROR), IDOK);
    QString t = "x";
    EXPECT_FALSE(ShowIndBoks("a", "b:", "OK", "Annuller", t));
    EXPECT_EQ(t, QString("x"));
    SaetBeskedSvarer(before);
}

namespace {
// Runs f on the next modal dialog once it is shown.
void whenModal(std::function<void(QWidget*)> f) {
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            whenModal(f);
            return;
        }
        f(w);
    });
}
} // namespace

TEST(BeskedTest, QtBoxesHaveDanishButtonsAndAnswerCodes) {
    struct Case {
        unsigned flags;
        QStringList texts;
    };
    const Case cases[] = {
        {MB_ICONERROR, {"OK"}},
        {MB_ICONQUESTION | MB_YESNO, {"&Ja", "&Nej"}},
        {MB_ICONQUESTION | MB_YESNOCANCEL, {"&Ja", "&Nej", "Annuller"}},
        {MB_ICONWARNING | MB_OKCANCEL | MB_DEFBUTTON2, {"OK", "Annuller"}},
        {MB_ICONERROR | MB_ABORT, {"&Afbryd"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QMessageBox> box(lavBeskedBoks("Tekst", "Advarsel", c.flags, nullptr));
        EXPECT_EQ(box->windowTitle(), QString("Advarsel"));
        QStringList texts;
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        for (const QString& t : c.texts)
            EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        EXPECT_EQ(texts.size(), c.texts.size());
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->property("svar").toInt(), StandardSvar(c.flags));
    }

    QtBeskedSvarer qt;
    BeskedSvarer* before = SaetBeskedSvarer(&qt);
    whenModal([](QWidget* w) { w->findChild<QPushButton*>("btnNej")->click(); });
    EXPECT_EQ(VisBesked("Gem?", "Gem kassekladde", MB_ICONQUESTION | MB_YESNOCANCEL), IDNO);
    whenModal([](QWidget* w) { w->findChild<QPushButton*>("btnJa")->click(); });
    EXPECT_EQ(VisBesked("Slet?", "Bekræft", MB_ICONQUESTION | MB_YESNO), IDYES);
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(VisBesked("Fortsæt?", "Kvistborg", MB_ICONINFORMATION | MB_OKCANCEL), IDCANCEL);
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(VisBesked("Fortsæt?", "Kvistborg", MB_ICONWARNING | MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    SaetBeskedSvarer(before);
}

// A text its writer broke into lines (a break inside a paragraph) keeps every line whole: the box
// is as wide as its widest line. A text of paragraphs only is wrapped by the box as before.
TEST(BeskedTest, LinesBrokenByTheWriterStayWhole) {
    struct Case {
        QString tekst;
        bool heleLinjer;
    };
    const QString afsnit =
        QString("Regnskabet du er ved at overskrive hænger sammen med et andet (nyt) regnskabsår, ") +
        "der er blevet oprettet, og som der muligvis er bogført i efter sikkerhedskopien.";
    const Case cases[] = {
        {"Vigtigt! Læs dette grundigt inden oprettelsen af nyt regnskabsår!\r\n\r\n- Du kan stadig bogføre i "
         "det gamle regnskab efter det nye regnskab er\r\n   oprettet. Posteringer overføres til det nye "
         "regnskabsår via menuen\r\n   Filer -> Opdater nyt regnskabår.",
         true},
        {afsnit + "\r\n\r\nØnsker du at fortsætte?", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QMessageBox> box(lavBeskedBoks(c.tekst, "Advarsel", MB_ICONWARNING, nullptr));
        box->show();
        auto* lbl = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(lbl, nullptr);
        const QFontMetrics fm(lbl->font());
        int bredest = 0;
        for (const QString& linje : c.tekst.split(QRegularExpression("\r\n|\r|\n")))
            bredest = std::max(bredest, fm.horizontalAdvance(linje));
        if (c.heleLinjer)
            EXPECT_GE(lbl->contentsRect().width(), bredest);
        else
            EXPECT_LT(lbl->contentsRect().width(), bredest);
        box->close();
    }
}

// On a screen wider than Qt lets a message box grow (1000 pixels), a text its writer broke whose
// widest line is longer than that is wrapped inside the box: no line runs out of its right edge.
// The test screen is 800 pixels wide, so the box is looked at in a run of this test of its own on
// a screen of 1600.
TEST(BeskedTest, LongLinesStayInsideTheBoxOnAWideScreen) {
    if (qEnvironmentVariableIsEmpty("KVIST_BRED_SKAERM")) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString config = dir.filePath("skaerm.json");
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"screens": [{"name": "Bred", "x": 0, "y": 0, "width": 1600, "height": 1000,
                    "logicalDpiX": 96, "logicalDpiY": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("KVIST_BRED_SKAERM", "1");
        env.remove("GTEST_TOTAL_SHARDS");
        env.remove("GTEST_SHARD_INDEX");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=BeskedTest.LongLinesStayInsideTheBoxOnAWideScreen"});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString ud = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << ud.toStdString();
        EXPECT_TRUE(ud.contains("[  PASSED  ] 1 test")) << ud.toStdString();
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().width(), 1600);
    const QString tekst =
        QString("Regnskaber, brugerdata, dokumenter og formularer på computeren/enheden overskrives af dem i "
                "systemsikkerhedskopien. Intet slettes: regnskaber og filer, som systemsikkerhedskopien ikke "
                "indeholder, bliver liggende.\r\rDisse regnskaber erstattes af udgaven i "
                "systemsikkerhedskopien. Deres nuværende mapper gemmes i mappen "
                "/tmp/xhome.22/.local/share/Kvistborg/Backup:\rAudit 26 (mappe 1)\rAudit 27 (mappe 2)\r\r"
                "Ønsker du at fortsætte?");
    std::unique_ptr<QMessageBox> box(
        lavBeskedBoks(tekst, "Gendan fra systemsikkerhedskopi", MB_ICONWARNING | MB_YESNO, nullptr));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    auto* lbl = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(lbl, nullptr);
    EXPECT_LE(lbl->geometry().right(), box->contentsRect().right()) << "box " << box->width();
    // The lines the writer broke still stand whole where they fit.
    const QFontMetrics fm(lbl->font());
    EXPECT_GE(lbl->contentsRect().width(), fm.horizontalAdvance("Audit 26 (mappe 1)"));
    box->close();
}

// The modal window in front is closed as Esc closes it: a dialog rejected, any other window
// closed; with none open nothing happens.
TEST(BeskedTest, ModalWindowInFrontIsClosed) {
    EXPECT_FALSE(LukModaltVindue());
    QDialog dialog;
    bool lukket = false;
    whenModal([&lukket](QWidget* w) {
        if (qobject_cast<QDialog*>(w)) lukket = LukModaltVindue();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(lukket);

    QWidget vindue;
    vindue.setWindowModality(Qt::ApplicationModal);
    vindue.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &vindue);
    EXPECT_TRUE(LukModaltVindue());
    EXPECT_FALSE(vindue.isVisible());
    EXPECT_FALSE(LukModaltVindue());
}

// A large box asked while no window is active (one box has just closed) stands over the main
// window all the same.
TEST(BeskedTest, LargeBoxStandsOverTheMainWindowWhenNoneIsActive) {
    QMainWindow hoved;
    hoved.setObjectName("frmKvist");
    hoved.setGeometry(40, 30, 700, 500);
    hoved.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoved));
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QtBeskedSvarer qt;
    BeskedSvarer* before = SaetBeskedSvarer(&qt);
    QPoint midt;
    whenModal([&midt](QWidget* w) {
        midt = w->frameGeometry().center();
        w->findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_TRUE(ShowMessageBoxXL("Advarsel:\nLinje 1: noget", "Tjek kassekladde", "Ja", "Nej", QIcon()));
    const QPoint ventet = hoved.frameGeometry().center();
    EXPECT_LE((midt - ventet).manhattanLength(), 10) << midt.x() << "," << midt.y();
    SaetBeskedSvarer(before);
}

// Return in the large box presses its default button: OK, or the cancel button with MB_DEFBUTTON2.
TEST(BeskedTest, QtLargeBoxReturnPressesItsDefaultButton) {
    QtBeskedSvarer qt;
    BeskedSvarer* before = SaetBeskedSvarer(&qt);
    for (const auto& [flag, ok] : {std::pair{0u, true}, std::pair{unsigned(MB_DEFBUTTON2), false}}) {
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        EXPECT_EQ(ShowMessageBoxXL("Advarsel:\nLinje 1: noget", "Advarsel", "Ja", "Nej", QIcon(), flag), ok) << flag;
    }
    SaetBeskedSvarer(before);
}

TEST(BeskedTest, QtInputBox) {
    QtBeskedSvarer qt;
    BeskedSvarer* before = SaetBeskedSvarer(&qt);
    QString t = "Forvalgt";
    whenModal([](QWidget* w) {
        auto* e = w->findChild<QLineEdit*>("txtIndBoks");
        EXPECT_EQ(e->selectedText(), QString("Forvalgt"));
        EXPECT_EQ(e->maxLength(), 255);
        QTest::keyClicks(e, "nyt");
        w->findChild<QPushButton*>("btnAnnuller")->click();
    });
    EXPECT_FALSE(ShowIndBoks("Navn", "Navn:", "OK", "&Annuller", t));
    EXPECT_EQ(t, QString("Forvalgt"));

    whenModal([](QWidget* w) {
        auto* e = w->findChild<QLineEdit*>("txtIndBoks");
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        EXPECT_EQ(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e), int('*'));
        QTest::keyClicks(e, "k0de");
        QTest::keyClick(e, Qt::Key_Return);
    });
    EXPECT_TRUE(ShowIndBoks("Adgangskode", "Angiv adgangskode:", "OK", "Annuller", t, true));
    EXPECT_EQ(t, QString("k0de")); // the typed text replaced the selected preset
    SaetBeskedSvarer(before);
}

// The prompt may name a set ("Angiv adgangskode for regnskabet ..., der skal kopieres:"): the box is
// as wide as its prompt, and a prompt wider than the screen wraps; the field and the buttons stay below it.
TEST(BeskedTest, InputBoxShowsItsWholePrompt) {
    const int skaerm = QGuiApplication::primaryScreen()->availableGeometry().width();
    for (const QString& navn : {QString("A"), QString("Firma A"), QString(400, QChar('M'))}) {
        const QString prompt = QString("Angiv adgangskode for regnskabet \"%1\", der skal kopieres:").arg(navn);
        std::unique_ptr<QDialog> dlg(lavIndBoks("Adgangskode", prompt, "OK", "Annuller", "", true, nullptr));
        auto* lbl = dlg->findChild<QLabel*>("lblPrompt");
        const bool hel = lbl->wordWrap() ? lbl->height() >= lbl->heightForWidth(lbl->width())
                                         : lbl->width() >= lbl->sizeHint().width();
        EXPECT_TRUE(hel) << navn.size();
        EXPECT_LE(lbl->geometry().right(), dlg->width()) << navn.size();
        EXPECT_LE(dlg->width(), skaerm) << navn.size();
        auto* e = dlg->findChild<QLineEdit*>("txtIndBoks");
        EXPECT_GT(e->y(), lbl->geometry().bottom()) << navn.size();
        EXPECT_LE(e->geometry().right(), dlg->width()) << navn.size();
        for (const char* knap : {"btnOK", "btnAnnuller"}) {
            const QRect k = dlg->findChild<QPushButton*>(knap)->geometry();
            EXPECT_GT(k.top(), e->geometry().bottom()) << knap;
            EXPECT_LE(k.bottom(), dlg->height()) << knap;
            EXPECT_LE(k.right(), dlg->width()) << knap;
        }
    }
}

// The program's large warning asks Yes or No, "Nej" its default, and shows the warning icon (the
// item lines' warning before a document is posted showed none).
TEST(BeskedTest, TheWarningAsksYesOrNoWithItsIcon) {
    ScriptetSvarer svarer;
    svarer.svarXL(true);
    svarer.svarXL(false);
    EXPECT_TRUE(svarer.SpoergAdvarsel("Fakturaen er allerede betalt. Fortsæt?"));
    EXPECT_FALSE(svarer.SpoergAdvarsel("Igen?"));
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    const BeskedSpoergsmaal& s = svarer.spurgt().front();
    EXPECT_EQ(s.art, BeskedSpoergsmaal::Art::MessageBoxXL);
    EXPECT_EQ(s.tekst, "Fakturaen er allerede betalt. Fortsæt?");
    EXPECT_EQ(s.titel, "Advarsel");
    EXPECT_EQ(s.okTekst, "Ja");
    EXPECT_EQ(s.annullerTekst, "Nej");
    EXPECT_EQ(s.flag & MB_DEFMASK, unsigned(MB_DEFBUTTON2)) << "Enter answers \"Nej\"";
    EXPECT_TRUE(s.billede);

    std::unique_ptr<QDialog> boks(lavMessageBoxXL("Fortsæt?", "Advarsel", "Ja", "Nej", QIcon(), nullptr,
                                                  MB_DEFBUTTON2 | MB_ICONWARNING));
    auto* ikon = boks->findChild<QLabel*>("imgBillede");
    ASSERT_NE(ikon, nullptr);
    EXPECT_FALSE(ikon->pixmap().isNull());
    std::unique_ptr<QDialog> uden(lavMessageBoxXL("Fejl i filen", "Fejl", "OK", "", QIcon(), nullptr));
    EXPECT_TRUE(uden->findChild<QLabel*>("imgBillede")->pixmap().isNull());
}

TEST(BeskedTest, LargeBoxWidthFollowsFirstThreeLines) {
    const QString lang(400, QChar('x'));
    std::unique_ptr<QDialog> kort(lavMessageBoxXL("a\nb\nc\n" + lang, "Fejl", "OK", "", QIcon(), nullptr));
    std::unique_ptr<QDialog> bred(lavMessageBoxXL(lang + "\nb\nc", "Fejl", "OK", "", QIcon(), nullptr));
    EXPECT_LT(kort->width(), bred->width());
    EXPECT_EQ(kort->findChild<QPushButton*>("btnAnnuller"), nullptr);
    auto* mem = kort->findChild<QPlainTextEdit*>("memTekst");
    EXPECT_TRUE(mem->isReadOnly());
    EXPECT_TRUE(mem->toPlainText().endsWith("\n\n"));
    EXPECT_EQ(kort->findChild<QPushButton*>("btnOK")->text(), QString("&OK"));

    QStringList mange;
    for (int i = 0; i < 500; ++i)
        mange << QString("Bilag %1 kunne ikke bogføres").arg(i);
    std::unique_ptr<QDialog> hoej(
        lavMessageBoxXL(mange.join('\n'), "Fejl", "OK", "Annuller", QIcon(), nullptr));
    // With the frame the desktop draws about it, the box stays whole on the screen.
    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins ramme = Vinduesramme(*hoej);
    EXPECT_LE(hoej->height() + ramme.top() + ramme.bottom(), skaerm.height());
    EXPECT_LE(bred->width() + ramme.left() + ramme.right(), skaerm.width());
    EXPECT_EQ(hoej->findChild<QPlainTextEdit*>("memTekst")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_NE(hoej->findChild<QPushButton*>("btnAnnuller"), nullptr);
}

// A line longer than the large box is wide goes on to more lines, and the box is as high as they
// take (or its text scrolls): no line is left below the box's edge.
TEST(BeskedTest, LargeBoxShowsEveryLineOfAParagraphItWraps) {
    QString afsnit;
    for (int i = 0; i < 60; ++i)
        afsnit += QString("ord%1 ").arg(i);
    std::unique_ptr<QDialog> boks(lavMessageBoxXL("Kort\nlinje\nher\n" + afsnit + "\nSidste linje", "Fejl", "OK", "",
                                                  QIcon(), nullptr));
    boks->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(boks.get()));
    auto* mem = boks->findChild<QPlainTextEdit*>("memTekst");
    ASSERT_NE(mem, nullptr);
    EXPECT_TRUE(mem->verticalScrollBar()->maximum() == 0 || mem->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        << mem->verticalScrollBar()->maximum();
}

// A message whose box would not fit the screen with its frame is shown in the large box, with the
// message box's own buttons, answers and default button, its text scrolling; a short one in the
// message box. On the test screen and, in a program of its own, on a 640 x 480 one.
TEST(BeskedTest, AMessageTooLongForTheScreenIsShownInTheLargeBox) {
    if (test::TestensSkaerm().isEmpty())
        EXPECT_TRUE(test::KoerPaaSkaerm(QSize(640, 480), "BeskedTest.AMessageTooLongForTheScreenIsShownInTheLargeBox"));
    QStringList linjer;
    for (int i = 0; i < 60; ++i)
        linjer << QString("Bilag %1 kunne ikke bogføres, fordi kontoen mangler i kontoplanen.").arg(i);
    const QString lang = linjer.join("\r");
    struct Tilfaelde {
        QString tekst;
        unsigned flag;
        bool stor;
        QStringList knapper; // the buttons' names, in order
        int standard;        // the default button's answer
        int escape;          // the answer of Escape
    };
    const Tilfaelde tilfaelde[] = {
        {"Slet linjen?", MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2, false, {"btnJa", "btnNej"}, IDNO, IDNO},
        {lang, MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2, true, {"btnJa", "btnNej"}, IDNO, IDNO},
        {lang, MB_ICONQUESTION | MB_YESNOCANCEL, true, {"btnJa", "btnNej", "btnAnnuller"}, IDYES, IDCANCEL},
        {lang, MB_ICONERROR, true, {"btnOK"}, IDOK, IDOK},
    };
    const QRect rum = QGuiApplication::primaryScreen()->availableGeometry();
    QtBeskedSvarer qt;
    BeskedSvarer* foer = SaetBeskedSvarer(&qt);
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.tekst.left(20).toStdString() + " " + std::to_string(t.flag));
        {
            std::unique_ptr<QDialog> boks(lavBeskedVindue(t.tekst, "Advarsel", t.flag, nullptr));
            EXPECT_EQ(qobject_cast<QMessageBox*>(boks.get()) == nullptr, t.stor);
            QStringList navne;
            for (QPushButton* b : boks->findChildren<QPushButton*>()) {
                navne << b->objectName();
                if (b->isDefault()) EXPECT_EQ(b->property("svar").toInt(), t.standard) << b->objectName().toStdString();
            }
            EXPECT_EQ(navne, t.knapper);
            if (t.stor) {
                boks->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(boks.get()));
                EXPECT_TRUE(rum.contains(boks->geometry().marginsAdded(Vinduesramme(*boks))));
                auto* mem = boks->findChild<QPlainTextEdit*>("memTekst");
                ASSERT_NE(mem, nullptr);
                EXPECT_TRUE(mem->toPlainText().contains(linjer.last()));
                EXPECT_GT(mem->verticalScrollBar()->maximum(), 0);
            }
        }
        // Return answers the default button, Escape as the box's cancel button does.
        whenModal([](QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return); });
        EXPECT_EQ(VisBesked(t.tekst, "Advarsel", t.flag), t.standard);
        whenModal([](QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape); });
        EXPECT_EQ(VisBesked(t.tekst, "Advarsel", t.flag), t.escape);
        // Each button gives its own answer.
        for (const QString& navn : t.knapper) {
            int svar = 0;
            whenModal([navn, &svar](QWidget* w) {
                auto* b = w->findChild<QPushButton*>(navn);
                svar = b ? b->property("svar").toInt() : -1;
                if (b) b->click();
            });
            EXPECT_EQ(VisBesked(t.tekst, "Advarsel", t.flag), svar) << navn.toStdString();
        }
    }
    SaetBeskedSvarer(foer);
}
