/*
 * Checks a cash journal line by line and as a whole before it is posted, gathering errors,
 * warnings and future-dated lines as Danish texts. TjekKladde drops the caches of the previous
 * run, sends each row through TjekKladdeLinje, then looks for invoices settled twice and for debit
 * and credit that do not balance. The steps for one line share a Linjetjek: early steps store the
 * date, accounts and texts they read, and later steps rely on them, so their order matters. Errors
 * make the check fail, while warnings and future dates are only handed back. The remaining
 * functions show the outcome, classify accounts and read a line number back from an error text.
 */
#include "ledger/journal_check.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/ledger_texts.h"
#include "ledger/lookups.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// LinjeIFejlbesked reads the number back out of this prefix, so the wording "Linje N: " must stay
// the same in both places.
QString linje(int row, const QString& tekst) {
    return QStringLiteral("Linje %1: ").arg(row) + tekst;
}

// Dates are doubles with the time of day as the fraction; flooring makes 45000.75 and 45000.0 the
// same day, so comparisons go by whole days.
qint64 dag(double dato) {
    return static_cast<qint64>(std::floor(dato));
}

// An amount total may pass the 64-bit range when many huge lines are summed; shown clamped.
QString totalTekst(__int128 v) {
    // Clamping has to come before the cast: a 128-bit value outside the range would otherwise wrap
    // to an unrelated amount, perhaps with the opposite sign.
    if (v > std::numeric_limits<qint64>::max()) v = std::numeric_limits<qint64>::max();
    if (v < std::numeric_limits<qint64>::min()) v = std::numeric_limits<qint64>::min();
    return FormatAmount(static_cast<qint64>(v));
}

QString balancererIkke(const QString& hvad, const QString& difference) {
    return QStringLiteral("Kladden balancerer ikke %1. Difference: %2").arg(hvad, difference);
}

} // namespace

QString FejlIKladdeOverskrift() {
    return QStringLiteral("FEJL I KLADDE (Hvis en linje ikke skal bogføres, så slet den med F4-tasten):");
}

// The journal, chart, invoice lists and properties are reached through pointers in the context, so
// they must stay alive for as long as the object is used.
TKladdeTjek::TKladdeTjek(TKladdeTjekKontekst kontekst, BeskedSvarer& svarer)
    : m_k(std::move(kontekst)), m_svarer(svarer) {}

double TKladdeTjek::idag() const {
    // A date set in the context overrides the clock; 0 means that none was given.
    if (m_k.Idag != 0) return m_k.Idag;
    // Read once: the clock's time zone lookup costs more than a line's whole check.
    if (m_idag == 0) m_idag = Today();
    return m_idag;
}

// Only the text depends on rapport. Marking the line as failed is done by the caller, so a silent
// check still gives the right result.
void TKladdeTjek::fejl(bool rapport, const QString& besked) {
    if (rapport) Fejl.append(besked);
}

// Builds a hash from lower-case caption to row on first use, so that each line does not search the
// whole chart. The hash holds pointers to the chart's rows, so the chart must not change until
// TjekKladde resets it. Returns null without a chart or a matching row.
const TKontoplanRaekke* TKladdeTjek::raekke(qint64 konto) const {
    if (!m_k.Kontoplanen) return nullptr;
    if (!m_kontoIndeks) {
        // Captions are found without regard to letter case; the first row of a caption wins.
        QHash<QString, const TKontoplanRaekke*> indeks;
        for (const TKontoplanRaekke& r : m_k.Kontoplanen->raekker()) {
            const QString noegle = r.caption.toLower();
            if (!indeks.contains(noegle)) indeks.insert(noegle, &r);
        }
        m_kontoIndeks = std::move(indeks);
    }
    return m_kontoIndeks->value(QString::number(konto), nullptr);
}

// Gives -1 when the account is not in the chart. Callers accept types 0 and 1 for posting and
// reject 2 and 3 as accounts that cannot be posted on.
int TKladdeTjek::kontotype(qint64 konto) const {
    const TKontoplanRaekke* r = raekke(konto);
    return r ? KontotypeIndeks(r->sub[kkType]) : -1;
}

bool TKladdeTjek::sagFindes(qint64 sag) {
    // A lookup supplied in the context replaces the file completely; sager.dat is then not read.
    if (m_k.SagFindes) return m_k.SagFindes(sag);
    if (!m_sager) {
        QSet<qint64> sager;
        // Without a set path the set stays empty but is still stored, so the question is settled
        // once and every case number counts as unknown.
        if (m_k.Egenskaber && !m_k.Egenskaber->Sti.isEmpty()) {
            try {
                for (const QString& l :
                     LaesTekstfilEllerTom(SaetFilSti(m_k.Egenskaber->Sti, QStringLiteral("sager.dat")))) {
                    // Lines whose first field is not a number are passed over.
                    if (const std::optional<qint64> nr = TryParseInteger(HentFoersteFelt(l)))
                        sager.insert(*nr);
                }
            } catch (const FileError&) {
                // An unreadable case list knows no cases, as a missing one: each case line is reported.
            }
        }
        m_sager = std::move(sager);
    }
    return m_sager->contains(sag);
}

