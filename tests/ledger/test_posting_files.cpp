/*
 * Checks the 96-byte posting record and the files that hold such records, from decoding one record
 * to filtering, summing, appending and sorting many. Five hand-made postings supply expected bytes
 * and sums, and each test that touches files builds its own temporary folder, so no test depends
 * on another having run. Accounts up to 99999 have a file of their own, while larger numbers share
 * debkredposter.dat. Filtered reads add to the caller's list and sums, so callers must set
 * starting values. A partial record at the end of a file makes a read throw, but an append
 * replaces it.
 */
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/posting_files.h"
#include "posting_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace kvist;
using kvist::test::postBytes;
using kvist::test::PostFelter;

namespace {

// 1 January 2024 as a day count.
constexpr double kPostfilerJan1 = 45292;

// Five postings of one account, made by hand from the record layout.
const PostFelter Poster[] = {
    {kPostfilerJan1, 17, "Husleje januar", 1000, 100000, 25000, 1, 1, 0, ' '},
    {kPostfilerJan1 + 1.9, 18, "KONTORARTIKLER", 1000, -2500, -500, 2, 2, 7}, // 2 Jan 21:36
    {kPostfilerJan1 + 2, 19, "Renter", 1000, 0, 0, 3, 2, -3},                 // 3 Jan, midnight
    {kPostfilerJan1 + 3.5, 0,
     "Varek\xF8"
     "b \xC5rhus",
     1000, 4000, 1000, 10, 3, 7},                     // "Varekøb Århus"
    {kPostfilerJan1 - 1, 20, "Primo", 1000, -100, 0, 11, 4, 0}, // 31 Dec
};

// The image is 5 × 96 = 480 bytes in array order, with serials 1, 2, 3, 10, 11. Serial 11 carries
// the oldest date, so file order and date order differ, and a reader that sorted would be noticed.
QByteArray alleBytes() {
    QByteArray b;
    for (const auto& p : Poster)
        b += postBytes(p);
    return b;
}

// Serials are unique within the hand-made files, so comparing them shows both which records were
// kept and in what order.
std::vector<quint32> numre(const TPosteringsListe& l) {
    std::vector<quint32> v;
    for (const auto& p : l)
        v.push_back(p.Nr);
    return v;
}

} // namespace

TEST(PostingRecordTest, ReadsEveryFieldAtItsOffset) {
    // Poster[3] suits this test because it has half a day in its date, voucher number 0 and
    // letters outside ASCII, so truncating the date or decoding the text with the wrong code page
    // would show.
    const TPostering p = TPostering::laes(postBytes(Poster[3]).constData());
    EXPECT_EQ(p.Dato, kPostfilerJan1 + 3.5);
    EXPECT_EQ(p.Bilagsnr, 0u);
    EXPECT_EQ(p.tekst(), QStringLiteral("Varekøb Århus"));
    EXPECT_EQ(p.Konto, 1000);
    EXPECT_EQ(p.Beloeb, 4000);
    EXPECT_EQ(p.Moms, 1000);
    EXPECT_EQ(p.Nr, 10u);
    EXPECT_EQ(p.Id, 3);
    EXPECT_EQ(p.Sag, 7);
}

TEST(PostingRecordTest, WritesTheLayoutsBytesWithReservedZero) {
    TPostering p;
    p.Dato = kPostfilerJan1 + 1.9;
    p.Bilagsnr = 18;
    p.setTekst(QStringLiteral("KONTORARTIKLER"));
    p.Konto = 1000;
    p.Beloeb = -2500;
    p.Moms = -500;
    p.Nr = 2;
    p.Id = 2;
    p.Sag = 7;
    char buf[96];
    std::memset(buf, 0x55, sizeof buf); // the writer must clear reserved bytes itself
    p.skriv(buf);
    // All 96 bytes are compared, so the 26 bytes of the text field after the 14 letters of
    // KONTORARTIKLER must match too, not only the visible text.
    EXPECT_EQ(QByteArray(buf, 96), postBytes(Poster[1]));
}

TEST(PostingRecordTest, ReservedBytesAreZeroedAndTextTailIsKept) {
    QByteArray bytes = postBytes(Poster[0]); // text tail filled with blanks
    // These 13 offsets are the gaps between fields. The first starts at 53 because the length byte
    // sits at 12 and the 40 text bytes fill 13 to 52.
    for (int off : {53, 54, 55, 60, 61, 62, 63, 86, 87, 92, 93, 94, 95})
        bytes[off] = char(0xAB);
    char ud[96];
    // Reading and writing back must drop the 0xAB bytes but keep the blanks after the text. The
    // tail therefore has to travel with the raw text, not be rebuilt from the decoded string.
    TPostering::laes(bytes.constData()).skriv(ud);
    EXPECT_EQ(QByteArray(ud, 96), postBytes(Poster[0]));
}

