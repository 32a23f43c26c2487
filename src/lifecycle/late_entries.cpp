/*
 * Carries postings that were added to a closed year into its following year. Calculation and
 * writing are kept apart: BeregnEfterposteringer only reads and returns a list of copies, and
 * Efterposter checks the years, appends that list and brings counts, balances and control file
 * into line. The status key "SidsteNr" marks how far carrying has come; it picks the postings and
 * is moved up once the copies are in place. Efterposter notes files for undoing before it writes
 * them, so a failed step can be rolled back.
 */
#include "lifecycle/late_entries.h"
#include "lifecycle/year_end.h"

#include <QDir>
#include <QHash>
#include <cmath>
#include <limits>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "ledger/lookups.h"
#include "ledger/posting_count.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/next_year_files.h"
#include "lifecycle/next_year_marker.h"
#include "lifecycle/next_year_texts.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// 12345 becomes 12300 and -12345 becomes -12300, where rounding down would give -12400.
qint64 heleKroner(qint64 oere) {
    return oere / 100 * 100; // truncated toward zero
}

TPostering kopi(const TPostering& p, qint64 konto, double startDato, quint32 nr) {
    TPostering c = p;
    c.Dato = startDato;
    c.Bilagsnr = 0;
    c.Id = 0;
    c.Sag = 0;
    c.setTekst(EfterposteringsTekst(p.tekst()));
    c.Konto = static_cast<qint32>(konto);
    c.Nr = nr;
    return c;
}

TPostering oeredifference(qint64 konto, qint64 beloeb, double startDato, quint32 nr) {
    TPostering p;
    p.Dato = startDato;
    p.setTekst(txt::PrefiksEfterpost() + u' ' + txt::Momsafregning() + QStringLiteral(", ") + txt::Oeredifference());
    p.Konto = static_cast<qint32>(konto);
    p.Beloeb = beloeb;
    p.Nr = nr;
    return p;
}

void fejl(BeskedSvarer& svarer, const QString& tekst) {
    svarer.Besked(tekst, txt::FejlVedEfterpostering(), MB_OK | MB_ICONERROR);
}

// Tells a failed write, and the files that could not be put back.
void meldSkrivefejl(BeskedSvarer& svarer, const QString& tekst, const QStringList& ikkeGendannet) {
    QString besked = tekst;
    if (!ikkeGendannet.isEmpty())
        besked += QStringLiteral("\r\n\r\nDisse filer kunne ikke føres tilbage til, hvad de var før "
                                 "efterposteringen:\r\n") +
                  ikkeGendannet.join(QStringLiteral("\r\n"));
    fejl(svarer, besked);
}

} // namespace

// The prefix counts against MaksTekst, so a long text loses its tail: with 40 characters and "EP:
// ", 36 of the old text remain. A text that already starts with the prefix gets it once more.
QString EfterposteringsTekst(const QString& tekst) {
    const QString praefiks = txt::PrefiksEfterpost();
    return praefiks + tekst.left(TPostering::MaksTekst - praefiks.size());
}

