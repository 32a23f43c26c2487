// Damaged card, item and debtor/creditor files at opening: each damage is named before anything is
// read into a list that is written back; "Nej" leaves the set closed and every byte as it was, "Ja"
// keeps a copy of the damaged file and opens with what can be read, wherever the set's files came
// from.
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "cards_items/item_records.h"
#include "common/document_fixture.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_fixture.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/document_posting_run.h"
#include "documents/document_posting.h"
#include "ledger/archive_vat_codes.h"
#include "lifecycle/open_set.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "lifecycle/skade_fixture.h"

using namespace kvist;
using kvist::test::KortVareSkadeTest;
using kvist::test::kSkadeSaet;

namespace {

QByteArray tilfaeldigeBytes(int n, quint32 froe) {
    QRandomGenerator rng(froe);
    QByteArray b(n, '\0');
    for (char& c : b)
        c = static_cast<char>(rng.bounded(256));
    return b;
}

// Every kind of damage of every file: named at opening (file and what), "Nej" changes nothing,
// "Ja" keeps a copy and opens, and the next opening asks nothing.
TEST_F(KortVareSkadeTest, EachDamageIsNamedAndChosenByTheUser) {
    using Skade = std::function<QByteArray(const QByteArray&)>;
    const auto halvLinje = [](const QByteArray& b) { return b.left(b.size() - 5); };
    // Cut just after a line end: every line left is sound.
    const auto vedLinjeskift = [](const QByteArray& b) { return b.left(b.lastIndexOf("\r\n", b.size() - 3) + 2); };
    const auto tom = [](const QByteArray&) { return QByteArray(); };
    const auto skrald = [](const QByteArray&) { return tilfaeldigeBytes(4096, 63); };
    const auto langLinje = [](const QByteArray& b) { return b + QByteArray(10 * 1024 * 1024, '9') + "\r\n"; };
    // No length is damage in the card and item files (notes are as long as the user made them): a
    // line of 10 MB is named for what it lacks, its number.
    const auto langLinjeUdenNummer = [](const QByteArray& b) { return b + ',' + QByteArray(10 * 1024 * 1024, '9') + "\r\n"; };
    struct Tilfaelde {
        const char* fil;
        const char* navn;
        Skade skade;
        const char* hvad;
    };
    const Tilfaelde tilfaelde[] = {
        {"kartotek.dat", "tom", tom, "filen er tom, men programmet skrev den sidst med"},
        {"kartotek.dat", "afskåret", halvLinje, "er afskåret"},
        {"kartotek.dat", "afskåret ved linjeskift", vedLinjeskift, "filen er afkortet til"},
        {"kartotek.dat", "tilfældige bytes", skrald, "indeholder tegn, der ikke hører til en tekst"},
        {"kartotek.dat", "10 MB linje uden kortnummer", langLinjeUdenNummer, "har et kortnummer, der ikke er et tal"},
        {"kortnr.dat", "tom", tom, "filen er tom"},
        {"kortnr.dat", "afskåret ved linjeskift", vedLinjeskift, "filen er afkortet til"},
        {"kortnr.dat", "tilfældige bytes", skrald, "indeholder tegn"},
        {"kortnr.dat", "10 MB linje", langLinje, "tegn lang"},
        {"dkkonti.dat", "tom", tom, "filen er tom"},
        {"dkkonti.dat", "afskåret", halvLinje, "afskåret"},
        {"dkkonti.dat", "tilfældige bytes", skrald, "indeholder tegn"},
        {"varer.dat", "tom", tom, "filen er tom"},
        {"varer.dat", "afskåret ved linjeskift", vedLinjeskift, "filen er afkortet til"},
        {"varer.dat", "afskåret", halvLinje, "afskåret"},
        {"varer.dat", "tilfældige bytes", skrald, "indeholder tegn"},
        {"varer.dat", "10 MB linje uden varenummer", langLinjeUdenNummer, "har intet varenummer"},
        {"varer.dat", "valuta skrald", [](const QByteArray& b) { return b + "X9,navn,,,,,,,,,,,,\x80q!,\r\n"; },
         "har en valuta, der ikke er en valutakode"},
        {"debkredposter.dat", "tom", tom, "filen er tom, men programmet skrev den sidst med 288 bytes"},
        {"debkredposter.dat", "afskåret ved postgrænse", [](const QByteArray& b) { return b.left(96); },
         "filen er afkortet til 96 bytes, men programmet skrev den sidst med 288 bytes"},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.fil) + ", " + t.navn);
        const QString fil = QString::fromLatin1(t.fil);
        // Each case starts from the whole set; the files are put back in place.
        for (auto it = hel.begin(); it != hel.end(); ++it)
            if (!it.key().startsWith(QStringLiteral("beskadiget_"))) skrivIStedet(it.key(), it.value());
        for (const QString& navn : QDir(mappe).entryList({QStringLiteral("beskadiget_*")}))
            QFile::remove(mappe + navn);
        // A "Ja" before made some of them anew: the files as the program last wrote them.
        NoterSkrevneFiler(mappe, {QStringLiteral("kartotek.dat"), QStringLiteral("kortnr.dat"),
                                  QStringLiteral("dkkonti.dat"), QStringLiteral("varer.dat"), kDebKredPosteringer});
        const QByteArray skadet = t.skade(hel.value(fil));
        skrivIStedet(fil, skadet);
        const QMap<QString, QByteArray> foer = saetfiler();
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            ASSERT_EQ(nej.spurgt().size(), 1u) << nej.beskeder().join(u'|').left(800).toStdString();
            const QString tekst = nej.spurgt()[0].tekst;
            EXPECT_EQ(nej.spurgt()[0].titel, QStringLiteral("Beskadigede filer"));
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.left(800).toStdString();
            EXPECT_TRUE(tekst.contains(QString::fromUtf8(t.hvad))) << tekst.left(800).toStdString();
            EXPECT_LT(tekst.size(), 3000);
            EXPECT_TRUE(saetfiler() == foer) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').left(800).toStdString();
        // One question; no box per damaged line and no rate asked for a code read from the damage.
        // Items kept as an older version wrote them are told, rebuilt, in the one box of the loading.
        const bool varer = fil == QStringLiteral("varer.dat");
        EXPECT_TRUE(ja.spurgt().size() == 1u ||
                    (varer && ja.spurgt().size() == 2u && ja.spurgt()[1].tekst.startsWith(QStringLiteral("Vare med id: "))))
            << ja.beskeder().join(u'|').left(800).toStdString();
        QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() +
                                                    QStringLiteral("_*.dat")});
        ASSERT_EQ(kopier.size(), 1);
        EXPECT_TRUE(bytes(kopier[0]) == skadet);
        // What opened is what could be read: no garbage line reached the lists (a number with
        // records whose card was lost has a card made for it).
        // Control bytes are text (older versions wrote pasted ones), so a line of random bytes that
        // reads as a card number and some text is kept as the card it reads as; no other line is.
        const bool tilfaeldige = QByteArray(t.navn) == "tilfældige bytes" && fil == QStringLiteral("kartotek.dat");
        for (const QString& kort : r.Kort.KortListe)
            EXPECT_TRUE(kort.startsWith(QLatin1Char('1')) || kort.startsWith(QLatin1Char('2')) ||
                        kort.startsWith(QLatin1Char('3')) || HentFelt(kort, KfNavn).startsWith(QStringLiteral("Genskabt kort ")) ||
                        (tilfaeldige && TryParseInteger(HentFelt(kort, KfNr), 1, 4294967295LL)))
                << kort.left(40).toStdString();
        // Every item whose number can be read is kept: so is a line of random bytes that reads as an
        // item number (the item it reads as), and an item whose currency is garbage, without it.
        const bool tilfaeldigeVarer = QByteArray(t.navn) == "tilfældige bytes" && varer;
        for (const QString& vare : r.Varer.VareListe)
            EXPECT_TRUE(QStringList({"A1", "B2", "C3"}).contains(VarenrAfLinje(vare)) ||
                        (tilfaeldigeVarer && QByteArray(skadet).replace('\0', '?').contains(toAnsi(VarenrAfLinje(vare)))) ||
                        (QByteArray(t.navn) == "valuta skrald" && VarenrAfLinje(vare) == QLatin1String("X9") &&
                         HentFelt(vare, 1) == QLatin1String("navn") && HentFelt(vare, 13).isEmpty()))
                << vare.left(40).toStdString();
        if (QByteArray(t.navn) == "valuta skrald") EXPECT_EQ(r.Varer.VareListe.size(), 4);
        // The cards and their numbers written after the repair keep all that was read.
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        EXPECT_TRUE(aabn(igen, intet)) << intet.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').left(800).toStdString();
    }
}

