#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "documents/document_files.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// One 76-byte header written by hand at the offsets of the file layout.
QByteArray hoved(qint32 nr, qint32 id, quint8 type, qint64 brutto, double dato, const char* valuta = "DKK") {
    QByteArray b(TFakturaRec::Stoerrelse, '\0');
    char* p = b.data();
    qToLittleEndian<qint32>(nr, p + 0);
    qToLittleEndian<qint32>(id, p + 4);
    qToLittleEndian<quint32>(4711, p + 8);
    quint64 d = 0;
    std::memcpy(&d, &dato, 8);
    qToLittleEndian<quint64>(d, p + 12);
    const double forfald = dato + 14;
    std::memcpy(&d, &forfald, 8);
    qToLittleEndian<quint64>(d, p + 20);
    qToLittleEndian<qint64>(brutto / 5, p + 28);
    qToLittleEndian<qint64>(brutto, p + 36);
    qToLittleEndian<qint64>(brutto, p + 44);
    const double kurs = 100;
    std::memcpy(&d, &kurs, 8);
    qToLittleEndian<quint64>(d, p + 52);
    p[60] = char(std::strlen(valuta));
    std::memcpy(p + 61, valuta, std::strlen(valuta));
    qToLittleEndian<quint32>(3000000000u, p + 64);
    p[68] = char(type);
    p[69] = 2;
    p[73] = char(0x80);
    p[75] = 2;
    return b;
}

} // namespace

// The headers of both sides and their texts come in at opening, and a missing file leaves its list
// empty.
TEST(DocumentFilesTest, LoadsHeadersAndTextsOfBothSides) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder() + "1/";
    QDir().mkpath(mappe);
    env.writeFile("data/1/fakturaer_s.dat",
                  hoved(1001, 7, 0, 125000, 45700) + hoved(0, 8, 12, 5000, 45701));
    env.writeFile("data/1/fakturastr_s.dat", "7=\"\"\"\xC6"
                                             "blehuset ApS\"\",Vejen 1\",,,,,\r\n8=Tilbud\r\n");

    TFakturaListe salg{TFakturaRec{}}, koeb{TFakturaRec{}};
    BilagTekster tekster;
    tekster.KoebsbilagTekster.append("9=gammel");
    QStringList fejl;
    ASSERT_TRUE(IndlaesBilag(mappe, salg, koeb, tekster, fejl));
    EXPECT_TRUE(fejl.isEmpty());
    ASSERT_EQ(salg.size(), 2u);
    EXPECT_TRUE(koeb.empty());
    EXPECT_EQ(tekster.KoebsbilagTekster.count(), 0);
    const TFakturaRec& f = salg[0];
    EXPECT_EQ(f.Fakturanr, 1001);
    EXPECT_EQ(f.Id, 7);
    EXPECT_EQ(f.KredFakNr, 4711u);
    EXPECT_EQ(f.Dato, 45700);
    EXPECT_EQ(f.Forfald, 45714);
    EXPECT_EQ(f.Moms, 25000);
    EXPECT_EQ(f.Brutto, 125000);
    EXPECT_EQ(f.Valuta, "DKK");
    EXPECT_EQ(f.Konto, 3000000000u);
    EXPECT_EQ(f.Type, 0);
    EXPECT_EQ(f.Flag, 0x80);
    EXPECT_EQ(f.Udskrevet, 2);
    EXPECT_EQ(salg[1].Type, 12);
    EXPECT_EQ(tekster.SalgsbilagTekster.value("8"), "Tilbud");
    EXPECT_EQ(FakturaKortNavn(tekster, 7, 0), "Æblehuset ApS");
}

// A file that cannot be read is named in its step, the others still load, and the answer is false.
TEST(DocumentFilesTest, AnUnreadableFileIsNamedAndTheRestLoads) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder() + "1/";
    QDir().mkpath(mappe + "fakturaer_k.dat"); // a folder where the purchase headers belong
    env.writeFile("data/1/fakturaer_s.dat", hoved(1, 1, 0, 100, 45700));
    env.writeFile("data/1/fakturastr_k.dat", "3=Leverand\xF8r\r\n");
    TFakturaListe salg, koeb;
    BilagTekster tekster;
    QStringList fejl;
    EXPECT_FALSE(IndlaesBilag(mappe, salg, koeb, tekster, fejl));
    ASSERT_EQ(fejl.size(), 1);
    EXPECT_TRUE(fejl[0].startsWith("indlæsning af bilag (" + QDir::toNativeSeparators(mappe + "fakturaer_k.dat") + "): "))
        << fejl[0].toStdString();
    EXPECT_EQ(salg.size(), 1u);
    EXPECT_TRUE(koeb.empty());

    // A torn last record is not read half: the file is named with what is wrong, its list empty.
    env.writeFile("data/1/fakturaer_s.dat", hoved(1, 1, 0, 100, 45700) + QByteArray(30, '\x7f'));
    fejl.clear();
    EXPECT_FALSE(IndlaesBilag(mappe, salg, koeb, tekster, fejl));
    ASSERT_EQ(fejl.size(), 2);
    EXPECT_TRUE(fejl[0].contains("ikke et helt antal bilag")) << fejl[0].toStdString();
    EXPECT_TRUE(salg.empty());
    EXPECT_EQ(tekster.KoebsbilagTekster.value("3"), "Leverandør");
}

