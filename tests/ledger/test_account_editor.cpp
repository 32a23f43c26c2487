// The account editor and the chart page's commands: checks of OK, writing the chart and a linked
// next year, references that follow a renumbered account, blank lines, page breaks and sorting.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "common/fixture.h"
#include "foundation/message_box.h"
#include "ledger/account_editor.h"
#include "ledger/chart.h"
#include "ledger/chart_commands.h"
#include "ledger/chart_fields.h"
#include "ledger/control_file_write.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/forms/frm_konto.h"
#include "ledger/integrity.h"
#include "ledger/journal.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

const QStringList kKontoplan = {
    R"(1000,Salg,Drift,S25,,A,,"0,00",,1)",
    R"(1010,Varekob,Drift,K25,,,,"0,00",,0)",
    R"(1999,Resultat,Sum,,1000,,,"0,00",,1,1)",
    R"(5000,Bank,Status,,,,,"0,00",,0)",
};

QStringList numre(const QString& mappe) {
    QStringList ud;
    for (const QString& l : LaesKontoplanLinjer(KontoplanFil(mappe)))
        ud << KontoplanFelter(l).value(0);
    return ud;
}

QStringList captions(const Kontoplan& k) {
    QStringList ud;
    for (const TKontoplanRaekke& r : k.raekker())
        ud << r.caption;
    return ud;
}

// A set folder with a small chart, a VAT code (S25 on 1000's side, K25 booked to 1010), a
// reconciliation account 5000 and an empty control file, so the integrity check passes.
struct Saet {
    explicit Saet(const QString& mappe, const QStringList& kontoplan = kKontoplan) : mappe(mappe) {
        QDir().mkpath(mappe);
        SkrivKontoplanLinjer(KontoplanFil(mappe), kontoplan);
        NavnVaerdiListe({"AntalPoster=0"}).gem(mappe + "status.dat");
        SkrivKontrolfil(mappe, QString());
        kontoplan_.indlaes(KontoplanFil(mappe));
        e.Sti = mappe;
        e.Navn = "Test";
        e.Moms.indlaesLinjer({"S25,25,45292,7000,Moms,S,0", "K25,25,45292,1010,Moms,K,0"},
                             [](qint64) { return QString(); });
        e.AfstemKonti = {{"Bank", "5000"}};
    }
    QString mappe;
    Kontoplan kontoplan_;
    RegnskabsEgenskaber e;
};

KontoIndtastning ny(const QString& nr, const QString& navn, int type = 0) {
    KontoIndtastning k;
    k.Nr = nr;
    k.Navn = navn;
    k.Type = type;
    return k;
}

// An edit of the row as the editor fills it.
KontoIndtastning rediger(const Kontoplan& kp, int raekke, bool laast) {
    const TKontoplanRaekke& r = kp.raekke(raekke);
    KontoIndtastning k;
    k.Ny = false;
    k.Nr = k.GammeltNr = r.caption;
    k.NrLaast = laast;
    k.Navn = k.NavnVedStart = r.sub[kkNavn];
    k.Type = KontotypeIndeks(r.sub[kkType]);
    k.RaekkeType = r.sub[kkType];
    k.Moms = k.MomsVedStart = r.sub[kkMoms];
    k.Genvej = r.sub[kkGenvej];
    k.Saldo = r.sub[kkSaldo];
    return k;
}

class AccountEditorTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    Saet s{env.dataFolder() + "1/"};
    ScriptetSvarer svarer;
};

struct Tjek {
    const char* navn;
    std::function<KontoIndtastning(const Kontoplan&)> k;
    std::vector<int> svar;
    bool ok;
    QString besked; // the first box shown, empty when none
    QString titel;
};

} // namespace

