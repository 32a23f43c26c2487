/*
 * Finds the folders of the years linked to a set by matching creation stamps against the sets in
 * the data folder. IndlaesAarstilstand fills the state from this, using RegnskabsaarMapper for the
 * whole list of years. Following years are looked up by stamp each time, while earlier years are
 * first tried under the folder name noted in status.dat. HentGlRegnskabsmappe updates that note,
 * so RegnskabsaarMapper and IndlaesAarstilstand can write to the set's status.dat too; only
 * FindGlRegnskabsmappe looks up an earlier year without writing.
 */
#include "sets/linked_years.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "sets/data_folder.h"
#include "sets/set_files.h"
#include "sets/set_state.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kNytAarMangler = QStringLiteral(
    "Dette regnskab er knyttet sammen med et nyt regnskabsår, men det lykkedes ikke Kvistborg at lokalisere "
    "det nye regnskabsår. Det kan skyldes at det nye regnskab ikke er indlæst eller ikke er tilgængeligt."
    "\r\n\r\n"
    "Du kan arbejde videre uden også at have indlæst det nye regnskabsår, men du bør KUN arbejde med "
    "kassekladden. Du risikerer at der opstår problemer med sammenhængen mellem regnskaberne, og derfor kan "
    "du ikke oprette/ændre fakturaer, kartotekskort og konti mv. Har du behov for dette, skal du også sørge "
    "for at indlæse det nye regnskabsår.");

bool findes(const QString& mappe) {
    return !mappe.isEmpty() && QFileInfo(mappe).isDir();
}

// Empty text must give a list of no entries, because callers count years by its size.
QStringList kommaliste(const QString& tekst) {
    return tekst.isEmpty() ? QStringList() : LeesKommatekst(tekst);
}

} // namespace

QString FindRegnskabsmappe(const QString& dataMappe, const QString& stempel, const QString& undtagen) {
    if (stempel.isEmpty()) return {};
    QStringList liste;
    HentRegnskabsliste(dataMappe, QStringLiteral("Oprettet"), liste, false);
    // Canonical paths make two spellings of one folder compare equal. The result is empty for a
    // folder that doesn't exist, and then nothing is passed over.
    const QString ikke = undtagen.isEmpty() ? QString() : QFileInfo(undtagen).canonicalFilePath();
    for (const QString& linje : liste) {
        // Lines read stamp=folder and are split at the last sign, so "a=b=Firma" gives the stamp
        // "a=b" and the folder "Firma". A line without a sign, or with nothing before it, is
        // skipped. The first match wins.
        const qsizetype lig = linje.lastIndexOf(QLatin1Char('='));
        if (lig <= 0 || linje.left(lig) != stempel) continue;
        const QString mappe = AddBackslash(AddBackslash(dataMappe) + linje.mid(lig + 1));
        if (!ikke.isEmpty() && QFileInfo(mappe).canonicalFilePath() == ikke) continue;
        return mappe;
    }
    return {};
}

namespace {

// The n-th earlier year's folder as HentGlRegnskabsmappe finds it; noteres tells whether the name
// kept in status.dat must be written back.
QString glRegnskabsmappe(const QString& m, const QString& dataMappe, int n, bool& noteres) {
    noteres = false;
    const QStringList stempler = kommaliste(LaesStatusVaerdiIMappe(m, QStringLiteral("GlRegnskaber")));
    // A year outside the list returns with noteres still false, so asking for one never changes
    // status.dat.
    if (n < 1 || n > stempler.size()) return {};
    // The oldest year stands first, so n counts from the end: with three stamps, n = 1 reads index
    // 2 and n = 3 reads index 0.
    const QString stempel = stempler.at(stempler.size() - n);
    if (stempel.isEmpty()) return {};
    const QStringList mapper = kommaliste(LaesStatusVaerdiIMappe(m, QStringLiteral("GlRegnskabsMapper")));
    QString kandidat;
    if (mapper.size() >= n && !mapper.at(mapper.size() - n).isEmpty())
        kandidat = AddBackslash(AddBackslash(dataMappe) + mapper.at(mapper.size() - n));
    // The noted name is only a hint. It counts only if the folder still holds a set with the right
    // stamp, as another set may have taken over the name.
    if (!kandidat.isEmpty() && QFileInfo::exists(FilIMappe(kandidat, kRegnskabFil)) &&
        LaesRegnskabVaerdiIMappe(kandidat, QStringLiteral("Oprettet")) == stempel)
        return kandidat;
    // The folder was moved or never noted: found by the stamp.
    noteres = true;
    return FindRegnskabsmappe(dataMappe, stempel, m);
}

} // namespace

