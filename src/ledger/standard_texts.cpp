/*
 * Keeps the texts a journal uses, and their accounts, as two lists read side by side, where index
 * 0 is a title and a shared index means one entry. Looking texts up and learning them both go
 * through laes, which accepts either file form and fills up missing accounts. Nothing is kept in
 * memory between calls: a finished cell reads the file to turn a number into a text, and learning
 * then reads it again, reorders it and writes it back. The numbers a user types therefore follow
 * the latest order.
 */
#include "ledger/standard_texts.h"

#include <QFileInfo>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "ledger/journal.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kFil = QStringLiteral("tekster.txt");
const QString kTekst = QStringLiteral("Tekst");
const QString kKonto = QStringLiteral("Kontonr.");

// Both lists with their title entries; a missing file gives the titles alone.
void laes(const QString& fil, NavnVaerdiListe& l, QStringList& tekster, QStringList& konti) {
    // The title holds index 0 even without a file; HuskStandardtekst inserts at 1 and relies on
    // it.
    tekster = QStringList{QStringLiteral(" Standardtekster")};
    konti = QStringList{QStringLiteral(" Kontonr.")};
    if (!QFileInfo::exists(fil)) return;
    l = NavnVaerdiListe::laes(fil);
    if (l.indeks(kTekst) >= 0) {
        // A key written twice: the lists are joined, the first line's first, then each later
        // line's texts not there yet with their accounts (the k-th account line with the k-th text
        // line). The next write leaves one line of each.
        QList<QStringList> teksterLinjer, kontiLinjer;
        for (const QString& linje : l.linjer()) {
            const qsizetype lig = linje.indexOf(u'=');
            // A line without "=" has lig at -1, which becomes an empty name and matches neither
            // key.
            const QStringView navn = QStringView(linje).left(std::max<qsizetype>(lig, 0));
            if (navn.compare(kTekst, Qt::CaseInsensitive) == 0) teksterLinjer << LeesKommatekst(linje.mid(lig + 1));
            if (navn.compare(kKonto, Qt::CaseInsensitive) == 0) kontiLinjer << LeesKommatekst(linje.mid(lig + 1));
        }
        tekster = teksterLinjer.value(0);
        konti = kontiLinjer.value(0);
        if (tekster.isEmpty()) tekster.append(QStringLiteral(" Standardtekster"));
        if (konti.isEmpty()) konti.append(QStringLiteral(" Kontonr."));
        while (konti.size() < tekster.size()) konti.append(QString());
        for (qsizetype k = 1; k < teksterLinjer.size(); ++k)
            for (qsizetype i = 1; i < teksterLinjer[k].size(); ++i) {
                const QString& t = teksterLinjer[k][i];
                // The search starts after the title, so a text spelled like the title still counts
                // as new.
                const bool findes = std::any_of(tekster.begin() + 1, tekster.end(), [&t](const QString& f) {
                    return f.compare(t, Qt::CaseInsensitive) == 0;
                });
                if (findes) continue;
                tekster.append(t);
                konti.append(kontiLinjer.value(k).value(i));
            }
    } else {
        // The old form: one text per line, and nothing else in the file.
        for (const QString& linje : l.linjer())
            if (!linje.isEmpty()) tekster.append(linje);
        // Emptied so that the old plain lines do not follow into the file when HuskStandardtekst
        // saves l with the two keys.
        l = NavnVaerdiListe();
    }
    while (konti.size() < tekster.size()) konti.append(QString());
}

} // namespace

QList<TStandardtekst> LaesKladdetekster(const QString& mappe) {
    NavnVaerdiListe l;
    QStringList tekster, konti;
    laes(mappe + kFil, l, tekster, konti);
    QList<TStandardtekst> ud;
    for (qsizetype i = 1; i < tekster.size(); ++i) ud.append({tekster[i], konti.value(i)});
    return ud;
}

void HuskStandardtekst(const QString& mappe, const QString& tekst, const QString& konto, const QString& antal) {
    if (tekst.isEmpty()) return;
    const QString fil = mappe + kFil;
    NavnVaerdiListe l;
    QStringList tekster, konti;
    laes(fil, l, tekster, konti);
    QString nyKonto = konto;
    for (qsizetype i = 1; i < tekster.size(); ++i) {
        if (tekster[i].compare(tekst, Qt::CaseInsensitive) != 0) continue;
        // The index is in range because laes pads konti to at least the length of tekster.
        if (nyKonto.isEmpty()) nyKonto = konti[i];
        tekster.removeAt(i);
        konti.removeAt(i);
        break;
    }
    // With A, B, C stored, using C gives C, A, B, so C is now number 1.
    tekster.insert(1, tekst);
    konti.insert(1, nyKonto);
    bool ok = false;
    int n = antal.trimmed().toInt(&ok);
    // Zero is accepted and leaves the title alone, dropping even the text just inserted. With 3
    // the lists keep four entries: the title and three texts.
    if (!ok || n < 0) n = 25;
    while (tekster.size() > n + 1) {
        tekster.removeAt(n + 1);
        konti.removeAt(n + 1);
    }
    // Set in the list that was read, so other keys of the file are written back with it.
    l.saetVaerdi(kTekst, SkrivKommatekst(tekster));
    l.saetVaerdi(kKonto, SkrivKommatekst(konti));
    l.gem(fil);
}

bool AfslutTekstcelle(TKladde& kladde, int col, int row, bool redigeret, const QString& antal) {
    // Handling 0 replaces numbers and learns, 1 only replaces, and anything higher does neither.
    if (row < 1 || row > kladde.AntalLinjer() || kladde.TekstHaandtering > 1 || kladde.RegnskabsMappe.isEmpty())
        return false;
    const KladdeKolonner& k = kladde.Kol();
    if (col != KladdeKolTekst && col != k.Konto) return false;
    bool aendret = false;
    if (col == KladdeKolTekst) {
        const std::optional<qint64> n = TryParseInteger(kladde.Celle(KladdeKolTekst, row).trimmed(), 1, 100000);
        if (n) {
            const QList<TStandardtekst> tekster = LaesKladdetekster(kladde.RegnskabsMappe);
            // Numbers count from 1 and this list has no title, so "2" takes tekster[1]. A number
            // past the end, or one whose text is blank, leaves the cell as typed.
            if (*n <= tekster.size() && !tekster[*n - 1].Tekst.trimmed().isEmpty()) {
                const TStandardtekst& t = tekster[*n - 1];
                kladde.SaetCelle(KladdeKolTekst, row, t.Tekst.left(KladdeMaksTekst));
                const std::optional<qint64> konto = TryParseInteger(t.Konto.trimmed(), 1, 99999);
                if (konto && kladde.Opslag.ErDriftStatusKonto &&
                    kladde.Opslag.ErDriftStatusKonto(static_cast<int>(*konto))) {
                    // SaetKontoMomskode is given only the row, so the account has to be in its
                    // cell first.
                    kladde.SaetCelle(k.Konto, row, QString::number(*konto));
                    kladde.SaetKontoMomskode(row);
                }
                kladde.OpdaterLinjeOpsummering(row);
                kladde.SaetAendret(true);
                aendret = true;
            }
        }
    }
    // The cells are read again here, so after a replacement the full text is learned and not the
    // number typed.
    if ((redigeret || aendret) && kladde.TekstHaandtering == 0)
        HuskStandardtekst(kladde.RegnskabsMappe, kladde.Celle(KladdeKolTekst, row), kladde.Celle(k.Konto, row).trimmed(),
                          antal);
    return aendret;
}

} // namespace kvist
