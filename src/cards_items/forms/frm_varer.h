#pragma once

#include <QDialog>
#include <QStringList>

#include "cards_items/forms/frm_vare.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kvist {

class TValgModel;


// "TfrmVarer": the item list dialog. Lists the purchase or sales items, by group, supplier and a
// search, and gives the chosen lines; unless browse only, items are made, copied, changed and
// deleted through the item editor. Annuller undoes what was changed in the dialog (and only that).
class TfrmVarer : public QDialog {
    Q_OBJECT
public:
    TfrmVarer(TVareMiljoe& miljoe, const TVarevalg& valg, QWidget* parent = nullptr);
    ~TfrmVarer() override;

    // The lines chosen at OK, in row order.
    QStringList Resultat() const { return m_resultat; }
    // The lines shown, one per row.
    const QStringList& VisteLinjer() const { return m_viste; }
    // Builds the list for the chosen group (FyldListe); Soeg narrows what is shown; false when
    // nothing was found (the list stays).
    void FyldListe();
    bool Soeg(const QString& tekst);
    QTreeView* Liste() const { return lwVarer; }

    void accept() override;
    void reject() override;

private:
    void opdaterKnapper();
    void redigerOgOpdater(int indeks, bool kopi);
    void egenskaber(bool kopi);
    void slet();
    int valgtIndeksIListe(bool besked);
    QStringList valgteLinjer() const;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The group entry kept in the set's status, 0 (all items) when none fits.
    int gemtGruppe() const;

    TVareMiljoe& m;
    TVarevalg m_valg;
    QStringList m_viste;
    QStringList m_resultat;
    bool m_aendret = false;
    bool m_soegt = false; // a search narrowed the list (Escape in the find field brings it back)
    int m_sidsteFelt = -1;
    bool m_faldende = false;
    // What the dialog's own changes are undone to at Annuller.
    QStringList m_foerListe, m_foerSoeg, m_foerWebshop;
    TValgModel* m_model = nullptr;
    QTreeView* lwVarer = nullptr;
    QComboBox* cmbGruppe = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton *btnOK = nullptr, *btnAnnuller = nullptr, *btnNy = nullptr, *btnSlet = nullptr,
                *btnEgenskaber = nullptr;
    QWidget* panVareKnapper = nullptr;
    QAction *actEgenskaber = nullptr, *actSlet = nullptr, *actKopierTilNy = nullptr;
    QLabel *m_status0 = nullptr, *m_status1 = nullptr;
};

// Picks items for a document line or another caller: the item list dialog as valg says, over the
// open set's items. Gives the chosen item lines ("varer.dat" records, in row order); empty when
// the user cancelled.
QStringList VaelgVare(QWidget* parent, TVareMiljoe& miljoe, const TVarevalg& valg);

} // namespace kvist
