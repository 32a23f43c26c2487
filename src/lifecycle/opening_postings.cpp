/*
 * Turns the closing balances of a set's accounts into the opening postings of a new one. One
 * BeregnAabningsposter computes the balances from the folder and builds the VAT rule, then hands
 * both to the other, which works on balances alone. Its list goes through
 * AabningsposterTilPosteringer, which drops the replace-only entries and numbers the rest. Amounts
 * are whole øre throughout.
 */
#include "lifecycle/opening_postings.h"

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "ledger/lookups.h"
#include "lifecycle/next_year_texts.h"
#include "sets/set_properties.h"
#include "sets/vat_codes.h"

namespace kvist {

namespace {

// Later than any date a posting can carry: "all postings whatever their date".
constexpr double kEfterAlleDatoer = 10000000.0;

// Throws on overflow instead of letting a wrapped total become an opening balance.
void aabningLaegTil(qint64& sum, qint64 v) {
    if (__builtin_add_overflow(sum, v, &sum))
        throw KvistError(txt::SaldiForStoreTilNytRegnskab());
}

} // namespace

// 0 means no VAT transfer, which is also the answer for text that is no number or not positive.
qint64 MomsOverfoerselskonto(const QString& afregningskonto, bool harMoms, bool overfoerMoms) {
    if (!harMoms || !overfoerMoms) return 0;
    qint64 konto = 0;
    if (!TryStrToInt64(afregningskonto.trimmed(), konto) || konto <= 0) return 0;
    return konto;
}

// Type 0 balances are summed into the result account, type 1 balances are carried over one by one,
// and other types are skipped. The amounts therefore add up to the type 0 and type 1 balances
// together.
std::vector<Aabningspost> BeregnAabningsposter(const TKontoArray& saldi, const std::function<bool(qint64)>& momsregel,
                                               qint64 resultatkonto, qint64 momsOverfoerselskonto) {
    std::vector<Aabningspost> poster;
    qint64 resultat = 0;
    qint64 momsTotal = 0;
    for (const TKontoRaekke& r : saldi) {
        const qint64 saldo = r[kaUltimo];
        if (r[kaType] == 0) {
            aabningLaegTil(resultat, saldo);
        } else if (r[kaType] == 1) {
            if (momsOverfoerselskonto > 0 && momsregel && momsregel(r[kaKonto])) {
                // Integer division truncates toward zero: -12,34 kr. is -12 kr. and -34 øre.
                const qint64 kroner = saldo / 100 * 100;
                // The whole kroner move to the settlement account and the øre stay: 1234 adds 1200
                // to momsTotal and leaves 34 here.
                aabningLaegTil(momsTotal, kroner);
                poster.push_back({r[kaKonto], kAabningstekstOverfoert, saldo - kroner, false});
            } else {
                // A zero balance stays in the list, marked kunErstat, so that it yields no posting
                // later.
                poster.push_back({r[kaKonto], kAabningstekstOverfoert, saldo, saldo == 0});
            }
        }
    }
    // Added even when the result is 0, and after the loop because the sum must be complete.
    poster.push_back({resultatkonto, kAabningstekstDriftsresultat, resultat, false});
    if (momsOverfoerselskonto > 0)
        poster.push_back({momsOverfoerselskonto, kAabningstekstMomsafregning, momsTotal, false});
    return poster;
}

std::vector<Aabningspost> BeregnAabningsposter(const QString& mappe, const Momskoder& moms,
                                               const std::vector<KontoPost>& afgiftKonti, qint64 resultatkonto,
                                               qint64 momsOverfoerselskonto) {
    TKontoArray saldi;
    BeregnKontosaldi(mappe, QString(), -1, 0, kEfterAlleDatoer, 0, saldi);
    const auto momsregel = [&](qint64 konto) { return moms.erMomskonto(konto) || KontoIListe(konto, afgiftKonti); };
    return BeregnAabningsposter(saldi, momsregel, resultatkonto, momsOverfoerselskonto);
}

TPostering Aabningspostering(const Aabningspost& post, double dato, quint32 nr) {
    TPostering p;
    p.Dato = dato;
    p.Bilagsnr = 0;
    p.setTekst(post.tekst);
    p.Konto = static_cast<qint32>(post.konto);
    p.Beloeb = post.beloeb;
    p.Moms = 0;
    p.Nr = nr;
    p.Id = 0;
    p.Sag = 0;
    return p;
}

TPosteringsListe AabningsposterTilPosteringer(const std::vector<Aabningspost>& poster, double dato,
                                              quint32 foersteNr) {
    TPosteringsListe liste;
    quint32 nr = foersteNr;
    for (const Aabningspost& post : poster) {
        // Skipped before nr++ runs, so the numbers stay consecutive from foersteNr.
        if (post.kunErstat) continue;
        liste.push_back(Aabningspostering(post, dato, nr++));
    }
    return liste;
}

} // namespace kvist
