/*
 * Keeps a set's named account choices as lines of one text file. Each call reads the file anew,
 * and a change writes all its lines back, so no state lives between calls. Looking up, replacing
 * and removing share FindValgtLinje over the raw lines. A line without "=" is left out of the
 * listing but stays in the file when it is rewritten.
 */
#include "ledger/overview_saved.h"

#include <QFileInfo>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/ledger_texts.h"

namespace kvist {

namespace {

QString filAf(const QString& mappe) {
    return FilIMappe(mappe, txt::OversigterDat());
}

// The lines of the file, creating it empty when missing.
QStringList laesLinjer(const QString& fil) {
    // Even a plain listing can therefore write to the set folder.
    if (!QFileInfo::exists(fil)) SkrivTekstfil(fil, {});
    return LaesTekstfil(fil);
}

} // namespace

QString GemtOversigtVaerdi(const QString& start, const QString& slut, const QString& valgteKonti, bool debet) {
    const QString side = debet ? QStringLiteral("1") : QStringLiteral("0");
    // The empty first field tells the two forms apart: accounts ",1000,1010," with debit give the
    // fields "", ",1000,1010," and "1".
    if (!valgteKonti.isEmpty()) return SkrivKommatekst({QString(), valgteKonti, side});
    return SkrivKommatekst({start, slut, side});
}

// value() gives an empty string for a field that is not there, so a short record is still read; a
// side other than "0", or none, counts as debit.
TGemtOversigt LaesGemtOversigt(const QString& vaerdi) {
    const QStringList f = LeesKommatekst(vaerdi);
    return TGemtOversigt{f.value(0), f.value(1), f.value(2) != QLatin1String("0")};
}

QStringList IndlaesOversigtsnavne(const QString& mappe) {
    QStringList navne;
    for (const TOversigtsnavn& o : IndlaesOversigtsliste(mappe))
        navne << o.navn;
    return navne;
}

QList<TOversigtsnavn> IndlaesOversigtsliste(const QString& mappe) {
    QList<TOversigtsnavn> ud;
    for (const QString& linje : laesLinjer(filAf(mappe)))
        if (linje.contains(u'=')) ud.append({linje.left(linje.indexOf(u'=')), linje});
    return ud;
}

std::optional<TGemtOversigt> HentOversigt(const QString& mappe, const QString& navn, const QString& linje) {
    const QStringList linjer = laesLinjer(filAf(mappe));
    const qsizetype i = FindValgtLinje(linjer, linje, navn);
    if (i < 0) return std::nullopt;
    // Cuts at the first "=" only, so a later one stays part of the value.
    return LaesGemtOversigt(linjer[i].mid(linjer[i].indexOf(u'=') + 1));
}

QString GemOversigt(const QString& mappe, const QString& navn, const TGemtOversigt& oversigt, const QString& linje) {
    const QString fil = filAf(mappe);
    // Tested before the file is read, so a refused name does not even create it. A "=" in the name
    // would move the cut made on reading.
    if (navn.contains(u'=') || navn.contains(u'\r') || navn.contains(u'\n'))
        throw FileError(txt::OversigtsnavnMedLighedstegn());
    QStringList linjer = laesLinjer(fil);
    // The chosen accounts already lie in slut with start empty, so the plain form writes the same
    // record.
    const QString ny = navn + u'=' + GemtOversigtVaerdi(oversigt.start, oversigt.slut, QString(), oversigt.debet);
    const qsizetype i = FindValgtLinje(linjer, linje, navn);
    if (i >= 0)
        linjer[i] = ny;
    else
        linjer << ny;
    SkrivTekstfil(fil, linjer);
    return ny;
}

void SletOversigt(const QString& mappe, const QString& navn, const QString& linje) {
    const QString fil = filAf(mappe);
    QStringList linjer = laesLinjer(fil);
    const qsizetype i = FindValgtLinje(linjer, linje, navn, linje.isEmpty());
    if (i < 0) return;
    linjer.removeAt(i);
    SkrivTekstfil(fil, linjer);
}

TDobbeltNoegleFil UndersoegOversigter(const QString& mappe) {
    return UndersoegDobbelteNavne(filAf(mappe), txt::Oversigten());
}

} // namespace kvist
