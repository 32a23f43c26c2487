#pragma once

// A set made from the shipped standard chart for 2025 in kroner, open as far as its properties
// dialog needs: a set object with its chart read and its properties loaded, the program's data
// folder pointing at it.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <array>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"

namespace kvist::test {

// Makes the set in the data folder; gives its folder. Messages are answered by svarer.
inline QString LavStandardSaet(const TempEnvironment& env, const QString& navn, BeskedSvarer& svarer) {
    TOpretRegnskab v = test::StandardSaet(navn, env.dataFolder(), 45658, 46022, QStringLiteral("DKK"));
    QString mappe, stempel;
    EXPECT_TRUE(OpretRegnskab(v, mappe, stempel, svarer));
    return mappe;
}

// The set object with its chart; the properties are loaded by laesEgenskaber, so a test can first
// set up what they are read against. Messages are answered by svar, which is also installed for
// the windows.
struct EgenskabSaet {
    TempEnvironment env;
    ScriptetSvarer svar;
    InstalleretSvarer installeret{svar};
    TRegnskab regnskab;
    Kontoplan& kontoplan = regnskab.Kontoplanen;
    QString navn;
    QString mappe;

    explicit EgenskabSaet(const QString& saetNavn) : navn(saetNavn) {
        FrigivRegIni();
        mappe = LavStandardSaet(env, navn, svar);
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        globals().DataMappe = env.dataFolder();
    }
    ~EgenskabSaet() {
        globals().DataMappe.clear();
        FrigivRegIni();
    }
    EgenskabSaet(const EgenskabSaet&) = delete;
    EgenskabSaet& operator=(const EgenskabSaet&) = delete;

    RegnskabsEgenskaber& egenskaber() { return regnskab.Egenskaber; }

    void laesEgenskaber() {
        regnskab.Egenskaber = RegnskabsEgenskaber();
        regnskab.Egenskaber.IndlaesEgenskaber(navn, mappe, kontoplan.kontoNavne(), regnskab.Tilstand, svar,
                                              QStringLiteral("DKK"));
        regnskab.Egenskaber.IndlaesStatus(mappe, regnskab.Tilstand, svar);
        StemplSidsteVersion(mappe, QStringLiteral("1.0"));
    }
};

// The named controls of the properties dialog, found by their object names as the program's tools
// find them.
struct EgenskabsKontroller {
    explicit EgenskabsKontroller(const QWidget& d) : dlg(d) {}

    template <typename T> T* find(const QString& navn) const {
        T* w = dlg.findChild<T*>(navn);
        if (!w) ADD_FAILURE() << "no control " << navn.toStdString();
        return w;
    }
    template <typename T, size_t N> std::array<T*, N> raekke(const char* stamme) const {
        std::array<T*, N> a{};
        for (size_t i = 0; i < N; ++i)
            a[i] = find<T>(QString::fromLatin1(stamme) + QString::number(i + 1));
        return a;
    }

    const QWidget& dlg;
    QTabWidget* pagE = find<QTabWidget>("pagE");
    QPushButton* btnOK = find<QPushButton>("btnOK");
    QPushButton* btnAnnuller = find<QPushButton>("btnAnnuller");
    // Generelt
    QLineEdit* txtNavn = find<QLineEdit>("txtNavn");
    QDateEdit* dtpStart = find<QDateEdit>("dtpStart");
    QDateEdit* dtpSlut = find<QDateEdit>("dtpSlut");
    QLabel* lblSti = find<QLabel>("lblSti");
    QLabel* lblStiWrap = find<QLabel>("lblStiWrap");
    QLineEdit* txtAdgangskode = find<QLineEdit>("txtAdgangskode");
    // Faste konti
    QTreeWidget* lwAfstemKonti = find<QTreeWidget>("lwAfstemKonti");
    QPushButton* btnOp = find<QPushButton>("btnOp");
    QLineEdit* txtKursDifSalg = find<QLineEdit>("txtKursDifSalg");
    QLineEdit* txtKursDifKoeb = find<QLineEdit>("txtKursDifKoeb");
    QTreeWidget* lwDebSamlekonti = find<QTreeWidget>("lwDebSamlekonti");
    QTreeWidget* lwKredSamlekonti = find<QTreeWidget>("lwKredSamlekonti");
    QPushButton* btnNyDebSamle = find<QPushButton>("btnNyDebSamle");
    // Moms
    QTreeWidget* lwMoms = find<QTreeWidget>("lwMoms");
    QTreeWidget* lwMomskonti = find<QTreeWidget>("lwMomskonti");
    QPushButton* btnNyMoms = find<QPushButton>("btnNyMoms");
    QPushButton* btnFjernMoms = find<QPushButton>("btnFjernMoms");
    QComboBox* cmbMomsAfregning = find<QComboBox>("cmbMomsAfregning");
    QLineEdit* txtMomsAfregningskonto = find<QLineEdit>("txtMomsAfregningskonto");
    QTreeWidget* lwAfgiftkonti = find<QTreeWidget>("lwAfgiftkonti");
    QPushButton* btnTilfoejAfgift = find<QPushButton>("btnTilfoejAfgift");
    // Standardtekster
    QLineEdit* txtAntalTekster = find<QLineEdit>("txtAntalTekster");
    QTableWidget* isgTekster = find<QTableWidget>("isgTekster");
    // Postering
    QLineEdit* txtBilagsNr = find<QLineEdit>("txtBilagsNr");
    QLineEdit* txtSidsteFaktura = find<QLineEdit>("txtSidsteFaktura");
    QCheckBox* chkIsolateFakNrSerie = find<QCheckBox>("chkIsolateFakNrSerie");
    // Firmaoplysninger
    QLineEdit* txtFirmanavn = find<QLineEdit>("txtFirmanavn");
    QComboBox* cmbGiroart = find<QComboBox>("cmbGiroart");
    QComboBox* cmbIDcifre = find<QComboBox>("cmbIDcifre");
    QComboBox* cmbBetID = find<QComboBox>("cmbBetID");
    QComboBox* cmbBetKonto = find<QComboBox>("cmbBetKonto");
    // Norvane Online
    QTableWidget* isgWebshopBookingAlt = find<QTableWidget>("isgWebshopBookingAlt");
    // Udskriv
    QGroupBox* grpDesign = find<QGroupBox>("grpDesign");
    QCheckBox* chkOverrideDesign = find<QCheckBox>("chkOverrideDesign");
    // Brugerfelter
    QGroupBox* grpExKar = find<QGroupBox>("grpExKar");
    QCheckBox* chkOverrideBrugerfelter = find<QCheckBox>("chkOverrideBrugerfelter");
    std::array<QLineEdit*, 4> txtEx = raekke<QLineEdit, 4>("txtEx");
    std::array<QLineEdit*, 6> txtFakEx = raekke<QLineEdit, 6>("txtFakEx");
    std::array<QComboBox*, 6> cmbKarFelter = raekke<QComboBox, 6>("cmbKarFelter");
};

} // namespace kvist::test
