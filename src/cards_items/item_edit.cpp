#include "cards_items/item_edit.h"

#include <QHash>

#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/text_helpers.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

// The fields of a record as a list, for lines the fast reading below does not take.
class TVarefeltListe {
public:
    explicit TVarefeltListe(const QString& linje) : m_f(Varepostfelter(linje)) {}
    QStringView hent(int i) const { return m_f.at(i); }
    void saet(int i, const QString& v) { m_f[i] = v; }
    QString linje() const { return SkrivKommatekst(m_f); }

private:
    QStringList m_f;
};

// One field as SkrivKommatekst writes it among others: quoted (inner quotes doubled) when it
// holds a blank, a control character, a quote or a comma before any NUL; else as it stands.
void skrivVarefelt(QString& ud, QStringView v) {
    bool kvoter = false;
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (u == 0) break;
        if (u <= 32 || u == u'"' || u == u',') {
            kvoter = true;
            break;
        }
    }
    if (!kvoter) {
        ud += v;
        return;
    }
    ud += u'"';
    for (const QChar c : v) {
        ud += c;
        if (c == u'"') ud += u'"';
    }
    ud += u'"';
}

// A record read in place: the start and end of each field's text in the line, with the fields
// changed kept aside. It takes only a line exactly as SkrivKommatekst writes it (32 fields, no
// blanks around the separators, a field quoted exactly when it must be, whole flags in field 31):
// for such a line the fields not changed are written back as the very characters they stand in,
// and the result is the same text as taking the line apart and writing all of it again, without
// making a string for every field of every record of a bulk edit.
class TVarefeltSpaend {
public:
    bool laes(const QString& linje) {
        m_linje = &linje;
        const QChar* s = linje.constData();
        const qsizetype n = linje.size();
        qsizetype pos = 0;
        for (int felt = 0; felt < kVarefelter; ++felt) {
            const qsizetype start = pos;
            if (pos < n && s[pos] == u'"') {
                // Quoted: every quote inside doubled, and the text needs the quotes.
                bool behoever = false;
                ++pos;
                for (;;) {
                    if (pos >= n) return false;
                    const char16_t c = s[pos].unicode();
                    if (c == u'"') {
                        if (pos + 1 < n && s[pos + 1] == u'"') {
                            behoever = true;
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    if (c == 0) return false;
                    if (c <= 32 || c == u',') behoever = true;
                    ++pos;
                }
                if (!behoever) return false;
                m_kvote[size_t(felt)] = true;
            } else {
                while (pos < n) {
                    const char16_t c = s[pos].unicode();
                    if (c == u',') break;
                    if (c <= 32 || c == u'"') return false;
                    ++pos;
                }
                m_kvote[size_t(felt)] = false;
            }
            m_spaend[size_t(felt)] = {start, pos};
            if (felt + 1 < kVarefelter) {
                if (pos >= n || s[pos] != u',') return false;
                ++pos;
            }
        }
        if (pos != n) return false;
        const QStringView flag = raa(31);
        return flag.size() == 3 && flag.at(0).isDigit() && flag.at(1).isDigit() && flag.at(2).isDigit() &&
               flag.at(0).unicode() < 128 && flag.at(1).unicode() < 128 && flag.at(2).unicode() < 128;
    }
    // A field's text: as changed, as it stands, or for a quoted one read back into m_afkodet.
    QStringView hent(int i) {
        if (m_ny[size_t(i)]) return *m_ny[size_t(i)];
        if (!m_kvote[size_t(i)]) return raa(i);
        auto& afkodet = m_afkodet[size_t(i)];
        if (!afkodet) afkodet = LeesKommatekst(raa(i).toString()).value(0);
        return *afkodet;
    }
    void saet(int i, const QString& v) { m_ny[size_t(i)] = v; }
    QString linje() const {
        QString ud;
        ud.reserve(m_linje->size() + 16);
        for (int i = 0; i < kVarefelter; ++i) {
            if (i > 0) ud += u',';
            if (const auto& v = m_ny[size_t(i)])
                skrivVarefelt(ud, *v);
            else
                ud += raa(i);
        }
        return ud;
    }

private:
    QStringView raa(int i) const {
        const auto [fra, til] = m_spaend[size_t(i)];
        return QStringView(*m_linje).mid(fra, til - fra);
    }
    const QString* m_linje = nullptr;
    std::array<std::pair<qsizetype, qsizetype>, kVarefelter> m_spaend{};
    std::array<bool, kVarefelter> m_kvote{};
    std::array<std::optional<QString>, kVarefelter> m_ny;
    std::array<std::optional<QString>, kVarefelter> m_afkodet;
};

template <class Felter>
void anvendPaaFelter(Felter& f, const TVareAendring& a, bool kopi, QStringList& webshopSletninger) {
    const QString gammeltNr = f.hent(0).toString();
    for (int i = 0; i <= 30; ++i)
        if (i != 27 && i != 28 && a.felter[size_t(i)]) f.saet(i, *a.felter[size_t(i)]);
    QString flag = f.hent(31).toString();
    while (flag.size() < 3)
        flag.append(u'0');
    const std::optional<bool> dele[3] = {a.koeb, a.salg, a.lager};
    for (int i = 0; i < 3; ++i)
        if (dele[i]) flag[i] = *dele[i] ? u'1' : u'0';
    f.saet(31, flag);
    // The webshop: an item taken off it, or renamed there, is removed by the next transfer.
    const bool varWebshop = f.hent(27).startsWith(u'1');
    if (!kopi && varWebshop) {
        const QStringView nytNr = f.hent(0);
        if (a.webshop && !*a.webshop) webshopSletninger.append(nytNr.toString());
        if (!gammeltNr.isEmpty() && gammeltNr.compare(nytNr, Qt::CaseInsensitive) != 0)
            webshopSletninger.append(gammeltNr);
    }
    if (a.webshop) {
        const QStringView gammel = f.hent(27);
        QString w = gammel.isEmpty() ? QStringLiteral("0") : gammel.toString();
        w[0] = *a.webshop ? u'1' : u'0';
        f.saet(27, w);
    }
    f.saet(28, QStringLiteral("1"));
    const QStringView brug = f.hent(24);
    if (f.hent(27) == u"1" && brug != u"0" && brug != u"1" && brug != u"2") f.saet(27, QStringLiteral("0"));
    if (kopi)
        for (int i = 15; i <= 21; ++i)
            f.saet(i, QString());
}

} // namespace

QString AnvendVareAendring(const QString& linje, const TVareAendring& aendring, bool kopi,
                           QStringList& webshopSletninger) {
    // A control character typed or pasted into a field is a blank in the record.
    TVareAendring a = aendring;
    for (std::optional<QString>& felt : a.felter)
        if (felt) *felt = UdenKontroltegn(std::move(*felt));
    TVarefeltSpaend spaend;
    if (spaend.laes(linje)) {
        anvendPaaFelter(spaend, a, kopi, webshopSletninger);
        return spaend.linje();
    }
    TVarefeltListe liste(linje);
    anvendPaaFelter(liste, a, kopi, webshopSletninger);
    return liste.linje();
}

QString GemRedigeretVare(VareLister& varer, int indeks, bool kopi, const TVareAendring& a) {
    const bool gammel = indeks >= 0 && indeks < varer.VareListe.size();
    const QString gammelLinje = gammel ? varer.VareListe.at(indeks) : QString();
    const QString ny = AnvendVareAendring(gammelLinje, a, kopi || !gammel, varer.WebshopSletninger);
    if (gammel && !kopi) {
        const qsizetype s = varer.VareSoegeresultat.indexOf(gammelLinje);
        if (s >= 0) varer.VareSoegeresultat[s] = ny;
        varer.VareListe.removeAt(indeks);
    }
    IndsaetVareSorteret(HentFelt(ny, 0), ny, varer.VareListe);
    return ny;
}

int GemVarerIBulk(VareLister& varer, const QStringList& valgte, const TVareAendring& a) {
    // The chosen lines in one table, each with its changed line once made and the lists it has
    // been put into: every list is walked once, so a change of many items stays linear. Of equal
    // lines only the first in each list is the chosen one.
    struct Aendring {
        QString ny;
        bool iListe = false, iSoeg = false, iVist = false;
    };
    QHash<QString, Aendring> tabel;
    tabel.reserve(valgte.size());
    for (const QString& linje : valgte)
        tabel.insert(linje, Aendring());
    int aendret = 0;
    for (qsizetype i = 0; i < varer.VareListe.size(); ++i) {
        const auto it = tabel.find(varer.VareListe.at(i));
        if (it == tabel.end() || it->iListe) continue;
        it->ny = AnvendVareAendring(it.key(), a, false, varer.WebshopSletninger);
        it->iListe = true;
        varer.VareListe[i] = it->ny;
        ++aendret;
    }
    const auto foelg = [&tabel](QStringList& liste, bool Aendring::*gjort) {
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const auto it = tabel.find(liste.at(i));
            if (it == tabel.end() || !it->iListe || (*it).*gjort) continue;
            (*it).*gjort = true;
            liste[i] = it->ny;
        }
    };
    foelg(varer.VareSoegeresultat, &Aendring::iSoeg);
    foelg(varer.VisteVarer, &Aendring::iVist);
    return aendret;
}

