// The import dialog's own part for each kind of data: cards (their kind and group), items and
// prices, orders and invoices, each read and put into the open set.
#include "exchange/forms/frm_import.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <set>

#include "cards_items/card_lists.h"
#include "documents/orders.h"
#include "exchange/chart_import.h"
#include "exchange/exchange_texts.h"
#include "exchange/forms/frm_custom_dialog.h"
#include "exchange/import_definitions.h"
#include "exchange/import_hooks.h"
#include "exchange/oioubl_texts.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

// ---- Cards --------------------------------------------------------------------------------------

void TfrmImport::kortTypeAendret() {
    // The card kind list is null until it has been built, and a call before that has nothing to
    // adjust.
    if (!cmbKort) return;
    const int type = cmbKort->currentIndex();
    // Only debtors and creditors are imported into a group, so the group panel and the label
    // lblDebKredEfterImport take turns: exactly one of the two is switched on for a given kind.
    // The button's text matters beyond the button itself, as tjekKortGruppe builds its messages
    // from it; it must therefore follow the kind each time the kind changes.
    const bool gruppe = type == KortImportDebitor || type == KortImportKreditor;
    panGruppe->setVisible(gruppe);
    lblDebKredEfterImport->setVisible(!gruppe);
    btnGruppe->setText(type == KortImportKreditor ? txt::ImportKreditorgruppe() : txt::ImportDebitorgruppe());
}

// Collects the dialog's choices for ImporterKort. The postal code setting is not among them:
// importerKort reads that from the set folder and adds it afterwards.
TKortImportValg TfrmImport::kortValg() const {
    TKortImportValg v;
    // Bounded both by the columns the import knows and by those the grid has now, so neither the
    // array nor the grid is read past its end. A column without a cell keeps the default value.
    for (int c = 0; c < KortImportKolonner && c < isgMap->columnCount(); ++c)
        if (QTableWidgetItem* it = isgMap->item(0, c)) v.Kolonner[size_t(c)] = it->text();
    // A combo box with nothing chosen gives -1, which is taken as kind 0 here and in
    // tjekKortGruppe, so the two agree on the kind.
    v.Type = std::max(0, cmbKort->currentIndex());
    v.Gruppe = txtGruppe->text();
    v.Postdistrikt = m_ktx.Postdistrikt.funktion();
    return v;
}

bool TfrmImport::tjekKortGruppe() {
    const int type = std::max(0, cmbKort->currentIndex());
    if (type != KortImportDebitor && type != KortImportKreditor) return true;
    // The group's name in the messages is the button's text without its shortcut mark and colon: a
    // text such as "&Gruppe:" becomes "Gruppe".
    QString hvad = btnGruppe->text();
    hvad.remove(u'&');
    hvad.remove(u':');
    const QString navn = txtGruppe->text().trimmed();
    QString fejl;
    // An empty name is told apart from an unknown one, and GruppeFindes is asked only about a name
    // that has something in it. It counts the groups its own way, 0 for debtors and 1 for
    // creditors, hence the translation from the card kind.
    if (navn.isEmpty())
        fejl = txt::Udfyld(txt::DerSkalAngivesEn(), {hvad});
    else if (!m_ktx.GruppeFindes(type == KortImportDebitor ? 0 : 1, navn))
        fejl = txt::Udfyld(txt::GruppenFindesIkke(), {hvad.toLower(), navn});
    if (fejl.isEmpty()) {
        if (navn != txtGruppe->text()) txtGruppe->setText(navn);
        return true;
    }
    VisBesked(fejl, windowTitle(), MB_OK | MB_ICONWARNING);
    // The rejected name is left in the field and selected, so that typing replaces it.
    txtGruppe->setFocus();
    txtGruppe->selectAll();
    return false;
}

