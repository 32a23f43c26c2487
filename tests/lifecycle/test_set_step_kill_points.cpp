// The steps that write several files of a set folder, with the program killed right before each of
// their calls that change a file of the set: the properties' OK (the chart with a renamed VAT code,
// "moms.dat", "regnskab.dat" and the status), a budget saved (the budget file and the chart with
// its totals), a budget deleted (the chart's budget field emptied, the budget file removed), a new
// account copied to the linked next year (both sets' charts), a debtor group renamed (its terms in
// "ini.dat" and the cards that name it), a chart imported (the chart, "moms.dat", "regnskab.dat"
// and the status), a new general group (its section and its block of the members file), a card
// saved (the card file and the two number files), a journal saved, also under a new name (the
// journal's file with its series and last number in the status), a stock or price adjustment (its log and the
// items; a stock regulation carried into the linked next year, each year whole), an item import
// (the items and the groups they bring) and the first opening of an older set (its upgrades). The
// next opening asks nothing, finds no damage, leaves no file beside the set's, and finds the set as
// before the step or as after it; a killed first opening is followed by one that does every
// upgrade.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_adjustment.h"
#include "common/filforskelle.h"
#include "common/kill_at_call.h"
#include "common/record_fixtures.h"
#include "exchange/chart_import.h"
#include "exchange/item_import.h"
#include "foundation/comma_text.h"
#include "foundation/ini_text.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "ledger/account_editor.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/engine_fixture.h"
#include "ledger/control_file_write.h"
#include "ledger/imbalance.h"
#include "ledger/integrity.h"
#include "ledger/posting_files.h"
#include "ledger/posting_fixture.h"
#include "ledger/vat_code_changes.h"
#include "foundation/dates.h"
#include "sets/control_file.h"
#include "lifecycle/next_year_services.h"
#include "lifecycle/open_set.h"
#include "reports/budget.h"
#include "sets/set_files.h"
#include "sets/set_step.h"

namespace kvist {
namespace {

using Skridtfiler = std::map<QString, QByteArray>;

class SkridtdraebTest : public ::testing::Test {
protected:
    test::AabentSaet s;

    // Every file of the set folder and its subfolders but the lock file, as it lies.
    Skridtfiler raa(QString mappe = {}) const {
        if (mappe.isEmpty()) mappe = s.mappe;
        Skridtfiler f;
        QDirIterator it(mappe, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString sti = it.next();
            if (it.fileName() == kRegnskabsLaasfil) continue;
            f[QDir(mappe).relativeFilePath(sti)] = test::laesBytes(sti);
        }
        return f;
    }

    // The same with a file's record in status.dat by its size only (its file number and birth
    // differ from one writing to the next).
    Skridtfiler filer(const QString& mappe = {}) const {
        Skridtfiler f = raa(mappe);
        QByteArray status;
        for (QByteArray linje : f[QStringLiteral("status.dat")].split('\n')) {
            if (linje.startsWith("Filkontrol_")) linje.truncate(linje.indexOf(';'));
            status += linje + '\n';
        }
        f[QStringLiteral("status.dat")] = status;
        return f;
    }

    void gendan(const Skridtfiler& filer, QString mappe = {}) {
        if (mappe.isEmpty()) mappe = s.mappe;
        ASSERT_TRUE(QDir(mappe).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(mappe));
        for (const auto& [navn, bytes] : filer) {
            const QString sti = mappe + navn;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(sti).absolutePath()));
            QFile f(sti);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
    }

    // The opening's checks, which ask and tell nothing and leave no damage.
    void aabnUdenSpoergsmaal(QString mappe = {}, const QString& navn = QStringLiteral("Bogføring")) {
        if (mappe.isEmpty()) mappe = s.mappe;
        s.svarer.nulstil();
        int version = 0;
        ASSERT_TRUE(ForberedAabning(mappe, navn, false, version, s.svarer))
            << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(s.svarer.spurgt().empty()) << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(FindBeskadigelser(mappe).tekst(), QString());
    }

