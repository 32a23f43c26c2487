// What the program writes to the document files, or an older version wrote, is no damage: control
// bytes typed or imported, orders of any size, texts with quotes, commas and line breaks, a coin's
// rate; and a lines file with a quote or a comma flipped is named or reads every line as before.
#include <QFile>
#include <gtest/gtest.h>

#include "common/document_fixture.h"
#include "common/fixture.h"
#include "common/order_fixture.h"
#include "documents/document_damage.h"
#include "documents/document_files.h"
#include "documents/document_saving.h"
#include "documents/orders.h"
#include "foundation/text_lists.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_engine.h"
#include "lifecycle/accounting_set.h"
#include "sets/set_files.h"
#include "documents/bilagsskade_fixture.h"

namespace kvist::bilagsskade {

// A rate as high as a coin's against the krone (65.000.000 per 100) is a rate, not damage.
TEST_F(BeskadigedeBilagsfilerTest, TheRateOfACoinOpensWithoutAQuestion) {
    TFakturaListe salg;
    LaesFakturafil(FakturafilNavn(mappe, 0), salg);
    TFakturaRec f = salg[0];
    f.Kurs = 65'000'000;
    f.Valuta = QStringLiteral("BTC");
    salg.Saet(0, f);
    SkrivFakturafil(FakturafilNavn(mappe, 0), salg);
    EXPECT_TRUE(FindBilagsfilSkader(mappe).empty());
    TRegnskab r;
    StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
    ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(r.Salgsbilag[0].Kurs, 65'000'000);
}

namespace {

QString alleKontroltegn(const char* foer) {
    QString t = QString::fromUtf8(foer);
    for (char16_t c = 1; c < 0x20; ++c)
        t += QChar(c);
    return t + QStringLiteral("slut");
}

// A byte 0x01-0x1F other than the line ends.
bool harKontrolbyte(const QByteArray& b) {
    return std::any_of(b.cbegin(), b.cend(), [](char c) { return c > 0 && c < 0x20 && c != '\r' && c != '\n'; });
}

} // namespace

// Every byte 0x01-0x1F in an imported order (line text, contact, note, user field) and in a line
// text and the texts the document editor stores is a blank in the files; the set then opens with
// no question, and the orders can be read whole.
TEST_F(BeskadigedeBilagsfilerTest, ControlBytesOfTheImportAndTheEditorAreBlanksAndOpenWithoutAQuestion) {
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        TOrdreKontekst k = test::OrdreKontekstOver(r, mappe, IDag);
        k.GemSidsteBilagId = [this](int art, qint32 id) { GemSidsteBilagId(id, art, mappe); };
        QStringList raekke(kOrdrefelter, QStringLiteral("\xa4"));
        raekke[0] = QStringLiteral("1");
        raekke[1] = alleKontroltegn("Att ");
        raekke[3] = alleKontroltegn("Linje ");
        raekke[4] = QStringLiteral("11100");
        raekke[5] = QStringLiteral("1");
        raekke[7] = QStringLiteral("100,00");
        raekke[11] = alleKontroltegn("Felt ");
        raekke[22] = alleKontroltegn("Note ");
        ScriptetSvarer importSvar;
        ASSERT_EQ(OpretOrdrer(SkrivKommatekst({SkrivKommatekst(raekke)}), 0, false, true, true, k, importSvar), 1);
        // The document editor stores its lines and texts so.
        const qint32 id = r.Salgsbilag.back().Id;
        QStringList linje = LeesKommatekst(LeesKommatekst(HentFakturalinjer(id, 0, mappe)).at(0));
        linje[1] = alleKontroltegn("Rettet ");
        GemFakturalinjer(id, 0, mappe, SkrivKommatekst({SkrivKommatekst(linje)}));
        TFakturaTekster t;
        t[0] = SkrivKommatekst({alleKontroltegn("Kunde "), QStringLiteral("Vej 1")});
        t[2] = alleKontroltegn("Note ");
        GemFakturaTekster(id, 0, t, mappe, r.Bilagstekster);
        r.Laas.frigiv();
    }
    for (const char* fil : {"fakturavarer_s.dat", "fakturastr_s.dat"})
        EXPECT_FALSE(harKontrolbyte(test::laesFil(mappe + QString::fromLatin1(fil)))) << fil;
    TRegnskab igen;
    StilleSvarer stille(StilleSvarer::Politik::Standardknap);
    ASSERT_TRUE(aabn(igen, stille)) << stille.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(stille.beskeder().isEmpty()) << stille.beskeder().join(u'|').toStdString();
    const qint32 id = igen.Salgsbilag.back().Id;
    EXPECT_EQ(HentFelt(LeesKommatekst(HentFakturalinjer(id, 0, mappe)).at(0), 1),
              QStringLiteral("Rettet ") + QString(31, u' ') + QStringLiteral("slut"));
}

