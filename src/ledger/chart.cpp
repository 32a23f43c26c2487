#include "ledger/chart.h"

#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_lists.h"
#include "ledger/balances.h"
#include "ledger/chart_fields.h"
#include "ledger/ledger_texts.h"
#include "sets/set_files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kvist {

namespace {

// Usage words per type: [type][0] when field 9 is "1", [type][1] otherwise.
const QString& anvendelse(int type, bool anden) {
    static const QString ord[4][2] = {
        {QStringLiteral("Indtægter"), QStringLiteral("Udgifter")},
        {QStringLiteral("Passiver"), QStringLiteral("Aktiver")},
        {txt::PassiverIndtaegter(), txt::AktiverUdgifter()},
        {QStringLiteral("Sektion"), QStringLiteral("Afsnit")},
    };
    return ord[type][anden ? 0 : 1];
}

const QStringList& niveauNavne() {
    static const QStringList navne{QStringLiteral("Intern"), QStringLiteral("Delsum"), QStringLiteral("Sum"),
                                   QStringLiteral("Subtotal"), QStringLiteral("Total")};
    return navne;
}

bool erHeltal(const QString& tekst, qint64 min, qint64 max) {
    qint64 v = 0;
    return TryStrToInt64(tekst, v) && v >= min && v <= max;
}

// Checks one line of a chart read from disk (f: its fields). Gives the Danish reason when it cannot
// be read as a chart row, else an empty text.
QString kontrollerLinje(const QString& linje, const QStringList& f) {
    const auto ugyldigt = std::find_if(linje.begin(), linje.end(),
                                       [](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); });
    if (ugyldigt != linje.end()) return QStringLiteral("linjen indeholder ugyldige tegn");
    if (f.size() < 3) return {};
    const int type = KontotypeIndeks(f[kfType]);
    if (type == 3) return {};
    if (!erHeltal(f[kfNr], 1, 99999))
        return QStringLiteral("kontonummeret \"%1\" er ikke et helt tal fra 1 til 99999").arg(f[kfNr]);
    if (type == 2 && !erHeltal(f.value(kfSumFra), 0, 99999))
        return QStringLiteral("sumkontoen har \"Sum fra\" = \"%1\", som ikke er et kontonummer")
            .arg(f.value(kfSumFra));
    return {};
}

// The row of a line that cannot be read: its number and name as far as they are text, nothing
// that makes it an account.
QStringList delvisLinje(const QString& linje) {
    QString ren = linje;
    ren.removeIf([](QChar c) { return c.unicode() < 0x20; });
    const QStringList f = KontoplanFelter(ren);
    return {f.value(kfNr), f.value(kfNavn)};
}

} // namespace

quint8 KontotypeIndeks(const QString& ord) {
    const int i = KontoTypeNavne().indexOf(ord);
    return static_cast<quint8>(i < 0 ? 3 : i);
}

QString KontotypeNavn(int indeks) {
    return KontoTypeNavne().value(indeks);
}

Kontoplan::Kontoplan(QObject* parent) : QObject(parent) {}

// Name=Value access to the account names; an empty value removes the entry, as in the shared lists.
void Kontoplan::rydKontoNavne() {
    m_kontoNavne.clear();
    m_navnePlads.clear();
    m_navnePladsGyldig = true;
}