// What the card side holds as read by an opening: cards, numbers in use, group members, items and
// debtor/creditor records.
struct Optaelling {
    qsizetype kort = 0, kortnr = 0, debkred = 0, medlemmer = 0, varer = 0, poster = 0;
    bool operator==(const Optaelling&) const = default;
};

Optaelling taelOp(const TRegnskab& r, const QString& mappe) {
    Optaelling o;
    o.kort = r.Kort.KortListe.size();
    o.kortnr = r.Kort.BrugteKortnr.lines().size();
    o.debkred = r.Kort.BrugteDebKredKonti.lines().size();
    for (const TGenerelGruppe& g : r.Kort.Grupper.Generelle)
        o.medlemmer += qsizetype(g.Data.Medlemmer.size());
    o.varer = r.Varer.VareListe.size();
    o.poster = QFileInfo(mappe + kDebKredPosteringer).size() / 96;
    return o;
}

// The count of taelOp that holds the records of the file.
qsizetype Optaelling::*taltFor(const QString& fil) {
    if (fil == QStringLiteral("kartotek.dat")) return &Optaelling::kort;
    if (fil == QStringLiteral("kortnr.dat")) return &Optaelling::kortnr;
    if (fil == QStringLiteral("dkkonti.dat")) return &Optaelling::debkred;
    if (fil == QStringLiteral("varer.dat")) return &Optaelling::varer;
    if (fil == QStringLiteral("grpmedl.dat")) return &Optaelling::medlemmer;
    return &Optaelling::poster;
}

