// The set properties dialog over a set made from the shipped standard chart: what it shows, the
// checks of OK (a bad value keeps it open and leaves every file of the set as it was) and what a
// confirmed change writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/lookups.h"
#include "platform/reg_ini.h"
#include "sets/control_file.h"
#include "lifecycle/egenskab_fixture.h"
#include "lifecycle/forms/frm_e.h"
#include "lifecycle/create_set.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

constexpr double kStart = 45658; // 1 January 2025
constexpr double kSlut = 46022;  // 31 December 2025

// Every file of a folder with its bytes.
std::map<QString, QByteArray> filer(const QString& mappe) {
    std::map<QString, QByteArray> m;
    for (const QString& navn : QDir(mappe).entryList(QDir::Files)) {
        QFile f(mappe + navn);
        if (f.open(QIODevice::ReadOnly)) m[navn] = f.readAll();
    }
    return m;
}

QStringList linjer(const QString& fil) {
    return NavnVaerdiListe::laes(fil).linjer();
}

struct Saet : test::EgenskabSaet {
    Saet() : EgenskabSaet(QStringLiteral("Min forening")) {
        laesEgenskaber();
        svar.nulstil();
    }
};

bool harKonto(const QTreeWidget* l, const QString& nummer) {
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(1) == nummer) return !l->topLevelItem(i)->text(0).isEmpty();
    return false;
}

} // namespace

TEST(SetPropertiesForm, ShowsTheStandardSet) {
    Saet s;
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Egenskaber for Min forening");
    EXPECT_EQ(dlg.pagE->count(), 10);
    EXPECT_EQ(dlg.pagE->tabText(1), "Faste konti");
    EXPECT_EQ(dlg.txtNavn->text(), "Min forening");
    EXPECT_EQ(dlg.dtpStart->date(), QDate(2025, 1, 1));
    EXPECT_EQ(dlg.dtpSlut->date(), QDate(2025, 12, 31));
    EXPECT_EQ(dlg.lblSti->text(), s.mappe);
    EXPECT_TRUE(harKonto(dlg.lwAfstemKonti, "58000"));
    EXPECT_TRUE(harKonto(dlg.lwDebSamlekonti, "55200"));
    EXPECT_TRUE(harKonto(dlg.lwKredSamlekonti, "63100"));
    EXPECT_GT(dlg.lwMoms->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.lwMomskonti->topLevelItemCount(), int(s.egenskaber().Moms.linjer.size()));
    EXPECT_EQ(dlg.txtMomsAfregningskonto->text(), s.egenskaber().Momsafregningskonto);
    EXPECT_TRUE(dlg.dtpStart->isEnabled()); // no postings yet
    EXPECT_FALSE(dlg.chkIsolateFakNrSerie->isEnabled());
    // The password field never shows its text and takes no more than the control file can hold.
    EXPECT_EQ(dlg.txtAdgangskode->echoMode(), QLineEdit::Password);
    dlg.txtAdgangskode->clear();
    QTest::keyClicks(dlg.txtAdgangskode, "abcdefghijkl");
    EXPECT_EQ(dlg.txtAdgangskode->text(), "abcdefghi");
    // Only digits go into the number boxes.
    dlg.txtBilagsNr->clear();
    QTest::keyClicks(dlg.txtBilagsNr, "12a3");
    EXPECT_EQ(dlg.txtBilagsNr->text(), "123");
}