void Kontoplan::saetKontoNavn(const QString& nr, const QString& navn) {
    QStringList& liste = m_kontoNavne;
    const QString praefiks = nr + QLatin1Char('=');
    // The entry whose text starts with "number=", without case: by the index while every number was
    // plain ASCII without "=" (the first "=" of an entry then ends its number), else looked for in
    // order from then on.
    if (m_navnePladsGyldig &&
        !std::all_of(nr.begin(), nr.end(), [](QChar c) { return c.unicode() < 0x80 && c != u'='; })) {
        m_navnePladsGyldig = false;
        m_navnePlads.clear();
    }
    const bool medIndeks = m_navnePladsGyldig;
    const QString noegle = medIndeks ? nr.toLower() : QString();
    qsizetype plads = -1;
    if (medIndeks) {
        plads = m_navnePlads.value(noegle, -1);
    } else {
        const auto it = std::find_if(liste.begin(), liste.end(), [&](const QString& l) {
            return l.startsWith(praefiks, Qt::CaseInsensitive);
        });
        if (it != liste.end()) plads = it - liste.begin();
    }
    if (navn.isEmpty()) {
        if (plads < 0) return;
        liste.removeAt(plads);
        // The later entries moved up one.
        if (m_navnePladsGyldig) {
            m_navnePlads.clear();
            for (qsizetype i = 0; i < liste.size(); ++i)
                m_navnePlads.insert(liste.at(i).left(liste.at(i).indexOf(QLatin1Char('='))).toLower(), i);
        }
    } else if (plads >= 0) {
        liste[plads] = praefiks + navn;
    } else {
        liste << praefiks + navn;
        if (medIndeks) m_navnePlads.insert(noegle, liste.size() - 1);
    }
}

void Kontoplan::udfyld(const QStringList& f, TKontoplanRaekke& r) {
    saetKontoNavn(r.caption, QString());
    r.caption = f.value(kfNr);
    int type = -1;
    if (f.size() > 2) {
        type = KontotypeIndeks(f[kfType]);
        if (type <= 1) {
            r.sub[kkVistNr] = f[kfNr];
            saetKontoNavn(f[kfNr], f[kfNavn]);
        } else if (type == 2)
            r.sub[kkVistNr] = QStringLiteral("*");
        else
            r.sub[kkVistNr].clear();
    }
    const std::pair<int, int> kopier[] = {{kkNavn, kfNavn},         {kkType, kfType},     {kkMoms, kfMoms},
                                          {kkAfdeling, kfAfdeling}, {kkGenvej, kfGenvej}, {kkSaldo, kfSaldo},
                                          {kkBudget, kfBudget}};
    for (const auto& [kol, felt] : kopier)
        if (felt < f.size()) r.sub[kol] = f[felt];
    if (kfSaldo < f.size()) r.saldo = r.sub[kkSaldo].isEmpty() ? std::nullopt : TryParseOere(r.sub[kkSaldo]);
    if (f.size() > 2 && f[kfType] == QLatin1String("Sum")) {
        r.sub[kkSumFra] = f.value(kfSumFra);
        r.sub[kkSumTil] = f[kfNr];
    }
    const int brugType = KontoTypeNavne().indexOf(r.sub[kkType]);
    if (brugType >= 0)
        r.sub[kkAnvendelse] = anvendelse(brugType, f.value(kfAnvendelse) == QLatin1String("1"));
    if (type == 2) {
        r.sub[kkNiveau] = QStringLiteral("Delsum");
        qint64 niveau = -1;
        const bool ok = TryStrToInt64(f.value(kfNiveau), niveau);
        if (f.size() > kfNiveau && ok && niveau >= 0 && niveau < niveauNavne().size())
            r.sub[kkNiveau] = niveauNavne()[niveau];
    } else {
        r.sub[kkNiveau].clear();
    }
    if (m_visAlle && (r.sub[kkType] == QLatin1String("Sum") || r.sub[kkType] == QLatin1String("Tekst")))
        r.sub[kkVistNr] = r.caption;
}

void Kontoplan::udfyldKontolinje(const QStringList& felter, int i) {
    udfyld(felter, m_raekker.at(static_cast<size_t>(i)));
    emit raekkeAendret(i);
}

int Kontoplan::tilfoejLinje(const QStringList& felter) {
    TKontoplanRaekke r;
    udfyld(felter, r);
    for (const TKontoplanRaekke& a : m_raekker)
        r.filPlads = std::max(r.filPlads, a.filPlads + 1);
    m_raekker.push_back(std::move(r));
    emit nulstillet();
    return antal() - 1;
}

