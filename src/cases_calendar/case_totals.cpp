#include "cases_calendar/case_totals.h"

#include <limits>
#include <unordered_map>
#include <vector>

#include "cases_calendar/cases.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"
#include "ledger/posting_engine.h"
#include "ledger/balances.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"

namespace kvist {

namespace {

// Sums of posted records cannot overflow in a real set; a damaged file stops at the largest amount.
qint64 sum(qint64 a, qint64 b) {
    qint64 r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
qint64 minus(qint64 a) {
    return a == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -a;
}

struct Raekke {
    qint64 debet = 0;
    qint64 kredit = 0; // 0 or below
};

} // namespace

int BeregnSagssaldi(const QString& mappe, double start, double slut, SagLister& sager) {
    // One row per case line; a number read over the whole range finds the first line of that number.
    std::vector<Raekke> raekker(size_t(sager.SagListe.size()));
    std::unordered_map<quint32, size_t> forNr;
    for (qsizetype i = 0; i < sager.SagListe.size(); ++i) {
        const std::optional<qint64> nr = TryParseInteger(HentFoersteFelt(sager.SagListe.at(i)));
        if (nr && *nr >= 0 && *nr <= std::numeric_limits<quint32>::max())
            forNr.emplace(quint32(*nr), size_t(i));
    }

    TPosteringsListe poster;
    TPosteringsFilter filter;
    filter.fraDato = start;
    filter.tilDato = slut;
    filter.sag = -2; // any case but none; serials above 0
    qint64 d = 0, k = 0;
    LaesPosteringer(mappe, poster, ktDrift, filter, d, k);

    int ukendte = 0;
    for (const TPostering& p : poster) {
        const auto it = forNr.find(quint32(p.Sag));
        if (it == forNr.end()) {
            ++ukendte;
            continue;
        }
        Raekke& r = raekker[it->second];
        if (p.Beloeb > 0)
            r.debet = sum(r.debet, p.Beloeb);
        else
            r.kredit = sum(r.kredit, p.Beloeb);
    }

    for (qsizetype i = 0; i < sager.SagListe.size(); ++i) {
        const Raekke& r = raekker[size_t(i)];
        const QString gammel = sager.SagListe.at(i);
        QStringList felter = LeesKommatekst(gammel);
        while (felter.size() <= sfProcent)
            felter.append(QString());
        const qint64 kredit = minus(r.kredit);
        felter[sfDebet] = FormatAmount(r.debet);
        felter[sfKredit] = FormatAmount(kredit);
        felter[sfSaldo] = FormatAmount(sum(kredit, minus(r.debet)));
        felter[sfProcent] = DaekningsgradTekst(kredit, r.debet);
        const QString ny = SkrivKommatekst(felter);
        sager.SagListe[i] = ny;
        // The found list holds copies: a hit shows the new totals too.
        const qsizetype fundet = sager.SagSoegeresultat.indexOf(gammel);
        if (fundet >= 0) sager.SagSoegeresultat[fundet] = ny;
    }
    return ukendte;
}

bool SaetSagPaaPostering(const QString& mappe, qint64 konto, quint32 nr, qint32 sag) {
    // Only the record's four case bytes are written, under the run marker.
    TSagPaaPost r;
    r.Konto = konto;
    r.Nr = nr;
    r.Sag = sag;
    return SaetSagPaaPosteringer(mappe, {r}).front().has_value();
}

} // namespace kvist
