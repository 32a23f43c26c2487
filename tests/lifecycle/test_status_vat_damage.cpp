// Damaged status and VAT files at opening: a file cut at a line end or inside a line, a VAT row
// with a control character; the counters counted again from the posting files, and the VAT codes
// the posted lines use kept with the set.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "common/saetfiler.h"
#include "foundation/comma_text.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/document_posting_run.h"
#include "documents/document_posting.h"
#include "ledger/archive_vat_codes.h"
#include "lifecycle/status_vat_damage.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "lifecycle/skade_fixture.h"

using namespace kvist;
using kvist::test::KortVareSkadeTest;

namespace {

// status.dat or moms.dat cut just after a line end reads as a whole file. The keys every posting
// run leaves, and the VAT codes the posted lines use, tell it: named at opening; "Ja" counts the
// line Id and the voucher number again from the posting files, so the next run goes on from them.
TEST_F(KortVareSkadeTest, StatusOrVatCutAtALineEndIsNamedAndTheCountersRecounted) {
    const QMap<QString, QByteArray> hel = saetfiler();
    const QByteArray status = hel.value(QStringLiteral("status.dat"));
    const QByteArray moms = hel.value(QStringLiteral("moms.dat"));
    const QMap<QString, QString> foer = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
    ASSERT_TRUE(foer.contains(QStringLiteral("Id")));
    ASSERT_NE(foer.value(QStringLiteral("Id")), QStringLiteral("0"));
    const qsizetype idLinje = status.indexOf("\r\nId=");
    ASSERT_GT(idLinje, 0);
    const qsizetype i25 = moms.indexOf("\r\nI25,");
    ASSERT_GT(i25, 0);
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        QByteArray bytes;
        const char* hvad;
    };
    const Tilfaelde tilfaelde[] = {
        {"status afkortet ved linjeskift", "status.dat", status.left(idLinje + 2), "mangler nøglerne Id"},
        {"status tom", "status.dat", QByteArray(), "filen er tom"},
        {"moms afkortet ved linjeskift", "moms.dat", moms.left(i25 + 2),
         "momskoderne I25 er brugt i bogførte kassekladdelinjer (kladder.dat), men findes ikke i filen"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        for (const QString& navn : QDir(mappe).entryList({QStringLiteral("beskadiget_*")}))
            QFile::remove(mappe + navn);
        skrivIStedet(QString::fromLatin1(t.fil), t.bytes);
        // Cut at a line end, status.dat reads whole: its counters are counted again at once, and
        // the user told. Otherwise the user chooses first.
        const bool fortaelles = QByteArray(t.navn) == "status afkortet ved linjeskift";
        if (!fortaelles) {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            ASSERT_EQ(nej.spurgt().size(), 1u) << nej.beskeder().join(u'|').toStdString();
            EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << nej.spurgt()[0].tekst.toStdString();
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        ASSERT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << ja.spurgt()[0].tekst.toStdString();
        if (fortaelles) {
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe) + QStringLiteral("status.dat")));
        }
        const QMap<QString, QString> nu = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
        if (QByteArray(t.fil) == "status.dat") {
            // Counted again, never from 0.
            EXPECT_EQ(nu.value(QStringLiteral("Id")), foer.value(QStringLiteral("Id")));
            EXPECT_EQ(nu.value(QStringLiteral("Bilagsnr")), QStringLiteral("8"));
            EXPECT_EQ(nu.value(QStringLiteral("AntalPoster")), foer.value(QStringLiteral("AntalPoster")));
            // The next run numbers its lines after the last one posted.
            ASSERT_TRUE(bogfoer(r));
            QSet<quint16> idEr;
            int poster = 0;
            for (const QString& navn : QDir(mappe).entryList({QStringLiteral("[0-9]*.dat")}))
                for (const test::RaaPostering& p : test::LaesPosteringsfil(mappe + navn)) {
                    ++poster;
                    idEr.insert(p.Id);
                }
            EXPECT_EQ(idEr.size(), 4) << "line Ids used twice";
            EXPECT_GT(poster, 0);
        }
        r.Laas.frigiv();
    }
}

