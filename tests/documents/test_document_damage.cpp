// Damaged document header and lines files through the real opening: every damage is named with
// the file before anything is written; "Nej" leaves the set closed and every byte as it was; "Ja"
// keeps a copy of the damaged file, opens with what can be read, and a posting that follows writes
// the list back without losing a document of it; the next opening asks nothing.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "cards_items/card_file.h"
#include "common/document_fixture.h"
#include "common/fixture.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "foundation/tables.h"
#include "common/standard_set.h"
#include "documents/document_damage.h"
#include "documents/documents_texts.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "documents/document_saving.h"
#include "documents/orders.h"
#include "foundation/text_lists.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/journal_documents.h"
#include "ledger/posting_engine.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

namespace kvist::bilagsskade {

namespace {

constexpr double IDag = 45731; // 15-03-2025
constexpr int R = TFakturaRec::Stoerrelse;

using Filer = std::map<QString, QByteArray>;

Filer laesMappe(const QString& mappe) {
    Filer ud;
    QDirIterator it(mappe, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString f = it.next();
        ud[QFileInfo(f).fileName()] = test::laesFil(f);
    }
    return ud;
}

QByteArray tilfaeldige(int n, unsigned froe) {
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
    std::function<QByteArray(const QByteArray&)> goer;
};

template <typename T> QByteArray medFelt(QByteArray b, qsizetype post, int offset, T v) {
    std::memcpy(b.data() + post * R + offset, &v, sizeof v);
    return b;
}

// The line boundary after the n-th line.
QByteArray efterLinje(const QByteArray& b, int n) {
    qsizetype at = 0;
    for (int i = 0; i < n; ++i)
        at = b.indexOf('\n', at) + 1;
    return b.left(at);
}

std::vector<Skade> skader() {
    const QByteArray lang(10 * 1024 * 1024, 'A');
    std::vector<Skade> s;
    for (const char* fil : {"fakturaer_s.dat", "fakturaer_k.dat"}) {
        s.push_back({"tømt", fil, [](const QByteArray&) { return QByteArray(); }});
        s.push_back({"afskåret på midten", fil, [](const QByteArray& b) { return b.left(b.size() / 2 + 30); }});
        s.push_back({"afskåret ved en postgrænse", fil, [](const QByteArray& b) { return b.left((b.size() / R / 2) * R); }});
        s.push_back({"tilfældige bytes", fil, [](const QByteArray&) { return tilfaeldige(4096, 63); }});
        s.push_back({"en linje på 10 MB", fil, [lang](const QByteArray& b) { return b + lang; }});
        s.push_back({"kursen er NaN", fil,
                     [](const QByteArray& b) { return medFelt(b, 1, 52, std::numeric_limits<double>::quiet_NaN()); }});
        s.push_back({"en bit vendt i kursen", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         c[1 * R + 59] = static_cast<char>(c[1 * R + 59] ^ 0x20); // the exponent's top bit
                         return c;
                     }});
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
                         c[linje3] = static_cast<char>(c[linje3] ^ 0x02); // "3=" becomes "1="
                         return c;
                     }});
        // One quote or comma gone astray moves every later text of the document one field.
        s.push_back({"et anførselstegn vendt til et bogstav", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         c[c.indexOf('"')] = 'x';
                         return c;
                     }});
        s.push_back({"et afsluttende anførselstegn vendt til et komma", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         c[c.indexOf("\",") ] = ',';
                         return c;
                     }});
        s.push_back({"et komma for meget", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         return c.insert(c.indexOf(",,"), ',');
                     }});
        s.push_back({"en bit vendt, så et mellemrum bliver NUL", fil, [](const QByteArray& b) {
                         QByteArray c = b;
                         const qsizetype blank = c.indexOf(' ');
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
                         c[c.indexOf("\"\",") + 2] = 'l';
                         return c;
                     }});
        s.push_back({"et komma foran et anførselstegn vendt til et bogstav", fil, [](const QByteArray& b) {
                         QByteArray c = b;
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
    QString mappe;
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
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("Firmanavn=Bilagsskade ApS\r\n");
        }
        test::SkrivBilagskort(mappe, true);
        TFakturaListe salg, koeb;
        for (qint32 id = 1; id <= 20; ++id)
            salg.push_back(
                test::Bilagshoved(id, id == 19 ? 1 : id == 20 ? 12 : 0, id <= 10 ? id : id == 19 ? 11 : 0, IDag, 10000));
        for (qint32 id = 1; id <= 4; ++id)
            koeb.push_back(test::Bilagshoved(id, 2, id, IDag, 10000));
        SkrivFakturafil(FakturafilNavn(mappe, 0), salg);
        SkrivFakturafil(FakturafilNavn(mappe, 2), koeb);
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteFaktura"), QStringLiteral("11"));
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("HoejesteFak"), QStringLiteral("11"));
        BilagTekster tekster;
        for (const TFakturaListe* l : {&salg, &koeb})
            for (const TFakturaRec& r : *l) {
                GemFakturalinjer(r.Id, r.Type, mappe, test::EnBilagslinje(10000));
                TFakturaTekster t;
                t[0] = ErKoebsside(r.Type) ? QStringLiteral("Leverandør ApS") : QStringLiteral("Kunde A/S");
                GemFakturaTekster(r.Id, r.Type, t, mappe, tekster);
            }
        skabelon = laesMappe(mappe);
    }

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
        std::vector<TFakturaRec> ordrer;
        for (const TFakturaRec& f : r.Salgsbilag)
            if (f.Type == 0 && f.Fakturanr == 0) ordrer.push_back(f);
        if (ordrer.empty()) return;
        const TMarkeretResultat res = BogfoerMarkeredeBilag(
            ordrer, [this](const TFakturaRec& f) { return HentFakturalinjer(f.Id, f.Type, mappe); }, k);
        EXPECT_FALSE(res.SkrivFejlet) << hvad << ": " << svarer.beskeder().join(u'|').toStdString();
        // With the lines intact the orders that remain are posted.
        if (hvad.rfind("fakturaer_", 0) == 0) {
            EXPECT_FALSE(res.Bogfoerte.empty()) << hvad << ": " << res.Rapport.toStdString();
        }
    }
};

} // namespace

// Each damage of a header or lines file is named with the file and what is wrong; the set in
// order has nothing to name.
TEST_F(BeskadigedeBilagsfilerTest, EachDamageIsNamedWithItsFile) {
    EXPECT_TRUE(FindBilagsfilSkader(mappe).empty());
    for (const Skade& s : skader()) {
        gendan();
        const QString fil = mappe + QString::fromLatin1(s.fil);
        const QByteArray efter = s.goer(skabelon.at(QString::fromLatin1(s.fil)));
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(efter);
        f.close();
        const std::vector<TBilagsfilSkade> fund = FindBilagsfilSkader(mappe);
        const auto naevnt = std::find_if(fund.begin(), fund.end(), [&](const TBilagsfilSkade& d) { return d.fil == fil; });
        ASSERT_NE(naevnt, fund.end()) << s.fil << ", " << s.navn;
        EXPECT_FALSE(naevnt->hvad.trimmed().isEmpty());
        EXPECT_LE(naevnt->hvad.size(), 1500) << s.fil << ", " << s.navn;
    }
}