bool StyklisteErCirkulaer(const QStringList& vareListe, const QString& x, const QString& c, int d) {
    const int i = FindVare(vareListe, c);
    if (i < 0) return false;
    const QString stykliste = HentFelt(vareListe.at(i), 25);
    if (stykliste.isEmpty()) return false;
    for (const QString& raekke : LeesKommatekst(stykliste)) {
        const QStringList r = LeesKommatekst(raekke);
        if (r.isEmpty()) continue;
        if (d + 1 > 3) return true;
        if (r.at(0) == x) return true;
        if (StyklisteErCirkulaer(vareListe, x, r.at(0), d + 1)) return true;
    }
    return false;
}

std::optional<TVareafvisning> TjekVare(const QStringList& vareListe, const TVareTjek& t) {
    const QString fejl = QStringLiteral("Fejl");
    if (t.Webshop && (t.Styklistebrug < 0 || t.Styklistebrug > 2))
        return TVareafvisning{QStringLiteral("Norvane Webshop virker ikke sammen med varer, der anvender styklistetyperne: "
                                             "\"Anvend styklistens priser på faktura\" eller \"Indsæt både varens og "
                                             "styklistens priser på faktura\"."),
                              fejl, MB_ICONERROR};
    const bool nytNr = !t.Redigerer || t.Varenr.compare(t.OrigVarenr, Qt::CaseInsensitive) != 0;
    if (nytNr && FindVare(vareListe, t.Varenr) >= 0)
        return TVareafvisning{txt::DetAngivneErIBrug().arg(QStringLiteral("varenr.")),
                              QStringLiteral("Fejl ved oprettelse af vare"), MB_ICONWARNING};
    for (int i = 0; i < t.Tekstlinjer.size(); ++i)
        if (t.Tekstlinjer.at(i).size() > kVareTekstlinjeMaks)
            return TVareafvisning{QStringLiteral("Beskrivelsen i linie %1 overstiger de tilladte %2 tegn.")
                                      .arg(i + 1)
                                      .arg(kVareTekstlinjeMaks),
                                  fejl, MB_ICONERROR};
    return std::nullopt;
}