// A VAT row an older version wrote with a control character in its name is no damage, and "Ja"
// keeps it beside a cut last line or a line of NUL bytes, where the row and its code were lost.
TEST_F(KortVareSkadeTest, AVatRowWithAControlCharacterIsKeptWhateverElseTheFileLost) {
    const QString raekke = SkrivKommatekst({QStringLiteral("U7"), QStringLiteral("7"), QString(), QString(),
                                            QStringLiteral("Gammel") + QChar(0x0B) + QStringLiteral("moms"),
                                            QStringLiteral("S"), QStringLiteral("0")});
    struct Tilfaelde {
        const char* navn;
        QByteArray hale; // after the row: damage done in place
        const char* hvad; // empty: no damage
    };
    const Tilfaelde tilfaelde[] = {
        {"alene", {}, ""},
        {"og en afskåret sidste linje", "X1,2", "afskåret"},
        {"og en linje af NUL", QByteArray("\0\0\0\r\n", 5), "indeholder tegn, der ikke hører til en tekst"},
    };
    const QString moms = QStringLiteral("moms.dat");
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendan(hel);
        skrivIStedet(moms, hel.value(moms) + test::Ansi(raekke) + "\r\n" + t.hale);
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        if (*t.hvad == '\0') {
            EXPECT_TRUE(ja.spurgt().empty()) << ja.beskeder().join(u'|').toStdString();
        } else {
            ASSERT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe + moms) + QStringLiteral(" er beskadiget: ")))
                << ja.spurgt()[0].tekst.toStdString();
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << ja.spurgt()[0].tekst.toStdString();
        }
        EXPECT_TRUE(test::LaesTekstlinjer(mappe + moms).contains(raekke)) << bytes(moms).toStdString();
        r.Laas.frigiv();
        naesteAabningErStille();
    }
}

