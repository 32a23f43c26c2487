#pragma once

// The options of a transfer of activities to sales orders ("Overfør til ordre/salgsfaktura"): a
// new order or an existing one, the customer of the activities without one, and whether the lines
// carry the activity's name and period. The two options are kept in the settings.

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "cases_calendar/activity_orders.h"
#include "foundation/document_lists.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kvist {

// What the dialog looks up: the open set's sales documents and cards, and the two pickers.
struct TAktTilOrdreDialogKilde {
    const TFakturaListe* Salgsbilag = nullptr;
    const QStringList* KortListe = nullptr;
    // The card picker for debtors, started at the typed number; the chosen card number.
    std::function<std::optional<QString>(QWidget* parent, const QString& start)> VaelgDebitor;
    // The picker of open sales orders, narrowed to a debtor number (0: all); the chosen order's id
    // and the name its texts give.
    std::function<std::optional<std::pair<qint32, QString>>(QWidget* parent, qint64 debitornr)> VaelgOrdre;
    // The debtor number of a card number (0 when none).
    std::function<qint64(qint64 kortnr)> DebitornrForKort;
};

class TfrmAktTilOrdre : public QDialog {
    Q_OBJECT
public:
    TfrmAktTilOrdre(TAktTilOrdreValg& valg, TAktTilOrdreDialogKilde kilde, QWidget* parent = nullptr);

    QLabel *lblInfo = nullptr, *lblAngivDebitor = nullptr;
    QGroupBox* panOverfoerTil = nullptr;
    QRadioButton *optNyOrdre = nullptr, *optEksistOrdre = nullptr;
    QWidget *panDebitor = nullptr, *panOrdre = nullptr;
    QPushButton *btnDebitor = nullptr, *btnOrdre = nullptr;
    QLineEdit *txtDebitor = nullptr, *txtOrdre = nullptr;
    QLabel *lblDebitor = nullptr, *lblOrdre = nullptr;
    QCheckBox *chkAktivitetsNavn = nullptr, *chkPeriode = nullptr;
    QPushButton *btnOK = nullptr, *btnAnnuller = nullptr;

protected:
    void done(int r) override;

private:
    void vaelgDebitor();
    void vaelgOrdre();
    void skiftOverfoerTil();
    TAktTilOrdreValg& m_valg;
    TAktTilOrdreDialogKilde m_kilde;
};

// Shows the dialog over parent; false when it was cancelled.
bool VisAktTilOrdre(QWidget* parent, TAktTilOrdreValg& valg, const TAktTilOrdreDialogKilde& kilde);

} // namespace kvist
