// The main window's journal printout of every posted line, shown in the report window on the open
// set: a debit amount in the Debet column, the window titled by the report, Esc closing it.
#include <QFile>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "platform/gui/message_boxes.h"
#include "reports/aged_lists.h"
#include "reports/forms/frm_rapport.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// Every test gets its own newly made set, already open in the main window when the test body
// starts.
class KladderapportVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // The set is made before the start is prepared and the window shown, so there is one to
        // open. The tests append file names straight to this path, so it has to end in a
        // separator.
        mappe = lavRegnskab(QStringLiteral("Rapportfirma"));
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
    QString mappe;
};

} // namespace

TEST_F(KladderapportVindueTest, PostedLinesShowTheDebitInItsColumn) {
    QFile f(mappe + QStringLiteral("kladder.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The amount is quoted because its decimal comma would otherwise split it into two fields. It
    // is negative in the file, yet expected without its sign in the Debet column.
    f.write("45659,12,Husleje,Bank,\"-1.250,00\",1010,,,0,\r\n");
    f.close();

    QString titel, debet, kredit;
    // Stays -1 if no report window turns up, so the count check fails instead of passing
    // unnoticed.
    int linjer = -1;
    test::ModalSvarer svarer([&](QWidget* w) {
        auto* v = qobject_cast<TfrmRapport*>(w);
        if (!v) return;
        titel = v->windowTitle();
        linjer = v->Vis()->count();
        const QString kolonner = v->Hoved()->count() > 5 ? v->Hoved()->item(5)->text() : QString();
        // The searched caption is nine characters with its blanks, so d is where a nine-wide
        // column starts and d + 9 where the next one does.
        const qsizetype d = kolonner.indexOf(QStringLiteral("  Debet  "));
        if (d >= 0 && linjer > 0) {
            debet = v->Vis()->item(0)->text().mid(d, 9);
            kredit = v->Vis()->item(0)->text().mid(d + 9, 9);
        }
        // Queued, so Esc arrives after this handler has returned; with v as context the call is
        // dropped if the window is gone first.
        QTimer::singleShot(0, v, [v] { QTest::keyClick(v, Qt::Key_Escape); });
    });
    window->VisKladderapport(ArtAlleKladder);
    EXPECT_EQ(titel, QString::fromUtf8("Alle bogførte kladdeposteringer"));
    EXPECT_EQ(linjer, 2); // the line and the closing rule
    EXPECT_EQ(debet, " 1.250,00");
    EXPECT_EQ(kredit, QString(9, u' '));
}

// The aged lists keep the interval they were closed with in the set's status.dat and start with it
// again; an interval takes 0 to 100 days, so the "0" of "150" is refused.
TEST_F(KladderapportVindueTest, TheAgedListsKeepTheirIntervalInTheSet) {
    struct Tilfaelde {
        int art;
        const char* noegle;
        const char* tastet;
        int gemt;
    };
    const Tilfaelde tilfaelde[] = {
        {ArtDebitorAlder, "AldersIntervalDeb", "30", 30},
        {ArtKreditorAlder, "AldersIntervalKred", "150", 15},
    };
    for (const Tilfaelde& t : tilfaelde) {
        // A negative foer marks the first showing, which types the interval; the second only reads
        // it into efter.
        int foer = -1, efter = -1;
        QString tastes = QString::fromLatin1(t.tastet);
        test::ModalSvarer svarer([&](QWidget* w) {
            auto* v = qobject_cast<TfrmRapport*>(w);
            if (!v) return;
            auto* interval = v->findChild<QSpinBox*>(QStringLiteral("updInterval"));
            ASSERT_NE(interval, nullptr);
            if (foer < 0) {
                foer = interval->value();
                interval->setFocus();
                // Selecting all lets the typed digits replace the 10 instead of joining it.
                QTest::keyClick(interval, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(interval, tastes);
            } else {
                efter = interval->value();
            }
            QTimer::singleShot(0, v, [v] { QTest::keyClick(v, Qt::Key_Escape); });
        });
        window->VisRapport(t.art, false, -1);
        // Also 10 for the second list, after the first has saved 30: the two intervals are kept
        // apart.
        EXPECT_EQ(foer, 10) << t.noegle;
        const QString status = QString::fromLatin1(test::laesFil(mappe + QStringLiteral("status.dat")));
        EXPECT_TRUE(status.contains(QStringLiteral("%1=%2").arg(QLatin1String(t.noegle)).arg(t.gemt)))
            << t.noegle << "\n" << qPrintable(status);
        window->VisRapport(t.art, false, -1);
        EXPECT_EQ(efter, t.gemt) << t.noegle;
    }
}
