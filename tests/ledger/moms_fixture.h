/*
 * A Google Test fixture that builds a real set on disk in a temporary folder before each test,
 * then loads its chart and properties into members. Tests add postings to the account files in
 * that folder, and the settlement code gets a context whose pointers and callbacks lead back to
 * the same members and folder. The journal starts emptied, and its rows can be read back as text
 * for comparison.
 */
#pragma once

// A set made from the standard chart for 2024, settled by quarter on account 66800, with postings
// put on its accounts one by one.

#include <QStringList>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "ledger/vat_settlement.h"
#include "lifecycle/create_set.h"
#include "sets/set_properties.h"

namespace kvist::test {

// The standard chart's set for 2024, settled by quarter on account 66800; VAT accounts 66100,
// 66200 and 66300; today 20 April 2024.
class MomsSaetTest : public ::testing::Test {
protected:
    TempEnvironment env;
    ScriptetSvarer svarer;
    QString mappe;
    Kontoplan kontoplan;
    RegnskabsEgenskaber e;
    TKladde kladde;

    void SetUp() override {
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Moms"), env.dataFolder(),
                                              EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, svarer));
        // The chart comes first because loading the properties takes its account names.
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        RegnskabsTilstand tilstand;
        e.IndlaesEgenskaber(v.navn, mappe, kontoplan.kontoNavne(), tilstand, svarer);
        e.IndlaesStatus(mappe, tilstand, svarer);
        StemplSidsteVersion(mappe, QStringLiteral("1.0"));
        e.Sti = mappe;
        // The tests rest on these two values from the standard set, so a change there stops the
        // setup here.
        ASSERT_EQ(e.Periode, MomsPeriode::Kvartal);
        ASSERT_EQ(e.Momsafregningskonto, QStringLiteral("66800"));
        svarer.nulstil();
        kladde.RegnskabsMappe = mappe;
        kladde.PeriodeStart = e.Start;
        kladde.PeriodeSlut = e.Slut;
        kladde.OpsaetKladdeKolonner(optDebetKredit);
        kladde.ToemKladde();
        kladde.GenopbygLinjeSummer();
        // Falls after the first quarter has ended on 31 March; the override outlives the fixture
        // object, so TearDown must clear it.
        setNowForTests(EncodeDate(2024, 4, 20));
    }
    void TearDown() override { setNowForTests(std::nullopt); }

    // The amount is in hundredths: 12550 posts 125,50. A failed assertion leaves only this helper,
    // and the test runs on.
    void poster(qint32 konto, int md, int dg, qint64 beloeb) {
        TPostering p;
        p.Dato = EncodeDate(2024, md, dg);
        p.Konto = konto;
        p.Beloeb = beloeb;
        StilleSvarer stille(StilleSvarer::Politik::SomEsc);
        ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
    }

    // The context borrows the fixture's journal and properties and its callbacks capture this, so
    // it must not outlive the test.
    TMomsafregningKontekst kontekst() {
        TMomsafregningKontekst k;
        k.kladde = &kladde;
        k.egenskaber = &e;
        k.erDriftStatus = [this](qint64 konto) { return KontoFindes(kontoplan.kontoNavne(), konto); };
        k.saldo = [this](qint64 konto, double dato) { return KontoSaldo(mappe, konto, dato); };
        k.kladdenavn = QStringLiteral("Standard");
        return k;
    }

    // Each row as "date|text|account|debit|credit".
    QStringList raekker() const {
        QStringList r;
        const KladdeKolonner& k = kladde.Kol();
        // Row 0 is skipped, as lines start at 1. An empty cell keeps its place: with no debit, two
        // bars stand together before the credit.
        for (int row = 1; row <= kladde.AntalLinjer(); ++row)
            r << QStringList{kladde.Celle(KladdeKolDato, row), kladde.Celle(KladdeKolTekst, row),
                             kladde.Celle(k.Konto, row), kladde.Celle(k.Debet, row), kladde.Celle(k.Kredit, row)}
                     .join(QLatin1Char('|'));
        return r;
    }
};

} // namespace kvist::test
