#include "lifecycle/close_set.h"

#include <QFileInfo>
#include <optional>

#include "foundation/hourglass.h"
#include "foundation/paths.h"
#include "foundation/log.h"
#include "ledger/journal.h"
#include "ledger/voucher_register.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/next_year_commands.h"
#include "lifecycle/open_set.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"

namespace kvist {

void GemSidevalg(const QString& mappe, const TSidevalg& valg) {
    const QString fil = FilIMappe(AddBackslash(mappe), kStatusFil);
    NavnVaerdiListe s;
    if (QFileInfo::exists(fil)) s = NavnVaerdiListe::laes(fil);
    bool aendret = false;
    auto gem = [&](const char* noegle, const QString& vaerdi) {
        if (vaerdi.isEmpty()) return;
        s.saetVaerdi(QString::fromLatin1(noegle), vaerdi);
        aendret = true;
    };
    gem("Oversigt", valg.oversigt);
    gem("Gruppe", valg.gruppe);
    gem("Varegruppe", valg.varegruppe);
    if (!valg.valutakolonner.isEmpty()) {
        QString koder = s.vaerdi(QStringLiteral("Valutakolonner"));
        for (const QString& kode : valg.valutakolonner)
            if (!koder.contains(kode + QLatin1Char(','))) koder += kode + QLatin1Char(',');
        gem("Valutakolonner", koder);
    }
    gem("Sagsgruppe", valg.sagsgruppe);
    gem("AktivitetType", valg.aktivitetType);
    if (aendret) s.gem(fil);
}

void GemIniListe(TRegnskab& regnskab) {
    const QString mappe = regnskab.Mappe().isEmpty() ? regnskab.Kladde.RegnskabsMappe : regnskab.Mappe();
    if (!regnskab.IniListe.Modified || mappe.isEmpty()) return;
    regnskab.IniListe.SaveToFile(FilIMappe(AddBackslash(mappe), QStringLiteral("ini.dat")));
}

bool LukRegnskab(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer, const TLukRegnskab& sider) {
    Timeglas timeglas;
    TKladde& kladde = regnskab.Kladde;
    // The pages' choices and the backup's stamps each touch the status: it is read once.
    const QString statusSti = kladde.RegnskabsMappe.isEmpty() ? regnskab.Mappe() : kladde.RegnskabsMappe;
    std::optional<TEnLaesning> status;
    if (!statusSti.isEmpty()) status.emplace(AddBackslash(statusSti) + kStatusFil);
    // Nothing is saved or cleared before both questions are answered, so Cancel leaves the set as it was.
    if (!kladde.SpoergGemKladde(svarer)) return false;
    if (sider.gemBudget && !sider.gemBudget()) return false;
    const QString sti = kladde.RegnskabsMappe.isEmpty() ? regnskab.Mappe() : kladde.RegnskabsMappe;
    // The backup reminder is answered before anything is stored, so its Cancel leaves every file as
    // it was; the backup itself is made after the pending saves, so it holds the set as it is left.
    const TLukningsKopiPlan kopi = PlanlaegKopiVedLukning(
        sti, regnskab.Tilstand.Skrivebeskyttet, regnskab.Egenskaber.SidsteBF, regnskab.Egenskaber.SidsteBU,
        sider.kopi, svarer);
    if (!kopi.fortsaet) return false;
    if (!sti.isEmpty()) {
        TSidevalg valg;
        if (sider.sidevalg)
            valg = sider.sidevalg();
        else
            valg.oversigt = regnskab.Egenskaber.Oversigt;
        GemSidevalg(sti, valg);
    }
    if (sider.gemSider) sider.gemSider();
    GemIniListe(regnskab);
    // The voucher numbers waiting since the last merge go into the register, so a closed set keeps
    // it in one file. They are safe where they are: a merge that fails is only logged.
    if (!sti.isEmpty() && !regnskab.Tilstand.Skrivebeskyttet) {
        try {
            FletVentendeBilagsnrVedBehov(AddBackslash(sti), -1);
        } catch (const KvistError& fejl) {
            LogFejl(fejl.message());
        }
    }
    UdfoerKopiVedLukning(kopi, sider.kopi);
    // Postings not yet carried into the following year; a backup made above is not offered again,
    // and a transfer that fails keeps the set open.
    std::function<bool(const QString&)> mappeKopi;
    if (sider.kopi.autoBackup) mappeKopi = [](const QString& m) { return AutoBackup(m); };
    if (!OverfoerVedLukning(regnskab, dataMappe, svarer, mappeKopi, kopi.tilbydKopi)) return false;
    const QString mappe = kladde.RegnskabsMappe;
    if (!mappe.isEmpty())
        RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), LastFolderName(mappe));
    RydRegnskabsvisning(regnskab);
    regnskab.Dagssummer.Ryd();
    if (sider.rydSider) sider.rydSider();
    return true;
}

} // namespace kvist
