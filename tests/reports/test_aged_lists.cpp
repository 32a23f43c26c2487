// The aged debtor and creditor lists (each document in the column its due date gives, credit
// notes, foreign currency, accumulated columns, the cards' order) and the balance list of a choice
// of cards at a date.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_record.h"
#include "reports/aged_lists.h"

using namespace kvist;

namespace {

TFakturaRec alBilag(quint32 konto, double forfald, qint64 saldo, quint8 type = 0, const char* valuta = "DKK",
                    double kurs = 100, qint32 nr = 1) {
    TFakturaRec r;
    r.Fakturanr = nr;
    r.Konto = konto;
    r.Forfald = forfald;
    r.Saldo = saldo;
    r.Type = type;
    r.Valuta = QString::fromLatin1(valuta);
    r.Kurs = kurs;
    return r;
}

// Takes the day first, as the dates are written in the reports, and turns the order round for
// EncodeDate.
double alDato(int d, int m, int aar = 2025) {
    return EncodeDate(aar, m, d);
}

// One document and the column, 0 to 3, that it belongs in before any accumulation.
struct TAlderTilfaelde {
    int art;
    double dato;
    double forfald;
    int kolonne;
};

} // namespace

// Debtors at 31-03 with 30 days count from 30-01 (two intervals back), creditors from the date.
TEST(AldersfordelingTest, EachDocumentFallsInTheColumnItsDueDateGives) {
    // Field 19 is the card's debtor account and field 20 its creditor account, so the one card
    // serves both kinds of list.
    const QStringList kort = {test::Kortpost({{0, "1"}, {1, "Alfa"}, {19, "100"}, {20, "200"}})};
    // The cases sit on both sides of the column limits. For debtors at 31-03 the limits are 30-01,
    // 01-03 and 31-03, each included in its column: 30-01 gives column 0, 31-01 column 1, 02-03
    // column 2 and 01-04 column 3. For creditors at 01-04 they are 01-04, 01-05 and 31-05, and
    // what fell due earlier also lands in column 0.
    const TAlderTilfaelde tilfaelde[] = {
        {ArtDebitorAlder, alDato(31, 3), alDato(30, 1), 0}, {ArtDebitorAlder, alDato(31, 3), alDato(31, 1), 1},
        {ArtDebitorAlder, alDato(31, 3), alDato(1, 3), 1},  {ArtDebitorAlder, alDato(31, 3), alDato(2, 3), 2},
        {ArtDebitorAlder, alDato(31, 3), alDato(15, 3), 2}, {ArtDebitorAlder, alDato(31, 3), alDato(31, 3), 2},
        {ArtDebitorAlder, alDato(31, 3), alDato(1, 4), 3},  {ArtDebitorAlder, alDato(31, 3), alDato(10, 4), 3},
        {ArtKreditorAlder, alDato(1, 4), alDato(1, 4), 0},  {ArtKreditorAlder, alDato(1, 4), alDato(2, 4), 1},
        {ArtKreditorAlder, alDato(1, 4), alDato(1, 5), 1},  {ArtKreditorAlder, alDato(1, 4), alDato(31, 5), 2},
        {ArtKreditorAlder, alDato(1, 4), alDato(1, 6), 3},  {ArtKreditorAlder, alDato(1, 4), alDato(1, 3), 0},
    };
    for (const TAlderTilfaelde& t : tilfaelde) {
        for (const bool akkumuleret : {false, true}) {
            SCOPED_TRACE(QStringLiteral("art %1, forfald %2, akkumuleret %3")
                             .arg(t.art)
                             .arg(DateToStr(t.forfald))
                             .arg(akkumuleret)
                             .toStdString());
            // The document goes on the account the card has for the list in question; on the other
            // account it would not be matched to Alfa.
            const TFakturaListe bilag = {alBilag(t.art == ArtDebitorAlder ? 100 : 200, t.forfald, 10000)};
            TAldersKilde kilde;
            kilde.Bilag = &bilag;
            kilde.KortListe = &kort;
            kilde.Basisvaluta = QStringLiteral("DKK");
            TRapportValg valg;
            valg.Dato = t.dato;
            valg.Interval = 30;
            valg.Akkumuleret = akkumuleret;
            // One list is handed over both as lines and as headings. With the third argument true
            // the builder gives comma text, the captions first, then the rows, then the totals.
            QStringList liste;
            (t.art == ArtDebitorAlder ? DebitorAlderBygger(kilde) : KreditorAlderBygger(kilde))(liste, liste, true,
                                                                                               valg);
            // Captions, Alfa and the totals. The check stops the test here, because the lines are
            // indexed below.
            ASSERT_EQ(liste.size(), 3);
            QStringList forventet = {QStringLiteral("Alfa"), QStringLiteral("1")};
            for (int k = 0; k < 4; ++k) {
                // The condition reads as (akkumuleret && k < 3) ? ... : .... Only the first three
                // columns accumulate; the last keeps its own amount. A document in column 1 thus
                // shows 0,00, 100,00, 100,00 and 0,00 when accumulated, and one in column 3 shows
                // up there alone.
                const bool med = akkumuleret && k < 3 ? k >= t.kolonne : k == t.kolonne;
                forventet << (med ? QStringLiteral("100,00") : QStringLiteral("0,00"));
            }
            // The total counts the document once, however many accumulated columns repeat it.
            forventet << QStringLiteral("100,00");
            EXPECT_EQ(LeesKommatekst(liste[1]), forventet);
            EXPECT_EQ(LeesKommatekst(liste[2]).mid(0, 2), (QStringList{QString(), QStringLiteral("I alt")}));
            EXPECT_EQ(LeesKommatekst(liste[2]).mid(2), forventet.mid(2));
        }
    }
}

