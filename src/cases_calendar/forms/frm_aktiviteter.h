#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "cases_calendar/forms/frm_aktivitet.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeView;

namespace kvist {

class TAktivitetModel;

// The activity list dialog: the activities of one customer or one case (or all), narrowed by type
// and invoicing state, with the time they add up to. Plain ("Aktiviteter"): new, copy, edit and
// delete. Picking ("Overfør aktiviteter til ordre"): OK gives the activities marked.
class TfrmAktiviteter : public QDialog {
    Q_OBJECT
public:
    TfrmAktiviteter(TAktivitetsKontekst& kontekst, const QString& debitor, const QString& sag, bool vaelg, bool enkelt,
                    QWidget* parent = nullptr);
    ~TfrmAktiviteter() override;

    // The lines shown, in their order.
    const QStringList& Viste() const { return m_viste; }
    // After OK in picking mode: the one line chosen (single choice) or the lines marked as one
    // comma-text list.
    QString Resultat() const { return m_resultat; }
    // Whether an activity was made, changed or deleted here.
    bool Aendret() const { return m_aendret; }

    QComboBox* cmbType = nullptr;
    QComboBox* cmbFakturastatus = nullptr;
    QTreeView* lwAktiviteter = nullptr;
    QLabel *stbAntal = nullptr, *stbTid = nullptr, *stbMarkeret = nullptr;
    QPushButton *btnNy = nullptr, *btnSlet = nullptr, *btnEgenskaber = nullptr;
    QPushButton *btnOK = nullptr, *btnAnnuller = nullptr;
    QAction *actNy = nullptr, *actSlet = nullptr, *actEgenskaber = nullptr, *actKopierTilNy = nullptr;
    QMenu* popAkt = nullptr;
    QTimer* timData = nullptr;

    void FyldListe();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    QList<int> valgteRaekker() const;
    void opdaterHandlinger();
    void visMarkeret();
    void rediger(bool kopi);
    void ny();
    void slet();
    void sorter(int kolonne);
    QString noegle(const char* navn) const;

    TAktivitetsKontekst& m_k;
    QString m_debitor, m_sag;
    bool m_vaelg, m_enkelt;
    bool m_aendret = false;
    bool m_vist = false;
    QStringList m_viste;
    TAktivitetModel* m_model = nullptr;
    QString m_resultat;
    int m_sortKolonne = -1;
    bool m_faldende = false;
};

// Shows the activity list dialog modally with the customer and case filters (either may be
// empty). After OK with changes "aktivitet.dat" is written at once and visAktiviteter refills the
// activities page. True on OK; in picking mode resultat gets the dialog's result.
bool VisAktivitetsliste(QWidget* parent, TAktivitetsKontekst& k, const QString& debitor, const QString& sag, bool enkelt,
                        bool vaelg, QString* resultat = nullptr, const std::function<void()>& visAktiviteter = {});

} // namespace kvist
