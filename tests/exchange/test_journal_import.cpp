// Journal lines from a source: the columns as mapped, amounts, the sign handling, dates, VAT codes,
// the reconciliation account, the voucher number, and where the lines go in the journal.
#include <gtest/gtest.h>
#include <limits>

#include "common/fixture.h"
#include "exchange/journal_import.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "ledger/journal.h"
#include "ledger/kladde_fixture.h"

namespace kvist {
namespace {

// Fixture for the journal import tests. It gives the journal a tiny chart with two accounts and
// one reconciliation account, so that the codes and names a test expects come from the lookups set
// here. The helpers build a source and a column mapping; byg runs only the step that makes rows,
// while tests of where lines land call ImporterKladdelinjer on the journal itself.
class JournalImportTest : public test::KladdeIMappeTest {
protected:
    // GoogleTest calls only this override, so the base set-up has to be called by hand. Each test
    // then starts with an emptied journal in the debit/credit layout.
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        // Three answers are told apart: account 1000 has the code U25, account 2000 exists but has
        // no code, and every other number returns false with kode left as it was.
        kladde.Opslag.KontoMomskode = [](int konto, QString& kode) {
            if (konto == 1000) kode = QStringLiteral("U25");
            else if (konto == 2000) kode.clear();
            else return false;
            return true;
        };
        // The two lookups mirror each other for the single account 58000, "Bank". An unknown
        // number gives an empty name and an unknown name gives 0.
        kladde.Opslag.AfstemningskontoNavn = [](int nr) { return nr == 58000 ? QStringLiteral("Bank") : QString(); };
        kladde.Opslag.AfstemningskontoNummer = [](const QString& navn) { return navn == QStringLiteral("Bank") ? 58000 : 0; };
        kladde.OpsaetKladdeKolonner(optDebetKredit);
        kladde.ToemKladde();
    }

    // A source of lines given as their fields.
    static TImportKilde kilde(const std::vector<QStringList>& linjer) {
        TImportKilde k;
        k.Fil = QStringLiteral("/tmp/kilde.csv");
        for (size_t i = 0; i < linjer.size(); ++i) {
            k.Linjer.push_back(linjer[i]);
            // Line numbers count from 1, so the third list given to kilde is the "linje 3" that an
            // error message names.
            k.Linjenumre.push_back(int(i) + 1);
        }
        return k;
    }

    // The mapping: journal column -> source field.
    TKladdeImportValg valg(std::initializer_list<std::pair<int, int>> kort) {
        // Field numbers are stored as text and count from 1: {k.Debet, 2} makes the debit column
        // read the second field of each line. Columns not listed keep the default of
        // TKladdeImportValg.
        TKladdeImportValg v;
        for (auto [kol, felt] : kort)
            v.Kolonner[size_t(kol)] = QString::number(felt);
        return v;
    }

