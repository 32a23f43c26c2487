#include "ledger/integrity.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/posting_files.h"
#include "ledger/control_file_write.h"
#include "ledger/imbalance.h"
#include "ledger/posting_count.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace kvist {

namespace {

UbalanceDialogFn& ubalanceDialog() {
    static UbalanceDialogFn dialog;
    return dialog;
}

QString tal(qint64 v) {
    return QString::number(v);
}

// The Drift and Status accounts of the chart, as field 0 reads, in chart order.
struct KontiTilTjek {
    QStringList konti;
    QHash<QString, qsizetype> indeks;
    std::vector<bool> fundet;

    bool tagAf(const QString& konto) {
        const auto it = indeks.constFind(konto);
        if (it == indeks.constEnd() || fundet[static_cast<size_t>(*it)]) return false;
        fundet[static_cast<size_t>(*it)] = true;
        return true;
    }
};

KontiTilTjek kontiTilTjek(const QString& mappe) {
    KontiTilTjek k;
    const QString fil = KontoplanFil(mappe);
    if (!QFileInfo::exists(fil)) return k;
    for (const QString& linje : LaesKontoplanLinjer(fil)) {
        const QStringList felter = KontoplanFelter(linje);
        if (felter.size() <= 2) continue;
        const quint8 type = KontotypeIndeks(felter.at(kfType));
        if (type != 0 && type != 1) continue;
        const QString nr = felter.at(kfNr);
        if (!k.indeks.contains(nr)) k.indeks.insert(nr, k.konti.size());
        k.konti << nr;
    }
    k.fundet.assign(static_cast<size_t>(k.konti.size()), false);
    return k;
}

void tilfoejDag(const QString& mappe, const QString& noegle) {
    const QString tidligere = LaesStatusVaerdiIMappe(mappe, noegle);
    SkrivStatusVaerdiIMappe(mappe, noegle, tidligere + FloatToStr(Today()) + u',');
}

} // namespace

TRegnskabsTjek TjekRegnskabsfiler(const QString& mappe, BeskedSvarer* spoergAdgangskode) {
    TRegnskabsTjek tjek;
    const QString m = AddBackslash(mappe);

    // 1. A set without postings has no control file; one that still has the old single posting
    // file has lost it.
    if (!QFileInfo::exists(FilIMappe(m, kKontrolFil))) {
        tjek.kode = QFileInfo::exists(FilIMappe(m, txt::PosterDat())) ? rfKontrolfilMangler : rfOK;
        return tjek;
    }

    // 2. The accounts that may have posting files.
    KontiTilTjek konti = kontiTilTjek(m);

    // 3. The records of the control file.
    qint64 optalt = 0;
    for (const TKontrolRec& r : LaesKontrolfil(m)) {
        if (r.Konto == KontoAdgangskode) {
            const QString kode = AdgangskodeFraKontrolRec(r);
            if (spoergAdgangskode && !kode.isEmpty()) {
                QString svar;
                if (!spoergAdgangskode->IndBoks(txt::Adgangskode(), txt::AngivAdgangskode() + u':', txt::OK(),
                                                txt::Annuller(), svar, true) ||
                    svar != kode) {
                    tjek.kode = rfForkertAdgangskode;
                    return tjek;
                }
            }
            tjek.adgangskode = kode;
            continue;
        }
        if (r.Konto == KontoVersion) {
            tjek.version = r.Version;
            continue;
        }
        if (r.Konto == 0) continue;

        // Any other number is an account; other negative values read as large accounts.
        const quint32 konto = static_cast<quint32>(r.Konto);
        if (tjek.version > KontrolfilVersion) {
            tjek.kode = rfNyereVersion;
            tjek.detalje =
                txt::Udfyld(txt::RegnskabsfilversionProgram(), {tal(tjek.version), tal(KontrolfilVersion)});
            return tjek;
        }
        if (!konti.tagAf(tal(konto))) {
            tjek.kode = rfKontoIkkeIKontoplan;
            tjek.detalje = txt::KontoNr() + QStringLiteral(": ") + tal(konto);
            return tjek;
        }
        if (tjek.version >= 2 && tjek.version <= KontrolfilVersion)
            optalt += AntalPosteringerPaaKonto(m, konto);
        const QString fil = m + tal(konto) + QStringLiteral(".dat");
        const QFileInfo info(fil);
        if (!info.exists()) {
            tjek.kode = rfKontofilMangler;
            tjek.detalje = fil;
            return tjek;
        }
        if (info.size() != r.Filstoerrelse) {
            tjek.kode = rfFilAendret;
            tjek.detalje = fil + QStringLiteral(": ") + tal(r.Filstoerrelse) + u'/' + tal(info.size());
            return tjek;
        }
    }

    // 4. A chart account with a posting file that the control file does not know.
    for (qsizetype i = 0; i < konti.konti.size(); ++i) {
        if (konti.fundet[static_cast<size_t>(i)]) continue;
        const QString fil = m + konti.konti.at(i) + QStringLiteral(".dat");
        if (QFileInfo::exists(fil)) {
            tjek.kode = rfIkkeRegistreretFil;
            tjek.detalje = fil;
            return tjek;
        }
    }

    // 5. The set's posting count against the records counted.
    if (tjek.version >= 2 && tjek.version <= KontrolfilVersion) {
        const qint64 registreret = HentAntalPoster(m);
        if (registreret != optalt) {
            tjek.kode = rfAntalPoster;
            tjek.detalje = txt::Udfyld(txt::FaktiskRegistreret(), {tal(optalt), tal(registreret)});
            return tjek;
        }
    }

    // 6. The balance of a set that is not closed.
    if (LaesStatusVaerdiIMappe(m, txt::Afsluttet()) != QStringLiteral("1")) {
        const qint64 ubalance = BeregnUbalance(m);
        if (ubalance != 0) {
            tjek.kode = rfUbalance;
            tjek.detalje = txt::Difference() + QStringLiteral(": ") + FormatAmount(ubalance);
        }
    }
    return tjek;
}

