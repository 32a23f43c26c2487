#pragma once

// A set made from the shipped standard chart for 2025 in kroner, open as far as its properties
// dialog needs: a set object with its chart read and its properties loaded, the program's data
// folder pointing at it.

#include <QString>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"

namespace kvist::test {

// Makes the set in the data folder; gives its folder. Messages are answered by svarer.
inline QString LavStandardSaet(const TempEnvironment& env, const QString& navn, BeskedSvarer& svarer) {
    TOpretRegnskab v;
    v.navn = navn;
    v.dataMappe = env.dataFolder();
    v.programMappe = v.kildeMappe = QStringLiteral(KVIST_RESOURCES "/");
    v.startDato = 45658; // 1 January 2025
    v.slutDato = 46022;  // 31 December 2025
    v.basisValuta = QStringLiteral("DKK");
    QString mappe, stempel;
    EXPECT_TRUE(OpretRegnskab(v, mappe, stempel, svarer));
    return mappe;
}

// The set object with its chart; the properties are loaded by laesEgenskaber, so a test can first
// set up what they are read against. Messages are answered by svar, which is also installed for
// the windows.
struct EgenskabSaet {
    TempEnvironment env;
    ScriptetSvarer svar;
    InstalleretSvarer installeret{svar};
    TRegnskab regnskab;
    Kontoplan& kontoplan = regnskab.Kontoplanen;
    QString navn;
    QString mappe;

    explicit EgenskabSaet(const QString& saetNavn) : navn(saetNavn) {
        FrigivRegIni();
        mappe = LavStandardSaet(env, navn, svar);
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        globals().DataMappe = env.dataFolder();
    }
    ~EgenskabSaet() {
        globals().DataMappe.clear();
        FrigivRegIni();
    }
    EgenskabSaet(const EgenskabSaet&) = delete;
    EgenskabSaet& operator=(const EgenskabSaet&) = delete;

    RegnskabsEgenskaber& egenskaber() { return regnskab.Egenskaber; }

    void laesEgenskaber() {
        regnskab.Egenskaber = RegnskabsEgenskaber();
        regnskab.Egenskaber.IndlaesEgenskaber(navn, mappe, kontoplan.kontoNavne(), regnskab.Tilstand, svar,
                                              QStringLiteral("DKK"));
        regnskab.Egenskaber.IndlaesStatus(mappe, QStringLiteral("1.0"), regnskab.Tilstand, svar);
    }
};

} // namespace kvist::test
