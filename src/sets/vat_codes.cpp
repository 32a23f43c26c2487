/*
 * Reads, checks, edits and writes the VAT codes of a set, kept in moms.dat. Loading turns each
 * file line into an entry of linjer (one rate on one side, "S" or "K") and groups the entries by
 * name in koder; the name is the only tie between the two lists. An edit goes through
 * tilRedigering, tjekRedigering and gemRedigering in that order, and TjekAendretMomskoder has to
 * be asked before bekraeftet clears what it reads. Saving goes by linjer alone and also keeps, in
 * the status file, a list of the codes taken out of moms.dat.
 */
#include "sets/vat_codes.h"

#include "foundation/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_step.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kMomsFil = QStringLiteral("moms.dat");

// Both the start of the message and the mark by which indlaesFil recognises an error raised in
// indlaesLinjer, so that it can put the file's name in its place.
const QString kMomsBeskadiget = QStringLiteral("Momsopsætningen er beskadiget: ");

qint64 heleDage(double serial) {
    return qint64(std::floor(serial));
}

} // namespace

// Codes are the same whatever their case: "s25" and "S25" are one code.
bool SammeMomskode(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Rebuilds linjer and koder from the file's lines. kontoNavn may be empty; the account names are
// then not looked up. Throws FileError for a start date outside the range of days.
void Momskoder::indlaesLinjer(const QStringList& fillinjer, const std::function<QString(qint64)>& kontoNavn) {
    koder.clear();
    linjer.clear();
    int linjeNr = 0;
    for (const QString& fl : fillinjer) {
        // Counted before blank lines are skipped, so the number in the error message is the line's
        // place among the lines given.
        ++linjeNr;
        if (fl.trimmed().isEmpty()) continue;
        MomsLinje l;
        l.kode = HentFelt(fl, 0);
        l.sats = HentFelt(fl, 1);
        double start = 0;
        try {
            // A field that is no number only means that the rate has no start date. A number goes
            // on to the range test below, which is written as a negated "inside the range" because
            // every comparison with NaN is false.
            start = StrToFloatLenient(HentFelt(fl, 2));
            l.harStartdato = true;
        } catch (const ConversionError&) {
            l.harStartdato = false;
        }
        // A start date that is a number but no day (NaN, infinity, beyond year 9999) is damage: it
        // has no whole day to round to.
        if (l.harStartdato && !(start >= -693593 && start < 2958466))
            throw FileError(kMomsBeskadiget +
                            QStringLiteral("momskoden \"%1\" i linje %2 har en startdato, der "
                                           "ikke er en gyldig dag (læst: %3).")
                                .arg(l.kode.left(40))
                                .arg(linjeNr)
                                .arg(HentFelt(fl, 2).left(40)));
        l.startdato = l.harStartdato ? double(heleDage(start)) : 0;
        l.konto = HentFelt(fl, 3);
        // An account that is no integer keeps its text in konto and gets no name.
        if (const std::optional<qint64> nr = TryParseInteger(l.konto); nr && kontoNavn)
            l.kontonavn = kontoNavn(*nr);
        l.navn = HentFelt(fl, 4);
        l.side = HentFelt(fl, 5);
        l.type = HentFelt(fl, 6);
        if (l.type.isEmpty()) l.type = QStringLiteral("0");
        linjer.push_back(l);

        // The first line with a name makes its code, and later lines with that name, in any case,
        // join it. The first non-empty code on each side wins: with the lines S25/S, S25/S and
        // K25/K under one name, koder gets one entry with salgskode S25 and koebskode K25, while
        // linjer gets three.
        int k = findKode(l.navn);
        if (k < 0) {
            MomsKode ny;
            ny.navn = l.navn;
            koder.push_back(ny);
            k = int(koder.size()) - 1;
        }
        if (l.side == QLatin1String("S") && koder[k].salgskode.isEmpty()) koder[k].salgskode = l.kode;
        if (l.side == QLatin1String("K") && koder[k].koebskode.isEmpty()) koder[k].koebskode = l.kode;
    }
}

// The reverse of indlaesLinjer, with the fields in the same order. A rate without a start date
// gets an empty field rather than 0, so that it is read back as having none. The account name is
// not written, since loading looks it up.
QStringList Momskoder::filLinjer() const {
    QStringList ud;
    for (const MomsLinje& l : linjer) {
        const QString dato = l.harStartdato ? QString::number(heleDage(l.startdato)) : QString();
        ud.append(SkrivKommatekst({l.kode, l.sats, dato, l.konto, l.navn, l.side, l.type}));
    }
    return ud;
}

// Loads the codes of the folder mappe. A set without the file has no codes, which is no error.
void Momskoder::indlaesFil(const QString& mappe, const std::function<QString(qint64)>& kontoNavn) {
    const QString fil = FilIMappe(mappe, kMomsFil);
    if (!QFileInfo::exists(fil)) {
        koder.clear();
        linjer.clear();
        return;
    }
    try {
        indlaesLinjer(NavnVaerdiListe::laes(fil).linjer(), kontoNavn);
    } catch (const FileError& e) {
        // Name the file the lines came from.
        if (!e.message().startsWith(kMomsBeskadiget)) throw;
        throw FileError(QStringLiteral("Filen %1 er beskadiget: ").arg(QDir::toNativeSeparators(fil)) +
                        e.message().mid(kMomsBeskadiget.size()));
    }
}

QByteArray Momskoder::filBytes() const {
    return NavnVaerdiListe(filLinjer()).bytes();
}

// True when saving now would leave the same bytes in the file. A missing file, a link or one that
// cannot be read counts as different.
bool Momskoder::somFilen(const QString& mappe) const {
    const QString fil = FilIMappe(mappe, kMomsFil);
    try {
        return QFileInfo(fil).isFile() && !QFileInfo(fil).isSymLink() && LaesFilBytes(fil) == filBytes();
    } catch (const KvistError&) {
        return false;
    }
}

// Writes the codes to moms.dat in the folder mappe, or only notes its record when the bytes are
// already there.
void Momskoder::gemFil(const QString& mappe) const {
    const QString fil = FilIMappe(mappe, kMomsFil);
    const NavnVaerdiListe ny(filLinjer());
    // A file that already holds these bytes stays the file it is (and keeps its record).
    QByteArray gammel;
    bool laest = false;
    try {
        laest = QFileInfo(fil).isFile() && !QFileInfo(fil).isSymLink();
        if (laest) gammel = LaesFilBytes(fil);
    } catch (const KvistError&) {
        // The read itself may have failed after laest was set, so it is taken back; the file is
        // then written anew.
        laest = false;
    }
    // What was written is what the next opening compares the file with.
    if (laest && gammel == ny.bytes()) {
        NoterSkrevneFiler(mappe, {kMomsFil});
        return;
    }
    // The codes this write takes out of the file are the program's own change, never damage: noted
    // before the file goes without them, and a code the file holds again is taken off once it does.
    QStringList nye;
    for (const MomsLinje& l : linjer)
        nye << l.kode;
    QStringList fjernede;
    // An old file that was not read counts as empty, so no code is noted as removed. With M1 and
    // M2 in the old file and m1 in linjer, only M2 is noted, as case does not count.
    const NavnVaerdiListe foer = laest ? NavnVaerdiListe::fraBytes(gammel) : NavnVaerdiListe();
    for (const QString& linje : foer.linjer()) {
        const QString kode = HentFelt(linje, 0).trimmed();
        if (!kode.isEmpty() &&
            std::none_of(nye.cbegin(), nye.cend(), [&](const QString& k) { return SammeMomskode(k.trimmed(), kode); }))
            fjernede << kode;
    }
    NoterFjernedeMomskoder(mappe, fjernede);
    SkrivSaetfiler(mappe, {{kMomsFil, ny.bytes()}});
    NoterFjernedeMomskoder(mappe, {}, nye);
}

// The removed codes kept in the status lines, trimmed, in capitals and without duplicates.
// noterFjernede relies on this form to compare codes by plain equality.
QStringList FjernedeMomskoder(const QStringList& status) {
    QStringList ud;
    const QString vaerdi = NavnVaerdiListe(status).vaerdi(kFjernedeMomskoderNoegle);
    if (vaerdi.trimmed().isEmpty()) return ud;
    for (const QString& kode : LeesKommatekst(vaerdi))
        if (!kode.trimmed().isEmpty()) ud << kode.trimmed().toUpper();
    ud.removeDuplicates();
    return ud;
}

namespace {

// The status lines with the codes fjernede added to the key and those of iFilen taken off; false
// when the list stays as it was.
bool noterFjernede(NavnVaerdiListe& status, const QStringList& fjernede, const QStringList& iFilen) {
    const QStringList foer = FjernedeMomskoder(status.linjer());
    QStringList efter = foer;
    for (const QString& kode : fjernede)
        if (!kode.trimmed().isEmpty()) efter << kode.trimmed().toUpper();
    efter.removeDuplicates();
    // Taken off after the additions, so a code in both lists ends up off the key. With M1 noted,
    // M2 in fjernede and m1 in iFilen, the result is M2 alone.
    for (const QString& kode : iFilen)
        efter.removeAll(kode.trimmed().toUpper());
    // Both lists are in the same form, so a key that differs only in case or blanks is no change
    // and leaves the status as it stands.
    if (efter == foer) return false;
    // A sorted file (as the properties keep it) gets a new key at its sorted place.
    NavnVaerdiListe sorteret = status;
    sorteret.sorter();
    // Has to be found out before the key is set, since a new key may itself break the order.
    const bool varSorteret = sorteret.linjer() == status.linjer();
    status.saetVaerdi(kFjernedeMomskoderNoegle, efter.isEmpty() ? QString() : SkrivKommatekst(efter));
    if (varSorteret) status.sorter();
    return true;
}

} // namespace

// For a caller that holds the status list: changes it in memory only, and the caller saves it when
// the result is true.
bool NoterFjernedeMomskoder(NavnVaerdiListe& status, const QStringList& fjernede, const QStringList& iFilen) {
    return noterFjernede(status, fjernede, iFilen);
}

// Does the same directly in the status file, which is saved only when the list changed. A set
// without that file gets none made here.
void NoterFjernedeMomskoder(const QString& mappe, const QStringList& fjernede, const QStringList& iFilen) {
    if (fjernede.isEmpty() && iFilen.isEmpty()) return;
    const QString fil = FilIMappe(AddBackslash(mappe), kStatusFil);
    if (!QFileInfo(fil).isFile()) return;
    NavnVaerdiListe status = NavnVaerdiListe::laes(fil);
    if (noterFjernede(status, fjernede, iFilen)) status.gem(fil);
}

// The status bytes with the same codes noted as gemFil would note, for a caller that writes the
// status itself. The removed codes are found by comparing linjer with moms.dat on disk, so this
// must be called before the new moms.dat is in place. Returns status untouched when the list stays
// the same.
QByteArray Momskoder::MedFjernedeKoder(const QByteArray& status, const QString& mappe) const {
    QStringList nye;
    for (const MomsLinje& l : linjer)
        nye << l.kode;
    QStringList fjernede;
    const QString fil = FilIMappe(mappe, kMomsFil);
    QByteArray gammel;
    try {
        if (QFileInfo(fil).isFile() && !QFileInfo(fil).isSymLink()) gammel = LaesFilBytes(fil);
    } catch (const KvistError&) {
        gammel.clear();
    }
    const NavnVaerdiListe foer = NavnVaerdiListe::fraBytes(gammel);
    for (const QString& linje : foer.linjer()) {
        const QString kode = HentFelt(linje, 0).trimmed();
        if (!kode.isEmpty() &&
            std::none_of(nye.cbegin(), nye.cend(), [&](const QString& k) { return SammeMomskode(k.trimmed(), kode); }))
            fjernede << kode;
    }
    NavnVaerdiListe liste = NavnVaerdiListe::fraBytes(status);
    return noterFjernede(liste, fjernede, nye) ? liste.bytes() : status;
}

// Index in koder of the name, ignoring case, or -1. The index holds only until fjern or a new load
// changes the list.
int Momskoder::findKode(const QString& navn) const {
    for (int i = 0; i < int(koder.size()); ++i)
        if (koder[i].navn.compare(navn, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Removes a code with all its lines and remembers both its codes in slettede until bekraeftet. The
// codes after it move down one index. An index out of range does nothing.
void Momskoder::fjern(int indeks) {
    if (indeks < 0 || indeks >= int(koder.size())) return;
    const MomsKode k = koder[indeks];
    std::erase_if(linjer, [&](const MomsLinje& l) { return l.navn == k.navn; });
    slettede.append(k.salgskode);
    slettede.append(k.koebskode);
    koder.erase(koder.begin() + indeks);
}

// The codes to choose from, beginning with an empty choice, which is the only one with ingenMoms.
// A code has a line for each of its rates but is listed once. Those starting with "*" are left
// out: tjekRedigering makes them from the sales code, and they are not chosen by hand.
QStringList Momskoder::UdfyldMomskoder(bool ingenMoms) const {
    QStringList valg{QString()};
    if (ingenMoms) return valg;
    for (const MomsLinje& l : linjer) {
        if (l.kode.startsWith(QLatin1Char('*')) || l.kode.isEmpty()) continue;
        if (!valg.contains(l.kode, Qt::CaseInsensitive)) valg.append(l.kode);
    }
    return valg;
}

// A copy of the code for editing; an index out of range gives a blank one.
MomsKodeRedigering Momskoder::tilRedigering(int indeks) const {
    MomsKodeRedigering r;
    if (indeks < 0 || indeks >= int(koder.size())) return r;
    const MomsKode& k = koder[indeks];
    r.navn = k.navn;
    r.salgskode = k.salgskode;
    r.koebskode = k.koebskode;
    for (const MomsLinje& l : linjer) {
        if (l.navn != k.navn) continue;
        bool ok = false;
        const int t = l.type.toInt(&ok);
        r.type = (ok && t == 1) ? 1 : 0;
        if (l.side == QLatin1String("S")) {
            // Rates are taken from the sales lines alone, because gemRedigering writes the same
            // rates to both sides; taking the purchase lines too would double them.
            r.satser.push_back(MomsSats{l.sats, l.startdato, l.harStartdato});
            if (r.salgskonto.isEmpty()) {
                r.salgskonto = l.konto;
                r.salgskontonavn = l.kontonavn;
            }
        } else if (r.koebskonto.isEmpty()) {
            r.koebskonto = l.konto;
            r.koebskontonavn = l.kontonavn;
        }
    }
    return r;
}

// Whether another code already uses kode, on either side. Lines under the name of the code being
// edited do not count, so it can keep its own codes; with a negative redigeret every match counts.
bool Momskoder::KodeIBrug(const QString& kode, int redigeret) const {
    const QString redigeretNavn =
        redigeret >= 0 && redigeret < int(koder.size()) ? koder[redigeret].navn : QString();
    for (const MomsLinje& l : linjer) {
        if (!SammeMomskode(l.kode, kode)) continue;
        if (redigeret < 0 || l.navn != redigeretNavn) return true;
    }
    return false;
}

namespace {

// What keeps a code typed in the dialog from being stored as it stands in "moms.dat" and found
// again (empty when nothing does): a code of blanks only reads as no code, a comma or a quote
// would be taken for the file's separator or quoting where the code is typed in the journal and
// kept on accounts, and a character outside the files' code page is written as "?". side names
// the code ("salgsmoms", "købsmoms").
QString momskodensTegnFejl(const QString& kode, const QString& side) {
    if (kode.trimmed().isEmpty())
        return QStringLiteral("Koden for %1 består kun af mellemrum. Angiv en kode med bogstaver eller tal.").arg(side);
    // Stops at the first character that cannot be kept. The code page is tested by a round trip: a
    // character that toAnsi and fromAnsi do not give back unchanged has no place in the file.
    for (const QChar c : kode) {
        QString tegn;
        if (c == u',')
            tegn = QStringLiteral("tegnet \",\" (komma), der adskiller felterne i filen moms.dat,");
        else if (c == u'"')
            tegn = QStringLiteral("tegnet '\"' (anførselstegn), der omgiver felterne i filen moms.dat,");
        else if (ErStyretegn(c.unicode()))
            tegn = QStringLiteral("et styretegn, der ikke kan stå i filen moms.dat,");
        else if (fromAnsi(toAnsi(QString(c))) != QString(c))
            tegn = QStringLiteral("tegnet \"%1\", som filen moms.dat ikke kan rumme,").arg(c);
        if (!tegn.isEmpty())
            return QStringLiteral("Koden for %1 indeholder %2 og kan ikke gemmes. Angiv koden uden dette tegn.")
                .arg(side, tegn);
    }
    return {};
}

} // namespace

// Returns the message for the first fault found, or an empty string. It may also change r, so
// gemRedigering must be given the same r afterwards. A negative redigeret means a new code.
QString Momskoder::tjekRedigering(MomsKodeRedigering& r, int redigeret) const {
    if (r.navn.trimmed().isEmpty()) return QStringLiteral("Du skal angive et navn.");
    const int fundet = findKode(r.navn);
    if (fundet >= 0 && (redigeret < 0 || fundet != redigeret))
        return txt::DetAngivneErIBrug().arg(QStringLiteral("Navn").toLower());
    if (r.satser.empty()) return QStringLiteral("Der skal angives mindst een momssats.");
    if (r.salgskode.isEmpty() || r.koebskode.isEmpty())
        return QStringLiteral("Der skal angives en kode for både salgsmoms og købsmoms.");
    if (const QString fejl = momskodensTegnFejl(r.salgskode, QStringLiteral("salgsmoms")); !fejl.isEmpty()) return fejl;
    if (const QString fejl = momskodensTegnFejl(r.koebskode, QStringLiteral("købsmoms")); !fejl.isEmpty()) return fejl;
    // For type 1 the purchase code is derived, replacing what was typed: sales code S25 gives
    // *S25. It is set from the sales code each time, so checking again adds no second star, and it
    // is done before KodeIBrug so that the derived code is the one tested.
    if (r.type == 1)
        r.koebskode = QLatin1Char('*') + r.salgskode;
    else if (SammeMomskode(r.salgskode, r.koebskode))
        return QStringLiteral("Salgs- og købskoden må ikke være den samme.");
    if (KodeIBrug(r.salgskode, redigeret))
        return txt::Udfyld(txt::DenAngivneErIBrug(), {QStringLiteral("Salgsmoms").toLower()});
    if (KodeIBrug(r.koebskode, redigeret))
        return txt::Udfyld(txt::DenAngivneErIBrug(), {QStringLiteral("Købsmoms").toLower()});
    if (r.salgskonto.isEmpty() || r.koebskonto.isEmpty())
        return QStringLiteral("Der skal angives en konto for både salgsmoms og købsmoms.");
    return {};
}

// Stores an edit that tjekRedigering has passed and returns its index in koder. An index outside
// the list adds a new code at the end.
int Momskoder::gemRedigering(const MomsKodeRedigering& r, int redigeret) {
    int indeks = redigeret;
    if (redigeret >= 0 && redigeret < int(koder.size())) {
        MomsKode& k = koder[redigeret];
        // The lines are found by name, so the old name has to be kept and its lines removed before
        // k.navn is changed.
        const QString gammeltNavn = k.navn;
        std::erase_if(linjer, [&](const MomsLinje& l) { return l.navn == gammeltNavn; });
        // Keep the codes as they were loaded: after two edits the chart and the journal still
        // carry the first code, so that is the one to replace when the properties are confirmed.
        if (!k.harGamleKoder) {
            k.harGamleKoder = true;
            k.gammelSalgskode = k.salgskode;
            k.gammelKoebskode = k.koebskode;
        }
        k.navn = r.navn;
        k.salgskode = r.salgskode;
        k.koebskode = r.koebskode;
    } else {
        MomsKode ny;
        ny.navn = r.navn;
        ny.salgskode = r.salgskode;
        ny.koebskode = r.koebskode;
        koder.push_back(ny);
        indeks = int(koder.size()) - 1;
    }
    const QString type = QString::number(r.type);
    // Each rate becomes one line on each side, differing in code and account: two rates give two
    // "S" lines followed by two "K" lines.
    for (const MomsSats& s : r.satser)
        linjer.push_back(MomsLinje{r.salgskode, s.sats, s.startdato, s.harStartdato, r.salgskonto,
                                   r.salgskontonavn, r.navn, QStringLiteral("S"), type});
    for (const MomsSats& s : r.satser)
        linjer.push_back(MomsLinje{r.koebskode, s.sats, s.startdato, s.harStartdato, r.koebskonto,
                                   r.koebskontonavn, r.navn, QStringLiteral("K"), type});
    return indeks;
}

// The codes to replace elsewhere, from the one first loaded to the one now held: S25 edited to S20
// and then to S15 gives one change, S25 to S15. An edit back to the first code gives none, but a
// change of case alone counts.
std::vector<AendretMomskode> Momskoder::TjekAendretMomskoder() const {
    std::vector<AendretMomskode> ud;
    for (const MomsKode& k : koder) {
        if (!k.harGamleKoder) continue;
        if (!k.gammelSalgskode.isEmpty() && k.gammelSalgskode != k.salgskode)
            ud.push_back({QStringLiteral("salgsafgiften"), k.navn, k.gammelSalgskode, k.salgskode});
        if (!k.gammelKoebskode.isEmpty() && k.gammelKoebskode != k.koebskode)
            ud.push_back({QStringLiteral("købsafgiften"), k.navn, k.gammelKoebskode, k.koebskode});
    }
    return ud;
}

// Makes the present codes the starting point for later edits, forgetting the deleted and former
// ones.
void Momskoder::bekraeftet() {
    slettede.clear();
    for (MomsKode& k : koder) {
        k.harGamleKoder = false;
        k.gammelSalgskode.clear();
        k.gammelKoebskode.clear();
    }
}

bool Momskoder::erMomskonto(qint64 konto) const {
    for (const MomsLinje& l : linjer) {
        // An account text that is no integer gives an empty optional, which equals no number.
        if (TryParseInteger(l.konto) == konto) return true;
    }
    return false;
}

// The rate in units, kept from the last call. The text it was computed from is kept beside it, so
// a changed sats is computed again.
qint64 MomsLinje::satsEnheder() const {
    if (!m_harEnheder || m_satsLaest != sats) {
        m_enheder = MomssatsEnheder(sats);
        m_satsLaest = sats;
        m_harEnheder = true;
    }
    return m_enheder;
}

// The rate times 10000 as a whole number, halves rounded away from zero: "25" gives 250000. Throws
// ConversionError when the text is no number.
qint64 MomssatsEnheder(const QString& sats) {
    return RoundHalfAway(static_cast<long double>(StrToFloatLenient(sats)) * 10000.0L);
}

// Checks one rate of a code: besked holds an error, spoergsmaal a question to put to the user, and
// both stay empty when there is nothing to say. forrigeDato is null for the first rate.
SatsTjek TjekSats(const QString& sats, double startdato, const double* forrigeDato, double regnskabStart) {
    SatsTjek t;
    try {
        StrToFloatLenient(sats);
    } catch (const ConversionError&) {
        t.besked = QStringLiteral("Momssats skal angives som et (komma-)tal.");
        t.titel = txt::Fejl();
        return t;
    }
    if (forrigeDato) {
        // Whole days are compared, so 100.2 followed by 100.9 is the same day and is refused.
        if (heleDage(startdato) <= heleDage(*forrigeDato)) {
            t.besked = QStringLiteral(
                           "Startdatoen på denne momssats, skal ligge efter d. %1, som er startdatoen på den "
                           "forrige momssats.")
                           .arg(DateToStr(*forrigeDato));
            t.titel = QStringLiteral("Ugyldig startdato");
        }
        return t;
    }
    // Only the first rate gets here. If the set starts on day 45000 and the rate on 45010, ten
    // days would have no rate, so the user is asked; the date itself is not changed here.
    if (heleDage(regnskabStart) < heleDage(startdato))
        t.spoergsmaal =
            QStringLiteral("Regnskabet starter d. %1, mens momssatsen først er sat til at træde i kraft d. "
                           "%2. Skal %3 rette startdatoen, så der beregnes moms fra regnskabsperiodens "
                           "start?")
                .arg(DateToStr(regnskabStart), DateToStr(startdato), txt::Produktnavn());
    return t;
}

} // namespace kvist