// Each check of OK in its turn: the first that fails names the fault and keeps the dialog open.
TEST_F(AccountEditorTest, ChecksOfOk) {
    const QString kan = "Konto kan ikke oprettes";
    const Tjek tilfaelde[] = {
        {"new between two", [](auto&) { return ny("1005", "Fragt"); }, {}, true, {}, {}},
        {"leading zero in use", [](auto&) { return ny("01010", "Fragt"); }, {}, false,
         "Det angivne kontonr. 01010 er i brug.", kan},
        {"no number", [](auto&) { return ny("", "Fragt"); }, {}, false, "Feltet \"Kontonr.\" skal udfyldes", kan},
        {"zero", [](auto&) { return ny("0", "Fragt"); }, {}, false,
         "Kontonummeret skal være et helt tal mellem 1 og 99999", kan},
        {"no name", [](auto&) { return ny("1005", ""); }, {}, false, "Feltet \"Kontonavn\" skal udfyldes", kan},
        {"Tekst without name", [](auto&) { return ny("1005", "", 3); }, {}, true, {}, {}},
        {"name in use, No", [](auto&) { return ny("1005", "SALG"); }, {IDNO}, false,
         "Kontonavnet \"SALG\" er allerede i brug. Ønsker du at fortsætte?", "Kontonavn"},
        {"name in use, Yes", [](auto&) { return ny("1005", "SALG"); }, {IDYES}, true,
         "Kontonavnet \"SALG\" er allerede i brug. Ønsker du at fortsætte?", "Kontonavn"},
        {"sum from itself",
         [](auto&) {
             KontoIndtastning k = ny("2000", "I alt", 2);
             k.SumFra = "2000";
             return k;
         },
         {}, false, "\"Fra konto\" skal være mindre end Sum-kontoen", kan},
        {"sum without range", [](auto&) { return ny("2000", "I alt", 2); }, {}, false,
         "Feltet \"Sum fra konto\" skal udfyldes", kan},
        {"shortcut taken",
         [](auto&) {
             KontoIndtastning k = ny("1005", "Fragt");
             k.Genvej = "A";
             return k;
         },
         {}, false, "Genvejen \"A\" benyttes i forvejen af kontoen 1000", kan},
        {"own shortcut kept", [](const Kontoplan& kp) { return rediger(kp, 0, false); }, {}, true, {}, {}},
        {"posted Drift to Sum",
         [](const Kontoplan& kp) {
             KontoIndtastning k = rediger(kp, 0, true);
             k.Type = 2;
             return k;
         },
         {}, false, "Der er allerede posteret på denne konto. Du kan ikke ændre den til en Sum-konto.", kan},
        {"posted Drift to Tekst",
         [](const Kontoplan& kp) {
             KontoIndtastning k = rediger(kp, 0, true);
             k.Type = 3;
             return k;
         },
         {}, false, "Der er allerede posteret på denne konto. Du kan ikke ændre den til en Tekst-konto.", kan},
        {"posted Drift to Status, No",
         [](const Kontoplan& kp) {
             KontoIndtastning k = rediger(kp, 0, true);
             k.Type = 1;
             return k;
         },
         {IDNO}, false,
         "Du er ved at ændre kontotype på en konto, der allerede er posteret på.\rØnsker du at fortsætte?",
         "Ændring af kontotype"},
        {"posted VAT code changed, Yes",
         [](const Kontoplan& kp) {
             KontoIndtastning k = rediger(kp, 0, true);
             k.Moms = "";
             return k;
         },
         {IDYES}, true,
         "Du er ved at ændre momskode på en konto, der allerede er posteret på.\rØnsker du at fortsætte?",
         "Ændring af momskode"},
        {"reconciliation account renumbered, No",
         [](const Kontoplan& kp) {
             KontoIndtastning k = rediger(kp, 3, false);
             k.Nr = "5010";
             return k;
         },
         {IDNO}, false,
         "Kontoen \"5000\" anvendes som afstemningskonto. Du er ved at ændre kontonummeret. Kvistborg vil "
         "opdatere kontonummeret i regnskabets egenskaber. Ønsker du at fortsætte?",
         "Kontonavn"},
    };
    for (const Tjek& t : tilfaelde) {
        ScriptetSvarer sv;
        for (int a : t.svar)
            sv.svar(a);
        const KontoIndtastning k = t.k(s.kontoplan_);
        EXPECT_EQ(TjekKonto(k, KontoplanFilLinjer::laes(s.mappe), s.kontoplan_, s.e, sv), t.ok) << t.navn;
        if (t.besked.isEmpty()) {
            EXPECT_TRUE(sv.spurgt().empty()) << t.navn;
        } else {
            ASSERT_FALSE(sv.spurgt().empty()) << t.navn;
            EXPECT_EQ(sv.spurgt().front().tekst, t.besked) << t.navn;
            EXPECT_EQ(sv.spurgt().front().titel, t.titel) << t.navn;
        }
    }
}