    // This year's whole opening as the window makes it, the check then the loading (which also
    // sees to the linked next year's folder), asking nothing and leaving no damage.
    void aabnDetteAarHelt() {
        ScriptetSvarer svar;
        int version = 0;
        ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, svar))
            << svar.beskeder().join(u'|').toStdString();
        TRegnskab r;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Bogføring"), s.mappe, false, r,
                                 {s.env.dataFolder(), QStringLiteral("5.0.0.1")}, svar)
                        .aabnet)
            << svar.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(svar.spurgt().empty()) << svar.beskeder().join(u'|').toStdString();
        EXPECT_EQ(FindBeskadigelser(s.mappe).tekst(), QString());
    }

    struct Udfald {
        int somFoer = 0, somEfter = 0;
    };

    // The step run whole once from the set as it stands, then killed at each of its calls in turn
    // from the same set; after each, the opening, and the set as before or as after.
    Udfald hvertKald(const std::function<void()>& trin) {
        aabnUdenSpoergsmaal();
        const Skridtfiler start = raa();
        const Skridtfiler foer = filer();
        const test::DraebUdfald hel = test::KoerOgDraebVedKald(s.mappe, -1, [&] {
            trin();
            return QByteArray("1");
        });
        EXPECT_TRUE(hel.afsluttet);
        aabnUdenSpoergsmaal();
        const Skridtfiler efter = filer();
        EXPECT_NE(foer, efter);
        Udfald ud;
        for (int ved = 0; ved < hel.kald; ++ved) {
            SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
            gendan(start);
            if (HasFatalFailure()) break;
            const test::DraebUdfald u = test::KoerOgDraebVedKald(s.mappe, ved, [&] {
                trin();
                return QByteArray("1");
            });
            EXPECT_TRUE(u.draebt);
            aabnUdenSpoergsmaal();
            const Skridtfiler nu = filer();
            EXPECT_TRUE(nu == foer || nu == efter)
                << "differs from before in: " << test::Filforskelle(foer, nu).join(u' ').toStdString()
                << "; from after in: " << test::Filforskelle(efter, nu).join(u' ').toStdString();
            ud.somFoer += nu == foer;
            ud.somEfter += nu == efter;
        }
        return ud;
    }

    // Two debtor cards in the group "Kunder", whose terms are in "ini.dat", and a third card.
    void kortOgGruppe() {
        TRegnskab& r = *s.regnskab;
        r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
        TGruppebetingelser b;
        b.AntalDage = QStringLiteral("30");
        b.Samlekonto = QStringLiteral("55200");
        GemKortgruppe(r.IniListe, r.Kort, GruppeDebitor, QString(), QStringLiteral("Kunder"), b);
        r.Kort.KortListe = {
            test::Kortpost({{KfNr, "1"}, {KfNavn, "Anker"}, {KfDebGruppe, "Kunder"}, {KfDebitornr, "100001"},
                            {KfDebitor, "1"}, {KfKreditor, "0"}}),
            test::Kortpost({{KfNr, "2"}, {KfNavn, "Birk"}, {KfDebGruppe, "Kunder"}, {KfDebitornr, "100002"},
                            {KfDebitor, "1"}, {KfKreditor, "0"}}),
            test::Kortpost({{KfNr, "3"}, {KfNavn, "Carl"}, {KfDebitor, "0"}, {KfKreditor, "0"}})};
        r.Kort.BrugteKortnr.setLines({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        r.Kort.BrugteDebKredKonti.setLines({QStringLiteral("100001"), QStringLiteral("100002")});
        GemKortgruppensFiler(s.mappe, r.IniListe, r.Kort, TGemtKortgruppe{true, false, 0});
    }
};

// The first opening of a set a version 4.1.0 left: its cards short of their later fields, items
// with field 5 in its old meaning, the card balances to count again and no journal import
// definitions. Killed at every call, it is followed by an opening that leaves the set as one whole
// first opening does: every upgrade done, the version recorded last.
class OpgraderingsdraebTest : public SkridtdraebTest {
protected:
    static constexpr const char* kVersion = "5.0.0.1";

    void somVersion410() {
        QStringList kort;
        for (const char* nr : {"1", "2"}) {
            QStringList f(25);
            f[KfNr] = QString::fromLatin1(nr);
            f[KfNavn] = QStringLiteral("Kunde %1").arg(QString::fromLatin1(nr));
            f[KfDebitornr] = QStringLiteral("10000%1").arg(QString::fromLatin1(nr));
            f[KfDebitor] = QStringLiteral("1");
            f[KfKreditor] = QStringLiteral("0");
            f[KfDebSaldo] = QStringLiteral("500,00");
            kort << SkrivKommatekst(f);
        }
        KortLister k;
        k.KortListe = kort;
        k.BrugteKortnr.setLines({QStringLiteral("1"), QStringLiteral("2")});
        k.BrugteDebKredKonti.setLines({QStringLiteral("100001"), QStringLiteral("100002")});
        GemKortfiler(s.mappe, QString(), k);
        GemVarer(s.mappe, {test::Varepost({{0, QStringLiteral("A1")}, {5, QStringLiteral("1")}}),
                           test::Varepost({{0, QStringLiteral("B2")}, {5, QStringLiteral("1")}})});
        QFile::remove(s.mappe + QStringLiteral("importer.dat"));
        // (The company name filled in, so the opening has nothing to remark.)
        SkrivVaerdi(s.mappe + kRegnskabFil, QStringLiteral("Firmanavn"), QStringLiteral("Bogføring"));
        SkrivStatusVaerdiIMappe(s.mappe, QStringLiteral("SidsteVer"), QStringLiteral("4.1.0.0"));
        SkrivStatusVaerdiIMappe(s.mappe, QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("true"));
    }

    // The whole opening as the window makes it: the check, then the loading. Whether it asked.
    static bool aabnHelt(const QString& mappe, const QString& dataMappe, ScriptetSvarer& svar) {
        int version = 0;
        if (!ForberedAabning(mappe, QStringLiteral("Bogføring"), false, version, svar)) return false;
        TRegnskab r;
        return AabnRegnskab(QStringLiteral("Bogføring"), mappe, false, r, {dataMappe, QString::fromLatin1(kVersion)}, svar)
            .aabnet;
    }
};

TEST_F(OpgraderingsdraebTest, AFirstOpeningKilledAtEveryCallIsUpgradedWholeByTheNext) {
    somVersion410();
    const Skridtfiler start = raa();
    const QString data = s.env.dataFolder();
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(s.mappe, -1, [&] {
        ScriptetSvarer svar;
        const bool aabnet = aabnHelt(s.mappe, data, svar);
        return aabnet && svar.spurgt().empty() ? QByteArray("1") : svar.beskeder().join(u'|').toUtf8();
    });
    ASSERT_TRUE(hel.afsluttet);
    ASSERT_EQ(hel.svar, "1");
    // Every upgrade is in the files.
    const Skridtfiler efter = filer();
    EXPECT_TRUE(efter.count(QStringLiteral("importer.dat")));
    EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe, QStringLiteral("SidsteVer")), QString::fromLatin1(kVersion));
    EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe, QStringLiteral("UpdateKartotekSaldo")), QStringLiteral("false"));
    for (const QString& v : LaesTekstfil(s.mappe + QStringLiteral("varer.dat")))
        EXPECT_EQ(HentFelt(v, 5), QStringLiteral("0"));
    for (const QString& k : LaesTekstfil(s.mappe + QStringLiteral("kartotek.dat"))) {
        EXPECT_EQ(LeesKommatekst(k).size(), AntalKortfelter);
        EXPECT_EQ(HentFelt(k, KfDebSaldo), QStringLiteral("0,00"));
    }
    int hele = 0;
    for (int ved = 0; ved < hel.kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
        gendan(start);
        if (HasFatalFailure()) break;
        const test::DraebUdfald u = test::KoerOgDraebVedKald(s.mappe, ved, [&] {
            ScriptetSvarer svar;
            return QByteArray(aabnHelt(s.mappe, data, svar) ? "1" : "0");
        });
        EXPECT_TRUE(u.draebt);
        ScriptetSvarer svar;
        EXPECT_TRUE(aabnHelt(s.mappe, data, svar)) << svar.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(svar.spurgt().empty()) << svar.beskeder().join(u'|').toStdString();
        EXPECT_EQ(FindBeskadigelser(s.mappe).tekst(), QString());
        const Skridtfiler nu = filer();
        EXPECT_TRUE(nu == efter) << "differs in: " << test::Filforskelle(efter, nu).join(u' ').toStdString();
        hele += nu == efter;
    }
    EXPECT_GT(hele, 20);
}

