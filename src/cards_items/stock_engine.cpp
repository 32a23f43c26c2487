/*
 * Moves the items' stock, reserved and sold figures when a document is entered or taken back, and
 * checks whether stock covers an item or its bill of materials. A run checks the quantities,
 * applies the lines to split copies of the records, unfolding bills of materials by recursion, and
 * finally writes the changed records back to the list and the shown lines. Messages and next
 * year's changes are collected on the way and delivered after that. Next year's file is updated
 * separately from those collected differences. The shortfall checks only read the list and add to
 * a text.
 */
#include "cards_items/stock_engine.h"

#include <QHash>
#include <algorithm>
#include <bitset>
#include <map>
#include <vector>

#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"

namespace kvist {

namespace {

// Bounds the recursion in anvend, so a bill of materials that contains itself comes to an end.
constexpr int kMaksNiveau = 4;

QString cirkulaerBesked(const QString& vare) {
    return txt::CirkulaerStykliste().arg(vare);
}

// An item field read as a number: trimmed, the lenient reader; empty or no number counts 0.
double talfelt(const QString& felt) {
    const QString t = felt.trimmed();
    if (t.isEmpty()) return 0;
    try {
        return StrToFloatLenient(t);
    } catch (const KvistError&) {
        return 0;
    }
}

bool skalUdfoldes(const QStringList& linje, const QStringList& vare) {
    // A document line unfolds by its own field 11. Component rows built in anvend have no such
    // field, so for them the first character of the item's field 24 decides.
    if (linje.at(11).startsWith(QStringLiteral("V1"))) return true;
    const QString brug = vare.at(24);
    return linje.at(1) == QStringLiteral("CHILD") && !brug.isEmpty() && brug.at(0) >= u'1' && brug.at(0) <= u'4';
}

struct TBesked {
    QString tekst, titel;
    unsigned flag = 0;
};

// One call of the engine: the records it changed, kept aside until every line has been applied.
class TLagerkoersel {
public:
    // The moment is read once, so every item changed in the run gets the same time. The document,
    // the lists and the context are held by reference and must outlive this object.
    TLagerkoersel(const TLagerBilag& bilag, VareLister& varer, const TLagerKontekst& k)
        : m_bilag(bilag), m_varer(varer), m_k(k), m_nu(k.Nu ? k.Nu() : Now()) {}

    // Quantities are read before anything changes, so a bad one leaves every item as it was.
    void tjekAntal(const QString& linjer) {
        for (const QString& linje : LeesKommatekst(linjer)) {
            const QString nr = HentFoersteFelt(linje);
            if (nr.isEmpty()) continue;
            const QStringList l = LeesKommatekst(linje);
            const QString antal = l.value(3).trimmed();
            // Lines that anvend would pass over are not checked, and an empty quantity is allowed
            // because it counts as 1 there.
            if (antal.isEmpty() || find(l.at(0)) < 0) continue;
            (void)StrToFloatLenient(antal); // throws ConversionError
        }
    }

    // Applies the lines at a level; false when a bill of materials went too deep.
    void anvend(const QString& linjer, int niveau);

    void afslut(BeskedSvarer& svarer) {
        // The list is brought up to date first, so it already holds the new figures when next
        // year's changes are handed on and while the user reads the messages.
        skrivTilbage();
        if (m_k.NytAar && !m_nytAar.isEmpty()) m_k.NytAar(m_nytAar);
        for (const TBesked& b : m_beskeder)
            svarer.Besked(b.tekst, b.titel, b.flag);
    }

private:
    int find(const QString& varenr) { return m_varer.Indeks.Find(m_varer.VareListe, varenr); }

    QStringList& vare(int indeks) {
        auto it = m_aendret.find(indeks);
        // The record is split once and then shared by all lines of the run, so an item on two
        // lines, or also used as a component, adds up. References into a std::map stay valid when
        // other items are added during the recursion.
        if (it == m_aendret.end()) it = m_aendret.emplace(indeks, Varepostfelter(m_varer.VareListe.at(indeks))).first;
        return it->second;
    }

