/*
 * Finds account numbers that stand on more than one line of the chart and, if the user agrees,
 * gives the surplus lines numbers of their own. The work is split into a plan and its use: one
 * pass decides which line keeps each number and where the others go, and both the question's text
 * and the rewritten chart are made from that plan. The plan refers to lines by index, so it is
 * valid only with the unchanged list it was made from.
 */
#include "lifecycle/chart_damage.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/record_keys.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "lifecycle/damaged_files.h"
#include "lifecycle/old_format.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

const QString kKontodublettensFil = QStringLiteral("kontoplan.dat");

const QString kKontodubletJa = QStringLiteral(
    "kontoplanen beholder hver linje: den konto, der er nævnt som den, der beholder kontonummeret, beholder det og "
    "dets poster, og hver anden linje med samme nummer får det nye nummer, der er nævnt ovenfor, uden poster og "
    "med saldoen 0,00. Kontroller derefter kontoplanen.");

// A line's account number: field 0 as a whole number from 1 to 99999; none for a blank line, a
// page break or a line that cannot be read (the chart's loader names those).
std::optional<qint64> kontodublettensNummer(const QString& linje) {
    // Tested before the number, so a line with control characters in any field never counts as an
    // account, even if its field 0 reads well.
    for (const QChar c : linje)
        if (c.unicode() < 0x20 && c != u'\t') return std::nullopt;
    return Kontonoegle(HentFelt(linje, 0));
}

// Used twice: to decide whether a line's balance can be weighed against the posting file, and
// whether a moved line's balance is set to zero.
bool kontodubletHarPostfil(const QString& type) {
    const quint8 t = KontotypeIndeks(type);
    return t == 0 || t == 1;
}

// Only for the question's text; the chart keeps the full name. A name of 41 characters is shown as
// its first 40 and three dots.
QString kontodubletNavn(const QString& navn) {
    return navn.size() > 40 ? navn.left(40) + QStringLiteral("...") : navn;
}

// Both indices count from 0 in the list as read, before any line is removed.
struct TKontodublet {
    int linje;      // index in the file's lines
    int beholder;   // the line that keeps the number
    qint64 nummer;  // the number written twice
    qint64 nyt;     // the moved line's number
};

// The lines that get a number of their own, in file order.
std::vector<TKontodublet> kontodubletter(const QString& m, const QStringList& linjer) {
    QHash<qint64, std::vector<int>> steder;
    // QHash has no fixed order, so the numbers are also kept in the order they first appear. That
    // makes the new numbers the same each time for the same files.
    std::vector<qint64> orden;
    for (int i = 0; i < linjer.size(); ++i)
        if (const auto nr = kontodublettensNummer(linjer[i])) {
            auto& s = steder[*nr];
            if (s.empty()) orden.push_back(*nr);
            s.push_back(i);
        }
    std::vector<TKontodublet> ud;
    // Starts with every number in the chart and grows with each one handed out, so two moved lines
    // cannot get the same number. Only the keys matter.
    QHash<qint64, bool> brugt;
    for (auto it = steder.cbegin(); it != steder.cend(); ++it)
        brugt.insert(it.key(), true);
    // In a set in the old format no balance is compared, and the first line keeps its number.
    const bool kanLaesePoster = !HarGammeltFormat(m);
    for (const qint64 nr : orden) {
        const std::vector<int>& s = steder[nr];
        if (s.size() < 2) continue;
        // The account whose balance alone agrees with its posting file keeps the number.
        int beholder = s.front();
        const QString postfil = PosteringsfilNavn(nr, m);
        if (kanLaesePoster && QFileInfo(postfil).isFile()) {
            std::optional<qint64> sum;
            try {
                // If this throws, sum stays empty, no line can agree, and the first line keeps the
                // number.
                sum = KontoSaldo(m, nr, 2958465);
            } catch (const KvistError& e) {
                LogFejl(e.message());
            }
            std::vector<int> enige;
            for (const int i : s) {
                const QStringList f = LeesKommatekst(linjer[i]);
                // The size test must come before f[2] and f[7] are read.
                if (!sum || f.size() < 8 || !kontodubletHarPostfil(f[2])) continue;
                const std::optional<Oere> saldo = TryParseOere(f[7].trimmed().isEmpty() ? QStringLiteral("0") : f[7]);
                if (saldo && saldo->value() == *sum) enige.push_back(i);
            }
            // With no match, or with two or more, the balance settles nothing and the first line
            // stands.
            if (enige.size() == 1) beholder = enige.front();
        }
        for (const int i : s) {
            if (i == beholder) continue;
            qint64 nyt = 0;
            // A number with a posting file but no line is refused too, since the moved account
            // would otherwise take over the records in that file.
            const auto fri = [&](qint64 n) { return !brugt.contains(n) && !QFileInfo::exists(PosteringsfilNavn(n, m)); };
            // Upwards first, then downwards only if nothing was found. With 1000 on three lines
            // and 1001 in use, the two moved lines get 1002 and 1003, provided neither has a
            // posting file.
            for (qint64 n = nr + 1; n <= HoejesteKontonr && nyt == 0; ++n)
                if (fri(n)) nyt = n;
            for (qint64 n = nr - 1; n >= 1 && nyt == 0; --n)
                if (fri(n)) nyt = n;
            if (nyt == 0) continue; // no number left: the line stays as it is
            brugt.insert(nyt, true);
            ud.push_back({i, beholder, nr, nyt});
        }
    }
    // The plan was built number by number; sorting puts the findings in the order the user meets
    // the lines in the file.
    std::sort(ud.begin(), ud.end(), [](const TKontodublet& a, const TKontodublet& b) { return a.linje < b.linje; });
    return ud;
}

