/*
 * Reads and changes keys in the set's text files, and turns the outcome of a failed lock into a
 * message for the user. The one-key functions find the file with FilIMappe and go through
 * LaesVaerdi or SkrivVaerdi, which load the lines into a NavnVaerdiListe, work on the list and,
 * for a write, save it whole. Journal series share status.dat with the ordinary keys but have
 * their own lookup, since their names are split at another "=". Nothing is kept between calls, so
 * each one sees the file as it then stands on disk.
 */
#include "sets/set_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <unistd.h>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/file_errors.h"
#include "foundation/files_texts.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "sets/sets_texts.h"

namespace kvist {

NavnVaerdiListe NavnVaerdiListe::fraBytes(const QByteArray& bytes) {
    return NavnVaerdiListe(DelILinjer(fromAnsi(bytes)));
}

NavnVaerdiListe NavnVaerdiListe::laes(const QString& fil) {
    AfvisLink(fil);
    return NavnVaerdiListe(LaesTekstfil(fil));
}

int NavnVaerdiListe::indeks(const QString& navn) const {
    return NavnIndeks(m_linjer, navn);
}

// A missing name and a key stored without a value both come back empty; a caller that must tell
// them apart has to ask indeks.
QString NavnVaerdiListe::vaerdi(const QString& navn) const {
    const int i = indeks(navn);
    return i < 0 ? QString() : VaerdiILinje(m_linjer.at(i));
}

// With the lines "A=1", "B=2", "a=3", setting A to 5 gives "A=5", "B=2": the first line keeps its
// place and the later one goes.
void NavnVaerdiListe::saetVaerdi(const QString& navn, const QString& vaerdi) {
    const int i = indeks(navn);
    // A later line of the name, which no reader sees, goes with the write: left, it would come up
    // as the value once the first line is removed.
    for (qsizetype j = m_linjer.size() - 1; i >= 0 && j > i; --j) {
        // A line without "=" has no name and is left alone. The walk runs from the end down to i +
        // 1, so a removal shifts neither the lines still to be looked at nor i itself.
        const qsizetype lig = m_linjer.at(j).indexOf(u'=');
        if (lig >= 0 && QStringView(m_linjer.at(j)).left(lig).compare(navn, Qt::CaseInsensitive) == 0) m_linjer.removeAt(j);
    }
    if (vaerdi.isEmpty()) {
        if (i >= 0) m_linjer.removeAt(i);
        return;
    }
    // The name is written as the caller spells it, so the letter case in the file follows the
    // latest write.
    const QString linje = navn + QLatin1Char('=') + vaerdi;
    if (i >= 0)
        m_linjer[i] = linje;
    else
        m_linjer.append(linje);
}

void NavnVaerdiListe::sorter() {
    // The sort must be stable: lines that compare equal keep their order, and lookups take the
    // first line of a name.
    std::stable_sort(m_linjer.begin(), m_linjer.end(),
                     [](const QString& a, const QString& b) { return compareTextDanish(a, b) < 0; });
}

QByteArray NavnVaerdiListe::bytes() const {
    return TekstfilBytes(m_linjer);
}

void NavnVaerdiListe::gem(const QString& fil) const {
    AfvisLink(fil);
    SkrivTekstfil(fil, m_linjer);
}

void SkrivVaerdi(const QString& fil, const QString& navn, const QString& vaerdi) {
    AfvisLink(fil);
    NavnVaerdiListe liste;
    if (QFileInfo::exists(fil)) liste = NavnVaerdiListe::laes(fil);
    liste.saetVaerdi(navn, vaerdi);
    liste.gem(fil);
}

bool LaesVaerdi(const QString& fil, const QString& navn, QString& resultat) {
    // The link test comes before the existence test, which follows links: a link whose target is
    // gone would otherwise pass for a missing file.
    AfvisLink(fil);
    if (!QFileInfo::exists(fil)) return false;
    resultat = NavnVaerdiListe::laes(fil).vaerdi(navn);
    return true;
}

QString LaesRegnskabVaerdiIMappe(const QString& mappe, const QString& navn) {
    // Stays empty when the file does not exist, so a missing file and a missing key look the same
    // to the caller.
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

namespace {

const QString kKladdeseriePraefiks = QStringLiteral("BS_");

// Whether a status line is the series line of the key noegle: its text before the last "=".
bool erKladdeserieLinje(const QString& linje, const QString& noegle) {
    // For a journal named "A=B" the line "BS_A=B=7" splits into the key "BS_A=B" and the value 7;
    // the first "=" would give the key "BS_A".
    const qsizetype lig = linje.lastIndexOf(u'=');
    return lig >= 0 && QStringView(linje).left(lig).compare(noegle, Qt::CaseInsensitive) == 0;
}

} // namespace

QString LaesKladdeserieIMappe(const QString& mappe, const QString& kladdenavn) {
    const QString fil = FilIMappe(mappe, kStatusFil);
    AfvisLink(fil);
    if (!QFileInfo::exists(fil)) return {};
    const QString noegle = kKladdeseriePraefiks + kladdenavn;
    const QStringList linjer = NavnVaerdiListe::laes(fil).linjer();
    // A name with "=" was once added again at each save: the last line is the latest.
    for (qsizetype i = linjer.size() - 1; i >= 0; --i)
        if (erKladdeserieLinje(linjer[i], noegle)) return linjer[i].mid(linjer[i].lastIndexOf(u'=') + 1);
    return {};
}

void SkrivKladdeserieIMappe(const QString& mappe, const QString& kladdenavn, const QString& serie) {
    const QString fil = FilIMappe(mappe, kStatusFil);
    AfvisLink(fil);
    NavnVaerdiListe liste;
    if (QFileInfo::exists(fil)) liste = NavnVaerdiListe::laes(fil);
    SaetKladdeserie(liste, kladdenavn, serie);
    liste.gem(fil);
}

void SaetKladdeserie(NavnVaerdiListe& status, const QString& kladdenavn, const QString& serie) {
    const QString noegle = kKladdeseriePraefiks + kladdenavn;
    QStringList& linjer = status.linjer();
    qsizetype plads = -1;
    for (qsizetype i = linjer.size() - 1; i >= 0; --i)
        if (erKladdeserieLinje(linjer[i], noegle)) {
            linjer.removeAt(i);
            plads = i;
        }
    if (!serie.isEmpty()) linjer.insert(plads < 0 ? linjer.size() : plads, noegle + u'=' + serie);
}

QStringList KladdenavneMedSerie(const QStringList& statuslinjer) {
    QStringList navne;
    for (const QString& linje : statuslinjer) {
        const qsizetype lig = linje.lastIndexOf(u'=');
        // The last "=" must lie beyond the prefix, so "BS_=4" names no journal and is skipped.
        // "BS_Kasse=4" has it at 8 and gives the five characters "Kasse".
        if (lig > kKladdeseriePraefiks.size() && linje.startsWith(kKladdeseriePraefiks, Qt::CaseInsensitive))
            navne << linje.mid(kKladdeseriePraefiks.size(), lig - kKladdeseriePraefiks.size());
    }
    return navne;
}

namespace {

QString vist(const QString& sti) {
    return QDir::toNativeSeparators(sti);
}

// A write-protected folder is named as such; otherwise the file itself is.
QString skrivebeskyttetBesked(const QString& mappe, const QString& fil) {
    if (::access(QFile::encodeName(mappe).constData(), W_OK) != 0)
        return txt::Udfyld(txt::MappenErSkrivebeskyttet(), {vist(mappe)});
    return txt::Udfyld(txt::FilenErSkrivebeskyttet(), {vist(fil)});
}

// Laast and Optaget give an empty text here because both callers deal with them first: Laast is
// success, and each caller has its own wording for Optaget. The error number counts only for Fejl.
QString filBesked(LaasUdfald u, const QString& mappe, const QString& fil, int fejlnr) {
    switch (u) {
    case LaasUdfald::Laast:
    case LaasUdfald::Optaget:
        break;
    case LaasUdfald::Skrivebeskyttet:
        return skrivebeskyttetBesked(mappe, fil);
    case LaasUdfald::Link:
        return txt::Udfyld(txt::FilenErEtLink(), {vist(fil)});
    case LaasUdfald::IkkeAlmindelig:
        return LaesFejl(fil, txt::AarsagIkkeAlmindeligFil()).message();
    case LaasUdfald::Mangler:
        return SkrivFejl(fil, txt::AarsagMappenFindesIkke()).message();
    case LaasUdfald::Fejl:
        return SkrivFejl(vist(fil), FilfejlAarsag(fejlnr)).message();
    }
    return {};
}

} // namespace

bool LaasRegnskab(const QString& mappe, const QString& navn, FilLaas& laas, QString& fejl) {
    const QString fil = AddBackslash(mappe) + kRegnskabsLaasfil;
    const LaasUdfald u = laas.laasOgOpret(fil);
    // On success fejl is left untouched, so the caller should go by the return value and not by
    // the text.
    if (u == LaasUdfald::Laast) return true;
    fejl = u == LaasUdfald::Optaget ? txt::Udfyld(txt::RegnskabetErAabentAndetSted(), {navn})
                                    : filBesked(u, AddBackslash(mappe), fil, laas.fejlnr());
    return false;
}

QString FilLaasBesked(const MappeLaasFejl& f, const QString& mappe) {
    if (f.udfald == LaasUdfald::Laast) return {};
    if (f.udfald == LaasUdfald::Optaget)
        return txt::Udfyld(txt::KanIkkeGemmeDataIMappen(), {vist(AddBackslash(mappe))});
    return filBesked(f.udfald, AddBackslash(mappe), f.fil, f.fejlnr);
}

int TekstTilHeltal(const QString& tekst, int standard) {
    // The bounds given to the parser are those of int, so the cast loses nothing.
    return static_cast<int>(TryParseInteger(tekst, INT_MIN, INT_MAX).value_or(standard));
}

} // namespace kvist