bool TfrmImport::importerKort() {
    if (!m_ktx.Kort) return false;
    TKortImportValg valg = kortValg();
    if (!tjekKortGruppe()) return false;
    // The file is read again: what is imported is what it holds now, checked whole first.
    TImportKilde kilde;
    if (!laesKildeIgen(kilde)) return false;
    valg.PostnrManuelt = LaesStatusVaerdiIMappe(m_ktx.Mappe, QStringLiteral("PNImpManuel")) == QLatin1String("1");

    // Events are handled while the import runs, so a second click on OK or on the refresh button
    // would otherwise start new work in the middle of this one.
    btnOK->setEnabled(false);
    btnOpdater->setEnabled(false);
    lblProgress->show();
    // Cleared before the run, or a stop left from earlier would end this import at its first
    // check.
    m_stop = false;
    // One dialog serves all duplicate questions of the run; it must outlive the ImporterKort call,
    // since the function below holds a reference to it.
    TfrmCustomDialog dublet(this);
    QElapsedTimer uret;
    uret.start();
    const KortDubletSpoerg spoerg = SpoergDublet ? KortDubletSpoerg(SpoergDublet)
                                                 : KortDubletSpoerg([&dublet](const TKortDublet& d, bool& gentag) {
                                                       return dublet.Spoerg(d, gentag);
                                                   });
    const TKortImportResultat res = ImporterKort(
        kilde, valg, *m_ktx.Kort, spoerg,
        [this] {
            // "Annuller" may be pressed while the import runs.
            QCoreApplication::processEvents();
            return m_stop;
        },
        [this, &uret](int i) {
            // The count is drawn a few times a second; drawing it for every line would cost more
            // than the line.
            if (i > 1 && uret.elapsed() < 100) return;
            uret.restart();
            lblProgress->setText(txt::Udfyld(txt::Importerer(), {QString::number(i)}));
        });
    lblProgress->hide();
    btnOK->setEnabled(true);
    btnOpdater->setEnabled(true);

    // The hooks run before the result is looked at, thus also after an import that was stopped or
    // gave no lines. The second one depends on the card kind, with one shared hook for all kinds
    // other than debtors and creditors.
    koerArtensHook();
    const char* hook = valg.Type == KortImportDebitor    ? HookDebitorImport
                       : valg.Type == KortImportKreditor ? HookKreditorImport
                                                         : HookOevrigeImport;
    KoerImportHook(m_ktx.Mappe, QString::fromLatin1(hook));
    // Here the dialog closes as cancelled and KortImporteret is not called, so the window does
    // none of its work after an import.
    if (res.Afbrudt || res.Linjer.isEmpty()) {
        reject();
        return false;
    }
    m_ktx.KortImporteret();
    return true;
}

// ---- Items and prices ----------------------------------------------------------------------------

QString TfrmImport::mapCelle(int kolonne) const {
    // A column the grid does not have and a cell never filled both give an empty text, so callers
    // can loop over a kind's full column count without checking the grid.
    const QTableWidgetItem* it = kolonne < isgMap->columnCount() ? isgMap->item(0, kolonne) : nullptr;
    return it ? it->text() : QString();
}

TVareImportValg TfrmImport::vareValg() const {
    // Starts from what the settings and the set give and then lays the dialog's choices on top;
    // fields not assigned below keep the settings' values.
    TVareImportValg v = m_ktx.VareIndstillinger;
    for (int c = 0; c < VareImportKolonner; ++c)
        v.Kolonner[size_t(c)] = mapCelle(c);
    v.Overskriv = chkOverskrivVarer->isChecked();
    v.Koeb = chkKoeb->isChecked();
    v.Salg = chkSalg->isChecked();
    // The tick counts only when the set has the webshop option: with the option off, a ticked box
    // still gives false.
    v.Webshop = m_ktx.VareIndstillinger.Webshop && chkWebshopArticles->isChecked();
    v.KreditorNr = txtKreditorNr->text().trimmed();
    return v;
}

bool TfrmImport::importerVarer() {
    if (!m_ktx.VareListe) return false;
    // The file is read again; the import works on a copy of the list, which the window stores
    // whole before it takes its place, so a failure leaves the items as they were.
    TImportKilde kilde;
    if (!laesKildeIgen(kilde)) return false;
    QStringList liste = *m_ktx.VareListe;
    const TVareImportResultat res = ImporterVarer(kilde, vareValg(), liste);
    if (!m_ktx.VarerImporteret(liste, res.Grupper)) return false;
    // Told only after the window has stored the list, so these are remarks on an import that is
    // already in place, and the result is still true.
    const QString besked = res.Besked();
    if (!besked.isEmpty()) VisBesked(besked, txt::ImportTitel(), MB_OK | MB_ICONWARNING);
    return true;
}

