/*
 * Checks the invoice record's byte layout, the lists that hold copies of records and design
 * elements, and the routines that compare lines and records for sorting. The comparison tests
 * build comma-text lines with linje, choose a column and direction, and look at the sign or the
 * exact -1, 0 or 1 that comes back. Several run the same case in both directions, so that
 * descending order has to be the exact negation of ascending. One test changes the shared globals
 * and puts them back before it ends. The last test marks grid rows from the line numbers in an
 * error text.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/faktura_rec.h"
#include "foundation/comma_text.h"
#include "foundation/grid_cells.h"
#include "foundation/record_lists.h"
#include "foundation/tables.h"

using namespace kvist;

namespace {

// A comma-text line with the given fields at their positions, the others empty.
QString linje(std::initializer_list<std::pair<int, QString>> felter) {
    // The list grows to nr + 1 fields before the write, so gaps become empty fields and the line
    // ends at the highest position given: positions 0 and 8 give nine fields. Positions may come
    // in any order but must not be negative.
    QStringList f;
    for (const auto& [nr, v] : felter) {
        while (f.size() <= nr)
            f.append(QString());
        f[nr] = v;
    }
    return SkrivKommatekst(f);
}

// Writes sizeof(T) bytes without a bounds check, so the buffer must already reach offset +
// sizeof(T). T is named at each call because it decides how many bytes are written.
template <typename T> void putLE(QByteArray& b, int offset, T v) {
    qToLittleEndian<T>(v, b.data() + offset);
}
// The memcpy keeps the bit pattern of the double, where a cast to quint64 would convert the value
// and lose the fraction. putLE then puts the eight bytes in file order.
void putDouble(QByteArray& b, int offset, double v) {
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    putLE<quint64>(b, offset, bits);
}

} // namespace

TEST(FakturaRecTest, BytesFollowTheFileLayout) {
    // The size follows from the last block: eight single bytes from offset 68 end at 76. The
    // expected bytes are built by hand, so a mistake made alike in tilBytes and laes cannot cancel
    // itself out.
    QByteArray want(76, '\0');
    putLE<qint32>(want, 0, 1042);
    putLE<qint32>(want, 4, 77);
    // 4000000000 is above the signed 32-bit limit of 2147483647, so this value also shows that the
    // field is unsigned.
    putLE<quint32>(want, 8, 4000000000u);
    putDouble(want, 12, 45366.0);
    putDouble(want, 20, 45374.5);
    putLE<qint64>(want, 28, 25000);
    putLE<qint64>(want, 36, 125000);
    putLE<qint64>(want, 44, -1);
    putDouble(want, 52, 745.5);
    // The currency takes four bytes, a length at 60 and three characters at 61 to 63, which puts
    // Konto at 64.
    want[60] = 3;
    want[61] = 'E';
    want[62] = 'U';
    want[63] = 'R';
    putLE<quint32>(want, 64, 3112999999u);
    // The bytes stand in the order Type, Sprog, Paamindelse, Rykker1, Rykker2, Flag, Inkasso,
    // Udskrevet. The two casts are needed where char is signed, since 0x82 and 255 do not fit and
    // braces refuse a narrowing conversion.
    const char tail[] = {12, 4, 7, 14, 21, char(0x82), char(255), 3};
    std::memcpy(want.data() + 68, tail, 8);

    // Each field gets a value of its own, so two fields of the same width that changed places
    // would show up in the bytes.
    TFakturaRec r;
    r.Fakturanr = 1042;
    r.Id = 77;
    r.KredFakNr = 4000000000u;
    r.Dato = 45366.0;
    r.Forfald = 45374.5;
    r.Moms = 25000;
    r.Brutto = 125000;
    r.Saldo = -1;
    r.Kurs = 745.5;
    r.Valuta = "EUR";
    r.Konto = 3112999999u;
    r.Type = 12;
    r.Sprog = 4;
    r.Paamindelse = 7;
    r.Rykker1 = 14;
    r.Rykker2 = 21;
    r.Flag = 0x82;
    r.Inkasso = 255;
    r.Udskrevet = 3;
    EXPECT_EQ(r.tilBytes(), want);
    EXPECT_EQ(TFakturaRec::laes(want), r);

    // A currency with a short length byte and stray characters after it reads only its length.
    want[60] = 2;
    EXPECT_EQ(TFakturaRec::laes(want).Valuta, QString("EU"));
    want[60] = char(200); // damaged length byte: never more than three characters
    EXPECT_EQ(TFakturaRec::laes(want).Valuta, QString("EUR"));
}

TEST(RecordListsTest, CopyFindAndFree) {
    FakturaRecListe liste;
    TFakturaRec a;
    a.Id = 5;
    a.Fakturanr = 100;
    TFakturaRec b;
    b.Id = 9;
    // The return value is the index at which the copy was placed, 0 and then 1.
    EXPECT_EQ(KopierFakturaRecTilListe(a, liste), 0);
    EXPECT_EQ(KopierFakturaRecTilListe(b, liste), 1);
    a.Fakturanr = 999; // the list holds its own copy
    TFakturaRec ud;
    ASSERT_TRUE(FindFakturaRec(5, liste, ud));
    EXPECT_EQ(ud.Fakturanr, 100);
    // 42 is neither the stored 100 nor a cleared 0, so the failed search below can show that it
    // leaves this field alone.
    ud.Fakturanr = 42;
    EXPECT_FALSE(FindFakturaRec(6, liste, ud));
    EXPECT_EQ(ud.Id, 0);
    EXPECT_EQ(ud.Fakturanr, 42); // only the id is cleared
    FrigivFakturaRecs(liste);
    EXPECT_TRUE(liste.empty());
    // Capacity 0 means that the memory is given back too; clear() on a vector would keep it. A
    // second call on the emptied list must also work.
    EXPECT_EQ(liste.capacity(), 0u);
    FrigivFakturaRecs(liste);
    EXPECT_TRUE(liste.empty());

    DesignElementListe elementer;
    TDesignElement e;
    e.Tekst = "Faktura,Nr.";
    e.FontNavn = "Arial";
    KopierDesignElementTilListe(e, elementer);
    // The copied element shares the text's buffer through Qt's implicit sharing, so copying
    // duplicates no characters.
    EXPECT_TRUE(elementer[0].Tekst.isSharedWith(e.Tekst));
    EXPECT_EQ(elementer[0], e);
    FrigivDesignElementer(elementer);
    EXPECT_EQ(elementer.capacity(), 0u);
}

TEST(RecordListsTest, DokumentArt) {
    struct Case {
        qint32 nr;
        quint8 type;
        int art;
    };
    // Each row is number, type, expected kind. Without a number type 0 becomes 7 and type 2
    // becomes 11; with number 5 they stay 0 and 2. Types 1, 3 and 12 keep their own value even
    // though the number is 0.
    const Case cases[] = {{0, 0, 7}, {5, 0, 0}, {0, 2, 11}, {5, 2, 2}, {0, 1, 1}, {0, 3, 3}, {0, 12, 12}};
    for (const Case& c : cases) {
        TFakturaRec r;
        r.Fakturanr = c.nr;
        r.Type = c.type;
        EXPECT_EQ(DokumentArt(r), c.art) << c.nr << "/" << int(c.type);
    }
}

TEST(RecordListsTest, PointerSlots) {
    std::array<int, 3> fuld{4, 5, 6};
    EXPECT_EQ(FindPegerIndeks(5, fuld), 1);
    EXPECT_EQ(FindPegerIndeks(7, fuld), -1);
    EXPECT_EQ(IndsaetPeger(9, fuld), 2); // full: the last slot is replaced
    EXPECT_EQ(fuld, (std::array<int, 3>{4, 5, 9}));
    // A zero entry counts as free, and the first free slot is taken: 8 goes to index 1 and index 2
    // stays 0. For pointers, nullptr plays the same part.
    std::array<int, 3> huller{4, 0, 0};
    EXPECT_EQ(IndsaetPeger(8, huller), 1);
    EXPECT_EQ(huller, (std::array<int, 3>{4, 8, 0}));
    int x = 0, y = 0;
    std::array<int*, 2> pegere{&x, nullptr};
    EXPECT_EQ(FindPegerIndeks(&y, pegere), -1);
    EXPECT_EQ(IndsaetPeger(&y, pegere), 1);
    EXPECT_EQ(FindPegerIndeks(&y, pegere), 1);
    std::vector<int> tom;
    // An empty container has no last slot to replace, so the answer is -1 and nothing is stored.
    EXPECT_EQ(IndsaetPeger(1, tom), -1);
}

TEST(CompareTest, TekstKinds) {
    struct Case {
        const char* a;
        const char* b;
        int kind;
        bool desc;
        int want;
    };
    // In the amounts the dot groups thousands and the comma starts the decimals, so 1.234,50 is
    // above 999,00. Kind 0 ignores case. Under kind 1 two texts that are no numbers tie, as "x"
    // and "" do, while a number comes after an empty text.
    const Case cases[] = {
        {"10", "9", 1, false, 1},
        {"10", "9", 0, false, -1}, // as integers, as text
        {"1.234,50", "999,00", 2, false, 1},
        {"1.234,50", "999,00", 3, true, -1},
        {"åse", "zebra", 0, false, 1},
        {"Ærø", "øen", 0, false, -1}, // Danish order: æ, ø, å after z
        {"abc", "ABC", 0, false, 0},
        {"5", "", 1, false, 1},
        {"x", "", 1, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SammenlignTekster(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.kind, c.desc), c.want)
            << c.a << " " << c.b << " kind " << c.kind;
}

TEST(CompareTest, LinjerAndKortLinjer) {
    TSortering g;
    g.Kolonne = 2;
    g.Type = 1;
    g.Faldende = false;
    EXPECT_LT(SammenlignLinjer("a,b,9", "a,b,10", g), 0);
    EXPECT_GT(SammenlignLinjer("a,b,9", "a,b", g), 0); // too few fields: empty key (not a number)
    // Neither line has a third field, so two empty keys meet and tie.
    EXPECT_EQ(SammenlignLinjer("", "a,b", g), 0);
    g.Faldende = true;
    EXPECT_GT(SammenlignLinjer("a,b,9", "a,b,10", g), 0);

    // Card lines: field 14 lists user fields as "name,value" entries.
    const QString k1 = linje({{0, "1"}, {1, "Hansen"}, {14, SkrivKommatekst({"Branche,Bager", "Antal,12"})}});
    // The two cards list Antal and Branche in opposite order, so the value has to be found by its
    // name and not by its place in the list.
    const QString k2 = linje({{0, "2"}, {1, "Jensen"}, {14, SkrivKommatekst({"Antal,3", "Branche,Auto"})}});
    // Reading the field takes off only the outer layer of quoting; the entries inside are still
    // comma text of their own.
    ASSERT_EQ(HentFelt(k1, 14), QString("\"Branche,Bager\",\"Antal,12\""));
    g.Kolonne = 14;
    g.Faldende = false;
    g.Feltnavn = "Antal";
    g.Type = 1;
    EXPECT_GT(SammenlignKortLinjer(k1, k2, g), 0); // 12 > 3
    g.Feltnavn = "Branche";
    g.Type = 0;
    EXPECT_GT(SammenlignKortLinjer(k1, k2, g), 0); // Bager after Auto
    // Outside column 14 the field name plays no part, although Feltnavn still says "Branche".
    g.Kolonne = 1;
    EXPECT_LT(SammenlignKortLinjer(k1, k2, g), 0); // Hansen before Jensen
}

TEST(CompareTest, Navne) {
    EXPECT_LT(SammenlignNavne("9=x", "10=a"), 0);
    // Only the part before the equals sign counts, so x and a after it do not break the tie.
    EXPECT_EQ(SammenlignNavne("10=x", "10=a"), 0);
    EXPECT_LT(SammenlignNavne("abc=x", "1=a"), 0); // not a number sorts first
}

TEST(CompareTest, Sager) {
    TSortering g;
    // Fields 5 and 7 are not given here, so linje leaves them empty; nul has 0,00 in both.
    const QString tom = linje({{0, "2"}, {1, "Bryggeri"}, {6, "0,00"}, {8, ""}});
    const QString nul = linje({{0, "1"}, {1, "anlæg"}, {5, "0,00"}, {6, "0,00"}, {7, "0,00"}, {8, "0,0"}});
    const QString stor =
        linje({{0, "10"}, {1, "Åen"}, {5, "1.000,00"}, {6, "5,00"}, {7, "995,00"}, {8, "1,5"}});
    struct Case {
        int kolonne;
        QString a, b;
        int want;
    };
    // The results fit columns 2 to 4 reading fields 5 to 7: in column 3 both lines have 0,00 in
    // field 6 and tie. Column 0 compares as numbers, 10 after 2, and column 1 ignores case, anlæg
    // before Bryggeri. Columns 6 and 7 give 0 for lines that differ.
    const Case cases[] = {
        {0, stor, tom, 1}, {1, nul, tom, -1}, {1, stor, tom, 1}, // å after b
        {3, tom, nul, 0},  {2, tom, nul, -1},                    // empty amount before 0,00
        {4, tom, nul, -1}, {7, stor, tom, 0}, {6, stor, tom, 0},
    };
    for (const Case& c : cases) {
        g.Kolonne = c.kolonne;
        g.Faldende = false;
        EXPECT_EQ(SammenlignSager(c.a, c.b, g), c.want) << "column " << c.kolonne;
        g.Faldende = true;
        EXPECT_EQ(SammenlignSager(c.a, c.b, g), -c.want) << "column " << c.kolonne;
    }
}

TEST(CompareTest, Aktiviteter) {
    TSortering g;
    const QString a = linje({{0, "5"}, {1, "Møde"}, {2, "Kunde"}, {3, "Udsat"}, {4, "2,00"}, {5, "100,00"}});
    const QString b =
        linje({{0, "12"}, {1, "Besøg"}, {2, "Anden"}, {3, "Ubehandlet"}, {4, "10,00"}, {5, "50,00"}});
    struct Case {
        int kolonne;
        int want;
    };
    // Column numbers are not field numbers throughout. Column 3 wants -1, which fits the amounts
    // in field 4, 2,00 below 10,00; field 3 as text would put Udsat after Ubehandlet.
    const Case cases[] = {{0, -1}, {1, 1}, {2, 1}, {3, -1}, {4, 1}, {5, 1}, {6, 0}};
    g.Faldende = false;
    for (const Case& c : cases) {
        g.Kolonne = c.kolonne;
        EXPECT_EQ(SammenlignAktiviteter(a, b, g), c.want) << "column " << c.kolonne;
    }
}

TEST(CompareTest, Fakturaer) {
    struct {
        int BilagSortKolonne = 0;
        bool BilagSortFaldende = false;
    } g;
    TFakturaRec a, b;
    a.Id = 1;
    b.Id = 2;
    a.Fakturanr = -1; // an unsigned number beyond the signed range sorts last
    b.Fakturanr = 5;
    a.Dato = 100;
    b.Dato = 50;
    a.Brutto = 10000; // 100,00 EUR at 745 = 745,00 kr
    a.Kurs = 745;
    b.Brutto = 50000; // 500,00 kr
    b.Kurs = 100;
    a.Forfald = b.Forfald = 200;
    a.Paamindelse = 10;
    b.Paamindelse = 0;
    a.Konto = 3112999999u;
    b.Konto = 1;
    a.KredFakNr = 7;
    b.KredFakNr = 7;
    struct Case {
        int kolonne;
        int want;
    };
    // Column 7 compares reminder dates, where a has 200 + 10 = 210. Forfald and KredFakNr are
    // equal in both records, and a tie is settled by Id, 1 before 2, which gives -1. The unknown
    // column 99 gives the same result as column 0.
    const Case cases[] = {{0, 1},  {2, 1},   {3, 1},   {5, -1}, {6, -1}, {7, 1},
                          {8, -1}, {11, -1}, {12, -1}, {99, 1}, {13, -1}};
    for (const Case& c : cases) {
        g.BilagSortKolonne = c.kolonne;
        g.BilagSortFaldende = false;
        EXPECT_EQ(SammenlignFakturaer(a, b, BilagTekster{}, g.BilagSortKolonne, g.BilagSortFaldende), c.want) << "column " << c.kolonne;
        g.BilagSortFaldende = true;
        // No expected result is 0, so descending order has to turn the tie-break on Id round as
        // well.
        EXPECT_EQ(SammenlignFakturaer(a, b, BilagTekster{}, g.BilagSortKolonne, g.BilagSortFaldende), -c.want) << "column " << c.kolonne;
    }
    // Without any exchange rate the raw amounts compare.
    a.Kurs = b.Kurs = 0;
    g.BilagSortKolonne = 3;
    g.BilagSortFaldende = false;
    // Now 10000 meets 50000 and a comes first, the opposite of column 3 with rates.
    EXPECT_LT(SammenlignFakturaer(a, b, BilagTekster{}, g.BilagSortKolonne, g.BilagSortFaldende), 0);
}

TEST(CompareTest, FakturaerByNameAndWebshopTexts) {
    struct {
        int BilagSortKolonne = 0;
        bool BilagSortFaldende = false;
    } g;
    BilagTekster tekster;
    tekster.SalgsbilagTekster.append("1=" + linje({{0, "Ørsted A/S"}, {1, "x y"}, {14, "1001"}, {15, "Ja"}}));
    tekster.SalgsbilagTekster.append("2=" + linje({{0, "Bager"}, {1, "y"}, {14, "999"}, {15, "Nej"}}));
    tekster.KoebsbilagTekster.append("3=\"Andersen\",\"z\"");
    // The arguments after the texts are the id and the document type. Types 0 and 12 are looked up
    // in the sales texts, 2 and 3 in the purchase texts, so id 3 with type 0 finds nothing.
    EXPECT_EQ(FakturaKortNavn(tekster, 1, 0), QString::fromUtf8("Ørsted A/S"));
    EXPECT_EQ(FakturaKortNavn(tekster, 2, 12), QString("Bager"));
    EXPECT_EQ(FakturaKortNavn(tekster, 3, 2), QString("Andersen"));
    EXPECT_EQ(FakturaKortNavn(tekster, 3, 0), QString());
    // As the document editor stores them: the address lines' comma text inside the 18 texts, an
    // empty second text and a quoted text further on.
    tekster.KoebsbilagTekster.append(R"(4="""Papir og Pen ApS""",,,,,,,,"4321 0001234567",,,,,,,0,,)");
    // The first field is itself comma text and has to be read twice: the outer reading leaves
    // "Jensen, Hansen & Co",Vej 1, and the first field of that is the name with its comma kept.
    tekster.KoebsbilagTekster.append(R"(5="""Jensen, Hansen & Co"",Vej 1",,"x y")");
    EXPECT_EQ(FakturaKortNavn(tekster, 4, 3), QString("Papir og Pen ApS"));
    EXPECT_EQ(FakturaKortNavn(tekster, 5, 3), QString("Jensen, Hansen & Co"));

    TFakturaRec a, b, c;
    a.Id = 1;
    b.Id = 2;
    c.Id = 3;
    c.Type = 2;
    g.BilagSortFaldende = false;
    g.BilagSortKolonne = 1;
    EXPECT_GT(SammenlignFakturaer(a, b, tekster, g.BilagSortKolonne, g.BilagSortFaldende), 0); // Ø after B
    EXPECT_LT(SammenlignFakturaer(c, b, tekster, g.BilagSortKolonne, g.BilagSortFaldende), 0); // Andersen from the purchase texts

    g.BilagSortKolonne = 13;
    EXPECT_LT(SammenlignFakturaer(a, b, tekster, g.BilagSortKolonne, g.BilagSortFaldende), 0); // neither is a webshop order: the id decides
    a.Flag = 0x80;
    EXPECT_GT(SammenlignFakturaer(a, b, tekster, g.BilagSortKolonne, g.BilagSortFaldende), 0); // a webshop order after one that is not
    b.Flag = 0x80;
    EXPECT_GT(SammenlignFakturaer(a, b, tekster, g.BilagSortKolonne, g.BilagSortFaldende), 0); // 1001 > 999 as numbers
    // Column 14 uses text 15 of the line, as column 13 uses text 14.
    g.BilagSortKolonne = 14;
    EXPECT_LT(SammenlignFakturaer(a, b, tekster, g.BilagSortKolonne, g.BilagSortFaldende), 0); // "Ja" before "Nej" as text
}

TEST(CompareTest, RykkerDato) {
    TFakturaRec r;
    r.Forfald = 1000;
    r.Paamindelse = 8;
    r.Rykker1 = 0;
    r.Rykker2 = 30;
    r.Inkasso = 255;
    // Each deadline counts from Forfald and not from the reminder before it: column 9 is 1000 + 30
    // = 1030. A reminder of 0 days gives no date, and neither does a column that holds no
    // reminder.
    const std::pair<int, double> cases[] = {{7, 1008}, {8, 0}, {9, 1030}, {10, 1255}, {2, 0}};
    for (const auto& [kolonne, dato] : cases) {
        EXPECT_EQ(RykkerDato(r, kolonne), dato) << kolonne;
    }
}

// The list's stored sort state is the pages' own: the routines sort on the column passed in only.
TEST(CompareTest, TheRoutinesReadOnlyTheSortPassedIn) {
    Globals& g = globals();
    // The globals outlive this test, so the old values are kept here and restored at the end. The
    // checks between are EXPECT, which carry on after a failure; an ASSERT would skip the
    // restoring.
    const std::pair<int, bool> liste{g.ListeSortKolonne, g.ListeSortFaldende};
    const std::pair<int, bool> bilag{g.BilagSortKolonne, g.BilagSortFaldende};
    g.ListeSortKolonne = 1;
    g.ListeSortFaldende = true;
    g.BilagSortKolonne = 2;
    g.BilagSortFaldende = true;
    QStringList sager{"10,a", "2,b", "1,c"};
    SorterEfterKolonne(sager, 0, false, SammenlignSager);
    EXPECT_EQ(sager, (QStringList{"1,c", "2,b", "10,a"}));
    TFakturaRec a, b;
    a.Id = 1;
    b.Id = 2;
    a.Dato = 100;
    b.Dato = 50;
    EXPECT_LT(SammenlignFakturaer(a, b, BilagTekster{}, 0, false), 0); // by number, then id
    EXPECT_EQ(g.ListeSortKolonne, 1);
    EXPECT_TRUE(g.ListeSortFaldende);
    g.ListeSortKolonne = liste.first;
    g.ListeSortFaldende = liste.second;
    g.BilagSortKolonne = bilag.first;
    g.BilagSortFaldende = bilag.second;
}

TEST(CompareTest, SortingWithTheRoutines) {
    const TSortering s;
    QStringList sager{"10,a", "2,b", "1,c", "x,d"};
    // The test for below 0 turns the three-way result into the strict less-than that std::sort
    // requires; with <= equal lines would break its rules.
    std::sort(sager.begin(), sager.end(),
              [&s](const QString& x, const QString& y) { return SammenlignSager(x, y, s) < 0; });
    EXPECT_EQ(sager, (QStringList{"x,d", "1,c", "2,b", "10,a"}));
}

TEST(RecordListsTest, MarkerFejlLinjer) {
    TGridCells gitter(6, 14);
    for (int r = 1; r < 14; ++r)
        gitter.setCell(0, r, QString::number(r));
    MarkerFejlLinjer("Linje 12: Kontoen findes ikke.\rlinje 3: Datoformatet er ikke gyldigt.\rLinje 40: x",
                     gitter);
    for (int r = 1; r < 14; ++r) {
        const QString want = (r == 12 || r == 3) ? QString("*%1").arg(r) : QString::number(r);
        EXPECT_EQ(gitter.cell(0, r), want) << "row " << r; // row 1 is not marked by "Linje 12"
    }
}