// Sales and purchase invoices have separate indexes, since the same number may occur in both
// lists. The indexes point into the lists, which must not change while a check runs. Number 0
// stands for no invoice, both in the query and in the list.
const TFakturaRec* TKladdeTjek::findFaktura(bool salg, qint64 fakturanr) {
    const TFakturaListe* liste = salg ? m_k.Salgsbilag : m_k.Koebsbilag;
    if (!liste || fakturanr == 0) return nullptr;
    auto& indeks = salg ? m_salgIndeks : m_koebIndeks;
    if (!indeks) {
        // The first header of a number wins, as a search from the top finds it.
        QHash<qint64, const TFakturaRec*> h;
        h.reserve(static_cast<qsizetype>(liste->size()));
        for (const TFakturaRec& f : *liste)
            if (f.Fakturanr != 0 && !h.contains(f.Fakturanr)) h.insert(f.Fakturanr, &f);
        indeks = std::move(h);
    }
    return indeks->value(fakturanr, nullptr);
}

// Recognises the VAT settlement line that may be dated just before the lock. The lock date must be
// the day after the line's date: with a lock on 1 April, only a line dated 31 March with the right
// start of text qualifies.
bool TKladdeTjek::ErMomsafregningslinje(int row) const {
    if (!m_k.Kladde || !m_k.Egenskaber) return false;
    double d = 0;
    if (!TryStrToDate(m_k.Kladde->Celle(KladdeKolDato, row), d)) return false;
    return dag(m_k.Egenskaber->DatoLaas) == dag(d) + 1 &&
           m_k.Kladde->Celle(KladdeKolTekst, row).startsWith(QStringLiteral("MP: Momsafregning"));
}

// Looks up the collective account of the invoice's own debtor or creditor and compares it with the
// one on the line. Without a lookup nothing matches, and the line is then reported.
bool TKladdeTjek::SamlekontoPasserTilFaktura(qint64 samlekonto, const TFakturaRec& faktura) const {
    if (!m_k.Kladde || !m_k.Kladde->Opslag.Samlekonto) return false;
    return m_k.Kladde->Opslag.Samlekonto(faktura.Konto) == samlekonto;
}

// What the steps of one line's check share: the line, what was read of it and whether it holds.
struct TKladdeTjek::Linjetjek {
    int row = 0;
    bool rapport = false;
    // Goes from true to false and is not set back, so it tells later steps whether anything before
    // them failed.
    bool ok = true;
    QString datoTekst;
    double dato = 0;
    bool harDato = false;
    QString bilag;
    // Zero when the reconciliation column is empty or its text gives no account number.
    qint64 afstemNr = 0;
    qint64 debKredNr = 0;       // a debtor or creditor number typed in the account column
    qint64 posteringskonto = 0; // the account the line is posted on
    bool kontoDirekte = false;  // the account column holds an account of the chart's range
    QString momskode;
    QString debetTekst;
    QString kreditTekst;
};

// Marks the line as failed even when no report is wanted; only the message is left out.
void TKladdeTjek::fejlPaaLinje(Linjetjek& t, const QString& tekst) {
    t.ok = false;
    fejl(t.rapport, linje(t.row, tekst));
}

// Checks one line, writes its mark into column 0 of the journal and returns whether it holds. The
// context's Kladde and Egenskaber must be set. Without rapport the messages and the debtor and
// creditor step are left out, and fakturaMarkoer stays 0. Otherwise the marker identifies the
// invoice the line settles, which TjekKladde uses to find duplicates.
bool TKladdeTjek::TjekKladdeLinje(int row, bool rapport, qint64& fakturaMarkoer) {
    fakturaMarkoer = 0;
    TKladde& kl = *m_k.Kladde;
    Linjetjek t;
    t.row = row;
    t.rapport = rapport;
    // The order is fixed: the VAT step needs the date read here, the amount step looks at whether
    // the line has failed so far, and tjekDebKred uses the accounts, VAT code and amount texts
    // from all of them.
    tjekDatoBilagTekst(t);
    tjekKonti(t);
    tjekMomskode(t);
    tjekBeloeb(t);
    if (rapport) tjekDebKred(t, fakturaMarkoer);
    const auto fejlpaa = [&](const QString& tekst) { fejlPaaLinje(t, tekst); };

    // 12. Case.
    const QString sagTekst = kl.Celle(KladdeKolSag, row);
    if (!sagTekst.isEmpty()) {
        const std::optional<qint64> sag = TryParseInteger(sagTekst);
        if (!sag || !sagFindes(*sag)) fejlpaa(QStringLiteral("Sag \"%1\" findes ikke.").arg(sagTekst));
    }

    // 13. The mark in column 0.
    kl.SaetCelle(KladdeKolNr, row, (t.ok ? QString() : QStringLiteral("*")) + QString::number(row));
    return t.ok;
}