TEST(PostingRecordTest, TextIsCutTo40CharactersAndADamagedLengthTo40) {
    TPostering p;
    // Fifty characters are ten more than the field holds. The letter ø takes two bytes in UTF-8,
    // so a limit counted on UTF-8 bytes would stop at 20 letters.
    p.setTekst(QString(50, QChar(u'ø')));
    EXPECT_EQ(p.TekstRaa[0], 40);
    EXPECT_EQ(p.tekst(), QString(40, QChar(u'ø')));
    EXPECT_EQ(p.TekstRaa[1], 0xF8); // one Windows-1252 byte per character

    QByteArray bytes = postBytes({kPostfilerJan1, 0, QByteArray(40, 'x'), 1});
    // Byte 12 is the length. Taken at its word, 200 would carry the read from offset 13 past the
    // text field and beyond the record's 96 bytes, so the reader has to cap it at 40.
    bytes[12] = char(200);
    EXPECT_EQ(TPostering::laes(bytes.constData()).tekst(), QString(40, QChar('x')));
}

TEST(PostingFilesTest, FileNamesByAccountNumber) {
    // The boundary lies between 99999 and 100000: the first still gets its own file, the second
    // goes to the shared one.
    EXPECT_EQ(PosteringsfilNavn(1, "/s/"), "/s/1.dat");
    EXPECT_EQ(PosteringsfilNavn(99999, "/s/"), "/s/99999.dat");
    EXPECT_EQ(PosteringsfilNavn(100000, "/s/"), "/s/debkredposter.dat");
    EXPECT_EQ(PosteringsfilNavn(3112999999LL, "/s/"), "/s/debkredposter.dat");
    // A folder given without its closing slash gets one, so both spellings lead to the same file.
    EXPECT_EQ(PosteringsfilNavn(1000, "/s"), "/s/1000.dat");

    // A restore may have changed the shared file's letter case; it is still found.
    test::TempEnvironment env;
    // On a file system that tells upper from lower case, using the standard spelling here would
    // start a second shared file beside the restored one and split the postings between them.
    env.writeFile("data/DebKredPoster.DAT", QByteArray());
    EXPECT_EQ(PosteringsfilNavn(100000, env.dataFolder()), env.dataFolder() + "DebKredPoster.DAT");
}

TEST(PostingFilesTest, AppendCreatesFileWithExactlyOneRecordThenAppends) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    EXPECT_TRUE(TilfoejPostering(TPostering::laes(postBytes(Poster[0]).constData()), mappe, stille));
    // The file is the bare record, with no header or trailer, so its size divided by 96 is the
    // number of postings.
    EXPECT_EQ(env.readFile("data/1000.dat"), postBytes(Poster[0]));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(TilfoejPostering(TPostering::laes(postBytes(Poster[i]).constData()), mappe, stille));
    EXPECT_EQ(env.readFile("data/1000.dat"), alleBytes());
}

TEST(PostingFilesTest, AppendRoutesByNumber) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    struct Case {
        qint64 konto;
        const char* fil;
    } cases[] = {{99999, "99999.dat"}, {100000, "debkredposter.dat"}, {3112999999LL, "debkredposter.dat"}};
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    for (const auto& c : cases) {
        TPostering p;
        // 3112999999 is above the signed 32-bit maximum of 2147483647 and is stored as
        // -1181967297. Routing must read the field as unsigned, or this account would look smaller
        // than 100000 and miss the shared file.
        p.Konto = static_cast<qint32>(static_cast<quint32>(c.konto)); // stored by its bit pattern
        p.setTekst("x");
        ASSERT_TRUE(TilfoejPostering(p, mappe, stille)) << c.konto;
        EXPECT_TRUE(QFileInfo::exists(mappe + c.fil)) << c.konto;
    }
    // The two large accounts end up as two records in one file, which is why reading from it needs
    // the account number as well as the file name.
    EXPECT_EQ(AntalPosteringer(mappe + "debkredposter.dat"), 2);
    EXPECT_FALSE(QFileInfo::exists(mappe + "100000.dat"));
}

TEST(PostingFilesTest, AppendAfterTornRecordKeepsBoundaries) {
    test::TempEnvironment env;
    // The file is 96 + 40 = 136 bytes long. Appending at 136 would put the new record and those
    // after it off the 96-byte grid, so the append has to start at 96 and overwrite or cut the
    // stray bytes.
    env.writeFile("data/1000.dat", postBytes(Poster[0]) + QByteArray(40, 'z')); // crash mid-record
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    EXPECT_TRUE(
        TilfoejPostering(TPostering::laes(postBytes(Poster[1]).constData()), env.dataFolder(), stille));
    EXPECT_EQ(env.readFile("data/1000.dat"), postBytes(Poster[0]) + postBytes(Poster[1]));
}

