#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "foundation/design_element.h"
#include "layouts/print_job.h"

// Address labels from the label list ("etiketliste.dat", documents/label_list.h) on sheets of
// labels described by a label layout (".etk"): the sheet geometry, and the run that prints the
// queued cards sheet by sheet from a chosen start position.

namespace kvist {

class BeskedSvarer;
struct TUdskriftKilde;

// Labels across: the largest n >= 0 with n x pitch < paper width - 4 mm (the paper's height in
// landscape); 0 for a pitch of 0 or below, or an unknown paper index.
int EtiketterVandret(int afstand, int papir, int retning);
// Labels down: the same over the paper's height (its width in landscape).
int EtiketterLodret(int afstand, int papir, int retning);
int EtiketterPrArk(int vandret, int lodret, int papir, int retning);

// One label's place on a sheet: column i and row j, from 1. A sheet fills column by column.
struct TEtiketPlads {
    int i = 1;
    int j = 1;
};

// What a label run needs of the program around it.
struct TEtiketKoersel {
    const TUdskriftKilde* kilde = nullptr; // the open set for the builds (its folder holds the list)
    // The print dialog for print kind 17 over job; false when it was cancelled.
    std::function<bool(TUdData& job)> Udskriftsdialog;
    // Prints one sheet as a job of its own; false when it failed (the user has been told).
    std::function<bool(QList<TDesignElement>& ark, const TUdData& job)> UdskrivArk;
};

// Prints the label list on the label layout named design: the print dialog, then sheet by sheet
// from the position after the job's AntalTomme ones; each sheet's cards leave the list once the
// sheet is printed. At a normal end "Start"/"AntalTomme" holds the positions used on the last
// sheet. A layout whose pitches are no whole numbers, give no label across or down, or are
// negative, and a list line that is no card number, are refused with a message before anything is
// printed. False when nothing more was printed (cancelled, refused or failed).
bool UdskrivEtiketter(const QString& design, const TEtiketKoersel& k, BeskedSvarer& svarer);

} // namespace kvist
