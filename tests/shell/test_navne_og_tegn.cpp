// Names and texts the user gives, in the real main window: every editor of a keyed file refuses a
// character its Windows-1252 file cannot hold, naming the field and the character (it was stored
// as "?", and two item numbers "Ł1" and "Ń1" became one key "?1"), and every group and saved name
// goes by the names table (blanks at the ends taken off, blanks alone, reserved names and a name
// there already whatever its letter case). Nothing of the set's files changes when a name is refused.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "cases_calendar/forms/frm_kal.h"
#include "common/dialog_svarer.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_files.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

namespace kvist {
namespace {

class NavneOgTegnTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        test::HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Navnefirma"));
        QStringList vare(32);
        vare[0] = QStringLiteral("A1");
        vare[1] = QStringLiteral("Skab");
        vare[8] = QStringLiteral("Jern");
        vare[31] = QStringLiteral("111");
        QFile f(AddBackslash(m_mappe) + "varer.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(toAnsi(SkrivKommatekst(vare)) + "\r\n");
        f.close();
        SkrivRegnskabVaerdiIMappe(m_mappe, "Varegrupper", "Jern");
        SkrivRegnskabVaerdiIMappe(m_mappe, "Sagsgrupper", "Drift");
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
    }
    void TearDown() override {
        lukUdenAtGemme();
        test::HovedvindueTest::TearDown();
    }

    // Every file of the set's folder with its bytes.
    QMap<QString, QByteArray> filer() const {
        QMap<QString, QByteArray> ud;
        const QDir d(m_mappe);
        for (const QString& navn : d.entryList(QDir::Files | QDir::Hidden)) {
            QFile f(d.filePath(navn));
            ud.insert(navn, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ulaeselig>"));
        }
        return ud;
    }
    // The names of the files that differ between two snapshots; empty when none does.
    static QStringList forskel(const QMap<QString, QByteArray>& foer, const QMap<QString, QByteArray>& efter) {
        QStringList ud;
        for (auto it = efter.begin(); it != efter.end(); ++it)
            if (foer.value(it.key(), QByteArray("<ny>")) != it.value()) ud << it.key();
        for (auto it = foer.begin(); it != foer.end(); ++it)
            if (!efter.contains(it.key())) ud << it.key();
        return ud;
    }
    void visSide(int side) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key(Qt::Key_0 + side), Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), side);
    }
    // Types the text as keys; a character outside Latin-1 goes as a key of its own text.
    static void skriv(QWidget* w, const QString& tekst) {
        for (const QChar c : tekst)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QString m_mappe;
};

} // namespace

