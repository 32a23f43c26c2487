#pragma once

// A set from the standard chart that has opened once, with two debtors and a contact, a general
// group of all three, three items and a posting run behind it: the set whose card, item and status
// files the damage tests break.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>
#include <vector>

#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "cards_items/item_records.h"
#include "common/document_fixture.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "common/standard_set.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/debkred_postings.h"
#include "ledger/journal.h"
#include "ledger/posting_fixture.h"
#include "ledger/posting_journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

namespace kvist::test {

inline constexpr const char* kSkadeSaet = "Skade ApS";

struct KortVareSkadeTest : ::testing::Test {
    test::TempEnvironment env;
    QString mappe;

    void SetUp() override {
        globals().DataMappe = env.dataFolder();
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(QString::fromUtf8(kSkadeSaet), env.dataFolder(), 45658, 46022,
                                              QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        {
            QFile f(mappe + QStringLiteral("regnskab.dat"));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("Firmanavn=Skade ApS\r\n");
        }
        // Three debtor records in a set that has opened once, then a posting run, which notes the
        // file as it leaves it.
        TRegnskab r;
        {
            ScriptetSvarer svarer;
            ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
        }
        {
            QFile f(mappe + kDebKredPosteringer);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Debtor 100001 twice, 100002 once.
            for (quint32 i = 1; i <= 3; ++i) {
                test::PostFelter p;
                p.dato = 45700;
                p.bilagsnr = i;
                p.tekst = "Faktura";
                p.konto = i == 2 ? 100002 : 100001;
                p.beloeb = 125000;
                p.nr = i;
                f.write(test::postBytes(p));
            }
        }
        ASSERT_TRUE(bogfoer(r));
        // Three cards (two debtors with their balances, a contact), a general group of all three
        // and three items, written as the window writes them.
        KortLister& k = r.Kort;
        k.KortListe << test::Kortpost({{KfNr, "3"}, {KfNavn, "Anders Kontakt"}, {KfDebitor, "0"}, {KfKreditor, "0"}})
                    << test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde 1"}, {KfAdresse, "Vej 1"}, {KfDebitornr, "100001"},
                                       {KfDebitor, "1"}, {KfKreditor, "0"}, {KfDebSaldo, "2.500,00"}})
                    << test::Kortpost({{KfNr, "2"}, {KfNavn, "Kunde 2"}, {KfAdresse, "Vej 2"}, {KfDebitornr, "100002"},
                                       {KfDebitor, "1"}, {KfKreditor, "0"}, {KfDebSaldo, "1.250,00"}});
        for (const char* nr : {"1", "2", "3"})
            k.BrugteKortnr.add(QString::fromLatin1(nr));
        for (const char* nr : {"100001", "100002"})
            k.BrugteDebKredKonti.add(QString::fromLatin1(nr));
        ASSERT_TRUE(GemKortfiler(mappe, QString(), k));
        {
            QFile ini(mappe + QStringLiteral("ini.dat"));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write("\r\n[GenGrp\\Faste]\r\nId=-1\r\n");
        }
        TKortgrupper grupper;
        grupper.Generelle.push_back({QStringLiteral("Faste"), TGrpMedl{-1, {1, 2, 3}}});
        GemGruppemedlemmer(mappe, grupper);
        GemVarer(mappe, {test::Varepost({{0, QStringLiteral("A1")}, {13, QStringLiteral("EUR")}}),
                         test::Varepost({{0, QStringLiteral("B2")}}), test::Varepost({{0, QStringLiteral("C3")}})});
    }

