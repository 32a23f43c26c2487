// The VAT settlement on a set made from the standard chart: the lines it writes into the journal
// (the 99-øre rule, whole kroner, each account once), the amounts in every posting mode, the
// questions of the command, a balance that cannot be read, and the lock date it may set.
#include <gtest/gtest.h>

#include <QFile>

#include "common/fixture.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/journal_check.h"
#include "ledger/journal_line.h"
#include "ledger/kladde_fixture.h"
#include "ledger/moms_fixture.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "ledger/vat_settlement.h"
#include "lifecycle/create_set.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

using MomsafregningTest = test::MomsSaetTest;

TEST_F(MomsafregningTest, FoersteKvartalIKassekladdenOgSpaerringenBagefter) {
    poster(66100, 2, 15, -12345); // sales VAT: 123,00 moved, 0,45 stays
    poster(66200, 3, 31, 5099);   // purchase VAT: 50,00 moved
    poster(66300, 3, 10, 99);     // within the tolerance: no line
    poster(66100, 4, 2, -40000);  // after the period: not counted

    TMomsafregningKontekst k = kontekst();
    svarer.svar(IDOK); // what will happen
    svarer.svar(IDOK); // the lines were written
    svarer.svar(IDNO); // no lock yet
    ASSERT_TRUE(OpdaterMomskonti(k, EncodeDate(2024, 3, 31), svarer));
    const QString tekst = QStringLiteral("MP: Momsafregning 1. kvartal");
    EXPECT_EQ(raekker(), (QStringList{QStringLiteral("31-03-2024|%1|66100|123,00|").arg(tekst),
                                      QStringLiteral("31-03-2024|%1|66800||123,00").arg(tekst),
                                      QStringLiteral("31-03-2024|%1|66200||50,00").arg(tekst),
                                      QStringLiteral("31-03-2024|%1|66800|50,00|").arg(tekst)}));
    EXPECT_TRUE(kladde.Aendret());
    ASSERT_EQ(svarer.spurgt().size(), 3u);
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Opdater momskonti"));
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              QStringLiteral("Kvistborg vil oprette linjer i den aktive kassekladde, \"Standard\", som posterer moms "
                             "og afgifter fra sidste momsperiode (afsluttet 31-03-2024), på din momsafregningskonto "
                             "66800.\rBagefter skal du bogføre kassekladden, for at overførslen bliver gennemført."));
    EXPECT_EQ(svarer.spurgt()[1].tekst,
              QStringLiteral("Kvistborg oprettede 4 linjer i kassekladden til opdatering af dine momskonti."));
    EXPECT_EQ(svarer.spurgt()[1].titel, QStringLiteral("Momsafregning"));
    EXPECT_EQ(svarer.spurgt()[2].titel, QStringLiteral("Spær for postering"));
    EXPECT_EQ(e.DatoLaas, e.Start) << "No keeps the lock date";

    // Posted as they stand, the VAT accounts keep only their øre: the panel counts them settled.
    QStringList linjer;
    ASSERT_TRUE(kladde.KladdeTilListe(linjer, kladde.Bogfoeringsmaade(), true, nullptr));
    for (const QString& l : linjer) {
        const TKladdelinje kl = LaesKladdelinje(l, 1);
        poster(int(*kl.Konto), 3, 31, -kl.Beloeb.value());
    }
    EXPECT_EQ(KontoSaldo(mappe, 66100, EncodeDate(2024, 3, 31)), -45);
    EXPECT_EQ(KontoSaldo(mappe, 66200, EncodeDate(2024, 3, 31)), 99);
    EXPECT_EQ(KontoSaldo(mappe, 66800, EncodeDate(2024, 3, 31)), -12300 + 5000);
    EXPECT_TRUE(MomskontiTomme(MomsOgAfgiftskonti(e), EncodeDate(2024, 3, 31), kontekst().saldo));

    // Settled again with the lock: "Ja" locks the set before 1 April, in status.dat too.
    kladde.ToemKladde();
    kladde.GenopbygLinjeSummer();
    svarer.nulstil();
    svarer.svar(IDOK);
    svarer.svar(IDOK);
    svarer.svar(IDYES);
    ASSERT_TRUE(OpdaterMomskonti(k, EncodeDate(2024, 3, 31), svarer));
    EXPECT_EQ(svarer.beskeder().at(1),
              QStringLiteral("Kvistborg oprettede 0 linjer i kassekladden til opdatering af dine momskonti."));
    EXPECT_EQ(kladde.AntalLinjer(), 1);
    EXPECT_TRUE(kladde.KladdelinjeErTom(1));
    EXPECT_EQ(e.DatoLaas, EncodeDate(2024, 4, 1));
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("DatoLaas")), QString::number(qint64(EncodeDate(2024, 4, 1))));

    // The journal check then refuses an earlier line but lets a settlement line through.
    struct L {
        QString dato, bilag, tekst, afstem, debet, kredit, konto, moms, faktura, sag;
    };
    test::FyldKladde(kladde, std::vector<L>{
                                 {"15-03-2024", "1", "Husleje", "", "1.000,00", "", "16100", "", "", ""},
                                 {"31-03-2024", "", tekst, "", "123,00", "", "66100", "", "", ""},
                                 {"31-03-2024", "", tekst, "", "", "123,00", "66800", "", "", ""},
                             });
    kladde.GenopbygLinjeSummer();
    TKladdeTjekKontekst tk;
    tk.Kladde = &kladde;
    tk.Kontoplanen = &kontoplan;
    tk.Egenskaber = &e;
    TKladdeTjek tjek(tk, svarer);
    tjek.TjekKladdeLinje(1, true);
    tjek.TjekKladdeLinje(2, true);
    tjek.TjekKladdeLinje(3, true);
    const QString spaerret = QStringLiteral("Regnskabet er spærret for posteringer før 01-04-2024");
    ASSERT_FALSE(tjek.Fejl.isEmpty());
    EXPECT_TRUE(tjek.Fejl.first().startsWith(QStringLiteral("Linje 1: 15-03-2024. ") + spaerret)) << tjek.Fejl.join('\n').toStdString();
    for (const QString& f : tjek.Fejl)
        EXPECT_FALSE(f.contains(spaerret) && !f.startsWith(QStringLiteral("Linje 1:"))) << f.toStdString();
}