// Each editor of a keyed file, opened from its page: the text typed into the field and OK. The
// message names the field and the character (or the names table's rule), the editor stays open
// with the focus in the field, and no file of the set changes.
TEST_F(NavneOgTegnTest, EveryEditorOfAKeyedFileRefusesWhatItsFileCannotHold) {
    const QString tegn = QString::fromUtf8(" må ikke indeholde tegnet \"\u0141\", som Kvistborgs filer ikke kan gemme.");
    struct Editor {
        const char* hvad;
        int side;
        const char* handling;
        const char* klasse;
        const char* felt;
        QString tekst;
        QString besked;
        QString varenr = {}; // an item's number typed first: OK waits for one
    };
    const std::vector<Editor> editorer = {
        {"item number", 6, "actNy", "kvist::TfrmVare", "txtNr", QString::fromUtf8("\u01411"),
         "Feltet \"Nr.\"" + tegn},
        {"item name", 6, "actNy", "kvist::TfrmVare", "txtNavn", QString::fromUtf8("Skab \u0143"),
         QString::fromUtf8("Feltet \"Navn\" må ikke indeholde tegnet \"\u0143\", som Kvistborgs filer ikke kan gemme."),
         "B1"},
        {"item group typed", 6, "actNy", "kvist::TfrmVare", "cmbGruppe", QString::fromUtf8("\u0141gruppe"),
         "Feltet \"Varegruppe\"" + tegn, "B1"},
        {"item group of blanks", 6, "actNy", "kvist::TfrmVare", "cmbGruppe", "   ",
         "Varegruppens navn skal indeholde andet end mellemrum.", "B1"},
        {"item group reserved", 6, "actNy", "kvist::TfrmVare", "cmbGruppe", QString::fromUtf8("søgeresultat"),
         QString::fromUtf8("Gruppen \"søgeresultat\" findes allerede."), "B1"},
        {"account name", 2, "actNy", "kvist::TfrmKonto", "txtNavn", QString::fromUtf8("Bank \u0141"),
         "Feltet \"Kontonavn\"" + tegn},
        {"card name", 4, "actNy", "kvist::TfrmKort", "txtNavn", QString::fromUtf8("\u0141ód\u017a ApS"),
         "Feltet \"Navn\"" + tegn},
        {"card group name", 4, "actNyDebGrp", "kvist::TfrmGruppe", "txtNavn", QString::fromUtf8("\u0141gruppe"),
         "Feltet \"Navn\"" + tegn},
        {"card group beside another with a blank", 4, "actNyDebGrp", "kvist::TfrmGruppe", "txtNavn", "Kunder ",
         "Gruppenavnet Kunder er allerede i brug. "},
        {"case name", 7, "actNy", "kvist::TfrmSag", "txtNavn", QString::fromUtf8("Sag \u0141"),
         "Feltet \"Navn\"" + tegn},
        {"case group reserved", 7, "actNy", "kvist::TfrmSag", "cmbGruppe", QString::fromUtf8("Søgeresultat"),
         QString::fromUtf8("Gruppen \"Søgeresultat\" findes allerede.")},
        {"activity name", 8, "actNy", "kvist::TfrmAktivitet", "txtNavn", QString::fromUtf8("M\u00f8de \u0141"),
         "Feltet \"Navn\"" + tegn},
    };
    for (const Editor& e : editorer) {
        SCOPED_TRACE(e.hvad);
        visSide(e.side);
        const QMap<QString, QByteArray> foer = filer();
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        bool set = false, aaben = false, fokus = false;
        QStringList beskeder;
        test::ModalSvarer modal([&](QWidget* w) {
            if (QString::fromLatin1(w->metaObject()->className()) != QString::fromLatin1(e.klasse)) {
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                return;
            }
            QTimer::singleShot(0, w, [&, w] {
                auto* d = static_cast<QDialog*>(w);
                QWidget* felt = d->findChild<QWidget*>(QString::fromLatin1(e.felt));
                ASSERT_NE(felt, nullptr);
                if (!e.varenr.isEmpty()) {
                    auto* nr = d->findChild<QLineEdit*>(QStringLiteral("txtNr"));
                    nr->setFocus();
                    skriv(nr, e.varenr);
                }
                QWidget* fokusfelt = felt;
                if (auto* c = qobject_cast<QComboBox*>(felt)) felt = c->lineEdit();
                felt->setFocus();
                qobject_cast<QLineEdit*>(felt)->clear();
                skriv(felt, e.tekst);
                QTest::keyClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::Key_Space);
                aaben = d->isVisible();
                fokus = QApplication::focusWidget() == felt || QApplication::focusWidget() == fokusfelt;
                beskeder = svar.beskeder();
                set = true;
                d->reject();
            });
        });
        QAction* a = handling(e.handling);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->isEnabled(); }, 2000));
        a->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return set && !QApplication::activeModalWidget(); }, 10000))
            << modal.vist.join(u' ').toStdString();
        EXPECT_EQ(beskeder.join(u'|').toStdString(), e.besked.toStdString());
        EXPECT_TRUE(aaben);
        EXPECT_TRUE(fokus);
        EXPECT_EQ(forskel(foer, filer()).join(u' ').toStdString(), "");
    }
}

// A group renamed in place in its tree (F2): a character the set's files cannot hold, blanks alone
// and the name of one of the tree's own nodes whatever its letter case are refused and the node
// keeps its name; blanks at the ends are taken off. Before, "Łgruppe" was stored as "?gruppe",
// blank names were taken for item groups and activity types, and "søgeresultat" beside the
// search's own node.
TEST_F(NavneOgTegnTest, GroupsRenamedInTheirTreesGoByTheNamesTable) {
    struct Trae {
        const char* hvad;
        int side;
        const char* trae;
        QString knude;
        QString hvem; // the names table's name for it
        QString findes; // the refusal of a name there
    };
    const std::vector<Trae> traeer = {
        {"item groups", 6, "trwVarer", "Jern", "Varegruppens navn", "Gruppen \"%1\" findes allerede."},
        {"case groups", 7, "trwSager", "Drift", "Sagsgruppens navn", "Gruppen \"%1\" findes allerede."},
        {"activity types", 8, "trwAktivitet", QString::fromUtf8("Møde"), "Aktivitetstypens navn",
         "Aktivitetstypen \"%1\" findes allerede."},
    };
    // Renames the node fra in the page's tree to til with F2 and the keys.
    const auto omdoeb = [&](const Trae& t, const QString& fra, const QString& til) {
        visSide(t.side);
        auto* trae = window->findChild<QTreeWidget*>(QString::fromLatin1(t.trae));
        ASSERT_NE(trae, nullptr);
        const QList<QTreeWidgetItem*> fundet = trae->findItems(fra, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(fundet.size(), 1) << fra.toStdString();
        trae->setFocus();
        trae->setCurrentItem(fundet.front());
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actOmdoeb") && handling("actOmdoeb")->isEnabled(); }, 2000));
        QTest::keyClick(trae, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->clear();
        skriv(editor, til);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    const auto knuder = [&](const Trae& t, const QString& tekst) {
        auto* trae = window->findChild<QTreeWidget*>(QString::fromLatin1(t.trae));
        return trae ? trae->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive).size() : -1;
    };
    const QString soeg = QString::fromUtf8("SØGERESULTAT");
    for (const Trae& t : traeer) {
        SCOPED_TRACE(t.hvad);
        const std::vector<std::pair<QString, QString>> afviste = {
            {QString::fromUtf8("\u0141gruppe"),
             t.hvem + QString::fromUtf8(" må ikke indeholde tegnet \"\u0141\", som Kvistborgs filer ikke kan gemme.")},
            {"   ", t.hvem + " skal indeholde andet end mellemrum."},
            {soeg, QString(t.findes).arg(soeg)},
        };
        for (const auto& [navn, besked] : afviste) {
            SCOPED_TRACE(navn.toStdString());
            const QMap<QString, QByteArray> foer = filer();
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            omdoeb(t, t.knude, navn);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !svar.beskeder().isEmpty(); }, 5000));
            EXPECT_EQ(svar.beskeder().join(u'|').toStdString(), besked.toStdString());
            EXPECT_EQ(knuder(t, t.knude), 1);
            EXPECT_EQ(forskel(foer, filer()).join(u' ').toStdString(), "");
        }
    }
    // Blanks at the ends are no part of a name.
    for (const Trae& t : traeer) {
        SCOPED_TRACE(t.hvad);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        omdoeb(t, t.knude, "  Nyt navn ");
        ASSERT_TRUE(QTest::qWaitFor([&] { return knuder(t, "Nyt navn") == 1; }, 5000));
        EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join('|').toStdString();
    }
}

