#include <gtest/gtest.h>

#include "foundation/calendar.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"

#include <functional>
#include <random>

using namespace kvist;

TEST(CommaTextTest, FieldWithCommaAndQuoteRoundTrips) {
    const QStringList fields{"1", "Lille Torv", "", "a\"b"};
    const QString line = SkrivKommatekst(fields);
    EXPECT_EQ(line, "1,\"Lille Torv\",,\"a\"\"b\"");
    EXPECT_EQ(LeesKommatekst(line), fields);
    const QStringList tricky{"Torvet, Lille", "\"", ",", " ", "\t", "x y,\"z\""};
    EXPECT_EQ(LeesKommatekst(SkrivKommatekst(tricky)), tricky);
}

TEST(CommaTextTest, ReadingRules) {
    const struct {
        const char* line;
        QStringList fields;
    } cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}},
        {"1,Lille Torv 4", {"1", "Lille", "Torv", "4"}}, // an unquoted blank ends a field
        {"\"\"", {""}},
        {"", {}},
        {"  a ,  b", {"a", "b"}},
        {"\"open field, to the end", {"open field, to the end"}},
        {",a", {"", "a"}},
        {",", {"", ""}},
        {"a, ", {"a"}}, // only a comma as the very last character adds an empty field
        {"\"x\"\"y\",z", {"x\"y", "z"}},
        {"\"a,\"\"b\"\"\",  \"c d\" ,e", {"a,\"b\"", "c d", "e"}},
        {"\"x\"y,z", {"x", "y", "z"}}, // a field starts right after a closing quote
        {"a b\"c\",d", {"a", "b\"c\"", "d"}},
        {"\"a\"\"\"", {"a\""}},         // a doubled quote just before the closing one
        {"\"\",\"\"", {"", ""}},
        {"a,\"b,c", {"a", "b,c"}}, // a line cut short inside quotes
        {"a,\"b\"\"", {"a", "b\""}},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(LeesKommatekst(line), c.fields) << c.line;
        // One field read alone is the same field, and past the last one is empty.
        for (int i = 0; i <= c.fields.size(); ++i)
            EXPECT_EQ(HentFelt(line, i), i < c.fields.size() ? c.fields[i] : QString()) << c.line << " " << i;
        // Read as bytes, field by field and one alone, the fields are the same.
        TKommafelterAnsi felter(QByteArrayView(c.line));
        QStringList somBytes;
        for (QByteArray felt; felter.naeste(felt);)
            somBytes << QString::fromLatin1(felt);
        EXPECT_EQ(somBytes, c.fields) << c.line;
        QByteArray felt = "rest of the line before";
        for (int i = 0; i <= c.fields.size(); ++i) {
            HentFeltAnsi(c.line, i, felt);
            EXPECT_EQ(QString::fromLatin1(felt), HentFelt(line, i)) << c.line << " " << i;
        }
    }
    // The text ends at a NUL, inside quotes as well.
    const QString medNul = QStringLiteral("a,\"b") + QChar(u'\0') + QStringLiteral("c\",d");
    EXPECT_EQ(HentFelt(medNul, 1), "b");
    EXPECT_EQ(HentFelt(medNul, 2), "");
    QByteArray felt;
    HentFeltAnsi(medNul.toLatin1(), 1, felt);
    EXPECT_EQ(felt, "b");
    HentFeltAnsi(medNul.toLatin1(), 2, felt);
    EXPECT_EQ(felt, "");
}

TEST(CommaTextTest, WritingRules) {
    EXPECT_EQ(SkrivKommatekst({""}), "\"\"");
    EXPECT_EQ(SkrivKommatekst({}), "");
    EXPECT_EQ(SkrivKommatekst({"", ""}), ",");
    EXPECT_EQ(SkrivKommatekst({"a\tb", "ø"}), "\"a\tb\",ø");
}

// A field written straight into bytes is the field of the text form in Windows-1252, with and
// without a minus sign before it: plain, quoted, a NUL, characters of Windows-1252 beyond Latin-1
// and characters it does not hold.
TEST(CommaTextTest, FieldBytesAreTheTextFormInWindows1252) {
    const QString nul(QChar(u'\0'));
    const QStringList felter = {
        "",
        "250,00",
        "Husleje",
        " blank foran",
        "a\tb",
        "Han sagde \"nej\"",
        "\"\"",
        QStringLiteral("S\u00f8n \u00c5lborg"),
        QStringLiteral("S\u00f8n,\u00c5lborg"),
        QStringLiteral("5 \u20ac"),
        QStringLiteral("\u20ac\"x\""),
        QStringLiteral("\u4e2d,\u0160koda"),
        QStringLiteral("\u0081"),
        "a" + nul + "b,c",
        "a b" + nul + "c",
        "\x7f",
    };
    for (const QString& f : felter) {
        for (bool minus : {false, true}) {
            QByteArray bytes(KommafeltPlads(f), '\xff');
            char* const slut = SkrivKommafeltAnsi(bytes.data(), f, minus);
            ASSERT_LE(slut - bytes.constData(), KommafeltPlads(f)) << f.toStdString();
            bytes.truncate(slut - bytes.constData());
            const QString tekst = minus ? "-" + f : f;
            EXPECT_EQ(bytes + ",x", toAnsi(SkrivKommatekst({tekst, "x"}))) << f.toStdString() << " minus " << minus;
        }
    }
}