bool TfrmImport::importerPriser() {
    if (!m_ktx.Prisgitter) return true;
    TImportKilde kilde;
    if (!laesKildeIgen(kilde)) return false;
    // The window's own grid is handed over, not a copy as with the items. An empty text means
    // success.
    const QString fejl = ImporterPriser(kilde, mapCelle(0), mapCelle(1), m_ktx.PrisKolonne, *m_ktx.Prisgitter);
    if (!fejl.isEmpty()) {
        VisBesked(fejl + QStringLiteral("\r\n\r\n") + txt::IntetImporteret(), windowTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// ---- Orders and invoices -------------------------------------------------------------------------

std::array<QString, OrdreImportKolonner> TfrmImport::ordreKolonner() const {
    std::array<QString, OrdreImportKolonner> k;
    for (int c = 0; c < OrdreImportKolonner; ++c)
        k[size_t(c)] = mapCelle(c);
    return k;
}

void TfrmImport::ordreTitlerOpdater() {
    if (m_art != ImportFaktura || !isgMap) return;
    const QStringList titler = kolonneTitler();
    // Only these two titles are set anew. The mapping grid and the preview show the same columns
    // and must carry the same titles, so both are changed together, and the columns are then
    // widened in case a new title is longer.
    for (int c : {int(OrdreFeltKort), int(OrdreFeltBilag)}) {
        if (QTableWidgetItem* h = isgMap->horizontalHeaderItem(c)) h->setText(titler.at(c));
        lwImport->headerItem()->setText(c, titler.at(c));
    }
    visTitlerHele();
}

bool TfrmImport::importerFaktura() {
    const int art = cmbBilagstype->currentIndex();
    if (art < 0) {
        VisBesked(txt::VaelgBilagstype(), windowTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The file is read again and every line checked before a document is made.
    TImportKilde kilde;
    std::vector<QStringList> linjer;
    {
        // The inner blocks end each hourglass before the closing messages further down are shown.
        Timeglas timeglas;
        if (!laesKildeIgen(kilde)) return false;
        const QString fejl = OrdreImportLinjer(kilde, ordreKolonner(), linjer);
        if (!fejl.isEmpty()) {
            VisBesked(fejl + QStringLiteral("\r\n\r\n") + txt::IntetImporteret(), windowTitle(), MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    // When making a document throws, the assignment never happens and the count stays 0 even if
    // earlier documents were stored. That is why the flag is kept beside the count and either of
    // them makes the window refresh.
    int antal = 0;
    bool afbrudt = false;
    {
        Timeglas timeglas;
        // Both variables are captured by reference and read right after the call. The error is
        // caught inside the function, where the answerer is at hand, and so does not pass out
        // through MedOrdreKontekst.
        m_ktx.MedOrdreKontekst([&](TOrdreKontekst& k, BeskedSvarer& svarer) {
            try {
                antal = OpretOrdrerFraLinjer(linjer, art, optKortnr->isChecked(), chkNonIntegration->isChecked(), k, svarer);
            } catch (const KvistError& fejl) {
                // The documents stored before the one that failed stay, and the window shows them.
                afbrudt = true;
                svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            }
        });
    }
    if (antal > 0 || afbrudt) m_ktx.OrdrerImporteret();
    if (afbrudt) return false;
    koerArtensHook();
    // Document kinds 0 and 1 run the sales hook and the higher ones the purchase hook: 1 gives
    // HookSalgImport, 2 gives HookKoebImport.
    KoerImportHook(m_ktx.Mappe, QString::fromLatin1(art <= 1 ? HookSalgImport : HookKoebImport));
    // A negative number is no count but the sign that the number field is missing; 0 is a valid
    // result and goes on to the closing message.
    if (antal < 0) {
        VisBesked(txt::NrFeltetMangler(), windowTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    VisBesked(txt::Udfyld(txt::ImporteredeOrdrer(), {txt::Produktnavn(), QString::number(antal)}), windowTitle(),
              MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace kvist