TEST(AldersfordelingTest, TheCaptionsNameTheColumnsDates) {
    // No documents are needed, as only the caption line is looked at.
    const TFakturaListe bilag;
    TAldersKilde kilde;
    kilde.Bilag = &bilag;
    TRapportValg valg;
    valg.Dato = alDato(31, 3);
    valg.Interval = 30;
    QStringList liste;
    OpbygDebitorAlder(liste, liste, true, kilde, valg);
    // Debtors start two intervals before the date: 31-03 less 60 days is 30-01. The fourth caption
    // is one interval after the date, 30-04, although that column takes everything later as well.
    EXPECT_EQ(LeesKommatekst(liste.value(0)),
              (QStringList{"Navn", "Nr.", "30-01-2025", "01-03-2025", "31-03-2025", "30-04-2025", "I alt"}));
    valg.Dato = alDato(1, 4);
    // Emptied so that value(0) below is the caption line of the creditors and not the one left by
    // the debtors.
    liste.clear();
    OpbygKreditorAlder(liste, liste, true, kilde, valg);
    // Creditors start at the date itself and go forward 30 days at a time, ending at 30-06.
    EXPECT_EQ(LeesKommatekst(liste.value(0)),
              (QStringList{"Navn", "Nr.", "01-04-2025", "01-05-2025", "31-05-2025", "30-06-2025", "I alt"}));
}

