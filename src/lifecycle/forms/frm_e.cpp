/*
 * Builds the properties dialog from its tab objects and carries an edit from the open set into the
 * controls and back. VisEgenskaber installs the hooks, has IndlaesKontroller load the tabs, and
 * runs the dialog. OK goes through FormCloseQuery, which gathers the tabs into a copy, checks it,
 * asks the questions and saves, and only then replaces the live properties and emits the signals.
 * The tabs reach each other through the shared m_faelles.
 */
#include "lifecycle/forms/frm_e.h"

#include "lifecycle/accounting_set.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "lifecycle/forms/frm_e_brugerfelter.h"
#include "lifecycle/forms/frm_e_faste_konti.h"
#include "lifecycle/forms/frm_e_firma.h"
#include "lifecycle/forms/frm_e_generelt.h"
#include "lifecycle/forms/frm_e_likviditet.h"
#include "lifecycle/forms/frm_e_moms.h"
#include "lifecycle/forms/frm_e_online.h"
#include "lifecycle/forms/frm_e_postering.h"
#include "lifecycle/forms/frm_e_tekster.h"
#include "lifecycle/forms/frm_e_udskriv.h"
#include "lifecycle/properties_form_core.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

const QString kFejl = QStringLiteral("Fejl");

} // namespace

// Each tab gets the same m_faelles by reference. Loading, gathering and fault handling all walk
// m_faner, so a tab left out of that list would neither load nor save.
TfrmE::TfrmE(TRegnskab& regnskab, QWidget* parent)
    : QDialog(parent), m_regnskab(regnskab), m_kontoplan(regnskab.Kontoplanen), m_faelles(regnskab) {
    setObjectName(QStringLiteral("frmE"));
    pagE = efane::ny<QTabWidget>("pagE", this);
    m_generelt = new TfrmEGenerelt(pagE, m_faelles);
    m_fasteKonti = new TfrmEFasteKonti(pagE, m_faelles);
    m_moms = new TfrmEMoms(pagE, m_faelles);
    m_tekster = new TfrmETekster(pagE, m_faelles);
    m_postering = new TfrmEPostering(pagE, m_faelles);
    m_firma = new TfrmEFirma(pagE, m_faelles);
    m_likviditet = new TfrmELikviditet(pagE, m_faelles);
    m_online = new TfrmEOnline(pagE, m_faelles);
    m_udskriv = new TfrmEUdskriv(pagE, m_faelles);
    m_brugerfelter = new TfrmEBrugerfelter(pagE, m_faelles);
    m_faner = {m_generelt, m_fasteKonti, m_moms,   m_tekster, m_postering,
               m_firma,    m_likviditet, m_online, m_udskriv, m_brugerfelter};
    pagE->setCurrentIndex(0);
    // These hooks call into the tabs, so they are set only once the tabs exist; a tab's
    // constructor cannot use them.
    m_faelles.moms = [this]() -> const Momskoder& { return m_moms->Moms(); };
    m_faelles.erSamlekonto = [this](const QString& nummer) { return m_fasteKonti->ErSamlekonto(nummer); };
    m_faelles.periodeStart = [this] { return m_generelt->Start(); };
    // The hook is tested at the click, because it is installed after construction.
    connect(m_postering, &TfrmEPostering::bilagsnummerserierValgt, this, [this] {
        if (VisBilagsnummerserier) VisBilagsnummerserier();
    });

    btnOK = knap(QStringLiteral("OK"), "btnOK", this);
    btnOK->setDefault(true);
    btnAnnuller = knap(QStringLiteral("Annuller"), "btnAnnuller", this);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOK);
    knapper->addWidget(btnAnnuller);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagE);
    layout->addLayout(knapper);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (FormCloseQuery()) accept();
    });
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);

    SetFormFonts(this);
    resize(640, 520);
}

TfrmE::~TfrmE() = default;

void TfrmE::VisSide(int side) {
    pagE->setCurrentIndex(side);
}

void TfrmE::IndlaesKontroller() {
    const RegnskabsEgenskaber& e = m_regnskab.Egenskaber;
    for (TfrmEFane* fane : m_faner)
        fane->Indlaes(e, m_regnskab.Tilstand);
    setWindowTitle(txt::Udfyld(txt::EgenskaberFor(), {e.Navn}));
    // No button without the series dialog behind it.
    m_postering->VisBilagsnrKnap(static_cast<bool>(VisBilagsnummerserier));
}

// A fault with a rettelse is handed to every tab after its message; a tab that does not override
// Ret ignores it.
void TfrmE::visFejl(const EgenskabsFejl& f) {
    VisBesked(f.besked, f.titel, MB_OK | MB_ICONERROR);
    if (!f.rettelse.isEmpty())
        for (TfrmEFane* fane : m_faner)
            fane->Ret(f);
}

// The first tab that returns a widget wins. Its page comes forward before setFocus, so the field
// is visible when it gets the focus; if no tab knows the fault, nothing moves.
void TfrmE::fokuser(const EgenskabsFejl& f) {
    for (TfrmEFane* fane : m_faner)
        if (QWidget* felt = fane->FejlFelt(f)) {
            pagE->setCurrentWidget(fane);
            felt->setFocus();
            return;
        }
}