    void nytAar(const QString& varenr, int felt, double delta) {
        // The difference is kept and not the new figure, because next year's item has figures of
        // its own.
        if (m_bilag.NytAar && m_k.NytAar) m_nytAar.append({varenr, felt, delta});
    }

    void skrivTilbage() {
        struct TSkift {
            QString gammel, ny;
            bool vist = false;
        };
        std::vector<TSkift> skift;
        for (auto& [indeks, felter] : m_aendret) {
            QString ny = SkrivKommatekst(felter);
            // A record that was looked up but ends with the same text needs no change in either
            // list.
            if (m_varer.VareListe.at(indeks) == ny) continue;
            // This copy shares the old text and keeps it alive after the list gets the new one, so
            // its address can still be compared with the shown lines.
            skift.push_back({m_varer.VareListe.at(indeks), ny});
            m_varer.VareListe[indeks] = std::move(ny);
        }
        if (skift.empty()) return;
        visteFoelger(skift);
    }

    // The shown lines follow their items. A shown line is nearly always a copy of the item's line
    // sharing its text, so it is found by where its text lies, without reading any line of the
    // list; only lines not found that way are looked for by their text.
    template <class Skift> void visteFoelger(std::vector<Skift>& skift) {
        QStringList& viste = m_varer.VisteVarer;
        std::vector<std::pair<const QChar*, size_t>> steder;
        std::bitset<4096> filter;
        // The low four bits say little about where a text lies, so they are dropped and the next
        // twelve choose one of 4096 bits: address 0x12345670 gives 0x567.
        const auto plads = [](const QChar* p) { return (reinterpret_cast<quintptr>(p) >> 4) & 4095; };
        for (size_t i = 0; i < skift.size(); ++i) {
            steder.emplace_back(skift[i].gammel.constData(), i);
            filter.set(plads(skift[i].gammel.constData()));
        }
        std::sort(steder.begin(), steder.end());
        size_t mangler = skift.size();
        for (QString& vist : viste) {
            // A clear bit proves that no changed text lies there, which settles most lines without
            // a search. A set bit may be a coincidence, so the address itself is looked up next.
            if (!filter.test(plads(vist.constData()))) continue;
            // Pairs sort by address and then by number, so searching with number 0 finds the first
            // entry at this address.
            const auto it = std::lower_bound(steder.begin(), steder.end(), std::pair{vist.constData(), size_t(0)});
            for (auto j = it; j != steder.end() && j->first == vist.constData(); ++j) {
                Skift& s = skift[j->second];
                // Same address and same length mean the same text. A change already used is passed
                // over, so each change updates one shown line.
                if (s.vist || vist.size() != s.gammel.size()) continue;
                vist = s.ny;
                s.vist = true;
                --mangler;
                break;
            }
            if (mangler == 0) return;
        }
        // Changes still without a shown line are now sought by text. Items that are not shown at
        // all end up here too, so finding nothing is normal.
        QHash<QString, size_t> tekster;
        std::vector<bool> laengder;
        for (size_t i = 0; i < skift.size(); ++i) {
            if (skift[i].vist) continue;
            tekster.insert(skift[i].gammel, i);
            const auto n = size_t(skift[i].gammel.size());
            if (n >= laengder.size()) laengder.resize(n + 1);
            laengder[n] = true;
        }
        for (QString& vist : viste) {
            const auto n = size_t(vist.size());
            // The length is compared first, so only lines that could match have their text hashed.
            if (n >= laengder.size() || !laengder[n]) continue;
            const auto it = tekster.constFind(vist);
            if (it == tekster.cend() || skift[it.value()].vist) continue;
            vist = skift[it.value()].ny;
            skift[it.value()].vist = true;
            if (--mangler == 0) return;
        }
    }