// A posting that cannot be written is named with its account, the file and the system's cause.
TEST(PostingFilesTest, AppendFailureGivesDanishMessageAndFalse) {
    test::TempEnvironment env;
    TPostering p = TPostering::laes(postBytes(Poster[1]).constData());
    ScriptetSvarer svarer;
    QString fejl;
    // An append creates a missing file but not a missing folder, which makes this path a
    // dependable way to provoke a failure.
    EXPECT_FALSE(TilfoejPostering(p, env.root() + "findes-ikke/", svarer, &fejl));
    EXPECT_EQ(fejl, "Der skete en fejl under forsøg på at bogføre posten KONTORARTIKLER på konto 1000.\r\rFilen " +
                        env.root() + "findes-ikke/1000.dat kan ikke skrives: mappen findes ikke.");
    // The user is told once, and the box carries the same text that the caller receives in fejl.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, fejl);
    EXPECT_EQ(svarer.spurgt()[0].titel, "Fejl under skrivning til fil");
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_ICONERROR));

    // The message must show the number as the user knows it, 3112999999, although the field holds
    // a negative value.
    p.Konto = static_cast<qint32>(3112999999u);
    EXPECT_FALSE(TilfoejPostering(p, env.root() + "findes-ikke/", svarer, &fejl));
    EXPECT_TRUE(fejl.startsWith(
        "Der skete en fejl under forsøg på at bogføre posten KONTORARTIKLER på konto 3112999999.\r\rFilen " +
        env.root() + "findes-ikke/debkredposter.dat kan ikke skrives"))
        << fejl.toStdString();
}

// On a disk that fills up during a run's append, the message names the file that could not grow and
// why, and the file is back at its size before.
TEST(PostingFilesTest, FullDiskNamesTheFileAndTheCause) {
    test::TempEnvironment env;
    const QString fil = env.writeFile("data/1000.dat", postBytes(Poster[0]));
    TPosteringsListe poster;
    for (int i = 0; i < 4; ++i)
        poster.push_back(TPostering::laes(postBytes(Poster[1]).constData()));
    // The size limit applies to the whole process, and an ordinary process cannot raise a lowered
    // hard limit again. It is therefore set only inside the function handed to KoerIBarn, and the
    // outcome comes back as bytes.
    const test::Barneudfald b = test::KoerIBarn(false, [&] {
        // The limit is 96 + 100 = 196 bytes. One of the four new records would still fit, ending
        // at 192, but the run as a whole needs 480.
        const rlimit graense{rlim_t(postBytes(Poster[0]).size() + 100), rlim_t(postBytes(Poster[0]).size() + 100)};
        setrlimit(RLIMIT_FSIZE, &graense);
        ScriptetSvarer svarer;
        QString fejl;
        const std::vector<size_t> skrevet = TilfoejPosteringer(poster, env.dataFolder(), svarer, &fejl);
        return (QString::number(skrevet.size()) + u'|' + fejl).toUtf8();
    });
    ASSERT_TRUE(b.afsluttet);
    const QString svar = QString::fromUtf8(b.svar);
    // The leading 0 is the number of postings reported as written. Although the first one had
    // room, a run that fails part-way counts none, in agreement with the file being back at 96
    // bytes.
    EXPECT_EQ(svar, "0|Der skete en fejl under forsøg på at bogføre posten KONTORARTIKLER på konto 1000.\r\rFilen " + fil +
                        " kan ikke skrives: filen bliver større, end systemet tillader.");
    EXPECT_EQ(env.readFile("data/1000.dat"), postBytes(Poster[0]));
}

