// The annual accounts' "Overfør resultat til...": the picker starts at the window's account, and
// the account chosen becomes the set's result account; Cancel changes nothing.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/codepage.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "shell/forms/annual_accounts_hooks.h"

using namespace kvist;

namespace {

// A small set on disk with four accounts, its result account being 5200. FrigivRegIni runs before
// the files are written and again in the destructor body, which is before env is destroyed.
struct ResultatkontoSaet {
    test::TempEnvironment env;
    Kontoplan kontoplan;
    QString mappe;
    ResultatkontoSaet() {
        FrigivRegIni();
        // Must name the same folder as the data/saet paths below, and needs the closing slash
        // because file names are appended directly.
        mappe = env.dataFolder() + QStringLiteral("saet/");
        env.writeFile(QStringLiteral("data/saet/kontoplan.dat"),
                      toAnsi(QStringLiteral("1100,Salg,Drift,,,,,\"0,00\",,1,\r\n"
                                            "5100,Bank,Status,,,,,\"0,00\",,0,\r\n"
                                            "5200,Egenkapital,Status,,,,,\"0,00\",,1,\r\n"
                                            "5399,\"I alt\",Sum,,5000,,,\"0,00\",,1,3\r\n")));
        env.writeFile(QStringLiteral("data/saet/status.dat"), "Resultatkonto=5200\r\n");
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
    }
    ~ResultatkontoSaet() { FrigivRegIni(); }
};

TEST(ResultatkontoVaelgerTest, TheAccountChosenBecomesTheSetsResultAccount) {
    ResultatkontoSaet s;
    QWidget vindue;
    auto* felt = new QLineEdit(&vindue);
    // The picker is handed the window, not the field, so the field is given an object name to be
    // found by.
    felt->setObjectName(QStringLiteral("txtResultatTil"));
    felt->setText(QStringLiteral("5200"));
    const auto vaelger = ResultatkontoVaelger(s.kontoplan, false, s.mappe);

    // Cancel has to come first: the OK round writes 5100 to status.dat, and both rounds share the
    // set.
    struct {
        bool ok;
        QString forventet; // the answer's account, and status.dat's after
    } tilfaelde[] = {{false, QStringLiteral("5200")}, {true, QStringLiteral("5100")}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.ok);
        QString startValgt;
        // Queued before the picker is called, since that call blocks in the modal dialog; the
        // timer fires inside the dialog's own event loop and answers it.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<TfrmKonti*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            startValgt = dlg->lwKonti->selectedItems().value(0) ? dlg->lwKonti->selectedItems()[0]->text(0) : QString();
            if (!t.ok) {
                dlg->reject();
                return;
            }
            dlg->VaelgKonto("5100");
            QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
        });
        QString konto;
        EXPECT_EQ(vaelger(&vindue, konto), t.ok);
        EXPECT_EQ(startValgt, QStringLiteral("5200"));
        // After Cancel the caller's string must still be empty, not filled with the starting
        // account.
        EXPECT_EQ(konto, t.ok ? t.forventet : QString());
        EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe, QStringLiteral("Resultatkonto")), t.forventet);
    }
}

} // namespace