// A purchase code on an income account, a sales code on an expense account: asked, naming the side
// the code is for; codes that fit, other types and no code pass.
TEST_F(AccountEditorTest, VatCodeAgainstUsage) {
    struct {
        QString moms;
        int type, anvendelse;
        QString spoerger; // the word asked about, empty when nothing is asked
    } tilfaelde[] = {
        {"K25", 0, 1, "udgifter"}, {"S25", 0, 0, "indtægter"}, {"K25", 0, 0, {}},
        {"S25", 0, 1, {}},         {"K25", 1, 1, {}},          {"", 0, 1, {}},
    };
    for (const auto& t : tilfaelde) {
        ScriptetSvarer sv;
        KontoIndtastning k = ny("1005", "Fragt", t.type);
        k.Moms = t.moms;
        k.Anvendelse = t.anvendelse;
        EXPECT_EQ(TjekMomsAnvendelse(k, s.e, sv), t.spoerger.isEmpty());
        if (t.spoerger.isEmpty()) {
            EXPECT_TRUE(sv.spurgt().empty());
        } else {
            ASSERT_EQ(sv.spurgt().size(), 1u);
            EXPECT_EQ(sv.spurgt()[0].tekst,
                      QString("Kontoens anvendelse er sat til %1, mens den valgte momskode anvendes til %2.\r"
                              "Ønsker du at fortsætte?")
                          .arg(AnvendelsesOrd(0)[t.anvendelse], t.spoerger));
        }
    }
}

// A new account lands in its place in the file and the rows; with a linked next year it is copied
// there too, and both sets pass the integrity check.
TEST_F(AccountEditorTest, NewAccountIsWrittenSortedAndCopiedToTheNextYear) {
    Saet naeste(env.dataFolder() + "2/");
    RegnskabsTilstand t;
    t.NytAarTilknyttet = true;
    t.NytAarMappe = naeste.mappe;
    KontoIndtastning k = ny("01005", "Fragt");
    k.Afdeling = "Lager";
    QString kopi;
    ASSERT_TRUE(TjekNytAar(k, t, svarer, kopi));
    EXPECT_EQ(kopi, naeste.mappe);
    GemKonto(k, KontoplanFilLinjer::laes(s.mappe), s.kontoplan_, s.e, s.mappe, 45657, kopi, svarer);
    const QStringList forventet{"1000", "1005", "1010", "1999", "5000"};
    EXPECT_EQ(numre(s.mappe), forventet);
    EXPECT_EQ(numre(naeste.mappe), forventet);
    EXPECT_EQ(captions(s.kontoplan_), forventet);
    EXPECT_EQ(LaesKontoplanLinjer(KontoplanFil(s.mappe))[1], R"(1005,Fragt,Drift,,,,Lager,"0,00",,0,1)");
    EXPECT_TRUE(s.e.AfdelingsListe.contains("Lager"));
    EXPECT_TRUE(svarer.spurgt().empty());
    for (const QString& m : {s.mappe, naeste.mappe})
        EXPECT_EQ(TjekRegnskabsfiler(m, nullptr).kode, rfOK) << m.toStdString();

    // Already in the next year: asked, and Yes goes on without a copy.
    svarer.svar(IDYES);
    ASSERT_TRUE(TjekNytAar(ny("1005", "Porto"), t, svarer, kopi));
    EXPECT_TRUE(kopi.isEmpty());
    EXPECT_EQ(svarer.spurgt().back().tekst,
              "Konto 1005 findes allerede i det nye regnskab med kontonavnet \"Fragt\". Ønsker du at oprette en "
              "konto \"1005 Porto\" i dette regnskab?");
    // A next year that is gone: asked; No stops.
    t.NytAarMappe = env.dataFolder() + "9/";
    EXPECT_FALSE(TjekNytAar(ny("1006", "Porto"), t, svarer, kopi));
    EXPECT_TRUE(svarer.spurgt().back().tekst.endsWith(
        "\r\n\r\nKvistborg kunne ikke oprette kontoen (1006) i det nye regnskab. Ønsker du at fortsætte?"));
}

