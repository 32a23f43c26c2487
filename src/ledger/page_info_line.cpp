/*
 * Builds the texts of the info lines and does the arithmetic behind them, with amounts as whole
 * øre in qint64. KladdeInfolinje opens no file: the account balance and the reconciliation part
 * reach it ready-made in KladdeInfoData, from KontoSaldoIKontoplan and AfstemningskontoInfo.
 * AfstemningsPoster has to run before AfstemningskontoInfo, since it fetches the starting balances
 * that the journal's rows are then played onto. KontoplanInfolinje stands apart and looks at the
 * posting file of the selected account. A name or balance that is not found becomes a bracketed
 * text in the line.
 */
#include "ledger/page_info_line.h"

#include <QFileInfo>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/journal_tools.h"
#include "ledger/ledger_texts.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

const QString kSeks = QStringLiteral("      ");
const QString kFire = QStringLiteral("    ");

QString iKlammer(const QString& tekst) {
    return u'[' + tekst + u']';
}

QString felt(const QString& label, const QString& vaerdi) {
    return InfoFelt(label, vaerdi);
}

// An amount cell in øre: the form the journal writes ("-1.250,00", its two decimals after the
// comma) read quickly; anything else, such as an amount still being typed ("80", "100*1,25"), as the
// reconciliation panel reads it, so the two agree while the user types.
qint64 beloebICelle(const QString& tekst) {
    // An empty cell is plain 0, which the caller takes as a sign to look in the other amount
    // column.
    if (tekst.isEmpty()) return 0;
    qint64 v = 0;
    int cifre = 0;
    bool minus = false;
    qsizetype komma = -1;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c >= u'0' && c <= u'9') {
            // Eighteen digits always fit in a qint64, a nineteenth might not, so a longer text
            // goes to TastetBeloeb before v can overflow.
            if (++cifre > 18) return TastetBeloeb(tekst);
            v = v * 10 + (c.unicode() - u'0');
        } else if (c == u'-' && i == 0) {
            minus = true;
        } else if ((c == u'.' || c == u',') && cifre > 0 && komma < 0) {
            // A point before the comma is skipped wherever it stands among the digits. Once the
            // comma is found, another comma or point fails the test above and the text goes to
            // TastetBeloeb.
            if (c == u',') komma = i;
        } else {
            return TastetBeloeb(tekst);
        }
    }
    // The digits were gathered without regard to the comma, so v is in øre only when exactly two
    // follow it. "1.250,00" gives v = 125000 with the comma at index 5 of 8 characters, and 8 - 5
    // = 3. "12,5" would otherwise pass as 125 øre and "80" as 80 øre.
    if (komma < 0 || tekst.size() - komma != 3) return TastetBeloeb(tekst);
    return minus ? -v : v;
}

} // namespace

QString InfoFelt(const QString& label, const QString& vaerdi) {
    return label + QStringLiteral(": ") + vaerdi;
}

std::optional<qint64> InfoBeloeb(const QString& tekst) {
    try {
        return ParseAmount(tekst);
    } catch (const KvistError&) {
        // Only a KvistError means "no amount"; other exceptions go on to the caller.
        return std::nullopt;
    }
}

// ---- The journal ---------------------------------------------------------------------------------

