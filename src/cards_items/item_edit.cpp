#include "cards_items/item_edit.h"

#include <QHash>

#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"

namespace kvist {

namespace {

QStringList felterAf(const QString& linje) {
    QStringList felter = LeesKommatekst(linje);
    QString ignoreret;
    TjekVarepost(felter, ignoreret);
    while (felter.size() < kVarefelter)
        felter.append(QString());
    return felter;
}

constexpr int kMaksTekstlinje = 128;

} // namespace

QString AnvendVareAendring(const QString& linje, const TVareAendring& a, bool kopi, QStringList& webshopSletninger) {
    QStringList f = felterAf(linje);
    const QString gammeltNr = f.at(0);
    for (int i = 0; i <= 30; ++i)
        if (i != 27 && i != 28 && a.felter[size_t(i)]) f[i] = *a.felter[size_t(i)];
    QString flag = f.at(31);
    while (flag.size() < 3)
        flag.append(u'0');
    const std::optional<bool> dele[3] = {a.koeb, a.salg, a.lager};
    for (int i = 0; i < 3; ++i)
        if (dele[i]) flag[i] = *dele[i] ? u'1' : u'0';
    f[31] = flag;
    // The webshop: an item taken off it, or renamed there, is removed by the next transfer.
    const bool varWebshop = f.at(27).startsWith(u'1');
    const bool nrAendret = gammeltNr.compare(f.at(0), Qt::CaseInsensitive) != 0;
    if (!kopi && varWebshop && a.webshop && !*a.webshop) webshopSletninger.append(f.at(0));
    if (!kopi && varWebshop && nrAendret && !gammeltNr.isEmpty()) webshopSletninger.append(gammeltNr);
    if (a.webshop) {
        QString w = f.at(27).isEmpty() ? QStringLiteral("0") : f.at(27);
        w[0] = *a.webshop ? u'1' : u'0';
        f[27] = w;
    }
    f[28] = QStringLiteral("1");
    const QString brug = f.at(24);
    if (f.at(27) == QLatin1String("1") && brug != QLatin1String("0") && brug != QLatin1String("1") &&
        brug != QLatin1String("2"))
        f[27] = QStringLiteral("0");
    if (kopi)
        for (int i = 15; i <= 21; ++i)
            f[i].clear();
    return SkrivKommatekst(f);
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
    // Each list once into a table of its lines, so a change of many items stays linear.
    const auto tabel = [](const QStringList& liste) {
        QHash<QString, qsizetype> t;
        t.reserve(liste.size());
        for (qsizetype i = liste.size() - 1; i >= 0; --i)
            t.insert(liste.at(i), i);
        return t;
    };
    const QHash<QString, qsizetype> iListe = tabel(varer.VareListe);
    const QHash<QString, qsizetype> iSoeg = tabel(varer.VareSoegeresultat);
    const QHash<QString, qsizetype> iVist = tabel(varer.VisteVarer);
    int aendret = 0;
    for (const QString& linje : valgte) {
        const auto it = iListe.constFind(linje);
        if (it == iListe.cend() || varer.VareListe.at(it.value()) != linje) continue;
        const QString ny = AnvendVareAendring(linje, a, false, varer.WebshopSletninger);
        varer.VareListe[it.value()] = ny;
        if (const auto s = iSoeg.constFind(linje); s != iSoeg.cend()) varer.VareSoegeresultat[s.value()] = ny;
        if (const auto v = iVist.constFind(linje); v != iVist.cend()) varer.VisteVarer[v.value()] = ny;
        ++aendret;
    }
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

std::optional<std::pair<QString, QString>> TjekVare(const QStringList& vareListe, const TVareTjek& t) {
    const QString fejl = QStringLiteral("Fejl");
    if (t.Webshop && (t.Styklistebrug < 0 || t.Styklistebrug > 2))
        return std::pair{QStringLiteral("Norvane Webshop virker ikke sammen med varer, der anvender styklistetyperne: "
                                        "\"Anvend styklistens priser på faktura\" eller \"Indsæt både varens og "
                                        "styklistens priser på faktura\"."),
                         fejl};
    const bool nytNr = !t.Redigerer || t.Varenr.compare(t.OrigVarenr, Qt::CaseInsensitive) != 0;
    if (nytNr && FindVare(vareListe, t.Varenr) >= 0)
        return std::pair{QStringLiteral("Det angivne %1 er i brug.").arg(QStringLiteral("varenr.")),
                         QStringLiteral("Fejl ved oprettelse af vare")};
    for (int i = 0; i < t.Tekstlinjer.size(); ++i)
        if (t.Tekstlinjer.at(i).size() > kMaksTekstlinje)
            return std::pair{QStringLiteral("Beskrivelsen i linie %1 overstiger de tilladte %2 tegn.")
                                 .arg(i + 1)
                                 .arg(kMaksTekstlinje),
                             fejl};
    return std::nullopt;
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
    const QStringList f = felterAf(linje);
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
