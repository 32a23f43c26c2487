#include "lifecycle/card_item_damage.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <span>

#include "cards_items/card_editor.h"
#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/ini_text.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/record_lists.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_record.h"
#include "lifecycle/damaged_files.h"
#include "sets/data_folder.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_step.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kKortVareJa = QStringLiteral(
    "Vælg \"Ja\" for at åbne regnskabet med det, der kan læses: hver beskadiget fil gemmes først uændret som en "
    "kopi i regnskabsmappen (beskadiget_<filnavn>_<tidspunkt>.dat). Kartoteks- og varefilerne beholder de linjer, "
    "der kan læses (de øvrige findes kun i kopien), et kort med et ulæseligt kortnummer eller et kortnummer, der står "
    "der allerede, får et nyt, en vare med et varenummer, der står der allerede, og et kort med et debitor- eller "
    "kreditornummer, som et andet kort beholder, får det nye nummer, der er nævnt ovenfor, et debitor- eller "
    "kreditornummer med poster, men uden kort, får et genskabt kort, et kort, som kun bilagene nævner, genskabes med "
    "bilagets navn, et genskabt kort kommer i regnskabets første debitor- eller kreditorgruppe, og numrene i brug "
    "føres ajour. En gruppe, der står to gange i ini.dat eller grpmedl.dat, beholdes under et nyt navn og et id for "
    "sig (kortene bliver i den gruppe, hvis navn de har). Debitor- og kreditorposterne bruges, som de er, og "
    "kortenes saldi sættes efter dem. Kontroller derefter kartoteket og varerne.");

// The numbers as a short text: the first few, then how many in all.
QString numretekst(QStringList numre) {
    constexpr int vis = 5;
    const qsizetype i_alt = numre.size();
    if (i_alt <= vis) return numre.join(QStringLiteral(", "));
    return numre.mid(0, vis).join(QStringLiteral(", ")) + QStringLiteral(" (%1 i alt)").arg(i_alt);
}

// The card files and the debtor/creditor records as one whole: what each says of the others.
// Every number the card file gives is kept in the number files; every number with records has a
// card; every card's balance is the sum of its records as far as they had been posted when the
// card was last written (a card written before the records of the last run is no damage).
// The numbers of a card line, each when its field is a whole number: the card number and the
// debtor and creditor numbers (its sides, in this order).
struct TKortnumre {
    static constexpr int kSidefelt[2] = {KfDebitornr, KfKreditornr};
    static constexpr int kSaldofelt[2] = {KfDebSaldo, KfKredSaldo};
    std::optional<qint64> nr;
    std::optional<qint64> side[2];

    static TKortnumre af(const QString& linje) {
        return {TryParseInteger(HentFelt(linje, KfNr)),
                {TryParseInteger(HentFelt(linje, KfDebitornr)), TryParseInteger(HentFelt(linje, KfKreditornr))}};
    }
    // A side's number where it can be a debtor or creditor account (0 to 4294967295).
    std::optional<quint32> konto(int s) const {
        if (!side[s] || *side[s] < 0 || *side[s] > 0xFFFFFFFFLL) return std::nullopt;
        return quint32(*side[s]);
    }
};

struct TKortKryds {
    QStringList kort;                   // the cards read (sound lines, and those kept without number)
    std::vector<TKortnumre> numre;      // of each card, read once
    QSet<qint64> kortnr, debkredNumre;  // read from the number files
    bool kortnrFindes = false, dkkontiFindes = false;
    QByteArray poster;                  // "debkredposter.dat" as read
    bool posterFindes = false;          // the set has the file (it has posted on a debtor or creditor)
    bool beregnSaldi = false;           // the opening recomputes the balances anyway

    void saetKort(const QStringList& linjer) {
        kort = linjer;
        numre.clear();
        numre.reserve(size_t(kort.size()));
        for (const QString& l : kort)
            numre.push_back(TKortnumre::af(l));
    }
    QStringList manglendeKortnr() const {
        QStringList ud;
        for (const TKortnumre& n : numre)
            if (n.nr && !kortnr.contains(*n.nr)) ud << QString::number(*n.nr);
        return ud;
    }
    QStringList manglendeDebKred() const {
        QStringList ud;
        for (const TKortnumre& n : numre)
            for (const std::optional<qint64>& nr : n.side)
                if (nr && !debkredNumre.contains(*nr)) ud << QString::number(*nr);
        return ud;
    }
    // The card side of each debtor or creditor number: the balance field that mirrors its records.
    QHash<quint32, std::pair<int, int>> saldofelter() const {
        QHash<quint32, std::pair<int, int>> ud;
        ud.reserve(qsizetype(numre.size()));
        for (size_t i = 0; i < numre.size(); ++i)
            for (int s = 0; s < 2; ++s)
                if (const std::optional<quint32> nr = numre[i].konto(s))
                    ud.insert(*nr, {int(i), TKortnumre::kSaldofelt[s]});
        return ud;
    }
    // Numbers with records and no card, in the order first met, with the sums of their records.
    std::vector<std::pair<quint32, qint64>> uden_kort(const QHash<quint32, std::pair<int, int>>& felter) const {
        std::vector<std::pair<quint32, qint64>> ud;
        QHash<quint32, size_t> plads;
        for (qsizetype o = 0; o + TPostering::Stoerrelse <= poster.size(); o += TPostering::Stoerrelse) {
            const TPostering p = TPostering::laes(poster.constData() + o);
            const quint32 nr = quint32(p.Konto);
            if (nr == 0 || felter.contains(nr)) continue;
            const auto it = plads.constFind(nr);
            if (it == plads.constEnd()) {
                plads.insert(nr, ud.size());
                ud.emplace_back(nr, p.Beloeb);
            } else {
                ud[*it].second += p.Beloeb;
            }
        }
        return ud;
    }
    // The cards whose balance is no sum of the records of its number as far as they had been posted
    // when the card file was written. The file is written whole at one moment, so every card's
    // balance is the sum of its records up to one and the same place in the records file: the
    // place where the file stood then (the end, or before the records of runs whose cards were not
    // yet written). When no such place exists, the cards that disagree with all the records are
    // named. (A customer whose lost payment brought the balance to 0 is no exception: 0 agrees only
    // where the records before that place agree too.)
    QStringList uenigeSaldi(const QHash<quint32, std::pair<int, int>>& felter) const {
        // Balances of a set that never posted on a debtor or creditor came from elsewhere.
        if (beregnSaldi || !posterFindes) return {};
        QHash<quint32, qint64> saldo, sum;
        qsizetype uenige = 0;
        for (auto it = felter.constBegin(); it != felter.constEnd(); ++it) {
            const qint64 s = StrToInt64Lenient(HentFelt(kort[it->first], it->second));
            saldo.insert(it.key(), s);
            if (s != 0) ++uenige;
        }
        bool faellesSted = uenige == 0;
        for (qsizetype o = 0; o + TPostering::Stoerrelse <= poster.size(); o += TPostering::Stoerrelse) {
            const TPostering p = TPostering::laes(poster.constData() + o);
            const auto it = saldo.constFind(quint32(p.Konto));
            if (it == saldo.constEnd()) continue;
            qint64& s = sum[quint32(p.Konto)];
            const bool foer = s == *it;
            s += p.Beloeb;
            const bool efter = s == *it;
            uenige += (foer && !efter) ? 1 : (!foer && efter) ? -1 : 0;
            if (uenige == 0) faellesSted = true;
        }
        if (faellesSted) return {};
        QStringList ud;
        for (auto it = felter.constBegin(); it != felter.constEnd(); ++it)
            if (sum.value(it.key()) != saldo.value(it.key()))
                ud << QStringLiteral("kort %1 (\"%2\") har saldoen %3 på nummer %4, men posterne giver %5")
                          .arg(HentFelt(kort[it->first], KfNr), HentFelt(kort[it->first], KfNavn).left(40),
                               HentFelt(kort[it->first], it->second), QString::number(it.key()),
                               FormatAmount(sum.value(it.key())));
        std::sort(ud.begin(), ud.end());
        return ud;
    }
};