int TjekRegnskabsfiler(const QString& mappe, BeskedSvarer* spoergAdgangskode, QString& detalje, int& version,
                       QString* adgangskode) {
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(mappe, spoergAdgangskode);
    detalje = tjek.detalje;
    version = tjek.version;
    if (adgangskode) *adgangskode = tjek.adgangskode;
    return tjek.kode;
}

bool VisRegnskabsfejl(int kode, const QString& mappe, bool tilbydIgnorer, const QString& detalje,
                      BeskedSvarer& svarer, const QString& adgangskode) {
    const QString m = AddBackslash(mappe);
    QString besked;
    switch (kode) {
    case rfOK:
        return false;
    case rfForkertAdgangskode:
        MeldForkertAdgangskode(svarer);
        return true;
    case rfUbalance:
        return VisUbalanceDialog(m, detalje, adgangskode);
    case rfAntalPoster:
        besked = txt::AntalPosterStemmerIkke();
        break;
    case rfNyereVersion:
        besked = txt::Udfyld(txt::FilerTilNyereVersion(), {txt::Produktnavn()});
        break;
    case rfIkkeRegistreretFil:
        besked = txt::IkkeRegistreredeKontofiler();
        break;
    case rfKontoIkkeIKontoplan:
        besked = txt::KontiManglerIKontoplanen();
        break;
    case rfKontofilMangler:
        besked = txt::KontofilerMangler();
        break;
    case rfKontrolfilMangler:
        besked = txt::KontrolfilenMangler();
        break;
    case rfFilAendret:
        besked = txt::FilerAendretSidenBogfoering();
        break;
    default:
        return true;
    }
    if (!detalje.isEmpty() && kode != rfKontrolfilMangler) besked += QStringLiteral(" (") + detalje + u')';
    const QString tekst = txt::Udfyld(txt::DerErFejlIRegnskabet(), {besked, txt::GendanFraSikkerhedskopi()});

    if (!tilbydIgnorer || (kode != rfAntalPoster && kode != rfFilAendret)) {
        svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
        return true;
    }
    if (svarer.Besked(tekst + u' ' + txt::Afbryd() + u'?', txt::Fejl(), MB_YESNO | MB_ICONERROR) != IDNO)
        return true;

    // Let pass: once, and when the user says so for good.
    tilfoejDag(m, txt::IF());
    if (svarer.Besked(txt::Udfyld(txt::IgnorerFejlFremover(), {txt::Produktnavn()}), txt::Fejl(),
                      MB_YESNO | MB_ICONQUESTION) != IDNO)
        return false;
    if (kode == rfFilAendret)
        SkrivKontrolfil(m, adgangskode);
    else
        SkrivStatusVaerdiIMappe(m, txt::AntalPoster(), tal(TaelPosteringer(m)));
    tilfoejDag(m, txt::OF());
    return false;
}

bool TjekRegnskab(const QString& mappe, bool tilbydIgnorer, BeskedSvarer& svarer) {
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(mappe, nullptr);
    if (tjek.kode == rfOK || tjek.kode == rfForkertAdgangskode) return true;
    return !VisRegnskabsfejl(tjek.kode, mappe, tilbydIgnorer, tjek.detalje, svarer, tjek.adgangskode);
}

void MeldForkertAdgangskode(BeskedSvarer& svarer) {
    svarer.Besked(txt::ForkertAdgangskode() + u'.' + txt::RegnskabetKanIkkeAabnes(),
                  txt::ForkertAdgangskode(), MB_OK | MB_ICONWARNING);
}

bool VisUbalanceDialog(const QString& mappe, const QString& detalje, const QString& adgangskode) {
    const UbalanceDialogFn& dialog = ubalanceDialog();
    if (!dialog) return true;
    return dialog(AddBackslash(mappe), detalje, adgangskode);
}

UbalanceDialogFn SaetUbalanceDialog(UbalanceDialogFn dialog) {
    UbalanceDialogFn forrige = std::move(ubalanceDialog());
    ubalanceDialog() = std::move(dialog);
    return forrige;
}

} // namespace kvist
