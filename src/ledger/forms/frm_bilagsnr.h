#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kvist {

class TKladde;
class TfrmKladde;
struct RegnskabsTilstand;

// The voucher-number series dialog ("Bilagsnummerserier"): the ten series with the last number
// handed out in each and the journals bound to it. For a new journal it also asks which series
// the journal takes and the number its first line starts with.
class TfrmBilagsnr : public QDialog {
    Q_OBJECT
public:
    static constexpr int AntalSerier = 10;

    TfrmBilagsnr(TKladde& kladde, bool nyKladde, QWidget* parent = nullptr);

    // The selected series (1 to 10); 0 while none is selected.
    int Serie() const;
    // The number typed in "Start med bilagsnr." (0 when empty).
    qint64 StartNr() const;
    // The last number of series n (1 to 10) as listed.
    qint64 SidsteNr(int serie) const;

    // Closing the dialog any way leaves a series selected (series 1 when none is). A number to start
    // with past the highest voucher number is refused with a message and the dialog stays.
    void done(int resultat) override;

    QLabel* lblBesked = nullptr;
    QTreeWidget* lwSerie = nullptr;
    QLabel* lblBilagsnr = nullptr;
    QLineEdit* txtBilagsnr = nullptr;
    // For a new journal: shown while the series chosen is used up (no number is proposed).
    QLabel* lblBrugtOp = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void FormShow();
    void lwSerieChange(int indeks);
    void lwSerieClick();

    TKladde& m_kladde;
    bool m_nyKladde;
    qint64 m_sidste[AntalSerier] = {};
};

// Shows the series dialog over the open journal. For a new journal startNr gets the number to
// start with (0 when none was typed). Gives the chosen series (1 to 10); closing the dialog never
// cancels, since the dialog is an information or a choice with a ready answer.
int VaelgBilagsnummerserie(QWidget* parent, TKladde& kladde, bool nyKladde, qint64& startNr);

// The voucher commands of the main window, all working on the journal page's journal:
// actIndsaetBilagsnr ("Indsæt bilagsnummer"), actBilagsnrserie ("Bilagsnummerserier") and
// actOpdaterBilagsnr ("Opdater registrering af bogførte bilagsnumre"). They are made children of
// vindue and added to it, so they work wherever the focus is; regnskabAabent tells whether a set
// is open and kladdesideVist whether the journal page is the one shown; tilstand is the open set's
// state (the register leaves out what was posted before its last closing). The journal's choice of
// series for a new journal is pointed at the dialog as well.
QList<QAction*> OpretBilagsnrHandlinger(QWidget* vindue, TfrmKladde& side,
                                        std::function<bool()> regnskabAabent,
                                        std::function<bool()> kladdesideVist,
                                        const RegnskabsTilstand& tilstand);
// Visibility and enabling of the three commands for the state of the window: the voucher insert is
// shown and enabled on the journal page only, the register rebuild is shown on the journal page;
// every one needs an open set.
void OpdaterBilagsnrHandlinger(QWidget* vindue, bool regnskabAabent, bool kladdesideVist);

} // namespace kvist