// The set's folder fits the label at the form's width, or is cut there and goes on in the label
// below it; the wrap follows the form's width.
TEST(SetPropertiesForm, FolderWrapsAtTheLabelsWidth) {
    Saet s;
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    const auto samlet = [&] {
        QCoreApplication::processEvents();
        const QString del = dlg.lblStiWrap->text();
        const QString foerst = dlg.lblSti->text().left(dlg.lblSti->text().size() - del.size());
        EXPECT_LE(QFontMetrics(dlg.lblSti->font()).horizontalAdvance(foerst), dlg.lblSti->width());
        return foerst + del;
    };
    EXPECT_EQ(samlet(), s.mappe);
    dlg.resize(dlg.width() + 2000, dlg.height());
    EXPECT_EQ(samlet(), s.mappe);
    EXPECT_TRUE(dlg.lblStiWrap->text().isEmpty()) << "a folder that fits is not wrapped";
    // A folder deep down does not fit: the rest goes on below, and widening the form takes it back.
    const QString dyb = s.mappe + QStringLiteral("en meget lang mappe med mange ord i navnet/") + "1/";
    dlg.lblSti->setText(dyb);
    dlg.resize(dlg.minimumSizeHint().width(), dlg.height());
    EXPECT_EQ(samlet(), dyb);
    EXPECT_FALSE(dlg.lblStiWrap->text().isEmpty()) << dlg.lblSti->width();
    dlg.resize(dlg.width() + 2000, dlg.height());
    EXPECT_EQ(samlet(), dyb);
    EXPECT_TRUE(dlg.lblStiWrap->text().isEmpty());
}

TEST(SetPropertiesForm, BadValueKeepsTheFormOpenAndWritesNothing) {
    struct Sag {
        const char* navn;
        std::function<void(TfrmE&, Saet&)> saet;
        QString besked;
    };
    const Sag sager[] = {
        {"unknown exchange account", [](TfrmE& d, Saet&) { d.txtKursDifSalg->setText("99999"); },
         "Salg/eksport: Der er ikke angivet et gyldigt kontonr."},
        {"settlement on an operating account",
         [](TfrmE& d, Saet& s) {
             // The first Drift account of the chart: the settlement account must be a balance account.
             for (const TKontoplanRaekke& r : s.kontoplan.raekker())
                 if (r.sub[kkType] == "Drift") {
                     d.txtMomsAfregningskonto->setText(r.caption);
                     break;
                 }
         },
         "Momsafregningskonto: Der er ikke angivet et gyldigt kontonr."},
        {"period ends before it begins", [](TfrmE& d, Saet&) { d.dtpSlut->setDate(QDate(2024, 12, 31)); },
         QString::fromUtf8("Regnskabsperiodens slutning ligger før dens start.")},
        {"start after the first posting",
         [](TfrmE& d, Saet& s) {
             s.egenskaber().FoersteDato = QString::number(qint64(kStart) + 2);
             s.egenskaber().SidsteDato = QString::number(qint64(kStart) + 20);
             d.dtpStart->setDate(QDate(2025, 1, 4));
         },
         QString::fromUtf8("Regnskabsperiodens start ligger efter den første posteringsdato")},
        {"end before the last posting",
         [](TfrmE& d, Saet& s) {
             s.egenskaber().FoersteDato = QString::number(qint64(kStart) + 2);
             s.egenskaber().SidsteDato = QString::number(qint64(kStart) + 20);
             d.dtpSlut->setDate(QDate(2025, 1, 20));
         },
         QString::fromUtf8("Regnskabsperiodens slutning ligger før den sidste posteringsdato")},
        {"webshop account", [](TfrmE& d, Saet&) { d.isgWebshopBookingAlt->item(0, 2)->setText("4"); },
         "Fragtmetoder: Der er ikke angivet et gyldigt kontonr."},
        {"webshop item", [](TfrmE& d, Saet&) { d.isgWebshopBookingAlt->item(1, 1)->setText("V-1"); },
         "Betalingsmetoder: Der er ikke angivet et gyldigt varenr."},
        {"name of another set",
         [](TfrmE& d, Saet& s) {
             test::LavStandardSaet(s.env, "Andet firma", s.svar);
             d.txtNavn->setText("andet FIRMA");
         },
         QString::fromUtf8("Der er allerede oprettet et regnskab med navnet \"andet FIRMA\".")},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.navn);
        Saet s;
        TfrmE dlg(s.regnskab);
        dlg.IndlaesKontroller();
        dlg.show();
        dlg.txtFirmanavn->setText("Nyt navn A/S"); // a good change that must not be written either
        sag.saet(dlg, s);
        const auto foer = filer(s.mappe);
        const RegnskabsEgenskaber e = s.egenskaber();
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), 0);
        ASSERT_EQ(s.svar.beskeder().size(), 1) << s.svar.beskeder().join(" | ").toStdString();
        EXPECT_EQ(s.svar.beskeder().front(), sag.besked);
        EXPECT_EQ(s.svar.spurgt().front().titel, sag.navn == std::string("name of another set")
                                                     ? QStringLiteral("Ikke gyldigt navn")
                                                     : QStringLiteral("Fejl"));
        EXPECT_TRUE(filer(s.mappe) == foer);
        EXPECT_EQ(s.egenskaber().Firmanavn, e.Firmanavn);
        dlg.reject();
    }
}

