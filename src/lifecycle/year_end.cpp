#include "lifecycle/year_end.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/files_texts.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/integrity.h"
#include "ledger/lookups.h"
#include "ledger/vat_texts.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/opening_postings.h"
#include "lifecycle/year_end_texts.h"
#include "sets/data_folder.h"
#include "sets/folder_steps.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kAktivitetFil = QStringLiteral("aktivitet.dat");

AarsafslutningKrog& aarsafslutningKrogen() {
    static AarsafslutningKrog krog;
    return krog;
}

QString aarsafslutningVist(const QString& sti) {
    return QDir::toNativeSeparators(sti);
}

// The key of a "<id>=<comma text>" line.
QString idAf(const QString& linje) {
    const qsizetype lig = linje.indexOf(QLatin1Char('='));
    return lig < 0 ? linje : linje.left(lig);
}

int findIndgang(const QStringList& linjer, const QString& id) {
    for (int i = 0; i < linjer.size(); ++i)
        if (idAf(linjer[i]) == id) return i;
    return -1;
}

// Puts the source's entry of the document into the target, in place of the target's own.
void kopierIndgang(const QStringList& kilde, QStringList& maal, qint32 dokId) {
    const QString id = QString::number(dokId);
    const int k = findIndgang(kilde, id);
    const int m = findIndgang(maal, id);
    if (k < 0) {
        if (m >= 0) maal.removeAt(m);
    } else if (m >= 0) {
        maal[m] = kilde[k];
    } else {
        maal.append(kilde[k]);
    }
}

qint64 belobIFelt(const QStringList& felter, int nr, const QString& fil) {
    const std::optional<qint64> v = TryParseAmount(felter.value(nr).trimmed());
    if (!v) throw FileError(QStringLiteral("Filen %1 er beskadiget: \"%2\" er intet beløb.").arg(aarsafslutningVist(fil), felter.value(nr)));
    return *v;
}

qint64 sum(qint64 a, qint64 b, const QString& fil) {
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw FileError(QStringLiteral("Filen %1 er beskadiget: beløbene er for store.").arg(aarsafslutningVist(fil)));
    return r;
}

// Before each writing step: the test seam may make it fail as the write of the file would.
void trin(const char* navn, const QString& fil) {
    const AarsafslutningKrog& krog = aarsafslutningKrogen();
    if (krog && !krog(QString::fromLatin1(navn)))
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrives(), {aarsafslutningVist(fil)}));
}

} // namespace

AarsafslutningKrog SaetAarsafslutningKrog(AarsafslutningKrog krog) {
    AarsafslutningKrog foer = std::move(aarsafslutningKrogen());
    aarsafslutningKrogen() = std::move(krog);
    return foer;
}

// ---- Proposals ------------------------------------------------------------------------------------

double ForeslaaetSlutdato(double start) {
    int aar = 0, maaned = 0, dag = 0;
    if (!DecodeDate(start, aar, maaned, dag)) return start + 364;
    const bool lang = (maaned <= 2 && QDate::isLeapYear(aar)) || (maaned >= 3 && QDate::isLeapYear(aar + 1));
    return start + (lang ? 365 : 364);
}

QString ForeslaaetNavn(const QString& gammeltNavn, double nyStart) {
    if (gammeltNavn.size() >= 2) {
        QString to = gammeltNavn.right(2);
        if (to.startsWith(QLatin1Char(' '))) to = to.mid(1);
        if (!to.isEmpty() && KunCifre(to))
            return gammeltNavn.left(gammeltNavn.size() - 2) + QStringLiteral("%1").arg(to.toInt() + 1, 2, 10, QLatin1Char('0'));
    }
    return gammeltNavn + QLatin1Char(' ') + QString::number(YearOf(nyStart));
}

