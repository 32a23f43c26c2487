/*
 * Loads, saves, checks, repairs, sorts and filters the card file together with its two lists of
 * used numbers. Cards stay as comma text lines in KortLister, and fields are picked out when a
 * function needs them. IndlaesKartotek builds the groups and their members before IndlaesKortfiler
 * reads the cards; GemKortfiler writes the three files in one step and then merges the number
 * files with the new year's folder. TjekKortfiler and RettedeKortfiler are a pair: the first sorts
 * out damaged lines and collects cards without a usable number, the second builds the files to
 * write from that result. Group edits change memory first and reach disk through
 * GemKortgruppensFiler.
 */
#include "cards_items/card_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <vector>

#include "cards_items/cards_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/duplicate_keys.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/record_keys.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"

namespace kvist {

namespace {

// The two number files remember used numbers, not just present ones: deleting a card takes its
// line out of the list but leaves its numbers here, so they are not suggested again.
const QString kKartotek = QStringLiteral("kartotek.dat");
const QString kKortnr = QStringLiteral("kortnr.dat");
const QString kDkKonti = QStringLiteral("dkkonti.dat");

// The card number of a line as plain decimal text ("007" gives "7"); raises ConversionError
// naming the file and line when it is not a whole number.
QString kortnrTekst(const QString& linje, int linjenr, const QString& fil) {
    const QString felt = HentFelt(linje, KfNr);
    const std::optional<qint64> nr = TryParseInteger(felt);
    if (!nr)
        throw ConversionError(
            txt::Udfyld(txt::KortnrIkkeTal(), {felt, QString::number(linjenr), QDir::toNativeSeparators(fil)}));
    return QString::number(*nr);
}

bool erHeltTal(const QString& tekst) {
    return TryParseInteger(tekst).has_value();
}

// An amount field for sorting: an empty one counts just below zero.
QString beloebsnoegle(const QString& felt) {
    return felt.isEmpty() ? QStringLiteral("-0,01") : felt;
}

} // namespace

QStringList KortFelter(const QString& linje) {
    QStringList felter = LeesKommatekst(linje);
    // Padding lets callers index the result by the Kf constants without a size test, as
    // KortTilstandsbillede and KanKortSlettes do. A longer line keeps its extra fields.
    while (felter.size() < AntalKortfelter)
        felter.append(QString());
    return felter;
}

QString KortnavnForKortnrTekst(const QStringList& kortListe, const QString& kortnr) {
    // The range makes the cast to quint32 exact; 4294967297 would otherwise be cut down to 1 and
    // find another card.
    const std::optional<qint64> nr = TryParseInteger(kortnr.trimmed(), 1, 0xFFFFFFFFLL);
    const int i = nr ? FindLinjeMedNr(quint32(*nr), kortListe) : -1;
    return i >= 0 ? KortFelter(kortListe.at(i)).value(KfNavn) : QString();
}

bool IndlaesKortfiler(const QString& mappe, const QString& nytAarMappe, KortLister& k) {
    const QString sti = AddBackslash(mappe);
    const QString kartotek = FilIMappe(sti, kKartotek);
    // A folder without a card file is no error: the lists are left as they were and no number file
    // is created.
    if (!QFileInfo::exists(kartotek)) return true;
    bool ok = true;
    try {
        // Emptied before the read, so a file that cannot be read leaves an empty list rather than
        // the cards of a folder opened earlier.
        k.KortListe.clear();
        for (const QString& linje : LaesTekstfil(kartotek))
            if (!linje.isEmpty()) k.KortListe.append(linje);
    } catch (const KvistError&) {
        ok = false;
    }
    if (!nytAarMappe.isEmpty()) {
        // The merge has to come before the number files are read below, or numbers used only in
        // the new year would be missing from the lists in memory. A failed merge makes the result
        // false, but loading goes on.
        try {
            FletNummerfilMedNytAar(mappe, nytAarMappe, kKortnr);
            FletNummerfilMedNytAar(mappe, nytAarMappe, kDkKonti);
        } catch (const KvistError&) {
            ok = false;
        }
    }
    const QString kortnr = FilIMappe(sti, kKortnr);
    if (QFileInfo::exists(kortnr)) {
        k.BrugteKortnr.setLines(LaesTekstfil(kortnr));
    } else {
        // Without the file the used numbers are rebuilt from the present cards and written at
        // once. A card number that is not a whole number raises an error that leaves this
        // function, as no catch surrounds this part.
        k.BrugteKortnr.clear();
        for (int i = 0; i < k.KortListe.size(); ++i)
            k.BrugteKortnr.add(kortnrTekst(k.KortListe[i], i + 1, kartotek));
        SkrivTekstfil(kortnr, k.BrugteKortnr.lines());
    }
    const QString dkkonti = FilIMappe(sti, kDkKonti);
    if (QFileInfo::exists(dkkonti)) {
        k.BrugteDebKredKonti.setLines(LaesTekstfil(dkkonti));
    } else {
        k.BrugteDebKredKonti.clear();
        for (int i = 0; i < k.KortListe.size(); ++i) {
            const QString& linje = k.KortListe[i];
            // The card numbers are put into BrugteKortnr here too, but in memory only: the write
            // below concerns dkkonti.dat alone.
            k.BrugteKortnr.add(kortnrTekst(linje, i + 1, kartotek));
            for (int f : {int(KfDebitornr), int(KfKreditornr)}) {
                const QString nr = HentFelt(linje, f);
                // Unlike the card number, a debtor or creditor field that is not a whole number is
                // passed over without an error.
                if (erHeltTal(nr)) k.BrugteDebKredKonti.add(nr);
            }
        }
        SkrivTekstfil(dkkonti, k.BrugteDebKredKonti.lines());
    }
    return ok;
}

bool IndlaesKartotek(const QString& mappe, const QString& nytAarMappe, TIniStrList& ini, KortLister& k,
                     BeskedSvarer& svarer) {
    // Stays empty when there is no new year, so the group functions get no check of ids against
    // that folder.
    std::function<bool(qint32)> brugtINytAar;
    if (!nytAarMappe.isEmpty())
        brugtINytAar = [&](qint32 id) { return GruppeIdBrugtINytAar(nytAarMappe, id, svarer); };
    OpbygKortgrupper(ini, k.Grupper, brugtINytAar);
    // A general group without an id keeps the one it got now: written at once, so its members
    // (which hang on the id) are found again at the next opening.
    if (SkrivManglendeGruppeIds(ini, k.Grupper)) {
        const QString fil = FilIMappe(AddBackslash(mappe), QStringLiteral("ini.dat"));
        try {
            // Only an ini.dat that exists is overwritten; none is created here.
            if (QFileInfo(fil).isFile()) ini.SaveToFile(fil);
        } catch (const KvistError& e) {
            // Still marked as changed: the next idle moment writes it.
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    // Members are tied to group ids, so this must follow the step that gives missing ids.
    IndlaesGruppemedlemmer(mappe, k.Grupper, svarer);
    // The result speaks for the card and number files only. A failed write of ini.dat has been
    // shown as a message and does not make it false.
    return IndlaesKortfiler(mappe, nytAarMappe, k);
}

// The three files are handed over together so that a card and the numbers it uses reach disk in
// the same step.
std::vector<TSkridtfil> KortfilerSomSkridt(const KortLister& k) {
    return {{kKartotek, TekstfilBytes(k.KortListe), true},
            {kKortnr, TekstfilBytes(k.BrugteKortnr.lines()), true},
            {kDkKonti, TekstfilBytes(k.BrugteDebKredKonti.lines()), true}};
}

bool GemKortfiler(const QString& mappe, const QString& nytAarMappe, const KortLister& k) {
    // An error while writing leaves the function as an exception. A false result therefore means
    // that the folder's own files were written and only the merge with the new year failed.
    const QString sti = AddBackslash(mappe);
    // What was written is what the next opening compares the files with.
    SkrivSkridt(sti, KortfilerSomSkridt(k));
    if (nytAarMappe.isEmpty()) return true;
    try {
        FletNummerfilMedNytAar(mappe, nytAarMappe, kKortnr);
        FletNummerfilMedNytAar(mappe, nytAarMappe, kDkKonti);
    } catch (const KvistError&) {
        return false;
    }
    return true;
}

std::vector<TTekstfilTjek> TjekKortfiler(const QString& mappe, const QStringList* status, QStringList* udenNummer) {
    // A card's notes are as long as the user made them: no length of a card line is damage.
    constexpr qsizetype maksKortlinje = std::numeric_limits<qsizetype>::max();
    // The card numbers met so far: a card number is one card's, and a lookup by it finds the first.
    TNoegler numre;
    // Returns an empty text for a sound line and otherwise the reason it is damaged. Lines must
    // come in file order, because the first card met with a number is the one that keeps it.
    const auto kortlinje = [udenNummer, &numre](const QString& linje) -> QString {
        const QString nr = HentFelt(linje, KfNr);
        if (const std::optional<qint64> tal = Kortnoegle(nr)) {
            // moed both records the number and tells whether it was met before. The parsed value
            // is used, so "007" and "7" count as the same number.
            if (!numre.moed(0, QString::number(*tal))) return {};
            // A second card with the number is kept whole with a number of its own: what refers to
            // the number (groups, cases, items' suppliers) keeps finding the first.
            const QString navn = HentFelt(linje, KfNavn).trimmed();
            // With a null udenNummer the line is only reported; otherwise the whole line is
            // collected here for RettedeKortfiler to number anew.
            if (udenNummer) udenNummer->append(linje);
            // The arguments are given in a single arg call, so a "%1" inside a card's name is not
            // taken for a place to fill in.
            return QStringLiteral("har kortnummeret %1, der står der allerede (kortet \"%2\"%3)")
                .arg(QString::number(*tal), navn.size() > 40 ? navn.left(40) + QStringLiteral("...") : navn,
                     udenNummer ? QStringLiteral(" beholdes med et nyt kortnummer") : QString());
        }
        const QString laest = nr.size() > 20 ? nr.left(20) + QStringLiteral("...") : nr;
        // A card whose name can be read is kept with a new number: only the number is lost. It must
        // hold every field a card is written with, so a line of stray bytes never becomes a card.
        const QString navn = HentFelt(linje, KfNavn).trimmed();
        // A line that fails this test is reported as damaged but not collected, so it gets no new
        // number later.
        if (udenNummer && !navn.isEmpty() && LeesKommatekst(linje).size() >= AntalKortfelter) {
            udenNummer->append(linje);
            return QStringLiteral("er kortet \"%1\", hvis felt kortnummer ikke er et tal fra 1 til 4294967295 (læst: "
                                  "\"%2\"); kortet beholdes med et nyt kortnummer")
                .arg(navn.size() > 40 ? navn.left(40) + QStringLiteral("...") : navn, laest);
        }
        return QStringLiteral("har et kortnummer, der ikke er et tal fra 1 til 4294967295 (læst: \"%1\")").arg(laest);
    };
    // Number lines are tested for being whole numbers only, with no range and no test for repeats.
    const auto nummerlinje = [](const QString& linje) -> QString {
        if (TryParseInteger(linje.trimmed())) return {};
        return QStringLiteral("er ikke et nummer (læst: \"%1\")").arg(linje.size() > 20 ? linje.left(20) + QStringLiteral("...") : linje);
    };
    const QString sti = AddBackslash(mappe);
    // The card file has no length limit, while a number line is held to 20 characters; the largest
    // card number, 4294967295, takes ten.
    return {TjekTekstfil(sti, kKartotek, maksKortlinje, kortlinje, status),
            TjekTekstfil(sti, kKortnr, 20, nummerlinje, status),
            TjekTekstfil(sti, kDkKonti, 20, nummerlinje, status)};
}

// Works in three passes: gather the numbers of the sound lines, give new numbers to the cards in
// udenNummer, then build the files. The second pass needs the highest number from the card file
// and kortnr.dat together, so the passes cannot be merged.
std::vector<TSkridtfil> RettedeKortfiler(const std::vector<TTekstfilTjek>& tjek, const QStringList& udenNummer) {
    std::vector<TSkridtfil> ud;
    QStringList kortnumre, debkredNumre;
    QStringList kort;
    bool kortSkadet = false;
    quint64 hoejeste = 0;
    for (const TTekstfilTjek& t : tjek) {
        const QString navn = QFileInfo(t.sti).fileName();
        const bool erKartotek = navn.compare(kKartotek, Qt::CaseInsensitive) == 0;
        for (const QString& linje : t.sundeLinjer) {
            // The optional is read without a test: tjek must come from TjekKortfiler, whose line
            // checks let only lines with a number through as sound.
            const qint64 nr = *TryParseInteger(erKartotek ? HentFelt(linje, KfNr) : linje.trimmed());
            // Debtor and creditor numbers are left out, as they would push new card numbers far
            // up. With cards up to 12 and kortnr.dat up to 15, the next number is 16. The test for
            // nr > 0 comes before the cast, where -1 would turn into a huge value.
            if (nr > 0 && navn.compare(kDkKonti, Qt::CaseInsensitive) != 0) hoejeste = std::max(hoejeste, quint64(nr));
            if (!erKartotek) continue;
            kortnumre << QString::number(nr);
            for (int f : {int(KfDebitornr), int(KfKreditornr)})
                if (const std::optional<qint64> dk = TryParseInteger(HentFelt(linje, f))) debkredNumre << QString::number(*dk);
        }
        if (erKartotek) {
            kort = t.sundeLinjer;
            kortSkadet = t.skadet();
        }
    }
    // A card that lost its number gets the next one no card has had, so nothing refers to it yet.
    for (const QString& linje : udenNummer) {
        // Past 4294967295 there is no valid card number left, so numbering stops here.
        if (hoejeste >= 4294967295ULL) break;
        QStringList felter = LeesKommatekst(linje);
        // The field exists: a collected line either had a readable number in it or holds the full
        // set of fields.
        felter[KfNr] = QString::number(++hoejeste);
        // Goes in by name, so the repaired file keeps the order of the list.
        IndsaetKortSorteret(felter.value(KfNavn), SkrivKommatekst(felter), kort);
        kortnumre << felter[KfNr];
        for (int f : {int(KfDebitornr), int(KfKreditornr)})
            if (const std::optional<qint64> dk = TryParseInteger(felter.value(f))) debkredNumre << QString::number(*dk);
    }
    for (const TTekstfilTjek& t : tjek) {
        const QString navn = QFileInfo(t.sti).fileName();
        if (navn.compare(kKartotek, Qt::CaseInsensitive) == 0) {
            // The card file is rebuilt only when damaged; kort then holds its sound lines plus the
            // cards given a new number.
            if (kortSkadet) ud.push_back({navn, TekstfilBytes(kort), true});
            continue;
        }
        // A number file is written when damaged, or when a card got a new number it must hold.
        if (!t.skadet() && udenNummer.isEmpty()) continue;
        // An undamaged file that does not exist is not made here: IndlaesKortfiler builds a
        // missing number file from the cards at the next load.
        if (!t.skadet() && !t.findes) continue;
        // The sound lines keep numbers of cards deleted long ago, and the cards' own numbers are
        // added on top, which brings back a number whose line was damaged if a card still holds
        // it.
        SortedTextList numre;
        for (const QString& l : t.sundeLinjer)
            numre.add(QString::number(*TryParseInteger(l.trimmed())));
        for (const QString& nr : navn.compare(kKortnr, Qt::CaseInsensitive) == 0 ? kortnumre : debkredNumre)
            numre.add(nr);
        ud.push_back({navn, TekstfilBytes(numre.lines()), true});
    }
    return ud;
}

void FletNummerfilMedNytAar(const QString& mappe, const QString& nytAarMappe, const QString& filnavn) {
    if (nytAarMappe.isEmpty() || !QFileInfo(nytAarMappe).isDir()) return;
    const QString a = FilIMappe(AddBackslash(mappe), filnavn);
    const QString b = FilIMappe(AddBackslash(nytAarMappe), filnavn);
    // Both files must exist. With one missing there is nothing to merge, and the other is left
    // untouched.
    if (!QFileInfo::exists(a) || !QFileInfo::exists(b)) return;
    SortedTextList forening;
    forening.setLines(LaesTekstfil(a));
    for (const QString& linje : LaesTekstfil(b))
        forening.add(linje);
    // Both folders get the same union: 1, 2 and 2, 5 become 1, 2, 5 in each. If the second write
    // fails, the first file already holds the union, and a new run completes the work.
    SkrivTekstfil(a, forening.lines());
    SkrivTekstfil(b, forening.lines());
}

void IndsaetKortSorteret(const QString& navn, const QString& linje, QStringList& liste) {
    // Expects a list already in Danish name order and stops at the first name that is not smaller.
    // A card with the same name as another is therefore placed before it; a name larger than the
    // rest goes last.
    for (int i = 0; i < liste.size(); ++i) {
        if (compareTextDanish(HentFelt(liste[i], 1), navn) >= 0) {
            liste.insert(i, linje);
            return;
        }
    }
    liste.append(linje);
}

bool UdfyldKortposter(QStringList& liste) {
    bool aendret = false;
    for (QString& linje : liste) {
        // Lines that already hold enough fields are not rewritten, so their text stays exactly as
        // read. The result tells whether something was filled in.
        if (LeesKommatekst(linje).size() >= AntalKortfelter) continue;
        linje = SkrivKommatekst(KortFelter(linje));
        aendret = true;
    }
    return aendret;
}

QStringList KortAdresseblok(const QStringList& felter) {
    // Guards the index, so a short field list gives empty parts instead of reading outside it.
    auto felt = [&](int i) { return i < felter.size() ? felter[i] : QString(); };
    // The address field is itself a comma text, so one field unfolds into several address lines.
    QStringList ud = LeesKommatekst(felt(KfAdresse));
    ud.prepend(felt(KfNavn));
    // Position 1 is right after the name. The name must already be in front, which also ensures
    // that the position exists when the address is empty.
    if (!felt(KfAtt).isEmpty()) ud.insert(1, txt::Att() + QStringLiteral(": ") + felt(KfAtt));
    // Trimming removes the joining space when the postcode or the town is missing.
    ud.append((felt(KfPostnr) + QLatin1Char(' ') + felt(KfBy)).trimmed());
    if (!felt(KfLand).isEmpty()) ud.append(felt(KfLand));
    return ud;
}

namespace {

// What a column compares of a card line, taken once per line when a list is sorted.
QString kortnoegle(const QString& linje, int kolonne) {
    switch (kolonne) {
    case 0: return HentFelt(linje, KfNavn);
    case 1: return HentFelt(linje, KfNr);
    case 2:
    case 3:
    case 4:
    // Columns 2 to 5 map to four fields in a row from KfDebSaldo, so column 4 reads KfDebSaldo +
    // 2. Moving one of those fields would break the sorting.
    case 5: return beloebsnoegle(HentFelt(linje, KfDebSaldo + (kolonne - 2)));
    case 6: return LeesKommatekst(HentFelt(linje, KfAdresse)).value(0);
    case 7: return HentFelt(linje, KfPostnr);
    case 8: return HentFelt(linje, KfWebshop);
    default: return {};
    }
}

int sammenlignNoegler(const QString& a, const QString& b, int kolonne) {
    switch (kolonne) {
    case 1:
    // Card numbers and postcodes compare by value, so "9" comes before "10", which text order
    // would turn round. The choice here must match what kortnoegle returns for the same column.
    case 7: return CompareIntegerText(a, b);
    case 2:
    case 3:
    case 4:
    case 5: return CompareNumberText(a, b);
    default: return compareTextDanish(a, b);
    }
}

} // namespace

int SammenlignKortFelter(const QString& a, const QString& b, int kolonne, bool faldende) {
    // An unknown column makes the two lines equal rather than failing; SorterKort leaves the list
    // alone in the same case.
    if (kolonne < 0 || kolonne > 8) return 0;
    const int r = sammenlignNoegler(kortnoegle(a, kolonne), kortnoegle(b, kolonne), kolonne);
    return faldende ? -r : r;
}

void SorterKort(QStringList& liste, int kolonne, bool faldende) {
    if (kolonne < 0 || kolonne > 8) return;
    // Pairs a line's key with its position, so fields are parsed once per line and not again in
    // every comparison.
    std::vector<std::pair<QString, qsizetype>> n;
    n.reserve(size_t(liste.size()));
    for (qsizetype i = 0; i < liste.size(); ++i)
        n.emplace_back(kortnoegle(liste[i], kolonne), i);
    // Turning the sign, not the finished list, keeps equal cards in their earlier order when
    // sorting downwards too. Sorting by name and then by postcode leaves the names in order within
    // a postcode.
    std::stable_sort(n.begin(), n.end(), [&](const auto& a, const auto& b) {
        const int r = sammenlignNoegler(a.first, b.first, kolonne);
        return (faldende ? -r : r) < 0;
    });
    QStringList ud;
    ud.reserve(liste.size());
    // The positions refer to the list as it was, so the result is built beside it and moved in at
    // the end.
    for (const auto& [noegle, i] : n)
        ud.append(liste[i]);
    liste = std::move(ud);
}

TKortTilstand KortTilstandsbillede(const QString& linje) {
    const QStringList f = KortFelter(linje);
    // Balances are judged as text: an empty field and "0,00" count as no balance, and a balance on
    // either side is enough.
    auto saldo = [](const QString& v) { return !v.isEmpty() && v != QStringLiteral("0,00"); };
    const bool spaerret = f[KfSpaerret] == QStringLiteral("1");
    if (saldo(f[KfDebSaldo]) || saldo(f[KfKredSaldo])) return spaerret ? KortSpaerretMedSaldo : KortMedSaldo;
    return spaerret ? KortSpaerret : KortIngenTilstand;
}

QStringList UdvaelgKort(const KortLister& k, const TKortknude& knude, QStringList* forKorte) {
    QStringList ud;
    // mindst must be the highest field index that med reads, as med indexes without a test. A
    // shorter line is left out of the selection and, when the caller gave a list for it, reported
    // in forKorte.
    auto medFelter = [&](int mindst, const std::function<bool(const QStringList&)>& med) {
        for (const QString& linje : k.KortListe) {
            const QStringList f = LeesKommatekst(linje);
            if (f.size() <= mindst) {
                if (forKorte) forKorte->append(linje);
                continue;
            }
            if (med(f)) ud.append(linje);
        }
    };
    const QString en = QStringLiteral("1");
    const QString nul = QStringLiteral("0");
    switch (knude.Art) {
    case TKortknudeArt::Kartotek:
        return k.KortListe;
    case TKortknudeArt::Soegeresultat:
        return k.KortSoegeresultat;
    case TKortknudeArt::Oevrige:
        // Both marks must be exactly "0". A card with a blank mark is not listed here, nor under
        // the kind whose mark is blank, since that asks for "1".
        medFelter(KfKreditor, [&](const QStringList& f) { return f[KfDebitor] == nul && f[KfKreditor] == nul; });
        break;
    case TKortknudeArt::Debitorer:
        // Looks at one field only and so needs no length test; short lines are not reported in
        // forKorte here.
        for (const QString& linje : k.KortListe)
            if (HentFelt(linje, KfDebitor) == en) ud.append(linje);
        break;
    case TKortknudeArt::Kreditorer:
        for (const QString& linje : k.KortListe)
            if (HentFelt(linje, KfKreditor) == en) ud.append(linje);
        break;
    case TKortknudeArt::Debitorgruppe:
        medFelter(KfDebitor,
                  [&](const QStringList& f) { return f[KfDebitor] == en && f[KfDebGruppe] == knude.Navn; });
        break;
    case TKortknudeArt::Kreditorgruppe:
        medFelter(KfKreditor,
                  [&](const QStringList& f) { return f[KfKreditor] == en && f[KfKredGruppe] == knude.Navn; });
        break;
    case TKortknudeArt::Generel:
        // Membership of a general group is kept in the groups, not in the card line, so the groups
        // are needed along with the cards.
        KortIGenerelGruppe(knude.Navn, k.KortListe, k.Grupper, ud);
        break;
    }
    return ud;
}

QStringList SoegIKort(const QStringList& vist, const QString& tekst, qint64 maske) {
    QStringList ud;
    // Searches the lines handed in, not the whole card file, so the hits stay within the list the
    // caller chose.
    SoegILinjer(tekst, true, vist, maske, ud);
    return ud;
}

TSletKortNej KanKortSlettes(const QString& linje, const std::function<bool(qint64)>& harPosteringer) {
    const QStringList f = KortFelter(linje);
    auto poster = [&](int nrFelt) {
        // A number that cannot be parsed, or a missing harPosteringer, counts as no postings.
        const std::optional<qint64> nr = TryParseInteger(f[nrFelt]);
        return nr && harPosteringer && harPosteringer(*nr);
    };
    // The order decides which reason is given when several apply: debtor before creditor, and
    // balance before postings. A balance blocks whatever the mark says, while postings are asked
    // about only for a side marked "1".
    if (ParseAmount4(f[KfDebSaldo]) != 0) return TSletKortNej::DebitorSaldo;
    if (f[KfDebitor] == QStringLiteral("1") && poster(KfDebitornr)) return TSletKortNej::DebitorPoster;
    if (ParseAmount4(f[KfKredSaldo]) != 0) return TSletKortNej::KreditorSaldo;
    if (f[KfKreditor] == QStringLiteral("1") && poster(KfKreditornr)) return TSletKortNej::KreditorPoster;
    return TSletKortNej::Ingen;
}

QString SletKortNejTekst(TSletKortNej grund, quint32 kortnr) {
    const QString nr = QString::number(kortnr);
    switch (grund) {
    case TSletKortNej::DebitorSaldo:
        return txt::Udfyld(txt::KortSaldoIkkeNul(), {nr, QStringLiteral("debitor")});
    case TSletKortNej::KreditorSaldo:
        return txt::Udfyld(txt::KortSaldoIkkeNul(), {nr, QStringLiteral("kreditor")});
    case TSletKortNej::DebitorPoster:
        return txt::Udfyld(txt::KortHarPoster(), {nr, QStringLiteral("debitor")});
    case TSletKortNej::KreditorPoster:
        return txt::Udfyld(txt::KortHarPoster(), {nr, QStringLiteral("kreditor")});
    case TSletKortNej::Ingen:
        break;
    }
    // Reached for Ingen: no reason gives an empty text.
    return {};
}

bool SletKortPaaPlads(int i, KortLister& k) {
    if (i < 0 || i >= k.KortListe.size()) return false;
    const QString linje = k.KortListe.takeAt(i);
    // The search result holds copies of card lines, so the deleted one is found there by its full
    // text.
    const int s = k.KortSoegeresultat.indexOf(linje);
    if (s >= 0) k.KortSoegeresultat.removeAt(s);
    // Groups refer to a card by number. When two cards share number 12 and one is deleted, the
    // membership stays for the other; it goes with the last card that has the number.
    if (const std::optional<qint64> nr = TryParseInteger(HentFelt(linje, KfNr), 0, 0xFFFFFFFFLL))
        if (FindLinjeMedNr(quint32(*nr), k.KortListe) < 0) FjernKortFraAlleGrupper(quint32(*nr), k.Grupper);
    return true;
}

// Positions in taget are skipped, so identical lines can be told apart. For the lines A, B, A the
// first search for A gives 0, and with 0 taken the next gives 2.
int FindKortlinje(const QStringList& liste, const QString& linje, const QList<int>& taget) {
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i] == linje && !taget.contains(i)) return i;
    return -1;
}

bool SletKortLinje(quint32 kortnr, KortLister& k) {
    // Deletes by number and takes the first card that has it; SletKortPaaPlads is the way to one
    // particular line. An unknown number returns false with the lists unchanged.
    const int i = FindLinjeMedNr(kortnr, k.KortListe);
    if (i < 0) return false;
    k.KortListe.removeAt(i);
    const int s = FindLinjeMedNr(kortnr, k.KortSoegeresultat);
    if (s >= 0) k.KortSoegeresultat.removeAt(s);
    FjernKortFraAlleGrupper(kortnr, k.Grupper);
    return true;
}

// An empty origNavn means a new group, otherwise an existing one is changed and perhaps renamed.
// Only ini and the lists in memory are touched; the result tells GemKortgruppensFiler which files
// must be written.
TGemtKortgruppe GemKortgruppe(TIniStrList& ini, KortLister& kort, int art, const QString& origNavn, const QString& navn,
                              const TGruppebetingelser& b, const std::function<bool(qint32)>& brugtINytAar) {
    TGemtKortgruppe res;
    TKortgrupper& g = kort.Grupper;
    const QString ny = Gruppesektion(art, navn);
    if (origNavn.isEmpty()) {
        SkrivGruppebetingelser(ini, ny, art, b);
        if (art == GruppeDebitor)
            g.Debitorgrupper.append(navn);
        else if (art == GruppeKreditor)
            g.Kreditorgrupper.append(navn);
        else {
            TGenerelGruppe gg;
            gg.Navn = navn;
            // The id is found before the group joins the list, and brugtINytAar lets ids in use in
            // the new year be avoided.
            gg.Data.Id = NytGruppeId(g, brugtINytAar);
            ini.WriteString(ny, QStringLiteral("Id"), QString::number(gg.Data.Id));
            res.Id = gg.Data.Id;
            g.Generelle.push_back(std::move(gg));
            res.GrupperAendret = true;
        }
        ini.Modified = true;
        return res;
    }
    if (navn != origNavn) {
        // The old section goes first: a name that only changes case is the same section.
        const QString gammel = Gruppesektion(art, origNavn);
        // The id must be read before the section is erased; without it the group's members would
        // lose their link.
        const QString id = ini.ReadString(gammel, QStringLiteral("Id"), QString());
        ini.EraseSection(gammel);
        if (!id.isEmpty()) ini.WriteString(ny, QStringLiteral("Id"), id);
        if (art == GruppeDebitor || art == GruppeKreditor) {
            QStringList& navne = art == GruppeDebitor ? g.Debitorgrupper : g.Kreditorgrupper;
            const qsizetype i = navne.indexOf(origNavn);
            if (i >= 0) navne[i] = navn;
            // Debtor and creditor cards carry the group's name in their own line, so a rename must
            // go through the cards. KortAendret is set only if at least one line changed, which
            // spares writing the card files for an empty group.
            res.KortAendret = OmdoebKortgruppe(kort.KortListe, origNavn, navn,
                                               art == GruppeDebitor ? KfDebGruppe : KfKredGruppe) > 0;
            if (res.KortAendret) {
                // The shown cards and the search result hold their own copies of the lines and
                // would otherwise keep the old name.
                OmdoebKortgruppe(kort.VisteKort, origNavn, navn, art == GruppeDebitor ? KfDebGruppe : KfKredGruppe);
                OmdoebKortgruppe(kort.KortSoegeresultat, origNavn, navn,
                                 art == GruppeDebitor ? KfDebGruppe : KfKredGruppe);
            }
        } else if (const int i = GenerelGruppeVedNavn(g, origNavn); i >= 0) {
            // Cards are left alone for a general group, since its members hang on the id, which
            // the new section has taken over.
            g.Generelle[size_t(i)].Navn = navn;
        }
    }
    SkrivGruppebetingelser(ini, ny, art, b);
    // Looked up under the new name, because the list has been renamed by now.
    if (art == GruppeGenerel)
        if (const int i = GenerelGruppeVedNavn(g, navn); i >= 0) res.Id = g.Generelle[size_t(i)].Data.Id;
    ini.Modified = true;
    return res;
}

void GemKortgruppensFiler(const QString& mappe, TIniStrList& ini, const KortLister& kort, const TGemtKortgruppe& gemt) {
    // ini.dat is written in every case; the other files join only when gemt says they changed.
    // They go out in a single step, so a renamed group and the cards that name it are saved
    // together.
    std::vector<TSkridtfil> filer{{QStringLiteral("ini.dat"), TekstfilBytes(ini.Lines()), false}};
    // A new general group's block goes into the members file with its section, never later.
    if (gemt.GrupperAendret) filer.push_back({QStringLiteral("grpmedl.dat"), GruppemedlemmerBytes(kort.Grupper), true});
    if (gemt.KortAendret)
        for (TSkridtfil& f : KortfilerSomSkridt(kort))
            filer.push_back(std::move(f));
    SkrivSkridt(mappe, filer);
    // Cleared only after the write has succeeded: an exception above leaves the mark set, and the
    // change still counts as unsaved.
    ini.Modified = false;
}

} // namespace kvist