// What an older version wrote, a vertical tab or 0x1F inside a line text or a text, is text.
TEST_F(BeskadigedeBilagsfilerTest, ControlBytesAnOlderVersionWroteAreNoDamage) {
    // Written as the comma text then wrote them: the field quoted, the bytes as they are.
    for (const char* fil : {"fakturavarer_s.dat", "fakturastr_s.dat"}) {
        const QString sti = mappe + QString::fromLatin1(fil);
        HashedTextList l;
        l.setLines(LaesTekstfil(sti));
        QStringList ydre = LeesKommatekst(l.value(QStringLiteral("1")));
        if (QString::fromLatin1(fil).startsWith(QStringLiteral("fakturavarer")))
            ydre[0] = SaetFelt(ydre[0], 1, QStringLiteral("Ko\x0b\x1f\x01\x09nsulent"));
        else
            ydre[0] = QStringLiteral("Kun\x0b\x1f\x01de");
        l.setValue(QStringLiteral("1"), SkrivKommatekst(ydre));
        QFile f(sti);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TekstfilBytes(l.lines()));
    }
    EXPECT_TRUE(FindBilagsfilSkader(mappe).empty());
    TRegnskab r;
    StilleSvarer stille(StilleSvarer::Politik::Standardknap);
    ASSERT_TRUE(aabn(r, stille)) << stille.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(stille.beskeder().isEmpty()) << stille.beskeder().join(u'|').toStdString();
}

namespace {

// A document line as the document editor stores it (its 19 fields), with the text tekst.
QStringList bilagslinje(const QString& tekst) {
    QStringList f = LeesKommatekst(LeesKommatekst(test::EnBilagslinje(10000)).at(0));
    f[1] = tekst;
    return f;
}

} // namespace