TEST(CommaTextTest, NestedCommaTextSurvivesAsOneField) {
    const QStringList inner{"Moms", "25,00", "Salg \"DK\""};
    const QString list = SkrivKommatekst(inner);
    const QString line = SkrivKommatekst({"7", list, "slut"});
    EXPECT_EQ(HentFelt(line, 1), list);
    EXPECT_EQ(LeesKommatekst(HentFelt(line, 1)), inner);
    EXPECT_EQ(HentFelt(line, 2), "slut");
    // Changing another field keeps the nested list intact.
    EXPECT_EQ(LeesKommatekst(HentFelt(SaetFelt(line, 0, "8"), 1)), inner);
}

TEST(CommaTextTest, HentFeltAndSaetFelt) {
    EXPECT_EQ(SaetFelt("a,b", 5, "value"), "a,b,,,,value");
    EXPECT_EQ(HentFelt("a,b,c", 9), "");
    EXPECT_EQ(HentFelt("a,b,c", 2), "c");
    EXPECT_EQ(SaetFelt("a,b", 0, "Lille Torv"), "\"Lille Torv\",b");
    EXPECT_EQ(SaetFelt("", 0, ""), "\"\"");
    EXPECT_TRUE(FeltErLig("1", "x,1", 1));
    EXPECT_FALSE(FeltErLig("A", "x,a", 1));
    EXPECT_EQ(KommatekstTilTekst("1,\"Lille Torv\",8000"), "1, Lille Torv, 8000");
}

TEST(CommaTextTest, ErstatFeltVaerdi) {
    QStringList lines{"1,\"Gruppe A\",x", "2,Gruppe B", "3,\"Gruppe A\"", "4"};
    EXPECT_EQ(ErstatFeltVaerdi("Gruppe A", "Gruppe C", 1, lines), 2);
    EXPECT_EQ(lines, (QStringList{"1,\"Gruppe C\",x", "2,Gruppe B", "3,\"Gruppe C\"", "4"}));
}

TEST(CommaTextTest, FindLinjeMedNr) {
    const QStringList lines{"abc", "12,x", "0042,y", "3112999999,z", "7a,w"};
    EXPECT_EQ(FindLinjeMedNr(0, lines), 0); // no comma: the first field is empty and reads as 0
    EXPECT_EQ(FindLinjeMedNr(42, lines), 2);
    EXPECT_EQ(FindLinjeMedNr(3112999999u, lines), 3);
    EXPECT_EQ(FindLinjeMedNr(7, lines), 4); // read leniently
    EXPECT_EQ(FindLinjeMedNr(99, lines), -1);
}

TEST(CommaTextTest, FilterAndSearch) {
    const QStringList source{"1,Hansen,Aarhus", "2,Jensen,Odense", "3,\"Ærø Is\",Hansenvej"};
    QStringList target;
    FiltrerLinjer("hansen", source, target);
    EXPECT_EQ(target, (QStringList{source[0], source[2]}));
    target.clear();
    SoegILinjer("hansen", false, source, SetBit(33, 0), target); // bit 33 is field 1
    EXPECT_EQ(target, QStringList{source[0]});
    target.clear();
    SoegILinjer("hansen", false, source, qint64(1) << 33, target); // the high half of the mask is not read
    EXPECT_TRUE(target.isEmpty());
    target.clear();
    SoegILinjer("hansen", false, source, 0b10, target);
    EXPECT_EQ(target, QStringList{source[0]});
    target.clear();
    SoegILinjer("HANSEN", true, source, 0b110, target);
    EXPECT_EQ(target, (QStringList{source[0], source[2]}));
    target.clear();
    SoegILinjer("ærø is", false, source, 0b10, target);
    EXPECT_EQ(target, QStringList{source[2]});
    EXPECT_EQ(FindLinjeMedStart("2,jen", source), 1);
    EXPECT_EQ(FindLinjeMedStart("x", source), -1);
}