// The check across the files names the same whatever order the headers stand in (the program
// keeps them in rising id order; an older version or a tool may not): a document without its lines
// and one without its texts, each by its id.
TEST_F(BeskadigedeBilagsfilerTest, TheCheckAcrossTheFilesDoesNotDependOnTheHeadersOrder) {
    GemFakturalinjer(7, 0, mappe, QString());
    {
        QString gammel;
        FjernNavnVaerdi(FakturastrFilnavn(mappe, 0), QStringLiteral("13"), gammel);
        ASSERT_FALSE(gammel.isEmpty());
    }
    const QString hovedfil = FakturafilNavn(mappe, 0);
    QByteArray hoved;
    {
        QFile f(hovedfil);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        hoved = f.readAll();
    }
    std::vector<QByteArray> poster;
    for (qsizetype p = 0; p + R <= hoved.size(); p += R)
        poster.push_back(hoved.mid(p, R));
    ASSERT_EQ(poster.size(), 20u);
    const auto findinger = [&](const std::vector<QByteArray>& orden) {
        QByteArray b;
        for (const QByteArray& p : orden)
            b += p;
        QFile f(hovedfil);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        QStringList ud;
        for (const TBilagsfilSkade& d : FindBilagsfilSkader(mappe))
            ud << QFileInfo(d.fil).fileName() + QStringLiteral(": ") + d.hvad;
        return ud;
    };
    const QStringList stigende = findinger(poster);
    ASSERT_EQ(stigende.size(), 2) << stigende.join(u'|').toStdString();
    EXPECT_TRUE(stigende[0].startsWith(QStringLiteral("fakturavarer_s.dat: ") +
                                       txt::BilagUdenLinjer().arg(1).arg(QStringLiteral("7"))))
        << stigende[0].toStdString();
    EXPECT_TRUE(stigende[1].startsWith(QStringLiteral("fakturastr_s.dat: ") +
                                       txt::BilagUdenTekster().arg(1).arg(QStringLiteral("13"))))
        << stigende[1].toStdString();
    std::vector<QByteArray> faldende(poster.rbegin(), poster.rend());
    std::vector<QByteArray> blandet;
    for (size_t i = 0; i < poster.size(); ++i)
        blandet.push_back(poster[(i * 7) % poster.size()]);
    for (const auto* orden : {&faldende, &blandet})
        EXPECT_EQ(findinger(*orden), stigende);
}

// "Nej" to the question: the set stays closed, with one message naming the file, and not a byte of
// the set changed.
TEST_F(BeskadigedeBilagsfilerTest, NoLeavesTheSetClosedAndUntouched) {
    for (const Skade& s : skader()) {
        gendan();
        const QString fil = mappe + QString::fromLatin1(s.fil);
        {
            QFile f(fil);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(s.goer(skabelon.at(QString::fromLatin1(s.fil))));
        }
        const Filer foer = laesMappe(mappe);
        TRegnskab r;
        StilleSvarer svarer(StilleSvarer::Politik::Standardknap); // the default button: "Nej"
        EXPECT_FALSE(aabn(r, svarer)) << s.fil << ", " << s.navn;
        ASSERT_EQ(svarer.beskeder().size(), 1) << s.fil << ", " << s.navn << ": "
                                               << svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(svarer.beskeder()[0].contains(QDir::toNativeSeparators(fil))) << svarer.beskeder()[0].toStdString();
        const Filer efter = laesMappe(mappe);
        QStringList aendret;
        for (const auto& [navn, bytes] : efter)
            if (navn != QLatin1String("kvist.laas") && (!foer.count(navn) || foer.at(navn) != bytes)) aendret << navn;
        for (const auto& [navn, bytes] : foer)
            if (!efter.count(navn)) aendret << navn;
        EXPECT_TRUE(aendret.isEmpty()) << s.fil << ", " << s.navn << ": " << aendret.join(' ').toStdString();
    }
}

// "Ja": a copy of the damaged file is kept, the set opens with the documents that can be read, and
// the posting that follows writes the list back without losing one of them; the next opening asks
// nothing and opens the same documents.
TEST_F(BeskadigedeBilagsfilerTest, YesKeepsACopyAndAPostingLosesNothingOfTheList) {
    for (const Skade& s : skader()) {
        const QString hvad = QString::fromLatin1(s.fil) + QStringLiteral(", ") + QString::fromUtf8(s.navn);
        gendan();
        const QString fil = mappe + QString::fromLatin1(s.fil);
        const QByteArray skadet = s.goer(skabelon.at(QString::fromLatin1(s.fil)));
        {
            QFile f(fil);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(skadet);
        }
        TRegnskab r;
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        ASSERT_TRUE(aabn(r, svarer)) << hvad.toStdString() << ": " << svarer.beskeder().join(u'|').toStdString();
        ASSERT_GE(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder()[0].contains(QDir::toNativeSeparators(fil))) << hvad.toStdString();

        // The damaged bytes are kept beside the file.
        QStringList kopier;
        for (const auto& [navn, bytes] : laesMappe(mappe))
            if (navn.startsWith(QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() + u'_') && bytes == skadet)
                kopier << navn;
        EXPECT_EQ(kopier.size(), 1) << hvad.toStdString();

        // What is in memory is what the files hold; a posting writes it back and nothing shrinks.
        TFakturaListe paaDisk;
        LaesFakturafil(FakturafilNavn(mappe, 0), paaDisk);
        EXPECT_EQ(paaDisk, r.Salgsbilag) << hvad.toStdString();
        QList<qint32> ids;
        for (const TFakturaRec& f : r.Salgsbilag)
            ids << f.Id;
        const qint64 koebFoer = QFileInfo(FakturafilNavn(mappe, 2)).size();
        bogfoerOrdrer(r, hvad.toStdString());
        TFakturaListe efter;
        LaesFakturafil(FakturafilNavn(mappe, 0), efter);
        EXPECT_EQ(efter.size(), paaDisk.size()) << hvad.toStdString();
        for (const qint32 id : ids)
            EXPECT_GE(FindBilagId(id, efter), 0) << hvad.toStdString() << ": document " << id << " lost";
        EXPECT_EQ(QFileInfo(FakturafilNavn(mappe, 2)).size(), koebFoer) << hvad.toStdString();

        // The texts lists hold what their files hold; a document's texts saved (as every import and
        // every document saved does) writes each of them back.
        for (const int art : {0, 2}) {
            const QString tekstfil = FakturastrFilnavn(mappe, art);
            const QStringList foerTekst = LaesTekstfilEllerTom(tekstfil);
            EXPECT_EQ(foerTekst, BilagsTekstliste(art, r.Bilagstekster).lines()) << hvad.toStdString();
            // A document that has its texts gets them again (the findings across the files stay).
            const TFakturaListe& liste = art == 0 ? r.Salgsbilag : r.Koebsbilag;
            const auto med = std::find_if(liste.begin(), liste.end(), [&](const TFakturaRec& f) {
                return BilagsTekstliste(art, r.Bilagstekster).indexOfName(QString::number(f.Id)) >= 0;
            });
            if (med == liste.end()) continue;
            const QString id = QString::number(med->Id);
            TFakturaTekster t;
            t[0] = QStringLiteral("Ny kunde");
            GemFakturaTekster(med->Id, art, t, mappe, r.Bilagstekster);
            const QStringList efterTekst = LaesTekstfilEllerTom(tekstfil);
            EXPECT_EQ(efterTekst.size(), foerTekst.size()) << hvad.toStdString();
            for (const QString& linje : foerTekst)
                if (!linje.startsWith(id + u'='))
                    EXPECT_TRUE(efterTekst.contains(linje)) << hvad.toStdString() << ": " << linje.left(40).toStdString();
        }
        r.Laas.frigiv();

        TRegnskab igen;
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        EXPECT_TRUE(aabn(igen, stille)) << hvad.toStdString() << ": " << stille.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(stille.beskeder().isEmpty()) << hvad.toStdString() << ": " << stille.beskeder().join(u'|').toStdString();
        EXPECT_EQ(igen.Salgsbilag.size(), efter.size());
        if (HasFailure()) return;
    }
}