TEST(PostingFilesTest, FilteredReadKeepsExactlyTheMatchingRecords) {
    test::TempEnvironment env;
    const QString fil = env.writeFile("data/1000.dat", alleBytes());
    // The filter holds first day, last day, serial to start after, id, case and text, and a record
    // must pass all of them. In the last case the dates drop serial 11, "after 1" drops 1, id 2
    // leaves 2 and 3, and "ART" leaves 2. MedSag keeps any case other than 0, negative ones
    // included, so -3 passes.
    struct Case {
        const char* navn;
        TPosteringsFilter filter;
        // Serials are expected in file order, so 11 comes last although its date is the earliest.
        std::vector<quint32> nr;
        // Positive amounts go to debet and negative ones to kredit, which keeps its sign.
        // Unfiltered, that gives 100000 + 4000 = 104000 and -2500 - 100 = -2600.
        qint64 debet, kredit;
    } cases[] = {
        {"alle", {0, 99999, 0, AlleId, AlleSager, {}}, {1, 2, 3, 10, 11}, 104000, -2600},
        // the late evening of the to-day counts, the next midnight does not
        {"til 2. jan", {0, kPostfilerJan1 + 1, 0, AlleId, AlleSager, {}}, {1, 2, 11}, 100000, -2600},
        {"fra 1. til 2. jan", {kPostfilerJan1, kPostfilerJan1 + 1, 0, AlleId, AlleSager, {}}, {1, 2}, 100000, -2500},
        {"til 3. jan", {0, kPostfilerJan1 + 2, 0, AlleId, AlleSager, {}}, {1, 2, 3, 11}, 100000, -2600},
        {"efter nr 2", {0, 99999, 2, AlleId, AlleSager, {}}, {3, 10, 11}, 4000, -100},
        {"id 2", {0, 99999, 0, 2, AlleSager, {}}, {2, 3}, 0, -2500},
        {"alle med sag", {0, 99999, 0, AlleId, MedSag, {}}, {2, 3, 10}, 4000, -2500},
        {"sag 7", {0, 99999, 0, AlleId, 7, {}}, {2, 10}, 4000, -2500},
        {"sag -3", {0, 99999, 0, AlleId, -3, {}}, {3}, 0, 0},
        {"tekst med små", {0, 99999, 0, AlleId, AlleSager, "kontor"}, {2}, 0, -2500},
        {"tekst med æøå", {0, 99999, 0, AlleId, AlleSager, QStringLiteral("århus")}, {10}, 4000, 0},
        {"tekst findes ikke", {0, 99999, 0, AlleId, AlleSager, "moms"}, {}, 0, 0},
        {"alle filtre", {kPostfilerJan1, kPostfilerJan1 + 5, 1, 2, MedSag, "ART"}, {2}, 0, -2500},
    };
    for (const auto& c : cases) {
        // The list and both sums start afresh for each case, because the read adds to whatever
        // they already hold.
        TPosteringsListe liste;
        qint64 debet = 0, kredit = 0;
        const int n = LaesPosteringsfil(fil, liste, c.filter, debet, kredit);
        EXPECT_EQ(n, static_cast<int>(c.nr.size())) << c.navn;
        EXPECT_EQ(numre(liste), c.nr) << c.navn;
        EXPECT_EQ(debet, c.debet) << c.navn;
        EXPECT_EQ(kredit, c.kredit) << c.navn;
    }
}

// The text filter works on the stored bytes; every pair of text and search must give what the
// texts themselves give, upper-cased: letters whose capital is two letters or outside the code
// page ("ß", "µ"), the capitals of the code page's upper half ("æ"/"Æ", "ø"/"Ø", "å"/"Å"), a byte
// the code page leaves undefined, a search text outside the code page, a match that ends on a
// text's fortieth character, and bytes stored past a text's length, which are no part of it.
TEST(PostingFilesTest, TextFilterMatchesTheUpperCasedTexts) {
    test::TempEnvironment env;
    struct Tekst {
        QByteArray tekst;
        QByteArray efter; // stored after the text's last character
    };
    // Some literals are split because a hex escape takes every hex digit that follows. Written in
    // one piece, "\xDFe" would be read as one escape with the value DFE instead of ß followed by
    // e.
    const QList<Tekst> tekster = {{"Stra\xDF" "e 5", {}},
                                  {"\xB5-meter", {}},
                                  {"\xFF og \x9F", {}},
                                  {"caf\xE9", {}},
                                  {"na\xEFve \xC6" "BLE", {}},
                                  {"\x81 udefineret", {}},
                                  {"Bilag 12 konto 7 k\xF8" "b", {}},
                                  {"k\xF8" "b", " \xD8RESUND \xC6\xD8\xC5"},
                                  {QByteArray(36, 'x') + "\xD8rsk", {}},
                                  {"\xC6\xD8\xC5 \xE6\xF8\xE5 \xE6" "bleg\xE5rd", {}}};
    QList<QByteArray> poster;
    QByteArray bytes;
    for (int i = 0; i < tekster.size(); ++i) {
        QByteArray b = postBytes({kPostfilerJan1, 1, tekster[i].tekst, 1000, 100, 0, quint32(i + 1), 1, 0});
        // The text starts at offset 13, so the extra bytes land straight after its last character
        // while the length byte stays as it was. Replacing as many bytes as are inserted keeps the
        // record at 96 bytes.
        b.replace(13 + tekster[i].tekst.size(), tekster[i].efter.size(), tekster[i].efter);
        poster << b;
        bytes += b;
    }
    const QString fil = env.writeFile("data/1000.dat", bytes);
    // "STRASSE" has to find "Straße 5", since ß becomes SS in capitals. "øresund" and "B Ø" could
    // match record 8 only by reading beyond its three-letter text, so neither may find it. "xørsk"
    // ends on the fortieth character of record 9.
    const QStringList soeg = {QStringLiteral("STRASSE"), QStringLiteral("ss"), QStringLiteral("\u00B5"),
                              QStringLiteral("\u039C"), QStringLiteral("\u00FF"), QStringLiteral("\u0178"),
                              QStringLiteral("\u00C9"), QStringLiteral("\u00E6ble"), QStringLiteral("K\u00D8B"),
                              QStringLiteral("e"), QStringLiteral("udefineret"), QStringLiteral("\u00F8resund"),
                              QStringLiteral("\u00D8RSK"), QStringLiteral("x\u00F8rsk"),
                              QStringLiteral("\u00E6\u00F8\u00E5 \u00C6"), QStringLiteral("\u00C6BLEG\u00C5RD"),
                              QStringLiteral("B \u00D8")};
    for (const QString& q : soeg) {
        // The expected serials come from the slow, plain method: decode each text, upper-case it
        // and the search, and look for one in the other. The byte-based filter has to agree with
        // that for each search.
        std::vector<quint32> forventet;
        for (int i = 0; i < poster.size(); ++i)
            if (TPostering::laes(poster[i].constData()).tekst().toUpper().contains(q.toUpper()))
                forventet.push_back(quint32(i + 1));
        TPosteringsListe liste;
        qint64 debet = 0, kredit = 0;
        LaesPosteringsfil(fil, liste, {0, 99999, 0, AlleId, AlleSager, q}, debet, kredit);
        EXPECT_EQ(numre(liste), forventet) << q.toStdString();
    }
}