    // Builds the rows without putting them in the journal; each row is indexed by journal column.
    // The voucher number holder is new for each call, so nothing carries over between calls. The
    // check is an EXPECT because GoogleTest's ASSERT macros can't be used in a function that
    // returns a value. A test that expects an error must call ByggKladderaekker directly.
    std::vector<QStringList> byg(const TImportKilde& k, const TKladdeImportValg& v) {
        std::vector<QStringList> r;
        TImportBilagsnr nr;
        EXPECT_EQ(ByggKladderaekker(kladde, k, v, nr, -1, r), QString());
        return r;
    }
};

// One source amount is run through each pairing of layout and sign handling. With
// BeloebMinusTilDebet and both columns mapped, "-200" becomes 200,00 in debit and "150" becomes
// 150,00 in credit. BeloebMinusTilKredit swaps the two sides, BeloebSkiftFortegn turns the sign,
// and BeloebIngen keeps it.
TEST_F(JournalImportTest, SignHandlingByLayoutAsATable) {
    struct Tilfaelde {
        int mode;
        int haandtering;
        bool kreditTilknyttet; // the same source field also mapped to the credit column
        QString kilde;
        QString debet, kredit;
    };
    // In the third row the credit column is not mapped, so the positive 150 has no column to go to
    // and both cells stay empty. The optDrift rows map credit as well, yet the amount is expected
    // in debit alone.
    const std::vector<Tilfaelde> tilfaelde{
        {optDebetKredit, BeloebMinusTilDebet, true, QStringLiteral("-200"), QStringLiteral("200,00"), QString()},
        {optDebetKredit, BeloebMinusTilDebet, true, QStringLiteral("150"), QString(), QStringLiteral("150,00")},
        {optDebetKredit, BeloebMinusTilDebet, false, QStringLiteral("150"), QString(), QString()},
        {optDebetKredit, BeloebMinusTilDebet, false, QStringLiteral("-1.234,5"), QStringLiteral("1.234,50"), QString()},
        {optDebetKredit, BeloebMinusTilKredit, true, QStringLiteral("-200"), QString(), QStringLiteral("200,00")},
        {optDebetKredit, BeloebMinusTilKredit, true, QStringLiteral("150"), QStringLiteral("150,00"), QString()},
        {optDebetKredit, BeloebIngen, false, QStringLiteral("-75"), QStringLiteral("-75,00"), QString()},
        {optAfstem, BeloebSkiftFortegn, false, QStringLiteral("1.234,50"), QStringLiteral("-1.234,50"), QString()},
        {optDrift, BeloebSkiftFortegn, true, QStringLiteral("-10"), QStringLiteral("10,00"), QString()},
        {optDrift, BeloebIngen, true, QStringLiteral("12.50"), QStringLiteral("12,50"), QString()},
    };
    for (const Tilfaelde& t : tilfaelde) {
        kladde.OpsaetKladdeKolonner(t.mode);
        // The column positions are read again after every change of layout, so that the mapping
        // and the checks below use the columns of the layout under test.
        const KladdeKolonner k = kladde.Kol();
        TKladdeImportValg v = valg({{k.Debet, 1}});
        if (t.kreditTilknyttet) v.Kolonner[size_t(k.Kredit)] = QStringLiteral("1");
        v.Beloeb = t.haandtering;
        const auto r = byg(kilde({{t.kilde}}), v);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][k.Debet], t.debet) << t.mode << "/" << t.haandtering << " " << t.kilde.toStdString();
        EXPECT_EQ(r[0][k.Kredit], t.kredit) << t.mode << "/" << t.haandtering << " " << t.kilde.toStdString();
    }
}

TEST_F(JournalImportTest, ColumnsAsTheJournalWouldHaveThem) {
    const KladdeKolonner k = kladde.Kol();
    // 55 characters, longer than the 40 that TrimTekst leaves, so the same text shows both the cut
    // and, with the option off, the full length.
    const QString lang(55, u'x');
    const auto k1 = kilde({
        {QStringLiteral("44927"), lang, QStringLiteral("1000"), QStringLiteral("58000"), QStringLiteral("100")},
        {QStringLiteral("3112"), QStringLiteral("Kort"), QStringLiteral("2000"), QStringLiteral("Kasse"), QStringLiteral("5")},
        {QStringLiteral("31-12"), QStringLiteral("Tekst"), QStringLiteral("1000"), QStringLiteral("99"), QStringLiteral("5")},
    });
    // The VAT column is left out on purpose: only then is the code taken from the account, U25 for
    // 1000 and nothing for 2000.
    TKladdeImportValg v = valg({{KladdeKolDato, 1}, {KladdeKolTekst, 2}, {k.Konto, 3}, {k.Afstem, 4}, {k.Debet, 5}});
    v.TrimTekst = true;
    auto r = byg(k1, v);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][KladdeKolDato], DateToStr(44927));      // a day number
    EXPECT_EQ(r[1][KladdeKolDato], DateToStr(3112));       // also one: fewer than six digits
    EXPECT_EQ(r[2][KladdeKolDato], QStringLiteral("31-12-2024")); // completed as typed
    EXPECT_EQ(r[0][KladdeKolTekst], QString(40, u'x'));
    EXPECT_EQ(r[0][k.Moms], QStringLiteral("U25"));     // from the account, the VAT column not mapped
    EXPECT_EQ(r[1][k.Moms], QString());
    EXPECT_EQ(r[0][k.Afstem], QStringLiteral("Bank"));  // a number becomes its name
    EXPECT_EQ(r[1][k.Afstem], QStringLiteral("Kasse")); // a name stays
    EXPECT_EQ(r[2][k.Afstem], QString());               // a number that is none of them
    // A mapped VAT column keeps its source value, empty or not; a forced reconciliation account wins.
    v.Kolonner[size_t(k.Moms)] = QStringLiteral("6");
    // The forced account is given by number but lands in the cell as its name: the line says
    // "Kasse" and the row gets "Bank".
    v.Afstemningskonto = QStringLiteral("58000");
    v.TrimTekst = false;
    r = byg(kilde({{QString(), lang, QStringLiteral("1000"), QStringLiteral("Kasse"), QStringLiteral("1"), QString()}}), v);
    // Account 1000 would give U25, but the sixth field is mapped to VAT and empty, and the empty
    // value is kept.
    EXPECT_EQ(r[0][k.Moms], QString());
    EXPECT_EQ(r[0][k.Afstem], QStringLiteral("Bank"));
    EXPECT_EQ(r[0][KladdeKolTekst], lang);
}