TEST_F(SkridtdraebTest, ACardSaveKilledAtEveryCallIsUndoneOrWhole) {
    kortOgGruppe();
    // A new card with a new debtor number: all three files change, the card file grows and the
    // number files too.
    const Udfald u = hvertKald([this] {
        KortLister k = s.regnskab->Kort;
        k.KortListe.append(test::Kortpost({{KfNr, "4"}, {KfNavn, "Dorit"}, {KfDebGruppe, "Kunder"},
                                           {KfDebitornr, "100004"}, {KfDebitor, "1"}, {KfKreditor, "0"}}));
        k.BrugteKortnr.add(QStringLiteral("4"));
        k.BrugteDebKredKonti.add(QStringLiteral("100004"));
        GemKortfiler(s.mappe, QString(), k);
    });
    EXPECT_GT(u.somFoer, 5);
    EXPECT_GT(u.somEfter, 5);
}

TEST_F(SkridtdraebTest, AGroupRenameKilledAtEveryCallLeavesNoCardWithoutItsTerms) {
    kortOgGruppe();
    const Udfald u = hvertKald([this] {
        TRegnskab& r = *s.regnskab;
        TGruppebetingelser b = LaesGruppebetingelser(r.IniListe, GruppeDebitor, QStringLiteral("Kunder"),
                                                     QStringLiteral("DKK"), -1);
        const TGemtKortgruppe g =
            GemKortgruppe(r.IniListe, r.Kort, GruppeDebitor, QStringLiteral("Kunder"), QStringLiteral("Faste kunder"), b);
        EXPECT_TRUE(g.KortAendret);
        GemKortgruppensFiler(s.mappe, r.IniListe, r.Kort, g);
    });
    EXPECT_GT(u.somFoer, 5);
    EXPECT_GT(u.somEfter, 5);
}

// A new general group in a set whose members file an older version wrote (no record of it in the
// status, so the opening reads every group's block in it): the group's block goes into the file
// with its section, so no opening finds a group of "ini.dat" the members file lacks.
TEST_F(SkridtdraebTest, ANewGeneralGroupKilledAtEveryCallIsInTheMembersFileWithItsSection) {
    kortOgGruppe();
    TRegnskab& r = *s.regnskab;
    const TGemtKortgruppe nyhed =
        GemKortgruppe(r.IniListe, r.Kort, GruppeGenerel, QString(), QStringLiteral("Nyhedsbrev"), TGruppebetingelser{});
    r.Kort.Grupper.Generelle.back().Data.Medlemmer = {1, 3};
    GemKortgruppensFiler(s.mappe, r.IniListe, r.Kort, nyhed);
    GemGruppemedlemmer(s.mappe, r.Kort.Grupper);
    SkrivStatusVaerdiIMappe(s.mappe, FilkontrolNoegle(QStringLiteral("grpmedl.dat")), QString());
    ASSERT_EQ(LaesStatusVaerdiIMappe(s.mappe, FilkontrolNoegle(QStringLiteral("grpmedl.dat"))), QString());
    const Udfald u = hvertKald([this] {
        TRegnskab& r = *s.regnskab;
        const TGemtKortgruppe g =
            GemKortgruppe(r.IniListe, r.Kort, GruppeGenerel, QString(), QStringLiteral("Julekort"), TGruppebetingelser{});
        EXPECT_TRUE(g.GrupperAendret);
        GemKortgruppensFiler(s.mappe, r.IniListe, r.Kort, g);
    });
    EXPECT_GT(u.somFoer, 2);
    EXPECT_GT(u.somEfter, 0);
}