void Kontoplan::indlaes(const QString& filnavn) {
    if (!QFileInfo::exists(filnavn)) SkrivKontoplanLinjer(filnavn, {});
    indlaesLinjer(LaesKontoplanLinjer(filnavn));
}

void Kontoplan::indlaesLinjer(const QStringList& linjer) {
    rydKontoNavne();
    m_laesefejl.clear();
    std::vector<TKontoplanRaekke> nye;
    nye.reserve(static_cast<size_t>(linjer.size()));
    for (int i = 0; i < linjer.size(); ++i) {
        // A line that cannot be read stays as far as it can be, and the rest of the chart loads.
        // Each line's fields are read once, for its check and its row.
        const QStringList felter = KontoplanFelter(linjer[i]);
        const QString grund = kontrollerLinje(linjer[i], felter);
        TKontoplanRaekke r;
        if (grund.isEmpty()) {
            udfyld(felter, r);
        } else {
            udfyld(delvisLinje(linjer[i]), r);
            m_laesefejl.push_back({i + 1, grund});
        }
        r.filPlads = i;
        nye.push_back(std::move(r));
    }
    m_raekker = std::move(nye);
    m_omordnet = false;
    emit nulstillet();
}

void Kontoplan::genindlaes(const QString& mappe, double slutDato) {
    OpdaterKontoplanSaldi(mappe, slutDato);
    indlaes(KontoplanFil(mappe));
}

void Kontoplan::sorter(const std::function<bool(const TKontoplanRaekke&, const TKontoplanRaekke&)>& foer) {
    std::stable_sort(m_raekker.begin(), m_raekker.end(), foer);
    m_omordnet = true;
    emit nulstillet();
}

std::vector<const TKontoplanRaekke*> Kontoplan::iKontoorden() const {
    std::vector<const TKontoplanRaekke*> ud;
    ud.reserve(m_raekker.size());
    for (const TKontoplanRaekke& r : m_raekker)
        ud.push_back(&r);
    if (m_omordnet)
        std::stable_sort(ud.begin(), ud.end(),
                         [](const TKontoplanRaekke* a, const TKontoplanRaekke* b) { return a->filPlads < b->filPlads; });
    return ud;
}

void Kontoplan::ryd() {
    m_raekker.clear();
    m_omordnet = false;
    rydKontoNavne();
    m_laesefejl.clear();
    emit nulstillet();
}

void Kontoplan::visKontonumre(bool vis) {
    m_visAlle = vis;
    for (int i = 0; i < antal(); ++i) {
        TKontoplanRaekke& r = m_raekker[static_cast<size_t>(i)];
        const QString& type = r.sub[kkType];
        const bool sum = type == QLatin1String("Sum");
        if (!sum && type != QLatin1String("Tekst")) continue;
        r.sub[kkVistNr] = vis ? r.caption : (sum ? QStringLiteral("*") : QString());
        emit raekkeAendret(i);
    }
}

void Kontoplan::opdaterAfdelingsliste(SortedTextList& afdelinger) const {
    SortedTextList& liste = afdelinger;
    liste.clear();
    liste.add(QString());
    for (const TKontoplanRaekke& r : m_raekker)
        liste.add(r.sub[kkAfdeling]);
}

bool IndlaesKontoplan(Kontoplan& kontoplan, const QString& filnavn, QString* fejl) {
    try {
        kontoplan.indlaes(filnavn);
        return true;
    } catch (const KvistError& e) {
        if (fejl) *fejl = e.message();
        return false;
    }
}

void OpdaterKontoplanSaldi(const QString& mappe, double dato) {
    const QString fil = KontoplanFil(mappe);
    if (!QFileInfo::exists(fil)) return;
    SkrivKontoplanLinjer(fil, KontoplanMedSaldi(mappe, LaesKontoplanLinjer(fil), dato, {}));
}

