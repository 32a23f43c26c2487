/*
 * Moves everything posted on one debtor or creditor number to another and merges the two card
 * lines. FlytIRegnskaber starts with the open set and then goes through the earlier years, where
 * names, password and locks are settled before FlytIMappe touches that year's files. FlytIMappe
 * hands the posting file and the document file to two functions that patch account numbers in a
 * buffer and write the file back once. One FlytOptaelling collects the counts from all folders,
 * and FlytResultatTekst turns it into the closing message. The card merge, FletKort, works on a
 * list in memory and is independent of the file moves.
 */
#include "ledger/move_postings.h"

#include "sets/linked_years.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/file_lock.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"
#include "ledger/integrity.h"
#include "ledger/page_info_line.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// Card lines are read by fixed field number, up to 28 here, so every line is padded to this width
// before it is indexed.
constexpr int KortFelter = 33;

// The file's bytes, refused when they are not a whole number of records.
QByteArray laesHelePoster(const QString& fil, int stoerrelse) {
    // The check comes before a record is looked at: 200 bytes with records of 96 leave 8 over and
    // are refused, while an empty file passes and gives no records.
    QByteArray bytes = LaesFilBytes(fil);
    if (bytes.size() % stoerrelse != 0)
        throw FileError(txt::Udfyld(
            txt::FilenKanIkkeLaesesFordi(),
            {QDir::toNativeSeparators(fil),
             QStringLiteral("den er ikke et helt antal poster på %1 byte").arg(stoerrelse)}));
    return bytes;
}

// Short lines get empty fields at the end; a line with more than 33 fields keeps them all.
QStringList felter(const QString& linje) {
    QStringList f = LeesKommatekst(linje);
    while (f.size() < KortFelter)
        f << QString();
    return f;
}

// A field that does not read as an amount counts as 0, so an empty balance on one card leaves the
// other card's balance as it was.
QString sum(const QString& a, const QString& b) {
    return FormatAmount(TryParseAmount(a).value_or(0) + TryParseAmount(b).value_or(0));
}

// Ja is the default where it leaves the year's records as they are (skips it), Nej where Ja goes
// on to move postings in it.
bool sporg(BeskedSvarer& svarer, const QString& tekst, unsigned standardknap) {
    return svarer.Besked(tekst, txt::Bekraeft(), MB_YESNO | MB_ICONQUESTION | standardknap) == IDYES;
}

// Holds the locks of an earlier year's files while they are rewritten.
struct Laase {
    // The locks are moved in here so that they last as long as this object and not just as long as
    // the call that took them.
    std::vector<FilLaas> laase;
    // A file that does not exist counts as taken, because FlytIMappe passes over it as well. False
    // means that the lock was refused.
    bool tag(const QString& fil) {
        if (!QFileInfo::exists(fil)) return true;
        FilLaas l;
        if (!l.laas(fil)) return false;
        laase.push_back(std::move(l));
        return true;
    }
};

} // namespace

int MovePostingsInFile(const QString& fil, qint64 fra, qint64 til) {
    QByteArray bytes = laesHelePoster(fil, TPostering::Stoerrelse);
    int antal = 0;
    for (qsizetype p = 0; p < bytes.size(); p += TPostering::Stoerrelse) {
        char* data = bytes.data() + p;
        TPostering r = TPostering::laes(data);
        if (r.Konto != fra) continue;
        r.Konto = static_cast<qint32>(til);
        // The record goes back to the place it was read from, so the length of the file and the
        // order of its records cannot change.
        r.skriv(data);
        ++antal;
    }
    if (antal > 0) writeFileAtomic(fil, bytes);
    return antal;
}

int MoveVouchersInFile(const QString& fil, qint64 fra, qint64 til) {
    QByteArray bytes = laesHelePoster(fil, TFakturaRec::Stoerrelse);
    int antal = 0;
    for (qsizetype p = 0; p < bytes.size(); p += TFakturaRec::Stoerrelse) {
        char* data = bytes.data() + p;
        TFakturaRec r = TFakturaRec::laes(QByteArrayView(data, TFakturaRec::Stoerrelse));
        // The document's account is unsigned 32 bits; widening it to 64 bits lets it be compared
        // with fra without a sign mix-up.
        if (static_cast<qint64>(r.Konto) != fra) continue;
        r.Konto = static_cast<quint32>(til);
        r.skriv(data);
        ++antal;
    }
    if (antal > 0) writeFileAtomic(fil, bytes);
    return antal;
}