// status.dat cut after its "Id" line loses the counters after it, and cut inside its last line
// keeps a cut value: both are named at opening, and "Ja" counts the counters again from the
// posting and document files, never below what the set has used. Every key the cut lost is named,
// also those no file can give again (the last run's moment, the last VAT settlement).
TEST_F(KortVareSkadeTest, StatusCutAfterIdOrInsideItsLastLineIsNamedAndRecounted) {
    // A sales invoice with id 7 and number 12, and one with id 8 posted (number 13), so their
    // counters are ones the set has given.
    {
        TFakturaRec rec;
        rec.Id = 7;
        rec.Fakturanr = 12;
        QByteArray b(TFakturaRec::Stoerrelse, '\0');
        rec.skriv(b.data());
        QFile f(mappe + QStringLiteral("fakturaer_s.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteSFakID"), QStringLiteral("8"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteFaktura"), QStringLiteral("12"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("HoejesteFak"), QStringLiteral("12"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("MomsAfregDato"), QStringLiteral("45700"));
    // Another invoice posted after the last journal run, on a later day: its records are the last
    // posted, but the date a new journal line starts with stays that of the last journal line.
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        TBilagsbogfoeringsValg valg;
        valg.IDag = 45760;
        valg.AdvarDebitorsaldo = false;
        // Customer 1 in the debtor group of the chart.
        const int kunde = FindKortVedDebKredNr(r.Kort.KortListe, 100001);
        ASSERT_GE(kunde, 0);
        r.Kort.KortListe[kunde] = SaetFelt(r.Kort.KortListe[kunde], KfDebGruppe, QStringLiteral("Kunder"));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));
        const auto koersel = LavBilagsbogfoering(r, svarer, valg);
        // (The line routines' own checks are not what this is about.)
        koersel->Bilag->TjekLinjer = {};
        TFakturaRec rec;
        rec.Id = 8;
        rec.Type = 0;
        rec.Konto = 100001;
        rec.Dato = 45760; // 11-04-2025
        rec.Forfald = 45774;
        rec.Brutto = rec.Saldo = 125000;
        rec.Moms = 25000;
        rec.Kurs = 100;
        rec.Valuta = QStringLiteral("DKK");
        QStringList f(19);
        f[1] = QStringLiteral("Vare");
        f[2] = QStringLiteral("11100");
        f[3] = QStringLiteral("1");
        f[7] = QStringLiteral("250,00");
        f[8] = QStringLiteral("1.000,00");
        f[9] = QStringLiteral("1.250,00");
        const QString linjer = SkrivKommatekst({SkrivKommatekst(f)});
        r.Salgsbilag.push_back(rec);
        SkrivFakturafil(FakturafilNavn(mappe, 0), r.Salgsbilag);
        GemFakturalinjer(rec.Id, rec.Type, mappe, linjer);
        QString fejl;
        ASSERT_TRUE(BogfoerBilag(rec, linjer, QString(), QString(), *koersel->Bilag, fejl))
            << fejl.toStdString() << svarer.beskeder().join(u'|').toStdString();
        r.Laas.frigiv();
        ASSERT_EQ(test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat")).value(QStringLiteral("PostDato")),
                  QStringLiteral("16-03-2025"));
    }
    const QMap<QString, QString> hel = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
    const QString id = hel.value(QStringLiteral("Id"));
    ASSERT_FALSE(id.isEmpty());
    QStringList linjer = test::LaesTekstlinjer(mappe + QStringLiteral("status.dat"));
    const qsizetype idLinje = linjer.indexOf(QStringLiteral("Id=") + id);
    ASSERT_GE(idLinje, 0);
    struct Tilfaelde {
        const char* navn;
        QByteArray bytes;
        const char* hvad;
    };
    // Cut after "Id", with the keys the runs, the invoicing and the VAT panel keep after it.
    const QStringList tabes{QStringLiteral("MomsAfregDato"), QStringLiteral("PostDato"), QStringLiteral("SidsteBF"),
                            QStringLiteral("SidsteFaktura"), QStringLiteral("HoejesteFak")};
    for (const QString& n : tabes)
        ASSERT_FALSE(hel.value(n).isEmpty()) << n.toStdString();
    QStringList efterId = linjer.mid(0, idLinje + 1);
    efterId.removeIf([&](const QString& l) { return tabes.contains(l.section(u'=', 0, 0)); });
    QStringList sidstAfskaaret = linjer;
    sidstAfskaaret.removeAt(idLinje);
    QByteArray afskaaret = test::Ansi(sidstAfskaaret.join(QStringLiteral("\r\n"))) + "\r\nId=" + test::Ansi(id.left(id.size() - 1));
    const Tilfaelde tilfaelde[] = {
        {"afskåret efter Id", test::Ansi(efterId.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
         "SidsteDato, selv om regnskabet har brugt dem"},
        {"afskåret i sidste linje", afskaaret, "er afskåret"},
    };
    const QByteArray original = bytes(QStringLiteral("status.dat"));
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        skrivIStedet(QStringLiteral("status.dat"), t.bytes);
        for (const QString& navn : QDir(mappe).entryList({QStringLiteral("beskadiget_*")}))
            QFile::remove(mappe + navn);
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            EXPECT_FALSE(nej.spurgt().empty()) << "not named";
            if (!nej.spurgt().empty()) {
                EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << nej.spurgt()[0].tekst.toStdString();
            }
            EXPECT_TRUE(bytes(QStringLiteral("status.dat")) == t.bytes) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        const QMap<QString, QString> nu = test::LaesNavnVaerdier(mappe + QStringLiteral("status.dat"));
        EXPECT_EQ(nu.value(QStringLiteral("Id")), id);
        EXPECT_EQ(nu.value(QStringLiteral("SidsteSFakID")), QStringLiteral("8"));
        EXPECT_EQ(nu.value(QStringLiteral("SidsteDato")), hel.value(QStringLiteral("SidsteDato")));
        if (QByteArray(t.navn) == "afskåret efter Id") {
            ASSERT_FALSE(ja.spurgt().empty());
            const QString spurgt = ja.spurgt()[0].tekst;
            for (const QString& n : tabes)
                EXPECT_TRUE(spurgt.contains(n)) << n.toStdString() << ": " << spurgt.toStdString();
            EXPECT_TRUE(spurgt.contains(QStringLiteral("SidsteBF, MomsAfregDato kan ikke findes igen"))) << spurgt.toStdString();
            // What the posting and document files give is found again.
            EXPECT_EQ(nu.value(QStringLiteral("SidsteFaktura")), QStringLiteral("13"));
            EXPECT_EQ(nu.value(QStringLiteral("HoejesteFak")), QStringLiteral("13"));
            EXPECT_EQ(nu.value(QStringLiteral("PostDato")), QStringLiteral("16-03-2025"));
            EXPECT_EQ(r.Egenskaber.SidsteFaktura, QStringLiteral("13"));
        }
        r.Laas.frigiv();
        skrivIStedet(QStringLiteral("status.dat"), original);
    }
}

