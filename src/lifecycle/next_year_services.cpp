/*
 * Reads and writes the files of a linked following year on behalf of the year that is open:
 * invoice balances, number counters, item fields and stock regulations. The open year's state
 * gives the folder, which is looked up again at each call; counters, items and regulations are
 * then written under the linked year's set lock. Stock regulations take the longest path: a note
 * file in the old year holds blocks, each block is applied to the linked year's items and logs,
 * and its moment is stored there so that a later run can skip it. Outcomes come back as return
 * values, and failures are also told through svarer.
 */
#include "lifecycle/next_year_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "cards_items/cards_texts.h"
#include "cards_items/item_file.h"
#include "cards_items/stock_adjustment.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/document_lists.h"
#include "foundation/errors.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/next_year_files.h"
#include "lifecycle/next_year_texts.h"
#include "sets/set_files.h"
#include "sets/linked_years.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

// The linked year's folder when it is there; empty otherwise.
// The linked year's status key naming the last stock regulation it took in (its moment).
const QString kLagerregModtaget = QStringLiteral("LagerregModtaget");

// The year must be marked as linked, its folder known and the folder on disk at this moment, since
// it can disappear while the set is open. An empty result is what callers test for before they
// build a path. The separator is added here so they can join file names directly.
QString nytAar(const RegnskabsTilstand& t) {
    if (!t.NytAarTilknyttet || t.NytAarMappe.isEmpty() || !QDir(t.NytAarMappe).exists()) return {};
    return AddBackslash(t.NytAarMappe);
}

// The result points into liste, so it holds only while that list lives unchanged. With duplicates
// the first header wins. Unposted documents have number 0, so searching for 0 finds the first of
// those.
const TFakturaRec* medFakturanr(const TFakturaListe& liste, qint64 fakturanr) {
    for (const TFakturaRec& h : liste)
        if (h.Fakturanr == fakturanr) return &h;
    return nullptr;
}

} // namespace