// A next year whose chart cannot be written: told, and the open set's chart is written all the same.
TEST_F(AccountEditorTest, FailedCopyIsToldAndTheOpenSetKeepsTheAccount) {
    const QString naeste = env.dataFolder() + "2/";
    ASSERT_TRUE(QDir().mkpath(KontoplanFil(naeste))); // a folder where the file should be
    GemKonto(ny("1005", "Fragt"), KontoplanFilLinjer::laes(s.mappe), s.kontoplan_, s.e, s.mappe, 45657, naeste,
             svarer);
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(svarer.beskeder()[0], "Kvistborg kunne ikke oprette kontoen (1005) i det nye regnskab.");
    EXPECT_EQ(numre(s.mappe), QStringList({"1000", "1005", "1010", "1999", "5000"}));
}

// A renumbered account takes every reference the properties keep with it: the reconciliation
// account and the VAT account, in memory and in the files written.
TEST_F(AccountEditorTest, RenumberingCarriesReferences) {
    s.e.AfstemKonti.push_back({"Varekob", "1010"});
    // The other references of the properties follow as well.
    s.e.DebitorKonti.push_back({"Varekob", "1010"});
    s.e.KreditorKonti.push_back({"Andet", "1000"});
    s.e.KursDifSalg = "1010";
    s.e.KursDifKoeb = "1000";
    s.e.Momsafregningskonto = "1010";
    KontoIndtastning k = rediger(s.kontoplan_, 1, false);
    k.Nr = "1020";
    k.Navn = "Varekøb";
    svarer.svar(IDYES);
    ASSERT_TRUE(TjekKonto(k, KontoplanFilLinjer::laes(s.mappe), s.kontoplan_, s.e, svarer));
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains("anvendes som afstemningskonto"));
    EXPECT_TRUE(GemKonto(k, KontoplanFilLinjer::laes(s.mappe), s.kontoplan_, s.e, s.mappe, 45657, {}, svarer));
    EXPECT_EQ(s.e.AfstemKonti[1].nummer, "1020");
    EXPECT_EQ(s.e.AfstemKonti[1].navn, "Varekøb");
    EXPECT_EQ(s.e.Moms.linjer[1].konto, "1020");
    EXPECT_EQ(s.e.Moms.linjer[0].konto, "7000");
    EXPECT_EQ(s.e.DebitorKonti[0].nummer, "1020");
    EXPECT_EQ(s.e.DebitorKonti[0].navn, "Varekøb");
    EXPECT_EQ(s.e.KreditorKonti[0].nummer, "1000");
    EXPECT_EQ(s.e.KursDifSalg, "1020");
    EXPECT_EQ(s.e.KursDifKoeb, "1000");
    EXPECT_EQ(s.e.Momsafregningskonto, "1020");
    Momskoder gemt;
    gemt.indlaesFil(s.mappe, [](qint64) { return QString(); });
    ASSERT_EQ(gemt.linjer.size(), 2u);
    EXPECT_EQ(gemt.linjer[1].konto, "1020");
    EXPECT_EQ(numre(s.mappe), QStringList({"1000", "1020", "1999", "5000"}));
}

