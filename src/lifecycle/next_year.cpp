/*
 * Brings the linked following year up to date with this year: opening postings, debtor and
 * creditor opening items, documents, case totals, status keys, control file and chart balances.
 * Three entry points lead to OpdaterNytAar (the manual update, the closing of the year and the
 * closing of the set), and each adds its own questions and backup offer. OpdaterNytAar makes its
 * checks and merges the documents in memory before it writes them, and notes files in a
 * TAarsFortryd so that a failed step takes the earlier ones back. One serial counter runs through
 * the opening postings and ends as the linked year's posting count.
 */
#include "lifecycle/next_year.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <limits>

#include "cards_items/cards_texts.h"
#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/integrity.h"
#include "ledger/lookups.h"
#include "ledger/posting_count.h"
#include "ledger/vat_texts.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/backup_texts.h"
#include "lifecycle/late_entries.h"
#include "lifecycle/next_year_files.h"
#include "lifecycle/next_year_marker.h"
#include "lifecycle/next_year_texts.h"
#include "lifecycle/year_end.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

constexpr int R = TPostering::Stoerrelse;

// The bytes of a posting file; empty when it does not exist. Throws FileError when it cannot be
// read or is no whole number of records.
QByteArray laesPoster(const QString& fil) {
    if (!QFileInfo::exists(fil)) return {};
    QByteArray b = LaesFilBytes(fil);
    if (b.size() % R != 0)
        throw FileError(QStringLiteral("Filen %1 er beskadiget: den er ikke et helt antal posteringer.")
                            .arg(QDir::toNativeSeparators(fil)));
    return b;
}

// Leaves the file alone when its content would stay the same, and creates no empty file where none
// existed. The old state is noted before the write, or fortryd could not bring it back.
void skrivHvisAendret(const QString& fil, const QByteArray& foer, const QByteArray& efter, TAarsFortryd& fortryd) {
    if (efter == foer && (QFileInfo::exists(fil) || efter.isEmpty())) return;
    fortryd.husk(fil);
    writeFileAtomic(fil, efter);
}

QByteArray recordBytes(const TPostering& p) {
    QByteArray b(R, '\0');
    p.skriv(b.data());
    return b;
}

void laegTil(qint64& sum, qint64 v) {
    // An overflow throws instead of carrying a wrapped balance on; sum already holds the wrapped
    // value by then and must not be used.
    if (__builtin_add_overflow(sum, v, &sum))
        throw KvistError(txt::SaldiForStoreTilNytRegnskab());
}

// The day number in a status value, or nothing when the text is empty, is no number or lies
// outside the half-open range below; the caller then picks its own fallback.
std::optional<double> somDag(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return std::nullopt;
    try {
        const double d = StrToFloatLenient(tekst);
        if (d >= -693593 && d < 2958466) return d;
    } catch (const KvistError&) {
    }
    return std::nullopt;
}

int besked(BeskedSvarer& svarer, const QString& tekst, const QString& titel, unsigned flag) {
    return svarer.Besked(tekst, titel, flag);
}

} // namespace

// An opening posting is recognised by its exact text in the account's own file. Each match gets
// the new amount and keeps its date and serial number, so a repeated update replaces instead of
// adding: 50000 carried before and 62000 now leaves one posting of 62000. Only without a match is
// a new one appended, and not at all when post.kunErstat is set.
void OpdaterAabningspostNytAar(const QString& nyMappe, const Aabningspost& post, double dato, quint32& taeller,
                               TAarsFortryd& fortryd) {
    const QString fil = PosteringsfilNavn(post.konto, nyMappe);
    const QByteArray foer = laesPoster(fil);
    QByteArray efter = foer;
    bool fundet = false;
    for (qsizetype o = 0; o < efter.size(); o += R) {
        TPostering p = TPostering::laes(efter.constData() + o);
        if (p.tekst() != post.tekst) continue;
        fundet = true;
        p.Beloeb = post.beloeb;
        p.skriv(efter.data() + o);
    }
    if (!fundet && !post.kunErstat) {
        // Tested before counting up, because the unsigned counter would otherwise wrap to 0 and
        // start over.
        if (taeller == std::numeric_limits<quint32>::max())
            throw KvistError(txt::NytRegnskabForMangePosteringer());
        efter += recordBytes(Aabningspostering(post, dato, ++taeller));
    }
    skrivHvisAendret(fil, foer, efter, fortryd);
}

