// Damaged and hostile set files fed to the opening and to the posting run. Whatever the bytes: no
// crash, no undefined behaviour (the suite runs under the sanitizers), no hang, a Danish message
// whenever a set is refused or its damage can be seen, and no file outside the set folder touched.
// The mutations come from a fixed seed, so a failure is repeated by running the test again.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>

#include "cards_items/card_file.h"
#include "cards_items/item_records.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "common/standard_set.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/journal.h"
#include "ledger/posting_journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "sets/vat_codes.h"

using namespace kvist;

namespace {

constexpr unsigned kSkadedeSaetFroe = 20261213;
constexpr const char* Navn = "Skadet ApS";

using Filer = std::map<QString, QByteArray>;

Filer laesFiler(const QString& mappe) {
    Filer ud;
    QDirIterator it(mappe, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        ud[QDir(mappe).relativeFilePath(f)] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    }
    return ud;
}

void skrivFil(const QString& sti, const QByteArray& bytes) {
    QFile f(sti);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sti.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Puts the folder back to exactly the files given.
void gendan(const QString& mappe, const Filer& filer) {
    QDir(mappe).removeRecursively();
    QDir().mkpath(mappe);
    for (const auto& [navn, bytes] : filer)
        skrivFil(mappe + navn, bytes);
}

// Texts a Danish program never shows; a message holding one came from somewhere it should not.
bool erDansk(const QString& tekst) {
    static const QRegularExpression engelsk(
        QStringLiteral("\\b(error|failed|cannot|invalid|exception|unknown|overflow)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return !tekst.trimmed().isEmpty() && !engelsk.match(tekst).hasMatch();
}

// ---- Mutations -------------------------------------------------------------------------------

enum class Art { Kontoplan, Status, Regnskab, Moms, Kontrol, Kladde, Postering, DebKred, Kartotek, Kortnr, DkKonti, Varer };

struct FilArt {
    Art art;
    const char* navn; // the set's file; the posting file is picked per case
    bool binaer;
    int post; // record size of a binary file
};

const FilArt kArter[] = {
    {Art::Kontoplan, "kontoplan.dat", false, 0}, {Art::Status, "status.dat", false, 0},
    {Art::Regnskab, "regnskab.dat", false, 0},   {Art::Moms, "moms.dat", false, 0},
    {Art::Kontrol, "konti.dat", true, 16},       {Art::Kladde, "kladde.dat", false, 0},
    {Art::Postering, nullptr, true, 96},         {Art::DebKred, "debkredposter.dat", true, 96},
    {Art::Kartotek, "kartotek.dat", false, 0},   {Art::Kortnr, "kortnr.dat", false, 0},
    {Art::DkKonti, "dkkonti.dat", false, 0},     {Art::Varer, "varer.dat", false, 0},
};

enum class Mut { Afkort, Vend, Tilfaeldig, NanInf, StoreTal, LangLinje, Skrald, Tom, Slet, Korpus };
constexpr int AntalMut = 10;

const char* mutNavn(Mut m) {
    static const char* navne[] = {"afkortet",  "vendte bytes", "tilfældige bytes", "NaN/uendelig",
                                  "store tal", "lang linje",   "skrald",           "tom",
                                  "slettet",   "korpus"};
    return navne[static_cast<int>(m)];
}

class Mutator {
public:
    explicit Mutator(unsigned froe) : m_rng(froe) {}

    unsigned tal(unsigned n) { return n == 0 ? 0 : std::uniform_int_distribution<unsigned>(0, n - 1)(m_rng); }
    QByteArray bytes(int n) {
        QByteArray b(n, '\0');
        for (int i = 0; i < n; ++i)
            b[i] = static_cast<char>(tal(256));
        return b;
    }

    // A run of digits in a text replaced by the word; the word appended when there is none.
    QByteArray erstatTal(QByteArray b, const QByteArray& ord) {
        QList<qsizetype> starter;
        for (qsizetype i = 0; i < b.size(); ++i)
            if (std::isdigit(static_cast<unsigned char>(b[i])) &&
                (i == 0 || !std::isdigit(static_cast<unsigned char>(b[i - 1]))))
                starter << i;
        if (starter.isEmpty()) return b + ord;
        qsizetype s = starter[tal(static_cast<unsigned>(starter.size()))], e = s;
        while (e < b.size() && std::isdigit(static_cast<unsigned char>(b[e])))
            ++e;
        return b.replace(s, e - s, ord);
    }

    template <typename T> void saet(QByteArray& b, qsizetype offset, T v) {
        if (offset + qsizetype(sizeof v) > b.size()) return;
        std::memcpy(b.data() + offset, &v, sizeof v);
    }

    // The bytes after one mutation; std::nullopt when the file is to be deleted.
    std::optional<QByteArray> muter(const QByteArray& ind, const FilArt& art, Mut m,
                                    const QByteArray& korpus) {
        static const double specielle[] = {std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(), 1e308, -1e308};
        static const QByteArray ord[] = {"NaN", "INF", "-inf", "1e308", "1e-320", "nan(0x7)"};
        static const QByteArray store[] = {"99999999999999999999999", "-9223372036854775808",
                                           "9223372036854775807", "4294967295", "2147483648"};
        QByteArray b = ind;
        const int poster = art.binaer ? static_cast<int>(b.size() / art.post) : 0;
        switch (m) {
        case Mut::Afkort:
            return b.left(tal(static_cast<unsigned>(std::max<qsizetype>(b.size(), 1))));
        case Mut::Vend:
            for (unsigned i = 0, n = 1 + tal(8); i < n && !b.isEmpty(); ++i)
                b[tal(static_cast<unsigned>(b.size()))] ^= static_cast<char>(1 + tal(255));
            return b;
        case Mut::Tilfaeldig:
            return bytes(static_cast<int>(b.size()));
        case Mut::NanInf:
            if (!art.binaer) return erstatTal(b, ord[tal(std::size(ord))]);
            if (poster == 0) return b;
            if (art.post == 96)
                saet(b, qsizetype(tal(poster)) * 96, specielle[tal(std::size(specielle))]);
            else
                saet(b, qsizetype(tal(static_cast<unsigned>(b.size() / 8))) * 8,
                     specielle[tal(std::size(specielle))]);
            return b;
        case Mut::StoreTal:
            if (!art.binaer) return erstatTal(b, store[tal(std::size(store))]);
            if (poster == 0) return b;
            if (art.post == 96) {
                const qsizetype p = qsizetype(tal(poster)) * 96;
                switch (tal(3)) {
                case 0:
                    saet<quint32>(b, p + 80, 0xFFFFFFFFu); // serial
                    break;
                case 1:
                    b[p + 12] = static_cast<char>(41 + tal(215)); // text length
                    break;
                default:
                    // Amounts at the limits in every record: sums leave 64 bits.
                    for (qsizetype q = 0; q < b.size(); q += 96)
                        saet<qint64>(b, q + 64, std::numeric_limits<qint64>::max());
                    if (poster == 1) b += b; // two records, so the sum overflows
                }
            } else {
                saet<qint32>(b, qsizetype(tal(static_cast<unsigned>(b.size() / 4))) * 4,
                             tal(2) ? std::numeric_limits<qint32>::max()
                                    : std::numeric_limits<qint32>::min());
            }
            return b;
        case Mut::LangLinje: {
            const QByteArray linje(100000 + tal(100000), "9A\",;\xff"[tal(6)]);
            if (art.binaer) return b + linje;
            const qsizetype at =
                b.indexOf('\n', tal(static_cast<unsigned>(std::max<qsizetype>(b.size(), 1))));
            return at < 0 ? b + linje : b.insert(at + 1, linje + "\r\n");
        }
        case Mut::Skrald:
            return bytes(1 + static_cast<int>(tal(4096)));
        case Mut::Tom:
            return QByteArray();
        case Mut::Slet:
            return std::nullopt;
        case Mut::Korpus:
            // A hand-made hostile file, sometimes made worse.
            if (korpus.isEmpty() || art.binaer) return bytes(static_cast<int>(b.size()));
            return tal(2) ? korpus : erstatTal(korpus, store[tal(std::size(store))]);
        }
        return b;
    }

private:
    std::mt19937 m_rng;
};

// Mutations that leave damage the program must always see. A flipped byte in an amount or a
// blank in a name may well be a file that is in order.
// With the set open, a deleted status.dat is no loss: the open set holds its values and writes them
// back after the run.
bool synligSkade(const FilArt& art, Mut m, const std::optional<QByteArray>& foer,
                 const std::optional<QByteArray>& efter, bool aaben) {
    const bool stoerrelseAendret = !efter || efter->size() != foer->size();
    // A posting run into an open set reads no records (its cost stays with the journal): it sees
    // posting files whose size changed, against the control file or against whole records.
    if (aaben && art.art == Art::Postering) return m != Mut::Vend && stoerrelseAendret;
    if (aaben && art.art == Art::DebKred) return efter && efter->size() % 96 != 0;
    switch (art.art) {
    case Art::Postering:
        return m != Mut::Vend && (m != Mut::Afkort || stoerrelseAendret);
    case Art::DebKred:
        return m == Mut::NanInf || m == Mut::StoreTal || (efter && efter->size() % 96 != 0);
    case Art::Kontrol:
        return (efter && efter->size() % 16 != 0) ||
               ((m == Mut::Afkort || m == Mut::Tom || m == Mut::Skrald) && stoerrelseAendret);
    case Art::Status:
        return m == Mut::Slet && !aaben;
    // Noise as long as the file holds bytes no text holds; a long line is no card or number.
    case Art::Kartotek:
    case Art::Kortnr:
    case Art::DkKonti:
        return !aaben && (m == Mut::Tilfaeldig || m == Mut::LangLinje);
    case Art::Varer:
        return !aaben && m == Mut::Tilfaeldig;
    default:
        return false;
    }
}

// ---- The set -----------------------------------------------------------------------------------

struct Udfald {
    bool aabnet = false;
    QStringList beskeder; // every box shown, and the message of an error that ended the opening
};

void samlBeskeder(const NoterendeSvarer& svarer, QStringList& ud) {
    for (const BeskedSpoergsmaal& s : svarer.spurgt())
        ud << (s.art == BeskedSpoergsmaal::Art::IndBoks ? s.titel : s.tekst);
}

// Opens the set as the main window does: the pre-open check, then the loading.
Udfald aabn(const QString& mappe, TRegnskab& r, NoterendeSvarer& svarer) {
    Udfald u;
    try {
        int version = 0;
        if (ForberedAabning(mappe, QString::fromUtf8(Navn), false, version, svarer, &r.Adgangskode))
            u.aabnet = AabnRegnskab(QString::fromUtf8(Navn), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
    } catch (const KvistError& e) {
        u.aabnet = false;
        u.beskeder << e.message();
    }
    samlBeskeder(svarer, u.beskeder);
    return u;
}

// The posting command answered Yes to its question and the default buttons to the rest, on two
// journal lines of its own (saved first) or on the journal as it was loaded. Gives whether the run
// completed; the run's boxes and the lines it names under the grid are added to beskeder.
bool bogfoer(TRegnskab& r, QStringList& beskeder, bool egneLinjer = true) {
    JaTilSvarer svarer({QStringLiteral("Ønsker du at bogføre kassekladden")});
    bool ok = false;
    const auto koer = [&] {
        TBogfoeringsKontekst ktx = BogfoeringsKontekst(r, svarer);
        ktx.VisFejllinjer = [&](const QString& tekst) { beskeder << tekst; };
        return BogfoerKassekladde(ktx);
    };
    try {
        if (!egneLinjer) {
            ok = koer();
            samlBeskeder(svarer, beskeder);
            return ok;
        }
        TKladde& k = r.Kladde;
        test::ToKladdelinjer(k);
        if (k.GemKladde(svarer)) ok = koer();
    } catch (const KvistError& e) {
        beskeder << e.message();
    }
    samlBeskeder(svarer, beskeder);
    return ok;
}

class SkadedeSaetTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    QString mappe;
    Filer skabelon;       // the set in order, with postings
    Filer udenforSaettet; // every file of the data folder outside the set, the sentinel among them
    QStringList posteringsfiler;
    std::map<Art, QByteArray> korpus;

    void SetUp() override {
        globals().DataMappe = env.dataFolder();
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        TOpretRegnskab v = test::StandardSaet(QString::fromUtf8(Navn), env.dataFolder(), 45658, 46022,
                                              QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        // The company name is filled in, so an opening in order has nothing to remark.
        {
            QFile f(mappe + QStringLiteral("regnskab.dat"));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("Firmanavn=Skadet ApS\r\n");
        }
        {
            TRegnskab r;
            StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
            ASSERT_TRUE(aabn(mappe, r, svarer).aabnet);
            QStringList beskeder;
            ASSERT_TRUE(bogfoer(r, beskeder)) << beskeder.join(u'|').toStdString();
        }
        // Cards, their numbers and items, written as the window writes them.
        {
            KortLister k;
            for (const char* nr : {"1", "2", "3"}) {
                k.KortListe << test::Kortpost({{KfNr, nr}, {KfNavn, "Kunde"}, {KfDebitornr, nr}, {KfDebitor, "1"}});
                k.BrugteKortnr.add(QString::fromLatin1(nr));
                k.BrugteDebKredKonti.add(QString::fromLatin1(nr));
            }
            ASSERT_TRUE(GemKortfiler(mappe, QString(), k));
            GemVarer(mappe, {test::Varepost({{0, QStringLiteral("A1")}, {13, QStringLiteral("EUR")},
                                             {14, SkrivKommatekst({SkrivKommatekst({QStringLiteral("EUR"), QStringLiteral("1,50")})})}}),
                             test::Varepost({{0, QStringLiteral("B2")}})});
        }
        skabelon = laesFiler(mappe);
        for (const auto& [navn, bytes] : skabelon)
            if (QRegularExpression(QStringLiteral("^[0-9]+\\.dat$")).match(navn).hasMatch())
                posteringsfiler << navn;
        ASSERT_GE(posteringsfiler.size(), 3);
        ASSERT_TRUE(skabelon.count(QStringLiteral("konti.dat")));

        // The sentinel beside the set folder.
        skrivFil(env.dataFolder() + QStringLiteral("vagt.bin"), QByteArray("vagt\0\xff\r\n", 8).repeated(64));
        const QString saetNavn = QDir(mappe).dirName();
        for (const auto& [navn, bytes] : laesFiler(env.dataFolder()))
            if (!navn.startsWith(saetNavn + u'/')) udenforSaettet[navn] = bytes;

        const std::pair<Art, const char*> korpusFiler[] = {{Art::Kontoplan, "kontoplan.dat"},
                                                           {Art::Status, "status.dat"},
                                                           {Art::Regnskab, "regnskab.dat"},
                                                           {Art::Moms, "moms.dat"},
                                                           {Art::Kladde, "kladde.dat"}};
        for (const auto& [art, fil] : korpusFiler) {
            QFile f(QStringLiteral(KVIST_TEST_DATA "/fuzz/") + QString::fromLatin1(fil));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fil;
            korpus[art] = f.readAll();
        }
    }

    // A set that posted opens again, answered as before: what a run wrote (sums, counts, sizes)
    // is never what the next opening refuses.
    void aabnerIgen(const QString& hvad, bool somEsc) {
        TRegnskab igen;
        StilleSvarer svarer(somEsc ? StilleSvarer::Politik::SomEsc : StilleSvarer::Politik::Standardknap);
        const Udfald u = aabn(mappe, igen, svarer);
        EXPECT_TRUE(u.aabnet) << hvad.toStdString() << ": posted, then refused at the next opening: "
                              << u.beskeder.join(u'|').left(600).toStdString();
    }

    // What the card and item pages do with the lists of an opened set: every row, state and node of
    // the cards, every item row with its prices in other currencies. A rate is asked only for a
    // currency code (three letters), never for garbage read from a damaged file.
    static void fyldSider(const TRegnskab& r, const QString& hvad) {
        for (const QString& linje : r.Kort.KortListe) {
            (void)KortFelter(linje);
            (void)KortTilstandsbillede(linje);
        }
        for (const TKortknudeArt art : {TKortknudeArt::Kartotek, TKortknudeArt::Debitorer, TKortknudeArt::Kreditorer,
                                        TKortknudeArt::Oevrige})
            (void)UdvaelgKort(r.Kort, {art, {}});
        const VareKurs kurs = [&](const QString& valuta) -> std::optional<double> {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z]{3}$")).match(valuta.left(3)).hasMatch())
                << hvad.toStdString() << ": a rate asked for " << valuta.left(40).toStdString();
            return 7.45;
        };
        for (const QString& linje : r.Varer.VareListe)
            (void)VisVare(linje, QStringLiteral("DKK"), kurs);
    }

    // Checks that hold for every case, whatever happened.
    void tjekFaelles(const QString& hvad, const QStringList& beskeder) {
        Filer efter;
        const QString saetNavn = QDir(mappe).dirName();
        for (const auto& [navn, bytes] : laesFiler(env.dataFolder()))
            if (!navn.startsWith(saetNavn + u'/')) efter[navn] = bytes;
        QStringList roert;
        for (const auto& [navn, bytes] : efter) {
            // The program's log only grows: what it held stays as it was.
            const QByteArray foer = udenforSaettet.count(navn) ? udenforSaettet.at(navn) : QByteArray();
            if (navn.endsWith(QStringLiteral("/Kvist.log")) && bytes.startsWith(foer)) continue;
            if (!udenforSaettet.count(navn) || foer != bytes) roert << navn;
        }
        for (const auto& [navn, bytes] : udenforSaettet)
            if (!efter.count(navn)) roert << navn;
        EXPECT_TRUE(roert.isEmpty()) << hvad.toStdString()
                                     << ": touched outside the set: " << roert.join(u' ').toStdString();
        for (const QString& b : beskeder)
            EXPECT_TRUE(erDansk(b)) << hvad.toStdString() << ": " << b.left(300).toStdString();
        // One box per finding, not one per damaged line or code.
        EXPECT_LE(beskeder.size(), 6)
            << hvad.toStdString() << ": " << beskeder.join(u'|').left(600).toStdString();
    }
};

TEST_F(SkadedeSaetTest, AabningOgBogfoeringTaalerSkadedeFiler) {
    constexpr int TilfaeldePrArt = 20;
    Mutator mut(kSkadedeSaetFroe);
    QElapsedTimer ur;
    ur.start();
    int aabnede = 0, afviste = 0;
    for (const FilArt& art : kArter) {
        for (int i = 0; i < TilfaeldePrArt; ++i) {
            const QString fil = art.navn
                                    ? QString::fromLatin1(art.navn)
                                    : posteringsfiler[mut.tal(static_cast<unsigned>(posteringsfiler.size()))];
            const Mut m = static_cast<Mut>(i % AntalMut);
            const std::optional<QByteArray> foer =
                skabelon.count(fil) ? std::optional<QByteArray>(skabelon.at(fil)) : std::nullopt;
            if (!foer && art.art != Art::DebKred) continue;
            const std::optional<QByteArray> efter =
                mut.muter(foer.value_or(QByteArray()), art, m, korpus[art.art]);
            const bool synlig = foer && synligSkade(art, m, foer, efter, false);
            // Every other case answers like Esc: "Nej" to stopping lets a finding pass if it may.
            const bool somEsc = i % 2 == 1;
            const QString hvad =
                QStringLiteral("%1, %2, tilfælde %3").arg(fil, QString::fromUtf8(mutNavn(m))).arg(i);

            // The opening of the damaged set.
            gendan(mappe, skabelon);
            if (efter)
                skrivFil(mappe + fil, *efter);
            else
                QFile::remove(mappe + fil);
            Udfald u;
            bool bogfoert = false;
            {
                TRegnskab r;
                StilleSvarer svarer(somEsc ? StilleSvarer::Politik::SomEsc
                                           : StilleSvarer::Politik::Standardknap);
                u = aabn(mappe, r, svarer);
                if (u.aabnet) {
                    ++aabnede;
                    fyldSider(r, hvad);
                    // The posting run on a set that opened: it runs or refuses with a message. A run
                    // costs twice an opening; every damaged journal and every other set gets one.
                    QStringList run;
                    if (art.art == Art::Kladde || !somEsc) {
                        bogfoert = bogfoer(r, run, art.art != Art::Kladde);
                        if (!bogfoert) {
                            EXPECT_FALSE(run.isEmpty()) << hvad.toStdString() << ": posting refused silently";
                        } else {
                            r.Laas.frigiv();
                            aabnerIgen(hvad, somEsc);
                        }
                    }
                    u.beskeder += run;
                } else {
                    ++afviste;
                    EXPECT_FALSE(u.beskeder.isEmpty()) << hvad.toStdString() << ": refused without a word";
                }
            }
            // A damaged card or item file taken with "Ja": the set opens with what can be read, the
            // damaged bytes kept beside it, and the pages fill.
            const bool kortEllerVarer = art.art == Art::Kartotek || art.art == Art::Kortnr ||
                                        art.art == Art::DkKonti || art.art == Art::Varer;
            if (kortEllerVarer && !u.aabnet) {
                TRegnskab r;
                ScriptetSvarer ja;
                for (int n = 0; n < 8; ++n)
                    ja.svar(IDYES);
                const Udfald medJa = aabn(mappe, r, ja);
                EXPECT_TRUE(medJa.aabnet) << hvad.toStdString() << ": " << medJa.beskeder.join(u'|').left(600).toStdString();
                if (medJa.aabnet) fyldSider(r, hvad);
                if (medJa.aabnet && efter) {
                    EXPECT_FALSE(QDir(mappe).entryList({QStringLiteral("beskadiget_*")}).isEmpty()) << hvad.toStdString();
                }
                tjekFaelles(hvad + QStringLiteral(" (Ja)"), medJa.beskeder);
            }
            // A set that opened and posted opens again: no run leaves sums the opening refuses.
            if (bogfoert) {
                TRegnskab r;
                StilleSvarer svarer(somEsc ? StilleSvarer::Politik::SomEsc : StilleSvarer::Politik::Standardknap);
                const Udfald igen = aabn(mappe, r, svarer);
                EXPECT_TRUE(igen.aabnet) << hvad.toStdString() << ": no longer opens after posting: "
                                         << igen.beskeder.join(u'|').toStdString();
            }
            if (synlig) {
                EXPECT_FALSE(u.beskeder.isEmpty()) << hvad.toStdString() << ": damage passed unnoticed";
            }
            tjekFaelles(hvad, u.beskeder);

            // The same damage done while the set is open: the next posting run must see it.
            if (i % 4 == 0 || m == Mut::NanInf) {
                gendan(mappe, skabelon);
                TRegnskab r;
                StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
                ASSERT_TRUE(aabn(mappe, r, svarer).aabnet) << hvad.toStdString();
                if (efter)
                    skrivFil(mappe + fil, *efter);
                else
                    QFile::remove(mappe + fil);
                QStringList run;
                const bool bogfoert = bogfoer(r, run);
                if (!bogfoert) {
                    EXPECT_FALSE(run.isEmpty()) << hvad.toStdString() << ": posting refused silently";
                }
                if (foer && synligSkade(art, m, foer, efter, true)) {
                    EXPECT_FALSE(bogfoert) << hvad.toStdString() << ": posted over damage";
                }
                tjekFaelles(hvad + QStringLiteral(" (åbent)"), run);
            }
            if (HasFailure()) return;
        }
    }
    // Both outcomes occur: the damage is neither all let through nor all refused.
    EXPECT_GT(aabnede, 0);
    EXPECT_GT(afviste, 0);
    std::printf("%d opened, %d refused in %lld ms\n", aabnede, afviste, static_cast<long long>(ur.elapsed()));
}

} // namespace

namespace {

// Single damages through the whole opening, each with the message the user must see.
TEST_F(SkadedeSaetTest, EnkelteSkaderNaevnesVedAabning) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(const QString& mappe)> skade;
        QStringList skalStaa;               // in the one message shown
        const char* ikkeGenskabt = nullptr; // a file the opening must not make anew
    };
    const auto erstat = [](const char* fil, const char* fra, const char* til) {
        return [=](const QString& m) {
            QFile f(m + QString::fromLatin1(fil));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray b = f.readAll();
            f.close();
            ASSERT_TRUE(b.contains(fra)) << fil;
            skrivFil(m + QString::fromLatin1(fil), b.replace(fra, til));
        };
    };
    const QString m = QDir::toNativeSeparators(mappe);
    const Tilfaelde tilfaelde[] = {
        {"periodens start er NaN",
         erstat("regnskab.dat", "Start=", "Start=NaN\r\nX="),
         {m + QStringLiteral("regnskab.dat"), QStringLiteral("\"Start\" er ikke en gyldig dato")}},
        {"periodens slut er uendelig",
         erstat("regnskab.dat", "Slut=", "Slut=INF\r\nX="),
         {m + QStringLiteral("regnskab.dat"), QStringLiteral("\"Slut\" er ikke en gyldig dato")}},
        {"momskode med en startdato uden for år 1-9999",
         [](const QString& mp) {
             QFile f(mp + QStringLiteral("moms.dat"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("U99,25,99999999999999999999,66100,Skadet,S,0\r\n");
         },
         {m + QStringLiteral("moms.dat er beskadiget: momskoden \"U99\" i linje"),
          QStringLiteral("har en startdato, der ikke er en gyldig dag (læst: 99999999999999999999)")}},
        {"status.dat mangler",
         [](const QString& mp) { QFile::remove(mp + QStringLiteral("status.dat")); },
         {m + QStringLiteral("status.dat"), QStringLiteral("filen mangler, men regnskabet har posteringer")},
         "status.dat"},
        {"dato NaN i en posteringsfil",
         [this](const QString& mp) {
             QByteArray b = skabelon.at(posteringsfiler.first());
             const double nan = std::numeric_limits<double>::quiet_NaN();
             std::memcpy(b.data(), &nan, 8);
             skrivFil(mp + posteringsfiler.first(), b);
         },
         {m + posteringsfiler.first() + QStringLiteral(", post 1: datoen er ikke en gyldig dag")}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        gendan(mappe, skabelon);
        t.skade(mappe);
        TRegnskab r;
        StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
        const Udfald u = aabn(mappe, r, svarer);
        EXPECT_FALSE(u.aabnet) << t.navn;
        ASSERT_EQ(u.beskeder.size(), 1) << t.navn << ": " << u.beskeder.join(u'|').toStdString();
        for (const QString& s : t.skalStaa)
            EXPECT_TRUE(u.beskeder[0].contains(s)) << t.navn << ": " << u.beskeder[0].toStdString();
        if (t.ikkeGenskabt) {
            EXPECT_FALSE(QFile::exists(mappe + QString::fromLatin1(t.ikkeGenskabt))) << t.navn;
        }
    }
}

// A damaged status.dat or moms.dat is named at the opening, and nothing is opened or written until
// the user has chosen. "Nej" leaves the set closed and every byte as it was. "Ja" keeps a copy of
// the file as it was, keeps every key of status.dat and counts the postings anew, keeps the VAT rows
// that can be read, and opens the set; the next opening has nothing to ask.
TEST_F(SkadedeSaetTest, BeskadigetStatusEllerMomsVaelgesAfBrugeren) {
    const QByteArray status = skabelon.at(QStringLiteral("status.dat"));
    const QByteArray moms = skabelon.at(QStringLiteral("moms.dat"));
    const QString antalPoster = NavnVaerdiListe::fraBytes(status).vaerdi(QStringLiteral("AntalPoster"));
    ASSERT_FALSE(antalPoster.isEmpty());
    ASSERT_NE(antalPoster, QStringLiteral("0"));
    const auto momsMed = [&](const char* linje) { return moms + QByteArray(linje) + "\r\n"; };
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        QByteArray bytes;
        const char* hvad;
    };
    const Tilfaelde tilfaelde[] = {
        {"tom status", "status.dat", QByteArray(), "filen er tom, men regnskabet har posteringer"},
        {"afskaaret status", "status.dat", status.left(status.size() - 3), "den sidste linje"},
        {"skrald i status", "status.dat", status + QByteArray("\0\x02skrald\xff\r\n", 11), "indeholder tegn"},
        {"status uden lighedstegn", "status.dat", "Skrald uden lighedstegn\r\n" + status,
         "linje 1 (\"Skrald uden lighedstegn\") er ikke af formen navn=værdi"},
        {"tom moms", "moms.dat", QByteArray(), "filen er tom, men regnskabet er med moms"},
        {"afskaaret moms", "moms.dat", moms.left(moms.size() - 5), "den sidste linje"},
        {"skrald i moms", "moms.dat", QByteArray("\x00\x9f\x01", 3) + moms, "indeholder tegn"},
        {"sats abc", "moms.dat", momsMed("U99,abc,45658,66100,Skadet,S,0"),
         "momskoden \"U99\" i linje"},
        {"sats 1e300", "moms.dat", momsMed("U99,1e300,45658,66100,Skadet,S,0"),
         "har en sats, der ikke er et tal (læst: 1e300)"},
        {"sats 5000", "moms.dat", momsMed("U99,5000,45658,66100,Skadet,S,0"), "har en sats uden for ±1000 %"},
        {"dato NaN", "moms.dat", momsMed("U99,25,NaN,66100,Skadet,S,0"),
         "har en startdato, der ikke er en gyldig dag (læst: NaN)"},
        {"konto 2^40", "moms.dat", momsMed("U99,25,45658,1099511627776,Skadet,S,0"),
         "har en momskonto, der ikke er et kontonummer (læst: 1099511627776)"},
    };
    const QString titel = QStringLiteral("Beskadigede filer");
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        const QString fil = QString::fromLatin1(t.fil);
        gendan(mappe, skabelon);
        skrivFil(mappe + fil, t.bytes);
        const Filer skadet = laesFiler(mappe);
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            const Udfald u = aabn(mappe, r, nej);
            EXPECT_FALSE(u.aabnet);
            ASSERT_EQ(nej.spurgt().size(), 1u) << u.beskeder.join(u'|').toStdString();
            EXPECT_EQ(nej.spurgt()[0].titel, titel);
            EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe + fil) +
                                                       QStringLiteral(" er beskadiget: ")))
                << nej.spurgt()[0].tekst.toStdString();
            EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << nej.spurgt()[0].tekst.toStdString();
            EXPECT_EQ(laesFiler(mappe), skadet);
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        const Udfald u = aabn(mappe, r, ja);
        ASSERT_TRUE(u.aabnet) << u.beskeder.join(u'|').toStdString();
        // The file as it was, beside it.
        QStringList kopier;
        for (const auto& [navn, bytes] : laesFiler(mappe))
            if (navn.startsWith(QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() + u'_')) {
                kopier << navn;
                EXPECT_EQ(bytes, t.bytes);
            }
        EXPECT_EQ(kopier.size(), 1) << kopier.join(u' ').toStdString();
        const NavnVaerdiListe nu = NavnVaerdiListe::laes(mappe + QStringLiteral("status.dat"));
        EXPECT_EQ(nu.vaerdi(QStringLiteral("AntalPoster")), antalPoster);
        if (fil == QStringLiteral("status.dat")) {
            // Every key the damaged file held is still there.
            const NavnVaerdiListe skadetListe = NavnVaerdiListe::fraBytes(t.bytes);
            for (const QString& linje : skadetListe.linjer()) {
                const QString navn = linje.section(u'=', 0, 0);
                if (!linje.contains(u'=') || navn.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")))) continue;
                EXPECT_GE(nu.indeks(navn), 0) << navn.toStdString();
            }
        } else if (QByteArray(t.navn).startsWith("sats") || QByteArray(t.navn).startsWith("dato") ||
                   QByteArray(t.navn).startsWith("konto")) {
            // The rows that can be read stay; the damaged one is only in the copy.
            EXPECT_EQ(r.Egenskaber.Moms.filLinjer().size(), NavnVaerdiListe::fraBytes(moms).linjer().size());
            EXPECT_FALSE(laesFiler(mappe).at(QStringLiteral("moms.dat")).contains("U99"));
        }
        // An empty moms.dat stays without codes, and the line noise made unreadable held the code
        // the posted lines use: named again until the codes are made.
        if (QByteArray(t.navn) == "tom moms" || QByteArray(t.navn) == "skrald i moms") continue;
        ScriptetSvarer igen;
        TRegnskab r2;
        r.Laas.frigiv();
        EXPECT_TRUE(aabn(mappe, r2, igen).aabnet);
        for (const BeskedSpoergsmaal& sp : igen.spurgt())
            EXPECT_NE(sp.titel, titel) << sp.tekst.toStdString();
    }
}

// An empty moms.dat the program wrote itself (a chart import that keeps no VAT account empties it)
// opens without a damage question, also after the set was copied with its status; the same empty
// file where the program last wrote codes is named.
TEST_F(SkadedeSaetTest, EnTomMomsfilSomProgrammetSkrevErIngenSkade) {
    gendan(mappe, skabelon);
    Momskoder().gemFil(mappe);
    ASSERT_EQ(laesFiler(mappe).at(QStringLiteral("moms.dat")), QByteArray());
    const QString titel = QStringLiteral("Beskadigede filer");
    {
        TRegnskab r;
        ScriptetSvarer ingen;
        const Udfald u = aabn(mappe, r, ingen);
        EXPECT_TRUE(u.aabnet) << u.beskeder.join(u'|').toStdString();
        for (const BeskedSpoergsmaal& sp : ingen.spurgt())
            EXPECT_NE(sp.titel, titel) << sp.tekst.toStdString();
    }
    gendan(mappe, skabelon);
    skrivFil(mappe + QStringLiteral("moms.dat"), QByteArray());
    TRegnskab r;
    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_FALSE(aabn(mappe, r, nej).aabnet);
    ASSERT_EQ(nej.spurgt().size(), 1u);
    EXPECT_EQ(nej.spurgt()[0].titel, titel);
}

// A journal full of VAT codes the set does not know, posted as it stands: the refusal is one
// message listing the faults, not one box per line.
TEST_F(SkadedeSaetTest, SkadetKladdeGiverEnBeskedPerFejl) {
    gendan(mappe, skabelon);
    skrivFil(mappe + QStringLiteral("kladde.dat"), korpus[Art::Kladde]);
    TRegnskab r;
    StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
    const Udfald u = aabn(mappe, r, svarer);
    ASSERT_TRUE(u.aabnet) << u.beskeder.join(u'|').toStdString();
    StilleSvarer run(StilleSvarer::Politik::Standardknap);
    TBogfoeringsKontekst ktx = BogfoeringsKontekst(r, run);
    QStringList fejllinjer;
    ktx.VisFejllinjer = [&](const QString& tekst) { fejllinjer << tekst; };
    EXPECT_FALSE(BogfoerKassekladde(ktx));
    // The codes' explanations in one box, the first ten and the rest counted, then the refusal.
    const QStringList b = run.beskeder();
    ASSERT_EQ(b.size(), 2) << b.join(u'|').left(2000).toStdString();
    EXPECT_TRUE(
        b[0].startsWith(QStringLiteral("Den anvendte momskode \"11100\" peger ikke på en momskonto.")))
        << b[0].toStdString();
    EXPECT_EQ(b[0].count(QStringLiteral("peger ikke på en momskonto")), 10);
    EXPECT_TRUE(b[0].endsWith(QStringLiteral("\r\rog 32 flere"))) << b[0].right(100).toStdString();
    EXPECT_EQ(b[1], QStringLiteral("Kvistborg fandt fejl ved gennemgang af kassekladden."));
    // Every line's fault is still listed under the grid.
    ASSERT_EQ(fejllinjer.size(), 1);
    EXPECT_TRUE(fejllinjer[0].contains(QStringLiteral("for momskoden \"K39\"")));
}

} // namespace