TEST(PostingFilesTest, FilteredReadAppendsToListAndSums) {
    test::TempEnvironment env;
    const QString fil = env.writeFile("data/1000.dat", alleBytes());
    TPosteringsListe liste;
    // One blank posting and the sums 5 and -5 are there beforehand, so a read that cleared the
    // list or restarted the sums would be caught.
    liste.push_back(TPostering{});
    qint64 debet = 5, kredit = -5;
    // The return value counts the records added by this call, here 1, and not the length of the
    // list, which becomes 2.
    EXPECT_EQ(LaesPosteringsfil(fil, liste, {0, 99999, 0, AlleId, -3, {}}, debet, kredit), 1);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[1], TPostering::laes(postBytes(Poster[2]).constData())); // amount 0: listed, no sum
    EXPECT_EQ(debet, 5);
    EXPECT_EQ(kredit, -5);
}

TEST(PostingFilesTest, MissingFileIsAnEmptyAccountEverywhere) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    TPosteringsListe liste(1);
    // The starting values differ from 0 to tell two contracts apart: the filtered read leaves
    // debet and kredit alone when there is nothing to add, while the balance call overwrites moms
    // with 0.
    qint64 debet = 7, kredit = -7, moms = 99;
    EXPECT_EQ(LaesPosteringsfil(mappe + "4000.dat", liste, {0, 99999, 0, AlleId, AlleSager, {}}, debet, kredit), 0);
    EXPECT_EQ(liste.size(), 1u);
    EXPECT_EQ(debet, 7);
    EXPECT_EQ(kredit, -7);
    EXPECT_EQ(KontoSaldoTilDato(mappe, 4000, 99999, AlleSager, &moms), 0);
    EXPECT_EQ(moms, 0);
    EXPECT_EQ(AntalPosteringerPaaKonto(mappe, 4000), 0);
    EXPECT_EQ(AntalPosteringer(mappe + "4000.dat"), 0);
    EXPECT_FALSE(NummerHarPosteringer(mappe + "debkredposter.dat", 100000));
    EXPECT_FALSE(QFileInfo::exists(mappe + "4000.dat")); // reading creates nothing
}

