// Document output without windows: the series, their skip rule and marks, the amounts of
// reminders, the layouts per kind and the marked-documents path, with the dialog and the output
// standing in as hooks.

#include <gtest/gtest.h>

#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/document_header.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "documents/debt_collection.h"
#include "documents/document_files.h"
#include "layouts/document_output.h"
#include "layouts/layout_folders.h"
#include "ledger/debkred_postings.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// One output the stand-in was asked for.
struct UdskriftKald {
    quint32 kortnr = 0;
    TFakturaRec bilag;
    TUdData job;
    QString email;
    int art = 0;
    bool tekst = false;
};

// The output engine and dialog as hooks: the dialog answers OK with what the test puts in
// dialogJob (applied over the job it is given), the output fails for the invoice numbers in
// fejler, and every call is recorded.
class BilagsudskriftTest : public ::testing::Test {
protected:
    BilagsudskriftTest() : u(svarer) {
        QStringList etiketter = BilagsTekster();
        while (etiketter.size() < 54) etiketter << QString();
        m.env.writeFile("program/etiket.dat", TekstfilBytes({"Etiket_0=" + SkrivKommatekst(etiketter)}));
        u.salgsbilag = &salg;
        u.tekster = &tekster;
        u.kortListe = &kort;
        u.idag = idag;
        u.rykkerDage = 10;
        u.Formulardesign = [](int art) { return QStringLiteral("Design %1").arg(art); };
        u.VisUdskriftsdialog = [this](TUdData& job, int art, int maal, int kopier) {
            dialoger.push_back({job, art});
            (void)kopier;
            if (!dialogOK) return false;
            if (dialogAendring) dialogAendring(job);
            job.Udskrivning = quint8(maal == 0 ? UdPrinter : maal);
            return true;
        };
        u.UdskrivDokument = [this](quint32 kortnr, const TFakturaRec& b, const TUdData& job, const QString& email,
                                   const QString&, int art) {
            kald.push_back({kortnr, b, job, email, art, false});
            return !fejler.contains(b.Fakturanr);
        };
        u.SendDokumentSomTekst = [this](const TFakturaRec& b, const TUdData& job, const QString& email, int art,
                                        const QString&) {
            kald.push_back({0, b, job, email, art, true});
            return !fejler.contains(b.Fakturanr);
        };
        u.SkrivSalgsfil = [this](const TFakturaListe& l) {
            ++skrivninger;
            if (skrivFejler) throw FileError(QStringLiteral("Kan ikke skrive fakturaer_s.dat"));
            gemt = l;
        };
        u.BilagslisteAendret = [this] { ++opfriskninger; };
    }

    static TFakturaRec faktura(qint32 nr, qint32 id, qint64 saldo, double forfald) {
        TFakturaRec r;
        r.Fakturanr = nr;
        r.Id = id;
        r.Saldo = saldo;
        r.Brutto = saldo;
        r.Forfald = forfald;
        r.Dato = forfald - 8;
        r.Type = 0;
        r.Konto = 0;
        return r;
    }

    test::LayoutMapper m;
    ScriptetSvarer svarer;
    TBilagsudskrift u;
    TFakturaListe salg;
    BilagTekster tekster;
    QStringList kort;
    const double idag = QDateToSerial(QDate(2026, 3, 20));
    bool dialogOK = true;
    std::function<void(TUdData&)> dialogAendring;
    std::vector<std::pair<TUdData, int>> dialoger;
    std::vector<UdskriftKald> kald;
    QList<qint32> fejler;
    int skrivninger = 0;
    int opfriskninger = 0;
    bool skrivFejler = false;
    TFakturaListe gemt;
};

} // namespace

TEST_F(BilagsudskriftTest, DunningSeriesSkipsAndMarksOnlyWhatWasMade) {
    TFakturaRec ubogfoert = faktura(0, 1, 50000, idag - 30);
    TFakturaRec rykket = faktura(1002, 2, 60000, idag - 30);
    rykket.Rykker1 = 5;
    const TFakturaRec ren = faktura(1003, 3, 70000, idag - 30);
    salg = {ubogfoert, rykket, ren};
    UdskrivValgte(u, salg, salg.front(), 9);

    ASSERT_EQ(kald.size(), 1u);
    EXPECT_EQ(kald[0].bilag.Fakturanr, 1003);
    EXPECT_EQ(kald[0].art, 9);
    EXPECT_EQ(dialoger.at(0).first.Design, QStringLiteral("Design 9"));
    EXPECT_EQ(dialoger.at(0).first.BetalingsDato, idag + 10);
    EXPECT_EQ(salg[2].Rykker1, 30);
    EXPECT_EQ(salg[1].Rykker1, 5);
    EXPECT_EQ(salg[0].Rykker1, 0);
    EXPECT_EQ(skrivninger, 1);
    EXPECT_EQ(gemt, salg);
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(svarer.beskeder().at(0), QStringLiteral("2 1. rykker(e) blev ikke udskrevet, enten fordi der ikke var tale "
                                                      "om bogførte bilag, eller fordi der tidligere var udstedt en 1. "
                                                      "rykker."));
}