// A header file that reached the loading without the check (no pre-open check) is not read half:
// the opening ends with the file named.
TEST_F(BeskadigedeBilagsfilerTest, TheLoadingRefusesADamagedHeaderFileByName) {
    const QString fil = FakturafilNavn(mappe, 0);
    QFile f(fil);
    ASSERT_TRUE(f.resize(f.size() - 10));
    TRegnskab r;
    StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
    EXPECT_FALSE(AabnRegnskab(QStringLiteral("Bilagsskade ApS"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
    ASSERT_EQ(svarer.beskeder().size(), 1) << svarer.beskeder().join('|').toStdString();
    EXPECT_TRUE(svarer.beskeder()[0].contains(QDir::toNativeSeparators(fil))) << svarer.beskeder()[0].toStdString();
    EXPECT_TRUE(svarer.beskeder()[0].contains(QStringLiteral("ikke et helt antal bilag"))) << svarer.beskeder()[0].toStdString();
    EXPECT_TRUE(r.Salgsbilag.empty());
}

} // namespace kvist::bilagsskade

namespace kvist::bilagsskade {

namespace {

// Three lines, their texts "Første", "Anden" and "Tredje".
QString treLinjer() {
    const QString en = LeesKommatekst(test::EnBilagslinje(10000)).at(0);
    return SkrivKommatekst({SaetFelt(en, 1, QStringLiteral("Første")), SaetFelt(en, 1, QStringLiteral("Anden")),
                            SaetFelt(en, 1, QStringLiteral("Tredje"))});
}

// Where the entry of the id begins in a lines or texts file.
qsizetype indgang(const QByteArray& b, int id) {
    const QByteArray navn = QByteArray::number(id) + '=';
    if (b.startsWith(navn)) return 0;
    return b.indexOf("\n" + navn) + 1;
}

QStringList tekster(const QStringList& linjer) {
    QStringList t;
    for (const QString& l : linjer)
        t << HentFelt(l, 1);
    return t;
}

} // namespace

// "Ja" keeps every document whose identity can be read: a header with one bad field keeps its
// number, date, customer and amounts and gets a safe value in the field the message names; an odd
// byte in a document's lines keeps its lines; an entry split by a line break keeps its lines before
// the break, and the message says which document lost lines. No damage that is not a cut is called
// a cut.
TEST_F(BeskadigedeBilagsfilerTest, YesKeepsEveryRecordWhoseIdentityCanBeRead) {
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        std::function<QByteArray(const QByteArray&)> goer;
        QStringList naevner;                                 // what the question says
        std::function<void(const TRegnskab&)> efter;         // what the set holds after "Ja"
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {"en bit vendt i kursen på faktura 5", "fakturaer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c[4 * R + 59] = static_cast<char>(c[4 * R + 59] ^ 0x20);
             return c;
         },
         {QStringLiteral("bilag-id 5, nr. 5"), QStringLiteral("kursen"), QStringLiteral("sat til 100")},
         [](const TRegnskab& r) {
             const int i = FindBilagId(5, r.Salgsbilag);
             ASSERT_GE(i, 0);
             const TFakturaRec& f = r.Salgsbilag[size_t(i)];
             EXPECT_EQ(f.Fakturanr, 5);
             EXPECT_EQ(f.Kurs, 100);
             EXPECT_EQ(f.Brutto, 12500);
             EXPECT_EQ(f.Dato, IDag);
         }},
        {"en bit vendt i id'et på faktura 3", "fakturaer_s.dat",
         [](const QByteArray& b) { return medFelt<qint32>(b, 2, 4, 3 ^ 0x100); },
         {QStringLiteral("bilag-id 3"), QStringLiteral("beskadiget")},
         [](const TRegnskab& r) { EXPECT_GE(FindBilagId(3 ^ 0x100, r.Salgsbilag), 0); }},
        {"et NUL i linjerne til faktura 4", "fakturavarer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c[c.indexOf("Anden", indgang(b, 4)) + 3] = '\0';
             return c;
         },
         {QStringLiteral("bilag-id 4"), QStringLiteral("erstattet af \"?\"")},
         [this](const TRegnskab&) {
             EXPECT_EQ(tekster(LeesKommatekst(HentFakturalinjer(4, 0, mappe))),
                       QStringList({"Første", "And?n", "Tredje"}));
         }},
        {"et linjeskift i linjerne til ordre 12", "fakturavarer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c.insert(c.indexOf("Anden", indgang(b, 12)) + 2, "\r\n");
             return c;
         },
         {QStringLiteral("bilag-id 12"), QStringLiteral("linjeskift")},
         [this](const TRegnskab&) {
             EXPECT_EQ(tekster(LeesKommatekst(HentFakturalinjer(12, 0, mappe))), QStringList({"Første", "Anden", "Tredje"}));
             EXPECT_EQ(tekster(LeesKommatekst(HentFakturalinjer(13, 0, mappe))), QStringList({"Konsulenttimer"}));
         }},
        {"et linjeskift i den eneste linje til faktura 3", "fakturavarer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c.insert(c.indexOf("Konsulent", indgang(b, 3)) + 4, "\n");
             return c;
         },
         {QStringLiteral("bilag-id 3"), QStringLiteral("linjeskift")},
         [this](const TRegnskab&) {
             const QStringList linjer = LeesKommatekst(HentFakturalinjer(3, 0, mappe));
             EXPECT_EQ(linjer, LeesKommatekst(HentFakturalinjer(5, 0, mappe)));
         }},
        {"et linjeskift mellem to linjer til ordre 12", "fakturavarer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c.insert(c.indexOf("\",\",Anden", indgang(b, 12)) + 2, "\r\n");
             return c;
         },
         {QStringLiteral("bilag-id 12"), QStringLiteral("linjeskift")},
         [this](const TRegnskab&) {
             EXPECT_EQ(HentFakturalinjer(12, 0, mappe), HentFakturalinjer(4, 0, mappe));
         }},
        {"et linjeskift i navnet på linjerne til ordre 12", "fakturavarer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c.insert(indgang(b, 12) + 1, "\r\n");
             return c;
         },
         {QStringLiteral("bilag-id 12"), QStringLiteral("linjeskift")},
         [this](const TRegnskab&) {
             EXPECT_EQ(HentFakturalinjer(12, 0, mappe), HentFakturalinjer(4, 0, mappe));
             EXPECT_EQ(tekster(LeesKommatekst(HentFakturalinjer(1, 0, mappe))), QStringList({"Konsulenttimer"}));
         }},
        {"et anførselstegn vendt til et komma i linjerne til faktura 4", "fakturavarer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c[c.indexOf("\",\"", indgang(b, 4)) + 2] = ',';
             return c;
         },
         {QStringLiteral("bilag-id 4"), QStringLiteral("ulige antal anførselstegn")},
         [this](const TRegnskab&) {
             // Kept as it reads; the lines of the next document are its own.
             const QStringList linjer = LeesKommatekst(HentFakturalinjer(4, 0, mappe));
             ASSERT_FALSE(linjer.isEmpty());
             EXPECT_EQ(HentFelt(linjer[0], 1), QStringLiteral("Første"));
             EXPECT_EQ(tekster(LeesKommatekst(HentFakturalinjer(5, 0, mappe))), QStringList({"Konsulenttimer"}));
         }},
        {"et komma i linjerne til faktura 4 vendt til et bogstav", "fakturavarer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c[c.indexOf("Anden,", indgang(b, 4)) + 5] = 'x';
             return c;
         },
         {QStringLiteral("bilag-id 4"), QStringLiteral("fra 18 til 19 felter")},
         [this](const TRegnskab&) {
             const QStringList linjer = LeesKommatekst(HentFakturalinjer(4, 0, mappe));
             EXPECT_EQ(tekster(linjer), QStringList({"Første", "Andenx11100", "Tredje"}));
         }},
        {"et komma for meget i linjerne til faktura 4", "fakturavarer_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             return c.insert(c.indexOf("Anden,", indgang(b, 4)) + 5, ',');
         },
         {QStringLiteral("bilag-id 4"), QStringLiteral("20 felter (højst 19)")},
         [this](const TRegnskab&) {
             // Kept with a document line's 19 fields; what the comma moved is in the last one.
             const QStringList linjer = LeesKommatekst(HentFakturalinjer(4, 0, mappe));
             ASSERT_EQ(linjer.size(), 3);
             EXPECT_EQ(tekster(linjer), QStringList({"Første", "Anden", "Tredje"}));
             EXPECT_EQ(LeesKommatekst(linjer[1]).size(), 19);
             EXPECT_EQ(HentFelt(linjer[1], 2), QString());
         }},
        {"et linjeskift i teksterne til ordre 12", "fakturastr_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             c.insert(c.indexOf("Kunde", indgang(b, 12)) + 2, "\r\n");
             return c;
         },
         {QStringLiteral("bilag-id 12"), QStringLiteral("linjeskift")},
         [](const TRegnskab& r) {
             TFakturaTekster t;
             ASSERT_TRUE(HentFakturaTekster(12, 0, QString(), r.Bilagstekster, t));
             EXPECT_TRUE(t[0].startsWith(QStringLiteral("Ku")));
             ASSERT_TRUE(HentFakturaTekster(13, 0, QString(), r.Bilagstekster, t));
             EXPECT_EQ(t[0], QStringLiteral("Kunde A/S"));
         }},
        // The texts of ordre 12 with a user field and an e-mail, after field 3.
        {"et komma for meget i teksterne til ordre 12", "fakturastr_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             return c.insert(c.indexOf(",,", indgang(b, 12)), ',');
         },
         {QStringLiteral("bilag-id 12"), QStringLiteral("19 felter (højst 18)")},
         [](const TRegnskab& r) {
             // Kept with its 18 fields; the texts the comma moved are in the last one.
             TFakturaTekster t;
             ASSERT_TRUE(HentFakturaTekster(12, 0, QString(), r.Bilagstekster, t));
             EXPECT_EQ(t[0], QStringLiteral("Kunde A/S"));
             EXPECT_EQ(t[17], QStringLiteral(",ole@kunde.dk"));
         }},
        {"et anførselstegn tabt i teksterne til ordre 12", "fakturastr_s.dat",
         [](const QByteArray& b) {
             QByteArray c = b;
             return c.remove(c.indexOf('"', indgang(b, 12)), 1);
         },
         {QStringLiteral("bilag-id 12"), QStringLiteral("ulige antal anførselstegn")},
         [](const TRegnskab& r) {
             TFakturaTekster t;
             ASSERT_TRUE(HentFakturaTekster(12, 0, QString(), r.Bilagstekster, t));
             EXPECT_TRUE(t[0].startsWith(QStringLiteral("Kunde"))) << t[0].toStdString();
             ASSERT_TRUE(HentFakturaTekster(13, 0, QString(), r.Bilagstekster, t));
             EXPECT_EQ(t[0], QStringLiteral("Kunde A/S"));
         }},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendan();
        {
            // Ordre 12's texts with an e-mail address last.
            TFakturaTekster tekst;
            tekst[0] = QStringLiteral("Kunde A/S");
            tekst[17] = QStringLiteral("ole@kunde.dk");
            TFakturaListe salg, koeb;
            BilagTekster alle;
            QStringList fejl;
            ASSERT_TRUE(IndlaesBilag(mappe, salg, koeb, alle, fejl));
            GemFakturaTekster(12, 0, tekst, mappe, alle);
        }
        GemFakturalinjer(4, 0, mappe, treLinjer());
        GemFakturalinjer(12, 0, mappe, treLinjer());
        const QString fil = mappe + QString::fromLatin1(t.fil);
        {
            const QByteArray skadet = t.goer(test::laesFil(fil));
            QFile f(fil);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(skadet);
        }
        TRegnskab r;
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_GE(svarer.beskeder().size(), 1);
        const QString spoergsmaal = svarer.beskeder()[0];
        for (const QString& ord : t.naevner)
            EXPECT_TRUE(spoergsmaal.contains(ord)) << ord.toStdString() << " in " << spoergsmaal.toStdString();
        EXPECT_FALSE(spoergsmaal.contains(QStringLiteral("afskåret eller tømt"))) << spoergsmaal.toStdString();
        // Every document is still there, and so are the texts of each.
        EXPECT_EQ(r.Salgsbilag.size(), 20u);
        EXPECT_EQ(r.Koebsbilag.size(), 4u);
        EXPECT_EQ(r.Bilagstekster.SalgsbilagTekster.count(), 20);
        t.efter(r);
    }
}

