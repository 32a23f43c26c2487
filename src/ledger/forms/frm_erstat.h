#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kvist {

class TKladde;

// "Erstat i kassekladde": replaces a text by another in one column or every column of the open
// journal, with named searches kept in the set's "erstat.dat".
class TfrmErstat : public QDialog {
    Q_OBJECT
public:
    TfrmErstat(TKladde& kladde, QWidget* parent = nullptr);

    // A replacement changed an amount, account or code column: the totals must follow.
    bool BeloebAendret() const { return m_beloebAendret; }

    // kind 0 saves, 1 loads, 2 deletes the named search.
    void SearchStore(const QString& navn, int kind);

    QComboBox* cmbSoegning = nullptr;
    QToolButton* btnGem = nullptr;
    QToolButton* btnSlet = nullptr;
    QLineEdit* txtFind = nullptr;
    QLineEdit* txtErstat = nullptr;
    QCheckBox* chkCase = nullptr;
    QComboBox* cmbKolonne = nullptr;
    QPushButton* btnErstat = nullptr;

protected:
    void done(int r) override;

private:
    void btnErstatClick();
    void btnGemClick();
    void btnSletClick();
    void soegningValgt(int index);

    TKladde& m_kladde;
    bool m_beloebAendret = false;
};

} // namespace kvist