// The cards as the repair leaves them: a card made for each number with records and no card, and
// every balance set to the sum of its records. A number only purchase documents name (erKoeb) is a
// supplier's: its card is a creditor of kreditorgruppe, so its documents can be posted; any other
// is a customer of debitorgruppe.
QStringList kortEfterPoster(const TKortKryds& k, quint64 naesteNr, bool nyeKort, const QString& debitorgruppe,
                            const QString& kreditorgruppe, const std::function<bool(quint32)>& erKoeb) {
    QStringList kort = k.kort;
    for (const auto& [nr, sum] : nyeKort ? k.uden_kort(k.saldofelter()) : std::vector<std::pair<quint32, qint64>>{}) {
        QStringList f = KortFelter(QString());
        const bool koeb = erKoeb(nr);
        f[KfNr] = QString::number(++naesteNr);
        f[KfNavn] = QStringLiteral("Genskabt kort %1").arg(nr);
        f[koeb ? KfKreditornr : KfDebitornr] = QString::number(nr);
        f[KfDebitor] = koeb ? QStringLiteral("0") : QStringLiteral("1");
        f[KfKreditor] = koeb ? QStringLiteral("1") : QStringLiteral("0");
        f[koeb ? KfKredGruppe : KfDebGruppe] = koeb ? kreditorgruppe : debitorgruppe;
        IndsaetKortSorteret(f[KfNavn], SkrivKommatekst(f), kort);
    }
    TKortKryds ny = k;
    ny.saetKort(kort);
    const QHash<quint32, std::pair<int, int>> felter = ny.saldofelter();
    QHash<quint32, qint64> sum;
    for (qsizetype o = 0; o + TPostering::Stoerrelse <= k.poster.size(); o += TPostering::Stoerrelse) {
        const TPostering p = TPostering::laes(k.poster.constData() + o);
        if (felter.contains(quint32(p.Konto))) sum[quint32(p.Konto)] += p.Beloeb;
    }
    for (auto it = felter.constBegin(); it != felter.constEnd(); ++it) {
        QStringList f = KortFelter(kort[it->first]);
        const QString saldo = FormatAmount(sum.value(it.key()));
        if (StrToInt64Lenient(f[it->second]) == sum.value(it.key())) continue;
        f[it->second] = saldo;
        kort[it->first] = SkrivKommatekst(f);
    }
    return kort;
}

TKortKryds laesKryds(const QString& m, const std::vector<TTekstfilTjek>& tjek, const QStringList& udenNummer,
                     const QStringList& status) {
    TKortKryds k;
    k.saetKort(tjek[0].sundeLinjer + udenNummer);
    k.kortnr.reserve(tjek[1].sundeLinjer.size());
    for (const QString& l : tjek[1].sundeLinjer)
        k.kortnr.insert(TryParseInteger(l.trimmed()).value_or(0));
    k.debkredNumre.reserve(tjek[2].sundeLinjer.size());
    for (const QString& l : tjek[2].sundeLinjer)
        k.debkredNumre.insert(TryParseInteger(l.trimmed()).value_or(0));
    k.kortnrFindes = tjek[1].findes;
    k.dkkontiFindes = tjek[2].findes;
    const QString poster = FilIMappe(m, kDebKredPosteringer);
    k.posterFindes = QFileInfo(poster).isFile() && !QFileInfo(poster).isSymLink();
    if (k.posterFindes) k.poster = LaesFilBytes(poster, qint64(1) << 40);
    k.beregnSaldi = NavnVaerdiListe(status).vaerdi(QStringLiteral("UpdateKartotekSaldo")) == QLatin1String("true");
    return k;
}

const QString kGrpMedl = QStringLiteral("grpmedl.dat");

// The whole blocks (id, count, that many members) at the start of a members file.
QByteArray heleGruppeblokke(const QByteArray& b) {
    qsizetype o = 0;
    while (o + 8 <= b.size()) {
        const qint32 n = qFromLittleEndian<qint32>(b.constData() + o + 4);
        if (n < 0 || n > (b.size() - o - 8) / 4) break;
        o += 8 + qsizetype(n) * 4;
    }
    return b.left(o);
}

// The item numbers the documents' item lines name (a line whose marker, field 11, begins with "V"
// was filled from an item of the set; field 0 is its item number), from the lines files of both
// sides, read in blocks as bytes, each entry's lines read on its bytes (only a number not met
// before is made a text). A lines file that cannot be read is left to the documents' own check.
QStringList varenumreIBilag(const QString& m) {
    static constexpr int kFelter[] = {0, 11};
    TListensFelterAnsi linjer(kFelter);
    QStringList ud;
    QSet<QString> set;
    QSet<QByteArray> moedte;
    const auto hverLinje = [&](std::span<const QByteArray> f) {
        const QByteArray& nr = f[0];
        if (!f[1].startsWith('V') || moedte.contains(nr)) return;
        moedte.insert(nr);
        const QString tekst = fromAnsi(nr).trimmed();
        if (!tekst.isEmpty() && !set.contains(tekst.toUpper())) {
            set.insert(tekst.toUpper());
            ud << tekst;
        }
    };
    for (const int art : {0, 2}) {
        const QString fil = FakturavarerFilnavn(m, art);
        if (!QFileInfo::exists(fil)) continue;
        try {
            GennemloebLinjer(fil, [&](QByteArrayView post) {
                const qsizetype lig = post.indexOf('=');
                if (lig > 0) linjer.gennemloeb(post.sliced(lig + 1), hverLinje);
            });
        } catch (const KvistError&) {
            continue;
        }
    }
    return ud;
}

// An item file the program never wrote (no record of it): the items the documents' item lines
// name that the file lacks and that sort after every item it holds, as a file cut at a record end
// or emptied loses them (the file is kept in item-number order). An item deleted in between keeps
// its place among the others and is no finding; once the program has written the file, its record
// says the rest.
QStringList varerSomManglerBagest(const QString& m, const QStringList& varelinjer) {
    QSet<QString> har;
    QString hoejeste;
    for (const QString& linje : varelinjer) {
        const QString nr = VarenrAfLinje(linje).trimmed();
        har.insert(nr.toUpper());
        if (hoejeste.isEmpty() || AnsiCompareText(nr, hoejeste) > 0) hoejeste = nr;
    }
    QStringList ud;
    for (const QString& nr : varenumreIBilag(m))
        if (!har.contains(nr.toUpper()) && (har.isEmpty() || AnsiCompareText(nr, hoejeste) > 0)) ud << nr;
    return ud;
}