TEST_F(MomsafregningTest, BeloebetStaarRigtigtIHverBogfoeringsmaade) {
    poster(66100, 2, 15, -12345);
    const struct {
        int maade;
        const char* debet;  // the first line's cells
        const char* kredit;
    } tabel[] = {{optAfstem, "-123,00", ""}, {optDrift, "123,00", ""}, {optDebetKredit, "123,00", ""}};
    for (const auto& t : tabel) {
        kladde.OpsaetKladdeKolonner(t.maade);
        kladde.ToemKladde();
        kladde.GenopbygLinjeSummer();
        TMomsafregningKontekst k = kontekst();
        svarer.nulstil();
        ASSERT_TRUE(OpretMomsafregningslinjer(k, EncodeDate(2024, 3, 31), svarer));
        ASSERT_EQ(kladde.AntalLinjer(), 2);
        const KladdeKolonner& kol = kladde.Kol();
        EXPECT_EQ(kladde.Celle(kol.Debet, 1), QString::fromUtf8(t.debet)) << t.maade;
        EXPECT_EQ(kladde.Celle(kol.Kredit, 1), QString::fromUtf8(t.kredit)) << t.maade;
        // Whatever the mode, the VAT account is posted with +123,00 and the settlement account
        // with -123,00: field 4 of the line is the amount seen from the reconciliation side.
        EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb, 12300) << t.maade;
        EXPECT_EQ(kladde.KladdeLinjeSummer[1].Beloeb, -12300) << t.maade;
        QStringList linjer;
        ASSERT_TRUE(kladde.KladdeTilListe(linjer, t.maade, true, nullptr));
        ASSERT_EQ(linjer.size(), 2);
        EXPECT_EQ(LaesKladdelinje(linjer[0], 1).Beloeb, Oere(-12300)) << t.maade;
        EXPECT_EQ(LaesKladdelinje(linjer[1], 2).Beloeb, Oere(12300)) << t.maade;
    }
}

TEST_F(MomsafregningTest, EnKontoSomErBaadeMomsOgAfgiftGiverEtPar) {
    poster(66100, 2, 15, 100);
    e.AfgiftKonti.push_back({QStringLiteral("Afgift"), QStringLiteral("66100")});
    TMomsafregningKontekst k = kontekst();
    ASSERT_TRUE(OpretMomsafregningslinjer(k, EncodeDate(2024, 3, 31), svarer));
    EXPECT_EQ(raekker(), (QStringList{QStringLiteral("31-03-2024|MP: Momsafregning 1. kvartal|66100||1,00"),
                                      QStringLiteral("31-03-2024|MP: Momsafregning 1. kvartal|66800|1,00|")}));
}

// The empty first line of a journal holds the next voucher number; the settlement lines take the
// line over without a number, so that number is free again for the line after them.
TEST_F(MomsafregningTest, DetFrieBilagsnummerForeslaasEfterAfregningen) {
    poster(66100, 2, 15, -12345);
    kladde.SkrivStatusVaerdi(QStringLiteral("BSBogf1_SidsteNr"), QStringLiteral("6"));
    kladde.SidsteBilagsnr = kladde.SidsteBilagsnrISerie(1, true);
    ASSERT_EQ(kladde.SidsteBilagsnr, 6);
    kladde.SaetCelle(KladdeKolBilag, 1, kladde.NaesteBilagsnr(QString(), true));
    ASSERT_EQ(kladde.Celle(KladdeKolBilag, 1), QStringLiteral("7"));
    TMomsafregningKontekst k = kontekst();
    ASSERT_TRUE(OpretMomsafregningslinjer(k, EncodeDate(2024, 3, 31), svarer));
    ASSERT_EQ(kladde.AntalLinjer(), 2);
    EXPECT_EQ(kladde.Celle(KladdeKolBilag, 1), QString());
    // The journal balances: the next line takes a new number, the free one.
    EXPECT_EQ(kladde.NaesteBilagsnr(QString(), false), QStringLiteral("7"));
}

