#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "cards_items/card_documents.h"
#include "cards_items/card_editor.h"
#include "cards_items/card_lists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;

namespace kvist {

class BeskedSvarer;
class TDokumentliste;

// The card editor: one card of the card index, new or edited. It stores nothing itself: the
// opener fills it from a card (SaetKort), shows it, and after OK builds the card from it
// (KortFraFormular). OK closes only when the card passes the check (TjekKort); the number fields
// are proposed from the numbers ever used.
class TfrmKort : public QDialog {
    Q_OBJECT
public:
    TfrmKort(const KortLister& kort, QWidget* parent = nullptr);

    // Set by the opener before the editor is shown (or initialize is called).
    bool Redigerer = false;
    int KraevetArt = KraevetAlle;
    QString WebshopKundenr;
    bool NytAarMangler = false;   // the linked following year was not found: nothing can be stored
    bool NytAarTilknyttet = false;
    // Whether the posting file holds postings on a debtor or creditor number.
    std::function<bool(qint64)> HarPosteringer;
    // The group editor behind the group chooser's "&Ny..." and "&Egenskaber" (name, kind, edit
    // flag; true on OK); without it the chooser only chooses.
    std::function<bool(const QString&, int, bool)> RedigerGruppe;
    // Opens where the card user fields are named (the settings, or the set's properties when the set
    // names its own); true when the user confirmed. Without it the labels are plain.
    std::function<bool(QWidget*)> RedigerFeltnavne;
    // The names of card user fields 1-4 (unless set: the program settings' names).
    std::function<QString(int)> Feltnavn;
    // Sets the four user-field labels from the names.
    void SaetFeltnavne();
    // The city of a postal code (empty when unknown).
    std::function<QString(const QString&)> HentPostdistrikt;

    // Fills the controls from a card's fields (padded to the card's length).
    void SaetKort(const QStringList& felter);
    // Shows the webshop customer mark (the set's webshop integration is on).
    void VisWebshop(bool vis);
    // Proposes the card number of a new card and remembers the shown numbers; run when shown.
    void initialize();
    // Checks the controls; false with the message of the first rule that fails.
    bool TjekKort(QString& besked) const;
    // A debtor or creditor number for the card number text.
    quint32 ForeslaaKontonr(const QString& kortnr) const;
    // The card as the controls hold it; fields the editor does not show are kept.
    QStringList KortFraFormular() const;
    // The debtor and creditor number fields may not be changed (an existing card).
    void LaasKontonumre();
    // The attached documents as the list holds them.
    std::vector<TKortDokument> Dokumenter() const;
    // "&Tilføj...", "&Slet", "&Åbn" and "Rediger..." of the documents list.
    // The attached documents (their folder, the file chooser and the opener are set there).
    TDokumentliste* Dokumentliste() const { return m_dok; }
    // Who answers the editor's questions; the real boxes unless set.
    void SaetSvarer(BeskedSvarer& svarer) { m_svarer = &svarer; }

    QLineEdit *txtNr, *txtNavn, *txtPostnr, *txtBy, *txtAtt, *txtEx1, *txtEmail, *txtWWW, *txtTlf,
        *txtMobiltlf, *txtEx2, *txtGiro, *txtEx3, *txtEx4, *txtRabat;
    QPlainTextEdit *memAdresse, *memNoter, *memLevAdresse;
    QComboBox* cbLand;
    QCheckBox *chkDebitor, *chkKreditor, *chkFakturaLaas, *chkWebshopCustomer;
    QGroupBox *grpDebitor, *grpKreditor;
    QLineEdit *txtDKontonr, *txtDebGrp, *txtKKontonr, *txtKredgrp;
    QPushButton *btnDebGrp, *btnKredGrp, *btnOK, *btnAnnuller;
    QLabel *lblEx1, *lblEx2, *lblEx3, *lblEx4;
    TDokumentliste* m_dok = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    BeskedSvarer& svarer() const;
    void markeringKlik(bool debitor);
    void vaelgGruppe(bool debitor);
    void postnrForladt();
    void webshopKlik();
    void okKlik();

    const KortLister& m_kort;
    BeskedSvarer* m_svarer = nullptr;
    QStringList m_felter; // the card as it was given
    QString m_origKortnr, m_sidstePostnr, m_origDebitornr, m_origKreditornr;
    bool m_ignorerWebshopKlik = false;
    bool m_initialiseret = false;
};

} // namespace kvist