// A members file the program never wrote (no record of it): the general groups of "ini.dat" with an
// id of their own whose block the file lacks. The program writes a block for every general group,
// one without members too, so such a group lost its block with the end of the file.
QStringList grupperUdenBlok(const QString& m, const QByteArray& medlemmer) {
    TIniStrList ini;
    const QString fil = FilIMappe(m, QStringLiteral("ini.dat"));
    if (!QFileInfo(fil).isFile()) return {};
    try {
        ini.LoadFromFile(fil);
    } catch (const KvistError&) {
        return {};
    }
    TKortgrupper grupper;
    OpbygKortgrupper(ini, grupper);
    QSet<qint32> blokke;
    const QByteArray hele = heleGruppeblokke(medlemmer);
    for (qsizetype o = 0; o + 8 <= hele.size();) {
        blokke.insert(qFromLittleEndian<qint32>(hele.constData() + o));
        o += 8 + qsizetype(qFromLittleEndian<qint32>(hele.constData() + o + 4)) * 4;
    }
    QStringList ud;
    for (const TGenerelGruppe& g : grupper.Generelle) {
        const QString id = ini.ReadString(Gruppesektion(GruppeGenerel, g.Navn), QStringLiteral("Id"), QString());
        if (TryParseInteger(id, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()) &&
            !blokke.contains(g.Data.Id))
            ud << QStringLiteral("\"%1\"").arg(g.Navn);
    }
    return ud;
}

// Group keys written twice: a group's section twice in "ini.dat" (the tree shows both entries,
// and both read the first section's keys), two general groups with one id, or a members block
// twice in "grpmedl.dat" (the program reads each block of an id into the first group of that id in
// tree order, so the later wins). What "Ja" writes keeps every record: a later section under a
// new name of its own ("Kunder (2)"), each general group with an id of its own and the members the
// program wrote for it (the k-th block of an id is the k-th group of that id in tree order, as the
// program writes them), and a block no group of its id was left for as a new general group.
struct TGruppeDubletter {
    QStringList iniFund, grpFund;
    QByteArray ini;     // "ini.dat" as "Ja" leaves it
    QByteArray grpmedl; // "grpmedl.dat" as "Ja" leaves it
};

QString gruppeNavnUdenFor(const QString& navn, QSet<QString>& brugte) {
    for (int n = 2;; ++n) {
        const QString nyt = QStringLiteral("%1 (%2)").arg(navn).arg(n);
        if (brugte.contains(nyt.toCaseFolded())) continue;
        brugte.insert(nyt.toCaseFolded());
        return nyt;
    }
}

TGruppeDubletter gruppeDubletter(const QString& m, const QByteArray& heleBlokke) {
    TGruppeDubletter ud;
    const QString fil = FilIMappe(m, QStringLiteral("ini.dat"));
    if (!QFileInfo(fil).isFile() || QFileInfo(fil).isSymLink()) return ud;
    TIniStrList ini;
    try {
        ini.LoadFromFile(fil);
    } catch (const KvistError&) {
        return ud;
    }
    TKortgrupper foer;
    OpbygKortgrupper(ini, foer);
    static const QString kPraefiks[3] = {QStringLiteral("DebGrp"), QStringLiteral("KredGrp"), QStringLiteral("GenGrp")};
    struct TSektion {
        int linje;
        int art;
        QString navn;
    };
    std::vector<TSektion> sektioner;
    QSet<QString> brugte[3];
    for (int i = 0; i < ini.Count(); ++i)
        for (int a = 0; a < 3; ++a) {
            const QString start = QLatin1Char('[') + kPraefiks[a] + QLatin1Char('\\');
            if (!ini[i].startsWith(start)) continue;
            const qsizetype slut = ini[i].indexOf(QLatin1Char(']'), start.size());
            const QString navn = slut < 0 ? ini[i].mid(start.size()) : ini[i].mid(start.size(), slut - start.size());
            sektioner.push_back({i, a, navn});
            brugte[a].insert(navn.toCaseFolded());
        }
    // The general groups in tree order, as the program read them: the k-th node is the section at
    // generelle[k] (equal names keep the file's order, as in the tree).
    std::vector<size_t> generelle;
    for (size_t j = 0; j < sektioner.size(); ++j)
        if (sektioner[j].art == GruppeGenerel) generelle.push_back(j);
    std::stable_sort(generelle.begin(), generelle.end(), [&](size_t a, size_t b) {
        return compareTextDanish(sektioner[a].navn, sektioner[b].navn) < 0;
    });
    // 1. A section whose name an earlier section of its kind has: the later gets a name of its own.
    QHash<QString, int> foersteLinje[3];
    for (TSektion& s : sektioner) {
        const QString hoved = QLatin1Char('[') + kPraefiks[s.art] + QLatin1Char('\\') + s.navn + QLatin1Char(']');
        const QString noegle = s.navn.toCaseFolded();
        if (ini[s.linje] != hoved || !foersteLinje[s.art].contains(noegle)) {
            foersteLinje[s.art].insert(noegle, s.linje);
            continue;
        }
        const QString nyt = gruppeNavnUdenFor(s.navn, brugte[s.art]);
        const int foerste = foersteLinje[s.art].value(noegle) + 1;
        QString fund = QStringLiteral("afsnittet %1 står der to gange (linje %2 og %3); det senere beholdes som gruppen \"%4\"")
                           .arg(hoved)
                           .arg(foerste)
                           .arg(s.linje + 1)
                           .arg(nyt);
        // The cards name the group, not a section: they stay with the first section's terms.
        if (s.art != GruppeGenerel)
            fund += QStringLiteral(", og kortene i gruppen \"%1\" beholder betingelserne fra linje %2; flyt dem til "
                                   "\"%3\", hvis dens betingelser er de rigtige")
                        .arg(s.navn)
                        .arg(foerste)
                        .arg(nyt);
        ud.iniFund << fund;
        ini.Lines()[s.linje] = QLatin1Char('[') + kPraefiks[s.art] + QLatin1Char('\\') + nyt + QLatin1Char(']');
        s.navn = nyt;
    }
    // 2. The members blocks in the file's order, each handed to the next group of its id in tree order.
    std::vector<std::pair<qint32, std::vector<quint32>>> blokke;
    for (qsizetype o = 0; o + 8 <= heleBlokke.size();) {
        const qint32 id = qFromLittleEndian<qint32>(heleBlokke.constData() + o);
        const qint32 n = qFromLittleEndian<qint32>(heleBlokke.constData() + o + 4);
        std::vector<quint32> medl;
        for (qint32 k = 0; k < n; ++k)
            medl.push_back(qFromLittleEndian<quint32>(heleBlokke.constData() + o + 8 + qsizetype(k) * 4));
        blokke.emplace_back(id, std::move(medl));
        o += 8 + qsizetype(n) * 4;
    }
    QSet<qint32> brugteIds;
    for (const TGenerelGruppe& g : foer.Generelle)
        brugteIds.insert(g.Data.Id);
    for (const auto& b : blokke)
        brugteIds.insert(b.first);
    const auto nytId = [&] {
        qint32 id = -1;
        while (brugteIds.contains(id))
            --id;
        brugteIds.insert(id);
        return id;
    };
    std::vector<bool> taget(blokke.size(), false);
    const auto naesteBlok = [&](qint32 id) -> int {
        for (size_t b = 0; b < blokke.size(); ++b)
            if (!taget[b] && blokke[b].first == id) {
                taget[b] = true;
                return int(b);
            }
        return -1;
    };
    struct TNode {
        QString navn; // its section's name now
        qint32 id;
        int blok;
    };
    std::vector<TNode> noder;
    QHash<qint32, QString> idEjer;
    for (size_t k = 0; k < generelle.size() && k < foer.Generelle.size(); ++k) {
        const qint32 id = foer.Generelle[k].Data.Id;
        TNode n{sektioner[generelle[k]].navn, id, naesteBlok(id)};
        const auto ejer = idEjer.constFind(id);
        if (ejer == idEjer.constEnd()) {
            idEjer.insert(id, n.navn);
        } else {
            n.id = nytId();
            ud.iniFund << QStringLiteral("de generelle grupper \"%1\" og \"%2\" har begge Id=%3; \"%2\" får Id=%4")
                              .arg(*ejer, n.navn)
                              .arg(id)
                              .arg(n.id);
            // The members file is written with the new id too.
            ud.grpFund << (n.blok >= 0 ? QStringLiteral("blokken for gruppen \"%1\" har id %2 ligesom blokken for "
                                                        "\"%3\"; den får id %4")
                                             .arg(n.navn)
                                             .arg(id)
                                             .arg(*ejer)
                                             .arg(n.id)
                                       : QStringLiteral("gruppen \"%1\" har ingen blok; den får en tom blok med id %2")
                                             .arg(n.navn)
                                             .arg(n.id));
        }
        noder.push_back(n);
    }
    // 3. A block left over of an id a group has: a new general group of its own.
    for (size_t b = 0; b < blokke.size(); ++b) {
        const auto ejer = idEjer.constFind(blokke[b].first);
        if (taget[b] || ejer == idEjer.constEnd()) continue;
        taget[b] = true;
        TNode n{gruppeNavnUdenFor(*ejer, brugte[GruppeGenerel]), nytId(), int(b)};
        ud.grpFund << QStringLiteral("gruppen \"%1\" (id %2) har to blokke; den senere beholdes som den nye generelle "
                                     "gruppe \"%3\"")
                          .arg(*ejer)
                          .arg(blokke[b].first)
                          .arg(n.navn);
        ini.WriteString(Gruppesektion(GruppeGenerel, n.navn), QStringLiteral("Type"), QStringLiteral("G"));
        ud.iniFund << QStringLiteral("afsnittet %1 tilføjes for den senere blok med id %2 i %3")
                          .arg(QLatin1Char('[') + Gruppesektion(GruppeGenerel, n.navn) + QLatin1Char(']'))
                          .arg(blokke[b].first)
                          .arg(kGrpMedl);
        noder.push_back(n);
    }
    if (ud.iniFund.isEmpty() && ud.grpFund.isEmpty()) return ud;
    // Every general group's id in its section, so the next reading gives each its own members.
    // (A section whose header holds more than its name is left as it is.)
    for (const TNode& n : noder)
        if (ini.SectionExists(Gruppesektion(GruppeGenerel, n.navn)))
            ini.WriteString(Gruppesektion(GruppeGenerel, n.navn), QStringLiteral("Id"), QString::number(n.id));
    TKortgrupper efter;
    OpbygKortgrupper(ini, efter);
    for (const TNode& n : noder) {
        int g = GenerelGruppeVedNavn(efter, n.navn);
        if (g < 0) g = GenerelGruppeVedId(efter, n.id);
        if (g >= 0 && n.blok >= 0) efter.Generelle[size_t(g)].Data.Medlemmer = blokke[size_t(n.blok)].second;
    }
    for (size_t b = 0; b < blokke.size(); ++b)
        if (!taget[b]) efter.UkendteBlokke.push_back(TGrpMedl{blokke[b].first, blokke[b].second});
    ud.ini = toAnsi(ini.Text());
    ud.grpmedl = GruppemedlemmerBytes(efter);
    return ud;
}