// A new header goes after the last whole record, over a torn one, so the file stays aligned.
TEST(DocumentFilesTest, AppendingAHeaderKeepsTheRecordsAligned) {
    test::TempEnvironment env;
    const QString fil =
        env.writeFile("data/fakturaer_s.dat", hoved(1, 1, 0, 100, 45700) + QByteArray(20, 'x'));
    TFakturaRec ny;
    ny.Id = 2;
    ny.Kurs = 100;
    ny.Valuta = "EUR";
    TilfoejFakturaPost(ny, fil);
    const QByteArray bytes = test::laesFil(fil);
    ASSERT_EQ(bytes.size(), 2 * TFakturaRec::Stoerrelse);
    EXPECT_EQ(bytes.mid(TFakturaRec::Stoerrelse), ny.tilBytes());
    TilfoejFakturaPost(ny, env.root() + "ny.dat");
    EXPECT_EQ(test::laesFil(env.root() + "ny.dat"), ny.tilBytes());

    // The header file is read whole: a header that would take it past what the readers take in is
    // refused, naming the file, and the file is left as it was (a hole of zeros as large as that).
    const qint64 fuld = MaksFilStoerrelse / TFakturaRec::Stoerrelse * TFakturaRec::Stoerrelse;
    ASSERT_TRUE(QFile(fil).resize(fuld));
    try {
        TilfoejFakturaPost(ny, fil);
        ADD_FAILURE() << "a header was written past what the readers take in";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(fil) + " kan ikke skrives: den bliver større end"))
            << e.message().toStdString();
    }
    EXPECT_EQ(QFileInfo(fil).size(), fuld);
}

TEST(DocumentFilesTest, LookupsByIdAndNumber) {
    TFakturaListe l(3);
    l.Ret(0)->Id = 5;
    l.Ret(0)->Fakturanr = 12;
    l.Ret(1)->Id = 6;
    l.Ret(2)->Id = 7;
    l.Ret(2)->Fakturanr = qint32(3000000000u); // an unsigned number past the signed range
    EXPECT_EQ(FindBilagId(6, l), 1);
    EXPECT_EQ(FindBilagId(9, l), -1);
    EXPECT_EQ(HoejesteFakturanr(l), 3000000000u);
    EXPECT_EQ(HoejesteFakturanr({}), 0u);
    EXPECT_TRUE(FakturanrFindes(12, l));
    EXPECT_FALSE(FakturanrFindes(13, l));
    EXPECT_TRUE(ErBilagUbogfoert(6, l));
    EXPECT_FALSE(ErBilagUbogfoert(5, l));
    EXPECT_FALSE(ErBilagUbogfoert(99, l));

    // Not found: only the number of the caller's record is cleared.
    TFakturaRec rec;
    rec.Fakturanr = 77;
    rec.Id = 44;
    rec.Brutto = 123;
    FindFakturaKopi(13, l, rec);
    EXPECT_EQ(rec.Fakturanr, 0);
    EXPECT_EQ(rec.Id, 44);
    EXPECT_EQ(rec.Brutto, 123);
    FindFakturaKopi(12, l, rec);
    EXPECT_EQ(rec, l[0]);

    TFakturaRec nyt = l[1];
    nyt.Brutto = 999;
    EXPECT_TRUE(OpdaterBilagIListe(nyt, l));
    EXPECT_EQ(l[1].Brutto, 999);
    nyt.Id = 100;
    EXPECT_FALSE(OpdaterBilagIListe(nyt, l));
}