TEST(PostingFilesTest, BalanceToADate) {
    test::TempEnvironment env;
    env.writeFile("data/1000.dat", alleBytes());
    const QString mappe = env.dataFolder();
    // Up to 2 January the balance is 100000 - 2500 - 100 = 97400 and the VAT 25000 - 500 = 24500.
    // For case 7 it is -2500 + 4000 = 1500. Case 0 selects only the postings without a case,
    // 100000 - 100 = 99900, and does not mean "all".
    struct Case {
        double dato;
        qint32 sag;
        qint64 saldo, moms;
    } cases[] = {
        {kPostfilerJan1 - 2, AlleSager, 0, 0},
        {kPostfilerJan1 - 1, AlleSager, -100, 0},
        {kPostfilerJan1 + 1, AlleSager, 97400, 24500}, // 2 Jan 21:36 counts, 3 Jan midnight not
        {kPostfilerJan1 + 10, AlleSager, 101400, 25500},
        {kPostfilerJan1 + 10, 7, 1500, 500},
        {kPostfilerJan1 + 10, 0, 99900, 25000},
        {kPostfilerJan1 + 10, MedSag, 0, 0}, // only -1 means "any" here; -2 is a case number like any other
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that the VAT is set by the call, even when no posting counts, and
        // not added to the old value.
        qint64 moms = -1;
        EXPECT_EQ(KontoSaldoTilDato(mappe, 1000, c.dato, c.sag, &moms), c.saldo) << c.dato << " " << c.sag;
        EXPECT_EQ(moms, c.moms) << c.dato << " " << c.sag;
    }
    EXPECT_EQ(KontoSaldo(mappe, 1000, kPostfilerJan1 + 1), 97400);
    EXPECT_EQ(KontoSaldoForSag(mappe, 1000, kPostfilerJan1 + 10, 7), 1500);
    // One call gives the balances at two dates, each including its own day: -100 at the end of 31
    // December and 97400 at the end of 2 January.
    const TToSaldi to = KontoSaldiForSag(mappe, 1000, kPostfilerJan1 - 1, kPostfilerJan1 + 1, AlleSager);
    EXPECT_EQ(to.saldo1, -100);
    EXPECT_EQ(to.saldo2, 97400);
}

TEST(PostingFilesTest, CountAndNumberTest) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    env.writeFile("data/1000.dat", alleBytes());
    EXPECT_EQ(AntalPosteringerPaaKonto(mappe, 1000), 5);
    const QString dk =
        env.writeFile("data/debkredposter.dat",
                      postBytes({kPostfilerJan1, 0, "F1", 100001, 500, 0, 1}) +
                          postBytes({kPostfilerJan1, 0, "F2", static_cast<qint32>(3112999999u), 700, 0, 2}));
    EXPECT_TRUE(NummerHarPosteringer(dk, 100001));
    // The number asked for is a positive 64-bit value, while the record holds the same bits as a
    // negative 32-bit one. Comparing them without going through unsigned would never match.
    EXPECT_TRUE(NummerHarPosteringer(dk, 3112999999LL));
    EXPECT_FALSE(NummerHarPosteringer(dk, 100002));
}

TEST(PostingFilesTest, DamagedFileRaisesOnRead) {
    test::TempEnvironment env;
    // 150 bytes are one whole record and 54 bytes of the next. Appending cuts such a tail away,
    // but a read must refuse the file, since a sum over what is left could pass for a correct
    // balance.
    const QString fil = env.writeFile("data/1000.dat", alleBytes().left(150));
    TPosteringsListe liste;
    qint64 d = 0, k = 0;
    try {
        LaesPosteringsfil(fil, liste, {0, 99999, 0, AlleId, AlleSager, {}}, d, k);
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("beskadiget")) << e.message().toStdString();
    }
    EXPECT_THROW(KontoSaldo(env.dataFolder(), 1000, 99999), FileError);
}

namespace {

// A file of n records told apart by their serial number (1..n) and amount (0..n-1).
QByteArray nummereredePoster(int n) {
    QByteArray b;
    b.reserve(n * 96);
    for (int i = 0; i < n; ++i)
        b += postBytes({kPostfilerJan1, 0, "P", 1000, i, 0, static_cast<quint32>(i + 1)});
    return b;
}

} // namespace