TEST(SetPropertiesForm, SeveralBadValuesAreAllReported) {
    Saet s;
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    dlg.txtKursDifKoeb->setText("1");
    dlg.isgWebshopBookingAlt->item(2, 2)->setText("2");
    const auto foer = filer(s.mappe);
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_EQ(s.svar.beskeder(),
              (QStringList{QString::fromUtf8("Køb/import: Der er ikke angivet et gyldigt kontonr."),
                           "Kortbetaling: Der er ikke angivet et gyldigt kontonr."}));
    EXPECT_TRUE(filer(s.mappe) == foer);
    // Put right, the same dialog is confirmed.
    dlg.txtKursDifKoeb->clear();
    dlg.isgWebshopBookingAlt->item(2, 2)->setText("");
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

TEST(SetPropertiesForm, GoodChangeIsSavedExactly) {
    Saet s;
    const auto bekraeftUaendret = [&] {
        TfrmE d(s.regnskab);
        d.IndlaesKontroller();
        d.show();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        ASSERT_EQ(d.result(), int(QDialog::Accepted));
    };
    // The first save puts the template's file into the program's own form (sorted, every key);
    // confirmed again without a change, no file of the set changes.
    bekraeftUaendret();
    const auto foerFiler = filer(s.mappe);
    bekraeftUaendret();
    EXPECT_TRUE(filer(s.mappe) == foerFiler);
    EXPECT_TRUE(s.svar.spurgt().empty());

    const QString regnskab = s.mappe + "regnskab.dat";
    const QStringList foer = linjer(regnskab);
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    dlg.txtFirmanavn->setText(QString::fromUtf8("Kvist & Søn ApS"));
    dlg.txtKursDifSalg->setText("58000");
    dlg.cmbMomsAfregning->setCurrentIndex(0); // "Måned"
    dlg.txtBilagsNr->setText("17");
    // The reconciliation accounts moved: the last one first.
    ASSERT_GE(dlg.lwAfstemKonti->topLevelItemCount(), 2);
    const QString sidste =
        dlg.lwAfstemKonti->topLevelItem(dlg.lwAfstemKonti->topLevelItemCount() - 1)->text(1);
    dlg.lwAfstemKonti->topLevelItem(dlg.lwAfstemKonti->topLevelItemCount() - 1)->setSelected(true);
    while (dlg.btnOp->isEnabled())
        QTest::mouseClick(dlg.btnOp, Qt::LeftButton);
    bool afstemAendret = false;
    QObject::connect(&dlg, &TfrmE::afstemningskontiAendret, [&] { afstemAendret = true; });
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join(" | ").toStdString();
    EXPECT_TRUE(s.svar.beskeder().isEmpty()) << s.svar.beskeder().join(" | ").toStdString();
    EXPECT_TRUE(afstemAendret);

    // regnskab.dat: exactly the changed keys differ.
    QStringList forventet = foer;
    const auto saet = [&](const QString& navn, const QString& vaerdi) {
        for (QString& l : forventet)
            if (l.startsWith(navn + "=", Qt::CaseInsensitive)) {
                l = navn + "=" + vaerdi;
                return;
            }
        forventet << navn + "=" + vaerdi;
    };
    QStringList afstem = NavnVaerdiListe(foer).vaerdi("AfstemKonti").split(',');
    afstem.removeAll(sidste);
    afstem.prepend(sidste);
    saet("Firmanavn", QString::fromUtf8("Kvist & Søn ApS"));
    saet("KursDifSalg", "58000");
    saet("MomsPeriode", "3");
    saet("AfstemKonti", afstem.join(','));
    NavnVaerdiListe v(forventet);
    v.sorter();
    EXPECT_EQ(linjer(regnskab), v.linjer());
    EXPECT_EQ(NavnVaerdiListe::laes(s.mappe + "status.dat").vaerdi("Bilagsnr"), "17");
    // The VAT codes were not touched: "moms.dat" keeps its bytes.
    EXPECT_EQ(filer(s.mappe)["moms.dat"], foerFiler.at("moms.dat"));
    EXPECT_EQ(s.egenskaber().Firmanavn, QString::fromUtf8("Kvist & Søn ApS"));
    EXPECT_EQ(s.egenskaber().Periode, MomsPeriode::Maaned);
}

TEST(SetPropertiesForm, CancelDropsEveryChange) {
    Saet s;
    const auto foer = filer(s.mappe);
    const int koder = int(s.egenskaber().Moms.koder.size());
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    dlg.txtFirmanavn->setText("X");
    dlg.lwMoms->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(dlg.btnFjernMoms, Qt::LeftButton);
    EXPECT_EQ(dlg.lwMoms->topLevelItemCount(), koder - 1);
    QTest::mouseClick(dlg.btnAnnuller, Qt::LeftButton);
    EXPECT_TRUE(filer(s.mappe) == foer);
    EXPECT_EQ(int(s.egenskaber().Moms.koder.size()), koder);
    EXPECT_TRUE(s.egenskaber().Moms.slettede.isEmpty());
}

TEST(SetPropertiesForm, RemovedVatCodeIsAskedAboutAndCancelKeepsTheFormOpen) {
    Saet s;
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    const QString navn = dlg.lwMoms->topLevelItem(0)->text(0);
    dlg.lwMoms->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(dlg.btnFjernMoms, Qt::LeftButton);
    const auto foer = filer(s.mappe);
    s.svar.svar(IDCANCEL);
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(s.svar.spurgt().size(), 1u);
    EXPECT_EQ(s.svar.spurgt().front().titel, "Momskoder slettet");
    EXPECT_TRUE(filer(s.mappe) == foer);
    // No: the code leaves "moms.dat", the chart keeps its codes.
    s.svar.svar(IDNO);
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(filer(s.mappe)["kontoplan.dat"], foer.at("kontoplan.dat"));
    EXPECT_NE(filer(s.mappe)["moms.dat"], foer.at("moms.dat"));
    EXPECT_EQ(s.egenskaber().Moms.findKode(navn), -1);
    EXPECT_TRUE(s.egenskaber().Moms.slettede.isEmpty());
}

TEST(SetPropertiesForm, PasswordIsTakenOnlyWhenTypedTwiceAlike) {
    Saet s;
    const auto kode = [&] {
        for (const TKontrolRec& r : LaesKontrolfil(s.mappe))
            if (r.Konto == KontoAdgangskode) return AdgangskodeFraKontrolRec(r);
        return QString();
    };
    {
        TfrmE dlg(s.regnskab);
        dlg.IndlaesKontroller();
        dlg.show();
        QTest::keyClicks(dlg.txtAdgangskode, "hemlig7");
        s.svar.svarIndBoks(QStringLiteral("hemlig8"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted)); // closes in both cases
        EXPECT_EQ(s.svar.beskeder(), QStringList{"Koden svarer ikke til den første adgangskode, du skrev."});
        ASSERT_EQ(s.svar.spurgt().front().art, BeskedSpoergsmaal::Art::IndBoks);
        EXPECT_EQ(s.svar.spurgt().front().titel, QString::fromUtf8("Bekræft adgangskode"));
        EXPECT_TRUE(s.svar.spurgt().front().kodeord);
        EXPECT_EQ(dlg.txtAdgangskode->text(), "");
        EXPECT_EQ(kode(), "");
        EXPECT_EQ(s.regnskab.Adgangskode, "");
    }
    s.svar.nulstil();
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    QTest::keyClicks(dlg.txtAdgangskode, "hemlig7");
    s.svar.svarIndBoks(QStringLiteral("hemlig7"));
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_TRUE(s.svar.beskeder().isEmpty());
    EXPECT_EQ(kode(), "hemlig7");
    EXPECT_EQ(s.regnskab.Adgangskode, "hemlig7"); // the set's own password, as posting writes it
    // Shown again, the field holds it (hidden) and nothing is asked when it stays.
    TfrmE igen(s.regnskab);
    igen.IndlaesKontroller();
    igen.show();
    EXPECT_EQ(igen.txtAdgangskode->text(), "hemlig7");
    s.svar.nulstil();
    QTest::mouseClick(igen.btnOK, Qt::LeftButton);
    EXPECT_TRUE(s.svar.spurgt().empty());
}

TEST(SetPropertiesForm, PaymentCardTypeChoosesDigitsAndPaymentAccount) {
    Saet s;
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    struct Sag {
        const char* art;
        int betKontoFoer;
        const char* cifre;
        const char* betKonto;
    };
    const Sag sager[] = {{"+71", 0, "15", "Kreditornr."},
                         {"+01", 1, "", "Giro"},
                         {"+05", 1, "16", "Kreditornr."},
                         {"+05", 0, "16", "Giro"},
                         {"+04", 1, "16", "Giro"}};
    for (const Sag& sag : sager) {
        dlg.cmbGiroart->setCurrentIndex(0);
        dlg.cmbBetKonto->setCurrentIndex(sag.betKontoFoer);
        dlg.cmbGiroart->setCurrentIndex(dlg.cmbGiroart->findText(sag.art));
        EXPECT_EQ(dlg.cmbIDcifre->currentText(), sag.cifre) << sag.art;
        EXPECT_EQ(dlg.cmbBetID->isEnabled(), *sag.cifre != 0) << sag.art;
        EXPECT_EQ(dlg.cmbBetKonto->currentText(), sag.betKonto) << sag.art;
    }
}

TEST(SetPropertiesForm, StandardTextsAreSavedWhenTheGridChanged) {
    Saet s;
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    dlg.txtAntalTekster->setText("3");
    EXPECT_EQ(dlg.isgTekster->rowCount(), 3);
    EXPECT_EQ(dlg.isgTekster->item(2, 0)->text(), "3");
    dlg.isgTekster->item(0, 1)->setText("Husleje");
    dlg.isgTekster->item(0, 2)->setText("58000");
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
    const NavnVaerdiListe t = NavnVaerdiListe::laes(s.mappe + "tekster.txt");
    EXPECT_EQ(t.vaerdi("Tekst"), "\" Standardtekster\",Husleje,,");
    EXPECT_EQ(t.vaerdi("Kontonr."), "\" Kontonr.\",58000,,");
    EXPECT_EQ(NavnVaerdiListe::laes(s.mappe + "regnskab.dat").vaerdi("AntalTekster"), "3");
}

namespace {

// Picks the account in the picker the next exec() shows.
void vaelgIPicker(const QString& nummer) {
    QTimer::singleShot(0, [nummer] {
        auto* dlg = qobject_cast<TfrmKonti*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->VaelgKonto(nummer);
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
        if (dlg->isVisible()) dlg->reject();
    });
}

} // namespace

TEST(SetPropertiesForm, AccountListsRefuseVatAccountsAndCollectivesWithVatCodes) {
    Saet s;
    const Momskoder& m = s.egenskaber().Moms;
    ASSERT_FALSE(m.linjer.empty());
    const QString momskonto = m.linjer.front().konto;
    QString medMoms, fri;
    for (const TKontoplanRaekke& r : s.kontoplan.raekker()) {
        const bool kontoType = r.sub[kkType] == "Drift" || r.sub[kkType] == "Status";
        if (!kontoType) continue;
        qint64 nr = r.caption.toLongLong();
        if (medMoms.isEmpty() && !r.sub[kkMoms].isEmpty()) medMoms = r.caption;
        if (fri.isEmpty() && r.sub[kkType] == "Status" && r.sub[kkMoms].isEmpty() && !m.erMomskonto(nr) &&
            !ErDebitorsamlekonto(s.egenskaber(), nr) && !ErKreditorsamlekonto(s.egenskaber(), nr))
            fri = r.caption;
    }
    ASSERT_FALSE(medMoms.isEmpty());
    ASSERT_FALSE(fri.isEmpty());

    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    const int afgifter = dlg.lwAfgiftkonti->topLevelItemCount();
    vaelgIPicker(momskonto);
    QTest::mouseClick(dlg.btnTilfoejAfgift, Qt::LeftButton);
    EXPECT_EQ(dlg.lwAfgiftkonti->topLevelItemCount(), afgifter);
    EXPECT_EQ(s.svar.beskeder(), QStringList{"Den valgte konto anvendes som momskonto."});

    const int debitorer = dlg.lwDebSamlekonti->topLevelItemCount();
    s.svar.nulstil();
    vaelgIPicker(medMoms);
    QTest::mouseClick(dlg.btnNyDebSamle, Qt::LeftButton);
    EXPECT_EQ(dlg.lwDebSamlekonti->topLevelItemCount(), debitorer);
    ASSERT_EQ(s.svar.beskeder().size(), 1);
    EXPECT_TRUE(s.svar.beskeder().front().startsWith("Den valgte konto har momskoden"));
    // A creditor collective account cannot become a debtor one too.
    s.svar.nulstil();
    vaelgIPicker(dlg.lwKredSamlekonti->topLevelItem(0)->text(1));
    QTest::mouseClick(dlg.btnNyDebSamle, Qt::LeftButton);
    EXPECT_EQ(s.svar.beskeder(), QStringList{"Den valgte konto anvendes allerede som samlekonto."});

    s.svar.nulstil();
    vaelgIPicker(fri);
    QTest::mouseClick(dlg.btnNyDebSamle, Qt::LeftButton);
    ASSERT_EQ(dlg.lwDebSamlekonti->topLevelItemCount(), debitorer + 1);
    EXPECT_EQ(dlg.lwDebSamlekonti->topLevelItem(debitorer)->text(1), fri);
    EXPECT_TRUE(s.svar.spurgt().empty());

    // Turning VAT off is told to the main window once confirmed.
    bool ingenMoms = false;
    QObject::connect(&dlg, &TfrmE::momsSlaaetTilFra, [&](bool ingen) { ingenMoms = ingen; });
    dlg.cmbMomsAfregning->setCurrentIndex(int(MomsPeriode::Ingen));
    EXPECT_FALSE(dlg.btnNyMoms->isEnabled());
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join(" | ").toStdString();
    EXPECT_TRUE(ingenMoms);
    EXPECT_TRUE(s.regnskab.Tilstand.IngenMoms);
    EXPECT_EQ(NavnVaerdiListe::laes(s.mappe + "regnskab.dat").vaerdi("DebitorKonti").split(',').last(), fri);
}

TEST(SetPropertiesForm, CardPaymentRowTakesNoItemNumber) {
    Saet s;
    TfrmE dlg(s.regnskab);
    dlg.IndlaesKontroller();
    dlg.show();
    dlg.isgWebshopBookingAlt->item(2, 1)->setText("V-1");
    EXPECT_EQ(dlg.isgWebshopBookingAlt->item(2, 1)->text(), "");
    EXPECT_EQ(s.svar.beskeder(),
              QStringList{"Det er kun muligt at tilknytte et kontonr. til kortbetalinger, ikke et varenr!"});
}
