#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "sets/set_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kvist {

class BeskedSvarer;
class TIniStrList;
struct KortLister;

// What the group editor works on: the open set's groups and "ini.dat", and what it reads of the
// set and the program around it. Unset functions mean: not there.
struct TGruppeKontekst {
    KortLister* Kort = nullptr;
    TIniStrList* Ini = nullptr;
    std::function<RegnskabsTilstand()> Tilstand;
    std::function<QString()> Mappe;           // the set's folder (its collective accounts)
    std::function<QStringList()> KontoNavne;  // the chart's "number=name" lines
    std::function<QString()> Basisvaluta;
    std::function<QStringList()> Valutaer;    // the currency codes
    std::function<QStringList()> Sprog;       // the document languages' names
    std::function<void(int emne)> Hjaelp;     // opens a help topic
};

// The group editor: a debtor or creditor group with its terms and collective account, a general
// group, or a fixed node shown read-only. OK checks the group (TjekGruppe) and stores it in "ini.dat"
// and the groups (GemKortgruppe), and copies a new group into a linked following year.
class TfrmGruppe : public QDialog {
    Q_OBJECT
public:
    TfrmGruppe(const TGruppeKontekst& k, int art, const QString& origNavn, bool redigerer, QWidget* parent = nullptr);

    // What storing changed (after OK).
    const TGemtKortgruppe& Gemt() const { return m_gemt; }
    // The group's name (after OK).
    QString Navn() const;
    // The terms as the controls hold them.
    TGruppebetingelser Betingelser() const;
    // Who answers the editor's questions; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }

    QLabel *lblType = nullptr, *lblReserveret = nullptr, *lblSamlekonto = nullptr, *lblSamlekontonr = nullptr,
           *lblSamlekontonavn = nullptr;
    QLineEdit *txtNavn = nullptr, *txtAntalDage = nullptr, *txtRabat = nullptr;
    QPlainTextEdit* memNoter = nullptr;
    QComboBox *cmbMaaneder = nullptr, *cmbValuta = nullptr, *cmbSprog = nullptr, *cmbListe = nullptr;
    QCheckBox* chkHverdag = nullptr;
    QPushButton *btnVaelgKonto = nullptr, *btnOK = nullptr, *btnAnnuller = nullptr;
    QWidget* panDebKred = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    BeskedSvarer& svarer() const;
    void vaelgKonto();
    void okKlik();
    QString samlekontoFelt() const;

    TGruppeKontekst m_k;
    int m_art;
    QString m_origNavn;
    bool m_redigerer;
    BeskedSvarer* m_svarer = nullptr;
    TGemtKortgruppe m_gemt;
    QLabel* m_lblListe = nullptr;
};

} // namespace kvist
