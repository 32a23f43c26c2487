#include "reports/forms/frm_rapport.h"

#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"
#include "reports/report_texts.h"

namespace kvist {

TfrmRapport::TfrmRapport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRapport"));
    auto* l = new QVBoxLayout(this);
    auto* deler = new QSplitter(Qt::Vertical, this);
    lbHoved = navngiv(new QListWidget(deler), "lbHoved");
    lbVis = navngiv(new QListWidget(deler), "lbVis");
    deler->addWidget(lbHoved);
    deler->addWidget(lbVis);
    l->addWidget(deler);
}

void TfrmRapport::OpbygRapport() {
    lbVis->setUpdatesEnabled(false);
    lbHoved->clear();
    lbVis->clear();
    struct Vis {
        QListWidget* l;
        ~Vis() { l->setUpdatesEnabled(true); }
    } vis{lbVis};
    const Timeglas timeglas;
    m_rapport.OpbygRapport();
    lbHoved->addItems(m_rapport.Hoved);
    lbVis->addItems(m_rapport.Linjer);
}

QString TfrmRapport::GemRapportIFil() {
    const QString filnavn = VaelgEksportfil(this, m_rapport.ForslagFilnavn());
    if (filnavn.isEmpty()) return {};
    const Timeglas timeglas;
    m_rapport.GemRapport(filnavn);
    return filnavn;
}

QString UdskrivKladde(QWidget* parent, const TKladdeKilde& kilde) {
    TfrmRapport vindue(parent);
    TRapport& r = vindue.Rapport();
    r.Rapportart = ArtAabenKladde;
    r.Rapporttitel = txt::Kassekladde();
    r.Vinduestitel = txt::Kassekladde();
    r.Kladdekilde = kilde;
    vindue.setWindowTitle(r.Vinduestitel);
    try {
        return vindue.GemRapportIFil();
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return {};
    }
}

} // namespace kvist
