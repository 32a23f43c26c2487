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
    if (!QFileInfo::exists(fil)) SkrivTekstfil(fil, {});
    return LaesTekstfil(fil);
}

QString navnAf(const QString& linje) {
    const qsizetype at = linje.indexOf(u'=');
    return at < 0 ? linje : linje.left(at);
}

qsizetype findNavn(const QStringList& linjer, const QString& navn) {
    for (qsizetype i = 0; i < linjer.size(); ++i)
        if (linjer[i].contains(u'=') && navnAf(linjer[i]).compare(navn, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

QString GemtOversigtVaerdi(const QString& start, const QString& slut, const QString& valgteKonti, bool debet) {
    const QString side = debet ? QStringLiteral("1") : QStringLiteral("0");
    if (!valgteKonti.isEmpty()) return SkrivKommatekst({QString(), valgteKonti, side});
    return SkrivKommatekst({start, slut, side});
}

TGemtOversigt LaesGemtOversigt(const QString& vaerdi) {
    const QStringList f = LeesKommatekst(vaerdi);
    return TGemtOversigt{f.value(0), f.value(1), f.value(2) != QLatin1String("0")};
}

QStringList IndlaesOversigtsnavne(const QString& mappe) {
    QStringList navne;
    for (const QString& linje : laesLinjer(filAf(mappe)))
        if (linje.contains(u'=')) navne << navnAf(linje);
    return navne;
}

std::optional<TGemtOversigt> HentOversigt(const QString& mappe, const QString& navn) {
    const QStringList linjer = laesLinjer(filAf(mappe));
    const qsizetype i = findNavn(linjer, navn);
    if (i < 0) return std::nullopt;
    return LaesGemtOversigt(linjer[i].mid(linjer[i].indexOf(u'=') + 1));
}

void GemOversigt(const QString& mappe, const QString& navn, const TGemtOversigt& oversigt) {
    const QString fil = filAf(mappe);
    if (navn.contains(u'=') || navn.contains(u'\r') || navn.contains(u'\n'))
        throw FileError(txt::OversigtsnavnMedLighedstegn());
    QStringList linjer = laesLinjer(fil);
    const QString linje = navn + u'=' + GemtOversigtVaerdi(oversigt.start, oversigt.slut, QString(), oversigt.debet);
    const qsizetype i = findNavn(linjer, navn);
    if (i >= 0)
        linjer[i] = linje;
    else
        linjer << linje;
    SkrivTekstfil(fil, linjer);
}

void SletOversigt(const QString& mappe, const QString& navn) {
    const QString fil = filAf(mappe);
    QStringList linjer = laesLinjer(fil);
    const qsizetype i = findNavn(linjer, navn);
    if (i < 0) return;
    linjer.removeAt(i);
    SkrivTekstfil(fil, linjer);
}

} // namespace kvist