// The counts are added to what antal already holds, so the same object can be passed for one
// folder after another.
void FlytIMappe(const QString& mappe, const FlytArt& art, FlytOptaelling& antal) {
    const QString poster = FilIMappe(mappe, kDebKredPosteringer);
    const QString bilag = FilIMappe(mappe, art.dokumentfil);
    if (QFileInfo::exists(poster)) antal.poster += MovePostingsInFile(poster, art.fra, art.til);
    if (QFileInfo::exists(bilag)) antal.bilag += MoveVouchersInFile(bilag, art.fra, art.til);
}

QStringList TidligereRegnskabsmapper(const QString& mappe, const QString& dataMappe) {
    QStringList mapper;
    // A list of stamps that names a year twice still ends: no set has more earlier years than stamps.
    for (int n = 1;; ++n) {
        // n counts backwards from the open set, 1 being the nearest earlier year. The first year
        // not found ends the list, even if an older one exists.
        const QString gl = HentGlRegnskabsmappe(mappe, dataMappe, n);
        if (gl.isEmpty()) break;
        mapper.append(gl);
    }
    return mapper;
}

void FlytIRegnskaber(const QString& aabenMappe, const QStringList& tidligereMapper, const FlytArt& art,
                     BeskedSvarer& svarer, FlytOptaelling& antal) {
    if (art.fra == art.til) return;
    // No try block here: a FileError from the open set leaves the function before an earlier year
    // has been touched.
    FlytIMappe(aabenMappe, art, antal);
    for (const QString& mappe : tidligereMapper) {
        const QString kartotek = FilIMappe(mappe, QStringLiteral("kartotek.dat"));
        const QStringList kort =
            QFileInfo::exists(kartotek) ? NavnVaerdiListe::laes(kartotek).linjer() : QStringList();
        const QString fraNavn = KortnavnForDebKredNr(kort, art.fra);
        const QString tilNavn = KortnavnForDebKredNr(kort, art.til);
        const QString saet = LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn"));
        // True means that the user chose Ja, that is, to leave this year alone. The flag 0u keeps
        // the first button, Ja, as the default.
        const auto andetNavn = [&](qint64 nr, const QString& der, const QString& her) {
            return sporg(svarer, QStringLiteral("I regnskabet %1 er navnet på den %2, som har konto %3\r%4\rmens "
                                                "det i det aktuelle regnskab er\r%5\rSkal Kvistborg undlade at "
                                                "flytte poster og bilag i dette regnskab?")
                                     .arg(saet, art.ord, QString::number(nr), der, her),
                         0u);
        };
        if (fraNavn.isEmpty() || tilNavn.isEmpty()) {
            // Nej ends the whole run, older years included; Ja only passes over this year. When
            // both cards are missing, the text names the sender's side ("fra").
            if (!sporg(svarer, QStringLiteral("Kvistborg fandt ikke den %1, poster skulle flyttes %2 i regnskabet %3, "
                                              "hvorfor der ikke bliver flyttet noget i det regnskab.\rSkal Kvistborg "
                                              "fortsætte med at lede efter poster og bilag til flytning i de "
                                              "regnskaber, der ligger før regnskabet %3?")
                                   .arg(art.ord, fraNavn.isEmpty() ? QStringLiteral("fra") : QStringLiteral("til"),
                                        saet),
                       MB_DEFBUTTON2))
                return;
            continue;
        }
        // The question is put only when the names differ. Both names can be asked about, and one
        // Ja is enough to skip the year.
        if (fraNavn != art.afsenderNavn && andetNavn(art.fra, fraNavn, art.afsenderNavn)) continue;
        if (tilNavn != art.modtagerNavn && andetNavn(art.til, tilNavn, art.modtagerNavn)) continue;
        // A set that is not open: its password first, then its files held while they change.
        try {
            if (TjekRegnskabsfiler(mappe, &svarer).kode == rfForkertAdgangskode) {
                svarer.Besked(QStringLiteral("Adgangskoden til regnskabet %1 er forkert. Der er ikke flyttet noget "
                                             "i det regnskab.")
                                  .arg(saet),
                              txt::Fejl(), MB_OK | MB_ICONWARNING);
                continue;
            }
        } catch (const FileError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            continue;
        }
        // A year open in another program is left alone: the set's own lock, then its files.
        FilLaas saetLaas;
        QString laasFejl;
        // Declared inside the loop, so a year's locks are held through FlytIMappe and given up
        // before the next year is handled.
        Laase laase;
        // The set's own lock is tried first, and the first refusal stops the rest from being
        // tried. Nothing has been written at this point, so the year can be skipped whole.
        if (!LaasRegnskab(mappe, saet, saetLaas, laasFejl) ||
            !laase.tag(FilIMappe(mappe, QStringLiteral("konti.dat"))) ||
            !laase.tag(FilIMappe(mappe, kDebKredPosteringer)) ||
            !laase.tag(FilIMappe(mappe, art.dokumentfil))) {
            svarer.Besked(QStringLiteral("Regnskabet %1 er i brug. Der er ikke flyttet noget i det regnskab.").arg(saet),
                          txt::Fejl(), MB_OK | MB_ICONWARNING);
            continue;
        }
        // Unlike in the open set, a file error here is shown and the loop goes on with the next
        // year.
        try {
            FlytIMappe(mappe, art, antal);
        } catch (const FileError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
}

bool ModtagerErAfsender(const QString& afsenderNr, const QString& afsenderDeb, const QString& afsenderKred,
                        const QString& modtagerNr, const QString& modtagerDeb, const QString& modtagerKred) {
    // Two empty numbers are not a match: two cards that are debtors only both lack a creditor
    // number and are still different cards. Spaces around a number are ignored.
    const auto samme = [](const QString& a, const QString& b) {
        return !a.trimmed().isEmpty() && a.trimmed() == b.trimmed();
    };
    return samme(afsenderNr, modtagerNr) || samme(afsenderDeb, modtagerDeb) || samme(afsenderKred, modtagerKred);
}

// Starts from a copy of the sender's fields, so any field not set below comes from the sender,
// also where the receiver had a value.
QString FletKortlinjer(const QString& afsender, const QString& modtager) {
    const QStringList s = felter(afsender);
    const QStringList r = felter(modtager);
    QStringList n = s;
    n[0] = r[0];
    // Balances and turnovers are added: 100 on the receiver and -40 on the sender give 60.
    for (int i : {23, 24, 25, 26})
        n[i] = sum(r[i], s[i]);
    // The notes field is itself a comma text inside the card line. Both are unpacked and joined
    // with the receiver's notes first, then packed again as one field; joining the raw texts could
    // break the quoting.
    QStringList noter = LeesKommatekst(r[16]);
    noter += LeesKommatekst(s[16]);
    n[16] = SkrivKommatekst(noter);
    n[19] = r[19];
    n[20] = r[20];
    // A "1" on either card survives: the receiver's is kept, otherwise the sender's value is
    // taken.
    for (int i : {21, 22, 28})
        n[i] = r[i] == QLatin1String("1") ? r[i] : s[i];
    return SkrivKommatekst(n);
}

bool FletKort(QStringList& kortListe, const QString& afsenderNr, const QString& modtagerNr) {
    // Compares the number text exactly and stops at the first match, so a later line with the same
    // number is not reached.
    const auto find = [&](const QString& nr) -> qsizetype {
        for (qsizetype i = 0; i < kortListe.size(); ++i)
            if (HentFoersteFelt(kortListe[i]) == nr) return i;
        return -1;
    };
    const qsizetype s = find(afsenderNr);
    const qsizetype r = find(modtagerNr);
    // Checked before the list is changed, so a false result leaves it untouched.
    if (s < 0 || r < 0 || s == r) return false;
    kortListe[r] = FletKortlinjer(kortListe[s], kortListe[r]);
    return true;
}

QString FlytResultatTekst(const FlytOptaelling& antal, bool tidligereAar) {
    QString t = QStringLiteral("Der blev flyttet %1 poster og %2 bilag.").arg(antal.poster).arg(antal.bilag) +
                QStringLiteral("\r\r");
    if (tidligereAar)
        t += QStringLiteral("VIGTIG! Husk at lave nye sikkerhedskopier af dine gamle regnskaber, da der også kan "
                            "være foretaget ændringer i disse.");
    return t;
}

} // namespace kvist