// The last number used is 57. If the last row already holds a voucher number, 57 or 58, the import
// takes that one; if the cell is empty it takes the next, 57 + 1 = 58. Both imported lines share
// the number, since it is given once per import and not per line.
TEST_F(JournalImportTest, VoucherNumberOfTheImport) {
    struct Tilfaelde {
        QString sidsteRaekkesBilag;
        QString forventet;
    };
    for (const Tilfaelde& t : std::vector<Tilfaelde>{{QStringLiteral("57"), QStringLiteral("57")},
                                                    {QStringLiteral("58"), QStringLiteral("58")},
                                                    {QString(), QStringLiteral("58")}}) {
        kladde.ToemKladde();
        kladde.SaetSidsteBilagsnr(57);
        kladde.SaetCelle(KladdeKolBilag, 1, t.sidsteRaekkesBilag);
        TKladdeImportValg v = valg({{KladdeKolTekst, 1}});
        v.TilfoejBilagsnr = true;
        std::vector<QStringList> r;
        TImportBilagsnr nr;
        ASSERT_EQ(ByggKladderaekker(kladde, kilde({{QStringLiteral("a")}, {QStringLiteral("b")}}), v, nr, -1, r), QString());
        EXPECT_EQ(r[0][KladdeKolBilag], t.forventet);
        EXPECT_EQ(r[1][KladdeKolBilag], t.forventet);
    }
    // Both a new number and the voucher column from the source: refused at OK.
    TKladdeImportValg begge = valg({{KladdeKolBilag, 3}});
    // The 3 in the message below is the source field mapped to the voucher column, not the
    // position of that column in the journal.
    begge.TilfoejBilagsnr = true;
    EXPECT_EQ(TjekKladdeImportValg(begge),
              QStringLiteral("Du har angivet, at Kvistborg både skal tilføje bilagsnummer og importere bilagsnummer "
                             "fra kolonne 3.\rDu kan kun vælge en af delene."));
}

// A new voucher number from a series at its highest number: the number an empty last row holds is
// used again, but none past the highest is given. The import then stops whole with the message, the
// journal as it was.
TEST_F(JournalImportTest, AUsedUpSeriesGivesNoNumberAndImportsNothing) {
    // The message below gives this limit as 4.294.967.294. The test counts in qint64 so that it
    // can also set a last number beyond it.
    constexpr qint64 stoerste = TKladde::StoersteBilagsnr;
    struct Tilfaelde {
        const char* navn;
        qint64 sidste;
        QString sidsteRaekkesBilag;
        QString forventet; // the lines' number; empty: the import stops
    };
    // The first case goes from highest - 1 to the highest, which is still allowed. The second
    // takes the row's own number and needs no new one. The last two would need a number above the
    // limit, so they expect an empty result, meaning a stop.
    const Tilfaelde tilfaelde[] = {
        {"the highest number is still free", stoerste - 1, {}, QString::number(stoerste)},
        {"the empty last row holds the highest", stoerste, QString::number(stoerste), QString::number(stoerste)},
        {"used up", stoerste, {}, {}},
        {"past the highest from a typed number", 99999999999LL, {}, {}},
    };
    const QString brugtOp = QStringLiteral(
        "Bilagsnummerserie 1 er brugt op: det største bilagsnummer er 4.294.967.294, så linjerne kan ikke få et nyt "
        "bilagsnummer. Vælg en anden serie under \"Bilagsnummerserier\", eller fjern markeringen i \"Tilføj "
        "bilagsnummer\".");
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        kladde.ToemKladde();
        kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Før"));
        kladde.SaetCelle(KladdeKolBilag, 1, t.sidsteRaekkesBilag);
        kladde.GenopbygLinjeSummer();
        kladde.SaetSidsteBilagsnr(t.sidste);
        // Cleared last, after all the preparation, so that a raised flag further down can only
        // come from the import.
        kladde.SaetAendret(false);
        TKladdeImportValg v = valg({{KladdeKolTekst, 1}});
        v.TilfoejBilagsnr = true;
        TImportBilagsnr nr;
        const QString fejl = ImporterKladdelinjer(kladde, kilde({{QStringLiteral("a")}, {QStringLiteral("b")}}), v, nr);
        if (t.forventet.isEmpty()) {
            EXPECT_EQ(fejl, brugtOp);
            // A refused import must leave the caller's number holder empty too, not just the
            // journal.
            EXPECT_EQ(nr.Nr, QString());
            EXPECT_EQ(kladde.AntalLinjer(), 1);
            EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("Før"));
            EXPECT_EQ(kladde.HentSidsteBilagsnr(), t.sidste);
            EXPECT_FALSE(kladde.Aendret());
        } else {
            ASSERT_EQ(fejl, QString());
            ASSERT_EQ(kladde.AntalLinjer(), 3);
            // The imported lines stand in rows 1 and 2: the row with the text "Før" has no amount,
            // so it counts as empty and moves down to row 3.
            EXPECT_EQ(kladde.Celle(KladdeKolBilag, 1), t.forventet);
            EXPECT_EQ(kladde.Celle(KladdeKolBilag, 2), t.forventet);
            // The series moves up to the number given: from highest - 1 to the highest in the
            // first case, and unchanged in the second, where the number was used again.
            EXPECT_EQ(kladde.HentSidsteBilagsnr(), t.forventet.toLongLong());
        }
    }
}