// 1 - 4: the date within the period and after the lock, the voucher number, the text.
void TKladdeTjek::tjekDatoBilagTekst(Linjetjek& t) {
    TKladde& kl = *m_k.Kladde;
    const RegnskabsEgenskaber& e = *m_k.Egenskaber;
    const int row = t.row;
    const auto fejlpaa = [&](const QString& tekst) { fejlPaaLinje(t, tekst); };
    // 1. Date.
    t.datoTekst = kl.Celle(KladdeKolDato, row);
    const QString& datoTekst = t.datoTekst;
    t.harDato = TryStrToDate(datoTekst, t.dato);
    const double dato = t.dato;
    const bool harDato = t.harDato;
    if (!harDato) {
        // The message shows 24 January 2003 as a sample of the expected format; a day above 12
        // makes it plain which part is the day.
        fejlpaa(txt::Udfyld(txt::DatoformatUgyldigt(), {datoTekst, DateToStr(EncodeDate(2003, 1, 24))}));
    } else if (dag(dato) < dag(e.Start) || dag(dato) > dag(e.Slut)) {
        fejlpaa(QStringLiteral("Datoen %1 ligger uden for regnskabsperioden %2-%3.")
                    .arg(datoTekst, DateToStr(e.Start), DateToStr(e.Slut)));
    } else if (dag(dato) < dag(e.DatoLaas) && !ErMomsafregningslinje(row)) {
        fejlpaa(QStringLiteral("%1. Regnskabet er spærret for posteringer før %2. (Dette kan ændres under "
                               "Egenskaber for regnskab)")
                    .arg(datoTekst, DateToStr(e.DatoLaas)));
    } else if (dag(dato) > dag(idag())) {
        // A date after today is no error. The row is only noted, so rows 3 and 7 give the text "
        // 3, 7,".
        FremtidigeDatoer += QStringLiteral(" %1,").arg(row);
    }

    // 2. Voucher number.
    t.bilag = kl.Celle(KladdeKolBilag, row);
    const QString& bilag = t.bilag;
    if (!bilag.isEmpty()) {
        // An empty voucher number is allowed here; the last test below requires a text in its
        // place.
        if (!TryParseInteger(bilag, 1, TKladde::StoersteBilagsnr))
            fejlpaa(
                QStringLiteral("Bilagsnummeret skal være et helt positivt tal og mindre end 4.294.967.295."));
    }

    // 3, 4. Text.
    const QString tekst = kl.Celle(KladdeKolTekst, row);
    if (tekst.size() > KladdeMaksTekst)
        fejlpaa(QStringLiteral("Tekst må ikke overstige %1 tegn (indeholder %2 tegn).")
                    .arg(KladdeMaksTekst)
                    .arg(tekst.size()));
    if (bilag.trimmed().isEmpty() && tekst.trimmed().isEmpty())
        fejlpaa(QStringLiteral("Der skal angives et bilagsnummer eller en tekst."));
}

// 5 - 7: the reconciliation account and the account, or the debtor or creditor number.
void TKladdeTjek::tjekKonti(Linjetjek& t) {
    TKladde& kl = *m_k.Kladde;
    const RegnskabsEgenskaber& e = *m_k.Egenskaber;
    const KladdeKolonner& kol = kl.Kol();
    const int row = t.row;
    const auto fejlpaa = [&](const QString& tekst) { fejlPaaLinje(t, tekst); };
    // 5 - 7. Accounts.
    const QString afstemTekst = kl.Celle(kol.Afstem, row);
    const QString kontoTekst = kl.Celle(kol.Konto, row);
    qint64& afstemNr = t.afstemNr;
    qint64& debKredNr = t.debKredNr;
    qint64& posteringskonto = t.posteringskonto;
    bool& kontoDirekte = t.kontoDirekte;
    if (afstemTekst.isEmpty() && kontoTekst.isEmpty()) {
        fejlpaa(QStringLiteral("Der er ikke angivet en konto."));
    } else {
        if (!afstemTekst.isEmpty()) {
            afstemNr = AfstemningskontoNummer(e, afstemTekst);
            const int type = afstemNr != 0 ? kontotype(afstemNr) : -1;
            // Type -1 covers both a text that gives no account number and a number that is missing
            // from the chart.
            if (type != 0 && type != 1)
                fejlpaa(
                    QStringLiteral("Den angivne afstemningskonto, \"%1\", er ikke gyldig.").arg(afstemTekst));
        }
        if (const std::optional<qint64> konto = TryParseInteger(kontoTekst)) {
            const qint64 n = *konto;
            bool videre = true;
            // The size of the number decides its kind: 99999 is looked up as an account of the
            // chart, while 100000 is a debtor or creditor posted on its collective account.
            if (n > 99999) {
                debKredNr = n;
                posteringskonto = kl.Opslag.Samlekonto ? kl.Opslag.Samlekonto(n) : 0;
                if (posteringskonto == 0) {
                    fejlpaa(txt::Udfyld(txt::IkkeGyldigDebKredKonto(), {QString::number(n)}));
                    // With no collective account there is nothing to look up in the chart; going
                    // on would give a second message for the same fault.
                    videre = false;
                }
            } else {
                posteringskonto = n;
                kontoDirekte = true;
            }
            if (videre) {
                const int type = kontotype(posteringskonto);
                if (type >= 0) {
                    // Tested before the account type, so an account posted against itself gets
                    // this message alone, even if its type is wrong too.
                    if (afstemNr != 0 && posteringskonto == afstemNr)
                        fejlpaa(QStringLiteral("Der posteres og modposteres på samme finanskonto (%1).")
                                    .arg(posteringskonto));
                    else if (type == 2 || type == 3)
                        fejlpaa(QStringLiteral("Den angivne konto er en %1konto.").arg(KontotypeNavn(type)));
                } else if (debKredNr != 0) {
                    // The typed number is valid but its collective account is missing from the
                    // chart, so the message names the group where that account is set. The debtor
                    // group is tried first, and an empty answer means the number is taken as a
                    // creditor.
                    QString gruppe =
                        m_k.DebitorgruppeForDebKredNr ? m_k.DebitorgruppeForDebKredNr(debKredNr) : QString();
                    QString art = QStringLiteral("debitor");
                    if (gruppe.isEmpty()) {
                        art = QStringLiteral("kreditor");
                        if (m_k.KreditorgruppeForDebKredNr)
                            gruppe = m_k.KreditorgruppeForDebKredNr(debKredNr);
                    }
                    fejlpaa(
                        QStringLiteral("Samlekontoen \"%1\", som er angivet i %2gruppen \"%3\", findes ikke "
                                       "i kontoplanen.")
                            .arg(posteringskonto)
                            .arg(art, gruppe));
                } else if (posteringskonto == 0) {
                    // Reached when the user typed 0 as the account and the chart has no such row.
                    fejlpaa(txt::Udfyld(txt::IkkeGyldigDebKredKonto(), {QStringLiteral("0")}));
                } else {
                    fejlpaa(QStringLiteral("Kontoen \"%1\" findes ikke i kontoplanen.").arg(posteringskonto));
                }
            }
        }
    }
}