// Reads the chart for the account types, then the late postings, and builds one copy for each; VAT
// totals gathered on the way give the øre differences at the end. taeller must come in as the
// following year's posting count, since numbering goes on from it: with 300 there, the first copy
// gets 301.
TEfterposteringer BeregnEfterposteringer(const TEfterposteringsGrundlag& g, quint32& taeller) {
    TKontoArray tabel;
    IndlaesKontoArray(g.mappe, QString(), tabel);
    QHash<qint64, qint64> typer;
    for (const TKontoRaekke& r : tabel)
        typer.insert(r[kaKonto], r[kaType]);

    TPosteringsListe sene;
    TPosteringsFilter filter;
    // The date limits are wide open, so among the Drift and Status accounts the serial number
    // alone picks the postings.
    filter.fraDato = std::numeric_limits<double>::lowest();
    filter.tilDato = std::numeric_limits<double>::max() / 2;
    filter.efterNr = g.sidsteNr;
    qint64 debet = 0, kredit = 0;
    LaesPosteringer(g.mappe, sene, ktDrift | ktStatus, filter, debet, kredit);

    TEfterposteringer ud;
    // The VAT accounts met, in the order first met, with their carried totals.
    std::vector<std::pair<qint64, qint64>> momstotaler;
    for (const TPostering& p : sene) {
        qint64 konto = p.Konto;
        // Type 0 is an operating account; one missing from the chart gives -1 and keeps its number
        // unless it is a VAT account. This test comes first, so an operating account goes to the
        // result account even when the VAT codes name it.
        if (typer.value(konto, -1) == 0) {
            konto = g.resultatkonto;
        } else if (g.momsOverfoerselskonto != 0 && g.moms && ErMomskonto(*g.moms, konto)) {
            auto it = std::find_if(momstotaler.begin(), momstotaler.end(),
                                   [&](const auto& m) { return m.first == konto; });
            if (it == momstotaler.end()) {
                // Totals are kept under the VAT account itself, before konto is replaced by the
                // transfer account.
                momstotaler.emplace_back(konto, p.Beloeb);
            } else {
                it->second = LaegSammenEllerFejl(Oere(it->second), Oere(p.Beloeb)).value();
            }
            konto = g.momsOverfoerselskonto;
        }
        ud.poster.push_back(kopi(p, konto, g.startDato, ++taeller));
        ++ud.antal;
    }
    for (const auto& [momskonto, t] : momstotaler) {
        // With t = 0 the difference is K(b) - K(b) = 0, so there is nothing to post.
        if (t == 0) continue;
        const qint64 b = KontoSaldo(g.mappe, momskonto, g.slutDato);
        // Example in øre: b = 100050 and t = 10075 give 100000 - 89900 - 10075 = 25. The copies
        // put 10075 on the transfer account, and with 25 more it has grown by 10100, exactly the
        // rise in whole kroner from 89900 to 100000. The VAT account gets -25, so the pair adds up
        // to zero.
        const qint64 d = heleKroner(b) - heleKroner(b - t) - t;
        ud.poster.push_back(oeredifference(g.momsOverfoerselskonto, d, g.startDato, ++taeller));
        ud.poster.push_back(oeredifference(momskonto, -d, g.startDato, ++taeller));
    }
    return ud;
}

