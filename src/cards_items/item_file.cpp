#include "cards_items/item_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/duplicate_keys.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/record_keys.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

constexpr int kVareFelter = 32;
constexpr int kFlagFelt = 31;

bool gyldigeFlag(const QStringList& felter) {
    return !felter.isEmpty() && felter.last().size() == 3 && KunCifre(felter.last());
}

void udfyldTil(QStringList& felter, int antal) {
    while (felter.size() < antal)
        felter.append(QString());
}

} // namespace

QString RetVarepost(const QString& linje, BeskedSvarer& svarer) {
    QStringList felter = LeesKommatekst(linje);
    if (!felter.isEmpty() && !KunCifre(felter.last())) {
        // A record of the old layout: its notes may hold damaged inner quotes.
        for (int i : {22, 23})
            if (felter.size() > i && !felter.at(i).isEmpty()) felter[i] = FjernIndreCitattegn(felter.at(i));
    }
    if (!felter.isEmpty()) felter[0] = BeskytCitattegn(felter.at(0));
    QString besked;
    TjekVarepost(felter, besked);
    if (!besked.isEmpty()) svarer.Besked(besked, txt::Produktnavn(), MB_OK);
    return SkrivKommatekst(felter);
}

void TjekVarepost(QStringList& felter, QString& besked) {
    besked.clear();
    const int n = static_cast<int>(felter.size());
    const bool gyldig = gyldigeFlag(felter);
    if (n < kVareFelter && gyldig) {
        const QString flag = felter.last();
        felter.last().clear();
        udfyldTil(felter, kVareFelter);
        felter[kFlagFelt] = flag;
    } else if (n <= kVareFelter && !gyldig) {
        if (n > 23) {
            felter[22] += FjernIndreCitattegn(felter.last());
            felter.last().clear();
        }
        udfyldTil(felter, kVareFelter);
        QString flag = QStringLiteral("001");
        if (!felter.at(6).isEmpty() || !felter.at(7).isEmpty()) flag[0] = u'1';
        if (!felter.at(3).isEmpty() || !felter.at(4).isEmpty()) flag[1] = u'1';
        felter[kFlagFelt] = flag;
        besked = QStringLiteral("Vare med id: ") + felter.at(0) + QStringLiteral(", og navn: ") +
                 felter.at(1) +
                 QStringLiteral(", er blevet beskadiget. Programmet har forsøgt at rette fejlen, skal du "
                                "kontrollere indstillingerne af varen.");
    }
    // A whole record with valid flags, or a longer one without, stays as it is.
}

QStringList Varepostfelter(const QString& linje) {
    QStringList felter = LeesKommatekst(linje);
    QString ignoreret;
    TjekVarepost(felter, ignoreret);
    return felter;
}

void ForberedVarefil(const QString& fil, bool beholdLager, BeskedSvarer& svarer) {
    if (!QFile::exists(fil)) return;
    QStringList linjer = LaesTekstfil(fil);
    // Repaired and sorted by item number, as the item list keeps them.
    for (QString& linje : linjer)
        linje = RetVarepost(linje, svarer);
    std::stable_sort(linjer.begin(), linjer.end(), [](const QString& a, const QString& b) {
        return compareTextDanish(HentFelt(a, 0), HentFelt(b, 0)) < 0;
    });
    // Reset for the new period: the sales statistics (20, 21) always, the stock (15 to 19: stock,
    // reserved, ordered and their dates) unless it is kept.
    for (QString& linje : linjer) {
        QStringList felter = Varepostfelter(linje);
        if (!beholdLager)
            for (int i = 15; i <= 19; ++i)
                felter[i].clear();
        felter[20].clear();
        felter[21].clear();
        linje = SkrivKommatekst(felter);
    }
    SkrivTekstfil(fil, linjer);
}

namespace {

bool valutakode(const QString& kode) {
    const QString k = kode.trimmed();
    if (k.size() != 3) return false;
    for (QChar c : k)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    return true;
}

QString kortVist(const QString& tekst) {
    return tekst.size() > 20 ? tekst.left(20) + QStringLiteral("...") : tekst;
}

} // namespace