    bool aabn(TRegnskab& r, BeskedSvarer& svarer) {
        int version = 0;
        return ForberedAabning(mappe, QString::fromUtf8(kSkadeSaet), false, version, svarer, &r.Adgangskode) &&
               AabnRegnskab(QString::fromUtf8(kSkadeSaet), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
    }

    // Two journal lines of their own, posted.
    static bool bogfoer(TRegnskab& r) {
        JaTilSvarer svarer({QStringLiteral("Ønsker du at bogføre kassekladden")});
        TKladde& k = r.Kladde;
        test::ToKladdelinjer(k);
        if (!k.GemKladde(svarer)) return false;
        TBogfoeringsKontekst ktx = BogfoeringsKontekst(r, svarer);
        const bool ok = BogfoerKassekladde(ktx);
        EXPECT_TRUE(ok) << svarer.beskeder().join(u'|').toStdString();
        return ok;
    }

    QByteArray bytes(const QString& fil) const {
        QFile f(mappe + fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Damage done in place, as a disk or a tool does it: the file keeps its identity.
    void skrivIStedet(const QString& fil, const QByteArray& b) const {
        QFile f(mappe + fil);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(0));
        ASSERT_EQ(f.write(b), b.size());
    }
    // A second general group, last in the members file: "Nye" (id -2) with card 2.
    void andenGruppe() const {
        {
            QFile ini(mappe + QStringLiteral("ini.dat"));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write("\r\n[GenGrp\\Nye]\r\nId=-2\r\n");
        }
        TKortgrupper grupper;
        grupper.Generelle.push_back({QStringLiteral("Faste"), TGrpMedl{-1, {1, 2, 3}}});
        grupper.Generelle.push_back({QStringLiteral("Nye"), TGrpMedl{-2, {2}}});
        GemGruppemedlemmer(mappe, grupper);
    }
    // An order of customer 1 (id 1) with a line of each item, as the document editor stores them:
    // a line filled from an item carries the marker "V"; a line typed with a number no item has
    // carries none (medMaerke false).
    void ordreMedVarer(const std::vector<const char*>& varer, bool medMaerke = true) const {
        TFakturaRec ordre = test::Bilagshoved(1, 0, 0, 45700, 20000);
        ordre.Konto = 100001;
        TilfoejFakturaPost(ordre, FakturafilNavn(mappe, 0));
        const QString en = LeesKommatekst(test::EnBilagslinje(10000)).at(0);
        QStringList linjer;
        for (const char* nr : varer)
            linjer << SaetFelt(SaetFelt(en, 0, QString::fromLatin1(nr)), 11, medMaerke ? QStringLiteral("V  ") : QString());
        GemFakturalinjer(1, 0, mappe, SkrivKommatekst(linjer));
        BilagTekster tekster;
        TFakturaTekster t;
        t[0] = QStringLiteral("Kunde 1");
        GemFakturaTekster(1, 0, t, mappe, tekster);
    }
    // As a set written before the program kept records of its files (or by a generator).
    void glemFilkontrol() const {
        QStringList status = test::LaesTekstlinjer(mappe + QStringLiteral("status.dat"));
        status.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Filkontrol_")); });
        NavnVaerdiListe(status).gem(mappe + QStringLiteral("status.dat"));
    }

    // The files of the set but the lock file and the log.
    QMap<QString, QByteArray> saetfiler() const {
        QMap<QString, QByteArray> ud = test::FilerIMappe(mappe);
        ud.remove(kRegnskabsLaasfil);
        return ud;
    }
    // The set's files as hel (saetfiler) held them, a file made since removed: each case of a
    // table starts from the whole set.
    void gendan(const QMap<QString, QByteArray>& hel) const {
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
    }
    // The copies "Ja" kept of a damaged file beside it ("beskadiget_<name>_<time>.dat").
    qsizetype kopierAf(const QString& fil) const {
        return QDir(mappe)
            .entryList({QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() + QStringLiteral("_*.dat")})
            .size();
    }
    // After "Ja": the next opening asks and tells nothing.
    void naesteAabningErStille() {
        TRegnskab igen;
        ScriptetSvarer intet;
        ASSERT_TRUE(aabn(igen, intet));
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
        igen.Laas.frigiv();
    }
};

} // namespace kvist::test
