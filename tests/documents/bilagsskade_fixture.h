/*
 * Builds a small accounting set on disk, keeps its files as bytes in memory, and supplies ways of
 * spoiling its document files. SetUp ends by filling skabelon; a Skade turns the sound bytes of
 * one file into damaged ones without touching the disk. gendan puts the sound files back, so one
 * built set can serve many damages in turn, while aabn and bogfoerOrdrer take whatever is on disk
 * through opening and posting. The damages find their place by record size, line count or first
 * match, so they depend on what SetUp wrote.
 */
#pragma once

// A set with a customer and a supplier, sales and purchase documents with their lines and texts,
// and the damages done to its document files: the fixture of the tests of damaged document files
// through the real opening.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/document_fixture.h"
#include "common/fixture.h"
#include "foundation/tables.h"
#include "common/standard_set.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "documents/orders.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "ledger/journal_documents.h"
#include "ledger/posting_engine.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

namespace kvist::bilagsskade {

inline constexpr double IDag = 45731; // 15-03-2025
// Bytes in one document record. Record n starts at n * R, counted from 0 with nothing in front of
// the first.
inline constexpr int R = TFakturaRec::Stoerrelse;

using Filer = std::map<QString, QByteArray>;

// Reads only the files directly in the folder, hidden ones included, and keys them by bare name;
// subfolders are left out.
inline Filer laesMappe(const QString& mappe) {
    Filer ud;
    QDirIterator it(mappe, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString f = it.next();
        ud[QFileInfo(f).fileName()] = test::laesFil(f);
    }
    return ud;
}

// The generator's sequence is fixed by the standard, so a seed gives the same bytes in every run
// and a failure can be repeated.
inline QByteArray tilfaeldige(int n, unsigned froe) {
    std::mt19937 rng(froe);
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(rng() & 0xff);
    return b;
}

// One damage: the file it is done to and the bytes it leaves there.
struct Skade {
    const char* navn;
    const char* fil;
    // Gets the whole sound file and returns the whole damaged one; writing it is left to the
    // caller.
    std::function<QByteArray(const QByteArray&)> goer;
};

// Overwrites sizeof(T) bytes at an offset within record post, counted from 0. Nothing checks the
// range, so the file must hold that record. b is a copy, and the caller's bytes stay as they were.
template <typename T> QByteArray medFelt(QByteArray b, qsizetype post, int offset, T v) {
    std::memcpy(b.data() + post * R + offset, &v, sizeof v);
    return b;
}

// The line boundary after the n-th line.
inline QByteArray efterLinje(const QByteArray& b, int n) {
    // Gives the first n lines with their line ends: of "a\r\nb\r\nc\r\n" and n = 2, at goes 0, 3,
    // 6 and six bytes are returned. The file must have n line ends, since a failed search gives -1
    // and sets at back to 0.
    qsizetype at = 0;
    for (int i = 0; i < n; ++i)
        at = b.indexOf('\n', at) + 1;
    return b.left(at);
}

inline std::vector<Skade> skader() {
    // The lambdas run after this function has returned, so they capture lang by value; the copies
    // share one buffer.
    const QByteArray lang(10 * 1024 * 1024, 'A');
    std::vector<Skade> s;
    for (const char* fil : {"fakturaer_s.dat", "fakturaer_k.dat"}) {
        s.push_back({"tømt", fil, [](const QByteArray&) { return QByteArray(); }});
        // Half of an even number of records is itself a record boundary. The 30 extra bytes move
        // the cut inside a record.
        s.push_back({"afskåret på midten", fil, [](const QByteArray& b) { return b.left(b.size() / 2 + 30); }});
        // Integer division keeps half the whole records: 20 records leave 10, 4 leave 2.
        s.push_back({"afskåret ved en postgrænse", fil, [](const QByteArray& b) { return b.left((b.size() / R / 2) * R); }});
        s.push_back({"tilfældige bytes", fil, [](const QByteArray&) { return tilfaeldige(4096, 63); }});
        s.push_back({"en linje på 10 MB", fil, [lang](const QByteArray& b) { return b + lang; }});
        s.push_back({"kursen er NaN", fil,
                     [](const QByteArray& b) { return medFelt(b, 1, 52, std::numeric_limits<double>::quiet_NaN()); }});
        s.push_back({"en bit vendt i kursen", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         // Byte 59 is the last of the eight bytes of the double at 52, which holds
                         // its sign and upper exponent bits in little-endian order.
                         c[1 * R + 59] = static_cast<char>(c[1 * R + 59] ^ 0x20); // the exponent's top bit
                         return c;
                     }});
        // The explicit quint8 matters: a plain 77 would be deduced as int and overwrite the three
        // bytes after the field too.
        s.push_back({"ukendt bilagsart", fil, [](const QByteArray& b) { return medFelt<quint8>(b, 0, 68, 77); }});
        s.push_back({"beløb uden for det mulige", fil,
                     [](const QByteArray& b) { return medFelt<qint64>(b, 0, 36, std::numeric_limits<qint64>::min()); }});
    }
    for (const char* fil : {"fakturastr_s.dat", "fakturastr_k.dat"}) {
        s.push_back({"tømt", fil, [](const QByteArray&) { return QByteArray(); }});
        s.push_back({"afskåret på midten", fil, [](const QByteArray& b) { return b.left(b.size() / 2 + 7); }});
        s.push_back({"afskåret ved en linjegrænse", fil, [](const QByteArray& b) { return efterLinje(b, 2); }});
        s.push_back({"tilfældige bytes", fil, [](const QByteArray&) { return tilfaeldige(4096, 65); }});
        s.push_back({"en linje på 10 MB, der ikke er et bilags", fil, [lang](const QByteArray& b) { return b + lang + "\r\n"; }});
        s.push_back({"en bit vendt i et id", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         const qsizetype linje3 = efterLinje(b, 2).size();
                         // The length of the first two lines is the offset of the third line's
                         // first byte. '3' is 0x33, and 0x33 ^ 0x02 is 0x31, '1', so id 1 now has
                         // two entries and id 3 none.
                         c[linje3] = static_cast<char>(c[linje3] ^ 0x02); // "3=" becomes "1="
                         return c;
                     }});
        // One quote or comma gone astray moves every later text of the document one field.
        s.push_back({"et anførselstegn vendt til et bogstav", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         // The searches in these damages go unchecked: the file must contain the
                         // pattern, because a result of -1 is no valid index.
                         c[c.indexOf('"')] = 'x';
                         return c;
                     }});
        s.push_back({"et afsluttende anførselstegn vendt til et komma", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         // The match starts at the quote, so the comma after it stays: "abc",d
                         // becomes "abc,,d and the quoted field is no longer closed there.
                         c[c.indexOf("\",") ] = ',';
                         return c;
                     }});
        s.push_back({"et komma for meget", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         // An empty field gains a neighbour: in a,,b the b moves from the third
                         // field to the fourth.
                         return c.insert(c.indexOf(",,"), ',');
                     }});
        s.push_back({"en bit vendt, så et mellemrum bliver NUL", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         const qsizetype blank = c.indexOf(' ');
                         // A blank is 0x20, so clearing that single bit gives 0.
                         c[blank] = '\0';
                         return c;
                     }});
    }
    for (const char* fil : {"fakturavarer_s.dat", "fakturavarer_k.dat"}) {
        s.push_back({"tømt", fil, [](const QByteArray&) { return QByteArray(); }});
        s.push_back({"afskåret på midten", fil, [](const QByteArray& b) { return b.left(b.size() / 2 + 7); }});
        s.push_back({"afskåret ved en linjegrænse", fil, [](const QByteArray& b) { return efterLinje(b, 2); }});
        s.push_back({"tilfældige bytes", fil, [](const QByteArray&) { return tilfaeldige(4096, 64); }});
        s.push_back({"en linje på 10 MB, der ikke er et bilags", fil, [lang](const QByteArray& b) { return b + lang + "\r\n"; }});
        // Only the first line is hit: its name before the equals sign is no longer a number.
        s.push_back({"et navn, der ikke er et bilags", fil, [](const QByteArray& b) { return "x" + b; }});
        // One quote or comma gone astray makes other lines of the document, or moves its fields.
        s.push_back({"et anførselstegn vendt til et komma", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         c[c.indexOf('"')] = ',';
                         return c;
                     }});
        s.push_back({"et komma vendt til et anførselstegn", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         c[c.indexOf(',')] = '"';
                         return c;
                     }});
        s.push_back({"et komma efter et anførselstegn vendt til et bogstav", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         // The match begins at the first of two quotes, so + 2 is the comma behind
                         // them: "", becomes ""l and the two fields run together.
                         c[c.indexOf("\"\",") + 2] = 'l';
                         return c;
                     }});
        s.push_back({"et komma foran et anførselstegn vendt til et bogstav", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         // Here the comma is the first character of the match, so no offset is
                         // added.
                         c[c.indexOf(",\"\"")] = '-';
                         return c;
                     }});
        s.push_back({"et komma for meget i en linje", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         return c.insert(c.indexOf(",,"), ',');
                     }});
    }
    return s;
}

class BeskadigedeBilagsfilerTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    // Ends in a separator, since file names are appended to it directly.
    QString mappe;
    // The sound files as SetUp left them; gendan writes from here.
    Filer skabelon;

    // A set with a customer and a supplier, 20 sales documents (posted invoices, orders, a credit
    // note, an offer) and 4 purchase documents, each with its lines and texts.
    void SetUp() override {
        globals().DataMappe = env.dataFolder();
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Bilagsskade ApS"), env.dataFolder(), 45658,
                                              46022, QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        {
            // The company name is filled in, so an opening in order has nothing to remark.
            QFile f(mappe + QStringLiteral("regnskab.dat"));
            // Append keeps the lines already there, and the enclosing block closes the file so
            // that the text is on disk before the steps below.
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("Firmanavn=Bilagsskade ApS\r\n");
        }
        test::SkrivBilagskort(mappe, true);
        TFakturaListe salg, koeb;
        // Ids 1-10 are invoices numbered 1-10, 11-18 are orders without a number, 19 is the credit
        // note with number 11 and 20 the offer. bogfoerOrdrer therefore finds eight orders in an
        // undamaged set.
        for (qint32 id = 1; id <= 20; ++id)
            salg.push_back(
                test::Bilagshoved(id, id == 19 ? 1 : id == 20 ? 12 : 0, id <= 10 ? id : id == 19 ? 11 : 0, IDag, 10000));
        // These ids repeat those of the sales side; the type passed along with the id keeps the
        // two sides apart.
        for (qint32 id = 1; id <= 4; ++id)
            koeb.push_back(test::Bilagshoved(id, 2, id, IDag, 10000));
        SkrivFakturafil(FakturafilNavn(mappe, 0), salg);
        SkrivFakturafil(FakturafilNavn(mappe, 2), koeb);
        // Has to match the highest number given out above, the credit note's 11.
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteFaktura"), QStringLiteral("11"));
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("HoejesteFak"), QStringLiteral("11"));
        BilagTekster tekster;
        for (const TFakturaListe* l : {&salg, &koeb})
            for (const TFakturaRec& r : *l) {
                GemFakturalinjer(r.Id, r.Type, mappe, test::EnBilagslinje(10000));
                TFakturaTekster t;
                // Both names contain a blank, which the damage that turns a blank into NUL needs
                // to find.
                t[0] = ErKoebsside(r.Type) ? QStringLiteral("Leverandør ApS") : QStringLiteral("Kunde A/S");
                GemFakturaTekster(r.Id, r.Type, t, mappe, tekster);
            }
        // Must come last: anything written after this would be lost at the first gendan.
        skabelon = laesMappe(mappe);
    }

    // Removes the whole folder first, so files that an earlier opening or posting added do not
    // survive into the next round. A failed ASSERT leaves only this function, not the calling
    // test.
    void gendan() {
        QDir(mappe).removeRecursively();
        QDir().mkpath(mappe);
        for (const auto& [navn, bytes] : skabelon) {
            QFile f(mappe + navn);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    }

    // The pre-open check and the loading, as the main window runs them.
    bool aabn(TRegnskab& r, BeskedSvarer& svarer) {
        int version = 0;
        // The loading runs only if the check agrees to go on, and the check is handed the place
        // for the password before r is loaded.
        return ForberedAabning(mappe, QStringLiteral("Bilagsskade ApS"), false, version, svarer, &r.Adgangskode) &&
               AabnRegnskab(QStringLiteral("Bilagsskade ApS"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
    }

    // Every order of the sales list posted in one run, as "Bogfør" on the documents page does.
    void bogfoerOrdrer(TRegnskab& r, const std::string& hvad) {
        ScriptetSvarer svarer;
        TBogfoeringsKontekst bogf = BogfoeringsKontekst(r, svarer);
        bogf.SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
        TBilagsbogfoering k(bogf, r.Kort, r.IniListe);
        k.IDag = IDag;
        k.HentKurs = [](const QString&) { return 100.0; };
        // Copies the orders out, so the run does not walk r.Salgsbilag while posting works on the
        // set.
        std::vector<TFakturaRec> ordrer;
        for (const TFakturaRec& f : r.Salgsbilag)
            if (f.Type == 0 && f.Fakturanr == 0) ordrer.push_back(f);
        // A damage may leave no orders at all, and that is not a failure here.
        if (ordrer.empty()) return;
        // The lines are fetched from the folder for each order, so damage to the lines file
        // reaches the posting.
        const TMarkeretResultat res = BogfoerMarkeredeBilag(
            ordrer, [this](const TFakturaRec& f) { return HentFakturalinjer(f.Id, f.Type, mappe); }, k);
        EXPECT_FALSE(res.SkrivFejlet) << hvad << ": " << svarer.beskeder().join(u'|').toStdString();
        // With the lines intact the orders that remain are posted.
        if (hvad.rfind("fakturaer_", 0) == 0) {
            // Reached only when hvad begins with the name of a document record file; callers must
            // put the file name first.
            EXPECT_FALSE(res.Bogfoerte.empty()) << hvad << ": " << res.Rapport.toStdString();
        }
    }
};

// Where the entry of the id begins in a lines or texts file.
inline qsizetype indgang(const QByteArray& b, int id) {
    // The equals sign and the line feed in front keep id 1 from matching "11=" or "21=". In
    // "1=a\r\n11=b\r\n" id 11 gives 5. An id without an entry gives 0, the same as the first
    // entry, so it must be in the file.
    const QByteArray navn = QByteArray::number(id) + '=';
    if (b.startsWith(navn)) return 0;
    return b.indexOf("\n" + navn) + 1;
}

// Keeps the order and any duplicates, so two sets of lines can be compared by this one field.
inline QStringList tekster(const QStringList& linjer) {
    QStringList t;
    for (const QString& l : linjer)
        t << HentFelt(l, 1);
    return t;
}

} // namespace kvist::bilagsskade
