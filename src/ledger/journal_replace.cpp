/*
 * Keeps named searches as lines of a text file in the set's folder and runs a search and replace
 * over the open journal. Each file operation reads the whole file anew, and those that change it
 * write it all back, so nothing is cached between calls. A search is found again by its full line
 * or else by its name, because names may occur twice. The replacement works on the journal in
 * memory and only marks it changed.
 */
#include "ledger/journal_replace.h"

#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "ledger/journal.h"
#include "ledger/ledger_texts.h"

namespace kvist {

namespace {

QString fil(const QString& mappe) {
    return mappe + kErstatFil;
}

} // namespace

QStringList SoegningsNavne(const QString& mappe) {
    QStringList navne;
    for (const TGemtSoegning& s : GemteSoegninger(mappe))
        navne.append(s.navn);
    return navne;
}

QList<TGemtSoegning> GemteSoegninger(const QString& mappe) {
    QList<TGemtSoegning> ud;
    for (const QString& linje : LaesTekstfilEllerTom(fil(mappe)))
        if (const std::optional<QString> navn = NavnVaerdiNoegle(linje)) ud.append({*navn, linje});
    // The sort must be stable: lines with equal names keep their file order, which tells
    // duplicates apart in the list.
    std::stable_sort(ud.begin(), ud.end(), [](const TGemtSoegning& a, const TGemtSoegning& b) {
        return compareTextDanish(a.navn, b.navn) < 0;
    });
    return ud;
}

std::optional<TSoegning> LaesSoegning(const QString& mappe, const QString& navn, const QString& linje) {
    const QStringList linjer = LaesTekstfilEllerTom(fil(mappe));
    const qsizetype i = FindValgtLinje(linjer, linje, navn);
    if (i < 0) return std::nullopt;
    const QStringList f = LeesKommatekst(VaerdiILinje(linjer[i]));
    TSoegning s;
    // value() gives an empty string for a missing field, so a short line still yields a search
    // with defaults.
    s.Find = f.value(0);
    s.Erstat = f.value(1);
    s.SkelnStorSmaa = f.value(2) == QLatin1String("1");
    bool ok = false;
    const int kol = f.value(3).toInt(&ok);
    // A column that is not a number or lies outside the journal falls back to 0, which searches
    // every column.
    s.Kolonne = ok && kol >= 0 && kol < KladdeAntalKolonner ? kol : 0;
    return s;
}

QString GemSoegning(const QString& mappe, const QString& navn, const TSoegning& s, const QString& linje) {
    QStringList linjer = LaesTekstfilEllerTom(fil(mappe));
    const QString ny = navn + u'=' +
                       SkrivKommatekst({s.Find, s.Erstat, s.SkelnStorSmaa ? QStringLiteral("1") : QStringLiteral("0"),
                                        QString::number(s.Kolonne)});
    const qsizetype i = FindValgtLinje(linjer, linje, navn);
    if (i >= 0)
        linjer[i] = ny;
    else
        linjer.append(ny);
    SkrivTekstfil(fil(mappe), linjer);
    return ny;
}

void SletSoegning(const QString& mappe, const QString& navn, const QString& linje) {
    QStringList linjer = LaesTekstfilEllerTom(fil(mappe));
    // The last argument is true only when no line was given, so a delete aimed at a line that has
    // gone does not hit another search of the same name.
    const qsizetype i = FindValgtLinje(linjer, linje, navn, linje.isEmpty());
    if (i >= 0) linjer.removeAt(i);
    SkrivTekstfil(fil(mappe), linjer);
}

TDobbeltNoegleFil UndersoegSoegninger(const QString& mappe) {
    return UndersoegDobbelteNavne(fil(mappe), txt::Soegningen());
}

TErstatResultat ErstatIKladdegitter(TKladde& kladde, const TSoegning& s) {
    TErstatResultat res;
    // An empty search text would match at every position without moving forward, and the loop
    // below would not end.
    if (s.Find.isEmpty()) return res;
    const Qt::CaseSensitivity cs = s.SkelnStorSmaa ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int fra = s.Kolonne > 0 ? s.Kolonne : 1;
    const int til = s.Kolonne > 0 ? s.Kolonne : KladdeAntalKolonner - 1;
    for (int row = 1; row <= kladde.AntalLinjer(); ++row) {
        bool opsummer = false;
        for (int col = fra; col <= til; ++col) {
            const QString tekst = kladde.Celle(col, row);
            // Occurrences counted as they are replaced, left to right without overlap.
            QString ud;
            int antal = 0;
            // Position just after the last match; it hides the column bound of the same name,
            // which has done its work by then. Replacing "aa" by "b" in "aaa" matches at 0, moves
            // to 2 and leaves the tail "a": the result is "ba" with one occurrence.
            qsizetype fra = 0;
            for (qsizetype i = tekst.indexOf(s.Find, 0, cs); i >= 0; i = tekst.indexOf(s.Find, fra, cs)) {
                ud += tekst.mid(fra, i - fra) + s.Erstat;
                fra = i + s.Find.size();
                ++antal;
            }
            if (antal == 0) continue;
            kladde.SaetCelle(col, row, ud + tekst.mid(fra));
            res.Antal += antal;
            if (col != KladdeKolBilag && col != KladdeKolTekst && col != KladdeKolFaktura) opsummer = true;
        }
        // Done once per row after its last column, so the digest is made from the finished row.
        if (opsummer) {
            kladde.OpdaterLinjeOpsummering(row);
            res.BeloebAendret = true;
        }
    }
    if (res.Antal > 0) kladde.SaetAendret(true);
    return res;
}

} // namespace kvist