TEST(CommaTextTest, FastFieldReaders) {
    EXPECT_EQ(HentFoersteFelt("12,Torvet"), "12");
    EXPECT_EQ(HentFoersteFelt("12"), "");
    EXPECT_EQ(HentFoersteFeltCiteret("\"A,1\",x"), "A,1");
    EXPECT_EQ(HentFoersteFeltCiteret("A1,x"), "A1");
    EXPECT_EQ(HentFoersteFeltCiteret(""), "");
    EXPECT_EQ(HentAndetFelt("12,Torvet,x"), "Torvet");
    EXPECT_EQ(HentAndetFelt("12,\"Torvet, Lille\",x"), "Torvet, Lille");
    EXPECT_EQ(HentAndetFelt("12,Torvet"), "");
    EXPECT_EQ(HentAndetFelt("12,,x"), "");
    EXPECT_EQ(HentAndetFelt("12," + QString(260, u'a') + ",x"), ""); // beyond 250 characters
    EXPECT_EQ(BeskytCitattegn("\"Citat\", sagde han"), " \"Citat\" , sagde han");
    EXPECT_EQ(BeskytCitattegn("a\",\",b"), "a\" ,\" ,b");
    EXPECT_EQ(FjernIndreCitattegn("\"x\",\"y\"\"z\""), "\"x\",\"yz\"");
}

