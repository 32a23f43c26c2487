#include "lifecycle/create_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "cards_items/item_file.h"
#include "cases_calendar/case_file.h"
#include "exchange/webshop_texts.h"
#include "foundation/amounts.h"
#include "foundation/app_info.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "sets/control_file.h"
#include "sets/data_folder.h"
#include "sets/folder_steps.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

QString vist(const QString& sti) {
    return QDir::toNativeSeparators(sti);
}

// Copies a file of one folder into the new set under a name of its own, replacing what is there.
// A source that does not exist is skipped (false); one that exists but cannot be read throws.
bool kopier(const QString& fraMappe, const QString& fraNavn, const QString& tilMappe,
            const QString& tilNavn) {
    const QString fra = FilIMappe(fraMappe, fraNavn);
    if (!QFileInfo::exists(fra)) return false;
    writeFileAtomic(FilIMappe(tilMappe, tilNavn), LaesFilBytes(fra));
    return true;
}

bool kopier(const QString& fraMappe, const QString& navn, const QString& tilMappe) {
    return kopier(fraMappe, navn, tilMappe, navn);
}

// A chart template the set was asked to start from must be there: a set silently made without
// its chart would look like a success.
void kopierSkabelon(const QString& fraMappe, const QString& fraNavn, const QString& tilMappe,
                    const QString& tilNavn) {
    if (!kopier(fraMappe, fraNavn, tilMappe, tilNavn)) throw FindesIkkeFejl(FilIMappe(fraMappe, fraNavn));
}

// The named journals of the source: every "*.kla" file, under its own name.
void kopierKladder(const QString& fraMappe, const QString& tilMappe) {
    const QFileInfoList filer = QDir(fraMappe).entryInfoList(
        QStringList{QStringLiteral("*.kla")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : filer)
        kopier(fraMappe, f.fileName(), tilMappe);
}

} // namespace

QStringList UafhaengigeNoegler() {
    return {QStringLiteral("NOGuid"),           QStringLiteral("Username"),
            QStringLiteral("Webshop"),          QStringLiteral("WebshopUpdateCustomer"),
            QStringLiteral("WebshopStdGruppe"), QStringLiteral("FreightItemNo"),
            QStringLiteral("FreightAccount"),   QStringLiteral("PaymentItemNo"),
            QStringLiteral("PaymentAccount"),   QStringLiteral("CardAccount"),
            QStringLiteral("WeightUnit")};
}

QStringList KontoNoegler() {
    return {QStringLiteral("AfstemKonti"),
            QStringLiteral("DebitorKonti"),
            QStringLiteral("KreditorKonti"),
            QStringLiteral("AfgiftKonti"),
            QStringLiteral("LiquidityPrognoseAccounts"),
            QStringLiteral("KursDifSalg"),
            QStringLiteral("KursDifKoeb"),
            QStringLiteral("Momsafregningskonto"),
            QStringLiteral("Resultatkonto")};
}

TOpretRegnskab NytRegnskabFraSkabeloner(const QString& navn, const QString& dataMappe, const QString& programMappe,
                                        double start, double slut, const QString& basisValuta, int kontoplanArt) {
    TOpretRegnskab v;
    v.navn = navn;
    v.dataMappe = dataMappe;
    v.programMappe = v.kildeMappe = programMappe;
    v.startDato = start;
    v.slutDato = slut;
    v.basisValuta = basisValuta;
    v.kontoplanArt = kontoplanArt;
    v.uafhaengig = true;
    return v;
}

QString NytRegnskabMangler(const QString& navn, double start, double slut, bool firmaKraeves,
                           const QString& firma) {
    if (navn.trimmed().isEmpty()) return txt::NytManglerNavn();
    if (std::floor(slut) <= std::floor(start)) return txt::NytManglerPeriode();
    if (firmaKraeves && firma.trimmed().isEmpty()) return txt::NytManglerFirma();
    return QString();
}

