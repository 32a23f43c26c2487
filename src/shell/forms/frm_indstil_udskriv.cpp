/*
 * Offers one list of layouts for each of twelve kinds of document and chooses the current layout
 * by name. The lists must be filled by UdfyldDesignlister before VaelgStandardDesigns or Overstyr
 * is called, since both look names up in them. The bindings are marked as loaded by the tab
 * itself, so the base class's Indlaes passes over them, while its Gem stores the text of the
 * selected item. Both choosing methods fall back from an unknown name to the catalogue's standard
 * for that key.
 */
#include "shell/forms/frm_indstil_udskriv.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/gui/naming.h"
#include "sets/set_properties.h"

namespace kvist {

TfrmIndstilUdskriv::TfrmIndstilUdskriv() : TfrmIndstilFane("tabUdskriv") {
    auto* l = new QVBoxLayout(this);
    grpStandarddesign = navngiv(new QGroupBox(QStringLiteral(" Standarddesign ")), "grpStandarddesign");
    auto* gl = new QFormLayout(grpStandarddesign);
    gl->addRow(new QLabel(
        QStringLiteral("Angiv hvilket formulardesign, der som standard anvendes ved udskrivning.")));
    struct D {
        const char* navn;
        const char* tekst;
        const char* noegle;
    };
    // The size must match cmbDesign, which the loop below fills row by row.
    static const D designs[12] = {
        {"cmbFaktura", "&Faktura/kreditnota:", "Std_Fak"},
        {"cmbGiro", "&Giro-/FI-kort:", "Std_Giro"},
        {"cmbKuvert", "&Kuvert:", "Std_Kuv"},
        {"cmbOrdrebekraeftelse", "Or&drebekræftelse:", "Std_Ordre"},
        {"cmbPaaMin", "&Påmindelse:", "Std_PaaMin"},
        {"cmbRykker1", "&1. rykker:", "Std_Rykker1"},
        {"cmbRykker2", "&2. rykker:", "Std_Rykker2"},
        {"cmbOrdre", "O&rdre:", "Std_KoebsOrdre"},
        {"cmbTilbud", "&Tilbud:", "Std_Tilbud"},
        {"cmbFoelgeseddel", "F&ølgeseddel:", "Std_Foelgeseddel"},
        {"cmbKontoudtog", "Ko&ntoudtog:", "Std_Kontoudtog"},
        {"cmbPicklist", "P&lukseddel:", "Std_Plukseddel"},
    };
    for (int i = 0; i < 12; ++i) {
        cmbDesign[i] = navngiv(new QComboBox, designs[i].navn);
        gl->addRow(QString::fromUtf8(designs[i].tekst), cmbDesign[i]);
        // The value is the design's name; VaelgStandardDesigns selects it.
        bind(designs[i].noegle, cmbDesign[i], true, true);
    }
    l->addWidget(grpStandarddesign);
    l->addStretch();
}

namespace {

// The layout of that name in the list: as spelt, else in another letter case (a restore brings
// a layout's name back in lower case); -1 when there is none.
int indstilDesign(const QComboBox* c, const QString& navn) {
    // The exact spelling is tried first, so with both "Brev" and "BREV" in the list each name
    // finds its own item; "brev" then finds the first of the two. An empty name gets no second
    // search.
    const int i = c->findText(navn, Qt::MatchExactly);
    return i >= 0 || navn.isEmpty() ? i : c->findText(navn, Qt::MatchFixedString);
}

} // namespace

void TfrmIndstilUdskriv::UdfyldDesignlister(const QStringList& navne) {
    for (QComboBox* c : cmbDesign) {
        // Clearing and refilling would otherwise emit index changes for selections nobody made.
        // Filling an empty list also selects its first item, so the choosing methods have to
        // follow.
        const QSignalBlocker blok(c);
        c->clear();
        c->addItems(navne);
    }
}

void TfrmIndstilUdskriv::VaelgStandardDesigns(const IndstillingsVaerdier& v,
                                              const std::vector<Indstilling>& katalog) {
    for (const Binding& b : m_bindinger) {
        // The cast relies on the constructor binding nothing but combo boxes; a binding of another
        // kind would break it here and in Overstyr.
        auto* c = static_cast<QComboBox*>(b.kontrol);
        // A key missing from v gives an empty name and so normally ends at the standard design.
        int i = indstilDesign(c, v.value(b.noegle));
        if (i < 0)
            for (const Indstilling& ind : katalog)
                if (ind.noegle == b.noegle) i = indstilDesign(c, ind.standard);
        // When the standard is not among the layouts either, i is -1: the list shows no choice,
        // and Gem stores an empty text.
        c->setCurrentIndex(i);
    }
}

void TfrmIndstilUdskriv::Overstyr(const RegnskabsEgenskaber& e, const std::vector<Indstilling>& katalog) {
    // The position of a key in this list is the index of its design in e.StdDesign, so the two
    // must keep the same order.
    const QStringList& setNoegler = StdDesignNoegler();
    for (const Binding& b : m_bindinger) {
        auto* c = static_cast<QComboBox*>(b.kontrol);
        // The set spells one key in another letter case ("Std_Koebsordre").
        qsizetype j = -1;
        for (qsizetype n = 0; n < setNoegler.size() && j < 0; ++n)
            if (setNoegler[n].compare(b.noegle, Qt::CaseInsensitive) == 0) j = n;
        // A kind the set has no key for keeps the selection it already had.
        if (j < 0) continue;
        // A design the set names that is not among the layouts gives the kind's standard design.
        int i = indstilDesign(c, e.StdDesign[static_cast<size_t>(j)]);
        if (i < 0)
            for (const Indstilling& ind : katalog)
                if (ind.noegle == b.noegle) i = indstilDesign(c, ind.standard);
        c->setCurrentIndex(i);
    }
}

// Disabling the group blocks the user but leaves every selection as it is.
void TfrmIndstilUdskriv::SaetGruppeAktiv(bool aktiv) {
    grpStandarddesign->setEnabled(aktiv);
}

} // namespace kvist