// What the program itself writes opens with no question, whatever its size and texts: an order of
// 45,000 lines from the order import (an entry past 4 MB), lines and texts the document editor
// stores with quotes, commas, blanks, æøå, € and a line break, and the shorter lines of an older
// version; every line reads back as it was stored.
TEST_F(BeskadigedeBilagsfilerTest, WhatTheProgramWritesOpensWithoutAQuestion) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(TRegnskab& r)> skriv;         // into the open set
        std::function<void(const TRegnskab& r)> efter;   // what the set holds when opened again
    };
    const std::vector<Tilfaelde> tabel = {
        {"en ordre på 45.000 linjer fra ordreimporten",
         [this](TRegnskab& r) {
             TOrdreKontekst k = test::OrdreKontekstOver(r, mappe, IDag);
             k.GemSidsteBilagId = [this](int art, qint32 id) { GemSidsteBilagId(id, art, mappe); };
             QStringList raekker;
             QStringList raekke(kOrdrefelter, QStringLiteral("\xa4"));
             raekke[0] = QStringLiteral("1");
             raekke[4] = QStringLiteral("11100");
             raekke[5] = QStringLiteral("1");
             raekke[7] = QStringLiteral("100,00");
             for (int i = 1; i <= 45000; ++i) {
                 raekke[3] = QStringLiteral("Linje %1: konsulenttimer efter aftale, \"uge 12\"").arg(i);
                 raekker << SkrivKommatekst(raekke);
             }
             ScriptetSvarer importSvar;
             ASSERT_EQ(OpretOrdrer(SkrivKommatekst(raekker), 0, false, true, true, k, importSvar), 1);
             HashedTextList l;
             l.setLines(LaesTekstfil(FakturavarerFilnavn(mappe, 0)));
             EXPECT_GT(l.value(QString::number(r.Salgsbilag.back().Id)).size(), 4 * 1024 * 1024);
         },
         [this](const TRegnskab& r) {
             const QStringList linjer = LeesKommatekst(HentFakturalinjer(r.Salgsbilag.back().Id, 0, mappe));
             ASSERT_EQ(linjer.size(), 45000);
             EXPECT_EQ(HentFelt(linjer.back(), 1), QStringLiteral("Linje 45000: konsulenttimer efter aftale, \"uge 12\""));
         }},
        {"linjer og tekster fra bilagsvinduet med anførselstegn, kommaer, æøå, € og et linjeskift",
         [this](TRegnskab& r) {
             GemFakturalinjer(4, 0, mappe,
                              LinjerFraRaekker({bilagslinje(QStringLiteral("Skrue \"M8\", rustfri")),
                                                bilagslinje(QStringLiteral("Æbler, øl & ål til 5 €")),
                                                bilagslinje(QStringLiteral("To linjer:\r\nden anden")),
                                                bilagslinje(QStringLiteral("\"")), bilagslinje(QStringLiteral(","))}));
             TFakturaTekster t;
             t[0] = SkrivKommatekst({QStringLiteral("Kunde \"Ø\", A/S"), QStringLiteral("Vej 1, 2. sal")});
             t[2] = QStringLiteral("Note, \"vigtig\"\r\nlinje to €");
             GemFakturaTekster(4, 0, t, mappe, r.Bilagstekster);
         },
         [this](const TRegnskab&) {
             EXPECT_EQ(tekster(LeesKommatekst(HentFakturalinjer(4, 0, mappe))),
                       QStringList({"Skrue \"M8\", rustfri", "Æbler, øl & ål til 5 €", "To linjer:  den anden", "\"",
                                    ","}));
         }},
        {"en linjetekst uden mellemrum med tegn uden for tegnsættet",
         [this](TRegnskab&) {
             GemFakturalinjer(4, 0, mappe,
                              LinjerFraRaekker({bilagslinje(QStringLiteral("\u2264100\u2192200")),
                                                bilagslinje(QStringLiteral("\u6F22\u5B57\U0001F600"))}));
         },
         [this](const TRegnskab&) {
             const QStringList linjer = LeesKommatekst(HentFakturalinjer(4, 0, mappe));
             EXPECT_EQ(tekster(linjer), QStringList({"?100?200", "???"}));
             for (const QString& l : linjer)
                 EXPECT_EQ(HentFelt(l, 2), QStringLiteral("11100"));
         }},
        {"linjer fra en ældre version med færre felter",
         [this](TRegnskab&) {
             const QStringList kort = bilagslinje(QStringLiteral("Ældre, kortere")).mid(0, 15);
             GemFakturalinjer(4, 0, mappe, SkrivKommatekst({SkrivKommatekst(kort), SkrivKommatekst(kort)}));
         },
         [this](const TRegnskab&) {
             EXPECT_EQ(tekster(LeesKommatekst(HentFakturalinjer(4, 0, mappe))),
                       QStringList({"Ældre, kortere", "Ældre, kortere"}));
         }},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        gendan();
        {
            TRegnskab r;
            StilleSvarer stille(StilleSvarer::Politik::Standardknap);
            ASSERT_TRUE(aabn(r, stille)) << stille.beskeder().join(u'|').toStdString();
            t.skriv(r);
            r.Laas.frigiv();
        }
        EXPECT_TRUE(FindBilagsfilSkader(mappe).empty());
        TRegnskab igen;
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        ASSERT_TRUE(aabn(igen, stille)) << stille.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(stille.beskeder().isEmpty()) << stille.beskeder().join(u'|').toStdString();
        t.efter(igen);
        igen.Laas.frigiv();
    }
}