// The list's lookups answer as a scan of it would, through every change the list allows: numbers
// given to drafts, numbers given twice taken off their first holder, the highest number lowered,
// headers added, dropped from the end, removed, inserted, sorted, moved and emptied; for close and
// far-flung keys alike, and for a copy changed apart from its original.
TEST(DocumentFilesTest, TheListsLookupsAnswerAsAScanOfIt) {
    const auto scan = [](const TFakturaListe& l, bool id, qint32 k) {
        for (size_t i = 0; i < l.size(); ++i)
            if ((id ? l[i].Id : l[i].Fakturanr) == k) return int(i);
        return -1;
    };
    const auto antal = [](const TFakturaListe& l, qint32 k) {
        return int(std::count_if(l.cbegin(), l.cend(), [k](const TFakturaRec& r) { return r.Fakturanr == k; }));
    };
    for (const bool spredt : {false, true}) {
        SCOPED_TRACE(spredt ? "far-flung keys" : "close keys");
        std::vector<TFakturaRec> poster;
        for (int i = 0; i < 60; ++i) {
            TFakturaRec r;
            r.Id = spredt ? 1000000000 - i * 7919 : 200 - i;
            r.Fakturanr = i % 4 == 0 ? 0 : (spredt ? i * 104729 : i / 2 + 1); // drafts, and numbers twice
            r.Konto = quint32(spredt ? 3000000000u + i % 5 : i % 5);
            poster.push_back(r);
        }
        poster[5].Fakturanr = qint32(3000000000u); // an unsigned number past the signed range
        TFakturaListe l(poster);
        const auto sammeSomScan = [&](const TFakturaListe& l, const char* efter) {
            SCOPED_TRACE(efter);
            std::vector<qint32> noegler{0, 1, 2, 7, 31, qint32(3000000000u), 999999999, -5};
            for (const TFakturaRec& r : l) {
                noegler.push_back(r.Id);
                noegler.push_back(r.Fakturanr);
                noegler.push_back(r.Fakturanr + 1);
            }
            quint32 hoejeste = 0;
            for (const TFakturaRec& r : l)
                hoejeste = std::max(hoejeste, quint32(r.Fakturanr));
            for (const qint32 k : noegler) {
                ASSERT_EQ(l.Id(k), scan(l, true, k)) << k;
                ASSERT_EQ(FindBilagId(k, l), scan(l, true, k)) << k;
                ASSERT_EQ(l.Nr(k), scan(l, false, k)) << k;
                ASSERT_EQ(FakturanrFindes(k, l), scan(l, false, k) >= 0) << k;
                ASSERT_EQ(l.AntalMedNr(k), antal(l, k)) << k;
                std::vector<size_t> medNr;
                for (size_t i = 0; i < l.size(); ++i)
                    if (l[i].Fakturanr == k) medNr.push_back(i);
                ASSERT_EQ(l.MedNr(k), medNr) << k;
            }
            ASSERT_EQ(l.Hoejeste(), hoejeste);
            ASSERT_EQ(HoejesteFakturanr(l), hoejeste);
            for (int k = 0; k < 7; ++k) {
                const quint32 konto = quint32(spredt ? 3000000000u + k : k);
                std::vector<size_t> paaKonto;
                for (size_t i = 0; i < l.size(); ++i)
                    if (l[i].Konto == konto) paaKonto.push_back(i);
                ASSERT_EQ(l.Konto(konto), paaKonto) << konto;
            }
        };
        sammeSomScan(l, "built");
        // Drafts numbered, numbers given twice moved to new ones, the highest number lowered.
        for (size_t i : {size_t(0), size_t(4), size_t(2), size_t(3), size_t(5)})
            l.Ret(i)->Fakturanr = qint32(500 + i);
        sammeSomScan(l, "numbers changed");
        for (int n = 0; n < 3; ++n) {
            TFakturaRec r;
            r.Id = spredt ? -2000000000 + n : 300 + n;
            r.Fakturanr = 700 + n;
            l.push_back(r);
        }
        sammeSomScan(l, "headers added");
        l.Ret(7, [spredt](TFakturaRec& r) {
            r.Id = spredt ? 12 : 9999;
            r.Konto = spredt ? 3000000006u : 6;
        });
        TFakturaRec ny = l[9];
        ny.Fakturanr = l[1].Fakturanr;
        l.Saet(9, ny);
        sammeSomScan(l, "id, account and number changed");
        const TFakturaListe kopi = l;
        l.resize(l.size() - 4); // the highest numbers among those dropped
        sammeSomScan(l, "shortened");
        sammeSomScan(kopi, "the copy kept as it was");
        l.erase(l.begin() + 3);
        sammeSomScan(l, "one removed");
        l.insert(l.begin() + 1, kopi.back());
        sammeSomScan(l, "one inserted");
        l.Sorter([](const TFakturaRec& a, const TFakturaRec& b) { return a.Konto < b.Konto; });
        sammeSomScan(l, "sorted");
        l.resize(l.size() + 2);
        sammeSomScan(l, "lengthened with empty headers");
        TFakturaListe flyttet = std::move(l);
        sammeSomScan(flyttet, "moved");
        sammeSomScan(l, "moved from"); // empty, lookups and all
        EXPECT_TRUE(l.empty());
        l = std::move(flyttet);
        sammeSomScan(l, "moved back");
        l.clear();
        sammeSomScan(l, "emptied");
        EXPECT_EQ(l.Hoejeste(), 0u);
    }
}