TEST_F(SkridtdraebTest, ThePropertiesOkKilledAtEveryCallKeepChartCodesAndStatusTogether) {
    // An account of the chart with the sales code U25.
    QStringList linjer = LaesKontoplanLinjer(s.mappe + QStringLiteral("kontoplan.dat"));
    ASSERT_GT(linjer.size(), 5);
    for (QString& l : linjer)
        if (l.startsWith(QStringLiteral("11600,"))) {
            QStringList f = KontoplanFelter(l);
            f[kfMoms] = QStringLiteral("U25");
            l = KontoplanLinje(f);
        }
    SkrivKontoplanLinjer(s.mappe + QStringLiteral("kontoplan.dat"), linjer);
    s.aabn();
    const Udfald u = hvertKald([this] {
        RegnskabsEgenskaber ny = s.regnskab->Egenskaber;
        ny.Firmanavn = QStringLiteral("Ny Forening");
        ny.SidsteFaktura = QStringLiteral("250");
        const int i = ny.Moms.findKode(QStringLiteral("Moms"));
        MomsKodeRedigering red = ny.Moms.tilRedigering(i);
        red.salgskode = QStringLiteral("U26");
        ny.Moms.gemRedigering(red, i);
        ScriptetSvarer svar;
        svar.svar(IDYES);
        Momskodeskift skift;
        SpoergAendredeMomskoder(ny.Moms, svar, skift);
        EXPECT_EQ(skift.size(), 1u);
        ny.Moms.bekraeftet();
        GemEgenskabsskridt(ny, *s.kontoplan, skift, {}, svar);
    });
    EXPECT_GT(u.somFoer, 5);
    EXPECT_GT(u.somEfter, 5);
}

TEST_F(SkridtdraebTest, ABudgetSaveKilledAtEveryCallKeepsTheChartsTotalsWithItsBudget) {
    // A budget saved once, so the step below changes both the budget file and the chart.
    TBudget budget;
    budget.Indlaes(*s.kontoplan, s.mappe);
    ASSERT_GT(budget.AntalKonti(), 3);
    budget.Celler().setCell(BudgetKolJanuar, 1, QStringLiteral("1.200"));
    budget.CelleRettet(BudgetKolJanuar, 1);
    budget.Gem(s.mappe);
    s.aabn();
    const Udfald u = hvertKald([this] {
        TBudget b;
        b.Indlaes(*s.kontoplan, s.mappe);
        b.Celler().setCell(BudgetKolTotal, 1, QStringLiteral("24.000"));
        b.CelleRettet(BudgetKolTotal, 1);
        b.Celler().setCell(BudgetKolDecember, 3, QStringLiteral("700"));
        b.CelleRettet(BudgetKolDecember, 3);
        b.Gem(s.mappe);
    });
    EXPECT_GT(u.somFoer, 2);
    EXPECT_GT(u.somEfter, 2);
}

TEST_F(SkridtdraebTest, ABudgetDeletionKilledAtEveryCallNeverLeavesTheChartWithoutItsBudgetFile) {
    // A budget saved, so the chart carries its totals and "budget2.dat" its months.
    TBudget budget;
    budget.Indlaes(*s.kontoplan, s.mappe);
    ASSERT_GT(budget.AntalKonti(), 3);
    budget.Celler().setCell(BudgetKolTotal, 1, QStringLiteral("24.000"));
    budget.CelleRettet(BudgetKolTotal, 1);
    budget.Gem(s.mappe);
    ASSERT_TRUE(QFileInfo::exists(s.mappe + kBudgetFil));
    s.aabn();
    const Udfald u = hvertKald([this] { SletBudget(s.mappe); });
    EXPECT_FALSE(QFileInfo::exists(s.mappe + kBudgetFil));
    EXPECT_GT(u.somFoer, 2);
    EXPECT_GT(u.somEfter, 2);
}

// A journal saved, and a journal saved under a new name ("Gem som") in a voucher series of its own:
// the journal's file goes in with status.dat's last number of its series and, for "Gem som", the
// journal's series key, so no opening finds the journal with its series lost (counted in series 1)
// or its last number behind its lines (the next line given a number the journal already holds).
// So does a journal whose name is as long as its file's name may be, saved again or saved as: its
// step's copy has a short name of its own (a copy named after it would not fit, and such a journal
// was saved in two writes a kill could part).
TEST_F(SkridtdraebTest, AJournalSaveKilledAtEveryCallKeepsItsSeriesAndLastNumberWithIt) {
    const qsizetype navnMax = ::pathconf(QFile::encodeName(s.mappe).constData(), _PC_NAME_MAX);
    ASSERT_GT(navnMax, 100);
    // The longest name "Gem som" takes, and one an earlier version took, 13 bytes shorter.
    const QString laengst(navnMax - 4, u'k'), tidligere(navnMax - 17, u'g');
    struct Trin {
        QString hvad;
        QString fra; // the journal saved, or given a new name; empty: "Standard"
        QString som; // the new name of "Gem som"; empty: "Gem"
    };
    const Trin trinene[] = {
        {"Gem", {}, {}},
        {"Gem som", {}, "Kasse 2.1"},
        {"Gem af et langt navn", tidligere, {}},
        {"Gem som under det længste navn", tidligere, laengst},
    };
    for (const Trin& t : trinene) {
        SCOPED_TRACE(t.hvad.toStdString());
        s.kladde->AktuelKladdefil = t.fra.isEmpty() ? QStringLiteral("kladde.dat") : t.fra + ".kla";
        s.gemKladde({{"15-03-2025", "1", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"}});
        const Udfald u = hvertKald([&] {
            s.kladde->AktuelKladdefil = t.fra.isEmpty() ? QStringLiteral("kladde.dat") : t.fra + ".kla";
            s.skrivKladde({{"15-03-2025", "1", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"},
                           {"16-03-2025", "7", "Salg", "Bank, driftskonto", "300,00", "11100", "U25"}});
            s.kladde->SidsteBilagsnr = 7;
            if (t.som.isEmpty()) {
                EXPECT_TRUE(s.kladde->GemKladde(s.svarer));
                return;
            }
            s.kladde->Opslag.VaelgBilagsnummerserie = [](bool, qint64& start) {
                start = 2999;
                return 3;
            };
            ScriptetSvarer svar;
            svar.svarIndBoks(t.som);
            EXPECT_TRUE(s.kladde->GemKladdeSom(svar)) << svar.beskeder().join(u'|').toStdString();
        });
        EXPECT_GT(u.somFoer, 1);
        EXPECT_GT(u.somEfter, 1);
        if (!t.som.isEmpty()) {
            EXPECT_EQ(LaesKladdeserieIMappe(s.mappe, t.som), "3");
            EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe, QStringLiteral("BS3_SidsteNr")), "2999");
            EXPECT_TRUE(QFileInfo::exists(s.mappe + t.som + ".kla"));
        } else {
            EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe, QStringLiteral("BS1_SidsteNr")), "7");
        }
    }
}

