/*
 * Turns the mapped fields of delimited source lines into card lines, one line at a time, through a
 * single field list that is emptied after each line. A line is first compared with the stored
 * cards, then takes its number either from the card it updates or from TKortnummerTildeling, and
 * is collected in the result. The stored card list is left alone until the loop has ended, because
 * the duplicate search holds a reference to it and gives back positions in it. The preview draws
 * numbers from an allocation of its own and changes nothing in the set.
 */
#include "exchange/card_import.h"

#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "exchange/exchange_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/record_keys.h"

namespace kvist {

namespace {

// Every card field starts with this before the first line; what still holds it afterwards was not
// mapped.
const QString& kKortImportIkkeImporteret() {
    static const QString m = QStringLiteral("_FIELD_NOT_IMPORTED_");
    return m;
}

// A text that is no whole number gives 0, which does no harm among the used numbers: har treats 0
// as taken anyway.
qint64 kortImportTal(const QString& tekst) {
    return TryParseInteger(tekst.trimmed()).value_or(0);
}

// Only the plain space is removed; a tab inside the text stays.
QString kortImportUdenBlanke(const QString& tekst) {
    QString r = tekst;
    r.remove(u' ');
    return r;
}

// "Nr.:  1\rNavn:  ...": one block of the duplicate question.
QString kortImportBlok(const QString& nr, const QString& navn, const QString& email, const QString& tlf,
                       const QString& adresse, const QString& postnr, const QString& by) {
    // The first arg call fills %1 to %8 in one go, the second the four markers left, %9 to %12.
    return QStringLiteral("%1:  %2\r%3:  %4\r%5:  %6\r%7:  %8\r%9: %10, %11 %12")
        .arg(txt::KortNr(), nr, txt::KortNavn(), navn, txt::KortEmail(), email, txt::KortTlf(), tlf)
        .arg(txt::KortAdresse(), adresse, postnr, by);
}

// The source field of a mapping cell, as it stands; nothing when the cell names no field of the
// line.
bool kortImportKildefelt(const QStringList& linje, const QString& celle, QString& vaerdi) {
    // Cells count from 1, so "3" takes linje.at(2). A field that is there but empty still gives
    // true; only a cell without a field leaves vaerdi untouched, and that is how the marker
    // survives in an unmapped field.
    const int n = FeltnrAfTekst(celle);
    if (n < 1 || n > linje.size()) return false;
    vaerdi = linje.at(n - 1);
    return true;
}

} // namespace

// Columns 0 to 20 fill the card field of the same number; column 21 fills field 27 and column 22
// field 29. The order must follow the mapping cells in TKortImportValg, which are read by the same
// index.
const std::array<int, KortImportKolonner>& KortImportFelter() {
    static const std::array<int, KortImportKolonner> felter{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                             12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 29};
    return felter;
}

QStringList KortImportKolonnetitler() {
    return ImportKolonnetitler(txt::KortImportKolonner());
}

// ---- Number allocation --------------------------------------------------------------------------

void TKortnummerTildeling::Koersel::nulstil(int n) {
    // At least one slot is made even for an empty source, since tilfoej falls back on the last
    // slot and needs one to exist.
    pladser.assign(size_t(std::max(n, 1)), 0);
    antal.clear();
    brugt = 0;
}

bool TKortnummerTildeling::Koersel::har(qint64 v) const {
    // The empty slots hold 0, so 0 is always "taken".
    if (v == 0) return true;
    // A number that was written over keeps its entry with the count 0, so finding the entry is not
    // enough.
    const auto it = antal.find(v);
    return it != antal.end() && it->second > 0;
}

void TKortnummerTildeling::Koersel::tilfoej(qint64 v) {
    // The first empty slot; when all are full, the last one is written over.
    size_t i = size_t(brugt);
    if (i < pladser.size()) {
        ++brugt;
    } else {
        i = pladser.size() - 1;
        // The number written over becomes free again in this run. The import and the preview do
        // not get this far: they make one slot per source line and draw at most one number of each
        // sort for a line.
        if (pladser[i] != 0) --antal[pladser[i]];
    }
    pladser[i] = v;
    ++antal[v];
}

void TKortnummerTildeling::IndlaesBrugte(const QStringList& kortnumre, const QStringList& debKredNumre) {
    m_brugteKort.clear();
    m_brugteDebKred.clear();
    for (const QString& t : kortnumre)
        m_brugteKort.insert(kortImportTal(t));
    for (const QString& t : debKredNumre)
        m_brugteDebKred.insert(kortImportTal(t));
}

void TKortnummerTildeling::Nulstil(int antalLinjer) {
    // The counters are raised before use, so the first numbers tried are 1 and 100001.
    m_kortTaeller = 0;
    m_debKredTaeller = 100000;
    m_kort.nulstil(antalLinjer);
    m_debKred.nulstil(antalLinjer);
}

QString TKortnummerTildeling::tildel(std::optional<qint64> kilde, qint64& taeller, Koersel& koersel,
                                     const std::unordered_set<qint64>& brugte) {
    // With 1 and 2 in use and the counter at 0, the source number 2 is refused, the counter tries
    // 1 and 2 and settles on 3; the next line without a number starts at 4. A free source number
    // leaves the counter where it is, and the loop steps over that number later.
    qint64 v = kilde ? *kilde : ++taeller;
    // The search goes on from the counter, not from the source's number.
    while (koersel.har(v) || brugte.count(v) > 0)
        v = ++taeller;
    koersel.tilfoej(v);
    return QString::number(v);
}

// Card numbers have their own counter, run and used set, so a card number may equal a
// debtor/creditor number. Debtors and creditors share one set of numbers.
QString TKortnummerTildeling::Kortnummer(const QString& tekst) {
    return tildel(Kortnoegle(tekst), m_kortTaeller, m_kort, m_brugteKort);
}

QString TKortnummerTildeling::DebKredNummer(const QString& tekst) {
    return tildel(DebKrednoegle(tekst), m_debKredTaeller, m_debKred, m_brugteDebKred);
}

// ---- Duplicates ---------------------------------------------------------------------------------

TKortDubletter::TKortDubletter(const QStringList& kortListe) : m_kort(kortListe) {
    // emplace keeps the first entry of a key, so of several cards with the same name or phone the
    // earliest in the list is found. Cards without a phone are not entered, or they would all
    // match each other.
    for (int i = 0; i < m_kort.size(); ++i) {
        const QStringList f = KortFelter(m_kort.at(i));
        m_nr.emplace(f.at(KfNr), i);
        m_navn.emplace(f.at(KfNavn).toLower(), i);
        const QString tlf = kortImportUdenBlanke(f.at(12));
        if (!tlf.isEmpty()) m_tlf.emplace(tlf, i);
    }
}

// The tests run in a fixed order and the first hit wins: a line with the number of one card and
// the name of another finds the card with the number.
int TKortDubletter::Find(const QStringList& felter) const {
    if (const auto it = m_nr.find(felter.at(KfNr)); it != m_nr.end()) return it->second;
    if (const auto it = m_navn.find(felter.at(KfNavn).toLower()); it != m_navn.end()) return it->second;
    const QString email = felter.at(8);
    if (!email.isEmpty() && email.contains(u'@')) {
        for (const QString& adresse : LeesKommatekst(email.trimmed().toLower())) {
            if (adresse.isEmpty()) continue;
            for (int i = 0; i < m_kort.size(); ++i) {
                const QString& linje = m_kort.at(i);
                if (!linje.contains(adresse)) continue;
                // The card's own addresses compare as stored: one with capitals never matches.
                if (LeesKommatekst(kortImportUdenBlanke(HentFelt(linje, 8))).contains(adresse)) return i;
            }
        }
    }
    const QString tlf = kortImportUdenBlanke(felter.at(12).trimmed());
    if (!tlf.isEmpty())
        if (const auto it = m_tlf.find(tlf); it != m_tlf.end()) return it->second;
    return -1;
}

// ---- The import ---------------------------------------------------------------------------------

TKortImportResultat ImporterKort(const TImportKilde& kilde, const TKortImportValg& valg, KortLister& k,
                                 const KortDubletSpoerg& spoerg, const std::function<bool()>& stop,
                                 const std::function<void(int)>& fremdrift) {
    TKortImportResultat res;
    TKortnummerTildeling tildeling;
    tildeling.IndlaesBrugte(k.BrugteKortnr.lines(), k.BrugteDebKredKonti.lines());
    tildeling.Nulstil(kilde.Antal());
    // The search keeps a reference to k.KortListe, so the list must not change before the loop
    // below is done.
    const TKortDubletter dubletter(k.KortListe);
    const std::array<int, KortImportKolonner>& kortfelt = KortImportFelter();

    QStringList post;
    for (int i = 0; i < AntalKortfelter; ++i)
        post << kKortImportIkkeImporteret();
    std::array<bool, AntalKortfelter> ikkeImporteret{};
    bool gentag = false;
    int sidsteValg = DubletOpret;

    for (int i = 0; i < kilde.Antal(); ++i) {
        if (fremdrift) fremdrift(i + 1);
        if (stop && stop()) {
            res.Afbrudt = true;
            break;
        }
        const QStringList& linje = kilde.Linjer[size_t(i)];
        for (int c = 0; c < KortImportKolonner; ++c) {
            QString v;
            if (kortImportKildefelt(linje, valg.Kolonner[size_t(c)], v)) post[kortfelt[size_t(c)]] = v;
        }
        if (i == 0) {
            for (int f = 0; f < AntalKortfelter; ++f) {
                // The first line settles for the whole run which fields count as not imported. The
                // marker is then cleared before the duplicate search, which would otherwise
                // compare it as if it were card data.
                ikkeImporteret[size_t(f)] = post[f] == kKortImportIkkeImporteret();
                if (ikkeImporteret[size_t(f)]) post[f].clear();
            }
        }

        // The likely duplicate and what becomes of the line.
        const int fundet = dubletter.Find(post);
        int valgt = DubletOpret;
        if (fundet >= 0) {
            if (gentag) {
                valgt = sidsteValg;
            } else {
                const QStringList g = KortFelter(k.KortListe.at(fundet));
                TKortDublet d;
                d.Kartotek = kortImportBlok(g.at(KfNr), g.at(KfNavn), g.at(8), g.at(12), KommatekstTilTekst(g.at(KfAdresse)),
                                            g.at(KfPostnr), g.at(KfBy));
                d.Import = kortImportBlok(post[KfNr], post[KfNavn], post[8], post[12], post[KfAdresse], post[KfPostnr],
                                          post[KfBy]);
                bool gentagNu = false;
                // Without a question function a likely duplicate becomes a new card. With gentag
                // set, this answer is used for each later duplicate without asking.
                valgt = spoerg ? spoerg(d, gentagNu) : DubletOpret;
                gentag = gentagNu;
                sidsteValg = valgt;
            }
        }
        if (valgt == DubletAfbryd) {
            res.Afbrudt = true;
            break;
        }
        if (valgt == DubletSpring) {
            // The fields must be emptied here too, or a shorter next line would inherit values its
            // own cells do not reach.
            for (QString& f : post)
                f.clear();
            continue;
        }
        const bool ret = valgt == DubletRet && fundet >= 0;
        const QStringList gammel = ret ? KortFelter(k.KortListe.at(fundet)) : QStringList();
        if (ret) {
            // Fields the import does not map keep the stored card's values, while a mapped field
            // that is empty in the source empties the stored one. The card's own number is kept,
            // since the storing step at the end finds the card by it.
            for (int f = 0; f < AntalKortfelter; ++f)
                if (ikkeImporteret[size_t(f)]) post[f] = gammel.at(f);
            post[KfNr] = gammel.at(KfNr);
        } else {
            post[KfNr] = tildeling.Kortnummer(post[KfNr]);
            k.BrugteKortnr.add(post[KfNr]);
        }
        // The address, the notes and the delivery address are lists of lines: each stays one field.
        for (int f : {2, 16, 17})
            if (!post[f].isEmpty() && !post[f].startsWith(u'"')) post[f] = u'"' + post[f] + u'"';
        // "8000 Aarhus C" becomes "8000". This has to come before the town is looked up, as the
        // lookup takes the postal code alone.
        if (!valg.PostnrManuelt && post[KfPostnr].contains(u' '))
            post[KfPostnr] = post[KfPostnr].section(u' ', 0, 0).trimmed();
        if (post[KfBy].trimmed().isEmpty() && valg.Postdistrikt) post[KfBy] = valg.Postdistrikt(post[KfPostnr]);
        if (!ret) {
            post[KfDebitor] = QStringLiteral("0");
            post[KfKreditor] = QStringLiteral("0");
        }
        if (valg.Type == KortImportDebitor || valg.Type == KortImportKreditor) {
            const bool deb = valg.Type == KortImportDebitor;
            const int egetNr = deb ? KfDebitornr : KfKreditornr;
            const int andetNr = deb ? KfKreditornr : KfDebitornr;
            const int egenGruppe = deb ? KfDebGruppe : KfKredGruppe;
            // A number mapped for the other side is dropped on a new card; an updated card gets
            // its stored one back below.
            post[andetNr].clear();
            post[egenGruppe] = valg.Gruppe;
            const QString kildenr = post[egetNr].isEmpty() ? post[KfNr] : post[egetNr];
            post[egetNr] = tildeling.DebKredNummer(kildenr);
            post[deb ? KfDebitor : KfKreditor] = QStringLiteral("1");
            bool nyt = true;
            // An updated card keeps the group and number it already has. The number drawn above
            // stays taken in this run, so the next line gets a later one, but it is not added to
            // the set's used numbers.
            if (ret) {
                post[andetNr] = gammel.at(andetNr);
                if (!gammel.at(egenGruppe).isEmpty()) post[egenGruppe] = gammel.at(egenGruppe);
                if (!gammel.at(egetNr).isEmpty()) {
                    post[egetNr] = gammel.at(egetNr);
                    nyt = false;
                }
            }
            if (nyt) k.BrugteDebKredKonti.add(post[egetNr]);
        }
        res.Linjer << SkrivKommatekst(post);
        for (QString& f : post)
            f.clear();
    }

    if (res.Afbrudt) {
        res.Linjer.clear();
        return res;
    }
    // A line whose number is an existing card's replaces that card; the others are new.
    std::unordered_map<QString, int> eksisterende;
    // New lines are told from updates by number alone. This relies on k.BrugteKortnr holding the
    // numbers of the stored cards; a new line given a stored card's number would replace that
    // card. When two lines update the same card, the later one stands.
    for (int i = 0; i < k.KortListe.size(); ++i)
        eksisterende.emplace(HentFelt(k.KortListe.at(i), 0), i);
    for (const QString& linje : res.Linjer) {
        const auto it = eksisterende.find(HentFelt(linje, 0));
        if (it != eksisterende.end())
            k.KortListe[it->second] = linje;
        else
            k.KortListe << linje;
    }
    k.KortSoegeresultat = res.Linjer;
    return res;
}

std::vector<QStringList> KortImportVisning(const TImportKilde& kilde, const TKortImportValg& valg, const KortLister& k,
                                           int graense) {
    std::vector<QStringList> raekker;
    TKortnummerTildeling tildeling;
    tildeling.IndlaesBrugte(k.BrugteKortnr.lines(), k.BrugteDebKredKonti.lines());
    tildeling.Nulstil(kilde.Antal());
    // With 100 cards or more the number column shows the source's text and the group and
    // debtor/creditor columns stay empty.
    const bool tildel = k.KortListe.size() < 100;
    // Columns (from 0) of the card number, town, groups and debtor/creditor numbers.
    constexpr int kNr = 0, kPostnr = 3, kBy = 4, kDebGrp = 10, kKredGrp = 11, kDebNr = 19, kKredNr = 20;
    const int n = std::min(kilde.Antal(), graense);
    for (int i = 0; i < n; ++i) {
        const QStringList& linje = kilde.Linjer[size_t(i)];
        QStringList r;
        for (int c = 0; c < KortImportKolonner; ++c)
            r << KildeVaerdi(linje, FeltnrAfTekst(valg.Kolonner[size_t(c)]));
        if (r[kBy].trimmed().isEmpty() && valg.Postdistrikt) r[kBy] = valg.Postdistrikt(r[kPostnr]);
        // The source's numbers are set aside before their columns are cleared, because the
        // allocation below still needs them. No duplicate search is made here, so a line whose
        // number is in use shows the next free one.
        const QString debNr = r[kDebNr], kredNr = r[kKredNr];
        for (int c : {kDebGrp, kKredGrp, kDebNr, kKredNr})
            r[c].clear();
        if (tildel) {
            r[kNr] = tildeling.Kortnummer(r[kNr]);
            if (valg.Type == KortImportDebitor) {
                r[kDebGrp] = valg.Gruppe;
                r[kDebNr] = tildeling.DebKredNummer(debNr.isEmpty() ? r[kNr] : debNr);
            } else if (valg.Type == KortImportKreditor) {
                r[kKredGrp] = valg.Gruppe;
                r[kKredNr] = tildeling.DebKredNummer(kredNr.isEmpty() ? r[kNr] : kredNr);
            }
        }
        raekker.push_back(r);
    }
    return raekker;
}

} // namespace kvist