TEST_F(JournalImportTest, LinesGoBeforeALastEmptyRowWhichKeepsWhatWasTyped) {
    const KladdeKolonner k = kladde.Kol();
    kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Første"));
    kladde.SaetCelle(k.Debet, 1, QStringLiteral("10,00"));
    kladde.SaetCelle(k.Konto, 1, QStringLiteral("2000"));
    // The new row 2 gets a date and a text but no amount, so it still counts as empty for the
    // import.
    const int tom = kladde.TilfoejTomLinje();
    kladde.SaetCelle(KladdeKolDato, tom, QStringLiteral("15-03-2024"));
    kladde.SaetCelle(KladdeKolTekst, tom, QStringLiteral("Påbegyndt"));
    // Cells were set directly, so the row digests are rebuilt here; the comparison after the
    // import then starts from digests that match their rows.
    kladde.GenopbygLinjeSummer();
    TImportBilagsnr nr;
    const TKladdeImportValg v = valg({{KladdeKolBilag, 1}, {KladdeKolTekst, 2}, {k.Konto, 3}, {k.Debet, 4}});
    ASSERT_EQ(ImporterKladdelinjer(kladde,
                                   kilde({{QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("1000"), QStringLiteral("1")},
                                          {QStringLiteral("8"), QStringLiteral("B"), QStringLiteral("1000"), QStringLiteral("2")},
                                          {QStringLiteral("9"), QStringLiteral("C"), QStringLiteral("1000"), QStringLiteral("3")}}),
                                   v, nr),
              QString());
    // One row from before, three imported and the started row make five.
    ASSERT_EQ(kladde.AntalLinjer(), 5);
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("Første"));
    // Row r holds source line r - 1: row 3 has the number 3, the text "B" ('A' + 1) and the amount
    // 2,00.
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(kladde.Celle(KladdeKolNr, r), QString::number(r));
        EXPECT_EQ(kladde.Celle(KladdeKolTekst, r), QString(QChar(u'A' + (r - 2))));
        EXPECT_EQ(kladde.Celle(k.Debet, r), QStringLiteral("%1,00").arg(r - 1));
    }
    // The started row moved from 2 to 5 and was numbered anew, while its date and text came along.
    EXPECT_EQ(kladde.Celle(KladdeKolNr, 5), QStringLiteral("5"));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 5), QStringLiteral("Påbegyndt"));
    EXPECT_EQ(kladde.Celle(KladdeKolDato, 5), QStringLiteral("15-03-2024"));
    // The digests follow the rows, and the last voucher number the last line's.
    ASSERT_EQ(kladde.KladdeLinjeSummer.size(), 5u);
    // Rows count from 1 and the digest vector from 0, hence r - 1. A digest left at its old place
    // would no longer match its row.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(kladde.KladdeLinjeSummer[size_t(r - 1)], kladde.LinjeOpsummering(r)) << r;
    EXPECT_EQ(kladde.HentSidsteBilagsnr(), 9);
    EXPECT_TRUE(kladde.Aendret());
    // A journal whose last row has an amount gets the lines after it.
    ASSERT_EQ(ImporterKladdelinjer(kladde, kilde({{QStringLiteral("10"), QStringLiteral("D"), QStringLiteral("1000"), QStringLiteral("4")}}),
                                   v, nr),
              QString());
    // "D" took row 5 and pushed the started row to 6. With an amount that row is no longer empty,
    // so the next line, "E", goes after it as row 7.
    kladde.SaetCelle(k.Debet, 6, QStringLiteral("1,00"));
    ASSERT_EQ(ImporterKladdelinjer(kladde, kilde({{QStringLiteral("11"), QStringLiteral("E"), QStringLiteral("1000"), QStringLiteral("5")}}),
                                   v, nr),
              QString());
    EXPECT_EQ(kladde.AntalLinjer(), 7);
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 5), QStringLiteral("D"));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 6), QStringLiteral("Påbegyndt"));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 7), QStringLiteral("E"));
}

