#include "lifecycle/open_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/cards_texts.h"
#include "cards_items/item_records.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/file_damage.h"
#include "cases_calendar/linked_documents.h"
#include "documents/document_damage.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/file_version.h"
#include "foundation/file_write.h"
#include "foundation/hourglass.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "ledger/journal.h"
#include "ledger/journal_import_defaults.h"
#include "ledger/journal_links.h"
#include "ledger/posting_count.h"
#include "ledger/posting_engine.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/card_item_damage.h"
#include "lifecycle/chart_damage.h"
#include "lifecycle/damaged_files.h"
#include "lifecycle/next_year_marker.h"
#include "lifecycle/next_year_services.h"
#include "lifecycle/old_format.h"
#include "lifecycle/status_vat_damage.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/control_file.h"
#include "sets/data_folder.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

const QString kIndlaesningsfejl = QStringLiteral(
    "Der opstod en fejl under %1. Regnskabet er muligvis ikke blevet indlæst korrekt. Genstart %2 og "
    "indlæs regnskabet igen.");
const QString kAfsluttet = QStringLiteral("Regnskabet \"%1\" er afsluttet. %2");
const QString kAfsluttetEfterposter = QStringLiteral(
    "Der kan stadig posteres i regnskabets finansdel efter afslutningen. Efterposteringer overføres til "
    "det nye regnskab med funktionen \"Overfør efterposteringer\" i menuen \"Filer\".");
const QString kAfsluttetTitel = QStringLiteral("Regnskab afsluttet");
const QString kTrinKontoplan = QStringLiteral("indlæsning af kontoplanen");
const QString kTrinVarer = QStringLiteral("indlæsning af varer");
const QString kAfbrudtIkkeAabnet = QStringLiteral(
    "Regnskabet \"%1\" er ikke åbnet, fordi den afbrudte bogføring hverken er fjernet eller gjort færdig. "
    "Intet i regnskabet er ændret.");
const QString kAfbrudtIkkeAabnetEfterAendring = QStringLiteral(
    "Regnskabet \"%1\" er ikke åbnet, fordi den afbrudte bogføring hverken er fjernet eller gjort færdig. Den "
    "afbrudte bogføring er ikke rørt, men tidligere i denne åbning er der skrevet i regnskabsmappen (%2).");
const QString kKonverteringIkkeTilbage = QStringLiteral(
    "Konverteringen af regnskabets gamle filer kunne ikke tages tilbage, og regnskabet er ikke åbnet. Kopierne af "
    "de gamle filer ligger i mappen \"konvertering.fortryd\" i regnskabsmappen, og konverteringen tages tilbage "
    "næste gang, regnskabet åbnes.\r\r%1");
const QString kKonverteringIkkeGodkendt = QStringLiteral(
    "Regnskabet er ikke åbnet, fordi kopierne af de gamle filer fra konverteringen ikke kunne fjernes.\r\r%1");
const QString kKontoplanLinjer = QStringLiteral(
    "Disse linjer i kontoplanen %1 kunne ikke læses og er kun indlæst med kontonummer og navn:\r\n%2\r\n\r\n"
    "Ret linjerne i kontoplanen, før der bogføres på dem.");

// Lines of the chart that could not be read: the user is told which, and each goes to the log
// with the file and its number.
void MeldKontoplanLinjer(const Kontoplan& kontoplan, const QString& fil, BeskedSvarer& svarer) {
    if (kontoplan.laesefejl().empty()) return;
    const QString navn = QDir::toNativeSeparators(fil);
    QString linjer;
    for (const TKontoplanLaesefejl& f : kontoplan.laesefejl()) {
        linjer += QStringLiteral("\r\nLinje %1: %2").arg(f.linje).arg(f.grund);
        try {
            SkrivLog(QStringLiteral("Kontoplanen %1, linje %2: %3").arg(navn).arg(f.linje).arg(f.grund), LogFil());
        } catch (const KvistError&) {
            // The log is a help for support only.
        }
    }
    svarer.Besked(kKontoplanLinjer.arg(navn, linjer), txt::Advarsel(), MB_OK | MB_ICONWARNING);
}

// Damaged document files are named, and the user chooses, before anything of the set is written;
// a list read from such a file is never written back unasked. A file the check cannot read is left
// to the opening's own readers, which name it.
bool TjekBilagsfiler(const QString& sti, BeskedSvarer& svarer) {
    std::vector<TSkadetSaetfil> skader;
    TBilagsfilFund fund;
    try {
        for (const TBilagsfilSkade& s : FindBilagsfilSkader(sti, &fund))
            skader.push_back({s.fil, s.hvad});
    } catch (const KvistError& e) {
        LogFejl(e.message());
        return true;
    }
    return SpoergOmSkadedeFilerIEtSkridt(sti, skader, BilagsfilerJaTekst(fund),
                                         [&sti] { return RettedeBilagsfiler(sti); }, svarer);
}