// A credit note lowers its customer, a foreign document counts at its rate, documents without a
// number or an open amount are passed over, and accumulated columns add up while the total stays.
TEST(AldersfordelingTest, CreditNotesCurrencyAndAccumulatedColumns) {
    const QStringList kort = {test::Kortpost({{0, "7"}, {1, "Alfa"}, {19, "100"}})};
    // This is the limit of the first column. With an interval of 10 the next limits are t + 10 and
    // t + 20, so a document due at t + 20 still belongs in Interval[2].
    const double t = alDato(1, 1);
    const TFakturaListe bilag = {
        alBilag(100, t + 20, 10000, 0, "EUR", 745.5),  // 745,50 in interval 1
        alBilag(100, t + 20, 5000, 1),                  // credit note: -50,00
        alBilag(100, t + 20, 99999, 0, "DKK", 100, 0),  // not posted
        alBilag(100, t + 20, 0),                        // settled
        alBilag(100, t + 20, 700, 0, "", 0),            // no currency and no rate: the base currency
    };
    // The first element holds the sums of the whole list, and the customers follow from the second
    // on. Five documents on one account therefore give two elements.
    std::vector<TAldersPost> p = Aldersfordeling(bilag, kort, QStringLiteral("DKK"), false, 10, t);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].Nr, 100u);
    EXPECT_EQ(p[1].Kortnr, 7u);
    // Two of the five documents leave no trace. The other three give 74550 - 5000 + 700 = 70250.
    // The 700 has rate 0 and must be taken as it stands, since multiplying by the rate would make
    // it nothing.
    EXPECT_EQ(p[1].Interval[2], 74550 - 5000 + 700);
    EXPECT_EQ(p[1].Total, 74550 - 5000 + 700);
    EXPECT_EQ(p[0].Total, 74550 - 5000 + 700);

    // One document for each column: 10000, 20000, 30000 and 5000. Accumulated, the first three
    // become 10000, 30000 and 60000, while the last stays 5000 and the total is the plain sum,
    // 65000.
    const TFakturaListe fire = {alBilag(100, t, 10000), alBilag(100, t + 5, 20000), alBilag(100, t + 15, 30000),
                                alBilag(100, t + 25, 5000)};
    p = Aldersfordeling(fire, kort, QStringLiteral("DKK"), true, 10, t);
    // There is only one customer, so the sums in p[0] and the customer in p[1] must agree.
    for (const TAldersPost& post : {p[0], p[1]}) {
        EXPECT_EQ(post.Interval[0], 10000);
        EXPECT_EQ(post.Interval[1], 30000);
        EXPECT_EQ(post.Interval[2], 60000);
        EXPECT_EQ(post.Interval[3], 5000);
        EXPECT_EQ(post.Total, 65000);
    }
}