namespace {

// A document of 492,50 with VAT, the one whose header, lines or texts stand under another's id.
constexpr qint64 kFalskNetto = 39400;
constexpr qint64 kFalskBrutto = 49250;

// The amount with VAT of a document's lines, in øre.
qint64 linjesummen(const QString& linjer) {
    qint64 sum = 0;
    for (const QString& l : LeesKommatekst(linjer))
        sum += ParseAmount(HentFelt(l, 9));
    return sum;
}

// The bytes with the line put before the entry of the id.
QByteArray foranIndgang(const QByteArray& b, int id, const QByteArray& linje) {
    QByteArray c = b;
    return c.insert(indgang(b, id), linje + "\r\n");
}

// The entry of a lines or texts file whose value holds the text, as the file stands: its id, 0
// when none.
qint64 idMed(const QString& fil, const QString& tekst) {
    for (const QString& l : LaesTekstfil(fil))
        if (l.contains(tekst)) return l.left(l.indexOf(u'=')).toLongLong();
    return 0;
}

} // namespace

// A key written twice: two headers of one id, or a second lines or texts entry under an id that
// has one, each with the false record first, where every reader found the first by the id and showed
// one document's lines, texts or header as the other's. The opening names the file, the line or
// record and the id; "Ja" gives each record an id of its own, so every one can be read: each
// document shows its own lines (their amount is its amount) and its own texts, a record without
// a document is kept under a new id, the status's last id is past them all, and a deletion of a
// chosen row takes that row's document and no other.
TEST_F(BeskadigedeBilagsfilerTest, AKeyWrittenTwiceIsNamedAndYesGivesEachRecordItsOwnId) {
    TFakturaRec falsk = test::Bilagshoved(7, 0, 0, IDag, kFalskNetto); // an order of another customer
    falsk.Konto = 100999;
    const QByteArray falskeLinjer =
        toAnsi(SkrivKommatekst({SaetFelt(LeesKommatekst(test::EnBilagslinje(kFalskNetto)).at(0), 1, QStringLiteral("Falsk"))}));
    TFakturaTekster falskTekst;
    falskTekst[0] = QStringLiteral("Falsk Kunde ApS");
    const auto falskTekstlinje = [&](int id) {
        QStringList f(falskTekst.begin(), falskTekst.end());
        return QByteArray::number(id) + '=' + toAnsi(SkrivKommatekst(f));
    };
    // The false header put before the foran-th record of the file, with the id (of the set's one
    // customer when sammeKunde).
    const auto medHoved = [&](const QByteArray& b, qsizetype foran, qint32 id, bool koeb, bool sammeKunde = false) {
        TFakturaRec r = falsk;
        r.Id = id;
        if (sammeKunde) r.Konto = test::kBilagsdebitor;
        if (koeb) r.Type = 2, r.Konto = 200999;
        QByteArray c = b;
        return c.insert(foran * R, r.tilBytes());
    };
    // What "Ja" is said to do with a document or an entry of another's id.
    const QString jaNytIdMedLinjer = QStringLiteral("og det andet får et nyt id, som dets linjer og tekster følger med");
    const QString jaPost = QStringLiteral("linjer og tekster, hvis id står der allerede, følger det bilag, hvis "
                                           "beløb eller kunde de passer til");
    struct Tilfaelde {
        const char* navn;
        std::vector<std::pair<const char*, std::function<QByteArray(const QByteArray&)>>> skader;
        QStringList naevner; // what the question says
        int art;             // the side
        size_t bilag;        // the side's documents after "Ja"
    };
    const std::vector<Tilfaelde> tabel = {
        {"to salgsbilag med id 7, hver med sine linjer og tekster",
         {{"fakturaer_s.dat", [&](const QByteArray& b) { return medHoved(b, 6, 7, false); }},
          {"fakturavarer_s.dat", [&](const QByteArray& b) { return foranIndgang(b, 7, "7=" + falskeLinjer); }},
          {"fakturastr_s.dat", [&](const QByteArray& b) { return foranIndgang(b, 7, falskTekstlinje(7)); }}},
         {QStringLiteral("fakturaer_s.dat"), QStringLiteral("post 8: bilag-id'et 7 står der allerede (post 7)"),
          QStringLiteral("fakturavarer_s.dat"), QStringLiteral("linje 8: bilag-id'et 7 står der allerede (linje 7)"),
          QStringLiteral("fakturastr_s.dat"), jaNytIdMedLinjer, jaPost},
         0, 21},
        {"to salgsbilag til samme kunde med id 7, hver med sine linjer og tekster",
         {{"fakturaer_s.dat", [&](const QByteArray& b) { return medHoved(b, 6, 7, false, true); }},
          {"fakturavarer_s.dat", [&](const QByteArray& b) { return foranIndgang(b, 7, "7=" + falskeLinjer); }},
          {"fakturastr_s.dat", [&](const QByteArray& b) { return foranIndgang(b, 7, falskTekstlinje(7)); }}},
         {QStringLiteral("post 8: bilag-id'et 7 står der allerede (post 7)")},
         0, 21},
        {"en anden linjepost under id 5", {{"fakturavarer_s.dat", [&](const QByteArray& b) {
                                                return foranIndgang(b, 5, "5=" + falskeLinjer);
                                            }}},
         {QStringLiteral("fakturavarer_s.dat"), QStringLiteral("linje 6: bilag-id'et 5 står der allerede (linje 5)"), jaPost},
         0, 20},
        {"en anden tekstpost under id 5", {{"fakturastr_s.dat", [&](const QByteArray& b) {
                                             return foranIndgang(b, 5, falskTekstlinje(5));
                                         }}},
         {QStringLiteral("fakturastr_s.dat"), QStringLiteral("linje 6: bilag-id'et 5 står der allerede (linje 5)")},
         0, 20},
        {"to købsbilag med id 3, det falske uden linjer", {{"fakturaer_k.dat", [&](const QByteArray& b) {
                                                               return medHoved(b, 2, 3, true);
                                                           }}},
         {QStringLiteral("fakturaer_k.dat"), QStringLiteral("post 4: bilag-id'et 3 står der allerede (post 3)")}, 2, 5},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        gendan();
        for (const auto& [fil, goer] : t.skader) {
            const QString sti = mappe + QString::fromLatin1(fil);
            const QByteArray skadet = goer(test::laesFil(sti));
            QFile f(sti);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(skadet);
        }
        TRegnskab r;
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_GE(svarer.beskeder().size(), 1);
        const QString spoergsmaal = svarer.beskeder()[0];
        for (const QString& ord : t.naevner)
            EXPECT_TRUE(spoergsmaal.contains(ord)) << ord.toStdString() << " in " << spoergsmaal.toStdString();
        const TFakturaListe& liste = t.art == 0 ? r.Salgsbilag : r.Koebsbilag;
        ASSERT_EQ(liste.size(), t.bilag);
        // Every id once; each document's lines are its own: they add up to its amount, and the
        // false one's texts are its own.
        std::set<qint32> ids;
        qint32 hoejeste = 0;
        for (const TFakturaRec& f : liste) {
            EXPECT_TRUE(ids.insert(f.Id).second) << "id " << f.Id;
            hoejeste = std::max(hoejeste, f.Id);
            const QString linjer = HentFakturalinjer(f.Id, f.Type, mappe);
            if (!linjer.isEmpty()) {
                EXPECT_EQ(linjesummen(linjer), f.Brutto) << "id " << f.Id;
            }
            TFakturaTekster tekst;
            if (HentFakturaTekster(f.Id, f.Type, QString(), r.Bilagstekster, tekst) && !tekst[0].isEmpty()) {
                EXPECT_EQ(tekst[0] == QStringLiteral("Falsk Kunde ApS"), f.Brutto == kFalskBrutto) << "id " << f.Id;
            }
        }
        // A false entry without a document is kept, under an id no document has.
        const qint64 falskeLinjersId = idMed(FakturavarerFilnavn(mappe, t.art), QStringLiteral("Falsk"));
        const qint64 falskTekstsId = idMed(FakturastrFilnavn(mappe, t.art), QStringLiteral("Falsk Kunde"));
        for (const qint64 id : {falskeLinjersId, falskTekstsId})
            if (id != 0) hoejeste = std::max<qint32>(hoejeste, qint32(id));
        if (t.skader.size() == 1 && t.skader[0].first == std::string("fakturavarer_s.dat")) {
            EXPECT_GT(falskeLinjersId, 20);
            EXPECT_EQ(tekster(LeesKommatekst(HentFakturalinjer(5, 0, mappe))), QStringList({"Konsulenttimer"}));
        }
        if (t.skader.size() == 1 && t.skader[0].first == std::string("fakturastr_s.dat")) {
            EXPECT_GT(falskTekstsId, 20);
            TFakturaTekster tekst;
            ASSERT_TRUE(HentFakturaTekster(5, 0, QString(), r.Bilagstekster, tekst));
            EXPECT_EQ(tekst[0], QStringLiteral("Kunde A/S"));
        }
        // A new document gets an id none of them has.
        EXPECT_GE(LaesStatusVaerdiIMappe(mappe, SidsteBilagIdNoegle(t.art)).toLongLong(), hoejeste);
        // The posted invoice keeps its id. Deleting the chosen row of the false order takes that
        // document, and the invoice keeps its lines.
        if (t.bilag > 20 || t.art == 2) {
            const auto falskRaekke = std::find_if(liste.begin(), liste.end(), [](const TFakturaRec& f) { return f.Brutto == kFalskBrutto; });
            ASSERT_NE(falskRaekke, liste.end());
            const TFakturaRec valgt = *falskRaekke;
            TOrdreKontekst k = test::OrdreKontekstOver(r, mappe, IDag);
            ScriptetSvarer sletSvar;
            sletSvar.svar(IDYES);
            EXPECT_EQ(SletMarkeredeBilag({valgt}, k, sletSvar), 1) << sletSvar.beskeder().join(u'|').toStdString();
            EXPECT_EQ(liste.size(), t.bilag - 1);
            const auto faktura = std::find_if(liste.begin(), liste.end(), [&t](const TFakturaRec& f) {
                return f.Fakturanr == (t.art == 0 ? 7 : 3);
            });
            ASSERT_NE(faktura, liste.end());
            EXPECT_EQ(faktura->Id, t.art == 0 ? 7 : 3);
            EXPECT_EQ(faktura->Brutto, 12500);
            EXPECT_EQ(linjesummen(HentFakturalinjer(faktura->Id, t.art, mappe)), 12500);
            EXPECT_EQ(FindBilagId(valgt.Id, liste), -1);
        }
        r.Laas.frigiv();
        // The next opening asks nothing.
        TRegnskab igen;
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        ASSERT_TRUE(aabn(igen, stille)) << stille.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(stille.beskeder().isEmpty()) << stille.beskeder().join(u'|').toStdString();
        igen.Laas.frigiv();
    }
}