QString LeverandoerTekst(const QString& kortlinje) {
    QStringList k = LeesKommatekst(kortlinje);
    while (k.size() < 14)
        k.append(QString());
    QString tekst = k.at(1);
    if (!k.at(2).isEmpty())
        for (const QString& adresse : LeesKommatekst(k.at(2)))
            tekst += QStringLiteral(", ") + adresse;
    tekst += QStringLiteral(", ") + k.at(3) + u' ' + k.at(4);
    const std::pair<int, const char*> kontakt[] = {{12, "Tlf."}, {13, "Mobiltlf."}, {8, "E-mail"}, {9, "Webside"}};
    for (const auto& [felt, navn] : kontakt)
        if (!k.at(felt).isEmpty()) tekst += QStringLiteral(",  %1: %2").arg(QString::fromUtf8(navn), k.at(felt));
    return tekst;
}

QList<QStringList> Valutapriser(const QString& felt14) {
    QList<QStringList> raekker;
    if (felt14.isEmpty()) return raekker;
    for (const QString& raekke : LeesKommatekst(felt14)) {
        QStringList r = LeesKommatekst(raekke);
        if (r.isEmpty() || r.at(0).isEmpty()) continue;
        while (r.size() < 6)
            r.append(QString());
        raekker.append(r.mid(0, 6));
    }
    return raekker;
}