// The next id: the stored last id, a linked next year's when higher, else the list's highest.
TEST(DocumentFilesTest, NextDocumentId) {
    struct Case {
        const char* navn;
        const char* dette;  // "SidsteSFakID" of this year; nullptr: none
        const char* naeste; // of the linked next year; nullptr: no linked year
        std::vector<qint32> ids;
        qint32 forventet;
    };
    const Case cases[] = {
        {"nothing stored, empty list", nullptr, nullptr, {}, 1},
        {"nothing stored: highest id + 1", nullptr, nullptr, {4, 9, 2}, 10},
        {"stored", "41", nullptr, {4, 9}, 42},
        {"next year higher", "41", "60", {}, 61},
        {"next year lower", "41", "30", {}, 42},
        {"only next year a number", "x", "7", {50}, 8},
        {"neither a number", "x", "y", {3}, 4},
    };
    for (const Case& c : cases) {
        test::TempEnvironment env;
        const QString mappe = env.dataFolder() + "1/";
        const QString naeste = env.dataFolder() + "2/";
        QDir().mkpath(mappe);
        QDir().mkpath(naeste);
        if (c.dette) SkrivStatusVaerdiIMappe(mappe, "SidsteSFakID", c.dette);
        if (c.naeste) SkrivStatusVaerdiIMappe(naeste, "SidsteSFakID", c.naeste);
        TFakturaListe l;
        for (qint32 id : c.ids) {
            TFakturaRec r;
            r.Id = id;
            l.push_back(r);
        }
        EXPECT_EQ(NaesteBilagId(0, mappe, c.naeste ? naeste : QString(), l), c.forventet) << c.navn;
        if (!c.dette && !c.naeste) {
            EXPECT_TRUE(std::is_sorted(l.begin(), l.end(), [](auto& a, auto& b) { return a.Id < b.Id; }))
                << c.navn;
        }
    }
}

// Lines are kept per id on the side's file; read back every line has 19 fields, and saving an
// empty text takes the entry out.
TEST(DocumentFilesTest, LinesAreStoredPerIdAndPadded) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    GemFakturalinjer(7, 2, mappe, "\"V1,Skrue,2000,3\"");
    GemFakturalinjer(8, 11, mappe, "\"V2,Møtrik\"");
    EXPECT_FALSE(QFile::exists(mappe + "fakturavarer_s.dat"));
    EXPECT_EQ(test::laesFil(mappe + "fakturavarer_k.dat"),
              QByteArray("7=\"V1,Skrue,2000,3\"\r\n8=\"V2,M\xF8trik\"\r\n"));
    const QString linjer = HentFakturalinjer(7, 3, mappe);
    EXPECT_EQ(linjer, "\"V1,Skrue,2000,3,,,,,,,,,,,,,,,\"");
    EXPECT_EQ(HentFakturalinjer(9, 2, mappe), "");
    EXPECT_EQ(HentFakturalinjer(7, 0, mappe), ""); // the sales side has no file

    GemFakturalinjer(7, 2, mappe, "");
    EXPECT_EQ(test::laesFil(mappe + "fakturavarer_k.dat"), QByteArray("8=\"V2,M\xF8trik\"\r\n"));

    QString gammel = "uændret";
    FjernNavnVaerdi(mappe + "findes_ikke.dat", "8", gammel);
    EXPECT_EQ(gammel, "uændret");
    EXPECT_FALSE(QFile::exists(mappe + "findes_ikke.dat"));
    FjernNavnVaerdi(mappe + "fakturavarer_k.dat", "8", gammel);
    EXPECT_EQ(gammel, "\"V2,Møtrik\"");
    EXPECT_EQ(test::laesFil(mappe + "fakturavarer_k.dat"), QByteArray());
}