TEST_F(MomsafregningTest, EnSaldoDerIkkeKanLaesesSkriverIngenLinjer) {
    poster(66100, 2, 15, -12345);
    // 66200's posting file is not a whole number of records.
    QFile f(mappe + QStringLiteral("66200.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, '\0'));
    f.close();
    TMomsafregningKontekst k = kontekst();
    EXPECT_FALSE(OpretMomsafregningslinjer(k, EncodeDate(2024, 3, 31), svarer));
    EXPECT_EQ(kladde.AntalLinjer(), 1);
    EXPECT_TRUE(kladde.KladdelinjeErTom(1));
    EXPECT_FALSE(kladde.Aendret());
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Fejl"));
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QStringLiteral("66200.dat"))) << svarer.spurgt()[0].tekst.toStdString();
    // The command stops at the check of the period before, before any line.
    svarer.nulstil();
    svarer.svar(IDOK);
    EXPECT_FALSE(OpdaterMomskonti(k, EncodeDate(2024, 3, 31), svarer));
    EXPECT_EQ(kladde.AntalLinjer(), 1);
    EXPECT_EQ(svarer.spurgt().back().titel, QStringLiteral("Fejl"));
}

TEST_F(MomsafregningTest, KommandoensAfvisninger) {
    poster(66100, 2, 15, -12345);
    TMomsafregningKontekst k = kontekst();
    // Too close to the start or the end of the fiscal year.
    for (const double q : {EncodeDate(2024, 1, 30), EncodeDate(2024, 12, 1)}) {
        svarer.nulstil();
        svarer.svar(IDOK);
        EXPECT_FALSE(OpdaterMomskonti(k, q, svarer));
        EXPECT_EQ(svarer.beskeder().last(),
                  QStringLiteral("Den beregnede momsperiodeslutdato, %1, muliggør ikke anvendelse af denne funktion, "
                                 "hvor regnskabsperioden går fra 01-01-2024 til 31-12-2024.")
                      .arg(DateToStr(q)));
    }
    // Another journal: No stops.
    k.kladdenavn = QStringLiteral("April");
    svarer.nulstil();
    svarer.svar(IDOK);
    svarer.svar(IDNO);
    EXPECT_FALSE(OpdaterMomskonti(k, EncodeDate(2024, 3, 31), svarer));
    EXPECT_EQ(svarer.beskeder().last(),
              QStringLiteral("Den aktive kladde hedder \"April\". Er det den kladde, du ønsker posteringerne overført til?"));
    // A new journal without a name yet ("Ny kassekladde" in the list's own " " place).
    k.kladdenavn = QStringLiteral(" ");
    svarer.nulstil();
    svarer.svar(IDOK);
    svarer.svar(IDNO);
    EXPECT_FALSE(OpdaterMomskonti(k, EncodeDate(2024, 3, 31), svarer));
    ASSERT_EQ(svarer.beskeder().size(), 2);
    EXPECT_TRUE(svarer.beskeder()[0].contains("den aktive kassekladde, \"Ny kassekladde\", som")) << svarer.beskeder()[0].toStdString();
    EXPECT_EQ(svarer.beskeder()[1], QStringLiteral("Den aktive kladde hedder \"Ny kassekladde\". Er det den kladde, du "
                                                   "ønsker posteringerne overført til?"));
    // The quarter before was not settled: the warning names it; No stops.
    k.kladdenavn = QStringLiteral("Standard");
    svarer.nulstil();
    svarer.svar(IDOK);
    svarer.svar(IDNO);
    EXPECT_FALSE(OpdaterMomskonti(k, EncodeDate(2024, 6, 30), svarer));
    EXPECT_EQ(svarer.spurgt().back().titel, QStringLiteral("Advarsel"));
    EXPECT_TRUE(svarer.beskeder().last().startsWith(
        QStringLiteral("Dine momskonti er ikke blevet tømt i forrige periode (1. kvartal). Det betyder")));
    EXPECT_TRUE(svarer.beskeder().last().endsWith(QStringLiteral("momsafregning.\rØnsker du at fortsætte?")));
    // Cancel at the first question, and no valid settlement account.
    svarer.nulstil();
    svarer.svar(IDCANCEL);
    EXPECT_FALSE(OpdaterMomskonti(k, EncodeDate(2024, 3, 31), svarer));
    e.Momsafregningskonto = QStringLiteral("99999");
    svarer.nulstil();
    EXPECT_FALSE(OpretMomsafregningslinjer(k, EncodeDate(2024, 3, 31), svarer));
    EXPECT_EQ(svarer.beskeder(), QStringList{QStringLiteral("Der er ikke angivet en gyldig momsafregningskonto. Angiv en "
                                                            "gyldig momsafregningskonto i regnskabets momsopsætning.")});
    EXPECT_EQ(kladde.AntalLinjer(), 1);
    EXPECT_FALSE(kladde.Aendret());
}

} // namespace
