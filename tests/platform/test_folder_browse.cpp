#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "common/fixture.h"
#include "foundation/message_box.h"
#include "platform/gui/folder_browse.h"
#include "platform/gui/message_boxes.h"

using namespace kvist;

namespace {

const QString kTekst = QStringLiteral(
    "Kvistborg fandt ingen regnskaber i datamappen.\rAngiv mappen, hvor data findes eller skal placeres:");

// Runs the folder question with start and lets svar act on the dialog once it is up.
QString spoerg(const QString& start, const std::function<void(TfrmVaelgMappe&)>& svar) {
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TfrmVaelgMappe*>(QApplication::activeModalWidget())) svar(*d);
    });
    QTimer vagt; // a key that does nothing must not hang the test
    vagt.setSingleShot(true);
    QObject::connect(&vagt, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(QDialog::Rejected);
    });
    vagt.start(5000);
    return VaelgMappe(nullptr, kTekst, start);
}

void tast(TfrmVaelgMappe& d, Qt::Key key) {
    QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, key);
}

} // namespace

// The prompt stands in the dialog, whole, under a short title; Return takes the folder shown, whether
// it came from the start, was typed, or was picked in the tree; Escape gives nothing.
TEST(VaelgMappeTest, PromptInTheDialogAndReturnChooses) {
    test::TempEnvironment env;
    ASSERT_TRUE(QDir().mkpath(env.root() + "a/b"));
    const QString a = env.root() + "a";

    QString tekst, titel, vist;
    EXPECT_EQ(spoerg(a + "/",
                     [&](TfrmVaelgMappe& d) {
                         auto* lbl = d.findChild<QLabel*>("lblTekst");
                         if (lbl && lbl->isVisible()) tekst = lbl->text();
                         titel = d.windowTitle();
                         vist = d.findChild<QLineEdit*>("txtMappe")->text();
                         tast(d, Qt::Key_Return);
                     }),
              a);
    EXPECT_EQ(tekst, QString(kTekst).replace('\r', '\n')); // the program's line break, as a line break
    EXPECT_EQ(titel, "Vælg mappe");
    EXPECT_EQ(vist, a);

    EXPECT_EQ(spoerg(a,
                     [&](TfrmVaelgMappe& d) {
                         auto* edit = d.findChild<QLineEdit*>("txtMappe");
                         edit->setFocus();
                         edit->setText(env.root() + "ny mappe");
                         tast(d, Qt::Key_Return);
                     }),
              env.root() + "ny mappe");

    EXPECT_EQ(spoerg(a,
                     [&](TfrmVaelgMappe& d) {
                         auto* tree = d.findChild<QTreeView*>("trvMapper");
                         auto* model = qobject_cast<QFileSystemModel*>(tree->model());
                         tree->setFocus();
                         tree->setCurrentIndex(model->index(a + "/b"));
                         tast(d, Qt::Key_Return);
                     }),
              a + "/b");

    EXPECT_EQ(spoerg(a, [&](TfrmVaelgMappe& d) { tast(d, Qt::Key_Escape); }), QString());
}

// A folder typed without its whole path names no place of its own (it would land where the program
// was started): OK refuses it with a message naming it, the dialog stays with the text as typed,
// and the whole path typed after it is taken.
TEST(VaelgMappeTest, AFolderWithoutItsWholePathIsRefused) {
    test::TempEnvironment env;
    const QString hel = env.root() + "data";
    for (const char* delvis : {"f", "./f", "a/b", "../f"}) {
        ScriptetSvarer besked;
        InstalleretSvarer installeret(besked);
        QString efter;
        bool aaben = false;
        const QString valgt = spoerg(env.root(), [&](TfrmVaelgMappe& d) {
            auto* edit = d.findChild<QLineEdit*>("txtMappe");
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(delvis));
            tast(d, Qt::Key_Return);
            aaben = d.isVisible();
            efter = edit->text();
            edit->selectAll();
            QTest::keyClicks(edit, hel);
            tast(d, Qt::Key_Return);
        });
        EXPECT_EQ(valgt, hel) << delvis;
        EXPECT_TRUE(aaben) << delvis;
        EXPECT_EQ(efter, QString::fromLatin1(delvis));
        ASSERT_EQ(besked.spurgt().size(), 1u) << delvis;
        EXPECT_TRUE(besked.spurgt()[0].tekst.startsWith(
            QStringLiteral("Mappen \"%1\" er ikke angivet med hele stien.").arg(QString::fromLatin1(delvis))))
            << besked.spurgt()[0].tekst.toStdString();
    }
}

// The question opens the tree down to the folder proposed: it stands selected and in view, though
// it lies below many other folders, next to it or at a level further up (read later).
TEST(VaelgMappeTest, TheTreeOpensAtTheProposedFolder) {
    struct Tilfaelde {
        const char* mange; // the folder holding many others
        const char* maal;  // the folder proposed
    };
    for (const Tilfaelde& t : {Tilfaelde{"a/", "a/z/dyb"}, Tilfaelde{"b/", "b/z/x/y/dyb"}}) {
        test::TempEnvironment env;
        const int antal = QString::fromLatin1(t.mange) == QLatin1String("a/") ? 60 : 600;
        for (int i = 0; i < antal; ++i)
            ASSERT_TRUE(QDir().mkpath(env.root() + QLatin1String(t.mange) +
                                      QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))));
        const QString maal = QDir::cleanPath(env.root() + QLatin1String(t.maal));
        ASSERT_TRUE(QDir().mkpath(maal));
        bool vist = false;
        QString valgt;
        spoerg(maal, [&](TfrmVaelgMappe& d) {
            auto* tree = d.findChild<QTreeView*>("trvMapper");
            auto* model = qobject_cast<QFileSystemModel*>(tree->model());
            const auto iSyne = [&] {
                const QModelIndex c = tree->currentIndex();
                return c.isValid() && QDir::cleanPath(model->filePath(c)) == maal &&
                       tree->viewport()->rect().contains(tree->visualRect(c).center());
            };
            // Every level of the temp folder read in full (the model sorts it just after).
            const QString rod = QDir::cleanPath(env.root());
            const auto laest = [&] {
                for (QString a = maal; a.startsWith(rod); a = QFileInfo(a).path())
                    if (model->rowCount(model->index(a)) !=
                        QDir(a).entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size())
                        return false;
                return true;
            };
            vist = QTest::qWaitFor(laest, 5000);
            QCoreApplication::processEvents();
            vist = vist && QTest::qWaitFor(iSyne, 3000);
            valgt = model->filePath(tree->currentIndex());
            tast(d, Qt::Key_Escape);
        });
        EXPECT_TRUE(vist) << t.maal << " " << valgt.toStdString();
    }
}
