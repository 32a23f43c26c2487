/*
 * Loads, repairs, converts, searches, sorts and deletes the item records of a set, which live in
 * memory as raw comma-text lines and on disk in varer.dat. Loading goes through IndlaesVarer,
 * which first merges old sales and purchase files where they exist, then repairs each line and
 * saves the result. Lookups compare keys made by Varenoegle from field 0, either by scanning
 * (FindVare) or through the cached index TVareIndeks. Selections, group moves and deletions
 * identify an item by its whole line or its index, so the lists in VareLister must carry the same
 * text for the same item. Questions and messages to the user go through the BeskedSvarer handed
 * in.
 */
#include "cards_items/item_records.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>

#include "cards_items/cards_texts.h"
#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/record_keys.h"
#include "foundation/record_lists.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/ledger_texts.h"
#include "sets/set_files.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

const QString kVarefil = QStringLiteral("varer.dat");
const QString kVaregrupper = QStringLiteral("Varegrupper");

QString fil(const QString& mappe, const QString& navn) {
    return FilIMappe(AddBackslash(mappe), navn);
}

// The lenient decimal reader of the list's state pictures: anything that is no number counts 0.
double lempeligtTal(const QString& tekst) {
    try {
        return StrToFloatLenient(tekst);
    } catch (const KvistError&) {
        return 0;
    }
}

// Text that does not parse as an integer counts 0, so Lagerudvalg treats an empty stock or
// reservation field as none.
qint64 heltal(const QString& tekst) {
    return TryParseInteger(tekst).value_or(0);
}

} // namespace

