#pragma once

// A set made from the shipped standard chart for 2025 in kroner, open as far as its properties
// dialog needs: its chart read, the program's globals pointing at it and its properties loaded.

#include <QString>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/resurser.h"
#include "ledger/chart.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/opret_regnskab.h"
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

// The set and its chart; the properties are loaded by laesEgenskaber, so a test can first set up
// what they are read against. Messages are answered by svar, which is also installed for the
// windows.
struct EgenskabSaet {
    TempEnvironment env;
    ScriptetSvarer svar;
    InstalleretSvarer installeret{svar};
    Kontoplan kontoplan;
    QString navn;
    QString mappe;

    explicit EgenskabSaet(const QString& saetNavn) : navn(saetNavn) {
        FrigivRegIni();
        mappe = LavStandardSaet(env, navn, svar);
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        Globals& g = globals();
        g.DataMappe = env.dataFolder();
        g.PosteringsAntal = 0;
        g.NytAarTilknyttet = false;
    }
    ~EgenskabSaet() {
        egenskaber() = RegnskabsEgenskaber();
        globals().DataMappe.clear();
        FrigivRegIni();
    }
    EgenskabSaet(const EgenskabSaet&) = delete;
    EgenskabSaet& operator=(const EgenskabSaet&) = delete;

    void laesEgenskaber() {
        egenskaber() = RegnskabsEgenskaber();
        egenskaber().IndlaesEgenskaber(navn, mappe, globals().KontoNavne, svar, QStringLiteral("DKK"));
        egenskaber().IndlaesStatus(mappe, QStringLiteral("1.0"), svar);
    }
};

} // namespace kvist::test