QStringList KontoplanMedSaldi(const QString& mappe, QStringList linjer, double dato,
                              const TNyePosteringsfiler& nye) {
    TKontoArray tabel;
    BeregnKontosaldi(mappe, linjer, 0, dato, nye, tabel);
    int l = 0;
    for (const TKontoRaekke& r : tabel) {
        const QString nr = QString::number(r[kaKonto]);
        while (l < linjer.size() && !linjer[l].startsWith(nr))
            ++l;
        if (l >= linjer.size()) break;
        QStringList f = KontoplanFelter(linjer[l]);
        while (f.size() < 9)
            f << QString();
        f[kfSaldo] = FormatAmount(r[kaUltimo]);
        if (r[kaType] == 2) f[kfBudget] = r[kaBudget] == 0 ? QString() : FormatThousands(r[kaBudget]);
        linjer[l] = KontoplanLinje(f);
    }
    return linjer;
}

namespace {

// The total of an account's "budget2.dat" line of 13 fields, with thousands points; the field as
// it was for an account without one.
QString budget2Total(const NavnVaerdiListe& budget2, const QString& nr, const QString& foer) {
    const QStringList maaneder = KontoplanFelter(budget2.vaerdi(nr));
    return maaneder.size() == 13 ? FormatThousands(StripToInt64(maaneder[0])) : foer;
}

} // namespace

void FletBudgetIKontoplan(const QString& mappe, bool flet) {
    const QString fil = KontoplanFil(mappe);
    if (!QFileInfo::exists(fil)) return;
    NavnVaerdiListe budget;
    bool ny = false;
    if (flet) {
        const QString budget2 = FilIMappe(mappe, QStringLiteral("budget2.dat"));
        ny = QFileInfo::exists(budget2);
        const QString budgetfil = ny ? budget2 : FilIMappe(mappe, QStringLiteral("budget.dat"));
        // Without any budget file there is nothing to merge: the budgets in the chart stay rather
        // than being emptied one and all.
        if (!QFileInfo::exists(budgetfil)) return;
        budget = NavnVaerdiListe::laes(budgetfil);
    }
    QStringList linjer = LaesKontoplanLinjer(fil);
    for (QString& linje : linjer) {
        QStringList f = KontoplanFelter(linje);
        while (f.size() < 9)
            f << QString();
        if (!flet) {
            f[kfBudget].clear();
        } else if (!ny) {
            f[kfBudget] = budget.vaerdi(f[kfNr]);
        } else {
            f[kfBudget] = budget2Total(budget, f[kfNr], f[kfBudget]);
        }
        linje = KontoplanLinje(f);
    }
    SkrivKontoplanLinjer(fil, linjer);
}

void FletBudget2IKontoplanLinjer(QStringList& linjer, const NavnVaerdiListe& budget2) {
    for (QString& linje : linjer) {
        QStringList f = KontoplanFelter(linje);
        while (f.size() < 9)
            f << QString();
        f[kfBudget] = budget2Total(budget2, f[kfNr], f[kfBudget]);
        linje = KontoplanLinje(f);
    }
}

int ErstatIKontoplan(const QString& mappe, const QString& gammel, const QString& ny, int feltNr) {
    const QString fil = KontoplanFil(mappe);
    if (!QFileInfo::exists(fil)) return 0;
    QStringList linjer = LaesKontoplanLinjer(fil);
    const int aendret = ErstatIKontoplanLinjer(linjer, gammel, ny, feltNr);
    SkrivKontoplanLinjer(fil, linjer);
    return aendret;
}

int ErstatIKontoplanLinjer(QStringList& linjer, const QString& gammel, const QString& ny, int feltNr) {
    int aendret = 0;
    for (QString& linje : linjer) {
        QStringList f = KontoplanFelter(linje);
        if (f.size() > feltNr && f[feltNr] == gammel) {
            f[feltNr] = ny;
            linje = KontoplanLinje(f);
            ++aendret;
        }
    }
    return aendret;
}

} // namespace kvist