// A card the documents name that the card file lacks: its debtor or creditor number, the side of
// the documents naming it and the name the first of them carries.
struct TBilagskort {
    quint32 nr = 0;
    bool koeb = false;
    qint32 id = 0;
    QString navn;
};

// The name a document of the side carries (the first line of the address block, its texts entry's
// first field); empty when none can be read. navne: the side's entries, read on the first call.
QString bilagetsNavn(const QString& m, const TBilagskort& b, std::optional<QHash<qint32, QString>>& navne) {
    if (!navne) {
        navne.emplace();
        QStringList linjer;
        try {
            linjer = LaesTekstfilEllerTom(FakturastrFilnavn(m, b.koeb ? 2 : 0));
        } catch (const KvistError&) {
            return {};
        }
        for (const QString& l : linjer) {
            const qsizetype lig = l.indexOf(u'=');
            if (const std::optional<qint64> id = lig > 0 ? TryParseInteger(l.left(lig), 0, 0x7FFFFFFF) : std::nullopt)
                if (!navne->contains(qint32(*id)))
                    navne->insert(qint32(*id), LeesKommatekst(HentFelt(l.mid(lig + 1), 0)).value(0).trimmed());
        }
    }
    return navne->value(b.id);
}

// Each header of the sales and the purchase documents' header files with its side (art 0 or 2);
// a header file that cannot be read gives none (the documents' own check names it).
void hvertBilagshoved(const QString& m, const std::function<void(int art, const TFakturaRec& r)>& fn) {
    for (const int art : {0, 2}) {
        const QString fil = FakturafilNavn(m, art);
        if (!QFileInfo(fil).isFile() || QFileInfo(fil).isSymLink()) continue;
        QByteArray b;
        try {
            b = LaesFilBytes(fil);
        } catch (const KvistError&) {
            continue;
        }
        for (qsizetype o = 0; o + TFakturaRec::Stoerrelse <= b.size(); o += TFakturaRec::Stoerrelse)
            fn(art, TFakturaRec::laes(QByteArrayView(b.constData() + o, TFakturaRec::Stoerrelse)));
    }
}

// A card file the program never wrote (no record of it): the cards the documents' headers name
// (their debtor or creditor numbers, read from the header files, which are small) that no card of
// the file has, that the number file "dkkonti.dat" says a card was given, and that sort after every
// card the file holds, by the name the document carries, as a file cut at a line end or emptied
// loses them (the file is kept in name order). A card deleted in between keeps its place among the
// others and is no finding; so is a number with records (named by them already). The names are
// read from the texts files only for such numbers.
std::vector<TBilagskort> kortSomManglerBagest(const QString& m, const QStringList& kort,
                                              const QSet<qint64>& givneNumre, const QSet<quint32>& medPoster) {
    QSet<quint32> har = medPoster;
    QString hoejeste;
    for (const QString& linje : kort) {
        const QStringList f = KortFelter(linje);
        for (int side : {int(KfDebitornr), int(KfKreditornr)})
            if (const std::optional<qint64> nr = TryParseInteger(f[side], 0, 0xFFFFFFFFLL)) har.insert(quint32(*nr));
        if (hoejeste.isEmpty() || AnsiCompareText(f[KfNavn], hoejeste) > 0) hoejeste = f[KfNavn];
    }
    std::vector<TBilagskort> kandidater;
    hvertBilagshoved(m, [&](int art, const TFakturaRec& r) {
        if (r.Konto == 0 || har.contains(r.Konto) || !givneNumre.contains(qint64(r.Konto))) return;
        har.insert(r.Konto);
        kandidater.push_back({r.Konto, ErKoebsside(art), r.Id, {}});
    });
    std::vector<TBilagskort> ud;
    std::optional<QHash<qint32, QString>> salgsnavne, koebsnavne;
    for (TBilagskort& b : kandidater) {
        b.navn = bilagetsNavn(m, b, b.koeb ? koebsnavne : salgsnavne);
        if (kort.isEmpty() || (!b.navn.isEmpty() && AnsiCompareText(b.navn, hoejeste) > 0)) ud.push_back(b);
    }
    return ud;
}