// Returns false with nothing touched when neither old file exists. Otherwise the merged list is
// written first, and only then are the old files removed and vareListe replaced, so an exception
// on the way leaves the old files there for another attempt.
bool KonverterGamleVarefiler(const QString& mappe, QStringList& vareListe, BeskedSvarer& svarer) {
    const QString salg = fil(mappe, QStringLiteral("varer_s.dat"));
    const QString koeb = fil(mappe, QStringLiteral("varer_k.dat"));
    const bool harSalg = QFileInfo(salg).isFile();
    const bool harKoeb = QFileInfo(koeb).isFile();
    if (!harSalg && !harKoeb) return false;

    // Both files are read before anything is changed, so a file that cannot be read leaves all as it was.
    const QStringList salgslinjer = harSalg ? LaesTekstfil(salg) : QStringList();
    const QStringList koebslinjer = harKoeb ? LaesTekstfil(koeb) : QStringList();
    // A sales file starts the list afresh. With a purchase file alone, its items are added after
    // those the caller passed in.
    QStringList liste = harSalg ? QStringList() : vareListe;
    for (const QString& linje : salgslinjer) {
        QStringList felter = LeesKommatekst(linje);
        while (felter.size() < kVarefelter)
            felter.append(QString());
        // The flag digits are purchase, sales, stock control: "01" marks a sales item. With no
        // third digit, VareHarLagerstyring answers false for it.
        felter.last() = QStringLiteral("01");
        liste.append(SkrivKommatekst(felter));
    }
    for (const QString& linje : koebslinjer) {
        QStringList p = LeesKommatekst(linje);
        // Without a sales file there is nothing to merge with, so s stays -1 and each purchase
        // line becomes an item of its own.
        const int s = harSalg ? FindVare(liste, VarenrAfLinje(linje)) : -1;
        if (s < 0) {
            // The purchase price and account take the places of the sales price and account.
            while (p.size() < 2)
                p.append(QString());
            // Three empty fields pushed in at position 2 move old field 3 to 6 and old field 4 to
            // 7, the places the merge below also fills. A line of 29 fields comes out with 32. The
            // padding to two fields above keeps position 2 a valid place to insert.
            for (int i = 0; i < 3; ++i)
                p.insert(2, QString());
            p.last() = QStringLiteral("10");
            liste.append(SkrivKommatekst(p));
        } else {
            QStringList f = LeesKommatekst(liste.at(s));
            while (f.size() < kVarefelter)
                f.append(QString());
            // Both names are kept: "Bolt" and "Skrue" become "Bolt/Skrue". Price and account of
            // the purchase come from the old positions 3 and 4; apart from these and the flags,
            // the sales record's fields stand.
            f[1] = f.at(1) + QLatin1Char('/') + p.value(1);
            f[6] = p.value(3);
            f[7] = p.value(4);
            f.last() = QStringLiteral("11");
            liste[s] = SkrivKommatekst(f);
        }
    }
    // Must come before the removals below: if the write throws, the old files are still the only
    // complete copy of the items.
    GemVarer(mappe, liste);
    vareListe = liste;
    if (harSalg) {
        QFile::remove(salg);
        QFile::remove(fil(mappe, QStringLiteral("varenr_s.dat")));
    }
    if (harKoeb) {
        QFile::remove(koeb);
        QFile::remove(fil(mappe, QStringLiteral("varenr_k.dat")));
    }
    svarer.Besked(QStringLiteral("%1 har fundet varefiler i gammelt format. De er blevet konverteret. Købs- og "
                                 "salgsvarer med samme varenummer er blevet slået sammen.\r\rDu bør gennemgå "
                                 "vareoversigten og kontrollere, at konverteringen er forløbet tilfredsstillende.")
                      .arg(txt::Produktnavn()),
                  txt::KonverteringAfFiler(), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Each line is replaced by what RetVarepost gives back, whether or not it had a message. The
// messages are gathered in samler instead of being shown one by one, and nothing is shown when
// there are none.
void RetVareposter(QStringList& vareListe, BeskedSvarer& svarer) {
    // One message for all the records rebuilt: the first few, then how many more.
    StilleSvarer samler(StilleSvarer::Politik::Standardknap);
    for (QString& linje : vareListe)
        linje = RetVarepost(linje, samler);
    const QStringList beskeder = samler.beskeder();
    if (beskeder.isEmpty()) return;
    constexpr int visHoejst = 10;
    QString tekst = beskeder.mid(0, visHoejst).join(QStringLiteral("\r\r"));
    // With 13 messages the first ten are shown and the closing text is given the number 3.
    if (beskeder.size() > visHoejst) tekst += txt::OgFlereAfsnit().arg(beskeder.size() - visHoejst);
    svarer.Besked(tekst, txt::Produktnavn(), MB_OK);
}

// On a read error it returns false, puts the message in fejl if the caller gave one, and leaves
// vareListe as it was. With gem false the old files are not converted and the repaired lines are
// not written back, so the folder is only read.
bool IndlaesVarer(const QString& mappe, QStringList& vareListe, BeskedSvarer& svarer, QString* fejl, bool gem) {
    const QString varer = fil(mappe, kVarefil);
    QStringList liste;
    try {
        // gem is tested first, which keeps a read-only load from starting the conversion. After a
        // conversion liste already holds the merged items, so the file is not read again.
        const bool konverteret = gem && KonverterGamleVarefiler(mappe, liste, svarer);
        if (!konverteret && QFileInfo::exists(varer)) liste = LaesTekstfil(varer);
    } catch (const KvistError& e) {
        if (fejl) *fejl = e.message();
        return false;
    }
    // Without an item file the result is an empty list and no file is created. After a conversion
    // the file exists, so the converted records are repaired and saved here too.
    if (QFileInfo::exists(varer)) {
        RetVareposter(liste, svarer);
        if (gem) GemVarer(mappe, liste);
    }
    vareListe = liste;
    return true;
}

void GemVarer(const QString& mappe, const QStringList& vareListe) {
    // What was written is what the next opening compares the file with.
    SkrivSaetfiler(mappe, {{kVarefil, TekstfilBytes(vareListe)}});
}

// Hands the items and the other files to a single SkrivSkridt call. The item file comes first and
// is the only entry flagged true.
void GemVarerISkridt(const QString& mappe, const QStringList& vareListe,
                     const std::vector<std::pair<QString, QByteArray>>& andre) {
    std::vector<TSkridtfil> filer{{kVarefil, TekstfilBytes(vareListe), true}};
    for (const auto& [navn, bytes] : andre)
        filer.push_back({navn, bytes, false});
    SkrivSkridt(mappe, filer);
}

// Field 0 is the item number. Lines with equal numbers keep their order, because SorterVareliste
// sorts stably.
void SorterVarer(QStringList& vareListe) {
    SorterVareliste(vareListe, 0, false);
}

QString VarenrAfLinje(const QString& linje) {
    // Most numbers are written bare: the text before the first comma. A quoted one (a blank, a
    // comma or a double quote in it) is read as comma text, so its doubled quotes count once.
    if (!linje.isEmpty() && linje.at(0) > u' ' && linje.at(0) != u'"') {
        const qsizetype p = linje.indexOf(u',');
        const QStringView felt = p < 0 ? QStringView(linje) : QStringView(linje).left(p);
        bool ren = true;
        // One blank, control character or double quote in the field is enough to send the line to
        // HentFelt: "1001,Bolt" gives 1001 directly, while "A 1,Bolt" takes the slower way.
        for (QChar c : felt)
            ren = ren && c > u' ' && c != u'"';
        if (ren) return felt.toString();
    }
    return HentFelt(linje, 0);
}

// Scans from the top, so the first of several items with the same number wins; TVareIndeks::byg
// keeps to the same rule. Both sides go through Varenoegle, so spellings with the same key count
// as the same number.
int FindVare(const QStringList& vareListe, const QString& varenr) {
    const QString soeg = Varenoegle(varenr);
    for (int i = 0; i < vareListe.size(); ++i)
        if (Varenoegle(VarenrAfLinje(vareListe.at(i))) == soeg) return i;
    return -1;
}

void TVareIndeks::byg(const QStringList& vareListe) {
    m_indeks.clear();
    m_indeks.reserve(vareListe.size());
    for (int i = 0; i < vareListe.size(); ++i) {
        const QString noegle = Varenoegle(VarenrAfLinje(vareListe.at(i)));
        // Only the first line of a number is entered, to give the same answer as FindVare when
        // numbers repeat.
        if (!m_indeks.contains(noegle)) m_indeks.insert(noegle, i);
    }
    // The pointer is only compared, never read through, so it does no harm when the list it came
    // from is gone.
    m_data = vareListe.constData();
    m_antal = vareListe.size();
}

// There are three ways through: a checked hit in the index, a scan when the index looks current
// but gives no valid hit, and a rebuild when the list has other data or another length.
int TVareIndeks::Find(const QStringList& vareListe, const QString& varenr) {
    const QString soeg = Varenoegle(varenr);
    const auto passer = [&](int i) {
        return i >= 0 && i < vareListe.size() && Varenoegle(VarenrAfLinje(vareListe.at(i))) == soeg;
    };
    const bool somBygget = m_data == vareListe.constData() && m_antal == vareListe.size();
    if (somBygget) {
        const auto it = m_indeks.constFind(soeg);
        if (it != m_indeks.cend() && passer(it.value())) return it.value();
        // A line renamed in place leaves the list looking unchanged: ask it directly.
        const int i = FindVare(vareListe, varenr);
        // The scan found what the index did not, so the index is out of date and is rebuilt. A
        // number that is in neither costs the scan but no rebuild.
        if (i >= 0) byg(vareListe);
        return i;
    }
    // An index just built from this very list needs no check of its hit.
    byg(vareListe);
    const auto it = m_indeks.constFind(soeg);
    return it != m_indeks.cend() ? it.value() : -1;
}

// Expects liste to be sorted by number already. The line goes before the first one whose number is
// not lower: 20 put into 10, 20, 30 lands at index 1, ahead of the 20 already there.
void IndsaetVareSorteret(const QString& varenr, const QString& linje, QStringList& liste) {
    int i = 0;
    while (i < liste.size() && AnsiCompareText(varenr, VarenrAfLinje(liste.at(i))) > 0)
        ++i;
    liste.insert(i, linje);
}

// An index outside the list, such as the -1 of a failed lookup, answers false. Flags "011" give
// true; "01" is too short and gives false.
bool VareHarLagerstyring(const QStringList& vareListe, int indeks) {
    if (indeks < 0 || indeks >= vareListe.size()) return false;
    const QString flag = HentFelt(vareListe.at(indeks), 31);
    return flag.size() >= 3 && flag.at(2) == u'1';
}

QStringList LaesVaregrupper(const QString& mappe) {
    const QString grupper = LaesRegnskabVaerdiIMappe(mappe, kVaregrupper);
    // An empty value means no groups, and is kept from being parsed as a list.
    return grupper.isEmpty() ? QStringList() : LeesKommatekst(grupper);
}

void GemVaregrupper(const QString& mappe, const QStringList& grupper) {
    SkrivRegnskabVaerdiIMappe(mappe, kVaregrupper, grupper.isEmpty() ? QString() : SkrivKommatekst(grupper));
}

// Saves items and groups together, so that a change touching both goes out in one step. The
// accounts file is read whole and only its group value replaced, which carries its other values
// over unchanged.
void GemVarerOgVaregrupper(const QString& mappe, const QStringList& vareListe, const QStringList& grupper) {
    const QString fil = FilIMappe(mappe, kRegnskabFil);
    AfvisLink(fil);
    NavnVaerdiListe regnskab;
    if (QFileInfo::exists(fil)) regnskab = NavnVaerdiListe::laes(fil);
    regnskab.saetVaerdi(kVaregrupper, grupper.isEmpty() ? QString() : SkrivKommatekst(grupper));
    GemVarerISkridt(mappe, vareListe, {{kRegnskabFil, regnskab.bytes()}});
}

namespace {

const QString kNytAarFindesIkke = QStringLiteral(
    "Dette regnskab er knyttet sammen med et nyt regnskabsår, men det lykkedes ikke Kvistborg at lokalisere det "
    "nye regnskabsår. Det kan skyldes at det nye regnskab ikke er indlæst eller ikke er tilgængeligt.\r\n\r\n");

// Compares whole names without regard to case, so "Bolte" matches "bolte" but not "Bolte og
// skruer".
bool harGruppe(const QStringList& grupper, const QString& gruppe) {
    for (const QString& g : grupper)
        if (g.toLower() == gruppe.toLower()) return true;
    return false;
}

} // namespace

void KopierVaregruppeTilNytAar(const QString& nytAarMappe, const QString& gruppe, BeskedSvarer& svarer) {
    // The two flags separate the outcomes: findes ends the call silently, while mappeFindes
    // decides whether the error text also explains that the new year could not be located.
    bool mappeFindes = false;
    bool findes = false;
    try {
        if (!nytAarMappe.isEmpty()) {
            mappeFindes = QFileInfo(nytAarMappe).isDir();
            const QString fil = FilIMappe(AddBackslash(nytAarMappe), kRegnskabFil);
            if (QFileInfo(fil).isFile()) {
                const QString tekst = LaesRegnskabVaerdiIMappe(nytAarMappe, kVaregrupper);
                const QStringList grupper = tekst.isEmpty() ? QStringList() : LeesKommatekst(tekst);
                // Written only when the group is missing, so a repeated call adds no second entry.
                if (!harGruppe(grupper, gruppe))
                    SkrivRegnskabVaerdiIMappe(nytAarMappe, kVaregrupper, SkrivKommatekst(QStringList(grupper) << gruppe));
                // Judged by what the file holds now: the group is one of its names, not part of one.
                const QString efter = LaesRegnskabVaerdiIMappe(nytAarMappe, kVaregrupper);
                findes = harGruppe(efter.isEmpty() ? QStringList() : LeesKommatekst(efter), gruppe);
            }
        }
    } catch (const KvistError&) {
        // Told below: the group is not there.
    }
    if (findes) return;
    const QString fejl = txt::GruppeIkkeINytAar();
    svarer.Besked(mappeFindes ? fejl : kNytAarFindesIkke + fejl, QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
}

// False means either that the number is not there or that the file could not be read. Only the
// message tells the two apart, and with stille set there is none.
bool VarenrFindesINytAar(const QString& nytAarMappe, const QString& varenr, bool stille, BeskedSvarer& svarer) {
    QStringList linjer;
    bool laest = false;
    try {
        const QString sti = nytAarMappe.isEmpty() ? QString() : fil(nytAarMappe, kVarefil);
        if (!sti.isEmpty() && QFileInfo(sti).isFile()) {
            linjer = LaesTekstfil(sti);
            laest = true;
        }
    } catch (const KvistError&) {
        laest = false;
    }
    if (!laest) {
        if (!stille)
            svarer.Besked(QStringLiteral("Kvistborg kunne ikke bekræfte, at varenummer ikke allerede anvendes i det nye "
                                         "regnskab."),
                          QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return false;
    }
    return FindVare(linjer, varenr) >= 0;
}

// Does not look for the number first: one already in the new year would get a second line.
// VarenrFindesINytAar is the function that answers that.
bool KopierVareTilNytAar(const QString& nytAarMappe, const QString& varenr, const QString& linje,
                         BeskedSvarer& svarer) {
    const QString fejl = QStringLiteral("Kvistborg kunne ikke oprette varenummeret (%1) i det nye regnskab.").arg(varenr);
    const QString sti = nytAarMappe.isEmpty() ? QString() : fil(nytAarMappe, kVarefil);
    if (sti.isEmpty() || !QFileInfo(sti).isFile()) {
        svarer.Besked(kNytAarFindesIkke + fejl, QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return false;
    }
    try {
        QStringList linjer = LaesTekstfil(sti);
        // Relies on the new year's file being in item number order, since the place is found by
        // walking up from the top.
        IndsaetVareSorteret(varenr, linje, linjer);
        SkrivTekstfil(sti, linjer);
    } catch (const KvistError&) {
        svarer.Besked(fejl, QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Picks items under stock control; art 0 takes them all. With minimum 10, stock 12 and 5 reserved,
// 7 are free, so art 1 and 2 take the item and other values do not. With stock 8 it is short even
// before reservations: art 1 and the other values take it, art 2 does not.
QStringList Lagerudvalg(const QStringList& vareListe, int art) {
    QStringList udvalg;
    for (const QString& linje : vareListe) {
        const QStringList f = Varepostfelter(linje);
        // Varepostfelter always gives at least 32 fields, so field 31 can be read without a size
        // check. The line added to the result is the original, not the repaired one.
        if (f.at(31).size() < 3 || f.at(31).at(2) != u'1') continue;
        if (art == 0) {
            udvalg.append(linje);
            continue;
        }
        const std::optional<qint64> minimum = TryParseInteger(f.at(12));
        // An item without a positive whole minimum cannot fall below it and is left out.
        if (!minimum || *minimum <= 0) continue;
        const qint64 beholdning = heltal(f.at(15));
        const qint64 reserveret = heltal(f.at(16));
        const bool medReserverede = *minimum > beholdning - reserveret;
        const bool udenReserverede = *minimum > beholdning;
        const bool med = art == 1   ? (udenReserverede || medReserverede)
                         : art == 2 ? (!udenReserverede && medReserverede)
                                    : udenReserverede;
        if (med) udvalg.append(linje);
    }
    return udvalg;
}

QStringList VarerIGruppe(const QStringList& vareListe, const QString& gruppe) {
    QStringList udvalg;
    // Case matters here, unlike in harGruppe.
    for (const QString& linje : vareListe)
        if (HentFelt(linje, 8) == gruppe) udvalg.append(linje);
    return udvalg;
}

// Builds one display row without changing the record. The order of the cells is tied to the table
// in VaresorteringsFelt: a column added or moved here must be changed there too, or a click sorts
// by another field.
TVareraekke VisVare(const QString& linje, const QString& basisvaluta, const VareKurs& kurs) {
    const QStringList f = Varepostfelter(linje);
    TVareraekke r;
    QString koebspris = f.at(6);
    const QString valuta = f.at(13);
    if (!valuta.isEmpty() && valuta.compare(basisvaluta, Qt::CaseInsensitive) != 0 && kurs) {
        const std::optional<qint64> oere = TryParseAmount(f.at(6));
        const std::optional<double> k = kurs(valuta);
        // The rate is per 100 units of the currency: an amount of 1000 at rate 745 gives 7450. If
        // the amount or the rate cannot be had, the price stays as written in the record.
        if (oere && k) koebspris = FormatAmount(RoundHalfAway(static_cast<long double>(*oere) * *k / 100.0L));
    }
    QString beholdning, restordre;
    double b = 0;
    // One signed number feeds two cells: 5 shows stock 5 and back order 0, while -3 shows stock 0
    // and back order 3. Empty or unreadable stock leaves both cells empty.
    if (!f.at(15).isEmpty() && TryStrToFloat(f.at(15), b)) {
        if (b > 0) {
            beholdning = f.at(15);
            restordre = QStringLiteral("0");
        } else {
            beholdning = QStringLiteral("0");
            // Adding 0.0 turns the negative zero that -b gives for stock 0 into a plain zero, so
            // no minus sign can appear.
            restordre = FloatToStr(-b + 0.0);
        }
    }
    r.celler = {f.at(0),    f.at(1),    f.at(2),    koebspris, f.at(3),  beholdning, restordre,
                f.at(16),   f.at(17),   f.at(20),   f.at(10),  f.at(27) == QLatin1String("1") ? QStringLiteral("Ja")
                                                                                              : QString()};
    if (!f.at(14).isEmpty()) {
        // Field 14 is comma text inside comma text: each element is itself a record of currency
        // and price, hence the second parse.
        for (const QString& raekke : LeesKommatekst(f.at(14))) {
            const QStringList v = LeesKommatekst(raekke);
            if (v.isEmpty() || v.at(0).isEmpty()) continue;
            r.valutapriser.append({v.at(0).left(3), v.value(1)});
        }
    }
    const double minimum = lempeligtTal(f.at(12));
    if (minimum > 0) {
        const double lager = lempeligtTal(f.at(15));
        const double reserveret = lempeligtTal(f.at(16));
        // With minimum 10: stock 8 gives 3, stock 12 with 5 reserved gives 2 because only 7 are
        // free, and stock 15 with 5 reserved gives 1. Without a positive minimum the state keeps
        // its default.
        r.tilstand = minimum > lager ? 3 : minimum <= lager - reserveret ? 1 : 2;
    }
    return r;
}

int VaresorteringsFelt(int kolonne) {
    // Stock and back order are both drawn from field 15, so it stands twice. Columns beyond the
    // table are the currency prices, which share field 14.
    static constexpr int kFelter[] = {0, 1, 2, 6, 3, 15, 15, 16, 17, 20, 10, 27};
    if (kolonne >= 0 && kolonne < int(std::size(kFelter))) return kFelter[kolonne];
    return 14;
}

// The result is the comparison kind passed on to SammenlignTekster. A new field that should not
// compare like the item number needs a case here.
int VaresorteringsArt(int felt) {
    switch (felt) {
    case 3: case 6: case 12: case 14: case 15: case 16: case 17: case 20: case 21:
        return 2;
    case 4: case 7: case 10:
        return 1;
    case 18: case 19:
        return 3;
    default:
        return 0;
    }
}

namespace {

// The price of the row of the currency prices (field 14) whose text begins with the currency.
QString valutapris(const QString& linje, const QString& valuta) {
    // The first matching row decides, and an item without a price in the currency gets an empty
    // key. An empty currency matches the first row.
    for (const QString& raekke : LeesKommatekst(HentFelt(linje, 14)))
        if (raekke.startsWith(valuta)) return LeesKommatekst(raekke).value(1);
    return QString();
}

} // namespace

void SorterVareliste(QStringList& linjer, int felt, bool faldende, const QString& valuta) {
    const int art = VaresorteringsArt(felt);
    // The keys are read once; a list of many thousand items is sorted without parsing a line per compare.
    std::vector<std::pair<QString, QString>> noegler;
    noegler.reserve(size_t(linjer.size()));
    for (const QString& linje : linjer)
        noegler.emplace_back(felt == 14 ? valutapris(linje, valuta) : HentFelt(linje, felt), linje);
    // Descending order is left to the comparison rather than to reversing the result, so equal
    // keys keep their earlier order in both directions.
    std::stable_sort(noegler.begin(), noegler.end(), [&](const auto& a, const auto& b) {
        return SammenlignTekster(a.first, b.first, art, faldende) < 0;
    });
    for (qsizetype i = 0; i < linjer.size(); ++i)
        linjer[i] = noegler[size_t(i)].second;
}

// Items are found by their exact line text, so linjer must hold the lines as they stand in
// VareListe; those not found are skipped and not counted.
int FlytVarerTilGruppe(const QStringList& linjer, const QString& gruppe, VareLister& varer) {
    int flyttet = 0;
    for (const QString& linje : linjer) {
        const qsizetype i = varer.VareListe.indexOf(linje);
        if (i < 0) continue;
        QStringList felter = Varepostfelter(linje);
        felter[8] = gruppe;
        const QString ny = SkrivKommatekst(felter);
        varer.VareListe[i] = ny;
        const qsizetype s = varer.VareSoegeresultat.indexOf(linje);
        // The search result must get the same new text, or later lookups by line would no longer
        // find the item.
        if (s >= 0) varer.VareSoegeresultat[s] = ny;
        ++flyttet;
    }
    return flyttet;
}

// Unreadable stock becomes a very large negative number rather than 0. The deletion checks ask for
// stock above 0, so neither empty nor unreadable stock blocks a deletion.
double VareBeholdning(const QString& felt) {
    if (felt.isEmpty()) return 0;
    double v = 0;
    return TryStrToFloat(felt, v) ? v : double(INT_MIN);
}

namespace {

const QString kSletVare = txt::SletVare();

void afvisBeholdning(const QString& varenr, const QString& navn, BeskedSvarer& svarer) {
    svarer.Besked(QStringLiteral("Varenr. %1, %2 kan ikke slettes, da beholdningen ikke er 0.").arg(varenr, navn),
                  kSletVare, MB_OK | MB_ICONINFORMATION);
}

// What leaves with a deleted item besides its line: its place in the search result and, in a set
// with a webshop, the webshop's copy.
void foerSletning(const QString& linje, VareLister& varer, bool webshop) {
    varer.VareSoegeresultat.removeOne(linje);
    if (webshop && HentFelt(linje, 27) == QLatin1String("1"))
        varer.WebshopSletninger.append(HentFelt(linje, 0));
}

} // namespace

// More than a question: on true, the item has already left the search result and, where it
// applies, been queued for the webshop. The caller must then remove the line from VareListe
// itself, as SletValgteVarer does.
bool KanSletteVare(const QString& varenr, const QString& navn, int indeks, VareLister& varer, bool webshop,
                   BeskedSvarer& svarer) {
    if (indeks < 0 || indeks >= varer.VareListe.size()) return false;
    const QString linje = varer.VareListe.at(indeks);
    if (VareBeholdning(HentFelt(linje, 15)) > 0) {
        afvisBeholdning(varenr, navn.isEmpty() ? HentFelt(linje, 1) : navn, svarer);
        return false;
    }
    foerSletning(linje, varer, webshop);
    return true;
}

// Items with stock are refused one by one with a message while the others are deleted, so the
// number returned can be lower than the number selected. SletVarer, in contrast, deletes all or
// none.
int SletValgteVarer(const QStringList& valgte, VareLister& varer, bool webshop, BeskedSvarer& svarer) {
    const int n = int(valgte.size());
    if (n == 0) return 0;
    const QString hvad = n == 1 ? QStringLiteral("1 markeret vare")
                                : QStringLiteral("%1 %2 %3").arg(n).arg(QStringLiteral("markerede"), QStringLiteral("varer"));
    if (svarer.Besked(txt::OenskerDuAtSletteNavn().arg(hvad), kSletVare,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return 0;
    if (n > 1 && svarer.Besked(QStringLiteral("Du er ved at slette %1 %2. Handlingen kan ikke fortrydes. %3")
                                   .arg(n)
                                   .arg(QStringLiteral("Varer"), txt::OenskerDuAtFortsaette()),
                               txt::BekraeftSletning(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return 0;
    // Each row's own record (the same line), whatever other item has its number.
    std::vector<int> markeret;
    for (const QString& linje : valgte) {
        int indeks = -1;
        // Two selected rows with identical text must not claim the same index, so one already
        // marked is passed over and the next equal line is taken.
        for (int i = 0; i < varer.VareListe.size() && indeks < 0; ++i)
            if (varer.VareListe.at(i) == linje && std::find(markeret.begin(), markeret.end(), i) == markeret.end())
                indeks = i;
        if (indeks >= 0 && KanSletteVare(HentFelt(linje, 0), HentFelt(linje, 1), indeks, varer, webshop, svarer))
            markeret.push_back(indeks);
    }
    // From the highest index down, so the indexes still to go stay right.
    std::sort(markeret.begin(), markeret.end(), std::greater<>());
    for (int i : markeret)
        varer.VareListe.removeAt(i);
    return int(markeret.size());
}

// The indexes come highest first. An empty key gives no matches, rather than every item whose
// field is empty.
std::vector<int> VarerMedFelt(int felt, const QString& noegle, const QStringList& vareListe) {
    std::vector<int> indekser;
    if (noegle.isEmpty()) return indekser;
    for (int i = int(vareListe.size()) - 1; i >= 0; --i)
        if (HentFelt(vareListe.at(i), felt) == noegle) indekser.push_back(i);
    return indekser;
}

int SletVarer(const std::vector<int>& indekser, VareLister& varer, bool webshop, BeskedSvarer& svarer) {
    // Every item is looked at first: one with stock keeps them all.
    for (const int i : indekser) {
        // One index outside the list stops the whole deletion, without a message and before
        // anything is changed.
        if (i < 0 || i >= varer.VareListe.size()) return 0;
        const QString& linje = varer.VareListe.at(i);
        if (VareBeholdning(HentFelt(linje, 15)) > 0) {
            afvisBeholdning(HentFelt(linje, 0), HentFelt(linje, 1), svarer);
            return 0;
        }
    }
    // From the highest index down, so the indexes still to go stay right.
    std::vector<int> slet = indekser;
    std::sort(slet.begin(), slet.end(), std::greater<>());
    // A repeated index would delete a neighbour: removing index 4 twice also takes the line that
    // moved into its place.
    slet.erase(std::unique(slet.begin(), slet.end()), slet.end());
    for (const int i : slet) {
        // Runs before the removal because it still needs the line's text for the search result and
        // the webshop queue.
        foerSletning(varer.VareListe.at(i), varer, webshop);
        varer.VareListe.removeAt(i);
    }
    return int(slet.size());
}

} // namespace kvist
