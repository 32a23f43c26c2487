/*
 * Builds the card list printout as fixed-width text, with header lines and body lines appended to
 * two separate lists. OpbygKartoteksliste first derives the total line width from the column
 * widths, then writes the header against that width and finally one body line for each chosen
 * card. Small helpers translate a printout column into its card field, its alignment code and its
 * width, so the caption row and the card rows stay in step.
 */
#include "cards_items/card_printout.h"

#include "foundation/comma_text.h"
#include "foundation/tables.h"
#include "foundation/text_helpers.h"
#include "cards_items/cards_texts.h"

namespace kvist {

namespace {

// Short card lines are padded to this many fields, which keeps the highest field read, 27 for
// column 25, inside the list.
constexpr int kKortudskriftFelter = 33;
const QChar kKortudskriftStreg(0x2014); // the long dash, Windows-1252 151
const QString kKortudskriftSkille = QStringLiteral("  ");

// Columns 0 to 20 are the card fields of the same number. Fields 21 and 22 have no column, so
// column 21 reads field 23 and column 25 reads field 27.
int kortudskriftFelt(int kolonne) {
    return kolonne <= 20 ? kolonne : kolonne + 2;
}

bool kortudskriftHoejre(int kolonne) {
    return kolonne >= 21 && kolonne <= 24;
}

// A width list shorter than the column count is allowed: the columns it does not reach count as
// width 0.
int kortudskriftBredde(const std::vector<int>& b, int kolonne) {
    return kolonne < int(b.size()) ? b[size_t(kolonne)] : 0;
}

} // namespace

QString MarkeringTekst(int antal, int valgte) {
    return valgte > 0 ? QStringLiteral("%1 %2").arg(valgte).arg(QStringLiteral("markerede"))
                      : QStringLiteral("%1 %2").arg(QStringLiteral("Alle")).arg(antal);
}

QStringList KartotekslisteTitler(const QStringList& brugerfelter) {
    QStringList t = KortKolonneNavne();
    static const int brugerfeltKolonne[4] = {7, 14, 18, 25};
    for (int i = 0; i < 4; ++i)
        if (brugerfeltKolonne[i] < t.size()) t[brugerfeltKolonne[i]] = QString(brugerfelter.value(i)).remove(u'&');
    // OpbygKartoteksliste reads the captions with at(k) for 26 columns, so a shorter list must be
    // filled up.
    while (t.size() < KartotekslisteKolonner)
        t << QString();
    return t;
}

void OpbygKartoteksliste(QStringList& linjer, QStringList& hoved, const TKartotekslisteKilde& kilde) {
    const std::vector<int>& b = kilde.Bredder;
    // Starting at -2 cancels the gap counted after the last column: widths 10 and 20 give -2 + 12
    // + 22 = 32. With no visible column the sum stays -2 and is raised to 0 below.
    int w = -2;
    for (int k = 0; k < KartotekslisteKolonner; ++k)
        if (kortudskriftBredde(b, k) > 0) w += kortudskriftBredde(b, k) + 2;
    w = qMax(w, 0);

    const QString streg(w, kKortudskriftStreg);
    hoved << streg;
    hoved << (kilde.Titellinje ? kilde.Titellinje(w) : QString(w, u' '));
    hoved << TilpasTekst(QStringLiteral("Kartotek").toUpper(), w, 2, {}, u' ');
    hoved << QString();
    hoved << TilpasTekst(MarkeringTekst(int(kilde.VisteKort.size()), int(kilde.Valgte.size())) +
                             txt::IGruppen() + kilde.Listetitel,
                         w, 2, {}, u' ');
    hoved << streg;
    const QStringList titler = KartotekslisteTitler(kilde.Brugerfelter);
    QString titellinje;
    for (int k = 0; k < KartotekslisteKolonner; ++k)
        titellinje += TilpasTekst(titler.at(k), kortudskriftBredde(b, k), 2, kKortudskriftSkille, u' ');
    hoved << titellinje;
    hoved << streg;

    QList<int> raekker = kilde.Valgte;
    if (raekker.isEmpty())
        for (int r = 0; r < kilde.VisteKort.size(); ++r)
            raekker << r;
    for (const int r : std::as_const(raekker)) {
        // A row number that no longer fits the shown list is passed over, since at(r) needs a
        // valid index.
        if (r < 0 || r >= kilde.VisteKort.size()) continue;
        QStringList f = LeesKommatekst(kilde.VisteKort.at(r));
        while (f.size() < kKortudskriftFelter)
            f << QString();
        QString linje;
        for (int k = 0; k < KartotekslisteKolonner; ++k) {
            QString tekst = f.at(kortudskriftFelt(k));
            // The address, notes and delivery address hold lines of their own.
            if (k == 2 || k == 16 || k == 17) {
                // These fields are comma text inside comma text, so they are parsed a second time
                // and their lines joined with spaces: two lines A and B become "A B ".
                QString samlet;
                if (!tekst.isEmpty())
                    for (const QString& l : LeesKommatekst(tekst))
                        samlet += l + u' ';
                tekst = samlet;
            }
            linje += TilpasTekst(tekst, kortudskriftBredde(b, k), kortudskriftHoejre(k) ? 1 : 0,
                                 kKortudskriftSkille, u' ');
        }
        linjer << (linje.endsWith(kKortudskriftSkille) ? linje.chopped(2) : linje);
    }
    linjer << streg;
}

} // namespace kvist