// The VAT codes the posted lines use are kept with the set by the posting run, in its own status
// write: the opening names a code moms.dat lacks from them, without reading the journal archive.
// A set whose status.dat does not hold them (an older version's) is checked from the archive, and
// its next run stores the archive's codes with its own.
TEST_F(KortVareSkadeTest, PostedVatCodesAreKeptWithTheSetAndTheArchiveReadOnlyWithoutThem) {
    const QString statusfil = mappe + QStringLiteral("status.dat");
    const auto brugte = [&] {
        return TArkivMomskoder::fraVaerdi(test::LaesNavnVaerdier(statusfil).value(kArkivMomskoderNoegle)).koder();
    };
    const auto udenNoeglen = [&] {
        NavnVaerdiListe s = NavnVaerdiListe::laes(statusfil);
        s.saetVaerdi(kArkivMomskoderNoegle, QString());
        s.gem(statusfil);
    };
    const auto tilArkivet = [&](const QString& kode) {
        QFile f(mappe + QStringLiteral("kladder.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("45731,9,\"Gammel linje\",\"Bank, driftskonto\",\"100,00\",11100," + kode.toLatin1() + ",,0,\r\n");
    };
    const auto momsfund = [&] {
        for (const TSaetfilSkade& s : FindStatusOgMomsSkader(mappe))
            if (QFileInfo(s.fil).fileName() == QLatin1String("moms.dat")) return s.hvad;
        return QString();
    };
    ASSERT_EQ(brugte(), (QStringList{QStringLiteral("U25"), QStringLiteral("I25")}));
    // A code of moms.dat the set-up's run did not use, posted by an older version that kept no codes.
    const QByteArray moms = bytes(QStringLiteral("moms.dat"));
    QString anden;
    QByteArray udenAnden;
    for (const QByteArray& l : moms.split('\n')) {
        const QString kode = HentFelt(QString::fromLatin1(l), 0).trimmed();
        if (anden.isEmpty() && !kode.isEmpty() && kode != QLatin1String("U25") && kode != QLatin1String("I25"))
            anden = kode;
        else if (!l.isEmpty())
            udenAnden += l + '\n';
    }
    ASSERT_FALSE(anden.isEmpty());
    udenNoeglen();
    tilArkivet(anden);
    EXPECT_EQ(momsfund(), QString());
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_TRUE(bogfoer(r));
        r.Laas.frigiv();
    }
    EXPECT_EQ(brugte(), (QStringList{QStringLiteral("U25"), QStringLiteral("I25"), anden}));

    // moms.dat without that code: named from the kept codes, which are those of the archive as it
    // stands (a code changed in place, the size kept, is not looked for).
    skrivIStedet(QStringLiteral("moms.dat"), udenAnden);
    const QByteArray arkiv = bytes(QStringLiteral("kladder.dat"));
    const qsizetype u25 = arkiv.lastIndexOf(",U25,");
    ASSERT_GE(u25, 0);
    skrivIStedet(QStringLiteral("kladder.dat"), QByteArray(arkiv).replace(u25, 5, ",Q25,"));
    const QString medNoegle = momsfund();
    EXPECT_TRUE(medNoegle.contains(QStringLiteral("momskoderne %1 er brugt i bogførte kassekladdelinjer (kladder.dat)")
                                       .arg(anden)))
        << medNoegle.toStdString();
    EXPECT_FALSE(medNoegle.contains(QStringLiteral("Q25"))) << medNoegle.toStdString();
    skrivIStedet(QStringLiteral("kladder.dat"), arkiv);
    // An archive grown behind the kept codes' back (a program that does not keep them posted) is
    // read again, and its new code is named.
    tilArkivet(QStringLiteral("X99"));
    const QString grown = momsfund();
    EXPECT_TRUE(grown.contains(QStringLiteral("momskoderne %1, X99 er brugt").arg(anden))) << grown.toStdString();
    udenNoeglen();
    const QString fraArkivet = momsfund();
    EXPECT_TRUE(fraArkivet.contains(QStringLiteral("momskoderne %1, X99 er brugt").arg(anden))) << fraArkivet.toStdString();
}