TTekstfilTjek TjekVarefil(const QString& mappe, const QStringList* status) {
    // The item numbers met so far, without case as the lookups compare them; a later item of a
    // number is kept under a number of its own ("<number>-2"), at its place among the sound lines.
    TNoegler numre(Varenoegle, NoegleMedBindestreg);
    // The items kept in another form than they stand (a later item of a number under its new
    // number, an item without the currency that cannot be read), each with the number of sound
    // lines before it.
    std::vector<std::pair<qsizetype, QString>> beholdte;
    qsizetype sunde = 0;
    const auto varelinje = [&](const QString& linje) -> QString {
        QStringList f = LeesKommatekst(linje);
        if (f.isEmpty() || f.at(0).trimmed().isEmpty()) return QStringLiteral("har intet varenummer");
        const QString om = QStringLiteral("(vare \"%1\") ").arg(kortVist(f.at(0)));
        if (f.size() > 64) return om + QStringLiteral("har %1 felter").arg(f.size());
        // A currency that cannot be read is left out: the item keeps every other field.
        QStringList fejl;
        if (f.size() > 13 && !f.at(13).trimmed().isEmpty() && !valutakode(f.at(13))) {
            fejl << om + QStringLiteral("har en valuta, der ikke er en valutakode (læst: \"%1\"); varen beholdes uden "
                                        "valutaen")
                             .arg(kortVist(f.at(13)));
            f[13].clear();
        }
        bool udenValutapris = false;
        if (f.size() > 14 && !f.at(14).isEmpty()) {
            QStringList raekker;
            for (const QString& raekke : LeesKommatekst(f.at(14))) {
                const QString kode = LeesKommatekst(raekke).value(0);
                if (!kode.isEmpty() && !valutakode(kode)) {
                    fejl << om + QStringLiteral("har en valutapris i en valuta, der ikke er en valutakode (læst: "
                                                "\"%1\"); varen beholdes uden den")
                                     .arg(kortVist(kode));
                    udenValutapris = true;
                    continue;
                }
                raekker << raekke;
            }
            if (udenValutapris) f[14] = SkrivKommatekst(raekker);
        }
        QString nummer = f.at(0);
        if (const std::optional<TDobbeltNoegle> d = numre.moed(0, nummer)) {
            const QString navn = f.value(1).trimmed();
            fejl << QStringLiteral("har varenummeret \"%1\", der står der allerede (varen%2 beholdes som varenummer "
                                   "\"%3\")")
                        .arg(kortVist(f.at(0)), navn.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(kortVist(navn)),
                             d->nyNoegle);
            nummer = d->nyNoegle;
        }
        if (fejl.isEmpty()) {
            ++sunde;
            return {};
        }
        // Only the fields that changed are written anew: the rest of the line stays as it stands.
        QString beholdt = linje;
        if (nummer != f.at(0)) beholdt = SaetFelt(beholdt, 0, nummer);
        if (f.size() > 13 && f.at(13).isEmpty() && !HentFelt(linje, 13).isEmpty()) beholdt = SaetFelt(beholdt, 13, {});
        if (udenValutapris) beholdt = SaetFelt(beholdt, 14, f.at(14));
        beholdte.emplace_back(sunde, beholdt);
        return fejl.join(QStringLiteral("; "));
    };
    // An item's notes are as long as the user made them: no length of a record is damage. Every
    // item whose number can be read is kept, also one an older version wrote (its record is
    // repaired as the loading repairs it in a sound file), whatever else the file lost.
    TTekstfilTjek t =
        TjekTekstfil(mappe, QStringLiteral("varer.dat"), std::numeric_limits<qsizetype>::max(), varelinje, status);
    for (auto it = beholdte.rbegin(); it != beholdte.rend(); ++it)
        t.sundeLinjer.insert(it->first, it->second);
    return t;
}

bool VareFindes(const QString& mappe, const QString& varenr) {
    const QString fil = FilIMappe(mappe, QStringLiteral("varer.dat"));
    // Only a regular file is read: a pipe or device in its place would never end.
    if (!QFileInfo(fil).isFile()) return false;
    QStringList linjer;
    try {
        linjer = LaesTekstfil(fil);
    } catch (const FileError&) {
        return false;
    }
    for (const QString& linje : linjer) {
        const QString tekst = linje.trimmed();
        if (!tekst.isEmpty() && HentFelt(tekst, 0) == varenr) return true;
    }
    return false;
}

} // namespace kvist