QString KladdeTitelnavn(const QString& kladdefil) {
    if (kladdefil.isEmpty()) return txt::NyKassekladdeNavn();
    if (kladdefil.compare(QStringLiteral("kladde.dat"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Standard");
    // Just the last extension goes: "a.b.dat" becomes "a.b". A name whose only point comes first
    // is kept whole, as cutting there would leave an empty title.
    const int punktum = kladdefil.lastIndexOf(u'.');
    return punktum > 0 ? kladdefil.left(punktum) : kladdefil;
}

// Puts the line together from left to right. Without line sums both balances, the net amount and
// the VAT stay 0, and the account balance is shown as it was handed in.
KladdeInfoResultat KladdeInfolinje(const KladdeInfoData& d) {
    // 1. The account's name: a ledger account or, for larger numbers, the card of a debtor or
    // creditor number.
    QString kontoTekst = iKlammer(txt::IngenKontoValgt());
    qint64 konto = 0;
    if (TryStrToInt64(d.KontoCelle, konto)) {
        // The limit decides which lookup is asked: 99999 goes to KontoNavn, 100000 to KortNavn.
        // The chosen function may be unset, and calling an empty std::function throws, hence the
        // test before the call.
        const auto& opslag = konto < 100000 ? d.KontoNavn : d.KortNavn;
        const QString navn = opslag ? opslag(konto) : QString();
        if (!navn.isEmpty()) kontoTekst = felt(txt::Kontonavn(), navn);
    }

    // 2.-3. The account's balance after the lines up to R, and the journal's balance.
    std::optional<qint64> saldo = d.KontoSaldo;
    qint64 netto = 0, moms = 0, balance = 0;
    // Moves a running balance by one line. An amount of 500,00 without an account takes 500,00
    // off, with an account but no reconciliation account it adds 500,00, and with both it changes
    // nothing.
    const auto tilBalance = [](const TKladdeLinjeSum& s, qint64& j) {
        if (s.Konto == 0)
            j -= s.Beloeb;
        else if (s.Afstemningskonto == 0)
            j += s.Beloeb;
    };
    KladdeInfoResultat res;
    // A line's account as text equals the cell exactly when the cell is the number's own text.
    qint64 kontoICellen = 0;
    const bool kontoErCellen =
        TryStrToInt64(d.KontoCelle, kontoICellen) && QString::number(kontoICellen) == d.KontoCelle;
    if (d.Summer && !d.Summer->empty()) {
        const auto& summer = *d.Summer;
        // The number of lines up to R, held between 0 and the number of sums, so R = 7 with five
        // sums gives 5 and a negative R gives 0.
        const int op = std::min<int>(std::max(d.Raekke, 0), int(summer.size()));
        for (int i = 0; i < op; ++i) {
            const TKladdeLinjeSum& s = summer[size_t(i)];
            // The account moves by the amount without VAT: 1.250,00 of which 250,00 is VAT raises
            // it by 1.000,00. The journal balance below uses the full amount.
            if (saldo && kontoErCellen && s.Konto == kontoICellen) *saldo += s.Beloeb - s.Moms;
            tilBalance(s, balance);
        }
        // Tests R itself and not the clamped op: a row without a sum shows 0 in net and VAT
        // instead of borrowing the last line's figures.
        if (d.Raekke >= 1 && d.Raekke <= int(summer.size())) {
            const TKladdeLinjeSum& s = summer[size_t(d.Raekke - 1)];
            netto = s.Beloeb - s.Moms;
            moms = s.Moms;
        }
        // Stored before the second loop, which goes on from op with the same running balance, so
        // no line is counted twice in BalanceIAlt.
        res.BalanceTilLinje = balance;
        for (size_t i = size_t(op); i < summer.size(); ++i)
            tilBalance(summer[i], balance);
        res.BalanceIAlt = balance;
    }

    // 4.-6.
    const QString momsTekst = d.IngenMoms ? QString() : felt(txt::Moms(), FormatAmount(moms)) + kSeks;
    const QString saldoTekst = saldo ? felt(txt::Saldo(), FormatAmount(*saldo)) : iKlammer(txt::IngenSaldo());
    // momsTekst brings its own trailing gap, so leaving the VAT part out does not leave two gaps
    // in a row.
    res.Tekst = txt::Linje() + u' ' + QString::number(d.Raekke) + QStringLiteral("  -  ") + kontoTekst +
                kSeks + felt(txt::Nettobeloeb(), FormatAmount(netto)) + kSeks + saldoTekst + kSeks +
                momsTekst + d.AfstemningTekst + kSeks +
                felt(txt::Balance(), FormatAmount(res.BalanceTilLinje));
    return res;
}

std::optional<qint64> KontoSaldoIKontoplan(const Kontoplan& kontoplan, const RegnskabsEgenskaber& e,
                                           const QString& kontoCelle) {
    // Reconciliation accounts are turned away before the search; AfstemningskontoInfo works out
    // their balance instead.
    if (!AfstemningskontoNavn(e, kontoCelle).isEmpty()) return std::nullopt;
    for (const TKontoplanRaekke& r : kontoplan.raekker()) {
        if (r.caption != kontoCelle) continue;
        // The first row with the caption decides. If it has no balance the answer is none, and
        // later rows are not tried.
        if (!r.saldo) return std::nullopt;
        return r.saldo->value();
    }
    return std::nullopt;
}

QString KortnavnForDebKredNr(const QStringList& kortListe, qint64 nr) {
    // Zero means no number. Without this test a card with 0 in field 19 or 20 would lend its name
    // to it.
    if (nr == 0) return {};
    for (const QString& linje : kortListe) {
        // Both fields of a card are tried before the next card, so the first card in the list
        // wins, whichever of the two fields matches.
        for (int f : {19, 20}) {
            qint64 v = 0;
            if (TryStrToInt64(HentFelt(linje, f), v) && v == nr) return HentFelt(linje, 1);
        }
    }
    return {};
}

QString AfstemningskontoInfo(const std::vector<AfstemningsPost>& poster, const TKladde& kladde, int raekke) {
    if (raekke < 1 || raekke > kladde.AntalLinjer()) return iKlammer(txt::IngenAfstemningskonto());
    const KladdeKolonner& k = kladde.Kol();
    // The account named in the row's reconciliation cell, else the one that is the row's account.
    const AfstemningsPost* post = nullptr;
    // The cell is trimmed and compared without regard to case, as in the loop over the rows below,
    // so the same spelling picks the account and moves its balance.
    const QString afstemNavn = kladde.Celle(k.Afstem, raekke).trimmed();
    if (!afstemNavn.isEmpty()) {
        for (const AfstemningsPost& p : poster)
            if (p.Navn.compare(afstemNavn, Qt::CaseInsensitive) == 0) {
                post = &p;
                break;
            }
    }
    // Also reached when the reconciliation cell holds a name that no entry has.
    if (!post) {
        const QString kontoCelle = kladde.Celle(k.Konto, raekke);
        // Here the match is exact. The test for an empty cell keeps a row without an account from
        // matching an entry without a number.
        for (const AfstemningsPost& p : poster)
            if (!kontoCelle.isEmpty() && p.Nummer == kontoCelle) {
                post = &p;
                break;
            }
    }
    if (!post) return iKlammer(txt::IngenAfstemningskonto());
    // Must come before Saldo is used: with a fault set, Saldo is just its default 0.
    if (!post->Fejl.isEmpty()) return felt(post->Navn, txt::SaldoKanIkkeLaeses());

    qint64 saldo = post->Saldo;
    const bool afstemMode = kladde.Bogfoeringsmaade() == optAfstem;
    for (int r = 1; r <= raekke; ++r) {
        // Debit goes first; credit is read only when debit gives 0, and with the opposite sign. A
        // debit of 100,00 gives x = 10000, a credit of 100,00 gives x = -10000.
        qint64 x = beloebICelle(kladde.Celle(k.Debet, r));
        if (x == 0) x = -beloebICelle(kladde.Celle(k.Kredit, r));
        const bool paaKonto = kladde.Celle(k.Konto, r) == post->Nummer;
        const bool paaAfstem =
            kladde.Celle(k.Afstem, r).trimmed().compare(post->Navn, Qt::CaseInsensitive) == 0;
        // A line on both sides of the account, or on neither, leaves it as it is.
        if (paaKonto == paaAfstem) continue;
        // The row's account is the opposite side of its reconciliation account, so the sign turns.
        // With x = 10000 in mode optAfstem, a row naming the account in its reconciliation cell
        // adds 10000, and a row with it as account takes 10000 off; in the other modes it is the
        // reverse.
        if (paaKonto) x = -x;
        saldo = afstemMode ? saldo + x : saldo - x;
    }
    return felt(post->Navn, FormatAmount(saldo));
}

// ---- The chart of accounts -----------------------------------------------------------------------

KontoplanInfoResultat KontoplanInfolinje(const TKontoplanRaekke* raekke, const QString& mappe) {
    KontoplanInfoResultat res;
    if (!raekke) {
        res.Tekst = txt::IngenKontoValgt();
        return res;
    }
    const QString& navn = raekke->sub[kkNavn];
    const int type = KontotypeIndeks(raekke->sub[kkType]);
    // Type 2 and every index other than 0 and 1 get name and type only, so the posting files are
    // not touched for them.
    if (type == 2) {
        res.Tekst = navn + QStringLiteral(" (") + KontotypeNavn(2) + u')';
        return res;
    }
    if (type != 0 && type != 1) {
        res.Tekst = navn + QStringLiteral(" (") + KontotypeNavn(3) + u')';
        return res;
    }
    QString sidste;
    qint64 konto = 0;
    if (TryStrToInt64(raekke->caption, konto)) {
        const QFileInfo fil(PosteringsfilNavn(konto, mappe));
        if (fil.exists()) {
            // This is the time the file was last written, not the date of a posting, so any
            // rewriting of the file moves it.
            res.SidstePostering = QDateTimeToSerial(fil.lastModified());
            sidste = felt(txt::SidstePostering(), DateToStr(res.SidstePostering));
        }
        try {
            res.AntalPoster = AntalPosteringerPaaKonto(mappe, konto);
        } catch (const KvistError&) {
            res.AntalPoster = 0; // the info line never reports an error itself
        }
    }
    res.Tekst = raekke->caption + u' ' + navn + kFire + txt::Antal() + u' ' +
                felt(txt::PosterLille(), QString::number(res.AntalPoster)) + kFire + sidste;
    return res;
}

std::vector<AfstemningsPost> AfstemningsPoster(const RegnskabsEgenskaber& e, const QString& mappe) {
    std::vector<AfstemningsPost> poster;
    for (const KontoPost& p : e.AfstemKonti) {
        AfstemningsPost post;
        post.Navn = p.navn;
        post.Nummer = p.nummer;
        const QString status = e.LaesStatusVaerdi(p.nummer);
        // An empty status value is not parsed at all. A value that does not read as an amount
        // falls through as well, and the balance is then summed from the postings.
        if (const std::optional<qint64> gemt = status.isEmpty() ? std::nullopt : TryParseAmount(status)) {
            post.Saldo = *gemt;
        } else if (qint64 konto = 0; TryStrToInt64(p.nummer, konto)) {
            try {
                post.Saldo = KontoSaldo(mappe, konto, e.Slut);
            } catch (const KvistError& fejl) {
                // The fault is kept on its own entry so that the loop goes on and the other
                // accounts are still listed.
                post.Fejl = fejl.message();
            }
        }
        poster.push_back(post);
    }
    return poster;
}

} // namespace kvist
