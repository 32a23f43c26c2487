// The main window's list printouts: "Udskriv" on the journal, chart, card, items, cases and
// activities pages, "Prisliste..." and "Udskriv bilagsliste" open the column-width dialog of the
// printout's kind in print mode, and its OK prints the page's list (the selected rows when any are)
// to the printer, or with "Skriv til fil" to a ".prn" file. The report window shows the reports; the
// documents page's "Udskriv" prints the marked documents (frm_kvist_bilagsudskrift.cpp).
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

#include "cards_items/forms/card_page.h"
#include "cards_items/forms/item_page.h"
#include "cases_calendar/forms/activity_page.h"
#include "cases_calendar/forms/case_page.h"
#include "documents/documents_texts.h"
#include "documents/forms/documents_page.h"
#include "foundation/errors.h"
#include "ledger/chart.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/journal_page.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/list_printout_texts.h"
#include "reports/report_texts.h"

namespace kvist {

QStringList TfrmKvist::ListeudskriftHandlinger() {
    return {QStringLiteral("actPrisliste"), QStringLiteral("actUdskrivBilagsliste"),
            QStringLiteral("actKontokortFraTil"), QStringLiteral("popKontokortFraTil")};
}

void TfrmKvist::udskrivMedKolonnebredder(int art, const QAbstractItemView* liste,
                                         const std::function<void(bool tilFil)>& udskriv) {
    if (!m_regnskab.Aaben) return;
    const TPrinterValgBevaring printer;
    bool tilFil = false;
    if (VisKolonneBredder(this, art, true, true, liste, tilFil)) udskriv(tilFil);
}

void TfrmKvist::opretListeudskrifter() {
    // The journal: the open journal's printout, once it passes the journal check.
    m_kladdeside->Kroge.Udskriv = [this] {
        udskrivMedKolonnebredder(ArtAabenKladde, nullptr, [this](bool tilFil) {
            if (std::optional<TRapport> r = Kladderapport(ArtAabenKladde)) UdskrivArt(this, std::move(*r), tilFil);
        });
    };
    // The chart: its whole list, every row, the set's name in the subtitle.
    for (TSide* s : m_sider)
        if (auto* kontoplan = qobject_cast<TKontoplanside*>(s))
            kontoplan->Kroge.Udskriv = [this, kontoplan] {
                TListeudskriftValg v;
                v.Titel = txt::KontoplanTitel();
                v.StoreBogstaver = true;
                v.AlleRaekker = true;
                v.Venstre = txt::KontoplanTitel() + QStringLiteral(" - ") + m_regnskab.Egenskaber.Navn;
                v.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
                udskrivMedKolonnebredder(ArtKontoplanliste, kontoplan->Liste(), [this, kontoplan, v](bool tilFil) {
                    UdskrivListe(this, kontoplan->Liste(), ListeudskriftValgForArt(v, ArtKontoplanliste), tilFil,
                                 false);
                });
            };
    // The cards shown (the selected ones when any are).
    if (m_kartoteksside)
        m_kartoteksside->Udskriv = [this] {
            if (!m_regnskab.Aaben) return;
            QStringList brugerfelter;
            for (int i = 0; i < 4; ++i)
                brugerfelter << (m_regnskab.Egenskaber.OverrideBrugerfelter
                                     ? m_regnskab.Egenskaber.Ex[size_t(i)]
                                     : LaesIndstillingTekst(RegIni(), QStringLiteral("Ex%1").arg(i + 1)));
            TRapport r = KartotekRapport(m_kartoteksside->Liste(), m_regnskab.Kort.VisteKort, brugerfelter,
                                         AktuelListetitel(m_kartoteksside->Titel()), m_regnskab.Egenskaber.Navn);
            // The dialog names the user-field rows as the printout does.
            const TPrinterValgBevaring printer;
            bool tilFil = false;
            if (VisKolonneBredder(this, r.Rapportart, true, true, r.Liste, tilFil, &brugerfelter))
                UdskrivArt(this, std::move(r), tilFil);
        };
    // The items shown, as the item list or the price list.
    const auto vareudskrift = [this](int art) {
        if (!m_vareside) return;
        TVareudskriftKilde k;
        k.Linjer = m_regnskab.Varer.VisteVarer;
        k.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
        k.Listetitel = AktuelListetitel(m_vareside->Titel());
        const TVareMiljoe& vm = m_vareside->Miljoe();
        k.Momssats = [km = vm.KontoMomskode, ms = vm.Momssats](qint64 konto) -> qint64 {
            return km && ms ? ms(km(QString::number(konto))) : 0;
        };
        TRapport r = VareRapport(art, m_vareside->Liste(), std::move(k));
        udskrivMedKolonnebredder(art, m_vareside->Liste(),
                                 [this, &r](bool tilFil) { UdskrivArt(this, std::move(r), tilFil); });
    };
    if (m_vareside) m_vareside->Udskriv = [vareudskrift] { vareudskrift(ArtVareliste); };
    QAction* prisliste = nyHandling("actPrisliste", QStringLiteral("Prisliste..."));
    connect(prisliste, &QAction::triggered, this, [this, vareudskrift] {
        if (m_vareside && AktuelSide() == m_vareside) vareudskrift(ArtPrisliste);
    });
    // A page's list with the subtitle of its marking and node.
    const auto listeudskrift = [this](QAbstractItemView* liste, int art, const QString& titel, const QString& sidetitel) {
        TListeudskriftValg v;
        v.Titel = titel;
        v.StoreBogstaver = true;
        v.Venstre = ListeUndertitel(liste, AktuelListetitel(sidetitel));
        v.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
        udskrivMedKolonnebredder(art, liste, [this, liste, art, v](bool tilFil) {
            UdskrivListe(this, liste, ListeudskriftValgForArt(v, art), tilFil, false);
        });
    };
    if (m_sagsside)
        m_sagsside->Udskriv = [this, listeudskrift] {
            listeudskrift(m_sagsside->Liste(), ArtSagsliste, txt::SagerTitel(), m_sagsside->Titel());
        };
    if (m_aktivitetsside)
        m_aktivitetsside->Udskriv = [this, listeudskrift] {
            listeudskrift(m_aktivitetsside->Liste(), ArtAktivitetsliste, txt::AktiviteterTitel(),
                          m_aktivitetsside->Titel());
        };
    QAction* bilagsliste = nyHandling("actUdskrivBilagsliste", QStringLiteral("Udskriv bilagsliste"));
    connect(bilagsliste, &QAction::triggered, this, [this, listeudskrift] {
        if (auto* side = qobject_cast<TBilagsside*>(AktuelSide()))
            listeudskrift(side->Liste(), ArtBilagsliste, txt::Bilagsliste(), side->Titel());
    });
    // In the File menu after "Udskriv".
    if (auto* filer = findChild<QMenu*>(QStringLiteral("mnuFiler"))) {
        const QList<QAction*> punkter = filer->actions();
        const qsizetype i = punkter.indexOf(findChild<QAction*>(QStringLiteral("actUdskriv")));
        QAction* foer = i >= 0 && i + 1 < punkter.size() ? punkter.at(i + 1) : nullptr;
        filer->insertAction(foer, prisliste);
        filer->insertAction(foer, bilagsliste);
    }
}

} // namespace kvist
