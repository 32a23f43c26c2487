#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

#include "ledger/account_card.h"

class QAction;
class QDateEdit;
class QLabel;
class QTreeView;

namespace kvist {

// "Kontokort": the postings of one finance account in a period, headed by the balance brought
// forward, with a running balance. One window serves the whole program run; it is shown without
// blocking and Esc hides it. F7 shows the whole period, Alt+Left and Alt+Right step a month, F5
// reads again.
class TfrmKontokort : public QDialog {
    Q_OBJECT
public:
    // The window of the main window hovedvindue, made at the first call.
    static TfrmKontokort* Vindue(QWidget* hovedvindue);

    // What the card reads of the open set: its year folders (the open set first), its period, the
    // day the period shown starts in (its last posting's), account names and whether VAT is kept.
    struct Opslag {
        std::function<QStringList()> AarMapper;
        double Start = 0, Slut = 0, SidstePostering = 0;
        std::function<QString(qint64)> KontoNavn;
        bool VisMoms = true;
    };
    // Shows the card of the account (0: none chosen) and the window.
    void VisKonto(qint64 konto, const Opslag& opslag);

    qint64 Konto() const { return m_konto; }
    void SaetPeriode(double fra, double til);

    // A view over the card's rows: the texts of a row are made only when it is drawn.
    QTreeView* lwKontokort = nullptr;
    class TKontokortModel* Model() const { return m_model; }
    QDateEdit* dtpFra = nullptr;
    QDateEdit* dtpTil = nullptr;
    QLabel* stbKontokort[4] = {};

private:
    explicit TfrmKontokort(QWidget* parent);
    void indlaesOgVis();
    void visPeriode();
    void flytMaaned(int retning);

    qint64 m_konto = 0;
    Opslag m_opslag;
    std::shared_ptr<const TKontokort> m_kort;
    class TKontokortModel* m_model = nullptr;
    bool m_opdaterer = false;
};

} // namespace kvist