// Compares the balance the linked year holds for the invoice with beloeb. With beloeb 1000, a
// balance of 400 there gives true, while 1000 gives false. False also covers no linked year, an
// invoice not found there, and a file that could not be read; only the last of these warns the
// user.
bool ErBilagUdlignetINytAar(const RegnskabsTilstand& tilstand, qint64 fakturanr, bool salg, qint64 beloeb,
                            BeskedSvarer& svarer) {
    if (!tilstand.NytAarTilknyttet) return false;
    const QString ny = nytAar(tilstand);
    const QString fil = ny.isEmpty() ? QString()
                                     : FilIMappe(ny, salg ? QStringLiteral("fakturaer_s.dat")
                                                          : QStringLiteral("fakturaer_k.dat"));
    TFakturaListe hoveder;
    try {
        // The exception is caught just below, so a missing folder, a missing file and an
        // unreadable file all end in the same warning. Its empty message is not shown.
        if (fil.isEmpty() || !QFileInfo::exists(fil)) throw FileError(QString());
        LaesFakturafil(fil, hoveder);
    } catch (const FileError&) {
        svarer.Besked(txt::Udfyld(txt::UdligningINytAarUkendt(), {QString::number(fakturanr)}), txt::Advarsel(),
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    const TFakturaRec* h = medFakturanr(hoveder, fakturanr);
    return h && h->Saldo < beloeb;
}

// Gives a number that neither year should collide with, starting from the open year's proposal.
// The proposal is returned unchanged when there is no linked year, when that year cannot be found,
// or when reading it fails; the last two are reported.
qint64 NaesteFakturanrMedNytAar(TRegnskab& regnskab, int art, qint64 foreslaaet, BeskedSvarer& svarer) {
    const RegnskabsTilstand& t = regnskab.Tilstand;
    if (!t.NytAarTilknyttet) return foreslaaet;
    const QString ny = nytAar(t);
    if (t.NytAarMangler || ny.isEmpty()) {
        svarer.Besked(txt::Udfyld(txt::NytAarMangler(), {QStringLiteral("bilag")}), txt::Information(),
                      MB_OK | MB_ICONINFORMATION);
        return foreslaaet;
    }
    const bool koeb = art == 2 || art == 3;
    try {
        // Separate series apply to sales documents only; purchases go straight to the linked
        // year's counter. Here the counter is not consulted as long as the proposed number is free
        // in the linked year's headers.
        if (!koeb && regnskab.Egenskaber.IsolateFakNrSerie) {
            const QString fil = FilIMappe(ny, QStringLiteral("fakturaer_s.dat"));
            if (!QFileInfo::exists(fil)) {
                svarer.Besked(txt::SammeFakturanummerBeggeAar(), txt::Fejl(), MB_OK | MB_ICONERROR);
                return foreslaaet;
            }
            TFakturaListe hoveder;
            LaesFakturafil(fil, hoveder);
            // The two series stay apart as long as the new year has not used the number.
            if (!medFakturanr(hoveder, foreslaaet)) return foreslaaet;
            svarer.Besked(txt::IsoleretSerieBrudt(), txt::Fejl(), MB_OK | MB_ICONERROR);
            // The separation is dropped both in memory and in the open year's settings, so later
            // calls use the common counter too. This call then goes on to that counter instead of
            // returning.
            regnskab.Egenskaber.IsolateFakNrSerie = false;
            SkrivRegnskabVaerdiIMappe(regnskab.Mappe(), QStringLiteral("IsolateFakNrSerie"), QStringLiteral("0"));
        }
        const QString sidste =
            LaesStatusVaerdiIMappe(ny, koeb ? QStringLiteral("SidsteKoebsFak") : QStringLiteral("SidsteFaktura"));
        if (KunCifre(sidste)) {
            // With a proposal of 105, a last used number of 110 gives 111, 105 gives 106, and 104
            // leaves 105. The upper bound keeps the addition of 1 from overflowing. A counter that
            // is not a usable number also leaves the proposal.
            const std::optional<qint64> nr = TryParseInteger(sidste);
            if (nr && *nr >= foreslaaet && *nr < std::numeric_limits<qint64>::max()) return *nr + 1;
        }
    } catch (const KvistError& f) {
        svarer.Besked(f.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return foreslaaet;
}

// Raises a counter in the linked year to vaerdi and never lowers it: 40 against 45 becomes 45,
// while 50 stays 50.
bool OpdaterTaellerINytAar(const RegnskabsTilstand& tilstand, const QString& noegle, qint64 vaerdi,
                           BeskedSvarer& svarer) {
    const QString ny = nytAar(tilstand);
    // Without a linked year there is nothing to keep in step, which counts as success. A year that
    // is linked but whose folder is not there gives false.
    if (ny.isEmpty()) return !tilstand.NytAarTilknyttet;
    try {
        // A counter the next year has not written yet counts as 0; one that is not a number is left.
        const QString tekst = LaesStatusVaerdiIMappe(ny, noegle).trimmed();
        const std::optional<qint64> nu = tekst.isEmpty() ? std::optional<qint64>(0) : TryParseInteger(tekst);
        if (!nu || *nu >= vaerdi) return true;
        // The lock is taken only once a write is known to be needed, so a counter that is already
        // high enough does not require the linked year to be free.
        FilLaas laas;
        if (!TagAndetAar(ny, laas, svarer)) return false;
        SkrivStatusVaerdiIMappe(ny, noegle, QString::number(vaerdi));
        return true;
    } catch (const KvistError& f) {
        svarer.Besked(f.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

namespace {

// The item's field in the lines of the linked year's items: false when no line is the item.
bool opdaterVareILinjer(QStringList& linjer, const QString& varenr, int felt, QString& nyVaerdi, double antal) {
    for (QString& linje : linjer) {
        // A cheap test that spares parsing most lines. It also hits when the number occurs inside
        // another number or a text, so the first field is compared in full after parsing.
        if (!linje.contains(varenr, Qt::CaseInsensitive)) continue;
        QStringList felter = LeesKommatekst(linje);
        QString skade;
        TjekVarepost(felter, skade);
        if (felter.isEmpty() || felter.at(0).compare(varenr, Qt::CaseInsensitive) != 0) continue;
        // Fields 27 and 28 are used below whatever felt is, so a short line is filled up to index
        // 28 at least, or to felt when that is higher.
        while (felter.size() <= std::max(felt, 28))
            felter << QString();
        double gammel = 0;
        // A field that is empty or not a number counts as 0. A field of 10 with antal -3 becomes
        // 7; an empty one becomes -3.
        const double vaerdi = TryStrToFloat(felter.at(felt), gammel) ? gammel + antal : antal;
        nyVaerdi = FloatToStr(vaerdi);
        felter[felt] = nyVaerdi;
        // A webshop item is sent again at the next upload.
        if (felter.at(27) == QLatin1String("1")) felter[28] = QStringLiteral("1");
        linje = SkrivKommatekst(felter);
        return true;
    }
    return false;
}

// The item's field in the linked year's folder; the caller holds that year's set lock.
bool opdaterVare(const QString& ny, const QString& varenr, int felt, QString& nyVaerdi, bool stille, double antal,
                 BeskedSvarer& svarer) {
    const auto meld = [&] {
        svarer.Besked(txt::Udfyld(txt::LagerINytAarMislykkedes(), {varenr}), txt::Fejl(), MB_OK | MB_ICONERROR);
    };
    const QString fil = FilIMappe(ny, QStringLiteral("varer.dat"));
    QStringList linjer;
    try {
        linjer = LaesTekstfil(fil);
    } catch (const FileError&) {
        if (!stille) meld();
        return false;
    }
    if (!opdaterVareILinjer(linjer, varenr, felt, nyVaerdi, antal)) {
        if (!stille) meld();
        return false;
    }
    try {
        // The linked year's record of its items file is kept in step, as its own writes keep it.
        SkrivSaetfiler(ny, {{QStringLiteral("varer.dat"), TekstfilBytes(linjer)}});
    } catch (const FileError&) {
        meld();
    }
    return true;
}

} // namespace

// Changes one item field in the linked year as a complete operation: finds the folder, takes the
// lock, then rewrites the items file. Fields 0 to 31 are accepted; the bound also limits how far a
// short line can be padded.
bool OpdaterVareINytAar(const RegnskabsTilstand& tilstand, const QString& varenr, int felt, QString& nyVaerdi,
                        bool stille, double antal, BeskedSvarer& svarer) {
    const QString ny = nytAar(tilstand);
    if (ny.isEmpty() || felt < 0 || felt > 31) {
        if (!stille)
            svarer.Besked(txt::Udfyld(txt::LagerINytAarMislykkedes(), {varenr}), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    FilLaas laas;
    if (!TagAndetAar(ny, laas, svarer)) return false;
    return opdaterVare(ny, varenr, felt, nyVaerdi, stille, antal, svarer);
}

// Applies one regulation block to the linked year. The first hoved lines are heading and go to the
// logs as they are; each line after them is a row with the item number in field 1 and the quantity
// change in field 5. Rows whose item is found are logged as regulations, the others as errors.
bool OverfoerLagerreguleringTilNytAar(const RegnskabsTilstand& tilstand, const QStringList& blok, int hoved,
                                      BeskedSvarer& svarer, const QString& modtaget) {
    const QString ny = nytAar(tilstand);
    if (ny.isEmpty()) {
        svarer.Besked(txt::NytAarIkkeFundet() + QStringLiteral("\r\n\r\n") + txt::BeholdningINytAarMislykkedes(),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    FilLaas laas;
    if (!TagAndetAar(ny, laas, svarer)) return false;
    const QString regFil = FilIMappe(ny, QStringLiteral("lagerreg.dat"));
    const QString fejlFil = FilIMappe(ny, txt::LagerregFejlLog());
    try {
        QStringList reg = LaesTekstfilEllerTom(regFil);
        QStringList fejl = LaesTekstfilEllerTom(fejlFil);
        // The items are read once and changed in memory: with the two logs they are written as one
        // step, so a kill leaves the linked year with the whole regulation and its log, or none.
        std::optional<QStringList> varer;
        try {
            varer = LaesTekstfil(FilIMappe(ny, QStringLiteral("varer.dat")));
        } catch (const FileError&) {
            // Every row then goes to the error log.
        }
        bool varerAendret = false;
        // Keeps the heading count within the block, so that a short block or a negative count
        // cannot index outside it. A block with nothing but heading adds nothing to either log.
        const int n = std::clamp<int>(hoved, 0, static_cast<int>(blok.size()));
        if (blok.size() > n) {
            reg += blok.mid(0, n);
            fejl += blok.mid(0, n);
        }
        const auto tal = [](double v) { return FloatToStr(v); };
        for (qsizetype i = n; i < blok.size(); ++i) {
            QStringList felter = LeesKommatekst(blok.at(i));
            while (felter.size() < 8)
                felter << QString();
            double antal = 0;
            if (!TryStrToFloat(felter.at(5), antal)) {
                fejl << blok.at(i);
                continue;
            }
            QString nyVaerdi;
            // Field 15 of the item takes the change. When the items file could not be read, varer
            // is empty and the row counts as not found.
            const bool fundet = varer && opdaterVareILinjer(*varer, felter.at(1), 15, nyVaerdi, antal);
            varerAendret = varerAendret || fundet;
            double efter = 0;
            if (fundet) TryStrToFloat(nyVaerdi, efter);
            // The balances are worked out from the linked year's own stock, not taken from the
            // block. Stock 2 with a change of -5 ends at -3, so fields 3 to 7 become 2, 0, -5, 0,
            // -3: positive and negative balances have separate columns.
            const double foer = efter - antal;
            felter[3] = foer >= 0 ? tal(foer) : QStringLiteral("0");
            felter[4] = foer < 0 ? tal(foer) : QStringLiteral("0");
            felter[5] = tal(antal);
            felter[6] = efter >= 0 ? tal(efter) : QStringLiteral("0");
            felter[7] = efter < 0 ? tal(efter) : QStringLiteral("0");
            (fundet ? reg : fejl) << SkrivKommatekst(felter);
        }
        std::vector<TSkridtfil> filer;
        if (varerAendret) filer.push_back({QStringLiteral("varer.dat"), TekstfilBytes(*varer), true});
        if (!reg.isEmpty()) filer.push_back({QFileInfo(regFil).fileName(), TekstfilBytes(reg), false});
        const bool fejlet = fejl.size() > n;
        if (fejlet) filer.push_back({QFileInfo(fejlFil).fileName(), TekstfilBytes(fejl), false});
        if (!modtaget.isEmpty()) {
            // The regulation taken in, in the same step: it is never carried twice.
            const QString statusfil = FilIMappe(ny, kStatusFil);
            // The whole status file is loaded and written back, so its other keys survive when
            // this one is set.
            NavnVaerdiListe status;
            if (QFileInfo::exists(statusfil)) status = NavnVaerdiListe::laes(statusfil);
            status.saetVaerdi(kLagerregModtaget, modtaget);
            filer.push_back({kStatusFil, status.bytes(), false});
        }
        SkrivSkridt(ny, filer);
        if (fejlet) {
            svarer.Besked(txt::Udfyld(txt::BeholdningLogfil(), {QDir::toNativeSeparators(fejlFil)}), txt::Fejl(),
                          MB_OK | MB_ICONERROR);
            // The step is already written here: the rows that were found are in the linked year's
            // stock. Carrying the same block again would add their quantities twice.
            return false;
        }
        return true;
    } catch (const KvistError& f) {
        svarer.Besked(f.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

// Carries the regulation blocks waiting in the old year's note file into the linked year, in file
// order, and then removes the note. No note means nothing is waiting, which is success.
bool FuldfoerLagerTilNytAar(const RegnskabsTilstand& tilstand, const QString& mappe, BeskedSvarer& svarer) {
    const QString note = FilIMappe(mappe, kLagerTilNytAarFil);
    if (!QFileInfo(note).isFile()) return true;
    bool ok = true;
    QList<QStringList> blokke;
    try {
        blokke = LaesLagerTilNytAar(mappe);
    } catch (const KvistError& e) {
        svarer.Besked(e.message() + QStringLiteral("\r\n\r\n") + txt::BeholdningINytAarMislykkedes(), txt::Fejl(),
                      MB_OK | MB_ICONERROR);
        ok = false;
    }
    // What the linked year took in last: the blocks up to it are there already.
    qsizetype fra = 0;
    if (const QString ny = nytAar(tilstand); !ny.isEmpty() && !blokke.isEmpty()) {
        QString modtaget;
        try {
            modtaget = LaesStatusVaerdiIMappe(ny, kLagerregModtaget);
        } catch (const KvistError&) {
            // The carry below tells what cannot be read.
        }
        // The second line of a block is its moment. With blocks A, B and C and B stored in the
        // linked year, fra becomes 2 and only C is carried. With no match, every block is carried.
        for (qsizetype i = 0; i < blokke.size(); ++i)
            if (!modtaget.isEmpty() && blokke.at(i).value(1) == modtaget) fra = i + 1;
    }
    // The call stands before ok so that it runs even after an earlier block failed; the other
    // order would skip the remaining blocks.
    for (qsizetype i = fra; i < blokke.size(); ++i)
        ok = OverfoerLagerreguleringTilNytAar(tilstand, blokke.at(i), 4, svarer, blokke.at(i).value(1)) && ok;
    // A failed removal matters only if the note is still there; one that is already gone counts as
    // removed.
    if (!QFile::remove(note) && QFileInfo::exists(note)) {
        svarer.Besked(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(note)}), txt::Fejl(),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    return ok;
}

// Does the same while a set is being opened, before its full state is at hand: a small state is
// built from the creation stamp in the status file and the folder found by it.
bool FuldfoerLagerTilNytAarVedAabning(const QString& mappe, BeskedSvarer& svarer) {
    const QString m = AddBackslash(mappe);
    if (!QFileInfo(FilIMappe(m, kLagerTilNytAarFil)).isFile()) return true;
    RegnskabsTilstand t;
    try {
        t.NytAarOpretDato = LaesStatusVaerdiIMappe(m, txt::NyOpretDato());
    } catch (const KvistError&) {
        return false; // the opening's own check reports a status file that cannot be read
    }
    // An empty stamp means no year is linked, and the carry then reports that the linked year was
    // not found for each block. The folder search below cleans the path first, because a trailing
    // separator would give the set's own folder instead of its parent.
    t.NytAarTilknyttet = !t.NytAarOpretDato.isEmpty();
    // The sets lie side by side in the data folder.
    t.NytAarMappe = FindRegnskabsmappe(AddBackslash(QFileInfo(QDir::cleanPath(m)).absolutePath()), t.NytAarOpretDato, m);
    FuldfoerLagerTilNytAar(t, m, svarer);
    return false;
}

} // namespace kvist