// The printout: customers in the cards' order, a number without a card named as such after them,
// the totals under a rule; widths from the defaults (name 24, number 10, five amounts of 12).
TEST(AldersfordelingTest, PrintedListFollowsTheCardsAndNamesUnknownNumbers) {
    // The accounts run against the order of the cards, Alfa having 300 and Beta 100. Sorting by
    // account number would put Beta first and be caught.
    const QStringList kort = {test::Kortpost({{0, "1"}, {1, "Alfa"}, {19, "300"}}),
                              test::Kortpost({{0, "2"}, {1, "Beta"}, {19, "100"}})};
    const double dato = alDato(31, 3);
    // Account 555 is on no card, and the document for 300 falls due the day after the date, which
    // puts it in the last column.
    const TFakturaListe bilag = {alBilag(100, dato, 10000), alBilag(555, dato, 2500), alBilag(300, dato + 1, 123456)};
    TAldersKilde kilde;
    kilde.Bilag = &bilag;
    kilde.KortListe = &kort;
    kilde.Basisvaluta = QStringLiteral("DKK");
    kilde.Regnskabsnavn = QStringLiteral("Firma");
    kilde.Nu = dato;
    TRapportValg valg;
    valg.Dato = dato;
    valg.Interval = 30;
    QStringList linjer, hoved;
    OpbygDebitorAlder(linjer, hoved, false, kilde, valg);

    // Builds a line as it should be printed, with two blanks between columns: 24 + 2 + 10 + 5 * (2
    // + 12) = 106 characters, the length of the rules as well.
    auto r = [](const QString& navn, const QString& nr, QStringList beloeb) {
        QString s = navn.leftJustified(24) + QStringLiteral("  ") + nr.rightJustified(10);
        for (const QString& b : beloeb)
            s += QStringLiteral("  ") + b.rightJustified(12);
        return s;
    };
    const QString streg(106, QChar(0x2014));
    ASSERT_EQ(hoved.size(), 8);
    EXPECT_EQ(hoved[0], streg);
    EXPECT_EQ(hoved[2].trimmed(), QStringLiteral("DEBITORLISTE, ALDERSFORDELT"));
    EXPECT_EQ(hoved[4].trimmed(), QStringLiteral("Forfaldne beløb pr. dato på bilag"));
    EXPECT_EQ(hoved[6].size(), 106);
    EXPECT_TRUE(hoved[6].contains(QStringLiteral("   30-01-2025   ")));
    // The printout names the last column "Senere", where the comma text gives a date.
    EXPECT_TRUE(hoved[6].contains(QStringLiteral("   Senere   ")));
    EXPECT_EQ(hoved[7], QString(106, QChar(0x2026)));
    const QStringList forventet = {
        r("Alfa", "1", {"0,00", "0,00", "0,00", "1.234,56", "1.234,56"}),
        r("Beta", "2", {"0,00", "0,00", "100,00", "0,00", "100,00"}),
        // The unknown number's name is cut to its column with a full stop.
        r("[Ikke fundet. Kontonr.:.", "0", {"0,00", "0,00", "25,00", "0,00", "25,00"}),
        streg,
        QString(10, u' ') + QStringLiteral("  ") + QStringLiteral("I alt").leftJustified(24) +
            QStringLiteral("  ") + QStringLiteral("0,00").rightJustified(12) + QStringLiteral("  ") +
            QStringLiteral("0,00").rightJustified(12) + QStringLiteral("  ") +
            QStringLiteral("125,00").rightJustified(12) + QStringLiteral("  ") +
            QStringLiteral("1.234,56").rightJustified(12) + QStringLiteral("  ") +
            QStringLiteral("1.359,56").rightJustified(12)};
    EXPECT_EQ(linjer, forventet);
    QStringList liste;
    OpbygDebitorAlder(liste, liste, true, kilde, valg);
    EXPECT_EQ(LeesKommatekst(liste.value(3)).value(0), QStringLiteral("[Ikke fundet. Kontonr.: 555]"));

    // With "Akkumuleret" the subtitle says so.
    valg.Akkumuleret = true;
    // Both lists are emptied so that hoved[4] comes from this run and not from the one without
    // accumulation.
    hoved.clear();
    linjer.clear();
    OpbygDebitorAlder(linjer, hoved, false, kilde, valg);
    EXPECT_EQ(hoved[4].trimmed(), QStringLiteral("Forfaldne beløb pr. dato på bilag, akkumuleret"));
}

// A card's name with quotes is printed and written as typed, in the aged lists and the balance list.
TEST(AldersfordelingTest, NamesWithQuotesComeOutAsTyped) {
    // Account 100 stands in both the debtor and the creditor field, so the same document appears
    // in both lists.
    const QStringList kort = {test::Kortpost({{0, "1"}, {1, "Kunde \"Nord\""}, {19, "100"}, {20, "100"}})};
    const double dato = alDato(31, 3);
    const TFakturaListe bilag = {alBilag(100, dato, 10000)};
    TAldersKilde kilde;
    kilde.Bilag = &bilag;
    kilde.KortListe = &kort;
    kilde.Basisvaluta = QStringLiteral("DKK");
    kilde.Nu = dato;
    TRapportValg valg;
    valg.Dato = dato;
    valg.Interval = 30;
    for (const bool kreditor : {false, true}) {
        QStringList linjer, hoved, liste;
        if (kreditor) {
            OpbygKreditorAlder(linjer, hoved, false, kilde, valg);
            OpbygKreditorAlder(liste, liste, true, kilde, valg);
        } else {
            OpbygDebitorAlder(linjer, hoved, false, kilde, valg);
            OpbygDebitorAlder(liste, liste, true, kilde, valg);
        }
        ASSERT_FALSE(linjer.isEmpty());
        // The two blanks belong to the padding of the name column. They show that the name ends
        // with its own quote and that no quotes are doubled in print.
        EXPECT_TRUE(linjer[0].startsWith(QStringLiteral("Kunde \"Nord\"  "))) << qPrintable(linjer[0]);
        // In comma text the quotes have to be escaped, so the field is read back with
        // LeesKommatekst and not compared with the raw line.
        EXPECT_EQ(LeesKommatekst(liste.value(1)).value(0), QStringLiteral("Kunde \"Nord\""))
            << qPrintable(liste.join(u'\n'));
    }
    QStringList saldo;
    // The balance in field 23 is not zero, so the card is listed whatever the choice about empty
    // balances.
    OpbygSaldoliste(saldo, saldo, true, TSaldolisteKilde{}, {test::Kortpost({{0, "1"}, {1, "Kunde \"Nord\""}, {23, "5,00"}})},
                    TRapportValg{});
    EXPECT_EQ(LeesKommatekst(saldo.value(1)).value(0), QStringLiteral("Kunde \"Nord\""));
}