// Every amount field of a line (unit price, VAT, net, with VAT) is read as an amount as the
// program writes one, or as older versions did; one that is not (a comma turned into a dot reads
// a hundred times larger) is named with the field and its text, in whichever line of the document
// it stands, and nothing else is.
TEST_F(BeskadigedeBilagsfilerTest, AnAmountFieldThatIsNoAmountIsNamedWithItsText) {
    struct Tilfaelde {
        int felt;
        const char* tekst;
        const char* navn; // the field named, nullptr when it is an amount
    };
    const Tilfaelde tabel[] = {
        {5, "3.116,25", nullptr},     {5, "3116,25", nullptr},    {8, "-1.234.567,00", nullptr},
        {7, "", nullptr},             {9, "12", nullptr},         {9, "1.000.000", nullptr},
        {5, "3.116.25", "enhedspris"}, {7, "1.2345,00", "momsbeløb"}, {8, "1234.567,00", "nettobeløb"},
        {9, "12,", "beløb med moms"}, {9, ",50", "beløb med moms"}, {5, "-", "enhedspris"},
        {8, "1,2,3", "nettobeløb"},   {5, "1 000,00", "enhedspris"}, {7, "12\"5", "momsbeløb"},
        {9, "--5", "beløb med moms"}, {5, "12€", "enhedspris"},   {8, "1..234", "nettobeløb"},
    };
    const QString fil = FakturavarerFilnavn(mappe, 0);
    for (const bool andenLinje : {false, true}) {
        for (const Tilfaelde& t : tabel) {
            SCOPED_TRACE(std::string(t.tekst) + (andenLinje ? " i anden linje" : " i første linje"));
            gendan();
            const QString sund = LeesKommatekst(test::EnBilagslinje(10000)).at(0);
            const QString skadet = SaetFelt(sund, t.felt, QString::fromUtf8(t.tekst));
            GemFakturalinjer(3, 0, mappe, SkrivKommatekst(andenLinje ? QStringList{sund, skadet} : QStringList{skadet, sund}));
            QStringList fund;
            for (const TBilagsfilSkade& d : FindBilagsfilSkader(mappe))
                if (d.fil == fil) fund << d.hvad;
            if (!t.navn) {
                EXPECT_TRUE(fund.isEmpty()) << fund.join(u'|').toStdString();
                continue;
            }
            ASSERT_EQ(fund.size(), 1);
            EXPECT_TRUE(fund[0].contains(QStringLiteral("(bilag-id 3) har i en bilagslinjes %1 \"%2\", der ikke er et beløb")
                                             .arg(QString::fromUtf8(t.navn), QString::fromUtf8(t.tekst))))
                << fund[0].toStdString();
        }
    }
}