// A chart imported into a set whose properties name accounts the new chart lacks (a reconciliation
// account, a VAT code's account): the chart, the properties they leave, "moms.dat" and the status's
// note of the codes it takes out go in together, so no opening finds the new chart with the old
// properties or the old chart with the new.
TEST_F(SkridtdraebTest, AChartImportKilledAtEveryCallKeepsChartPropertiesAndVatCodesTogether) {
    RegnskabsEgenskaber& e = s.regnskab->Egenskaber;
    ASSERT_FALSE(e.Moms.linjer.empty());
    QString momskonto;
    for (const MomsLinje& l : e.Moms.linjer)
        if (!l.konto.isEmpty()) momskonto = l.konto;
    ASSERT_FALSE(momskonto.isEmpty());
    // Every account of the chart but the VAT account and the first bank account, which goes from the
    // reconciliation accounts.
    std::vector<TKontoImportRaekke> raekker;
    QString bank;
    for (const QString& l : LaesKontoplanLinjer(s.mappe + QStringLiteral("kontoplan.dat"))) {
        const QStringList f = KontoplanFelter(l);
        if (f.size() < 3 || (f[kfType] != QLatin1String("Drift") && f[kfType] != QLatin1String("Status"))) continue;
        if (f[kfNr] == momskonto) continue;
        if (bank.isEmpty() && f[kfType] == QLatin1String("Status")) {
            bank = f[kfNr];
            continue;
        }
        raekker.push_back({f[kfNr], f[kfNavn], f[kfType], QString(), QString()});
    }
    ASSERT_GT(raekker.size(), 5u);
    e.AfstemKonti.push_back({QStringLiteral("Bank"), bank});
    e.GemEgenskaber();
    s.aabn();
    const Udfald u = hvertKald([this, &raekker, &bank] {
        RegnskabsEgenskaber ny = s.regnskab->Egenskaber;
        EXPECT_EQ(SkrivImporteretKontoplan(s.mappe, raekker, &ny), QString());
        EXPECT_TRUE(std::none_of(ny.AfstemKonti.begin(), ny.AfstemKonti.end(),
                                 [&](const KontoPost& k) { return k.nummer == bank; }));
    });
    EXPECT_GT(u.somFoer, 2);
    EXPECT_GT(u.somEfter, 2);
}

// A stock regulation and a price adjustment, each followed by the write of the items the window
// makes when it next saves them: the log block and the changed items are never one without the
// other.
TEST_F(SkridtdraebTest, AStockOrPriceAdjustmentKilledAtEveryCallKeepsItsLogWithTheItems) {
    const QString eur = SkrivKommatekst({SkrivKommatekst({"EUR", "2,00", "", "", "", ""})});
    GemVarer(s.mappe, {test::Varepost({{0, "A1"}, {1, "Skrue"}, {3, "20,00"}, {6, "10,00"}, {14, eur}, {15, "5"}}),
                       test::Varepost({{0, "B2"}, {1, "Bolt"}, {3, "30,00"}, {6, "12,00"}, {15, "-2"}})});
    SkrivTekstfil(s.mappe + QStringLiteral("lagerreg.dat"), {QStringLiteral("***"), QStringLiteral("45000")});
    for (const int tilstand : {0, 1}) {
        SCOPED_TRACE(tilstand == 0 ? "stock regulation" : "price adjustment");
        const Udfald u = hvertKald([&] {
            VareLister varer;
            varer.VareListe = LaesTekstfil(s.mappe + QStringLiteral("varer.dat"));
            TLagerGitter g = tilstand == 0 ? OpretLagergitter(varer.VareListe)
                                           : OpretPrisgitter(varer.VareListe, QStringLiteral("DKK"));
            if (tilstand == 0) {
                g.Raekker[0][LkAendring] = QStringLiteral("-8");
                GenberegnRaekke(g, 0, LkAendring, false);
            } else {
                ScriptetSvarer ja;
                ja.svar(IDYES);
                ASSERT_TRUE(JusterPriser(g, QStringLiteral("10"), true, true, 1, QStringLiteral("0,00"), ja));
                g.Raekker[1][PkKoebNy] = QStringLiteral("13,00");
            }
            GemJustering(g, s.mappe, varer, 46000.5);
            GemVarer(s.mappe, varer.VareListe);
        });
        EXPECT_GT(u.somFoer, 2);
        EXPECT_GT(u.somEfter, 2);
    }
}