// Parts of a file read by place give exactly its records in between, in blocks as the sequential
// block reader makes them, whatever the file's size against the block.
TEST(PostingFilesTest, PartsGiveTheRecordsBetweenInBlocks) {
    test::TempEnvironment env;
    // A block holds at most 2048 records, so the sizes cover an empty file, a single record,
    // exactly one block, one record more, and 6149 records, which come as 2048, 2048, 2048 and 5.
    for (const int n : {0, 1, 2048, 2049, 3 * 2048 + 5}) {
        SCOPED_TRACE(n);
        const QByteArray bytes = nummereredePoster(n);
        const QString fil = env.writeFile("data/debkredposter.dat", bytes);
        std::vector<int> sekventielle;
        GennemloebPosteringsblokke(fil, [&](const char*, int antal) {
            sekventielle.push_back(antal);
            return true;
        });
        const TPosteringsfilDele dele(fil);
        ASSERT_EQ(dele.Antal(), n);
        // A part includes fra but not til, so {n, n} is empty and {n / 3, n / 3 + 1} is one record
        // when the file has any. Bounds outside the file, such as -5 and n + 5, are drawn in to
        // its ends.
        const struct {
            qint64 fra, til;
        } stykker[] = {{0, n}, {1, n}, {n / 2, n}, {0, n / 2}, {-5, n + 5}, {n, n}, {n / 3, n / 3 + 1}};
        for (const auto& st : stykker) {
            SCOPED_TRACE(testing::Message() << st.fra << ".." << st.til);
            QByteArray laest;
            std::vector<int> blokke;
            dele.Gennemloeb(st.fra, st.til, [&](const char* poster, int antal) {
                laest.append(poster, qsizetype(antal) * 96);
                blokke.push_back(antal);
                return true;
            });
            const qint64 fra = std::clamp<qint64>(st.fra, 0, n), til = std::clamp<qint64>(st.til, 0, n);
            EXPECT_EQ(laest, bytes.mid(fra * 96, std::max<qint64>(til - fra, 0) * 96));
            // The callback is never handed an empty block, so it may use the first record without
            // testing the count.
            EXPECT_TRUE(std::all_of(blokke.begin(), blokke.end(), [](int a) { return a > 0 && a <= 2048; }));
            // Only a part covering the whole file can be held against the sequential reader's
            // blocks, because a part that starts elsewhere divides its records differently.
            if (st.fra <= 0 && st.til >= n) { EXPECT_EQ(blokke, sekventielle); }
        }
        int kald = 0;
        // The counter goes up to 1 and the comparison with 0 is false, so the callback asks to
        // stop at its first call. A second call would show in kald.
        dele.Gennemloeb(0, n, [&](const char*, int) { return ++kald < 0; });
        EXPECT_EQ(kald, n > 0 ? 1 : 0); // false stops after the block
    }
}

// The size is checked and fixed when the file is opened: a torn file is refused as by the block
// reader, records appended later are not read, and a file cut short under the reader is a read
// error naming it.
TEST(PostingFilesTest, PartsOfAFileThatIsMissingTornGrownOrCut) {
    test::TempEnvironment env;
    const QString fil = env.dataFolder() + "debkredposter.dat";
    int kald = 0;
    const TPosteringsfilDele mangler(fil);
    EXPECT_EQ(mangler.Antal(), 0);
    mangler.Gennemloeb(0, 10, [&](const char*, int) { return ++kald > 0; });
    EXPECT_EQ(kald, 0);

    // 250 bytes are two whole records and 58 bytes of the third.
    env.writeFile("data/debkredposter.dat", nummereredePoster(3).left(250));
    // The sequential reader's message is kept so that both ways of reading are held to the same
    // wording for the same damage.
    QString sekventiel;
    try {
        GennemloebPosteringsblokke(fil, [](const char*, int) { return true; });
    } catch (const FileError& e) {
        sekventiel = e.message();
    }
    try {
        TPosteringsfilDele revet(fil);
        ADD_FAILURE() << "a torn file was opened";
    } catch (const FileError& e) {
        EXPECT_EQ(e.message(), sekventiel);
        EXPECT_TRUE(e.message().contains("beskadiget")) << e.message().toStdString();
    }

    env.writeFile("data/debkredposter.dat", nummereredePoster(3000));
    const TPosteringsfilDele dele(fil);
    {
        // The inner scope closes the file, which flushes Qt's write buffer. Without that, the ten
        // extra records might not be on disk when the part is read, and the check would prove
        // nothing.
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(nummereredePoster(10));
    }
    qint64 antal = 0;
    // The request reaches far past the end, yet 3000 records come back and not 3010, because the
    // count was taken when dele was opened.
    dele.Gennemloeb(0, 100000, [&](const char*, int n) { return (antal += n) > 0; });
    EXPECT_EQ(antal, 3000);

    // The file now ends after record 2500 while dele still counts 3000. Reading 2000 to 3000
    // therefore begins on existing data and runs into the missing part, which must throw and not
    // return a short result.
    ASSERT_TRUE(QFile::resize(fil, 2500 * 96));
    try {
        dele.Gennemloeb(2000, 3000, [](const char*, int) { return true; });
        ADD_FAILURE() << "a cut file was read";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("kunne ikke læses")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("debkredposter.dat")) << e.message().toStdString();
    }
}

