// The main window's share of the documents page: its info line, key hints and action rules, and
// the document sort the settings keep.
#include "shell/forms/frm_kvist.h"

#include <QLabel>


#include "cards_items/card_editor.h"
#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "cards_items/stock_engine.h"
#include "cases_calendar/forms/activity_page.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/orders.h"
#include "documents/document_posting.h"
#include "documents/documents_texts.h"
#include "documents/forms/documents_page.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/userdata.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/next_year_move.h"
#include "lifecycle/next_year_services.h"
#include "lifecycle/open_set.h"
#include "sets/currency.h"
#include "shell/forms/fremdrift.h"
#include "shell/forms/frm_kvist_bilagsbogfoering.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal_documents.h"
#include "ledger/page_info_line.h"
#include "ledger/posting_journal.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/list_export.h"
#include "reports/report_texts.h"
#include "shell/coming_page_rules.h"
#include "shell/field_help.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_search_constraints.h"
#include "shell/info_line.h"
#include "shell/search_fields.h"

namespace kvist {

namespace {

const QString kBilagssideStart = QString::fromLatin1(IndstillingSektion);

} // namespace

bool TfrmKvist::bogfoerMarkeredeBilag(const std::vector<TFakturaRec>& markerede) {
    if (!m_regnskab.Aaben || markerede.empty()) return false;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    // A set that may not be posted in is told before anything is asked.
    if (!KanBogfoere(BogfoeringsKontekst(m_regnskab, svarer))) return false;
    // Marked documents of which none can be posted are told so; otherwise the setting "Spørg altid
    // inden bogføringen gennemføres." asks first, naming the invoices and credit notes that go.
    const QString betegnelse = MarkeredeBilagsBetegnelse(markerede);
    if (betegnelse.isEmpty()) {
        svarer.Besked(txt::IntetAtBogfoere(), txt::BogfoerTitel(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (RegIni().readBool(kBilagssideStart, QStringLiteral("WarnBooking"), true) &&
        svarer.Besked(txt::Udfyld(txt::OenskerDuAtBogfoere(), {betegnelse}), txt::BogfoerTitel(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    const std::unique_ptr<TBilagsbogfoeringsKoersel> kb = bilagsbogfoering(svarer);
    TBilagsbogfoering& b = *kb->Bilag;
    const TBilagslinjeKontekst& lk = kb->Linjer;
    const QString mappe = m_regnskab.Mappe();
    TMarkeretResultat res;
    {
        TFremdrift f(this, txt::BogfoererBilag(), txt::BogfoererBilag(), qint64(markerede.size()));
        TFakturalinjeLaeser linjer(mappe);
        res = BogfoerMarkeredeBilag(
            markerede, [&linjer](const TFakturaRec& r) { return linjer.Hent(r.Id, r.Type); }, b,
            [&f](int nr, int) { return f.Saet(nr); });
    }
    // Each posted document: its activities marked as invoiced (released for a credit note), then
    // the reservation its order made taken back and the stock moved, in the linked next year too.
    if (!res.Bogfoerte.empty()) {
        TLagerKontekst lager;
        lager.Lagerstyring = lk.Lagerstyring;
        if (m_regnskab.Tilstand.NytAarTilknyttet && !m_regnskab.Tilstand.NytAarMappe.isEmpty())
            lager.NytAar = [this, &svarer](const QList<TLagerAendring>& a) {
                OpdaterLagerINytAar(m_regnskab.Tilstand.NytAarMappe, a, svarer);
            };
        TFakturalinjeLaeser linjer(mappe);
        for (const TFakturaRec& rec : res.Bogfoerte) {
            try {
                const QString l = linjer.Hent(rec.Id, rec.Type);
                if (!ErKoebsside(rec.Type))
                    OpdaterAktiviteterFraBilag(rec.Id, rec.Fakturanr, l, l, rec.erArt(Bilagsart::Salgskreditnota), true);
                TLagerBilag lb;
                lb.Art = rec.Type;
                lb.Kurs = rec.Kurs;
                lb.NytAar = bool(lager.NytAar);
                lb.Reserver = true;
                lb.Negativ = true;
                OpdaterLagerForBilag(l, lb, m_regnskab.Varer, lager, svarer);
                lb.Reserver = false;
                lb.Negativ = false;
                OpdaterLagerForBilag(l, lb, m_regnskab.Varer, lager, svarer);
            } catch (const KvistError& e) {
                svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            }
        }
        MarkerVarerAendret(true);
        if (m_kartoteksside) m_kartoteksside->IndlaesKortliste();
        regnskabSkiftet();
    }
    const QString rapport = IkkeBogfoerteBilagTekst(res.Rapport);
    if (!rapport.isEmpty()) ShowMessageBoxXL(rapport, txt::Advarsel(), txt::OK(), QString(), QIcon(), MB_ICONWARNING);
    OpdaterHandlinger();
    return !res.Bogfoerte.empty();
}

TSide* TfrmKvist::opretBilagsside() {
    TBilagsKroge kroge;
    kroge.Infolinje = [](const TBilagsInfo& i) {
        if (i.ListeFokus && i.Valgte.size() < 2) return i.ValgtKort;
        if (i.ListeFokus) return BilagValgteInfolinje(i.Valgte);
        return BilagListeInfolinje(i.Antal, i.Totaler.Brutto, i.Totaler.Netto, i.Totaler.Saldo,
                                   i.Soegeresultat, i.SoegeBeskrivelse, i.Totaler.Gyldige);
    };
    kroge.FeltHjaelp = [this](TBilagsFokus f) {
        const HjaelpFokus h = f == TBilagsFokus::Trae       ? HjaelpFokus::Trae
                              : f == TBilagsFokus::Findboks ? HjaelpFokus::Findboks
                                                            : HjaelpFokus::Andet;
        // Shift+Ctrl+F is named while it works, as its rule says: one invoice with its number
        // chosen (an order or an offer does not go into the journal).
        FeltHjaelpData d{5, h, true};
        const TBilagsside* side = findChild<TBilagsside*>();
        const TBilagsValg v = side ? side->Valg() : TBilagsValg{};
        d.IndsaetIKladde = v.ValgteBilag == 1 && !v.BilagslisteTom && v.Fakturanr > 0;
        return FeltHjaelpTekst(d);
    };
    kroge.Regler = [](const TProgramTilstand& p, bool vist, const TBilagsValg& v, TRegler& r) {
        BilagssideRegler(p, vist, v, r);
        // "Bogfør" here posts the marked documents through the page's own action; the journal's
        // action of that name stays off while the documents are shown.
        const bool bogfoer = r.aktiv("actBogfoer");
        if (vist) {
            r.E({"actBogfoer"}, false);
            r.V({"actBogfoer"}, false);
        }
        r.V({"actBogfoerBilag"}, vist);
        r.E({"actBogfoerBilag"}, vist && bogfoer);
    };
    kroge.BogfoerMarkerede = [this](const std::vector<TFakturaRec>& markerede) { return bogfoerMarkeredeBilag(markerede); };
    kroge.RedigerKort = [this](qint64 nr) {
        if (!m_kartoteksside) return;
        QString ud;
        m_kartoteksside->RedigerKartotekskort(nr, KraevetAlle, ud);
    };
    // The document leaves this year for the linked next year; the lists of both follow.
    // Its reservation and its activities leave this year with it.
    kroge.FlytTilNytAar = [this](const std::vector<TFakturaRec>& markerede) {
        TLagerKontekst lager;
        lager.Lagerstyring = RegIni().readBool(kBilagssideStart, QStringLiteral("Lagerstyring"), true);
        TFlytningAendrede aendrede;
        const bool flyttet = FlytMarkeretBilagTilNytAar(m_regnskab, globals().DataMappe, TFakturaListe(markerede),
                                                        lager, AktivBeskedSvarer(), &aendrede);
        if (aendrede.Varer) MarkerVarerAendret(true);
        if (aendrede.Aktiviteter) {
            m_aendringer.AktiviteterAendret = true;
            PlanlaegTomgang();
            m_aktivitetsside->VisAktiviteter();
        }
        if (flyttet) regnskabSkiftet();
        OpdaterHandlinger();
        return flyttet;
    };
    udfyldFakturaKroge(kroge);
    kroge.VisDebKredKonto = [this](const TFakturaRec& rec) { VisDebKredKontoForNummer(rec.Konto, rec.erKoebsbilag() ? 2 : 1); };
    kroge.BevarSortering = [] { return RegIni().readBool(kBilagssideStart, QStringLiteral("KeepSorting"), false); };
    // The settings dialog holds the sort while it exists; otherwise the settings file does.
    kroge.HentGemtSortering = [] {
        Globals& g = globals();
        if (const TfrmIndstil* indstil = frmIndstilHvisOprettet()) {
            g.BilagSortKolonne = indstil->BilagSortIndex;
            g.BilagSortFaldende = indstil->BilagSortDirection;
            return;
        }
        g.BilagSortKolonne = int(RegIni().readInteger(kBilagssideStart, QStringLiteral("BilagSortIndex"), 0));
        g.BilagSortFaldende = RegIni().readBool(kBilagssideStart, QStringLiteral("BilagSortDirection"), false);
    };
    kroge.GemSortering = [] {
        const Globals& g = globals();
        if (TfrmIndstil* indstil = frmIndstilHvisOprettet()) {
            indstil->BilagSortIndex = g.BilagSortKolonne;
            indstil->BilagSortDirection = g.BilagSortFaldende;
            indstil->GemSortering();
            return;
        }
        RegIni().writeInteger(kBilagssideStart, QStringLiteral("BilagSortIndex"), g.BilagSortKolonne);
        RegIni().writeBool(kBilagssideStart, QStringLiteral("BilagSortDirection"), g.BilagSortFaldende);
        RegIni().sync();
    };
    kroge.GemLinjer = [](const QStringList& linjer, const QString& filnavn) {
        GemLinjerIFil(linjer, filnavn);
    };
    kroge.Soegemasker = [this] {
        const TSoegeVilkaar& v = SoegeVilkaar()->Vilkaar();
        return std::pair<qint64, qint64>(v.Maske(sfBilagHeader), v.Maske(sfBilagLinjer));
    };
    // Yes puts the document on a new line at the end of the journal, No on its current line.
    kroge.IndsaetIKladde = [this](const TFakturaRec& bilag) {
        BeskedSvarer& svarer = AktivBeskedSvarer();
        const int svar =
            svarer.Besked(QStringLiteral("Vælg \"Ja\" for at indsætte fakturaen på en ny linje i "
                                         "kassekladden.\rVælg \"Nej\" for at indsætte fakturaen i den "
                                         "aktuelle linje i kassekladden."),
                          QStringLiteral("Indsæt faktura i kassekladde"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (svar != IDYES && svar != IDNO) return;
        const int linje = svar == IDYES ? m_frmKladde->NyLinje() : m_frmKladde->Grid()->Row();
        TFakturaIndsaettelse k;
        k.Samlekonto = [this](quint32 nr) {
            return SamlekontoForDebKredNr(m_regnskab.Kort.KortListe, m_regnskab.IniListe, nr);
        };
        k.Kortnavn = [this](qint64 nr) { return KortnavnForDebKredNr(m_regnskab.Kort.KortListe, nr); };
        k.KursDifSalg = m_regnskab.Egenskaber.KursDifSalg;
        k.KursDifKoeb = m_regnskab.Egenskaber.KursDifKoeb;
        k.OverskrivTekst = RegIni().readBool(kBilagssideStart, QStringLiteral("OverskrivTekst"), false);
        try {
            IndsaetFakturaIKladde(m_regnskab.Kladde, linje, bilag, k, svarer);
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        OpdaterHandlinger();
    };
    auto* side = new TBilagsside(
        m_regnskab.Salgsbilag, m_regnskab.Koebsbilag, m_regnskab.Bilagstekster, m_regnskab.Egenskaber,
        m_regnskab.Tilstand, m_regnskab.Kort, [this] { return m_regnskab.Aaben; }, std::move(kroge),
        m_siderPanel);
    // The one export dialog of the program.
    side->Kroge().VaelgEksportfil = [this](const QString& forslag) { return kvist::VaelgEksportfil(this, forslag); };
    // Drawn at once: the list may take a while to fill.
    side->Statustekst = [this](const QString& tekst) {
        QLabel* panel = m_statusPaneler[0]; // made after the pages
        if (!panel) return QString();
        const QString foer = panel->text();
        panel->setText(tekst);
        panel->repaint();
        return foer;
    };
    // The main window's print on this page prints the marked documents.
    side->Udskriv = [this] { udfoerUdskrift(QStringLiteral("actUdskriv")); };
    return side;
}

} // namespace kvist