// ---- The balance list ------------------------------------------------------------------------

namespace {

// Account numbers are unsigned in the documents but signed in a posting, hence the cast.
TPostering alPost(quint32 konto, qint64 beloeb, double dato) {
    TPostering p;
    p.Dato = dato;
    p.Konto = static_cast<qint32>(konto);
    p.Beloeb = beloeb;
    return p;
}

} // namespace

TEST(SaldolisteTest, TheCardsBalancesAtTheDateAreListed) {
    QTemporaryDir dir;
    const QString mappe = dir.path() + QLatin1Char('/');
    const double dato = alDato(30, 6);
    // Account 100 has 1.500,00 and -250,00 up to the date, the latter on the very day, which
    // counts. The 999,00 of the day after must be left out. Account 200 ends at -12,00.
    TilfoejDebKredPosteringer(mappe, {alPost(100, 150000, dato - 10), alPost(100, -25000, dato),
                                      alPost(100, 99900, dato + 1), alPost(200, -1200, dato - 3)});
    TSaldolisteKilde kilde;
    kilde.Mappe = mappe;
    // Alfa has only a debtor account and Beta only a creditor account, with sales of 10,00 and
    // purchases of 3,00 already on the cards. Gamma's account 300 has no postings.
    kilde.Kort = {test::Kortpost({{0, "1"}, {1, "Alfa"}, {2, "Vej 1"}, {3, "8000"}, {19, "100"}, {21, "1"},
                                  {25, "10,00"}}),
                  test::Kortpost({{0, "2"}, {1, "Beta"}, {20, "200"}, {22, "1"}, {26, "3,00"}}),
                  test::Kortpost({{0, "3"}, {1, "Gamma"}, {19, "300"}, {21, "1"}})};
    // More cards than the three listed, so the heading names the choice of cards and not the whole
    // file.
    kilde.AntalKortIAlt = 5;
    kilde.Listetitel = QStringLiteral("Debitorer");
    kilde.AntalMarkerede = 3;
    kilde.Nu = dato;
    TRapportValg valg;
    valg.Dato = dato;
    valg.VisTomme = false;
    // The same builder makes the printout and the comma text, so both have to give the balances at
    // the date.
    const RapportByggerFn bygger = SaldolisteBygger(kilde);
    QStringList linjer, hoved;
    bygger(linjer, hoved, false, valg);
    QStringList liste;
    bygger(liste, liste, true, valg);

    // The balances equal what the card recount gives at the date.
    QStringList forventetKort = kilde.Kort;
    // The recount writes into the list it is given. It works on a copy, which leaves the cards in
    // kilde as the builder got them.
    ASSERT_TRUE(BeregnKortSaldi(mappe, forventetKort, dato));
    // 1.500,00 - 250,00 = 1.250,00. Fixed figures are checked here, so that the comparison below
    // does not rest on the recount alone.
    EXPECT_EQ(KortFelter(forventetKort[0])[KfDebSaldo], QStringLiteral("1.250,00"));
    EXPECT_EQ(KortFelter(forventetKort[2])[KfDebSaldo], QStringLiteral("0,00"));
    ASSERT_EQ(liste.size(), 4) << liste.join(u'\n').toStdString(); // Gamma has no balance: left out
    EXPECT_EQ(LeesKommatekst(liste[0]), (QStringList{"Navn", "Nr.", "Debitorsaldo", "Kreditorsaldo", "Salg", "Køb",
                                                     "Adresse", "Postnr."}));
    // The first two rows must match the recounted cards field by field; liste[0] holds the
    // captions, hence i + 1.
    for (int i : {0, 1}) {
        const QStringList f = KortFelter(forventetKort[i]);
        EXPECT_EQ(LeesKommatekst(liste[i + 1]), (QStringList{f[KfNavn], f[KfNr], f[KfDebSaldo], f[KfKredSaldo],
                                                             f[KfSalg], f[KfKoeb], f[KfAdresse], f[KfPostnr]}));
    }
    // Each column is summed by itself: a debtor balance and a creditor balance are not set off
    // against each other. Address and postal code have no total, so the row ends after six fields.
    EXPECT_EQ(LeesKommatekst(liste[3]), (QStringList{"", "I alt", "1.250,00", "-12,00", "10,00", "3,00"}));

    // Printed: name, number, the two balances (sales, purchases, address and postal code have width 0).
    EXPECT_EQ(hoved[4].left(32), QStringLiteral("Debitorer (3 markerede)").leftJustified(32));
    // The choice of cards and the date share one heading line, the former at its left end and the
    // latter at its right.
    EXPECT_TRUE(hoved[4].endsWith(QStringLiteral("Saldo pr. 30-06-2025")));
    // Alfa has no creditor account, so that column is left blank and not filled with 0,00. The
    // last eight blanks are the separators, two each, of the four columns with width 0.
    EXPECT_EQ(linjer[0], QStringLiteral("Alfa").leftJustified(48) + QStringLiteral("  ") +
                             QStringLiteral("1").rightJustified(8) + QStringLiteral("  ") +
                             QStringLiteral("1.250,00").rightJustified(12) + QStringLiteral("  ") +
                             QString(13, u' ') + QStringLiteral("        "));
    EXPECT_EQ(linjer.size(), 4);
    EXPECT_EQ(linjer[3].left(58), QString(48, u' ') + QStringLiteral("  I alt   "));
}

