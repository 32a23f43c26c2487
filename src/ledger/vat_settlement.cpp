/*
 * Turns the VAT and duty balances at a period's end into pairs of journal lines that move them to
 * the settlement account. The command OpdaterMomskonti asks its questions and checks the period,
 * then hands over to OpretMomsafregningslinjer, which reads all balances through the saldo
 * callback and writes two lines per account with OpretKladdelinje. Both work on the journal and
 * set properties that the caller's TMomsafregningKontekst points to. Refusals and read errors are
 * told through BeskedSvarer and end in false. MomsstatusData separately gathers the input for the
 * VAT panel.
 */
#include "ledger/vat_settlement.h"

#include <cmath>
#include <optional>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/journal.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "ledger/vat_texts.h"
#include "sets/set_properties.h"
#include "sets/set_state.h"

namespace kvist {

namespace {

double momsDag(double d) {
    return std::floor(d);
}

// The dialog caption of the command: its caption without "." and "&".
QString kommandoTitel() {
    return txt::OpdaterMomskontiHandling().remove(QLatin1Char('.')).remove(QLatin1Char('&'));
}

int art(const RegnskabsEgenskaber& e) {
    return static_cast<int>(e.Periode);
}

} // namespace

std::vector<TMomsafregningspost> Momsafregningsposter(const std::vector<qint64>& konti, double dato,
                                                      const MomsSaldoOpslag& saldo) {
    // The result keeps the order of konti, which is also the order the lines get in the journal.
    std::vector<TMomsafregningspost> poster;
    for (const qint64 konto : konti) {
        const qint64 s = saldo(konto, momsDag(dato));
        // Integer division cuts towards zero for both signs: 12345 øre gives 12300 and -12345
        // gives -12300. A balance of 99 is skipped and 100 is kept, so no entry has a zero amount.
        if (s > MomsTolerance || s < -MomsTolerance) poster.push_back({konto, s / 100 * 100});
    }
    return poster;
}

MomsSaldoOpslag MomsSaldoFraPosteringsfiler(const QString& mappe) {
    // The folder is captured by value because the lookup is stored and called after this function
    // has returned.
    return [mappe](qint64 konto, double dato) { return KontoSaldo(mappe, konto, dato); };
}

TMomsstatusData MomsstatusData(const RegnskabsEgenskaber& e, const RegnskabsTilstand& tilstand,
                               const QStringList& kontoNavne, double idag) {
    TMomsstatusData d;
    // Either source is enough to turn VAT off: the state flag or the properties.
    d.ingenMoms = tilstand.IngenMoms || e.IngenMoms();
    d.afsluttet = tilstand.RegnskabAfsluttet;
    d.start = e.Start;
    d.slut = e.Slut;
    d.art = static_cast<int>(e.Periode);
    d.idag = idag;
    d.afregningskonto =
        GyldigMomsafregningskonto(e, [&kontoNavne](qint64 konto) { return KontoFindes(kontoNavne, konto); });
    d.konti = MomsOgAfgiftskonti(e);
    d.saldo = MomsSaldoFraPosteringsfiler(e.Sti);
    d.feltDato = e.MomsAfregDato;
    return d;
}

// For a kind without periods navn stays empty, and the text then ends after "Momsafregning ".
QString MomsafregningsTekst(int art, double dato) {
    QString navn;
    MomsperiodeNavn(art, navn, dato);
    return txt::Udfyld(txt::MomsafregningLinjetekst(), {txt::Momsafregning(), navn});
}

int OpretKladdelinje(TKladde& kladde, qint64 bilagsnr, const QString& tekst, double dato, qint64 afstemkonto,
                     qint64 konto, qint64 beloeb, const QString& momskode, qint64 fakturanr, qint64 sag) {
    int row = 1;
    // The empty line taken over may hold the voucher number last handed out: a line given another
    // number frees it, as a voucher cell changed by hand does.
    std::optional<QString> bilagFoer;
    if (kladde.AntalLinjer() == 1 && kladde.KladdelinjeErTom(1)) {
        // OpdaterLinjeOpsummering below works per row, so the line sums are brought in step with
        // the number of lines before the row is filled.
        if (kladde.KladdeLinjeSummer.size() != 1) kladde.GenopbygLinjeSummer();
        bilagFoer = kladde.Celle(KladdeKolBilag, 1);
    } else {
        if (kladde.KladdeLinjeSummer.size() != static_cast<size_t>(std::max(0, kladde.AntalLinjer())))
            kladde.GenopbygLinjeSummer();
        // The sums are matched to the old line count first; only then is the new line added.
        row = kladde.TilfoejTomLinje();
    }
    const KladdeKolonner& k = kladde.Kol();
    kladde.SaetCelle(KladdeKolNr, row, QString::number(row));
    kladde.SaetCelle(KladdeKolDato, row, DateToStr(momsDag(dato)));
    const QString bilag = bilagsnr > 0 ? QString::number(bilagsnr) : QString();
    kladde.SaetCelle(KladdeKolBilag, row, bilag);
    if (bilagFoer && *bilagFoer != bilag) {
        // The old number must be in place before BilagsnrRettet is called with the new one. A cell
        // that does not read as an integer counts as 0.
        kladde.RedigeretBilagsnr = TryParseInteger(*bilagFoer).value_or(0);
        kladde.BilagsnrRettet(bilag);
    }
    kladde.SaetCelle(KladdeKolTekst, row, tekst.left(KladdeMaksTekst));
    // The reconciliation cell holds the account's name where the set has one.
    QString afstem;
    if (afstemkonto != 0) {
        // The name lookup is optional; with no lookup or an empty name the cell gets the account
        // number instead.
        afstem = kladde.Opslag.AfstemningskontoNavn ? kladde.Opslag.AfstemningskontoNavn(int(afstemkonto)) : QString();
        if (afstem.isEmpty()) afstem = QString::number(afstemkonto);
    }
    kladde.SaetCelle(k.Afstem, row, afstem);
    if (konto != 0) kladde.SaetCelle(k.Konto, row, QString::number(konto));
    kladde.SaetCelle(k.Moms, row, momskode);
    if (fakturanr > 0) kladde.SaetCelle(KladdeKolFaktura, row, QString::number(fakturanr));
    if (sag > 0) kladde.SaetCelle(KladdeKolSag, row, QString::number(sag));
    // The amount in the posting mode's cells.
    switch (kladde.Bogfoeringsmaade()) {
    case optAfstem:
        // This mode has one signed amount cell, seen from the reconciliation side, so beloeb goes
        // in unchanged.
        kladde.SaetCelle(k.Debet, row, FormatAmount(beloeb));
        break;
    case optDrift:
        // Also one signed cell, but seen from the account, hence the opposite sign: 12300 is
        // written as -12300 øre.
        kladde.SaetCelle(k.Debet, row, FormatAmount(-beloeb));
        break;
    default:
        // Two cells without signs: 12300 leaves debit empty and puts 12300 øre in credit, while
        // -12300 puts 12300 øre in debit and leaves credit empty.
        kladde.SaetCelle(k.Debet, row, beloeb > 0 ? QString() : FormatAmount(-beloeb));
        kladde.SaetCelle(k.Kredit, row, beloeb > 0 ? FormatAmount(beloeb) : QString());
        break;
    }
    // Runs after all cells are set, since the summary is to reflect the finished row.
    kladde.OpdaterLinjeOpsummering(row);
    kladde.SaetAendret(true);
    return row;
}

bool OpretMomsafregningslinjer(TMomsafregningKontekst& k, double dato, BeskedSvarer& svarer) {
    const RegnskabsEgenskaber& e = *k.egenskaber;
    const std::optional<qint64> afregning = GyldigMomsafregningskonto(e, k.erDriftStatus);
    if (!afregning) {
        svarer.Besked(txt::IngenGyldigMomsafregningskonto() + QLatin1Char(' ') + txt::AngivGyldigMomsafregningskonto(),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    double d = momsDag(dato);
    // The clamped day is used for the balances, the line dates and the period name alike, so the
    // three agree.
    if (momsDag(e.Start) > d) d = momsDag(e.Start);
    const QString tekst = MomsafregningsTekst(art(e), d);
    // Every balance is read before the first line is written: a file that cannot be read leaves
    // the journal as it was.
    std::vector<TMomsafregningspost> poster;
    try {
        poster = Momsafregningsposter(MomsOgAfgiftskonti(e), d, k.saldo);
    } catch (const KvistError& fejl) {
        svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    int antal = 0;
    for (const TMomsafregningspost& p : poster) {
        OpretKladdelinje(*k.kladde, 0, tekst, d, 0, p.konto, p.beloeb, QString(), 0, 0);
        // The counter line carries the same amount with the sign turned, so each pair sums to
        // zero.
        OpretKladdelinje(*k.kladde, 0, tekst, d, 0, *afregning, -p.beloeb, QString(), 0, 0);
        antal += 2;
    }
    // With no balance beyond the tolerance this reports 0 lines, and the result is still true.
    svarer.Besked(txt::Udfyld(txt::MomsafregningOprettet(), {txt::Produktnavn(), QString::number(antal)}),
                  txt::Momsafregning(), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool OpdaterMomskonti(TMomsafregningKontekst& k, double sidsteMomsperiodeSlut, BeskedSvarer& svarer) {
    RegnskabsEgenskaber& e = *k.egenskaber;
    const double q = momsDag(sidsteMomsperiodeSlut);
    // A new journal stands as " " in the list of journals until it is saved under a name.
    const QString kladdenavn = k.kladdenavn.trimmed().isEmpty() ? txt::NyKassekladde() : k.kladdenavn;
    // 1. What will happen.
    if (svarer.Besked(txt::Udfyld(txt::OpdaterMomskontiSpoergsmaal(),
                                  {txt::Produktnavn(), kladdenavn, DateToStr(q), e.Momsafregningskonto}),
                      kommandoTitel(), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return false;
    // 2. Another journal than the standard one.
    if (kladdenavn != QLatin1String("Standard") &&
        svarer.Besked(txt::Udfyld(txt::AktivKladdeHedder(), {kladdenavn}), txt::Kassekladde(),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // 3. The period must lie well inside the fiscal year.
    if (!(q > momsDag(e.Start) + 29 && q < momsDag(e.Slut) - 30)) {
        // With a year from day 45292 to 45657, only 45322 to 45626 gets past this check.
        svarer.Besked(txt::Udfyld(txt::MomsperiodeslutUgyldig(), {DateToStr(q), DateToStr(e.Start), DateToStr(e.Slut)}),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // 4. The period before this one should have been settled.
    double fq = q, tq = q;
    // Only fq is used afterwards: for a quarter ending 30 June it becomes 1 April, so the balances
    // are checked at 31 March.
    MomsperiodeGraenser(fq, tq, art(e), q);
    bool forrigeTom = false;
    try {
        forrigeTom = MomskontiTomme(MomsOgAfgiftskonti(e), fq - 1, k.saldo);
    } catch (const KvistError& fejl) {
        svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (!forrigeTom) {
        QString navn;
        MomsperiodeNavn(art(e), navn, fq - 1);
        if (svarer.Besked(
                txt::Udfyld(txt::MomskontiIkkeToemt(),
                            {navn, txt::Produktnavn(), txt::Produktnavn(), txt::OenskerDuAtFortsaette()}),
                txt::Advarsel(), MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    // 5. The VAT return first, where the program can show it.
    if (k.visMomsangivelse &&
        svarer.Besked(txt::UdskrivMomsangivelse(), txt::Momsangivelse(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        k.visMomsangivelse();
    // 6. The lines.
    if (!OpretMomsafregningslinjer(k, q, svarer)) return false;
    // 7. The settled period may be locked.
    if (svarer.Besked(txt::Udfyld(txt::SpaerPosteringer(), {txt::Produktnavn()}), txt::SpaerForPostering(),
                      MB_YESNO | MB_ICONQUESTION) == IDYES) {
        try {
            // The first open day is stored: a period ending 30 June gives 1 July. The stored value
            // is written before the field, so a failed write leaves DatoLaas unchanged in memory;
            // the result stays true because the lines are already in the journal.
            e.SkrivStatusVaerdi(QStringLiteral("DatoLaas"), QString::number(qint64(q + 1)));
            e.DatoLaas = q + 1;
        } catch (const KvistError& fejl) {
            svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    return true;
}

} // namespace kvist