// Works in two passes: this year's items are summed for each number in Konto, then the sums are
// laid over the opening items already in the linked year. What finds no opening item there is
// appended. Both files are read whole and the result is written once at the end, so an exception
// on the way leaves the linked year's file untouched.
void OpdaterDebKredSaldiNytAar(const QString& mappe, const QString& nyMappe, double startDato,
                               TAarsFortryd& fortryd) {
    // This year's items summed per number, in the order first met.
    TPosteringsListe summer;
    // Holds the position in summer, as pointers would not survive the vector growing.
    QHash<qint32, size_t> plads;
    const QByteArray gamle = laesPoster(FilIMappe(AddBackslash(mappe), kDebKredPosteringer));
    for (qsizetype o = 0; o < gamle.size(); o += R) {
        const TPostering p = TPostering::laes(gamle.constData() + o);
        const auto it = plads.constFind(p.Konto);
        if (it == plads.constEnd()) {
            plads.insert(p.Konto, summer.size());
            // The first item stands in for the whole number: fields not reset below go on to a new
            // opening item.
            summer.push_back(p);
        } else {
            laegTil(summer[*it].Beloeb, p.Beloeb);
        }
    }
    std::vector<bool> venter(summer.size(), true);

    const QString fil = FilIMappe(AddBackslash(nyMappe), kDebKredPosteringer);
    const QByteArray foer = laesPoster(fil);
    QByteArray efter = foer;
    for (qsizetype o = 0; o < efter.size(); o += R) {
        TPostering p = TPostering::laes(efter.constData() + o);
        if (!p.tekst().contains(kAabningstekstStart)) continue;
        const auto it = plads.constFind(p.Konto);
        // The sum goes to the first opening item of a number; a later one for the same number, or
        // one for a number not met this year, keeps its amount.
        if (it == plads.constEnd() || !venter[*it]) continue;
        // Also when the sum is 0: a debtor who has paid since the last update goes from 1250 to 0
        // here instead of keeping the old balance.
        p.Beloeb = summer[*it].Beloeb;
        venter[*it] = false;
        p.skriv(efter.data() + o);
    }
    // A "FoersteDato" that is empty or no usable day gives way to the start date handed in.
    const double dato = somDag(LaesStatusVaerdiIMappe(nyMappe, QStringLiteral("FoersteDato"))).value_or(startDato);
    // This file numbers its items by itself: with 40 records in it the next one gets 41, and the
    // posting counter of the accounts is not touched.
    quint32 nr = static_cast<quint32>(efter.size() / R);
    for (size_t i = 0; i < summer.size(); ++i) {
        // Numbers that balance to 0 get no new item.
        if (!venter[i] || summer[i].Beloeb == 0) continue;
        TPostering p = summer[i];
        p.Dato = dato;
        p.Id = 0;
        p.Sag = 0;
        p.setTekst(kAabningstekstOverfoert);
        p.Nr = ++nr;
        efter += recordBytes(p);
    }
    skrivHvisAendret(fil, foer, efter, fortryd);
}