// A reminder whose output failed (its PDF e-mail was not sent) is not marked as sent; the others
// of the run are.
TEST_F(BilagsudskriftTest, FailedOutputLeavesNoMark) {
    salg = {faktura(1001, 1, 10000, idag - 20), faktura(1002, 2, 20000, idag - 20),
            faktura(1003, 3, 30000, idag - 20)};
    fejler = {1002};
    dialogAendring = [](TUdData& job) { job.Udskrivning = UdPdfEmail; };
    UdskrivBilagsserie(u, salg, QStringLiteral("Min påmindelse"), 8);
    EXPECT_EQ(kald.size(), 3u);
    EXPECT_EQ(salg[0].Paamindelse, 20);
    EXPECT_EQ(salg[1].Paamindelse, 0);
    EXPECT_EQ(salg[2].Paamindelse, 20);
    EXPECT_EQ(gemt, salg);

    // The single path: a failed delivery note gets no printed mark and nothing is written.
    salg = {faktura(0, 7, 1000, 0)};
    salg.Ret(0)->Fakturanr = 1002;
    kald.clear();
    skrivninger = 0;
    UdskrivValgte(u, salg, salg[0], 13);
    EXPECT_EQ(kald.size(), 1u);
    EXPECT_EQ(salg[0].Udskrevet, 0);
    EXPECT_EQ(skrivninger, 0);
    fejler.clear();
    UdskrivValgte(u, salg, salg[0], 16);
    EXPECT_EQ(salg[0].Udskrevet, 0x01);
    UdskrivValgte(u, salg, salg[0], 13);
    EXPECT_EQ(salg[0].Udskrevet, 0x03);
    EXPECT_EQ(skrivninger, 2);
}

TEST_F(BilagsudskriftTest, ReminderAmountsAndDayOffsets) {
    // Balance 1.000,00, fee 100,00, no interest: 1.100,00 whatever the dialog showed.
    salg = {faktura(1001, 1, 100000, idag - 10)};
    dialogAendring = [](TUdData& job) {
        job.Beloeb = 123;
        job.Gebyr = 10000;
        job.Morarente = 0;
    };
    UdskrivValgte(u, salg, salg[0], 8);
    ASSERT_EQ(kald.size(), 1u);
    EXPECT_EQ(kald[0].job.Beloeb, 110000);
    EXPECT_EQ(salg[0].Paamindelse, 10);

    // With interest: 12 % from 15 November to 10 February is 85 days, 28,33 on 1.000,00.
    kald.clear();
    salg = {faktura(1001, 1, 100000, QDateToSerial(QDate(2026, 3, 5)))};
    dialogAendring = [](TUdData& job) {
        job.Gebyr = 10000;
        job.Morarente = 12;
    };
    UdskrivValgte(u, salg, salg[0], 10);
    EXPECT_EQ(kald.at(0).job.Beloeb, 100000 + 10000 + 500); // 15 days at 12 %
}