QString kontodubletFund(const QStringList& linjer, const TKontodublet& n) {
    return QStringLiteral("linje %1 har kontonummeret %2, der står der allerede (linje %3); kontoen \"%4\" (linje %5) "
                          "beholder nummeret og dets poster, og kontoen \"%6\" (linje %7) får nummeret %8")
        .arg(std::max(n.linje, n.beholder) + 1)
        .arg(n.nummer)
        .arg(std::min(n.linje, n.beholder) + 1)
        .arg(kontodubletNavn(HentFelt(linjer[n.beholder], 1)))
        .arg(n.beholder + 1)
        .arg(kontodubletNavn(HentFelt(linjer[n.linje], 1)))
        .arg(n.linje + 1)
        .arg(n.nyt);
}

// The chart's lines with each moved line under its new number, in number order.
QStringList kontoplanUdenDubletter(QStringList linjer, const std::vector<TKontodublet>& nye) {
    QStringList flyttede;
    std::vector<int> fjern;
    for (const TKontodublet& n : nye) {
        QString l = SaetFelt(linjer[n.linje], 0, QString::number(n.nyt));
        // The records stay with the keeper's number, so the old balance would have nothing behind
        // it under the new one. Lines of other types, or with too few fields, are left as they
        // are.
        if (LeesKommatekst(l).size() > 7 && kontodubletHarPostfil(HentFelt(l, 2))) l = SaetFelt(l, 7, QStringLiteral("0,00"));
        flyttede << l;
        fjern.push_back(n.linje);
    }
    // Highest index first, so a removal does not shift those still to come. Removing index 3
    // before 7 would take the line that was at 8.
    std::sort(fjern.rbegin(), fjern.rend());
    for (const int i : fjern)
        linjer.removeAt(i);
    // Compared as amounts rather than whole numbers, because the blank lines and page breaks
    // between accounts have decimals in field 0.
    const auto vaerdi = [](const QString& l) -> std::optional<Oere> { return TryParseOere(HentFelt(l, 0).trimmed()); };
    for (const QString& l : flyttede) {
        const Oere nr = *vaerdi(l);
        qsizetype p = 0;
        while (p < linjer.size()) {
            const std::optional<Oere> v = vaerdi(linjer[p]);
            // Stops at the first greater number; lines without a readable one are passed over, and
            // with none greater the line goes last. Among 1000, 1000,50 and 1010, a moved 1001
            // lands just before 1010.
            if (v && v->value() > nr.value()) break;
            ++p;
        }
        linjer.insert(p, l);
    }
    return linjer;
}

} // namespace

bool TjekKontoplanensNumre(const QString& mappe, BeskedSvarer& svarer, bool* rettet) {
    // Cleared first, so every early return below reports that nothing was written.
    if (rettet) *rettet = false;
    const QString m = AddBackslash(mappe);
    const QString fil = FilIMappe(m, kKontodublettensFil);
    QStringList linjer;
    std::vector<TKontodublet> nye;
    try {
        // A missing file or a symbolic link is passed over without a question.
        if (!QFileInfo(fil).isFile() || QFileInfo(fil).isSymLink()) return true;
        linjer = LaesTekstfil(fil);
        nye = kontodubletter(m, linjer);
    } catch (const KvistError& e) {
        LogFejl(e.message());
        return true;
    }
    if (nye.empty()) return true;
    TFundliste fundliste;
    for (const TKontodublet& n : nye)
        fundliste.tilfoej(kontodubletFund(linjer, n));
    const bool ja = SpoergOmSkadedeFilerIEtSkridt(
        m, {{fil, fundliste.tekst()}}, kKontodubletJa,
        [&] {
            // Built from the same lines and plan the question described, not from a new reading of
            // the file.
            return std::vector<TSkridtfil>{
                {kKontodublettensFil, NavnVaerdiListe(kontoplanUdenDubletter(linjer, nye)).bytes(), true}};
        },
        svarer);
    // Lets the caller tell a repaired chart from one that needed nothing, as both return true.
    if (rettet) *rettet = ja;
    return ja;
}

} // namespace kvist
