/*
 * Works on a set folder's files for the properties dialog: finds the highest invoice number, words
 * a fiscal year, and loads and saves the standard texts. Nothing is cached, so each call reads the
 * folder anew. Loading texts can also write, because a file of the old form is passed on to the
 * save routine.
 */
#include "lifecycle/properties_form_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/faktura_rec.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "sets/data_folder.h"
#include "sets/set_files.h"

namespace kvist {

qint64 HoejesteFakturanr(const QString& mappe) {
    QByteArray alt;
    try {
        alt = LaesFilBytes(FilIMappe(mappe, QStringLiteral("fakturaer_s.dat")));
    } catch (const FileError&) {
        return 0; // no invoice file that can be read: no invoice number to stay above
    }
    qint64 hoejeste = 0;
    // Steps one whole record at a time; an incomplete record at the end is left out. With 76-byte
    // records, a file of 160 bytes gives two and its last 8 bytes are ignored.
    for (qsizetype p = 0; p + TFakturaRec::Stoerrelse <= alt.size(); p += TFakturaRec::Stoerrelse) {
        const TFakturaRec r = TFakturaRec::laes(QByteArrayView(alt.constData() + p, TFakturaRec::Stoerrelse));
        if ((r.erArt(Bilagsart::Salgsfaktura) || r.erArt(Bilagsart::Salgskreditnota)) && r.Fakturanr > hoejeste) hoejeste = r.Fakturanr;
    }
    return hoejeste;
}

// Both years move by n, but the form is chosen from the unshifted dates: 2012 to 2013 with n = -1
// gives "2011-2012".
QString RegnskabsaarTekst(double start, double slut, int n) {
    const int a = YearOf(start) + n;
    const int b = YearOf(slut) + n;
    if (YearOf(start) == YearOf(slut)) return QString::number(a);
    return QStringLiteral("%1-%2").arg(a).arg(b);
}

Standardtekster IndlaesStandardtekster(const QString& mappe) {
    Standardtekster t;
    const QString fil = FilIMappe(mappe, kTeksterFil);
    if (!QFileInfo::exists(fil)) return t;
    const NavnVaerdiListe l = NavnVaerdiListe::laes(fil);
    if (l.indeks(QStringLiteral("Tekst")) >= 0) {
        t.tekster = LeesKommatekst(l.vaerdi(QStringLiteral("Tekst"))).mid(1);
        t.konti = LeesKommatekst(l.vaerdi(QStringLiteral("Kontonr."))).mid(1);
        // Callers index both lists by the same row, so missing accounts are filled with empty
        // texts.
        while (t.konti.size() < t.tekster.size())
            t.konti.append(QString());
        return t;
    }
    // The old form: one text per line.
    t.tekster = l.linjer();
    while (!t.tekster.isEmpty() && t.tekster.last().isEmpty())
        t.tekster.removeLast();
    for (int i = 0; i < t.tekster.size(); ++i)
        t.konti.append(QString());
    // Saving keeps whatever lines the file already holds, so the old file must go first; otherwise
    // its loose texts would remain beside the new keys.
    QFile::remove(fil);
    GemStandardtekster(mappe, t);
    return t;
}

void GemStandardtekster(const QString& mappe, const Standardtekster& t) {
    const QString fil = FilIMappe(mappe, kTeksterFil);
    NavnVaerdiListe l;
    if (QFileInfo::exists(fil)) l = NavnVaerdiListe::laes(fil);
    QStringList tekster{kTeksterTitel};
    tekster += t.tekster;
    QStringList konti{kTeksterKontoTitel};
    konti += t.konti;
    // Both lists hold their title cell by now, so equal lengths mean one account cell for each
    // text.
    while (konti.size() < tekster.size())
        konti.append(QString());
    l.saetVaerdi(QStringLiteral("Tekst"), SkrivKommatekst(tekster));
    l.saetVaerdi(QStringLiteral("Kontonr."), SkrivKommatekst(konti));
    l.gem(fil);
}

} // namespace kvist
