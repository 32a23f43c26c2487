#include "reports/journal_printout.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/file_errors.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "ledger/journal.h"
#include "ledger/posting_engine.h"
#include "ledger/reconciliation_totals.h"
#include "reports/printout_columns.h"
#include "reports/report_texts.h"

namespace kvist {

namespace {

enum { Dato, Bilag, Tekst, Konto, Moms, Debet, Kredit, Afstem, Faktura, Sag, AntalKol };
enum Justering { Venstre = 0, Hoejre = 1, Midte = 2 };

// The separator in front of each column; Kredit follows Debet directly.
const char* const kForan[AntalKol] = {"", "  ", " ", "  ", "  ", "  ", "", "  ", "  ", "  "};

// Joins the columns of a line; a column of width 0 is left out with the separator in front of it.
QString saml(const std::vector<int>& bredde, const QString (&felt)[AntalKol]) {
    QString s;
    bool foerste = true;
    for (int i = 0; i < AntalKol; ++i) {
        if (bredde[static_cast<size_t>(i)] <= 0) continue;
        if (!foerste) s += QLatin1String(kForan[i]);
        s += felt[i];
        foerste = false;
    }
    return s;
}

QString udenForblanke(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == u' ')
        ++i;
    return t.mid(i);
}

QString kontonavn(const QString& konto, const TKladdeKilde& kilde) {
    const auto nr = TryParseInteger(konto);
    if (!nr) return {};
    if (*nr < 100000) return kilde.KontoNavn ? udenForblanke(kilde.KontoNavn(*nr)) : QString();
    return kilde.KortNavn ? kilde.KortNavn(*nr) : QString();
}

// The cells of a journal line before they are fitted to their columns; the account column holds
// the account's number and name (kladdeKonto).
struct TKladdeCeller {
    QStringList celle;
    QString konto;
};

TKladdeCeller kladdeCeller(const QString& linje, const TKladdeKilde& kilde) {
    QStringList f = LeesKommatekst(linje);
    while (f.size() < 10)
        f.append(QString());
    QString debet, kredit;
    if (f.at(4).startsWith(u'-'))
        debet = f.at(4).mid(1);
    else
        kredit = f.at(4);
    TKladdeCeller c;
    c.konto = f.at(5);
    c.celle = QStringList{SerialToDateText(f.at(0)),  f.at(1), f.at(2), kontonavn(f.at(5), kilde), f.at(6), debet,
                          kredit, udenForblanke(f.at(3)), udenForblanke(f.at(7)), udenForblanke(f.at(9))};
    return c;
}

QString kladdelinje(const TKladdeCeller& c, const std::vector<int>& b) {
    const QString& konto = c.konto;
    const int a = konto.size() < 6 ? 6 : static_cast<int>(konto.size()) + 1;
    const QString felt[AntalKol] = {
        TilpasTekst(c.celle.at(Dato), b[Dato], Venstre, {}, u' '),
        TilpasTekst(c.celle.at(Bilag), b[Bilag], Hoejre, {}, u' '),
        TilpasTekst(c.celle.at(Tekst), b[Tekst], Venstre, {}, u' '),
        TilpasTekst(konto, a, Hoejre, {}, u' ') + u' ' +
            TilpasTekst(c.celle.at(Konto), b[Konto] - a - 1, Venstre, {}, u' '),
        TilpasTekst(c.celle.at(Moms), b[Moms], Venstre, {}, u' '),
        TilpasTekst(c.celle.at(Debet), b[Debet], Hoejre, {}, u' '),
        TilpasTekst(c.celle.at(Kredit), b[Kredit], Hoejre, {}, u' '),
        TilpasTekst(c.celle.at(Afstem), b[Afstem], Venstre, {}, u' '),
        TilpasTekst(c.celle.at(Faktura), b[Faktura], Venstre, {}, u' '),
        TilpasTekst(c.celle.at(Sag), b[Sag], Venstre, {}, u' '),
    };
    return saml(b, felt);
}

} // namespace

QStringList IndlaesKladdelinjer(const QString& fil) {
    QStringList linjer;
    if (!QFileInfo::exists(fil)) return linjer;
    TTekstfilLaeser laeser(fil);
    laeser.AfvisNulbytes();
    for (QString l; laeser.Naeste(l);)
        linjer.append(SaetFelt(l, 0, SerialToDateText(HentFelt(l, 0))));
    return linjer;
}

bool KladdelinjerMedDatotekst(TKladde& kladde, QStringList& linjer) {
    // The lines the journal's file would hold, built in memory.
    linjer.clear();
    if (!kladde.KladdeErTom() && !kladde.KladdeTilListe(linjer, kladde.Bogfoeringsmaade(), false, nullptr))
        return false;
    for (QString& l : linjer)
        l = SaetFelt(l, 0, SerialToDateText(HentFelt(l, 0)));
    return true;
}