// The records of a damaged file that can be read: its whole non-empty lines, its whole 96-byte
// records, or the members of its whole group blocks.
qsizetype laeseligePoster(const QString& fil, const QByteArray& b) {
    if (fil == kDebKredPosteringer) return b.size() / 96;
    if (fil == QStringLiteral("grpmedl.dat")) {
        qsizetype medlemmer = 0;
        for (qsizetype o = 0; o + 8 <= b.size();) {
            const qint32 n = qFromLittleEndian<qint32>(b.constData() + o + 4);
            if (n < 0 || n > (b.size() - o - 8) / 4) break;
            medlemmer += n;
            o += 8 + qsizetype(n) * 4;
        }
        return medlemmer;
    }
    qsizetype linjer = 0;
    for (const QByteArray& l : b.left(b.lastIndexOf("\r\n") + 2).split('\n'))
        if (!l.trimmed().isEmpty()) ++linjer;
    return linjer;
}

// Emptied or cut card, number, item, group and record files are named at opening wherever the
// set's files came from: a set this version never recorded (its records gone from status.dat),
// after the program's own backup and restore (every file a new one), and with a cut copy moved
// over the file. "Nej" changes nothing; "Ja" opens with every record that can be read, and a posting
// after it keeps them.
TEST_F(KortVareSkadeTest, EmptiedOrCutFilesAreNamedAfterCopiesAndRestores) {
    enum class Kilde { AldrigNoteret, Gendannet, KopiFlyttet };
    const auto tom = [](const QByteArray&) { return QByteArray(); };
    const auto vedLinjeskift = [](const QByteArray& b) { return b.left(b.lastIndexOf("\r\n", b.size() - 3) + 2); };
    const auto vedPost = [](const QByteArray& b) { return b.left(b.size() - 96); };
    const auto halvt = [](const QByteArray& b) { return b.left(b.size() / 2); };
    // The members file without its last block (id, count 1, one member).
    const auto vedGruppe = [](const QByteArray& b) { return b.left(b.size() - 12); };
    struct Tilfaelde {
        const char* fil;
        const char* navn;
        std::function<QByteArray(const QByteArray&)> skade;
        std::vector<Kilde> kilder;
        std::function<void()> forbered = {}; // the set as the program left it before the damage
        std::function<void(TRegnskab&)> efterJa = {}; // what the row's name says "Ja" gives back
    };
    const std::vector<Kilde> alle{Kilde::AldrigNoteret, Kilde::Gendannet, Kilde::KopiFlyttet};
    // A fourth card, last by name, with no records: only an unposted order of its customer names it.
    const auto kortKunOrdrenNaevner = [this] {
        KortLister k;
        k.KortListe = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
        k.BrugteKortnr.setLines(test::LaesTekstlinjer(mappe + QStringLiteral("kortnr.dat")));
        k.BrugteDebKredKonti.setLines(test::LaesTekstlinjer(mappe + QStringLiteral("dkkonti.dat")));
        k.KortListe << test::Kortpost({{KfNr, "4"}, {KfNavn, "Zeta Kunde"}, {KfDebitornr, "100003"}, {KfDebitor, "1"},
                                       {KfKreditor, "0"}});
        k.BrugteKortnr.add(QStringLiteral("4"));
        k.BrugteDebKredKonti.add(QStringLiteral("100003"));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), k));
        TFakturaRec ordre = test::Bilagshoved(2, 0, 0, 45700, 20000);
        ordre.Konto = 100003;
        TilfoejFakturaPost(ordre, FakturafilNavn(mappe, 0));
        GemFakturalinjer(2, 0, mappe, test::EnBilagslinje(10000));
        TFakturaListe salg, koeb;
        BilagTekster tekster;
        QStringList fejl;
        ASSERT_TRUE(IndlaesBilag(mappe, salg, koeb, tekster, fejl));
        TFakturaTekster t;
        t[0] = SkrivKommatekst({QStringLiteral("Zeta Kunde"), QStringLiteral("Vej 4")});
        GemFakturaTekster(2, 0, t, mappe, tekster);
    };
    // A set whose cards have no records yet.
    const auto udenPoster = [this] { QFile::remove(mappe + kDebKredPosteringer); };
    // Customer 1 paid all it owes, and the card was written after.
    const auto fuldBetaling = [this] {
        QFile f(mappe + kDebKredPosteringer);
        ASSERT_TRUE(f.open(QIODevice::Append));
        test::PostFelter p;
        p.dato = 45720;
        p.bilagsnr = 9;
        p.tekst = "Indbetaling";
        p.konto = 100001;
        p.beloeb = -250000;
        p.nr = 4;
        f.write(test::postBytes(p));
        f.close();
        QStringList kort = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
        for (QString& l : kort)
            if (HentFelt(l, KfDebitornr) == QLatin1String("100001")) l = SaetFelt(l, KfDebSaldo, QStringLiteral("0,00"));
        SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"), kort);
    };
    // The card the order names is back after "Ja", with the name the order carries, in the set's
    // first debtor group: the order posts.
    const auto ordrensKortErTilbage = [](TRegnskab& r) {
        const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100003);
        ASSERT_GE(k, 0) << "the card the order names is gone";
        EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfNavn), QStringLiteral("Zeta Kunde"));
        EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfDebGruppe), FoersteKortgruppe(r.IniListe, GruppeDebitor));
        const auto ordre = std::find_if(r.Salgsbilag.begin(), r.Salgsbilag.end(), [](const TFakturaRec& b) { return b.Id == 2; });
        ASSERT_NE(ordre, r.Salgsbilag.end());
        TFakturaRec rec = *ordre;
        ScriptetSvarer svarer;
        TBilagsbogfoeringsValg valg;
        valg.IDag = rec.Dato; // posted on the day it is dated
        valg.AdvarDebitorsaldo = false;
        const auto koersel = LavBilagsbogfoering(r, svarer, valg);
        koersel->Bilag->TjekLinjer = {};
        QString fejl;
        EXPECT_TRUE(BogfoerBilag(rec, test::EnBilagslinje(10000), QString(), QString(), *koersel->Bilag, fejl))
            << fejl.toStdString() << svarer.beskeder().join(u'|').toStdString();
    };
    // The cards made again for the numbers with records are in the set's first debtor group.
    const auto genskabteKortIGruppe = [](TRegnskab& r) {
        int genskabte = 0;
        for (const QString& l : r.Kort.KortListe)
            if (HentFelt(l, KfNavn).startsWith(QStringLiteral("Genskabt kort "))) {
                ++genskabte;
                EXPECT_EQ(HentFelt(l, KfDebGruppe), FoersteKortgruppe(r.IniListe, GruppeDebitor));
            }
        EXPECT_EQ(genskabte, 2);
        EXPECT_FALSE(FoersteKortgruppe(r.IniListe, GruppeDebitor).isEmpty());
    };
    const std::vector<Kilde> noterede{Kilde::Gendannet, Kilde::KopiFlyttet};
    const Tilfaelde tilfaelde[] = {
        {"kartotek.dat", "tom", tom, alle, {}, genskabteKortIGruppe},
        {"kartotek.dat", "halveret", halvt, alle},
        {"kartotek.dat", "afskåret ved linjeskift", vedLinjeskift, alle},
        {"kortnr.dat", "tom", tom, alle},
        {"kortnr.dat", "afskåret ved linjeskift", vedLinjeskift, alle},
        {"dkkonti.dat", "tom", tom, alle},
        {"dkkonti.dat", "afskåret ved linjeskift", vedLinjeskift, alle},
        {"debkredposter.dat", "tom", tom, alle},
        {"debkredposter.dat", "afskåret ved postgrænse", vedPost, alle},
        {"varer.dat", "halveret", halvt, alle},
        {"varer.dat", "tom", tom, alle},
        {"varer.dat", "afskåret ved linjeskift", vedLinjeskift, alle},
        {"grpmedl.dat", "tom", tom, alle},
        {"grpmedl.dat", "halveret", halvt, alle},
        {"grpmedl.dat", "afskåret ved gruppegrænse", vedGruppe, alle},
        // The documents and the groups name the cards too; a zero balance is no sum of its own.
        {"kartotek.dat", "sidste kort afskåret, kun en ordre nævner det", vedLinjeskift, alle, kortKunOrdrenNaevner,
         ordrensKortErTilbage},
        {"kartotek.dat", "tom, kortene uden poster", tom, alle, udenPoster},
        {"debkredposter.dat", "en fuld betaling afskåret", vedPost, alle, fuldBetaling},
    };
    andenGruppe();
    ordreMedVarer({"A1", "C3"});
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde)
        for (const Kilde kilde : t.kilder) {
            SCOPED_TRACE(std::string(t.fil) + ", " + t.navn + ", kilde " + std::to_string(int(kilde)));
            const QString fil = QString::fromLatin1(t.fil);
            gendan(hel);
            if (t.forbered) t.forbered();
            NoterSkrevneFiler(mappe, {QStringLiteral("kartotek.dat"), QStringLiteral("kortnr.dat"),
                                      QStringLiteral("dkkonti.dat"), QStringLiteral("varer.dat"),
                                      QStringLiteral("grpmedl.dat"), kDebKredPosteringer});
            Optaelling foer;
            {
                TRegnskab r;
                ScriptetSvarer intet;
                ASSERT_TRUE(aabn(r, intet));
                ASSERT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
                foer = taelOp(r, mappe);
            }
            if (kilde == Kilde::AldrigNoteret) {
                // Nor the VAT codes of the journal archive, which this version keeps too.
                glemFilkontrol();
                NavnVaerdiListe status = NavnVaerdiListe::laes(mappe + QStringLiteral("status.dat"));
                status.saetVaerdi(kArkivMomskoderNoegle, QString());
                status.saetVaerdi(kArkivMomskoderStoerrelseNoegle, QString());
                status.gem(mappe + QStringLiteral("status.dat"));
            } else if (kilde == Kilde::Gendannet) {
                const QString ud = env.root() + QStringLiteral("kopier/");
                QDir().mkpath(ud);
                const SaetBackupNavn navn = SaetBackupFilnavn(ud, mappe, QString::fromUtf8(kSkadeSaet));
                TBackupFile bf;
                ASSERT_TRUE(OpretSaetBackup(mappe, navn.arkiv, buFileVer5, 46004.5, bf).ok);
                TBackupFile bf2;
                ScriptetSvarer svarer;
                const BackupResultat g = GendanSaetBackup(navn.arkiv, env.dataFolder(), bf2, svarer);
                ASSERT_TRUE(g.ok) << g.fejl.toStdString();
                ASSERT_EQ(QDir(g.mappe).absolutePath(), QDir(mappe).absolutePath());
                QDir(ud).removeRecursively();
            }
            const QByteArray skadet = t.skade(bytes(fil));
            if (kilde == Kilde::KopiFlyttet) {
                // cp, cut the copy, mv over the file: a new file in the file's place.
                QFile kopi(mappe + QStringLiteral("kopi.tmp"));
                ASSERT_TRUE(kopi.open(QIODevice::WriteOnly));
                kopi.write(skadet);
                kopi.close();
                ASSERT_EQ(::rename(QFile::encodeName(mappe + QStringLiteral("kopi.tmp")).constData(),
                                   QFile::encodeName(mappe + fil).constData()),
                          0);
            } else {
                skrivIStedet(fil, skadet);
            }
            // "Nej" changes nothing: no file is written, and no record of a file found whole.
            {
                const QMap<QString, QByteArray> foerNej = saetfiler();
                TRegnskab r;
                ScriptetSvarer nej;
                nej.svar(IDNO);
                EXPECT_FALSE(aabn(r, nej));
                EXPECT_TRUE(saetfiler() == foerNej) << "Nej wrote";
            }
            TRegnskab r;
            ScriptetSvarer ja;
            ja.svar(IDYES);
            ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').left(800).toStdString();
            if (ja.spurgt().empty()) {
                // Each case not named is told; the next case starts from the whole set again.
                ADD_FAILURE() << "not named";
                r.Laas.frigiv();
                continue;
            }
            const QString tekst = ja.spurgt()[0].tekst;
            EXPECT_EQ(ja.spurgt()[0].titel, QStringLiteral("Beskadigede filer"));
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.left(900).toStdString();
            // (What the row's name says "Ja" gives back may post: its records are counted apart.)
            const qsizetype aabnetMedPoster = taelOp(r, mappe).poster;
            if (t.efterJa) t.efterJa(r);
            // Every readable record is kept: what a posting leaves is what "Ja" opened with.
            const Optaelling efterJa = taelOp(r, mappe);
            EXPECT_GT(efterJa.kort + efterJa.varer + efterJa.poster, 0);
            // The damaged file's own readable records are all kept (the repair may add some).
            EXPECT_GE(efterJa.*taltFor(fil), laeseligePoster(fil, skadet)) << "readable records dropped";
            ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
            ASSERT_TRUE(bogfoer(r));
            r.Laas.frigiv();
            TRegnskab igen;
            ScriptetSvarer intet;
            ASSERT_TRUE(aabn(igen, intet));
            EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').left(800).toStdString();
            EXPECT_TRUE(taelOp(igen, mappe) == efterJa);
            // The numbers of a card kept stay given, and nothing readable of the others went.
            const Optaelling nu = taelOp(igen, mappe);
            if (fil != QStringLiteral("kartotek.dat")) { EXPECT_GE(nu.kort, foer.kort); }
            if (fil != QStringLiteral("varer.dat")) { EXPECT_EQ(nu.varer, foer.varer); }
            if (fil != QStringLiteral("grpmedl.dat")) { EXPECT_EQ(nu.medlemmer, foer.medlemmer); }
            if (fil != kDebKredPosteringer) { EXPECT_EQ(nu.poster, foer.poster + (efterJa.poster - aabnetMedPoster)); }
            igen.Laas.frigiv();
        }
}

