#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

#include "cards_items/card_editor.h"
#include "cards_items/card_lists.h"
#include "platform/gui/comma_text_model.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace kvist {

// What the card picker needs of the open set: its cards, its folder (the remembered group is kept
// in its status file) and the card editor with its storing (RedigerKartotekskort of the card page).
struct TKortvalgKontekst {
    KortLister* Kort = nullptr;
    std::function<QString()> Mappe;
    std::function<bool(qint64 nr, int art, QString& ud)> Rediger;
};

// The rows of the picker, drawn on demand from its shown lines: name, number and the account
// number of the kind picked (none for any card).
class TKortvalgModel : public TKommatekstModel {
    Q_OBJECT
public:
    TKortvalgModel(const QStringList& vist, int art, QObject* parent);
};

// The card picker: a debtor (KraevetDebitor), a creditor (KraevetKreditor) or any card
// (KraevetAlle), narrowed to a group, sorted by a column (the lists' shared sort state), found by
// typing; "&Ny..." and "&Egenskaber" run the card editor. The group of the debtor and creditor
// pickers is remembered in the set ("DebGruppe", "KredGruppe"), its size and place for the user.
class TfrmDebKred : public QDialog {
    Q_OBJECT
public:
    TfrmDebKred(const TKortvalgKontekst& k, int kortArt, const QString& valgtKortnr = {}, QWidget* parent = nullptr);
    ~TfrmDebKred() override;

    // The chosen card's line (after OK).
    QString ValgtKort() const { return m_valgt; }
    // Several cards may be chosen at once (the label list); their lines, in list order, after OK.
    void SaetFlervalg();
    QStringList ValgteKort() const { return m_valgte; }
    // The lines shown, one per row.
    const QStringList& VisteKort() const { return m_viste; }

    QComboBox* cmbGruppe = nullptr;
    QTreeView* lwKort = nullptr;
    QPushButton *btnOK = nullptr, *btnAnnuller = nullptr, *btnNy = nullptr, *btnEgenskaber = nullptr;
    QLabel *stbAntal = nullptr, *stbGruppe = nullptr;

private:
    void fyldListe();
    void sorter(int kolonne);
    void vaelgRaekke(int r);
    int valgtRaekke() const;
    void opdaterKnapper();
    void ny();
    void visAntal(); // the status panel's "<n> kartotekskort"
    void egenskaber();
    void ok(bool gemGruppe);

    TKortvalgKontekst m_k;
    int m_art;
    QStringList m_viste;
    TKortvalgModel* m_model = nullptr;
    QString m_valgt;
    QStringList m_valgte;
    bool m_flervalg = false;
};

// Sets the program's open-set picker context (the main window while a set is open); empty Kort
// when none is open.
void SaetKortvalgKontekst(const TKortvalgKontekst& k);
const TKortvalgKontekst& KortvalgKontekst();

// Lets the user pick one card of the open set: kortArt KraevetDebitor, KraevetKreditor or
// KraevetAlle; valgtKortnr the card number of the row to start on. The chosen card's line, or
// nothing when the user cancelled or no set is open.
std::optional<QString> VaelgKort(QWidget* parent, int kortArt, const QString& valgtKortnr = {});
// Lets the user pick any number of cards of the open set; their lines in list order, none when
// cancelled or no set is open.
QStringList VaelgFlereKort(QWidget* parent);

} // namespace kvist
