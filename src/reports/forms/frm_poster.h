#pragma once

// The postings window (TfrmPoster): posting records as one flat journal, in one of six views of
// the ledger. It is made for one task, shown modally and freed when it closes.

#include <QString>
#include <QStringList>
#include <functional>

#include "reports/postings_view.h"

class QWidget;

namespace kvist {

struct TSimulering;

// What the window reads of the open set and what it asks of the main window. The main window
// fills it (shell/forms/frm_kvist_poster.cpp); the account card fills it too for its related
// postings.
struct TPosterKilde {
    QString Mappe;          // the open set's folder, ending in the separator
    QStringList AarMapper;  // the open set's folder, its linked following years, its earlier years
    QString RegnskabsNavn;  // the set's name, in the suggested file names
    double Start = 0;       // the open set's period
    double Slut = 0;
    double SidstePostDato = 0; // the set's last posting date; 0 when none
    // The name of a Drift or Status account of the open set; empty when none.
    std::function<QString(qint64 konto)> KontoNavn;
    // The name of the card holding a debtor or creditor number; empty when none.
    std::function<QString(qint64 nummer)> DebKredNavn;
    // The account card of a ledger account, taking the window's period.
    std::function<void(qint64 konto, double fra, double til)> VisKontokort;
    // The customer/supplier view of a debtor or creditor number; unset: nothing opens.
    std::function<void(qint64 nummer)> VisDebKredKonto;
    // Cases: the chooser (the chosen case's number as text, empty when cancelled), one movement of
    // a case's totals (taking a posting off passes its amount negated with tilbagefoer), and a
    // redraw of the cases list after a change.
    std::function<QString(QWidget* parent)> VaelgSag;
    std::function<void(qint32 sag, bool tilbagefoer, qint64 beloeb)> TilfoejSagsbevaegelse;
    std::function<void()> SagerAendret;
};

// The view of one window: the mode and what its opener gives.
struct TPosterAabning {
    TPosterVisning Visning = TPosterVisning::Periode;
    QString SoegeTekst;       // search
    quint16 IdFilter = 0xFFFF; // related postings: the transaction id
    double Dato = 0;          // related postings: the posting's date (both period ends)
    qint32 SagFilter = -1;    // case: the case number
    QString SagNavn;          // case: its title
    const TSimulering* Simulering = nullptr; // simulated posting: the open journal converted
};

// Shows the postings window for the view, modally.
void VisPoster(QWidget* parent, const TPosterKilde& kilde, const TPosterAabning& aabning);

// Shows the postings window in its related-postings view for one transaction, modally.
void VisSammenhaengendePoster(QWidget* parent, const TPosterKilde& kilde, quint16 linjeId, double dato);

} // namespace kvist
