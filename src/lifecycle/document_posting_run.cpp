#include "lifecycle/document_posting_run.h"

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cases_calendar/cases.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "ledger/journal_documents.h"
#include "ledger/page_info_line.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/next_year_services.h"

namespace kvist {

std::unique_ptr<TBilagsbogfoeringsKoersel> LavBilagsbogfoering(TRegnskab& r, BeskedSvarer& svarer,
                                                               const TBilagsbogfoeringsValg& valg) {
    auto kb = std::make_unique<TBilagsbogfoeringsKoersel>();
    kb->Tabel->Laes(valg.Valutafil);
    auto tabel = kb->Tabel;
    const QString basis = valg.Basisvaluta;
    const QString brugerfil = valg.BrugerValutafil;
    // The line routines: the title of a document in messages, the check of its lines at the rates
    // of its date, the text-line test.
    TBilagslinjeKontekst& lk = kb->Linjer;
    lk.Kontoplanen = &r.Kontoplanen;
    lk.Egenskaber = &r.Egenskaber;
    lk.VareListe = &r.Varer.VareListe;
    lk.Basisvaluta = basis;
    lk.Lagerstyring = valg.Lagerstyring;
    lk.AdvarVarer = valg.AdvarVarer;
    lk.HentKurs = [tabel, basis](const QString& valuta) {
        if (valuta.isEmpty() || valuta.compare(basis, Qt::CaseInsensitive) == 0) return 100.0;
        for (const TValuta& v : tabel->raekker) {
            double kurs = 0;
            if (v.iso.compare(valuta.left(3), Qt::CaseInsensitive) == 0 && TryStrToFloat(v.kurs, kurs)) return kurs;
        }
        return 0.0;
    };
    // An item without a price in a document's currency gets its sales price converted at the
    // table's rate; a rate the table lacks is asked for and may be kept, as anywhere else.
    lk.OmregnFraBasis = [tabel, basis, brugerfil, &svarer](const QString& beloeb, const QString& valuta) {
        return OmregnPrisFraBasis(*tabel, beloeb, valuta, basis, svarer,
                                  [tabel, brugerfil, &svarer] { return tabel->Gem(brugerfil, svarer); });
    };
    lk.KortnavnForDebKredNr = [&r](qint64 nr) { return KortnavnForDebKredNr(r.Kort.KortListe, nr); };
    // A line's case must be one of the set's.
    lk.SagFindes = [&r](qint64 sag) { return SagFindes(r.Sager, sag); };

    // The run on the set: a debtor or creditor's collective account, a posted debtor or creditor
    // line moving its card's balance, a line with a case moving the case's totals. The journal's
    // own hooks (its check, its error lines, its printout, the views after a journal run) the run
    // of documents does not call.
    kb->Bogf = std::make_unique<TBogfoeringsKontekst>(BogfoeringsKontekst(r, svarer));
    TBogfoeringsKontekst& bogf = *kb->Bogf;
    bogf.SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
    bogf.OpdaterKortSaldo = [&r](quint32 nr, qint64 beloeb) { OpdaterKortSaldo(r.Kort, nr, beloeb); };
    bogf.TilfoejSagsbevaegelse = [&r](qint32 sag, qint64 beloeb) {
        try {
            TilfoejSagsbevaegelse(r.Mappe(), r.Sager, static_cast<quint32>(sag), false, beloeb, Now());
        } catch (const KvistError& e) {
            // The totals moved; only the stamp of the update in status.dat is missing.
            LogFejl(e.message());
        }
    };
    kb->Bilag = std::make_unique<TBilagsbogfoering>(bogf, r.Kort, r.IniListe);
    TBilagsbogfoering& b = *kb->Bilag;
    b.IDag = valg.IDag;
    b.AdvarDebitorsaldo = valg.AdvarDebitorsaldo;
    b.HentKurs = [tabel, basis, brugerfil, &svarer](const QString& valuta) {
        return tabel->HentKurs(valuta, basis, svarer, [tabel, brugerfil, &svarer] { return tabel->Gem(brugerfil, svarer); });
    };
    b.NaesteFakturanrMedNytAar = [&r, &svarer](int art, qint64 nr) {
        return NaesteFakturanrMedNytAar(r, art, nr, svarer);
    };
    b.OpdaterTaellerINytAar = [&r, &svarer](const QString& noegle, qint64 vaerdi) {
        OpdaterTaellerINytAar(r.Tilstand, noegle, vaerdi, svarer);
    };
    const TBilagslinjeKontekst linjer = lk;
    b.Titel = [linjer](const TFakturaRec& rec) { return BilagBeskrivelse(rec, linjer); };
    b.TjekLinjer = [linjer, &svarer](const QString& l, const TFakturaRec& rec, QString& fejl) {
        return TjekBilagslinjer(l, rec, fejl, linjer, svarer);
    };
    b.ErTekstlinje = [](const QStringList& felter) { return ErTekstlinje(felter); };
    b.Forfaldsdato = [&r](const QString& sektion, double dato) { return BeregnForfaldsdato(r.IniListe, sektion, dato); };
    b.GemKort = [&r] {
        // The cards with the documents' amounts, written before the run's marker goes.
        const QString nytAar = r.Tilstand.NytAarTilknyttet ? r.Tilstand.NytAarMappe : QString();
        GemKortfiler(r.Mappe(), nytAar, r.Kort);
    };
    return kb;
}

} // namespace kvist