QString KladdefilTilUdskrift(int art, const QString& mappe) {
    const QString navn = art == ArtAlleKladder ? kKladdeArkiv : art == ArtSidsteKladde ? kKladdeBAK : kKladdeTMP;
    // A restore or a copy from another system may have changed the letter case on disk.
    return mappe.isEmpty() ? navn : FilIMappe(mappe, navn);
}

void OpbygKladdeudskrift(QStringList& linjer, QStringList& hoved, int art, const TKladdeKilde& kilde) {
    TKolonnebredder kb = LaesKolonnebredder(kilde.Indstillinger, QString::fromLatin1(KolKladdeNoegle),
                                            QString::fromLatin1(KolKladdeStandard), AntalKol);
    std::vector<int>& b = kb.Bredder;
    if (kilde.IngenMoms) b[Moms] = 0;
    const QString fil = KladdefilTilUdskrift(art, kilde.Mappe);
    // The open journal's file is only the printout's source: it goes once the lines are made, also
    // when they cannot be.
    struct TFjernKladdeTMP {
        QString fil;
        ~TFjernKladdeTMP() {
            if (!fil.isEmpty()) QFile::remove(fil);
        }
    } fjern;
    if (art == ArtAabenKladde && kilde.Kladde) {
        fjern.fil = fil;
        if (QString fejl; !kilde.Kladde->SkrivKladdeFil(fil, &fejl)) throw FileError(fejl);
    }
    // The file is read twice, a line at a time (the archive grows with every posting run): first
    // for the widths, then for the lines. A figure wider than its column widens the column for the
    // whole printout (the account column holds a name as well: its number takes the room it needs
    // within it).
    const bool findes = QFileInfo::exists(fil);
    const auto hverLinje = [&](const std::function<void(const TKladdeCeller&)>& goer) {
        if (!findes) return;
        TTekstfilLaeser laeser(fil);
        laeser.AfvisNulbytes();
        for (QString l; laeser.Naeste(l);)
            goer(kladdeCeller(l, kilde));
    };
    hverLinje([&b](const TKladdeCeller& c) {
        QStringList tal = c.celle;
        tal[Konto].clear();
        UdvidTilTal(b, tal);
    });
    int w = -5;
    for (int x : b)
        if (x > 0) w += x + 2;

    hoved.append(Streg(TegnStreg, w));
    hoved.append(Rapporttitel(kilde.Regnskabsnavn, w, Now()));
    hoved.append(TilpasTekst(txt::Kassekladde().toUpper(), w, Midte, {}, u' '));
    hoved.append(QString());
    hoved.append(Streg(TegnStreg, w));
    const QString titler[AntalKol] = {txt::Dato(),   txt::Bilag(),  txt::Tekst(),
                                      txt::Konto(),  txt::Moms(),   txt::Debet(),
                                      txt::Kredit(), txt::Afstemningskonto(), txt::Faktura(),
                                      txt::Sag()};
    QString kolonner[AntalKol];
    for (int i = 0; i < AntalKol; ++i)
        kolonner[i] = TilpasTekst(titler[i], b[static_cast<size_t>(i)], Midte, {}, u' ');
    hoved.append(saml(b, kolonner));
    hoved.append(Streg(TegnPrikker, w));

    hverLinje([&](const TKladdeCeller& c) { linjer.append(kladdelinje(c, b)); });
    linjer.append(Streg(TegnStreg, w));

    if (art == ArtAabenKladde && kilde.Kladde && !kilde.Afstemningskonti.empty()) {
        const std::vector<qint64> bev = AfstemningsBevaegelser(kilde.Afstemningskonti, *kilde.Kladde);
        if (kilde.AfstemningstotalerOpdateret) kilde.AfstemningstotalerOpdateret();
        linjer.append(QString());
        linjer.append(txt::Afstemningskonti().toUpper());
        for (size_t i = 0; i < kilde.Afstemningskonti.size(); ++i) {
            const AfstemningsPost& p = kilde.Afstemningskonti[i];
            const qint64 ny = p.Saldo + (i < bev.size() ? bev[i] : 0);
            // A balance that could not be read is printed as such, never as a figure.
            const QString saldo = p.Fejl.isEmpty() ? FormatAmount(ny) : txt::SaldoKanIkkeLaeses();
            linjer.append(TilpasTekst(p.Navn, 40, Venstre, {}, u' ') + QStringLiteral("  ") +
                          TilpasTekst(saldo, 22, Hoejre, {}, u' '));
        }
    }
}

} // namespace kvist