// The day a reminder, a dunning letter or a transfer to collection is stored with: the days from
// the invoice's due date to the day it was made. One made on or before the due date does not
// count and stores 0, "not sent": the invoice is reminded or transferred again later.
TEST_F(BilagsudskriftTest, DayOffsetsCountFromTheDueDate) {
    struct Tilfaelde {
        const char* hvad;
        double forfald; // days from the day of output
        quint8 dage;
    };
    const Tilfaelde tilfaelde[] = {
        {"due in five days", 5, 0},
        {"due today", 0, 0},
        {"due seven days ago", -7, 7},
        {"due 300 days ago", -300, 255},
    };
    const auto gemtDag = [](const TFakturaRec& r, int art) {
        return art == 8 ? r.Paamindelse : art == 9 ? r.Rykker1 : art == 10 ? r.Rykker2 : r.Inkasso;
    };
    for (const Tilfaelde& t : tilfaelde) {
        // Kinds 8 to 10 through the output of one invoice, and through a series over it.
        for (const int art : {8, 9, 10}) {
            SCOPED_TRACE(testing::Message() << t.hvad << ", kind " << art);
            salg = {faktura(1001, 1, 100000, idag + t.forfald)};
            UdskrivValgte(u, salg, salg[0], art);
            EXPECT_EQ(gemtDag(salg[0], art), t.dage);
            EXPECT_EQ(gemtDag(gemt.at(0), art), t.dage);
            kald.clear();
            UdskrivBilagsserie(u, salg, QStringLiteral("x"), art);
            EXPECT_EQ(kald.size(), t.dage == 0 ? 1u : 0u) << "a series after it reminds it again only when not counted";
            EXPECT_EQ(gemtDag(salg[0], art), t.dage);
        }
        // A transfer to collection, marking only and with its file.
        for (const int type : {0, 1}) {
            SCOPED_TRACE(testing::Message() << t.hvad << ", collection type " << type);
            TFakturaListe bilag{faktura(1001, 1, 100000, idag + t.forfald)};
            TInkassokoersel k;
            k.Type = type;
            k.Filnavn = m.env.root() + QStringLiteral("Inkassofil.txt");
            k.Dato = idag;
            k.Idag = idag;
            ScriptetSvarer stille;
            EXPECT_EQ(LavInkassofil(bilag, bilag, {}, m.env.root(), k, false, stille), 1);
            EXPECT_EQ(bilag[0].Inkasso, t.dage);
            TFakturaListe paaDisk;
            LaesFakturafil(FakturafilNavn(m.env.root(), 0), paaDisk);
            ASSERT_EQ(paaDisk.size(), 1u);
            EXPECT_EQ(paaDisk[0].Inkasso, t.dage);
        }
    }
}

TEST_F(BilagsudskriftTest, PurchaseDocumentsAreNotMarkedButTheSeriesStillWrites) {
    TFakturaRec koeb = faktura(501, 9, 40000, idag - 40);
    koeb.Type = 2;
    std::vector<TFakturaRec> markerede{koeb, koeb};
    markerede[1].Fakturanr = 502;
    UdskrivBilagsserie(u, markerede, QStringLiteral("x"), 8);
    EXPECT_EQ(kald.size(), 2u);
    EXPECT_EQ(skrivninger, 1);
    // Alone, nothing is rewritten.
    skrivninger = 0;
    UdskrivValgte(u, {koeb}, koeb, 8);
    EXPECT_EQ(skrivninger, 0);
    // A sales file that cannot be written is told; the outputs stand.
    salg = {faktura(1001, 1, 1000, idag - 3)};
    skrivFejler = true;
    UdskrivBilagsserie(u, salg, QStringLiteral("x"), 8);
    EXPECT_TRUE(svarer.beskeder().constLast().contains(QStringLiteral("Kan ikke skrive fakturaer_s.dat")));
}

TEST_F(BilagsudskriftTest, CancelOutputsNothing) {
    dialogOK = false;
    salg = {faktura(1001, 1, 1000, idag - 3), faktura(1002, 2, 1000, idag - 3)};
    UdskrivValgte(u, salg, salg[0], 8);
    UdskrivValgte(u, {salg[0]}, salg[0], 8);
    UdskrivMarkeredeBilag(u, salg, salg[0], 3);
    UdskrivForKort(u, {1, 2}, 5);
    EXPECT_EQ(dialoger.size(), 4u);
    EXPECT_TRUE(kald.empty());
    EXPECT_EQ(skrivninger, 0);
    EXPECT_EQ(salg[0].Paamindelse, 0);
}

TEST_F(BilagsudskriftTest, MarkedDocumentsEachInItsOwnLayout) {
    TFakturaRec faktura1 = faktura(1001, 1, 1000, idag);
    TFakturaRec tilbud = faktura(0, 2, 2000, idag);
    tilbud.Type = 12;
    TFakturaRec ordre = faktura(0, 3, 3000, idag); // an unnumbered sales document: the confirmation
    const std::vector<TFakturaRec> markerede{faktura1, tilbud, ordre};
    UdskrivMarkeredeBilag(u, markerede, faktura1, 3);
    ASSERT_EQ(kald.size(), 3u);
    EXPECT_EQ(dialoger.at(0).second, 0);
    EXPECT_EQ(kald[0].job.Design, QStringLiteral("Design 0"));
    EXPECT_EQ(kald[1].job.Design, QStringLiteral("Design 12"));
    EXPECT_EQ(kald[2].art, 7);
    EXPECT_EQ(kald[2].job.Design, QStringLiteral("Design 7"));
    EXPECT_EQ(kald[1].job.Beloeb, 2000);
    EXPECT_EQ(kald[2].job.Udskrivning, UdPdfFil);
    // Another layout chosen in the dialog serves them all; nothing is marked or written.
    kald.clear();
    dialogAendring = [](TUdData& job) { job.Design = QStringLiteral("Eget"); };
    UdskrivMarkeredeBilag(u, markerede, faktura1, 0);
    for (const UdskriftKald& k : kald) EXPECT_EQ(k.job.Design, QStringLiteral("Eget"));
    EXPECT_EQ(skrivninger, 0);
    // Nothing selected: nothing happens.
    UdskrivMarkeredeBilag(u, markerede, std::nullopt, 0);
    EXPECT_EQ(dialoger.size(), 2u);
}