// 8: the VAT code must have an account, and a rate on the line's own date.
void TKladdeTjek::tjekMomskode(Linjetjek& t) {
    TKladde& kl = *m_k.Kladde;
    const RegnskabsEgenskaber& e = *m_k.Egenskaber;
    const KladdeKolonner& kol = kl.Kol();
    const int row = t.row;
    const double dato = t.dato;
    const bool harDato = t.harDato;
    const auto fejlpaa = [&](const QString& tekst) { fejlPaaLinje(t, tekst); };
    // 8. VAT code: it must have an account, and a rate on the line's own date.
    t.momskode = kl.Celle(kol.Moms, row);
    const QString& momskode = t.momskode;
    // Accounts kept without VAT skip the whole step, whatever the column contains.
    if (!e.IngenMoms() && !momskode.isEmpty()) {
        MomskontoSvar svar;
        try {
            // The callback tells the lookup which accounts it may accept: those in the chart with
            // type 0 or 1.
            svar = MomskontoForKodeSvar(e.Moms, momskode, [this](qint64 konto) {
                const int t = kontotype(konto);
                return t == 0 || t == 1;
            });
        } catch (const ConversionError& ex) {
            // A conversion failure is turned into the same answer as a missing account, so both
            // are reported in one place below.
            svar.konto = 0;
            svar.fejl = ex.message();
        }
        const QString ugyldig = QStringLiteral("Der er ikke angivet en gyldig %1 for momskoden \"%2\".");
        if (svar.konto == 0) {
            // The code's own explanation is shown once per check, not for every line that uses it.
            if (!svar.fejl.isEmpty() && !m_viseMomskoder.contains(momskode)) {
                m_viseMomskoder.insert(momskode);
                // During TjekKladde the list exists and explanations are gathered for one message
                // at the end. When a line is checked on its own there is no list, and the
                // explanation is shown at once.
                if (m_momskodeForklaringer)
                    m_momskodeForklaringer->append(svar.fejl);
                else
                    m_svarer.Besked(svar.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            }
            fejlpaa(ugyldig.arg(QStringLiteral("momskonto"), momskode));
        } else {
            try {
                // Called only for the exception it throws when the code has no rate; the rate
                // itself is not used. A line without a readable date is tried with today's date,
                // so that the code is still tested.
                MomssatsForKode(e.Moms, false, momskode, harDato ? dato : idag());
            } catch (const MomssatsFejl&) {
                fejlpaa(ugyldig.arg(QStringLiteral("momssats"), momskode));
            }
        }
    }
}

// 9, 10: one amount, debit or credit, that can be posted.
void TKladdeTjek::tjekBeloeb(Linjetjek& t) {
    TKladde& kl = *m_k.Kladde;
    const KladdeKolonner& kol = kl.Kol();
    const int row = t.row;
    const bool& ok = t.ok;
    const auto fejlpaa = [&](const QString& tekst) { fejlPaaLinje(t, tekst); };
    // 9, 10. Amounts.
    t.debetTekst = kl.Celle(kol.Debet, row);
    t.kreditTekst = kl.Celle(kol.Kredit, row);
    const QString& debetTekst = t.debetTekst;
    const QString& kreditTekst = t.kreditTekst;
    // Any text in both columns is an error, even if one of the amounts is zero.
    if (!debetTekst.isEmpty() && !kreditTekst.isEmpty()) {
        fejlpaa(QStringLiteral("Der er angivet både debet og kredit."));
    } else {
        bool laest = true;
        qint64 beloeb = 0;
        const QString beloebTekst = !debetTekst.isEmpty() ? debetTekst : kreditTekst;
        try {
            // An expression that cannot be worked out is no amount, whatever its digits read as.
            if (!ErUberegneligtUdtryk(beloebTekst)) beloeb = ParseAmount(beloebTekst);
        } catch (const ConversionError&) {
            laest = false;
            fejlpaa(QStringLiteral("Der kan ikke bogføres enkeltbeløb større end ±%1.")
                        .arg(FormatAmount(std::numeric_limits<qint64>::max())));
        }
        // A zero amount is reported only when nothing earlier has failed the line, so a line with
        // other faults does not get this message on top of them.
        if (ok && laest && beloeb == 0) fejlpaa(QStringLiteral("Der er ikke angivet et gyldigt beløb."));
    }
}

// 11: the customer and supplier side: the collective accounts, the invoice the line settles and
// what it leaves open. Checked for the report only.
void TKladdeTjek::tjekDebKred(Linjetjek& t, qint64& fakturaMarkoer) {
    TKladde& kl = *m_k.Kladde;
    const RegnskabsEgenskaber& e = *m_k.Egenskaber;
    const int row = t.row;
    bool& ok = t.ok;
    const QString& datoTekst = t.datoTekst;
    const double dato = t.dato;
    const bool harDato = t.harDato;
    const qint64 afstemNr = t.afstemNr;
    const qint64 debKredNr = t.debKredNr;
    const qint64 posteringskonto = t.posteringskonto;
    const bool kontoDirekte = t.kontoDirekte;
    const QString& momskode = t.momskode;
    const QString& debetTekst = t.debetTekst;
    const QString& kreditTekst = t.kreditTekst;
    const auto fejlpaa = [&](const QString& tekst) { fejlPaaLinje(t, tekst); };
    const QString fakturaTekst = kl.Celle(KladdeKolFaktura, row);
    // Text that is not a number becomes 0 and is treated like a typed 0 or a negative number: it
    // names no invoice.
    const qint64 faktura = TryParseInteger(fakturaTekst).value_or(0);
    const bool harFaktura = faktura > 0;
    if (kl.RegnskabAfsluttet && (debKredNr != 0 || harFaktura)) {
        // Set directly instead of through fejlPaaLinje, because this message concerns the whole
        // set of accounts and carries no line number.
        ok = false;
        fejl(true, QStringLiteral(
                       "Regnskabet er afsluttet. Der kan ikke bogføres i debitor-/kreditordelen."));
        return;
    }
    if (!fakturaTekst.isEmpty() && !harFaktura) {
        fejlpaa(QStringLiteral("Fakturanummeret skal være et helt positivt tal."));
        // Text that is not a number gets the first message only; 0 or a negative number is also
        // reported as an invoice that does not exist.
        if (const std::optional<qint64> tal = TryParseInteger(fakturaTekst))
            fejlpaa(txt::Udfyld(txt::DenAngivneFakturaFindesIkke(), {QString::number(*tal)}));
        return;
    }
    // A is a collective account typed in the account column, R one in the reconciliation column,
    // and D a debtor or creditor number. A and D cannot both hold, since kontoDirekte is set only
    // for numbers up to 99999.
    const bool A = kontoDirekte && (ErDebitorsamlekonto(e, posteringskonto) ||
                                    ErKreditorsamlekonto(e, posteringskonto));
    const bool R =
        afstemNr != 0 && (ErDebitorsamlekonto(e, afstemNr) || ErKreditorsamlekonto(e, afstemNr));
    const bool D = debKredNr != 0;
    // With a collective account on both sides it would be unclear which of them the invoice
    // belongs to.
    if ((D || A) && R) {
        fejlpaa(QStringLiteral(
            "Der er angivet en samlekonto i både Afstemningskonto- og Kontonr.-kolonnen."));
        return;
    }
    if (harFaktura && !D && !A && !R) {
        fejlpaa(QStringLiteral(
            "Der er angivet et fakturanummer, men ikke en debitor- eller kreditorsamlekonto."));
        return;
    }
    if (!momskode.isEmpty() && (A || D)) {
        fejlpaa(A ? QStringLiteral("Der er angivet momssats på samlekontoen.")
                  : QStringLiteral("Der er angivet momssats på debitor-/kreditorkontoen."));
        return;
    }
    if (harFaktura) {
        const bool salg = ErDebitorsamlekonto(e, posteringskonto) || ErDebitorsamlekonto(e, afstemNr);
        // The sign keeps the two kinds apart: sales invoice 1041 gives 1041 and purchase invoice
        // 1041 gives -1041. It is set before the lookup, so lines naming an unknown invoice still
        // take part in the search for duplicates.
        fakturaMarkoer = salg ? faktura : -faktura;
        const TFakturaRec* f = findFaktura(salg, faktura);
        if (!f) {
            fejlpaa(txt::Udfyld(txt::DenAngivneFakturaFindesIkke(), {QString::number(faktura)}));
            return;
        }
        const bool debSamle = ErDebitorsamlekonto(e, posteringskonto);
        const bool kredSamle = ErKreditorsamlekonto(e, posteringskonto);
        // A typed debtor or creditor must be the very one the invoice was issued to or received
        // from; sharing its collective account is not enough.
        if (D && ((debSamle && f->Konto != debKredNr) ||
                  (!debSamle && kredSamle && f->Konto != debKredNr))) {
            fejlpaa(
                QStringLiteral("Den angivne debitor-/kreditorkonto \"%1\" kan ikke anvendes til at "
                               "postere den angivne faktura.")
                    .arg(debKredNr));
            return;
        }
        // With only a collective account on the line, the invoice's party must belong to that
        // account.
        if ((A && !SamlekontoPasserTilFaktura(posteringskonto, *f)) ||
            (R && !SamlekontoPasserTilFaktura(afstemNr, *f))) {
            fejlpaa(QStringLiteral(
                "Den angivne samlekonto kan ikke anvendes til at postere den angivne faktura."));
            return;
        }
        if (m_k.ErBilagUdlignetINytAar && m_k.ErBilagUdlignetINytAar(faktura, salg, f->Saldo)) {
            fejlpaa(QStringLiteral("Fakturaen er helt eller delvis udligned i nyt regnskabsår."));
            return;
        }
        // The amount seen from the reconciliation account, as the journal's text form keeps it.
        qint64 beloeb = 0;
        try {
            // The posting mode decides the sign. In the default mode a debit of 500 gives -500 and
            // a credit of 500 gives 500; the other two modes read the debit cell alone, as it
            // stands or negated.
            switch (kl.Bogfoeringsmaade()) {
            case optAfstem:
                beloeb = ParseAmount(debetTekst);
                break;
            case optDrift:
                beloeb = -ParseAmount(debetTekst);
                break;
            default:
                beloeb = !debetTekst.isEmpty() ? -ParseAmount(debetTekst) : ParseAmount(kreditTekst);
            }
        } catch (const ConversionError&) {
            return; // the amount has its own message
        }
        // Turns the amount so that a settlement compares directly with the balance. In the default
        // mode a debit of 500 on a purchase invoice is -500 and becomes 500; against an open
        // balance of 800 the warning then states 300.
        if ((salg && f->erArt(Bilagsart::Salgskreditnota)) || (!salg && f->erArt(Bilagsart::Koebsfaktura))) beloeb = -beloeb;
        // The balance is converted with the invoice's rate per 100: 1000 at a rate of 745 becomes
        // 7450. If the result cannot be held as an amount, the unconverted balance is used.
        qint64 aaben = f->Saldo;
        try {
            aaben = RoundHalfAway(static_cast<long double>(f->Saldo) * f->Kurs / 100.0L);
        } catch (const ConversionError&) {
        }
        // Paying part of an invoice is allowed, so a remaining balance is a warning and the line
        // keeps its result.
        if (aaben != beloeb)
            KladdeAdvarsler +=
                linje(row, QStringLiteral("Posteringen vil ikke udligne den angivne faktura. "
                                          "Fakturaens saldo vil være %1 efter bogføringen.")
                               .arg(FormatAmount(aaben - beloeb))) +
                QStringLiteral("\r\n");
        if (harDato && dag(dato) < dag(f->Dato))
            KladdeAdvarsler +=
                linje(row,
                      QStringLiteral("Datoen for betaling af faktura %1 (%2) ligger før fakturaen er "
                                     "udstedt (%3).")
                          .arg(faktura)
                          .arg(datoTekst, DateToStr(f->Dato))) +
                QStringLiteral("\r\n");
    } else if (A || R) {
        const QString besked = QStringLiteral("Der posteres på en debitor-/kreditorsamlekonto, men "
                                              "der er ikke angivet en faktura, som skal "
                                              "udlignes i debitor-/kreditorbogholderiet.");
        // The setting decides whether a collective account without an invoice is a warning or an
        // error. A debtor or creditor number without an invoice does not come here and passes
        // without remark.
        if (e.TilladPostPaaSamleK)
            KladdeAdvarsler += linje(row, besked) + QStringLiteral("\r\n");
        else
            fejlpaa(besked);
    }
}

// Runs the whole check and returns true only when no error was found; warnings and future dates do
// not affect the result. Results and caches are cleared first, because the journal, chart, cases
// and invoices may have changed since the last run.
bool TKladdeTjek::TjekKladde() {
    TKladde& kl = *m_k.Kladde;
    const KladdeKolonner& kol = kl.Kol();
    Fejl.clear();
    KladdeAdvarsler.clear();
    FremtidigeDatoer.clear();
    m_viseMomskoder.clear();
    m_sager.reset();
    m_kontoIndeks.reset();
    m_salgIndeks.reset();
    m_koebIndeks.reset();
    // The hourglass while the lines are read; it goes before any message.
    std::optional<Timeglas> timeglas(std::in_place);

    // The trailing line where the user types next is left out while it has no amount.
    int sidste = kl.AntalLinjer();
    // Only the very last line can be left out; a line without an amount further up is checked and
    // reported.
    if (sidste > 0 && kl.Celle(kol.Debet, sidste).isEmpty() && kl.Celle(kol.Kredit, sidste).isEmpty())
        --sidste;

    // Rows count from 1, so one extra element lets the row number serve as the index; element 0 is
    // unused.
    std::vector<qint64> markoerer(static_cast<size_t>(std::max(0, sidste)) + 1, 0);
    bool fejlet = false;
    m_momskodeForklaringer.emplace();
    try {
        for (int row = 1; row <= sidste; ++row)
            if (!TjekKladdeLinje(row, true, markoerer[static_cast<size_t>(row)])) fejlet = true;
    } catch (...) {
        // Collecting must end here too, or a later check of a single line would add its
        // explanation to a list that nobody shows.
        m_momskodeForklaringer.reset();
        throw;
    }
    // The exchange empties the member before the message is shown, which also ends the collecting.
    if (const QStringList forklaringer = *std::exchange(m_momskodeForklaringer, std::nullopt);
        !forklaringer.isEmpty()) {
        constexpr int Maks = 10;
        // At most ten explanations are shown: with 13, the text holds the first ten and a closing
        // note about the other 3.
        QString tekst = forklaringer.mid(0, Maks).join(QStringLiteral("\r\r"));
        if (forklaringer.size() > Maks)
            tekst += txt::OgFlereAfsnit().arg(forklaringer.size() - Maks);
        m_svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
    }

    // The same invoice settled on more than one line.
    QString dobbelte;
    QHash<qint64, std::vector<int>> efterMarkoer;
    // Rows are added in rising order, which the binary search below depends on.
    for (int row = 1; row <= sidste; ++row)
        if (const qint64 m = markoerer[static_cast<size_t>(row)]; m != 0) efterMarkoer[m].push_back(row);
    for (int row = 1; row <= sidste; ++row) {
        const qint64 m = markoerer[static_cast<size_t>(row)];
        if (m == 0) continue;
        const std::vector<int>& raekker = efterMarkoer[m];
        // Finds the later rows with the same marker. If rows 3, 7 and 9 settle one invoice, row 3
        // gives "Linjerne 3, 7, 9", row 7 gives "Linjerne 7, 9", and row 9 gives nothing.
        auto it = std::upper_bound(raekker.begin(), raekker.end(), row);
        if (it == raekker.end()) continue;
        QString post = QStringLiteral("\r\nLinjerne %1").arg(row);
        for (; it != raekker.end(); ++it)
            post += QStringLiteral(", %1").arg(*it);
        post += QStringLiteral(": Der bogføres på samme %1 (nr. %2).")
                    .arg(m > 0 ? QStringLiteral("salgsfaktura") : QStringLiteral("købsfaktura"))
                    .arg(m > 0 ? m : -m);
        dobbelte += post;
    }
    if (!dobbelte.isEmpty()) KladdeAdvarsler += dobbelte + QStringLiteral("\r\n");

    // Balance, in total and per date (in the order the dates first occur).
    __int128 total = 0;
    QStringList datoer;
    QHash<QString, __int128> perDato;
    bool laest = true;
    for (int row = 1; row <= sidste && laest; ++row) {
        const bool harAfstem = !kl.Celle(kol.Afstem, row).isEmpty();
        const bool harKonto = !kl.Celle(kol.Konto, row).isEmpty();
        if (harAfstem && harKonto) continue; // the line balances itself
        const QString debet = kl.Celle(kol.Debet, row);
        qint64 v = 0;
        try {
            v = !debet.isEmpty() ? ParseAmount(debet) : -ParseAmount(kl.Celle(kol.Kredit, row));
        } catch (const ConversionError&) {
            // A sum that lacks an amount would be misleading, so one unreadable amount drops both
            // balance tests and fails the check.
            laest = false;
            fejlet = true;
            break;
        }
        // The two account columns are opposite sides of a posting. A debit of 100 with only a
        // reconciliation account counts as 100, and a debit of 100 with only an account counts as
        // -100, so together they balance.
        if (harKonto) v = -v;
        total += v;
        // Days are grouped by the text of the cell, not by a parsed date, so lines with an
        // unreadable date are summed as well.
        const QString datoTekst = kl.Celle(KladdeKolDato, row);
        auto d = perDato.find(datoTekst);
        if (d == perDato.end()) {
            datoer.append(datoTekst);
            perDato.insert(datoTekst, v);
        } else {
            *d += v;
        }
    }
    if (laest) {
        if (total != 0)
            Fejl.append(
                balancererIkke(QStringLiteral("(se evt. punktet \"Bogføringsprincipper\" i hjælpefilen)"),
                               totalTekst(total)));
        // The daily test is on unless the setting reads exactly "0".
        const bool dagligt = !m_k.Egenskaber || m_k.Egenskaber->LaesStatusVaerdi(
                                                    QStringLiteral("DagBalTjek")) != QLatin1String("0");
        if (dagligt)
            for (const QString& d : datoer)
                if (const __int128 sum = perDato.value(d); sum != 0)
                    Fejl.append(balancererIkke(d, totalTekst(sum)));
    }

    timeglas.reset();
    // Both are needed: a missing balance is recorded only in Fejl, while an amount that stops the
    // summing above sets only fejlet.
    if (Fejl.isEmpty() && !fejlet) return true;
    // The heading is added only on failure, so an empty list means that no errors were found.
    Fejl.prepend(FejlIKladdeOverskrift());
    m_svarer.Besked(QStringLiteral("%1 fandt fejl ved gennemgang af kassekladden.").arg(txt::Produktnavn()),
                    txt::Fejl(), MB_OK | MB_ICONWARNING);
    return false;
}

// Runs the check on a temporary object and copies out its lists whatever the result, so warnings
// and future dates are available after a successful check too.
bool TjekKladde(TKladdeTjekKontekst kontekst, BeskedSvarer& svarer, QStringList& fejl,
                QString& fremtidigeDatoer, QString& advarsler) {
    TKladdeTjek tjek(std::move(kontekst), svarer);
    const bool ok = tjek.TjekKladde();
    fejl = tjek.Fejl;
    fremtidigeDatoer = tjek.FremtidigeDatoer;
    advarsler = tjek.KladdeAdvarsler;
    return ok;
}

bool actTjekKladdeExecute(TKladdeTjekKontekst kontekst, BeskedSvarer& svarer, QStringList& fejl,
                          const std::function<QString()>& fortegnsadvarsler) {
    // Fetched before the context is moved into the check; afterwards the context can no longer be
    // relied on.
    const RegnskabsEgenskaber* e = kontekst.Egenskaber;
    QString fremtidige, advarsler;
    // On failure TjekKladde has already shown its message and fejl holds the details. Warnings and
    // future dates are not passed on from here.
    if (!TjekKladde(std::move(kontekst), svarer, fejl, fremtidige, advarsler)) return false;
    VisTjekUdenFejl(e, fortegnsadvarsler, svarer);
    return true;
}

void VisTjekUdenFejl(const RegnskabsEgenskaber* egenskaber, const std::function<QString()>& fortegnsadvarsler,
                     BeskedSvarer& svarer) {
    QString tekst;
    // The sign warnings are worked out only when the setting asks for them and a function was
    // given. If they come back empty, the ordinary message that no errors were found is shown.
    if (egenskaber && egenskaber->Advarsel && fortegnsadvarsler) tekst = fortegnsadvarsler();
    if (tekst.isEmpty())
        tekst = QStringLiteral("%1 fandt ingen fejl i kassekladden.").arg(txt::Produktnavn());
    svarer.Besked(tekst, QStringLiteral("Tjek kassekladde"), MB_OK | MB_ICONINFORMATION);
}

// The first row with the account's number decides, as in raekke: a later row with the same caption
// is not tried. Type and use must match the chart's texts exactly, including letter case.
bool KontoAfTypeOgBrug(const Kontoplan& kontoplan, qint64 konto, const QString& brug, const QString& type) {
    const QString nr = QString::number(konto);
    for (const TKontoplanRaekke& r : kontoplan.raekker())
        if (r.caption.compare(nr, Qt::CaseInsensitive) == 0)
            return r.sub[kkType] == type && r.sub[kkAnvendelse] == brug;
    return false;
}

bool ErDriftskonto(const Kontoplan& kontoplan, qint64 konto) {
    return KontotypeForKonto(kontoplan, konto) == 0;
}

bool ErIndtaegtskonto(const Kontoplan& kontoplan, qint64 konto) {
    return KontoAfTypeOgBrug(kontoplan, konto, QStringLiteral("Indtægter"), KontotypeNavn(0));
}

bool ErUdgiftskonto(const Kontoplan& kontoplan, qint64 konto) {
    return KontoAfTypeOgBrug(kontoplan, konto, QStringLiteral("Udgifter"), KontotypeNavn(0));
}

// Takes the row number from a text made by linje: "Linje 12: ..." gives 12. Texts without that
// start give 0, such as the heading, the balance messages and the one about closed accounts, so 0
// means that there is no line to go to.
int LinjeIFejlbesked(const QString& besked) {
    static const QString forstavelse = QStringLiteral("Linje ");
    if (!besked.startsWith(forstavelse)) return 0;
    const qsizetype kolon = besked.indexOf(QLatin1Char(':'), forstavelse.size());
    if (kolon < 0) return 0;
    // The upper limit makes the cast to int lossless; a number outside the range, or text that is
    // no number, gives 0.
    return static_cast<int>(
        TryParseInteger(besked.mid(forstavelse.size(), kolon - forstavelse.size()), 1, INT_MAX).value_or(0));
}

} // namespace kvist