QString AfslutInfotekst(int tilstand) {
    QString s;
    if (tilstand != AfslutMedNytAarTilstand) s += txt::InfoNytRegnskab() + QStringLiteral("\r\r");
    s += txt::InfoSaldi();
    if (tilstand != AfslutNytAar) s += txt::InfoMoms();
    if (tilstand == AfslutRegnskab)
        s += txt::InfoAfslut();
    else if (tilstand == AfslutMedNytAarTilstand)
        s += txt::InfoAfslutMedNytAar();
    else
        s += txt::InfoNytAar();
    if (tilstand != AfslutNytAar) s += QStringLiteral("\r\r") + txt::Efterposteringer();
    return s;
}

// ---- Documents ----------------------------------------------------------------------------------

QStringList BilagsfilNavne(bool salg) {
    const QString s = salg ? QStringLiteral("_s.dat") : QStringLiteral("_k.dat");
    return {QStringLiteral("fakturaer") + s, QStringLiteral("fakturavarer") + s, QStringLiteral("fakturastr") + s};
}

TBilagsfiler LaesBilagsfiler(const QString& mappe, bool salg) {
    const QStringList navne = BilagsfilNavne(salg);
    TBilagsfiler f;
    LaesFakturafil(FilIMappe(mappe, navne[0]), f.hoveder);
    f.linjer = LaesTekstfilEllerTom(FilIMappe(mappe, navne[1]));
    f.tekster = LaesTekstfilEllerTom(FilIMappe(mappe, navne[2]));
    return f;
}

void SkrivBilagsfiler(const QString& mappe, bool salg, const TBilagsfiler& filer) {
    const QStringList navne = BilagsfilNavne(salg);
    SkrivFakturafil(FilIMappe(mappe, navne[0]), filer.hoveder);
    // No empty lines or text file is made where none was: an empty lines file beside headers with
    // amounts reads as one emptied by damage.
    for (int i : {1, 2}) {
        const QString sti = FilIMappe(mappe, navne[i]);
        const QStringList& linjer = i == 1 ? filer.linjer : filer.tekster;
        if (!linjer.isEmpty() || QFileInfo::exists(sti)) SkrivTekstfil(sti, linjer);
    }
}

bool FletBilagTilNytAar(const TFakturaListe& liste, const TBilagsfiler& kilde, TBilagsfiler& maal, bool afslutning,
                        QString* konflikt) {
    for (const TFakturaRec& h : liste) {
        const int i = maal.hoveder.Id(h.Id);
        if (i < 0) {
            const bool aabenFaktura = h.Fakturanr != 0 && h.Saldo != 0;
            const bool ubogfoert = h.Fakturanr == 0 && afslutning;
            if (!aabenFaktura && !ubogfoert) continue;
            maal.hoveder.push_back(h);
        } else {
            const TFakturaRec& m = maal.hoveder[static_cast<size_t>(i)];
            if (m.Brutto != h.Brutto || m.Konto != h.Konto || m.Fakturanr != h.Fakturanr) {
                if (konflikt) *konflikt = QString::number(h.Id);
                return false;
            }
            if (h.Saldo >= m.Saldo) continue;
            maal.hoveder.Saet(static_cast<size_t>(i), h);
        }
        kopierIndgang(kilde.linjer, maal.linjer, h.Id);
        kopierIndgang(kilde.tekster, maal.tekster, h.Id);
    }
    maal.hoveder.Sorter([](const TFakturaRec& a, const TFakturaRec& b) { return a.Id < b.Id; });
    return true;
}