QString SkrivValutapriser(const QList<QStringList>& raekker) {
    if (raekker.isEmpty()) return QString();
    QStringList tekst;
    for (const QStringList& r : raekker)
        tekst.append(SkrivKommatekst(r));
    return SkrivKommatekst(tekst);
}

QStringList VarerTilValg(const QStringList& vareListe, int varetype, const QString& gruppe,
                         const QString& leverandoer) {
    QStringList udvalg;
    const int flag = varetype == 0 ? 0 : 1;
    const bool helePosten = !gruppe.isEmpty() || (varetype == 0 && !leverandoer.isEmpty());
    for (const QString& linje : vareListe) {
        // A whole record ends in its three flag digits: read there, and take the line apart only
        // when a group or supplier is asked for, or the record is not whole.
        const qsizetype n = linje.size();
        if (!helePosten && n > 4 && linje.at(n - 4) == u',' && KunCifre(linje.right(3))) {
            if (linje.at(n - 3 + flag) == u'1') udvalg.append(linje);
            continue;
        }
        const QStringList f = LeesKommatekst(linje);
        const QString flagFelt = f.value(31);
        if (flagFelt.size() <= flag || flagFelt.at(flag) != u'1') continue;
        if (!gruppe.isEmpty() && f.value(8) != gruppe) continue;
        if (varetype == 0 && !leverandoer.isEmpty()) {
            const QString lev = f.value(10);
            if (!lev.isEmpty() && lev != leverandoer) continue;
        }
        udvalg.append(linje);
    }
    return udvalg;
}

QStringList FiltrerVarer(const QString& tekst, const QStringList& linjer) {
    QStringList fundet;
    for (const QString& linje : linjer)
        if (linje.contains(tekst, Qt::CaseInsensitive)) fundet.append(linje);
    return fundet;
}

TValgraekke VisVareIValg(const QString& linje) {
    const QStringList f = Varepostfelter(linje);
    TValgraekke r;
    QString beholdning, restordre;
    double x = 0;
    const bool tal = f.at(15).isEmpty() || TryStrToFloat(f.at(15), x);
    if (tal) {
        if (x > 0) {
            beholdning = f.at(15);
            restordre = QStringLiteral("0");
        } else {
            beholdning = QStringLiteral("0");
            restordre = FloatToStr(-x + 0.0);
        }
    }
    r.celler = {f.at(0), f.at(1), f.at(2), f.at(6), f.at(3), beholdning, restordre, f.at(16), f.at(17)};
    const std::optional<qint64> minimum = TryParseInteger(f.at(12));
    const std::optional<qint64> lager = TryParseInteger(f.at(15));
    if (minimum && *minimum > 0 && lager) {
        const qint64 reserveret = TryParseInteger(f.at(16)).value_or(0);
        r.tilstand = *lager < *minimum ? 3 : *lager - reserveret < *minimum ? 2 : 1;
    }
    return r;
}

} // namespace kvist
