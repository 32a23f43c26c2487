#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kvist {

// Opens the set properties on their page of fixed accounts so collective accounts can be added;
// true when they were confirmed. The main window installs it; without one "Tilføj..." is not offered.
using TilfoejSamlekontoFn = std::function<bool(QWidget* parent)>;
TilfoejSamlekontoFn SaetTilfoejSamlekonto(TilfoejSamlekontoFn fn);

// The small picker of a set's debtor (kind 0) or creditor (kind 1) collective accounts: mappe is
// the set's folder, kontoNavne the "number=name" list of its chart.
class TfrmSamleKonti : public QDialog {
    Q_OBJECT
public:
    TfrmSamleKonti(int art, const QString& mappe, const QStringList& kontoNavne, QWidget* parent = nullptr);

    QTreeWidget* lwValg = nullptr;
    QLabel* lblValg = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
    QPushButton* btnNy = nullptr;

    int art() const { return m_art; }
    // One row per number of the set's "DebitorKonti" (kind 0) or "KreditorKonti" (kind 1), named
    // from the chart (empty when the number is no Drift or Status account).
    void UdfyldListe();
    // The chosen row's number and name; empty when none is selected.
    QString valgtNummer() const;
    QString valgtNavn() const;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    int m_art;
    QString m_mappe;
    QStringList m_kontoNavne;
};

// Shows the picker; on OK the chosen number and name and true.
bool VaelgSamlekonto(QWidget* parent, int art, const QString& mappe, const QStringList& kontoNavne,
                     QString& nummer, QString& navn);

} // namespace kvist