TEST(SaldolisteTest, EmptyBalancesAreLeftOutUnlessAskedFor) {
    TSaldolisteKilde kilde;
    // "Nul" has a balance of 0,00 and "Tom" has no figure at all; both count as empty. A negative
    // balance does not, so "Kredit" is listed either way.
    const QStringList kort = {test::Kortpost({{0, "1"}, {1, "Nul"}, {23, "0,00"}}),
                              test::Kortpost({{0, "2"}, {1, "Kredit"}, {24, "-12,00"}}),
                              test::Kortpost({{0, "3"}, {1, "Tom"}})};
    for (const bool visTomme : {false, true}) {
        TRapportValg valg;
        valg.VisTomme = visTomme;
        QStringList liste;
        OpbygSaldoliste(liste, liste, true, kilde, kort, valg);
        QStringList navne;
        // Passes over the captions and the totals. Writing i + 1 < size also keeps the loop from
        // running on an empty list.
        for (qsizetype i = 1; i + 1 < liste.size(); ++i)
            navne << LeesKommatekst(liste[i]).value(0);
        EXPECT_EQ(navne, visTomme ? QStringList({"Nul", "Kredit", "Tom"}) : QStringList({"Kredit"}));
    }
}

TEST(SaldolisteTest, TheChoiceOfCardsIsNamed) {
    // With as many cards chosen as there are, the title is not used. A single marked card is not
    // mentioned either; only from two does the text say "markerede".
    EXPECT_EQ(Kortvalgstekst(4, 4, QStringLiteral("Debitorer"), 0), QStringLiteral("Hele kartoteket (4)"));
    EXPECT_EQ(Kortvalgstekst(2, 4, QStringLiteral("Debitorer"), 1), QStringLiteral("Debitorer (2)"));
    EXPECT_EQ(Kortvalgstekst(2, 4, QStringLiteral("Debitorer"), 2), QStringLiteral("Debitorer (2 markerede)"));
}
