// A key of the document files written twice, the false record first: two headers of one id or
// number, a second lines or texts entry under an id that has one. The opening names the file, the
// record and the id; "Ja" keeps every record that can be read, each under an id of its own, and no
// copy.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

#include "common/document_fixture.h"
#include "common/fixture.h"
#include "common/order_fixture.h"
#include "documents/document_files.h"
#include "documents/document_saving.h"
#include "documents/orders.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_engine.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"
#include "documents/bilagsskade_fixture.h"

namespace kvist::bilagsskade {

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

// A posted header written twice: copied whole (its id, its number and every field), where the list
// showed a posted invoice without lines that counted in the page's total and could not be deleted;
// copied as it stood before a payment, a reminder and a printout, under its own id or another id
// (before or after it), where "Ja" kept the copy as a second invoice of the number without a name,
// lines or postings that counted in the total; another document under the number alone, with or
// without lines and texts of its own. The opening names a copy as the copy of its record, and of a
// document that differs the number written twice, each with the records' ids, and says of "Ja" what
// it does with those findings and no other; "Nej" leaves every byte as it was, and "Ja" keeps the
// file as it stood beside it and every record that can be read and no copy: a copy is one document,
// kept once, the one with the lines and texts; a document that differs keeps its number (its
// postings carry it), so each row's commands reach its own record. The next opening asks nothing.
TEST_F(BeskadigedeBilagsfilerTest, AHeaderWrittenTwiceNamesItsNumberAndYesKeepsNoCopy) {
    TFakturaListe salg;
    LaesFakturafil(FakturafilNavn(mappe, 0), salg);
    const TFakturaRec faktura7 = salg[6];
    ASSERT_EQ(faktura7.Id, 7);
    ASSERT_EQ(faktura7.Fakturanr, 7);
    // The same invoice as it stood before a payment, a reminder and a printout: what a copy taken
    // then cannot tell from the invoice.
    const auto senere = [&faktura7](qint32 id) {
        TFakturaRec r = faktura7;
        r.Id = id;
        r.Saldo = 0;
        r.Paamindelse = 5;
        r.Udskrevet = 3;
        return r;
    };
    TFakturaRec andetId = test::Bilagshoved(21, 0, 7, IDag, kFalskNetto);
    TFakturaRec tvilling = faktura7; // another invoice of the same number, day, customer and amount
    tvilling.Id = 21;
    struct Tilfaelde {
        const char* navn;
        TFakturaRec falsk;
        qsizetype foran;     // the record the false one is put before
        QStringList naevner; // what the question says
        size_t bilag;        // the sales documents after "Ja"
        int medNr7;          // of them, those numbered 7
        QStringList ikke;    // what the question does not say
        bool egnePoster = false; // the false one has lines and texts of its own
    };
    // What "Ja" is said to do with each kind of finding.
    const QString jaKopi = QStringLiteral("et bilag, der er en nøjagtig kopi af et andet, beholdes én gang");
    const QString jaFaktura = QStringLiteral("en faktura, der står der to gange med samme art, nummer, dato, "
                                             "debitor/kreditor og beløb, beholdes én gang");
    const QString jaNytId = QStringLiteral("af to forskellige bilag med samme id beholder det første bogførte (ellers "
                                           "det første) id'et, og det andet får et nyt id");
    const QString jaNr = QStringLiteral("to forskellige bilag med samme fakturanummer beholder begge nummeret");
    const QString nrToGange = QStringLiteral("fakturanummeret 7 står der allerede");
    const std::vector<Tilfaelde> tabel = {
        {"en hel kopi af faktura 7", faktura7, 6,
         {QStringLiteral("post 8 er en nøjagtig kopi af post 7 (bilag-id 7, nr. 7): det samme bilag er skrevet to gange"),
          jaKopi},
         20, 1, {QStringLiteral("står der allerede"), QStringLiteral("nyt id"), jaNr, jaFaktura}},
        {"faktura 7 med en anden saldo", senere(7), 6,
         {QStringLiteral("post 8 (bilag-id 7) er en kopi af post 7 (bilag-id 7, nr. 7): samme art, nummer, dato, "
                         "debitor/kreditor og beløb; den samme faktura er skrevet to gange"),
          jaFaktura},
         20, 1, {QStringLiteral("står der allerede"), QStringLiteral("nyt id"), jaNr, jaKopi}},
        {"faktura 7 under et andet id foran den", senere(21), 0,
         {QStringLiteral("post 1 (bilag-id 21) er en kopi af post 8 (bilag-id 7, nr. 7)"), jaFaktura},
         20, 1, {nrToGange, QStringLiteral("nyt id"), jaNr, jaKopi, QStringLiteral("ingen linjer"),
                 QStringLiteral("ingen tekster")}},
        {"faktura 7 under et andet id efter den", senere(30), 20,
         {QStringLiteral("post 21 (bilag-id 30) er en kopi af post 7 (bilag-id 7, nr. 7)"), jaFaktura},
         20, 1, {nrToGange, QStringLiteral("nyt id"), jaNr, jaKopi, QStringLiteral("ingen linjer"),
                 QStringLiteral("ingen tekster")}},
        {"et andet bilag med nummer 7", andetId, 0,
         {QStringLiteral("post 8 (bilag-id 7): fakturanummeret 7 står der allerede (post 1, bilag-id 21)"), jaNr}, 21, 2,
         {jaKopi, jaFaktura, QStringLiteral("nyt id")}},
        {"et andet bilag med nummer 7 og sine egne linjer og tekster", tvilling, 0,
         {QStringLiteral("post 8 (bilag-id 7): fakturanummeret 7 står der allerede (post 1, bilag-id 21)"), jaNr}, 21, 2,
         {jaKopi, jaFaktura, QStringLiteral("nyt id")}, true},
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
        if (t.egnePoster) {
            GemFakturalinjer(t.falsk.Id, t.falsk.Type, mappe, test::EnBilagslinje(10000));
            TFakturaTekster tekst;
            tekst[0] = QStringLiteral("Kunde A/S");
            BilagTekster alle;
            GemFakturaTekster(t.falsk.Id, t.falsk.Type, tekst, mappe, alle);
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
        // The header file as it stood is kept beside it.
        const QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_fakturaer_s_*")}, QDir::Files);
        ASSERT_EQ(kopier.size(), 1);
        EXPECT_EQ(test::laesFil(mappe + kopier[0]), foer.at(QStringLiteral("fakturaer_s.dat")));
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

} // namespace kvist::bilagsskade