// A saved overview: another's name whatever its letter case is replaced only when the user says so
// ("Nej" leaves "oversigter.dat" as it was), and "=" is refused, naming it. Before, "STATUS"
// replaced "Status" with no question.
TEST_F(NavneOgTegnTest, ASavedOverviewAsksBeforeReplacingWhateverTheCase) {
    visSide(3);
    QAction* gem = handling("actGemOS");
    ASSERT_NE(gem, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gem->isEnabled(); }, 2000));
    const QString fil = AddBackslash(m_mappe) + "oversigter.dat";
    const auto laes = [&] {
        QFile f(fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svarIndBoks(QStringLiteral("Status "));
    gem->trigger();
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join('|').toStdString();
    ASSERT_TRUE(laes().startsWith("Status=")) << laes().toStdString();
    svar.nulstil();
    const QString spoergsmaal = "Der findes allerede en oversigt med navnet \"Status\". Ønsker du at overskrive den?";
    for (const int svaret : {IDNO, IDYES}) {
        SCOPED_TRACE(svaret == IDYES ? "Ja" : "Nej");
        const QByteArray foer = laes();
        svar.svarIndBoks(QStringLiteral("STATUS"));
        svar.svar(svaret);
        gem->trigger();
        EXPECT_EQ(svar.beskeder(), QStringList{spoergsmaal});
        svar.nulstil();
        if (svaret == IDNO) EXPECT_EQ(laes(), foer);
        EXPECT_EQ(laes().count("=") , 1) << laes().toStdString();
        EXPECT_TRUE(laes().startsWith("Status="));
    }
    const QByteArray foer = laes();
    svar.svarIndBoks(QStringLiteral("a=b"));
    gem->trigger();
    EXPECT_EQ(svar.beskeder(), QStringList{"Oversigtens navn må ikke indeholde tegnet \"=\"."});
    EXPECT_EQ(laes(), foer);
}

// Closing the program with a calendar note its file cannot hold: the program and the set stay open,
// the calendar shows the note and the notes' file is not written. Before, the note went as "?", and
// a calendar that would not close was lost with every note the session had typed.
TEST_F(NavneOgTegnTest, ACalendarNoteTheFileCannotHoldKeepsTheProgramOpen) {
    handling("actKalender")->trigger();
    TfrmKal* kal = window->Kalendervindue();
    ASSERT_NE(kal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kal));
    kal->memNote->setFocus();
    kal->memNote->setPlainText(QString::fromUtf8("M\u00f8de \u0141"));
    const QString noter = env.dataFolder() + "Brugerdata/noter.dat";
    const bool fandtes = QFile::exists(noter);
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_TRUE(kal->isVisible());
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_TRUE(svar.beskeder().first().endsWith(
        QString::fromUtf8("må ikke indeholde tegnet \"\u0141\", som Kvistborgs filer ikke kan gemme.")))
        << svar.beskeder().first().toStdString();
    EXPECT_EQ(QFile::exists(noter), fandtes);
    kal->memNote->setPlainText(QString::fromUtf8("M\u00f8de"));
    EXPECT_TRUE(kal->close());
}

} // namespace kvist
