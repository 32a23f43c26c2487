/*
 * Turns source lines into accepted accounts and writes them as a whole new chart, together with
 * the set properties that have to agree with it. KontoImportRaekker filters and normalises the
 * rows, and the writing relies on that: it reads the account numbers back from the rows as plain
 * integers. Properties are pruned on a copy, the changed files go out in one step, and the
 * caller's object is replaced only after the writing has succeeded.
 */
#include "exchange/chart_import.h"

#include <QFileInfo>

#include "exchange/exchange_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/duplicate_keys.h"
#include "foundation/paths.h"
#include "foundation/record_keys.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "ledger/chart.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "sets/set_step.h"

namespace kvist {

std::vector<TKontoImportRaekke> KontoImportRaekker(const TImportKilde& kilde, const TKontoImportValg& valg,
                                                   std::vector<TUdeladtLinje>* udeladte) {
    std::vector<TKontoImportRaekke> raekker;
    std::array<int, KontoImportKolonner> feltnr{};
    // The cells are the same for all lines, so they are turned into field numbers once.
    for (int c = 0; c < KontoImportKolonner; ++c)
        feltnr[size_t(c)] = FeltnrAfTekst(valg.Kolonner[size_t(c)]);
    // The numbers the lines took, each met with its line's number in the file.
    TNoegler numre;
    for (int i = 0; i < kilde.Antal(); ++i) {
        const int linje = kilde.Linjenummer(i);
        const auto udelad = [&](const QString& hvorfor) {
            if (udeladte) udeladte->push_back({linje, hvorfor});
        };
        TKontoImportRaekke r;
        for (int c = 0; c < KontoImportKolonner; ++c)
            r[size_t(c)] = KildeVaerdi(kilde.Linjer[size_t(i)], feltnr[size_t(c)]);
        // The checks run in a fixed order and a line is reported with the first one it fails. A
        // bad number comes first because the messages about a missing name or a repeated number
        // quote the key.
        const std::optional<qint64> nr = Kontonoegle(r[0]);
        if (!nr) {
            udelad(txt::Udfyld(txt::KontoImportNrUgyldigt(), {r[0]}));
            continue;
        }
        const QString noegle = QString::number(*nr);
        // Name and type are tested before the number is registered, so a rejected line does not
        // occupy its number: if "010040" has no name, a later complete line with 10040 is still
        // taken.
        if (r[1].isEmpty()) {
            udelad(txt::Udfyld(txt::KontoImportUdenNavn(), {noegle}));
            continue;
        }
        // The marker must match the cell exactly, capitals included. An empty marker is passed
        // over, or it would match lines with an empty type cell.
        if (!valg.Drift.isEmpty() && r[2] == valg.Drift) {
            r[2] = KontotypeNavn(0);
        } else if (!valg.Status.isEmpty() && r[2] == valg.Status) {
            r[2] = KontotypeNavn(1);
        } else {
            udelad(txt::Udfyld(txt::KontoImportUkendtType(), {r[2]}));
            continue;
        }
        // The first line of a number is its account; a later one is left out.
        if (const std::optional<TDobbeltNoegle> d = numre.moed(linje, noegle)) {
            udelad(txt::Udfyld(txt::KontoImportNrIgen(), {noegle, QString::number(d->foerste), r[0]}));
            continue;
        }
        // The key replaces the source's text only now, since the message about a repeated number
        // shows the text as it stood.
        r[0] = noegle;
        r[1] = OemDanishToAnsi(r[1]);
        raekker.push_back(std::move(r));
    }
    return raekker;
}

QString TjekKontoImportValg(const TKontoImportValg& valg) {
    if (valg.Drift.isEmpty() || valg.Status.isEmpty()) return txt::KontotypeMarkeringMangler();
    if (valg.Drift == valg.Status) return txt::KontotypeMarkeringEns();
    // Only number, name and type need a column; VAT code and department may be left unmapped.
    for (int c = 0; c < 3; ++c)
        if (!TryParseInteger(valg.Kolonner[size_t(c)]).has_value()) return txt::KontoFeltnrMangler();
    return QString();
}

QStringList KontoplanImportLinjer(const std::vector<TKontoImportRaekke>& raekker) {
    QStringList linjer;
    linjer.reserve(qsizetype(raekker.size()));
    for (const TKontoImportRaekke& r : raekker) {
        QStringList f(14, QString());
        f[kfNr] = r[0];
        f[kfNavn] = r[1];
        f[kfType] = r[2];
        f[kfMoms] = r[3];
        f[kfAfdeling] = r[4];
        linjer << SkrivKommatekst(f);
    }
    return linjer;
}

QString SkrivImporteretKontoplan(const QString& mappe, const std::vector<TKontoImportRaekke>& raekker,
                                 RegnskabsEgenskaber* egenskaber) {
    if (raekker.empty()) return txt::IngenGyldigeKonti();
    const QString kontoplan = QFileInfo(FilIMappe(mappe, QStringLiteral("kontoplan.dat"))).fileName();
    std::vector<TSkridtfil> filer{{kontoplan, TekstfilBytes(KontoplanImportLinjer(raekker)), false}};
    if (!egenskaber) {
        SkrivSkridt(mappe, filer);
        return QString();
    }
    // Working on a copy leaves the caller's properties untouched if SkrivSkridt throws.
    RegnskabsEgenskaber ny = *egenskaber;
    std::set<int> konti;
    for (const TKontoImportRaekke& r : raekker)
        konti.insert(r[0].toInt());
    FjernUkendteKonti(ny, konti);
    const QString momsfil = QStringLiteral("moms.dat");
    // "moms.dat" goes into the step only when its content would change; otherwise it is just noted
    // after the step has been written.
    const bool momsSom = ny.Moms.somFilen(mappe);
    if (!momsSom) {
        filer.push_back({momsfil, ny.Moms.filBytes(), true});
        // The codes the new "moms.dat" takes out are the user's change, noted in the same step.
        const QString status = FilIMappe(mappe, kStatusFil);
        // A missing status file counts as empty, and it is written only when the removed codes
        // change its bytes.
        const QByteArray foer = QFileInfo(status).isFile() ? LaesFilBytes(status) : QByteArray();
        const QByteArray efter = ny.Moms.MedFjernedeKoder(foer, mappe);
        if (efter != foer) filer.push_back({kStatusFil, efter, false});
    }
    filer.push_back({kRegnskabFil, ny.EgenskabsBytes(), false});
    SkrivSkridt(mappe, filer);
    // A "moms.dat" that held these bytes already gets its record, as its own writer gives it.
    if (momsSom) NoterSkrevneFiler(mappe, {momsfil});
    *egenskaber = std::move(ny);
    return QString();
}

bool FjernUkendteKonti(RegnskabsEgenskaber& e, const std::set<int>& konti) {
    // An account text that is no whole number counts as unknown, so its entry is removed.
    auto kendt = [&konti](const QString& nr) {
        const std::optional<qint64> n = TryParseInteger(nr);
        return n && konti.count(static_cast<int>(*n)) > 0;
    };
    bool fjernet = false;
    for (std::vector<KontoPost>* liste : {&e.AfstemKonti, &e.DebitorKonti, &e.KreditorKonti, &e.AfgiftKonti}) {
        const size_t foer = liste->size();
        std::erase_if(*liste, [&](const KontoPost& p) { return !kendt(p.nummer); });
        fjernet = fjernet || liste->size() != foer;
    }
    const size_t foer = e.Moms.linjer.size();
    // A VAT row without an account refers to nothing in the chart and is kept.
    std::erase_if(e.Moms.linjer, [&](const MomsLinje& l) { return !l.konto.isEmpty() && !kendt(l.konto); });
    fjernet = fjernet || e.Moms.linjer.size() != foer;
    // The flag is set by a removal from any of the lists, not only from AfstemKonti.
    if (fjernet) e.AfstemKontiAendret = true;
    return fjernet;
}

} // namespace kvist