// The card numbers the general groups' whole blocks of a members file hold.
QStringList medlemmerIBlokke(const QByteArray& medlemmer) {
    const QByteArray hele = heleGruppeblokke(medlemmer);
    QStringList ud;
    for (qsizetype o = 0; o + 8 <= hele.size();) {
        const qint32 n = qFromLittleEndian<qint32>(hele.constData() + o + 4);
        for (qint32 i = 0; i < n; ++i) {
            const QString nr = QString::number(qFromLittleEndian<quint32>(hele.constData() + o + 8 + qsizetype(i) * 4));
            if (!ud.contains(nr)) ud << nr;
        }
        o += 8 + qsizetype(n) * 4;
    }
    return ud;
}

// What the documents and the general groups say of a card file the program never wrote: each
// finding is added to the card file's check; the cards the documents name that it lost are given
// (numbers with records, udenKort, are named by those already).
std::vector<TBilagskort> kortensVidner(const QString& m, const TKortKryds& kryds, const QStringList& udenKort,
                                       const QStringList& medlemmer, TTekstfilTjek& kortfil) {
    std::vector<TBilagskort> bilagskort;
    QSet<quint32> medPoster;
    for (const QString& nr : udenKort)
        medPoster.insert(quint32(nr.toULongLong()));
    try {
        if (kryds.dkkontiFindes) bilagskort = kortSomManglerBagest(m, kryds.kort, kryds.debkredNumre, medPoster);
    } catch (const KvistError& e) {
        LogFejl(e.message());
    }
    QStringList numre;
    for (const TBilagskort& b : bilagskort)
        numre << QString::number(b.nr);
    if (!numre.isEmpty())
        kortfil.tilfoej(QStringLiteral("debitor- eller kreditornumrene %1 står på bilag, men intet kort har dem, og "
                                       "kortene mangler sidst i filen (filen er formentlig afkortet eller tømt)")
                            .arg(numretekst(numre)));
    // Members with no card at all: the general groups name cards of a file that holds none. (In a
    // file with cards, a member without a card is what an older version left when it deleted the
    // card without writing the members again: no sign of damage.)
    if (kryds.kort.isEmpty() && !medlemmer.isEmpty())
        kortfil.tilfoej(QStringLiteral("de generelle grupper i %1 har kortnumrene %2 som medlemmer, men filen har "
                                       "intet kort (filen er formentlig tømt)")
                            .arg(kGrpMedl, numretekst(medlemmer)));
    return bilagskort;
}

// The set's first debtor (GruppeDebitor) or creditor group, which a card made again is given so
// that its documents can be posted; empty when "ini.dat" has none or cannot be read.
QString foersteGruppe(const QString& m, int art) {
    const QString fil = FilIMappe(m, QStringLiteral("ini.dat"));
    if (!QFileInfo(fil).isFile() || QFileInfo(fil).isSymLink()) return {};
    TIniStrList ini;
    try {
        ini.LoadFromFile(fil);
    } catch (const KvistError& e) {
        LogFejl(e.message());
        return {};
    }
    return FoersteKortgruppe(ini, art);
}

// The sides the documents' headers give their debtor or creditor numbers: 1 a sales document, 2 a
// purchase document (both: 3). A header file that cannot be read gives none (its own check names it).
QHash<quint32, int> bilagenesSider(const QString& m) {
    QHash<quint32, int> ud;
    hvertBilagshoved(m, [&](int art, const TFakturaRec& r) {
        if (r.Konto != 0) ud[r.Konto] |= ErKoebsside(art) ? 2 : 1;
    });
    return ud;
}

// A debtor or creditor number that more than one card side holds (two cards, or a card's two
// sides): the records and documents of the number are one account's. The side that keeps it is of
// the kind the documents give the number (sales only: a debtor side, purchases only: a creditor
// side; the records came from them); among those (all, when the documents name both kinds or
// neither, or no side is of their kind), the first whose balance is the sum of the number's
// records, else the first. Each other side gets a number no card, record or number file has (its
// balance starts empty, as a new number's does), so no balance, record or document passes to
// another card; and a side of these cards with no number keeps no balance or turnover. kort are
// k's cards (k.kort, their numbers read in k.numre), changed in place, in this order; those from
// medNummer on get a card number of their own too.
// Gives a finding for each side that got a new number; the new numbers are among k's numbers in
// use, as "Ja" writes them.
QStringList flytDobbelteDebKredNumre(const std::vector<QString*>& kort, size_t medNummer, TKortKryds& k,
                                     const QString& m) {
    struct TSide {
        size_t kort;
        int felt;
    };
    QHash<quint32, std::vector<TSide>> sider;
    sider.reserve(qsizetype(kort.size()));
    std::vector<quint32> orden;
    for (size_t i = 0; i < kort.size(); ++i)
        for (int side = 0; side < 2; ++side)
            if (const std::optional<quint32> nr = k.numre[i].konto(side)) {
                std::vector<TSide>& s = sider[*nr];
                if (s.empty()) orden.push_back(*nr);
                s.push_back({i, TKortnumre::kSidefelt[side]});
            }
    // Where no number stands on two sides (the usual opening) nothing more is needed.
    if (std::none_of(orden.begin(), orden.end(), [&](quint32 nr) { return sider.constFind(nr)->size() > 1; })) return {};
    // Every number in use (the number file's, the records', the cards'), which no new number may be.
    QHash<quint32, qint64> sum;
    QStringList numre;
    for (const qint64 nr : k.debkredNumre)
        numre << QString::number(nr);
    for (qsizetype o = 0; o + TPostering::Stoerrelse <= k.poster.size(); o += TPostering::Stoerrelse) {
        const TPostering p = TPostering::laes(k.poster.constData() + o);
        sum[quint32(p.Konto)] += p.Beloeb;
        numre << QString::number(quint32(p.Konto));
    }
    for (const quint32 nr : orden)
        numre << QString::number(nr);
    std::sort(numre.begin(), numre.end(), [](const QString& a, const QString& b) { return compareTextDanish(a, b) < 0; });
    SortedTextList brugte;
    brugte.setLines(numre);
    const auto saldofelt = [](int felt) { return felt == KfDebitornr ? int(KfDebSaldo) : int(KfKredSaldo); };
    const auto nummerord = [](int felt) {
        return felt == KfDebitornr ? QStringLiteral("debitornummeret") : QStringLiteral("kreditornummeret");
    };
    const auto kortnavn = [&](size_t i) {
        const QString navn = HentFelt(*kort[i], KfNavn);
        const QString vist = navn.size() > 40 ? navn.left(40) + QStringLiteral("...") : navn;
        return i < medNummer ? QStringLiteral("kortet %1 (\"%2\")").arg(HentFelt(*kort[i], KfNr), vist)
                             : QStringLiteral("kortet \"%1\" med nyt kortnummer").arg(vist);
    };
    QStringList fund;
    std::optional<QHash<quint32, int>> bilagssider; // read when first needed
    for (const quint32 nr : orden) {
        const std::vector<TSide>& s = sider[nr];
        if (s.size() < 2) continue;
        // The documents of one side only: the sides of that kind.
        std::vector<size_t> mulige;
        if (!bilagssider) bilagssider = bilagenesSider(m);
        const int side = bilagssider->value(nr);
        for (size_t j = 0; j < s.size(); ++j)
            if (side == (s[j].felt == KfDebitornr ? 1 : 2)) mulige.push_back(j);
        if (mulige.empty())
            for (size_t j = 0; j < s.size(); ++j)
                mulige.push_back(j);
        // Of those, the first whose balance is the sum of the records; else the first.
        const auto enig = std::find_if(mulige.begin(), mulige.end(), [&](size_t j) {
            return StrToInt64Lenient(HentFelt(*kort[s[j].kort], saldofelt(s[j].felt))) == sum.value(nr);
        });
        const size_t beholder = enig != mulige.end() ? *enig : mulige.front();
        for (size_t j = 0; j < s.size(); ++j) {
            if (j == beholder) continue;
            QStringList f = KortFelter(*kort[s[j].kort]);
            const quint32 nyt = ForeslaaKontonr(f[KfNr], f[KfDebitornr], f[KfKreditornr], brugte);
            if (nyt == 0) continue; // no number left: the card stays as it is
            brugte.add(QString::number(nyt));
            k.debkredNumre.insert(nyt);
            fund << QStringLiteral("%1 %2 på %3 står allerede på %4, der beholder det og dets poster; %3 får %1 %5")
                        .arg(nummerord(s[j].felt), QString::number(nr), kortnavn(s[j].kort), kortnavn(s[beholder].kort),
                             QString::number(nyt));
            f[s[j].felt] = QString::number(nyt);
            // The new number has no records and no documents yet: no balance, no turnover.
            f[saldofelt(s[j].felt)].clear();
            f[s[j].felt == KfDebitornr ? KfSalg : KfKoeb].clear();
            *kort[s[j].kort] = SkrivKommatekst(f);
        }
        // A side of these cards with no number has no records and no documents: a balance or a
        // turnover there came with another card's line.
        for (const TSide& t : s) {
            QStringList f = KortFelter(*kort[t.kort]);
            bool rettet = false;
            for (const int felt : {int(KfDebitornr), int(KfKreditornr)}) {
                if (!f[felt].isEmpty()) continue;
                for (const int tal : {saldofelt(felt), felt == KfDebitornr ? int(KfSalg) : int(KfKoeb)})
                    if (!f[tal].isEmpty()) {
                        f[tal].clear();
                        rettet = true;
                    }
            }
            if (rettet) *kort[t.kort] = SkrivKommatekst(f);
        }
    }
    return fund;
}

