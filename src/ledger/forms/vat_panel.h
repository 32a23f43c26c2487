#pragma once

#include <QWidget>
#include <functional>

#include "foundation/krog.h"
#include "ledger/vat_periods.h"

class QAction;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace kvist {

class Kontoplan;
class RegnskabsEgenskaber;
struct RegnskabsTilstand;

// The VAT panel ("panMoms"): the current VAT period, the next settlement date (typed dates are
// kept, stored a second after the last change), the state of the VAT accounts, the button of
// "Opdater momskonti..." and, without a valid settlement account, "Momsopsætning...". The figures
// come from BeregnMomsstatus; the panel only shows them. A red notice blinks until the next
// refresh gives another.
class TMomsPanel : public QWidget {
    Q_OBJECT
public:
    // The open set's properties (the stored settlement date is written back), state and chart;
    // regnskabAabent tells whether a set is open.
    TMomsPanel(RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand, const Kontoplan& kontoplan,
               std::function<bool()> regnskabAabent, QWidget* parent = nullptr);

    // The settlement command the button works ("actOpdaterMomskonti"): the button follows its
    // text, enabling and visibility.
    void BindOpdaterHandling(QAction* handling);
    // Opens the set's properties on their VAT page; true when they were confirmed. Unset: the
    // button "Momsopsætning..." is not offered.
    Krog<bool()> VisMomsopsaetning;

    // Refreshes the panel from the open set (on opening, on the overview's refresh, after the VAT
    // set-up and by the timer).
    void OpdaterMomsstatus();
    // The last day of the VAT period before the current one; 0 while the panel shows no period.
    double SidsteMomsperiodeSlut() const { return m_status.sidsteMomsperiodeSlut; }
    const TMomsstatus& Status() const { return m_status; }

    // The notice wraps: the panel asks for the height its rows take at the width it was last
    // given, not for a height for every width. A box gives a panel with a height for every width
    // that height at its width, more than the box's own least height counts, and the panels beside
    // the stretching one (the overview's list and chart) lost the difference.
    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override;

signals:
    // The panel was refreshed (the settlement command's enabling may follow).
    void momsstatusOpdateret();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The least height of the panel's rows at its present width, asked for from then on.
    void tilpasHoejde();
    int m_hoejdeVedBredde = -1;
    void saetBeskedfarve(const QColor& farve);
    bool m_blinkSlukket = false; // the warning is in its dark half of a blink
    void gemAfregningsdato();

    RegnskabsEgenskaber& m_egenskaber;
    const RegnskabsTilstand& m_tilstand;
    const Kontoplan& m_kontoplan;
    std::function<bool()> m_regnskabAabent;
    TMomsstatus m_status;
    bool m_opdaterer = false;

    QLabel* lblMomsPeriode = nullptr;
    QDateEdit* dtpMomsAfregning = nullptr;
    QLabel* lblNaesteAfregning = nullptr;
    QLabel* lblMomsBesked = nullptr;
    QPushButton* btnMomsOpsaet = nullptr;
    QToolButton* btnToemMomskonti = nullptr;
    QTimer* timMomsAfrDato = nullptr;
    // Blinks a red notice: each tick turns its visibility over.
    QTimer* timBlink = nullptr;
};

} // namespace kvist
