#pragma once

#include "platform/gui/comma_text_model.h"

namespace kvist {

// The case list's rows, made when drawn from the shown lines (VisteSager): caption the number,
// then name, debit, credit, balance and percent (the last four right-aligned). The customer
// (field 9) has no column. Dragged rows carry their lines.
class TSagsModel : public TKommatekstModel {
    Q_OBJECT
public:
    TSagsModel(const QStringList& linjer, QObject* parent = nullptr);

    static constexpr int AntalKolonner = 6;
    // The mime type of dragged cases: their lines, one a line.
    static QString MimeType();
};

} // namespace kvist