QString FindGlRegnskabsmappe(const QString& mappe, const QString& dataMappe, int n) {
    bool noteres = false;
    return glRegnskabsmappe(AddBackslash(mappe), dataMappe, n, noteres);
}

QString HentGlRegnskabsmappe(const QString& mappe, const QString& dataMappe, int n) {
    const QString m = AddBackslash(mappe);
    bool noteres = false;
    const QString svar = glRegnskabsmappe(m, dataMappe, n, noteres);
    if (!noteres) return svar;
    // Noted for next time.
    QStringList mapper = kommaliste(LaesStatusVaerdiIMappe(m, QStringLiteral("GlRegnskabsMapper")));
    // Entries count from the end, so a short list grows at its front: the nearer years keep theirs.
    while (mapper.size() < n)
        mapper.prepend(QString());
    // The loop above guarantees at least n entries. With only "B" noted and n = 3, the list
    // becomes two empty entries and "B", and index 0 is set. A year that wasn't found gets an
    // empty entry, so the next call goes directly to the stamp search.
    mapper[mapper.size() - n] = svar.isEmpty() ? QString() : LastFolderName(svar);
    SkrivStatusVaerdiIMappe(m, QStringLiteral("GlRegnskabsMapper"), SkrivKommatekst(mapper));
    return svar;
}

QStringList RegnskabsaarMapper(const QString& mappe, const QString& dataMappe) {
    const QString m = AddBackslash(mappe);
    QStringList liste{m};
    QString naeste = LaesStatusVaerdiIMappe(m, txt::NyOpretDato());
    while (!naeste.isEmpty()) {
        // Only the last folder is excluded from the search; longer circles, such as A to B and
        // back to A, are ended by the contains test below.
        const QString ny = FindRegnskabsmappe(dataMappe, naeste, liste.constLast());
        if (!findes(ny) || liste.contains(ny)) break;
        liste.append(ny);
        naeste = LaesStatusVaerdiIMappe(ny, txt::NyOpretDato());
    }
    // Each step asks the set itself, whose own list covers its earlier years. The loop ends
    // because n finally passes that list and gives an empty folder. It also ends at the first gap:
    // if year 2 is missing, year 3 isn't listed.
    for (int n = 1;; ++n) {
        const QString gl = HentGlRegnskabsmappe(m, dataMappe, n);
        if (!findes(gl)) break;
        liste.append(gl);
    }
    return liste;
}

void IndlaesAarstilstand(const QString& mappe, const QString& dataMappe, RegnskabsTilstand& t,
                         BeskedSvarer& svarer) {
    const QString m = AddBackslash(mappe);
    t.RegnskabsaarMappeListe = RegnskabsaarMapper(m, dataMappe);

    t.NytAarOpretDato = LaesStatusVaerdiIMappe(m, txt::NyOpretDato());
    // Linked means that a stamp is noted, whether or not the folder can be found. Without a stamp
    // the search below returns empty and no warning is shown.
    t.NytAarTilknyttet = !t.NytAarOpretDato.isEmpty();
    t.NytAarMappe = FindRegnskabsmappe(dataMappe, t.NytAarOpretDato, m);
    // Reset first, since t may carry the state of a set opened before.
    t.NytAarMangler = false;
    if (t.NytAarTilknyttet && !findes(t.NytAarMappe)) {
        svarer.Besked(kNytAarMangler, txt::Advarsel(), MB_OK | MB_ICONWARNING);
        t.NytAarMangler = true;
    }

    t.ForrigeAarIkkeAfsluttet = false;
    const QString forrige = HentGlRegnskabsmappe(m, dataMappe, 1);
    // Any value other than "1" counts as still open. An earlier year that can't be found leaves
    // the flag false.
    if (findes(forrige) && LaesStatusVaerdiIMappe(forrige, txt::Afsluttet()) != QLatin1String("1"))
        t.ForrigeAarIkkeAfsluttet = true;
}

} // namespace kvist