TEST(CommaTextTest, DelTekst) {
    QStringList list{"old"};
    DelTekst("a;b;;\"c;d\";", u';', list);
    EXPECT_EQ(list, (QStringList{"a", "b", "", "c;d"}));
    DelTekst("a\t\tb", u'\t', list);
    EXPECT_EQ(list, (QStringList{"a", "b"}));
    DelTekst("", u';', list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(CommaTextTest, FindStartIListe) {
    const QStringList lines{"Alfa", "Beta", "Gamma", "Alfabet"};
    EXPECT_EQ(FindStartIListe(9, 0, ListFindKind::PartialString, lines, true, "gam"), 2);
    EXPECT_EQ(FindStartIListe(9, 1, ListFindKind::PartialString, lines, false, "alfa"), 3);
    EXPECT_EQ(FindStartIListe(9, 3, ListFindKind::ExactString, lines, true, "beta"), 1);   // wraps
    EXPECT_EQ(FindStartIListe(9, 3, ListFindKind::ExactString, lines, false, "beta"), 9);  // no wrap
    EXPECT_EQ(FindStartIListe(5, 0, ListFindKind::PartialString, lines, true, "zulu"), 5); // one pass
    EXPECT_EQ(FindStartIListe(5, 0, ListFindKind::Data, lines, true, "Alfa"), 5);
    const QStringList cards{"1,Hansen,x", "2,\"Jensen, Ole\",y", "3,Holm,z"};
    EXPECT_EQ(FindStartIAndetFelt(-1, 0, ListFindKind::PartialString, "jens", true, cards), 1);
    EXPECT_EQ(FindStartIAndetFelt(-1, 2, ListFindKind::PartialString, "h", false, cards), 2);
}

TEST(CommaTextTest, RandomFieldsRoundTrip) {
    // Fields made of the characters that matter to the rules: blanks, controls, commas, quotes.
    const QString alphabet = QStringLiteral("ab ,\"\t\x01;æø'-1");
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 2000; ++round) {
        QStringList fields;
        const int count = 1 + next() % 6;
        for (int f = 0; f < count; ++f) {
            QString field;
            const int len = next() % 7;
            for (int k = 0; k < len; ++k)
                field += alphabet[next() % alphabet.size()];
            fields.append(field);
        }
        const QString line = SkrivKommatekst(fields);
        ASSERT_EQ(LeesKommatekst(line), fields) << line.toStdString();
        const int nr = next() % 8;
        const QString changed = SaetFelt(line, nr, QStringLiteral("ny, \"værdi\""));
        ASSERT_EQ(HentFelt(changed, nr), QStringLiteral("ny, \"værdi\""));
        for (int f = 0; f < fields.size(); ++f)
            if (f != nr) { ASSERT_EQ(HentFelt(changed, f), fields[f]); }
        QByteArray felt;
        for (int f = 0; f <= fields.size(); ++f) {
            HentFeltAnsi(line.toLatin1(), f, felt);
            ASSERT_EQ(QString::fromLatin1(felt), HentFelt(line, f)) << line.toStdString();
        }
    }
}

// The fields of a line counted on its bytes are as many as the reader of the text finds, whatever
// the bytes: a NUL (the text ends there), blanks and control bytes before, between and after the
// fields, a comma at the end, quoted fields with doubled quotes or without their closing quote,
// empty fields, bytes above 127.
TEST(CommaTextTest, FieldsCountedOnBytesAreTheReadersFields) {
    const auto laest = [](const QByteArray& b) { return int(LeesKommatekst(fromAnsi(b)).size()); };
    const auto sprunget = [](const QByteArray& b) {
        int n = 0;
        for (TKommafelterAnsi felter(b); felter.spring();)
            ++n;
        return n;
    };
    const QByteArray tabel[] = {
        "",
        "a",
        "a,b,c",
        QByteArray("a,\0b,c", 6),
        QByteArray("\"a\0,b\",c", 8),
        QByteArray("\0a,b", 4),
        QByteArray("a,b,\0", 5),
        QByteArray(",\0", 2),
        "  a,b  ",
        " \t a , b \r",
        "a, ",
        "a ,",
        "a,b,",
        ",",
        ",,,",
        "a,,b",
        "\"a\",",
        "\"a\" ,",
        "\"x\"\"y\",z",
        "\"\"\"\"",
        "\"\"",
        "\"\",\"\"",
        "\"a\"\"\"",
        "\"\"\"Kunde 001\"\",\"\"Vej 1\"\",\"\"8000 Aarhus C\"\"\",,\"\"\"Leveres p\xE5 lageret\"\"\",,\"Ordre 1\",,,,,,,,,,,0,,kunde1@example.dk",
        "\"open field, to the end",
        "\"open field ending in a doubled quote\"\"",
        "\"x\"y,z",
        "a b\"c\",d",
        "a\x01" "b",
        "\x1f,\x7f",
        "a\x0b" "b,c",
        "\x7f\x7f,\x80\xA0,\x81\x8d\x8f\x90\x9d",
        "\xA0,\xA0 \xA0",
        "1,Lille Torv 4",
        "\x01\x02\x03",
        "a,\x01",
        "a,\x01,",
    };
    for (const QByteArray& b : tabel) {
        EXPECT_EQ(AntalKommafelterAnsi(b), laest(b)) << b.toHex(' ').toStdString();
        EXPECT_EQ(sprunget(b), laest(b)) << b.toHex(' ').toStdString();
    }
    // Short lines of the bytes that matter, many of them.
    const char alfabet[] = {'a', ',', '"', ' ', '\t', '\0', '\x01', '\x7f', '\x80', '\xA0'};
    std::mt19937 rng(20250315);
    for (int i = 0; i < 20000; ++i) {
        QByteArray b(int(rng() % 12), '\0');
        for (char& c : b)
            c = alfabet[rng() % sizeof alfabet];
        ASSERT_EQ(AntalKommafelterAnsi(b), laest(b)) << b.toHex(' ').toStdString();
        ASSERT_EQ(sprunget(b), laest(b)) << b.toHex(' ').toStdString();
    }
}

namespace {

// A reader's fields of a line of bytes compared with the comma-text reader's of the same text (a
// NUL ends the text).
void ErSomKommatekst(const QByteArray& linje) {
    const QString tekst = QString::fromLatin1(linje);
    const QStringList felter = LeesKommatekst(tekst.left(tekst.indexOf(QChar(u'\0'))));
    QByteArray felt = "rest of the line before";
    for (int i = 0; i <= felter.size() + 1; ++i) {
        HentFeltAnsi(linje, i, felt);
        ASSERT_EQ(QString::fromLatin1(felt), HentFelt(tekst, i)) << linje.toPercentEncoding().constData() << " " << i;
    }
    TKommafelterAnsi alle(linje);
    QStringList somBytes;
    while (alle.naeste(felt))
        somBytes << QString::fromLatin1(felt);
    ASSERT_EQ(somBytes, felter) << linje.toPercentEncoding().constData();
}

// The fields nr of each line of a list as the comma-text reader gives them.
QList<QStringList> ListensFelter(const QByteArray& liste, std::span<const int> nr) {
    const QString tekst = QString::fromLatin1(liste);
    QList<QStringList> ud;
    for (const QString& linje : LeesKommatekst(tekst.left(tekst.indexOf(QChar(u'\0'))))) {
        QStringList f;
        for (const int i : nr)
            f << HentFelt(linje, i);
        ud << f;
    }
    return ud;
}

QList<QStringList> ListensFelterAnsi(TListensFelterAnsi& laeser, const QByteArray& liste) {
    QList<QStringList> ud;
    laeser.gennemloeb(liste, [&ud](std::span<const QByteArray> felter) {
        QStringList f;
        for (const QByteArray& b : felter)
            f << QString::fromLatin1(b);
        ud << f;
    });
    return ud;
}

// Written lines of random fields, some long, made of the characters the rules turn on, and the same
// lines cut short or with one byte changed.
std::vector<QByteArray> BlandedeLinjer(std::mt19937& tal, int antal, const std::function<QString()>& felt) {
    std::vector<QByteArray> ud;
    const char skift[] = {'"', ',', ' ', '\t', '\0', 'a'};
    for (int r = 0; r < antal; ++r) {
        QStringList felter;
        for (int f = int(tal() % 16); f > 0; --f)
            felter << felt();
        QByteArray linje = SkrivKommatekst(felter).toLatin1();
        if (!linje.isEmpty() && r % 3 == 1) linje.truncate(qsizetype(tal() % size_t(linje.size())));
        if (!linje.isEmpty() && r % 3 == 2) linje[qsizetype(tal() % size_t(linje.size()))] = skift[tal() % 6];
        ud.push_back(linje);
    }
    return ud;
}

QString TilfaeldigtFelt(std::mt19937& tal, int maks) {
    const QString tegn = QStringLiteral("ab ,\"\t\x01æV");
    QString f;
    for (int n = int(tal() % size_t(maks + 1)); n > 0; --n)
        f += tegn[qsizetype(tal() % size_t(tegn.size()))];
    return f;
}

} // namespace

// Every field ends where the comma-text reader ends it, in lines long and short, written by the
// program, cut short or changed.
TEST(CommaTextTest, FieldsOfLongLinesAsTheCommaTextReaderReadsThem) {
    std::mt19937 tal(20250101);
    for (const QByteArray& linje : BlandedeLinjer(tal, 3000, [&tal] { return TilfaeldigtFelt(tal, tal() % 4 ? 8 : 70); }))
        ErSomKommatekst(linje);
}

TEST(CommaTextTest, FieldsOfTheLinesOfAList) {
    // A document's lines as its lines file keeps them: the item number (0) and the marker (11).
    const int nr[] = {0, 11};
    TListensFelterAnsi laeser(nr);
    const QStringList varelinje{"V7", "Stol, \"Ole\"", "11100", "2", "", "1,00", "", "0,25", "1,00", "1,25", "25", "V"};
    const QString liste = SkrivKommatekst({SkrivKommatekst(varelinje), "Tekst alene", "", SkrivKommatekst({"\"x\"", "y"})});
    EXPECT_EQ(ListensFelterAnsi(laeser, liste.toLatin1()),
              (QList<QStringList>{{"V7", "V"}, {"Tekst", ""}, {"", ""}, {"\"x\"", ""}}));
    const QByteArray tilfaelde[] = {
        "", ",", "\"V1,a\"", "V1", "\"V1,\"\"a b\"\"\",V2,", "\"a,b\" ,\"c\"", "\"a,\"\"b\"", "\"a,\"\"b\"\"\"\"\"",
        "\"\"\"\"\"\"\"\"", "\"a,b\",\"\"\"c\",d\"", "\"a, b\"", "\"a,\"\"b\"\"c\"", "\"a\",\"b", "\"a\"x", QByteArray("\"a\0b\"", 5),
    };
    for (const QByteArray& t : tilfaelde)
        EXPECT_EQ(ListensFelterAnsi(laeser, t), ListensFelter(t, nr)) << t.toPercentEncoding().constData();
    // A line left inside quotes, and the lines after it.
    for (const QStringList& linjer : {QStringList{"\"a,b", "c,d", "\"x,y", "V2,e"}, QStringList{"\"x", "ab,c\""}}) {
        const QByteArray l = SkrivKommatekst(linjer).toLatin1();
        EXPECT_EQ(ListensFelterAnsi(laeser, l), ListensFelter(l, nr)) << l.constData();
    }
    // Written lists of random lines, long and short, and the same cut short or changed.
    const int andreNr[] = {3, 1, 0, 1};
    TListensFelterAnsi andre(andreNr);
    std::mt19937 tal(20250102);
    for (const QByteArray& l : BlandedeLinjer(tal, 3000, [&tal] {
             QStringList linje;
             for (int f = int(tal() % 14); f > 0; --f)
                 linje << TilfaeldigtFelt(tal, tal() % 4 ? 6 : 40);
             return SkrivKommatekst(linje);
         })) {
        ASSERT_EQ(ListensFelterAnsi(laeser, l), ListensFelter(l, nr)) << l.toPercentEncoding().constData();
        ASSERT_EQ(ListensFelterAnsi(andre, l), ListensFelter(l, andreNr)) << l.toPercentEncoding().constData();
    }
}
