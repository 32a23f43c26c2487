#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include "common/fixture.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"

using namespace kvist;

namespace {

QString feltekst(const std::function<void()>& f) {
    try {
        f();
    } catch (const FileError& e) {
        return e.message();
    }
    return QStringLiteral("(ingen fejl)");
}

// The lines of a file as the line-at-a-time reader gives them.
QStringList linjevis(const QString& fil) {
    QStringList linjer;
    TTekstfilLaeser laeser(fil);
    for (QString l; laeser.Naeste(l);)
        linjer << l;
    return linjer;
}

QByteArray alleHoejeBytes() {
    QByteArray b;
    for (int c = 0x80; c <= 0xFF; ++c)
        b.append(static_cast<char>(c));
    return b;
}

// The bytes of a literal, NUL bytes in it included.
template <size_t N> QByteArray bytesAf(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

} // namespace

TEST(TekstfilTest, SplitsLinesAsTheProgramWritesAndReadsThem) {
    constexpr qsizetype kBlok = qsizetype(1) << 20;
    struct Tilfaelde {
        const char* navn;
        QByteArray bytes;
        QStringList linjer;
    };
    const std::vector<Tilfaelde> tabel{
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"empty lines kept, one end adds none", "\r\na\r\n\r\n", {"", "a", ""}},
        {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty file", "", {}},
        {"Danish letters", "\xC6\xD8\xC5 \xE6\xF8\xE5 \x80\r\n", {QStringLiteral("ÆØÅ æøå €")}},
        // Read in blocks of 1 MB: a CR LF split by the blocks' edge, a line longer than a block.
        {"CR LF across a block's edge", QByteArray((1 << 20) - 1, 'x') + "\r\nb", {QString((1 << 20) - 1, u'x'), "b"}},
        {"a line of 3 blocks", "a\r\n" + QByteArray(3 << 20, 'y') + "\r\nc",
         {"a", QString(3 << 20, u'y'), "c"}},
        // The line-at-a-time reader reads a MB at a time: lines and ends across its blocks.
        {"CR LF across a block's end", QByteArray(kBlok - 1, 'a') + "\r\nb", {QString(kBlok - 1, u'a'), "b"}},
        {"CR at a block's end, then a line", QByteArray(kBlok - 1, 'a') + "\rb", {QString(kBlok - 1, u'a'), "b"}},
        {"CR at a block's end, then an empty line",
         QByteArray(kBlok - 1, 'a') + "\r\rb", {QString(kBlok - 1, u'a'), "", "b"}},
        {"a line longer than two blocks", "x\r\n" + QByteArray(2 * kBlok + 5, '\xE6') + "\r\ny",
         {"x", QString(2 * kBlok + 5, u'æ'), "y"}},
        {"the last line ends with the file's last block", QByteArray(kBlok - 2, 'a') + "\r\n",
         {QString(kBlok - 2, u'a')}},
    };
    test::TempEnvironment env;
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        const QString fil = env.writeFile("f.txt", t.bytes);
        EXPECT_EQ(LaesTekstfil(fil), t.linjer);
        // Line by line in blocks, the same lines but the empty ones.
        QStringList somBlokke;
        GennemloebLinjer(fil, [&somBlokke](QByteArrayView l) { somBlokke << fromAnsi(l.toByteArray()); });
        QStringList udenTomme = t.linjer;
        udenTomme.removeAll(QString());
        EXPECT_EQ(somBlokke, udenTomme);
        EXPECT_EQ(linjevis(fil), t.linjer);
        {
            // A file without a NUL byte reads the same when lines that hold one are left out.
            TTekstfilLaeser laeser(fil);
            laeser.UdeladLinjerMedNul();
            QStringList linjer;
            for (QString l; laeser.Naeste(l);)
                linjer << l;
            EXPECT_EQ(linjer, t.linjer);
            EXPECT_EQ(laeser.AntalUdeladte(), 0);
        }
        // The bytes split in memory: the same lines, and only a last line without an end told so.
        const bool udenSlut = !t.bytes.isEmpty() && !t.bytes.endsWith('\r') && !t.bytes.endsWith('\n');
        {
            TLinjedeler<char> deler(t.bytes.constData(), t.bytes.size());
            QStringList linjer;
            QList<bool> slutter;
            const char* start;
            for (qsizetype n; deler.naeste(start, n);) {
                linjer << fromAnsi(QByteArray(start, n));
                slutter << deler.udenSlut();
            }
            EXPECT_EQ(linjer, t.linjer);
            for (qsizetype i = 0; i < slutter.size(); ++i)
                EXPECT_EQ(slutter[i], udenSlut && i + 1 == slutter.size()) << i;
        }
        // Through a caller's block of a few bytes, every line and line end across blocks' edges;
        // only a last line the file ends without a line end is told so.
        if (t.bytes.size() > 100) continue;
        for (const qsizetype blokStr : {1, 2, 3, 7}) {
            SCOPED_TRACE(blokStr);
            QByteArray blok(blokStr, '\0');
            TTekstfilLaeser laeser(fil, blok, MaksFilStoerrelse);
            QStringList linjer;
            QList<bool> slutter;
            for (QByteArrayView l; laeser.NaesteBytes(l);) {
                linjer << fromAnsi(l.toByteArray());
                slutter << laeser.UdenLinjeslut();
            }
            EXPECT_EQ(linjer, t.linjer);
            for (qsizetype i = 0; i < slutter.size(); ++i)
                EXPECT_EQ(slutter[i], udenSlut && i + 1 == slutter.size()) << i;
        }
    }
}