// What the check of the card, item and group files found, step by step, and what "Ja" mends.
struct TKortVareFund {
    QStringList status;              // status.dat's lines
    std::vector<TTekstfilTjek> tjek; // the card file, the two number files, the item file
    QStringList udenNummer;          // cards kept under a new card number
    QString debKredFejl, grpFejl;    // what is wrong with the debtor/creditor file, the members file
    TKortKryds kryds;
    bool varerUdenPost = false;      // an item file the program never wrote, found whole
    bool kortfilUdenKontrol = false; // the card file has no record of the program's
    QStringList medlemmer;           // the card numbers of the members file, when it is looked at
    QStringList debKredDubletter;    // the card sides given a number of their own
    TGruppeDubletter grupperTwice;   // group keys written twice
    // What the files say of each other.
    QStringList udenKort;                 // numbers with records and no card
    bool kortfilLaest = false;            // the card file was read (a plain file)
    std::vector<TBilagskort> bilagskort;  // cards the documents name that the card file lost
    QStringList saldi;                    // balances no place in the records gives
};

bool erAlmFil(const QString& sti) {
    return QFileInfo(sti).isFile() && !QFileInfo(sti).isSymLink();
}

// The members file alone: cut inside a group's block, or (never written by the program) without
// the block of a group of ini.dat. Empty when sound or absent (a fault named by its record is
// told by FilkontrolFejl).
QString gruppefilensFejl(const QString& m, const NavnVaerdiListe& noegler) {
    const QString grp = FilIMappe(m, kGrpMedl);
    if (!erAlmFil(grp)) return {};
    const QByteArray b = LaesFilBytes(grp);
    const qsizetype hele = heleGruppeblokke(b).size();
    if (hele != b.size())
        return QStringLiteral("filen slutter midt i en gruppe (de første %1 af %2 bytes kan læses)").arg(hele).arg(b.size());
    if (!noegler.vaerdi(FilkontrolNoegle(kGrpMedl)).isEmpty()) return {};
    const QStringList uden = grupperUdenBlok(m, b);
    if (uden.isEmpty()) return {};
    return QStringLiteral("grupperne %1 fra ini.dat har ingen post i filen (filen er formentlig afkortet eller tømt)")
        .arg(numretekst(uden));
}

// Step 1: each file read and checked on its own, and a debtor or creditor number on two card sides
// given to one of them. Throws KvistError where status.dat or a file cannot be read.
void laesFilerne(const QString& m, TKortVareFund& f) {
    f.status = LaesTekstfilEllerTom(FilIMappe(m, kStatusFil));
    f.tjek = TjekKortfiler(m, &f.status, &f.udenNummer);
    f.debKredFejl = FilkontrolFejl(m, kDebKredPosteringer, &f.status);
    f.grpFejl = FilkontrolFejl(m, kGrpMedl, &f.status);
    const NavnVaerdiListe noegler(f.status);
    if (f.grpFejl.isEmpty()) f.grpFejl = gruppefilensFejl(m, noegler);
    // Group keys written twice, in ini.dat and in the members file's whole blocks.
    const QString grp = FilIMappe(m, kGrpMedl);
    f.grupperTwice = gruppeDubletter(m, erAlmFil(grp) ? heleGruppeblokke(LaesFilBytes(grp)) : QByteArray());
    f.kryds = laesKryds(m, f.tjek, f.udenNummer, f.status);
    // A debtor or creditor number on two card sides: one keeps it, the other gets its own.
    if (f.tjek[0].findes) {
        std::vector<QString*> kort;
        for (QString& l : f.tjek[0].sundeLinjer)
            kort.push_back(&l);
        for (QString& l : f.udenNummer)
            kort.push_back(&l);
        f.debKredDubletter = flytDobbelteDebKredNumre(kort, size_t(f.tjek[0].sundeLinjer.size()), f.kryds, m);
        for (const QString& d : f.debKredDubletter)
            f.tjek[0].tilfoej(d);
        if (!f.debKredDubletter.isEmpty()) f.kryds.saetKort(f.tjek[0].sundeLinjer + f.udenNummer);
    }
    f.kortfilUdenKontrol = noegler.vaerdi(FilkontrolNoegle(QStringLiteral("kartotek.dat"))).isEmpty();
    if (f.kortfilUdenKontrol && f.grpFejl.isEmpty() && erAlmFil(grp)) f.medlemmer = medlemmerIBlokke(LaesFilBytes(grp));
    f.tjek.push_back(TjekVarefil(m, &f.status));
    // An item file the program never wrote that lacks the last items the documents name.
    TTekstfilTjek& varer = f.tjek.back();
    if (varer.findes && !varer.skadet() && noegler.vaerdi(FilkontrolNoegle(QStringLiteral("varer.dat"))).isEmpty()) {
        const QStringList mangler = varerSomManglerBagest(m, varer.sundeLinjer);
        if (!mangler.isEmpty())
            varer.tilfoej(QStringLiteral("varenumrene %1 står på bilagenes varelinjer, men mangler sidst i filen "
                                         "(filen er formentlig afkortet eller tømt)")
                              .arg(numretekst(mangler)));
        else
            f.varerUdenPost = true;
    }
}