// A stock regulation carried into the linked next year, killed at every call that changes either
// set: each set opens with no question and is as before or as after, the next year with the whole
// regulation and its log or with none of it; and this year's opening finishes a carry its step
// noted, so the two years agree, both before or both after, and the carry is made once.
TEST_F(SkridtdraebTest, AStockRegulationCarriedToTheNextYearKilledAtEveryCallLeavesEachYearWhole) {
    const QString navn = QStringLiteral("Næste år");
    TOpretRegnskab v = test::StandardSaet(navn, s.env.dataFolder(), test::AabentSaet::Slut + 1,
                                          test::AabentSaet::Slut + 365, QStringLiteral("DKK"));
    QString naeste, stempel;
    ASSERT_TRUE(OpretRegnskab(v, naeste, stempel, s.svarer));
    const QStringList varer{test::Varepost({{0, "A1"}, {1, "Skrue"}, {15, "5"}}),
                            test::Varepost({{0, "B2"}, {1, "Bolt"}, {15, "-2"}}),
                            test::Varepost({{0, "C3"}, {1, "Søm"}, {15, "40"}})};
    GemVarer(s.mappe, varer);
    GemVarer(naeste, varer);
    SkrivTekstfil(naeste + QStringLiteral("lagerreg.dat"), {QStringLiteral("***"), QStringLiteral("45000")});
    aabnUdenSpoergsmaal(naeste, navn);
    aabnUdenSpoergsmaal();
    // This year names the next year as its linked one, as a year end leaves it.
    SkrivStatusVaerdiIMappe(s.mappe, QStringLiteral("NyOpretDato"), stempel);
    aabnUdenSpoergsmaal();
    RegnskabsTilstand tilstand;
    tilstand.NytAarTilknyttet = true;
    tilstand.NytAarMappe = naeste;
    const Skridtfiler start = raa(), startNaeste = raa(naeste);
    const Skridtfiler foer = filer(), foerNaeste = filer(naeste);
    const auto trin = [&] {
        VareLister l;
        l.VareListe = LaesTekstfil(s.mappe + QStringLiteral("varer.dat"));
        TLagerGitter g = OpretLagergitter(l.VareListe);
        for (int r = 0; r < 3; ++r) {
            g.Raekker[r][LkAendring] = QString::number(3 * r - 4);
            GenberegnRaekke(g, r, LkAendring, false);
        }
        // As the window does with "Ja": this year's step notes the carry, which then is made.
        GemJustering(g, s.mappe, l, 46000.5, true);
        ScriptetSvarer svar;
        const bool ok = FuldfoerLagerTilNytAar(tilstand, s.mappe, svar);
        return QByteArray(ok && svar.beskeder().isEmpty() ? "1" : "0");
    };
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(s.env.dataFolder(), -1, trin);
    ASSERT_TRUE(hel.afsluttet);
    ASSERT_EQ(hel.svar, "1");
    aabnUdenSpoergsmaal(naeste, navn);
    aabnUdenSpoergsmaal();
    const Skridtfiler efter = filer(), efterNaeste = filer(naeste);
    ASSERT_NE(foerNaeste.at(QStringLiteral("varer.dat")), efterNaeste.at(QStringLiteral("varer.dat")));
    ASSERT_NE(foerNaeste.at(QStringLiteral("lagerreg.dat")), efterNaeste.at(QStringLiteral("lagerreg.dat")));
    int naesteFoer = 0, naesteEfter = 0;
    for (int ved = 0; ved < hel.kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
        gendan(start);
        gendan(startNaeste, naeste);
        if (HasFatalFailure()) break;
        EXPECT_TRUE(test::KoerOgDraebVedKald(s.env.dataFolder(), ved, trin).draebt);
        aabnUdenSpoergsmaal(naeste, navn);
        aabnUdenSpoergsmaal();
        const Skridtfiler nu = filer(), nuNaeste = filer(naeste);
        EXPECT_TRUE(nu == foer || nu == efter) << "this year differs from after in: "
                                               << test::Filforskelle(efter, nu).join(u' ').toStdString();
        EXPECT_TRUE(nuNaeste == foerNaeste || nuNaeste == efterNaeste)
            << "next year differs from before in: " << test::Filforskelle(foerNaeste, nuNaeste).join(u' ').toStdString()
            << "; from after in: " << test::Filforskelle(efterNaeste, nuNaeste).join(u' ').toStdString();
        // The two years agree: a kill never leaves this year regulated and the next year not.
        EXPECT_TRUE((nu == foer && nuNaeste == foerNaeste) || (nu == efter && nuNaeste == efterNaeste))
            << "this year " << (nu == foer ? "before" : nu == efter ? "after" : "neither") << ", next year "
            << (nuNaeste == foerNaeste ? "before" : nuNaeste == efterNaeste ? "after" : "neither");
        naesteFoer += nuNaeste == foerNaeste;
        naesteEfter += nuNaeste == efterNaeste;
    }
    EXPECT_GT(naesteFoer, 2);
    EXPECT_GT(naesteEfter, 2);
}

