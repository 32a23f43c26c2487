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

namespace {

// Name part of a line: before the first "=". A line without "=" has no name and never matches.
bool navnErLig(const QString& linje, const QString& navn, qsizetype* lig = nullptr) {
    const qsizetype p = linje.indexOf(QLatin1Char('='));
    if (p < 0) return false;
    if (lig) *lig = p;
    return QStringView(linje).left(p).compare(navn, Qt::CaseInsensitive) == 0;
}

} // namespace

NavnVaerdiListe NavnVaerdiListe::fraBytes(const QByteArray& bytes) {
    return NavnVaerdiListe(DelILinjer(fromAnsi(bytes)));
}

NavnVaerdiListe NavnVaerdiListe::laes(const QString& fil) {
    return NavnVaerdiListe(LaesTekstfil(fil));
}

int NavnVaerdiListe::indeks(const QString& navn) const {
    for (int i = 0; i < m_linjer.size(); ++i)
        if (navnErLig(m_linjer.at(i), navn)) return i;
    return -1;
}

QString NavnVaerdiListe::vaerdi(const QString& navn) const {
    for (const QString& linje : m_linjer) {
        qsizetype p = 0;
        if (navnErLig(linje, navn, &p)) return linje.mid(p + 1);
    }
    return {};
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