// A chart whose file spells a number with leading zeros ("01010", as an older import wrote it): the
// number is 1010 to the editor too, so a new account 1010 is refused as in use and an edit of the
// account replaces its line, where both wrote 1010 a second time beside it and the next opening
// called the chart damaged.
TEST_F(AccountEditorTest, ANumberWithLeadingZerosInTheFileIsTheNumber) {
    QStringList kontoplan = kKontoplan;
    kontoplan[1] = R"(01010,Varekob,Drift,K25,,,,"0,00",,0)";
    Saet nul(env.dataFolder() + "2/", kontoplan);
    EXPECT_FALSE(TjekKonto(ny("1010", "Fragt"), KontoplanFilLinjer::laes(nul.mappe), nul.kontoplan_, nul.e, svarer));
    EXPECT_EQ(svarer.beskeder(), QStringList{"Det angivne kontonr. 1010 er i brug."});
    KontoIndtastning k = rediger(nul.kontoplan_, 1, false);
    k.Navn = "Varekøb";
    ScriptetSvarer sv;
    ASSERT_TRUE(TjekKonto(k, KontoplanFilLinjer::laes(nul.mappe), nul.kontoplan_, nul.e, sv));
    GemKonto(k, KontoplanFilLinjer::laes(nul.mappe), nul.kontoplan_, nul.e, nul.mappe, 45657, {}, sv);
    EXPECT_EQ(numre(nul.mappe), QStringList({"1000", "1010", "1999", "5000"}));
}

// Before the editor: a closed set and a missing next year only tell; a linked next year may be
// cancelled, and a new account when the previous year is open is asked about.
TEST(OpretKontoAdvarslerTest, LinkedYears) {
    struct {
        std::function<void(RegnskabsTilstand&)> saet;
        bool opret;
        std::vector<int> svar;
        bool ok;
        size_t spurgt;
    } tilfaelde[] = {
        {[](auto&) {}, true, {}, true, 0},
        {[](auto& t) { t.RegnskabAfsluttet = t.NytAarTilknyttet = true; }, true, {}, true, 1},
        {[](auto& t) { t.NytAarMangler = t.NytAarTilknyttet = true; }, true, {}, true, 1},
        {[](auto& t) { t.NytAarTilknyttet = true; }, false, {IDCANCEL}, false, 1},
        {[](auto& t) { t.NytAarTilknyttet = true; }, false, {IDOK}, true, 1},
        {[](auto& t) { t.NytAarTilknyttet = t.ForrigeAarIkkeAfsluttet = true; }, true, {IDOK, IDNO}, false, 2},
        {[](auto& t) { t.NytAarTilknyttet = t.ForrigeAarIkkeAfsluttet = true; }, false, {IDOK}, true, 1},
    };
    for (const auto& c : tilfaelde) {
        RegnskabsTilstand t;
        c.saet(t);
        ScriptetSvarer sv;
        for (int a : c.svar)
            sv.svar(a);
        EXPECT_EQ(OpretKontoAdvarsler(t, c.opret, sv), c.ok);
        EXPECT_EQ(sv.spurgt().size(), c.spurgt);
    }
}

TEST(KontoplanlinjeTest, NumberOfAnInsertedLine) {
    EXPECT_EQ(MellemliggendeNummer("0", "1000"), "500,5");
    EXPECT_EQ(MellemliggendeNummer("1000", "1001"), "1000,5");
    EXPECT_EQ(MellemliggendeNummer("1000", "1010"), "1005,5");
    EXPECT_EQ(MellemliggendeNummer("1005,5", "1010"), "1007,75");
}