// Until the save succeeds, every refusal returns false with the set's properties untouched, since
// the tabs write only to the copy ny. After it the new values are live and the dialog may close.
bool TfrmE::FormCloseQuery() {
    RegnskabsEgenskaber& e = m_regnskab.Egenskaber;
    // The texts of every tab go into the set's files (Windows-1252).
    if (!FelterKanGemmes(this, AktivBeskedSvarer(), windowTitle())) return false;

    // The properties as they would be saved, checked before anything is written.
    RegnskabsEgenskaber ny = e;
    for (const TfrmEFane* fane : m_faner)
        fane->Gem(ny);
    EgenskabsTjekOpslag opslag = SaetetsOpslag(e.Sti, globals().DataMappe, m_kontoplan, m_kontoplan.kontoNavne());
    opslag.tjekNavn = m_generelt->NavnAendret() && isVisible();
    opslag.posteringsAntal = m_regnskab.Tilstand.PosteringsAntal;
    const std::vector<EgenskabsFejl> fejl = TjekEgenskaber(ny, opslag);
    // Only the first fault is tested for afbryder(); such a fault is shown alone, and the VAT
    // questions are not reached.
    if (!fejl.empty() && fejl.front().afbryder()) {
        visFejl(fejl.front());
        fokuser(fejl.front());
        return false;
    }
    // Every later fault is told, the deleted VAT codes asked about before the webshop's.
    bool ok = fejl.empty();
    for (const EgenskabsFejl& f : fejl)
        if (f.trin != EgenskabsTrin::Webshop) visFejl(f);
    Momskodeskift skift;
    // Asked even when faults were found, so the user meets them all in one round. A false here
    // keeps the dialog open also when there is no fault.
    if (!SpoergSlettedeMomskoder(ny.Moms, AktivBeskedSvarer(), skift)) ok = false;
    for (const EgenskabsFejl& f : fejl)
        if (f.trin == EgenskabsTrin::Webshop) visFejl(f);
    if (!fejl.empty()) fokuser(fejl.front());
    if (!ok) return false;

    // A new password is typed twice before anything is written; the changed codes asked about;
    // then the chart with the codes, the status, the properties and a new password's control file
    // as one step.
    const bool nyKode = m_generelt->SpoergNyAdgangskode();
    // A KvistError is shown and leaves e as it was, so the user can change the input and press OK
    // again.
    try {
        SpoergAendredeMomskoder(ny.Moms, AktivBeskedSvarer(), skift);
        ny.Moms.bekraeftet();
        GemEgenskabsskridt(ny, m_kontoplan, skift, ErstatIKladde, AktivBeskedSvarer(),
                           nyKode ? std::optional<QString>(m_generelt->Adgangskode()) : std::nullopt);
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), kFejl, MB_OK | MB_ICONERROR);
        return false;
    }
    // ny must not be read after this move; everything below uses e.
    e = std::move(ny);
    for (TfrmEFane* fane : m_faner)
        fane->Gemt(e);
    if (e.IndlaesMomsperiode(m_regnskab.Tilstand)) emit momsSlaaetTilFra(e.IngenMoms());

    // The set's own password from then on: the next posting run writes it again.
    if (nyKode) {
        m_regnskab.Adgangskode = m_generelt->Adgangskode();
        m_generelt->AdgangskodeGemt();
    }

    // The properties are already saved and live here, so a failure with the texts is told but does
    // not hold the dialog open.
    if (m_tekster->TeksterAendret()) {
        try {
            GemStandardtekster(e.Sti, m_tekster->Tekster());
        } catch (const KvistError& fejl) {
            VisBesked(fejl.message(), kFejl, MB_OK | MB_ICONERROR);
        }
    }
    // Sent after each successful save, unlike the two signals below: TekstHaandtering 2 gives
    // false, 0 or 1 gives true.
    emit standardteksterIBrug(e.TekstHaandtering != 2);
    if (m_fasteKonti->AfstemAendret()) emit afstemningskontiAendret();
    if (m_likviditet->LikviditetAendret()) emit likviditetskontiAendret();
    return true;
}

// The hooks go in before IndlaesKontroller, which decides from VisBilagsnummerserier whether the
// button shows. OK accepts only after FormCloseQuery returned true, so a true result means the
// properties were saved.
bool VisEgenskaber(QWidget* parent, TRegnskab& regnskab, int side, ErstatIKladdeFn erstatIKladde,
                   std::function<void()> bilagsnummerserier,
                   std::function<QStringList(QWidget*, const QString&)> vaelgVare,
                   std::function<void(qint64)> visKontokort) {
    TfrmE dlg(regnskab, parent);
    dlg.SaetVaelgVare(std::move(vaelgVare));
    dlg.SaetVisKontokort(std::move(visKontokort));
    dlg.ErstatIKladde = std::move(erstatIKladde);
    dlg.VisBilagsnummerserier = std::move(bilagsnummerserier);
    dlg.IndlaesKontroller();
    dlg.VisSide(side);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace kvist