bool OverfoerBilagTilNytAar(const TFakturaListe& liste, const QString& gammelMappe, const QString& maalMappe,
                            bool afslutning, bool salg, bool tilknyttet, BeskedSvarer& svarer) {
    TBilagsfiler kilde, maal;
    try {
        kilde = LaesBilagsfiler(gammelMappe, salg);
        if (tilknyttet) maal = LaesBilagsfiler(maalMappe, salg);
    } catch (const KvistError& e) {
        throw KvistError(e.message() + QStringLiteral("\r\n\r\n") +
                         txt::Udfyld(txt::BilagIkkeOverfoert(), {aarsafslutningVist(gammelMappe), aarsafslutningVist(maalMappe)}));
    }
    QString konflikt;
    if (!FletBilagTilNytAar(liste, kilde, maal, afslutning, &konflikt)) {
        svarer.Besked(txt::Udfyld(txt::BilagFindesAllerede(), {konflikt}), txt::Fejl(), MB_ICONERROR);
        return false;
    }
    SkrivBilagsfiler(maalMappe, salg, maal);
    if (tilknyttet) SkrivStatusVaerdiIMappe(maalMappe, QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("true"));
    return true;
}

// ---- Opening items and cases ----------------------------------------------------------------------

TPosteringsListe DebKredAabningsposter(const QString& mappe, double startDato) {
    const QString fil = PosteringsfilNavn(100000, mappe);
    TPosteringsListe poster;
    std::map<quint32, size_t> plads;
    GennemloebPosteringsfil(fil, [&](const char* data) {
        const TPostering p = TPostering::laes(data);
        const quint32 nr = static_cast<quint32>(p.Konto);
        const auto it = plads.find(nr);
        if (it == plads.end()) {
            plads.emplace(nr, poster.size());
            poster.push_back(p);
        } else {
            TPostering& s = poster[it->second];
            s.Beloeb = sum(s.Beloeb, p.Beloeb, fil);
        }
        return true;
    });
    TPosteringsListe ud;
    for (TPostering p : poster) {
        if (p.Beloeb == 0) continue;
        p.Dato = startDato;
        p.Id = 0;
        p.Sag = 0;
        p.setTekst(kAabningstekstOverfoert);
        ud.push_back(p);
    }
    return ud;
}

bool OverfoerSagssaldi(const QString& gammelMappe, const QString& nyMappe) {
    const QString sager = QStringLiteral("sager.dat");
    if (!FilFindesIMappe(gammelMappe, sager) || !FilFindesIMappe(nyMappe, sager)) return false;
    const QString gammelFil = FilIMappe(gammelMappe, sager);
    const QString nyFil = FilIMappe(nyMappe, sager);
    std::map<QString, QStringList> gamle;
    for (const QString& linje : LaesTekstfil(gammelFil)) {
        QStringList f = LeesKommatekst(linje);
        while (f.size() < 13)
            f.append(QString());
        gamle.emplace(f[0], f);
    }
    QStringList linjer = LaesTekstfil(nyFil);
    for (QString& linje : linjer) {
        QStringList f = LeesKommatekst(linje);
        while (f.size() < 13)
            f.append(QString());
        const auto it = gamle.find(f[0]);
        if (it != gamle.end()) {
            const QStringList& g = it->second;
            f[11] = FormatAmount(sum(belobIFelt(g, 11, gammelFil), belobIFelt(g, 5, gammelFil), gammelFil));
            f[12] = FormatAmount(sum(belobIFelt(g, 12, gammelFil), belobIFelt(g, 6, gammelFil), gammelFil));
        }
        linje = SkrivKommatekst(f);
    }
    SkrivTekstfil(nyFil, linjer);
    return true;
}

QStringList AktiviteterTilNytAar(const QStringList& linjer, double startDato) {
    QStringList ud;
    for (const QString& linje : linjer) {
        const QStringList f = LeesKommatekst(linje);
        double slut = 0;
        try {
            slut = StrToFloatLenient(f.value(5));
        } catch (const KvistError&) {
            slut = 0; // an end that is no date never reaches into the new year
        }
        const QString flag = f.value(12).leftJustified(6, QLatin1Char('0'));
        const bool ikkeUdfoert = f.value(3) != QLatin1String("4") && slut >= startDato;
        const bool tilFakturering = flag[2] == QLatin1Char('1') && flag[3] != QLatin1Char('1');
        if (ikkeUdfoert || tilFakturering) ud.append(linje);
    }
    return ud;
}

