// Damaged document header and lines files through the real opening: every damage is named with
// the file before anything is written, wherever in the file it stands; "Nej" leaves the set closed
// and every byte as it was; "Ja" keeps a copy of the damaged file, opens with every record whose
// identity can be read, and a posting that follows writes the list back without losing a document
// of it; the next opening asks nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/document_fixture.h"
#include "common/fixture.h"
#include "foundation/tables.h"
#include "documents/document_damage.h"
#include "documents/documents_texts.h"
#include "documents/document_files.h"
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

namespace {

// Three lines, their texts "Første", "Anden" and "Tredje".
QString treLinjer() {
    const QString en = LeesKommatekst(test::EnBilagslinje(10000)).at(0);
    return SkrivKommatekst({SaetFelt(en, 1, QStringLiteral("Første")), SaetFelt(en, 1, QStringLiteral("Anden")),
                            SaetFelt(en, 1, QStringLiteral("Tredje"))});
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
