// The main window's journal printout of every posted line, shown in the report window on the open
// set: a debit amount in the Debet column, the window titled by the report, Esc closing it.
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "platform/gui/message_boxes.h"
#include "reports/forms/frm_rapport.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class KladderapportVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        mappe = lavRegnskab(QStringLiteral("Rapportfirma"));
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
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
    f.write("45659,12,Husleje,Bank,\"-1.250,00\",1010,,,0,\r\n");
    f.close();

    QString titel, debet, kredit;
    int linjer = -1;
    test::ModalSvarer svarer([&](QWidget* w) {
        auto* v = qobject_cast<TfrmRapport*>(w);
        if (!v) return;
        titel = v->windowTitle();
        linjer = v->Vis()->count();
        const QString kolonner = v->Hoved()->count() > 5 ? v->Hoved()->item(5)->text() : QString();
        const qsizetype d = kolonner.indexOf(QStringLiteral("  Debet  "));
        if (d >= 0 && linjer > 0) {
            debet = v->Vis()->item(0)->text().mid(d, 9);
            kredit = v->Vis()->item(0)->text().mid(d + 9, 9);
        }
        QTimer::singleShot(0, v, [v] { QTest::keyClick(v, Qt::Key_Escape); });
    });
    window->VisKladderapport(ArtAlleKladder);
    EXPECT_EQ(titel, QString::fromUtf8("Alle bogførte kladdeposteringer"));
    EXPECT_EQ(linjer, 2); // the line and the closing rule
    EXPECT_EQ(debet, " 1.250,00");
    EXPECT_EQ(kredit, QString(9, u' '));
}