// A line that holds a NUL byte (what a crash can leave) is left out, counted and named by its
// number among the file's lines, wherever the blocks' edges fall: in it, across its end, or in a CR
// LF after it. Before, the first NUL stopped the reading of the whole file.
TEST(TekstfilTest, LeavesOutEveryLineThatHoldsANulByteAndNamesIt) {
    constexpr qsizetype kBlok = qsizetype(1) << 20;
    struct Tilfaelde {
        const char* navn;
        QByteArray bytes;
        QStringList linjer;
        QList<qint64> udeladte; // the lines named
        qint64 antal;           // the lines left out
    };
    QByteArray tolvNullinjer;
    for (int i = 0; i < 12; ++i)
        tolvNullinjer += QByteArray(i + 1, '\0') + "\r\n";
    const std::vector<Tilfaelde> tabel{
        {"a file of one NUL", QByteArray(1, '\0'), {}, {1}, 1},
        {"a NUL inside the middle line", bytesAf("a\r\nb\0b\r\nc"), {"a", "c"}, {2}, 1},
        {"a line of zeros only, and an empty line kept", bytesAf("a\r\n\0\0\r\n\r\nb\0"), {"a", ""}, {2, 4}, 2},
        {"a NUL line ended by CR LF, CR then LF", bytesAf("\0\r\nx\r\0\r\ny"), {"x", "y"}, {1, 3}, 2},
        {"twelve lines of zeros: the first ten named", "a\r\n" + tolvNullinjer + "b",
         {"a", "b"}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
        {"zeros over three blocks, then a line", "a\n" + QByteArray(3 * kBlok, '\0') + "tail\r\nb\r\n",
         {"a", "b"}, {2}, 1},
        {"zeros that end the file across a block's edge", "a\r\n" + QByteArray(kBlok, '\0'), {"a"}, {2}, 1},
    };
    test::TempEnvironment env;
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        const QString fil = env.writeFile("f.txt", t.bytes);
        const auto laes = [&](TTekstfilLaeser& laeser) {
            laeser.UdeladLinjerMedNul();
            QStringList linjer;
            for (QString l; laeser.Naeste(l);)
                linjer << l;
            EXPECT_EQ(linjer, t.linjer);
            EXPECT_EQ(laeser.UdeladteLinjer(), t.udeladte);
            EXPECT_EQ(laeser.AntalUdeladte(), t.antal);
        };
        TTekstfilLaeser laeser(fil);
        laes(laeser);
        if (t.bytes.size() > 100) continue;
        for (const qsizetype blokStr : {1, 2, 3, 7}) {
            SCOPED_TRACE(blokStr);
            QByteArray blok(blokStr, '\0');
            TTekstfilLaeser smaa(fil, blok, MaksFilStoerrelse);
            laes(smaa);
        }
    }
}