TEST(PostingListsTest, WriteWholeFileCountCompareAndFree) {
    test::TempEnvironment env;
    TPosteringsListe liste;
    int forventet = 0;
    // The postings go in out of date order so that the sort has work to do. Each copy returns the
    // index it was given in the list, counted from 0.
    for (int i : {4, 0, 3, 1})
        EXPECT_EQ(KopierPosteringTilListe(TPostering::laes(postBytes(Poster[i]).constData()), liste),
                  forventet++);
    // The date decides before the serial: 31 December, 1 January, 2 January and 4 January give 11,
    // 1, 2, 10, whereas sorting by serial would put 11 last.
    std::sort(liste.begin(), liste.end(),
              [](const TPostering& a, const TPostering& b) { return SammenlignPosteringer(a, b) < 0; });
    EXPECT_EQ(numre(liste), (std::vector<quint32>{11, 1, 2, 10}));

    const QString fil = env.dataFolder() + "1000.dat";
    SkrivPosteringsfil(liste, fil);
    EXPECT_EQ(env.readFile("data/1000.dat"),
              postBytes(Poster[4]) + postBytes(Poster[0]) + postBytes(Poster[1]) + postBytes(Poster[3]));
    EXPECT_EQ(AntalPosteringer(fil), 4);

    FrigivPosteringer(liste);
    EXPECT_TRUE(liste.empty());
    // Capacity 0 shows that the memory itself was given back, which clear() alone does not do.
    EXPECT_EQ(liste.capacity(), 0u);
    // The file still holds four records at this point, so writing the empty list has to replace
    // the contents and not skip the work.
    SkrivPosteringsfil(liste, fil); // an empty list gives an empty file
    EXPECT_TRUE(QFileInfo::exists(fil));
    EXPECT_EQ(QFileInfo(fil).size(), 0);
}

TEST(PostingListsTest, SameDateSortsBySerialUnsigned) {
    TPostering a, b;
    a.Dato = b.Dato = kPostfilerJan1;
    a.Nr = 5;
    // 0x80000000 is 2147483648 unsigned but the lowest negative number when signed. A signed
    // comparison would place it before 5.
    b.Nr = 0x80000000u;
    EXPECT_LT(SammenlignPosteringer(a, b), 0);
    EXPECT_GT(SammenlignPosteringer(b, a), 0);
    EXPECT_EQ(SammenlignPosteringer(a, a), 0);
}

// Reading into room the caller gives: the same records and sums as the growing read, with a
// period that drops records in the middle of a block; a file larger than the room is refused
// before anything is read. A list grown the ordinary way still gets cleared records, also in
// memory that held records before.
TEST(PostingFilesTest, ReadingIntoGivenRoomAndTheListsClearedGrowth) {
    test::TempEnvironment env;
    const QString fil = env.writeFile("data/1000.dat", alleBytes());
    struct Tilfaelde {
        const char* navn;
        TPosteringsFilter filter;
    };
    // The period keeps serials 2 and 3, which stand second and third in the file. They must end up
    // in the first two places of the room, with no gap for the dropped record before them.
    const Tilfaelde tabel[] = {
        {"all", {-99999, 99999, 0, AlleId, AlleSager, {}}},
        {"a period dropping the first and last", {kPostfilerJan1 + 1, kPostfilerJan1 + 2, 0, AlleId, AlleSager, {}}},
        {"after a serial", {-99999, 99999, 2, AlleId, AlleSager, {}}},
        {"a text", {-99999, 99999, 0, AlleId, AlleSager, QStringLiteral("kontor")}},
    };
    for (const Tilfaelde& t : tabel) {
        TPosteringsListe voksende;
        qint64 d1 = 0, k1 = 0;
        LaesPosteringsfil(fil, voksende, t.filter, d1, k1);
        // The room is sized for all the records in the file and not for those the filter keeps,
        // because the size check comes before any record is read.
        std::vector<TPostering> rum(std::size(Poster));
        qint64 d2 = 0, k2 = 0;
        const qint64 antal = LaesPosteringsfilInd(fil, rum.data(), rum.size(), t.filter, d2, k2);
        ASSERT_EQ(antal, qint64(voksende.size())) << t.navn;
        EXPECT_TRUE(std::equal(voksende.begin(), voksende.end(), rum.begin())) << t.navn;
        EXPECT_EQ(d2, d1) << t.navn;
        EXPECT_EQ(k2, k1) << t.navn;
    }
    std::vector<TPostering> lille(std::size(Poster) - 1);
    qint64 d = 0, k = 0;
    // Four places cannot take five records. The result -1 sets this apart from 0, which means that
    // nothing matched or, as below, that the file is missing.
    EXPECT_EQ(LaesPosteringsfilInd(fil, lille.data(), lille.size(), {-99999, 99999, 0, AlleId, AlleSager, {}}, d, k), -1);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(LaesPosteringsfilInd(env.dataFolder() + "/mangler.dat", lille.data(), 0, {}, d, k), 0);

    TPosteringsListe liste;
    qint64 d3 = 0, k3 = 0;
    LaesPosteringsfil(fil, liste, {-99999, 99999, 0, AlleId, AlleSager, {}}, d3, k3);
    ASSERT_EQ(liste.size(), std::size(Poster));
    // clear() keeps the memory, so resize(3) builds its records where serials 1 to 3 were. Unless
    // growth clears them, old postings would turn up as new ones.
    liste.clear();
    liste.resize(3);
    for (const TPostering& p : liste)
        EXPECT_EQ(p, TPostering{});
}
