/*
 * Pairs each column caption of the case list with the line field it shows, in the order that code
 * addressing columns by number relies on, and names the format dragged rows travel under.
 */
#include "cases_calendar/forms/case_list_model.h"

#include "cases_calendar/cases.h"
#include "cases_calendar/cases_texts.h"

namespace kvist {

TSagsModel::TSagsModel(const QStringList& linjer, QObject* parent)
    : TKommatekstModel(linjer,
                       {{txt::KolNr(), TJustering::Venstre, sfNr, {}},
                        {txt::KolNavn(), TJustering::Venstre, sfNavn, {}},
                        {txt::KolDebet(), TJustering::Hoejre, sfDebet, {}},
                        {txt::KolKredit(), TJustering::Hoejre, sfKredit, {}},
                        {txt::KolSaldo(), TJustering::Hoejre, sfSaldo, {}},
                        {txt::KolProcent(), TJustering::Hoejre, sfProcent, {}}},
                       parent) {
    TekstSomTip = true;
    // The page's drop filter tests for this same format.
    Traekformat = MimeType();
}

QString TSagsModel::MimeType() {
    return QStringLiteral("application/x-kvist-sager");
}

} // namespace kvist
