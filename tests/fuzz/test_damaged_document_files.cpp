// Damaged document header, lines and texts files fed to the real opening, then to the documents page as
// the window fills it: every node of the tree, every cell of the list, the info line and a sort by
// every column. Whatever the bytes: no crash, no undefined behaviour (the suite runs under the
// sanitizers), a Danish message whenever the set is refused, and nothing of a document file
// written back unless the user said "Ja" to its damage. The mutations come from a fixed seed.
#include <QDir>
#include <QFile>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "cards_items/card_lists.h"
#include "common/bilagsside_kroge.h"
#include "common/fixture.h"
#include "common/standard_set.h"
#include "documents/document_files.h"
#include "documents/document_view.h"
#include "documents/forms/documents_page.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"

namespace kvist::bilagsfuzz {

namespace {

// One generator started from this seed serves all cases in turn, so a case's bytes depend on every
// draw before it. One more tal() anywhere, or a new file in kFiler, changes the damage of the
// cases that follow.
constexpr unsigned kBilagsfroe = 20261214;
constexpr int R = TFakturaRec::Stoerrelse;
// The case number picks from this list by i % kAntalFiler, and the names must match the files of
// the set exactly: the loop looks each one up in skabelon with at(), which throws when it is
// absent.
const char* const kFiler[] = {"fakturaer_s.dat",    "fakturaer_k.dat",  "fakturavarer_s.dat",
                              "fakturavarer_k.dat", "fakturastr_s.dat", "fakturastr_k.dat"};
constexpr int kAntalFiler = int(std::size(kFiler));

QByteArray laes(const QString& sti) {
    return test::laesFil(sti);
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function; the
// caller runs on until it looks at HasFailure().
void skriv(const QString& sti, const QByteArray& b) {
    QFile f(sti);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(b), b.size());
}

class Mutator {
public:
    explicit Mutator(unsigned froe) : m_rng(froe) {}
    // Draws from 0 to n - 1. Zero is caught first, since n - 1 would wrap round to the largest
    // unsigned value.
    unsigned tal(unsigned n) { return n == 0 ? 0 : std::uniform_int_distribution<unsigned>(0, n - 1)(m_rng); }
    QByteArray bytes(int n) {
        QByteArray b(n, '\0');
        for (int i = 0; i < n; ++i)
            b[i] = static_cast<char>(tal(256));
        return b;
    }
    // One damage of a header file (binaer) or a lines file.
    QByteArray muter(QByteArray b, bool binaer, int art) {
        const int poster = int(b.size() / R);
        switch (art % 9) {
        case 0:
            // The + 1 lets the cut fall anywhere from nothing kept to the whole file kept.
            return b.left(tal(unsigned(b.size()) + 1));
        case 1:
            // Cuts where the form stays whole: a header file between two records, a text file just
            // after a line end. With no line end from the drawn place on, indexOf gives -1, and
            // left(0) leaves an empty file.
            return binaer ? b.left(qsizetype(tal(unsigned(poster) + 1)) * R) : b.left(b.indexOf('\n', tal(unsigned(b.size()))) + 1);
        case 2:
            // Flips one bit in each of 1 to 8 drawn bytes. The size stays the same, so only the
            // content can give the damage away.
            for (unsigned i = 0, n = 1 + tal(8); i < n && !b.isEmpty(); ++i)
                b[tal(unsigned(b.size()))] ^= static_cast<char>(1 << tal(8));
            return b;
        case 3:
            return bytes(1 + int(tal(4096)));
        case 4: {
            static const double saerlige[] = {std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::infinity(), -1e308, 1e300, 5e-324};
            const double v = saerlige[tal(std::size(saerlige))];
            const int felter[] = {12, 20, 52};
            // memcpy, because these offsets are not multiples of 8 and a double may not be stored
            // through a misaligned pointer. A file without a single whole record is left alone.
            if (binaer && poster > 0) std::memcpy(b.data() + qsizetype(tal(unsigned(poster))) * R + felter[tal(3)], &v, 8);
            return b;
        }
        case 5: {
            const qint64 v = tal(2) ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
            if (binaer)
                for (qsizetype p = 0; p + R <= b.size(); p += R)
                    std::memcpy(b.data() + p + 28 + 8 * tal(3), &v, 8);
            else
                b.replace("125,00", "99999999999999999999999");
            return b;
        }
        case 6:
            // Appends 1 to 10 MiB of a single character: a digit, a letter, a quote, a separator,
            // an equals sign or a byte that is not valid UTF-8.
            return b + QByteArray(1024 * 1024 * (1 + tal(10)), "9A\",;\xff="[tal(7)]);
        case 7:
            return QByteArray();
        default:
            if (binaer && poster > 0) b[qsizetype(tal(unsigned(poster))) * R + 68 + tal(8)] = char(tal(256));
            else b.insert(tal(unsigned(b.size())), "\x01\x00\x7f");
            return b;
        }
    }

private:
    std::mt19937 m_rng;
};

// The inner call joins the 19 fields into one line, the outer one wraps that line as the only
// element of the list of lines. The amounts agree: 100,00 + 25,00 = 125,00.
QString linje() {
    QStringList f(19);
    f[1] = QStringLiteral("Vare");
    f[2] = QStringLiteral("11100");
    f[3] = QStringLiteral("1");
    f[7] = QStringLiteral("25,00");
    f[8] = QStringLiteral("100,00");
    f[9] = QStringLiteral("125,00");
    return SkrivKommatekst({SkrivKommatekst(f)});
}

// Every node, every cell, the info line and every column's sort, as the window fills the page.
void fyldSiden(TRegnskab& r) {
    TBilagsside side(r.Salgsbilag, r.Koebsbilag, r.Bilagstekster, r.Egenskaber, r.Tilstand, r.Kort,
                     [] { return true; }, test::ListeKroge());
    StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
    side.SaetSvarer(svarer);
    for (int knude = 0; knude < AntalBilagsknuder - 1; ++knude) {
        side.VaelgKnude(knude);
        // Fetched again for each node, so the loop also holds if choosing a node gives the list
        // another model.
        QAbstractItemModel* m = side.Liste()->model();
        for (int rk = 0; rk < m->rowCount(); ++rk)
            for (int k = 0; k < m->columnCount(); ++k)
                (void)m->index(rk, k).data();
        (void)side.Infolinje();
        (void)side.Valg();
    }
    for (int k = 0; k < AntalBilagskolonner; ++k)
        side.SorterBilagsliste(k);
}

} // namespace

TEST(BeskadigedeBilagsfilerFuzz, TheOpeningAndTheDocumentsPageTakeDamagedDocumentFiles) {
    test::TempEnvironment env;
    globals().DataMappe = env.dataFolder();
    // The sort choice lives in globals() and outlasts this test, so it is kept here and put back
    // at the end.
    const int kolonneFoer = globals().BilagSortKolonne;
    const bool faldendeFoer = globals().BilagSortFaldende;
    QString mappe;
    {
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Bilagsfuzz"), env.dataFolder(), 45658, 46022,
                                              QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
    }
    TFakturaListe salg, koeb;
    BilagTekster tekster;
    for (qint32 id = 1; id <= 12; ++id) {
        TFakturaRec r;
        r.Id = id;
        // Ids 1-7 get type 0, id 8 type 1, ids 9-10 type 12 and ids 11-12 type 2. Id 7 is also the
        // one in EUR, with no document number.
        r.Type = quint8(id <= 8 ? (id == 8 ? 1 : 0) : id <= 10 ? 12 : 2);
        r.Fakturanr = id <= 6 ? id : 0;
        // Dates run from 45701 to 45712 and the due dates to 45726, all inside the set's period
        // 45658-46022.
        r.Dato = 45700 + id;
        r.Forfald = r.Dato + 14;
        r.Brutto = r.Saldo = 12500 * id;
        r.Moms = 2500 * id;
        r.Kurs = id == 7 ? 745.5 : 100;
        r.Valuta = id == 7 ? QStringLiteral("EUR") : QStringLiteral("DKK");
        r.Konto = 100123;
        BilagsListe(r.Type, salg, koeb).push_back(r);
        GemFakturalinjer(r.Id, r.Type, mappe, linje());
        TFakturaTekster t;
        t[0] = QStringLiteral("Kunde %1").arg(id);
        GemFakturaTekster(r.Id, r.Type, t, mappe, tekster);
    }
    SkrivFakturafil(FakturafilNavn(mappe, 0), salg);
    SkrivFakturafil(FakturafilNavn(mappe, 2), koeb);
    // Taken after the last write of the set-up, so each case starts from the same complete set.
    std::map<QString, QByteArray> skabelon;
    for (const QString& f : QDir(mappe).entryList(QDir::Files))
        skabelon[f] = laes(mappe + f);
    // Also removes files an earlier case left behind, such as copies or logs in the folder;
    // otherwise one case could decide the outcome of the next.
    const auto gendan = [&] {
        for (const QString& f : QDir(mappe).entryList(QDir::Files))
            if (!skabelon.count(f)) QFile::remove(mappe + f);
        for (const auto& [f, b] : skabelon)
            skriv(mappe + f, b);
    };

    Mutator mut(kBilagsfroe);
    int aabnede = 0, afviste = 0;
    // 216 cases: each file meets each of the nine damages four times. Case 47 takes file 47 % 6 =
    // 5, fakturastr_k.dat, and damage 47 / 6 = 7, the empty file.
    for (int i = 0; i < 36 * kAntalFiler; ++i) {
        const QString fil = QString::fromLatin1(kFiler[i % kAntalFiler]);
        const bool binaer = fil.startsWith(QStringLiteral("fakturaer_"));
        gendan();
        const QByteArray efter = mut.muter(skabelon.at(fil), binaer, i / kAntalFiler);
        skriv(mappe + fil, efter);
        const bool ja = i % 3 == 0;
        const std::string hvad = QStringLiteral("%1, tilfælde %2%3").arg(fil).arg(i).arg(ja ? ", Ja" : "").toStdString();
        // Read after the damage is written and before the opening, so the comparison below is with
        // the damaged bytes, and an unasked repair shows up as a change.
        std::map<QString, QByteArray> foer;
        for (const char* f : kFiler)
            foer[QString::fromLatin1(f)] = laes(mappe + QString::fromLatin1(f));

        TRegnskab r;
        ScriptetSvarer svarer;
        if (ja) svarer.svar(IDYES);
        bool aabnet = false;
        try {
            int version = 0;
            // The loading runs only when the check before it says yes; a refusal by either counts
            // as refused.
            aabnet = ForberedAabning(mappe, QStringLiteral("Bilagsfuzz"), false, version, svarer, &r.Adgangskode) &&
                     AabnRegnskab(QStringLiteral("Bilagsfuzz"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
        } catch (const KvistError& e) {
            ADD_FAILURE() << hvad << ": the opening threw " << e.message().toStdString();
        }
        if (aabnet) {
            ++aabnede;
            fyldSiden(r);
            // What the lists hold is what the header and texts files hold: a later whole write loses
            // nothing.
            TFakturaListe s, k;
            // Read from disk again after the page was filled, so a difference made by the opening
            // or by the page is caught.
            LaesFakturafil(FakturafilNavn(mappe, 0), s);
            LaesFakturafil(FakturafilNavn(mappe, 2), k);
            EXPECT_EQ(s, r.Salgsbilag) << hvad;
            EXPECT_EQ(k, r.Koebsbilag) << hvad;
            for (const int art : {0, 2})
                EXPECT_EQ(LaesTekstfilEllerTom(FakturastrFilnavn(mappe, art)), BilagsTekstliste(art, r.Bilagstekster).lines())
                    << hvad;
        } else {
            ++afviste;
            EXPECT_FALSE(svarer.beskeder().isEmpty()) << hvad << ": refused without a word";
        }
        // Without "Ja" no document file was written.
        bool spurgt = false;
        for (const QString& b : svarer.beskeder())
            spurgt = spurgt || b.contains(QStringLiteral("er beskadiget"));
        // Changed bytes are accepted only when "Ja" was scripted and a box named the damage. The
        // check covers opened and refused sets alike.
        if (!ja || !spurgt) {
            for (const auto& [f, b] : foer)
                EXPECT_EQ(laes(mappe + f), b) << hvad << ": " << f.toStdString() << " written unasked";
        }
        // Lets go of the set before the next round deletes and rewrites its files.
        r.Laas.frigiv();
        // Leaves the loop rather than the test, so the globals below are still put back.
        if (HasFailure()) break;
    }
    globals().BilagSortKolonne = kolonneFoer;
    globals().BilagSortFaldende = faldendeFoer;
    // Both outcomes must occur; if every set were refused, the page would never have been filled.
    EXPECT_GT(aabnede, 0);
    EXPECT_GT(afviste, 0);
    std::printf("%d opened, %d refused\n", aabnede, afviste);
}

} // namespace kvist::bilagsfuzz