    const TLagerBilag& m_bilag;
    VareLister& m_varer;
    const TLagerKontekst& m_k;
    double m_nu;
    std::map<int, QStringList> m_aendret;
    QList<TLagerAendring> m_nytAar;
    QList<TBesked> m_beskeder;
};

void TLagerkoersel::anvend(const QString& linjer, int niveau) {
    const int art = m_bilag.Art;
    QString noter;
    for (const QString& linjeTekst : LeesKommatekst(linjer)) {
        QStringList l = LeesKommatekst(linjeTekst);
        // Component lines arrive with four fields; the padding makes fields 8 and 11 readable in
        // them.
        while (l.size() < 13)
            l.append(QString());
        if (l.at(0).isEmpty()) continue;
        const int indeks = find(l.at(0));
        if (indeks < 0) continue;
        // A kind the engine does not know (an offer) changes nothing.
        if (art < 0 || art > 3) continue;
        QStringList& v = vare(indeks);
        const QString varenr = l.at(0);
        const bool styret = m_k.Lagerstyring && v.at(31).size() >= 3 && v.at(31).at(2) == u'1';

        const QString antalTekst = l.at(3).trimmed();
        double q = antalTekst.isEmpty() ? 1 : StrToFloatLenient(antalTekst);
        // Kinds 0 and 3 take from stock, 1 and 2 add to it, and taking a document back turns the
        // sign. A kind 0 line of 2 gives q = -2, and +2 when taken back.
        if (art == 0 || art == 3) q = -q;
        if (m_bilag.Negativ) q = -q;

        if (m_bilag.Reserver) {
            if (art <= 1) {
                // A reservation moves only field 16 or 17; stock, sold figures and dates stay.
                // With q = -2 for a kind 0 line, field 16 grows by 2.
                v[16] = FloatToStr(talfelt(v.at(16)) - q);
                nytAar(varenr, 16, -q);
            } else {
                v[17] = FloatToStr(talfelt(v.at(17)) + q);
                nytAar(varenr, 17, q);
            }
        } else {
            double n = 0;
            if (styret) {
                n = talfelt(v.at(15)) + q;
                v[15] = FloatToStr(n);
                if (v.at(27) == QStringLiteral("1")) v[28] = QStringLiteral("1");
                nytAar(varenr, 15, q);
            }
            if (art <= 1) {
                v[20] = FloatToStr(talfelt(v.at(20)) - q);
                // The rate is for 100 units of the currency: an amount of 1000 at rate 745 becomes
                // 7450. Field 8 does not carry the sign of q, so the kind and the taking back are
                // applied to the amount separately below.
                qint64 a = RoundHalfAway(static_cast<long double>(StrToInt64Lenient(l.at(8))) * m_bilag.Kurs / 100.0L);
                if (art == 1) a = -a;
                // Taking a line back takes its amount back too, not only its units.
                if (m_bilag.Negativ) a = -a;
                v[21] = FormatAmount(LaegSammenEllerFejl(Oere(StrToInt64Lenient(v.at(21))), Oere(a)));
            }
            if (art == 0) v[19] = FloatToStr(m_nu);
            if (art == 2) v[18] = FloatToStr(m_nu);
            if (styret) {
                const double m = talfelt(v.at(12));
                // n - q is the stock before this line. If it was -5 and 3 come in, n is -2 and q -
                // n gives the earlier back order of 5. This note takes the place of the one about
                // the minimum.
                if (n - q < 0 && q > 0) {
                    noter += QStringLiteral("\r") +
                             txt::TilfoertMedRestordre()
                                 .arg(FloatToStr(q), varenr, v.at(1), FloatToStr(q - n));
                } else if (m > 0 && n < m) {
                    // A stock below zero is told as stock 0 and a back order: n = -2 gives "0" and
                    // "2".
                    const QString a = n >= 0 ? FloatToStr(n) : QStringLiteral("0");
                    const QString b = n >= 0 ? QStringLiteral("0") : FloatToStr(-n);
                    noter += QStringLiteral("\r") +
                             txt::BeholdningOgRestordre()
                                 .arg(varenr, v.at(1), a, b);
                }
            }
        }

        if (!skalUdfoldes(l, v)) continue;
        // Only this level stops: lines already applied stay in the run and are written, and the
        // levels above go on with their next line.
        if (niveau + 1 > kMaksNiveau) {
            if (!m_bilag.Stille)
                m_beskeder.append({cirkulaerBesked(varenr + u'-' + v.at(1)), txt::Fejl(),
                                   MB_OK | MB_ICONERROR});
            return; // this level ends here, without its notes
        }
        QStringList komponenter;
        for (const QString& raekke : LeesKommatekst(v.at(25))) {
            QStringList kl = LeesKommatekst(raekke);
            while (kl.size() < 3)
                kl.append(QString());
            double raekkeAntal = 0, linjeAntal = 1;
            // The quantities are multiplied as written, without the sign of q, because the next
            // level finds the sign again from the kind. A row of 2 on a line of 3 passes on 6.
            const bool tal = TryStrToFloat(kl.at(1).trimmed(), raekkeAntal) &&
                             (antalTekst.isEmpty() || TryStrToFloat(antalTekst, linjeAntal));
            // Three fields are kept so that the quantity lands in field 3, where anvend reads it.
            // The row's own quantity must be read before CHILD takes its place in field 1.
            kl = kl.mid(0, 3);
            kl.append(tal ? FloatToStr(raekkeAntal * linjeAntal) : l.at(3));
            kl[1] = QStringLiteral("CHILD");
            komponenter.append(SkrivKommatekst(kl));
        }
        anvend(SkrivKommatekst(komponenter), niveau + 1);
    }
    // Each level gives at most one message with all its notes. Those of components come before
    // those of the line that used them, since the recursion returns first.
    if (m_k.Lagerstyring && !noter.isEmpty())
        m_beskeder.append({noter, txt::Beholdning(), MB_OK | MB_ICONINFORMATION});
}

} // namespace

void OpdaterLagerForBilag(const QString& linjer, const TLagerBilag& bilag, VareLister& varer,
                          const TLagerKontekst& k, BeskedSvarer& svarer, int niveau) {
    TLagerkoersel koersel(bilag, varer, k);
    // This order matters: an exception from the check or from anvend leaves VareListe as it was,
    // because only afslut writes to it.
    koersel.tjekAntal(linjer);
    koersel.anvend(linjer, niveau);
    koersel.afslut(svarer);
}

void OpdaterLagerINytAar(const QString& nytAarMappe, const QList<TLagerAendring>& aendringer,
                         BeskedSvarer& svarer) {
    const auto fejl = [&](const QString& varenr) {
        svarer.Besked(txt::LagerINytAarFejl()
                          .arg(varenr),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
    };
    QStringList liste;
    QString laesefejl;
    StilleSvarer stille(StilleSvarer::Politik::Standardknap);
    // Loaded without writing the repaired file back, and with the repair messages kept from the
    // user. A missing file gives an empty list, so every item is then reported as not found.
    if (!IndlaesVarer(nytAarMappe, liste, stille, &laesefejl, false)) {
        for (const TLagerAendring& a : aendringer)
            fejl(a.Varenr);
        return;
    }
    TVareIndeks indeks;
    QStringList mislykket;
    bool aendret = false;
    for (const TLagerAendring& a : aendringer) {
        const int i = indeks.Find(liste, a.Varenr);
        if (i < 0) {
            mislykket.append(a.Varenr);
            continue;
        }
        // Split afresh from the list for each change, so several changes to one item build on each
        // other.
        QStringList v = Varepostfelter(liste.at(i));
        double gammel = 0;
        if (!TryStrToFloat(v.at(a.Felt).trimmed(), gammel)) gammel = 0;
        // The difference is added to next year's own figure: 10 with a change of -2 gives 8. A
        // field that is not a number counts as 0.
        v[a.Felt] = FloatToStr(gammel + a.Delta);
        if (v.at(27) == QStringLiteral("1")) v[28] = QStringLiteral("1");
        liste[i] = SkrivKommatekst(v);
        aendret = true;
    }
    try {
        if (aendret) GemVarer(nytAarMappe, liste);
    } catch (const KvistError&) {
        // When the write fails, nothing has reached the file, so every item is reported; those
        // already noted as missing are not added again.
        for (const TLagerAendring& a : aendringer)
            if (!mislykket.contains(a.Varenr)) mislykket.append(a.Varenr);
    }
    for (const QString& nr : mislykket)
        fejl(nr);
}

void StockShortfallText(const QStringList& vareListe, int indeks, const QString& varenr, const QString& navn,
                        double antal, const QString& enhed, QString& tekst) {
    if (indeks < 0 || indeks >= vareListe.size()) return;
    double b = talfelt(HentFelt(vareListe.at(indeks), 15));
    if (antal > 0 && b > -2147483648.0 && b - antal < 0) {
        // A negative stock is told as 0 available: with -2 in stock and 5 wanted, the text gives 5
        // and 0.
        if (b < 0) b = 0;
        // No unit: the quantity is followed by the comma directly ("leveres 2, men"), not by a blank.
        const QString antalOgEnhed = enhed.isEmpty() ? FloatToStr(antal) : FloatToStr(antal) + u' ' + enhed;
        tekst += QStringLiteral("\r\n") + txt::Lagermangel().arg(varenr, navn, antalOgEnhed, FloatToStr(b));
    }
}

void TjekStyklisteBeholdning(const QStringList& vareListe, int indeks, QString& tekst, const QString& besoegt,
                             double antal, BeskedSvarer& svarer) {
    if (indeks < 0 || indeks >= vareListe.size()) return;
    const QStringList v = Varepostfelter(vareListe.at(indeks));
    // The path holds the positions of the items above this one, as in ",3,17,". The commas on both
    // sides keep 7 from matching 17, so the first caller must pass a text that ends in a comma,
    // such as ",".
    if (besoegt.contains(QStringLiteral(",%1,").arg(indeks))) {
        svarer.Besked(cirkulaerBesked(v.at(0) + u'-' + v.at(1)), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // The path is extended in a copy, so an item may occur in two branches; only an item inside
    // itself is reported as circular.
    const QString sti = besoegt + QString::number(indeks) + u',';
    for (const QString& raekke : LeesKommatekst(v.at(25))) {
        const QStringList r = LeesKommatekst(raekke);
        if (r.size() < 2) continue;
        const int k = FindVare(vareListe, r.at(0));
        if (k < 0) continue;
        const QStringList komp = Varepostfelter(vareListe.at(k));
        double raekkeAntal = 1;
        try {
            raekkeAntal = StrToFloatLenient(r.at(1).trimmed());
        } catch (const KvistError&) {
            // A row quantity that cannot be read counts as 1.
            raekkeAntal = 1;
        }
        // The need multiplies down the levels: 3 wanted with a row of 2 needs 6, and a row of 4
        // below that needs 24.
        const double behov = raekkeAntal * antal;
        if (VareHarLagerstyring(vareListe, k))
            StockShortfallText(vareListe, k, komp.at(0), komp.at(1), behov, komp.at(2), tekst);
        // The component's own bill of materials is followed even if the component has no stock
        // control, since the parts in it may have it.
        const QString brug = komp.at(24);
        if (!brug.isEmpty() && brug.at(0) >= u'1' && brug.at(0) <= u'4')
            TjekStyklisteBeholdning(vareListe, k, tekst, sti, behov, svarer);
    }
}

} // namespace kvist