// A posted header written twice, each time with the false record first: copied whole (its id, its
// number and every field), where the list showed a posted invoice without lines that counted in the
// page's total and could not be deleted; another header under the same id and number; another
// document under the number alone. The opening names a copy as the copy of its record, and of a
// document that differs the id and the number written twice, each with the records' ids, and says of
// "Ja" what it does with those findings and no other; "Nej" leaves every byte as it was, and "Ja"
// keeps every record that can be read and no copy: a copy is one document, kept once; a document
// that differs keeps its number (its postings carry it) and gets an id of its own, so each row's
// commands reach its own record. The next opening asks nothing.
TEST_F(BeskadigedeBilagsfilerTest, AHeaderWrittenTwiceNamesItsNumberAndYesKeepsNoCopy) {
    TFakturaListe salg;
    LaesFakturafil(FakturafilNavn(mappe, 0), salg);
    const TFakturaRec faktura7 = salg[6];
    ASSERT_EQ(faktura7.Id, 7);
    ASSERT_EQ(faktura7.Fakturanr, 7);
    TFakturaRec andenSaldo = faktura7; // the same invoice before a payment was settled
    andenSaldo.Saldo = 0;
    TFakturaRec andetId = test::Bilagshoved(21, 0, 7, IDag, kFalskNetto);
    struct Tilfaelde {
        const char* navn;
        TFakturaRec falsk;
        qsizetype foran;     // the record the false one is put before
        QStringList naevner; // what the question says
        size_t bilag;        // the sales documents after "Ja"
        int medNr7;          // of them, those numbered 7
        QStringList ikke;    // what the question does not say
    };
    // What "Ja" is said to do with each kind of finding.
    const QString jaKopi = QStringLiteral("et bilag, der er en nøjagtig kopi af et andet, beholdes én gang");
    const QString jaNytId = QStringLiteral("af to forskellige bilag med samme id beholder det første bogførte (ellers "
                                           "det første) id'et, og det andet får et nyt id");
    const QString jaNr = QStringLiteral("to forskellige bilag med samme fakturanummer beholder begge nummeret");
    const std::vector<Tilfaelde> tabel = {
        {"en hel kopi af faktura 7", faktura7, 6,
         {QStringLiteral("post 8 er en nøjagtig kopi af post 7 (bilag-id 7, nr. 7): det samme bilag er skrevet to gange"),
          jaKopi},
         20, 1, {QStringLiteral("står der allerede"), QStringLiteral("nyt id"), jaNr}},
        {"faktura 7 med en anden saldo", andenSaldo, 6,
         {QStringLiteral("post 8: bilag-id'et 7 står der allerede (post 7)"),
          QStringLiteral("post 8 (bilag-id 7): fakturanummeret 7 står der allerede (post 7, bilag-id 7)"), jaNytId, jaNr},
         21, 2, {jaKopi}},
        {"et andet bilag med nummer 7", andetId, 0,
         {QStringLiteral("post 8 (bilag-id 7): fakturanummeret 7 står der allerede (post 1, bilag-id 21)"), jaNr}, 21, 2,
         {jaKopi, QStringLiteral("nyt id")}},
    };
    const qint64 sumFoer = std::accumulate(salg.begin(), salg.end(), qint64(0),
                                           [](qint64 s, const TFakturaRec& f) { return s + f.Brutto; });
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        gendan();
        {
            QByteArray b = test::laesFil(FakturafilNavn(mappe, 0));
            b.insert(t.foran * R, t.falsk.tilBytes());
            QFile f(FakturafilNavn(mappe, 0));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
        }
        const Filer foer = laesMappe(mappe);
        {
            TRegnskab nej;
            ScriptetSvarer svarer;
            svarer.svar(IDNO);
            EXPECT_FALSE(aabn(nej, svarer));
            ASSERT_EQ(svarer.beskeder().size(), 1) << svarer.beskeder().join(u'|').toStdString();
            for (const QString& ord : t.naevner)
                EXPECT_TRUE(svarer.beskeder()[0].contains(ord)) << ord.toStdString() << " in "
                                                                 << svarer.beskeder()[0].toStdString();
            for (const QString& ord : t.ikke)
                EXPECT_FALSE(svarer.beskeder()[0].contains(ord)) << ord.toStdString() << " in "
                                                                  << svarer.beskeder()[0].toStdString();
            Filer efter = laesMappe(mappe);
            efter.erase(QStringLiteral("kvist.laas"));
            Filer uden = foer;
            uden.erase(QStringLiteral("kvist.laas"));
            EXPECT_TRUE(efter == uden);
        }
        TRegnskab r;
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_EQ(r.Salgsbilag.size(), t.bilag);
        std::set<qint32> ids;
        int medNr7 = 0;
        qint64 sum = 0;
        for (const TFakturaRec& f : r.Salgsbilag) {
            EXPECT_TRUE(ids.insert(f.Id).second) << "id " << f.Id;
            medNr7 += f.Fakturanr == 7;
            sum += f.Brutto;
        }
        EXPECT_EQ(medNr7, t.medNr7);
        // A copy adds nothing to the page's total.
        if (t.bilag == 20) {
            EXPECT_EQ(sum, sumFoer);
        }
        // The invoice keeps its id and its lines; a record found by the id of its row is its own.
        const int i7 = FindBilagId(7, r.Salgsbilag);
        ASSERT_GE(i7, 0);
        EXPECT_EQ(r.Salgsbilag[size_t(i7)].Fakturanr, 7);
        EXPECT_EQ(r.Salgsbilag[size_t(i7)].Brutto, faktura7.Brutto);
        EXPECT_EQ(linjesummen(HentFakturalinjer(7, 0, mappe)), faktura7.Brutto);
        for (const TFakturaRec& f : r.Salgsbilag)
            EXPECT_EQ(r.Salgsbilag[size_t(FindBilagId(f.Id, r.Salgsbilag))].tilBytes(), f.tilBytes()) << "id " << f.Id;
        r.Laas.frigiv();
        TRegnskab igen;
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        ASSERT_TRUE(aabn(igen, stille)) << stille.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(stille.beskeder().isEmpty()) << stille.beskeder().join(u'|').toStdString();
        EXPECT_EQ(igen.Salgsbilag.size(), t.bilag);
        igen.Laas.frigiv();
    }
}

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

} // namespace kvist::bilagsskade

