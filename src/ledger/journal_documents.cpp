/*
 * Writes a sales or purchase document into the cells of a journal line, and looks up collective
 * accounts, card numbers and unpaid documents in text lists. The insertion first settles which
 * account the line gets and which way its amounts turn, then the amount, then the text. Amounts
 * from a document go through saetFakturabeloeb, which picks sign and column for the journal's
 * entry mode. The lookups keep no state: they scan the card or document lines afresh on each call,
 * and the first match decides. The search gives indices into the caller's list, so they hold only
 * while that list is unchanged.
 */
#include "ledger/journal_documents.h"

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "ledger/journal.h"
#include "ledger/journal_tools.h"

namespace kvist {

bool ErSalgsbilag(const TFakturaRec& bilag) {
    return !bilag.erKoebsbilag();
}

// The cut to the maximum length comes last, so a long name loses its end and the number stays:
// "KF12/KB77 " takes 10 of the 40 characters and leaves 30 for the name.
QString FakturaTekst(const TFakturaRec& bilag, const QString& kortnavn) {
    QString tekst;
    switch (bilag.Art()) {
    case Bilagsart::Salgskreditnota:
        tekst = QStringLiteral("K%1").arg(bilag.Fakturanr);
        break;
    case Bilagsart::Koebsfaktura:
        tekst = QStringLiteral("KF%1/KB%2").arg(bilag.Fakturanr).arg(bilag.KredFakNr);
        break;
    case Bilagsart::Koebskreditnota:
        tekst = QStringLiteral("KK%1/KB%2").arg(bilag.Fakturanr).arg(bilag.KredFakNr);
        break;
    default:
        tekst = QStringLiteral("F%1").arg(bilag.Fakturanr);
        break;
    }
    if (!kortnavn.isEmpty()) tekst += QLatin1Char(' ') + kortnavn;
    return tekst.left(KladdeMaksTekst);
}

// Both factors are made floating point before they are multiplied, so a large amount cannot
// overflow an integer product. A Saldo of 20000 at Kurs 750 gives 150000; 5 at Kurs 50 is 2.5 and
// gives 3, -5 gives -3.
qint64 AabentBeloebIGrundvaluta(const TFakturaRec& bilag) {
    return RoundHalfAway(static_cast<long double>(bilag.Saldo) * static_cast<long double>(bilag.Kurs) / 100.0L);
}

namespace {

// Kinds 0 and 3 put the amount on the line as it is, 1 and 2 with the sign switched.
bool modsatArt(const TFakturaRec& bilag) {
    return bilag.erModsatFortegn();
}

// SaetFakturabeloeb: a document amount onto a line in the journal's own amount columns.
void saetFakturabeloeb(TKladde& kladde, int row, const TFakturaRec& bilag, qint64 beloeb, bool modsat) {
    // Two independent turns: the document's kind, then modsat for a line seen from the
    // reconciliation side. When both apply they cancel out.
    qint64 v = modsatArt(bilag) ? -beloeb : beloeb;
    if (modsat) v = -v;
    const KladdeKolonner& k = kladde.Kol();
    switch (kladde.Bogfoeringsmaade()) {
    // The sign picks the column and the cell gets the amount without it: 500 goes to Kredit as
    // 500, -500 to Debet as 500. Zero lands in Debet.
    case optDebetKredit:
        // One of the two columns carries the amount; the other is emptied.
        kladde.SaetCelle(v > 0 ? k.Kredit : k.Debet, row, FormatAmount(v > 0 ? v : -v));
        kladde.SaetCelle(v > 0 ? k.Debet : k.Kredit, row, QString());
        break;
    case optDrift:
        kladde.SaetCelle(k.Debet, row, FormatAmount(-v));
        break;
    default:
        kladde.SaetCelle(k.Debet, row, FormatAmount(v));
        break;
    }
}

// Tests for text, not value: a typed 0 or an unreadable amount counts as an amount and is not
// replaced by the open amount in step 5. Kredit matters only in the mode with two amount columns.
bool harBeloeb(const TKladde& kladde, int row) {
    const KladdeKolonner& k = kladde.Kol();
    return !kladde.Celle(k.Debet, row).trimmed().isEmpty() ||
           (kladde.Bogfoeringsmaade() == optDebetKredit && !kladde.Celle(k.Kredit, row).trimmed().isEmpty());
}

} // namespace

int IndsaetFakturaIKladde(TKladde& kladde, int row, const TFakturaRec& bilag, const TFakturaIndsaettelse& k,
                          BeskedSvarer& svarer) {
    if (row < 1 || row > kladde.AntalLinjer()) return 0;
    const KladdeKolonner& kol = kladde.Kol();
    const bool salg = ErSalgsbilag(bilag);
    const int mode = kladde.Bogfoeringsmaade();

    // 1. The document number.
    kladde.SaetCelle(KladdeKolFaktura, row, QString::number(bilag.Fakturanr));

    // 2. The collective account; on the reconciliation side the amounts turn round.
    const qint64 samlekonto = k.Samlekonto ? k.Samlekonto(bilag.Konto) : 0;
    const qint64 afstemNr = kladde.Opslag.AfstemningskontoNummer
                                ? kladde.Opslag.AfstemningskontoNummer(kladde.Celle(kol.Afstem, row).trimmed())
                                : 0;
    // Both numbers are 0 when nothing was found, so without the test for 0 two missing accounts
    // would count as equal and turn the amounts.
    const bool modsat = samlekonto != 0 && samlekonto == afstemNr;

    // 3. The account becomes the collective account. Without one (no card, no group) the line keeps
    // its account: an account 0 would only be refused later by the check.
    const QString samleTekst = QString::number(samlekonto);
    const QString konto = kladde.Celle(kol.Konto, row).trimmed();
    // When the collective account is already the line's reconciliation account, the account cell
    // is left alone; replacing it would put the same account on both sides of the line.
    if (samlekonto != 0 && samleTekst != konto && samlekonto != afstemNr) {
        if (!konto.isEmpty())
            svarer.Besked(QStringLiteral("%1 udskifter kontoen %2 med %3samlekontoen %4 til postering af den "
                                         "valgte faktura.")
                              .arg(txt::Produktnavn(), konto,
                                   salg ? QStringLiteral("debitor") : QStringLiteral("kreditor"), samleTekst),
                          QStringLiteral("Kontokorrektion"), MB_OK | MB_ICONINFORMATION);
        kladde.SaetCelle(kol.Konto, row, samleTekst);
        kladde.SaetKontoMomskode(row);
    }

    // 4. A document in a foreign currency may settle with a difference on the exchange-rate account.
    const qint64 aabent = AabentBeloebIGrundvaluta(bilag);
    int difLinje = 0;
    const QString kursDifKonto = (salg ? k.KursDifSalg : k.KursDifKoeb).trimmed();
    // Kurs 100 is the base currency's own rate, where no difference can arise. A line without an
    // amount has nothing to compare and goes on to step 5.
    if (bilag.Kurs != 100 && !kursDifKonto.isEmpty() && harBeloeb(kladde, row)) {
        QString tekst = kladde.Celle(kol.Debet, row).trimmed();
        if (tekst.isEmpty()) tekst = kladde.Celle(kol.Kredit, row).trimmed();
        const std::optional<qint64> typet = TryParseAmount(tekst);
        if (typet) {
            qint64 m = *typet;
            if (mode == optDrift || (mode == optDebetKredit && bilag.erArt(Bilagsart::Koebsfaktura))) m = -m;
            // d is what the typed amount lacks of the open amount. For a sales invoice with 1000
            // open and 990 typed, d is 10: the line is set to 1000 and the new line gets -10, so
            // together they still make 990.
            const qint64 d = (bilag.erArt(Bilagsart::Salgsfaktura) || bilag.erArt(Bilagsart::Koebskreditnota)) ? aabent - m : aabent + m;
            // A difference of 0 asks nothing. Any answer but yes keeps the typed amount, since
            // step 5 fills only an empty one.
            if (d != 0 &&
                svarer.Besked(QStringLiteral("Fakturaen er udstedt i valutaen %1. Ønsker du, at fakturaen skal "
                                             "udlignes, og differencen %2 posteres som kursdifference?")
                                  .arg(bilag.Valuta, FormatAmount(d)),
                              QStringLiteral("Faktura i fremmed valuta"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                saetFakturabeloeb(kladde, row, bilag, aabent, modsat);
                difLinje = row + 1;
                // The new line goes below row, so row still points at the document's line in the
                // steps that follow.
                if (row == kladde.AntalLinjer())
                    kladde.TilfoejTomLinje();
                else
                    IndsaetKladdelinje(kladde, difLinje);
                kladde.SaetCelle(KladdeKolDato, difLinje, kladde.Celle(KladdeKolDato, row));
                kladde.SaetCelle(KladdeKolBilag, difLinje, kladde.Celle(KladdeKolBilag, row));
                // Read before step 6 may overwrite it, so the difference line keeps the line's
                // earlier text even when OverskrivTekst is set.
                const QString linjetekst = kladde.Celle(KladdeKolTekst, row);
                kladde.SaetCelle(KladdeKolTekst, difLinje,
                                 linjetekst.isEmpty() ? FakturaTekst(bilag, k.Kortnavn ? k.Kortnavn(bilag.Konto) : QString())
                                                      : linjetekst);
                kladde.SaetCelle(kol.Afstem, difLinje, kladde.Celle(kol.Afstem, row));
                kladde.SaetCelle(kol.Konto, difLinje, kursDifKonto);
                kladde.SaetKontoMomskode(difLinje);
                saetFakturabeloeb(kladde, difLinje, bilag, -d, modsat);
                kladde.OpdaterLinjeOpsummering(difLinje);
            }
        }
    }

    // 5. A line without an amount gets the whole open amount.
    if (!harBeloeb(kladde, row)) saetFakturabeloeb(kladde, row, bilag, aabent, modsat);

    // 6. The document's text.
    if (k.OverskrivTekst || kladde.Celle(KladdeKolTekst, row).isEmpty())
        kladde.SaetCelle(KladdeKolTekst, row, FakturaTekst(bilag, k.Kortnavn ? k.Kortnavn(bilag.Konto) : QString()));

    // 7. The digest; the page refreshes the totals and the info line.
    kladde.OpdaterLinjeOpsummering(row);
    kladde.SaetAendret(true);
    return difLinje;
}

qint64 SamlekontoForDebKredNr(const QStringList& kortListe, const TIniStrList& ini, qint64 debKredNr) {
    // 0 means no number; without this a card with 0 in its number field would match.
    if (debKredNr == 0) return 0;
    const auto samlekonto = [&](const QString& sektion, const QString& gruppe) -> qint64 {
        if (gruppe.isEmpty()) return 0;
        qint64 v = 0;
        return TryStrToInt64(ini.ReadString(sektion + gruppe, QStringLiteral("Samlekonto"), QStringLiteral("0")), v)
                   ? v
                   : 0;
    };
    // Debtor numbers are tried on the whole list before creditor numbers, so a debtor match on the
    // last card beats a creditor match on the first. The first match ends the search even when its
    // group gives 0.
    for (const QString& linje : kortListe) {
        qint64 v = 0;
        if (TryStrToInt64(HentFelt(linje, 19), v) && v == debKredNr)
            return samlekonto(QStringLiteral("DebGrp\\"), HentFelt(linje, 10));
    }
    for (const QString& linje : kortListe) {
        qint64 v = 0;
        if (TryStrToInt64(HentFelt(linje, 20), v) && v == debKredNr)
            return samlekonto(QStringLiteral("KredGrp\\"), HentFelt(linje, 11));
    }
    return 0;
}

namespace {

qint64 kortFelt(const QStringList& kortListe, qint64 kortnr, int felt) {
    for (const QString& linje : kortListe) {
        qint64 nr = 0;
        if (!TryStrToInt64(HentFelt(linje, 0), nr) || nr != kortnr) continue;
        qint64 v = 0;
        // The first card with the number decides; a later card with the same number is not tried
        // when this field is unreadable.
        return TryStrToInt64(HentFelt(linje, felt), v) ? v : 0;
    }
    return 0;
}

} // namespace

qint64 DebitornrForKort(const QStringList& kortListe, qint64 kortnr) {
    return kortFelt(kortListe, kortnr, 19);
}

qint64 KreditornrForKort(const QStringList& kortListe, qint64 kortnr) {
    return kortFelt(kortListe, kortnr, 20);
}

std::vector<size_t> SoegUbetalteBilag(const TFakturaListe& bilag, const QStringList& tekster,
                                      const QStringList& linjer, const QString& soegetekst) {
    std::vector<size_t> fundne;
    const QString soeg = soegetekst.toUpper();
    // An empty text is contained in every line and would otherwise match them all.
    if (soeg.isEmpty()) return fundne;
    const auto harFakturanr = [&](quint32 nr) {
        for (size_t i : fundne)
            if (quint32(bilag[i].Fakturanr) == nr) return true;
        return false;
    };
    for (const QStringList* kilde : {&tekster, &linjer}) {
        for (const QString& linje : *kilde) {
            if (!linje.toUpper().contains(soeg)) continue;
            qint64 id = 0;
            if (!TryStrToInt64(HashedTextList::nameOf(linje), id)) continue;
            for (size_t i = 0; i < bilag.size(); ++i) {
                const TFakturaRec& f = bilag[i];
                if (f.Id != id) continue;
                // The same document can match by its text and again by several of its lines; the
                // test on the invoice number lists it once.
                if (f.Id != 0 && f.Fakturanr != 0 && f.Saldo != 0 && !harFakturanr(quint32(f.Fakturanr)))
                    fundne.push_back(i);
                // Stops at the first document with the id, also when it was rejected.
                break;
            }
        }
    }
    return fundne;
}

} // namespace kvist