// Every quote and every comma of a small lines file, each turned into the other, a letter, a blank
// and a dot, one at a time: the file is named, or every document reads the same lines, or (a comma
// inside a text) only the one text that held it changed; an amount never changes unnamed (a comma
// turned into a dot, "3.116.25", reads as a number a hundred times larger). A named file is kept
// whole by "Ja": every document keeps its entry, and the file is sound after it; an amount whose
// comma became a dot is read again with its comma. The documents each
// have several lines, as an invoice has: one line of 19 fields whose comma between two fields without
// quotes became a letter reads as one line of 18, which is what an older version may have written.
TEST_F(BeskadigedeBilagsfilerTest, EveryFlippedQuoteOrCommaOfALinesFileIsNamedOrChangesNoLine) {
    const QString fil = FakturavarerFilnavn(mappe, 2);
    const QString status = mappe + kStatusFil;
    const QStringList tekst = {QStringLiteral("Skrue \"M8\", rustfri"), QStringLiteral("Møtrik"),
                               QStringLiteral("Kaffe, 2 kg"), QStringLiteral("Fragt til lager 2")};
    for (qint32 id = 1; id <= 4; ++id) {
        TLinjeRaekker raekker;
        for (int i = 0; i < 2 + id % 2; ++i)
            raekker << bilagslinje(tekst[(id + i) % tekst.size()]);
        GemFakturalinjer(id, 2, mappe, LinjerFraRaekker(raekker));
    }
    const QByteArray sund = test::laesFil(fil);
    const QByteArray sundStatus = test::laesFil(status);
    const auto skriv = [](const QString& sti, const QByteArray& b) {
        QFile f(sti);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    };
    using Linjer = std::vector<QList<QStringList>>;
    const auto laesLinjer = [&] {
        Linjer ud;
        for (qint32 id = 1; id <= 4; ++id) {
            QList<QStringList> l;
            for (const QString& linje : LeesKommatekst(HentFakturalinjer(id, 2, mappe)))
                l << LeesKommatekst(linje);
            ud.push_back(l);
        }
        return ud;
    };
    const Linjer foer = laesLinjer();
    ASSERT_TRUE(FindBilagsfilSkader(mappe).empty());
    // Only one text changed, and it held the comma: the lines and their fields are where they were.
    const auto kunEnTekst = [&foer](const Linjer& efter) {
        int aendret = 0;
        bool medKomma = true;
        for (size_t d = 0; d < foer.size(); ++d) {
            if (efter[d].size() != foer[d].size()) return false;
            for (qsizetype l = 0; l < foer[d].size(); ++l) {
                if (efter[d][l].size() != foer[d][l].size()) return false;
                for (qsizetype f = 0; f < foer[d][l].size(); ++f)
                    if (efter[d][l][f] != foer[d][l][f]) {
                        ++aendret;
                        medKomma = medKomma && foer[d][l][f].contains(u',') && f != 5 && f != 7 && f != 8 && f != 9;
                    }
            }
        }
        return aendret == 1 && medKomma;
    };
    for (qsizetype i = 0; i < sund.size(); ++i) {
        if (sund[i] != '"' && sund[i] != ',') continue;
        for (const char ny : std::string(sund[i] == '"' ? ",x " : "\"x .")) {
            QByteArray b = sund;
            b[i] = ny;
            const std::string hvad = "byte " + std::to_string(i) + " til '" + ny + "': " +
                                     b.mid(std::max<qsizetype>(0, i - 12), 25).toStdString();
            skriv(fil, b);
            const std::vector<TBilagsfilSkade> fund = FindBilagsfilSkader(mappe);
            const bool naevnt =
                std::any_of(fund.begin(), fund.end(), [&](const TBilagsfilSkade& d) { return d.fil == fil; });
            if (!naevnt) {
                const Linjer efter = laesLinjer();
                EXPECT_TRUE(efter == foer || (sund[i] == ',' && ny != '"' && kunEnTekst(efter))) << hvad;
                continue;
            }
            const bool beloeb = std::any_of(fund.begin(), fund.end(), [&](const TBilagsfilSkade& d) {
                return d.fil == fil && d.hvad.contains(QStringLiteral("der ikke er et beløb"));
            });
            RepararerBilagsfiler(mappe);
            for (const TBilagsfilSkade& d : FindBilagsfilSkader(mappe))
                EXPECT_NE(d.fil, fil) << hvad << ": " << d.hvad.toStdString();
            if (beloeb && ny == '.') {
                EXPECT_TRUE(laesLinjer() == foer) << hvad;
            }
            for (qint32 id = 1; id <= 4; ++id)
                EXPECT_FALSE(HentFakturalinjer(id, 2, mappe).isEmpty()) << hvad << ": document " << id;
            skriv(status, sundStatus);
        }
        if (HasFailure()) break;
    }
}

} // namespace kvist::bilagsskade