// Step 2: what the files say of each other, each finding added to its file: also a file cut at a
// line end, copied or never recorded.
void krydstjek(const QString& m, TKortVareFund& f) {
    TKortKryds& kryds = f.kryds;
    const QHash<quint32, std::pair<int, int>> felter = kryds.saldofelter();
    // (A set with no card file at all has never had cards: nothing to hold the numbers.)
    if (f.tjek[0].findes)
        for (const auto& [nr, sum] : kryds.uden_kort(felter))
            f.udenKort << QString::number(nr);
    if (!f.udenKort.isEmpty())
        f.tjek[0].tilfoej(QStringLiteral("debitor- eller kreditornumrene %1 har poster i %2, men intet kort")
                              .arg(numretekst(f.udenKort), kDebKredPosteringer));
    // A card file the program never wrote is held against the documents and the general groups,
    // which name its cards too. (A card file that is no plain file is left to the loading.)
    f.kortfilLaest = f.tjek[0].findes && erAlmFil(f.tjek[0].sti);
    if (f.kortfilLaest && !f.tjek[0].skadet() && f.kortfilUdenKontrol) {
        f.bilagskort = kortensVidner(m, kryds, f.udenKort, f.medlemmer, f.tjek[0]);
    } else if (f.kortfilLaest && f.tjek[0].skadet() && kryds.dkkontiFindes) {
        // A card file found damaged otherwise (its record tells it was cut, or a line cannot be
        // read): the cards it lost that the documents name are given back by "Ja" all the same.
        QSet<quint32> medPoster;
        for (const QString& nr : f.udenKort)
            medPoster.insert(quint32(nr.toULongLong()));
        try {
            f.bilagskort = kortSomManglerBagest(m, kryds.kort, kryds.debkredNumre, medPoster);
        } catch (const KvistError& e) {
            LogFejl(e.message());
        }
    }
    const QStringList kortnr = kryds.manglendeKortnr();
    if (kryds.kortnrFindes && !kortnr.isEmpty())
        f.tjek[1].tilfoej(QStringLiteral("kortnumrene %1 fra kartotek.dat mangler i filen").arg(numretekst(kortnr)));
    const QStringList debkred = kryds.manglendeDebKred();
    if (kryds.dkkontiFindes && !debkred.isEmpty())
        f.tjek[2].tilfoej(
            QStringLiteral("debitor- og kreditornumrene %1 fra kartotek.dat mangler i filen").arg(numretekst(debkred)));
    f.saldi = kryds.uenigeSaldi(felter);
    if (!f.saldi.isEmpty()) {
        const QString hvad = QStringLiteral("%1%2 (filen er formentlig afkortet)")
                                 .arg(f.saldi.mid(0, 3).join(QStringLiteral("; ")),
                                      f.saldi.size() > 3 ? txt::OgFlereSemikolon().arg(f.saldi.size() - 3) : QString());
        f.debKredFejl = f.debKredFejl.isEmpty() ? hvad : f.debKredFejl + QStringLiteral("; ") + hvad;
    }
    if (!f.grupperTwice.grpFund.isEmpty())
        f.grpFejl = (f.grpFejl.isEmpty() ? QString() : f.grpFejl + QStringLiteral("; ")) +
                    f.grupperTwice.grpFund.join(QStringLiteral("; "));
}

// Step 3: the damaged files, each with what is wrong with it.
std::vector<TBeskadigetFil> beskadigedeFiler(const QString& m, const TKortVareFund& f) {
    std::vector<TBeskadigetFil> filer;
    for (const TTekstfilTjek& t : f.tjek)
        if (t.skadet()) filer.push_back({t.sti, t.tekst()});
    if (!f.debKredFejl.isEmpty()) filer.push_back({FilIMappe(m, kDebKredPosteringer), f.debKredFejl});
    if (!f.grupperTwice.iniFund.isEmpty())
        filer.push_back({FilIMappe(m, QStringLiteral("ini.dat")), f.grupperTwice.iniFund.join(QStringLiteral("; "))});
    if (!f.grpFejl.isEmpty()) filer.push_back({FilIMappe(m, kGrpMedl), f.grpFejl});
    return filer;
}

// What "Ja" writes: the copies of the damaged files and the files mended, written together as one
// step (SkrivReparation). A part of the repair reads a file an earlier part mended from here.
struct TKortVareReparation {
    std::vector<TSkadetKopi> kopier;
    std::vector<TSkridtfil> filer;

    void skriv(const std::vector<TSkridtfil>& nye) {
        for (const TSkridtfil& n : nye) {
            const auto fil = std::find_if(filer.begin(), filer.end(), [&n](const TSkridtfil& f) {
                return f.Navn.compare(n.Navn, Qt::CaseInsensitive) == 0;
            });
            if (fil == filer.end())
                filer.push_back(n);
            else
                *fil = n;
        }
    }
    // The lines of the file navn of the set folder m as the repair leaves it so far.
    QStringList linjer(const QString& m, const QString& navn) const {
        for (const TSkridtfil& f : filer)
            if (f.Navn.compare(navn, Qt::CaseInsensitive) == 0) return DelILinjer(fromAnsi(f.Bytes));
        return LaesTekstfilEllerTom(FilIMappe(m, navn));
    }
};

