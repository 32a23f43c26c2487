#pragma once

#include "lifecycle/forms/frm_e_fane.h"
#include "lifecycle/properties_form_core.h"

class QComboBox;
class QLineEdit;

namespace kvist {

// "Standardtekster": how many standard texts the journal offers, how they are kept up, and the
// texts with their accounts (kept in the set's "tekster.txt"; F9 in the account column picks one).
class TfrmETekster : public TfrmEFane {
    Q_OBJECT
public:
    TfrmETekster(QTabWidget* pagE, TfrmEFaelles& faelles);

    void Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) override;
    void Gem(RegnskabsEgenskaber& e) const override;

    // The grid was typed in since the tab was filled.
    bool TeksterAendret() const { return m_teksterAendret; }
    // The texts and accounts of the grid's rows.
    Standardtekster Tekster() const;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void txtAntalTeksterChange();
    void vaelgTekstKonto(int raekke);

    QLineEdit* txtAntalTekster = nullptr;
    QComboBox* cmbTekstHaandtering = nullptr;
    QTableWidget* isgTekster = nullptr;

    bool m_teksterAendret = false;
    bool m_fylder = false;
};

} // namespace kvist