TEST_F(BilagsudskriftTest, PaymentSlipsAndEnvelopes) {
    salg = {faktura(1001, 1, 11100, idag + 8), faktura(1002, 2, 22200, idag + 9)};
    // A series with an amount and a date typed in the dialog uses them on every slip.
    dialogAendring = [this](TUdData& job) {
        job.Beloeb = 50000;
        job.BetalingsDato = idag + 30;
    };
    UdskrivGiroForValgte(u, salg, salg[0]);
    ASSERT_EQ(kald.size(), 2u);
    EXPECT_EQ(dialoger.at(0).second, 4);
    for (const UdskriftKald& k : kald) {
        EXPECT_EQ(k.job.Beloeb, 50000);
        EXPECT_EQ(k.job.BetalingsDato, idag + 30);
    }
    // Left empty ("insert balance"): each slip its own balance and due date.
    kald.clear();
    dialogAendring = [](TUdData& job) {
        job.Beloeb = 0;
        job.BetalingsDato = 0;
    };
    UdskrivGiroForValgte(u, salg, salg[0]);
    EXPECT_EQ(kald.at(1).job.Beloeb, 22200);
    EXPECT_EQ(kald.at(1).job.BetalingsDato, idag + 9);
    // One document: kind 5.
    kald.clear();
    dialogAendring = nullptr;
    UdskrivGiroForValgte(u, {salg[1]}, salg[1]);
    EXPECT_EQ(kald.at(0).art, 5);
    EXPECT_EQ(kald.at(0).job.Beloeb, 22200);
    // Two cards: two slips with amount 0 dated 14 days ahead, on a blank document; nothing stored.
    kald.clear();
    UdskrivForKort(u, {17, 18}, 5);
    ASSERT_EQ(kald.size(), 2u);
    EXPECT_EQ(kald[1].kortnr, 18u);
    EXPECT_EQ(kald[1].job.Beloeb, 0);
    EXPECT_EQ(kald[1].job.BetalingsDato, idag + 14);
    EXPECT_EQ(kald[1].bilag.Fakturanr, 0);
    EXPECT_EQ(kald[1].bilag.Dato, idag);
    UdskrivKuvertForValgte(u, salg);
    EXPECT_EQ(kald.back().art, 6);
    EXPECT_EQ(skrivninger, 0);
}

TEST_F(BilagsudskriftTest, OneDocumentTakesItsAddressAndCard) {
    kort << test::Kortpost({{0, "7"}, {1, "Kunde A/S"}, {8, "kunde@eksempel.dk"}, {19, "100123"}});
    TFakturaRec b = faktura(1001, 4, 1000, idag);
    b.Konto = 100123;
    TUdData job;
    job.Udskrivning = UdEmailTekst;
    EXPECT_TRUE(UdskrivBilag(u, b, 0, QString(), job));
    EXPECT_TRUE(kald.back().tekst);
    EXPECT_EQ(kald.back().email, QStringLiteral("kunde@eksempel.dk"));
    // The document's own address wins; paper and PDF get the card.
    TFakturaTekster t;
    t[17] = QStringLiteral("bogholderi@eksempel.dk");
    tekster.SalgsbilagTekster.setValue(QStringLiteral("4"), SkrivKommatekst(QStringList(t.begin(), t.end())));
    job.Udskrivning = UdPdfFil;
    EXPECT_TRUE(UdskrivBilag(u, b, 0, QString(), job));
    EXPECT_FALSE(kald.back().tekst);
    EXPECT_EQ(kald.back().email, QStringLiteral("bogholderi@eksempel.dk"));
    EXPECT_EQ(kald.back().kortnr, 7u);
}

