/*
 * Puts together the status bar hint from the state handed in and changes nothing itself. A focused
 * reconciliation list settles the text at once. Otherwise the fixed columns choose a text first,
 * the columns whose places are given in Kol may replace it, and the keys for VAT and editing are
 * added last.
 */
#include "ledger/page_help.h"

#include "ledger/journal.h"
#include "ledger/ledger_texts.h"

namespace kvist {

namespace {

// These texts are fetched once, when the program starts, and joined into the hints below.
const QString kVisListe = txt::VisListeHint();
const QString kMindskerOeger = QStringLiteral("+/- mindsker/øger.");
const QString kGentagFelt = QStringLiteral("Gentag feltet ovenfor: F6.");
const QString kVisKontokort = txt::VisKontokortHint();

} // namespace

QString KladdeFeltHjaelp(const KladdeHjaelpData& d) {
    if (d.Afstemliste) return kVisKontokort;
    const int k = d.Kolonne;
    QString tekst;
    switch (k) {
    case KladdeKolDato:
        tekst =
            d.KalenderVist
                ? QStringLiteral("Dag frem: +. Dag tilbage: -. Måned tilbage: PageUp. Måned frem: "
                                 "PageDown.")
                : QStringLiteral("Angiv dag \"31\" eller \"31032003\". %1 Kalender: F9.").arg(kMindskerOeger);
        break;
    case KladdeKolBilag:
        tekst = kGentagFelt + u' ' + kMindskerOeger;
        break;
    case KladdeKolTekst:
        // A number typed in the cell becomes that standard text while the set uses them.
        if (d.TekstHaandtering <= 1) tekst = txt::AngivTekstnummer() + u' ';
        // Each part brings its own trailing space, so either may be missing: with handling 2 and
        // no list only the F6 hint is left.
        if (d.TekstListe) tekst += kVisListe + u' ';
        tekst += kGentagFelt;
        break;
    case KladdeKolFaktura:
        // The invoice can also be found by the card's number or by a free text.
        tekst = QStringLiteral("Evt. faktura, som skal udlignes. Angiv nummer. %1").arg(kVisListe) +
                QStringLiteral(" Find faktura på deb./kred.nr.: Ctrl+Alt+F. Find faktura på fritekst: Ctrl+T.");
        break;
    default:
        break;
    }
    // This chain assigns and so overrides the switch. The test k >= 0 is needed because -1 means
    // none on both sides: without it, no current column would match a column the journal lacks.
    if (k >= 0 && k == d.Kol.Afstem)
        tekst = QStringLiteral("Tast genvejstast eller blank for ingen afstemningskonto. %1").arg(kVisListe);
    else if (k >= 0 && (k == d.Kol.Debet || k == d.Kol.Kredit))
        tekst = QStringLiteral("Beløb inkl. moms.");
    else if (k >= 0 && k == d.Kol.Konto)
        tekst = QStringLiteral("Tast kontonummer eller genvejstast. %1").arg(kVisListe);
    else if (k >= 0 && k == d.Kol.Moms)
        tekst = QStringLiteral("Momskoden sættes automatisk, når du vælger konto. Må normalt ikke ændres.");
    const auto tilfoej = [&](const QString& t) { tekst = tekst.isEmpty() ? t : tekst + u' ' + t; };
    // Must come after the chain, which would overwrite it. A debit column at place 9 or lower, in
    // a set with VAT, ends as "Beløb inkl. moms. Tillæg moms: Ctrl+M. Rediger: F2."
    if (k >= 0 && (k == d.Kol.Debet || k == d.Kol.Kredit) && !d.IngenMoms)
        tilfoej(QStringLiteral("Tillæg moms: Ctrl+M."));
    if (k <= 9) tekst = tekst + u' ' + QStringLiteral("Rediger: F2.");
    return tekst;
}

// arg fills %1 in the first literal before the second is joined on.
QString KontoplanFeltHjaelp() {
    // Then the keys for deleting the selected account and bringing the balances up to date.
    return QStringLiteral("%1 Ny konto: Ctrl+N. Kontoegenskaber: Alt+Enter. Tom linje: Insert.").arg(kVisKontokort) +
           QStringLiteral(" Slet konto: F4. Opdater kontisaldi: F5.");
}

} // namespace kvist