std::vector<std::pair<QString, QString>> NytAarsStatusnoegler(const QString& mappe, const QString& nyMappe,
                                                              quint32 antalPoster) {
    std::vector<std::pair<QString, QString>> n;
    n.emplace_back(QStringLiteral("AntalPoster"), QString::number(antalPoster));
    for (const char* noegle : {"SidsteFaktura", "HoejesteFak", "SidsteKoebsFak", "SidsteSFakID", "SidsteKFakID"}) {
        const QString navn = QString::fromLatin1(noegle);
        // The linked year may have used numbers of its own, so the higher counter wins: 1040 here
        // and 1055 there gives 1055, and numbers already used are not given out again.
        n.emplace_back(navn,
                       StoersteTal(LaesStatusVaerdiIMappe(mappe, navn), LaesStatusVaerdiIMappe(nyMappe, navn)));
    }
    // Takes this year's number as it is, even when the linked year has come further.
    n.emplace_back(QStringLiteral("GlSidsteFaktura"), LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteFaktura")));
    return n;
}

// Runs in three stretches: checks that may end with a message and false, reading and merging in
// memory, and writes that fortryd can take back. The inner try undoes the writes; the outer one
// turns errors from before them into a message.
bool OpdaterNytAar(TRegnskab& regnskab, const QString& dataMappe, const TOpdaterNytAar& valg, BeskedSvarer& svarer) {
    const QString mappe = AddBackslash(regnskab.Mappe());
    const QString produkt = txt::Produktnavn();
    const QString titel = txt::TitelOpdaterNytRegnskabsaar();
    try {
        const QString ny =
            FindRegnskabsmappe(dataMappe, LaesStatusVaerdiIMappe(mappe, QStringLiteral("NyOpretDato")), mappe);
        // 1. The linked year's start date.
        const std::optional<double> start = ny.isEmpty() ? std::nullopt : LaesStartdato(ny);
        if (!start) {
            besked(svarer, txt::NytAarIkkeFundet(), titel, MB_OK | MB_ICONERROR);
            return false;
        }
        // 2. and 3. The accounts.
        const QStringList& konti = regnskab.Kontoplanen.kontoNavne();
        const qint64 resultatkonto = HentResultatkonto(mappe);
        if (resultatkonto <= 0 || !KontoFindes(konti, resultatkonto)) {
            besked(svarer, txt::UgyldigResultatkonto(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        const bool harMoms = !regnskab.Tilstand.IngenMoms;
        // The transfer account matters only when VAT is carried and the set has VAT; otherwise an
        // empty or unknown one passes.
        if (valg.overfoerMoms && harMoms && !KontoFindesTekst(konti, valg.momsafregningskonto.trimmed())) {
            besked(svarer, txt::IngenGyldigMomsafregningskonto(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        // 4. The folder.
        if (!QDir(ny).exists()) {
            besked(svarer, txt::Udfyld(txt::KanIkkeFindeDetNyeRegnskab(), {produkt}), titel, MB_OK | MB_ICONERROR);
            return false;
        }
        // 5. How far the postings were carried.
        if (HeltalEllerNul(LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteNr"))) == 0) {
            besked(svarer,
                   txt::Udfyld(txt::KanIkkeFindeSidstOverfoertePost(), {produkt, txt::GendanFraSikkerhedskopi()}),
                   titel, MB_OK | MB_ICONINFORMATION);
            return false;
        }
        // 6. Both folders alone; the linked year held for the whole update.
        FilLaas nytAar;
        if (!MappensFilerFrie(mappe, svarer) || !TagAndetAar(ny, nytAar, svarer)) return false;
        // An update cut short before (a kill, a crash) is put back first, so this one starts from
        // both years as they were.
        if (HarAfbrudtNytAar(ny)) {
            if (!TjekAfbrudtNytAar(ny, {mappe, ny}, svarer)) return false;
            // Putting the files back may have moved "SidsteNr" back too, so the value in memory is
            // read again from the file.
            regnskab.Tilstand.AntalVedAfslutning =
                HeltalEllerNul(LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteNr")));
        }
        // 7. Both years sound: the linked year's control file is written anew below, and a file that
        // does not agree with it must never be registered as right.
        if (!TjekRegnskab(mappe, false, svarer)) return false;
        const TRegnskabsTjek tjek = TjekRegnskabsfiler(ny, nullptr);
        if (tjek.kode != rfOK) {
            VisRegnskabsfejl(tjek.kode, ny, false, tjek.detalje, svarer, tjek.adgangskode);
            return false;
        }
        // 8. The backup of the linked year.
        if (valg.sikkerhedskopi &&
            besked(svarer, txt::SikkerhedskopiAfNytRegnskab(), txt::OpretSikkerhedskopiTitel(),
                   MB_YESNO | MB_ICONQUESTION) == IDYES &&
            !valg.sikkerhedskopi(ny)) {
            // Reached only when the user said Yes and the copy failed; a No goes on without a
            // copy.
            besked(svarer, txt::SikkerhedskopiAfNytAarMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        // 9. A journal that is not empty.
        if (regnskab.Kladde.AntalLinjer() > 1 &&
            besked(svarer, txt::Udfyld(txt::KladdenErIkkeTom(), {txt::OenskerDuAtFortsaette()}), titel,
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;

        Timeglas timeglas;
        // 13. (read first) The documents of both kinds merged into the linked year's; a conflict stops
        // the update before anything is written.
        struct Bilagsart {
            bool salg;
            const TFakturaListe* liste;
            TBilagsfiler maal;
            // Stays false for a kind without documents, whose files in the linked year are then
            // neither noted nor written.
            bool skrives = false;
        };
        std::vector<Bilagsart> bilag{{true, &regnskab.Salgsbilag, {}}, {false, &regnskab.Koebsbilag, {}}};
        for (Bilagsart& art : bilag) {
            TBilagsfiler kilde;
            try {
                kilde = LaesBilagsfiler(mappe, art.salg);
                art.maal = LaesBilagsfiler(ny, art.salg);
            } catch (const FileError& f) {
                besked(svarer,
                       f.message() + QStringLiteral("\r\n\r\n") +
                           txt::Udfyld(txt::BilagIkkeOverfoert(),
                                       {QDir::toNativeSeparators(mappe), QDir::toNativeSeparators(ny)}),
                       txt::Fejl(), MB_OK | MB_ICONERROR);
                return false;
            }
            // The headers in memory are the open set's; when its lists were not loaded, its file is.
            const TFakturaListe& liste = art.liste->empty() ? kilde.hoveder : *art.liste;
            if (liste.empty()) continue; // a year without documents carries none
            art.skrives = true;
            QString konflikt;
            // Merges into art.maal in memory. A conflict in the second kind also drops the first,
            // which has not been written yet.
            if (!FletBilagTilNytAar(liste, kilde, art.maal, valg.afslutning, &konflikt)) {
                besked(svarer, txt::Udfyld(txt::BilagFindesAllerede(), {konflikt}), txt::Fejl(), MB_OK | MB_ICONERROR);
                return false;
            }
        }
        // 10.
        const qint64 momskonto = MomsOverfoerselskonto(valg.momsafregningskonto, harMoms, valg.overfoerMoms);
        const qint64 antalNy = HentAntalPoster(ny);
        if (antalNy < 0 || antalNy > std::numeric_limits<quint32>::max())
            throw KvistError(txt::NytRegnskabForMangePosteringer());
        // Counts up with each opening posting added, not with those replaced: 300 postings and 2
        // new ones give 302, which goes into "AntalPoster" below.
        quint32 taeller = static_cast<quint32>(antalNy);
        const qint64 antal = HentAntalPoster(mappe);

        TAarsFortryd fortryd;
        try {
            // Before the first write: the marker that lets the next opening put both years back
            // when this program dies in the middle.
            fortryd.brugMarkoer(ny, mappe);
            // 11. Opening postings, written over the ones carried before.
            for (const Aabningspost& post : BeregnAabningsposter(mappe, regnskab.Egenskaber.Moms,
                                                                 regnskab.Egenskaber.AfgiftKonti, resultatkonto,
                                                                 momskonto))
                OpdaterAabningspostNytAar(ny, post, *start, taeller, fortryd);
            // 12. Opening items of debtors and creditors.
            OpdaterDebKredSaldiNytAar(mappe, ny, *start, fortryd);
            // 13. The documents.
            for (const Bilagsart& art : bilag) {
                if (!art.skrives) continue;
                for (const QString& navn : BilagsfilNavne(art.salg))
                    fortryd.husk(FilIMappe(ny, navn));
                SkrivBilagsfiler(ny, art.salg, art.maal);
            }
            // 14. The case totals, written again.
            fortryd.husk(FilIMappe(ny, QStringLiteral("sager.dat")));
            OverfoerSagssaldi(mappe, ny);
            // 15. Status keys of both years.
            std::vector<std::pair<QString, QString>> egne;
            // An empty account leaves the stored one as it is, while "MomsTilAfr" below is set
            // each time.
            if (!valg.momsafregningskonto.isEmpty())
                egne.emplace_back(QStringLiteral("Momsafregningskonto"), valg.momsafregningskonto);
            egne.emplace_back(QStringLiteral("MomsTilAfr"), valg.overfoerMoms ? QStringLiteral("1") : QStringLiteral("0"));
            egne.emplace_back(QStringLiteral("SidsteNr"), QString::number(antal));
            // Closing: the year counts as closed exactly when it was carried.
            if (valg.afslutning) egne.emplace_back(QStringLiteral("Afsluttet"), QStringLiteral("1"));
            auto nye = NytAarsStatusnoegler(mappe, ny, taeller);
            // The card balances are recomputed when the linked year is next opened.
            nye.emplace_back(QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("true"));
            SkrivStatusNoegler(mappe, egne, fortryd);
            SkrivStatusNoegler(ny, nye, fortryd);
            // 16. and 17. The linked year's control file and chart balances.
            // The password record is scrambled anew at every writing: a control file that still
            // agrees with the files is left as it is, so an update with nothing new changes no byte.
            if (TjekRegnskabsfiler(ny, nullptr, Skadesoegning::Stoerrelser).kode != rfOK) {
                fortryd.husk(FilIMappe(ny, QStringLiteral("konti.dat")));
                SkrivKontrolfil(ny, tjek.adgangskode);
            }
            fortryd.husk(FilIMappe(ny, QStringLiteral("kontoplan.dat")));
            // Comes after the opening postings, so the balances include them; the date is the
            // start date plus 365 days, not counted from today as in Efterposter.
            OpdaterKontoplanSaldi(ny, *start + 365);
        } catch (const KvistError& f) {
            // The files are put back before anything is told; those that could not be are named in
            // the message.
            const QStringList rest = fortryd.fortryd();
            QString tekst = f.message();
            if (!rest.isEmpty())
                tekst += QStringLiteral("\r\n\r\nDisse filer kunne ikke føres tilbage til, hvad de var før "
                                        "opdateringen:\r\n") +
                         rest.join(QStringLiteral("\r\n"));
            besked(svarer, tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        fortryd.glem();
        // The open set follows only when the files are complete; after a failure it still agrees
        // with the restored ones.
        regnskab.Tilstand.AntalVedAfslutning = antal;
        if (valg.afslutning) {
            // Closed from now on, for the journal too: its debtor and creditor part takes no more.
            regnskab.Tilstand.RegnskabAfsluttet = true;
            regnskab.Kladde.RegnskabAfsluttet = true;
        }
        if (!valg.momsafregningskonto.isEmpty()) regnskab.Egenskaber.Momsafregningskonto = valg.momsafregningskonto;
        const QString navn = LaesRegnskabVaerdiIMappe(ny, QStringLiteral("Navn"));
        besked(svarer, txt::Udfyld(txt::RegnskabErOpdateret(), {navn}), titel, MB_OK | MB_ICONINFORMATION);
        return true;
    } catch (const KvistError& f) {
        besked(svarer, f.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

// Offers the update when postings lie above "SidsteNr". The first question has No preselected, and
// then a backup of this year is offered when a function for it was given. When a write fails, two
// messages follow each other: the cause, told by OpdaterNytAar, and the outcome, told here.
bool OpdaterNytRegnskabsaar(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer,
                            const std::function<bool(const QString& mappe)>& sikkerhedskopi) {
    const QString mappe = AddBackslash(regnskab.Mappe());
    qint64 nye = 0;
    try {
        nye = PosterIkkeOverfoert(mappe);
    } catch (const KvistError& f) {
        besked(svarer, f.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (nye == 0) {
        besked(svarer, txt::IngenPosterAtOverfoere(), txt::TitelOpdaterNytRegnskabsaar(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const QString spoergsmaal =
        txt::Udfyld(txt::PosterSkalOverfoeres(), {txt::Produktnavn(), QString::number(nye), txt::OenskerDuAtFortsaette()});
    if (besked(svarer, spoergsmaal, txt::BekraeftOpdateringAfNytRegnskabsaar(),
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    if (sikkerhedskopi &&
        besked(svarer, txt::SikkerhedskopiFoerOverfoersel(), txt::OpretSikkerhedskopiTitel(), MB_YESNO | MB_ICONQUESTION) ==
            IDYES &&
        !sikkerhedskopi(mappe)) {
        besked(svarer, txt::SikkerhedskopiMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
        besked(svarer, txt::OpdateringMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    TOpdaterNytAar valg;
    // Passed on so that OpdaterNytAar can offer a copy of the linked year as well; VAT and closing
    // keep the defaults of TOpdaterNytAar.
    valg.sikkerhedskopi = sikkerhedskopi;
    if (!OpdaterNytAar(regnskab, dataMappe, valg, svarer)) {
        besked(svarer, txt::OpdateringMislykkedes() + QStringLiteral("\r\n\r\n") + txt::ProevIgenEllerGenindlaes(),
               txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Closes the year by running the update with afslutning set, so the year is marked closed in the
// same undoable step that carries its balances. Unlike OpdaterNytRegnskabsaar it does not look for
// new postings first, so a year without any can be closed too.
bool AfslutMedNytAar(TRegnskab& regnskab, const QString& dataMappe, bool overfoerMoms,
                     const QString& momsafregningskonto, BeskedSvarer& svarer,
                     const std::function<bool(const QString& mappe)>& sikkerhedskopi) {
    const QString titel = txt::AfslutRegnskab();
    const QString afslutningMislykkedes = txt::AfslutningMislykkedes();
    if (sikkerhedskopi) {
        const int svar =
            besked(svarer, txt::SikkerhedskopiFoerAfslut(), titel, MB_YESNOCANCEL | MB_ICONQUESTION);
        // Cancel ends the closing without a further message; No goes on without a copy.
        if (svar == IDCANCEL) return false;
        if (svar == IDYES && !sikkerhedskopi(AddBackslash(regnskab.Mappe()))) {
            besked(svarer, txt::SikkerhedskopiMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
            besked(svarer, afslutningMislykkedes, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    if (besked(svarer, txt::OenskerDuAtAfslutteRegnskabet(), titel,
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
    TOpdaterNytAar valg;
    valg.overfoerMoms = overfoerMoms;
    valg.momsafregningskonto = momsafregningskonto;
    valg.afslutning = true;
    valg.sikkerhedskopi = sikkerhedskopi;
    bool ok = false;
    {
        Timeglas timeglas;
        ok = OpdaterNytAar(regnskab, dataMappe, valg, svarer);
    }
    if (!ok) {
        const QString linjeskift = QStringLiteral("\r\n\r\n");
        besked(svarer,
               txt::OpdateringMislykkedes() + linjeskift + afslutningMislykkedes + linjeskift +
                   txt::ProevIgenEllerGenindlaes(),
               txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    besked(svarer, txt::Udfyld(txt::RegnskabetErAfsluttet(), {regnskab.Navn(), txt::Efterposteringer(), QString()}),
           titel, MB_OK | MB_ICONINFORMATION);
    return true;
}

// A closed year goes through Efterposter, an open one with a linked year through OpdaterNytAar.
// The result is true also when there was nothing to carry or the user declined at the first
// question; false means that a backup or a carrying that was begun did not succeed.
bool OverfoerVedLukning(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer,
                        const std::function<bool(const QString& mappe)>& sikkerhedskopi, bool tilbydKopi) {
    const RegnskabsTilstand& t = regnskab.Tilstand;
    // Postings since the last carrying, from the counts in memory: 130 against 125 gives 5. The
    // files are not read here.
    const qint64 nye = t.PosteringsAntal - t.AntalVedAfslutning;
    if (t.Skrivebeskyttet || nye <= 0) return true;
    if (t.RegnskabAfsluttet) {
        if (besked(svarer, txt::Udfyld(txt::IkkeEfterposteredePoster(), {QString::number(nye)}), txt::Efterpostering(),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return true;
        return Efterposter(regnskab, dataMappe, svarer);
    }
    if (!t.NytAarTilknyttet) return true;
    if (besked(svarer, txt::Udfyld(txt::IkkeOverfoertePoster(), {QString::number(nye)}),
               txt::TitelOpdaterNytRegnskabsaar(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return true;
    // tilbydKopi governs only this copy; that of the linked year is still offered through
    // valg.sikkerhedskopi below.
    if (tilbydKopi && sikkerhedskopi &&
        besked(svarer, txt::SikkerhedskopiFoerOverfoersel(), txt::OpretSikkerhedskopiTitel(), MB_YESNO | MB_ICONQUESTION) ==
            IDYES &&
        !sikkerhedskopi(AddBackslash(regnskab.Mappe()))) {
        besked(svarer, txt::SikkerhedskopiMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
        besked(svarer, txt::OpdateringMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    TOpdaterNytAar valg;
    valg.sikkerhedskopi = sikkerhedskopi;
    if (OpdaterNytAar(regnskab, dataMappe, valg, svarer)) return true;
    besked(svarer, txt::OpdateringMislykkedes() + QStringLiteral("\r\n\r\n") + txt::ProevIgenEllerGenindlaes(),
           txt::Fejl(), MB_OK | MB_ICONERROR);
    return false;
}

} // namespace kvist