// An item import whose lines bring a group the set lacks: the items and the group are written as
// one step, so an item never names a group the items tree does not list.
TEST_F(SkridtdraebTest, AnItemImportKilledAtEveryCallKeepsItsNewGroupsWithTheItems) {
    GemVarer(s.mappe, {test::Varepost({{0, "A1"}, {1, "Skrue"}, {8, "Skruer"}})});
    GemVaregrupper(s.mappe, {QStringLiteral("Skruer")});
    TImportKilde kilde;
    kilde.Fil = QStringLiteral("varer.csv");
    kilde.Linjer = {{QStringLiteral("B2"), QStringLiteral("Møtrik"), QStringLiteral("Beslag")},
                    {QStringLiteral("C3"), QStringLiteral("Skive"), QStringLiteral("Skruer")},
                    {QStringLiteral("D4"), QStringLiteral("Hængsel"), QStringLiteral("Døre")}};
    kilde.Linjenumre = {1, 2, 3};
    TVareImportValg valg;
    valg.Kolonner[0] = QStringLiteral("1"); // number
    valg.Kolonner[1] = QStringLiteral("2"); // name
    valg.Kolonner[3] = QStringLiteral("3"); // group
    valg.KontoFindes = [](const QString&) { return false; };
    const Udfald u = hvertKald([&] {
        QStringList liste = LaesTekstfil(s.mappe + QStringLiteral("varer.dat"));
        const QStringList grupper = LaesVaregrupper(s.mappe);
        const TVareImportResultat res = ImporterVarer(kilde, valg, liste);
        EXPECT_EQ(res.Nye, 3);
        const QStringList nye = NyeVaregrupperEfterImport(res.Grupper, grupper);
        EXPECT_EQ(nye, (QStringList{QStringLiteral("Beslag"), QStringLiteral("Døre")}));
        GemVarerOgVaregrupper(s.mappe, liste, grupper + nye);
    });
    EXPECT_GT(u.somFoer, 2);
    EXPECT_GT(u.somEfter, 2);
    EXPECT_EQ(LaesVaregrupper(s.mappe),
              (QStringList{QStringLiteral("Skruer"), QStringLiteral("Beslag"), QStringLiteral("Døre")}));
}

// A new account copied to the linked next year, killed at every call that changes either set: each
// set opens with no question and is as before or as after, and this year never has the account
// while the next year lacks it (the next year's update does not carry accounts over). Opening this
// year alone, before the next year is opened, already leaves no file of a cut write in either year.
TEST_F(SkridtdraebTest, ANewAccountCopiedToTheNextYearKilledAtEveryCallIsNeverInThisYearAlone) {
    const QString navn = QStringLiteral("Næste år");
    TOpretRegnskab v = test::StandardSaet(navn, s.env.dataFolder(), test::AabentSaet::Slut + 1,
                                          test::AabentSaet::Slut + 365, QStringLiteral("DKK"));
    QString naeste, stempel;
    ASSERT_TRUE(OpretRegnskab(v, naeste, stempel, s.svarer));
    ASSERT_NE(QDir(naeste).canonicalPath(), QDir(s.mappe).canonicalPath());
    // This year names the other set as its linked next year, as a year end leaves it.
    SkrivStatusVaerdiIMappe(s.mappe, QStringLiteral("NyOpretDato"), LaesRegnskabVaerdiIMappe(naeste, QStringLiteral("Oprettet")));
    // (The company name filled in, so the opening has nothing to remark.)
    s.regnskab->Egenskaber.Firmanavn = QStringLiteral("Bogføring");
    s.regnskab->Egenskaber.GemEgenskaber();
    aabnUdenSpoergsmaal(naeste, navn);
    aabnDetteAarHelt();
    const Skridtfiler start = raa(), startNaeste = raa(naeste);
    const Skridtfiler foer = filer(), foerNaeste = filer(naeste);
    const auto trin = [&] {
        KontoIndtastning k;
        k.Nr = QStringLiteral("1005");
        k.Navn = QStringLiteral("Fragt");
        TRegnskab& r = *s.regnskab;
        ScriptetSvarer svar;
        GemKonto(k, KontoplanFilLinjer::laes(s.mappe), r.Kontoplanen, r.Egenskaber, s.mappe,
                 test::AabentSaet::Slut, naeste, svar);
        return QByteArray(svar.beskeder().isEmpty() ? "1" : "0");
    };
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(s.env.dataFolder(), -1, trin);
    ASSERT_TRUE(hel.afsluttet);
    ASSERT_EQ(hel.svar, "1");
    aabnUdenSpoergsmaal(naeste, navn);
    aabnDetteAarHelt();
    const Skridtfiler efter = filer(), efterNaeste = filer(naeste);
    ASSERT_NE(foer, efter);
    ASSERT_NE(foerNaeste, efterNaeste);
    // The names of a set's files that are neither before nor after the step.
    const auto rester = [](const Skridtfiler& nu, const Skridtfiler& foer, const Skridtfiler& efter) {
        QStringList navne;
        for (const auto& [navn, bytes] : nu)
            if (!foer.count(navn) && !efter.count(navn)) navne << navn;
        return navne.join(u' ').toStdString();
    };
    int kunNaeste = 0, begge = 0;
    for (int ved = 0; ved < hel.kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
        gendan(start);
        gendan(startNaeste, naeste);
        if (HasFatalFailure()) break;
        EXPECT_TRUE(test::KoerOgDraebVedKald(s.env.dataFolder(), ved, trin).draebt);
        // The next start opens this year, not the next one.
        aabnDetteAarHelt();
        EXPECT_EQ(rester(raa(), foer, efter), "") << "left in this year";
        EXPECT_EQ(rester(raa(naeste), foerNaeste, efterNaeste), "") << "left in the next year";
        aabnUdenSpoergsmaal(naeste, navn);
        const Skridtfiler nu = filer(), nuNaeste = filer(naeste);
        EXPECT_TRUE(nu == foer || nu == efter) << "this year differs from after in: "
                                               << test::Filforskelle(efter, nu).join(u' ').toStdString();
        EXPECT_TRUE(nuNaeste == foerNaeste || nuNaeste == efterNaeste)
            << "next year differs from after in: " << test::Filforskelle(efterNaeste, nuNaeste).join(u' ').toStdString();
        const QString kontoplan = QStringLiteral("kontoplan.dat");
        EXPECT_FALSE(nu.at(kontoplan) == efter.at(kontoplan) && nuNaeste.at(kontoplan) == foerNaeste.at(kontoplan))
            << "the account is in this year alone";
        kunNaeste += nu == foer && nuNaeste == efterNaeste;
        begge += nu == efter && nuNaeste == efterNaeste;
    }
    EXPECT_GT(kunNaeste, 0);
    EXPECT_GT(begge, 0);
}

} // namespace
} // namespace kvist

