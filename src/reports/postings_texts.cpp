/*
 * Turns posting records into the strings a postings list shows, and writes a case number onto
 * chosen rows. The text functions keep no state: each builds its result from its arguments, and
 * they share one sign rule, by which credits are held as negative amounts and shown with the sign
 * turned. SaetSagPaaRaekker first hands its corrections over for the folder's postings, then
 * changes the rows in memory where a previous case came back, and returns the resulting movements
 * per case.
 */
#include "reports/postings_view.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "ledger/balances.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The postings window's cells, titles and status texts, and a case put on chosen rows.

namespace kvist {

QString PosterCelle(const TPostering& p, int kolonne, const QString& navn) {
    switch (kolonne) {
    case pkDato: return DateToStr(p.Dato);
    case pkBilag: return p.Bilagsnr ? QString::number(p.Bilagsnr) : QString();
    case pkTekst: return p.tekst();
    case pkKonto: return QString::number(quint32(p.Konto));
    case pkKontonavn: return navn;
    case pkMoms: return FormatAmount(p.Moms);
    // Debit and credit are one signed amount split over two columns: -500 leaves this cell empty
    // and gives FormatAmount(500) under credit. A zero amount counts as credit, so one of the two
    // cells is always filled.
    case pkDebet: return p.Beloeb > 0 ? FormatAmount(p.Beloeb) : QString();
    case pkKredit: return p.Beloeb <= 0 ? FormatAmount(-p.Beloeb) : QString();
    case pkNr: return QString::number(p.Nr);
    case pkId: return QString::number(p.Id);
    // Case numbers run to 4294967293 in the record's four bytes.
    case pkSag: return p.Sag ? QString::number(quint32(p.Sag)) : QString();
    default: return {};
    }
}

QStringList PosterKolonnetitler() {
    return {QStringLiteral("Dato"),     QStringLiteral("Bilag"), QStringLiteral("Tekst"),
            QStringLiteral("Kontonr."), QStringLiteral("Kontonavn"), QStringLiteral("Moms"),
            QStringLiteral("Debet"),    QStringLiteral("Kredit"), QStringLiteral("Nr."),
            QStringLiteral("Id"),       QStringLiteral("Sag")};
}

bool PosterKolonneHoejre(int kolonne) {
    return kolonne == pkBilag || kolonne == pkKonto || kolonne == pkMoms || kolonne == pkDebet ||
           kolonne == pkKredit;
}

QString PosterTitel(TPosterVisning visning, double fra, double til, const QString& soegeTekst, double dato,
                    quint16 id, const QString& sagNavn) {
    const QString periode =
        QStringLiteral("Posteringsjournal for perioden %1-%2").arg(DateToStr(fra), DateToStr(til));
    switch (visning) {
    case TPosterVisning::Simulering: return QStringLiteral("Simuleret bogføring");
    case TPosterVisning::Periode: return periode;
    case TPosterVisning::Soegning: return QStringLiteral("Søgeresultat: %1").arg(soegeTekst);
    case TPosterVisning::Sammenhaengende:
        return QStringLiteral("Sammenhængende poster - Dato: %1, Id: %2").arg(DateToStr(dato)).arg(id);
    // Both strings go in with one arg call, so a "%2" inside the case name stays as text.
    case TPosterVisning::Sag: return QStringLiteral("%1 - %2").arg(sagNavn, periode);
    case TPosterVisning::DebKred:
        return QStringLiteral("Debitor-/kreditorposteringsjournal for perioden %1-%2").arg(DateToStr(fra), DateToStr(til));
    }
    return {};
}

// kredit is expected as a sum of negative amounts: debet 500 and kredit -200 give a credit of 200
// and a balance of 300.
QStringList PosterStatustekster(int antal, qint64 debet, qint64 kredit) {
    return {QStringLiteral("%1 post(er)").arg(antal), QStringLiteral("Debet: %1").arg(FormatAmount(debet)),
            QStringLiteral("Kredit: %1").arg(FormatAmount(-kredit)),
            QStringLiteral("Balance: %1").arg(FormatAmount(debet + kredit))};
}

QString PosterMarkeringstekst(int antal, qint64 debet, qint64 kredit) {
    return QStringLiteral("%1 markeret   Debet: %2   Kredit %3")
        .arg(antal)
        .arg(FormatAmount(debet), FormatAmount(-kredit));
}

TSagsaendring SaetSagPaaRaekker(const QString& mappe, TPosteringsListe& poster, const QList<int>& valgte, qint32 sag) {
    TSagsaendring ud;
    QSet<qint64> drift;
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    for (const TKontoRaekke& r : tabel)
        if (r[kaType] == 0) drift.insert(r[kaKonto]);

    std::vector<int> raekker;
    std::vector<TSagPaaPost> rettelser;
    for (int i : valgte) {
        if (i < 0 || size_t(i) >= poster.size()) continue;
        const TPostering& p = poster[size_t(i)];
        if (p.Sag == sag) continue;
        TSagPaaPost r;
        r.Konto = quint32(p.Konto);
        r.Nr = p.Nr;
        r.Sag = sag;
        r.TjekPost = true;
        r.Dato = p.Dato;
        r.Beloeb = p.Beloeb;
        r.Id = p.Id;
        rettelser.push_back(r);
        raekker.push_back(i);
    }
    // The answers are matched to the rows by position, so rettelser and raekker must be filled in
    // step. An empty answer counts as not found and leaves its row untouched.
    const std::vector<std::optional<qint32>> foer = SaetSagPaaPosteringer(mappe, rettelser);
    qint64 debet = 0, kredit = 0;
    for (size_t j = 0; j < raekker.size(); ++j) {
        TPostering& p = poster[size_t(raekker[j])];
        if (!foer[j]) {
            ++ud.IkkeFundet;
            continue;
        }
        const bool erDrift = p.Konto > 0 && drift.contains(p.Konto);
        const qint32 gammel = *foer[j];
        if (erDrift) {
            // The old case is the one handed back, not the row's own copy. Moving 500 from case 3
            // to case 7 gives -500 on 3 here and adds 500 to the sum for 7.
            if (gammel != 0) ud.Bevaegelser.push_back({gammel, true, -p.Beloeb});
            if (sag != 0) (p.Beloeb > 0 ? debet : kredit) += p.Beloeb;
        }
        p.Sag = sag;
        ++ud.Aendrede;
    }
    if (sag != 0) {
        // Debits and credits stay two movements, so 500 and -200 are not merged into 300. With sag
        // 0 the rows only leave their old cases.
        if (debet != 0) ud.Bevaegelser.push_back({sag, false, debet});
        if (kredit != 0) ud.Bevaegelser.push_back({sag, false, kredit});
    }
    return ud;
}

} // namespace kvist