namespace {

// The chart page over a set, with the editor driven through FoerVisKonto.
class ChartPageTest : public ::testing::Test {
protected:
    ChartPageTest() {
        kladde.RegnskabsMappe = s.mappe;
        side = new TKontoplanside(s.kontoplan_, kladde, s.e, tilstand, &vindue);
        side->SaetSvarer(svarer);
    }
    // Runs the editor with the entries filled in by udfyld, then OK; gives whether it closed.
    bool koerEditor(bool opret, const std::function<void(TfrmKonto&)>& udfyld, bool* aaben = nullptr) {
        side->Kroge.FoerVisKonto = [&](TfrmKonto& dlg) {
            udfyld(dlg);
            QTimer::singleShot(0, &dlg, [&dlg, aaben] {
                dlg.btnOK->click();
                if (aaben) *aaben = dlg.isVisible();
                if (dlg.isVisible()) dlg.reject();
            });
        };
        side->Udfoer(opret ? TFaellesHandling::Ny : TFaellesHandling::Egenskaber);
        return side->Liste()->valgteRaekker().size() == 1;
    }
    test::TempEnvironment env;
    Saet s{env.dataFolder() + "1/"};
    TKladde kladde;
    RegnskabsTilstand tilstand;
    ScriptetSvarer svarer;
    QWidget vindue;
    TKontoplanside* side = nullptr;
};

} // namespace

// New (Ctrl+N) makes the account in place and selects it; "01010" keeps the dialog open.
TEST_F(ChartPageTest, NewAccountAppearsInPlace) {
    EXPECT_TRUE(side->Kan(TFaellesHandling::Ny));
    EXPECT_FALSE(side->Kan(TFaellesHandling::Egenskaber));
    koerEditor(true, [](TfrmKonto& d) {
        d.txtKontoNr->setText("1005");
        d.txtNavn->setText("Fragt");
    });
    EXPECT_EQ(captions(s.kontoplan_), QStringList({"1000", "1005", "1010", "1999", "5000"}));
    EXPECT_EQ(numre(s.mappe), captions(s.kontoplan_));
    EXPECT_EQ(side->Liste()->valgteRaekker(), QList<int>{1});

    bool aaben = false;
    koerEditor(
        true,
        [](TfrmKonto& d) {
            d.txtKontoNr->setText("01010");
            d.txtNavn->setText("Andet");
        },
        &aaben);
    EXPECT_TRUE(aaben);
    EXPECT_EQ(svarer.spurgt().back().tekst, "Det angivne kontonr. 01010 er i brug.");
    EXPECT_EQ(numre(s.mappe).size(), 5);
}

// Cancel at the linked next year's warning opens no editor and changes nothing.
TEST_F(ChartPageTest, CancelledNextYearWarningOpensNothing) {
    tilstand.NytAarTilknyttet = true;
    bool vist = false;
    side->Kroge.FoerVisKonto = [&](TfrmKonto&) { vist = true; };
    svarer.svar(IDCANCEL);
    EXPECT_FALSE(side->OpretKonto(true));
    EXPECT_FALSE(vist);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith("Bemærk! Du har oprettet et nyt regnskab (nyt år)"));
    EXPECT_EQ(numre(s.mappe).size(), 4);
}

// A new Sum account writes its range and level and the totals are read again.
TEST_F(ChartPageTest, NewSumAccount) {
    koerEditor(true, [](TfrmKonto& d) {
        d.cmbKontotype->setCurrentIndex(2);
        d.txtKontoNr->setText("2000");
        d.txtNavn->setText("Drift i alt");
        d.txtFra->setText("1000");
        d.cmbNiveau->setCurrentIndex(3);
    });
    const QStringList linjer = LaesKontoplanLinjer(KontoplanFil(s.mappe));
    ASSERT_EQ(linjer.size(), 5);
    EXPECT_EQ(linjer[3], R"(2000,"Drift i alt",Sum,,1000,,,"0,00",,0,3)");
    const TKontoplanRaekke& r = s.kontoplan_.raekke(3);
    EXPECT_EQ(r.sub[kkSumFra], "1000");
    EXPECT_EQ(r.sub[kkNiveau], "Subtotal");
    EXPECT_EQ(r.sub[kkAnvendelse], "Aktiver/udgifter");
}