// A file of the set folder as it stands: size, time of the last change and identity.
struct TFilstand {
    qint64 stoerrelse = 0;
    qint64 aendret = 0;
    quint64 id = 0;
    bool operator==(const TFilstand&) const = default;
};

// The files of the set folder (not the lock file), so what an opening changed can be told.
QHash<QString, TFilstand> mappensFilstand(const QString& sti) {
    QHash<QString, TFilstand> ud;
    for (const QString& navn : MappensFiler(sti)) {
        if (navn.compare(kRegnskabsLaasfil, Qt::CaseInsensitive) == 0) continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(sti + navn).constData(), &st) != 0) continue;
        ud.insert(navn, {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                         quint64(st.st_ino) ^ (quint64(st.st_dev) << 40)});
    }
    return ud;
}

// What changed in the folder since foer, as a text ("ændret: a, b; oprettet: c; fjernet: d"); empty
// when nothing did.
QString mappensAendringer(const QHash<QString, TFilstand>& foer, const QHash<QString, TFilstand>& nu) {
    QStringList aendret, ny, fjernet;
    for (auto it = nu.constBegin(); it != nu.constEnd(); ++it) {
        const auto f = foer.constFind(it.key());
        if (f == foer.constEnd())
            ny << it.key();
        else if (!(*f == *it))
            aendret << it.key();
    }
    for (auto it = foer.constBegin(); it != foer.constEnd(); ++it)
        if (!nu.contains(it.key())) fjernet << it.key();
    QStringList dele;
    for (auto [navne, hvad] : {std::pair{&aendret, "ændret"}, std::pair{&ny, "oprettet"}, std::pair{&fjernet, "fjernet"}}) {
        if (navne->isEmpty()) continue;
        std::sort(navne->begin(), navne->end());
        dele << QString::fromUtf8(hvad) + QStringLiteral(": ") + navne->join(QStringLiteral(", "));
    }
    return dele.join(QStringLiteral("; "));
}