TEST_F(JournalImportTest, AnAmountThatIsNoAmountStopsTheWholeImport) {
    const KladdeKolonner k = kladde.Kol();
    kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Før"));
    const TKladdeImportValg v = valg({{KladdeKolTekst, 1}, {k.Debet, 2}});
    struct Tilfaelde {
        QString beloeb;
        QString besked;
    };
    // Two kinds of fault have their own wording: text that can't be read as an amount, where a
    // lone "-" belongs, and a number that is too large, here twenty nines.
    for (const Tilfaelde& t : std::vector<Tilfaelde>{
             {QStringLiteral("12 kr"), QStringLiteral("Filen /tmp/kilde.csv, linje 3: beløbet \"12 kr\" i kolonnen \"Debet\" er ikke et gyldigt beløb.")},
             {QStringLiteral("-"), QStringLiteral("Filen /tmp/kilde.csv, linje 3: beløbet \"-\" i kolonnen \"Debet\" er ikke et gyldigt beløb.")},
             {QStringLiteral("99999999999999999999"),
              QStringLiteral("Filen /tmp/kilde.csv, linje 3: beløbet \"99999999999999999999\" i kolonnen \"Debet\" er for stort.")}}) {
        TImportBilagsnr nr;
        const QString fejl = ImporterKladdelinjer(
            kladde, kilde({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QString()}, {QStringLiteral("c"), t.beloeb}}), v, nr);
        EXPECT_EQ(fejl, t.besked);
        EXPECT_EQ(kladde.AntalLinjer(), 1);
        EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("Før"));
        // SaetCelle above did not raise the flag, so it would be the failed import that did.
        EXPECT_FALSE(kladde.Aendret());
    }
}

// Amounts in the form banks write ("-1.234,56") and near it read exactly as every other amount is
// read: each cell as the general reading of the text gives it, and the limits and faults the same.
TEST_F(JournalImportTest, BankFormAmountsReadAsAnyAmount) {
    const KladdeKolonner k = kladde.Kol();
    const TKladdeImportValg v = valg({{k.Debet, 1}});
    for (const QString& beloeb :
         {QStringLiteral("1.234,56"), QStringLiteral("-1.234,56"), QStringLiteral("0,00"), QStringLiteral("-0,00"),
          QStringLiteral("007,10"), QStringLiteral("1234567,89"), QStringLiteral("12.34.5,60"), QStringLiteral(".5,00"),
          QStringLiteral("-.,99"), QStringLiteral("1.234.567.890.123,45"), QStringLiteral("9999999999999999,99"),
          QStringLiteral("99999999999999999,99"), QStringLiteral("1,234,56"), QStringLiteral("1.234,5."),
          QStringLiteral("12,3"), QStringLiteral("+1,00"), QStringLiteral("1 234,56")}) {
        SCOPED_TRACE(beloeb.toStdString());
        // TryParsePris serves as the yardstick: the table holds no expected values, so a change to
        // the general reading moves the expectation along with it.
        const std::optional<Pris> generel = TryParsePris(beloeb);
        std::vector<QStringList> r;
        TImportBilagsnr nr;
        const QString fejl = ByggKladderaekker(kladde, kilde({{beloeb}}), v, nr, -1, r);
        // An error is expected when the text is no amount or its value() lies beyond a hundredth
        // of the qint64 range on either side. The test for an empty optional must stand first,
        // since the other two read its value.
        if (!generel || generel->value() > std::numeric_limits<qint64>::max() / 100 ||
            generel->value() < -(std::numeric_limits<qint64>::max() / 100)) {
            // Only the presence of a message is checked here; the wording is covered by the test
            // above. No row is compared for such an amount.
            EXPECT_FALSE(fejl.isEmpty());
            continue;
        }
        ASSERT_EQ(fejl, QString());
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][k.Debet], FormatAmount4(*generel));
    }
}

} // namespace
} // namespace kvist