// The usage choice shows its whole word for every type chosen with the keys: from Drift on to Tekst
// its entries get longer ("Aktiver/udgifter"), and once the dialog has laid itself out again the
// choice still holds its word, inside the dialog.
TEST_F(ChartPageTest, UsageChoiceShowsItsWholeWord) {
    QStringList kort;
    side->Kroge.FoerVisKonto = [&](TfrmKonto& dlg) {
        QTimer::singleShot(0, &dlg, [&dlg, &kort] {
            QComboBox* c = dlg.cmbAnvendelse;
            auto helt = [c, &dlg] {
                QStyleOptionComboBox opt;
                opt.initFrom(c);
                opt.currentText = c->currentText();
                const QRect felt = c->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                              QStyle::SC_ComboBoxEditField, c);
                return felt.width() >= c->fontMetrics().horizontalAdvance(c->currentText()) &&
                       dlg.contentsRect().contains(c->geometry());
            };
            dlg.cmbKontotype->setFocus();
            for (int type = 0; type < 4; ++type) {
                for (int i = 0; i < 2; ++i) {
                    c->setCurrentIndex(i);
                    // What the window shows once the pending layout pass has run.
                    QCoreApplication::sendPostedEvents();
                    dlg.layout()->activate();
                    if (!helt()) kort << c->currentText();
                }
                QTest::keyClick(dlg.cmbKontotype, Qt::Key_Down);
            }
            dlg.reject();
        });
    };
    side->Udfoer(TFaellesHandling::Ny);
    EXPECT_EQ(kort, QStringList{});
}

