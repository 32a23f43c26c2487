#include "ledger/account_card.h"

#include <algorithm>

#include "foundation/amounts.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"

namespace kvist {

std::vector<TKontokortLinje> LaesKontokort(const QStringList& aarMapper, qint64 konto, double fra, double& til) {
    TPosteringsListe poster;
    for (const QString& mappe : aarMapper) {
        double start = 0, slut = 0;
        if (!TryStrToFloat(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Start")), start) ||
            !TryStrToFloat(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Slut")), slut))
            continue;
        if (fra < start || fra > slut) continue;
        if (til > slut) til = slut;
        // Every record, without filters.
        GennemloebPosteringsfil(PosteringsfilNavn(konto, mappe), [&](const char* post) {
            poster.push_back(TPostering::laes(post));
            return true;
        });
        break;
    }
    std::stable_sort(poster.begin(), poster.end(), [](const TPostering& a, const TPostering& b) {
        return a.Dato != b.Dato ? a.Dato < b.Dato : a.Nr < b.Nr;
    });
    std::vector<TKontokortLinje> linjer;
    linjer.reserve(poster.size());
    qint64 saldo = 0;
    for (const TPostering& p : poster) {
        saldo += p.Beloeb;
        linjer.push_back({p.Dato, p.Bilagsnr, p.tekst(), p.Beloeb, p.Moms, saldo, p.Nr, p.Id, p.Sag});
    }
    return linjer;
}

TKontokortVisning KontokortPeriode(const std::vector<TKontokortLinje>& alle, double fra, double til) {
    TKontokortVisning v;
    // The balance brought forward: the row before the first one of the period, or the last row
    // when every row lies before it.
    const auto foerste = std::find_if(alle.begin(), alle.end(), [&](const TKontokortLinje& l) { return l.Dato >= fra; });
    const TKontokortLinje* forrige = nullptr;
    if (foerste != alle.end() && foerste != alle.begin())
        forrige = &*(foerste - 1);
    else if (foerste == alle.end() && !alle.empty())
        forrige = &alle.back();
    if (forrige) {
        TKontokortLinje aabning;
        aabning.Dato = fra;
        aabning.Tekst = QStringLiteral("Overført");
        aabning.Beloeb = forrige->Saldo;
        aabning.Saldo = forrige->Saldo;
        v.Linjer.push_back(aabning);
        v.Aabning = true;
    }
    for (const TKontokortLinje& l : alle) {
        if (l.Dato < fra || l.Dato >= til + 1) continue;
        v.Linjer.push_back(l);
        ++v.AntalPoster;
        if (l.Beloeb > 0)
            v.Debet += l.Beloeb;
        else
            v.Kredit += l.Beloeb;
    }
    return v;
}

} // namespace kvist