// The reader of many documents' lines gives what HentFakturalinjer gives for every id asked, in any
// order: entries in id order found by their place (CR LF, LF and CR line ends, empty lines, names
// that are no number, a line longer than a block), an id out of that order and one asked twice, an
// id with no entry, and a missing file; a file read whole once it is needed. A large file in id order
// is read only around the entries asked for.
TEST(DocumentFilesTest, TheLinesReaderGivesWhatTheFileHolds) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    const QString fil = mappe + "fakturavarer_s.dat";
    const QByteArray lang(200000, 'x');
    const QByteArray indhold = QByteArray("1=\"V1,Skrue\"\r\n2=\"V2,M\xF8trik\"\n\n3=\"V3\"\rabc=\"V9\"\r\n012=\"V0\"\r\n5=\"") +
                               lang + "\"\r\n7\r\n8=\"V8\"\r\n10=\"V10\"\r\n10=\"dublet\"\r\n-4=\"negativ\"\r\n4=\"sent\"";
    writeFileAtomic(fil, indhold);
    const std::vector<qint32> ider = {1, 2, 3, 5, 7, 8, 10, 4, 6, 0, -4, 12, 9, 2, 2};
    for (const auto& orden : {ider, std::vector<qint32>(ider.rbegin(), ider.rend()), std::vector<qint32>{2, 3, 4, 5}}) {
        TFakturalinjeLaeser laeser(mappe);
        for (qint32 id : orden)
            EXPECT_EQ(laeser.Hent(id, 0), HentFakturalinjer(id, 0, mappe)) << "id " << id;
        EXPECT_EQ(laeser.Hent(1, 2), ""); // the purchase side has no file
    }
    EXPECT_EQ(TFakturalinjeLaeser(mappe).Hent(3, 0), "\"V3,,,,,,,,,,,,,,,,,,\"");

    // 20,000 entries in id order: the entries asked for are found by their place.
    QByteArray stor;
    for (int id = 1; id <= 20000; ++id)
        stor += QByteArray::number(id) + "=\"V" + QByteArray::number(id) + ",Vare med en lang tekst " +
                QByteArray(60, 'a' + char(id % 26)) + "\"\r\n";
    writeFileAtomic(fil, stor);
    TFakturalinjeLaeser laeser(mappe);
    for (qint32 id : {19001, 19002, 19003, 17, 12345, 20000, 1})
        EXPECT_EQ(laeser.Hent(id, 0), HentFakturalinjer(id, 0, mappe)) << "id " << id;
    EXPECT_LT(laeser.LaesteBytes(), stor.size() / 4);
}

// The 18 texts: written as comma text in field order; an entry with fewer fields fills only those.
TEST(DocumentFilesTest, TextsOfADocument) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    BilagTekster tekster;
    TFakturaTekster ind;
    ind[0] = "Kunde A/S";
    ind[3] = "1001";
    ind[15] = "sand"; // anything but "1" is written "0"
    ind[17] = "a@b.dk";
    GemFakturaTekster(5, 1, ind, mappe, tekster);
    EXPECT_EQ(test::laesFil(mappe + "fakturastr_s.dat"),
              QByteArray("5=\"Kunde A/S\",,,1001,,,,,,,,,,,,0,,a@b.dk\r\n"));

    TFakturaTekster ud;
    ud.fill("før");
    ASSERT_TRUE(HentFakturaTekster(5, 0, QString(), tekster, ud));
    EXPECT_EQ(ud[0], "Kunde A/S");
    EXPECT_EQ(ud[3], "1001");
    EXPECT_EQ(ud[15], "0");

    tekster.SalgsbilagTekster.setValue("6", "\"Kun navn\",Adresse");
    ud.fill("før");
    ASSERT_TRUE(HentFakturaTekster(6, 0, QString(), tekster, ud));
    EXPECT_EQ(ud[0], "Kun navn");
    EXPECT_EQ(ud[1], "Adresse");
    EXPECT_EQ(ud[2], "før");
    EXPECT_FALSE(HentFakturaTekster(99, 0, QString(), tekster, ud));

    // Another set's texts come from its file; a missing file is an error.
    ud.fill({});
    ASSERT_TRUE(HentFakturaTekster(5, 0, mappe, BilagTekster{}, ud));
    EXPECT_EQ(ud[17], "a@b.dk");
    EXPECT_THROW(HentFakturaTekster(5, 2, mappe, BilagTekster{}, ud), FileError);
}