// Takes back the conversion this opening made, as the set is not opened after all; told when it
// cannot be.
void tagKonverteringTilbage(const QString& sti, BeskedSvarer& svarer) {
    try {
        FortrydKonvertering(sti);
    } catch (const KvistError& e) {
        LogFejl(e.message());
        svarer.Besked(kKonverteringIkkeTilbage.arg(e.message()), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

// This year writes into its linked next year too (a new account copied there first, the cards and
// the stock kept in step), each file whole through a temporary file beside it. A kill between that
// file and its rename leaves it in the next year's folder, where only that year's own opening
// would find it: it goes when this year opens as well, under the next year's lock, so a next year
// open in another program is left to that program. The next year's file holds the old or the new
// bytes either way.
void fjernNytAarsSkriverrester(const QString& nytAar) {
    if (nytAar.isEmpty() || !FolderExists(nytAar)) return;
    FilLaas laas;
    QString fejl;
    if (!LaasRegnskab(nytAar, QString(), laas, fejl)) return;
    for (const QString& rest : FjernSkriverrester(nytAar)) {
        try {
            SkrivLog(QStringLiteral("Efterladt midlertidig fil fjernet: ") + QDir::toNativeSeparators(AddBackslash(nytAar) + rest),
                     LogFil());
        } catch (const KvistError&) {
            // The log is a help for support only.
        }
    }
}

// What finishing the steps a kill or a failure cut short leaves for the opening.
struct TAfbrudteTrin {
    // The opening goes on; when it does not, the user has been told why.
    bool videre = false;
    // Nothing has written to the posting files, the chart or a linked next year since the damage
    // checks read the posting files ahead: the integrity check takes them as they were read.
    bool uroert = false;
};

// Finishes or takes back, in this order and under the set's lock, what a kill or a failure left of
// a step, before anything else of the opening writes. The damage checks (skadetjek, which tells
// through its argument whether it mended the chart) come between the steps that finish whole files
// and those that write to the posting files or status.dat: they read whole files, and "Nej" in them
// leaves every byte as it was (what their repairs wrote is in reparationer).
TAfbrudteTrin FuldfoerAfbrudteTrin(const QString& sti, const QString& navn, BeskedSvarer& svarer,
                                   TAabningsreparationer& reparationer,
                                   const std::function<bool(bool& kontoplanRettet)>& skadetjek) {
    // The folder before this opening writes anything: a message that leaves the set closed says
    // what the opening changed before it.
    const QHash<QString, TFilstand> foer = mappensFilstand(sti);
    // A whole-file write cut short by a kill between naming its temporary file and the rename left
    // that file beside its target; the target still holds the old or the new bytes, so it goes.
    for (const QString& rest : FjernSkriverrester(sti)) {
        try {
            SkrivLog(QStringLiteral("Efterladt midlertidig fil fjernet: ") + QDir::toNativeSeparators(sti + rest),
                     LogFil());
        } catch (const KvistError&) {
            // The log is a help for support only.
        }
    }
    // So did a making or deletion of documents killed before its marker named its copies.
    FjernBilagsaendringsrester(sti);
    // A step that writes several files (the properties, a group rename, a card save, an older
    // set's upgrades, the repair of an imbalance) killed part of the way is finished, or its copies
    // go when it had not begun.
    try {
        AfslutAfbrudtSkridt(sti);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return {};
    }
    // A conversion of old files that an opening made and never got to open the set with is taken
    // back: the set is in its old format again, checked as such and converted anew by the opening.
    try {
        FortrydKonvertering(sti);
    } catch (const KvistError& e) {
        svarer.Besked(kKonverteringIkkeTilbage.arg(e.message()), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return {};
    }
    // The damage checks ask now: the files are whole, and nothing below has written yet.
    bool kontoplanRettet = false;
    if (!skadetjek(kontoplanRettet)) return {};
    // The steps that may write to the posting files before the integrity check are the completion
    // of a conversion, the dealing with a cut posting run and the dealing with a cut next-year
    // update. When none of them has anything to do, the check takes the files as they were read
    // ahead without looking at each again.
    bool posteringerRoert = false;
    // A conversion of old files that stopped after all its new files were written is completed,
    // so the check sees one format.
    try {
        posteringerRoert = FuldfoerKonvertering(sti);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return {};
    }
    // A posting run cut short (a crash, a failed append) is dealt with before the integrity check
    // compares the files: taken back, or completed. Declined, or with a marker that cannot be
    // trusted, the set stays closed and untouched: the check would find the half run's sizes and
    // could register them as right.
    if (HarAfbrudtBogfoering(sti)) {
        posteringerRoert = true;
        if (!TjekAfbrudtBogfoering(sti, nullptr, svarer)) {
            // The cut run is untouched, and so are the repairs of the damage questions above; what
            // this opening did before the question besides is told.
            reparationer.TagTilbage(svarer);
            const QString aendringer = mappensAendringer(foer, mappensFilstand(sti));
            svarer.Besked(aendringer.isEmpty() ? kAfbrudtIkkeAabnet.arg(navn)
                                               : kAfbrudtIkkeAabnetEfterAendring.arg(navn, aendringer),
                          txt::Information(), MB_OK | MB_ICONINFORMATION);
            return {};
        }
    }
    // So is an update of a linked next year, in this set or in its following year: both years are
    // put back as they were before it. A marker that cannot be trusted is reported and left.
    bool nytAarFundet = false;
    TjekAfbrudtNytAarVedAabning(sti, svarer, &nytAarFundet);
    // A stock regulation whose carry into the linked next year a kill cut short after this year's
    // step is carried now, once (its note came with that step).
    if (!ErSkrivebeskyttetMappe(sti)) FuldfoerLagerTilNytAarVedAabning(sti, svarer);
    // A status cut just after a line end lost its line-Id counter: counted again, never from 0.
    GenopretManglendeTaellere(sti, svarer);
    return {true, !posteringerRoert && !nytAarFundet && !kontoplanRettet};
}

} // namespace

QString ProgrammetsBasisvaluta() {
    return RegIni().readString(QString::fromLatin1(IndstillingSektion), QStringLiteral("Basisvaluta"),
                               QStringLiteral("DKK"));
}

namespace {
std::atomic<int> gAntalIndlaesningsfejl{0};
} // namespace

void MeldIndlaesningsfejl(const QString& trin, BeskedSvarer& svarer, const QString& detalje) {
    ++gAntalIndlaesningsfejl;
    QString tekst = kIndlaesningsfejl.arg(trin, txt::Produktnavn());
    if (!detalje.isEmpty()) tekst += QStringLiteral("\r\n\r\n") + detalje;
    svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
    LogFejl(detalje.isEmpty() ? trin : trin + QStringLiteral(": ") + detalje);
}

int AntalIndlaesningsfejl() {
    return gAntalIndlaesningsfejl;
}

std::array<int, 3> VersionsNumre(const QString& version) {
    std::array<int, 3> v{0, 0, 0};
    const QVector<quint16> dele = ParseVersionText(version);
    for (int i = 0; i < 3 && i < dele.size(); ++i)
        v[static_cast<size_t>(i)] = dele[i];
    return v;
}

bool VersionUnder(const std::array<int, 3>& v, int major, int minor, int release) {
    if (v[0] != major) return v[0] < major;
    if (v[1] != minor) return v[1] < minor;
    return v[2] < release;
}

bool OpgraderVarer(QStringList& varer, const std::array<int, 3>& forrige, bool konverteret) {
    bool aendret = false;
    if (konverteret || VersionUnder(forrige, 2, 6, 1)) {
        const QStringList foer = varer;
        SorterVarer(varer);
        aendret = varer != foer;
    }
    if (VersionUnder(forrige, 4, 2, 0)) {
        for (QString& linje : varer) {
            if (HentFelt(linje, 5) == QLatin1String("0")) continue;
            linje = SaetFelt(linje, 5, QStringLiteral("0"));
            aendret = true;
        }
    }
    return aendret;
}

int TilbydKonverteringskopi(const QString& navn, const QString& mappe, int version, bool efterGendan,
                            BeskedSvarer& svarer, const KonverteringsKopi& kopi) {
    if (version < 2) return 0;
    const QString tekst = KonverteringsBesked();
    if (efterGendan)
        return svarer.Besked(tekst, KonverteringsTitel(), MB_OKCANCEL | MB_ICONWARNING) == IDOK ? 0 : 2;
    const int svar = svarer.Besked(tekst + QStringLiteral("\r\r") + KonverteringsKopiSpoergsmaal(),
                                   KonverteringsTitel(), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (svar == IDNO) return 1;
    if (svar != IDYES) return 2;
    // The backup holds the files as they are, in the format of the set's own version.
    const TBUFileVersion format = BUFileVersionAfNavn(QStringLiteral("buFileVer") + QString::number(version));
    return LavKopiFoerKonvertering(navn, mappe, format, kopi, svarer) ? 0 : 2;
}

namespace {

// The files each damage check's repair may write, kept by TAabningsreparationer before it writes
// (with status.dat, which keeps their records).
const QStringList kStatusOgMomsFiler{QStringLiteral("status.dat"), QStringLiteral("moms.dat")};
const QStringList kKontoplanFiler{QStringLiteral("kontoplan.dat")};
const QStringList kSagsfiler{QStringLiteral("sager.dat"), QStringLiteral("aktivitet.dat"),
                             QStringLiteral("sagsnr.dat"), QStringLiteral("aktivitetnr.dat")};
const QStringList kBilagsfiler{QStringLiteral("fakturaer_s.dat"),    QStringLiteral("fakturaer_k.dat"),
                               QStringLiteral("fakturavarer_s.dat"), QStringLiteral("fakturavarer_k.dat"),
                               QStringLiteral("fakturastr_s.dat"),   QStringLiteral("fakturastr_k.dat")};
const QStringList kKortOgVarefiler{QStringLiteral("kartotek.dat"), QStringLiteral("kortnr.dat"),
                                   QStringLiteral("dkkonti.dat"),  QStringLiteral("varer.dat"),
                                   QStringLiteral("ini.dat"),      QStringLiteral("grpmedl.dat")};

// ForberedAabning under the set's lock. The repairs of the damage questions before an old set's
// conversion are kept in reparationer, which the caller takes back when the set is not to be opened;
// those after it (the cards', and an old set's documents') are taken back here, before the
// conversion is.
bool forberedAabning(const QString& sti, const QString& navn, bool efterGendan, int& version,
                     BeskedSvarer& svarer, QString* adgangskode, const KonverteringsKopi& kopi,
                     TDagssummer* summer, TAabningsreparationer& reparationer) {
    // The posting files as the damage checks read them ahead, for the integrity check below (which
    // reads again only a file changed since).
    TForudlaesning forud;
    // What the checks keep of files they found whole, written once the set is to be opened.
    TAabningsnoter noter;
    const TAfbrudteTrin afbrudte =
        FuldfoerAfbrudteTrin(sti, navn, svarer, reparationer, [&](bool& kontoplanRettet) {
            // Every file of the folder is tried for its lock; the posting files are read in the same
            // opening of each.
            forud = ForudlaesPosteringsfiler(sti);
            const MappeLaasFejl filFejl =
                FindFilLaasFejl(sti, forud.laase, forud.mappensFiler ? &*forud.mappensFiler : nullptr);
            if (filFejl.udfald != LaasUdfald::Laast) {
                svarer.Besked(FilLaasBesked(filFejl, sti),
                              filFejl.udfald == LaasUdfald::Optaget ? QString() : txt::Fejl(),
                              MB_OK | MB_ICONERROR);
                return false;
            }
            // A damaged status or VAT file is named and the user chooses before anything is written.
            // Each repair reads what the repairs before it left.
            if (!reparationer.Tjek(kStatusOgMomsFiler, svarer,
                                   [&](BeskedSvarer& s) { return TjekStatusOgMoms(sti, s, &noter); }))
                return false;
            // So is an account number written twice in the chart, before the integrity check takes its
            // second posting file for one no control record covers.
            if (!reparationer.Tjek(kKontoplanFiler, svarer, [&](BeskedSvarer& s) {
                    return TjekKontoplanensNumre(sti, s, &kontoplanRettet);
                }))
                return false;
            // So is a damaged case or activity file.
            return reparationer.Tjek(kSagsfiler, svarer,
                                     [&](BeskedSvarer& s) { return TjekRegnskabetsSagsfiler(sti, s); });
        });
    if (!afbrudte.videre) return false;
    forud.uroert = afbrudte.uroert;
    // Old files are converted below, once the integrity check has looked at them in their own
    // format; their documents are looked at once they are new.
    const bool gammeltFormat = HarGammeltFormat(sti);
    const auto tjekBilagsfiler = [&](TAabningsreparationer& r) {
        return r.Tjek(kBilagsfiler, svarer, [&](BeskedSvarer& s) { return TjekBilagsfiler(sti, s); });
    };
    if (!gammeltFormat && !tjekBilagsfiler(reparationer)) return false;
    QString detalje, kode = adgangskode ? *adgangskode : QString();
    int resultat = rfOK;
    try {
        resultat = TjekRegnskabsfiler(sti, &svarer, detalje, version, &kode, summer, &forud);
    } catch (const KvistError& e) {
        // The check reads the chart and the control file. A chart that cannot be read is the
        // opening's own load failure; anything else is shown as it stands. Nothing is written.
        Kontoplan proeve;
        if (!IndlaesKontoplan(proeve, JoinPath(sti, QStringLiteral("kontoplan.dat")))) {
            MeldIndlaesningsfejl(kTrinKontoplan, svarer);
        } else {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            LogFejl(e.message());
        }
        return false;
    }
    if (resultat == rfForkertAdgangskode) {
        MeldForkertAdgangskode(svarer);
        return false;
    }
    if (resultat != rfOK && VisRegnskabsfejl(resultat, sti, true, detalje, svarer, kode)) return false;
    // A set still in the old format is converted now (after the question and the backup it
    // offers), before the checks that read its records as the current ones. The conversion can be
    // taken back whole, and is, when the set is not opened after all; the opening accepts it.
    if (gammeltFormat) {
        const TKonverteringsUdfald k = KonverterGammeltFormat(navn, sti, efterGendan, kode, svarer, kopi, true);
        if (!k.konverteret) return false; // told; the files are as they were
    }
    TAabningsreparationer efterKonvertering(sti);
    const auto tjekEfterKonvertering = [&]() -> bool {
        if (gammeltFormat && !tjekBilagsfiler(efterKonvertering)) return false;
        // Damaged card, item and debtor/creditor files are named and the user chooses before the
        // opening reads them into lists that are written back.
        if (!efterKonvertering.Tjek(kKortOgVarefiler, svarer, [&](BeskedSvarer& s) {
                return TjekKortVarerOgDebKredPoster(sti, s, &noter);
            }))
            return false;
        // (A conversion wrote the control file anew in the current version.)
        if (!gammeltFormat && KontrolfilSkalOpgraderes(version)) {
            if (TilbydKonverteringskopi(navn, sti, version, efterGendan, svarer, kopi) == 2) return false;
            SkrivKontrolfil(sti, kode);
        }
        return true;
    };
    bool videre = false;
    try {
        videre = tjekEfterKonvertering();
    } catch (...) {
        efterKonvertering.TagTilbage(svarer);
        if (gammeltFormat) tagKonverteringTilbage(sti, svarer);
        throw;
    }
    if (!videre) {
        efterKonvertering.TagTilbage(svarer);
        if (gammeltFormat) tagKonverteringTilbage(sti, svarer);
        return false;
    }
    for (const auto& noter_ : noter)
        noter_();
    if (adgangskode) *adgangskode = kode;
    return true;
}

} // namespace

bool ForberedAabning(const QString& mappe, const QString& navn, bool efterGendan, int& version,
                     BeskedSvarer& svarer, QString* adgangskode, const KonverteringsKopi& kopi,
                     TDagssummer* summer) {
    version = 0;
    const QString sti = AddBackslash(mappe);
    if (!FolderExists(sti)) return false;
    // Nothing is checked, mended or upgraded in a set another program has open; the lock is held
    // until the check is done, and the opening takes it again for as long as the set is open.
    FilLaas laas;
    QString laasFejl;
    if (!LaasRegnskab(sti, navn, laas, laasFejl)) {
        svarer.Besked(laasFejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // What the damage questions' repairs wrote: a "Nej" at a later question, or any stop before
    // the set is to be opened, puts it back, so the set is as it was before the opening.
    TAabningsreparationer reparationer(sti);
    bool ok = false;
    try {
        // Every step asks the status for a key or two: it is read once.
        const TEnLaesning status(sti + kStatusFil);
        ok =
            forberedAabning(sti, navn, efterGendan, version, svarer, adgangskode, kopi, summer, reparationer);
    } catch (...) {
        reparationer.TagTilbage(svarer);
        throw;
    }
    if (!ok) reparationer.TagTilbage(svarer);
    return ok;
}

void RydRegnskabsvisning(TRegnskab& r) {
    r.Kontoplanen.ryd();
    TKladde& kladde = r.Kladde;
    {
        const TKladde::Opbygning opbygning(kladde);
        kladde.RegnskabsMappe.clear();
        kladde.AktuelKladdefil.clear();
        kladde.RegnskabAfsluttet = false;
        kladde.IngenMoms = false;
        // The set's lookups go with it; the series dialog belongs to the window and stays.
        auto vaelgSerie = std::move(kladde.Opslag.VaelgBilagsnummerserie);
        kladde.Opslag = TKladdeOpslag{};
        kladde.Opslag.VaelgBilagsnummerserie = std::move(vaelgSerie);
        kladde.ToemKladde();
        kladde.Kladdeliste.clear();
        kladde.ValgtKladde.clear();
        kladde.SaetAendret(false);
    }
    r.Aaben = false;
    r.Egenskaber = RegnskabsEgenskaber{};
    r.Tilstand = RegnskabsTilstand{};
    r.Adgangskode.clear();
    r.IniListe.Clear();
    r.IniListe.Modified = false;
    r.Salgsbilag.clear();
    r.Koebsbilag.clear();
    r.Bilagstekster = BilagTekster{};
    r.Kort = KortLister{};
    r.Varer = VareLister{};
    r.Sager = SagLister{};
    r.Aktiviteter = AktivitetLister{};
    r.WebshopAdgangskode.clear();
    r.Laas.frigiv();
}

AabningsResultat AabnRegnskab(const QString& navn, const QString& mappe, bool efterGendan, TRegnskab& r,
                              const TProgramOmgivelser& program, BeskedSvarer& svarer, const KonverteringsKopi& kopi) {
    Timeglas timeglas;
    AabningsResultat res;
    const QString sti = AddBackslash(mappe);
    const TEnLaesning statusfil(sti + kStatusFil);
    Kontoplan& kontoplan = r.Kontoplanen;
    TKladde& kladde = r.Kladde;
    RegnskabsTilstand& t = r.Tilstand;
    // The password belongs to this opening (the pre-open check found it); the rest starts afresh.
    const QString adgangskode = r.Adgangskode;
    try {
        RydRegnskabsvisning(r);
        r.Adgangskode = adgangskode;
        // The lock comes before anything of the set is read or written.
        QString laasFejl;
        if (!LaasRegnskab(sti, navn, r.Laas, laasFejl)) {
            RydRegnskabsvisning(r);
            svarer.Besked(laasFejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            return res;
        }
        t.Skrivebeskyttet = ErSkrivebeskyttetMappe(sti);

        // A conversion the pre-open check made is accepted once the upgrades it asks for are done
        // (below): an opening stopped before then takes it back and converts again.
        const bool forudKonverteret = HarFortrydeligKonvertering(sti);
        // Old files are converted whole or not at all; a set left in the old format is not opened.
        const TKonverteringsUdfald konvertering =
            KonverterGammeltFormat(navn, sti, efterGendan, adgangskode, svarer, kopi);
        if (konvertering.fundet && !konvertering.konverteret) {
            RydRegnskabsvisning(r);
            return res;
        }

        t.PosteringsAntal = HentAntalPoster(sti);

        // The chart first: a chart that cannot be read ends the opening before anything is written.
        QString fejl;
        const QString kontoplanFil = FilIMappe(sti, QStringLiteral("kontoplan.dat"));
        if (!IndlaesKontoplan(kontoplan, kontoplanFil, &fejl)) {
            RydRegnskabsvisning(r);
            MeldIndlaesningsfejl(kTrinKontoplan, svarer);
            return res;
        }
        MeldKontoplanLinjer(kontoplan, kontoplanFil, svarer);

        RegnskabsEgenskaber& e = r.Egenskaber;
        // A set kept in another currency than the program's is told, or offered the program's.
        e.IndlaesEgenskaber(navn, sti, kontoplan.kontoNavne(), t, svarer, ProgrammetsBasisvaluta());
        const StatusIndlaesning status = e.IndlaesStatus(sti, t, svarer);
        res.forrigeVersion = status.forrigeVersion;
        // The linked years: the following year's folder (which posting keeps in step), the
        // warning when it is missing, and whether the year before is still open.
        IndlaesAarstilstand(sti, program.dataMappe, t, svarer);
        if (t.NytAarTilknyttet) fjernNytAarsSkriverrester(t.NytAarMappe);
        if (status.gammelStatusOpgraderet) kontoplan.genindlaes(sti, e.Slut);
        // An old budget file is taken into the chart once and then goes: left, it would put its
        // figures back over the chart's at every opening.
        if (status.budgetSkalFlettes) {
            FletBudgetIKontoplan(sti, true);
            QFile::remove(FilIMappe(sti, QStringLiteral("budget.dat")));
            kontoplan.genindlaes(sti, e.Slut);
        }

        // The card groups and their terms.
        const QString ini = JoinPath(sti, QStringLiteral("ini.dat"));
        if (QFileInfo::exists(ini)) r.IniListe.LoadFromFile(ini);

        // The card tree's groups, the general groups' members and the cards. A card file that cannot
        // be read is not opened half: nothing is written over it.
        if (!IndlaesKartotek(sti, t.NytAarTilknyttet ? t.NytAarMappe : QString(), r.IniListe, r.Kort, svarer)) {
            RydRegnskabsvisning(r);
            MeldIndlaesningsfejl(txt::TrinKartotek(), svarer);
            return res;
        }
        r.Kort.ValgtGruppe = e.LaesStatusVaerdi(QStringLiteral("Gruppe"));
        // Cards written before every card had all its fields get them now, and are written at once
        // (before the version is recorded, so an opening stopped first pads them again).
        if (VersionUnder(VersionsNumre(status.forrigeVersion), 4, 2, 0)) {
            res.kortUdfyldt = UdfyldKortposter(r.Kort.KortListe);
            if (res.kortUdfyldt && !t.Skrivebeskyttet)
                GemKortfiler(sti, t.NytAarTilknyttet ? t.NytAarMappe : QString(), r.Kort);
        }

        // The cases, their numbers ever given and their groups; the activities, their numbers ever
        // given and their types. A file damaged since the pre-open check is named, and the set is
        // not opened half.
        try {
            IndlaesSager(sti, r.Sager);
            IndlaesAktiviteter(sti, r.Aktiviteter);
        } catch (const KvistError& fejl) {
            RydRegnskabsvisning(r);
            svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            LogFejl(fejl.message());
            return res;
        }
        // Documents the cases and activities of a set from before 4.0 still link from outside the
        // data folder are copied in once the user agrees (a set that cannot be written is left as it
        // is); later versions attach documents as copies already.
        if (!t.Skrivebeskyttet && VersionUnder(VersionsNumre(status.forrigeVersion), 4, 0, 0)) {
            const TDokumentkopiering kopi = KopierLinkedeDokumenter(r.Sager, r.Aktiviteter, program.dataMappe, svarer);
            try {
                if (kopi.SagerAendret) GemSager(sti, r.Sager);
                if (kopi.AktiviteterAendret) GemAktiviteter(sti, r.Aktiviteter);
            } catch (const KvistError& fejl) {
                svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            }
        }

        // The items: old item files converted, damaged records repaired and the file written back
        // (not in a set that cannot be written). An item file that cannot be read ends the opening,
        // so nothing is ever written over it.
        QString varefejl;
        if (!IndlaesVarer(sti, r.Varer.VareListe, svarer, &varefejl, !t.Skrivebeskyttet)) {
            RydRegnskabsvisning(r);
            MeldIndlaesningsfejl(kTrinVarer, svarer, varefejl);
            return res;
        }
        r.Varer.AntalFasteVarenoder = kAntalFasteVarenoder;
        // Items of a set converted from the old files, or last opened by version 2.6.0 or before,
        // are put in item-number order (the reading above repaired them); those of a set from
        // before 4.2 have field 5 ("no discount") cleared, as that version gave it another meaning.
        res.varerOpgraderet = OpgraderVarer(r.Varer.VareListe, VersionsNumre(status.forrigeVersion),
                                            konvertering.konverteret || forudKonverteret);
        if (res.varerOpgraderet && !t.Skrivebeskyttet) GemVarer(sti, r.Varer.VareListe);

        // The documents' headers and texts; each file that cannot be read is reported, and the
        // opening ends once all were tried.
        QStringList bilagsfejl;
        if (!IndlaesBilag(sti, r.Salgsbilag, r.Koebsbilag, r.Bilagstekster, bilagsfejl)) {
            RydRegnskabsvisning(r);
            for (const QString& trin : bilagsfejl)
                MeldIndlaesningsfejl(trin, svarer);
            return res;
        }

        // After a year-end transfer (or from a set of a version before 2) the cards' balances and
        // turnover are made again from the files, and the cards written at once.
        // A set without "SidsteVer" counts as version 0.0.0.
        if (!t.Skrivebeskyttet && (VersionUnder(VersionsNumre(status.forrigeVersion), 2, 0, 0) ||
                                   e.LaesStatusVaerdi(QStringLiteral("UpdateKartotekSaldo")) == QLatin1String("true"))) {
            if (FilFindesIMappe(sti, QStringLiteral("kartotek.dat"))) {
                BeregnAlleKortbeloeb(sti, e.Start, r.Kort);
                GemKortfiler(sti, t.NytAarTilknyttet ? t.NytAarMappe : QString(), r.Kort);
            }
            SkrivStatusVaerdiIMappe(sti, QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("false"));
            res.kortGenberegnet = true;
        }

        // A set last opened before the journal import came gets its default definitions.
        if (VersionUnder(VersionsNumre(status.forrigeVersion), 4, 2, 3)) OpretStandardKladdeImport(sti);

        // The conversion is accepted, from here on the set's format. When its copies cannot be
        // removed the set is not opened (a later opening would take the conversion back, and with
        // it what is posted now).
        try {
            GodkendKonvertering(sti);
        } catch (const KvistError& e) {
            RydRegnskabsvisning(r);
            LogFejl(e.message());
            svarer.Besked(kKonverteringIkkeGodkendt.arg(e.message()), txt::Fejl(), MB_OK | MB_ICONERROR);
            return res;
        }
        // Every upgrade is done: the running version is recorded. An opening stopped before here
        // does them again (each gives the same files when done twice).
        StemplSidsteVersion(sti, program.programVersion);

        // The Standard journal.
        kladde.RegnskabsMappe = sti;
        kladde.PeriodeStart = e.Start;
        kladde.PeriodeSlut = e.Slut;
        kladde.RegnskabAfsluttet = t.RegnskabAfsluttet;
        kladde.IngenMoms = t.IngenMoms;
        kladde.TekstHaandtering = e.TekstHaandtering;
        UdfyldKladdeOpslag(kladde.Opslag, e, kontoplan);
        kladde.AktuelBilagsserie = 1;
        kladde.SidsteBilagsnrISerie(1, false);
        kladde.AktuelKladdefil = QStringLiteral("kladde.dat");
        kladde.IndlaesKladdeFil(kladde.KladdeSti(kladde.AktuelKladdefil), svarer);
        kladde.HentKladdeliste();
        kladde.ValgtKladde = QStringLiteral("Standard");
        emit kladde.kladdeSkiftet();
    } catch (...) {
        RydRegnskabsvisning(r);
        throw;
    }
    r.Aaben = true;
    res.aabnet = true;
    if (t.RegnskabAfsluttet) {
        svarer.Besked(kAfsluttet.arg(navn, kAfsluttetEfterposter), kAfsluttetTitel,
                      MB_OK | MB_ICONINFORMATION);
        res.afsluttetVist = true;
    }
    return res;
}

QString FlytAabentRegnskab(TRegnskab& regnskab, const QString& nyDataMappe) {
    TKladde& kladde = regnskab.Kladde;
    const QString ny = AddBackslash(AddBackslash(nyDataMappe) + LastFolderName(kladde.RegnskabsMappe));
    kladde.RegnskabsMappe = ny;
    regnskab.Egenskaber.Sti = ny;
    // The lock file came along as a copy; the lock is held on the set where it now lies.
    if (regnskab.Aaben) {
        QString fejl;
        if (!LaasRegnskab(ny, regnskab.Navn(), regnskab.Laas, fejl)) LogFejl(fejl);
    }
    RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), LastFolderName(ny));
    return ny;
}

} // namespace kvist