// Properties (Alt+Enter) of an account with postings: the number is locked, Sum is refused, and the
// account cannot be deleted.
TEST_F(ChartPageTest, PostedAccountKeepsItsNumberAndType) {
    QFile f(s.mappe + "1000.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(96, '\0'));
    f.close();
    side->Liste()->vaelgRaekke(0);
    ASSERT_TRUE(side->Kan(TFaellesHandling::Egenskaber));
    bool aaben = false;
    bool nrAktiv = true;
    koerEditor(
        false,
        [&](TfrmKonto& d) {
            nrAktiv = d.txtKontoNr->isEnabled();
            d.cmbKontotype->setCurrentIndex(2);
        },
        &aaben);
    EXPECT_FALSE(nrAktiv);
    EXPECT_TRUE(aaben);
    EXPECT_EQ(svarer.spurgt().back().tekst,
              "Der er allerede posteret på denne konto. Du kan ikke ændre den til en Sum-konto.");

    side->Udfoer(TFaellesHandling::Slet);
    EXPECT_EQ(svarer.spurgt().back().tekst,
              "Kontoen \"1000 Salg\" kan ikke slettes, da den indeholder bogførte poster.");
    EXPECT_EQ(numre(s.mappe).first(), "1000");
}

// A renumbered account tells its old and new number once OK wrote the chart; a new account, a
// changed name or a cancelled editor tells nothing.
TEST_F(ChartPageTest, RenumberedAccountIsTold) {
    QStringList kald;
    side->Kroge.KontonummerAendret = [&](const QString& gammelt, const QString& nyt) { kald << gammelt + ">" + nyt; };
    side->Liste()->vaelgRaekke(3); // 5000
    koerEditor(false, [](TfrmKonto& d) { d.txtNavn->setText("Bankkonto"); });
    EXPECT_TRUE(kald.isEmpty());
    svarer.svar(IDYES); // 5000 is a reconciliation account: its new number goes into the properties
    koerEditor(false, [](TfrmKonto& d) { d.txtKontoNr->setText("05100"); });
    EXPECT_EQ(kald, QStringList{"5000>5100"});
    EXPECT_EQ(numre(s.mappe), QStringList({"1000", "1010", "1999", "5100"}));
    koerEditor(true, [](TfrmKonto& d) {
        d.txtKontoNr->setText("5200");
        d.txtNavn->setText("Kasse");
    });
    EXPECT_EQ(kald.size(), 1);
}

// A page break before 1010 is written in its own form and reads back as a page-break row; deleting
// it asks nothing.
TEST_F(ChartPageTest, PageBreakLine) {
    side->Liste()->vaelgRaekke(1);
    side->IndsaetKontoplanlinje(true);
    side->Liste()->vaelgRaekke(1);
    side->IndsaetKontoplanlinje(false);
    const QStringList linjer = LaesKontoplanLinjer(KontoplanFil(s.mappe));
    EXPECT_EQ(linjer[1], R"("1002,75",)");
    EXPECT_EQ(linjer[2], R"("1005,5","[Manuelt sideskift]",)");
    EXPECT_TRUE(env.readFile("data/1/kontoplan.dat").contains("\"1005,5\",\"[Manuelt sideskift]\",\r\n"));
    const TKontoplanRaekke& r = s.kontoplan_.raekke(2);
    EXPECT_EQ(r.caption, "1005,5");
    EXPECT_EQ(r.sub[kkNavn], "[Manuelt sideskift]");
    EXPECT_EQ(r.sub[kkType], "");

    svarer.nulstil();
    side->Liste()->vaelgRaekke(2);
    side->Udfoer(TFaellesHandling::Slet);
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_EQ(numre(s.mappe), QStringList({"1000", "1002,75", "1010", "1999", "5000"}));
}

// Column clicks: numbers ascend on the first, a text column then ascends too, and the number column
// again gives the file's order; a header click sorts as well.
TEST_F(ChartPageTest, SortingByColumns) {
    const QStringList fil = captions(s.kontoplan_);
    side->Liste()->vaelgRaekke(2); // 1999
    side->SorterEfterKolonne(1);
    EXPECT_EQ(captions(s.kontoplan_), fil);
    side->SorterEfterKolonne(2); // names: Bank, Resultat, Salg, Varekob
    EXPECT_EQ(captions(s.kontoplan_), QStringList({"5000", "1999", "1000", "1010"}));
    EXPECT_EQ(side->Liste()->valgteRaekker(), QList<int>{1}); // the selection follows its row
    side->SorterEfterKolonne(3); // types descending: Sum, Status, Drift, Drift
    EXPECT_EQ(captions(s.kontoplan_), QStringList({"1999", "5000", "1000", "1010"}));
    side->SorterEfterKolonne(0); // nothing
    EXPECT_EQ(captions(s.kontoplan_), QStringList({"1999", "5000", "1000", "1010"}));
    side->SorterEfterKolonne(1); // direction -1: numbers descend
    side->SorterEfterKolonne(1);
    EXPECT_EQ(captions(s.kontoplan_), fil);

    vindue.resize(800, 400);
    side->resize(800, 400);
    vindue.show();
    QHeaderView* h = side->Liste()->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(captions(s.kontoplan_), QStringList({"5000", "1999", "1010", "1000"}));
}

// The account picker offers "&Ny..." while the chart page is there, and it opens the editor.
TEST_F(ChartPageTest, PickerMakesNewAccountsThroughTheEditor) {
    side->Kroge.FoerVisKonto = [](TfrmKonto& d) {
        d.txtKontoNr->setText("1005");
        d.txtNavn->setText("Fragt");
        QTimer::singleShot(0, &d, [&d] { d.btnOK->click(); });
    };
    TfrmKonti dlg(s.kontoplan_, false);
    EXPECT_FALSE(dlg.btnNy->isHidden());
    dlg.AccountListFill(true);
    dlg.btnNy->click();
    EXPECT_EQ(numre(s.mappe), QStringList({"1000", "1005", "1010", "1999", "5000"}));
}