// "Ja", the cards: a card for each number with records and none, each card the documents name that
// the file lost (with the name they carry, on their side), every balance from the records and
// every number in use; the card file's bytes kept beside it. Throws FileError.
void genskabKort(const QString& m, const TKortVareFund& f, TKortVareReparation& r) {
    const QString kartotek = FilIMappe(m, QStringLiteral("kartotek.dat"));
    KortLister k;
    if (QFileInfo(kartotek).isFile()) k.KortListe = r.linjer(m, QStringLiteral("kartotek.dat"));
    k.BrugteKortnr.setLines(r.linjer(m, QStringLiteral("kortnr.dat")));
    k.BrugteDebKredKonti.setLines(r.linjer(m, QStringLiteral("dkkonti.dat")));
    if (f.tjek[0].findes && !f.tjek[0].skadet()) r.kopier.push_back({kartotek, f.tjek[0].bytes});
    quint64 hoejeste = 0;
    const auto hoejesteKortnr = [&hoejeste](const QString& nr) {
        hoejeste = std::max<quint64>(hoejeste, quint64(TryParseInteger(nr.trimmed(), 0, 0xFFFFFFFFLL).value_or(0)));
    };
    for (const QString& nr : k.BrugteKortnr.lines())
        hoejesteKortnr(nr);
    for (const QString& linje : k.KortListe)
        hoejesteKortnr(HentFelt(linje, KfNr));
    TKortKryds ny = f.kryds;
    ny.saetKort(k.KortListe);
    const QString debitorgruppe = foersteGruppe(m, GruppeDebitor);
    std::optional<QHash<quint32, int>> sider;
    const auto erKoeb = [&](quint32 nr) {
        if (!sider) sider = bilagenesSider(m);
        return sider->value(nr) == 2;
    };
    k.KortListe =
        kortEfterPoster(ny, hoejeste, !f.udenKort.isEmpty(), debitorgruppe, foersteGruppe(m, GruppeKreditor), erKoeb);
    for (const QString& linje : k.KortListe)
        hoejesteKortnr(HentFelt(linje, KfNr));
    // A card the documents name is made again with the name they carry, on their side.
    for (const TBilagskort& b : f.bilagskort) {
        QStringList felter = KortFelter(QString());
        felter[KfNr] = QString::number(++hoejeste);
        felter[KfNavn] = b.navn.isEmpty() ? QStringLiteral("Genskabt kort %1").arg(b.nr) : b.navn;
        felter[b.koeb ? KfKreditornr : KfDebitornr] = QString::number(b.nr);
        felter[KfDebitor] = b.koeb ? QStringLiteral("0") : QStringLiteral("1");
        felter[KfKreditor] = b.koeb ? QStringLiteral("1") : QStringLiteral("0");
        felter[b.koeb ? KfKredGruppe : KfDebGruppe] = b.koeb ? foersteGruppe(m, GruppeKreditor) : debitorgruppe;
        IndsaetKortSorteret(felter[KfNavn], SkrivKommatekst(felter), k.KortListe);
    }
    for (const QString& linje : k.KortListe) {
        k.BrugteKortnr.add(HentFelt(linje, KfNr));
        for (int side : {int(KfDebitornr), int(KfKreditornr)})
            if (TryParseInteger(HentFelt(linje, side))) k.BrugteDebKredKonti.add(HentFelt(linje, side));
    }
    r.skriv(KortfilerSomSkridt(k));
}

// "Ja", the groups: the members file keeps its whole blocks; a group key written twice gets one of
// its own, in ini.dat and the members file together. Each file's bytes kept beside it.
void retGruppefiler(const QString& m, const TKortVareFund& f, TKortVareReparation& r) {
    const QString grp = FilIMappe(m, kGrpMedl);
    const auto heleBlokke = [&grp] { return heleGruppeblokke(QFileInfo(grp).isFile() ? LaesFilBytes(grp) : QByteArray()); };
    if (!f.grpFejl.isEmpty()) {
        const QByteArray b = QFileInfo(grp).isFile() ? LaesFilBytes(grp) : QByteArray();
        if (!b.isEmpty()) r.kopier.push_back({grp, b});
    }
    // (A changed members file has findings of its own; with members that keep their ids it
    // keeps its whole blocks.)
    const QString ini = QStringLiteral("ini.dat");
    if (!f.grupperTwice.iniFund.isEmpty()) {
        r.kopier.push_back({FilIMappe(m, ini), LaesFilBytes(FilIMappe(m, ini))});
        r.skriv({{ini, f.grupperTwice.ini}});
        if (!f.grupperTwice.grpFund.isEmpty())
            r.skriv({{kGrpMedl, f.grupperTwice.grpmedl}});
        else if (!f.grpFejl.isEmpty())
            r.skriv({{kGrpMedl, heleBlokke()}});
    } else if (!f.grpFejl.isEmpty()) {
        r.skriv({{kGrpMedl, heleBlokke()}});
    }
}

// Step 4, "Ja": each damaged file's bytes kept beside it, the card files, the item file, the cards
// the records and documents need, the group files, and the debtor/creditor file taken as it is now
// (the next opening compares with that), all as one step. Throws FileError.
void retFilerne(const QString& m, const TKortVareFund& f) {
    TKortVareReparation r;
    for (const TTekstfilTjek& t : f.tjek)
        if (t.skadet() && t.findes) r.kopier.push_back({t.sti, t.bytes});
    const QString debKred = FilIMappe(m, kDebKredPosteringer);
    const bool debKredFil = !f.debKredFejl.isEmpty() && QFileInfo(debKred).isFile();
    if (debKredFil) r.kopier.push_back({debKred, f.kryds.poster});
    // Cards written anew (a number moved or kept, a card made again, a balance set) get every
    // balance and turnover from the files when the opening goes on, as "Opdater saldi i
    // kartotek" gives them. Asked for in the repair's step, so a repair is never left without it.
    if (f.tjek[0].skadet() || f.tjek[1].skadet() || f.tjek[2].skadet() || !f.saldi.isEmpty()) {
        const QString statusfil = FilIMappe(m, kStatusFil);
        NavnVaerdiListe status;
        if (QFileInfo::exists(statusfil)) status = NavnVaerdiListe::laes(statusfil);
        status.saetVaerdi(QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("true"));
        r.skriv({{kStatusFil, status.bytes(), false}});
    }
    // The cards, their new numbers and the number files first; then the cards the records need
    // and the balances the records give.
    r.skriv(RettedeKortfiler(std::vector<TTekstfilTjek>(f.tjek.begin(), f.tjek.begin() + 3), f.udenNummer));
    if (f.tjek.back().skadet()) r.skriv({{QStringLiteral("varer.dat"), TekstfilBytes(f.tjek.back().sundeLinjer)}});
    if (!f.udenKort.isEmpty() || !f.saldi.isEmpty() || !f.bilagskort.empty() || !f.debKredDubletter.isEmpty())
        genskabKort(m, f, r);
    retGruppefiler(m, f, r);
    // The debtor/creditor file keeps its bytes; its record is taken in the step.
    if (debKredFil) r.skriv({{kDebKredPosteringer, f.kryds.poster}});
    SkrivReparation(m, r.kopier, r.filer, BeskadigetTidspunkt());
    if (!f.debKredFejl.isEmpty() && !debKredFil) NoterSkrevneFiler(m, {kDebKredPosteringer});
}

} // namespace

bool TjekKortVarerOgDebKredPoster(const QString& mappe, BeskedSvarer& svarer, std::vector<std::function<void()>>* noter) {
    const QString m = AddBackslash(mappe);
    TKortVareFund f;
    try {
        laesFilerne(m, f);
    } catch (const KvistError& e) {
        // status.dat that cannot be read is named by its own check; the readers name the rest.
        LogFejl(e.message());
        return true;
    }
    krydstjek(m, f);
    const std::vector<TBeskadigetFil> filer = beskadigedeFiler(m, f);
    if (filer.empty()) {
        // The item file found whole is recorded as it stands: from now on its record tells a cut
        // file, and the documents' lines need not be read for it at every opening.
        // So is the card file, whose witnesses are the documents' headers and texts.
        QStringList hele;
        if (f.varerUdenPost) hele << QStringLiteral("varer.dat");
        if (f.kortfilUdenKontrol && f.kortfilLaest) hele << QStringLiteral("kartotek.dat");
        if (!hele.isEmpty() && !ErSkrivebeskyttetMappe(m)) Noter(noter, [m, hele] { NoterSkrevneFiler(m, hele); });
        return true;
    }
    if (!SpoergOmBeskadigedeFiler(m, filer, kKortVareJa, svarer)) return false;
    try {
        retFilerne(m, f);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

} // namespace kvist
