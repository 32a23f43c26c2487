#pragma once

// Answers the program's one export save dialog for as long as it lives, then puts back the answerer
// before; keeps what the dialog was shown.

#include <QString>
#include <QStringList>

#include "reports/forms/list_export_dialog.h"

namespace kvist::test {

class EksportDialogSvar {
public:
    // fil is the answer; an empty one cancels.
    explicit EksportDialogSvar(QString fil) : Fil(std::move(fil)) {
        m_foer = SaetEksportDialog([this](QWidget*, const QString& titel, const QString& mappe,
                                          const QString& forslag, const QString& filter) {
            Titler << titel;
            Mapper << mappe;
            Forslag << forslag;
            Filtre << filter;
            return Fil;
        });
    }
    ~EksportDialogSvar() { SaetEksportDialog(std::move(m_foer)); }
    EksportDialogSvar(const EksportDialogSvar&) = delete;
    EksportDialogSvar& operator=(const EksportDialogSvar&) = delete;

    QString Fil;
    QStringList Titler, Mapper, Forslag, Filtre;

private:
    GemFilDialogFn m_foer;
};

} // namespace kvist::test
