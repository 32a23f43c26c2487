/*
 * Turns a time or a period into what a combo box or a pair of date pickers shows.
 */
#include "foundation/controls/date_controls.h"

#include "foundation/calendar.h"
#include "foundation/dates.h"

#include <QComboBox>
#include <QDateEdit>

namespace kvist {

void VisKlokkeslaet(QComboBox* combo, double time) {
    const QString text = FormatHourMinute(time);
    const int index = combo->findText(text, Qt::MatchExactly);
    // Without a matching entry the selection stays as it was, and only an editable combo shows the
    // time.
    if (index >= 0) combo->setCurrentIndex(index);
    if (combo->isEditable()) combo->setEditText(text);
}

void SaetPeriode(int kind, int number, QDateEdit* from, QDateEdit* to, double reference) {
    const Periode p = BeregnPeriode(static_cast<PeriodeArt>(kind), number, reference);
    from->setDate(SerialToQDate(p.fra));
    to->setDate(SerialToQDate(p.til));
}

} // namespace kvist