// ---- The run ------------------------------------------------------------------------------------

namespace {

// Everything the new set gets, read and checked before anything is written.
struct Plan {
    qint64 resultatkonto = 0;
    std::vector<Aabningspost> aabningsposter;
    TPosteringsListe debKred;
    std::optional<TBilagsfiler> salg, koeb;
    std::optional<QStringList> aktiviteter;
    NavnVaerdiListe gammelStatus;
    QString gammelStempel;
};

NavnVaerdiListe nyStatus(const TAarsafslutning& v, const Plan& p, qint64 antalPoster) {
    const NavnVaerdiListe& g = p.gammelStatus;
    NavnVaerdiListe s;
    const QString dato = FloatToStr(v.startDato);
    s.saetVaerdi(QStringLiteral("AntalPoster"), QString::number(antalPoster));
    s.saetVaerdi(QStringLiteral("Resultatkonto"), QString::number(p.resultatkonto));
    s.saetVaerdi(QStringLiteral("FoersteDato"), dato);
    s.saetVaerdi(QStringLiteral("SidsteDato"), dato);
    for (const char* noegle : {"SidsteSFakID", "SidsteKFakID", "SidsteFaktura", "HoejesteFak", "SidsteKoebsFak"})
        s.saetVaerdi(QString::fromLatin1(noegle), g.vaerdi(QString::fromLatin1(noegle)));
    s.saetVaerdi(QStringLiteral("GlSidsteFaktura"), g.vaerdi(QStringLiteral("SidsteFaktura")));
    for (const char* noegle : {"KladdeImport", "KartotekImport", "VareImport", "PrisImport", "FakturaImport",
                               "Oversigt", "Soegning", "WebshopFailedOrderImport", "WebshopLastOrderNoImport",
                               "WebshopRemovedItems", "SidsteVer"})
        s.saetVaerdi(QString::fromLatin1(noegle), g.vaerdi(QString::fromLatin1(noegle)));
    const QString glTekst = g.vaerdi(QStringLiteral("GlRegnskaber"));
    QStringList gl = glTekst.isEmpty() ? QStringList() : LeesKommatekst(glTekst);
    gl.append(p.gammelStempel);
    s.saetVaerdi(QStringLiteral("GlRegnskaber"), SkrivKommatekst(gl));
    return s;
}

} // namespace