namespace kvist::bilagsskade {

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

} // namespace kvist::bilagsskade

namespace kvist::bilagsskade {

namespace {

// The check reads its files a block of 256 KB at a time.
constexpr qsizetype kBlokkant = qsizetype(256) << 10;
constexpr int kAntal = 200;

// The line of one side's lines or texts file for document id, as the program writes it; the first
// one's text made longer by fyld bytes.
QByteArray post(bool tekster, int id, int fyld = 0) {
    QByteArray v;
    if (tekster) {
        TFakturaTekster t;
        t[0] = SkrivKommatekst(
            {QStringLiteral("Kunde %1 A/S").arg(id), QStringLiteral("Vej 1"), QStringLiteral("8000 Aarhus C")});
        t[4] = QStringLiteral("Ordre %1").arg(id) + QString(fyld, u'x');
        v = toAnsi(SkrivKommatekst(QStringList(t.begin(), t.end())));
    } else {
        v = id == 1 ? toAnsi(SkrivKommatekst({QStringLiteral("Vare") + QString(fyld, u'x')}))
                    : toAnsi(test::EnBilagslinje(10000 + id));
    }
    return QByteArray::number(id) + '=' + v + "\r\n";
}

QByteArray postfil(bool tekster) {
    QByteArray b;
    for (int id = 1; id <= kAntal; ++id)
        b += post(tekster, id);
    return b;
}

// The sound file with document k's line given as skadet (its line ends in it), placed so that its
// byte at `ved` lies skub bytes past the block's edge; the file ends with it when afskaaret.
QByteArray medSkade(const QByteArray& sund, bool tekster, int k, const QByteArray& skadet, qsizetype ved, int skub,
                    bool afskaaret) {
    const QByteArray foerste = post(tekster, 1);
    const qsizetype start = sund.indexOf("\r\n" + QByteArray::number(k) + '=') + 2;
    const qsizetype slut = sund.indexOf("\r\n", start) + 2;
    const qsizetype fyld = kBlokkant + skub - (start + ved);
    return post(tekster, 1, int(fyld)) + sund.mid(foerste.size(), start - foerste.size()) + skadet +
           (afskaaret ? QByteArray() : sund.mid(slut));
}

} // namespace

// A damage where one block of a file ends and the next begins (an entry split across the blocks,
// a line end split between them, a record of the header file across them) is named as it is
// anywhere else in the file, and "Ja" keeps of it the same.
TEST(BilagsfilerIBlokke, DamageAtTheEdgeOfABlockIsNamedAsAnywhereElse) {
    test::TempEnvironment env;
    const QString mappe = env.root();
    // The sales header file of documents 1 to antal, as its bytes.
    const auto hoveder = [&mappe](int antal) {
        TFakturaListe l;
        for (int id = 1; id <= antal; ++id)
            l.push_back(test::Bilagshoved(id, 0, id, IDag, 10000 + id));
        SkrivFakturafil(FakturafilNavn(mappe, 0), l);
        return test::laesFil(FakturafilNavn(mappe, 0));
    };
    const QByteArray hovedbytes = hoveder(kAntal);
    struct Tilfaelde {
        const char* navn;
        bool tekster;
        QByteArray skadet; // document 100's line, line ends included
        qsizetype ved;     // its byte placed at the edge
        bool afskaaret = false;
    };
    const QByteArray tekst = "100=\"\"\"Kunde\"\",\"\"Vej 1\"\"\",,,,\"Ordre 100\"";
    const std::vector<Tilfaelde> tabel{
        {"CR LF split by the edge, then a line that is no entry", true, tekst + "\r\nx\r\n", tekst.size()},
        {"a lone CR at the edge, then a line that is no entry", false, "100=Vare\rx\r\n", 8},
        {"an entry split by a line break at the edge", true, "100=\"\"\"Kunde\"\",\"\"Vej\r\n 1\"\"\",,x\r\n", 20},
        {"an entry of the lines file split at the edge", false, "100=\"Vare,1\r\n,2\"\r\n", 11},
        {"a NUL at the edge", true, QByteArray("100=Kunde\0A/S,,x\r\n", 18), 9},
        {"too many fields across the edge", true, "100=" + QByteArray(25, ',') + "x\r\n", 12},
        {"a line that is no entry across the edge", false, "100=Vare\r\nx,y,z\r\n", 12},
        {"the texts file cut off in an entry past the edge", true, "100=\"Kunde", 6, true},
        {"the lines file cut off in an entry past the edge", false, "100=Vare,\"1", 6, true},
    };
    const QByteArray sunde[2] = {postfil(false), postfil(true)};
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        const QString sti = t.tekster ? FakturastrFilnavn(mappe, 0) : FakturavarerFilnavn(mappe, 0);
        const QString andet = t.tekster ? FakturavarerFilnavn(mappe, 0) : FakturastrFilnavn(mappe, 0);
        QString foerste;
        QStringList foersteRettet;
        // Across the edge at every byte near it, and once far past it: the same findings, and the
        // same entries kept on "Ja" but the first one (which moved the damage).
        for (const int skub : {-1, 0, 1, 2, 5000}) {
            SCOPED_TRACE(skub);
            const QByteArray bytes = medSkade(sunde[t.tekster], t.tekster, 100, t.skadet, t.ved, skub, t.afskaaret);
            ASSERT_EQ(bytes.indexOf("\r\n100=") + 2 + t.ved, kBlokkant + skub);
            env.writeFile(QFileInfo(sti).fileName(), bytes);
            env.writeFile(QFileInfo(andet).fileName(), sunde[!t.tekster]);
            env.writeFile(QFileInfo(FakturafilNavn(mappe, 0)).fileName(), hovedbytes);
            QFile::remove(mappe + kStatusFil);
            const std::vector<TBilagsfilSkade> fund = FindBilagsfilSkader(mappe);
            ASSERT_EQ(fund.size(), 1u);
            EXPECT_EQ(fund[0].fil, sti);
            // What the check of the bytes held whole names in a texts file.
            if (t.tekster) {
                EXPECT_FALSE(BilagstekstfilFejl(bytes).isEmpty());
                EXPECT_TRUE(fund[0].hvad.startsWith(BilagstekstfilFejl(bytes))) << fund[0].hvad.toStdString();
            }
            RepararerBilagsfiler(mappe);
            QStringList rettet = LaesTekstfil(sti);
            ASSERT_FALSE(rettet.isEmpty());
            rettet.removeFirst();
            if (skub == -1) {
                foerste = fund[0].hvad;
                foersteRettet = rettet;
            } else {
                EXPECT_EQ(fund[0].hvad, foerste);
                EXPECT_EQ(rettet, foersteRettet);
            }
        }
    }