namespace kvist {
namespace {

// The repair of an imbalance (the chart's new account, its postings, the count with its note, the
// balances and the control file), killed right before each of its calls: the next opening takes a
// repair cut short back, so it finds the set as before (the imbalance still there, offered for
// repair again, nothing else asked) or as after (balanced, asking nothing), never a posting file
// its control file does not cover.
TEST_F(SkridtdraebTest, AnImbalanceRepairKilledAtEveryCallIsUndoneOrWhole) {
    // One posting on one side only, counted and registered, the chart's balances after it.
    {
        test::PostFelter p;
        p.dato = test::AabentSaet::Start + 40;
        p.tekst = "Skaev";
        p.konto = 11100;
        p.beloeb = -12500;
        p.nr = 1;
        QFile f(PosteringsfilNavn(11100, s.mappe));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::postBytes(p));
    }
    SkrivStatusVaerdiIMappe(s.mappe, QStringLiteral("AntalPoster"), QStringLiteral("1"));
    SkrivKontrolfil(s.mappe, QString());
    OpdaterKontoplanSaldi(s.mappe, test::AabentSaet::Slut);
    NoterSkrevneFiler(s.mappe, {QStringLiteral("kontoplan.dat")});
    // The note of the repair carries the moment; the control file's password and version records
    // are scrambled anew at each writing, so it is compared by its accounts and sizes.
    setNowForTests(test::AabentSaet::Start + 50.5);
    struct Vagt {
        UbalanceDialogFn forrige;
        ~Vagt() {
            setNowForTests(std::nullopt);
            SaetUbalanceDialog(std::move(forrige));
        }
    } vagt;
    const auto filerNu = [this] {
        Skridtfiler f = filer();
        QByteArray konti;
        for (const TKontrolRec& r : KontrolRecordsFraBytes(f[QStringLiteral("konti.dat")]))
            if (r.Konto >= 0) konti += QByteArray::number(r.Konto) + ':' + QByteArray::number(r.Filstoerrelse) + ' ';
        f[QStringLiteral("konti.dat")] = konti;
        return f;
    };
    int ubalancer = 0;
    vagt.forrige = SaetUbalanceDialog([&ubalancer](const QString&, const QString&, const QString&) {
        ++ubalancer;
        return true; // "Afbryd"
    });
    // The opening: true when it lets the set open; the imbalance dialogs it showed in ubalancer.
    const auto aabning = [&]() {
        ubalancer = 0;
        s.svarer.nulstil();
        int version = 0;
        const bool aaben = ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer);
        EXPECT_TRUE(s.svarer.spurgt().empty()) << s.svarer.beskeder().join(u'|').toStdString();
        return aaben;
    };
    const auto ret = [this] {
        QString rapport;
        FindOgRetUbalance(s.mappe, QString(), rapport);
        return QByteArray("1");
    };
    const Skridtfiler start = raa();
    EXPECT_FALSE(aabning());
    EXPECT_EQ(ubalancer, 1);
    const Skridtfiler foer = filerNu();
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(s.mappe, -1, ret);
    EXPECT_TRUE(hel.afsluttet);
    EXPECT_TRUE(aabning());
    EXPECT_EQ(ubalancer, 0);
    const Skridtfiler efter = filerNu();
    EXPECT_NE(foer, efter);
    Udfald u;
    for (int ved = 0; ved < hel.kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
        gendan(start);
        if (HasFatalFailure()) break;
        EXPECT_TRUE(test::KoerOgDraebVedKald(s.mappe, ved, ret).draebt);
        const bool aaben = aabning();
        const Skridtfiler nu = filerNu();
        if (nu == efter) {
            EXPECT_TRUE(aaben);
            EXPECT_EQ(ubalancer, 0);
            ++u.somEfter;
        } else {
            EXPECT_TRUE(nu == foer) << "differs from before in: " << test::Filforskelle(foer, nu).join(u' ').toStdString()
                                    << "; from after in: " << test::Filforskelle(efter, nu).join(u' ').toStdString();
            // The imbalance is offered for repair again, and nothing else is said.
            EXPECT_FALSE(aaben);
            EXPECT_EQ(ubalancer, 1);
            ++u.somFoer;
        }
    }
    EXPECT_GT(u.somFoer, 5);
    EXPECT_GT(u.somEfter, 0);
}

} // namespace
} // namespace kvist
