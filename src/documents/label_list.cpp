/*
 * Keeps a queue of card numbers in a text file: a single add reads the whole file, asks about a
 * duplicate and writes it back, and the batch add repeats that card by card.
 */
#include "documents/label_list.h"

#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "documents/documents_texts.h"

namespace kvist {

QString EtiketlisteFil(const QString& mappe) {
    return FilIMappe(mappe, QStringLiteral("etiketliste.dat"));
}

int TilfoejEtiket(const QString& mappe, quint32 kortnr, const QString& navn, BeskedSvarer& svarer) {
    const QString fil = EtiketlisteFil(mappe);
    QStringList liste = LaesTekstfilEllerTom(fil);
    const QString nr = QString::number(kortnr);
    // Whole lines are compared, so 12 is not taken for a duplicate of 112.
    if (liste.contains(nr)) {
        const int svar =
            svarer.Besked(txt::Udfyld(txt::EtiketFindesAllerede(), {navn}),
                          txt::TilfoejTilEtiketliste(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (svar != IDYES) return svar;
    }
    liste << nr;
    SkrivTekstfil(fil, liste);
    return IDYES;
}

int TilfoejEtiketter(const QString& mappe, const QList<quint32>& kortnumre,
                     const std::function<QString(quint32)>& navn, BeskedSvarer& svarer) {
    int tilfoejet = 0;
    for (const quint32 kortnr : kortnumre) {
        if (kortnr == 0) continue;
        const int svar = TilfoejEtiket(mappe, kortnr, navn ? navn(kortnr) : QString::number(kortnr), svarer);
        // Cancel stops the run, while No passes over just this card; neither raises the count.
        if (svar == IDCANCEL) break;
        if (svar == IDYES) ++tilfoejet;
    }
    return tilfoejet;
}

} // namespace kvist