std::optional<QString> KopiensAdgangskode(const QString& kildeMappe, const QString& kildeNavn,
                                          const QString& aabenMappe, const QString& aabenAdgangskode,
                                          BeskedSvarer& svarer) {
    const auto samme = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    if (!aabenMappe.isEmpty() && samme(kildeMappe, aabenMappe)) return aabenAdgangskode;
    QString kode;
    try {
        kode = KontrolfilensAdgangskode(kildeMappe);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    if (kode.isEmpty()) return kode;
    QString svar;
    if (!svarer.IndBoks(txt::Adgangskode(), txt::Udfyld(txt::AngivAdgangskodeForKopi(), {kildeNavn}) + u':',
                        txt::OK(), txt::Annuller(), svar, true))
        return std::nullopt;
    if (svar != kode) {
        svarer.Besked(txt::Udfyld(txt::ForkertAdgangskodeKopi(), {kildeNavn}), txt::ForkertAdgangskode(),
                      MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    return kode;
}

bool OpretRegnskab(const TOpretRegnskab& valg, QString& nyMappe, QString& oprettet, BeskedSvarer& svarer) {
    // The set is made in a folder no set list shows and takes its number by one rename once it is
    // whole, password and all: a kill leaves the set whole or no set, and the next start removes
    // what it left. A failure removes it when the step goes.
    TMappetrin trin(valg.dataMappe);
    return OpretRegnskabITrin(valg, trin, true, nyMappe, oprettet, svarer);
}

bool OpretRegnskabITrin(const TOpretRegnskab& valg, TMappetrin& trin, bool saetInd, QString& nyMappe, QString& oprettet,
                        BeskedSvarer& svarer) {
    nyMappe.clear();
    oprettet.clear();
    const QString kilde = AddBackslash(valg.kildeMappe);
    const QString program = AddBackslash(valg.programMappe);
    const int art = valg.kontoplanArt;
    int fase = 1;
    QString mappe;
    try {
        // 1. The new folder.
        mappe = trin.nyMappe();
        if (mappe.isEmpty())
            throw FileError(QStringLiteral("Mappen %1 kan ikke oprettes.").arg(vist(AddBackslash(valg.dataMappe))));

        // 2. Named journals ("kladde.dat" is no named journal and is not copied).
        if (valg.kladder) kopierKladder(kilde, mappe);

        // 3. The properties template.
        const QString skabelon =
            FilIMappe(kilde, art == KontoplanForening ? QStringLiteral("regnskab_frr.dat") : kRegnskabFil);
        NavnVaerdiListe egenskaber;
        try {
            egenskaber = NavnVaerdiListe::laes(skabelon);
        } catch (const KvistError&) {
            svarer.Besked(txt::Udfyld(txt::FejlVedIndlaesningAfFil(), {vist(skabelon)}), txt::Fejl(),
                      MB_ICONERROR);
            egenskaber = NavnVaerdiListe();
        }
        fase = 2;

        // 4. Chart and VAT codes.
        const QString kontoplan = QStringLiteral("kontoplan.dat");
        const QString moms = QStringLiteral("moms.dat");
        if (art == KontoplanStandard) {
            kopierSkabelon(program, QStringLiteral("std3.ktp"), mappe, kontoplan);
            kopierSkabelon(program, QStringLiteral("std3.mms"), mappe, moms);
            egenskaber.saetVaerdi(QStringLiteral("LiquidityPrognoseAccounts"), QStringLiteral("58000,58200"));
        } else if (art == KontoplanForening) {
            kopierSkabelon(program, QStringLiteral("frr.ktp"), mappe, kontoplan);
            kopierSkabelon(program, QStringLiteral("frr.mms"), mappe, moms);
        } else if (art == KontoplanKopi) {
            kopier(kilde, kontoplan, mappe);
            kopier(kilde, moms, mappe);
        }

        // 5. The INI text.
        kopier(kilde, art == KontoplanForening ? QStringLiteral("inifrr.dat") : QStringLiteral("ini.dat"),
               mappe, QStringLiteral("ini.dat"));
        fase = 3;

        // 6. Standard texts and overviews.
        if (valg.standardtekster) kopier(kilde, QStringLiteral("tekster.txt"), mappe);
        if (valg.oversigter) kopier(kilde, QStringLiteral("oversigter.dat"), mappe);

        // 7. Import definitions: the source's, or else the program's.
        const QString importer = QStringLiteral("importer.dat");
        if (!(valg.importDefinitioner && kopier(kilde, importer, mappe))) kopier(program, importer, mappe);

        // 8. Searches.
        if (valg.soegninger) kopier(kilde, QStringLiteral("erstat.dat"), mappe);

        // 9. Cards.
        if (valg.kartotek) {
            for (const char* navn : {"kartotek.dat", "grpmedl.dat", "kortnr.dat", "dkkonti.dat"})
                kopier(kilde, QString::fromLatin1(navn), mappe);
        }

        // 10. Items, prepared for the new period.
        if (valg.varer && kopier(kilde, QStringLiteral("varer.dat"), mappe))
            ForberedVarefil(FilIMappe(mappe, QStringLiteral("varer.dat")), valg.beholdLager, svarer);

        // 11. Cases with their totals cleared, and activities.
        if (valg.sager && kopier(kilde, QStringLiteral("sager.dat"), mappe)) {
            NulstilSagssaldi(FilIMappe(mappe, QStringLiteral("sager.dat")));
            kopier(kilde, QStringLiteral("sagsnr.dat"), mappe);
        }
        if (valg.aktiviteter && kopier(kilde, QStringLiteral("aktivitet.dat"), mappe))
            kopier(kilde, QStringLiteral("aktivitetnr.dat"), mappe);

        // 12. A set of its own loses the online and webshop keys; a following year keeps them and
        // the webshop's customer numbers.
        if (valg.uafhaengig) {
            for (const QString& noegle : UafhaengigeNoegler())
                egenskaber.saetVaerdi(noegle, QString());
        } else {
            kopier(kilde, txt::WebshopKundenrFil(), mappe);
        }
        // Without a chart the template's account keys would name accounts the set does not have.
        if (art == KontoplanIngen) {
            for (const QString& noegle : KontoNoegler())
                egenskaber.saetVaerdi(noegle, QString());
        }

        // 13. Name, period, creation stamp and currency; then the properties file.
        const QString stempel = FloatToStr(Now());
        egenskaber.saetVaerdi(QStringLiteral("Navn"), valg.navn);
        egenskaber.saetVaerdi(QStringLiteral("Start"), FloatToStr(valg.startDato));
        egenskaber.saetVaerdi(txt::Slut(), FloatToStr(valg.slutDato));
        egenskaber.saetVaerdi(QStringLiteral("Oprettet"), stempel);
        egenskaber.saetVaerdi(QStringLiteral("BasisValuta"), valg.basisValuta);
        egenskaber.gem(FilIMappe(mappe, kRegnskabFil));

        // 14. The chart's balances as of the last day.
        OpdaterKontoplanSaldi(mappe, valg.slutDato);

        // 15. Budget.
        if (valg.budget)
            kopier(kilde, QStringLiteral("budget2.dat"), mappe);
        else
            FletBudgetIKontoplan(mappe, false);

        // 16. The new set's files are this version's: its first opening has nothing of an older
        // version to upgrade (a set without "SidsteVer" counts as one from before them all).
        {
            NavnVaerdiListe status;
            status.saetVaerdi(QStringLiteral("SidsteVer"), programVersion());
            // Copied cards hold the source's balances and turnover, but the set has none of the
            // source's debtor and creditor records: its first opening makes them again from its
            // own files. (Year-end closing writes the following year's status anew.)
            if (valg.kartotek) status.saetVaerdi(QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("true"));
            status.gem(FilIMappe(mappe, kStatusFil));
        }

        // 17. The control file.
        SkrivKontrolfil(mappe, valg.adgangskode);

        // 18. The whole set takes the lowest free number (or its caller puts it in, once it has
        // written the rest).
        const QString saet = saetInd ? trin.saetIndSomNytSaet() : mappe;
        if (saet.isEmpty())
            throw FileError(QStringLiteral("Mappen %1 kan ikke oprettes.").arg(vist(AddBackslash(valg.dataMappe))));
        nyMappe = saet;
        oprettet = stempel;
        return true;
    } catch (const std::exception& e) {
        // The stage alone does not tell the user what to mend: the file or folder and the fault
        // (a data folder that cannot be written, a full disk, a template missing) follow it.
        QString tekst = txt::FejlVedOprettelseAfRegnskab().replace(QStringLiteral("%d"), QString::number(fase));
        if (const auto* fejl = dynamic_cast<const KvistError*>(&e); fejl && !fejl->message().isEmpty())
            tekst += QStringLiteral("\r\r") + fejl->message();
        svarer.Besked(tekst, txt::Fejl(), MB_ICONERROR);
        return false;
    }
}

} // namespace kvist