TEST(DocumentOutputTest, LayoutOfEachKindAndTheMarks) {
    test::TempEnvironment env;
    TRegIni reg(env.settingsFile());
    EXPECT_EQ(HentFormulardesign(0, reg, nullptr), QStringLiteral("Standardfaktura"));
    EXPECT_EQ(HentFormulardesign(9, reg, nullptr), StandardDesignNavn(7));
    reg.writeString("Start", "Std_PaaMin", "Min påmindelse");
    EXPECT_EQ(HentFormulardesign(8, reg, nullptr), QStringLiteral("Min påmindelse"));
    for (int art : {14, 15, 17, 18, -1}) EXPECT_EQ(HentFormulardesign(art, reg, nullptr), QString()) << art;
    RegnskabsEgenskaber e;
    e.OverrideDesign = true;
    e.StdDesign[size_t(StdDesignNoegler().indexOf("Std_Plukseddel"))] = QStringLiteral("Sættets plukseddel");
    EXPECT_EQ(HentFormulardesign(16, reg, &e), QStringLiteral("Sættets plukseddel"));
    EXPECT_EQ(HentFormulardesign(8, reg, &e), QStringLiteral("Min påmindelse"));

    TFakturaListe l(2);
    l.Ret(0)->Fakturanr = 5;
    l.Ret(1)->Fakturanr = 5;
    l.Ret(1)->Id = 9;
    EXPECT_TRUE(SaetRykkerdag(l, 5, 17, 44));
    EXPECT_EQ(l[0].Inkasso, 44);
    EXPECT_EQ(l[1].Inkasso, 0);
    EXPECT_FALSE(SaetRykkerdag(l, 5, 13, 1));
    EXPECT_FALSE(SaetRykkerdag(l, 6, 8, 1));
    EXPECT_TRUE(SaetUdskrevet(l, 9, 16));
    EXPECT_EQ(l[1].Udskrevet, 1);
    EXPECT_FALSE(SaetUdskrevet(l, 9, 8));
    EXPECT_FALSE(SaetUdskrevet(l, 3, 13));
}

// Each print kind takes the layout its own setting names ("Standarddesign" of the settings), and
// the set's own choice of that kind while the set overrides the settings' designs.
TEST(DocumentOutputTest, EachKindReadsItsOwnLayoutSetting) {
    test::TempEnvironment env;
    TRegIni reg(env.settingsFile());
    const struct {
        int art;
        const char* noegle;
    } arter[] = {{uaFaktura, "Std_Fak"},           {uaKreditnota, "Std_Fak"},         {uaKoebsfaktura, "Std_Fak"},
                 {uaKoebskreditnota, "Std_Fak"},   {uaIndbetalingskortSerie, "Std_Giro"},
                 {uaIndbetalingskort, "Std_Giro"}, {uaKuvert, "Std_Kuv"},             {uaOrdrebekraeftelse, "Std_Ordre"},
                 {uaPaamindelse, "Std_PaaMin"},    {uaRykker1, "Std_Rykker1"},        {uaRykker2, "Std_Rykker2"},
                 {uaOrdre, "Std_KoebsOrdre"},      {uaTilbud, "Std_Tilbud"},          {uaFoelgeseddel, "Std_Foelgeseddel"},
                 {uaPlukseddel, "Std_Plukseddel"}};
    for (const auto& a : arter)
        reg.writeString("Start", QString::fromLatin1(a.noegle), QStringLiteral("Indstilling %1").arg(a.noegle));
    RegnskabsEgenskaber e;
    for (qsizetype i = 0; i < StdDesignNoegler().size(); ++i)
        e.StdDesign[size_t(i)] = QStringLiteral("Saet %1").arg(StdDesignNoegler()[i].toLower());
    for (const auto& a : arter) {
        SCOPED_TRACE(a.noegle);
        EXPECT_EQ(HentFormulardesign(a.art, reg, nullptr), QStringLiteral("Indstilling %1").arg(a.noegle));
        e.OverrideDesign = false;
        EXPECT_EQ(HentFormulardesign(a.art, reg, &e), QStringLiteral("Indstilling %1").arg(a.noegle));
        e.OverrideDesign = true;
        EXPECT_EQ(HentFormulardesign(a.art, reg, &e), QStringLiteral("Saet %1").arg(QString::fromLatin1(a.noegle).toLower()));
    }
    // The statement has its own setting beside the print kinds'.
    EXPECT_EQ(HentFormulardesign(uaKontoudtog, reg, nullptr), QString());
    e.OverrideDesign = false;
    EXPECT_EQ(KontoudtogDesign(reg, &e), StandardDesignNavn(12));
    reg.writeString("Start", "Std_Kontoudtog", "Mit kontoudtog");
    EXPECT_EQ(KontoudtogDesign(reg, &e), QStringLiteral("Mit kontoudtog"));
    e.OverrideDesign = true;
    EXPECT_EQ(KontoudtogDesign(reg, &e), QStringLiteral("Saet std_kontoudtog"));
}

} // namespace kvist
