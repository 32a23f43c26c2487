#pragma once

#include <QDialog>

#include "reports/account_card_printout.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kvist {

class Kontoplan;

// "Udskriv kontokort": the account cards of a range of finance accounts for a period, as
// fixed-pitch text to the printer (one job, or one job per card with "new page"), to a ".prn"
// file or to a PDF file. The range and the two choices are kept in section "Udskriv".
class TfrmUdskrivKontokort : public QDialog {
    Q_OBJECT
public:
    // What the dialog reads of the open set.
    struct Kilde {
        const Kontoplan* Kontoplanen = nullptr;
        QString Mappe;
        QString Regnskabsnavn;
        double Start = 0, Slut = 0, SidstePostering = 0;
        bool IngenMoms = false;
        QStringList Afdelinger;
    };
    TfrmUdskrivKontokort(const Kilde& kilde, QWidget* parent = nullptr);
    ~TfrmUdskrivKontokort() override;

    // The choices as the dialog holds them.
    TKontokortSerieValg Valg() const;
    // Prints as chosen; gives the file written (".prn" or PDF), empty for the printer or when
    // nothing was written.
    QString Udskriv();

    QDateEdit *dtpFra = nullptr, *dtpTil = nullptr;
    QLineEdit *txtFraKonto = nullptr, *txtTilKonto = nullptr;
    QComboBox* cbAfdeling = nullptr;
    QCheckBox *chkTomme = nullptr, *chkNySide = nullptr, *chkSkrivTilFil = nullptr, *chkSkrivTilPDF = nullptr;
    QSpinBox* spnKopier = nullptr;
    QPushButton* btnUdskriv = nullptr;

private:
    void tjek();
    void saetPeriode(double fra, double til);

    Kilde m_kilde;
};

// Shows the dialog modally over parent and prints on "Udskriv".
void VisUdskrivKontokort(QWidget* parent, const TfrmUdskrivKontokort::Kilde& kilde);

} // namespace kvist