TEST(TekstfilTest, EveryHighByteReadsAsOneCharacterAndIsWrittenBackTheSame) {
    test::TempEnvironment env;
    const QStringList linjer = LaesTekstfil(env.writeFile("hoej.txt", alleHoejeBytes()));
    ASSERT_EQ(linjer.size(), 1);
    ASSERT_EQ(linjer[0].size(), 128);
    EXPECT_EQ(linjer[0][0x80 - 0x80], QChar(0x20AC)); // €
    EXPECT_EQ(linjer[0][0x96 - 0x80], QChar(0x2013)); // –
    EXPECT_EQ(linjer[0][0xE6 - 0x80], QChar(u'æ'));
    EXPECT_EQ(linjer[0][0xF8 - 0x80], QChar(u'ø'));
    EXPECT_EQ(linjer[0][0xC5 - 0x80], QChar(u'Å'));

    const QString ud = env.root() + "ud.txt";
    SkrivTekstfil(ud, linjer);
    EXPECT_EQ(test::laesFil(ud), alleHoejeBytes() + "\r\n");
}

TEST(TekstfilTest, WritesEveryLineWithCrLf) {
    test::TempEnvironment env;
    const QString fil = env.root() + "ud.txt";
    SkrivTekstfil(fil, {"a", "", QStringLiteral("æ€")});
    EXPECT_EQ(test::laesFil(fil), QByteArray("a\r\n\r\n\xE6\x80\r\n"));
    SkrivTekstfil(fil, {});
    EXPECT_EQ(test::laesFil(fil), QByteArray());
}

TEST(TekstfilTest, RefusesWhatIsNoReadableTextFileWithItsName) {
    test::TempEnvironment env;
    const QString fifo = env.root() + "roer";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(env.root() + "mappe");
    // Sparse: the size is there without the bytes.
    const QString stor = env.writeFile("stor.txt", "");
    {
        QFile f(stor);
        ASSERT_TRUE(f.resize(MaksFilStoerrelse + 1));
    }
    const QString mangler = env.root() + "mangler.txt";

    struct Tilfaelde {
        const char* navn;
        QString fil;
        QString besked;
    };
    const std::vector<Tilfaelde> tabel{
        {"missing file", mangler, "Filen " + mangler + " findes ikke."},
        {"FIFO (would block)", fifo, "Filen " + fifo + " kan ikke læses: den er ikke en almindelig fil."},
        {"endless device", "/dev/zero", "Filen /dev/zero kan ikke læses: den er ikke en almindelig fil."},
        {"folder", env.root() + "mappe",
         "Filen " + env.root() + "mappe kan ikke læses: den er ikke en almindelig fil."},
        {"over the size cap", stor, "Filen " + stor + " kan ikke læses: den er større end 4,0 GB."},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        EXPECT_EQ(feltekst([&] { LaesTekstfil(t.fil); }), t.besked);
        if (t.fil != stor) {
            EXPECT_EQ(feltekst([&] { GennemloebLinjer(t.fil, [](QByteArrayView) {}); }), t.besked);
        }
        // Read a line at a time, a file of any size is read; the rest is refused alike.
        if (t.fil != stor) EXPECT_EQ(feltekst([&] { linjevis(t.fil); }), t.besked);
        // Read in blocks with the whole read's cap, all is refused alike.
        QByteArray blok;
        EXPECT_EQ(feltekst([&] { TTekstfilLaeser l(t.fil, blok, MaksFilStoerrelse); }), t.besked);
        EXPECT_EQ(feltekst([&] { TBlokLaeser l(t.fil, blok, MaksFilStoerrelse); }), t.besked);
    }
    // Missing is no fault where the caller takes it as empty; every other fault still is.
    EXPECT_EQ(LaesTekstfilEllerTom(mangler), QStringList());
    EXPECT_THROW(LaesTekstfilEllerTom(fifo), FileError);
}

TEST(TekstfilTest, SizeCapIsInclusive) {
    test::TempEnvironment env;
    const QByteArray toKB(2048, 'x');
    const QString fil = env.writeFile("to.txt", toKB);
    EXPECT_EQ(LaesFilBytes(fil, 2048), toKB);
    EXPECT_EQ(feltekst([&] { LaesFilBytes(fil, 2047); }),
              "Filen " + fil + " kan ikke læses: den er større end 2,0 KB.");
    // Read in blocks, the same cap.
    QByteArray blok(100, '\0');
    QByteArray iBlokke;
    {
        TBlokLaeser laeser(fil, blok, 2048);
        for (QByteArrayView b; laeser.Naeste(b);)
            iBlokke += b.toByteArray();
    }
    EXPECT_EQ(iBlokke, toKB);
    EXPECT_EQ(feltekst([&] { TBlokLaeser l(fil, blok, 2047); }),
              "Filen " + fil + " kan ikke læses: den er større end 2,0 KB.");
}