    // A header record across the edge, damaged, and the file cut off just past the edge: named
    // as the check of the bytes held whole names them.
    const QByteArray mange = hoveder(int(kBlokkant / TFakturaRec::Stoerrelse) + 100);
    const qsizetype paaKanten = kBlokkant / TFakturaRec::Stoerrelse; // the record the edge runs through
    QByteArray skadet = mange;
    skadet[paaKanten * TFakturaRec::Stoerrelse + 68] = char(77); // its kind
    for (const QByteArray& b : {skadet, mange.left(kBlokkant + 10), skadet.left(kBlokkant - 1)}) {
        env.writeFile(QFileInfo(FakturafilNavn(mappe, 0)).fileName(), b);
        QFile::remove(FakturavarerFilnavn(mappe, 0));
        QFile::remove(FakturastrFilnavn(mappe, 0));
        const std::vector<TBilagsfilSkade> fund = FindBilagsfilSkader(mappe);
        ASSERT_EQ(fund.size(), 1u);
        EXPECT_EQ(fund[0].fil, FakturafilNavn(mappe, 0));
        EXPECT_EQ(fund[0].hvad, FakturafilFejl(b, false));
        EXPECT_FALSE(fund[0].hvad.isEmpty());
    }
    EXPECT_TRUE(FakturafilFejl(skadet, false).contains(QStringLiteral("post %1:").arg(paaKanten + 1)));
}

} // namespace kvist::bilagsskade

namespace kvist::bilagsskade {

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
