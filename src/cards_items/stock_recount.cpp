#include "cards_items/stock_recount.h"

#include <QStringList>

#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"

namespace kvist {

namespace {

constexpr int kMaksNiveau = 4;

// An item field read as a number: trimmed, the lenient reader; empty or no number counts 0.
double talfelt(const QString& felt) {
    const QString t = felt.trimmed();
    if (t.isEmpty()) return 0;
    try {
        return StrToFloatLenient(t);
    } catch (const KvistError&) {
        return 0;
    }
}

QStringList repareret(const QString& linje) {
    QStringList felter = LeesKommatekst(linje);
    QString ignoreret;
    TjekVarepost(felter, ignoreret);
    return felter;
}

void skrivTilbage(VareLister& varer, int indeks, const QString& ny) {
    const QString gammel = varer.VareListe.at(indeks);
    const qsizetype vist = varer.VisteVarer.indexOf(gammel);
    if (vist >= 0) varer.VisteVarer[vist] = ny;
    varer.VareListe[indeks] = ny;
}

} // namespace

bool SpoergOpdaterLager(BeskedSvarer& svarer) {
    return svarer.Besked(QStringLiteral("Ønsker du, at %1 skal opdatere antallet af reserverede og bestilte varer i "
                                        "lagermodulet på baggrund af eksisterende ordrer?")
                                 .arg(QStringLiteral("Kvistborg")) +
                             QStringLiteral("\r\rBemærk, at denne operation kan tage et stykke tid."),
                         QStringLiteral("Opdater lageroplysninger"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ReserverLinjer(const QString& linjer, int art, VareLister& varer, BeskedSvarer& svarer, int niveau) {
    if (art < 0 || art > 3) return;
    for (const QString& linje : LeesKommatekst(linjer)) {
        QStringList l = LeesKommatekst(linje);
        while (l.size() < 13)
            l.append(QString());
        if (l.at(0).isEmpty()) continue;
        const int indeks = FindVare(varer.VareListe, l.at(0));
        if (indeks < 0) continue;
        QStringList vare = repareret(varer.VareListe.at(indeks));

        const QString antalTekst = l.at(3).trimmed();
        double q = antalTekst.isEmpty() ? 1 : StrToFloatLenient(antalTekst);
        if (art == 0 || art == 3) q = -q;
        if (art <= 1)
            vare[16] = FloatToStr(talfelt(vare.at(16)) - q);
        else
            vare[17] = FloatToStr(talfelt(vare.at(17)) + q);
        skrivTilbage(varer, indeks, SkrivKommatekst(vare));

        // A bill of materials shown only as its item is reserved through its components.
        const QString brug = vare.value(24);
        const bool udfold = l.at(11).startsWith(QStringLiteral("V1")) ||
                            (l.at(1) == QStringLiteral("CHILD") && !brug.isEmpty() && brug.at(0) >= u'1' &&
                             brug.at(0) <= u'4');
        if (!udfold) continue;
        if (niveau + 1 > kMaksNiveau) {
            svarer.Besked(QStringLiteral("Varen %1 skaber en stykliste med ugyldig cirkulær reference. Alternativt "
                                         "skaber den en stykliste med flere end 5 niveauer.")
                              .arg(l.at(0) + u'-' + vare.value(1)),
                          QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
            return;
        }
        QStringList komponenter;
        for (const QString& raekke : LeesKommatekst(vare.value(25))) {
            QStringList k = LeesKommatekst(raekke);
            while (k.size() < 3)
                k.append(QString());
            double raekkeAntal = 0, linjeAntal = 1;
            const bool tal = TryStrToFloat(k.at(1).trimmed(), raekkeAntal) &&
                             (l.at(3).trimmed().isEmpty() || TryStrToFloat(l.at(3).trimmed(), linjeAntal));
            k = k.mid(0, 3);
            k.append(tal ? FloatToStr(raekkeAntal * linjeAntal) : l.at(3));
            k[1] = QStringLiteral("CHILD");
            komponenter.append(SkrivKommatekst(k));
        }
        ReserverLinjer(SkrivKommatekst(komponenter), art, varer, svarer, niveau + 1);
    }
}

void OpdaterReserveretOgBestilt(const QList<TAabenOrdre>& ordrer, VareLister& varer, BeskedSvarer& svarer) {
    for (int i = 0; i < varer.VareListe.size(); ++i) {
        QStringList vare = repareret(varer.VareListe.at(i));
        vare[16] = QStringLiteral("0");
        vare[17] = QStringLiteral("0");
        skrivTilbage(varer, i, SkrivKommatekst(vare));
    }
    for (const TAabenOrdre& ordre : ordrer)
        ReserverLinjer(ordre.Linjer, ordre.Art, varer, svarer);
}

} // namespace kvist
