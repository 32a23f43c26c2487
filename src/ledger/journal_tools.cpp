/*
 * Edits single lines of a journal grid in place and works out amounts for a line that is still
 * being typed. Line rows count from 1, while the digests in KladdeLinjeSummer count from 0 and
 * must stay in step with the rows. The line actions test the row first and return before touching
 * a cell; after writing they have the line's digest updated. An expression becomes an amount
 * through BeregnUdtryk, after a test for expressions that cannot be worked out where the value is
 * used as a number. KladdeSikring copies rows, digests and voucher state before an action so that
 * Gendan can write them back.
 */
#include "ledger/journal_tools.h"

#include <cmath>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"

namespace kvist {

int IndsaetKladdelinje(TKladde& kladde, int row) {
    if (row < 1 || row > kladde.AntalLinjer()) return 0;
    kladde.Celler().insertRow(row);
    // Row 1 has its digest at index 0, so a line inserted at row 3 goes in at index 2. Without
    // this step every later line would read its neighbour's digest.
    kladde.KladdeLinjeSummer.insert(kladde.KladdeLinjeSummer.begin() + (row - 1), TKladdeLinjeSum{});
    kladde.NummererRaekker();
    // The line that stood at row is now at row + 1. It exists because row was a line before the
    // insertion, so inserting below the last line is refused.
    kladde.SaetCelle(KladdeKolBilag, row, kladde.Celle(KladdeKolBilag, row + 1));
    kladde.SaetCelle(KladdeKolDato, row, kladde.Celle(KladdeKolDato, row + 1));
    kladde.OpdaterLinjeOpsummering(row);
    return row;
}

// "A\r\n\r\nB" gives "A", an empty entry and "B". A CR at the end adds no extra entry, and an LF
// without CR joins the text around it.
void TilfoejFejllinjer(QStringList& fejl, const QString& tekst) {
    QString linje;
    for (const QChar c : tekst) {
        if (c == u'\r') {
            fejl.append(linje);
            linje.clear();
        } else if (c != u'\n' && c != QChar(0)) {
            linje += c;
        }
    }
    if (!linje.isEmpty()) fejl.append(linje);
}

namespace {

// Row 2 is the first line with another line above it, as row 1 is the first line.
bool harLinjeOver(const TKladde& kladde, int row) {
    return kladde.AntalLinjer() >= 2 && row >= 2 && row <= kladde.AntalLinjer();
}

} // namespace

bool GentagFelt(TKladde& kladde, int col, int row) {
    if (!harLinjeOver(kladde, row) || col < 1 || col >= KladdeAntalKolonner) return false;
    const KladdeKolonner& k = kladde.Kol();
    kladde.SaetCelle(col, row, kladde.Celle(col, row - 1));
    // The VAT code follows the account even when the one above is empty, so a code already on this
    // line is replaced.
    if (col == k.Konto) kladde.SaetCelle(k.Moms, row, kladde.Celle(k.Moms, row - 1));
    // Comes after the copy, since the number is read back from this line's own cell.
    if (col == KladdeKolBilag) kladde.BilagsnrRettet(kladde.Celle(col, row));
    kladde.OpdaterLinjeOpsummering(row);
    kladde.SaetAendret(true);
    return true;
}

bool GentagBeloebMedModsatFortegn(TKladde& kladde, int row) {
    if (!harLinjeOver(kladde, row)) return false;
    const KladdeKolonner& k = kladde.Kol();
    if (kladde.Bogfoeringsmaade() == optDebetKredit) {
        const QString debetOver = kladde.Celle(k.Debet, row - 1);
        // Debit is looked at first: when the line above holds both amounts, only its debit is
        // repeated, as credit here. The opposite cell is cleared so this line ends with one
        // amount. With both cells above empty, both end empty here and the result is still true.
        if (!debetOver.isEmpty()) {
            kladde.SaetCelle(k.Kredit, row, debetOver);
            kladde.SaetCelle(k.Debet, row, QString());
        } else {
            kladde.SaetCelle(k.Debet, row, kladde.Celle(k.Kredit, row - 1));
            kladde.SaetCelle(k.Kredit, row, QString());
        }
    } else {
        // Outside the debit/credit mode the signed amount stands in the debit column alone.
        kladde.SaetCelle(k.Debet, row, SkiftFortegn(kladde.Celle(k.Debet, row - 1)));
    }
    kladde.OpdaterLinjeOpsummering(row);
    kladde.SaetAendret(true);
    return true;
}

bool SkiftFortegnILinje(TKladde& kladde, int row) {
    if (row < 1 || row > kladde.AntalLinjer()) return false;
    const KladdeKolonner& k = kladde.Kol();
    if (kladde.Bogfoeringsmaade() == optDebetKredit) {
        // Both cells are read before either is written, otherwise the second write would copy the
        // first one back.
        const QString debet = kladde.Celle(k.Debet, row);
        const QString kredit = kladde.Celle(k.Kredit, row);
        if (debet.isEmpty() && kredit.isEmpty()) return false;
        // Each amount moves to the other column; a line holding both (a credit repeated into a
        // debit line) keeps both, swapped, so nothing typed is lost.
        kladde.SaetCelle(k.Debet, row, kredit);
        kladde.SaetCelle(k.Kredit, row, debet);
    } else {
        const QString beloeb = kladde.Celle(k.Debet, row);
        if (beloeb.isEmpty()) return false;
        kladde.SaetCelle(k.Debet, row, SkiftFortegn(beloeb));
    }
    kladde.OpdaterLinjeOpsummering(row);
    kladde.SaetAendret(true);
    return true;
}

// A rate of 250000 is 25 percent. Adding it turns 1000000 into 1250000; taking it out of 1250000
// subtracts 1250000 * 250000 / 1250000 = 250000 and gives 1000000 again.
qint64 TillaegEllerFratraekMoms(bool tillaeg, qint64 sats, qint64 beloeb) {
    const long double b = static_cast<long double>(beloeb);
    const long double r = static_cast<long double>(sats);
    if (tillaeg) return RoundHalfEven(b * (1.0L + r / 1000000.0L));
    // A rate of minus 100 percent would make the divisor below zero, so the amount comes back
    // unchanged.
    if (sats + 1000000 == 0) return beloeb;
    return RoundHalfEven(b - b * r / (r + 1000000.0L));
}

bool TillaegFratraekMomsILinje(TKladde& kladde, int row, bool tillaeg, BeskedSvarer& svarer) {
    if (row < 1 || row > kladde.AntalLinjer()) return false;
    const KladdeKolonner& k = kladde.Kol();
    const std::optional<qint64> konto = TryParseInteger(kladde.Celle(k.Konto, row).trimmed(), 1, 99999);
    // The lookups in Opslag may be unset and are tested before the call. Without
    // ErDriftStatusKonto no account passes, and the message is shown.
    if (!konto || !kladde.Opslag.ErDriftStatusKonto || !kladde.Opslag.ErDriftStatusKonto(static_cast<int>(*konto))) {
        svarer.Besked(QStringLiteral("Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan "
                                     "beregnes moms."),
                      QStringLiteral("Angiv konto"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (kladde.IngenMoms) return false;
    QString datotekst = kladde.Celle(KladdeKolDato, row);
    double dag = 0;
    // The date is completed in a local copy; only the amount cell is written by this method.
    if (!kladde.UdfyldDato(datotekst) || !TryStrToDate(datotekst, dag)) dag = Today();
    int col = k.Debet;
    if (kladde.Celle(k.Debet, row).isEmpty() && !kladde.Celle(k.Kredit, row).isEmpty()) col = k.Kredit;
    // An expression still being typed counts by its value; one that cannot be worked out is no
    // amount (its digits read together would be).
    const QString tekst = kladde.Celle(col, row).trimmed();
    if (tekst.isEmpty() || ErUberegneligtUdtryk(tekst)) return false;
    const std::optional<Pris> beloeb = TryParsePris(BeregnUdtryk(tekst));
    if (!beloeb) return false;
    qint64 sats = 0;
    const QString kode = kladde.Celle(k.Moms, row);
    // The day is rounded to the nearest whole number, so 45000.6 looks up 45001. With no code, no
    // lookup or a failed one the rate is 0: the amount keeps its value, but the cell is still
    // rewritten in the FormatAmount4 form and the line marked as changed.
    if (kode.isEmpty() || !kladde.Opslag.MomsSats ||
        !kladde.Opslag.MomsSats(kode, std::floor(dag + 0.5), sats))
        sats = 0;
    kladde.SaetCelle(col, row, FormatAmount4(TillaegEllerFratraekMoms(tillaeg, sats, beloeb->value())));
    kladde.OpdaterLinjeOpsummering(row);
    kladde.SaetAendret(true);
    return true;
}

bool BeregnBeloebscelle(TKladde& kladde, int row) {
    if (row < 1 || row > kladde.AntalLinjer()) return false;
    const KladdeKolonner& k = kladde.Kol();
    int col = k.Debet;
    if (kladde.Bogfoeringsmaade() == optDebetKredit && !kladde.Celle(k.Kredit, row).isEmpty()) col = k.Kredit;
    const QString foer = kladde.Celle(col, row);
    if (foer.isEmpty()) return false;
    const QString efter = BeregnUdtryk(foer);
    // A plain number that evaluates to the same text leaves the line and its changed flag alone.
    if (efter == foer) return false;
    kladde.SaetCelle(col, row, efter);
    kladde.OpdaterLinjeOpsummering(row);
    kladde.SaetAendret(true);
    return true;
}

// ParseAmount4 gives ten-thousandths, so dividing by 100 leaves øre: "125" becomes 1250000 and
// then 12500. Halves round away from zero, so 50 ten-thousandths become 1 øre.
qint64 TastetBeloeb(const QString& tekst) {
    if (ErUberegneligtUdtryk(tekst)) return 0;
    const qint64 t = ParseAmount4(BeregnUdtryk(tekst.trimmed()));
    return RoundHalfAway(static_cast<long double>(t) / 100.0L);
}

TKladdeLinjeSum LinjeSumUnderIndtastning(const TKladde& kladde, int row) {
    TKladdeLinjeSum s = kladde.LinjeOpsummering(row);
    const KladdeKolonner& k = kladde.Kol();
    const QString debet = kladde.Celle(k.Debet, row);
    // Debit counts as positive and credit as negative; credit is read only when debit is empty.
    qint64 beloeb = !debet.isEmpty() ? TastetBeloeb(debet) : -TastetBeloeb(kladde.Celle(k.Kredit, row));
    if (kladde.Bogfoeringsmaade() == optAfstem) beloeb = -beloeb;
    // An unchanged amount keeps the digest as it is, with the VAT already in it.
    if (beloeb == s.Beloeb) return s;
    // The VAT part keeps its rate.
    const QString kode = kladde.Celle(k.Moms, row);
    qint64 sats = 0;
    s.Moms = 0;
    // The typed amount includes VAT: 12500 at rate 250000 holds 12500 * 250000 / 1250000 = 2500.
    // Codes for purchases abroad, and codes without a rate, leave the VAT part at 0.
    if (!kode.isEmpty() && !(kladde.Opslag.MomsAfKoebIUdlandet && kladde.Opslag.MomsAfKoebIUdlandet(kode)) &&
        kladde.Opslag.MomsSats && kladde.Opslag.MomsSats(kode, s.Dag, sats))
        s.Moms = RoundHalfAway(static_cast<long double>(beloeb) * sats / (static_cast<long double>(sats) + 1000000.0L));
    s.Beloeb = beloeb;
    return s;
}

KladdeSikring::KladdeSikring(const TKladde& kladde)
    : m_summer(kladde.KladdeLinjeSummer), m_sidsteBilagsnr(kladde.SidsteBilagsnr),
      m_redigeretBilagsnr(kladde.RedigeretBilagsnr), m_aendret(kladde.Aendret()) {
    const TGridCells& celler = kladde.Celler();
    m_raekker.reserve(static_cast<size_t>(celler.rowCount()));
    // Starts at grid row 0, ahead of the first journal line, so Gendan can restore the whole grid
    // by index.
    for (int r = 0; r < celler.rowCount(); ++r)
        m_raekker.push_back(celler.rowTexts(r));
}

void KladdeSikring::Gendan(TKladde& kladde) const {
    TGridCells& celler = kladde.Celler();
    celler.beginUpdate();
    // The row count comes first so that each saved row has a place to go and rows added since are
    // dropped.
    celler.setRowCount(static_cast<int>(m_raekker.size()));
    for (size_t r = 0; r < m_raekker.size(); ++r)
        celler.setRowTexts(static_cast<int>(r), m_raekker[r]);
    celler.endUpdate();
    kladde.KladdeLinjeSummer = m_summer;
    kladde.SidsteBilagsnr = m_sidsteBilagsnr;
    kladde.RedigeretBilagsnr = m_redigeretBilagsnr;
    // Set last, so the saved flag stands whatever the writes above did to it.
    kladde.SaetAendret(m_aendret);
}

} // namespace kvist