// A set whose kept codes do not hold (an older version posted into it): the opening reads the
// archive once and keeps its codes with its size, so the next one goes by them; the next run
// adds its own to them.
TEST_F(KortVareSkadeTest, TheOpeningKeepsTheArchivesCodesItHadToRead) {
    const QString statusfil = mappe + QStringLiteral("status.dat");
    const auto noegler = [&] { return test::LaesNavnVaerdier(statusfil); };
    // A line an older version posted, with a code of moms.dat the set-up's run did not use.
    QString anden;
    for (const QByteArray& l : bytes(QStringLiteral("moms.dat")).split('\n')) {
        const QString kode = HentFelt(QString::fromLatin1(l), 0).trimmed();
        if (!kode.isEmpty() && kode != QLatin1String("U25") && kode != QLatin1String("I25")) {
            anden = kode;
            break;
        }
    }
    ASSERT_FALSE(anden.isEmpty());
    {
        QFile f(mappe + QStringLiteral("kladder.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("45731,9,\"Gammel linje\",\"Bank, driftskonto\",\"100,00\",11100," + anden.toLatin1() + ",,0,\r\n");
    }
    const QStringList alle{QStringLiteral("U25"), QStringLiteral("I25"), anden};
    // Older sets: the key without its size, or no key at all.
    for (const bool medKoder : {true, false}) {
        SCOPED_TRACE(medKoder ? "koder uden størrelse" : "ingen koder");
        NavnVaerdiListe s = NavnVaerdiListe::laes(statusfil);
        if (!medKoder) s.saetVaerdi(kArkivMomskoderNoegle, QString());
        s.saetVaerdi(kArkivMomskoderStoerrelseNoegle, QString());
        s.gem(statusfil);
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        r.Laas.frigiv();
        EXPECT_EQ(TArkivMomskoder::fraVaerdi(noegler().value(kArkivMomskoderNoegle)).koder(), alle);
        EXPECT_EQ(noegler().value(kArkivMomskoderStoerrelseNoegle),
                  QString::number(QFileInfo(mappe + QStringLiteral("kladder.dat")).size()));
    }
    // The run after it goes by them and adds its codes and the archive's new size.
    {
        TRegnskab r;
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer));
        ASSERT_TRUE(bogfoer(r));
        r.Laas.frigiv();
    }
    EXPECT_EQ(TArkivMomskoder::fraVaerdi(noegler().value(kArkivMomskoderNoegle)).koder(), alle);
    EXPECT_EQ(noegler().value(kArkivMomskoderStoerrelseNoegle),
              QString::number(QFileInfo(mappe + QStringLiteral("kladder.dat")).size()));
}

} // namespace