// A card whose number field is damaged keeps its name, address, debtor number and balance under
// a new number, and the question names the card and the field.
TEST_F(KortVareSkadeTest, ACardWithADamagedNumberIsKept) {
    QByteArray kort = bytes(QStringLiteral("kartotek.dat"));
    const qsizetype i = kort.indexOf("\r\n2,");
    ASSERT_GT(i, 0);
    kort.replace(i + 2, 1, "x");
    skrivIStedet(QStringLiteral("kartotek.dat"), kort);
    TRegnskab r;
    ScriptetSvarer ja;
    ja.svar(IDYES);
    ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
    ASSERT_EQ(ja.spurgt().size(), 1u);
    EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QStringLiteral("er kortet \"Kunde 2\", hvis felt kortnummer ikke er et tal")))
        << ja.spurgt()[0].tekst.toStdString();
    ASSERT_EQ(r.Kort.KortListe.size(), 3);
    const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100002);
    ASSERT_GE(k, 0);
    const QStringList f = KortFelter(r.Kort.KortListe[k]);
    EXPECT_EQ(f[KfNavn], QStringLiteral("Kunde 2"));
    EXPECT_EQ(f[KfAdresse], QStringLiteral("Vej 2"));
    EXPECT_EQ(f[KfDebSaldo], QStringLiteral("1.250,00"));
    EXPECT_EQ(f[KfNr], QStringLiteral("4")); // after every number given
    EXPECT_TRUE(r.Kort.BrugteKortnr.lines().contains(QStringLiteral("4")));
    r.Laas.frigiv();
    TRegnskab igen;
    ScriptetSvarer intet;
    ASSERT_TRUE(aabn(igen, intet));
    EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
}

