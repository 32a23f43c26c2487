/*
 * Maps each mode of the texts editor to its key prefix, row names, settings letter and caption,
 * and moves the lists between the label file and the editor's grid. A list is one comma text under
 * the prefix followed by the language number, such as "Varekol_1". The row names set the length
 * that every list is cut or padded to, both when the grid is filled and when it is saved.
 * Extending lists from the program folder changes only the list in memory; saving reads the file
 * again and replaces just the keys of the mode.
 */
#include "layouts/label_texts.h"

#include <QFileInfo>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "foundation/userdata.h"
#include "layouts/layouts_texts.h"

namespace kvist {

QString TeksterPraefiks(TTeksterTilstand t) {
    switch (t) {
    case TTeksterTilstand::Varekolonner:
        return QStringLiteral("Varekol_");
    case TTeksterTilstand::Kontoudtogkolonner:
        return QStringLiteral("KontoudtogKol_");
    default:
        return QStringLiteral("Etiket_");
    }
}

const QStringList& TeksterRaekker(TTeksterTilstand t) {
    switch (t) {
    case TTeksterTilstand::Varekolonner:
        return FakturaLinjeKolonneNavne();
    case TTeksterTilstand::Kontoudtogkolonner:
        return KontoudtogKolonneNavne();
    default:
        return BilagsTekster();
    }
}

QString TeksterBogstav(TTeksterTilstand t) {
    switch (t) {
    case TTeksterTilstand::Varekolonner:
        return QStringLiteral("F");
    case TTeksterTilstand::Kontoudtogkolonner:
        return QStringLiteral("K");
    default:
        return QStringLiteral("E");
    }
}

QString TeksterTitel(TTeksterTilstand t) {
    switch (t) {
    case TTeksterTilstand::Varekolonner:
        return txt::KolonnetitlerTekst() + QStringLiteral(", ") + txt::Faktura().toLower();
    case TTeksterTilstand::Kontoudtogkolonner:
        return txt::KolonnetitlerTekst() + QStringLiteral(", ") + txt::Kontoudtog().toLower();
    default:
        return txt::Etiketter();
    }
}

// Nothing is cached: each call reads the file, so a copy the user has saved in the meantime is
// seen.
NavnVaerdiListe LaesEtiketfil() {
    return NavnVaerdiListe::laes(EtiketFil());
}

// Only the number of entries counts, not their content, so an entry that is present but empty does
// not ask for an update.
bool EtiketterSkalOpdateres() {
    try {
        if (!QFileInfo(EtiketFil()).isFile()) return false;
        const NavnVaerdiListe fil = LaesEtiketfil();
        return LeesKommatekst(fil.vaerdi(TeksterPraefiks(TTeksterTilstand::Etiketter) + QStringLiteral("0"))).size() <
               TeksterRaekker(TTeksterTilstand::Etiketter).size();
    } catch (const KvistError&) {
        return false;
    }
}

// Works on the caller's list in memory and writes no file.
void OpgraderTekstlister(NavnVaerdiListe& fil, TTeksterTilstand t, const QString& programMappe) {
    NavnVaerdiListe program;
    if (programMappe.isEmpty())
        return; // no program folder: nothing is read from the working folder
    try {
        program = NavnVaerdiListe::laes(FilIMappe(programMappe, QStringLiteral("etiket.dat")));
    } catch (const KvistError&) {
        return;
    }
    // Entries already there stay as they are, even where the program's differ: a list of 52
    // against 54 gets only the entries with index 52 and 53.
    for (int n = 0; n < 2; ++n) {
        const QString noegle = TeksterPraefiks(t) + QString::number(n);
        QStringList liste = LeesKommatekst(fil.vaerdi(noegle));
        const QStringList standard = LeesKommatekst(program.vaerdi(noegle));
        if (standard.size() <= liste.size()) continue;
        for (qsizetype i = liste.size(); i < standard.size(); ++i)
            liste.append(standard.at(i));
        fil.saetVaerdi(noegle, SkrivKommatekst(liste));
    }
}

// The result has antalSprog columns of equal length, so the grid can use one row index for all of
// them; a language without a list becomes a column of empty entries.
std::vector<QStringList> TekstKolonner(const NavnVaerdiListe& fil, TTeksterTilstand t, int antalSprog) {
    const qsizetype raekker = TeksterRaekker(t).size();
    std::vector<QStringList> kolonner;
    for (int n = 0; n < antalSprog; ++n) {
        QStringList liste = LeesKommatekst(fil.vaerdi(TeksterPraefiks(t) + QString::number(n)));
        while (liste.size() > raekker)
            liste.removeLast();
        while (liste.size() < raekker)
            liste.append(QString());
        kolonner.push_back(liste);
    }
    return kolonner;
}

// Starting from the whole file keeps the keys of the other modes, and of languages beyond the
// given columns, through the save.
void GemTekstKolonner(TTeksterTilstand t, const std::vector<QStringList>& kolonner) {
    NavnVaerdiListe fil = LaesEtiketfil();
    const qsizetype raekker = TeksterRaekker(t).size();
    for (size_t c = 0; c < kolonner.size(); ++c) {
        QStringList liste = kolonner[c];
        while (liste.size() > raekker)
            liste.removeLast();
        while (liste.size() < raekker)
            liste.append(QString());
        // The column's place in the vector is the language number, so the columns must come in the
        // order TekstKolonner gave them.
        const QString noegle = TeksterPraefiks(t) + QString::number(c);
        const QString vaerdi = SkrivKommatekst(liste);
        // saetVaerdi drops a key whose value is empty; a list of empty entries still stands.
        const int i = fil.indeks(noegle);
        // The line is therefore set directly: replaced where the key stands, else added at the
        // end.
        if (i < 0)
            fil.linjer().append(noegle + QLatin1Char('=') + vaerdi);
        else
            fil.linjer()[i] = noegle + QLatin1Char('=') + vaerdi;
    }
    fil.gem(BrugerEtiketFil());
}

} // namespace kvist