bool Efterposter(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer) {
    const QString mappe = AddBackslash(regnskab.Mappe());
    const QString produkt = txt::Produktnavn();
    try {
        const qint64 resultatkonto = HeltalEllerNul(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Resultatkonto")));
        // Only the stored value "0" turns the VAT transfer off; momskonto is then 0 and
        // BeregnEfterposteringer redirects no VAT postings.
        const qint64 momskonto =
            LaesStatusVaerdiIMappe(mappe, QStringLiteral("MomsTilAfr")) != QLatin1String("0")
                ? HeltalEllerNul(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Momsafregningskonto")))
                : 0;
        const QString ny =
            FindRegnskabsmappe(dataMappe, LaesStatusVaerdiIMappe(mappe, QStringLiteral("NyOpretDato")), mappe);
        if (ny.isEmpty() || !QDir(ny).exists()) {
            fejl(svarer, txt::Udfyld(txt::KanIkkeFindeDetNyeRegnskab(), {produkt}));
            return false;
        }
        const qint64 sidsteNr = HeltalEllerNul(LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteNr")));
        if (sidsteNr <= 0 || sidsteNr > std::numeric_limits<quint32>::max()) {
            fejl(svarer,
                 txt::Udfyld(txt::KanIkkeFindeSidstOverfoertePost(), {produkt, txt::GendanFraSikkerhedskopi()}));
            return false;
        }
        if (resultatkonto == 0) {
            fejl(svarer, txt::Udfyld(txt::KanIkkeFindeResultatkonto(), {produkt, txt::GendanFraSikkerhedskopi()}));
            return false;
        }
        // Lives to the end of the try block, so the following year stays held through the checks
        // and writes below.
        FilLaas nytAar;
        if (!MappensFilerFrie(mappe, svarer) || !TagAndetAar(ny, nytAar, svarer)) return false;
        // A carrying cut short before (a kill, a crash) is put back first.
        if (HarAfbrudtNytAar(ny) && !TjekAfbrudtNytAar(ny, {mappe, ny}, svarer)) return false;

        // The following year is checked before it is written to: its control file is written anew
        // below, and a file that does not agree with it must never be registered as right.
        const TRegnskabsTjek tjek = TjekRegnskabsfiler(ny, nullptr);
        if (tjek.kode != rfOK) {
            VisRegnskabsfejl(tjek.kode, ny, false, tjek.detalje, svarer, tjek.adgangskode);
            return false;
        }
        const std::optional<double> start = LaesStartdato(ny);
        if (!start) {
            fejl(svarer, txt::Udfyld(txt::KanIkkeFindeDetNyeRegnskab(), {produkt}));
            return false;
        }
        const qint64 antalNy = HentAntalPoster(ny);
        if (antalNy < 0 || antalNy > std::numeric_limits<quint32>::max()) {
            fejl(svarer, txt::Udfyld(txt::KanIkkeFindeDetNyeRegnskab(), {produkt}));
            return false;
        }
        quint32 taeller = static_cast<quint32>(antalNy);
        const qint64 antal = HentAntalPoster(mappe);

        TEfterposteringsGrundlag g;
        g.mappe = mappe;
        g.moms = &regnskab.Egenskaber.Moms;
        g.slutDato = regnskab.Egenskaber.Slut;
        g.sidsteNr = static_cast<quint32>(sidsteNr);
        g.resultatkonto = resultatkonto;
        g.momsOverfoerselskonto = momskonto;
        g.startDato = *start;
        const TEfterposteringer e = BeregnEfterposteringer(g, taeller);

        // Everything written into the following year is put back when a later step fails, so it
        // never keeps postings without the posting count and control file that go with them.
        TAarsFortryd fortryd;
        try {
            // Before the first write: a kill in the middle is put back at the next opening.
            fortryd.brugMarkoer(ny, mappe);
            // These files are only appended to, so noting their size is enough; files that are
            // rewritten are noted with husk instead.
            for (const TPostering& p : e.poster)
                fortryd.huskStoerrelse(PosteringsfilNavn(p.Konto, ny));
            QString skrivefejl;
            const std::vector<size_t> skrevne = TilfoejPosteringer(e.poster, ny, svarer, &skrivefejl);
            // A shorter result means that some postings were not written: all are taken back, and
            // a message follows here only when files could not be restored.
            if (skrevne.size() != e.poster.size()) {
                const QStringList rest = fortryd.fortryd();
                if (!rest.isEmpty()) meldSkrivefejl(svarer, skrivefejl, rest);
                return false;
            }
            fortryd.husk(FilIMappe(ny, QStringLiteral("kontoplan.dat")));
            // Computed after the copies are appended, so that the balances include them.
            OpdaterKontoplanSaldi(ny, std::floor(Today()) + 365);
            SkrivStatusNoegler(ny, {{QStringLiteral("AntalPoster"), QString::number(taeller)}}, fortryd);
            fortryd.husk(FilIMappe(ny, QStringLiteral("konti.dat")));
            SkrivKontrolfil(ny, tjek.adgangskode);
            // "SidsteNr" moves to the count taken before the writing: from 120 to 125 when
            // postings 121 to 125 were carried, and the next run starts after 125.
            SkrivStatusNoegler(mappe, {{QStringLiteral("SidsteNr"), QString::number(antal)}}, fortryd);
            // The following year's cases get this year's totals again, late entries included.
            fortryd.husk(FilIMappe(ny, QStringLiteral("sager.dat")));
            OverfoerSagssaldi(mappe, ny);
        } catch (const KvistError& f) {
            meldSkrivefejl(svarer, f.message(), fortryd.fortryd());
            return false;
        }
        fortryd.glem();
        // Keeps the open set in step with the new "SidsteNr"; OverfoerVedLukning compares the
        // posting count with this field.
        regnskab.Tilstand.AntalVedAfslutning = antal;
        svarer.Besked(txt::Udfyld(txt::HarEfterposteret(), {produkt, QString::number(e.antal)}),
                      txt::Efterpostering(), MB_OK | MB_ICONINFORMATION);
        return true;
    } catch (const KvistError& f) {
        fejl(svarer, f.message());
        return false;
    }
}

qint64 PosterIkkeOverfoert(const QString& mappe) {
    const qint64 antal = HentAntalPoster(mappe);
    const qint64 sidsteNr = HeltalEllerNul(LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteNr")));
    // A count of 125 with "SidsteNr" 120 gives 5; a count below "SidsteNr" gives 0 rather than a
    // negative number.
    return antal > sidsteNr ? antal - sidsteNr : 0;
}

bool OverfoerEfterposteringer(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer) {
    const QString mappe = AddBackslash(regnskab.Mappe());
    qint64 nye = 0;
    try {
        nye = PosterIkkeOverfoert(mappe);
    } catch (const KvistError& f) {
        fejl(svarer, f.message());
        return false;
    }
    if (nye == 0) {
        svarer.Besked(txt::IngenPosterAtEfterpostere(), txt::Efterpostering(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const QString spoergsmaal =
        txt::Udfyld(txt::PosterSkalEfterposteres(), {txt::Produktnavn(), QString::number(nye), txt::OenskerDuAtFortsaette()});
    if (svarer.Besked(spoergsmaal, txt::BekraeftEfterpostering(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
    return Efterposter(regnskab, dataMappe, svarer);
}

} // namespace kvist
