#include "sets/set_files.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"

namespace kvist {

NavnVaerdiListe NavnVaerdiListe::fraBytes(const QByteArray& bytes) {
    return NavnVaerdiListe(DelILinjer(fromAnsi(bytes)));
}

NavnVaerdiListe NavnVaerdiListe::laes(const QString& fil) {
    return NavnVaerdiListe(LaesTekstfil(fil));
}

int NavnVaerdiListe::indeks(const QString& navn) const {
    return NavnIndeks(m_linjer, navn);
}

QString NavnVaerdiListe::vaerdi(const QString& navn) const {
    const int i = indeks(navn);
    return i < 0 ? QString() : VaerdiILinje(m_linjer.at(i));
}

void NavnVaerdiListe::saetVaerdi(const QString& navn, const QString& vaerdi) {
    const int i = indeks(navn);
    if (vaerdi.isEmpty()) {
        if (i >= 0) m_linjer.removeAt(i);
        return;
    }
    const QString linje = navn + QLatin1Char('=') + vaerdi;
    if (i >= 0)
        m_linjer[i] = linje;
    else
        m_linjer.append(linje);
}

void NavnVaerdiListe::sorter() {
    std::stable_sort(m_linjer.begin(), m_linjer.end(),
                     [](const QString& a, const QString& b) { return compareTextDanish(a, b) < 0; });
}

QByteArray NavnVaerdiListe::bytes() const {
    return TekstfilBytes(m_linjer);
}

void NavnVaerdiListe::gem(const QString& fil) const {
    SkrivTekstfil(fil, m_linjer);
}

void SkrivVaerdi(const QString& fil, const QString& navn, const QString& vaerdi) {
    NavnVaerdiListe liste;
    if (QFileInfo::exists(fil)) liste = NavnVaerdiListe::laes(fil);
    liste.saetVaerdi(navn, vaerdi);
    liste.gem(fil);
}

bool LaesVaerdi(const QString& fil, const QString& navn, QString& resultat) {
    if (!QFileInfo::exists(fil)) return false;
    resultat = NavnVaerdiListe::laes(fil).vaerdi(navn);
    return true;
}

QString LaesRegnskabVaerdiIMappe(const QString& mappe, const QString& navn) {
    QString v;
    LaesVaerdi(FilIMappe(mappe, kRegnskabFil), navn, v);
    return v;
}

QString LaesStatusVaerdiIMappe(const QString& mappe, const QString& navn) {
    QString v;
    LaesVaerdi(FilIMappe(mappe, kStatusFil), navn, v);
    return v;
}

void SkrivStatusVaerdiIMappe(const QString& mappe, const QString& navn, const QString& vaerdi) {
    SkrivVaerdi(FilIMappe(mappe, kStatusFil), navn, vaerdi);
}

void SkrivRegnskabVaerdiIMappe(const QString& mappe, const QString& navn, const QString& vaerdi) {
    SkrivVaerdi(FilIMappe(mappe, kRegnskabFil), navn, vaerdi);
}

int TekstTilHeltal(const QString& tekst, int standard) {
    return static_cast<int>(TryParseInteger(tekst, INT_MIN, INT_MAX).value_or(standard));
}

} // namespace kvist