namespace {

// Steps 1 to 6, before anything is locked or read: the accounts, a sound set, the journal, a free
// name and the backup. False when the year end stops here (the user was told or said no).
bool aarsafslutningKanBegynde(TRegnskab& r, TAarsafslutning& v, BeskedSvarer& svarer) {
    const QString gammel = AddBackslash(r.Mappe());
    const bool harMoms = !r.Tilstand.IngenMoms;
    const bool afslutning = v.tilstand == AfslutRegnskab;
    const QString titel = afslutning ? txt::AfslutRegnskab() : txt::TitelOpretNytRegnskabsaar();
    const QStringList& kontoNavne = r.Kontoplanen.kontoNavne();

    // 1-2. The accounts.
    if (!KontoFindesTekst(kontoNavne, v.resultatkonto.trimmed())) {
        svarer.Besked(txt::UgyldigResultatkonto(), txt::Fejl(), MB_ICONERROR);
        return false;
    }
    if (harMoms && v.overfoerMoms && !KontoFindesTekst(kontoNavne, v.momsafregningskonto.trimmed())) {
        svarer.Besked(txt::IngenGyldigMomsafregningskonto(), txt::Fejl(), MB_ICONERROR);
        return false;
    }
    // 3. The set must be sound (the check reports what it finds).
    if (!TjekRegnskab(gammel, false, svarer)) return false;
    // 4. Lines left in the journal are not carried.
    if (!r.Kladde.KladdeErTom() &&
        svarer.Besked(txt::Udfyld(txt::KladdenErIkkeTom(), {txt::OenskerDuAtFortsaette()}), titel,
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // 5. One name, one set.
    if (RegnskabsnavnIBrug(v.dataMappe, QString(), v.navn)) {
        svarer.Besked(txt::Udfyld(txt::RegnskabMedNavnetFindes(), {v.navn}), v.titel, MB_ICONINFORMATION);
        return false;
    }
    // 6. The backup, once per showing of the dialog.
    if (v.sikkerhedskopi && !v.sikkerhedskopiLavet) {
        const int svar = svarer.Besked(afslutning ? txt::SikkerhedskopiFoerAfslut() : txt::SikkerhedskopiFoerNytAar(),
                                       titel, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (svar == IDCANCEL) return false;
        if (svar == IDYES) {
            if (!v.sikkerhedskopi()) return false;
            v.sikkerhedskopiLavet = true;
        }
    }
    return true;
}

// Everything the new set gets, read and checked before the first write: a conflict found later
// would leave half a year end behind. False when something cannot be read or would clash (told).
bool laesAarsafslutningsplan(TRegnskab& r, const TAarsafslutning& v, BeskedSvarer& svarer, Plan& plan) {
    const QString gammel = AddBackslash(r.Mappe());
    const bool harMoms = !r.Tilstand.IngenMoms;
    const bool afslutning = v.tilstand == AfslutRegnskab;
    try {
        plan.resultatkonto = StrToInt64(v.resultatkonto.trimmed());
        const qint64 momskonto = MomsOverfoerselskonto(v.momsafregningskonto, harMoms, v.overfoerMoms);
        plan.aabningsposter = BeregnAabningsposter(gammel, r.Egenskaber.Moms, r.Egenskaber.AfgiftKonti,
                                                   plan.resultatkonto, momskonto);
        plan.debKred = DebKredAabningsposter(gammel, v.startDato);
        plan.gammelStatus = NavnVaerdiListe::laes(FilIMappe(gammel, kStatusFil));
        plan.gammelStempel = LaesRegnskabVaerdiIMappe(gammel, QStringLiteral("Oprettet"));
        if (FilFindesIMappe(gammel, kAktivitetFil))
            plan.aktiviteter = AktiviteterTilNytAar(LaesTekstfil(FilIMappe(gammel, kAktivitetFil)), v.startDato);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_ICONERROR);
        return false;
    }
    for (const bool salg : {true, false}) {
        TBilagsfiler kilde;
        try {
            kilde = LaesBilagsfiler(gammel, salg);
        } catch (const KvistError& e) {
            svarer.Besked(e.message() + QStringLiteral("\r\n\r\n") +
                              txt::Udfyld(txt::BilagIkkeOverfoert(), {aarsafslutningVist(gammel), aarsafslutningVist(v.dataMappe)}),
                          txt::Fejl(), MB_ICONERROR);
            return false;
        }
        // The headers in memory are the open set's; when its lists were not loaded, its file is.
        const TFakturaListe& iHukommelsen = salg ? r.Salgsbilag : r.Koebsbilag;
        const TFakturaListe& liste = iHukommelsen.empty() ? kilde.hoveder : iHukommelsen;
        if (liste.empty()) continue; // a set without documents carries none
        TBilagsfiler maal;
        QString konflikt;
        if (!FletBilagTilNytAar(liste, kilde, maal, afslutning, &konflikt)) {
            svarer.Besked(txt::Udfyld(txt::BilagFindesAllerede(), {konflikt}), txt::Fejl(), MB_ICONERROR);
            return false;
        }
        if (!maal.hoveder.empty()) (salg ? plan.salg : plan.koeb) = std::move(maal);
    }
    return true;
}

} // namespace

TAarsafslutningResultat KoerAarsafslutning(TRegnskab& r, TAarsafslutning& v, BeskedSvarer& svarer) {
    TAarsafslutningResultat ud;
    const QString gammel = AddBackslash(r.Mappe());
    const bool afslutning = v.tilstand == AfslutRegnskab;

    if (!aarsafslutningKanBegynde(r, v, svarer)) return ud;

    // The old set stays locked while the year end reads and writes it.
    FilLaas egenLaas;
    if (!r.Laas.erLaast()) {
        QString fejl;
        if (!LaasRegnskab(gammel, r.Navn(), egenLaas, fejl)) {
            svarer.Besked(fejl, txt::Fejl(), MB_ICONERROR);
            return ud;
        }
    }

    // Everything the new set gets is read and checked before the first write.
    Plan plan;
    if (!laesAarsafslutningsplan(r, v, svarer, plan)) return ud;

    // 7. The new set, from this one, with this year's password.
    TOpretRegnskab o;
    o.navn = v.navn;
    o.dataMappe = v.dataMappe;
    o.programMappe = v.programMappe;
    o.kildeMappe = gammel;
    o.uafhaengig = false;
    o.kladder = true;
    o.sager = true;
    o.beholdLager = true;
    o.varer = true;
    o.soegninger = true;
    o.standardtekster = true;
    o.oversigter = true;
    o.kontoplanArt = KontoplanKopi;
    o.kartotek = true;
    o.importDefinitioner = true;
    o.budget = true;
    o.startDato = v.startDato;
    o.slutDato = v.slutDato;
    o.basisValuta = v.basisValuta;
    o.adgangskode = r.Adgangskode;
    // The new year is made whole in a folder no set list shows (a folder step), and the old year's
    // status, which links it to the new one, is written whole beside it: one rename puts the new
    // year in, and only then does the old status take its place by one rename (at the next start,
    // after a kill between). A kill anywhere leaves the old year as it was and no new year, or both
    // whole and linked.
    TMappetrin mappetrin(v.dataMappe);
    QString ny, stempel;
    if (!OpretRegnskabITrin(o, mappetrin, false, ny, stempel, svarer)) return ud;
    QString saet;
    try {
        // 8. Opening postings.
        const TPosteringsListe poster = AabningsposterTilPosteringer(plan.aabningsposter, v.startDato, 1);
        trin("aabningsposter", PosteringsfilNavn(plan.resultatkonto, ny));
        StilleSvarer stille(StilleSvarer::Politik::SomEsc);
        QString fejl;
        if (TilfoejPosteringer(poster, ny, stille, &fejl).size() != poster.size()) throw FileError(fejl);
        // 9. Opening items of debtors and creditors.
        if (!plan.debKred.empty()) {
            trin("debkredposter", PosteringsfilNavn(100000, ny));
            TilfoejDebKredPosteringer(ny, plan.debKred);
        }
        // 10. Documents.
        for (const bool salg : {true, false}) {
            const std::optional<TBilagsfiler>& filer = salg ? plan.salg : plan.koeb;
            if (!filer) continue;
            trin("bilag", JoinPath(ny, BilagsfilNavne(salg).front()));
            SkrivBilagsfiler(ny, salg, *filer);
        }
        // 11. Case totals.
        trin("sager", JoinPath(ny, QStringLiteral("sager.dat")));
        OverfoerSagssaldi(gammel, ny);
        // 12. Activities still to be done or invoiced.
        if (plan.aktiviteter) {
            trin("aktiviteter", JoinPath(ny, kAktivitetFil));
            SkrivTekstfil(JoinPath(ny, kAktivitetFil), *plan.aktiviteter);
        }
        // 13. The new set's status.
        trin("status", JoinPath(ny, kStatusFil));
        nyStatus(v, plan, static_cast<qint64>(poster.size())).gem(JoinPath(ny, kStatusFil));
        // 14. Its control file, with this year's password.
        trin("kontrolfil", JoinPath(ny, QStringLiteral("konti.dat")));
        SkrivKontrolfil(ny, r.Adgangskode);
        // 15. Its chart balances.
        trin("saldi", JoinPath(ny, QStringLiteral("kontoplan.dat")));
        OpdaterKontoplanSaldi(ny, v.slutDato);

        // The old set's status, written whole beside the new year, to take its place once the new
        // year is in: until then the old year is as it was.
        NavnVaerdiListe& g = plan.gammelStatus;
        if (afslutning) g.saetVaerdi(txt::Afsluttet(), QStringLiteral("1"));
        g.saetVaerdi(QStringLiteral("NyOpretDato"), stempel);
        g.saetVaerdi(QStringLiteral("Resultatkonto"), QString::number(plan.resultatkonto));
        g.saetVaerdi(QStringLiteral("Momsafregningskonto"), v.momsafregningskonto.trimmed());
        g.saetVaerdi(QStringLiteral("MomsTilAfr"), v.overfoerMoms ? QStringLiteral("1") : QStringLiteral("0"));
        g.saetVaerdi(QStringLiteral("SidsteNr"), g.vaerdi(QStringLiteral("AntalPoster")).isEmpty()
                                                     ? QStringLiteral("0")
                                                     : g.vaerdi(QStringLiteral("AntalPoster")));
        const QString gammelStatusfil = FilIMappe(gammel, kStatusFil);
        trin("gammel status", gammelStatusfil);
        if (!mappetrin.medFil(gammelStatusfil, [&](const QString& sti) { g.gem(sti); }))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrives(), {aarsafslutningVist(gammelStatusfil)}));
        // The new year takes the lowest free number: from here both years are changed.
        saet = mappetrin.saetIndSomNytSaet();
        if (saet.isEmpty())
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrives(), {aarsafslutningVist(AddBackslash(v.dataMappe))}));
    } catch (const std::exception& e) {
        // The step takes back all it made: neither year is changed.
        mappetrin.afslut();
        const auto* kf = dynamic_cast<const KvistError*>(&e);
        const QString grund = kf ? kf->message() : QString::fromUtf8(e.what());
        svarer.Besked(grund + QStringLiteral("\r\n\r\n") +
                          (afslutning ? txt::AfslutningMislykkedes() : txt::NytAarMislykkedes()) +
                          QStringLiteral("\r\n\r\n") + txt::IntetErAendret(),
                      txt::Fejl(), MB_ICONERROR);
        return ud;
    }
    // The old status takes its place; should its rename fail now, the next start does it.
    mappetrin.afslut();
    if (!mappetrin.afsluttet())
        LogFejl(QStringLiteral("Det gamle regnskabs status kunne ikke skrives nu; det sker ved næste start: ") +
                aarsafslutningVist(gammel));
    ny = saet;

    // The open set now has a linked following year; closing, it is closed.
    RegnskabsTilstand& t = r.Tilstand;
    t.NytAarTilknyttet = true;
    t.NytAarMangler = false;
    t.NytAarMappe = ny;
    t.NytAarOpretDato = stempel;
    t.AntalVedAfslutning = TekstTilHeltal(plan.gammelStatus.vaerdi(QStringLiteral("SidsteNr")), 0);
    if (afslutning) {
        t.RegnskabAfsluttet = true;
        r.Kladde.RegnskabAfsluttet = true;
    }
    // 16.
    const QString oprettet = txt::Udfyld(txt::NytRegnskabOprettet(), {v.navn});
    svarer.Besked(afslutning ? txt::Udfyld(txt::RegnskabetErAfsluttet(), {r.Navn(), txt::Efterposteringer(), oprettet})
                             : oprettet,
                  v.titel, MB_ICONINFORMATION);
    // 17.
    t.RegnskabsaarMappeListe = RegnskabsaarMapper(gammel, v.dataMappe);
    ud.gennemfoert = true;
    ud.nyMappe = ny;
    ud.stempel = stempel;
    return ud;
}

} // namespace kvist