// "Ja" keeps every item whose number can be read, whatever else the item file lost: an item an
// older version wrote (no flags; repaired as the loading repairs it in a sound file) beside a cut
// last line, a line of garbage, a number written twice or a file cut at a line end, and an item
// with garbage in its currency or NUL bytes in its notes, kept with its other fields. Each item
// keeps its fields.
TEST_F(KortVareSkadeTest, EveryItemWhoseNumberCanBeReadIsKeptWhateverElseTheFileLost) {
    // As an older version wrote an item: no flags, fewer fields.
    const QString aeldre = SkrivKommatekst({QStringLiteral("D4"), QStringLiteral("Gammel vare"), QStringLiteral("stk"),
                                            QStringLiteral("1.250,00"), QStringLiteral("1000")});
    const QString fremmed = test::Varepost({{0, QStringLiteral("F6")}, {1, QStringLiteral("Fremmed vare")},
                                            {3, QStringLiteral("10,00")}, {13, QString::fromLatin1("\xA4q!")},
                                            {14, SkrivKommatekst({SkrivKommatekst({QStringLiteral("EUR"), QStringLiteral("2,00")}),
                                                                  SkrivKommatekst({QStringLiteral("\x01x"), QStringLiteral("3,00")})})}});
    const QByteArray afskaaret = "E5,Afsk\xE5ret va";
    // An item whose notes a block of zeros hit, in place.
    QByteArray medNul = test::Ansi(test::Varepost({{0, QStringLiteral("H8")}, {1, QStringLiteral("Nulvare")},
                                                   {22, QStringLiteral("NoterXXmere")}})) + "\r\n";
    medNul.replace("XX", QByteArray(2, '\0'));
    struct Tilfaelde {
        const char* navn;
        QStringList linjer;      // the lines after the set's three items, as the program writes them
        QByteArray hale;         // bytes after them: damage done in place
        bool afkortEfter = false; // the file as written, then cut after its first lines, in place
        const char* hvad;
        QStringList numre;       // the items "Ja" keeps, in order
    };
    const Tilfaelde tilfaelde[] = {
        {"en ældre versions vare og en afskåret sidste linje", {aeldre}, afskaaret, false, "er afskåret",
         {"A1", "B2", "C3", "D4"}},
        {"en ældre versions vare og linjer af skrald", {aeldre}, QByteArray("\0\0\0\0\0,\0\r\n,\x81\x82,,\r\n", 16),
         false, "indeholder tegn", {"A1", "B2", "C3", "D4"}},
        {"en ældre versions vare, et varenummer to gange og en afskåret sidste linje",
         {test::Varepost({{0, QStringLiteral("b2")}, {1, QStringLiteral("Anden B")}}), aeldre}, afskaaret, false,
         "beholdes som varenummer", {"A1", "B2", "C3", "b2-2", "D4"}},
        {"en ældre versions vare i en fil afkortet ved et linjeskift",
         {aeldre, test::Varepost({{0, QStringLiteral("G7")}})}, {}, true, "filen er afkortet til",
         {"A1", "B2", "C3", "D4"}},
        {"skrald i en vares valuta og en afskåret sidste linje", {fremmed}, afskaaret, false,
         "har en valuta, der ikke er en valutakode", {"A1", "B2", "C3", "F6"}},
        {"NUL i en vares noter og en afskåret sidste linje", {}, medNul + afskaaret, false,
         "de er erstattet af \"?\", og linjen beholdes", {"A1", "B2", "C3", "H8"}},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendan(hel);
        const QString varer = QStringLiteral("varer.dat");
        // The lines as the program writes them, with their record; the damage after.
        SkrivTekstfil(mappe + varer, test::LaesTekstlinjer(mappe + varer) + t.linjer);
        NoterSkrevneFiler(mappe, {varer});
        if (t.afkortEfter) {
            const QByteArray b = bytes(varer);
            skrivIStedet(varer, b.left(b.lastIndexOf("\r\n", b.size() - 3) + 2));
        }
        if (!t.hale.isEmpty()) skrivIStedet(varer, bytes(varer) + t.hale);
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        ASSERT_GE(ja.spurgt().size(), 1u);
        EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe + varer) + QStringLiteral(" er beskadiget: ")))
            << ja.spurgt()[0].tekst.toStdString();
        EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << ja.spurgt()[0].tekst.toStdString();
        QStringList numre;
        for (const QString& v : r.Varer.VareListe)
            numre << VarenrAfLinje(v);
        EXPECT_EQ(numre.join(u' ').toStdString(), t.numre.join(u' ').toStdString());
        const auto vare = [&r](const char* nr) {
            for (const QString& v : r.Varer.VareListe)
                if (VarenrAfLinje(v) == QLatin1String(nr)) return LeesKommatekst(v);
            return QStringList();
        };
        // The set's own items whole, the older version's repaired with every field it had.
        EXPECT_EQ(vare("A1").value(13), QStringLiteral("EUR"));
        EXPECT_EQ(vare("A1").value(31), QStringLiteral("111"));
        if (t.numre.contains(QStringLiteral("D4"))) {
            const QStringList d = vare("D4");
            EXPECT_EQ(d.mid(0, 5).join(u'|').toStdString(), "D4|Gammel vare|stk|1.250,00|1000");
            EXPECT_EQ(d.value(31), QStringLiteral("011"));
        }
        if (t.numre.contains(QStringLiteral("b2-2"))) EXPECT_EQ(vare("b2-2").value(1), QStringLiteral("Anden B"));
        if (t.numre.contains(QStringLiteral("F6"))) {
            // Without the currency that is no currency code and the price in it; all else kept.
            const QStringList f = vare("F6");
            EXPECT_EQ(f.value(1), QStringLiteral("Fremmed vare"));
            EXPECT_EQ(f.value(3), QStringLiteral("10,00"));
            EXPECT_TRUE(f.value(13).isEmpty()) << f.value(13).toStdString();
            EXPECT_EQ(LeesKommatekst(f.value(14)), QStringList{SkrivKommatekst({QStringLiteral("EUR"), QStringLiteral("2,00")})});
            EXPECT_EQ(f.value(31), QStringLiteral("111"));
        }
        if (t.numre.contains(QStringLiteral("H8"))) {
            EXPECT_EQ(vare("H8").value(1), QStringLiteral("Nulvare"));
            EXPECT_EQ(vare("H8").value(22), QStringLiteral("Noter??mere"));
        }
        EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("beskadiget_varer_*.dat")}).size(), 1);
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        ASSERT_TRUE(aabn(igen, intet));
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
        EXPECT_EQ(igen.Varer.VareListe.size(), t.numre.size());
        igen.Laas.frigiv();
    }
}

// An item file no version recorded, found whole by the documents' item lines, is recorded as it
// stands: the documents' lines are not read for it again, and a cut the documents cannot show (an
// item no document names) is named from the record.
TEST_F(KortVareSkadeTest, AnItemFileFoundWholeIsRecorded) {
    ordreMedVarer({"A1"});
    glemFilkontrol();
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(svarer.spurgt().empty());
        r.Laas.frigiv();
    }
    EXPECT_FALSE(test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"))
                     .value(FilkontrolNoegle(QStringLiteral("varer.dat")))
                     .isEmpty());
    const QByteArray varer = bytes(QStringLiteral("varer.dat"));
    const qsizetype c3 = varer.indexOf("C3,");
    ASSERT_GT(c3, 0);
    skrivIStedet(QStringLiteral("varer.dat"), varer.left(c3));
    TRegnskab r;
    ScriptetSvarer svarer;
    EXPECT_FALSE(aabn(r, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QStringLiteral("varer.dat er beskadiget: filen er afkortet til")))
        << svarer.spurgt()[0].tekst.toStdString();
}

} // namespace
