#include "lifecycle/accounting_set.h"
#include "lifecycle/forms/frm_e_udskriv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/tables.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/sets_texts.h"

namespace kvist {

using namespace efane;

namespace {

// The design choices: label, kind (its standard design is StdFormularNavne()[kind - 1]) and the
// index of its key in StdDesignNoegler().
struct DesignValg {
    const char* navn;
    const char* etiket;
    int art;
    int noegle;
};
const DesignValg kDesigns[12] = {
    {"cmbFaktura", "&Faktura/kreditnota:", 1, 0},
    {"cmbGiro", "&Giro-/FI-kort:", 3, 6},
    {"cmbKuvert", "&Kuvert:", 4, 7},
    {"cmbOrdrebekraeftelse", "&Ordrebekræftelse:", 5, 1},
    {"cmbPaaMin", "&Påmindelse:", 6, 3},
    {"cmbRykker1", "&1. rykker:", 7, 4},
    {"cmbRykker2", "&2. rykker:", 8, 5},
    {"cmbOrdre", "O&rdre:", 9, 2},
    {"cmbTilbud", "&Tilbud:", 10, 8},
    {"cmbFoelgeseddel", "F&ølgeseddel:", 11, 9},
    {"cmbKontoudtog", "Ko&ntoudtog:", 12, 10},
    {"cmbPicklist", "P&lukseddel:", 14, 11},
};

// The layout of that name in the list: as spelt, else in another letter case (a restore brings
// a layout's name back in lower case); -1 when there is none.
int eUdskrivDesign(const QComboBox* c, const QString& navn) {
    const int i = c->findText(navn, Qt::MatchExactly);
    return i >= 0 || navn.isEmpty() ? i : c->findText(navn, Qt::MatchFixedString);
}

} // namespace

TfrmEUdskriv::TfrmEUdskriv(QTabWidget* pagE, TfrmEFaelles& faelles) : TfrmEFane("tabUdskriv", pagE, faelles) {
    QWidget* side = this;
    grpDesign = ny<QGroupBox>("grpDesign", side);
    grpDesign->setTitle(QStringLiteral(" Standarddesign "));
    auto* g = new QGridLayout(grpDesign);
    for (int i = 0; i < 12; ++i) {
        const DesignValg& d = kDesigns[i];
        QComboBox* c = ny<QComboBox>(d.navn, grpDesign);
        cmbDesign[static_cast<size_t>(d.noegle)] = c;
        auto* l = new QLabel(QString::fromUtf8(d.etiket), grpDesign);
        l->setBuddy(c);
        g->addWidget(l, i % 6, (i / 6) * 2);
        g->addWidget(c, i % 6, (i / 6) * 2 + 1);
    }
    chkOverrideDesign = tjek(txt::OverstyrGenerelleFelter(), "chkOverrideDesign", side);
    auto* v = new QVBoxLayout(side);
    v->addWidget(chkOverrideDesign);
    v->addWidget(grpDesign);
    v->addStretch();
    pagE->addTab(side, QStringLiteral("Udskriv"));
    connect(chkOverrideDesign, &QCheckBox::toggled, this, [this](bool on) { grpDesign->setEnabled(on); });
}

void TfrmEUdskriv::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand&) {
    // The program's designs first; a set that overrides them shows its own.
    KopierDesignvalgFraIndstil();
    if (e.OverrideDesign) IndlaesDesignvalg();
    chkOverrideDesign->setChecked(e.OverrideDesign);
    grpDesign->setEnabled(e.OverrideDesign);
}

void TfrmEUdskriv::Gem(RegnskabsEgenskaber& e) const {
    e.OverrideDesign = chkOverrideDesign->isChecked();
    for (size_t i = 0; i < 12; ++i)
        e.StdDesign[i] = cmbDesign[i]->currentText();
}

void TfrmEUdskriv::KopierDesignvalgFraIndstil() {
    // The layouts of the layout folder, with the program's choice of each kind selected (its
    // standard design when the stored one is gone).
    const QStringList navne = DesignNavne(globals().FormularMappe);
    const std::vector<Indstilling> katalog = IndstillingsKatalog(globals().DataMappe, QString());
    const IndstillingsVaerdier v = LaesIndstillinger(RegIni(), katalog);
    for (const DesignValg& d : kDesigns) {
        QComboBox* c = cmbDesign[static_cast<size_t>(d.noegle)];
        c->clear();
        c->addItems(navne);
        // The settings spell one key in another letter case ("Std_KoebsOrdre").
        const QString& noegle = StdDesignNoegler().at(d.noegle);
        int j = -1;
        for (const Indstilling& ind : katalog) {
            if (ind.noegle.compare(noegle, Qt::CaseInsensitive) != 0) continue;
            j = eUdskrivDesign(c, v.value(ind.noegle));
            if (j < 0) j = eUdskrivDesign(c, ind.standard);
        }
        c->setCurrentIndex(j);
    }
}

void TfrmEUdskriv::IndlaesDesignvalg() {
    // The set's own design of each kind; its kind's standard design when that is not a layout.
    const RegnskabsEgenskaber& e = m_faelles.regnskab.Egenskaber;
    for (const DesignValg& d : kDesigns) {
        QComboBox* c = cmbDesign[static_cast<size_t>(d.noegle)];
        int j = eUdskrivDesign(c, e.StdDesign[static_cast<size_t>(d.noegle)]);
        if (j < 0) j = eUdskrivDesign(c, StandardDesignNavn(d.art));
        if (j >= 0) c->setCurrentIndex(j);
    }
}

} // namespace kvist
